/*
 * Drives a ShredderManager through its public calls and signals over files on disk, with fakes for
 * the clock, the authenticator and, in one test, the file chooser. A test first sets stored
 * preferences and replaces calls in ShredIo, then builds the manager, adds paths, runs a number of
 * passes and checks the manager, the disk, the stored values and the posted notices. Adding and
 * shredding finish later than the call that starts them, so the tests wait for a signal or poll
 * with waitUntil before they look at results. The stored choice lives in the fixture's Defaults,
 * which outlives each manager and so lets a second one restore what the first left.
 */
#include "support/FakeFileChooser.h"
#include "ShredFixture.h"

#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "support/FakeAuthenticator.h"
#include "tools/shredder/ShredderManager.h"
#include "tools/shredder/ShredderText.h"

#include <QSignalSpy>

#include <atomic>
#include <memory>

using namespace sz::shredder;
using sz::shredder::test::exists;
using sz::shredder::test::pathOfFd;
using sz::shredder::test::ShredTest;
using sz::test::FakeAuthenticator;
using sz::test::waitUntil;

namespace {

// Holds the services that the managers are built over. The managers are locals of the test bodies,
// so they are destroyed before these members.
class ShredderManagerTest : public ShredTest {
protected:
    // The home folder given here matches none of the test files, so no rule about the home folder
    // can decide a result. The unlock callback writes into the fixture, so a manager must not
    // outlive it.
    std::unique_ptr<ShredderManager> makeManager()
    {
        ShredderManager::Services s{defaults, center, authenticator, clock,
            AddEnvironment{QStringLiteral("/home/nobody-here"), StorageProbe::none()}, io,
            [this](sz::AchievementID id) { unlocked.push_back(id); }};
        return std::make_unique<ShredderManager>(std::move(s));
    }

    // The spy exists before the call, but its wait() counts only signals that arrive while it
    // waits. The helper therefore relies on `added` coming later, from the event loop. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    void add(ShredderManager& m, const QStringList& ps)
    {
        QSignalSpy spy(&m, &ShredderManager::added);
        m.addPaths(ps);
        ASSERT_TRUE(spy.wait(5000));
    }

    // For runs that are expected to start: a run refused by the authenticator is waited for
    // through isAuthorizing() instead.
    void shred(ShredderManager& m, int passes)
    {
        QSignalSpy spy(&m, &ShredderManager::shredFinished);
        m.shredSelected(passes);
        ASSERT_TRUE(spy.wait(10000));
    }

    // A file with a second name beside it (a hard link), and the reports posted from now on
    // (until the returned observer token is removed).
    QString linkedFile(const QString& name, const QByteArray& content)
    {
        const QString f = file(name, content);
        // The second name is fixed, so a test can call this only once: link() fails with EEXIST
        // when the name is already there.
        EXPECT_EQ(::link(QFile::encodeName(f).constData(), QFile::encodeName(path("album-copy.jpg")).constData()), 0);
        return f;
    }
    auto collectReports(std::vector<sz::CleanupReport>& posted)
    {
        // The observer writes into the caller's vector by reference, so the token has to be
        // removed before that vector goes away. A notice whose object holds no report is passed
        // over.
        return center.addObserver(sz::NoticeName::cleanupDidFinish, [&posted](const auto& n) {
            if (auto r = sz::cleanup::reportOf(n.object))
                posted.push_back(*r);
        });
    }

    // Decodes the raw stored value instead of asking the manager, so it shows what a later start
    // would find. A value that cannot be decoded becomes a marker text, which keeps a damaged
    // store from passing as an empty choice.
    QStringList storedPaths() const
    {
        const auto p = bookmarkPaths(defaults.value(sz::prefs::name(sz::prefs::shredderSelectedBookmarks)));
        return p.value_or(QStringList{QStringLiteral("<not a list of data>")});
    }

    sz::Defaults defaults;
    sz::NotificationCenter center;
    FakeAuthenticator authenticator;
    sz::test::FakeClock clock;
    // Tests that replace a call here do it before makeManager(), so the manager is built with the
    // replacement in place.
    ShredIo io;
    // Keeps each unlock in call order, repeats included, so comparing it with a list of one also
    // shows that the achievement was unlocked once.
    std::vector<sz::AchievementID> unlocked;
};

} // namespace

