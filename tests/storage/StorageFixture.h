/*
 * Builds storage managers on a fake disk tool, a hand-moved clock and preferences that belong to
 * the test. A test fills the disk with dictionaries from volumeInfo(), builds a manager from
 * services(), and drives it with runAndWait(), which starts an operation and waits for its signal.
 * Managers of one test share the fixture's state and the static caches that SetUp() clears, so a
 * later one can see what an earlier one published. They hold raw pointers into the fixture and
 * must be gone before it is.
 */
#pragma once

#include "support/FakeAdminShell.h"
#include "support/FakeDiskTool.h"
#include "support/FakeLocations.h"
#include "support/TestEnvironment.h"

#include "platform/Defaults.h"
#include "platform/HostInfo.h"
#include "platform/NotificationCenter.h"
#include "net/VelkoraAPIService.h"
#include "storage/StorageManager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace sz::test {

// Fills the file with `size` letters x, so that tests can reckon with exact byte counts, and makes
// the folders above it. The ASSERT leaves only this function: on a failed open the test is marked
// as failed, but its caller runs on.
inline void writeFile(const QString& path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(QByteArray(size, 'x'));
}

// A temporary "media" root standing for where external volumes are mounted, a fake disk tool,
// in-memory defaults, a fixed clock and host, and a manager built from them.
class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The caches are static and outlive a test, so they are cleared before a manager is built.
        storage::StorageManager::resetCachesForTesting();
        ASSERT_TRUE(m_tmp.isValid());
        // Ends in a slash, so tests append a volume's name directly.
        media = m_tmp.path() + QStringLiteral("/media/");
        QDir().mkpath(media);
        locations = std::make_unique<FakeLocations>(m_tmp.path() + QStringLiteral("/loc"));
        QDir().mkpath(locations->cacheHome());
    }
    void TearDown() override
    {
        // Leaderboard loads and submissions run on the service's executor (and the global pool)
        // with this fixture's callbacks: they end before the fixture goes.
        VelkoraAPIService::executor().waitForDone();
        QThreadPool::globalInstance()->waitForDone();
    }

    storage::StorageServices services()
    {
        storage::StorageServices s;
        s.disk = &disk;
        s.defaults = &defaults;
        s.clock = &clock;
        s.center = &center;
        s.locations = locations.get();
        s.host = &host;
        s.volumesRoots = {media};
        s.watchMounts = false;
        // Short enough for quick tests, yet long enough to place a second request inside the
        // delay.
        s.refreshDelay = std::chrono::milliseconds(60);
        s.benchmarkTimeScale = 0.05;
        // Reads the member at each call, so a test may change it after the manager is built.
        s.rankingGatesOpen = [this] { return gatesOpen; };
        s.marketingName = [](const QString& m) { return QStringLiteral("Marketing ") + m; };
        s.submitBenchmark = [this](const VelkoraAPIService::BenchmarkSubmission& b) {
            submissions << b;
            return true;
        };
        // An empty type stands for the internal board, any given type for the external one.
        s.fetchLeaderboard = [this](const std::optional<QString>& type) { return type ? externalBoard : internalBoard; };
        return s;
    }

    std::unique_ptr<storage::StorageManager> makeManager() { return std::make_unique<storage::StorageManager>(services()); }

    // An info dictionary of a volume.
    static QVariantMap volumeInfo(const QString& id, const QString& name, const QString& mount, bool internal,
        const QString& fs = QStringLiteral("ext4"), const QString& parent = {})
    {
        // Without a parent the volume is its own whole disk. The UUID follows from the identifier:
        // sdb1 gets "uuid-sdb1".
        QVariantMap m{{QStringLiteral("DeviceIdentifier"), id}, {QStringLiteral("FilesystemType"), fs},
            {QStringLiteral("Internal"), internal}, {QStringLiteral("TotalSize"), qint64(64000000000)},
            {QStringLiteral("ParentWholeDisk"), parent.isEmpty() ? id : parent},
            {QStringLiteral("VolumeUUID"), QStringLiteral("uuid-") + id}};
        // An empty name or mount leaves the key out instead of storing an empty string, as for a
        // volume without label or mount.
        if (!name.isEmpty())
            m.insert(QStringLiteral("VolumeName"), name);
        if (!mount.isEmpty())
            m.insert(QStringLiteral("MountPoint"), mount);
        return m;
    }

    // The volume mounted at "/" plus the given ones, answered by the fake.
    void addRoot(const QString& rootFolder = QStringLiteral("/"))
    {
        disk.addVolume(volumeInfo(QStringLiteral("vda"), QStringLiteral("System"), rootFolder, true));
    }

    bool waitFor(const std::function<bool()>& done, int ms = 10000) { return waitUntil(done, ms); }

    // Runs `op` and waits for `signal`.
    template <typename Signal>
    bool runAndWait(storage::StorageManager& m, Signal signal, const std::function<void()>& op)
    {
        bool done = false;
        // Connected before the operation starts, since a signal sent from within op() would
        // otherwise be lost.
        auto c = QObject::connect(&m, signal, &m, [&] { done = true; });
        op();
        const bool ok = waitFor([&] { return done; });
        // The slot writes to a local variable, so it must be cut off before returning, also after
        // a timeout.
        QObject::disconnect(c);
        return ok;
    }

    QTemporaryDir m_tmp;
    QString media;
    FakeDiskTool disk;
    Defaults defaults;
    FakeClock clock;
    NotificationCenter center;
    std::unique_ptr<FakeLocations> locations;
    FixedHostInfo host{QStringLiteral("Debian"), QStringLiteral("x86_64"), std::nullopt, QStringLiteral("ThinkPad X1")};
    bool gatesOpen = true;
    QList<VelkoraAPIService::BenchmarkSubmission> submissions;
    QList<SSDBenchmarkLeaderboardEntry> internalBoard, externalBoard;
};

} // namespace sz::test
