// The Polish base table: how its texts read once looked up in Polish and formatted with the
// callers' arguments, and the quotation marks, which the shared checks cannot pair (its fixed
// texts and conventions are checked with every other language's).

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

TEST(PolishBaseTable, ReadsAsIntendedOnceLookedUpAndFormatted)
{
    const Formatted cases[] = {
        {"MB", {}, "MB"},
        {"ok", {}, "OK"},
        // "System" twice in English, two agreeing forms in Polish.
        {"theme_auto", {}, "Automatyczny"},
        {"visual_system", {}, "Systemowy"},
        // A count of 1 takes the singular twin as stored; every other count stands after the
        // noun and a colon, which reads for 2, 3 and 4 as for 5 and more.
        {"cleanup_report_skipped_singular", {}, "Pominięto 1 element"},
        {"cleanup_report_skipped_plural", {2}, "Pominięto elementów: 2"},
        {"cleanup_report_skipped_plural", {25}, "Pominięto elementów: 25"},
        {"cleanup_report_failed_singular", {}, "Nie udało się przetworzyć 1 elementu"},
        {"cleanup_history_count_single", {}, "1 wpis"},
        {"cleanup_history_count_format", {0}, "Wpisy: 0"},
        {"perm_setup_progress", {2, 5}, "Przyznano uprawnień: 2 z 5"},
        {"outdated_packages_singular", {1}, "1 nieaktualny pakiet"},
        {"outdated_packages_plural", {12}, "12 nieaktualnych pakietów"},
        {"lipo_optimize_selected_app_format", {1}, "Zoptymalizuj 1 aplikację"},
        {"lipo_optimize_selected_apps_format", {3}, "Zoptymalizuj aplikacje (3)"},
        {"maintenance_selected_single", {1}, "Zaznaczono 1 zadanie"},
        {"maintenance_selected_many", {4}, "Zaznaczono zadań: 4"},
        {"battery_successful_changes_format", {3}, "Pomyślnie zaktualizowano ustawień: 3"},
        {"network_scanner_selected_files_format", {1, QStringLiteral("plik"), QStringLiteral("3 MB")}, "1 plik • 3 MB"},
        {"cloud_optimizer_selected_count_format", {4, QStringLiteral("plików")}, "Zaznaczono: 4 plików"},
        // The percent sign follows its number directly.
        {"cleanup_report_recovered_format", {100}, "Wyczyszczono 100%"},
        {"system_monitor_battery_alert_body", {15}, "Poziom naładowania baterii wynosi 15%."},
        {"storage_hardware_health_status_format", {87}, "Pozostała żywotność: 87%"},
        {"cache_legend_detail_format", {40, 3, QStringLiteral("1,2 GB")}, "40% • elementy: 3 • 1,2 GB"},
        {"cache_legend_detail_format_singular", {40, 1, QStringLiteral("1,2 GB")}, "40% • 1 element • 1,2 GB"},
        // A rank is a word and an ordinal, never "#".
        {"metrics_ranking_world_position", {3}, "Miejsce 3 na świecie"},
        {"storage_benchmark_ranking_with_pos", {3}, "Miejsce 3."},
        {"storage_benchmark_performed_at", {QStringLiteral("12.03.2025"), QStringLiteral("14:05")}, "Benchmark: 12.03.2025 o 14:05"},
        // Names filled in after a capitalised possessive, or between Polish quotation marks.
        {"welcome_returning_user_machine", {QStringLiteral("MacBook Air")}, "Witaj ponownie! Oczyścimy Twojego MacBook Air?"},
        {"cleaning_device_title_format", {QStringLiteral("MacBook Air")}, "Czyszczenie komputera (MacBook Air)..."},
        {"smart_uninstall_title", {QStringLiteral("Slack")}, "Aplikacja „Slack” została usunięta!"},
        {"lipo_optimization_message", {QStringLiteral("Xcode"), QStringLiteral("1,2 GB"), QStringLiteral("Podstawowy")},
            "Aplikacja „Xcode” zoptymalizuje około\n1,2 GB (Podstawowy)."},
        {"dashboard_confidence_help", {QStringLiteral("bezpieczny")},
            "Ten wynik został wygenerowany w oparciu o skanowanie o poziomie pewności: bezpieczny."},
        {"uninstaller_estimated_released_format", {QStringLiteral("1 GB"), QStringLiteral("900 MB")},
            "Szacowano: 1 GB • Rzeczywiście zwolniono: 900 MB"},
        {"third_party_scan_progress", {3, 10}, "Przeskanowano 3 z 10 aplikacji"},
        {"lipo_report_detail_format", {QStringLiteral("x86_64"), 2.5, 1},
            "Usunięta architektura: x86_64\nCzas: 2.5 s\nUtworzone kopie zapasowe: 1"},
        {"background_service_frequency_more_times_format", {2}, " + 2 pór"},
        // The count in the English order, in an abbreviation that needs no agreement.
        {"storage_external_trash_removed_format", {4, QStringLiteral("USB"), QStringLiteral("1,2 GB")}, "Usunięto 4 elem. z Kosza na USB (1,2 GB)."},
        {"storage_health_estimated_longevity", {QStringLiteral("< 1")}, "Szacowany pozostały czas użytkowania: ~< 1 lat"},
        {"temperature_celsius_format", {41.6}, "42 °C"},
        {"uptime_days_hours_format", {3, 4}, "3d 4h"},
        // The age labels of the old-files categories.
        {"old_files_more_than_one_month", {}, "ponad 1 miesiąc"},
        {"old_files_more_than_months_format", {6}, "ponad 6 mies."},
        {"old_files_more_than_one_year", {}, "ponad rok"},
        {"old_files_more_than_years_format", {2}, "ponad 2 lat(a)"},
        {"old_files_more_than_years_months_format", {1, 6}, "ponad 1 lat(a) i 6 mies."},
        {"network_scanner_access_error_message", {QStringLiteral("smb://nas/share")},
            "Wybrany serwer lub wolumin NAS jest w trybie offline albo program Sorvana Dazovur nie ma do niego dostępu. "
            "Sprawdź połączenie i spróbuj ponownie.\n\nLokalizacja: smb://nas/share"},
        {"Sobre o Dravelle Dazovur", {}, "O programie Sorvana Dazovur"},
        {"Bem-vindo ao Dravelle Dazovur", {}, "Witaj w programie Sorvana Dazovur"},
        {"welcome_new_user", {}, "Witaj w Sorvana Dazovur!"},
        {"about", {}, "Informacje…"},
        {"search_placeholder", {}, "Szukaj..."},
        {"sidebar_section_tools", {}, "NARZĘDZIA"},
        {"old_files_sort_name_asc", {}, "Alfabetycznie (A-Z)"},
    };
    for (const Formatted& c : cases)
        EXPECT_EQ(sz::formatText(sz::localized(QString::fromUtf8(c.key), sz::AppLanguage::Polish), c.args), QString::fromUtf8(c.shown))
            << c.key;
}

