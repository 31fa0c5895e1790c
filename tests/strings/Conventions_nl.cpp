// What a program can verify of how the Dutch base table is written.

#include "strings/LanguageTableCheck.h"

namespace sz::test::strings {

Conventions dutchConventions()
{
    Conventions c;
    // No typographic quotation marks: a cited term stands in straight single quotes, a volume
    // name and the inch mark of the example model in straight double quotes.
    for (const char16_t ch : {u'“', u'”', u'„', u'‘', u'’', u'«', u'»', u'‹', u'›'})
        c.restricted.insert(QString(QChar(ch)), {});
    c.restricted.insert(QStringLiteral("\""),
        {QStringLiteral("external_storage_prompt_message_format"), QStringLiteral("storage_benchmark_commercial_name_placeholder")});
    // Texts that trail off end in three full stops; four rows keep the ellipsis character.
    c.restricted.insert(QStringLiteral("…"),
        {QStringLiteral("loading"), QStringLiteral("menu_check_updates"), QStringLiteral("storage_benchmark_testing_write"),
            QStringLiteral("storage_benchmark_testing_read")});
    c.restricted.insert(QStringLiteral("...."), {});
    // Arguments come in the order of the English text; only the benchmark's date line numbers
    // them (%1$@, %2$@).
    c.restricted.insert(QStringLiteral("$"), {QStringLiteral("storage_benchmark_performed_at")});
    // "&" is written "en".
    c.restricted.insert(QStringLiteral("&"), {});
    // The literal "100%" of the three texts that are shown without a formatter.
    c.restricted.insert(QStringLiteral("100%"),
        {QStringLiteral("large_files_auto_select_desc"), QStringLiteral("duplicate_files_intro_description"),
            QStringLiteral("cloud_optimizer_only_uploaded")});
    // The phrase keys that hold the former product name are answered with the current one.
    c.restricted.insert(QStringLiteral("Dravelle"), {});
    c.noSpaceBefore = QStringLiteral(":?!;");
    c.exactNames = {QStringLiteral("Sorvana Dazovur"), QStringLiteral("Sorvana Manager"), QStringLiteral("Velkora"),
        QStringLiteral("macOS"), QStringLiteral("Finder"), QStringLiteral("Spotlight"), QStringLiteral("Launchpad"),
        QStringLiteral("Time Machine"), QStringLiteral("iCloud"), QStringLiteral("Xcode"), QStringLiteral("App Store"),
        QStringLiteral("FileVault"), QStringLiteral("Touch ID"), QStringLiteral("Homebrew"), QStringLiteral("Docker"),
        QStringLiteral("Gatekeeper"), QStringLiteral("S.M.A.R.T."), QStringLiteral("Wi-Fi")};
    // Sentence case: the small words of a title stay in lower case inside a text ("Apps" is
    // the name of a folder, so it is not among them).
    c.lowerCaseInside = {QStringLiteral("en"), QStringLiteral("of"), QStringLiteral("van"), QStringLiteral("de"), QStringLiteral("het"),
        QStringLiteral("een"), QStringLiteral("voor"), QStringLiteral("met"), QStringLiteral("op"), QStringLiteral("in"),
        QStringLiteral("naar"), QStringLiteral("bij"), QStringLiteral("uit"), QStringLiteral("te"), QStringLiteral("om"),
        QStringLiteral("aan"), QStringLiteral("je"), QStringLiteral("niet"), QStringLiteral("geen"), QStringLiteral("alle"),
        QStringLiteral("bestanden"), QStringLiteral("tonen"), QStringLiteral("verwijderen"), QStringLiteral("opschonen")};
    c.capitalKeys = {QStringLiteral("sidebar_section_cleaning"), QStringLiteral("sidebar_section_manager"),
        QStringLiteral("sidebar_section_optimization"), QStringLiteral("sidebar_section_system"), QStringLiteral("sidebar_section_tools"),
        QStringLiteral("manager_sidebar_apps"), QStringLiteral("manager_sidebar_cleanup"), QStringLiteral("manager_sidebar_system"),
        QStringLiteral("monitoring_section")};
    // The English breaks, and the one that puts the saving of a thinned app on a line of its own.
    c.lineBreakKeys = QSet<QString>{QStringLiteral("zirezuv_about_special_thanks"), QStringLiteral("lipo_report_detail_format"),
        QStringLiteral("homebrew_not_found_description"), QStringLiteral("mas_install_message"), QStringLiteral("perm_sys_events_desc"),
        QStringLiteral("network_scanner_access_error_message"), QStringLiteral("lipo_optimization_message")};
    c.spacedUnits = {QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("GB"), QStringLiteral("TB"), QStringLiteral("MB/s"),
        QStringLiteral("°C"), QStringLiteral("dagen"), QStringLiteral("uur"), QStringLiteral("jaar"), QStringLiteral("maanden"),
        QStringLiteral("seconden")};
    c.percentTouchesNumber = true;
    c.noDecimalNumbers = true;
    return c;
}

} // namespace sz::test::strings
