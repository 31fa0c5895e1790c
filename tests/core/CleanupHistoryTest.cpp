/*
 * Puts the clean-up history through loading, adding, trimming, clearing and restarting, and
 * compares the list in memory with the JSON kept in a Defaults store. A manager reads its stored
 * list asynchronously, so tests wait for isLoaded() unless a change during the read is what they
 * are about. Changes reach the store separately from memory, so waitForPersistence() has to come
 * before a look at the stored bytes. Calls from worker threads take effect through the main
 * thread's event loop, which waitUntil keeps running. Tests that loop over cases build a fresh
 * Defaults for each, so that no list or setting carries over.
 */
#include "CoreFixtures.h"

#include "core/CleanupHistoryManager.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace sz;
using test::sampleReport;
using test::waitUntil;

namespace {

// The manager keeps its list under this key, so seeding or inspecting the store works only while
// the two agree.
const QString kKey = QStringLiteral("recentCleanupReports");

// The number in the name stands for the order of adding, so a list of names shows both the order
// and which reports were cut.
CleanupReport numbered(int n) { return sampleReport(QStringLiteral("Tool %1").arg(n)); }

// Empty both when the key holds no data and when the data does not decode as a list of reports; an
// ASSERT_TRUE on the result therefore checks both.
std::optional<QList<CleanupReport>> stored(const Defaults& d)
{
    const auto data = d.getData(kKey);
    if (!data)
        return std::nullopt;
    return cleanup::decodeReports(*data);
}

QStringList names(const QList<CleanupReport>& reports)
{
    QStringList out;
    for (const CleanupReport& r : reports)
        out << r.toolName();
    return out;
}

// A manager returned by open() writes into the fixture's defaults. It is a local of the test body,
// so it is destroyed before the store and the center it was given.
class History : public ::testing::Test {
protected:
    std::unique_ptr<CleanupHistoryManager> open()
    {
        auto m = std::make_unique<CleanupHistoryManager>(defaults, center);
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this
        // function has to return one. A load that times out is reported, and the test goes on.
        EXPECT_TRUE(waitUntil([&] { return m->isLoaded(); }));
        return m;
    }
    // Both ends are included, and the report numbered `to` ends up first in the history.
    void addNumbered(CleanupHistoryManager& m, int from, int to)
    {
        for (int i = from; i <= to; ++i)
            m.addReport(numbered(i));
    }

    Defaults defaults;
    NotificationCenter center;
};

} // namespace

TEST_F(History, NothingStoredGivesAnEmptyHistory)
{
    auto m = open();
    EXPECT_TRUE(m->reports().isEmpty());
    m->waitForPersistence();
    // Loading an empty history must not write: the key stays absent and no empty list appears
    // under it.
    EXPECT_FALSE(defaults.contains(kKey));
}

TEST_F(History, AddKeepsNewestFirstAndStoresTheSameOrder)
{
    auto m = open();
    addNumbered(*m, 1, 3);
    EXPECT_EQ(names(m->reports()), (QStringList{"Tool 3", "Tool 2", "Tool 1"}));
    m->waitForPersistence();
    const auto s = stored(defaults);
    ASSERT_TRUE(s);
    EXPECT_EQ(names(*s), names(m->reports()));
    // Equal names would not show that these are the same reports; the id has to survive storing as
    // well.
    EXPECT_EQ((*s)[0].id(), m->reports()[0].id());
}