// The first call warns of a file in Documents and the second refuses a system path; both warnings
// must be gone after the third call, which has none.
TEST_F(ShredderManagerTest, AddsInCallOrderAndKeepsOnlyTheLastCallsWarnings)
{
    const QString risky = file("Documents/a.txt", "a");
    const QString plain = file("b.txt", "bb");
    auto m = makeManager();
    QSignalSpy added(m.get(), &ShredderManager::added);
    // Three drops: three calls, handled one after another.
    m->addPaths({risky});
    m->addPaths({QStringLiteral("/etc/hostname")});
    m->addPaths({plain});
    // Waits for all three signals, since the state after the first or second would still hold that
    // call's warnings.
    ASSERT_TRUE(waitUntil([&] { return added.count() == 3; }));
    ASSERT_EQ(m->itemCount(), 2);
    EXPECT_EQ(m->items().at(0).path, risky);
    EXPECT_EQ(m->items().at(1).path, plain);
    EXPECT_TRUE(m->warnings().isEmpty()); // the last call had none
    // "a" is 1 byte and "bb" is 2; the refused /etc/hostname adds nothing.
    EXPECT_EQ(m->totalBytes(), 3);
    EXPECT_EQ(storedPaths(), (QStringList{risky, plain}));

    // One refused path and one duplicate: only the refusal gives a warning, and neither adds a
    // row.
    add(*m, {QStringLiteral("/etc/hostname"), plain});
    EXPECT_EQ(m->warnings().size(), 1);
    EXPECT_EQ(m->itemCount(), 2);

    // Rows are removed by id, as text without braces, not by position. The stored choice is
    // rewritten at once.
    m->removeItem(m->items().at(0).id.toString(QUuid::WithoutBraces));
    EXPECT_EQ(m->itemCount(), 1);
    EXPECT_EQ(m->warnings().size(), 1); // removing a row leaves the warnings
    EXPECT_EQ(storedPaths(), QStringList{plain});
    // Unlike removing one row, clearing drops the warnings too. The store must still decode
    // afterwards, to an empty list.
    m->clearAllItems();
    EXPECT_EQ(m->itemCount(), 0);
    EXPECT_TRUE(m->warnings().isEmpty());
    EXPECT_TRUE(storedPaths().isEmpty());
}

TEST_F(ShredderManagerTest, RestoresTheChoiceWithNewIdsAndDropsWhatIsGone)
{
    const QString a = file("a.txt", "a");
    const QString gone = file("gone.txt", "g");
    QUuid firstId;
    {
        // The inner scope destroys this manager, so whatever the next one holds can come only from
        // the defaults.
        auto m = makeManager();
        add(*m, {a, gone});
        firstId = m->items().at(0).id;
    }
    QFile::remove(gone);
    auto m = makeManager();
    // Attached after the constructor has returned, so restoring has to finish later, from the
    // event loop, for this spy to see it.
    QSignalSpy restored(m.get(), &ShredderManager::restored);
    ASSERT_TRUE(restored.wait(5000));
    ASSERT_EQ(m->itemCount(), 1);
    EXPECT_EQ(m->items().at(0).path, a);
    EXPECT_NE(m->items().at(0).id, firstId);
    // Restoring also rewrites the store, without the path that no longer exists.
    EXPECT_EQ(storedPaths(), QStringList{a});

    // A stored value that is not all data restores nothing and stays as it is.
    const QVariantList odd{QVariant(QFile::encodeName(a)), QVariant(42)};
    sz::prefs::write(defaults, sz::prefs::shredderSelectedBookmarks, odd);
    auto other = makeManager();
    // Gives a queued restore the chance to run; without it an empty list would prove nothing. One
    // wrong entry rejects the whole list, including the valid path beside it.
    QCoreApplication::processEvents();
    EXPECT_EQ(other->itemCount(), 0);
    EXPECT_EQ(defaults.value(sz::prefs::name(sz::prefs::shredderSelectedBookmarks)).toList(), odd);
}

