/*
 * Exercises the old-file finder: the old:: functions for limits, cut-offs, types, sorting, filters
 * and titles are called directly, and OldFilesManager runs scans and removals against
 * FinderFixture. A file's date puts it in an age category and its extension gives its type; the
 * manager keeps a full list beside the filtered one it shows. Manager tests fill queries->results
 * before startScan, wait for the scan, then select and clean, because both stages end
 * asynchronously. Wording depends on the appLanguage setting, so tests that compare texts set it
 * first through ScopedDefaults.
 */
#include "FinderFixture.h"
#include "core/Localized.h"
#include "tools/files/FinderEngine.h"
#include "tools/files/OldFilesManager.h"

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::files;
using sz::test::FinderFixture;

namespace {

TEST(OldFilesEngine, ThresholdAndAgeLimits)
{
    // Stored sizes count MiB. Unset and 0 give the 50 MiB default, 1 to 5 give 5 MiB (5242880
    // bytes), and 6 is the first value taken as it stands, 6 * 1048576 = 6291456.
    const std::vector<std::pair<std::optional<qint64>, qint64>> sizes = {
        {std::nullopt, 52428800}, {0, 52428800}, {1, 5242880}, {3, 5242880}, {5, 5242880}, {6, 6291456}, {200, 209715200}};
    for (const auto& [stored, bytes] : sizes)
        EXPECT_EQ(old::thresholdBytes(stored), bytes) << stored.value_or(-1);
    struct Case {
        std::optional<qint64> o, v;
        int oldMonths, veryOldMonths;
    };
    // Unset, zero or negative months fall back to 6 for old and 12 for very old. After that, very
    // old must exceed old by at least one month: {12, 6} becomes {12, 13} and {3, 3} becomes {3,
    // 4}, while {2, 5} is kept.
    const Case ages[] = {{std::nullopt, std::nullopt, 6, 12}, {0, 0, 6, 12}, {12, 6, 12, 13}, {3, 3, 3, 4}, {-1, 24, 6, 24}, {2, 5, 2, 5}};
    for (const Case& c : ages) {
        const auto l = old::ageLimits(c.o, c.v);
        EXPECT_EQ(l.oldMonths, c.oldMonths);
        EXPECT_EQ(l.veryOldMonths, c.veryOldMonths);
    }
}

TEST(OldFilesEngine, CutOffsFollowTheCalendarAndTheExactSecond)
{
    // The 31st is chosen because the target months lack that day. One month back lands on 28
    // February 2025 and thirteen months back on 29 February 2024; the time of day is kept to the
    // second.
    const QDateTime now(QDate(2025, 3, 31), QTime(14, 30, 5), Qt::LocalTime);
    const auto cut = old::cutOffs(now, {1, 13});
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->old, QDateTime(QDate(2025, 2, 28), QTime(14, 30, 5), Qt::LocalTime));
    EXPECT_EQ(cut->veryOld, QDateTime(QDate(2024, 2, 29), QTime(14, 30, 5), Qt::LocalTime)); // leap year
    const auto year = old::cutOffs(QDateTime(QDate(2025, 1, 15), QTime(0, 0), Qt::LocalTime), {1, 12});
    EXPECT_EQ(year->old.date(), QDate(2024, 12, 15)); // month overflow carries into the year
    struct Case {
        QDateTime changed;
        std::optional<OldFileCategoryType> group;
    };
    // A file has to be strictly earlier than a cut-off to pass it. One changed exactly at the old
    // cut-off belongs to no group, one second earlier it is old, and exactly at the very old
    // cut-off it is still only old.
    const Case cases[] = {
        {cut->old, std::nullopt},
        {cut->old.addSecs(1), std::nullopt},
        {cut->old.addSecs(-1), OldFileCategoryType::old},
        {cut->veryOld, OldFileCategoryType::old},
        {cut->veryOld.addSecs(-1), OldFileCategoryType::veryOld},
        {cut->veryOld.addYears(-5), OldFileCategoryType::veryOld},
    };
    for (const Case& c : cases)
        EXPECT_EQ(old::classify(c.changed, *cut), c.group) << c.changed.toString(Qt::ISODate).toStdString();
}