// A list stored before reports said whether their files went to the Trash still loads, as deleted
// files; a report of files moved to the Trash keeps saying so across a restart.
TEST_F(History, TheTrashFlagSurvivesARestartAndOlderListsLoad)
{
    // The encoder leaves the flag out while it is false, so a plain report encoded now has the
    // form of an older one. The assertion below holds that premise, without which the test would
    // prove nothing about older lists.
    QJsonArray older = QJsonDocument::fromJson(*cleanup::encode(QList<CleanupReport>{numbered(1)})).array();
    ASSERT_FALSE(older.at(0).toObject().contains(QLatin1String("movedToTrash")));
    defaults.setData(kKey, QJsonDocument(older).toJson(QJsonDocument::Compact));
    {
        auto m = open();
        ASSERT_EQ(m->reports().size(), 1);
        EXPECT_FALSE(m->reports()[0].movedToTrash());
        m->addReport(CleanupReport(QStringLiteral("Large Files"), 2, 300, std::nullopt, test::fixedDate(), {.movedToTrash = true}));
        // The manager dies at the end of this block, and the next one reads what is stored, so the
        // write has to be over by then.
        m->waitForPersistence();
    }
    auto again = open();
    ASSERT_EQ(names(again->reports()), (QStringList{"Large Files", "Tool 1"}));
    EXPECT_TRUE(again->reports()[0].movedToTrash());
    EXPECT_FALSE(again->reports()[1].movedToTrash());
}

// The limit is the stored number held between 5 and 500, or 50 when the value is absent, 0 or not
// a number. Each case adds one report more than is kept, so exactly the oldest falls out: for
// 1000, 501 adds leave 500, from "Tool 501" down to "Tool 2".
TEST_F(History, StoredLimitOnAdd)
{
    const struct {
        QVariant stored;
        int kept;
    } cases[] = {
        {QVariant(), 50},
        {QVariant(qlonglong(0)), 50},
        {QVariant(qlonglong(3)), 5},
        {QVariant(qlonglong(-7)), 5},
        {QVariant(qlonglong(20)), 20},
        {QVariant(qlonglong(1000)), 500},
        {QVariant(30.9), 30},                 // a stored double counts by its whole part
        {QVariant(QStringLiteral("20")), 50}, // not a number: the default
        {QVariant(true), 50},
    };
    for (const auto& c : cases) {
        Defaults d;
        // Stored before the manager is built, because a limit written later does not change the
        // one that inserts keep to.
        d.setValue(sz::prefs::name(sz::prefs::maxCleanupRecordsCount), c.stored);
        CleanupHistoryManager m(d, center);
        ASSERT_TRUE(waitUntil([&] { return m.isLoaded(); }));
        for (int i = 1; i <= c.kept + 1; ++i)
            m.addReport(numbered(i));
        ASSERT_EQ(m.reports().size(), c.kept) << c.stored.toString().toStdString();
        EXPECT_EQ(m.reports().first().toolName(), QStringLiteral("Tool %1").arg(c.kept + 1));
        EXPECT_EQ(m.reports().last().toolName(), QStringLiteral("Tool 2"));
        m.waitForPersistence();
        EXPECT_EQ(stored(d)->size(), c.kept);
    }
}

// Applying a limit touches the store and signals only if it cuts something. Twelve reports under a
// limit of 20 stay as they are, with no write and no signal; 520 under 900 are cut to the upper
// bound of 500, with one write and one signal.
TEST_F(History, ApplyingALimit)
{
    const struct {
        int reports;
        int limit;
        int kept;
        bool writes;
    } cases[] = {
        {60, 0, 50, true}, // 0 means the default here too (see effectiveLimit)
        {12, 2, 5, true},
        {12, -3, 5, true},
        {12, 20, 12, false},
        {30, 20, 20, true},
        {520, 900, 500, true},
    };
    for (const auto& c : cases) {
        // A stored list is loaded whole, whatever its length.
        QList<CleanupReport> list;
        // Counts down because the stored order is newest first; the cut must then keep "Tool 60"
        // and drop "Tool 1", and not the other way round.
        for (int i = c.reports; i >= 1; --i)
            list << numbered(i);
        Defaults d;
        d.setData(kKey, *cleanup::encode(list));
        CleanupHistoryManager m(d, center);
        ASSERT_TRUE(waitUntil([&] { return m.isLoaded(); }));
        ASSERT_EQ(m.reports().size(), c.reports);
        // Taken after the load, as the spy below is, so that only the effect of applying the limit
        // is measured.
        const quint64 before = d.generation();
        QSignalSpy changed(&m, &CleanupHistoryManager::reportsChanged);
        m.applyMaxRecordsLimit(c.limit);
        m.waitForPersistence();
        EXPECT_EQ(m.reports().size(), c.kept) << c.limit;
        EXPECT_EQ(m.reports().first().toolName(), QStringLiteral("Tool %1").arg(c.reports));
        EXPECT_EQ(d.generation() != before, c.writes) << c.limit;
        EXPECT_EQ(changed.count(), c.writes ? 1 : 0);
        EXPECT_EQ(stored(d)->size(), c.kept);
    }
}

