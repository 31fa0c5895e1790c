/*
 * Gives GlobalScan a clock, tools and feedback that a test controls. A FakeTool started with a
 * duration of zero or more schedules its own end on the shared FakeScanTimer, so it finishes when
 * the test moves that timer, or earlier by a direct finish(). FakeToolSet creates and owns one
 * tool for each key in stepOrder(). Timer and log are held by reference and must outlive the
 * tools.
 */
#pragma once

#include "scan/GlobalScan.h"
#include "scan/ScanTimer.h"
#include "scan/ScanTools.h"

#include <QCoreApplication>
#include <QStringList>

#include <map>
#include <memory>

namespace sz::scan::test {

// A clock moved by hand: due calls run in time order (then in the order scheduled), with the
// main thread's posted work run between them.
class FakeScanTimer final : public ScanTimer {
public:
    std::chrono::milliseconds elapsed() const override { return m_now; }
    Id schedule(std::chrono::milliseconds delay, std::function<void()> fn) override
    {
        // Ids count up from 1, so 0 is never handed out. As the second part of the key, the id
        // puts calls due at the same ms in the order they were scheduled.
        const Id id = ++m_next;
        m_due.emplace(std::make_pair(m_now + delay, id), std::move(fn));
        return id;
    }
    void cancel(Id id) override
    {
        // The map is sorted by time first, so an id has to be searched for. One that has already
        // run or was cancelled is not found, and nothing changes.
        for (auto it = m_due.begin(); it != m_due.end(); ++it)
            if (it->first.second == id) {
                m_due.erase(it);
                return;
            }
    }
    // Moves the clock to `ms` since its start.
    void runUntil(qint64 ms)
    {
        const std::chrono::milliseconds target(ms);
        for (;;) {
            // Runs before each look at the map, because posted work may schedule or cancel calls
            // and so change which one is next.
            QCoreApplication::processEvents();
            if (m_due.empty() || m_due.begin()->first.first > target)
                break;
            // Taken out of the map before it is called, so the call may itself schedule or cancel.
            // The clock is set to its due time first: a call due at 2000 that schedules 500 more
            // lands on 2500 and still runs in this loop if the target allows.
            auto node = m_due.extract(m_due.begin());
            m_now = node.key().first;
            node.mapped()();
        }
        // Moves on to the target when the last call was due earlier, and never turns the clock
        // back.
        m_now = std::max(m_now, target);
        QCoreApplication::processEvents();
    }
    void runFor(qint64 ms) { runUntil(m_now.count() + ms); }
    qint64 now() const { return m_now.count(); }
    bool idle() const { return m_due.empty(); }

private:
    std::chrono::milliseconds m_now{0};
    std::map<std::pair<std::chrono::milliseconds, Id>, std::function<void()>> m_due;
    Id m_next = 0;
};

// A tool whose scan takes `duration` ms of the fake clock (forever when negative).
class FakeTool final : public ScanTool {
public:
    FakeTool(QString name, FakeScanTimer& timer, QStringList& log) : m_name(std::move(name)), m_timer(timer), m_log(log) {}

    bool isScanning() const override { return scanning; }
    bool hasScanned() const override { return scanned; }
    std::optional<ScanDepth> lastScanDepth() const override { return lastDepth; }
    bool hasFullDiskAccess() const override { return access; }
    void startScan(ScanDepth depth) override
    {
        ++starts;
        startDepths << depth;
        m_log << QStringLiteral("%1 %2 start %3").arg(m_timer.now()).arg(m_name, depthText(depth));
        scanning = true;
        if (duration >= 0) {
            // Ties the scheduled end to this scan. If a 1000 ms scan from 0 is finished by hand at
            // 500 and another starts at 600, the call at 1000 carries run 1 against 2 and does
            // nothing; the second scan ends at 1600.
            const int run = ++m_scanRun;
            m_timer.schedule(std::chrono::milliseconds(duration), [this, run, depth] {
                if (run == m_scanRun && scanning)
                    finish(depth);
            });
        }
    }
    qint64 resultBytes(ScanDepth) const override { return bytes; }

    // A scan started elsewhere (the tool's own screen).
    void beginOutsideScan() { scanning = true; }
    void finish(std::optional<ScanDepth> depth = ScanDepth::safe)
    {
        // The fields are set before the signal goes out, so a directly connected slot already sees
        // the finished state. Passing nullopt stands for a scan cut short: `scanned` becomes true
        // but no depth is held.
        scanning = false;
        scanned = true;
        lastDepth = depth;
        m_log << QStringLiteral("%1 end %2").arg(m_timer.now()).arg(m_name);
        emit scanFinished();
    }

    bool scanning = false;
    bool scanned = false;
    std::optional<ScanDepth> lastDepth;
    bool access = true;
    qint64 bytes = 0;
    int duration = 1000;
    int starts = 0;
    QList<ScanDepth> startDepths;

private:
    QString m_name;
    FakeScanTimer& m_timer;
    QStringList& m_log;
    int m_scanRun = 0;
};

class FakeToolSet final : public ScanToolSet {
public:
    FakeToolSet(FakeScanTimer& timer, QStringList& log) : m_timer(timer), m_log(log)
    {
        for (const QString& k : stepOrder())
            tools[k] = std::make_unique<FakeTool>(k, timer, log);
    }
    ScanTool* tool(const QString& key) override
    {
        const auto it = tools.find(key);
        // An unknown key gives null here, while operator[] below throws, so a mistyped key in a
        // test shows at once.
        return it == tools.end() ? nullptr : it->second.get();
    }
    FakeTool& operator[](const QString& key) { return *tools.at(key); }
    QHash<QString, bool> availability() const override { return switches; }
    void setPrivacySkippedForAccess() override { privacySkipped = true; }
    void applyPrivacySelection(PrivacySelection s) override
    {
        selections << s;
        m_log << QStringLiteral("%1 select %2").arg(m_timer.now()).arg(s == PrivacySelection::safe ? "safe" : "balanced");
    }
    std::optional<double> inactiveMemoryBytes() override { return inactive; }
    bool maintenanceNeedsAttention() override { return maintenancePending; }
    qint64 foundBytes() override { return found; }

    std::map<QString, std::unique_ptr<FakeTool>> tools;
    // Set on its own and not summed from the tools' `bytes`, which lets a test tell the two
    // figures apart.
    qint64 found = 0; // what Home's cards add up to
    QHash<QString, bool> switches;
    bool privacySkipped = false;
    QList<PrivacySelection> selections;
    std::optional<double> inactive;
    bool maintenancePending = false;

private:
    FakeScanTimer& m_timer;
    QStringList& m_log;
};

class FakeFeedback final : public ScanFeedback {
public:
    void playCompletionSound() override { ++sounds; }
    void notifyScanCompletion(const QString& d, const QString& s) override { notices << (d + QLatin1Char('|') + s); }
    int sounds = 0;
    QStringList notices;
};

} // namespace sz::scan::test
