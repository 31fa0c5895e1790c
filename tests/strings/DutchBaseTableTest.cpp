// The Dutch base table: how its texts read once looked up in Dutch and formatted with the
// callers' arguments, and the form of address, which the shared checks cannot express (its
// fixed texts and conventions are checked with every other language's).

#include "strings/LanguageTableCheck.h"

#include "support/TestEnvironment.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace sz::test::strings;
namespace source = sz::strings::source;

struct Formatted {
    const char* key;
    QVariantList args;
    const char* shown;
};

TEST(DutchBaseTable, ReadsAsIntendedOnceLookedUpAndFormatted)
{
    const Formatted cases[] = {
        {"MB", {}, "MB"},
        {"batch_cleanup_ram", {}, "RAM"},
        // A count of 1 takes the singular twin, written with the digit; other counts the plural.
        {"cleanup_report_skipped_singular", {}, "1 item overgeslagen"},
        {"cleanup_report_skipped_plural", {0}, "0 items overgeslagen"},
        {"cleanup_report_skipped_plural", {7}, "7 items overgeslagen"},
        {"cleanup_report_failed_singular", {}, "Kan 1 item niet verwerken"},
        {"cleanup_report_failed_plural", {3}, "Kan 3 items niet verwerken"},
        {"cleanup_history_count_single", {}, "1 vermelding"},
        {"cleanup_history_count_format", {0}, "0 vermeldingen"},
        {"outdated_packages_singular", {1}, "1 verouderd pakket"},
        {"outdated_packages_plural", {2}, "2 verouderde pakketten"},
        {"lipo_optimize_selected_app_format", {1}, "1 app optimaliseren"},
        {"lipo_optimize_selected_apps_format", {4}, "4 apps optimaliseren"},
        // The percent sign follows its number directly.
        {"cleanup_report_recovered_format", {87}, "87% opgeschoond"},
        {"system_monitor_cpu_alert_body", {93}, "CPU-gebruik heeft 93% bereikt."},
        {"storage_hardware_health_status_format", {98}, "98% resterende levensduur"},
        {"cache_legend_detail_format", {40, 12, QStringLiteral("1,2 GB")}, "40% • 12 items • 1,2 GB"},
        // Dutch word order around the arguments, which keep the English order.
        {"uninstall_btn", {QStringLiteral("Xcode")}, "Xcode verwijderen"},
        {"bulk_clean_safe_format", {QStringLiteral("2 GB")}, "Veilig: 2 GB opschonen"},
        {"dashboard_confidence_help", {QStringLiteral("veilig")}, "Dit resultaat is gegenereerd met een betrouwbaarheidsscan van veilig."},
        {"smart_uninstall_title", {QStringLiteral("Slack")}, "Je hebt de app Slack verwijderd!"},
        {"uninstaller_estimated_released_format", {QStringLiteral("1 GB"), QStringLiteral("900 MB")},
            "Geschat: 1 GB • Werkelijk vrijgemaakt: 900 MB"},
        {"third_party_scan_progress", {3, 10}, "3 van 10 apps gescand"},
        {"storage_benchmark_performed_at", {QStringLiteral("12-03-2025"), QStringLiteral("14:05")}, "Benchmark op 12-03-2025 om 14:05"},
        {"metrics_ranking_world_position", {3}, "#3 wereldwijd"},
        {"storage_benchmark_ranking_with_pos", {3}, "Plek nr. 3"},
        {"lipo_optimization_message", {QStringLiteral("Xcode"), QStringLiteral("1,2 GB"), QStringLiteral("Basis")},
            "De app Xcode maakt ongeveer\n1,2 GB ruimte vrij met de modus Basis."},
        {"lipo_report_detail_format", {QStringLiteral("x86_64"), 2.5, 1},
            "Verwijderde architectuur: x86_64\nTijd: 2.5 s\nGemaakte back-ups: 1"},
        // Appended to a schedule's description, so it opens with a space.
        {"background_service_frequency_more_times_format", {2}, " + 2 tijdstippen"},
        {"relative_minutes_ago_format", {1}, "1 min geleden"},
        {"relative_days_ago_format", {4, QStringLiteral("09:30")}, "4 dagen geleden (09:30)"},
        // Compact durations: the English letters, and "u" for the hour of an uptime.
        {"minutes_seconds_format", {2, 5}, "2m 5s"},
        {"uptime_days_hours_format", {3, 4}, "3d 4u"},
        {"uptime_hours_minutes_format", {5, 12}, "5u 12m"},
        {"temperature_celsius_format", {41.6}, "42 °C"},
        // The age labels of the old-files categories: one month, months, one year, years.
        {"old_files_more_than_one_month", {}, "meer dan 1 maand"},
        {"old_files_more_than_months_format", {6}, "meer dan 6 maanden"},
        {"old_files_more_than_one_year", {}, "meer dan een jaar"},
        {"old_files_more_than_years_format", {2}, "meer dan 2 jaar"},
        {"old_files_more_than_years_months_format", {1, 6}, "meer dan 1 jaar en 6 maanden"},
        {"network_scanner_selected_files_format", {1, QStringLiteral("bestand"), QStringLiteral("3 MB")}, "1 bestand • 3 MB"},
        {"cloud_optimizer_selected_count_format", {2, QStringLiteral("bestanden")}, "2 bestanden geselecteerd"},
        {"external_storage_prompt_message_format", {QStringLiteral("Backup")},
            "Wil je \"Backup\" scannen op fouten, verborgen prullenmanden en overbodige bestanden?"},
        {"network_scanner_access_error_message", {QStringLiteral("smb://nas/share")},
            "De geselecteerde server of het NAS-volume is offline of Sorvana Dazovur heeft geen toegang. "
            "Controleer de verbinding en probeer het opnieuw.\n\nLocatie: smb://nas/share"},
        // The phrase keys with the former product name answer with the current one.
        {"Sobre o Dravelle Dazovur", {}, "Over Sorvana Dazovur"},
        {"Arquivos maiores que 50MB", {}, "Bestanden groter dan 50 MB"},
        {"loading", {}, "Laden…"},
        {"analyzing_short", {}, "Analyseren..."},
        {"sidebar_section_tools", {}, "HULPMIDDELEN"},
        {"old_files_sort_name_asc", {}, "A-Z"},
    };
    for (const Formatted& c : cases)
        EXPECT_EQ(sz::formatText(sz::localized(QString::fromUtf8(c.key), sz::AppLanguage::Dutch), c.args), QString::fromUtf8(c.shown))
            << c.key;
}