// Only a boolean false turns recording off. The text "false" and the number 0 leave it on, as does
// a missing value.
TEST_F(History, TheSwitchOnlyStopsRecordingForAStoredFalse)
{
    const struct {
        QVariant value;
        bool records;
    } cases[] = {
        {QVariant(false), false},
        {QVariant(true), true},
        {QVariant(), true},
        {QVariant(QStringLiteral("false")), true},
        {QVariant(qlonglong(0)), true},
    };
    for (const auto& c : cases) {
        Defaults d;
        CleanupHistoryManager m(d, center);
        ASSERT_TRUE(waitUntil([&] { return m.isLoaded(); }));
        m.addReport(numbered(1));
        m.waitForPersistence();
        const QByteArray before = d.getData(kKey).value_or(QByteArray());
        // Set while the manager is already running: the switch is looked up at each add, unlike
        // the limit, which stays in force until a new one is applied.
        d.setValue(sz::prefs::name(sz::prefs::enableCleanupHistory), c.value);
        m.addReport(numbered(2));
        m.waitForPersistence();
        EXPECT_EQ(m.reports().size(), c.records ? 2 : 1) << c.value.toString().toStdString();
        // Comparing the bytes shows that a report held back also leaves the stored list untouched.
        EXPECT_EQ(d.getData(kKey).value_or(QByteArray()) == before, !c.records);
    }
}

TEST_F(History, AnUnreadableStoredListIsAnEmptyHistoryUntilTheNextAdd)
{
    QJsonArray array = QJsonDocument::fromJson(*cleanup::encode(QList<CleanupReport>{numbered(1), numbered(2)})).array();
    QJsonObject second = array.at(1).toObject();
    QJsonArray items = second.value(QLatin1String("itemResults")).toArray();
    QJsonObject item = items.at(0).toObject();
    item.insert(QLatin1String("status"), QStringLiteral("deleted"));
    items.replace(0, item);
    second.insert(QLatin1String("itemResults"), items);
    // Qt's JSON values are copies, so the changed item has to be put back at every level: into its
    // list, its report and the outer array. One unknown status in the second report makes the
    // whole list unreadable, the intact first report included.
    array.replace(1, second);
    const QByteArray unreadable = QJsonDocument(array).toJson(QJsonDocument::Compact);

    // Three ways to be unreadable: valid JSON with an unknown status, bytes that are no JSON, and
    // a good list stored as text where data is expected.
    const QVariant storedValues[] = {QVariant(unreadable), QVariant(QByteArray("not json")),
        QVariant(QString::fromUtf8(*cleanup::encode(QList<CleanupReport>{numbered(1)})))}; // text, not data
    for (const QVariant& value : storedValues) {
        Defaults d;
        d.setValue(kKey, value);
        CleanupHistoryManager m(d, center);
        ASSERT_TRUE(waitUntil([&] { return m.isLoaded(); }));
        EXPECT_TRUE(m.reports().isEmpty());
        m.waitForPersistence();
        EXPECT_EQ(d.value(kKey), value); // left as it was
        m.addReport(numbered(3));
        m.waitForPersistence();
        ASSERT_TRUE(stored(d));
        // The add replaces the unreadable value with a list of just the new report.
        EXPECT_EQ(names(*stored(d)), QStringList{"Tool 3"});
    }
}

