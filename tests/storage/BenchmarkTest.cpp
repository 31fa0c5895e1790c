// The benchmark record, its saved form, the ranking and the run itself on this machine's disk.
#include "StorageFixture.h"

#include <QDirIterator>

using namespace sz;
using namespace sz::storage;
using namespace sz::test;

TEST(BenchmarkRecord, ScoreTierAndSuitabilityBands)
{
    // Without random figures the score is 0.4 × write + 0.6 × read: 800 + 1800 = 2600. An IOPS
    // value of 0 counts as not measured and gives the same 2600.
    EXPECT_DOUBLE_EQ(StorageBenchmarkResult::score(2000, 3000, 10000), 3700);
    EXPECT_DOUBLE_EQ(StorageBenchmarkResult::score(2000, 3000, std::nullopt), 2600);
    EXPECT_DOUBLE_EQ(StorageBenchmarkResult::score(2000, 3000, 0), 2600);
    // Each lower bound belongs to its tier: 4000 is hyper, 3999.99 is not. NaN compares false with
    // any bound, so it has to end in the same tier as the low scores.
    const std::pair<double, const char*> tiers[] = {
        {4000, "hyper"}, {3999.99, "ultra"}, {1000, "fast"}, {999.99, "standard"}, {std::nan(""), "standard"}};
    for (const auto& [score, tier] : tiers)
        EXPECT_EQ(StorageBenchmarkResult::tierFor(score), QString::fromUtf8(tier)) << score;
    // The band follows the read speed alone. The write speed stays at 1 throughout, yet a read of
    // 750 still gives "pro".
    const std::pair<double, const char*> bands[] = {{750, "pro"}, {749.99, "fast"}, {38, "standard"}, {37.99, "basic"}};
    for (const auto& [read, band] : bands) {
        const auto r = StorageBenchmarkResult::make(
            QStringLiteral("u"), QStringLiteral("n"), 1, read, {}, {}, {}, {}, QDateTime::currentDateTimeUtc());
        EXPECT_EQ(r.suitabilityTitleKey(), QStringLiteral("storage_smart_diag_suitability_") + QString::fromUtf8(band)) << read;
    }
}

TEST(BenchmarkRecord, SavedDocumentRoundTripsAndFailsWhole)
{
    // The half second is there on purpose: a saved form that kept whole seconds only would break
    // the equality below.
    const QDateTime when(QDate(2026, 3, 1), QTime(10, 0, 0, 500), Qt::UTC);
    SavedResults saved;
    // One record has no random figures and the other has all four, so both shapes must survive the
    // round trip.
    saved.insert(
        QStringLiteral("u1"), StorageBenchmarkResult::make(QStringLiteral("u1"), QStringLiteral("A"), 100, 200, {}, {}, {}, {}, when));
    saved.insert(
        QStringLiteral("u2"), StorageBenchmarkResult::make(QStringLiteral("u2"), QStringLiteral("B"), 100, 200, 1, 2, 300, 400, when));
    const QByteArray json = encodeSavedResults(saved);
    EXPECT_FALSE(json.contains("\"u1\":{\"random"));
    const auto back = decodeSavedResults(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, saved);
    // An explicit null reads the same as an absent figure. The date is a count from 2001-01-01
    // UTC, so 0 is that very moment and not the Unix epoch.
    const auto nulls = decodeSavedResults(R"({"k":{"volumeID":"k","volumeName":"n","writeSpeedMBs":1,"readSpeedMBs":2,"overallScore":1.6,
        "tier":"standard","date":0,"random4KWriteMBs":null,"random4KReadIOPS":null}})");
    ASSERT_TRUE(nulls);
    EXPECT_FALSE(nulls->value(QStringLiteral("k")).random4KWriteMBs);
    EXPECT_EQ(nulls->value(QStringLiteral("k")).date, QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC));
    // Entry b lacks its tier. The whole document is then refused, rather than a being returned
    // without b.
    EXPECT_FALSE(
        decodeSavedResults(R"({"a":{"volumeID":"a","volumeName":"n","writeSpeedMBs":1,"readSpeedMBs":2,"overallScore":1,"tier":"x","date":0},
        "b":{"volumeID":"b","volumeName":"n","writeSpeedMBs":1,"readSpeedMBs":2,"overallScore":1,"date":0}})"));
}

