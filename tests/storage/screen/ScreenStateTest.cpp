// The screen's model over a manager of fake volumes: confirmations act on the volume they were
// opened for, an analysis that verified nothing says so, late leaderboard answers change nothing.
#include "storage/StorageFixture.h"

#include "storage/leaderboard/LeaderboardModel.h"
#include "storage/screen/StorageScreenState.h"

#include "core/Localized.h"
#include "platform/Log.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSemaphore>

using namespace sz;
using namespace sz::storage;
using namespace sz::test;

namespace {

class ScreenState : public StorageFixture {
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        StorageScreenState::resetLaunchStateForTesting();
        addRoot();
        disk.addVolume(
            volumeInfo(QStringLiteral("sdb1"), QStringLiteral("Stick"), media + QStringLiteral("Stick"), false, QStringLiteral("vfat")));
        manager = makeManager();
        ASSERT_TRUE(runAndWait(*manager, &StorageManager::refreshFinished, [&] { manager->refreshVolumes({}, false); }));
        model.setDefaults(&defaults);
        model.setManagerObject(manager.get());
    }
    std::unique_ptr<StorageManager> manager;
    StorageScreenState model;
};

} // namespace

TEST_F(ScreenState, ConfirmationActsOnlyOnTheVolumeItWasOpenedFor)
{
    model.selectVolume(QStringLiteral("sdb1"));
    model.requestConfirmation(QStringLiteral("repair"));
    EXPECT_EQ(model.openConfirmation(), QStringLiteral("repair"));
    EXPECT_EQ(model.confirmationVolume().value(QStringLiteral("id")).toString(), QStringLiteral("sdb1"));
    // A mount event re-selects the startup volume while the dialog is open.
    manager->setSelectedVolumeID(QStringLiteral("vda"));
    EXPECT_FALSE(model.confirm());
    QCoreApplication::processEvents();
    EXPECT_TRUE(disk.actions().isEmpty());
    EXPECT_FALSE(manager->isWorking());

    model.selectVolume(QStringLiteral("sdb1"));
    model.requestConfirmation(QStringLiteral("repair"));
    ASSERT_TRUE(runAndWait(*manager, &StorageManager::actionFinished, [&] { EXPECT_TRUE(model.confirm()); }));
    EXPECT_TRUE(disk.actions().contains(QStringLiteral("repair /dev/sdb1")));
}

TEST_F(ScreenState, AnalysisOfAnEmptyMountPointShowsNotAnalysedNotAnEarlierVerdict)
{
    model.selectVolume(QStringLiteral("sdb1"));
    ASSERT_TRUE(runAndWait(*manager, &StorageManager::actionFinished, [&] { manager->verifyVolume(); }));
    ASSERT_EQ(manager->lastOperationSuccess(), true);
    model.startAutomaticAnalysis(media + QStringLiteral("Gone"));
    EXPECT_TRUE(model.showAnalysisPopup());
    ASSERT_TRUE(waitFor([&] { return model.showResultPopup(); }));
    const QVariantMap sheet = model.resultSheetValue();
    EXPECT_FALSE(sheet.value(QStringLiteral("success")).toBool());
    EXPECT_FALSE(sheet.value(QStringLiteral("analysed")).toBool());
    EXPECT_FALSE(model.showAnalysisPopup());
    // The same request again starts nothing.
    model.setShowResultPopup(false);
    model.startAutomaticAnalysis(media + QStringLiteral("Gone"));
    EXPECT_FALSE(model.showAnalysisPopup());
}

TEST_F(ScreenState, AnalysisVerifiesTheVolumeAtTheMountPoint)
{
    model.startAutomaticAnalysis(media + QStringLiteral("Stick"));
    ASSERT_TRUE(waitFor([&] { return model.showResultPopup(); }));
    EXPECT_TRUE(model.resultSheetValue().value(QStringLiteral("success")).toBool());
    EXPECT_EQ(manager->selectedVolumeID(), QStringLiteral("sdb1"));
    EXPECT_FALSE(model.showIntro());
}