TEST(OldFilesEngine, TypesByExtension)
{
    // The types differ from the large-file kinds: images and audio have their own, "app" counts as
    // an installer, and a text file is a document here but others there.
    const std::vector<std::pair<const char*, OldFileType>> cases = {
        {"clip.MP4", OldFileType::videos},
        {"archive.tar.gz", OldFileType::archives},
        {"README", OldFileType::others},
        {"Tool.app", OldFileType::installers},
        {"x.rpm", OldFileType::installers},
        {"x.heic", OldFileType::images},
        {"a.FLAC", OldFileType::audio},
        {"n.txt", OldFileType::documents},
        {"b.rtf", OldFileType::documents},
        {"z.bin", OldFileType::others},
        // Fault: kinds came from short lists of extensions, so this system's office files and
        // common pictures and sounds fell under "Other". They come from the shared MIME database.
        {"talk.odp", OldFileType::documents},
        {"scan.tif", OldFileType::images},
        {"voice.opus", OldFileType::audio},
        {"song.ogg", OldFileType::audio},
        {"pic.TIFF", OldFileType::images},
    };
    for (const auto& [name, type] : cases)
        EXPECT_EQ(old::fileType(QString::fromUtf8(name)), type) << name;
}

// Each extension the old-file types are defined by lands in its type, whatever its case.
TEST(OldFilesEngine, EveryExtensionOfTheTypesTableLandsInItsType)
{
    const std::vector<std::pair<OldFileType, QStringList>> table = {
        {OldFileType::videos, {"mp4", "mkv", "avi", "mov", "wmv", "flv", "webm"}},
        {OldFileType::installers, {"dmg", "pkg", "iso", "app"}},
        {OldFileType::archives, {"zip", "rar", "tar", "gz", "7z"}},
        {OldFileType::documents, {"pdf", "doc", "docx", "xls", "xlsx", "ppt", "pptx", "pages", "numbers", "key", "txt", "rtf"}},
        {OldFileType::images, {"jpg", "jpeg", "png", "gif", "heic", "webp", "tiff", "bmp", "svg"}},
        {OldFileType::audio, {"mp3", "m4a", "aac", "wav", "aiff", "flac", "ogg"}},
        {OldFileType::others, {"bin", "dat"}},
    };
    // Each extension is tried in lower and in upper case, for example "file.heic" and "FILE.HEIC".
    // A failure prints the type that was returned, since the loop alone would not show which table
    // entry went wrong.
    for (const auto& [type, extensions] : table)
        for (const QString& e : extensions)
            for (const QString& name : {QStringLiteral("file.") + e, QStringLiteral("FILE.") + e.toUpper()})
                EXPECT_EQ(old::fileType(name), type) << name.toStdString() << " is " << rawValue(old::fileType(name)).toStdString();
}

// The type comes from the name through old::fileType, so filter tests rest on the real typing. The
// item's own age group is fixed to old, even where a test places it in a very old category.
OldFileItem oi(const char* name, qint64 size, qint64 secs, const char* folder = "/h")
{
    const QString n = QString::fromUtf8(name);
    return OldFileItem{QUuid::createUuid(), QString::fromUtf8(folder) + '/' + n, n, size, QDateTime::fromSecsSinceEpoch(secs), false,
        OldFileCategoryType::old, old::fileType(n)};
}

QStringList names(const QList<OldFileItem>& items)
{
    QStringList out;
    for (const auto& i : items)
        out << i.name;
    return out;
}

