#include "ui/SvgResourceProvider.h"

#include <QPainter>
#include <QSvgRenderer>

namespace sz::ui {

SvgResourceProvider::SvgResourceProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage SvgResourceProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    QSvgRenderer renderer(QLatin1Char(':') + (id.startsWith(QLatin1Char('/')) ? id : QLatin1Char('/') + id));
    const QSize natural = renderer.defaultSize();
    if (size)
        *size = natural;
    if (!renderer.isValid() || natural.isEmpty())
        return {};
    QSize drawn = natural;
    if (requestedSize.width() > 0 && requestedSize.height() > 0)
        drawn = natural.scaled(requestedSize, Qt::KeepAspectRatio);
    else if (requestedSize.width() > 0)
        drawn = QSize(requestedSize.width(), qMax(1, qRound(qreal(natural.height()) * requestedSize.width() / natural.width())));
    else if (requestedSize.height() > 0)
        drawn = QSize(qMax(1, qRound(qreal(natural.width()) * requestedSize.height() / natural.height())), requestedSize.height());
    QImage image(drawn, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(drawn)));
    painter.end();
    return image;
}

} // namespace sz::ui
