#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/MemoryStats.h"
#include "platform/NotificationCenter.h"
#include "support/FakeAdminShell.h"
#include "support/MeminfoFixtures.h"
#include "support/TestEnvironment.h"
#include "tools/ram/RAMOptimizerManager.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <mutex>

namespace sz::test {
namespace {

using ram::MemorySnapshot;
using ram::RAMOptimizationMethod;
using ram::RAMOptimizerManager;

// /proc texts that a test rewrites while the manager reads them.
class FakeMemorySource final : public MemoryStatsSource {
public:
    std::optional<MemoryReading> read() override
    {
        std::lock_guard g(m);
        ++reads;
        if (failing)
            return std::nullopt;
        return memory::readingFrom(meminfo, vmstat, 4096);
    }
    void set(QByteArray mi, QByteArray vs = "drop_pagecache 5\n")
    {
        std::lock_guard g(m);
        meminfo = std::move(mi);
        vmstat = std::move(vs);
    }
    std::mutex m;
    QByteArray meminfo;
    QByteArray vmstat = "drop_pagecache 5\n";
    bool failing = false;
    int reads = 0;
};

// A meminfo text from kB figures.
QByteArray meminfo(qint64 total, QByteArray available, qint64 active, qint64 inactive, qint64 swapTotal = 0, qint64 swapFree = 0)
{
    return "MemTotal: " + QByteArray::number(total)
        + " kB\n"
          "MemFree: 1 kB\n"
          "MemAvailable: "
        + available
        + " kB\n"
          "Active: "
        + QByteArray::number(active)
        + " kB\n"
          "Inactive: "
        + QByteArray::number(inactive)
        + " kB\n"
          "Unevictable: 0 kB\nSUnreclaim: 0 kB\nKernelStack: 0 kB\nPageTables: 0 kB\n"
          "SwapTotal: "
        + QByteArray::number(swapTotal)
        + " kB\n"
          "SwapFree: "
        + QByteArray::number(swapFree) + " kB\n";
}

struct RamFixture {
    FakeMemorySource source;
    FakeAdminShell admin;
    NotificationCenter center;
    FakeClock clock;
    QList<CleanupReport> reports;
    QList<AchievementID> unlocked;
    int syncs = 0;
    NotificationCenter::Token token;

