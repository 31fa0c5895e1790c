#include "ui/ParticleField.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QSGImageNode>
#include <QSGOpacityNode>
#include <QSGTexture>

#include <climits>
#include <cmath>

namespace sz::ui {

namespace {
constexpr int kDefaultCount = 40;
constexpr double kMaxOpacity = 0.15;

// The dots' nodes, kept with what each one shows, so a beat touches only the dots that changed.
class FieldNode final : public QSGNode {
public:
    struct Entry {
        QSGOpacityNode* opacity = nullptr;
        QSGImageNode* image = nullptr;
        int side = 0;
        // What the node shows now; y INT_MIN: nothing placed yet.
        ParticleField::Place shown{0, INT_MIN, 0};
    };
    QList<Entry> entries;
    qreal devicePixelRatio = 1;
};

QList<ParticleField::Dot> drawDots(int count)
{
    QRandomGenerator* r = QRandomGenerator::global();
    QList<ParticleField::Dot> dots;
    dots.reserve(count);
    for (int i = 0; i < count; ++i) {
        ParticleField::Dot d;
        d.size = 3 + r->generateDouble() * 5;
        d.across = r->generateDouble();
        d.delay = r->generateDouble() * 15000;
        d.duration = 10000 + r->generateDouble() * 15000;
        dots.append(d);
    }
    return dots;
}

// A white disc of the dot's diameter, antialiased, in the smallest square of whole pixels.
QSGTexture* discTexture(QQuickWindow* window, double size, int side, qreal dpr)
{
    QImage image(QSize(int(std::ceil(side * dpr)), int(std::ceil(side * dpr))), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(0, 0, size, size));
    painter.end();
    return window->createTextureFromImage(image);
}
} // namespace

ParticleField::ParticleField(QQuickItem* parent) : QQuickItem(parent), m_dots(drawDots(kDefaultCount)) { setFlag(ItemHasContents); }

double ParticleField::rise(const Dot& dot, double elapsedMs)
{
    if (elapsedMs < dot.delay || dot.duration <= 0)
        return 0;
    return std::fmod(elapsedMs - dot.delay, dot.duration) / dot.duration;
}

ParticleField::Place ParticleField::place(const Dot& dot, double elapsedMs, double width, double height)
{
    const double r = rise(dot, elapsedMs);
    Place p;
    p.x = int(std::lround(dot.across * width));
    p.y = int(std::lround(height + 20 - r * (height + 40)));
    // Opacity in the 256 steps the painter has: a change smaller than one step shows nothing.
    p.opacity = std::round(kMaxOpacity * r * 255) / 255;
    // Wholly below or above the area: nothing of it shows, wherever it is.
    const int side = int(std::ceil(dot.size));
    if (p.y >= height || p.y + side <= 0 || p.opacity <= 0)
        p = Place{0, INT_MAX, 0};
    return p;
}

void ParticleField::setCount(int count)
{
    count = std::max(0, count);
    if (count == m_dots.size())
        return;
    m_dots = drawDots(count);
    m_rebuild = true;
    update();
    emit countChanged();
}

void ParticleField::setElapsed(qreal elapsed)
{
    if (qFuzzyCompare(elapsed, m_elapsed))
        return;
    m_elapsed = elapsed;
    update();
    emit elapsedChanged();
}

void ParticleField::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode* ParticleField::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* root = static_cast<FieldNode*>(old);
    QQuickWindow* win = window();
    if (!win || m_dots.isEmpty() || width() <= 0 || height() <= 0) {
        delete root;
        return nullptr;
    }
    const qreal dpr = win->effectiveDevicePixelRatio();
    if (root && (m_rebuild || root->devicePixelRatio != dpr)) {
        delete root;
        root = nullptr;
    }
    m_rebuild = false;
    if (!root) {
        root = new FieldNode;
        root->devicePixelRatio = dpr;
        for (const Dot& dot : std::as_const(m_dots)) {
            FieldNode::Entry e;
            e.side = int(std::ceil(dot.size));
            e.image = win->createImageNode();
            e.image->setTexture(discTexture(win, dot.size, e.side, dpr));
            e.image->setOwnsTexture(true);
            e.image->setFiltering(QSGTexture::Linear);
            e.opacity = new QSGOpacityNode;
            e.opacity->setOpacity(0);
            e.opacity->appendChildNode(e.image);
            root->appendChildNode(e.opacity);
            root->entries.append(e);
        }
    }
    for (qsizetype i = 0; i < root->entries.size(); ++i) {
        FieldNode::Entry& e = root->entries[i];
        const Place p = place(m_dots[i], m_elapsed, width(), height());
        if (p == e.shown)
            continue;
        if (p.y != INT_MAX && (p.x != e.shown.x || p.y != e.shown.y))
            e.image->setRect(QRectF(p.x, p.y, e.side, e.side));
        if (p.opacity != e.shown.opacity)
            e.opacity->setOpacity(p.opacity);
        e.shown = p;
    }
    return root;
}

} // namespace sz::ui
