// The French base table: how its texts read once looked up and formatted, and the typography
// rules the shared checks cannot express (the space before high punctuation, « » with inner
// spaces, one kind of apostrophe per text).

#include "strings/LanguageTableCheck.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace sz::test::strings {
QSet<QString> frenchStraightApostropheKeys(); // Conventions_fr.cpp
QStringList frenchMakerWords();               // Conventions_fr.cpp
}

namespace {

using namespace sz::test::strings;
namespace source = sz::strings::source;

struct Formatted {
    const char* key;
    QVariantList args;
    const char* shown;
};

TEST(FrenchBaseTable, ReadsAsIntendedOnceFormatted)
{
    const auto french = toMap(source::frenchBase());
    const Formatted cases[] = {
        {"metrics_ranking_world_position", {3}, "N° 3 mondial"},
        {"metrics_ranking_country_position", {12}, "N° 12 dans votre pays"},
        {"cleanup_report_recovered_format", {100}, "100 % nettoyé"},
        {"cache_legend_detail_format", {45, 12, QStringLiteral("3 Go")}, "45% • 12 éléments • 3 Go"},
        {"minutes_seconds_format", {2, 5}, "2 min 5 s"},
        {"uptime_days_hours_format", {3, 4}, "3 j 4 h"},
        {"lipo_report_detail_format", {QStringLiteral("x86_64"), 12.5, 1},
            "Architecture supprimée : x86_64\nDurée : 12.5 s\nSauvegardes créées : 1"},
        {"background_service_frequency_more_times_format", {2}, " + 2 planifications"},
        {"storage_benchmark_performed_at", {QStringLiteral("12/03/2025"), QStringLiteral("14:05")}, "Benchmark le 12/03/2025 à 14:05"},
        {"relative_days_ago_format", {4, QStringLiteral("09:30")}, "Il y a 4 jours (09:30)"},
        {"perm_setup_progress", {3, 7}, "3 autorisations accordées sur 7"},
        {"lipo_optimization_message", {QStringLiteral("Xcode"), QStringLiteral("1,2 Go"), QStringLiteral("basique")},
            "L'application Xcode optimisera environ 1,2 Go de façon basique."},
        {"proof_result_before", {}, "Avant :"},
    };
    for (const Formatted& c : cases)
        EXPECT_EQ(sz::formatText(french.value(QString::fromUtf8(c.key)), c.args), QString::fromUtf8(c.shown)) << c.key;
}

TEST(FrenchBaseTable, PhraseAndWordKeysAreFoundAsWritten)
{
    const std::pair<const char*, const char*> cases[] = {{"English", "Anglais"}, {"Português", "Portugais"}, {"Premium", "Premium"},
        {"volume", "volume"}, {"volumes", "volumes"}, {"MB", "Mo"}, {"GB", "Go"}, {"Último uso", "Dernière utilisation"}};
    for (const auto& [key, shown] : cases)
        EXPECT_EQ(sz::localized(QString::fromUtf8(key), sz::AppLanguage::French), QString::fromUtf8(shown)) << key;
}

// ":", "?", "!" and ";" always follow an ordinary space; « and » hold a space on their inner side.
std::vector<Finding> checkHighPunctuation(std::span<const TextPair> table)
{
    std::vector<Finding> out;
    for (const TextPair& p : table) {
        const QString key = QString::fromUtf8(p.key.data(), qsizetype(p.key.size()));
        const QString text = QString::fromUtf8(p.text.data(), qsizetype(p.text.size()));
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar ch = text[i];
            if (QStringLiteral(":?!;").contains(ch) && (i == 0 || text[i - 1] != QLatin1Char(' ')))
                out.push_back({key, QStringLiteral("has no space before \"%1\" in \"%2\"").arg(ch).arg(text)});
            if (ch == QChar(u'«') && (i + 1 >= text.size() || text[i + 1] != QLatin1Char(' ')))
                out.push_back({key, QStringLiteral("has no space after « in \"%1\"").arg(text)});
            if (ch == QChar(u'»') && (i == 0 || text[i - 1] != QLatin1Char(' ')))
                out.push_back({key, QStringLiteral("has no space before » in \"%1\"").arg(text)});
        }
    }
    return out;
}

