#include "achievements/GitHubLogoShape.h"

#include <QPainter>

namespace sz {

namespace {

// One piece of the outline on the 16 × 16 grid: a straight segment to `to`, or a cubic curve
// through the two control points.
struct Segment {
    bool curve;
    QPointF c1, c2, to;
};

// Clockwise from the top centre: the badge's right half, the right side of the neck, the head
// with its two ears, the left side of the neck and the badge's left half. The head is the
// figure's notch, open at the bottom edge.
const Segment kOutline[] = {
    {true, {10.209, 0}, {12.209, 0.896}, {13.657, 2.343}},
    {true, {15.105, 3.791}, {16, 5.791}, {16, 8}},
    {true, {16, 9.957}, {15.296, 11.832}, {14, 13.3}},
    {true, {12.990, 14.445}, {11.667, 15.281}, {10.2, 15.7}},
    {false, {}, {}, {10.2, 13.3}},
    {true, {10.6, 13.1}, {11.2, 12.9}, {11.6, 12.5}},
    {true, {12.0, 12.1}, {12.4, 11.5}, {12.4, 10.8}},
    {true, {12.4, 9.6}, {12.3, 8.5}, {12.1, 7.6}},
    {true, {11.9, 6.7}, {12.0, 5.6}, {12.2, 4.9}},
    {true, {12.3, 4.6}, {12.0, 4.5}, {11.8, 4.7}},
    {true, {11.3, 5.0}, {10.8, 5.3}, {10.3, 5.7}},
    {true, {9.9, 5.5}, {9.5, 5.38}, {9.1, 5.35}},
    {true, {8.4, 5.28}, {7.6, 5.28}, {6.9, 5.35}},
    {true, {6.5, 5.38}, {6.1, 5.5}, {5.7, 5.7}},
    {true, {5.2, 5.3}, {4.7, 5.0}, {4.2, 4.7}},
    {true, {4.0, 4.5}, {3.7, 4.6}, {3.8, 4.9}},
    {true, {4.0, 5.6}, {4.1, 6.7}, {3.9, 7.6}},
    {true, {3.7, 8.5}, {3.6, 9.6}, {3.6, 10.8}},
    {true, {3.6, 11.5}, {4.0, 12.1}, {4.4, 12.5}},
    {true, {4.8, 12.9}, {5.4, 13.1}, {5.8, 13.3}},
    {false, {}, {}, {5.8, 15.7}},
    {true, {4.333, 15.281}, {3.010, 14.445}, {2, 13.3}},
    {true, {0.704, 11.832}, {0, 9.957}, {0, 8}},
    {true, {0, 5.791}, {0.895, 3.791}, {2.343, 2.343}},
    {true, {3.791, 0.896}, {5.791, 0}, {8, 0}},
};

} // namespace

GitHubLogoShape::GitHubLogoShape(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void GitHubLogoShape::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

QPainterPath GitHubLogoShape::path(qreal width, qreal height)
{
    const qreal sx = width / 16.0, sy = height / 16.0;
    const auto at = [&](const QPointF& p) { return QPointF(p.x() * sx, p.y() * sy); };
    QPainterPath p;
    p.moveTo(at({8, 0}));
    for (const Segment& s : kOutline) {
        if (s.curve)
            p.cubicTo(at(s.c1), at(s.c2), at(s.to));
        else
            p.lineTo(at(s.to));
    }
    p.closeSubpath();
    return p;
}

void GitHubLogoShape::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path(width(), height()), m_color);
}

} // namespace sz
