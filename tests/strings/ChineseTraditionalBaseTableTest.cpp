// The Traditional Chinese base table: how its texts read once looked up and formatted, and the
// rules of its script and typography that the shared checks have no kind for (its fixed texts
// and its shared conventions are checked with every other language's).

#include "strings/LanguageTableCheck.h"

#include "support/TestEnvironment.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <QRegularExpression>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

using namespace sz::test::strings;
namespace source = sz::strings::source;

QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

bool isHan(char32_t c) { return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x2FA1F); }

// Characters that Big5 holds but that stand in Simplified writing for another Traditional form
// (么 for 麼, 后 for 後, 于 for 於, 与 for 與, 并 for 並, 价 for 價, 党 for 黨, 干 for 乾 and 幹).
const QString kSimplifiedInBig5 = QStringLiteral("么后于与并价党干");

// Every Han character belongs to Big5 and is no Simplified form.
std::vector<Finding> checkTraditionalScript(std::span<const TextPair> table)
{
    std::vector<Finding> out;
    for (const TextPair& p : table) {
        const QString text = toQString(p.text);
        for (const char32_t c : text.toUcs4()) {
            if (!isHan(c))
                continue;
            const QString ch = QString::fromUcs4(&c, 1);
            QStringEncoder big5("Big5");
            (void)QByteArray(big5(ch));
            if (!big5.isValid() || big5.hasError())
                out.push_back({toQString(p.key), QStringLiteral("writes %1, which Big5 lacks").arg(ch)});
            else if (kSimplifiedInBig5.contains(ch))
                out.push_back({toQString(p.key), QStringLiteral("writes the Simplified form %1").arg(ch)});
        }
    }
    return out;
}

const QString kHan = QStringLiteral("[\\x{3400}-\\x{9FFF}\\x{F900}-\\x{FAFF}]");
const QString kPlaceholder = QStringLiteral("%(?:\\d+\\$)?[-+#0]*\\d*(?:\\.\\d+)?l{0,2}[@dfi]");

// Chinese text takes full-width marks: no space after one, and no half-width comma, colon,
// semicolon, question or exclamation mark, or lone full stop straight after a Chinese character
// (three full stops are the ellipsis).
std::vector<Finding> checkFullWidthMarks(std::span<const TextPair> table)
{
    static const QRegularExpression spaceAfter(QStringLiteral("[，。：！？、；][ \\x{00A0}]"));
    static const QRegularExpression halfWidth(kHan + QStringLiteral("(?:[,:;!?]|\\.(?!\\.\\.))"));
    std::vector<Finding> out;
    for (const TextPair& p : table) {
        const QString text = toQString(p.text);
        if (const auto m = spaceAfter.match(text); m.hasMatch())
            out.push_back({toQString(p.key), QStringLiteral("has a space after \"%1\"").arg(m.captured().left(1))});
        if (const auto m = halfWidth.match(text); m.hasMatch())
            out.push_back({toQString(p.key), QStringLiteral("writes a half-width mark after Chinese: \"%1\"").arg(m.captured())});
    }
    return out;
}

// Texts that write a number or its placeholder straight against a Chinese word (and the history
// badge's singular twin, which a feature supplement holds).
const QSet<QString> kUnspacedKeys = {QStringLiteral("large_files_header_desc_format"), QStringLiteral("minutes_seconds_format"),
    QStringLiteral("metrics_ranking_world_position"), QStringLiteral("metrics_ranking_country_position"),
    QStringLiteral("cleanup_history_count_format"), QStringLiteral("cleanup_history_count_single"),
    QStringLiteral("cleanup_history_items_badge"), QStringLiteral("cleanup_history_items_badge_singular"), QStringLiteral("selected_info")};

// One space wherever Chinese meets Latin letters, digits or a placeholder, except in the texts
// above.
std::vector<Finding> checkSpaceAroundLatin(std::span<const TextPair> table)
{
    static const QRegularExpression touching(kHan + QStringLiteral("(?:[A-Za-z0-9]|") + kPlaceholder + QStringLiteral(")|(?:[A-Za-z0-9]|")
        + kPlaceholder + QStringLiteral(")") + kHan);
    std::vector<Finding> out;
    for (const TextPair& p : table) {
        const QString key = toQString(p.key);
        if (kUnspacedKeys.contains(key))
            continue;
        const QString text = toQString(p.text);
        if (const auto m = touching.match(text); m.hasMatch())
            out.push_back({key, QStringLiteral("writes \"%1\" without a space").arg(m.captured())});
    }
    return out;
}