TEST(OldFilesEngine, TheSixSortsAreStable)
{
    // The ties are deliberate: Banana and report share size 20, while report and Report share the
    // time 200 and differ only in case. Tied items must keep this input order in both directions,
    // so report stays before Report under nameDesc too, and a descending sort cannot be a reversed
    // ascending one.
    const QList<OldFileItem> items = {
        oi("Banana.pdf", 20, 300), oi("apple.pdf", 10, 100), oi("report.pdf", 20, 200), oi("Report.pdf", 5, 200)};
    const std::vector<std::pair<OldFilesSortOption, QStringList>> cases = {
        {OldFilesSortOption::sizeDesc, {"Banana.pdf", "report.pdf", "apple.pdf", "Report.pdf"}},
        {OldFilesSortOption::sizeAsc, {"Report.pdf", "apple.pdf", "Banana.pdf", "report.pdf"}},
        {OldFilesSortOption::nameAsc, {"apple.pdf", "Banana.pdf", "report.pdf", "Report.pdf"}},
        {OldFilesSortOption::nameDesc, {"report.pdf", "Report.pdf", "Banana.pdf", "apple.pdf"}},
        {OldFilesSortOption::dateDesc, {"Banana.pdf", "report.pdf", "Report.pdf", "apple.pdf"}},
        {OldFilesSortOption::dateAsc, {"apple.pdf", "report.pdf", "Report.pdf", "Banana.pdf"}},
    };
    for (const auto& [sort, expected] : cases)
        EXPECT_EQ(names(old::sorted(items, sort)), expected) << rawValue(sort).toStdString();
}

TEST(OldFilesEngine, FiltersByAgeTypeAndSearch)
{
    sz::test::ScopedDefaults sd;
    sd->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    // Four files, two of them images, spread over both categories. Only c.pdf has "documents" in
    // its path and only "d e.png" contains a space, which gives the searches below their counts of
    // one.
    OldFileCategory veryOld{QUuid::createUuid(), OldFileCategoryType::veryOld, {oi("a.mov", 10, 1), oi("b.png", 5, 1)}};
    OldFileCategory oldC{QUuid::createUuid(), OldFileCategoryType::old, {oi("c.pdf", 7, 2, "/h/Documents"), oi("d e.png", 3, 2)}};
    const QList<OldFileCategory> all = {veryOld, oldC};
    // Adds up the files of the categories that survive the filter. Fields not named in the braces
    // keep their defaults, and the first check shows that those narrow nothing.
    auto count = [&](old::Filters f) {
        int n = 0;
        for (const auto& c : old::applyFilters(all, f))
            n += c.items.size();
        return n;
    };
    EXPECT_EQ(count({}), 4);
    EXPECT_EQ(count({.fileType = QStringLiteral("images")}), 2);
    EXPECT_EQ(count({.fileType = QStringLiteral("Images")}), 0);  // a display text is not a stored value
    EXPECT_EQ(count({.search = QStringLiteral("documents")}), 1); // the path is searched too
    EXPECT_EQ(count({.search = QStringLiteral(" ")}), 1);         // a space is a search
    // The age filter accepts more than one text for the same group; each of these leaves the very
    // old category alone.
    for (const char* v : {"Muito Antigos", "Very Old"})
        EXPECT_EQ(old::applyFilters(all, {.ageGroup = QString::fromUtf8(v)}).size(), 1) << v;
    // "Antigos" is also part of "Muito Antigos". The very old category comes first in the list, so
    // a match on part of the text would put the wrong type at index 0.
    EXPECT_EQ(old::applyFilters(all, {.ageGroup = QStringLiteral("Antigos")})[0].type, OldFileCategoryType::old);
    // An unknown age text narrows nothing, unlike an unknown file type, which above leaves no file
    // at all.
    EXPECT_EQ(old::applyFilters(all, {.ageGroup = QStringLiteral("whatever")}).size(), 2);
    // A category left without files is dropped from the result, not returned empty.
    const auto onlyImagesOld = old::applyFilters({oldC}, {.fileType = QStringLiteral("videos")});
    EXPECT_TRUE(onlyImagesOld.isEmpty());
}

// The stored type filter survives a change of language.
TEST(OldFilesEngine, TypeFilterKeepsWorkingAfterALanguageChange)
{
    OldFileCategory c{QUuid::createUuid(), OldFileCategoryType::old, {oi("a.png", 1, 1), oi("b.mov", 1, 1)}};
    sz::test::ScopedDefaults sd;
    // The filter holds the raw value "images", which is the same in each language. b.mov is there
    // to show that the filter still narrows and has not fallen back to showing everything.
    for (const char* lang : {"en", "de", "ja"}) {
        sd->setString(QStringLiteral("appLanguage"), QString::fromLatin1(lang));
        const auto shown = old::applyFilters({c}, {.fileType = QStringLiteral("images")});
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(names(shown[0].items), QStringList{"a.png"});
    }
}

