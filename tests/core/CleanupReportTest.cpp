/*
 * Pins down what a CleanupReport computes and the JSON form it is stored in, so that stored lists
 * stay readable. Most JSON tests encode a sample report, change one key in a copy of the object
 * and decode it again, so a failure can be traced to that key. Decoding is strict: a wrong type or
 * a missing required key yields no report, and one bad report yields no list. Optional keys may be
 * absent or null, and unknown keys are ignored. The last tests cover the notice that carries a
 * report and the switch that holds one back.
 */
#include "CoreFixtures.h"

#include "core/CleanupReport.h"
#include "core/JsonForm.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace sz;
using sz::test::bytesOf;
using sz::test::objectOf;
using sz::test::sampleReport;

namespace {

CleanupReport withEstimate(qint64 freed, std::optional<qint64> estimated)
{
    return CleanupReport(QStringLiteral("T"), 0, freed, std::nullopt, test::fixedDate(), {.estimatedBytes = estimated});
}

// The count of removed items handed to the constructor is 0 whatever the statuses are, which is
// what lets a test tell that count from the number of items marked removed.
CleanupReport withStatuses(std::initializer_list<CleanupItemStatus> statuses)
{
    QList<CleanupItemResult> items;
    for (CleanupItemStatus s : statuses)
        items.append(CleanupItemResult(QStringLiteral("/p"), s, std::nullopt));
    return CleanupReport(QStringLiteral("T"), 0, 0, std::nullopt, test::fixedDate(), {.itemResults = items});
}

} // namespace

// Matching is by exact spelling, with case: "Removed" and "timedout" are not statuses. These texts
// are in stored reports, so renaming one would make those reports unreadable.
TEST(CleanupItemStatus, StoredValuesMatchExactly)
{
    const struct {
        const char* text;
        std::optional<CleanupItemStatus> status;
    } cases[] = {
        {"removed", CleanupItemStatus::removed},
        {"skipped", CleanupItemStatus::skipped},
        {"failed", CleanupItemStatus::failed},
        {"timedOut", CleanupItemStatus::timedOut},
        {"notAnalyzed", CleanupItemStatus::notAnalyzed},
        {"unavailable", CleanupItemStatus::unavailable},
        {"Removed", std::nullopt},
        {"deleted", std::nullopt},
        {"timedout", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cleanup::statusFromValue(QString::fromLatin1(c.text)), c.status) << c.text;
        // The way back from status to text is checked only for rows that have a status.
        if (c.status) {
            EXPECT_EQ(cleanup::statusValue(*c.status), QString::fromLatin1(c.text));
        }
    }
}

// The percentage is freed / estimated * 100, and there is none if the estimate is absent, 0 or
// negative. Halves round away from zero on both sides: 1 of 8 is 12.5 and gives 13, -1 of 8 is
// -12.5 and gives -13. More freed than estimated goes past 100, as 300 of 200 gives 150.
TEST(CleanupReport, RecoveredPercent)
{
    const struct {
        qint64 freed;
        std::optional<qint64> estimated;
        std::optional<qint64> percent;
    } cases[] = {
        {100, std::nullopt, std::nullopt},
        {100, 0, std::nullopt},
        {100, -5, std::nullopt},
        {1, 8, 13}, // 12.5 rounds away from zero
        {3, 8, 38},
        {1, 3, 33},
        {0, 10, 0},
        {300, 200, 150}, // not clamped
        {-1, 8, -13},
    };
    // The -99 appears only in the failure message, in place of an absent estimate.
    for (const auto& c : cases)
        EXPECT_EQ(withEstimate(c.freed, c.estimated).recoveredPercent(), c.percent) << c.freed << "/" << c.estimated.value_or(-99);
}