TEST_F(ScreenState, LeaderboardAnswerAfterCloseOrANewerLoadChangesNothing)
{
    QSemaphore release;
    int calls = 0;
    LeaderboardModel board;
    board.setService(
        [&](const std::optional<QString>&) {
            const int n = ++calls;
            release.acquire();
            SSDBenchmarkLeaderboardEntry e;
            e.modelIdentifier = QStringLiteral("load-%1").arg(n);
            return QList<SSDBenchmarkLeaderboardEntry>{e};
        },
        [] {}, [](const QString&, const QString&, const QString&, const std::optional<QString>&) { return true; });
    board.setManagerObject(manager.get());
    board.open();
    board.close();
    release.release();
    QThread::msleep(50);
    QCoreApplication::processEvents();
    EXPECT_TRUE(board.entries().isEmpty());

    board.open();
    board.open();
    bool loaded = false;
    QObject::connect(&board, &LeaderboardModel::loaded, &board, [&] { loaded = true; });
    release.release(2);
    ASSERT_TRUE(waitFor([&] { return loaded; }));
    QThread::msleep(50);
    QCoreApplication::processEvents();
    ASSERT_EQ(board.entries().size(), 1);
    EXPECT_FALSE(board.isLoading());
}

TEST_F(ScreenState, CorrectionRefusedThenResent)
{
    int attempts = 0;
    QStringList names;
    LeaderboardModel board;
    board.setService([](const std::optional<QString>&) { return QList<SSDBenchmarkLeaderboardEntry>{}; }, [] {},
        [&](const QString& model, const QString& name, const QString&, const std::optional<QString>& submitter) {
            names << model + QLatin1Char('|') + name + QLatin1Char('|') + submitter.value_or(QStringLiteral("<none>"));
            return ++attempts > 1;
        });
    board.setManagerObject(manager.get());
    board.open();
    board.setCommercialName(QStringLiteral("  X1 Carbon "));
    board.setSubmitterInfo(QStringLiteral("  "));
    bool done = false;
    QObject::connect(&board, &LeaderboardModel::submissionFinished, &board, [&] { done = true; });
    board.send();
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_FALSE(board.errorMessage().isEmpty());
    EXPECT_FALSE(board.isSuccess());
    done = false;
    board.send();
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_TRUE(board.isSuccess());
    EXPECT_EQ(names.first(), QStringLiteral("ThinkPad X1|X1 Carbon|<none>"));
}

// Fault: a correction answered after its form was closed showed on the next form, which opened
// on "Suggestion Submitted" (or its error) for a name its user had not sent. A late answer
// belongs to the form that sent it, now gone.
TEST_F(ScreenState, ACorrectionAnsweredAfterItsFormClosedLeavesTheNextFormAlone)
{
    for (const bool accepted : {true, false}) {
        QSemaphore release;
        LeaderboardModel board;
        board.setService([](const std::optional<QString>&) { return QList<SSDBenchmarkLeaderboardEntry>{}; }, [] {},
            [&](const QString&, const QString&, const QString&, const std::optional<QString>&) {
                release.acquire();
                return accepted;
            });
        board.setManagerObject(manager.get());
        board.open();
        board.openCorrection();
        board.setCommercialName(QStringLiteral("X1 Carbon"));
        bool done = false;
        QObject::connect(&board, &LeaderboardModel::submissionFinished, &board, [&] { done = true; });
        board.send();
        ASSERT_TRUE(board.isSubmitting());
        board.openCorrection(); // the form closed and opened again while the answer is on its way
        release.release();
        ASSERT_TRUE(waitFor([&] { return done; })) << accepted;
        EXPECT_FALSE(board.isSuccess()) << accepted;
        EXPECT_FALSE(board.isSubmitting()) << accepted;
        EXPECT_EQ(board.errorMessage(), QString()) << accepted;
        EXPECT_EQ(board.commercialName(), QStringLiteral("Marketing ThinkPad X1")) << accepted;
    }
}