// Fault: a typed minimum below the tool's own was raised without a word. The note names the
// minimum in the interface language, as the byte counts are written, and only when it was raised.
TEST(FinderScreenRules, TheMinimumSizeNoteNamesTheMinimumWhenAValueWasRaised)
{
    sz::test::ScopedDefaults d;
    // The first four rows take the allowed value from the clamp functions, which ties the note to
    // the correction itself: 2 is raised to 5 for old files and 9 to 10 for large ones. Where
    // typed and allowed are equal, the note is empty.
    const struct {
        const char* language;
        int typed;
        int allowed;
        const char* note;
    } cases[] = {
        {"en", 2, old::clampedThreshold(2), "The minimum is 5 MB."},
        {"en", 9, large::clampedThreshold(9), "The minimum is 10 MB."},
        {"en", 5, old::clampedThreshold(5), ""},
        {"en", 200, large::clampedThreshold(200), ""},
        {"de", 2, 5, "Das Minimum ist 5 MB."},
        {"ru", 2, 5, "Минимум — 5 МБ."},
        {"fr", 3, 5, "Le minimum est de 5 Mo."},
        {"ja", 4, 5, "最小値は5 MBです。"},
    };
    for (const auto& c : cases) {
        d->setString(QStringLiteral("appLanguage"), QString::fromLatin1(c.language));
        EXPECT_EQ(minimumSizeNotice(c.typed, c.allowed), QString::fromUtf8(c.note)) << c.language << " " << c.typed;
    }
}

// The settings sheet's corrections, each as the user would type the value.
TEST(OldFilesScreenRules, SettingsCorrections)
{
    const std::pair<int, int> sizes[] = {{3, 5}, {4, 5}, {5, 5}, {0, 5}, {-2, 5}, {200, 200}};
    for (const auto& [typed, stored] : sizes)
        EXPECT_EQ(old::clampedThreshold(typed), stored) << typed;
    // The typed number goes into the field that editsOld picks, and the other field keeps its
    // earlier value. The result holds both fields, since one edit can move the other.
    struct Case {
        int oldMonths, veryOldMonths, typed;
        bool editsOld;
        old::MonthSettings after;
    };
    // Editing old pushes very old ahead of it when needed: 12 typed beside 12 gives {12, 13}, and
    // 0 is first raised to 1. Editing very old never moves old; a number that is too small is
    // raised instead, so 4 beside an old of 6 becomes 7.
    const Case cases[] = {
        {6, 12, 12, true, {12, 13}},
        {6, 12, 1, true, {1, 12}},
        {6, 12, 0, true, {1, 12}},
        {6, 12, 24, true, {24, 25}},
        {6, 12, 4, false, {6, 7}},
        {6, 12, 6, false, {6, 7}},
        {6, 12, 7, false, {6, 7}},
        {6, 12, 30, false, {6, 30}},
        // The fields' bound: "very old" can always be one month more than "old".
        {6, 12, 20000, true, {old::kMaxMonths - 1, old::kMaxMonths}},
        {6, 12, 20000, false, {6, old::kMaxMonths}},
    };
    for (const Case& c : cases) {
        const auto got = c.editsOld ? old::afterOldMonthsEdit(c.typed, c.veryOldMonths) : old::afterVeryOldMonthsEdit(c.oldMonths, c.typed);
        EXPECT_EQ(got, c.after) << c.typed << (c.editsOld ? " old" : " very old");
    }
}