TEST(DutchBaseTable, LiteralPercentTextsAreShownAsStored)
{
    const auto dutch = toMap(source::dutchBase());
    for (const char* key : {"duplicate_files_intro_description", "large_files_auto_select_desc", "cloud_optimizer_only_uploaded"}) {
        const QString text = dutch.value(QString::fromUtf8(key));
        EXPECT_TRUE(text.contains(QLatin1String("100% "))) << key << ": " << qPrintable(text);
        EXPECT_TRUE(placeholderTexts(text).isEmpty()) << key;
    }
}

TEST(DutchBaseTable, AFeatureSupplementAnswersBeforeTheTable)
{
    const QString key = QStringLiteral("manager_section_metrics_subtitle");
    QString supplement;
    for (const auto& entry : source::managerMetrics())
        if (entry.language == sz::AppLanguage::Dutch)
            supplement = toMap(entry.pairs).value(key);
    ASSERT_FALSE(supplement.isEmpty());
    EXPECT_EQ(sz::localized(key, sz::AppLanguage::Dutch), supplement);
}

// Keys whose text holds one of the words, matched whole and case-sensitively.
QSet<QString> keysHolding(const QHash<QString, QString>& table, const QStringList& words)
{
    QStringList escaped;
    for (const QString& w : words)
        escaped << QRegularExpression::escape(w);
    const QRegularExpression re(QStringLiteral("(?<![\\p{L}\\p{N}%])(?:%1)(?![\\p{L}\\p{N}])").arg(escaped.join(QLatin1Char('|'))),
        QRegularExpression::UseUnicodePropertiesOption);
    QSet<QString> out;
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        if (re.match(it.value()).hasMatch())
            out.insert(it.key());
    return out;
}