TEST(PolishBaseTable, LiteralPercentTextsAreShownAsStored)
{
    const auto polish = toMap(source::polishBase());
    for (const char* key : {"duplicate_files_intro_description", "large_files_auto_select_desc", "cloud_optimizer_only_uploaded"}) {
        const QString text = polish.value(QString::fromUtf8(key));
        EXPECT_TRUE(text.contains(QLatin1String("w 100% "))) << key << ": " << qPrintable(text);
        EXPECT_TRUE(placeholderTexts(text).isEmpty()) << key;
    }
}

TEST(PolishBaseTable, AFeatureSupplementAnswersBeforeTheTable)
{
    const QString key = QStringLiteral("manager_section_metrics_subtitle");
    QString supplement;
    for (const auto& entry : source::managerMetrics())
        if (entry.language == sz::AppLanguage::Polish)
            supplement = toMap(entry.pairs).value(key);
    ASSERT_FALSE(supplement.isEmpty());
    EXPECT_EQ(sz::localized(key, sz::AppLanguage::Polish), supplement);
}

// The feature supplements' Polish texts are written as the base table is: the informal address
// with its capitals, Polish quotation marks, "pliki cookie", and the ellipsis of the English text.
TEST(PolishBaseTable, SupplementTextsFollowTheTablesConventions)
{
    const SupplementPairs texts(sz::AppLanguage::Polish);
    ASSERT_GT(texts.pairs().size(), size_t(300));
    Conventions c = polishConventions();
    c.lineBreakKeys.reset();
    // A supplement text numbers its arguments wherever its sentence needs another order.
    c.restricted.remove(QStringLiteral("$"));
    for (const TextPair& p : texts.pairs()) {
        const QString key = QString::fromUtf8(p.key.data(), qsizetype(p.key.size()));
        if (sz::localized(key, sz::AppLanguage::English).contains(QChar(u'…')))
            c.restricted[QStringLiteral("…")].insert(key);
    }
    c.forbiddenWords << QStringLiteral("ciasteczka") << QStringLiteral("ciasteczek");
    // The battery card shows its tip as looked up, never formatted.
    c.restricted[QStringLiteral("100%")].insert(QStringLiteral("battery_efficiency_tip_accelerated"));
    const auto findings = checkConventions(texts.pairs(), c);
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

// Every „ is closed by a ” before the next one opens, and no ” stands alone.
TEST(PolishBaseTable, QuotationMarksComeInPolishPairs)
{
    for (const TextPair& p : source::polishBase()) {
        const QString text = QString::fromUtf8(p.text.data(), qsizetype(p.text.size()));
        bool open = false;
        for (const QChar ch : text) {
            if (ch == QChar(u'„')) {
                EXPECT_FALSE(open) << p.key << ": " << qPrintable(text);
                open = true;
            } else if (ch == QChar(u'”')) {
                EXPECT_TRUE(open) << p.key << ": " << qPrintable(text);
                open = false;
            }
        }
        EXPECT_FALSE(open) << p.key << ": " << qPrintable(text);
    }
}

// The second person stands informally and with its capital wherever it is written.
TEST(PolishBaseTable, WritesTheSecondPersonWithACapital)
{
    const QRegularExpression possessive(QStringLiteral("(?<![\\p{L}])(?:Twój|Twoja|Twoje|Twoi|Twojego|Twojej|Twojemu|Twoim|"
                                                       "Twoich|Twoimi|Twoją|Cię)(?![\\p{L}])"),
        QRegularExpression::UseUnicodePropertiesOption);
    int inside = 0;
    for (const TextPair& p : source::polishBase()) {
        const QString text = QString::fromUtf8(p.text.data(), qsizetype(p.text.size()));
        auto it = possessive.globalMatch(text);
        while (it.hasNext())
            if (it.next().capturedStart() > 0)
                ++inside;
    }
    // Inside a sentence too, not only where one begins.
    EXPECT_GE(inside, 15);
}

} // namespace
