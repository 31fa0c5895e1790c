#include "ui/FileIcon.h"

#include "core/FileKinds.h"
#include "platform/DesktopIcons.h"

#include <QIcon>
#include <QPainter>
#include <QQuickWindow>

namespace sz::ui {

FileIcon::FileIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void FileIcon::setPath(const QString& path)
{
    if (path == m_path)
        return;
    m_path = path;
    emit pathChanged();
    reload();
}

void FileIcon::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        reload();
}

void FileIcon::reload()
{
    const bool wasFound = found();
    m_image = {};
    const int side = int(std::min(width(), height()));
    if (!m_path.isEmpty() && side > 0) {
        const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
        for (const QString& name : sz::fileIconNames(m_path)) {
            const QIcon icon = desktop_icons::icon(name);
            if (icon.isNull())
                continue;
            m_image = icon.pixmap(QSize(side, side), dpr).toImage();
            break;
        }
    }
    if (wasFound != found())
        emit foundChanged();
    update();
}

void FileIcon::paint(QPainter* painter)
{
    if (m_image.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal side = std::min(width(), height());
    painter->drawImage(QRectF((width() - side) / 2, (height() - side) / 2, side, side), m_image);
}

} // namespace sz::ui
