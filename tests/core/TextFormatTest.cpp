/*
 * Pins the exact text of formatted values: printf-style templates, byte sizes, dates, decimals,
 * item counts and durations. The template tests pass everything in as arguments. The language
 * tests instead write the "appLanguage" setting through a ScopedDefaults before each call, because
 * those functions take no language argument; formatDate is the exception and gets its language
 * directly. Whole strings are compared, so a changed space, sign, rounding or decimal mark fails a
 * row.
 */
#include "core/TextFormat.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

#include <limits>

using sz::formatText;

// Arguments travel as QVariant, so each keeps its own type and the formatter can convert it when
// the template asks for another. Both texts are decoded as UTF-8, which lets rows hold Chinese
// templates.
struct FormatCase {
    const char* format;
    QVariantList args;
    const char* expected;
};

TEST(TextFormat, FormatsPrintfStyle)
{
    // Decimals round on the stored binary value. 2.25 is an exact tie and goes to the even digit,
    // "2.2"; 2.35 is stored slightly above its decimal form and becomes "2.4". Numbered
    // conversions choose their argument by position, so "%2$d items, %1$@" prints the second
    // argument first. In "%5.1f|%-4d|" the width pads 3.1 on the left, and the minus sign pads 7
    // on the right.
    const FormatCase cases[] = {
        {"%@ freed across %d removed items.", {QStringLiteral("1.5 MB"), 12}, "1.5 MB freed across 12 removed items."},
        {"%d%% • %d items • %@", {42, 7, QStringLiteral("3 KB")}, "42% • 7 items • 3 KB"},
        {"%ld / %lld", {qlonglong(5), qlonglong(9000000000LL)}, "5 / 9000000000"},
        {"%.1f GB", {2.25}, "2.2 GB"},
        {"%.1f GB", {2.35}, "2.4 GB"},
        {"%.0f%%", {99.6}, "100%"},
        {"%.2f", {-0.5}, "-0.50"},
        {"%f", {1.5}, "1.500000"},
        {"%1$@ and %2$@", {QStringLiteral("a"), QStringLiteral("b")}, "a and b"},
        {"%2$d items, %1$@", {QStringLiteral("1 KB"), 3}, "3 items, 1 KB"},
        {"已成功釋放 %1$@，共移除 %2$d 個項目。", {QStringLiteral("5 MB"), 4}, "已成功釋放 5 MB，共移除 4 個項目。"},
        {"%dm %ds", {2, 5}, "2m 5s"},
        {"%02d:%02d", {3, 7}, "03:07"},
        {"%5.1f|%-4d|", {3.14159, 7}, "  3.1|7   |"},
        {"%+d", {5}, "+5"},
        {"%x %X", {255, 255}, "ff FF"},
        {"100%%", {}, "100%"},
        {"%s", {QStringLiteral("text")}, "text"},
        {"no placeholders", {1, 2}, "no placeholders"},
        {"\"%@\"", {QStringLiteral("Backup")}, "\"Backup\""},
        {" + %d schedules", {3}, " + 3 schedules"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(formatText(QString::fromUtf8(c.format), c.args), QString::fromUtf8(c.expected)) << c.format;
}

TEST(TextFormat, MismatchesNeverCrashOrReadPastTheArguments)
{
    // With C's printf such mismatches are undefined behaviour; here each has a fixed result. A
    // conversion whose argument is missing stays as written, so "%3$@" with one argument remains
    // "%3$@". A value that cannot become an integer is inserted as its own text: "many" stays
    // "many" and a NaN reads "nan", while 7.9 is cut to 7.
    const FormatCase cases[] = {
        // A missing argument leaves its conversion visible.
        {"%@ and %@", {QStringLiteral("one")}, "one and %@"},
        {"%d items", {}, "%d items"},
        {"%3$@", {QStringLiteral("a")}, "%3$@"},
        // Extra arguments are ignored.
        {"%d", {1, 2, 3}, "1"},
        // Types are converted rather than misread.
        {"%d", {QStringLiteral("12")}, "12"},
        {"%d", {QStringLiteral("many")}, "many"},
        {"%d", {7.9}, "7"},
        {"%.1f", {3}, "3.0"},
        {"%@", {42}, "42"},
        {"%@", {2.5}, "2.5"},
        {"%d", {std::numeric_limits<double>::quiet_NaN()}, "nan"},
        // Incomplete specifications and a lone percent are kept as text.
        {"50%", {}, "50%"},
        {"50%!", {1}, "50%!"},
        {"%", {}, "%"},
        {"%.", {1}, "%."},
        {"%1$", {1}, "%1$"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(formatText(QString::fromUtf8(c.format), c.args), QString::fromUtf8(c.expected)) << c.format;
}

TEST(TextFormat, VariadicHelper)
{
    // Plain C++ values of mixed types are accepted without building a list first. 1.25 is an exact
    // tie again and rounds to the even digit, 1.2.
    EXPECT_EQ(sz::format(QStringLiteral("%@: %d, %.1f"), "name", 3, 1.25), QStringLiteral("name: 3, 1.2"));
    // 2 to the power 40 needs more than 32 bits, so "%d" must not narrow its argument to int.
    EXPECT_EQ(sz::format(QStringLiteral("%d"), qint64(1) << 40), QStringLiteral("1099511627776"));
}

TEST(TextFormat, SpecsAndArgumentSignatures)
{
    // The template has five percent sequences but four specs, since "%%" takes no argument. The
    // unnumbered ones count up from 1, and the last one names position 1 itself, so it reuses the
    // first argument.
    auto specs = sz::formatSpecs(QStringLiteral("%d%% of %@ at %.1f, %1$@"));
    // Stops the test here, as the checks below index up to specs[3].
    ASSERT_EQ(specs.size(), 4u);
    EXPECT_EQ(specs[0].type, u'd');
    EXPECT_EQ(specs[0].position, 1);
    EXPECT_EQ(specs[1].type, u'@');
    EXPECT_EQ(specs[1].position, 2);
    EXPECT_EQ(specs[2].type, u'f');
    EXPECT_EQ(specs[2].text, QStringLiteral("%.1f"));
    EXPECT_TRUE(specs[3].positional);
    EXPECT_EQ(specs[3].position, 1);

    // Two templates match when each argument position is used with the same kind of value; order
    // in the text, integer length and precision do not matter. "%2$d items, %1$@" matches "%@ ...
    // %d" because both take text first and an integer second, but "%@ and %d" against "%d and %@"
    // swaps the kinds.
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"%@ freed across %d removed items.", "已成功釋放 %1$@，共移除 %2$d 個項目。", true},
        {"%@ freed across %d removed items.", "%2$d items, %1$@", true},
        {"%@ and %d", "%d and %@", false},
        {"%d items", "%ld items", true},
        {"%.1f GB", "%.0f GB", true},
        {"%d", "", false},
        {"100%%", "100 %%", true},
        {"%@", "%@ %@", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sz::sameArguments(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.same) << c.a << " | " << c.b;
}

TEST(TextFormat, ByteCountsInFileStyle)
{
    // Units step by 1000, and precision grows with the unit: KB is whole, MB has up to one
    // decimal, GB up to two, with no trailing zeros. So 1,499 reads "1 KB", 1,500 "2 KB" and
    // 1,234,567,890 "1.23 GB". A value that rounds up to 1000 moves to the next unit: 999,999
    // reads "1 MB", not "1000 KB". TB is the largest unit, hence "4000 TB". The sign is kept, and
    // zero has its own wording.
    const struct {
        qint64 bytes;
        bool bytesAllowed;
        const char* expected;
    } cases[] = {
        {0, true, "Zero KB"},
        {0, false, "Zero KB"},
        {1, true, "1 byte"},
        {999, true, "999 bytes"},
        // Fault: 14 bytes freed read "1 KB freed"; a few bytes are counted in bytes in every form.
        {999, false, "999 bytes"},
        {14, false, "14 bytes"},
        {1, false, "1 byte"},
        {-14, false, "-14 bytes"},
        {1000, true, "1 KB"},
        {1499, true, "1 KB"},
        {1500, true, "2 KB"},
        {999'499, true, "999 KB"},
        {999'999, true, "1 MB"},
        {1'500'000, true, "1.5 MB"},
        {12'340'000, true, "12.3 MB"},
        {1'000'000'000, true, "1 GB"},
        {1'234'567'890, true, "1.23 GB"},
        {2'500'000'000'000, true, "2.5 TB"},
        {4'000'000'000'000'000, true, "4000 TB"},
        {-1'500'000, true, "-1.5 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sz::formatByteCount(c.bytes, c.bytesAllowed), QString::fromUtf8(c.expected)) << c.bytes;
}

// A size reads in the interface language: its word for nothing, its units and its decimal mark.
TEST(TextFormat, ByteCountsFollowTheInterfaceLanguage)
{
    sz::test::ScopedDefaults defaults;
    // Zero has its own text in each language, which in Japanese is simply the digit. The byte word
    // follows the count and the language as well: French writes "1 octet", German "999 Byte".
    const struct {
        const char* language;
        qint64 bytes;
        bool bytesAllowed;
        const char* expected;
    } cases[] = {
        {"en", 0, true, "Zero KB"},
        {"en", 1'500'000, true, "1.5 MB"},
        {"de", 0, false, "Null KB"},
        {"de", 1'500'000, true, "1,5 MB"},
        {"de", 999, true, "999 Byte"},
        {"fr", 0, true, "Zéro Ko"},
        {"fr", 1'234'567'890, true, "1,23 Go"},
        {"fr", 1, true, "1 octet"},
        {"ru", 12'340'000, true, "12,3 МБ"},
        {"pt", -1'500'000, true, "-1,5 MB"},
        {"ja", 0, true, "0 KB"},
        {"ja", 2'500'000'000'000, true, "2.5 TB"},
        {"zh-Hant", 1'234'567'890, false, "1.23 GB"},
    };
    for (const auto& c : cases) {
        // formatByteCount takes no language, so the setting has to be written before the call;
        // each row replaces the language of the row before.
        defaults->setString(QStringLiteral("appLanguage"), QString::fromUtf8(c.language));
        EXPECT_EQ(sz::formatByteCount(c.bytes, c.bytesAllowed), QString::fromUtf8(c.expected)) << c.language << " " << c.bytes;
    }
}

// Fault: figures a screen counts in a fixed unit were written with a "." or a Latin unit beside
// the byte counts of the same language ("270.55 GB" beside "25,27 GB" in German, "0,5 GB"
// beside "МБ" in Russian). They take the byte counts' mark and words.
TEST(TextFormat, FiguresInAUnitReadAsTheByteCountsDo)
{
    sz::test::ScopedDefaults defaults;
    using sz::ByteUnit;
    // The value is already in the given unit and is never rescaled: 0.5 gigabytes stays "0,5 ГБ"
    // instead of turning into megabytes. The caller fixes the decimals, so 270.554 with 2 gives
    // "270,55 GB". A NaN is shown as zero.
    const struct {
        const char* language;
        double value;
        ByteUnit unit;
        int decimals;
        const char* expected;
    } cases[] = {
        {"en", 0.5, ByteUnit::gigabytes, 1, "0.5 GB"},
        {"de", 270.554, ByteUnit::gigabytes, 2, "270,55 GB"},
        {"ru", 0.5, ByteUnit::gigabytes, 1, "0,5 ГБ"},
        {"ru", 50, ByteUnit::megabytes, 0, "50 МБ"},
        {"fr", 1.25, ByteUnit::terabytes, 2, "1,25 To"},
        {"ja", 12.0, ByteUnit::kilobytes, 0, "12 KB"},
        {"en", std::nan(""), ByteUnit::gigabytes, 1, "0.0 GB"},
    };
    for (const auto& c : cases) {
        defaults->setString(QStringLiteral("appLanguage"), QString::fromUtf8(c.language));
        EXPECT_EQ(sz::formatInByteUnit(c.value, c.unit, c.decimals), QString::fromUtf8(c.expected)) << c.language << " " << c.value;
    }
    // The unit's word is the one a byte count of the same language ends in.
    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("ru"));
    // Ties the two functions together: 1,500,000,000 bytes read in gigabytes, so the text must end
    // in the very word byteUnitName() returns.
    EXPECT_TRUE(sz::formatByteCount(1'500'000'000).endsWith(sz::byteUnitName(ByteUnit::gigabytes)));
}

// Dates read in the interface language whatever the process locale (the test process runs in C,
// whose short style would write "17 Dec 2026").
TEST(TextFormat, DatesFollowTheInterfaceLanguage)
{
    using sz::AppLanguage;
    using sz::DateStyle;
    using sz::TimeStyle;
    // A one-digit hour shows which languages pad it ("09:05" in German, "9:05" in Japanese), and a
    // day above 12 cannot pass for a month. The 30 seconds must not appear in any row.
    const QDateTime when(QDate(2026, 12, 17), QTime(9, 5, 30));
    // A style of None drops its part together with the separator. When both parts are present, the
    // separator depends on the language: a comma and a space in English and German, a space alone
    // in Japanese and Chinese.
    const struct {
        AppLanguage language;
        DateStyle date;
        TimeStyle time;
        const char* expected;
    } cases[] = {
        {AppLanguage::English, DateStyle::Short, TimeStyle::None, "12/17/26"},
        {AppLanguage::English, DateStyle::Medium, TimeStyle::None, "Dec 17, 2026"},
        {AppLanguage::English, DateStyle::Short, TimeStyle::Short, "12/17/26, 9:05 AM"},
        {AppLanguage::German, DateStyle::Short, TimeStyle::None, "17.12.26"},
        {AppLanguage::German, DateStyle::Medium, TimeStyle::Short, "17.12.2026, 09:05"},
        {AppLanguage::German, DateStyle::None, TimeStyle::Short, "09:05"},
        {AppLanguage::Japanese, DateStyle::Short, TimeStyle::None, "2026/12/17"},
        {AppLanguage::Japanese, DateStyle::Medium, TimeStyle::Short, "2026/12/17 9:05"},
        {AppLanguage::French, DateStyle::Medium, TimeStyle::None, "17 déc. 2026"},
        {AppLanguage::ChineseTraditional, DateStyle::Medium, TimeStyle::None, "2026年12月17日"},
        // Taiwan's short time is "Bh:mm", whose day period QLocale cannot write ("B9:05").
        {AppLanguage::ChineseTraditional, DateStyle::None, TimeStyle::Short, "上午9:05"},
        {AppLanguage::ChineseTraditional, DateStyle::Short, TimeStyle::Short, "2026/12/17 上午9:05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sz::formatDate(when, c.date, c.time, c.language), QString::fromUtf8(c.expected))
            << sz::language::code(c.language).toStdString();
    // The rows above cover the morning only. 18:42 checks that the day period changes and that the
    // hour moves to the 12-hour clock, giving 6:42.
    EXPECT_EQ(sz::formatDate(QDateTime(QDate(2026, 12, 16), QTime(18, 42)), DateStyle::None, TimeStyle::Short, AppLanguage::ChineseTraditional),
        QStringLiteral("下午6:42"));
}

// Numbers shown to the user take the language's decimal mark; the plain formatter keeps ".".
TEST(TextFormat, ShownNumbersTakeTheLanguagesDecimalMark)
{
    sz::test::ScopedDefaults defaults;
    // 15.25 is an exact tie and rounds to the even digit, 15.2, before the mark is put in. In the
    // template 3411.94 becomes 3411.9 and 99.6 becomes 100. Thousands are not grouped in any of
    // these languages.
    const struct {
        const char* language;
        const char* decimal; // formatDecimal(15.25, 1)
        const char* shown;   // formatShown("~%.1f years · %.0f%%", 3411.94, 99.6)
    } cases[] = {
        {"en", "15.2", "3411.9 MB/s · 100%"},
        {"de", "15,2", "3411,9 MB/s · 100%"},
        {"fr", "15,2", "3411,9 MB/s · 100%"},
        {"ja", "15.2", "3411.9 MB/s · 100%"},
        {"ru", "15,2", "3411,9 MB/s · 100%"},
    };
    for (const auto& c : cases) {
        defaults->setString(QStringLiteral("appLanguage"), QString::fromUtf8(c.language));
        EXPECT_EQ(sz::formatDecimal(15.25, 1), QString::fromUtf8(c.decimal)) << c.language;
        EXPECT_EQ(sz::formatShown(QStringLiteral("%.1f MB/s · %.0f%%"), 3411.94, 99.6), QString::fromUtf8(c.shown)) << c.language;
        // Repeated under each language to show that the setting has no effect on format(): 2.25
        // reads "2.2" even when German is selected.
        EXPECT_EQ(sz::format(QStringLiteral("%.1f"), 2.25), QStringLiteral("2.2")) << c.language;
    }
}

// One item reads in the singular; the Russian form avoids agreement and stays the same.
TEST(TextFormat, ItemCountsUseTheSingularForOne)
{
    sz::test::ScopedDefaults defaults;
    // The singular is chosen by a count of exactly 1, not by the last digit: Russian 21 takes the
    // form with the number at the end, "Объектов: 21", although its grammar would allow a singular
    // there. Zero takes the same form as larger counts.
    const struct {
        const char* language;
        qint64 count;
        const char* items;
        const char* itemsSize; // with "5 KB"
    } cases[] = {
        {"en", 1, "1 item", "1 item • 5 KB"},
        {"en", 2, "2 items", "2 items • 5 KB"},
        {"en", 0, "0 items", "0 items • 5 KB"},
        {"de", 1, "1 Element", "1 Element • 5 KB"},
        {"de", 22, "22 Elemente", "22 Elemente • 5 KB"},
        {"ja", 1, "1項目", "1項目 • 5 KB"},
        {"ru", 1, "1 объект", "1 объект • 5 KB"},
        {"ru", 21, "Объектов: 21", "Объектов: 21 • 5 KB"},
        // Polish puts the count after the noun, which reads for 2-4 as for 5 and more.
        {"pl", 3, "Elementy: 3", "Elementy: 3 • 5 KB"},
        {"pl", 25, "Elementy: 25", "Elementy: 25 • 5 KB"},
        {"pl", 1, "1 element", "1 element • 5 KB"},
    };
    for (const auto& c : cases) {
        defaults->setString(QStringLiteral("appLanguage"), QString::fromUtf8(c.language));
        EXPECT_EQ(sz::itemsCountText(c.count), QString::fromUtf8(c.items)) << c.language << " " << c.count;
        // The size arrives as finished text and is appended unchanged, which is why "5 KB" keeps
        // its Latin unit in the Russian rows.
        EXPECT_EQ(sz::itemsCountSizeText(c.count, QStringLiteral("5 KB")), QString::fromUtf8(c.itemsSize)) << c.language;
    }
}

// A duration reads in the interface language's units: Japanese showed the scan's "21s".
TEST(TextFormat, DurationsTakeTheUnitsOfTheLanguage)
{
    sz::test::ScopedDefaults defaults;
    // Seconds are rounded to a whole number, so 20.6 reads as 21, and a negative duration is shown
    // as zero. Minutes appear only from one minute up: 75 splits into 1 and 15, while 21 has no
    // minute part. Spacing belongs to the language too: Japanese joins the parts without a space,
    // Russian separates every number from its unit.
    const struct {
        const char* language;
        double seconds;
        const char* text;
    } cases[] = {
        {"en", 21, "21s"},
        {"en", 75, "1m 15s"},
        {"ja", 21, "21秒"},
        {"ja", 75, "1分15秒"},
        {"ru", 65, "1 мин 5 с"},
        {"de", 20.6, "21 Sek."},
        {"en", -3, "0s"},
    };
    for (const auto& c : cases) {
        defaults->setString(QStringLiteral("appLanguage"), QString::fromUtf8(c.language));
        EXPECT_EQ(sz::formatShownDuration(c.seconds), QString::fromUtf8(c.text)) << c.language << " " << c.seconds;
    }
}