TEST_F(ShredderManagerTest, ARunPublishesItsReportCountsFilesAndPostsTheCleanupReport)
{
    file("box/a.txt", "aaaa");
    file("box/b.txt", "bb");
    const QString bad = file("bad.txt", "keep");
    // Only writes to the bad file fail, found by the path behind the descriptor; the rest reach
    // the disk. Setting errno and returning -1 is how the system call itself reports an error.
    io.pwrite = [bad](int fd, const void* d, size_t n, off_t off) -> ssize_t {
        if (pathOfFd(fd) == bad) {
            errno = EIO;
            return -1;
        }
        return ::pwrite(fd, d, n, off);
    };
    std::vector<sz::CleanupReport> posted;
    // As the main window does: record the report and credit its destroyed files.
    sz::prefs::write(defaults, sz::prefs::metrics_destroyedFilesCount, 4);
    const auto token = center.addObserver(sz::NoticeName::cleanupDidFinish, [&](const auto& n) {
        if (auto r = sz::cleanup::reportOf(n.object)) {
            posted.push_back(*r);
            const QString key = sz::prefs::name(sz::prefs::metrics_destroyedFilesCount);
            // Starts at 4 and adds the 2 files destroyed, not the 3 handled.
            defaults.setInt(key, defaults.getInt(key).value_or(0) + r->itemsRemoved());
        }
    });
    auto m = makeManager();
    add(*m, {path("box"), bad});
    shred(*m, 3);
    center.removeObserver(token);

    // The values that describe a run in progress go back to zero or empty, while the chosen passes
    // and the number of processed files keep those of the finished run.
    EXPECT_FALSE(m->isShredding());
    EXPECT_EQ(m->shredProgress(), 0);
    EXPECT_EQ(m->currentPass(), 0);
    EXPECT_EQ(m->totalFilesToShred(), 0);
    EXPECT_TRUE(m->currentShreddingFile().isEmpty());
    EXPECT_EQ(m->selectedPasses(), 3);
    // Files are counted, not chosen rows: two inside the folder and the one that failed.
    EXPECT_EQ(m->processedFiles(), 3);
    ASSERT_TRUE(m->lastReport().has_value());
    EXPECT_EQ(m->lastReport()->itemCount, 3);
    // 4 + 2 bytes from the folder; the 4 bytes of the failed file are left out.
    EXPECT_EQ(m->lastReport()->bytesDestroyed, 6);
    EXPECT_EQ(m->lastReport()->failedVerifications, 1);
    ASSERT_EQ(m->lastReport()->failedItems.size(), 1);
    // A failed entry is the path, a colon and a space, then the reason.
    EXPECT_TRUE(m->lastReport()->failedItems.first().startsWith(bad + QStringLiteral(": ")));
    EXPECT_EQ(m->lastReport()->date, clock.now());
    // Only the failed item stays chosen.
    ASSERT_EQ(m->itemCount(), 1);
    EXPECT_EQ(m->items().first().path, bad);
    EXPECT_EQ(storedPaths(), QStringList{bad});
    // Counted once (by the report's receiver), and five in all unlock the achievement.
    EXPECT_EQ(sz::prefs::stored(defaults, sz::prefs::metrics_destroyedFilesCount), 6);
    EXPECT_EQ(unlocked, std::vector<sz::AchievementID>{sz::AchievementID::file_incinerator});

    ASSERT_EQ(posted.size(), 1u);
    // Refers into the vector, which can no longer grow because the observer was removed above.
    const sz::CleanupReport& r = posted.front();
    EXPECT_EQ(r.toolName(), sz::localized("shredder_title"));
    EXPECT_EQ(r.tool(), sz::ZirezuvSidebarItem::shredder);
    // The posted report counts only destroyed files, 2, where lastReport() counts all 3 handled.
    EXPECT_EQ(r.itemsRemoved(), 2);
    EXPECT_EQ(r.bytesFreed(), 6);
    EXPECT_EQ(r.detail(), sz::localized("shredder_irreversible_message"));
    EXPECT_FALSE(r.estimatedBytes().has_value());
    // A failed write is not listed here; a file kept for its other names is, as skipped.
    EXPECT_TRUE(r.itemResults().isEmpty());
    EXPECT_TRUE(r.playSound());
    EXPECT_TRUE(r.showSheet());
    EXPECT_TRUE(r.postSystemNotification());
}

