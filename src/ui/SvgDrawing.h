#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QSvgRenderer;

namespace sz::ui {

// The size an SVG of its own size `natural` is drawn at when `requested` is asked for: the request
// with the aspect kept, one side of it with the other following, or the SVG's own size.
QSize svgDrawnSize(QSize natural, QSize requested);

// The SVG drawn at svgDrawnSize(), premultiplied ARGB; a null image when it has no picture.
QImage drawSvg(QSvgRenderer& renderer, QSize requested);

// The resource beside an SVG that holds it drawn for `requested` ahead of time (see
// sz_add_svg_pixels): the image's raw ARGB32 premultiplied rows, row after row.
QString svgPixelsPath(const QString& svgPath, QSize requested);

} // namespace sz::ui