// The prompt for a newly mounted drive asks the manager; a screen made afterwards opens for that
// drive and analyses it, and a screen already shown starts the analysis of the next request.
TEST_F(ScreenState, AnalysisRequestedThroughTheManagerReachesTheScreen)
{
    const QString stick = media + QStringLiteral("Stick");
    model.setManagerObject(nullptr); // no screen is shown when the drive comes
    manager->requestAnalysis(stick);
    EXPECT_TRUE(manager->hasPendingAnalysis());
    StorageScreenState opened;
    opened.setDefaults(&defaults);
    opened.setManagerObject(manager.get());
    EXPECT_FALSE(manager->hasPendingAnalysis());
    EXPECT_EQ(opened.preferredMountPoint(), stick);
    EXPECT_FALSE(opened.showIntro());
    opened.handleContentAppear();
    EXPECT_TRUE(opened.showAnalysisPopup());
    ASSERT_TRUE(waitFor([&] { return opened.showResultPopup(); }));
    EXPECT_EQ(manager->selectedVolumeID(), QStringLiteral("sdb1"));
    EXPECT_TRUE(disk.actions().contains(QStringLiteral("verify /dev/sdb1")));

    // Shown now: the next request is taken at once.
    opened.setShowResultPopup(false);
    manager->requestAnalysis(QStringLiteral("/"));
    EXPECT_FALSE(manager->hasPendingAnalysis());
    EXPECT_TRUE(opened.showAnalysisPopup());
    ASSERT_TRUE(waitFor([&] { return opened.showResultPopup(); }));
    EXPECT_EQ(manager->selectedVolumeID(), QStringLiteral("vda"));
}

// A screen made before the manager arrives runs its appearance once the manager is there.
TEST_F(ScreenState, ContentShownBeforeTheManagerArrivesStillLoadsAndAnalyses)
{
    const QString stick = media + QStringLiteral("Stick");
    model.setManagerObject(nullptr);
    StorageScreenState early;
    early.setDefaults(&defaults);
    early.setPreferredMountPoint(stick);
    early.handleContentAppear();
    EXPECT_FALSE(early.showAnalysisPopup());
    early.setManagerObject(manager.get());
    EXPECT_TRUE(early.showAnalysisPopup());
    ASSERT_TRUE(waitFor([&] { return early.showResultPopup(); }));
}

TEST_F(ScreenState, SettingsChangeTheListTheCardsAndTheResultText)
{
    const auto chipNames = [&] {
        QStringList out;
        for (const QVariantMap& r : model.chips()->rows())
            out << r.value(QStringLiteral("key")).toString();
        return out;
    };
    EXPECT_EQ(chipNames(), (QStringList{QStringLiteral("vda"), QStringLiteral("sdb1")}));
    defaults.setBool(QStringLiteral("storageShowRemovableOnly"), true);
    EXPECT_EQ(chipNames(), QStringList{QStringLiteral("sdb1")});
    EXPECT_EQ(model.displayedVolumeValue().value(QStringLiteral("id")).toString(), QStringLiteral("sdb1"));
    defaults.setInt(QStringLiteral("storageMinimumVolumeSizeGB"), 65);
    EXPECT_TRUE(chipNames().isEmpty());
    EXPECT_FALSE(model.hasDisplayedVolume());
    defaults.remove(QStringLiteral("storageMinimumVolumeSizeGB"));
    defaults.remove(QStringLiteral("storageShowRemovableOnly"));

    // The technical details join the output only while asked for; copying takes what is shown.
    model.selectVolume(QStringLiteral("sdb1"));
    ASSERT_TRUE(runAndWait(*manager, &StorageManager::actionFinished, [&] { model.verifyDisplayed(); }));
    const QString output = model.resultText();
    ASSERT_FALSE(output.isEmpty());
    defaults.setBool(QStringLiteral("storageShowDiskutilDetails"), true);
    const QString details = model.displayedVolumeValue().value(QStringLiteral("technicalDetails")).toString().trimmed();
    ASSERT_FALSE(details.isEmpty());
    EXPECT_EQ(model.resultText(), output + QStringLiteral("\n\n") + details);
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
    model.copyResultLogs();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), model.resultText());
}