TEST(FrenchBaseTable, HighPunctuationFollowsASpace)
{
    const auto findings = checkHighPunctuation(source::frenchBase());
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));

    const TextPair faulty[] = {{"a", "Avant:"}, {"b", "Êtes-vous sûr ?"}, {"c", "Tout est propre!"}, {"d", "Installez «mas» via Homebrew"},
        {"e", "Installez « mas » via Homebrew"}};
    const auto found = checkHighPunctuation(faulty);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].key, QStringLiteral("a"));
    EXPECT_EQ(found[1].key, QStringLiteral("c"));
    EXPECT_EQ(found[2].key, QStringLiteral("d"));
}

// The texts of the listed keys write the straight apostrophe, all others "’"; no text has both.
std::vector<Finding> checkApostrophes(std::span<const TextPair> table, const QSet<QString>& straightKeys)
{
    std::vector<Finding> out;
    for (const TextPair& p : table) {
        const QString key = QString::fromUtf8(p.key.data(), qsizetype(p.key.size()));
        const QString text = QString::fromUtf8(p.text.data(), qsizetype(p.text.size()));
        const QChar wrong = straightKeys.contains(key) ? QChar(u'’') : QChar(u'\'');
        if (text.contains(wrong))
            out.push_back({key, QStringLiteral("writes the apostrophe %1 in \"%2\"").arg(wrong).arg(text)});
    }
    return out;
}

TEST(FrenchBaseTable, EachTextWritesOneKindOfApostrophe)
{
    const auto findings = checkApostrophes(source::frenchBase(), frenchStraightApostropheKeys());
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));

    const TextPair faulty[] = {
        {"lipo_smaller_percent", "Jusqu’à %@ plus légère"}, {"unknown_app", "L'app inconnue"}, {"loading", "Chargement…"}};
    const auto found = checkApostrophes(faulty, {QStringLiteral("lipo_smaller_percent")});
    ASSERT_EQ(found.size(), 2u);
}

// The program's own texts for this system, in the feature supplements, are written by the same
// rules: a space before high punctuation, « » with inner spaces, "’" (the straight apostrophe only
// in the development tools' texts, as in the base table), "vous", French units.
TEST(FrenchBaseTable, SupplementTextsFollowTheSameTypography)
{
    const SupplementPairs supplements(sz::AppLanguage::French);
    std::vector<TextPair> texts;
    QSet<QString> straight = frenchStraightApostropheKeys();
    for (const TextPair& p : supplements.pairs()) {
        const QString key = QString::fromUtf8(p.key.data(), qsizetype(p.key.size()));
        // A desktop entry's Keywords field separates its words with ";".
        if (key == QLatin1String("desktop_entry_keywords"))
            continue;
        if (key.startsWith(QLatin1String("manager_ide_")) || key.startsWith(QLatin1String("manager_ides_"))
            || key.startsWith(QLatin1String("manager_development_")))
            straight.insert(key);
        texts.push_back(p);
    }
    ASSERT_GT(texts.size(), 100u);
    Conventions c = frenchConventions();
    // Rules tied to the base table's own keys: where « », "…" and line breaks stand.
    c.restricted.remove(QStringLiteral("«"));
    c.restricted.remove(QStringLiteral("»"));
    c.restricted.remove(QStringLiteral("…"));
    // The supplements' texts speak as the maker where they ask for the user's help or consent.
    for (const QString& word : frenchMakerWords())
        c.restricted.remove(word);
    c.restricted.insert(QStringLiteral("'"), straight);
    c.capitalKeys.clear();
    c.lineBreakKeys.reset();
    c.unspacedUnitKeys = {QStringLiteral("cache_legend_detail_format_singular")};
    c.noDecimalNumbers = false;
    for (const auto& findings : {checkHighPunctuation(texts), checkApostrophes(texts, straight), checkConventions(texts, c)})
        EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

// Every tool introduction opens with an imperative of "vous" ("Trouvez", "Vérifiez", "Libérez").
TEST(FrenchBaseTable, ToolIntroductionsOpenWithAnImperative)
{
    const QRegularExpression imperative(QStringLiteral("^\\p{Lu}\\p{Ll}*ez\\b"), QRegularExpression::UseUnicodePropertiesOption);
    std::vector<Finding> findings;
    for (const auto& [key, text] : toMap(source::frenchBase()).asKeyValueRange())
        if (key.endsWith(QLatin1String("_intro_description")) && !imperative.match(text).hasMatch())
            findings.push_back({key, QStringLiteral("opens without an imperative: ") + text});
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

} // namespace
