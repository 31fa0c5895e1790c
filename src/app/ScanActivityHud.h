#pragma once

#include "core/ScanActivity.h"

#include "core/SidebarItem.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <qqmlintegration.h>

#include <optional>

namespace sz {

// The floating scan panel's state and derived values; the card itself is
// ZirezuvScanActivityHUD.qml. Its place and folding last while it shows: when the list empties
// they go back to the start.
class ZirezuvScanActivityHudModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList activities READ activities WRITE setActivities NOTIFY activitiesChanged)
    Q_PROPERTY(bool hasPrimary READ hasPrimary NOTIFY activitiesChanged)
    Q_PROPERTY(QVariantMap primary READ primary NOTIFY activitiesChanged)
    Q_PROPERTY(QVariantList queuedActivities READ queuedActivities NOTIFY activitiesChanged)
    Q_PROPERTY(QColor primaryTint READ primaryTint NOTIFY activitiesChanged)
    Q_PROPERTY(QString queueChipText READ queueChipText NOTIFY activitiesChanged)
    Q_PROPERTY(bool isQueueExpanded READ isQueueExpanded NOTIFY isQueueExpandedChanged)
    Q_PROPERTY(QPointF offset READ offset NOTIFY offsetChanged)
    Q_PROPERTY(QPointF dragOffset READ dragOffset NOTIFY offsetChanged)
public:
    static constexpr double kCardWidth = 370;
    static constexpr double kHorizontalPadding = 14;
    static constexpr double kMinimumDrag = 10;

    explicit ZirezuvScanActivityHudModel(QObject* parent = nullptr);

    QVariantList activities() const;
    void setActivities(const QVariantList& list);
    void setActivityList(const QList<ZirezuvScanActivity>& list);

    // The first running activity; when all wait, the first; nothing for an empty list.
    std::optional<ZirezuvScanActivity> primaryActivity() const;
    QList<ZirezuvScanActivity> queued() const;

    bool hasPrimary() const { return primaryActivity().has_value(); }
    QVariantMap primary() const;
    QVariantList queuedActivities() const;
    QColor primaryTint() const;
    QString queueChipText() const;
    bool isQueueExpanded() const { return m_expanded; }
    QPointF offset() const { return m_offset; }
    QPointF dragOffset() const { return m_drag; }

    // Orange for a waiting activity, else its own colour.
    static QColor tint(const ZirezuvScanActivity& a);
    Q_INVOKABLE QColor tintOf(const QVariantMap& activity) const { return tint(ZirezuvScanActivity::fromVariant(activity)); }

    // The progress bar's fill: max(W × p, 8) with p clamped to 0...1.
    Q_INVOKABLE static double progressFillWidth(double trackWidth, double progress);
    // The still segment shown without a fraction: max(W × 0.28, 34), W × 0.36 from the start.
    Q_INVOKABLE static double indeterminateWidth(double trackWidth);
    Q_INVOKABLE static double indeterminateOffset(double trackWidth);

    Q_INVOKABLE void toggleQueueExpanded();
    Q_INVOKABLE void dragChanged(double dx, double dy);
    Q_INVOKABLE void dragEnded(double dx, double dy);

    Q_INVOKABLE void open(const QString& targetRawValue) { emit openRequested(targetRawValue); }
    Q_INVOKABLE void abort(const QVariantMap& activity) { emit abortRequested(activity); }

signals:
    void activitiesChanged();
    void isQueueExpandedChanged();
    void offsetChanged();
    void openRequested(const QString& targetRawValue); // "" opens home
    void abortRequested(const QVariantMap& activity);

private:
    QList<ZirezuvScanActivity> m_list;
    bool m_expanded = false;
    QPointF m_offset;
    QPointF m_drag;
};

} // namespace sz
