#pragma once

#include <QList>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace sz::ui {

// QML type `ParticleField`: the faint white dots of FloatingParticles, each rising from below the
// item to above it at its own pace after its own delay, fading in as it rises, then starting again
// from below. `elapsed` (milliseconds of motion, an AmbientClock's) places every dot; the item
// works out the places itself and hands the scene graph one small round picture per dot, moved
// only where a dot's whole-pixel place or its opacity changed. So a beat costs one item update,
// whatever the number of dots, and the renderer redraws only the few pixels the dots left and
// reached.
class ParticleField : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
    Q_PROPERTY(qreal elapsed READ elapsed WRITE setElapsed NOTIFY elapsedChanged)
public:
    // One dot, drawn once at random as the field is made.
    struct Dot {
        double size = 0;     // diameter, 3 to 8
        double across = 0;   // 0 at the leading edge, 1 at the trailing one
        double delay = 0;    // ms before it first rises, 0 to 15 s
        double duration = 0; // ms of one rise, 10 to 25 s
    };
    // Where a dot is: its top-left corner on whole pixels and its opacity.
    struct Place {
        int x = 0;
        int y = 0;
        double opacity = 0;
        friend bool operator==(const Place&, const Place&) = default;
    };
    // 0 below the area, 1 above it.
    static double rise(const Dot& dot, double elapsedMs);
    static Place place(const Dot& dot, double elapsedMs, double width, double height);

    explicit ParticleField(QQuickItem* parent = nullptr);

    int count() const { return int(m_dots.size()); }
    void setCount(int count);
    qreal elapsed() const { return m_elapsed; }
    void setElapsed(qreal elapsed);
    const QList<Dot>& dots() const { return m_dots; }

signals:
    void countChanged();
    void elapsedChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QList<Dot> m_dots;
    qreal m_elapsed = 0;
    bool m_rebuild = true; // the dots changed: the scene graph's pictures are made again
};

} // namespace sz::ui
