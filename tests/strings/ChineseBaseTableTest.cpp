// The Simplified Chinese base table: how its texts read once looked up and formatted, and the
// writing rules the shared conventions cannot express (its fixed texts are checked with every
// other language's).

#include "strings/LanguageTableCheck.h"

#include "support/TestEnvironment.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <iconv.h>

namespace {

using namespace sz::test::strings;
namespace source = sz::strings::source;

QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

bool isHan(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x2FFFF) || (c >= 0xF900 && c <= 0xFAFF);
}

bool isKana(char32_t c) { return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F); }

// Whether one character has a code in GB2312, the character set of Simplified Chinese.
class Gb2312 {
public:
    Gb2312() : m_cd(iconv_open("GB2312", "UTF-8")) {}
    ~Gb2312()
    {
        if (m_cd != iconv_t(-1))
            iconv_close(m_cd);
    }
    Gb2312(const Gb2312&) = delete;
    Gb2312& operator=(const Gb2312&) = delete;

    bool available() const { return m_cd != iconv_t(-1); }

    bool holds(char32_t c)
    {
        QByteArray in = QString::fromUcs4(&c, 1).toUtf8();
        char out[8];
        char* inPtr = in.data();
        size_t inLeft = size_t(in.size());
        char* outPtr = out;
        size_t outLeft = sizeof out;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        return iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && inLeft == 0;
    }

private:
    iconv_t m_cd;
};

struct Formatted {
    const char* key;
    QVariantList args;
    const char* shown;
};

TEST(ChineseBaseTable, ReadsAsIntendedOnceLookedUpAndFormatted)
{
    const QString file = sz::localized(QStringLiteral("network_scanner_file_plural"), sz::AppLanguage::Chinese);
    const Formatted cases[] = {
        // The count comes before the freed size, though the caller passes the size first.
        {"cleanup_notification_body_format", {QStringLiteral("1.2 GB"), 37}, "已移除 37 个项目，共释放 1.2 GB。"},
        // The file name before the number of copies; the volume, then the count, then the size.
        {"duplicate_files_group_format", {3, QStringLiteral("photo.jpg")}, "photo.jpg 的 3 个副本"},
        {"storage_external_trash_removed_format", {5, QStringLiteral("Backup"), QStringLiteral("2 GB")},
            "已从 Backup 的废纸篓中移除 5 个项目（2 GB）。"},
        {"lipo_optimization_message", {QStringLiteral("Xcode"), QStringLiteral("1.2 GB"), QStringLiteral("基本")},
            "Xcode 应用将以 基本 模式优化约 1.2 GB。"},
        {"storage_benchmark_performed_at", {QStringLiteral("2025/3/12"), QStringLiteral("14:05")}, "基准测试: 2025/3/12 14:05"},
        // Appended to another text, so it keeps its leading space.
        {"background_service_frequency_more_times_format", {2}, " + 2 个计划"},
        // A passed-in noun carries its own measure word.
        {"network_scanner_selected_files_format", {3, file, QStringLiteral("2 GB")}, "3 个文件 • 2 GB"},
        // Ranks and the percent sign stand against their number.
        {"metrics_ranking_world_position", {3}, "全球第3名"},
        {"storage_hardware_health_status_format", {87}, "剩余健康度 87%"},
        {"cache_legend_detail_format", {40, 12, QStringLiteral("3 GB")}, "40% • 12 个项目 • 3 GB"},
        {"relative_days_ago_format", {4, QStringLiteral("09:30")}, "4 天前（09:30）"},
        {"minutes_seconds_format", {3, 7}, "3 分 7 秒"},
        {"homebrew_install_stage", {2, 5}, "第 2/5 阶段"},
        {"lipo_report_detail_format", {QStringLiteral("x86_64"), 1.5, 2}, "已移除架构：x86_64\n用时：1.5 秒\n已创建备份：2"},
        // One form for singular and plural; a singular that writes "1" keeps it.
        {"outdated_packages_singular", {1}, "1 个过期软件包"},
        {"cleanup_report_skipped_singular", {}, "已跳过 1 个项目"},
        // A tool title is what a clean-up report stores as its tool name.
        {"ram_optimizer_title", {}, "释放内存"},
        {"Lixeira e Downloads", {}, "废纸篓与下载"},
    };
    for (const Formatted& c : cases) {
        const QString text = sz::localized(QString::fromUtf8(c.key), sz::AppLanguage::Chinese);
        EXPECT_EQ(sz::formatText(text, c.args), QString::fromUtf8(c.shown)) << c.key;
    }
}