TEST(OldFilesScreenRules, CategoryTitlesCarryTheThresholdOfTheSettings)
{
    sz::test::ScopedDefaults sd;
    sd->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    // From twelve months on the text counts in years. Whole years are written out, while a
    // remainder switches to the short units: 13 = 12 + 1 gives "1 yr 1 mo" and 30 = 24 + 6 gives
    // "2 yr 6 mo".
    const std::pair<qint64, const char*> ages[] = {{6, "More Than 6 Months"}, {11, "More Than 11 Months"}, {12, "More Than 1 Year"},
        {1, "More Than 1 Month"}, {0, "More Than 0 Months"}, {13, "More Than 1 yr 1 mo"}, {18, "More Than 1 yr 6 mo"},
        {24, "More Than 2 Years"}, {30, "More Than 2 yr 6 mo"}};
    for (const auto& [months, text] : ages)
        EXPECT_EQ(old::ageThresholdText(months), QString::fromUtf8(text)) << months;
    struct Case {
        OldFileCategoryType type;
        qint64 oldMonths, veryOldMonths;
        const char* title;
    };
    // Titles use corrected months: old 0 reads as 1 month, and very old 12 beside old 12 reads as
    // 13. In the last row very old becomes 2147483647 + 1 = 2147483648 months, which is 178956970
    // years and 8 months; the sum needs more than 32 bits.
    const Case titles[] = {
        {OldFileCategoryType::veryOld, 6, 12, "Very Old (More Than 1 Year)"},
        {OldFileCategoryType::old, 6, 12, "Old (More Than 6 Months)"},
        {OldFileCategoryType::veryOld, 12, 12, "Very Old (More Than 1 yr 1 mo)"},
        {OldFileCategoryType::veryOld, 12, 24, "Very Old (More Than 2 Years)"},
        {OldFileCategoryType::old, 1, 12, "Old (More Than 1 Month)"},
        {OldFileCategoryType::old, 0, 12, "Old (More Than 1 Month)"},
        {OldFileCategoryType::veryOld, std::numeric_limits<int>::max(), 3, "Very Old (More Than 178956970 yr 8 mo)"},
    };
    for (const Case& c : titles)
        EXPECT_EQ(old::categoryTitle(c.type, c.oldMonths, c.veryOldMonths), QString::fromUtf8(c.title)) << c.title;
    sd->setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
    EXPECT_EQ(old::categoryTitle(OldFileCategoryType::old, 6, 12), QStringLiteral("Alt (Älter als 6 Monate)"));
}

struct OldManagerTest : ::testing::Test {
    FinderFixture f;
    // The extra minute puts the date clearly before a cut-off of the same number of months,
    // because a date equal to the cut-off does not count as past it.
    QDateTime ago(int months) { return QDateTime::currentDateTime().addMonths(-months).addSecs(-60); }
};

TEST_F(OldManagerTest, ScanGroupsByAgeAndCancelPublishesNothing)
{
    f.defaults.setInt(QStringLiteral("oldFilesThresholdMB"), 3);
    // With the default limits of 6 and 12 months, 24 and 30 months are very old, 7 is old and 1 is
    // left out. "Library" is excluded while "library" is not, so the published total is 100 + 200
    // + 50 = 350.
    f.queries->results = {f.ghost("a.mov", 100, ago(24)), f.ghost("b.zip", 200, ago(7)), f.ghost("new.mov", 300, ago(1)),
        f.ghost("Library/x.mov", 400, ago(30)), f.ghost("library/y.mov", 50, ago(30))};
    OldFilesManager m(f.services());
    m.startScan();
    ASSERT_TRUE(FinderFixture::waitFor([&] { return m.hasScanned(); }));
    EXPECT_EQ(f.queries->requests[0].minSizeBytes, 5242880);
    ASSERT_EQ(m.allCategories().size(), 2);
    EXPECT_EQ(m.allCategories()[0].type, OldFileCategoryType::veryOld);
    EXPECT_EQ(names(m.allCategories()[0].items), (QStringList{"a.mov", "y.mov"}));
    EXPECT_EQ(names(m.allCategories()[1].items), QStringList{"b.zip"});
    m.setSelectedFileType(QStringLiteral("archives"));
    m.applyFilters();
    EXPECT_EQ(m.totalBytes(), 350); // counts what the filter hides

    f.queries->finishOnStart = false;
    // The second manager shares the fixture, so the count of started queries goes on from the
    // first scan and reaches 2. With finishOnStart off, the cancel can be placed after gathering
    // but before publication.
    OldFilesManager n(f.services());
    n.startScan();
    ASSERT_TRUE(FinderFixture::waitFor([&] { return f.queries->started == 2; }));
    f.queries->last->finishNow(); // gathered and processed; the publication waits its turn
    n.cancelScan();
    FinderFixture::spin(100);
    EXPECT_FALSE(n.hasScanned());
    EXPECT_TRUE(n.allCategories().isEmpty());
}

