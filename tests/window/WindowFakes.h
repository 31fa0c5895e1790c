/*
 * Stands in for what the window state depends on, so that a test decides every answer and the
 * moment it comes. The services and tools fakes answer from public fields and log actions as text
 * lines, which lets a test compare order as well as content. The scheduler, the bulk runner and
 * the scan work hold their part back until the test moves time on, calls the host or supplies a
 * body. Apart from two atomics in the scan work nothing is synchronised, so fields should be set
 * before work starts on another thread.
 */
#pragma once

#include "core/CleanupReport.h"
#include "platform/MainThread.h"
#include "window/WindowServices.h"

#include <QStringList>

#include <atomic>
#include <map>
#include <mutex>

namespace sz::window::test {

// Records every call in order as one line.
class FakeServices final : public WindowServices {
public:
    QStringList calls;
    bool consent = true;
    bool permissionsHandled = true;
    bool answerPermissionsAtOnce = true;
    // Holds the callback while answerPermissionsAtOnce is false. There is one slot: a second check
    // replaces the first callback, which then goes unanswered.
    std::function<void(bool)> pendingPermissionAnswer;
    QHash<QString, bool> availability;
    QVariantMap campaignToOffer;
    int campaignFetches = 0;
    qint64 suggestions = 0;
    QList<ZirezuvRankingSnapshot> snapshots;
    std::function<void()> availabilityObserver;
    // The starting text differs from an empty label, so a test can tell "badge set to nothing"
    // from "badge not set at all".
    QString dockBadge = QStringLiteral("<unset>");

    void addToHistory(const CleanupReport& r) override { calls << "history:" + r.toolName(); }
    void playCleanupCompletionSound() override { calls << "sound"; }
    void notifyCleanupCompletion(const CleanupReport& r) override
    {
        calls << QStringLiteral("notify:%1").arg(r.postSystemNotification() ? "post" : "none");
    }
    void recordCleanup(const QString& m, qint64 b) override { calls << QStringLiteral("record:%1:%2").arg(m).arg(b); }
    qint64 acceptedSuggestionCount() override { return suggestions; }
    void submitRankingThenTelemetry(const ZirezuvRankingSnapshot& s, qint64 bytes) override
    {
        // The snapshot is kept apart because the line in calls carries just the bytes; both grow
        // together, so their order matches.
        snapshots << s;
        calls << QStringLiteral("submit:%1").arg(bytes);
    }
    void checkMetricAchievements() override { calls << "achievements"; }
    bool hasCurrentPrivacyConsent() override { return consent; }
    // Plain queries like this one leave no line in calls, so reading state does not disturb a
    // comparison of the log.
    QHash<QString, bool> toolAvailability() override { return availability; }
    void refreshToolAvailability() override { calls << "refreshAvailability"; }
    // One observer is kept; registering another replaces it.
    void observeToolAvailability(std::function<void()> changed) override { availabilityObserver = std::move(changed); }
    // The service answered with a new map.
    void setAvailability(QHash<QString, bool> map)
    {
        // The map is stored before the observer runs, because the observer gets no argument and
        // has to read toolAvailability() for the news.
        availability = std::move(map);
        if (availabilityObserver)
            availabilityObserver();
    }
    void fetchCampaign(std::function<void(QVariantMap)> done) override
    {
        ++campaignFetches;
        calls << "fetchCampaign";
        // The answer arrives before fetchCampaign returns, and an empty map is handed over like
        // any other.
        done(campaignToOffer);
    }
    void recordCampaignDisplay(const QVariantMap& c) override { calls << "display:" + c.value("id").toString(); }
    void checkAllPermissions(std::function<void(bool)> done) override
    {
        calls << "checkAll";
        if (answerPermissionsAtOnce)
            done(permissionsHandled);
        else
            pendingPermissionAnswer = std::move(done);
    }
    void checkAllPermissionsInBackground() override { calls << "checkAllInBackground"; }
    void setDockBadge(const QString& label) override { dockBadge = label; }
};

class FakeTools final : public WindowTools {
public:
    ToolStates current;
    QStringList actions;
    QList<QStringList> clearedMarkers;
    ToolStates states() const override { return current; }
    void clearScanMarkers(const QStringList& runKeys) override { clearedMarkers << runKeys; }
    void cancelScan(ZirezuvSidebarItem item) override { actions << QStringLiteral("cancelScan:") + sidebar::rawValue(item); }
    void abortAll() override
    {
        actions << QStringLiteral("abortAll");
        // Each row falls back to a default status but keeps isListed, so a row that was off the
        // list stays off. The queue and the active item are left as they are.
        for (ToolStatus& row : current.rows)
            row = ToolStatus{.isListed = row.isListed};
    }
    void checkAccessAgain() override { actions << QStringLiteral("checkAccessAgain"); }
};

// A scheduler that runs what is due when the test moves its time on.
class FakeScheduler final : public Scheduler {
public:
    Id schedule(std::chrono::milliseconds delay, std::function<void()> fn) override
    {
        // Ids start at 1, so 0 is not handed out. The due time is absolute: a delay of 50
        // scheduled at time 100 is due at 150.
        const Id id = ++m_next;
        m_pending[id] = {m_now + delay.count(), std::move(fn)};
        return id;
    }
    void cancel(Id id) override { m_pending.erase(id); }
    void advance(qint64 ms)
    {
        // Time jumps the whole way before anything runs. After advance(1000) from 0, a callback
        // that schedules 100 more is due at 1100 and waits, while one with delay 0 still runs in
        // this call.
        m_now += ms;
        for (bool ran = true; ran;) {
            ran = false;
            // The map is ordered by id, so due callbacks run in the order they were scheduled, not
            // by due time.
            for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
                if (it->second.first <= m_now) {
                    // The function is moved out and its entry erased before the call, since it may
                    // schedule or cancel and so change the map. The iterator is dead afterwards,
                    // hence the break and a fresh pass.
                    auto fn = std::move(it->second.second);
                    m_pending.erase(it);
                    fn();
                    ran = true;
                    break;
                }
            }
        }
    }
    size_t pendingCount() const { return m_pending.size(); }

private:
    std::map<Id, std::pair<qint64, std::function<void()>>> m_pending;
    qint64 m_now = 0;
    Id m_next = 0;
};