namespace {

// Volumes here have an invented bus and an invented internal flag but a real folder as mount
// point, so a run writes real files while the limits follow the invented bus.
class Bench : public StorageFixture {
protected:
    // A volume mounted on this machine's own disk (the test's temporary folder).
    QString mountOnDisk(const QString& name, const QString& bus, bool internal)
    {
        const QString mount = media + name;
        QDir().mkpath(mount);
        QVariantMap info = volumeInfo(QStringLiteral("sd") + name, name, mount, internal);
        // The bus name decides the speed ceiling and whether the random phases run, so each test
        // picks it for the path it needs.
        info.insert(QStringLiteral("BusProtocol"), bus);
        disk.addVolume(info);
        return mount;
    }
    // A volume must have been added before the call, since first() needs a list that is not empty.
    // The check is an EXPECT because a fatal assertion cannot be used in a function that returns a
    // value.
    StorageVolume listedOnly(StorageManager& m)
    {
        EXPECT_TRUE(runAndWait(m, &StorageManager::refreshFinished, [&] { m.refreshVolumes({}, false); }));
        return m.volumes().first();
    }
    // The test files' names begin with a dot, so the Hidden filter is needed to see them.
    // Subfolders are not searched.
    static int leftovers(const QString& folder)
    {
        int n = 0;
        for (QDirIterator it(folder, {QStringLiteral(".sva_speed_test*")}, QDir::Files | QDir::Hidden); it.hasNext(); it.next())
            ++n;
        return n;
    }
};

} // namespace

TEST_F(Bench, ScaledRunOnThisDiskMeasuresSavesAndSubmits)
{
    const QString mount = mountOnDisk(QStringLiteral("Fast"), QStringLiteral("USB 3.1"), false);
    auto s = services();
    StorageManager m(s);
    const StorageVolume v = listedOnly(m);
    QStringList phases;
    // The signal also fires when the phase has not changed, so a phase is noted only when it
    // differs from the last one noted.
    QObject::connect(&m, &StorageManager::changed, &m, [&] {
        if (phases.isEmpty() || phases.last() != m.benchmarkPhase())
            phases << m.benchmarkPhase();
    });
    ASSERT_TRUE(runAndWait(m, &StorageManager::benchmarkFinished, [&] { m.runBenchmark(v); }));
    ASSERT_TRUE(m.benchmarkResult()) << m.statusMessage().toStdString();
    const auto& r = *m.benchmarkResult();
    EXPECT_GT(r.writeSpeedMBs, 0);
    EXPECT_GT(r.readSpeedMBs, 0);
    EXPECT_LE(r.readSpeedMBs, 1050.0); // the bus's ceiling
    EXPECT_TRUE(r.random4KWriteIOPS.has_value());
    EXPECT_EQ(r.volumeID, QStringLiteral("uuid-sdFast"));
    EXPECT_TRUE(m.showBenchmarkModal());
    // Each measurement is followed by its own pause, and writing comes before reading because the
    // read needs the data. The closing empty phase marks the end of the run.
    EXPECT_EQ(phases,
        (QStringList{QStringLiteral("write"), QStringLiteral("pause_write"), QStringLiteral("read"), QStringLiteral("pause_read"),
            QStringLiteral("random_write"), QStringLiteral("pause_random_write"), QStringLiteral("random_read"),
            QStringLiteral("pause_random_read"), QString()}));
    EXPECT_EQ(leftovers(mount), 0);
    EXPECT_TRUE(m.savedBenchmarkResult(v));
    // The run also records its score as the last one synced, which is the value the later sync
    // compares against to avoid sending the same result twice.
    EXPECT_DOUBLE_EQ(sz::prefs::read(defaults, sz::prefs::lastSyncedSSDBenchmarkScore), r.overallScore);
    // The submission may arrive after benchmarkFinished, so it is waited for. The assertion also
    // guards the index used below.
    ASSERT_TRUE(waitFor([&] { return submissions.size() == 1; }));
    EXPECT_TRUE(submissions[0].isExternal);
    EXPECT_EQ(submissions[0].connectionType, QStringLiteral("USB 3.1"));
}