TEST_F(OldManagerTest, RemovalCountsFailuresUnlocksAndReports)
{
    // One file is very old and three are old. c.pdf has no file behind it and d.txt is rewritten
    // with another size before cleaning, so two removals succeed, freeing 100 + 200 bytes, and two
    // fail.
    const auto a = f.file("a.mov", 100, ago(24));
    const auto b = f.file("b.png", 200, ago(7));
    const auto gone = f.ghost("c.pdf", 300, ago(8));
    const auto changed = f.file("d.txt", 50, ago(9));
    f.queries->results = {a, b, gone, changed};
    OldFilesManager m(f.services());
    m.startScan();
    ASSERT_TRUE(FinderFixture::waitFor([&] { return m.hasScanned(); }));
    for (const auto& c : m.categories())
        m.setCategorySelected(c.id.toString(QUuid::WithoutBraces), true);
    f.file("d.txt", 60, ago(9)); // changed after the scan
    m.clean();
    ASSERT_TRUE(FinderFixture::waitFor([&] { return !m.isCleaning(); }));
    ASSERT_EQ(f.reports.size(), 1);
    EXPECT_EQ(f.reports[0].itemsRemoved(), 2);
    EXPECT_EQ(f.reports[0].bytesFreed(), 300);
    ASSERT_EQ(m.lastCleanupFailures().size(), 2);
    // The failure for the 300-byte file comes before the one for the 50-byte file.
    EXPECT_TRUE(m.lastCleanupFailures()[0].startsWith(gone.path + ": "));
    EXPECT_TRUE(m.lastCleanupFailures()[1].startsWith(changed.path + ": "));
    // The report carries each file's outcome: the failures make it read as one, never as a success.
    EXPECT_EQ(f.reports[0].failedCount(), 2);
    EXPECT_EQ(f.reports[0].countOf(CleanupItemStatus::removed), 2);
    // The achievement is due to a.mov, the only very old file removed;
    // YoungOldFilesEarnNothingAndTheGateStopsTheReport shows that a seven-month-old file earns
    // none.
    EXPECT_EQ(f.unlocked, QList<AchievementID>{AchievementID::time_capsule});
    ASSERT_EQ(m.allCategories().size(), 1); // the very old category emptied
    // The file found gone leaves the list; the one that changed stays, still selected.
    EXPECT_EQ(names(m.categories()[0].items), QStringList{"d.txt"});
    EXPECT_TRUE(m.categories()[0].items[0].isSelected);
    EXPECT_EQ(m.totalBytes(), 50);
}

