// The notices store: merge, marks, local notices, fetch and polling, on fakes.
#include "FakeNoticesRemote.h"

#include "core/NoticesDefaults.h"
#include "net/VelkoraAPIService.h"
#include "notices/NoticeRecord.h"

#include <gtest/gtest.h>

namespace sz::test {
namespace {

// Every manager a test makes shares these defaults, clock, timers and remote, so a second manager
// finds what the first one stored. The clock stands at 15:00, later than any dated notice in these
// tests, which is why notices made "now" come first in the lists.
class NoticesTest : public ::testing::Test {
protected:
    ~NoticesTest() override
    {
        // This runs before the members are destroyed, so a send still on the executor finds the
        // remote alive. Work on the executor ends first, then the events it posted back to this
        // thread are handled.
        VelkoraAPIService::executor().waitForDone();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<NoticesManager> makeManager()
    {
        NoticesManager::Services s;
        s.defaults = &*defaults;
        s.clock = &clock;
        s.timers = &timers;
        s.remote = &remote;
        // Keeps each map handed over, even one without a value, so a test can count how often
        // availability was passed on.
        s.applyToolAvailability = [this](const std::optional<ToolAvailabilityMap>& map) { applied << map; };
        return std::make_unique<NoticesManager>(std::move(s));
    }
    // Goes in before makeManager(), because a manager lists the stored local notices from the
    // moment it is built.
    void storeLocal(const QList<AppNotice>& list)
    {
        sz::prefs::write(*defaults, sz::prefs::AppNotices_LocalNotices, notices::encodeNoticeList(list));
    }
    QStringList stored(const char* key)
    {
        QStringList out;
        // A missing key and a value that is not an array both read as an empty list.
        for (const QVariant& v : defaults->getArray(QLatin1String(key)).value_or(QVariantList{}))
            out << v.toString();
        return out;
    }
    static void fetch(NoticesManager& m, const QString& app = QStringLiteral("zirezuv"))
    {
        bool done = false;
        m.fetchRemoteNotices(app, [&] { done = true; });
        // ASSERT_TRUE in a helper leaves just the helper. After a timeout the calling test goes on
        // with its own checks and is still reported as failed.
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }
    // Lets posted sends reach the remote.
    static void settle()
    {
        VelkoraAPIService::executor().waitForDone();
        QCoreApplication::processEvents();
    }

    ScopedDefaults defaults;
    FakeClock clock{at(15)};
    FakeTimerSource timers;
    FakeNoticesRemote remote;
    CapturedDiagnostics lines;
    QList<std::optional<ToolAvailabilityMap>> applied;
};

TEST_F(NoticesTest, MergeLetsLocalWinKeepsTheFirstRemoteAndOrdersNewestFirstStably)
{
    struct Case {
        const char* name;
        QList<AppNotice> local;
        QList<AppNotice> remote;
        QStringList deleted;
        QStringList expected;
        QStringList expectedTitles;
    };
    // Merging puts local notices first and then the remote ones in the order received; sorting
    // follows. In "undated keep merge order" the merged list is l1, r1, r2, d. The dated l1
    // (10:00) and d (08:00) move ahead, and r1 and r2 keep their places relative to each other,
    // giving l1, d, r1, r2.
    const Case cases[] = {
        {"local wins", {notice("x", at(10), std::nullopt, "local")}, {notice("x", at(12), std::nullopt, "remote")}, {}, {"x"}, {"local"}},
        {"first remote wins", {}, {notice("r", at(9), std::nullopt, "first"), notice("r", at(11), std::nullopt, "second")}, {}, {"r"},
            {"first"}},
        {"dated newest first, undated last", {}, {notice("ten", at(10)), notice("none"), notice("noon", at(12))}, {},
            {"noon", "ten", "none"}, {}},
        {"undated keep merge order", {notice("l1", at(10))}, {notice("r1"), notice("r2"), notice("d", at(8))}, {}, {"l1", "d", "r1", "r2"},
            {}},
        {"equal dates keep merge order", {notice("l", at(10))}, {notice("a", at(10)), notice("b", at(10))}, {}, {"l", "a", "b"}, {}},
        {"deleted hidden", {notice("l", at(10))}, {notice("a", at(11)), notice("b")}, {"a", "l"}, {"b"}, {}},
    };
    for (const Case& c : cases) {
        defaults->remove(sz::prefs::name(sz::prefs::AppNotices_DeletedIDs));
        storeLocal(c.local);
        QVariantList deleted;
        for (const QString& id : c.deleted)
            deleted << id;
        sz::prefs::write(*defaults, sz::prefs::AppNotices_DeletedIDs, deleted);
        auto m = makeManager();
        remote.answerWith(c.remote);
        fetch(*m);
        EXPECT_EQ(ids(m->notices()), c.expected) << c.name;
        EXPECT_EQ(m->model().count(), c.expected.size()) << c.name;
        // Titles are given just for the two cases with a repeated id, where the id alone cannot
        // tell which copy was kept.
        if (!c.expectedTitles.isEmpty()) {
            EXPECT_EQ(m->notices().at(0).title, c.expectedTitles.at(0)) << c.name;
        }
        // No case marks anything read, so the unread count has to equal the number of visible
        // notices. A deleted notice counts in neither.
        EXPECT_EQ(m->unreadCount(), c.expected.size()) << c.name;
    }
}

TEST_F(NoticesTest, TheListModelFollowsTheListRowByRow)
{
    auto m = makeManager();
    remote.answerWith(QList<AppNotice>{notice("a", at(12)), notice("b", at(11)), notice("c", at(10), QStringLiteral("Body"))});
    fetch(*m);
    NoticesListModel& model = m->model();
    // The counters are connected after the fetch, so the rows it inserted are not counted. A model
    // reset would make a view rebuild all its rows; one removed row leaves the others in place.
    int removed = 0, inserted = 0, resets = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&] { ++removed; });
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    m->deleteNotice(QStringLiteral("b"));
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(inserted, 0);
    EXPECT_EQ(resets, 0);
    ASSERT_EQ(model.rowCount(), 2);
    // With "b" gone, "c" has moved up from row 2 to row 1.
    EXPECT_EQ(model.data(model.index(1), NoticesListModel::IdRole).toString(), QStringLiteral("c"));
    EXPECT_TRUE(model.data(model.index(1), NoticesListModel::HasDescriptionRole).toBool());
    EXPECT_FALSE(model.data(model.index(1), NoticesListModel::IsReadRole).toBool());
    // Marking changes a role of the row and leaves the row where it is, so the same index is read
    // again.
    m->markAsRead(QStringLiteral("c"));
    EXPECT_TRUE(model.data(model.index(1), NoticesListModel::IsReadRole).toBool());
}

TEST_F(NoticesTest, WelcomeNoticeComesOnceAndNeverAfterItWasDeleted)
{
    auto m = makeManager();
    m->addWelcomeNoticeIfNeeded();
    ASSERT_EQ(ids(m->notices()), QStringList{"welcome_notice"});
    const AppNotice w = m->notices().at(0);
    EXPECT_EQ(w.type, NoticeType::system);
    EXPECT_EQ(w.priority, QStringLiteral("high"));
    EXPECT_EQ(w.targetApps, QStringList{"zirezuv"});
    EXPECT_EQ(w.createdAt, clock.now());
    EXPECT_EQ(lines.lines(), QStringList{"🔔 [Sorvana Notices] Novo aviso local adicionado (Boas-vindas)"});
    lines.clear();
    // The second call finds the notice in the list: it adds nothing and logs nothing, so the
    // cleared log stays empty.
    m->addWelcomeNoticeIfNeeded();
    EXPECT_TRUE(lines.lines().isEmpty());
    EXPECT_EQ(m->notices().size(), 1);

    m->deleteNotice(QStringLiteral("welcome_notice"));
    EXPECT_TRUE(m->notices().isEmpty());
    // Even with the local list gone, the deleted mark keeps it away for good.
    defaults->remove(sz::prefs::name(sz::prefs::AppNotices_LocalNotices));
    // A new manager carries no memory of the first one. All it can go by is the deleted mark in
    // the shared defaults.
    auto again = makeManager();
    again->addWelcomeNoticeIfNeeded();
    EXPECT_TRUE(again->notices().isEmpty());
    // The key is still missing, so the call stopped before saving and did not write even an empty
    // list.
    EXPECT_FALSE(defaults->contains(sz::prefs::name(sz::prefs::AppNotices_LocalNotices)));
}

TEST_F(NoticesTest, AcceptedSuggestionNoticesAreMadeOnceWhateverTheTitle)
{
    auto m = makeManager();
    // The suggestion's id becomes part of the notice id, "42" giving "accepted_sugg_42", and a
    // repeat is recognised by that id alone. The third call below has another title and is still
    // dropped.
    m->addAcceptedSuggestionNotice(QStringLiteral("42"), QStringLiteral("Accepted"), QStringLiteral("Thanks"), at(9));
    m->addAcceptedSuggestionNotice(QStringLiteral("43"), QStringLiteral("Also"), std::nullopt, std::nullopt);
    m->addAcceptedSuggestionNotice(QStringLiteral("42"), QStringLiteral("Other title"), std::nullopt, std::nullopt);
    // "43" came without a date and takes the clock's 15:00, so it stands before "42" at 09:00.
    ASSERT_EQ(ids(m->notices()), (QStringList{"accepted_sugg_43", "accepted_sugg_42"}));
    EXPECT_EQ(m->notices().at(0).createdAt, clock.now());
    EXPECT_EQ(m->notices().at(1).title, QStringLiteral("Accepted"));
    EXPECT_EQ(m->notices().at(1).type, NoticeType::suggestionAccepted);
    EXPECT_EQ(m->notices().at(1).targetApps, (QStringList{"zirezuv", "manager"}));
    // The last line names "Also", from the second call, so the dropped third call logged nothing.
    EXPECT_EQ(lines.lines().last(), QStringLiteral("🔔 [Sorvana Notices] Novo aviso local adicionado (Sugestão/Reporte aceito): \"Also\""));
    // Deleted, it stays among the local notices and is not made again.
    m->deleteNotice(QStringLiteral("accepted_sugg_42"));
    m->addAcceptedSuggestionNotice(QStringLiteral("42"), QStringLiteral("Accepted"), std::nullopt, std::nullopt);
    EXPECT_EQ(ids(m->notices()), QStringList{"accepted_sugg_43"});
    // notices() leaves out what is marked deleted, while loadLocalNotices() returns the stored
    // list with the hidden notice still in it. That stored record is what a repeated call can be
    // checked against.
    EXPECT_EQ(ids(m->loadLocalNotices()), (QStringList{"accepted_sugg_43", "accepted_sugg_42"}));
}

TEST_F(NoticesTest, LocalDataThatDoesNotDecodeIsKeptAsideBeforeAnythingIsWritten)
{
    const AppNotice accepted{QStringLiteral("accepted_sugg_7"), QStringLiteral("Accepted"), std::nullopt, std::nullopt,
        QStringLiteral("high"), at(8), NoticeType::suggestionAccepted};
    // The array holds one good record and one whose description is a number. The second does not
    // decode, and the first must survive it.
    const QByteArray partly = "[" + notices::encodeNotice(accepted) + R"(,{"id":"broken","title":"T","description":5}])";
    struct Case {
        const char* name;
        QByteArray stored;
        QStringList listedAtStart;
    };
    const Case cases[] = {
        {"not JSON", "\xff\xfe not json", {}},
        {"one bad record", partly, {"accepted_sugg_7"}},
    };
    for (const Case& c : cases) {
        defaults->remove(sz::prefs::name(sz::prefs::AppNotices_LocalNotices_Unreadable));
        sz::prefs::write(*defaults, sz::prefs::AppNotices_LocalNotices, c.stored);
        auto m = makeManager();
        EXPECT_EQ(ids(m->notices()), c.listedAtStart) << c.name;
        m->addWelcomeNoticeIfNeeded();
        // The copy equals the stored bytes exactly, broken record included, although the list
        // itself has been rewritten without it by now.
        EXPECT_EQ(sz::prefs::read(*defaults, sz::prefs::AppNotices_LocalNotices_Unreadable), c.stored) << c.name;
        // The new welcome notice, dated 15:00, stands ahead of the rescued one from 08:00.
        QStringList expected{"welcome_notice"};
        expected << c.listedAtStart;
        EXPECT_EQ(ids(m->loadLocalNotices()), expected) << c.name << ": the good records are saved with the new one";
    }
    // Readable data is not copied aside.
    defaults->remove(sz::prefs::name(sz::prefs::AppNotices_LocalNotices_Unreadable));
    // What is stored now is the list rewritten by the last case, welcome_notice and
    // accepted_sugg_7. Both decode, so adding a third notice copies nothing aside.
    auto m = makeManager();
    m->addAcceptedSuggestionNotice(QStringLiteral("8"), QStringLiteral("T"), std::nullopt, std::nullopt);
    EXPECT_FALSE(defaults->contains(sz::prefs::name(sz::prefs::AppNotices_LocalNotices_Unreadable)));
}

TEST_F(NoticesTest, UnreadCountFollowsReadAndDeletedMarks)
{
    auto m = makeManager();
    remote.answerWith(QList<AppNotice>{notice("a", at(12)), notice("b", at(11)), notice("c", at(10))});
    fetch(*m);
    int announced = 0;
    QObject::connect(m.get(), &NoticesManager::unreadCountChanged, [&] { ++announced; });
    EXPECT_EQ(m->unreadCount(), 3);
    m->markAsRead(QStringLiteral("a"));
    EXPECT_EQ(m->unreadCount(), 2);
    // The count covers visible notices, so a mark for an unlisted id leaves it at 2. The mark
    // itself is stored all the same.
    m->markAsRead(QStringLiteral("not-listed"));
    EXPECT_EQ(m->unreadCount(), 2);
    EXPECT_TRUE(stored(sz::prefs::AppNotices_ReadIDs.name).contains("not-listed"));
    m->toggleRead(QStringLiteral("a"));
    EXPECT_EQ(m->unreadCount(), 3);
    m->toggleRead(QStringLiteral("a"));
    m->deleteNotice(QStringLiteral("b")); // unread: the count drops
    EXPECT_EQ(m->unreadCount(), 1);
    m->deleteNotice(QStringLiteral("a")); // read: its mark stays
    EXPECT_EQ(m->unreadCount(), 1);
    EXPECT_TRUE(m->isRead(QStringLiteral("a")));
    EXPECT_EQ(ids(m->notices()), QStringList{"c"});
    // Six calls were made since the signal was connected, but the number changed just four times:
    // 3 to 2, 2 to 3, 3 to 2 and 2 to 1. Six or more signals therefore mean that it is also
    // emitted when the count stays the same.
    EXPECT_GE(announced, 6);
    EXPECT_EQ(
        lines.lines().last(), QStringLiteral("🔔 [Sorvana Notices] Aviso EXCLUÍDO/OCULTADO: id=a (Restantes visíveis: 1, Não lidos: 1)"));
    settle();
    // The three sends are "a", "not-listed" and "a" again from the second toggle, which made it
    // read once more.
    EXPECT_EQ(remote.count("read"), 3) << "deleting and marking unread send nothing";
    // A mark of another kind counts as none and is replaced.
    defaults->setString(sz::prefs::name(sz::prefs::AppNotices_ReadIDs), QStringLiteral("c"));
    // A string where an array belongs is taken as no marks at all, so "c", the one visible notice,
    // is still unread. Marking all as read then writes a proper array over it.
    m->updateUnreadCount();
    EXPECT_EQ(m->unreadCount(), 1);
    m->markAllAsRead();
    EXPECT_EQ(m->unreadCount(), 0);
    EXPECT_EQ(stored(sz::prefs::AppNotices_ReadIDs.name), QStringList{"c"});
}

TEST_F(NoticesTest, FetchAsksTheRightThingsForEachEditionAndTurnsLoadingOff)
{
    struct Case {
        const char* app;
        QStringList calls;
        int availabilityApplied;
    };
    // Tool availability is asked for "zirezuv" alone and suggestions for the two plain editions. A
    // name that matches neither gets its notices and nothing else.
    const Case cases[] = {
        {"zirezuv", {"tools", "suggestions:zirezuv", "notices:zirezuv"}, 1},
        {"manager", {"suggestions:manager", "notices:manager"}, 0},
        {"zirezuv beta", {"notices:zirezuv beta"}, 0},
    };
    for (const Case& c : cases) {
        remote.clear();
        applied.clear();
        remote.answerWith(QList<AppNotice>{});
        auto m = makeManager();
        bool done = false;
        m->fetchRemoteNotices(QString::fromUtf8(c.app), [&] { done = true; });
        // Loading is already on when the call returns. The completion needs the event loop, which
        // has not run since, so this check cannot come too late.
        EXPECT_TRUE(m->isLoading()) << c.app;
        ASSERT_TRUE(waitUntil([&] { return done; }));
        EXPECT_FALSE(m->isLoading()) << c.app;
        // Comparing the whole list checks the order of the calls as well as their presence.
        EXPECT_EQ(remote.calls(), c.calls) << c.app;
        EXPECT_EQ(applied.size(), c.availabilityApplied) << c.app;
    }
}

TEST_F(NoticesTest, FetchLinesNameEachReceivedNoticeWithItsStateAndDetails)
{
    storeLocal({notice("x", at(10), std::nullopt, "local")});
    sz::prefs::write(*defaults, sz::prefs::AppNotices_ReadIDs, {QStringLiteral("r2")});
    sz::prefs::write(*defaults, sz::prefs::AppNotices_DeletedIDs, {QStringLiteral("r2")});
    auto m = makeManager();
    // The length is counted in characters as a reader sees them: "Olá " is 4, the waving hand with
    // its skin tone 1, the exclamation mark 1 and the newline 1, which makes 7. QString::size()
    // would give more, since the emoji takes four UTF-16 units. A description of blanks counts as
    // no details.
    remote.answerWith(QList<AppNotice>{
        notice("r1", at(9), QStringLiteral("Olá 👋🏽!\n")), notice("r2", at(8), QStringLiteral("  ")), notice("x", at(7))});
    lines.clear();
    fetch(*m);
    // The numbered lines cover all three notices received, even the deleted r2 and the x that
    // loses to the local copy. The closing total covers what is shown: r1 and the local x, both
    // unread.
    EXPECT_EQ(lines.lines(),
        (QStringList{
            "🔔 [Sorvana Notices] Solicitando avisos remotos da API Velkora (targetApp: 'zirezuv')...",
            "🔔 [Sorvana Notices] Resposta da API recebida: 3 aviso(s) ativo(s) retornado(s).",
            "   ↳ [1] ID: r1 | Estado: [NÃO LIDO] | Título: \"Title r1\" | Detalhes: Sim (7 caracteres)",
            "   ↳ [2] ID: r2 | Estado: [LIDO] | Título: \"Title r2\" | Detalhes: Sem detalhes",
            "   ↳ [3] ID: x | Estado: [NÃO LIDO] | Título: \"Title x\" | Detalhes: Sem detalhes",
            "🔔 [Sorvana Notices] Sincronização concluída. Total de avisos na janela: 2 | Não lidos: 2",
        }));
    // The local copy supplies the date too. At 10:00 it stands before r1 at 09:00; with the remote
    // copy's 07:00 it would come second.
    EXPECT_EQ(ids(m->notices()), (QStringList{"x", "r1"}));
    EXPECT_EQ(m->notices().at(0).title, QStringLiteral("local"));
}

TEST_F(NoticesTest, AFailedFetchKeepsThePreviousRemoteNoticesAndOnlyAnAnswerReplacesThem)
{
    auto m = makeManager();
    m->addWelcomeNoticeIfNeeded();
    remote.answerWith(QList<AppNotice>{notice("a", at(12)), notice("b", at(11))});
    fetch(*m);
    ASSERT_EQ(m->unreadCount(), 3);
    int badgeDrops = 0;
    // Looks at the count each time a change is announced, so it also catches a short drop in the
    // middle of a fetch, such as clearing the remote notices before the answer is known. Comparing
    // counts before and after would miss that.
    QObject::connect(m.get(), &NoticesManager::unreadCountChanged, [&] { badgeDrops += m->unreadCount() < 3; });
    remote.answerWith(std::nullopt); // no answer, a bad status or an undecodable body
    fetch(*m);
    EXPECT_EQ(ids(m->notices()), (QStringList{"welcome_notice", "a", "b"}));
    EXPECT_EQ(m->unreadCount(), 3);
    EXPECT_EQ(badgeDrops, 0);
    EXPECT_FALSE(m->isLoading());
    // An empty answer is an answer: only the local notices stay.
    remote.answerWith(QList<AppNotice>{});
    fetch(*m);
    EXPECT_EQ(ids(m->notices()), QStringList{"welcome_notice"});
    EXPECT_EQ(m->unreadCount(), 1);
}

TEST_F(NoticesTest, OverlappingFetchesLetTheOneStartedLastWinAndStayLoadingUntilBothEnd)
{
    auto m = makeManager();
    // The first fetch's answer is held back; the second one answers first.
    remote.script({{QList<AppNotice>{notice("old", at(9))}, true}, {QList<AppNotice>{notice("new", at(10))}, false}});
    bool firstDone = false, secondDone = false;
    m->fetchRemoteNotices(QStringLiteral("zirezuv"), [&] { firstDone = true; });
    // The first request must have taken its answer before the second starts. Otherwise the two
    // could reach the script in either order and swap "old" and "new".
    ASSERT_TRUE(waitUntil([&] { return remote.waitingOrAnswered() == 1; }));
    m->fetchRemoteNotices(QStringLiteral("zirezuv"), [&] { secondDone = true; });
    ASSERT_TRUE(waitUntil([&] { return secondDone; }));
    EXPECT_EQ(ids(m->notices()), QStringList{"new"});
    EXPECT_TRUE(m->isLoading()) << "the first fetch still runs";
    remote.release(0);
    ASSERT_TRUE(waitUntil([&] { return firstDone; }));
    EXPECT_EQ(ids(m->notices()), QStringList{"new"}) << "the older answer that ended later does not replace it";
    EXPECT_FALSE(m->isLoading());
    // And in the plain order the later answer replaces the earlier.
    remote.answerWith(QList<AppNotice>{notice("latest")});
    // Refusing a late answer must not block later fetches: this one starts after both others and
    // replaces their result.
    fetch(*m);
    EXPECT_EQ(ids(m->notices()), QStringList{"latest"});
}

TEST_F(NoticesTest, PollingFetchesAtOnceKeepsOneTimerAndLogsWholeMinutes)
{
    auto m = makeManager();
    remote.answerWith(QList<AppNotice>{});
    // The minutes in the log are cut, not rounded: 90 / 60 = 1.5 gives 1 and 30 / 60 = 0.5 gives
    // 0. The timer still gets the full interval, 90000 ms for 90 seconds.
    const std::tuple<double, qint64, const char*> cases[] = {
        {900, 15, "🔔 [Sorvana Notices] Verificação periódica agendada a cada 15 minutos para 'zirezuv'."},
        {90, 1, "🔔 [Sorvana Notices] Verificação periódica agendada a cada 1 minutos para 'zirezuv'."},
        {30, 0, "🔔 [Sorvana Notices] Verificação periódica agendada a cada 0 minutos para 'zirezuv'."},
    };
    int fetches = 0;
    QObject::connect(m.get(), &NoticesManager::fetchFinished, [&](const QString& app) {
        EXPECT_EQ(app, QStringLiteral("zirezuv"));
        ++fetches;
    });
    int expectedFetches = 0;
    for (const auto& [seconds, minutes, line] : cases) {
        lines.clear();
        m->startPolling(QStringLiteral("zirezuv"), seconds);
        // The schedule line has to come first, ahead of the lines the immediate fetch writes.
        // value(0) gives an empty string if nothing was logged, so that fails the check without a
        // crash.
        EXPECT_EQ(lines.lines().value(0), QString::fromUtf8(line));
        // Each start gets rid of the timer before it; with two alive, every interval would fetch
        // twice.
        EXPECT_EQ(timers.aliveCount(), 1);
        EXPECT_EQ(timers.interval(), std::chrono::milliseconds(qint64(seconds * 1000)));
        ++expectedFetches;
        // Waiting here also keeps this round's fetch from logging into the next round after its
        // clear().
        ASSERT_TRUE(waitUntil([&] { return fetches == expectedFetches; })) << "a fetch at once, for " << minutes;
    }
    EXPECT_EQ(timers.madeCount(), 3);
    // Two starts in a row: two immediate fetches and one timer.
    m->startPolling(QStringLiteral("zirezuv"), 900);
    m->startPolling(QStringLiteral("zirezuv"), 900);
    expectedFetches += 2;
    ASSERT_TRUE(waitUntil([&] { return fetches == expectedFetches; }));
    EXPECT_EQ(timers.aliveCount(), 1);
    // Each tick fetches again.
    timers.fire();
    ++expectedFetches;
    ASSERT_TRUE(waitUntil([&] { return fetches == expectedFetches; }));
    // Three rounds, two starts in a row and one tick make 6 requests, so neither of the two close
    // starts was dropped.
    EXPECT_EQ(remote.count("notices:zirezuv"), expectedFetches);
}

TEST_F(NoticesTest, ReadMarksGoToTheServiceOnlyWhenDue)
{
    auto m = makeManager();
    remote.answerWith(QList<AppNotice>{notice("a", at(12)), notice("b", at(11)), notice("c", at(10))});
    fetch(*m);
    m->markAsRead(QStringLiteral("b"));
    // "b" was sent by itself just before, so the joint send lists just the two still unread, "a"
    // and "c".
    m->markAllAsRead();
    settle();
    // Two sends on the executor: in either order.
    QStringList sent = remote.calls().filter("read");
    // ':' sorts before 'A', so "read:b" comes ahead of "readAll:a,c" whichever was sent first.
    sent.sort();
    EXPECT_EQ(sent, (QStringList{"read:b", "readAll:a,c"}));
    remote.clear();
    m->markAllAsRead();
    settle();
    EXPECT_TRUE(remote.calls().filter("read").isEmpty());
    // With nothing left to mark, nothing is sent, yet the call still logs its line.
    EXPECT_EQ(lines.lines().last(), QStringLiteral("🔔 [Sorvana Notices] Todos os avisos marcados como LIDOS. (Total: 3, Não lidos: 0)"));
}

TEST_F(NoticesTest, ATapMarksUnreadNoticesReadAndExpandsOnlyWhatHasABody)
{
    auto m = makeManager();
    remote.answerWith(QList<AppNotice>{
        notice("body", at(12), QStringLiteral("Text")), notice("blank", at(11), QStringLiteral(" \n")), notice("none", at(10))});
    fetch(*m);
    lines.clear();
    m->logScreenOpened(QStringLiteral("zirezuv"));
    EXPECT_EQ(lines.lines(),
        (QStringList{"🔔 [Sorvana Notices] 🟢 Usuário abriu a janela de Avisos (app: zirezuv).",
            "🔔 [Sorvana Notices] Estado inicial: 3 aviso(s) carregado(s), 3 não lido(s)."}));
    // The result says whether the card should expand. Blank text counts as no body, like a missing
    // one, but both taps still mark their notice read and bring the count from 3 to 1.
    EXPECT_FALSE(m->tapNotice(QStringLiteral("blank")));
    EXPECT_FALSE(m->tapNotice(QStringLiteral("none")));
    EXPECT_EQ(m->unreadCount(), 1);
    EXPECT_TRUE(m->tapNotice(QStringLiteral("body")));
    EXPECT_EQ(m->unreadCount(), 0);
    // The sends from the first taps must arrive before the log is cleared, or they would look like
    // sends of the tap that follows.
    settle();
    remote.clear();
    EXPECT_TRUE(m->tapNotice(QStringLiteral("body"))) << "a read card still expands";
    EXPECT_TRUE(m->isRead(QStringLiteral("body")));
    // Without this wait the empty log would prove nothing, as a send could still be on its way.
    settle();
    EXPECT_TRUE(remote.calls().isEmpty()) << "and sends nothing";
}

} // namespace
} // namespace sz::test
