// The screen's model over a manager of fake volumes: confirmations act on the volume they were
// opened for, an analysis that verified nothing says so, late leaderboard answers change nothing.
#include "storage/StorageFixture.h"

#include "storage/leaderboard/LeaderboardModel.h"
#include "storage/screen/StorageScreenModel.h"

#include <QSemaphore>

using namespace sz;
using namespace sz::storage;
using namespace sz::test;

namespace {

// Members are destroyed in reverse order, so model goes before the manager whose pointer it was
// given. Keep manager declared first.
class ScreenModel : public StorageFixture {
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        // The call is made on the class, so this state outlives a single model; without the reset,
        // what one test did at launch could change the next one.
        StorageScreenModel::resetLaunchStateForTesting();
        addRoot();
        disk.addVolume(volumeInfo(QStringLiteral("sdb1"), QStringLiteral("Stick"), media + QStringLiteral("Stick"), false, QStringLiteral("vfat")));
        manager = makeManager();
        // The model gets its manager after the refresh has finished, so it starts from a filled
        // volume list.
        ASSERT_TRUE(runAndWait(*manager, &StorageManager::refreshFinished, [&] { manager->refreshVolumes({}, false); }));
        model.setDefaults(&defaults);
        model.setManagerObject(manager.get());
    }
    std::unique_ptr<StorageManager> manager;
    StorageScreenModel model;
};

} // namespace

TEST_F(ScreenModel, ConfirmationActsOnlyOnTheVolumeItWasOpenedFor)
{
    model.selectVolume(QStringLiteral("sdb1"));
    model.requestConfirmation(QStringLiteral("repair"));
    EXPECT_EQ(model.openConfirmation(), QStringLiteral("repair"));
    EXPECT_EQ(model.confirmationVolume().value(QStringLiteral("id")).toString(), QStringLiteral("sdb1"));
    // A mount event re-selects the startup volume while the dialog is open.
    manager->setSelectedVolumeID(QStringLiteral("vda"));
    // The dialog was opened for sdb1 while the selection is now vda, so confirm() refuses. Events
    // are processed before the checks so that an action queued all the same would show up in the
    // disk's list.
    EXPECT_FALSE(model.confirm());
    QCoreApplication::processEvents();
    EXPECT_TRUE(disk.actions().isEmpty());
    EXPECT_FALSE(manager->isWorking());

    model.selectVolume(QStringLiteral("sdb1"));
    model.requestConfirmation(QStringLiteral("repair"));
    ASSERT_TRUE(runAndWait(*manager, &StorageManager::actionFinished, [&] { EXPECT_TRUE(model.confirm()); }));
    EXPECT_TRUE(disk.actions().contains(QStringLiteral("repair /dev/sdb1")));
}

TEST_F(ScreenModel, AnalysisOfAnEmptyMountPointShowsNotAnalysedNotAnEarlierVerdict)
{
    model.selectVolume(QStringLiteral("sdb1"));
    // This leaves a real success in the manager. Without it, the false values read from the sheet
    // below would say nothing about an earlier verdict being kept out.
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
    // The first request raised the popup before it returned, so the popup's absence straight after
    // this call shows that the repeated mount point was ignored.
    model.startAutomaticAnalysis(media + QStringLiteral("Gone"));
    EXPECT_FALSE(model.showAnalysisPopup());
}

TEST_F(ScreenModel, AnalysisVerifiesTheVolumeAtTheMountPoint)
{
    model.startAutomaticAnalysis(media + QStringLiteral("Stick"));
    ASSERT_TRUE(waitFor([&] { return model.showResultPopup(); }));
    EXPECT_TRUE(model.resultSheetValue().value(QStringLiteral("success")).toBool());
    EXPECT_EQ(manager->selectedVolumeID(), QStringLiteral("sdb1"));
    EXPECT_FALSE(model.showIntro());
}

TEST_F(ScreenModel, LeaderboardAnswerAfterCloseOrANewerLoadChangesNothing)
{
    // The fetch is held back here until the test lets it go. open() returns while the fetch waits,
    // so the fetch must run off this thread. release and calls stand before board because the
    // lambda refers to them, and board is thus destroyed first.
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
    // The sleep gives the worker time to hand in its answer and processEvents delivers it, so an
    // entry that got in after close() would be seen by the check.
    QThread::msleep(50);
    QCoreApplication::processEvents();
    EXPECT_TRUE(board.entries().isEmpty());

    board.open();
    board.open();
    bool loaded = false;
    QObject::connect(&board, &LeaderboardModel::loaded, &board, [&] { loaded = true; });
    // Two permits, as two loads are waiting. The further sleep after the first loaded signal lets
    // the overtaken answer arrive as well; each answer carries one entry, so a list of two would
    // mean both were added.
    release.release(2);
    ASSERT_TRUE(waitFor([&] { return loaded; }));
    QThread::msleep(50);
    QCoreApplication::processEvents();
    ASSERT_EQ(board.entries().size(), 1);
    EXPECT_FALSE(board.isLoading());
}

TEST_F(ScreenModel, CorrectionRefusedThenResent)
{
    int attempts = 0;
    QStringList names;
    LeaderboardModel board;
    board.setService([](const std::optional<QString>&) { return QList<SSDBenchmarkLeaderboardEntry>{}; }, [] {},
                     [&](const QString& model, const QString& name, const QString&, const std::optional<QString>& submitter) {
                         names << model + QLatin1Char('|') + name + QLatin1Char('|') + submitter.value_or(QStringLiteral("<none>"));
                         // attempts goes to 1 and then 2, so the first submission is refused and
                         // the second accepted.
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
    // Without this reset the second wait would end at once on the first answer.
    done = false;
    board.send();
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_TRUE(board.isSuccess());
    // The name arrives trimmed, and a submitter made of blanks arrives as no value at all.
    EXPECT_EQ(names.first(), QStringLiteral("ThinkPad X1|X1 Carbon|<none>"));
}
