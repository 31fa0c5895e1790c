#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace sz::ui {

// QML type `DiagonalBackdrop`: an opaque surface under a wash of three colours along the diagonal
// from the top-leading to the bottom-trailing corner (0, 0.5 and 1 of the way), the picture that
// DiagonalWash over a Rectangle gives, painted once for its size. The software renderer repaints
// whatever lies under a change: over this picture a moving dot costs one copy of the pixels it
// left, where a surface under a turned, see-through gradient costs both, and the opaque picture
// hides everything behind it from the repaint.
// `sheet`, where set, is the whole picture's rectangle in the item's coordinates: the item then
// paints only its own part of that picture, so that a column of items shows the picture in bands.
class DiagonalBackdrop : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor baseColor READ baseColor WRITE setBaseColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor washStart READ washStart WRITE setWashStart NOTIFY colorsChanged)
    Q_PROPERTY(QColor washMiddle READ washMiddle WRITE setWashMiddle NOTIFY colorsChanged)
    Q_PROPERTY(QColor washEnd READ washEnd WRITE setWashEnd NOTIFY colorsChanged)
    Q_PROPERTY(QRectF sheet READ sheet WRITE setSheet NOTIFY sheetChanged)
public:
    explicit DiagonalBackdrop(QQuickItem* parent = nullptr);

    QColor baseColor() const { return m_base; }
    QColor washStart() const { return m_start; }
    QColor washMiddle() const { return m_middle; }
    QColor washEnd() const { return m_end; }
    void setBaseColor(const QColor& color) { set(m_base, color); }
    void setWashStart(const QColor& color) { set(m_start, color); }
    void setWashMiddle(const QColor& color) { set(m_middle, color); }
    void setWashEnd(const QColor& color) { set(m_end, color); }
    QRectF sheet() const { return m_sheet; }
    void setSheet(const QRectF& sheet);

    void paint(QPainter* painter) override;

signals:
    void colorsChanged();
    void sheetChanged();

private:
    void set(QColor& field, const QColor& color);

    QColor m_base = Qt::black;
    QColor m_start = Qt::transparent;
    QColor m_middle = Qt::transparent;
    QColor m_end = Qt::transparent;
    QRectF m_sheet;
};

} // namespace sz::ui