TEST_F(Bench, SlowBusSkipsRandomPhasesAndCapsSpeeds)
{
    mountOnDisk(QStringLiteral("Slow"), QStringLiteral("USB 2.0"), false);
    StorageManager m(services());
    const StorageVolume v = listedOnly(m);
    ASSERT_TRUE(runAndWait(m, &StorageManager::benchmarkFinished, [&] { m.runBenchmark(v); }));
    ASSERT_TRUE(m.benchmarkResult());
    EXPECT_LE(m.benchmarkResult()->writeSpeedMBs, 48.0);
    EXPECT_LE(m.benchmarkResult()->readSpeedMBs, 48.0);
    EXPECT_FALSE(m.benchmarkResult()->random4KWriteIOPS);
    // With no random figures only the sequential formula applies. If both speeds sat at the
    // ceiling of 48, the score would be 19.2 + 28.8 = 48.
    EXPECT_DOUBLE_EQ(m.benchmarkResult()->overallScore, 0.4 * m.benchmarkResult()->writeSpeedMBs + 0.6 * m.benchmarkResult()->readSpeedMBs);
}

// A file system without a UUID kept no result at all; its result now stays with its device and
// drive, and another drive that later takes the same device name does not see it.
TEST_F(Bench, AVolumeWithoutUUIDKeepsItsResultForItsOwnDriveOnly)
{
    const QString mount = media + QStringLiteral("Bare");
    QDir().mkpath(mount);
    QVariantMap info = volumeInfo(QStringLiteral("sdc1"), QStringLiteral("Bare"), mount, false);
    // The fixture's volume description comes with a UUID, so it has to be taken out to get a bare
    // file system.
    info.remove(QStringLiteral("VolumeUUID"));
    info.insert(QStringLiteral("BusProtocol"), QStringLiteral("USB 2.0"));
    info.insert(QStringLiteral("MediaName"), QStringLiteral("Kingston DataTraveler"));
    disk.addVolume(info);
    StorageManager m(services());
    const StorageVolume v = listedOnly(m);
    ASSERT_FALSE(v.fileSystemUUID);
    ASSERT_TRUE(runAndWait(m, &StorageManager::benchmarkFinished, [&] { m.runBenchmark(v); }));
    ASSERT_TRUE(m.benchmarkResult()) << m.statusMessage().toStdString();
    EXPECT_TRUE(m.savedBenchmarkResult(v));
    // Kept across runs of the program.
    StorageManager later(services());
    // The second manager has run nothing itself, so it can only find the result through what the
    // first one left behind.
    EXPECT_TRUE(later.savedBenchmarkResult(v));

    struct Case {
        const char* what;
        std::function<void(StorageVolume&)> change;
        bool found;
    };
    // The match rests on the model and the exact size: a totalSize larger by 1 is already another
    // drive. The device name plays no part, and a UUID gained later does not hide the earlier
    // result.
    const Case cases[] = {
        {"the same drive again", [](StorageVolume&) {}, true},
        {"another model at the same device", [](StorageVolume& o) { o.mediaName = QStringLiteral("SanDisk Ultra"); }, false},
        {"another size at the same device", [](StorageVolume& o) { o.totalSize += 1; }, false},
        {"the drive under another device name", [](StorageVolume& o) { o.deviceIdentifier = o.id = QStringLiteral("sdd1"); }, true},
        {"a drive that got a UUID", [](StorageVolume& o) { o.fileSystemUUID = QStringLiteral("uuid-new"); }, true},
    };
    // Every case alters a fresh copy of the measured volume, so the changes do not add up from one
    // case to the next.
    for (const Case& c : cases) {
        StorageVolume other = v;
        c.change(other);
        EXPECT_EQ(later.savedBenchmarkResult(other).has_value(), c.found) << c.what;
    }
}