// The user is "je"; the formal "u" and "uw" stand in two warnings only, the stressed "Jij" in
// one row and "jouw" in the benchmark's own labels.
TEST(DutchBaseTable, AddressesTheUserInformallyWithTheFixedExceptions)
{
    const auto dutch = toMap(source::dutchBase());
    EXPECT_EQ(keysHolding(dutch, {QStringLiteral("u"), QStringLiteral("U"), QStringLiteral("uw"), QStringLiteral("Uw")}),
        (QSet<QString>{QStringLiteral("uninstall_warning_desc"), QStringLiteral("ai_models_warning")}));
    EXPECT_EQ(keysHolding(dutch, {QStringLiteral("Jij"), QStringLiteral("jij")}), QSet<QString>{QStringLiteral("perm_setup_subtitle")});
    EXPECT_EQ(keysHolding(dutch, {QStringLiteral("Jouw"), QStringLiteral("jouw")}),
        (QSet<QString>{QStringLiteral("storage_benchmark_your_result"), QStringLiteral("storage_benchmark_your_mac_badge"),
            QStringLiteral("storage_benchmark_your_model"), QStringLiteral("storage_benchmark_submitter_optional"),
            QStringLiteral("storage_benchmark_correction_sent_msg")}));
    EXPECT_TRUE(keysHolding(dutch, {QStringLiteral("je"), QStringLiteral("Je")}).size() > 50);
}

// The feature supplements' Dutch texts are written as the base table is: no curly quotes, three
// full stops where a text trails off, the user's Trash with its capital, and the user as "je".
TEST(DutchBaseTable, SupplementTextsFollowTheTablesConventions)
{
    const SupplementPairs texts(sz::AppLanguage::Dutch);
    ASSERT_GT(texts.pairs().size(), size_t(300));
    Conventions c = dutchConventions();
    c.lineBreakKeys.reset();
    // A supplement text numbers its arguments wherever its sentence needs another order.
    c.restricted.remove(QStringLiteral("$"));
    // A name filled in stands between straight double quotes where the English text quotes it.
    for (const TextPair& p : texts.pairs()) {
        const QString key = QString::fromUtf8(p.key.data(), qsizetype(p.key.size()));
        const QString english = sz::localized(key, sz::AppLanguage::English);
        if (english.contains(QLatin1Char('"')) || english.contains(QChar(u'“')))
            c.restricted[QStringLiteral("\"")].insert(key);
    }
    // The battery card shows its tip as looked up, never formatted.
    c.restricted[QStringLiteral("100%")].insert(QStringLiteral("battery_efficiency_tip_accelerated"));
    // The Trash of a network share is written in lower case, the user's own never.
    c.restricted.insert(QStringLiteral("de prullenmand"), {});
    c.restricted.insert(QStringLiteral("prullenmandmap"), {});
    // The desktop entry's search words take the common synonym as well.
    c.restricted[QStringLiteral("prullenbak")].insert(QStringLiteral("desktop_entry_keywords"));
    const auto findings = checkConventions(texts.pairs(), c);
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
    const auto table = toMap(texts.pairs());
    EXPECT_EQ(keysHolding(table, {QStringLiteral("u"), QStringLiteral("U"), QStringLiteral("uw"), QStringLiteral("Uw")}), QSet<QString>());
}

// The terms the Dutch tables fix for these rows: "SSD's" and "USB-sticks" for the storage
// subtitle, "risicovol" for the risky thinning mode, "binaire bestanden" for the executables
// the advanced thinning mode reads.
TEST(DutchBaseTable, UsesItsFixedTermsInTheStorageAndThinningRows)
{
    const auto dutch = toMap(source::dutchBase());
    const std::pair<const char*, const char*> rows[] = {
        {"storage_subtitle", "SSD's"}, {"storage_subtitle", "USB-sticks"}, {"lipo_binary_translations_risky", "risicovol"},
        {"lipo_mode_advanced_desc", "binaire bestanden"}};
    for (const auto& [key, term] : rows)
        EXPECT_TRUE(keysHolding(dutch, {QString::fromUtf8(term)}).contains(QString::fromUtf8(key)))
            << key << " lacks " << term << ": " << qPrintable(dutch.value(QString::fromUtf8(key)));
}

} // namespace