TEST_F(ScreenState, FirstAidMountsAndUnmountsTheShownVolume)
{
    model.selectVolume(QStringLiteral("sdb1"));
    EXPECT_EQ(model.firstAidValue().value(QStringLiteral("mountTitle")).toString(), localized("storage_unmount_safely"));
    ASSERT_TRUE(runAndWait(*manager, &StorageManager::actionFinished, [&] { model.toggleMountDisplayed(); }));
    EXPECT_TRUE(disk.actions().contains(QStringLiteral("unmount /dev/sdb1")));
    // The startup volume is never unmounted under the running system.
    model.selectVolume(QStringLiteral("vda"));
    EXPECT_FALSE(model.firstAidValue().value(QStringLiteral("mountEnabled")).toBool());
    EXPECT_TRUE(model.firstAidValue().value(QStringLiteral("systemVolumeWarning")).toBool());
}

TEST_F(ScreenState, AbortingTheLoadingRingShowsTheSectionsWhileTheListingGoesOn)
{
    manager->refreshVolumes({}, true);
    ASSERT_TRUE(model.isLoading());
    EXPECT_FALSE(model.showHeaderButtons());
    model.abortLoading();
    EXPECT_FALSE(model.isLoading());
    EXPECT_TRUE(model.hasDisplayedVolume());
    ASSERT_TRUE(runAndWait(*manager, &StorageManager::refreshFinished, [] {}));
    EXPECT_EQ(model.chips()->count(), 2);
    // The next refresh shows the ring again.
    manager->refreshVolumes({}, true);
    EXPECT_TRUE(model.isLoading());
    ASSERT_TRUE(runAndWait(*manager, &StorageManager::refreshFinished, [] {}));
}

TEST_F(ScreenState, LeaderboardRowsNoticeAndCorrectionPrefill)
{
    const auto entry = [](const char* id, const char* name, double score, int tests) {
        SSDBenchmarkLeaderboardEntry e;
        e.modelIdentifier = QString::fromUtf8(id);
        e.marketingName = QString::fromUtf8(name);
        e.avgOverallScore = score;
        e.avgReadSpeed = 2980.9;
        e.testCount = tests;
        return e;
    };
    LeaderboardModel board;
    board.setDefaults(&defaults);
    board.setService(
        [&](const std::optional<QString>&) {
            return QList<SSDBenchmarkLeaderboardEntry>{entry("A", "Alpha", 900, 3), entry("B", "Beta", 800, 1),
                entry("thinkpad x1", "Other", 700, 2), entry("D", "Delta", 600, 9)};
        },
        [] {}, [](const QString&, const QString&, const QString&, const std::optional<QString>&) { return true; });
    board.setManagerObject(manager.get());
    bool loaded = false;
    QObject::connect(&board, &LeaderboardModel::loaded, &board, [&] { loaded = true; });
    board.open();
    ASSERT_TRUE(waitFor([&] { return loaded; }));
    const QVariantList rows = board.rows();
    ASSERT_EQ(rows.size(), 4);
    // The user's row is the host's model in another letter case; ranks follow the shown order.
    EXPECT_EQ(board.userRowIndex(), 2);
    EXPECT_TRUE(rows[2].toMap().value(QStringLiteral("isUser")).toBool());
    EXPECT_EQ(rows[1].toMap().value(QStringLiteral("medal")).toString(), QStringLiteral("🥈"));
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("medal")).toString(), QString()); // the crown is drawn for rank 1
    EXPECT_EQ(rows[1].toMap().value(QStringLiteral("testsText")).toString(), QStringLiteral("1 test"));
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("readText")).toString(), QStringLiteral("2980 MB/s"));
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("scoreText")).toString(), QStringLiteral("900"));
    board.selectColumn(QStringLiteral("overall"));
    EXPECT_EQ(board.rows().first().toMap().value(QStringLiteral("key")).toString(), QStringLiteral("D"));
    EXPECT_EQ(board.userRowIndex(), 1);

    EXPECT_FALSE(board.showsRankingNotice());
    defaults.setBool(QStringLiteral("metrics_participateGlobalRanking"), false);
    EXPECT_TRUE(board.showsRankingNotice());

    // The form opens with the catalogue's name for the model.
    board.setCommercialName(QStringLiteral("typed before"));
    board.openCorrection();
    EXPECT_EQ(board.commercialName(), QStringLiteral("Marketing ThinkPad X1"));
    EXPECT_EQ(board.technicalModelText(), QStringLiteral("ThinkPad X1"));
}

