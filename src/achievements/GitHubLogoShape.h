#pragma once

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <qqmlintegration.h>

namespace sz {

// The mark of the repository link on the About screen: our own drawing of a cat's head rising
// out of a round badge, one closed figure drawn filled. It is laid out on a 16 × 16 grid whose
// axes scale with the item's width and height independently, starting at the top centre.
class GitHubLogoShape : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit GitHubLogoShape(QQuickItem* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    // The outline for a rectangle of `width` × `height` whose top-left corner is the origin.
    static QPainterPath path(qreal width, qreal height);

    void paint(QPainter* painter) override;

signals:
    void colorChanged();

private:
    QColor m_color = Qt::black;
};

} // namespace sz