TEST(CleanupReport, StatusCountsLeaveRemovedToTheTool)
{
    using S = CleanupItemStatus;
    const CleanupReport empty = withStatuses({});
    EXPECT_EQ(empty.skippedCount() + empty.failedCount() + empty.timedOutCount() + empty.notAnalyzedCount() + empty.unavailableCount(), 0);

    const CleanupReport mixed = withStatuses({S::skipped, S::removed, S::failed, S::skipped});
    EXPECT_EQ(mixed.skippedCount(), 2);
    EXPECT_EQ(mixed.failedCount(), 1);
    EXPECT_EQ(mixed.timedOutCount(), 0);
    EXPECT_EQ(mixed.notAnalyzedCount(), 0);
    EXPECT_EQ(mixed.unavailableCount(), 0);
    // One item is marked removed, yet the count stays at the 0 given to the constructor: it is the
    // tool's own figure and is not derived from the items.
    EXPECT_EQ(mixed.itemsRemoved(), 0);

    const CleanupReport rest = withStatuses({S::timedOut, S::notAnalyzed, S::unavailable, S::unavailable});
    EXPECT_EQ(rest.timedOutCount(), 1);
    EXPECT_EQ(rest.notAnalyzedCount(), 1);
    EXPECT_EQ(rest.unavailableCount(), 2);
}

TEST(CleanupReport, DefaultsOfTheConstructor)
{
    const CleanupReport a(QStringLiteral("Trash"), 3, 10, std::nullopt, test::fixedDate());
    const CleanupReport b(QStringLiteral("Trash"), 3, 10, std::nullopt, test::fixedDate());
    EXPECT_TRUE(a.playSound());
    EXPECT_TRUE(a.showSheet());
    EXPECT_FALSE(a.postSystemNotification());
    EXPECT_FALSE(a.estimatedBytes());
    EXPECT_TRUE(a.itemResults().isEmpty());
    EXPECT_FALSE(a.id().isNull());
    // Both reports were built from the same arguments, so the id is made anew for each one unless
    // the caller passes it.
    EXPECT_NE(a.id(), b.id());
}

TEST(CleanupReportJson, AbsentOptionalsAreLeftOutAndReadBackAbsent)
{
    const CleanupReport r(QStringLiteral("Trash"), 1, 2, std::nullopt, test::fixedDate(),
        {.itemResults = {CleanupItemResult(QStringLiteral("/x"), CleanupItemStatus::skipped, std::nullopt)}});
    const QByteArray json = *cleanup::encode(r);
    const QJsonObject o = objectOf(json);
    EXPECT_FALSE(o.contains(QLatin1String("detail")));
    EXPECT_FALSE(o.contains(QLatin1String("estimatedBytes")));
    EXPECT_FALSE(o.value(QLatin1String("itemResults")).toArray().at(0).toObject().contains(QLatin1String("detail")));
    // A search of the whole text, so it covers the nested items too: an absent value is left out
    // and not written as null.
    EXPECT_FALSE(json.contains("null"));

    const auto back = cleanup::decodeReport(json);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->detail());
    EXPECT_FALSE(back->estimatedBytes());

    // Null is the other way to say absent, and the reader takes it for these two keys. For a
    // required key the same null makes the report fail.
    QJsonObject withNulls = o;
    withNulls.insert(QLatin1String("detail"), QJsonValue::Null);
    withNulls.insert(QLatin1String("estimatedBytes"), QJsonValue::Null);
    const auto fromNulls = cleanup::decodeReport(bytesOf(withNulls));
    ASSERT_TRUE(fromNulls);
    EXPECT_FALSE(fromNulls->detail());
    EXPECT_FALSE(fromNulls->estimatedBytes());
}

TEST(CleanupReportJson, RoundTripKeepsEveryField)
{
    CleanupReport r = sampleReport();
    r.setPlaySound(false);
    r.setPostSystemNotification(true);
    // A tool name and paths that need escaping, and text beyond the Basic Multilingual Plane.
    r = CleanupReport(QStringLiteral("Caches \"dev\" \\ \t\u00e9\U0001F680"), -1, std::numeric_limits<qint64>::max(),
        QStringLiteral("line\nbreak\x01"), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC),
        {.id = r.id(),
            .estimatedBytes = std::numeric_limits<qint64>::min(),
            .itemResults = r.itemResults(),
            .playSound = false,
            .showSheet = false,
            .postSystemNotification = true});

    const auto back = cleanup::decodeReport(*cleanup::encode(r));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id(), r.id());
    EXPECT_EQ(back->toolName(), r.toolName());
    EXPECT_EQ(back->itemsRemoved(), r.itemsRemoved());
    EXPECT_EQ(back->bytesFreed(), r.bytesFreed());
    EXPECT_EQ(back->detail(), r.detail());
    EXPECT_EQ(back->date(), r.date());
    // The file holds the date as a number of seconds, so that number is compared too, besides the
    // date itself.
    EXPECT_EQ(json::secondsSinceReferenceDate(back->date()), json::secondsSinceReferenceDate(r.date()));
    EXPECT_EQ(back->estimatedBytes(), r.estimatedBytes());
    EXPECT_EQ(back->playSound(), r.playSound());
    EXPECT_EQ(back->showSheet(), r.showSheet());
    EXPECT_EQ(back->postSystemNotification(), r.postSystemNotification());
    ASSERT_EQ(back->itemResults().size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Items carry ids of their own, and these have to come back unchanged like the report's
        // id.
        EXPECT_EQ(back->itemResults()[i].id(), r.itemResults()[i].id());
        EXPECT_EQ(back->itemResults()[i].path(), r.itemResults()[i].path());
        EXPECT_EQ(back->itemResults()[i].status(), r.itemResults()[i].status());
        EXPECT_EQ(back->itemResults()[i].detail(), r.itemResults()[i].detail());
    }
}

