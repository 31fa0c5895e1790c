/*
 * Works out the size an SVG is drawn at and paints it into an image of exactly that size. The path
 * of ready-made pixels carries the requested size, not the drawn one.
 */
#include "ui/SvgDrawing.h"

#include <QPainter>
#include <QSvgRenderer>

namespace sz::ui {

QSize svgDrawnSize(QSize natural, QSize requested)
{
    if (natural.isEmpty())
        return {};
    if (requested.width() > 0 && requested.height() > 0)
        return natural.scaled(requested, Qt::KeepAspectRatio);
    // The missing side is rounded but never falls below 1: a 300x1 picture at width 100 would be
    // 0.33 high and becomes 100x1.
    if (requested.width() > 0)
        return QSize(requested.width(), qMax(1, qRound(qreal(natural.height()) * requested.width() / natural.width())));
    if (requested.height() > 0)
        return QSize(qMax(1, qRound(qreal(natural.width()) * requested.height() / natural.height())), requested.height());
    return natural;
}

QImage drawSvg(QSvgRenderer& renderer, QSize requested)
{
    const QSize drawn = svgDrawnSize(renderer.defaultSize(), requested);
    if (!renderer.isValid() || drawn.isEmpty())
        return {};
    QImage image(drawn, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, which would show wherever the SVG paints nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(drawn)));
    painter.end();
    return image;
}

QString svgPixelsPath(const QString& svgPath, QSize requested)
{
    return svgPath + QStringLiteral(".%1x%2.argb32p").arg(requested.width()).arg(requested.height());
}

} // namespace sz::ui
