#include "ui/SvgResourceProvider.h"

#include "ui/SvgDrawing.h"

#include <QResource>
#include <QSvgRenderer>

namespace sz::ui {

namespace {

// The picture drawn ahead of time for this request, or a null image when the resources have none
// of that size. The image reads the rows where the program keeps them, for the whole run; the
// build stores them uncompressed for that (sz_add_svg_pixels).
QImage drawnAheadOfTime(const QString& path, QSize natural, QSize requested)
{
    const QSize drawn = svgDrawnSize(natural, requested);
    if (drawn.isEmpty())
        return {};
    const QResource pixels(svgPixelsPath(path, requested));
    const qsizetype rowBytes = qsizetype(drawn.width()) * 4;
    if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression || pixels.size() != rowBytes * drawn.height())
        return {};
    return QImage(pixels.data(), drawn.width(), drawn.height(), rowBytes, QImage::Format_ARGB32_Premultiplied);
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
