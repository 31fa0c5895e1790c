/*
 * Checks how MetricsManager keeps its event logs and identifier lists in the preference store, and
 * how gigabytes become byte counts or text. Tests put stored data in place before they build a
 * manager, and build a second one on the same store to see what was saved. A log is a JSON array
 * that is accepted whole or not at all. Calls from a worker thread are carried out on the main
 * thread, so a test has to let that thread run through waitUntil() before it looks at the result.
 * The FreedBytes tests need no manager or store.
 */
#include "core/JsonForm.h"
#include "core/MetricsManager.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"
#include "support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>

#include <atomic>
#include <thread>

using namespace sz;

namespace {

// Lets the tests seed and inspect the raw bytes of the clean-up log without going through a
// manager.
const QString kCleanupKey = sz::prefs::name(sz::prefs::ZirezuvMetricsEvents);

// Builds one stored event. The extra fields are inserted last and replace a key of the same name,
// so passing "date" here overrides the number given before; the test of an undecodable log uses
// this to store a date that is text.
QJsonObject event(const char* id, double date, std::initializer_list<std::pair<const char*, QJsonValue>> fields)
{
    QJsonObject o{{QStringLiteral("id"), QString::fromLatin1(id)}, {QStringLiteral("date"), date}};
    for (const auto& [k, v] : fields)
        o.insert(QLatin1String(k), v);
    return o;
}

// Gives the bytes of a whole log, in the array form the decoders expect.
QByteArray arrayOf(std::initializer_list<QJsonObject> objects)
{
    QJsonArray a;
    for (const QJsonObject& o : objects)
        a.append(o);
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

// Both ids are well-formed UUIDs, so a row that uses them can be refused only for another reason.
constexpr const char* kId1 = "6F1C2B8E-3D4A-4B5C-8D6E-7F8091A2B3C4";
constexpr const char* kId2 = "00000000-0000-4000-8000-000000000002";

class Metrics : public ::testing::Test {
protected:
    // Every test gets its own store and clock. Managers are locals of the test body and so end
    // before these two, which they were built with.
    Defaults defaults;
    test::FakeClock clock;
};

} // namespace

TEST_F(Metrics, NothingStoredGivesEmptyListsAndWritesNothing)
{
    MetricsManager m(defaults, clock);
    EXPECT_TRUE(m.uninstallEvents().isEmpty());
    EXPECT_TRUE(m.cleanupEvents().isEmpty());
    EXPECT_TRUE(m.managerUpdateEvents().isEmpty());
    EXPECT_TRUE(m.acceptedContributionIds().isEmpty());
    EXPECT_TRUE(m.zirezuvAcceptedSuggestionIds().isEmpty());
    // Checked after all the getters, so neither building a manager nor reading from it may leave a
    // key behind.
    EXPECT_TRUE(defaults.keys().isEmpty());
}

TEST_F(Metrics, RecordCleanupStoresTheLogThatReadsBackTheSame)
{
    MetricsManager m(defaults, clock);
    // A step of less than a second, so that the stored date is tried with milliseconds and a
    // format that rounds to seconds can be noticed.
    clock.advanceMs(123);
    m.recordCleanup(QStringLiteral("Caches"), 1024);
    ASSERT_EQ(m.cleanupEvents().size(), 1);
    // Decodes the stored bytes directly, since the manager's own list would look right even if
    // nothing had been saved.
    const auto back = metrics::decodeCleanupEvents(*defaults.getData(kCleanupKey));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 1);
    EXPECT_EQ((*back)[0].id, m.cleanupEvents()[0].id);
    EXPECT_EQ((*back)[0].module, QStringLiteral("Caches"));
    EXPECT_EQ((*back)[0].size, 1024);
    EXPECT_EQ((*back)[0].date, clock.now());
    // Compares the dates again as seconds in floating point, the form in which an event stores
    // them.
    EXPECT_EQ(json::secondsSinceReferenceDate((*back)[0].date), json::secondsSinceReferenceDate(m.cleanupEvents()[0].date));

    m.recordCleanup(QStringLiteral("BulkClean"), 5);
    // Finding both events proves that the second save wrote the full log and not just the new
    // entry.
    MetricsManager reopened(defaults, clock);
    ASSERT_EQ(reopened.cleanupEvents().size(), 2);
    EXPECT_EQ(reopened.cleanupEvents()[1].module, QStringLiteral("BulkClean")); // oldest first
}