// A catalogue that knows no name answers with the model itself: the field stays empty.
TEST_F(ScreenState, CorrectionFieldStaysEmptyForAModelTheCatalogueDoesNotKnow)
{
    auto s = services();
    s.marketingName = [](const QString& m) { return m; };
    StorageManager unknown(s);
    LeaderboardModel board;
    board.setService([](const std::optional<QString>&) { return QList<SSDBenchmarkLeaderboardEntry>{}; }, [] {},
        [](const QString&, const QString&, const QString&, const std::optional<QString>&) { return true; });
    board.setManagerObject(&unknown);
    board.open();
    board.openCorrection();
    EXPECT_EQ(board.commercialName(), QString());
    EXPECT_FALSE(board.canSend());
}

// A machine whose model reads empty: the form's box shows the generic word, and the correction
// is sent for the identifier as it is, empty.
TEST_F(ScreenState, AnEmptyModelIsShownAsTheGenericWordAndSentEmpty)
{
    FixedHostInfo blank{QStringLiteral("Debian"), QStringLiteral("x86_64"), std::nullopt, QString()};
    auto s = services();
    s.host = &blank;
    StorageManager machine(s);
    LeaderboardModel board;
    std::optional<QString> sentModel;
    board.setService([](const std::optional<QString>&) { return QList<SSDBenchmarkLeaderboardEntry>{}; }, [] {},
        [&](const QString& model, const QString&, const QString&, const std::optional<QString>&) {
            sentModel = model;
            return true;
        });
    board.setManagerObject(&machine);
    board.open();
    board.openCorrection();
    EXPECT_EQ(board.userModelIdentifier(), QString());
    EXPECT_EQ(board.technicalModelText(), QStringLiteral("Mac"));
    board.setCommercialName(QStringLiteral("Desk"));
    bool finished = false;
    QObject::connect(&board, &LeaderboardModel::submissionFinished, &board, [&] { finished = true; });
    board.send();
    ASSERT_TRUE(waitFor([&] { return finished; }));
    ASSERT_TRUE(sentModel.has_value());
    EXPECT_EQ(*sentModel, QString());
}