TEST_F(Bench, FailuresEndTheRunWithoutResultFilesOrSubmission)
{
    struct Case {
        const char* name;
        benchfiles::OpenCall open;
        benchfiles::WriteCall write;
        const char* expected;
    };
    // Shared with the write call by reference. Only the full-disk case counts on it, so it needs
    // no reset between cases.
    int writes = 0;
    const Case cases[] = {
        {"read-only",
            [](const QString&, benchfiles::Access, bool, benchfiles::Failure* failure, QString* why) {
                *failure = benchfiles::Failure::other;
                *why = QStringLiteral("Read-only file system");
                return -1;
            },
            {}, "could not be created"},
        {"full disk", {},
            [&](int fd, const void* b, qint64 n, qint64 o, benchfiles::Failure* failure) -> qint64 {
                // Writes 1 to 3 reach the real disk and the fourth fails. A partly written test
                // file therefore exists when the run breaks off, and the check for leftovers has
                // something to catch.
                if (++writes > 3) {
                    *failure = benchfiles::Failure::diskFull;
                    return -1;
                }
                return benchfiles::writeAt(fd, b, n, o, failure);
            },
            "full"},
    };
    for (const Case& c : cases) {
        // The call is static, so these caches are not tied to one manager. They are cleared so
        // that the second round does not start from the volumes of the first.
        StorageManager::resetCachesForTesting();
        // The first four letters of the case name give the mounts Fread and Ffull, so the two
        // rounds never share a folder.
        const QString mount = mountOnDisk(QStringLiteral("F") + QString::fromUtf8(c.name).left(4), QStringLiteral("USB 3.1"), false);
        auto s = services();
        s.benchmarkOpen = c.open;
        s.benchmarkWrite = c.write;
        StorageManager m(s);
        StorageVolume v;
        ASSERT_TRUE(runAndWait(m, &StorageManager::refreshFinished, [&] { m.refreshVolumes({}, false); }));
        // The volume of the first round is still listed in the second, so the right one is picked
        // by its mount point and not by its place in the list.
        for (const auto& x : m.volumes())
            if (x.mountPoint == mount)
                v = x;
        // benchmarkFinished is emitted for a failed run as well. Without that, callers waiting on
        // it would not learn that the run is over.
        ASSERT_TRUE(runAndWait(m, &StorageManager::benchmarkFinished, [&] { m.runBenchmark(v); })) << c.name;
        EXPECT_FALSE(m.benchmarkResult()) << c.name;
        EXPECT_FALSE(m.isBenchmarking());
        EXPECT_TRUE(m.statusMessage().contains(QString::fromUtf8(c.expected))) << m.statusMessage().toStdString();
        EXPECT_EQ(m.commandOutput(), m.statusMessage());
        EXPECT_FALSE(m.showBenchmarkModal());
        EXPECT_EQ(leftovers(mount), 0) << c.name;
        // A failed run must not leave a partial record, which would otherwise be shown and ranked
        // as a real measurement.
        EXPECT_TRUE(m.savedBenchmarkResults().isEmpty());
    }
    EXPECT_TRUE(submissions.isEmpty());
}

