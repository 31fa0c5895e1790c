// The end of the program while a clean-up is under way: what it removed before the end is in the
// history, the metrics and the settings file that the next start reads. And its end while a tool
// it started does not answer: the tool goes with the program, which does not wait for it.
#include "Program.h"

#include "app/ToolManagers.h"
#include "core/CleanupHistoryManager.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "platform/ProcessRunner.h"
#include "support/TestEnvironment.h"
#include "tools/duplicates/DuplicateFilesManager.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <signal.h>

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;

namespace {

// What the next start finds in the settings file: its own read of the file, not the process's
// shared settings object.
struct NextStart {
    Defaults stored{Defaults::standardFilePath()};
    NotificationCenter center;
    CleanupHistoryManager history{stored, center};
    NextStart()
    {
        EXPECT_TRUE(waitFor([this] { return history.isLoaded(); }));
    }
    const CleanupReport* record(Item tool) const
    {
        for (const CleanupReport& r : history.reports())
            if (r.tool() == tool)
                return &r;
        return nullptr;
    }
};

TEST(Quitting, ADuplicatesRemovalCutShortByTheEndOfTheProgramIsRecordedForTheNextStart)
{
    auto program = std::make_unique<Program>([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_duplicatefiles"), true); });
    Program& p = *program;
    // One photograph and two thousand copies of it under its own name (the fast comparison goes
    // by name and size), each of the scan's least size, sparse past a short head.
    const QByteArray head("the same photograph, kept many times too often\n");
    const qint64 size = 1 << 20;
    const auto lay = [&](const QString& relative) {
        const QString path = sz::test::homeDir() + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(head);
        ASSERT_TRUE(f.resize(size));
    };
    lay(QStringLiteral("Pictures/many/photo.jpg"));
    for (int i = 0; i < 2000; ++i)
        lay(QStringLiteral("Documents/many/%1/photo.jpg").arg(i, 4, 10, QLatin1Char('0')));
    const qint64 filesDeletedBefore = p.defaults().intOr(QStringLiteral("metrics_totalFilesDeleted"), 0);

    ASSERT_NE(p.routeTo(Item::duplicateFiles), nullptr);
    auto* m = p.tools().madeDuplicateFiles();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(waitFor([m] { return m->hasScanned() && !m->isScanning(); }));
    m->selectAllButFirst();
    QHash<QString, qint64> selected; // path → size
    QList<QStringList> groups;
    for (const auto& g : m->allGroups()) {
        groups.append(QStringList());
        for (const auto& i : g.items) {
            groups.last() << i.path;
            if (i.isSelected)
                selected.insert(i.path, i.sizeBytes);
        }
    }
    ASSERT_GE(selected.size(), 2000);

    const auto gone = [&] {
        int n = 0;
        for (auto it = selected.cbegin(); it != selected.cend(); ++it)
            n += QFileInfo::exists(it.key()) ? 0 : 1;
        return n;
    };
    const auto goneBytes = [&] {
        qint64 n = 0;
        for (auto it = selected.cbegin(); it != selected.cend(); ++it)
            n += QFileInfo::exists(it.key()) ? 0 : it.value();
        return n;
    };
    m->authorizeAndClean();
    ASSERT_TRUE(waitFor([&] { return gone() > 0; })) << "the removal did not begin";
    // The program ends now, in the middle of the removal (or just after it, on a fast disk).
    program.reset();

    const int removed = gone();
    for (const QStringList& g : groups)
        EXPECT_TRUE(std::any_of(g.cbegin(), g.cend(), [](const QString& path) { return QFileInfo::exists(path); }))
            << "the last copy of " << g.first().toStdString() << " went";
    const NextStart next;
    const CleanupReport* record = next.record(Item::duplicateFiles);
    ASSERT_NE(record, nullptr) << "the removal left no record in the history";
    EXPECT_EQ(record->itemsRemoved(), removed);
    EXPECT_EQ(record->spaceFreedBytes(), goneBytes());
    EXPECT_EQ(next.stored.intOr(QStringLiteral("metrics_totalFilesDeleted"), 0), filesDeletedBefore + removed)
        << "the metrics do not count the removed copies";
}

// The machine's runner with no time-out: only a stop ends a tool, so a program that waited for
// its tools would wait for ever here.
class NoDeadlineRunner final : public ProcessRunner {
public:
    using ProcessRunner::run;
    ProcessResult run(const QString& program, const QStringList& arguments, const Options& options) override
    {
        Options o = options;
        o.timeout = std::chrono::hours(24);
        return m_system.run(program, arguments, o);
    }

private:
    SystemProcessRunner m_system;
};

// Fault: the program's end waited for a ps that never answered until its time-out: the services
// manager's pool waited for it, and its runs had no stop.
TEST(Quitting, AToolThatNeverAnswersAndIgnoresTheTerminationRequestEndsWithTheProgram)
{
    // A ps that answers nothing, ignores SIGTERM and says who it is.
    const QString bin = sz::test::homeDir() + QStringLiteral("/hung-bin");
    const QString started = sz::test::homeDir() + QStringLiteral("/ps-started");
    QDir().mkpath(bin);
    {
        QFile ps(bin + QStringLiteral("/ps"));
        ASSERT_TRUE(ps.open(QIODevice::WriteOnly));
        ps.write("#!/bin/sh\ntrap '' TERM\necho $$ >> '" + QFile::encodeName(started) + "'\nwhile :; do sleep 1; done\n");
        ps.close();
        ASSERT_TRUE(ps.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    qputenv("PATH", QFile::encodeName(bin) + ':' + qgetenv("PATH"));
    NoDeadlineRunner runner;
    ProcessRunner::setShared(&runner);

    auto program = std::make_unique<Program>([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_loginitems"), true); });
    ASSERT_NE(program->routeTo(Item::loginItems), nullptr);
    QList<pid_t> tools;
    ASSERT_TRUE(waitFor([&] {
        QFile f(started);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        tools.clear();
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.toInt() > 0)
                tools << pid_t(line.toInt());
        return !tools.isEmpty();
    })) << "the login items' scan did not ask ps";
    // The program ends now, while ps runs: its end returns, and nothing of the tool is left (the
    // tool leads its own process group, its sleeps with it).
    program.reset();
    ProcessRunner::setShared(nullptr);
    for (const pid_t tool : tools) {
        errno = 0;
        EXPECT_EQ(::kill(-tool, 0), -1) << "a process of the hung tool's group " << tool << " outlived the program";
        EXPECT_EQ(errno, ESRCH);
    }
}

} // namespace