TEST_F(ScreenState, AuxiliaryAndUnknownVolumesFollowTheirSwitchesAndTheLock)
{
    disk.addVolume(volumeInfo(QStringLiteral("vda1"), QStringLiteral("EFI"), QStringLiteral("/boot/efi"), true, QStringLiteral("vfat")));
    disk.addVolume(volumeInfo(QStringLiteral("sdc1"), QString(), media + QStringLiteral("sdc1"), false));
    QDir().mkpath(media + QStringLiteral("sdc1"));
    ASSERT_TRUE(runAndWait(*manager, &StorageManager::refreshFinished, [&] { manager->refreshVolumes({}, false); }));
    ASSERT_EQ(manager->volumes().size(), 4);
    const auto listed = [&] {
        QStringList out;
        for (const QVariantMap& r : model.chips()->rows())
            out << r.value(QStringLiteral("key")).toString();
        out.sort();
        return out;
    };
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("sdb1"), QStringLiteral("vda")}));
    defaults.setBool(QStringLiteral("storageShowAuxiliaryVolumes"), true);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("sdb1"), QStringLiteral("vda"), QStringLiteral("vda1")}));
    defaults.setBool(QStringLiteral("storageShowUnknownVolumes"), true);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("sdb1"), QStringLiteral("sdc1"), QStringLiteral("vda"), QStringLiteral("vda1")}));

    // The lock keeps the disk actions off an auxiliary volume until it is switched off.
    model.selectVolume(QStringLiteral("vda1"));
    ASSERT_EQ(model.displayedVolumeValue().value(QStringLiteral("id")).toString(), QStringLiteral("vda1"));
    EXPECT_TRUE(model.firstAidValue().value(QStringLiteral("auxiliaryLock")).toBool());
    EXPECT_FALSE(model.firstAidValue().value(QStringLiteral("verifyEnabled")).toBool());
    EXPECT_FALSE(model.firstAidValue().value(QStringLiteral("mountEnabled")).toBool());
    EXPECT_FALSE(model.card().value(QStringLiteral("benchmarkEnabled")).toBool());
    defaults.setBool(QStringLiteral("storageBlockAuxiliaryActions"), false);
    EXPECT_FALSE(model.firstAidValue().value(QStringLiteral("auxiliaryLock")).toBool());
    EXPECT_TRUE(model.firstAidValue().value(QStringLiteral("verifyEnabled")).toBool());
    EXPECT_TRUE(model.firstAidValue().value(QStringLiteral("mountEnabled")).toBool());
    EXPECT_TRUE(model.card().value(QStringLiteral("benchmarkEnabled")).toBool());
}

// Fault: the screen kept the first listing's used and free space for forty minutes while the disk
// filled. Shown again, and after any removal, it reads the volumes' space anew (without listing
// them again); the card shows the reserve for root beside data and free, so the three make the
// total it names.
TEST_F(ScreenState, UsedAndFreeSpaceAreReadAgainWhenShownAndAfterARemoval)
{
    const auto freeOf = [&](const char* id) {
        for (const StorageVolume& v : manager->volumes())
            if (v.id == QLatin1String(id))
                return v.freeSpace;
        return qint64(-1);
    };
    DiskTool::Capacity root;
    root.total = 1'000'000'000;
    root.available = 400'000'000;
    root.reserved = 50'000'000;
    disk.capacities.insert(QStringLiteral("/"), root);
    const int listings = disk.listings();

    // The screen comes on screen again over the list of an earlier visit.
    StorageScreenState again;
    again.setDefaults(&defaults);
    again.setManagerObject(manager.get());
    again.handleContentAppear();
    ASSERT_TRUE(waitFor([&] { return freeOf("vda") == 400'000'000; })) << freeOf("vda");
    EXPECT_EQ(disk.listings(), listings) << "the volumes were listed again";
    again.selectVolume(QStringLiteral("vda"));
    const QVariantMap card = again.card();
    EXPECT_TRUE(card.value(QStringLiteral("showsReserved")).toBool());
    double whole = 0;
    for (const QVariant& s : card.value(QStringLiteral("segments")).toList())
        whole += s.toMap().value(QStringLiteral("fraction")).toDouble();
    EXPECT_DOUBLE_EQ(whole, 1.0);

    // The disk fills; a tool removes something elsewhere: the space is read again.
    root.available = 150'000'000;
    disk.capacities.insert(QStringLiteral("/"), root);
    RemovedPaths removal;
    removal.add(QByteArray("/home/u/.cache/app"));
    manager->forgetRemoved(removal);
    ASSERT_TRUE(waitFor([&] { return freeOf("vda") == 150'000'000; })) << freeOf("vda");
    EXPECT_EQ(disk.listings(), listings);
    EXPECT_EQ(manager->selectedVolumeID(), QStringLiteral("vda"));
}