    RamFixture()
    {
        source.set(meminfo(1000000, "500000", 300000, 200000));
        token = center.addObserver(NoticeName::cleanupDidFinish, [this](const NotificationCenter::Notification& n) {
            if (auto r = cleanup::reportOf(n.object))
                reports.append(*r);
        });
    }
    ram::RamServices services()
    {
        ram::RamServices s;
        s.source = &source;
        s.admin = &admin;
        s.center = &center;
        s.clock = &clock;
        s.unlock = [this](AchievementID id) { unlocked.append(id); };
        s.syncDisks = [this] { ++syncs; };
        s.settleMs = 0;
        s.holdMs = 0;
        return s;
    }
};

TEST(RamOptimizerTest, FreePercentageGivesThePressureLevel)
{
    struct Case {
        QByteArray available; // of 1000 kB
        std::optional<double> percent;
        int state;
    };
    const Case cases[] = {
        {"420", 42.0, 0},
        {"300", 30.0, 0},
        {"299", 29.9, 1},
        {"150", 15.0, 1},
        {"149", 14.9, 2},
        {"n/a", std::nullopt, -1},
    };
    for (const Case& c : cases) {
        RamFixture f;
        f.source.set(meminfo(1000, c.available, 100, 100));
        RAMOptimizerManager m(f.services());
        m.updateMemoryStats();
        SCOPED_TRACE(c.available.toStdString());
        EXPECT_EQ(m.memoryPressureState(), c.state);
        ASSERT_EQ(m.memoryPressureFreePercent().has_value(), c.percent.has_value());
        if (c.percent) {
            EXPECT_NEAR(*m.memoryPressureFreePercent(), *c.percent, 1e-9);
        }
    }
}

TEST(RamOptimizerTest, SwapPressureLevels)
{
    struct Case {
        double total, used;
        int level;
    };
    const Case cases[] = {{0, 0, 0}, {100, 0, 0}, {0, 10, 1}, {100, 50, 2}, {100, 49, 1}, {100, 100, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(ram::swapPressure(c.total, c.used), c.level) << c.total << " " << c.used;

    RamFixture f;
    f.source.set(meminfo(1000, "500", 100, 100, /*swapTotal*/ 2000, /*swapFree*/ 1000));
    RAMOptimizerManager m(f.services());
    m.updateMemoryStats();
    EXPECT_DOUBLE_EQ(m.swapUsed(), 1000 * 1024.0);
    EXPECT_EQ(m.swapPressure(), 2);
}

TEST(RamOptimizerTest, FreedEstimate)
{
    const double GB = 1e9, MB = 1e6, MiB = 1024.0 * 1024;
    struct Case {
        const char* name;
        MemorySnapshot before, after;
        double freed;
    };
    const Case cases[] = {
        {"used falls 1 GB, free rises 0.5 GB", {1 * GB, 0, 0, 5 * GB, {}}, {1.5 * GB, 0, 0, 4 * GB, {}}, 1 * GB},
        {"used rises, free rises 200 MB", {1 * GB, 0, 0, 4 * GB, {}}, {1 * GB + 200 * MB, 0, 0, 4.1 * GB, {}}, 200 * MB},
        {"inactive falls 300 MiB: capped at 150 MiB", {1 * GB, 900 * MiB, 0, 4 * GB, {}}, {1 * GB, 600 * MiB, 0, 4 * GB, {}}, 150 * MiB},
        {"inactive rises", {1 * GB, 600 * MiB, 0, 4 * GB, {}}, {0.9 * GB, 700 * MiB, 0, 4.2 * GB, {}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ram::estimateFreed(c.before, c.after), c.freed, 1) << c.name;
}

TEST(RamOptimizerTest, MonitoringTwiceKeepsOneTimerAndAFailedReadKeepsTheFigures)
{
    RamFixture f;
    RAMOptimizerManager m(f.services());
    EXPECT_EQ(m.timersCreated(), 0) << "creating the manager starts nothing";
    EXPECT_EQ(f.source.reads, 0);
    m.startMonitoring();
    m.startMonitoring();
    EXPECT_EQ(m.timersCreated(), 1);
    EXPECT_TRUE(m.hasAnalyzed());

    const double used = m.usedRAM();
    EXPECT_GT(used, 0);
    f.source.failing = true;
    m.updateMemoryStats();
    EXPECT_DOUBLE_EQ(m.usedRAM(), used);
    EXPECT_EQ(m.memoryPressureState(), 0);
    EXPECT_DOUBLE_EQ(m.freeRAM() + m.inactiveRAM(), m.totalRAM() - m.usedRAM());
}

// What the helper and the kernel did, and whether the run counts as freed memory.
TEST(RamOptimizerTest, OnlyAPurgeThatRanIsProvedReportedAndRewarded)
{
    struct Case {
        const char* name;
        AdminShell::Outcome::Status status;
        bool counterMoves;
        bool credited;
    };
    const Case cases[] = {
        {"ran", AdminShell::Outcome::Status::Completed, true, true},
        {"prompt dismissed", AdminShell::Outcome::Status::NotAuthorized, false, false},
        {"helper failed", AdminShell::Outcome::Status::Failed, false, false},
        {"no installed helper", AdminShell::Outcome::Status::NotAvailable, false, false},
        {"helper said done but the counter stayed", AdminShell::Outcome::Status::Completed, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RamFixture f;
        f.admin.handler = [&](AdminShell::Verb verb, const QStringList& args) {
            EXPECT_EQ(verb, AdminShell::Verb::DropCaches);
            EXPECT_TRUE(args.isEmpty());
            EXPECT_EQ(f.syncs, 1) << "dirty pages are written back first";
            if (c.counterMoves)
                f.source.set(meminfo(1000000, "700000", 200000, 100000), "drop_pagecache 6\n");
            AdminShell::Outcome o;
            o.status = c.status;
            return o;
        };
        RAMOptimizerManager m(f.services());
        bool done = false;
        m.optimize(RAMOptimizationMethod::deep, [&] { done = true; });
        EXPECT_TRUE(m.isOptimizing());
        ASSERT_TRUE(waitUntil([&] { return done; }));
        EXPECT_FALSE(m.isOptimizing());
        EXPECT_EQ(f.admin.calls().size(), 1);
        EXPECT_EQ(m.hasProof(), c.credited);
        EXPECT_EQ(f.reports.size(), c.credited ? 1 : 0);
        EXPECT_EQ(f.unlocked.size(), c.credited ? 1 : 0);
        if (c.credited) {
            const auto& p = *m.lastProof();
            EXPECT_EQ(p.method, RAMOptimizationMethod::deep);
            EXPECT_NEAR(p.freedRAM, 200000 * 1024.0, 1); // used fell by 200,000 kB
            EXPECT_NEAR(p.pressureBefore.value_or(0), 50, 1e-9);
            EXPECT_NEAR(p.pressureAfter.value_or(0), 70, 1e-9);
            EXPECT_EQ(p.date, f.clock.now());
            const CleanupReport& r = f.reports.first();
            EXPECT_EQ(r.toolName(), QStringLiteral("RAM"));
            EXPECT_EQ(r.bytesFreed(), qint64(200000 * 1024.0));
            EXPECT_EQ(r.detail().value_or(QString()), QStringLiteral("of 204.8 MB"));
            EXPECT_TRUE(r.playSound());
            EXPECT_FALSE(r.showSheet());
            EXPECT_TRUE(r.postSystemNotification());
            EXPECT_EQ(f.unlocked.first(), AchievementID::ram_refresher);
        }
        ASSERT_TRUE(waitUntil([&] { return !m.hasOptimized(); })) << "hasOptimized returns to false";
    }
}

// Fault: when the privileged step could not run (no authentication agent, no helper), the
// button came back and nothing told the user why no memory was freed. The reason is said in the
// interface language: pkexec's and polkit's own English words are for the log.
TEST(RamOptimizerTest, ARunThatFreedNothingSaysWhy)
{
    const struct {
        const char* name;
        AdminShell::Outcome::Status status;
        AdminShell::Availability availability;
        const char* message;
        bool counterMoves;
        const char* whyKey;
    } cases[] = {
        {"no authentication agent", AdminShell::Outcome::Status::NotAuthorized, AdminShell::Availability::Available,
            "Error executing command as another user: No authentication agent found.", false, "admin_reason_no_agent"},
        {"no pkexec", AdminShell::Outcome::Status::NotAvailable, AdminShell::Availability::NoPkexec, "pkexec is not installed.", false,
            "admin_reason_no_pkexec"},
        {"a build tree", AdminShell::Outcome::Status::NotAvailable, AdminShell::Availability::NeedsInstalledProgram, "", false,
            "admin_reason_needs_installed_program"},
        {"dismissed without a word", AdminShell::Outcome::Status::NotAuthorized, AdminShell::Availability::Available, "", false,
            "admin_reason_dismissed"},
        {"the kernel did nothing", AdminShell::Outcome::Status::Completed, AdminShell::Availability::Available, "", false,
            "ram_optimizer_reason_counter_unchanged"},
        {"freed", AdminShell::Outcome::Status::Completed, AdminShell::Availability::Available, "", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedDefaults standard;
        Defaults::standard().setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
        RamFixture f;
        f.admin.handler = [&](AdminShell::Verb, const QStringList&) {
            if (c.counterMoves)
                f.source.set(meminfo(1000000, "700000", 200000, 100000), "drop_pagecache 6\n");
            AdminShell::Outcome o;
            o.status = c.status;
            o.message = QString::fromUtf8(c.message);
            return o;
        };
        f.admin.availabilityValue = c.availability;
        RAMOptimizerManager m(f.services());
        bool done = false;
        m.optimize(RAMOptimizationMethod::deep, [&] { done = true; });
        EXPECT_TRUE(m.failureText().isEmpty()); // nothing while it runs
        ASSERT_TRUE(waitUntil([&] { return done; }));
        if (!c.whyKey) {
            EXPECT_TRUE(m.failureText().isEmpty());
            continue;
        }
        EXPECT_EQ(m.failureText(), sz::format(localized("ram_optimizer_not_freed_format"), localized(c.whyKey)));
        EXPECT_FALSE(m.failureText().contains(QStringLiteral("Error executing command")));
        // The same reason, worded again after a switch to German.
        Defaults::standard().setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
        EXPECT_EQ(m.failureText(),
            sz::format(localized("ram_optimizer_not_freed_format", AppLanguage::German),
                localized(QString::fromUtf8(c.whyKey), AppLanguage::German)));
    }
}

TEST(RamOptimizerTest, StandardMethodProvesButPostsNoReportAndARunningOptimisationIgnoresASecond)
{
    RamFixture f;
    std::atomic<int> calls{0};
    f.admin.handler = [&](AdminShell::Verb, const QStringList&) {
        ++calls;
        f.source.set(meminfo(1000000, "700000", 200000, 100000), "drop_pagecache 9\n");
        AdminShell::Outcome o;
        o.status = AdminShell::Outcome::Status::Completed;
        return o;
    };
    RAMOptimizerManager m(f.services());
    bool done = false;
    m.optimize(RAMOptimizationMethod::standard, [&] { done = true; });
    bool second = false;
    m.optimize(RAMOptimizationMethod::deep, [&] { second = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(second);
    EXPECT_EQ(calls.load(), 1);
    EXPECT_TRUE(m.hasProof());
    EXPECT_EQ(m.lastProof()->method, RAMOptimizationMethod::standard);
    EXPECT_TRUE(f.reports.isEmpty());
    EXPECT_EQ(f.unlocked.size(), 1);
}

TEST(RamOptimizerTest, ScreenFiguresAndBadge)
{
    RamFixture f;
    RAMOptimizerManager m(f.services());
    // Before the first reading: no division by a zero total, the undetermined badge.
    EXPECT_DOUBLE_EQ(m.usedFraction(), 0);
    EXPECT_DOUBLE_EQ(m.swapFraction(), 0);
    EXPECT_EQ(m.percentText(5), QStringLiteral("0.0%"));
    EXPECT_EQ(m.pressureSymbol(), QStringLiteral("gauge"));
    EXPECT_EQ(m.pressureTextKey(), QStringLiteral("ram_pressure_unknown"));
    EXPECT_TRUE(m.pressurePercentText().isEmpty());

    // More swap in use than memory: a full swap ring, an unclamped percentage.
    f.source.set(meminfo(1000, "204", 100, 100, 4000, 2000));
    m.updateMemoryStats();
    EXPECT_DOUBLE_EQ(m.swapFraction(), 1.0);
    EXPECT_EQ(m.percentText(m.swapUsed()), QStringLiteral("200.0%"));
    EXPECT_EQ(m.memoryPressureState(), 1);
    EXPECT_EQ(m.pressurePercentText(), sz::format(localized("ram_pressure_available_format"), QStringLiteral("20%")));
    EXPECT_EQ(m.pressureSymbol(), QStringLiteral("exclamationmark.triangle.fill"));
    EXPECT_EQ(m.pressureTextKey(), QStringLiteral("ram_pressure_moderate"));

    struct Badge {
        int state;
        ram::PressureBadge badge;
        const char* symbol;
    };
    const Badge badges[] = {
        {0, ram::PressureBadge::normal, "gauge"},
        {2, ram::PressureBadge::critical, "exclamationmark.triangle.fill"},
        {-1, ram::PressureBadge::unknown, "gauge"},
        {3, ram::PressureBadge::unknown, "exclamationmark.triangle.fill"},
    };
    for (const Badge& b : badges) {
        EXPECT_EQ(ram::pressureBadge(b.state), b.badge) << b.state;
        EXPECT_EQ(ram::pressureBadgeSymbol(b.state), QString::fromLatin1(b.symbol)) << b.state;
    }
    EXPECT_EQ(ram::formatMemoryBytes(0), formatByteCount(0));
}

// Fault: "In Use" was Active + wired + compressed. On Linux the Active list is mostly page cache
// and a program's new memory starts on the Inactive list, so reading a large file raised the
// figure by its size while a 9 GB allocation left it unchanged, and used + free was not the
// total. In use is what cannot be given back without swapping (MemTotal − MemAvailable).
TEST(RamOptimizerTest, InUseIsWhatCannotBeGivenBackAndAddsUpWithFree)
{
    const struct {
        const char* what;
        QByteArray meminfo;
        double totalKiB, usedKiB, inactiveCacheKiB;
    } cases[] = {
        {"a large page cache", meminfo::kLargePageCache, meminfo::kLargePageCacheTotalKiB, meminfo::kLargePageCacheUsedKiB, 4999896},
        {"a large allocation", meminfo::kLargeAnonymous, meminfo::kLargeAnonymousTotalKiB, meminfo::kLargeAnonymousUsedKiB, 1799884},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        QFile mi(dir.filePath(QStringLiteral("meminfo")));
        ASSERT_TRUE(mi.open(QIODevice::WriteOnly));
        mi.write(c.meminfo);
        mi.close();
        QFile vs(dir.filePath(QStringLiteral("vmstat")));
        ASSERT_TRUE(vs.open(QIODevice::WriteOnly));
        vs.write("nr_free_pages 103085\nnr_zspages 0\ndrop_pagecache 0\n");
        vs.close();
        ProcMemoryStatsSource source(mi.fileName(), vs.fileName());
        RamFixture f;
        ram::RamServices s = f.services();
        s.source = &source;
        RAMOptimizerManager m(s);
        m.updateMemoryStats();
        EXPECT_DOUBLE_EQ(m.totalRAM(), c.totalKiB * 1024);
        EXPECT_DOUBLE_EQ(m.usedRAM(), c.usedKiB * 1024);
        EXPECT_DOUBLE_EQ(m.usedRAM() + m.inactiveRAM() + m.freeRAM(), m.totalRAM());
        // The inactive cache is part of what can be handed out: the ring's used and inactive arcs
        // never pass the full circle.
        EXPECT_DOUBLE_EQ(m.inactiveRAM(), c.inactiveCacheKiB * 1024);
        EXPECT_LE(m.usedAndInactiveFraction(), 1.0);
        EXPECT_EQ(m.percentText(m.usedRAM()), sz::formatShown(QStringLiteral("%.1f%%"), c.usedKiB / c.totalKiB * 100));
    }
}

// Fault: the badge read "Normal Pressure 91%", 91 % being the share of memory that can be handed
// out, and the legend's percentages added up to 109 %, its Free (what can be handed out) holding
// its Inactive. The legend's Used, Inactive and Free are three parts of the memory that add up to
// all of it, and the badge's figure says it is the available share: Free and Inactive together.
TEST(RamOptimizerTest, TheLegendAddsUpAndTheBadgeSaysWhatItsFigureIs)
{
    RamFixture f;
    // 1 000 000 kB: 500 000 available, 200 000 of it inactive cache.
    f.source.set(meminfo(1000000, "500000", 300000, 200000) + "Inactive(file): 200000 kB\n");
    RAMOptimizerManager m(f.services());
    m.updateMemoryStats();
    EXPECT_DOUBLE_EQ(m.usedRAM(), 500000.0 * 1024);
    EXPECT_DOUBLE_EQ(m.inactiveRAM(), 200000.0 * 1024);
    EXPECT_DOUBLE_EQ(m.freeRAM(), 300000.0 * 1024);
    const QStringList shares = {m.percentText(m.usedRAM()), m.percentText(m.inactiveRAM()), m.percentText(m.freeRAM())};
    EXPECT_EQ(shares, (QStringList{QStringLiteral("50.0%"), QStringLiteral("20.0%"), QStringLiteral("30.0%")}));
    EXPECT_EQ(m.memoryPressureState(), 0);
    EXPECT_EQ(m.pressurePercentText(), sz::format(localized("ram_pressure_available_format"), QStringLiteral("50%")));
    EXPECT_NE(m.pressurePercentText(), QStringLiteral("50%"));
    // The gauge: used, then inactive, the rest free.
    EXPECT_DOUBLE_EQ(m.usedFraction(), 0.5);
    EXPECT_DOUBLE_EQ(m.usedAndInactiveFraction(), 0.7);
}

// Fault: memory was counted in units of 1,024 and labelled GB, while every other figure of the
// program (the monitor's memory, file sizes) counts GB of 1,000,000,000 bytes: one machine's
// 16 GiB read "16 GB" here and "17.18 GB" there.
TEST(RamOptimizerTest, MemoryFiguresUseTheProgramsOneByteUnit)
{
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = {
        {512LL * 1024 * 1024, "536.9 MB"},
        {999'950'000, "1 GB"},
        {8LL * 1024 * 1024 * 1024, "8.59 GB"},
        {16LL * 1024 * 1024 * 1024, "17.18 GB"},
        {qint64(7.5 * 1024 * 1024 * 1024), "8.05 GB"},
        {-300'000'000, "-300 MB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ram::formatMemoryBytes(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
        if (c.bytes > 0) {
            EXPECT_EQ(ram::formatMemoryBytes(c.bytes), formatByteCount(c.bytes)) << c.bytes;
        }
    }
}

// Fault: each two-second reading moved the gauge's rings by whatever it had changed, far less than
// a pixel on a machine at rest, and each move played a second of frames; a share on the line
// between two half-percent steps moved them back and forth. The rings' shares change, and their
// signal is sent, only when a figure is a whole step away from the step shown.
TEST(RamOptimizerTest, TheRingsMoveOnlyByWholeSteps)
{
    RamFixture f;
    // In use is the total less what is available: 1 000 000 kB, of which `available` is free to
    // hand out, 200 000 inactive.
    const auto reading = [&](qint64 available) { f.source.set(meminfo(1000000, QByteArray::number(available), 300000, 200000)); };
    reading(700000);
    RAMOptimizerManager m(f.services());
    QSignalSpy rings(&m, &RAMOptimizerManager::ringsChanged);
    QSignalSpy figures(&m, &RAMOptimizerManager::figuresChanged);
    m.updateMemoryStats();
    EXPECT_DOUBLE_EQ(m.usedRing(), 0.3);
    EXPECT_EQ(rings.count(), 1);
    struct Step {
        const char* what;
        qint64 available;
        double used;
        bool moves;
    };
    const Step steps[] = {
        {"0.2 points more: within the step", 698000, 0.3, false},
        {"past the line to the next step, not a step away", 697400, 0.3, false},
        {"back and forth across that line", 697600, 0.3, false},
        {"across it again", 697400, 0.3, false},
        {"a whole step away: the next step", 694900, 0.305, true},
        {"a large change: its own step", 640000, 0.36, true},
        {"back down by less than a step", 643000, 0.36, false},
    };
    for (const Step& st : steps) {
        const int before = rings.count();
        reading(st.available);
        m.updateMemoryStats();
        EXPECT_DOUBLE_EQ(m.usedRing(), st.used) << st.what;
        EXPECT_EQ(rings.count() - before, st.moves ? 1 : 0) << st.what;
    }
    EXPECT_EQ(figures.count(), 1 + int(std::size(steps))) << "the figures themselves follow every reading";
}

} // namespace
} // namespace sz::test