// A one-click cleanup runner that the test drives through the host it was handed.
class ScriptedBulkRunner final : public BulkCleanRunner {
public:
    // Not owned; it is null until the first start and must outlive the calls the test makes
    // through it.
    BulkCleanHost* host = nullptr;
    std::optional<BulkCleanMode> mode;
    QStringList runSet;
    int starts = 0;
    int cancels = 0;
    int stops = 0;

    void start(BulkCleanMode m, const QStringList& set, BulkCleanHost& h) override
    {
        ++starts;
        mode = m;
        runSet = set;
        host = &h;
    }
    // Just counted: the host hears nothing until the test reports through it.
    void cancel() override { ++cancels; }
    void stop() override { ++stops; }
};

// Scan work whose runs are scripted by the test and run on the worker thread.
class ScriptedWork final : public ScanWork {
public:
    QStringList modules = {"caches", "lipo", "storage"};
    QStringList enabled = {"caches", "lipo", "storage"};
    // Left empty, a run finishes at once without reporting progress. A body that is to be
    // stoppable must watch the stop token itself.
    std::function<void(ScanProgress&, std::stop_token)> body;
    std::atomic<bool> ranOffMain{false};
    std::atomic<int> runs{0};

    QStringList globalScanModules(ScanDepth) override { return modules; }
    QStringList enabledScanModules() override { return enabled; }
    QStringList orderedScanModules(const QStringList& m) override { return m; }
    void runGlobalScan(const QStringList&, ScanDepth, ScanProgress& p, std::stop_token stop) override { run(p, stop); }
    void runCustomScan(const QStringList&, ScanDepth, ScanProgress& p, std::stop_token stop) override { run(p, stop); }

private:
    void run(ScanProgress& p, std::stop_token stop)
    {
        ranOffMain = !MainThread::isCurrent();
        if (body)
            body(p, stop);
        // Counted after the body returns, so waiting on runs means waiting for finished runs, not
        // started ones.
        ++runs;
    }
};

} // namespace sz::window::test
