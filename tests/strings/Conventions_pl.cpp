// What a program can verify of how the Polish base table is written.

#include "strings/LanguageTableCheck.h"

namespace sz::test::strings {

Conventions polishConventions()
{
    Conventions c;
    // Quotation marks are the Polish pair „ ”; no other curly or angle marks and no apostrophe.
    // The straight double quote is only the inch sign of the example model name.
    for (const char16_t ch : {u'“', u'‘', u'’', u'«', u'»', u'‹', u'›'})
        c.restricted.insert(QString(QChar(ch)), {});
    c.restricted.insert(QStringLiteral("'"), {});
    c.restricted.insert(QStringLiteral("\""), {QStringLiteral("storage_benchmark_commercial_name_placeholder")});
    // Arguments come in the order of the English text; only the benchmark's date line numbers
    // them (%1$@, %2$@).
    c.restricted.insert(QStringLiteral("$"), {QStringLiteral("storage_benchmark_performed_at")});
    // "&" is written "i"; a rank is "Miejsce %d", never "#".
    c.restricted.insert(QStringLiteral("&"), {});
    c.restricted.insert(QStringLiteral("#"), {});
    // The ellipsis character stands where the English has it and in five rows of its own;
    // every other text that trails off ends in three full stops.
    c.restricted.insert(QStringLiteral("…"),
        {QStringLiteral("loading"), QStringLiteral("menu_check_updates"), QStringLiteral("about"), QStringLiteral("metrics_ranking_updating"),
            QStringLiteral("metrics_ranking_waiting_server"), QStringLiteral("storage_benchmark_testing_write"),
            QStringLiteral("storage_benchmark_testing_read"), QStringLiteral("third_party_scan_sources")});
    c.restricted.insert(QStringLiteral("...."), {});
    // The literal "100%" of the three texts that are shown without a formatter.
    c.restricted.insert(QStringLiteral("100%"),
        {QStringLiteral("large_files_auto_select_desc"), QStringLiteral("duplicate_files_intro_description"),
            QStringLiteral("cloud_optimizer_only_uploaded")});
    // The phrase keys that hold the former product name are answered with the current one.
    c.restricted.insert(QStringLiteral("Dravelle"), {});
    c.noSpaceBefore = QStringLiteral(":?!;");
    // The user is addressed informally: never the polite "Pan", "Pani", "Państwo", and the
    // second-person pronouns and possessives are written with a capital wherever they stand.
    c.forbiddenWords = {QStringLiteral("Pan"), QStringLiteral("Pana"), QStringLiteral("Panu"), QStringLiteral("Panem"),
        QStringLiteral("Pani"), QStringLiteral("Panią"), QStringLiteral("Państwo"), QStringLiteral("Państwa"), QStringLiteral("Państwu"),
        QStringLiteral("twój"), QStringLiteral("twoja"), QStringLiteral("twoje"), QStringLiteral("twoi"), QStringLiteral("twojego"),
        QStringLiteral("twojej"), QStringLiteral("twojemu"), QStringLiteral("twoim"), QStringLiteral("twoich"), QStringLiteral("twoimi"),
        QStringLiteral("twoją"), QStringLiteral("cię"), QStringLiteral("ciebie"), QStringLiteral("tobie"), QStringLiteral("tobą")};
    c.exactNames = {QStringLiteral("Sorvana Dazovur"), QStringLiteral("Sorvana Manager"), QStringLiteral("Velkora"),
        QStringLiteral("macOS"), QStringLiteral("Finder"), QStringLiteral("Spotlight"), QStringLiteral("Launchpad"),
        QStringLiteral("Time Machine"), QStringLiteral("iCloud"), QStringLiteral("Xcode"), QStringLiteral("App Store"),
        QStringLiteral("FileVault"), QStringLiteral("Touch ID"), QStringLiteral("Homebrew"), QStringLiteral("Docker"),
        QStringLiteral("Gatekeeper"), QStringLiteral("S.M.A.R.T."), QStringLiteral("Wi-Fi")};
    // Sentence case: the small words stay in lower case inside a text.
    c.lowerCaseInside = {QStringLiteral("i"), QStringLiteral("w"), QStringLiteral("z"), QStringLiteral("na"), QStringLiteral("do"),
        QStringLiteral("od"), QStringLiteral("po"), QStringLiteral("o"), QStringLiteral("oraz"), QStringLiteral("lub"),
        QStringLiteral("dla"), QStringLiteral("przez"), QStringLiteral("nie"), QStringLiteral("się"), QStringLiteral("ze"),
        QStringLiteral("we"), QStringLiteral("ani"), QStringLiteral("pliki"), QStringLiteral("plików")};
    c.capitalKeys = {QStringLiteral("sidebar_section_cleaning"), QStringLiteral("sidebar_section_manager"),
        QStringLiteral("sidebar_section_optimization"), QStringLiteral("sidebar_section_system"), QStringLiteral("sidebar_section_tools"),
        QStringLiteral("manager_sidebar_apps"), QStringLiteral("manager_sidebar_cleanup"), QStringLiteral("manager_sidebar_system"),
        QStringLiteral("monitoring_section")};
    // The English breaks, and the one that puts the saving of a thinned app on a line of its own.
    c.lineBreakKeys = QSet<QString>{QStringLiteral("zirezuv_about_special_thanks"), QStringLiteral("lipo_report_detail_format"),
        QStringLiteral("homebrew_not_found_description"), QStringLiteral("mas_install_message"), QStringLiteral("perm_sys_events_desc"),
        QStringLiteral("network_scanner_access_error_message"), QStringLiteral("lipo_optimization_message")};
    // Units follow their number after a space, except the compact durations ("%dm %ds").
    c.spacedUnits = {QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("GB"), QStringLiteral("TB"), QStringLiteral("MB/s"),
        QStringLiteral("°C"), QStringLiteral("s"), QStringLiteral("min"), QStringLiteral("godz."), QStringLiteral("dni"),
        QStringLiteral("lat"), QStringLiteral("mies.")};
    c.unspacedUnitKeys = {QStringLiteral("seconds_format"), QStringLiteral("minutes_seconds_format")};
    c.percentTouchesNumber = true;
    c.noDecimalNumbers = true;
    return c;
}

} // namespace sz::test::strings
