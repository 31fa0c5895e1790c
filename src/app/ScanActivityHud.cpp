/*
 * Turns the list of scan activities into the values the floating panel binds to. New lists arrive
 * as variants through setActivities() or typed through setActivityList(), and both end in the
 * latter, which stores the list and signals the change. The derived values are worked out from the
 * list on each read, so no second copy has to be kept in step. Place and folding are separate
 * state, which the list touches only when it runs empty.
 */
#include "app/ScanActivityHud.h"

#include "core/Localized.h"

#include <algorithm>
#include <cmath>

namespace sz {

ZirezuvScanActivityHudModel::ZirezuvScanActivityHudModel(QObject* parent) : QObject(parent) {}

QVariantList ZirezuvScanActivityHudModel::activities() const
{
    QVariantList out;
    for (const ZirezuvScanActivity& a : m_list)
        out << a.toVariant();
    return out;
}

void ZirezuvScanActivityHudModel::setActivities(const QVariantList& list)
{
    QList<ZirezuvScanActivity> l;
    for (const QVariant& v : list)
        l << ZirezuvScanActivity::fromVariant(v.toMap());
    setActivityList(l);
}

void ZirezuvScanActivityHudModel::setActivityList(const QList<ZirezuvScanActivity>& list)
{
    // Read before the list is replaced, since only the step from filled to empty resets the panel;
    // an empty list set over an empty one leaves folding and place alone.
    const bool shown = hasPrimary();
    m_list = list;
    emit activitiesChanged();
    // The panel is kept once made, but a scan that ends takes its place and folding with it: the
    // next scan's panel starts folded, where the window puts it.
    if (shown && !hasPrimary()) {
        if (m_expanded) {
            m_expanded = false;
            emit isQueueExpandedChanged();
        }
        if (!m_offset.isNull() || !m_drag.isNull()) {
            m_offset = m_drag = QPointF();
            emit offsetChanged();
        }
    }
}

std::optional<ZirezuvScanActivity> ZirezuvScanActivityHudModel::primaryActivity() const
{
    if (m_list.isEmpty())
        return std::nullopt;
    for (const ZirezuvScanActivity& a : m_list)
        if (!a.isQueued)
            return a;
    return m_list.first();
}

QList<ZirezuvScanActivity> ZirezuvScanActivityHudModel::queued() const
{
    QList<ZirezuvScanActivity> out;
    for (const ZirezuvScanActivity& a : m_list)
        if (a.isQueued)
            out << a;
    return out;
}

QVariantMap ZirezuvScanActivityHudModel::primary() const
{
    const auto p = primaryActivity();
    return p ? p->toVariant() : QVariantMap();
}

QVariantList ZirezuvScanActivityHudModel::queuedActivities() const
{
    QVariantList out;
    for (const ZirezuvScanActivity& a : queued())
        out << a.toVariant();
    return out;
}

QColor ZirezuvScanActivityHudModel::tint(const ZirezuvScanActivity& a) { return a.isQueued ? QColor(255, 149, 0) : a.color; }

QColor ZirezuvScanActivityHudModel::primaryTint() const
{
    const auto p = primaryActivity();
    return p ? tint(*p) : QColor();
}

QString ZirezuvScanActivityHudModel::queueChipText() const
{
    return QStringLiteral("+%1 %2").arg(queued().size()).arg(localized("tool_queue_waiting_tag"));
}

double ZirezuvScanActivityHudModel::progressFillWidth(double w, double progress)
{
    // With w = 200, progress 0.5 gives 100, 0.01 gives 2 and is raised to 8, and 1.4 counts as 1
    // and gives 200.
    return std::max(w * std::clamp(progress, 0.0, 1.0), 8.0);
}

double ZirezuvScanActivityHudModel::indeterminateWidth(double w) { return std::max(w * 0.28, 34.0); }
double ZirezuvScanActivityHudModel::indeterminateOffset(double w) { return w * 0.36; }

void ZirezuvScanActivityHudModel::toggleQueueExpanded()
{
    m_expanded = !m_expanded;
    emit isQueueExpandedChanged();
}

void ZirezuvScanActivityHudModel::dragChanged(double dx, double dy)
{
    m_drag = QPointF(dx, dy);
    emit offsetChanged();
}

void ZirezuvScanActivityHudModel::dragEnded(double dx, double dy)
{
    // The arguments are the whole distance since the drag began, as dragChanged() replaces m_drag
    // instead of adding to it. From offset (10, 0), a drag of (30, 5) ends at offset (40, 5) with
    // m_drag zero. The signal comes after both writes, so a reader never counts the distance
    // twice.
    m_offset += QPointF(dx, dy);
    m_drag = QPointF();
    emit offsetChanged();
}

} // namespace sz
