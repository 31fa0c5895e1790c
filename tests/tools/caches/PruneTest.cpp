/*
 * Drives the engine's docker pruning without a real docker: an executable file of that name is put
 * on PATH, and the fixture's runner records each call and returns what answer gives. The tests
 * read the recorded arguments to see which commands ran and in what order, then the outcome's
 * removed set and skip reason. Recorded calls add up within a test, so each expected number
 * includes the earlier prunes.
 */
#include "CachesFixture.h"

#include "tools/caches/CachesEngine.h"

namespace sz::caches::test {
namespace {

// A docker client on PATH (the fixed places hold none here); the fake runner answers for it.
class Prune : public CachesFixture {
protected:
    // Read when the fixture is constructed, before SetUp replaces PATH. The environment belongs to
    // the whole process, so TearDown must put it back for the tests that follow.
    QByteArray oldPath = qgetenv("PATH");
    void SetUp() override
    {
        const QString bin = mkdir(tmp.path() + QStringLiteral("/bin"));
        write(bin + QStringLiteral("/docker"), 10);
        // A search of PATH passes over a file without execute permission. The content doesn't
        // matter, as the file is never started.
        QFile::setPermissions(bin + QStringLiteral("/docker"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
        qputenv("PATH", bin.toLocal8Bit());
    }
    void TearDown() override { qputenv("PATH", oldPath); }
};

TEST_F(Prune, RunsOnlyTheRequestedCommandsInOrder)
{
    answer = [](const QString&, const QStringList&) { return sz::test::FakeProcessRunner::output({}, 0); };
    CachesEngine engine(services());
    CachesEngine::PruneOutcome o = engine.pruneDockerItems({QStringLiteral("docker://images")});
    ASSERT_EQ(runner.calls().size(), 1);
    EXPECT_EQ(runner.calls()[0].arguments, (QStringList{QStringLiteral("image"), QStringLiteral("prune"), QStringLiteral("-af")}));
    EXPECT_EQ(o.removed, QSet<QString>{QStringLiteral("docker://images")});

    // The build cache is written first, yet containers are pruned before it. The unknown entry
    // starts no command: one earlier call plus two makes three.
    o = engine.pruneDockerItems(
        {QStringLiteral("docker://build-cache"), QStringLiteral("docker://containers"), QStringLiteral("docker://other")});
    ASSERT_EQ(runner.calls().size(), 3);
    EXPECT_EQ(runner.calls()[1].arguments.value(0), QStringLiteral("container"));
    EXPECT_EQ(runner.calls()[2].arguments.value(0), QStringLiteral("builder"));
    EXPECT_FALSE(o.removed.contains(QStringLiteral("docker://other")));
}

TEST_F(Prune, AHungCommandEndsThePruneAndARunningRuntimeSkipsIt)
{
    answer = [](const QString&, const QStringList& a) {
        ProcessResult r = sz::test::FakeProcessRunner::output({}, 0);
        if (a.value(0) == QLatin1String("image")) {
            r.timedOut = true;
            r.exitedNormally = false;
        }
        return r;
    };
    CachesEngine engine(services());
    CachesEngine::PruneOutcome o = engine.pruneDockerItems(
        {QStringLiteral("docker://containers"), QStringLiteral("docker://images"), QStringLiteral("docker://build-cache")});
    EXPECT_EQ(runner.calls().size(), 2); // the build cache never ran
    // Containers went before the hang and stay reported as removed; the image prune that timed out
    // does not count as done.
    EXPECT_EQ(o.removed, QSet<QString>{QStringLiteral("docker://containers")});
    // A hang is not a skip: the reason is set only when the prune is held back, as below.
    EXPECT_FALSE(o.skipReason.has_value());

    RunningApplication orb{7, QStringLiteral("OrbStack"), QStringLiteral("dev.orbstack"), {}, {}};
    apps.apps = {orb};
    o = engine.pruneDockerItems({QStringLiteral("docker://images")});
    // Still two calls: the running application is noticed before any command starts.
    EXPECT_EQ(runner.calls().size(), 2);
    ASSERT_TRUE(o.skipReason.has_value());
    EXPECT_TRUE(o.skipReason->contains(QStringLiteral("OrbStack")));

    // Through the clean-up: the items that did not go are skipped with that reason.
    CacheItem images;
    images.path = QStringLiteral("docker://images");
    images.sizeBytes = 1000;
    images.isSelected = true;
    CachesEngine::CleanRequest r;
    r.selected = {images};
    const CleanupOutcome c = engine.clean(r, [] { return false; });
    // The 1000 bytes the item claims are not reported as freed, since nothing was pruned.
    EXPECT_EQ(c.bytesFreed, 0);
    EXPECT_EQ(c.results.at(0).status(), CleanupItemStatus::skipped);
}

} // namespace
} // namespace sz::caches::test
