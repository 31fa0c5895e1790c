// The end of the program while a clean-up is under way: what it removed before the end is in the
// history, the metrics and the settings file that the next start reads. And its end while a
// service manager it asked does not answer: the question goes with the program, which does not
// wait for it.
#include "Program.h"

#include "app/ToolManagers.h"
#include "core/CleanupHistoryManager.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "platform/ProcessRunner.h"
#include "support/PrivateBus.h"
#include "support/TestEnvironment.h"
#include "tools/duplicates/DuplicateFilesManager.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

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

// systemd's interface on the session's bus, asked and never answering.
class SilentServiceManager final : public QDBusVirtualObject {
public:
    std::atomic<int> asked = 0;
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override
    {
        ++asked;
        return true; // no reply, ever
    }
};

// The machine's runner, recording what it is asked to run.
class RecordingRunner final : public ProcessRunner {
public:
    using ProcessRunner::run;
    ProcessResult run(const QString& program, const QStringList& arguments, const Options& options) override
    {
        {
            std::lock_guard g(m_mutex);
            m_programs << QFileInfo(program).fileName() + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        }
        return m_system.run(program, arguments, options);
    }
    QStringList programs() const
    {
        std::lock_guard g(m_mutex);
        return m_programs;
    }

private:
    SystemProcessRunner m_system;
    mutable std::mutex m_mutex;
    QStringList m_programs;
};

// Fault: the login items' scan, and every refresh of the figures after it, ran systemctl show and
// ps; the program's end then waited for a ps that never answered. The scan asks the user's service
// manager over the session's bus and starts no process; the manager here never answers, and the
// program ends while the scan waits for it (the stop that ends the question is the services
// cases' HungTools).
TEST(Quitting, TheLoginItemsScanAsksTheServiceManagerOverTheBusAndEndsWithTheProgram)
{
    sz::test::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "no dbus-daemon";
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    SilentServiceManager manager;
    QDBusConnection standIn = QDBusConnection::connectToBus(bus.address(), QStringLiteral("silent-systemd"));
    ASSERT_TRUE(standIn.registerService(QStringLiteral("org.freedesktop.systemd1")));
    ASSERT_TRUE(standIn.registerVirtualObject(QStringLiteral("/org/freedesktop/systemd1/unit"), &manager, QDBusConnection::SubPath));
    RecordingRunner runner;
    ProcessRunner::setShared(&runner);

    auto program = std::make_unique<Program>([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_loginitems"), true); });
    program->fixture().addFile(
        QStringLiteral(".config/systemd/user/notes-sync.service"), "[Service]\nExecStart=/bin/true\n[Install]\nWantedBy=default.target\n");
    ASSERT_NE(program->routeTo(Item::loginItems), nullptr);
    ASSERT_TRUE(waitFor([&] { return manager.asked > 0; })) << "the login items' scan did not ask the user's manager";
    for (const QString& ran : runner.programs())
        EXPECT_FALSE(
            ran.startsWith(QLatin1String("ps ")) || ran.startsWith(QLatin1String("env ")) || ran.startsWith(QLatin1String("systemctl ")))
            << "the scan started " << ran.toStdString();
    program.reset();
    ProcessRunner::setShared(nullptr);
    standIn.unregisterObject(QStringLiteral("/org/freedesktop/systemd1/unit"), QDBusConnection::UnregisterTree);
    QDBusConnection::disconnectFromBus(standIn.name());
}

} // namespace