// Why a run ended is told in the interface language; the system's own English error text
// ("Read-only file system") stays in the log.
TEST_F(Bench, AFailedRunSaysWhyInTheLanguageShown)
{
    test::ScopedDefaults standard;
    // The message language is taken from the standard defaults, not from the fixture's own, so it
    // has to be set there.
    Defaults::standard().setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
    StorageManager::resetCachesForTesting();
    const QString mount = mountOnDisk(QStringLiteral("Fger"), QStringLiteral("USB 3.1"), false);
    auto s = services();
    s.benchmarkOpen = [](const QString&, benchfiles::Access, bool, benchfiles::Failure* failure, QString* why) {
        *failure = benchfiles::Failure::other;
        *why = QStringLiteral("Read-only file system");
        return -1;
    };
    StorageManager m(s);
    StorageVolume v;
    ASSERT_TRUE(runAndWait(m, &StorageManager::refreshFinished, [&] { m.refreshVolumes({}, false); }));
    for (const auto& x : m.volumes())
        if (x.mountPoint == mount)
            v = x;
    ASSERT_TRUE(runAndWait(m, &StorageManager::benchmarkFinished, [&] { m.runBenchmark(v); }));
    // The German wording shows that the reason was translated; the next check shows that the
    // system's text was not appended to it.
    EXPECT_TRUE(m.statusMessage().contains(QStringLiteral("Die Testdatei konnte"))) << m.statusMessage().toStdString();
    EXPECT_FALSE(m.statusMessage().contains(QStringLiteral("Read-only"))) << m.statusMessage().toStdString();
}

TEST_F(Bench, BufferedFallbackIsKeptButNeverSubmittedAndGatesHoldRuns)
{
    mountOnDisk(QStringLiteral("Buf"), QStringLiteral("USB 3.1"), false);
    auto s = services();
    // Only direct access is refused; a buffered open goes through to the real call. Unlike
    // Failure::other, which ends the run, directRefused makes the manager try again with direct
    // set to false.
    s.benchmarkOpen = [](const QString& path, benchfiles::Access access, bool direct, benchfiles::Failure* failure, QString* why) {
        if (direct) {
            *failure = benchfiles::Failure::directRefused;
            return -1;
        }
        return benchfiles::open(path, access, false, failure, why);
    };
    StorageManager m(s);
    const StorageVolume v = listedOnly(m);
    ASSERT_TRUE(runAndWait(m, &StorageManager::benchmarkFinished, [&] { m.runBenchmark(v); }));
    ASSERT_TRUE(m.benchmarkResult());
    EXPECT_TRUE(m.lastRunWasBuffered());
    // A buffered result is still saved for the user. It only stays out of the shared ranking,
    // because the system's cache can flatter its speeds.
    EXPECT_TRUE(m.savedBenchmarkResult(v));

    gatesOpen = false;
    // These services lack the refusal above, so here it is the closed gates that hold the
    // submission back. The volume comes from the other manager: a run uses the volume it is given
    // and needs no refresh first.
    StorageManager direct(services());
    ASSERT_TRUE(runAndWait(direct, &StorageManager::benchmarkFinished, [&] { direct.runBenchmark(v); }));
    ASSERT_TRUE(direct.benchmarkResult());
    // A submission can come after the finished signal, so pending events are handled before the
    // list is checked for being empty.
    QCoreApplication::processEvents();
    EXPECT_TRUE(submissions.isEmpty());
}

TEST_F(Bench, UnmountedVolumeAndBusyManagerAreRefused)
{
    // An empty mount path must arrive in the volume as no mount point at all, which the assertion
    // below confirms before the run is tried.
    disk.addVolume(volumeInfo(QStringLiteral("sdx1"), QStringLiteral("Offline"), {}, false));
    StorageManager m(services());
    const StorageVolume v = listedOnly(m);
    ASSERT_FALSE(v.mountPoint);
    // A refused run still emits benchmarkFinished, so a caller that waits for the signal is
    // released and finds the reason in the status message.
    ASSERT_TRUE(runAndWait(m, &StorageManager::benchmarkFinished, [&] { m.runBenchmark(v); }));
    EXPECT_FALSE(m.isBenchmarking());
    EXPECT_TRUE(m.statusMessage().contains(QStringLiteral("not mounted")));
}