TEST(CleanupReportJson, WrittenFormIsCompactWithCanonicalIdsAndReferenceDates)
{
    const CleanupReport r = sampleReport();
    const QByteArray json = *cleanup::encode(r);
    EXPECT_FALSE(json.contains('\n'));
    EXPECT_FALSE(json.contains(": "));
    const QJsonObject o = objectOf(json);
    const QString id = o.value(QLatin1String("id")).toString();
    // Upper case without braces, whereas QUuid::toString() gives lower case and, by default,
    // braces; hence the conversion in the next check.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$")).match(id).hasMatch())
        << id.toStdString();
    EXPECT_EQ(id, r.id().toString(QUuid::WithoutBraces).toUpper());
    // 2026-03-14T09:26:53.589Z is 795_173_213.589 s after 2001-01-01.
    EXPECT_DOUBLE_EQ(o.value(QLatin1String("date")).toDouble(), 795173213.589);
    EXPECT_EQ(o.value(QLatin1String("itemResults")).toArray().at(1).toObject().value(QLatin1String("status")).toString(),
        QStringLiteral("failed"));
    // It has to be a JSON boolean: the reader refuses a 1 for this key.
    EXPECT_TRUE(o.value(QLatin1String("playSound")).isBool());
}

TEST(CleanupReportJson, TheToolIdentityIsKeptAndOptional)
{
    // The name shown is text in some language, while the tool is stored under a fixed word, so the
    // tool can be recognised whatever the name says.
    const CleanupReport r(QStringLiteral("Acumulações"), 1, 2, std::nullopt, test::fixedDate(), {.tool = ZirezuvSidebarItem::caches});
    const QJsonObject o = objectOf(*cleanup::encode(r));
    EXPECT_EQ(o.value(QLatin1String("tool")).toString(), QStringLiteral("caches"));
    EXPECT_EQ(cleanup::decodeReport(o)->tool(), ZirezuvSidebarItem::caches);

    // Reports written before the identity was kept, and tools this version does not know, read as
    // reports without one; a tool that is not text breaks the report like any wrong value.
    QJsonObject old = o;
    old.remove(QLatin1String("tool"));
    ASSERT_TRUE(cleanup::decodeReport(old));
    EXPECT_FALSE(cleanup::decodeReport(old)->tool());
    // Encoding such a report again does not invent a tool: the key stays out.
    EXPECT_FALSE(objectOf(*cleanup::encode(*cleanup::decodeReport(old))).contains(QLatin1String("tool")));
    QJsonObject future = o;
    // An unknown tool costs only the tool, whereas an unknown item status makes the whole report
    // fail.
    future.insert(QLatin1String("tool"), QStringLiteral("hologramCleaner"));
    ASSERT_TRUE(cleanup::decodeReport(future));
    EXPECT_FALSE(cleanup::decodeReport(future)->tool());
    QJsonObject wrong = o;
    wrong.insert(QLatin1String("tool"), 3);
    EXPECT_FALSE(cleanup::decodeReport(wrong));
}

