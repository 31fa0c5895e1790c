#pragma once

#include "core/MetricsEvents.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace sz {

class Clock;
class Defaults;

// The usage counter "metrics_totalGBCleaned" (gigabytes of 2^30 bytes) as a byte count,
// truncated toward zero; nothing when it is not finite or no signed 64-bit count holds it.
std::optional<qint64> freedBytesFromGigabytes(double gigabytes);
// That counter as the program shows it, on the metrics screen and in the sidebar: gibibytes with
// one decimal ("12.3 GB"; 0.04 reads "0.0 GB"). Never below nothing (an animation passing under 0
// included).
QString freedSpaceText(double gigabytes);

// The local usage logs: clean-up, uninstall and update events, and the identifiers of accepted
// contributions and suggestions, each kept in the user defaults. Published on the main thread;
// recordCleanup and resetCleanupEvents may be called from any thread (they hop there and return
// at once), the register operations too (they wait for the main thread, so never call them from
// a thread the main thread waits on).
class MetricsManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList uninstallEvents READ uninstallEventsValue NOTIFY uninstallEventsChanged)
    Q_PROPERTY(QVariantList cleanupEvents READ cleanupEventsValue NOTIFY cleanupEventsChanged)
    Q_PROPERTY(QVariantList managerUpdateEvents READ managerUpdateEventsValue NOTIFY managerUpdateEventsChanged)
    Q_PROPERTY(QStringList acceptedContributionIds READ acceptedContributionIds NOTIFY acceptedContributionIdsChanged)
    Q_PROPERTY(QStringList zirezuvAcceptedSuggestionIds READ zirezuvAcceptedSuggestionIds NOTIFY zirezuvAcceptedSuggestionIdsChanged)
public:
    struct UninstallTotals {
        qint64 count = 0;
        qint64 bytes = 0;
        friend bool operator==(const UninstallTotals&, const UninstallTotals&) = default;
    };

    MetricsManager(Defaults& defaults, Clock& clock, QObject* parent = nullptr);

    static MetricsManager& shared();
    static MetricsManager* create(QQmlEngine*, QJSEngine*);

    const QList<UninstallEvent>& uninstallEvents() const { return m_uninstallEvents; }
    const QList<CleanupEvent>& cleanupEvents() const { return m_cleanupEvents; }
    const QList<ManagerUpdateEvent>& managerUpdateEvents() const { return m_managerUpdateEvents; }
    QStringList acceptedContributionIds() const { return m_acceptedContributionIds; }
    QStringList zirezuvAcceptedSuggestionIds() const { return m_zirezuvAcceptedSuggestionIds; }

    // Appends one event dated when it reaches the main thread, and stores the log.
    void recordCleanup(const QString& module, qint64 size);
    // True when the identifier was new (compared exactly); it is then stored.
    bool registerAcceptedContribution(const QString& id);
    bool registerZirezuvAcceptedSuggestion(const QString& id);
    // Empties the clean-up log and stores the empty list (the key stays).
    Q_INVOKABLE void resetCleanupEvents();

    // The uninstall events of a category dated at or after `since`: how many, and their bytes.
    UninstallTotals uninstallTotals(MetricsCategory category, const QDateTime& since) const;
    // Dated at or after `since`, and from `source` when one is given.
    static bool managerUpdateEventMatches(const ManagerUpdateEvent& event, const QDateTime& since, std::optional<ManagerUpdateSource> source);

    QVariantList uninstallEventsValue() const;
    QVariantList cleanupEventsValue() const;
    QVariantList managerUpdateEventsValue() const;

signals:
    void uninstallEventsChanged();
    void cleanupEventsChanged();
    void managerUpdateEventsChanged();
    void acceptedContributionIdsChanged();
    void zirezuvAcceptedSuggestionIdsChanged();

private:
    void loadAll();
    void saveCleanupEvents();
    void saveAcceptedContributionIds();
    void saveZirezuvAcceptedSuggestionIds();
    bool registerIn(QStringList& list, const QString& id, void (MetricsManager::*save)(), void (MetricsManager::*changed)());
    void appendCleanupEvent(const QString& module, qint64 size);
    void resetOnMainThread();
    std::optional<QStringList> readIds(const char* key) const;

    Defaults& m_defaults;
    Clock& m_clock;
    QList<UninstallEvent> m_uninstallEvents;
    QList<CleanupEvent> m_cleanupEvents;
    QList<ManagerUpdateEvent> m_managerUpdateEvents;
    QStringList m_acceptedContributionIds;
    QStringList m_zirezuvAcceptedSuggestionIds;
};

} // namespace sz