// The reasons a file stayed are the program's own words in the user's language, never the
// system's error text or an English sentence.
TEST_F(OldManagerTest, RemovalFailuresAreWordedInTheUsersLanguage)
{
    sz::test::ScopedDefaults sd;
    for (const char* lang : {"en", "de", "ja"}) {
        sd->setString(QStringLiteral("appLanguage"), QString::fromLatin1(lang));
        const auto gone = f.ghost("gone.pdf", 300, ago(8));
        // Writes the file anew with 50 bytes in each round, undoing the 60 bytes left by the round
        // before; otherwise the later rewrite would change nothing and the removal would not fail.
        const auto changed = f.file("changed.txt", 50, ago(9));
        f.queries->results = {gone, changed};
        OldFilesManager m(f.services());
        m.startScan();
        ASSERT_TRUE(FinderFixture::waitFor([&] { return m.hasScanned(); }));
        for (const auto& c : m.categories())
            m.setCategorySelected(c.id.toString(QUuid::WithoutBraces), true);
        f.file("changed.txt", 60, ago(9)); // changed after the scan
        m.clean();
        ASSERT_TRUE(FinderFixture::waitFor([&] { return !m.isCleaning(); }));
        // The expected texts are looked up after the language was set for this round, so they are
        // in the language the manager is to use.
        const QStringList expected{gone.path + ": " + localized("file_reason_gone"), changed.path + ": " + localized("file_reason_changed")};
        EXPECT_EQ(m.lastCleanupFailures(), expected) << lang;
        ASSERT_FALSE(f.reports.isEmpty());
        // Reports pile up in the shared fixture over the three languages, so the last one belongs
        // to this round.
        const CleanupReport& r = f.reports.constLast();
        for (const CleanupItemResult& i : r.itemResults())
            if (i.status() == CleanupItemStatus::failed) {
                ASSERT_TRUE(i.detail().has_value());
                EXPECT_TRUE(*i.detail() == localized("file_reason_gone") || *i.detail() == localized("file_reason_changed"))
                    << lang << ": " << i.detail()->toStdString();
            }
        // Guards the comparisons above: if a missing text came back as its own key, both sides
        // would hold that key and match without proving anything.
        EXPECT_NE(localized("file_reason_gone"), QStringLiteral("file_reason_gone"));
    }
}

TEST_F(OldManagerTest, YoungOldFilesEarnNothingAndTheGateStopsTheReport)
{
    f.defaults.setBool(QStringLiteral("oldFilesFinalReport"), false);
    // Seven months is old but not very old, so this removal succeeds without earning the
    // achievement. The emptied list shows that a switched-off report does not hold up the removal
    // itself.
    f.queries->results = {f.file("b.png", 200, ago(7))};
    OldFilesManager m(f.services());
    m.startScan();
    ASSERT_TRUE(FinderFixture::waitFor([&] { return m.hasScanned(); }));
    m.setCategorySelected(m.categories()[0].id.toString(QUuid::WithoutBraces), true);
    m.clean();
    ASSERT_TRUE(FinderFixture::waitFor([&] { return !m.isCleaning(); }));
    EXPECT_TRUE(f.reports.isEmpty());
    EXPECT_TRUE(f.unlocked.isEmpty());
    EXPECT_TRUE(m.categories().isEmpty());
}

// An expanded category lists its files by type, in type order, each type under a sub-header
// with its total; the last file of each type has no divider under it.
TEST_F(OldManagerTest, ExpandedCategoryGroupsItsFilesByType)
{
    // The sizes are chosen so that type order and size order disagree: videos total 300 and still
    // come before archives at 900. The two images add up to 700 and are listed largest first under
    // their header.
    f.queries->results = {f.ghost("big.zip", 900, ago(7)), f.ghost("a.png", 500, ago(7)), f.ghost("clip.mov", 300, ago(7)),
        f.ghost("b.png", 200, ago(7)), f.ghost("notes.bin", 100, ago(7))};
    OldFilesManager m(f.services());
    m.startScan();
    ASSERT_TRUE(FinderFixture::waitFor([&] { return m.hasScanned(); }));
    auto* rows = qobject_cast<QAbstractItemModel*>(m.rows());
    // roleNames() maps role numbers to names, so key() searches it backwards to find the number
    // for a name. This keeps the test free of the model's role constants.
    const auto role = [&](const char* name) { return rows->roleNames().key(name); };
    m.toggleExpanded(rows->data(rows->index(0, 0), role("rowId")).toString());
    // Turns each row into one short text: a group row gives its type and total, and a file row
    // gives its name, with " |" added where lastInGroup is set.
    QStringList seen;
    for (int r = 0; r < rows->rowCount(); ++r) {
        const QModelIndex i = rows->index(r, 0);
        const QString kind = rows->data(i, role("rowKind")).toString();
        if (kind == "category")
            seen << "category";
        else if (kind == "group")
            seen << rows->data(i, role("fileType")).toString() + " " + QString::number(rows->data(i, role("sizeBytes")).toLongLong());
        else
            seen << rows->data(i, role("name")).toString() + (rows->data(i, role("lastInGroup")).toBool() ? " |" : "");
    }
    EXPECT_EQ(seen,
        (QStringList{"category", "videos 300", "clip.mov |", "archives 900", "big.zip |", "images 700", "a.png", "b.png |", "others 100",
            "notes.bin |"}));
}