// Whether the files went to the Trash is kept only while true: reports of deleted files, and every
// report stored before the flag was kept, carry no key and read as deleted.
TEST(CleanupReportJson, MovedToTheTrashIsWrittenOnlyWhenTrueAndReadsFalseWhenAbsent)
{
    EXPECT_FALSE(sampleReport().movedToTrash());
    // The sample's flag is false, so this object has no such key; the cases below start from it
    // and add their own value.
    const QJsonObject deleted = objectOf(*cleanup::encode(sampleReport()));
    const struct {
        const char* name;
        QJsonValue stored;        // Undefined: no key
        std::optional<bool> read; // nothing: the report fails
    } cases[] = {
        {"no key", QJsonValue::Undefined, false},
        {"null", QJsonValue::Null, false},
        {"true", true, true},
        {"false", false, false},
        {"text", QStringLiteral("true"), std::nullopt},
        {"number", 1, std::nullopt},
    };
    for (const auto& c : cases) {
        QJsonObject o = deleted;
        if (!c.stored.isUndefined())
            o.insert(QLatin1String("movedToTrash"), c.stored);
        const auto back = cleanup::decodeReport(o);
        // Both must agree on whether there is a report at all. Text and numbers are refused, not
        // converted, so those cases end here and leave nothing more to compare.
        ASSERT_EQ(back.has_value(), c.read.has_value()) << c.name;
        if (!back)
            continue;
        EXPECT_EQ(back->movedToTrash(), *c.read) << c.name;
        // Written back only when true; everything else survives the round trip either way.
        const QJsonObject again = objectOf(*cleanup::encode(*back));
        EXPECT_EQ(again.contains(QLatin1String("movedToTrash")), *c.read) << c.name;
        // toBool() gives false for a missing key, so this line alone could not tell an absent flag
        // from a written false; the check before it does.
        EXPECT_EQ(again.value(QLatin1String("movedToTrash")).toBool(), *c.read) << c.name;
        EXPECT_EQ(cleanup::decodeReport(again)->movedToTrash(), *c.read) << c.name;
        EXPECT_EQ(back->bytesFreed(), sampleReport().bytesFreed()) << c.name;
        EXPECT_EQ(back->itemResults().size(), sampleReport().itemResults().size()) << c.name;
    }
    EXPECT_FALSE(deleted.contains(QLatin1String("movedToTrash")));
    const CleanupReport trashed(QStringLiteral("Large Files"), 2, 300, std::nullopt, test::fixedDate(),
        {.tool = ZirezuvSidebarItem::largeFiles, .movedToTrash = true});
    EXPECT_EQ(objectOf(*cleanup::encode(trashed)).value(QLatin1String("movedToTrash")), QJsonValue(true));
    EXPECT_TRUE(cleanup::decodeReport(*cleanup::encode(trashed))->movedToTrash());
    // The whole list, as the history stores it, keeps each report's own flag.
    const auto list = cleanup::decodeReports(*cleanup::encode(QList<CleanupReport>{trashed, sampleReport()}));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2);
    EXPECT_TRUE(list->at(0).movedToTrash());
    EXPECT_FALSE(list->at(1).movedToTrash());
}

// What a clean-up adds to the space freed: its bytes, never below 0, nothing for the Trash.
TEST(CleanupReport, SpaceFreedLeavesOutFilesMovedToTheTrash)
{
    const auto freed = [](qint64 bytes, bool trashed) {
        return CleanupReport(QStringLiteral("T"), 1, bytes, std::nullopt, test::fixedDate(), {.movedToTrash = trashed}).spaceFreedBytes();
    };
    EXPECT_EQ(freed(300, false), 300);
    EXPECT_EQ(freed(-5, false), 0);
    // Files in the Trash still take up room on the disk, so their 300 bytes count as 0.
    EXPECT_EQ(freed(300, true), 0);
}

TEST(CleanupReportJson, EmptyItemResultsAreStillWritten)
{
    const QByteArray json = *cleanup::encode(CleanupReport(QStringLiteral("T"), 0, 0, std::nullopt, test::fixedDate()));
    // The reader requires this key, so a report whose empty list was left out could not be read
    // back.
    EXPECT_TRUE(objectOf(json).value(QLatin1String("itemResults")).isArray());
}

