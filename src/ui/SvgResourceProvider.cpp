#include "ui/SvgResourceProvider.h"

#include "ui/SvgDrawing.h"

#include <QResource>
#include <QSvgRenderer>

#include <cstring>

namespace sz::ui {

namespace {

// The picture drawn ahead of time for this request, or a null image when the resources have none
// of that size.
QImage drawnAheadOfTime(const QString& path, QSize natural, QSize requested)
{
    const QSize drawn = svgDrawnSize(natural, requested);
    if (drawn.isEmpty())
        return {};
    const QResource pixels(svgPixelsPath(path, requested));
    if (!pixels.isValid())
        return {};
    const QByteArray rows = pixels.uncompressedData();
    const qsizetype rowBytes = qsizetype(drawn.width()) * 4;
    if (rows.size() != rowBytes * drawn.height())
        return {};
    QImage image(drawn, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < drawn.height(); ++y)
        std::memcpy(image.scanLine(y), rows.constData() + y * rowBytes, size_t(rowBytes));
    return image;
}

} // namespace

SvgResourceProvider::SvgResourceProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage SvgResourceProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const QString path = QLatin1Char(':') + (id.startsWith(QLatin1Char('/')) ? id : QLatin1Char('/') + id);
    QSvgRenderer renderer(path);
    const QSize natural = renderer.defaultSize();
    if (size)
        *size = natural;
    if (!renderer.isValid() || natural.isEmpty())
        return {};
    const QImage ready = drawnAheadOfTime(path, natural, requestedSize);
    return ready.isNull() ? drawSvg(renderer, requestedSize) : ready;
}

} // namespace sz::ui