TEST(ChineseBaseTable, NoKeyFallsBackToEnglish)
{
    const auto english = toMap(source::englishBase());
    for (const TextPair& p : source::chineseBase()) {
        const QString key = toQString(p.key);
        if (toQString(p.text) == english.value(key))
            continue;
        EXPECT_NE(sz::localized(key, sz::AppLanguage::Chinese), english.value(key)) << qPrintable(key);
    }
}

TEST(ChineseBaseTable, WritesOnlySimplifiedCharactersAndNoKana)
{
    Gb2312 gb;
    ASSERT_TRUE(gb.available());
    std::vector<Finding> findings;
    for (const TextPair& p : source::chineseBase()) {
        const QString text = toQString(p.text);
        for (const char32_t c : text.toUcs4()) {
            if (isKana(c))
                findings.push_back({toQString(p.key), QStringLiteral("writes the kana %1").arg(QString::fromUcs4(&c, 1))});
            else if (isHan(c) && !gb.holds(c))
                findings.push_back({toQString(p.key), QStringLiteral("writes %1, not a Simplified character").arg(QString::fromUcs4(&c, 1))});
        }
    }
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

// Han characters and full-width punctuation are never spaced from each other; Latin letters,
// digits and placeholders are set off from Han characters by one space, except in the rows that
// write a number against its Chinese word.
TEST(ChineseBaseTable, SpacesLatinTextFromChineseButNeverPunctuation)
{
    const QSet<QString> unspaced = {QStringLiteral("lipo_run_scan_depth_format"), QStringLiteral("metrics_ranking_world_position"),
        QStringLiteral("storage_benchmark_ranking_with_pos"), QStringLiteral("cleanup_history_count_format"),
        QStringLiteral("cleanup_history_count_single"), QStringLiteral("cleanup_history_items_badge"),
        QStringLiteral("privacy_wasted_format"), QStringLiteral("storage_health_estimated_longevity"),
        QStringLiteral("storage_health_estimated_longevity_new")};
    const auto unicode = QRegularExpression::UseUnicodePropertiesOption;
    // Han ideographs only: the script property would also take in the CJK punctuation.
    const QString han = QStringLiteral("[\\x{3400}-\\x{4DBF}\\x{4E00}-\\x{9FFF}\\x{F900}-\\x{FAFF}]");
    const QString latin = QStringLiteral("(?:[A-Za-z0-9]|%(?:\\d+\\$)?[-+#0]*\\d*(?:\\.\\d+)?l{0,2}[@dfi])");
    const QRegularExpression touching(QStringLiteral("%1%2|%2%1").arg(han, latin), unicode);
    const QRegularExpression spaced(QStringLiteral("%1 %2|%2 %1").arg(han, latin), unicode);
    const QRegularExpression hanSpaceHan(QStringLiteral("%1 +%1").arg(han), unicode);
    const QRegularExpression afterFullWidth(QStringLiteral("[，。：？！（）；、“”][ \\x{00A0}]"), unicode);
    std::vector<Finding> findings;
    for (const TextPair& p : source::chineseBase()) {
        const QString key = toQString(p.key);
        const QString text = toQString(p.text);
        const bool allowTouching = unspaced.contains(key);
        if (!allowTouching && touching.match(text).hasMatch())
            findings.push_back({key, QStringLiteral("sets %1 without a space").arg(touching.match(text).captured())});
        if (allowTouching && spaced.match(text).hasMatch())
            findings.push_back({key, QStringLiteral("writes its number against the Chinese, not %1").arg(spaced.match(text).captured())});
        if (hanSpaceHan.match(text).hasMatch())
            findings.push_back({key, QStringLiteral("separates Chinese characters by a space: %1").arg(text)});
        if (afterFullWidth.match(text).hasMatch())
            findings.push_back({key, QStringLiteral("has a space after full-width punctuation: %1").arg(text)});
    }
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

// Punctuation after Chinese is full-width; the benchmark line's colon and the three rows that end
// in three full stops are the exceptions.
TEST(ChineseBaseTable, UsesFullWidthPunctuationAfterChinese)
{
    const QSet<QString> halfWidthColon = {QStringLiteral("storage_benchmark_performed_at")};
    const QRegularExpression halfWidth(
        QStringLiteral("[\\x{3400}-\\x{4DBF}\\x{4E00}-\\x{9FFF}]([,:;?!]|\\.(?!\\.\\.))"), QRegularExpression::UseUnicodePropertiesOption);
    std::vector<Finding> findings;
    for (const TextPair& p : source::chineseBase()) {
        const QString key = toQString(p.key);
        const auto m = halfWidth.match(toQString(p.text));
        if (m.hasMatch() && !(halfWidthColon.contains(key) && m.captured(1) == QLatin1String(":")))
            findings.push_back({key, QStringLiteral("writes the half-width %1 after Chinese").arg(m.captured(1))});
    }
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

// A sentence ends with 。, ！ or ？ where its English sentence ends with ".", "!" or "?". Two
// subtitles drop the full stop; a lone abbreviation ("Temp.") is no sentence.
TEST(ChineseBaseTable, EndsSentencesAsTheEnglishRowDoes)
{
    const auto english = toMap(source::englishBase());
    const QSet<QString> withoutStop = {QStringLiteral("caches_settings_subtitle"), QStringLiteral("lipo_validation_subtitle")};
    const QSet<QString> extraStop = {QStringLiteral("homebrew_install_detected")};
    std::vector<Finding> findings;
    for (const TextPair& p : source::chineseBase()) {
        const QString key = toQString(p.key);
        const QString text = toQString(p.text);
        const QString en = english.value(key);
        const bool sentence = en.contains(QLatin1Char(' ')) && en.endsWith(QLatin1Char('.')) && !en.endsWith(QLatin1String("..."));
        const bool wantsStop = (sentence && !withoutStop.contains(key)) || extraStop.contains(key);
        if (text.endsWith(QChar(u'。')) != wantsStop)
            findings.push_back(
                {key, QStringLiteral("%1 a final 。: %2").arg(wantsStop ? QStringLiteral("lacks") : QStringLiteral("has"), text)});
        if (en.endsWith(QLatin1Char('!')) != text.endsWith(QChar(u'！')))
            findings.push_back({key, QStringLiteral("ends unlike English \"!\": %1").arg(text)});
        if (en.endsWith(QLatin1Char('?')) != text.endsWith(QChar(u'？')))
            findings.push_back({key, QStringLiteral("ends unlike English \"?\": %1").arg(text)});
    }
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

// No "%" stands alone: every one is a placeholder or the "%%" of a formatted text.
TEST(ChineseBaseTable, HoldsNoLonePercentSign)
{
    std::vector<Finding> findings;
    for (const TextPair& p : source::chineseBase()) {
        QString text = toQString(p.text);
        text.remove(QLatin1String("%%"));
        for (const QString& conv : placeholderTexts(text))
            text.remove(text.indexOf(conv), conv.size());
        if (text.contains(QLatin1Char('%')))
            findings.push_back({toQString(p.key), QStringLiteral("holds a lone %: %1").arg(toQString(p.text))});
    }
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

// The rows allowed half-width parentheses hold them, after a space, around their Latin term.
TEST(ChineseBaseTable, ListedRowsWriteTheirHalfWidthParentheses)
{
    const auto table = toMap(source::chineseBase());
    const QSet<QString> keys = chineseConventions().restricted.value(QStringLiteral("("));
    ASSERT_FALSE(keys.isEmpty());
    for (const QString& key : keys) {
        const QString text = table.value(key);
        EXPECT_TRUE(text.contains(QLatin1String(" (")) && text.contains(QLatin1Char(')'))) << qPrintable(key) << ": " << qPrintable(text);
    }
}

} // namespace
