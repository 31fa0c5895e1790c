#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace sz::ui {

// QML type `FileIcon`: the desktop icon theme's picture of a file's kind (the names of the shared
// MIME database, core/FileKinds), square, at the item's size. `found` is false where the theme has
// no picture for it; the screen then draws its own.
class FileIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(bool found READ found NOTIFY foundChanged)
public:
    explicit FileIcon(QQuickItem* parent = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString& path);
    bool found() const { return !m_image.isNull(); }
    void paint(QPainter* painter) override;

signals:
    void pathChanged();
    void foundChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void reload();

    QString m_path;
    QImage m_image; // drawn where the item paints; made on the main thread
};

} // namespace sz::ui