// Fault: a volume that is not mounted (the fixture's 2 TB "Archive", its installer image whose
// loop device is not mounted) has a capacity and no free-space figure, and its chip showed a full
// bar with "Zero KB" free, the card "Zero KB free of 2 TB", and the ranking log called the external
// drive "Internal". Their space is unknown: an empty bar, the capacity and the words that say so;
// the log names each volume's kind as it was classified.
TEST_F(ScreenState, AVolumeThatIsNotMountedHasNoFreeSpaceFigureAndTheLogNamesItsKind)
{
    QVariantMap archive = volumeInfo(QStringLiteral("sdc1"), QStringLiteral("Archive"), {}, false);
    archive.insert(QStringLiteral("TotalSize"), qint64(2000398934016));
    archive.insert(QStringLiteral("BusProtocol"), QStringLiteral("USB"));
    disk.addVolume(archive);
    QVariantMap installer = volumeInfo(QStringLiteral("loop0"), QStringLiteral("Installer"), {}, false, QStringLiteral("iso9660"));
    installer.insert(QStringLiteral("DiskImage"), true);
    installer.insert(QStringLiteral("TotalSize"), qint64(4000000000));
    disk.addVolume(installer);
    DiskTool::Capacity stick;
    stick.total = 64'000'000'000;
    stick.available = 24'000'000'000;
    disk.capacities.insert(media + QStringLiteral("Stick"), stick);
    ASSERT_TRUE(runAndWait(*manager, &StorageManager::refreshFinished, [&] { manager->refreshVolumes({}, false); }));

    QHash<QString, QVariantMap> chips;
    for (const QVariantMap& row : model.chips()->rows())
        chips.insert(row.value(QStringLiteral("key")).toString(), row);
    ASSERT_TRUE(chips.contains(QStringLiteral("sdc1")));
    ASSERT_TRUE(chips.contains(QStringLiteral("loop0")));
    const QString unknown = localized("storage_free_space_unknown");
    for (const char* id : {"sdc1", "loop0"}) {
        const QVariantMap& chip = chips.value(QLatin1String(id));
        EXPECT_DOUBLE_EQ(chip.value(QStringLiteral("usedFraction")).toDouble(), 0) << id;
        EXPECT_FALSE(chip.value(QStringLiteral("barWarns")).toBool()) << id;
        EXPECT_EQ(chip.value(QStringLiteral("freeText")).toString(), unknown) << id;
    }
    EXPECT_EQ(chips.value(QStringLiteral("sdc1")).value(QStringLiteral("usedText")).toString(), QStringLiteral("2 TB"));
    // A mounted volume keeps its figures.
    EXPECT_EQ(chips.value(QStringLiteral("sdb1")).value(QStringLiteral("freeText")).toString(), QStringLiteral("24 GB"));
    EXPECT_EQ(chips.value(QStringLiteral("sdb1")).value(QStringLiteral("usedText")).toString(), QStringLiteral("40 GB"));

    model.selectVolume(QStringLiteral("sdc1"));
    const QVariantMap card = model.card();
    EXPECT_EQ(card.value(QStringLiteral("freeOfTotal")).toString(), unknown);
    EXPECT_TRUE(card.value(QStringLiteral("segments")).toList().isEmpty());
    EXPECT_FALSE(card.value(QStringLiteral("nearlyFull")).toBool());

    QStringList log;
    Log::setDiagnosticSink([&](const QString& line) { log << line; });
    manager->logBenchmarkRankingDebug();
    Log::setDiagnosticSink({});
    const auto typeOf = [&](const QString& name) {
        for (const QString& line : log)
            if (line.startsWith(QStringLiteral("  - Volume '") + name + QLatin1Char('\'')))
                return line.section(QStringLiteral("Type: "), 1).section(QLatin1Char(','), 0, 0);
        return QString();
    };
    EXPECT_EQ(typeOf(QStringLiteral("Archive")), QStringLiteral("External"));
    EXPECT_EQ(typeOf(QStringLiteral("Installer")), QStringLiteral("Disk Image"));
    EXPECT_EQ(typeOf(QStringLiteral("Stick")), QStringLiteral("External"));
    EXPECT_EQ(typeOf(QStringLiteral("System")), QStringLiteral("Internal"));
}