TEST_F(Bench, RankingPositionAndSync)
{
    addRoot();
    StorageManager m(services());
    const StorageVolume root = listedOnly(m);
    // Equal speeds without random figures give a score equal to the speed: 0.4 × 2500 + 0.6 × 2500
    // = 2500. The positions below rely on that number.
    m.saveBenchmarkResult(StorageBenchmarkResult::make(*root.benchmarkKey(), root.name, 2500, 2500, {}, {}, {}, {}, clock.now()));
    // Fault: the card read "Rank #1" with no list to rank in, and for a user who takes no part.
    EXPECT_EQ(m.rankingPosition(root), std::nullopt); // both lists empty
    const auto entry = [](const QString& model, double score) {
        SSDBenchmarkLeaderboardEntry e;
        e.modelIdentifier = model;
        e.avgOverallScore = score;
        return e;
    };
    // The position is one more than the number of entries strictly above. The tie at 2500 is not
    // counted, so one higher entry gives 2.
    internalBoard = {entry(QStringLiteral("A"), 3000), entry(QStringLiteral("B"), 2500), entry(QStringLiteral("C"), 2000)};
    ASSERT_TRUE(runAndWait(m, &StorageManager::leaderboardsLoaded, [&] { m.loadLeaderboards(); }));
    EXPECT_EQ(m.rankingPosition(root), 2); // only 3000 is strictly higher than 2500
    // By score the answer would again be 2. The machine's own entry stands third, and its place in
    // the list wins over its score of 10.
    internalBoard = {entry(QStringLiteral("A"), 3000), entry(QStringLiteral("B"), 2500), entry(QStringLiteral("thinkpad x1"), 10)};
    ASSERT_TRUE(runAndWait(m, &StorageManager::leaderboardsLoaded, [&] { m.loadLeaderboards(); }));
    EXPECT_EQ(m.rankingPosition(root), 3); // the machine's own model, whatever the score
    // The lists are not loaded again here, so the gate has to be asked at every query and not just
    // when loading.
    gatesOpen = false;
    EXPECT_EQ(m.rankingPosition(root), std::nullopt) << "the user takes no part in the ranking";
    gatesOpen = true;

    // The sync sends internal results only, and only while the gates are open.
    QList<VelkoraAPIService::BenchmarkSubmission> sent;
    // Returning true reports a successful submission, after which the sync may record the new
    // score.
    const auto submit = [&](const VelkoraAPIService::BenchmarkSubmission& b) {
        sent << b;
        return true;
    };
    // This list tells internal results from external ones. The 9000 result added below is not in
    // it, so it must be passed over although it scores highest.
    sz::prefs::write(defaults, sz::prefs::sva_internal_benchmark_keys, {*root.benchmarkKey()});
    // The stored document is extended rather than replaced, so the root volume's result of 2500
    // stays beside the external one.
    SavedResults doc = *decodeSavedResults(*sz::prefs::read(defaults, sz::prefs::sva_saved_benchmark_results));
    doc.insert(QStringLiteral("ext"),
        StorageBenchmarkResult::make(QStringLiteral("ext"), QStringLiteral("Stick"), 9000, 9000, {}, {}, {}, {}, clock.now()));
    sz::prefs::write(defaults, sz::prefs::sva_saved_benchmark_results, encodeSavedResults(doc));
    // The last argument is the gate. When it is false nothing is sent, even though an internal
    // result is saved.
    EXPECT_FALSE(StorageManager::syncSavedInternalBenchmarkIfNeeded(defaults, submit, QStringLiteral("M"), QStringLiteral("N"), false));
    // A difference of 0.0005 from the saved 2500 counts as already synced, so rounding in the
    // stored number does not cause another submission.
    sz::prefs::write(defaults, sz::prefs::lastSyncedSSDBenchmarkScore, 2500.0005);
    EXPECT_FALSE(StorageManager::syncSavedInternalBenchmarkIfNeeded(defaults, submit, QStringLiteral("M"), QStringLiteral("N"), true));
    // 900 is far from 2500, so the result is now due to be sent.
    sz::prefs::write(defaults, sz::prefs::lastSyncedSSDBenchmarkScore, 900);
    EXPECT_TRUE(StorageManager::syncSavedInternalBenchmarkIfNeeded(defaults, submit, QStringLiteral("M"), QStringLiteral("N"), true));
    // The count covers all three calls, so it also proves that the two refused ones never reached
    // submit.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_FALSE(sent[0].isExternal);
    EXPECT_TRUE(sent[0].isSyncOnly);
    // After a successful sync the stored score is that of the internal result, 2500, and not the
    // 9000 of the stick.
    EXPECT_NEAR(sz::prefs::read(defaults, sz::prefs::lastSyncedSSDBenchmarkScore), 2500, 1e-6);
}