// A file with other names: the risk pre-analysis says so when it is added, the confirmation
// before the run names it, and the report after it says it was not shredded, and why.
TEST_F(ShredderManagerTest, AFileWithOtherNamesIsToldBeforeAndAfterTheRun)
{
    sz::test::ScopedDefaults shared;
    shared->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    const QString linked = linkedFile("photo.jpg", "jpeg");
    const QString plain = file("notes.txt", "plain");
    std::vector<sz::CleanupReport> posted;
    const auto token = collectReports(posted);
    auto m = makeManager();
    add(*m, {linked, plain});
    EXPECT_EQ(m->warnings(), QStringList{sz::format(sz::localized("shredder_warning_hard_link_format"), QStringLiteral("photo.jpg"))});
    EXPECT_EQ(m->hardLinkNote(), sz::format(sz::localized("shredder_confirm_hard_links_format"), QStringLiteral("photo.jpg")));
    EXPECT_FALSE(m->storageLimited()) << "other names are not a limit of the storage";

    shred(*m, 1);
    center.removeObserver(token);
    EXPECT_TRUE(exists(linked));
    EXPECT_FALSE(exists(plain));
    ASSERT_TRUE(m->lastReport().has_value());
    // The same file appears twice in the report: as a bare path here, and with its reason among
    // the failed items.
    EXPECT_EQ(m->lastReport()->keptLinked, QStringList{linked});
    EXPECT_EQ(m->lastReport()->failedItems, QStringList{keptLinkedEntry(linked)});
    EXPECT_EQ(m->lastReportValue().toMap().value(QStringLiteral("keptLinkedCount")).toInt(), 1);
    EXPECT_EQ(text::reportHardLinksLine(1), sz::localized("shredder_report_hard_links_singular"));
    EXPECT_EQ(text::reportHardLinksLine(2), sz::format(sz::localized("shredder_report_hard_links_plural"), 2));
    EXPECT_TRUE(text::reportHardLinksLine(0).isEmpty());
    // It stays chosen, and the confirmation goes on saying so.
    ASSERT_EQ(m->itemCount(), 1);
    EXPECT_EQ(m->items().first().path, linked);
    EXPECT_FALSE(m->hardLinkNote().isEmpty());

    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted.front().itemsRemoved(), 1);
    ASSERT_EQ(posted.front().itemResults().size(), 1);
    EXPECT_EQ(posted.front().itemResults().first().path(), linked);
    // Keeping the file is a decision, not an error, so its status is skipped and it goes into
    // skippedCount().
    EXPECT_EQ(posted.front().itemResults().first().status(), sz::CleanupItemStatus::skipped);
    EXPECT_EQ(posted.front().skippedCount(), 1);

    // Without the risk pre-analysis the add says nothing, the confirmation still does.
    sz::prefs::write(defaults, sz::prefs::shredderRiskPreanalysis, false);
    // Cleared first, because a path that is already chosen would be passed over as a duplicate.
    // The same manager is used on purpose: the changed setting must take effect at the next add.
    m->clearAllItems();
    add(*m, {linked});
    EXPECT_TRUE(m->warnings().isEmpty());
    EXPECT_FALSE(m->hardLinkNote().isEmpty());
}

