#pragma once

#include "core/CleanupReport.h"
#include "platform/SettingsKeys.h"
#include "core/PersistQueue.h"
#include "platform/NotificationCenter.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <memory>
#include <optional>

namespace sz {

class Defaults;

// The most recent cleanup reports, newest first, kept across launches under
// "recentCleanupReports" as the JSON array of the reports.
//
// The list is published and changed on the main thread only; addReport and clearHistory may be
// called from any thread and hop there. Loading, encoding and storing run on a background
// thread, so no call waits for the disk or for encoding: the stored list is read once, after
// construction (isLoaded turns true when it is in), and every change stores the whole list
// again, encoding only reports it has not encoded before.
class CleanupHistoryManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList reports READ reportsValue NOTIFY reportsChanged)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY isLoadedChanged)
public:
    static constexpr int kDefaultLimit = 50;
    static constexpr int kMinimumLimit = 5;
    static constexpr int kMaximumLimit = 500;

    // The number of reports kept for a limit as stored or chosen: 0 or nothing (absent or not
    // a number) gives 50, any other value is clamped to 5...500.
    static int effectiveLimit(std::optional<qint64> limit);

    CleanupHistoryManager(Defaults& defaults, NotificationCenter& center, QObject* parent = nullptr);
    ~CleanupHistoryManager() override;

    // The application's instance, created on first use and never destroyed.
    static CleanupHistoryManager& shared();
    static CleanupHistoryManager* create(QQmlEngine*, QJSEngine*);

    // Main thread.
    const QList<CleanupReport>& reports() const { return m_reports; }
    QVariantList reportsValue() const;
    bool isLoaded() const { return m_loaded; }
    QString storageKey() const { return sz::prefs::name(sz::prefs::recentCleanupReports); }

    struct Cache; // encoded reports, kept by the persistence jobs

    // Records a finished clean-up, unless "enableCleanupHistory" holds the Boolean false, and
    // trims the list to the limit in force. Any thread; from another thread the change shows once
    // the main thread has run it.
    void addReport(const CleanupReport& report);
    // Keeps at most effectiveLimit(limit) reports, storing the list only when it shrank, and makes
    // it the limit in force. The limit in force starts as the stored "maxCleanupRecordsCount";
    // afterwards only this call changes it, so the values the setting passes through while the
    // user types a new limit never trim the history.
    Q_INVOKABLE void applyMaxRecordsLimit(int limit);
    // Empties the history and removes the stored list. Any thread.
    Q_INVOKABLE void clearHistory();

    // Blocks until the stored value reflects every change made so far.
    void waitForPersistence();

signals:
    void reportsChanged();
    void isLoadedChanged();

private:
    void insertOnMainThread(const CleanupReport& report);
    void clearOnMainThread();
    void applyLimitOnMainThread(int limit);
    void applyLoaded(std::optional<QList<CleanupReport>> loaded);
    bool trimTo(int limit);
    void saveReports();

    Defaults& m_defaults;
    QList<CleanupReport> m_reports;
    QList<quint64> m_serials; // parallel to m_reports: identity of each entry for the encode cache
    quint64 m_nextSerial = 1;
    bool m_loaded = false;
    // What happened while the stored list was still being read.
    bool m_changedWhileLoading = false;
    bool m_clearedWhileLoading = false;
    std::optional<int> m_limitWhileLoading;
    int m_limit = kDefaultLimit; // the limit in force (see applyMaxRecordsLimit)

    std::shared_ptr<Cache> m_cache; // touched only by persistence jobs
    PersistQueue m_persist;
    ObserverHandle m_resetObserver;
};

} // namespace sz