TEST_F(Metrics, RecordCleanupFromAWorkerIsDatedWhenTheMainThreadRunsIt)
{
    MetricsManager m(defaults, clock);
    // The join returns although the main thread is blocked in it, so recordCleanup() must hand
    // over its work without waiting. If it waited, this line would hang.
    std::thread([&] { m.recordCleanup(QStringLiteral("AIModels"), 7); }).join();
    EXPECT_TRUE(m.cleanupEvents().isEmpty());
    // The clock moves between the call and its execution, so an event dated by the worker would be
    // 60 seconds too early.
    clock.advance(60);
    ASSERT_TRUE(test::waitUntil([&] { return m.cleanupEvents().size() == 1; }));
    EXPECT_EQ(m.cleanupEvents()[0].date, clock.now());
}

// Registering answers true only for an identifier that is new to the list. Case matters, so "s-1"
// and "S-1" are two entries, and they are kept and stored in the order they came.
TEST_F(Metrics, RegisteringIdentifiers)
{
    MetricsManager m(defaults, clock);
    EXPECT_TRUE(m.registerAcceptedContribution(QStringLiteral("s-1")));
    EXPECT_FALSE(m.registerAcceptedContribution(QStringLiteral("s-1")));
    EXPECT_TRUE(m.registerAcceptedContribution(QStringLiteral("S-1")));
    EXPECT_EQ(m.acceptedContributionIds(), (QStringList{"s-1", "S-1"}));
    EXPECT_EQ(
        sz::prefs::read(defaults, sz::prefs::ManagerAcceptedContributionIds), (QVariantList{QStringLiteral("s-1"), QStringLiteral("S-1")}));

    // Unlike recordCleanup(), registering returns a result, so the worker blocks until the main
    // thread has run the call; joining before waitUntil() would hang. "again" starts as true so
    // that the wait can end only after the second call has returned false.
    std::atomic<bool> fromWorker = false;
    std::atomic<bool> again = true;
    std::thread worker([&] {
        fromWorker = m.registerZirezuvAcceptedSuggestion(QStringLiteral("z-9"));
        again = m.registerZirezuvAcceptedSuggestion(QStringLiteral("z-9"));
    });
    // The worker waits for the main thread, which runs its calls here.
    ASSERT_TRUE(test::waitUntil([&] { return m.zirezuvAcceptedSuggestionIds().size() == 1 && !again; }));
    worker.join();
    EXPECT_TRUE(fromWorker);
    EXPECT_EQ(sz::prefs::read(defaults, sz::prefs::ZirezuvAcceptedSuggestionIDs), QVariantList{QStringLiteral("z-9")});
    // A new manager on the same store has to find the identifier that the worker registered.
    EXPECT_EQ(MetricsManager(defaults, clock).zirezuvAcceptedSuggestionIds(), QStringList{"z-9"});
}

TEST_F(Metrics, ResetStoresAnEmptyLog)
{
    MetricsManager m(defaults, clock);
    m.recordCleanup(QStringLiteral("Caches"), 1);
    // As with recording, the reset is only queued when the join returns, which is why the next
    // line waits.
    std::thread([&] { m.resetCleanupEvents(); }).join();
    ASSERT_TRUE(test::waitUntil([&] { return m.cleanupEvents().isEmpty(); }));
    // The key stays and holds an empty array; a reset does not remove it.
    ASSERT_TRUE(defaults.contains(kCleanupKey));
    EXPECT_EQ(*defaults.getData(kCleanupKey), QByteArray("[]"));
}

TEST_F(Metrics, AnUndecodableLogStaysEmptyUntilTheNextSave)
{
    // The first event is valid and the second has text for its date. That one fault makes the
    // whole log unreadable, so the valid event is not shown either.
    const QByteArray stored = arrayOf({event(kId1, 1.5, {{"module", QStringLiteral("Caches")}, {"size", 3}}),
        event(kId2, 0, {{"module", QStringLiteral("Caches")}, {"size", 3}, {"date", QStringLiteral("yesterday")}})});
    defaults.setData(kCleanupKey, stored);
    MetricsManager m(defaults, clock);
    EXPECT_TRUE(m.cleanupEvents().isEmpty());
    // Failing to read must not overwrite: the stored bytes stay exactly as they were until
    // something is recorded.
    EXPECT_EQ(*defaults.getData(kCleanupKey), stored);
    m.recordCleanup(QStringLiteral("Trash"), 9);
    // The save writes the manager's list, which held nothing but the new event, so the valid event
    // of the old log is gone as well.
    EXPECT_EQ(metrics::decodeCleanupEvents(*defaults.getData(kCleanupKey))->size(), 1);
}