// The button counts what a run will shred, not the files kept for their other names; a run that
// shredded nothing is never told as irreversible, and names each file it left and why.
TEST_F(ShredderManagerTest, TheButtonAndTheReportCountOnlyWhatIsShredded)
{
    const QString linked = linkedFile("photo.jpg", "jpeg-bytes");
    const QString plain = file("notes.txt", "plain");
    std::vector<sz::CleanupReport> posted;
    const auto token = collectReports(posted);
    auto m = makeManager();
    add(*m, {linked, plain});
    // 10 bytes of the linked file and 5 of the plain one. totalBytes() covers all that is chosen,
    // bytesToShred() only the 5 that a run would destroy.
    EXPECT_EQ(m->totalBytes(), 15);
    EXPECT_EQ(m->bytesToShred(), 5);

    shred(*m, 1);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted.back().itemsRemoved(), 1);
    // The message about irreversible loss comes first, then a line for the file that was left.
    EXPECT_EQ(posted.back().detail(), sz::localized("shredder_irreversible_message") + QLatin1Char('\n') + keptLinkedEntry(linked));
    // The file left stays chosen, and nothing of it is to be shredded.
    ASSERT_EQ(m->itemCount(), 1);
    EXPECT_EQ(m->bytesToShred(), 0);

    // A run with nothing to destroy still finishes and posts a report, whose detail holds only the
    // kept entry.
    shred(*m, 1);
    center.removeObserver(token);
    ASSERT_EQ(posted.size(), 2u);
    const sz::CleanupReport& none = posted.back();
    EXPECT_EQ(none.itemsRemoved(), 0);
    EXPECT_EQ(none.bytesFreed(), 0);
    EXPECT_EQ(none.detail(), keptLinkedEntry(linked));
    EXPECT_EQ(none.skippedCount(), 1);
    EXPECT_TRUE(exists(linked));

    // A file that loses its other name is measured again whole.
    ASSERT_EQ(::unlink(QFile::encodeName(path("album-copy.jpg")).constData()), 0);
    // Two facts are reported: the second name is gone, and the chosen file was touched. The chosen
    // file keeps its own path, so only the touched entry names it.
    sz::RemovedPaths removal;
    removal.add(path("album-copy.jpg"), sz::RemovedPaths::Kind::entry);
    removal.add(linked, sz::RemovedPaths::Kind::touched);
    m->forgetRemoved(removal);
    // Measuring again happens in the background, hence the polling. With one name left, all 10
    // bytes count.
    ASSERT_TRUE(waitUntil([&] { return m->bytesToShred() == 10; }));
}

TEST_F(ShredderManagerTest, WithoutTheFinalReportNothingIsPostedAndTheCountIsKeptHere)
{
    sz::prefs::write(defaults, sz::prefs::shredderFinalReport, false);
    sz::prefs::write(defaults, sz::prefs::metrics_destroyedFilesCount, 3);
    int posts = 0;
    // This observer only counts notices and credits nothing, so a changed file count must come
    // from the manager.
    const auto token = center.addObserver(sz::NoticeName::cleanupDidFinish, [&](const auto&) { ++posts; });
    auto m = makeManager();
    add(*m, {file("a", "1"), file("b", "2")});
    shred(*m, 1);
    center.removeObserver(token);
    EXPECT_EQ(posts, 0);
    EXPECT_TRUE(m->lastReport().has_value());
    // With no report to receive, the manager adds the files itself: 3 + 2 = 5, just enough for the
    // achievement.
    EXPECT_EQ(sz::prefs::stored(defaults, sz::prefs::metrics_destroyedFilesCount), 5);
    EXPECT_EQ(unlocked, std::vector<sz::AchievementID>{sz::AchievementID::file_incinerator});
}

TEST_F(ShredderManagerTest, AuthenticationGuardsTheRunWhenRequired)
{
    const QString f = file("secret.txt", "s");
    defaults.setBool(QStringLiteral("requireTouchIDForCleanup"), true);
    authenticator.setAnswer(FakeAuthenticator::Answer::No);
    auto m = makeManager();
    add(*m, {f});
    m->shredSelected(1);
    // The question is open as soon as the call returns. The single entry in reasons() below shows
    // that the second call did not ask again.
    EXPECT_TRUE(m->isAuthorizing());
    m->shredSelected(1); // ignored while the question is open
    ASSERT_TRUE(waitUntil([&] { return !m->isAuthorizing(); }));
    // Lets anything queued by the refusal run before the test claims that no run started.
    QCoreApplication::processEvents();
    EXPECT_FALSE(m->isShredding());
    EXPECT_TRUE(exists(f));
    EXPECT_FALSE(m->lastReport().has_value());
    EXPECT_EQ(authenticator.reasons(), QStringList{sz::localized("touchid_auth_reason_cleanup")});

    authenticator.setAnswer(FakeAuthenticator::Answer::Yes);
    // The refusal left the file chosen, so the same choice can be run without adding it again.
    shred(*m, 1);
    EXPECT_FALSE(exists(f));
    EXPECT_EQ(authenticator.reasons().size(), 2);

    // With the setting off, nobody is asked.
    defaults.setBool(QStringLiteral("requireTouchIDForCleanup"), false);
    add(*m, {file("other.txt", "o")});
    shred(*m, 1);
    EXPECT_EQ(authenticator.reasons().size(), 2);
}

