// The Italian base table: how its texts read once looked up and formatted, and the writing rules
// the shared conventions cannot express (its fixed texts are checked with every other language's).

#include "strings/LanguageTableCheck.h"

#include "support/TestEnvironment.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace sz::test::strings {
QSet<QString> italianStraightApostropheKeys(); // Conventions_it.cpp
}

namespace {

using namespace sz::test::strings;
namespace source = sz::strings::source;

QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

struct Formatted {
    const char* key;
    QVariantList args;
    const char* shown;
};

TEST(ItalianBaseTable, ReadsAsIntendedOnceLookedUpAndFormatted)
{
    const Formatted cases[] = {
        // The freed size comes first and the count second, as the caller passes them.
        {"cleanup_notification_body_format", {QStringLiteral("1,2 GB"), 37}, "1,2 GB liberati rimuovendo 37 elementi."},
        // Appended to another text, so it keeps its leading space.
        {"background_service_frequency_more_times_format", {2}, " + 2 pianificazioni"},
        {"storage_benchmark_performed_at", {QStringLiteral("12/03/2025"), QStringLiteral("14:05")}, "Benchmark il 12/03/2025 alle 14:05"},
        {"lipo_optimization_message", {QStringLiteral("Xcode"), QStringLiteral("1,2 GB"), QStringLiteral("base")},
            "L'applicazione Xcode ottimizzerà circa 1,2 GB in modalità base."},
        {"duplicate_files_analyzing_format", {2, 10}, "Analisi di 2 gruppi su 10..."},
        {"relative_days_ago_format", {4, QStringLiteral("09:30")}, "4 giorni fa (09:30)"},
        // The percent sign stands against its number, but in the drive's remaining-life line.
        {"system_monitor_cpu_alert_body", {93}, "L’utilizzo della CPU ha raggiunto il 93%."},
        {"cache_legend_detail_format", {40, 12, QStringLiteral("3 GB")}, "40% • 12 elementi • 3 GB"},
        {"storage_hardware_health_status_format", {87}, "87 % di vita utile residua"},
        // A rank is numbered, never written with "#".
        {"metrics_ranking_world_position", {3}, "N. 3 al mondo"},
        {"storage_benchmark_ranking_with_pos", {12}, "Posizione n. 12"},
        // Units stand apart from their numbers.
        {"uptime_days_hours_format", {2, 5}, "2 g 5 h"},
        {"minutes_seconds_format", {3, 7}, "3 min 7 s"},
        {"temperature_celsius_format", {41.6}, "42 °C"},
        {"old_files_more_than_years_months_format", {2, 6}, "Più di 2 anni e 6 mesi"},
        {"lipo_report_detail_format", {QStringLiteral("x86_64"), 1.5, 2}, "Architettura rimossa: x86_64\nTempo: 1.5 s\nBackup creati: 2"},
        // Singular and plural keys agree with their count.
        {"outdated_packages_singular", {1}, "1 pacchetto obsoleto"},
        {"outdated_packages_plural", {4}, "4 pacchetti obsoleti"},
        // A tool title is what a clean-up report stores as its tool name.
        {"trash_downloads_title", {}, "Cestino e Download"},
        {"Lixeira e Downloads", {}, "Cestino e Download"},
        // A phrase key is found only as written.
        {"lixeira e downloads", {}, "lixeira e downloads"},
    };
    for (const Formatted& c : cases) {
        const QString text = sz::localized(QString::fromUtf8(c.key), sz::AppLanguage::Italian);
        EXPECT_EQ(sz::formatText(text, c.args), QString::fromUtf8(c.shown)) << c.key;
    }
}

TEST(ItalianBaseTable, NoKeyFallsBackToEnglish)
{
    const auto english = toMap(source::englishBase());
    for (const TextPair& p : source::italianBase()) {
        const QString key = toQString(p.key);
        if (toQString(p.text) == english.value(key))
            continue;
        EXPECT_NE(sz::localized(key, sz::AppLanguage::Italian), english.value(key)) << qPrintable(key);
    }
}

TEST(ItalianBaseTable, ElisionsUseOneKindOfApostrophePerText)
{
    const QSet<QString> straight = italianStraightApostropheKeys();
    std::vector<Finding> findings;
    for (const TextPair& p : source::italianBase()) {
        const QString key = toQString(p.key);
        const QString text = toQString(p.text);
        if (text.contains(QLatin1Char('\'')) && text.contains(QChar(u'’')))
            findings.push_back({key, QStringLiteral("mixes ' and ’")});
        if (straight.contains(key) && !text.contains(QLatin1Char('\'')))
            findings.push_back({key, QStringLiteral("should write its elisions with '")});
    }
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

// Each text keeps the ellipsis of its English row ("..." or "…"); the menu's update check takes
// the single character.
TEST(ItalianBaseTable, KeepsTheEllipsisOfTheEnglishRow)
{
    const auto english = toMap(source::englishBase());
    const QSet<QString> singleCharacter = {QStringLiteral("menu_check_updates")};
    std::vector<Finding> findings;
    for (const TextPair& p : source::italianBase()) {
        const QString key = toQString(p.key);
        const QString text = toQString(p.text);
        const QString en = english.value(key);
        const bool dots = en.contains(QLatin1String("...")) && !singleCharacter.contains(key);
        const bool character = en.contains(QChar(u'…')) || singleCharacter.contains(key);
        if (text.contains(QLatin1String("...")) != dots)
            findings.push_back({key, QStringLiteral("three full stops differ from English: %1").arg(text)});
        if (text.contains(QChar(u'…')) != character)
            findings.push_back({key, QStringLiteral("\"…\" differs from English: %1").arg(text)});
    }
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

// A sentence ends as its English sentence does; a title or label has no closing mark. An
// abbreviation keeps its own full stop, and the ranking invitation ends with "!".
TEST(ItalianBaseTable, EndsWithTheClosingMarkOfTheEnglishRow)
{
    const auto english = toMap(source::englishBase());
    const QSet<QString> exceptions = {QStringLiteral("metrics_ranking_disabled_description"), QStringLiteral("maximum_capacity")};
    const QStringList abbreviations = {QStringLiteral("S.O.S.")};
    const auto closing = [](QString t) {
        while (t.endsWith(QChar(u'…')) || t.endsWith(QLatin1String("...")))
            t.chop(t.endsWith(QChar(u'…')) ? 1 : 3);
        const QChar last = t.isEmpty() ? QChar() : t.back();
        return QStringLiteral(".!?:").contains(last) ? QString(last) : QString();
    };
    std::vector<Finding> findings;
    for (const TextPair& p : source::italianBase()) {
        const QString key = toQString(p.key);
        QString text = toQString(p.text);
        if (exceptions.contains(key))
            continue;
        for (const QString& a : abbreviations)
            if (text.endsWith(a))
                text.chop(1);
        if (closing(text) != closing(english.value(key)))
            findings.push_back({key, QStringLiteral("ends unlike English: %1").arg(text)});
    }
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

// No "%" stands alone: every one is a placeholder or the "%%" of a formatted text.
TEST(ItalianBaseTable, HoldsNoLonePercentSign)
{
    std::vector<Finding> findings;
    for (const TextPair& p : source::italianBase()) {
        QString text = toQString(p.text);
        text.remove(QLatin1String("%%"));
        for (const QString& conv : placeholderTexts(text))
            text.remove(text.indexOf(conv), conv.size());
        if (text.contains(QLatin1Char('%')))
            findings.push_back({toQString(p.key), QStringLiteral("holds a lone %: %1").arg(toQString(p.text))});
    }
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

} // namespace