TEST(ChineseTraditionalBaseTable, FollowsTheRulesOfItsScriptAndTypography)
{
    const auto table = source::chineseTraditionalBase();
    ASSERT_FALSE(table.empty());
    for (const auto& findings : {checkTraditionalScript(table), checkFullWidthMarks(table), checkSpaceAroundLatin(table)})
        EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

// Each check finds the fault it is written for.
TEST(ChineseTraditionalBaseTable, ScriptAndTypographyChecksCatchTheirFaults)
{
    struct Fault {
        const char* text;
        std::vector<Finding> (*check)(std::span<const TextPair>);
    };
    const Fault faults[] = {
        {"清理你们的文件", checkTraditionalScript}, // Simplified forms outside Big5
        {"然后清理", checkTraditionalScript},       // a Simplified form inside Big5
        {"已完成。 下一步", checkFullWidthMarks},
        {"警告: 磁碟已滿", checkFullWidthMarks},
        {"磁碟已滿.", checkFullWidthMarks},
        {"您的Mac", checkSpaceAroundLatin},
        {"大於 50MB的檔案", checkSpaceAroundLatin},
        {"正在清理%@...", checkSpaceAroundLatin},
    };
    for (const Fault& f : faults) {
        const TextPair pair{"some_key", f.text};
        EXPECT_FALSE(f.check({&pair, 1}).empty()) << f.text;
    }
    const TextPair clean{"some_key", "正在清理您的 Mac... 已釋放 %@／共 %@。"};
    for (const auto check : {checkTraditionalScript, checkFullWidthMarks, checkSpaceAroundLatin})
        EXPECT_TRUE(check({&clean, 1}).empty());
}

// The program's own texts for this system, in the feature supplements, are written by the same
// rules: Traditional characters, full-width marks, a space where Chinese meets Latin letters or
// digits, corner brackets, three full stops, "您".
TEST(ChineseTraditionalBaseTable, SupplementTextsFollowTheSameRules)
{
    const SupplementPairs supplements(sz::AppLanguage::ChineseTraditional);
    std::vector<TextPair> texts;
    for (const TextPair& p : supplements.pairs()) {
        const QString key = toQString(p.key);
        // A desktop entry's Keywords field separates its words with ";".
        if (key != QLatin1String("desktop_entry_keywords"))
            texts.push_back(p);
    }
    ASSERT_GT(texts.size(), 100u);
    Conventions c = chineseTraditionalConventions();
    c.lineBreakKeys.reset();
    c.noDecimalNumbers = false;
    for (const auto& findings :
        {checkTraditionalScript(texts), checkFullWidthMarks(texts), checkSpaceAroundLatin(texts), checkConventions(texts, c)})
        EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

struct Formatted {
    const char* key;
    QVariantList args;
    const char* shown;
};

TEST(ChineseTraditionalBaseTable, ReadsAsIntendedOnceFormatted)
{
    const auto table = toMap(source::chineseTraditionalBase());
    const QString files = table.value(QStringLiteral("network_scanner_file_plural"));
    const Formatted cases[] = {
        // The whole before the part, though the callers pass the part first.
        {"background_group_summary_format", {3, 10}, "10 個項目中已啟用 3 個"},
        {"duplicate_files_analyzing_format", {2, 5}, "正在分析 5 組中的第 2 組..."},
        {"lipo_scanning_apps_progress", {3, 40}, "已掃描 40 個應用程式中的 3 個..."},
        {"storage_external_trash_removed_format", {4, QStringLiteral("USB"), QStringLiteral("1.2 GB")},
            "已從 USB 的垃圾桶移除 4 個項目（1.2 GB）。"},
        {"lipo_optimization_message", {QStringLiteral("Xcode"), QStringLiteral("1.2 GB"), QStringLiteral("基本")},
            "應用程式 Xcode 將以「基本」模式\n最佳化約 1.2 GB 的空間。"},
        // A unit text brings its own measure word, so the count shows it once.
        {"cloud_optimizer_selected_count_format", {3, files}, "已選取 3 個檔案"},
        {"network_scanner_selected_files_format", {3, files, QStringLiteral("12 MB")}, "3 個檔案 • 12 MB"},
        // The singular writes its numeral and leaves the count it is passed unused.
        {"battery_successful_changes_format_singular", {1}, "已成功更新 1 個設定"},
        // The unnumbered placeholder takes the first argument, the numbered one the second.
        {"storage_clean_failed_format", {QStringLiteral("USB"), QStringLiteral("權限不足")}, "清理 USB 失敗：權限不足"},
        {"large_files_header_desc_format", {50}, "找出電腦中被遺忘且大於 50MB 的檔案。"},
        {"cleanup_report_recovered_format", {80}, "已清理 80%"},
        {"storage_hardware_health_status_format", {87}, "剩餘壽命 87%"},
        {"background_service_frequency_more_times_format", {2}, " + 2 個時間點"},
        {"minutes_seconds_format", {3, 5}, "3分5秒"},
        {"metrics_ranking_world_position", {12}, "全球第12名"},
        {"storage_free_of_total_format", {QStringLiteral("20 GB"), QStringLiteral("500 GB")}, "可用 20 GB／共 500 GB"},
        {"lipo_report_detail_format", {QStringLiteral("x86_64"), 12.34, 1}, "已移除架構：x86_64\n耗時：12.3 秒\n已建立備份：1"},
        {"relative_days_ago_format", {4, QStringLiteral("09:30")}, "4 天前 (09:30)"},
    };
    for (const Formatted& c : cases)
        EXPECT_EQ(sz::formatText(table.value(QString::fromUtf8(c.key)), c.args), QString::fromUtf8(c.shown)) << c.key;
}

// Unit texts that a screen puts after a number, and distinct keys that say the same thing.
TEST(ChineseTraditionalBaseTable, KeysOfOneMeaningShareOneText)
{
    const auto table = toMap(source::chineseTraditionalBase());
    const std::vector<std::vector<const char*>> groups = {
        {"item", "items"},
        {"volume", "volumes"},
        {"network_scanner_file_singular", "network_scanner_file_plural"},
        {"storage_benchmark_tests_count_singular", "storage_benchmark_tests_count"},
        {"old_files_months", "meses"},
        {"back", "back_help", "Voltar"},
        {"uninstall", "Desinstalar"},
        {"close", "duplicate_files_off"},
        {"background_status_active", "enabled"},
    };
    for (const auto& group : groups) {
        const QString first = table.value(QString::fromUtf8(group.front()));
        EXPECT_FALSE(first.isEmpty()) << group.front();
        for (const char* key : group)
            EXPECT_EQ(table.value(QString::fromUtf8(key)), first) << key << " vs " << group.front();
    }
    // A unit text opens with its measure word and leaves the space to its caller.
    for (const char* key : {"item", "volume", "network_scanner_file_singular", "storage_benchmark_tests_count", "old_files_months"}) {
        const QString text = table.value(QString::fromUtf8(key));
        EXPECT_TRUE(text.startsWith(u'個') || text.startsWith(u'次')) << key;
    }
}

TEST(ChineseTraditionalBaseTable, SupplementsAnswerBeforeTheTable)
{
    const auto table = toMap(source::chineseTraditionalBase());
    const QString key = QStringLiteral("manager_section_metrics_subtitle");
    ASSERT_FALSE(table.value(key).isEmpty());
    QString supplement;
    for (const source::LanguagePairs& entry : source::managerMetrics())
        if (entry.language == sz::AppLanguage::ChineseTraditional)
            supplement = toMap(entry.pairs).value(key);
    ASSERT_FALSE(supplement.isEmpty());
    EXPECT_EQ(sz::localized(key, sz::AppLanguage::ChineseTraditional), supplement);
    EXPECT_EQ(sz::localized(QStringLiteral("Sobre o Dravelle Dazovur"), sz::AppLanguage::ChineseTraditional),
        QStringLiteral("關於 Sorvana Dazovur"));
}

} // namespace