TEST_F(OldManagerTest, HiddenFilesOfASelectedCategoryStaySelectedAndUntouched)
{
    const auto img = f.file("x.png", 100, ago(7));
    const auto mov = f.file("y.mov", 200, ago(7));
    f.queries->results = {img, mov};
    OldFilesManager m(f.services());
    m.startScan();
    ASSERT_TRUE(FinderFixture::waitFor([&] { return m.hasScanned(); }));
    m.setSelectedFileType(QStringLiteral("images"));
    m.applyFilters();
    // The category is selected while the filter hides y.mov. The selection reaches that file as
    // well, as the last check shows, but selectedBytes and the removal count only what is shown.
    m.setCategorySelected(m.categories()[0].id.toString(QUuid::WithoutBraces), true);
    EXPECT_EQ(m.selectedBytes(), 100);
    m.clean();
    ASSERT_TRUE(FinderFixture::waitFor([&] { return !m.isCleaning(); }));
    EXPECT_FALSE(QFile::exists(img.path));
    EXPECT_TRUE(QFile::exists(mov.path));
    // Lifts the type filter, which brings y.mov back into the list.
    m.setSelectedFileType(QStringLiteral("Todos"));
    m.applyFilters();
    ASSERT_EQ(m.categories().size(), 1);
    EXPECT_TRUE(m.categories()[0].items[0].isSelected);
}

} // namespace

#include "support/FakeAuthenticator.h"

namespace {

// The screen's removal asks the owner first only while the setting is on, and a refusal removes
// nothing and says nothing.
TEST(OldFilesRemoval, OwnerCheckGatesTheRemoval)
{
    using sz::test::FakeAuthenticator;
    struct Case {
        QVariant setting;
        FakeAuthenticator::Answer answer;
        bool asked;
        bool removed;
    };
    // With the setting unset or false the owner is not asked, so the removal goes ahead although
    // the authenticator would answer No. With it on, only Yes lets the removal run; Unavailable
    // has the same effect as a refusal.
    const Case cases[] = {
        {QVariant(), FakeAuthenticator::Answer::No, false, true},
        {false, FakeAuthenticator::Answer::No, false, true},
        {true, FakeAuthenticator::Answer::Yes, true, true},
        {true, FakeAuthenticator::Answer::No, true, false},
        {true, FakeAuthenticator::Answer::Unavailable, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        FinderFixture f;
        FakeAuthenticator auth(c.answer);
        f.defaults.setValue(QStringLiteral("requireTouchIDForCleanup"), c.setting);
        const auto file = f.file("x.png", 100, QDateTime::currentDateTime().addYears(-3));
        f.queries->results = {file};
        auto services = f.services();
        // The services hold a plain pointer to auth. It is declared before the manager and
        // therefore destroyed after it.
        services.authenticator = &auth;
        OldFilesManager m(services);
        m.startScan();
        ASSERT_TRUE(FinderFixture::waitFor([&] { return m.hasScanned(); }));
        m.setCategorySelected(m.categories()[0].id.toString(QUuid::WithoutBraces), true);
        // This entry point includes the owner check; the other removal tests here call clean()
        // directly and bypass it.
        m.authorizeAndClean();
        // The result is not asserted because in the refused rows the file is meant to stay and the
        // wait simply runs out. That time gives an unwanted removal the chance to show itself
        // before the checks.
        FinderFixture::waitFor([&] { return !QFile::exists(file.path); }, 300);
        FinderFixture::waitFor([&] { return !m.isCleaning(); });
        EXPECT_EQ(!auth.reasons().isEmpty(), c.asked) << n;
        EXPECT_EQ(!QFile::exists(file.path), c.removed) << n;
        // A refusal produces no report at all, not even an empty one.
        EXPECT_EQ(f.reports.size(), c.removed ? 1 : 0) << n;
        ++n;
    }
}

} // namespace