TEST_F(Metrics, EventListsAreReadAllOrNothing)
{
    using Decode = bool (*)(const QByteArray&);
    // The decoders return different optional types. These lambdas capture nothing, so they convert
    // to one plain function pointer and reduce each result to whether it decoded.
    const Decode uninstall = [](const QByteArray& d) { return bool(metrics::decodeUninstallEvents(d)); };
    const Decode cleanupLog = [](const QByteArray& d) { return bool(metrics::decodeCleanupEvents(d)); };
    const Decode updates = [](const QByteArray& d) { return bool(metrics::decodeManagerUpdateEvents(d)); };
    const auto size = QJsonValue(100);
    // Required fields must be present, of the right type and spelled exactly: "Apps" is refused
    // where "apps" is accepted, and a size of 1.5 is not an integer. Unknown extra keys are
    // ignored. In the "source unknown" row the second event is valid, but the first spoils the
    // list.
    const struct {
        const char* what;
        Decode decode;
        QByteArray json;
        bool ok;
    } cases[] = {
        {"uninstall", uninstall, arrayOf({event(kId1, 0, {{"category", QStringLiteral("apps")}, {"size", size}})}), true},
        {"category Apps", uninstall, arrayOf({event(kId1, 0, {{"category", QStringLiteral("Apps")}, {"size", size}})}), false},
        {"size missing", uninstall, arrayOf({event(kId1, 0, {{"category", QStringLiteral("misc")}})}), false},
        {"size fraction", uninstall, arrayOf({event(kId1, 0, {{"category", QStringLiteral("misc")}, {"size", 1.5}})}), false},
        {"bad uuid", cleanupLog, arrayOf({event("x", 0, {{"module", QStringLiteral("M")}, {"size", size}})}), false},
        {"module number", cleanupLog, arrayOf({event(kId1, 0, {{"module", 3}, {"size", size}})}), false},
        {"extra key", cleanupLog, arrayOf({event(kId1, 0, {{"module", QStringLiteral("M")}, {"size", size}, {"x", true}})}), true},
        {"source appcast", updates, arrayOf({event(kId1, 0, {{"source", QStringLiteral("appcast")}})}), true},
        {"source unknown", updates,
            arrayOf({event(kId1, 0, {{"source", QStringLiteral("sparkle")}}), event(kId2, 0, {{"source", QStringLiteral("homebrew")}})}),
            false},
        {"not an array", updates, QByteArray("{}"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.decode(c.json), c.ok) << c.what;
}

TEST_F(Metrics, EnumerationValues)
{
    // Every category must survive the way to its stored text and back, so a new one needs both
    // directions.
    for (MetricsCategory c : metrics::allCategories())
        EXPECT_EQ(metrics::categoryFromValue(metrics::categoryValue(c)), c);
    EXPECT_EQ(metrics::categoryValue(MetricsCategory::panes), QStringLiteral("panes"));
    EXPECT_FALSE(metrics::categoryFromValue(QStringLiteral("Apps")));
    for (ManagerUpdateSource s : metrics::allSources())
        EXPECT_EQ(metrics::sourceFromValue(metrics::sourceValue(s)), s);
    // The stored text is not always the enumerator's name: selfUpdate is written as "appcast".
    // Deriving one from the other would make existing logs unreadable.
    EXPECT_EQ(metrics::sourceValue(ManagerUpdateSource::selfUpdate), QStringLiteral("appcast"));
    EXPECT_EQ(metrics::sourceValue(ManagerUpdateSource::developmentTools), QStringLiteral("developmentTools"));
}

TEST_F(Metrics, UninstallTotalsAndUpdateMatching)
{
    const QDateTime t0 = clock.now();
    const double s0 = json::secondsSinceReferenceDate(t0);
    // Two app events, 100 bytes at s0 and 200 bytes one second earlier, and one orphan event of 50
    // bytes. kId1 occurs twice, so ids need not be unique within a log.
    sz::prefs::write(defaults, sz::prefs::UninstallerMetricsEvents,
        arrayOf({event(kId1, s0, {{"category", QStringLiteral("apps")}, {"size", 100}}),
            event(kId2, s0 - 1, {{"category", QStringLiteral("apps")}, {"size", 200}}),
            event(kId1, s0, {{"category", QStringLiteral("orphans")}, {"size", 50}})}));
    sz::prefs::write(defaults, sz::prefs::ManagerUpdateMetricsEvents,
        *metrics::encode(QList<ManagerUpdateEvent>{{QUuid::createUuid(), ManagerUpdateSource::appStore, t0},
            {QUuid::createUuid(), ManagerUpdateSource::homebrew, t0.addSecs(-1)}}));
    // Built only now, after both logs have been put in the store.
    MetricsManager m(defaults, clock);

    using T = MetricsManager::UninstallTotals;
    // Totals are a count and a sum of bytes: from the distant past both app events count, 100 +
    // 200 = 300. From t0 on, the one a second earlier drops out and (1, 100) remains.
    EXPECT_EQ(m.uninstallTotals(MetricsCategory::apps, metrics::distantPast()), (T{2, 300}));
    EXPECT_EQ(m.uninstallTotals(MetricsCategory::orphans, metrics::distantPast()), (T{1, 50}));
    EXPECT_EQ(m.uninstallTotals(MetricsCategory::panes, metrics::distantPast()), (T{0, 0}));
    EXPECT_EQ(m.uninstallTotals(MetricsCategory::apps, t0), (T{1, 100})); // exactly at `since` counts

    ASSERT_EQ(m.managerUpdateEvents().size(), 2);
    const ManagerUpdateEvent& appStore = m.managerUpdateEvents()[0];
    const ManagerUpdateEvent& brew = m.managerUpdateEvents()[1];
    // An event matches when it is not older than the given date and, if a source is named, comes
    // from that source. Without a source the date alone decides, so the update one second before
    // t0 fails.
    EXPECT_TRUE(MetricsManager::managerUpdateEventMatches(appStore, t0, std::nullopt));
    EXPECT_FALSE(MetricsManager::managerUpdateEventMatches(brew, t0, std::nullopt));
    EXPECT_TRUE(MetricsManager::managerUpdateEventMatches(brew, metrics::distantPast(), ManagerUpdateSource::homebrew));
    EXPECT_FALSE(MetricsManager::managerUpdateEventMatches(appStore, metrics::distantPast(), ManagerUpdateSource::homebrew));
    for (ManagerUpdateSource s : metrics::allSources()) {
        const ManagerUpdateEvent e{QUuid::createUuid(), s, t0};
        EXPECT_TRUE(MetricsManager::managerUpdateEventMatches(e, metrics::distantPast(), std::nullopt));
        EXPECT_EQ(MetricsManager::managerUpdateEventMatches(e, metrics::distantPast(), ManagerUpdateSource::appStore),
            s == ManagerUpdateSource::appStore);
    }
}

TEST_F(Metrics, IdentifierListsOfAnotherTypeCountAsAbsent)
{
    // One number among the strings is enough to discard the list; "a" is not rescued. The other
    // key holds a single text instead of a list and is discarded too.
    defaults.setValue(sz::prefs::name(sz::prefs::ManagerAcceptedContributionIds), QVariantList{QStringLiteral("a"), qlonglong(2)});
    defaults.setString(sz::prefs::name(sz::prefs::ZirezuvAcceptedSuggestionIDs), QStringLiteral("z"));
    MetricsManager m(defaults, clock);
    EXPECT_TRUE(m.acceptedContributionIds().isEmpty());
    EXPECT_TRUE(m.zirezuvAcceptedSuggestionIds().isEmpty());
    // Answers true because the stored text "z" was never taken as a registered identifier.
    EXPECT_TRUE(m.registerZirezuvAcceptedSuggestion(QStringLiteral("z")));
}

// One gigabyte is 2^30 bytes here, so 1.5 gives 1.5 * 1073741824 = 1610612736. Values that do not
// fit must be caught before the conversion, since casting an out-of-range double to an integer is
// undefined in C++. Infinity and NaN give no value either, while negative amounts in range are
// kept.
TEST(FreedBytes, GigabytesToAByteCountOrNothing)
{
    const struct {
        double gigabytes;
        std::optional<qint64> bytes;
    } cases[] = {
        {0, 0},
        {1.5, 1610612736},
        {1e-10, 0}, // truncated toward zero
        {-2, -2147483648LL},
        {8589934591.0, 9223372035781033984LL}, // the largest whole number of gigabytes that fits
        {8589934592.0, std::nullopt},          // exactly 2^63 bytes
        {1e30, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sz::freedBytesFromGigabytes(c.gigabytes), c.bytes) << c.gigabytes;
}

// Fault: the sidebar's and the metrics' total read in the reports' byte style ("3 MB") where the
// counter is gigabytes shown with one decimal ("0.0 GB"); and while the reset's animation swung
// past zero it read "-0.2 GB". The total reads in gigabytes with one decimal, never below nothing.
TEST(FreedBytes, TheTotalIsGigabytesWithOneDecimalAndNeverNegative)
{
    // Turns the first row's byte count into gigabytes: 3'000'000 bytes are about 0.0028, which
    // reads as 0.0.
    const double GiB = 1073741824.0;
    // NaN and 1e30, which have no byte count in the test above, read as zero here, so the text
    // always has a number to show.
    const struct {
        double gigabytes;
        const char* text;
    } cases[] = {
        {3'000'000 / GiB, "0.0 GB"},
        {0.04, "0.0 GB"},
        {12.34, "12.3 GB"},
        {0, "0.0 GB"},
        {-0.2, "0.0 GB"},
        {std::numeric_limits<double>::quiet_NaN(), "0.0 GB"},
        {1e30, "0.0 GB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sz::freedSpaceText(c.gigabytes), QString::fromLatin1(c.text)) << c.gigabytes;
}