// Being absent and being null are equally fatal for these nine keys. Adding a key to this list
// would make reports stored without it unreadable, and with them the lists they are in.
TEST(CleanupReportJson, EveryRequiredKeyIsRequired)
{
    const QJsonObject good = objectOf(*cleanup::encode(sampleReport()));
    // The unchanged object has to decode first; otherwise the failures below could have some other
    // cause than the key taken out.
    ASSERT_TRUE(cleanup::decodeReport(good));
    for (const char* key :
        {"id", "toolName", "itemsRemoved", "bytesFreed", "date", "itemResults", "playSound", "showSheet", "postSystemNotification"}) {
        QJsonObject missing = good;
        missing.remove(QLatin1String(key));
        EXPECT_FALSE(cleanup::decodeReport(missing)) << "without " << key;
        QJsonObject null = good;
        null.insert(QLatin1String(key), QJsonValue::Null);
        EXPECT_FALSE(cleanup::decodeReport(null)) << key << " null";
    }
}

// No value is converted to the type wanted: 2.5 is not cut to 2, true is not read as 1, 1 is not
// read as true, and a date written as text is refused because the form stores seconds. QUuid would
// parse the id in braces, so refusing it is up to the reader.
TEST(CleanupReportJson, WrongValuesFailTheWholeReport)
{
    const QJsonObject good = objectOf(*cleanup::encode(sampleReport()));
    const struct {
        const char* key;
        QJsonValue value;
    } cases[] = {
        {"id", QStringLiteral("not-a-uuid")},
        {"id", QStringLiteral("{00000000-0000-0000-0000-000000000000}")},
        {"id", 5},
        {"toolName", 5},
        {"itemsRemoved", QStringLiteral("2")},
        {"itemsRemoved", 2.5},
        {"bytesFreed", true},
        {"detail", 3},
        {"date", QStringLiteral("2026-01-01T00:00:00Z")},
        {"estimatedBytes", QStringLiteral("8")},
        {"itemResults", QJsonObject()},
        {"playSound", 1},
        {"showSheet", QStringLiteral("true")},
        {"postSystemNotification", QJsonValue::Null},
    };
    for (const auto& c : cases) {
        QJsonObject bad = good;
        bad.insert(QLatin1String(c.key), c.value);
        // The value is wrapped in an object for the message, because a QJsonDocument holds an
        // object or an array and not a bare value.
        EXPECT_FALSE(cleanup::decodeReport(bad)) << c.key << " = " << bytesOf(QJsonObject{{QStringLiteral("v"), c.value}}).toStdString();
    }
}

// One bad value in one item makes the whole report fail; the item is not skipped and the rest is
// not kept. The optional detail is checked too: it may be missing, but false is refused.
TEST(CleanupReportJson, ItemResultValuesAreChecked)
{
    const QJsonObject good = objectOf(*cleanup::encode(sampleReport()));
    const struct {
        const char* key;
        QJsonValue value; // Undefined removes the key
    } cases[] = {
        {"status", QStringLiteral("Removed")},
        {"status", QStringLiteral("deleted")},
        {"status", QJsonValue::Undefined},
        {"path", QJsonValue::Undefined},
        {"path", 7},
        {"id", QStringLiteral("abc")},
        {"detail", false},
    };
    for (const auto& c : cases) {
        QJsonObject report = good;
        QJsonArray items = report.value(QLatin1String("itemResults")).toArray();
        QJsonObject item = items.at(0).toObject();
        if (c.value.isUndefined())
            item.remove(QLatin1String(c.key));
        else
            item.insert(QLatin1String(c.key), c.value);
        // toArray() and toObject() gave copies, so the changed item has to go back into the list
        // and the list into the report; without this the report decoded would still be the good
        // one.
        items.replace(0, item);
        report.insert(QLatin1String("itemResults"), items);
        EXPECT_FALSE(cleanup::decodeReport(report)) << c.key;
    }
}

TEST(CleanupReportJson, ReadersIgnoreUnknownKeysAndKeyOrder)
{
    QJsonObject o = objectOf(*cleanup::encode(sampleReport()));
    o.insert(QLatin1String("futureField"), QStringLiteral("x"));
    const QByteArray reordered = bytesOf(o); // QJsonObject writes keys sorted
    const auto r = cleanup::decodeReport(reordered);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->toolName(), QStringLiteral("Caches"));
    // Lower-case UUIDs are UUIDs too.
    o.insert(QLatin1String("id"), o.value(QLatin1String("id")).toString().toLower());
    EXPECT_TRUE(cleanup::decodeReport(o));
}