// The history does not compare ids, so the same report added twice takes two places. The three
// flags turned off here do not keep a report from being recorded.
TEST_F(History, DuplicatesAndQuietReportsAreRecorded)
{
    auto m = open();
    CleanupReport quiet = numbered(1);
    quiet.setPlaySound(false);
    quiet.setShowSheet(false);
    quiet.setPostSystemNotification(false);
    m->addReport(quiet);
    m->addReport(quiet);
    ASSERT_EQ(m->reports().size(), 2);
    EXPECT_EQ(m->reports()[0].id(), quiet.id());
    EXPECT_EQ(m->reports()[1].id(), quiet.id());
    m->waitForPersistence();
    EXPECT_EQ(stored(defaults)->size(), 2);
}

TEST_F(History, AnAddFromAnotherThreadShowsOnceTheMainThreadRanIt)
{
    auto m = open();
    QSignalSpy changed(m.get(), &CleanupHistoryManager::reportsChanged);
    std::thread([&] { m->addReport(numbered(1)); }).join();
    // Joining the thread ends the call, but the change still waits in the main thread's queue.
    // Nothing has run that queue yet, so the list is empty and no signal was sent; waitUntil then
    // lets it run.
    EXPECT_TRUE(m->reports().isEmpty());
    EXPECT_EQ(changed.count(), 0);
    ASSERT_TRUE(waitUntil([&] { return m->reports().size() == 1; }));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(History, ClearHistoryFromAnyThreadRemovesTheStoredList)
{
    for (bool fromWorker : {false, true}) {
        Defaults d;
        CleanupHistoryManager m(d, center);
        ASSERT_TRUE(waitUntil([&] { return m.isLoaded(); }));
        m.addReport(numbered(1));
        m.waitForPersistence();
        ASSERT_TRUE(d.contains(kKey));
        if (fromWorker)
            std::thread([&] { m.clearHistory(); }).join();
        else
            m.clearHistory();
        // Also covers the clear from the worker: after this call the list must be empty without a
        // separate waitUntil.
        m.waitForPersistence();
        EXPECT_TRUE(m.reports().isEmpty());
        // Clearing removes the key itself; an empty list is not stored in its place.
        EXPECT_FALSE(d.contains(kKey));
    }
}

// A change made before the read ends must be joined with what the read brings: an add goes on top
// of the stored reports, while a clear discards them.
TEST_F(History, ChangesMadeWhileTheStoredListIsReadAreKept)
{
    defaults.setData(kKey, *cleanup::encode(QList<CleanupReport>{numbered(2), numbered(1)}));
    {
        // The read ends on the main thread's queue, so this add comes first.
        CleanupHistoryManager m(defaults, center);
        m.addReport(numbered(3));
        EXPECT_FALSE(m.isLoaded());
        ASSERT_TRUE(waitUntil([&] { return m.isLoaded(); }));
        EXPECT_EQ(names(m.reports()), (QStringList{"Tool 3", "Tool 2", "Tool 1"}));
        m.waitForPersistence();
        EXPECT_EQ(names(*stored(defaults)), names(m.reports()));
    }
    {
        CleanupHistoryManager m(defaults, center);
        // The store still holds Tools 3, 2 and 1 from the block above. The clear has to outlast
        // the read in progress, or they would come back under Tool 4.
        m.clearHistory();
        m.addReport(numbered(4));
        ASSERT_TRUE(waitUntil([&] { return m.isLoaded(); }));
        EXPECT_EQ(names(m.reports()), QStringList{"Tool 4"});
        m.waitForPersistence();
        EXPECT_EQ(names(*stored(defaults)), QStringList{"Tool 4"});
    }
}

TEST_F(History, ALongerStoredListIsLoadedWholeUntilTheNextChange)
{
    sz::prefs::write(defaults, sz::prefs::maxCleanupRecordsCount, 5);
    QList<CleanupReport> eight;
    for (int i = 8; i >= 1; --i)
        eight << numbered(i);
    defaults.setData(kKey, *cleanup::encode(eight));
    auto m = open();
    EXPECT_EQ(m->reports().size(), 8);
    // Loading leaves all eight although the limit is 5; this add makes nine and cuts to five in
    // one step, so Tools 4 to 1 go together.
    m->addReport(numbered(9));
    EXPECT_EQ(names(m->reports()), (QStringList{"Tool 9", "Tool 8", "Tool 7", "Tool 6", "Tool 5"}));
}

TEST_F(History, AStoredLimitTakesHoldOnlyWhenApplied)
{
    // The setting follows every edit of the limit field; inserts keep to the limit in force
    // until the field applies the new one.
    sz::prefs::write(defaults, sz::prefs::maxCleanupRecordsCount, 20);
    auto m = open();
    for (int i = 1; i <= 12; ++i)
        m->addReport(numbered(i));
    sz::prefs::write(defaults, sz::prefs::maxCleanupRecordsCount, 5); // "5" on the way to "50"
    m->addReport(numbered(13));
    EXPECT_EQ(m->reports().size(), 13);
    m->applyMaxRecordsLimit(8);
    EXPECT_EQ(m->reports().size(), 8);
    // The store still says 5 and the manager was opened with 20, yet the applied 8 is what counts:
    // the new report comes in and the oldest goes out.
    m->addReport(numbered(14));
    EXPECT_EQ(m->reports().size(), 8);
    EXPECT_EQ(m->reports().first().toolName(), QStringLiteral("Tool 14"));
    m->waitForPersistence();
    EXPECT_EQ(stored(defaults)->size(), 8);
}

TEST(HistoryAcrossThreads, AReportFromAWorkerSurvivesARestartAndAResetFromAnotherThreadEmptiesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defaults.json"));
    NotificationCenter center;
    // The numbers are chosen for the checks after the restart: 1,500,000 of 2,000,000 bytes is 75
    // percent, and one of the two items timed out.
    CleanupReport report(QStringLiteral("Trash & Downloads"), 12, 1'500'000, std::nullopt, QDateTime::currentDateTimeUtc(),
        {.estimatedBytes = 2'000'000,
            .itemResults = {CleanupItemResult(QStringLiteral("/home/u/Downloads/a.zip"), CleanupItemStatus::removed, std::nullopt),
                CleanupItemResult(QStringLiteral("/home/u/Downloads/b.iso"), CleanupItemStatus::timedOut, QStringLiteral("slow disk"))},
            .postSystemNotification = true});
    {
        Defaults defaults(path);
        CleanupHistoryManager history(defaults, center);
        // The tool finishes on a worker thread and announces its report; the window's observer
        // hands it to the history on that same thread.
        const ObserverHandle window(center, center.addObserver(NoticeName::cleanupDidFinish, [&](const auto& n) {
            if (auto r = cleanup::reportOf(n.object))
                history.addReport(*r);
        }));
        std::thread([&] { cleanup::postDidFinish(center, report); }).join();
        ASSERT_TRUE(waitUntil([&] { return history.reports().size() == 1; }));
        // The order matters: first the list has to reach the Defaults object, then flush() writes
        // that object's state to the file the next block opens.
        history.waitForPersistence();
        defaults.flush();
    }
    {
        Defaults defaults(path);
        CleanupHistoryManager history(defaults, center);
        ASSERT_TRUE(waitUntil([&] { return history.isLoaded(); }));
        ASSERT_EQ(history.reports().size(), 1);
        const CleanupReport& back = history.reports()[0];
        EXPECT_EQ(back.id(), report.id());
        EXPECT_EQ(back.toolName(), report.toolName());
        EXPECT_EQ(back.date(), report.date());
        EXPECT_EQ(back.recoveredPercent(), 75);
        EXPECT_EQ(back.timedOutCount(), 1);
        EXPECT_EQ(back.itemResults()[1].detail(), QStringLiteral("slow disk"));

        // The test does not call clearHistory() here; the manager itself answers the reset notice
        // posted on the center it was given.
        std::thread([&] { center.post(NoticeName::cleanupRecordsDidReset); }).join();
        ASSERT_TRUE(waitUntil([&] { return history.reports().isEmpty(); }));
        history.waitForPersistence();
        EXPECT_FALSE(defaults.contains(kKey));
        defaults.flush();
    }
    // A third store reads the file anew, which shows that the removal reached the disk and not
    // only the memory of the second one.
    Defaults reread(path);
    EXPECT_FALSE(reread.contains(kKey));
}