TEST_F(ShredderManagerTest, ProgressMovesWithinAFile)
{
    const QString f = file("big.bin", QByteArray(3 * kChunkBytes, 'x'));
    // Atomic because the test thread and the thread that writes the file both use them.
    std::atomic<bool> release{false};
    std::atomic<int> writes{0};
    io.pwrite = [&](int fd, const void* d, size_t n, off_t off) {
        if (++writes == 2) { // hold the second chunk until the first one's progress was seen
            // At most 1000 waits of 10 ms, so a test that never sees progress ends after about 10
            // seconds instead of hanging.
            for (int i = 0; i < 1000 && !release; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return ::pwrite(fd, d, n, off);
    };
    auto m = makeManager();
    add(*m, {f});
    QSignalSpy finished(m.get(), &ShredderManager::shredFinished);
    m->shredSelected(1);
    const bool seen = waitUntil([&] { return m->shredProgress() > 0; });
    // The values are copied while the writer is held and checked only after release: an ASSERT
    // that failed earlier would leave the test with the writer still using these locals.
    const double progress = m->shredProgress();
    const int processed = m->processedFiles();
    const int pass = m->currentPass();
    const QString current = m->currentShreddingFile();
    const int total = m->totalFilesToShred();
    const bool running = m->isShredding();
    release = true;
    ASSERT_TRUE(seen);
    EXPECT_TRUE(running);
    EXPECT_GT(progress, 0.0);
    EXPECT_LT(progress, 1.0);
    // A file counts as processed only when it is finished, so this stays 0 while the progress is
    // already above 0.
    EXPECT_EQ(processed, 0);
    EXPECT_EQ(pass, 1);
    EXPECT_EQ(current, QStringLiteral("big.bin"));
    EXPECT_EQ(total, 1);
    // The count is looked at first because wait() would miss a signal that has already arrived.
    ASSERT_TRUE(finished.count() == 1 || finished.wait(10000));
    EXPECT_FALSE(exists(f));
}

// Fault: the folder panel opened in the process's working folder. The screen's "select folder"
// and "select files" ask the program's one chooser for folders or files, in the home folder, and
// add what the user picked.
TEST_F(ShredderManagerTest, TheChooserOpensInTheHomeFolderAndWhatIsPickedIsAdded)
{
    const QString home = folder("home");
    folder("home/Archive");
    file(QStringLiteral("home/a.txt"), "a");
    file(QStringLiteral("home/b.txt"), "b");
    sz::test::FakeFileChooser chooser;
    // Built by hand because this test needs a home folder that exists and a chooser, which
    // makeManager() does not set. No unlock callback is given.
    ShredderManager::Services s{defaults, center, authenticator, clock, AddEnvironment{home, StorageProbe::none()}, io};
    s.chooser = &chooser;
    ShredderManager m(std::move(s));
    QSignalSpy added(&m, &ShredderManager::added);

    chooser.answer = QStringList{home + QStringLiteral("/Archive")};
    m.selectFolder();
    // Accepts both orders: the add may finish during selectFolder() or only later, from the event
    // loop.
    ASSERT_TRUE(added.count() > 0 || added.wait(5000));
    ASSERT_EQ(chooser.requests.size(), 1);
    EXPECT_TRUE(chooser.requests[0].folders);
    EXPECT_EQ(chooser.requests[0].startFolder, home);
    ASSERT_EQ(m.itemCount(), 1);
    EXPECT_EQ(m.items().at(0).path, home + QStringLiteral("/Archive"));

    chooser.answer = QStringList{home + QStringLiteral("/a.txt"), home + QStringLiteral("/b.txt")};
    m.selectFiles();
    ASSERT_TRUE(waitUntil([&] { return m.itemCount() == 3; }));
    EXPECT_FALSE(chooser.requests[1].folders);
    EXPECT_TRUE(chooser.requests[1].multiple);
    EXPECT_EQ(chooser.requests[1].startFolder, home);

    // A cancelled chooser adds nothing.
    chooser.answer.reset();
    m.selectFiles();
    EXPECT_EQ(m.itemCount(), 3);
    EXPECT_EQ(m.homeFolder(), QUrl::fromLocalFile(home));
}
