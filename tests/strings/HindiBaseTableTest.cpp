// The Hindi base table: how its texts read once looked up and formatted, and the rules of its
// punctuation, spelling and word order that the shared checks have no kind for (its fixed texts
// and its shared conventions are checked with every other language's).

#include "strings/LanguageTableCheck.h"

#include "support/TestEnvironment.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace sz::test::strings;
namespace source = sz::strings::source;

QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

const QChar kDanda(0x0964);

bool endsWithFullStop(const QString& t) { return t.endsWith(u'.') && !t.endsWith(QLatin1String("...")); }

// A statement ends with the danda where the English one ends with a full stop (the short label,
// the text without an end mark and the one that ends with "!" aside), and no text ends with a
// Latin full stop, which stands only in abbreviations, step numbers and file names.
const QSet<QString> kNoDandaKeys = {QStringLiteral("caches_settings_subtitle"), QStringLiteral("maintenance_purgeable_needs_attention"),
    QStringLiteral("metrics_ranking_disabled_description")};

std::vector<Finding> checkSentenceEnds(std::span<const TextPair> table, std::span<const TextPair> english)
{
    static const QRegularExpression stopAfterWord(QStringLiteral("[\\x{0900}-\\x{0963}\\x{0970}-\\x{097F}]\\.(?!\\.\\.)"));
    const auto reference = toMap(english);
    std::vector<Finding> out;
    for (const TextPair& p : table) {
        const QString key = toQString(p.key);
        const QString text = toQString(p.text);
        if (endsWithFullStop(reference.value(key)) && !kNoDandaKeys.contains(key) && !text.endsWith(kDanda))
            out.push_back({key, QStringLiteral("does not end with the danda: \"%1\"").arg(text)});
        if (endsWithFullStop(text))
            out.push_back({key, QStringLiteral("ends with a Latin full stop: \"%1\"").arg(text)});
        QString rest = text;
        rest.remove(QStringLiteral("उदा."));
        if (const auto m = stopAfterWord.match(rest); m.hasMatch())
            out.push_back({key, QStringLiteral("writes a Latin full stop after a Hindi word: \"%1\"").arg(m.captured())});
    }
    return out;
}

// Loan words keep their nukta: फ़ाइल, फ़ोल्डर, साफ़, सफ़ाई, तेज़, रीफ़्रेश and their kin.
std::vector<Finding> checkNukta(std::span<const TextPair> table)
{
    static const QRegularExpression withoutNukta(
        QStringLiteral("फाइल|फोल्डर|साफ(?!\\x{093C})|सफाई|तेज(?!\\x{093C})|रीफ्रेश|फिल्टर|फ्लैश|फोटो|प्रोफाइल|ग्राफिक्स|"
                       "जरूर|ज्यादा|ब्राजील|दस्तावेज(?!\\x{093C})|माइक्रोफोन|फिटनेस|ऑफलाइन|इंटरफेस|फर्स्ट|नोटराइज(?!\\x{093C})"));
    std::vector<Finding> out;
    for (const TextPair& p : table)
        if (const auto m = withoutNukta.match(toQString(p.text)); m.hasMatch())
            out.push_back({toQString(p.key), QStringLiteral("writes \"%1\" without its nukta").arg(m.captured())});
    return out;
}

// The texts that put their values in another order than the English take every one by position.
const char* const kReorderedKeys[] = {"lipo_scanning_apps_progress", "duplicate_files_analyzing_format", "storage_free_of_total_format",
    "shredder_progress_queue_format", "background_group_summary_format", "perm_setup_progress", "cleanup_notification_body_format",
    "storage_external_trash_removed_format"};

std::vector<Finding> checkReorderedAreNumbered(std::span<const TextPair> table)
{
    const auto map = toMap(table);
    std::vector<Finding> out;
    for (const char* key : kReorderedKeys) {
        const auto specs = sz::formatSpecs(map.value(QString::fromUtf8(key)));
        const bool numbered = !specs.empty() && std::all_of(specs.begin(), specs.end(), [](const sz::FormatSpec& s) { return s.positional; });
        if (!numbered)
            out.push_back({QString::fromUtf8(key), QStringLiteral("takes its values in another order but not by position")});
    }
    return out;
}