// A mounted stick is ranked on the external board, found there by the key its own run submits.
TEST_F(Bench, RankingPositionOfAStickOnTheExternalBoard)
{
    mountOnDisk(QStringLiteral("Stick"), QStringLiteral("USB 3.1"), false);
    StorageManager m(services());
    const StorageVolume stick = listedOnly(m);
    ASSERT_TRUE(stick.isMountedExternal());
    // The score comes to 0.4 × 29.6 + 0.6 × 41.2 = 36.56. The boards below are built around it
    // through own.
    m.saveBenchmarkResult(StorageBenchmarkResult::make(*stick.benchmarkKey(), stick.name, 29.6, 41.2, {}, {}, {}, {}, clock.now()));
    const double own = m.savedBenchmarkResult(stick)->overallScore;
    const auto entry = [](const QString& model, const QString& name, double score) {
        SSDBenchmarkLeaderboardEntry e;
        e.modelIdentifier = model;
        e.marketingName = name;
        e.avgOverallScore = score;
        return e;
    };
    // The first case puts this key on the board in capitals, so the match has to ignore case.
    const QString key = stick.benchmarkModelIdentifier({});
    const QString shown = stick.benchmarkDisplayName({});
    // With own at 36.56, the entries at 937 and at own + 100 = 136.56 both lie above it, so
    // counting by score gives 3. A position of 2 therefore proves that the stick's own entry was
    // found, by key or by volume name. The display name alone is no match, so that case falls back
    // to 3.
    struct Case {
        const char* what;
        QList<SSDBenchmarkLeaderboardEntry> external, internal;
        std::optional<int> position;
    } cases[] = {
        {"its own key, averaged above its own score",
            {entry(QStringLiteral("Fast (1 TB)"), QStringLiteral("Fast · USB 3.2"), 937), entry(key.toUpper(), shown, own + 100),
                entry(QStringLiteral("Slow (32 GB)"), QStringLiteral("Slow · USB 2.0"), own - 9)},
            {}, 2},
        {"its volume name",
            {entry(QStringLiteral("Fast (1 TB)"), QStringLiteral("Fast"), 937), entry(QStringLiteral("x"), stick.name, own + 100)}, {}, 2},
        {"only the display name: counted by score",
            {entry(QStringLiteral("Fast (1 TB)"), QStringLiteral("Fast"), 937), entry(QStringLiteral("x"), shown, own + 100)}, {}, 3},
        {"the internal board is not asked: an empty external one ranks nobody", {},
            {entry(key, shown, own + 100), entry(QStringLiteral("y"), QStringLiteral("y"), own + 200)}, std::nullopt},
    };
    for (const Case& c : cases) {
        externalBoard = c.external;
        internalBoard = c.internal;
        // Changing the boards has no effect on the ranking until they are loaded again, so each
        // case loads before it asks.
        ASSERT_TRUE(runAndWait(m, &StorageManager::leaderboardsLoaded, [&] { m.loadLeaderboards(); }));
        EXPECT_EQ(m.rankingPosition(stick), c.position) << c.what;
    }
}
