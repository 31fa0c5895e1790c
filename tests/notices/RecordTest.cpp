// The notice record's JSON form, both ways.
#include "notices/NoticeRecord.h"

#include "support/TestEnvironment.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace sz::test {
namespace {

// The value is fixed in UTC, so an expected date doesn't move with the time zone of the machine
// that runs the test. Seconds and milliseconds may be left out: utc(2026, 8, 13, 10, 15) is
// 10:15:00.000.
QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

// Three results have to be told apart: nullopt when the input isn't a JSON array, an empty list
// for an empty array, and otherwise the records that could be read. The skipped pointer may stay
// null when a test doesn't look at the number of dropped records.
std::optional<QList<AppNotice>> decode(const QByteArray& json, const Clock& clock, int* skipped = nullptr)
{
    return notices::decodeNoticeList(json, clock, skipped);
}

// The kind of JSON value decides. A string must be a full date and time with a zone, and one that
// isn't leaves the record in the list without a date. A number counts seconds from 2001-01-01
// 00:00 UTC. Anything else, or no key at all, takes the clock's time.
TEST(NoticeRecord, CreatedAtIsAnInternetDateWithOrWithoutFractionANumberOrNow)
{
    FakeClock clock(utc(2026, 9, 1, 8, 0));
    struct Case {
        const char* json; // the value of "createdAt", or nothing for a missing key
        std::optional<QDateTime> expected;
    };
    const std::optional<QDateTime> now = clock.now();
    // The zone offset is taken off: 12:15:30.125 at +02:00 is 10:15:30.125 UTC. For numbers, 1.5
    // is one second and 500 ms after the start of 2001, and -86400 is one day before it,
    // 2000-12-31.
    const Case cases[] = {
        {R"("2026-08-13T10:15:30Z")", utc(2026, 8, 13, 10, 15, 30)},
        {R"("2026-08-13T10:15:30.5Z")", utc(2026, 8, 13, 10, 15, 30, 500)},
        {R"("2026-08-13T12:15:30.125+02:00")", utc(2026, 8, 13, 10, 15, 30, 125)},
        {R"("2026-08-13 10:15")", std::nullopt},
        {R"("2026-08-13")", std::nullopt},
        {R"("")", std::nullopt},
        {"0", utc(2001, 1, 1, 0, 0)},
        {"1.5", utc(2001, 1, 1, 0, 0, 1, 500)},
        {"-86400", utc(2000, 12, 31, 0, 0)},
        {"true", now},
        {"null", now},
        {"{}", now},
        {nullptr, now},
    };
    for (const Case& c : cases) {
        // A null pointer leaves the key out altogether, which is a different input from the JSON
        // literal null that the table also holds. The other values are pasted in as raw JSON, so
        // strings in the table bring their own quotes.
        const QByteArray json = c.json ? QByteArray(R"([{"id":"n","title":"T","createdAt":)") + c.json + "}]"
                                       : QByteArray(R"([{"id":"n","title":"T"}])");
        const auto list = decode(json, clock);
        ASSERT_TRUE(list && list->size() == 1) << json.constData();
        // Both sides are optionals, so a nullopt case passes only if the record has no date at
        // all. The size check before it has already shown that the unreadable date didn't cost the
        // record its place.
        EXPECT_EQ(list->at(0).createdAt, c.expected) << json.constData();
    }
    // A missing date is the time of decoding: a minute later, a minute later.
    clock.advance(60);
    EXPECT_EQ(decode(R"([{"id":"n","title":"T"}])", clock)->at(0).createdAt, now->addSecs(60));
}

// The match is exact, letter case included: "system" is recognised, while "System", an unknown
// word, a number, null and a missing key become an announcement.
TEST(NoticeRecord, TypeFallsBackToAnnouncementAndNeverFailsTheRecord)
{
    FakeClock clock;
    const std::pair<const char*, NoticeType> cases[] = {
        {R"("system")", NoticeType::system},
        {R"("suggestionAccepted")", NoticeType::suggestionAccepted},
        {R"("announcement")", NoticeType::announcement},
        {R"("update")", NoticeType::announcement},
        {R"("System")", NoticeType::announcement},
        {"5", NoticeType::announcement},
        {"null", NoticeType::announcement},
    };
    for (const auto& [value, type] : cases) {
        const auto list = decode(QByteArray(R"([{"id":"n","title":"T","type":)") + value + "}]", clock);
        ASSERT_TRUE(list && list->size() == 1) << value;
        EXPECT_EQ(list->at(0).type, type) << value;
    }
    EXPECT_EQ(decode(R"([{"id":"n","title":"T"}])", clock)->at(0).type, NoticeType::announcement);
}

// The bad record stands between two good ones, so the test shows that decoding goes on after a
// failure and keeps the order of the rest. The drop has to show up twice, in the skipped count and
// as one diagnostic line.
TEST(NoticeRecord, ABadRecordDropsOnlyItselfWithALine)
{
    FakeClock clock;
    CapturedDiagnostics lines;
    // The id and title must be there as strings. Description, targetApps and priority may be
    // missing, but a value of the wrong type fails the record, and one number among the targetApps
    // is enough for that.
    const char* bad[] = {
        R"({"id":"bad","title":"T","description":5})",
        R"({"title":"T"})",
        R"({"id":7,"title":"T"})",
        R"({"id":"bad","title":null})",
        R"({"id":"bad","title":"T","targetApps":["zirezuv",1]})",
        R"({"id":"bad","title":"T","targetApps":"zirezuv"})",
        R"({"id":"bad","title":"T","priority":true})",
        R"("not an object")",
    };
    for (const char* record : bad) {
        // The capture lasts for the whole loop, so without this the check for a single line would
        // fail from the second record on.
        lines.clear();
        // Starts at a number that can't be a count, so the later check for 1 proves that decoding
        // wrote it.
        int skipped = -1;
        const QByteArray json = QByteArray(R"([{"id":"a","title":"A"},)") + record + R"(,{"id":"b","title":"B","description":null}])";
        const auto list = decode(json, clock, &skipped);
        ASSERT_TRUE(list) << record;
        ASSERT_EQ(list->size(), 2) << record;
        EXPECT_EQ(list->at(0).id, QStringLiteral("a"));
        EXPECT_EQ(list->at(1).id, QStringLiteral("b"));
        EXPECT_FALSE(list->at(1).description.has_value()) << "a null description is absent, not a failure";
        EXPECT_EQ(skipped, 1) << record;
        ASSERT_EQ(lines.lines().size(), 1) << record;
        EXPECT_TRUE(lines.lines().at(0).startsWith(QStringLiteral("🔔 [Sorvana Notices] "))) << lines.lines().at(0).toStdString();
        // Positions count from one: the bad record is at index 1 of the array and is reported as
        // 2.
        EXPECT_TRUE(lines.lines().at(0).contains(QStringLiteral("2"))) << "names the record's position";
    }
    // Not an array at all is no list; an empty array is an empty list.
    for (const char* json : {R"({"id":"a","title":"A"})", "garbage", ""})
        EXPECT_FALSE(decode(json, clock).has_value()) << json;
    // This has to come first, because the next line dereferences the optional without a check of
    // its own.
    ASSERT_TRUE(decode("[]", clock));
    EXPECT_TRUE(decode("[]", clock)->isEmpty());
}

// An empty optional leaves its key out and isn't written as null. The full record carries quotes,
// a line break and characters outside ASCII, so the way back also proves the escaping and the
// encoding.
TEST(NoticeRecord, EncodingWritesOnlyWhatIsPresentAndReadsBackEqual)
{
    FakeClock clock;
    AppNotice bare{
        QStringLiteral("n1"), QStringLiteral("Hi"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, NoticeType::announcement};
    const QJsonObject o = QJsonDocument::fromJson(notices::encodeNotice(bare)).object();
    // QJsonObject gives its keys in sorted order, so the expected list is alphabetical, whatever
    // order the encoder wrote them in.
    EXPECT_EQ(o.keys(), (QStringList{"id", "title", "type"}));
    EXPECT_EQ(o.value("type").toString(), QStringLiteral("announcement"));

    AppNotice full{QStringLiteral("n2"), QStringLiteral("Olá \"x\"\n"), QStringLiteral("Body ✓"), QStringList{"zirezuv", "manager"},
        QStringLiteral("high"), utc(2026, 8, 13, 10, 15, 30, 125), NoticeType::suggestionAccepted};
    const QJsonObject f = QJsonDocument::fromJson(notices::encodeNotice(full)).object();
    // The date is written as seconds from the start of 2001 in UTC. 9355 days of 86400 seconds are
    // 808272000, 10:15:30 adds 36930, and 125 ms is the fraction .125.
    EXPECT_DOUBLE_EQ(f.value("createdAt").toDouble(), 808308930.125);
    const auto back = decode(notices::encodeNoticeList({full, bare}), clock);
    ASSERT_TRUE(back && back->size() == 2);
    // Compares whole records, date included. The milliseconds survive because .125 has an exact
    // binary form.
    EXPECT_EQ(back->at(0), full);
    // Without a date it comes back with the time of decoding.
    EXPECT_EQ(back->at(1).createdAt, clock.now());
}

// A description counts when something other than white space is in it. The line separator U+2028
// is white space here too, and blanks around real text do no harm.
TEST(NoticeRecord, DescriptionAndEquality)
{
    const std::pair<std::optional<QString>, bool> cases[] = {
        {std::nullopt, false},
        {QString(), false},
        {QStringLiteral(" \n\t\r\n "), false},
        {QStringLiteral("\u2028"), false},
        {QStringLiteral("  x "), true},
    };
    for (const auto& [description, has] : cases) {
        AppNotice n{
            QStringLiteral("n"), QStringLiteral("T"), description, std::nullopt, std::nullopt, std::nullopt, NoticeType::announcement};
        EXPECT_EQ(notices::hasDescription(n), has) << description.value_or(QStringLiteral("<none>")).toStdString();
    }
    AppNotice a{
        QStringLiteral("n"), QStringLiteral("T"), std::nullopt, std::nullopt, QStringLiteral("high"), std::nullopt, NoticeType::system};
    // The copy differs in one optional field while the id stays the same, which shows that
    // equality looks past the id.
    AppNotice b = a;
    b.priority = std::nullopt;
    EXPECT_NE(a, b);
    EXPECT_EQ(a.id, b.id);
}

} // namespace
} // namespace sz::test