TEST(CleanupReportJson, ListsAreReadAllOrNothing)
{
    const QList<CleanupReport> reports{sampleReport(QStringLiteral("A")), sampleReport(QStringLiteral("B"))};
    const QByteArray json = *cleanup::encode(reports);
    const auto back = cleanup::decodeReports(json);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2);
    EXPECT_EQ((*back)[0].toolName(), QStringLiteral("A"));
    EXPECT_EQ((*back)[1].toolName(), QStringLiteral("B"));

    QJsonArray array = QJsonDocument::fromJson(json).array();
    QJsonObject second = array.at(1).toObject();
    // Takes a required key from the second report only. The first is still good, but the list is
    // refused as a whole, so a caller gets every report or none.
    second.remove(QLatin1String("playSound"));
    array.replace(1, second);
    EXPECT_FALSE(cleanup::decodeReports(QJsonDocument(array).toJson()));

    // An array whose element is no object, a top level that is no array, and text that breaks off:
    // each gives no list. The empty array below is different, a valid list of length 0.
    EXPECT_FALSE(cleanup::decodeReports("[1]"));
    EXPECT_FALSE(cleanup::decodeReports("{}"));
    EXPECT_FALSE(cleanup::decodeReports("[{\"id\":"));
    EXPECT_EQ(cleanup::decodeReports("[]")->size(), 0);
}

// An invalid date has no number of seconds to write, so encoding gives nothing. In a list, one
// such report stops the encoding of the others as well. A caller may therefore dereference the
// result of encode() only if the dates are known to be valid.
TEST(CleanupReportJson, AnInvalidDateCannotBeEncoded)
{
    const CleanupReport r(QStringLiteral("T"), 0, 0, std::nullopt, QDateTime());
    EXPECT_FALSE(cleanup::encode(r));
    EXPECT_FALSE(cleanup::encode(QList<CleanupReport>{sampleReport(), r}));
}

TEST(CleanupDidFinish, CarriesTheReportAndIgnoresOtherObjects)
{
    NotificationCenter center;
    std::vector<std::optional<CleanupReport>> seen;
    // The observer runs within the post itself, so `seen` can be checked right after the two calls
    // without waiting.
    const ObserverHandle h(center, center.addObserver(NoticeName::cleanupDidFinish, [&](const NotificationCenter::Notification& n) {
        seen.push_back(cleanup::reportOf(n.object));
    }));
    const CleanupReport r = sampleReport();
    cleanup::postDidFinish(center, r);
    // The same notice with another kind of object: the observer is still called, and reportOf()
    // answers with nothing, so observers have to test the result before using it.
    center.post(NoticeName::cleanupDidFinish, QStringLiteral("not a report"));
    ASSERT_EQ(seen.size(), 2u);
    ASSERT_TRUE(seen[0]);
    EXPECT_EQ(seen[0]->id(), r.id());
    EXPECT_EQ(seen[0]->itemResults().size(), 2);
    EXPECT_FALSE(seen[1]);
}

// Only a stored false keeps a tool's report back: a switch never written, or written as text or a
// number by another version, still reports.
TEST(CleanupDidFinish, FinalReportGate)
{
    const std::pair<QVariant, bool> cases[] = {
        {QVariant(), true},
        {true, true},
        {false, false},
        {QStringLiteral("false"), true},
        {0, true},
    };
    for (const auto& [stored, allowed] : cases) {
        Defaults d;
        // The first case is a switch that was never written, so the key is left out altogether.
        if (stored.isValid())
            d.setValue(QStringLiteral("toolFinalReport"), stored);
        EXPECT_EQ(cleanup::finalReportAllowed(d, QStringLiteral("toolFinalReport")), allowed) << stored.toString().toStdString();
    }
}

TEST(CleanupReportJson, ALoneSurrogateIsWrittenAsTheReplacementCharacter)
{
    // A high surrogate without its partner is not a character and has no UTF-8 form. It is
    // replaced by U+FFFD on encoding while the text on both sides of it stays, so such a name can
    // be stored but does not come back equal to what was given.
    const QString broken = QStringLiteral("/tmp/x") + QChar(0xD800) + QStringLiteral("y");
    const CleanupReport r(broken, 0, 0, std::nullopt, test::fixedDate());
    const auto back = cleanup::decodeReport(*cleanup::encode(r));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toolName(), QStringLiteral("/tmp/x\uFFFDy"));
}