TEST(HindiBaseTable, FollowsTheRulesOfItsPunctuationSpellingAndWordOrder)
{
    const auto table = source::hindiBase();
    ASSERT_FALSE(table.empty());
    for (const auto& findings : {checkSentenceEnds(table, source::englishBase()), checkNukta(table), checkReorderedAreNumbered(table)})
        EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

// Each check finds the fault it is written for.
TEST(HindiBaseTable, PunctuationAndSpellingChecksCatchTheirFaults)
{
    const TextPair englishPair{"some_key", "The scan has finished."};
    const std::span<const TextPair> english{&englishPair, 1};
    for (const char* text : {"स्कैन पूरा हो गया है", "स्कैन पूरा हो गया है.", "स्कैन पूरा हुआ. अब साफ़ करें।"}) {
        const TextPair pair{"some_key", text};
        EXPECT_FALSE(checkSentenceEnds({&pair, 1}, english).empty()) << text;
    }
    const TextPair good{"some_key", "उदा. .DS_Store फ़ाइलें साफ़ की गईं।"};
    EXPECT_TRUE(checkSentenceEnds({&good, 1}, english).empty());
    EXPECT_TRUE(checkNukta({&good, 1}).empty());
    for (const char* text : {"फाइलें हटाएं", "सफाई पूर्ण हुई", "साफ करें", "तेज स्कैन"}) {
        const TextPair pair{"some_key", text};
        EXPECT_FALSE(checkNukta({&pair, 1}).empty()) << text;
    }
    const TextPair unnumbered{"lipo_scanning_apps_progress", "%d में से %d एप्लिकेशन स्कैन किए गए..."};
    EXPECT_FALSE(checkReorderedAreNumbered({&unnumbered, 1}).empty());
}

struct Formatted {
    const char* key;
    QVariantList args;
    const char* shown;
};

TEST(HindiBaseTable, ReadsAsIntendedOnceFormatted)
{
    const auto table = toMap(source::hindiBase());
    const Formatted cases[] = {
        // The whole before "में से", the part after it, though the callers pass the part first.
        {"lipo_scanning_apps_progress", {3, 40}, "40 में से 3 एप्लिकेशन स्कैन किए गए..."},
        {"duplicate_files_analyzing_format", {2, 5}, "5 समूहों में से 2 का विश्लेषण किया जा रहा है..."},
        {"storage_free_of_total_format", {QStringLiteral("20 GB"), QStringLiteral("500 GB")}, "500 GB में से 20 GB खाली"},
        {"shredder_progress_queue_format", {3, 10}, "10 में से 3 फ़ाइलें"},
        {"background_group_summary_format", {3, 10}, "10 आइटम में से 3 सक्रिय"},
        {"perm_setup_progress", {2, 5}, "5 में से 2 अनुमतियां दी गईं"},
        // The count first and the amount last; the volume and amount first and the count last.
        {"cleanup_notification_body_format", {QStringLiteral("1.2 GB"), 14}, "14 हटाए गए आइटम से 1.2 GB खाली हुआ।"},
        {"storage_external_trash_removed_format", {4, QStringLiteral("USB"), QStringLiteral("1 GB")},
            "USB के ट्रैश से 1 GB खाली हुआ: 4 आइटम हटाए गए।"},
        {"storage_benchmark_performed_at", {QStringLiteral("12/03/2025"), QStringLiteral("14:05")}, "बेंचमार्क: 12/03/2025 को 14:05"},
        {"lipo_optimization_message", {QStringLiteral("Xcode"), QStringLiteral("1.2 GB"), QStringLiteral("बुनियादी")},
            "ऐप Xcode लगभग\n1.2 GB को बुनियादी तरीके से अनुकूलित करेगा।"},
        {"lipo_optimization_batch_message", {3, QStringLiteral("2 GB")}, "3 ऐप्स चुने गए। अनुमानित बचत: 2 GB।"},
        {"lipo_report_detail_format", {QStringLiteral("x86_64"), 12.34, 1}, "हटाया गया आर्किटेक्चर: x86_64\nसमय: 12.3 s\nबनाए गए बैकअप: 1"},
        {"background_service_frequency_more_times_format", {2}, " + 2 समय"},
        {"relative_yesterday_at_format", {QStringLiteral("09:30")}, "कल 09:30 बजे"},
        {"cleanup_report_recovered_format", {80}, "80% साफ़ हुआ"},
        {"external_storage_prompt_message_format", {QStringLiteral("Backup")},
            "क्या आप त्रुटियों, छिपे हुए ट्रैश और संचित फ़ाइलों के लिए \"Backup\" का विश्लेषण करना चाहते हैं?"},
    };
    for (const Formatted& c : cases)
        EXPECT_EQ(sz::formatText(table.value(QString::fromUtf8(c.key)), c.args), QString::fromUtf8(c.shown)) << c.key;
}

TEST(HindiBaseTable, AnswersLookupsInHindi)
{
    EXPECT_EQ(sz::localized(QStringLiteral("MB"), sz::AppLanguage::Hindi), QStringLiteral("MB"));
    EXPECT_EQ(sz::localized(QStringLiteral("are_you_sure"), sz::AppLanguage::Hindi), QStringLiteral("क्या आप सुनिश्चित हैं?"));
    EXPECT_EQ(sz::localized(QStringLiteral("loading"), sz::AppLanguage::Hindi), QStringLiteral("लोड हो रहा है…"));
    EXPECT_EQ(sz::localized(QStringLiteral("Tamanho"), sz::AppLanguage::Hindi), QStringLiteral("आकार"));
    // The About screen appends a space and the flag to the country it names.
    EXPECT_EQ(sz::localized(QStringLiteral("zirezuv_about_made_in_brazil"), sz::AppLanguage::Hindi) + QStringLiteral(" 🇧🇷"),
        QStringLiteral("ब्राज़ील में निर्मित 🇧🇷"));
    // A noun after a number does not change; where the verb agrees, singular and plural differ.
    const auto table = toMap(source::hindiBase());
    EXPECT_EQ(table.value(QStringLiteral("item")), table.value(QStringLiteral("items")));
    EXPECT_EQ(table.value(QStringLiteral("storage_benchmark_tests_count")),
        table.value(QStringLiteral("storage_benchmark_tests_count_singular")));
    EXPECT_NE(table.value(QStringLiteral("cleanup_report_skipped_singular")), table.value(QStringLiteral("cleanup_report_skipped_plural")));
}

} // namespace
