// What a program can verify of how the Spanish base table is written.

#include "strings/LanguageTableCheck.h"

namespace sz::test::strings {

Conventions spanishConventions()
{
    Conventions c;
    // Quotation marks are angle quotes; the straight double quote is only the inch sign of the
    // example model name.
    for (const char16_t ch : {u'“', u'”', u'„', u'‘', u'’', u'‹', u'›'})
        c.restricted.insert(QString(QChar(ch)), {});
    c.restricted.insert(QStringLiteral("\""), {QStringLiteral("storage_benchmark_commercial_name_placeholder")});
    c.restricted.insert(QStringLiteral("...."), {});
    // The one-character ellipsis stands only where the English text has it, in the progress
    // lines that always had it, and in the menu command.
    c.restricted.insert(QStringLiteral("…"),
        {QStringLiteral("loading"), QStringLiteral("menu_check_updates"), QStringLiteral("metrics_ranking_updating"),
            QStringLiteral("metrics_ranking_waiting_server"), QStringLiteral("storage_benchmark_testing_read"),
            QStringLiteral("storage_benchmark_testing_write"), QStringLiteral("third_party_scan_sources")});
    // The user is "tú"; "usted" speaks only in the warning of the self-uninstall.
    for (const QString& formal : {QStringLiteral("usted"), QStringLiteral("Usted"), QStringLiteral("su Mac")})
        c.restricted.insert(formal, {QStringLiteral("uninstall_warning_desc")});
    // A rank is "n.º", never "#".
    c.restricted.insert(QStringLiteral("#"), {});
    c.noSpaceBefore = QStringLiteral(":?!");
    c.forbiddenWords = {QStringLiteral("vosotros"), QStringLiteral("vosotras"), QStringLiteral("vuestro"), QStringLiteral("vuestra"),
        QStringLiteral("vuestros"), QStringLiteral("vuestras")};
    c.exactNames = {QStringLiteral("Sorvana Dazovur"), QStringLiteral("Sorvana Manager"), QStringLiteral("Velkora"), QStringLiteral("macOS"),
        QStringLiteral("Finder"), QStringLiteral("Spotlight"), QStringLiteral("Launchpad"), QStringLiteral("Time Machine"),
        QStringLiteral("iCloud"), QStringLiteral("Xcode"), QStringLiteral("App Store"), QStringLiteral("FileVault"),
        QStringLiteral("Touch ID"), QStringLiteral("Homebrew"), QStringLiteral("Docker"), QStringLiteral("Gatekeeper"),
        QStringLiteral("LaunchAgents"), QStringLiteral("LaunchDaemons"), QStringLiteral("S.M.A.R.T."), QStringLiteral("Wi-Fi")};
    // Sentence case: articles, prepositions and conjunctions stay in lower case inside a title.
    c.lowerCaseInside = {QStringLiteral("a"), QStringLiteral("al"), QStringLiteral("de"), QStringLiteral("del"), QStringLiteral("el"),
        QStringLiteral("la"), QStringLiteral("las"), QStringLiteral("los"), QStringLiteral("en"), QStringLiteral("con"),
        QStringLiteral("para"), QStringLiteral("por"), QStringLiteral("un"), QStringLiteral("una"), QStringLiteral("y"),
        QStringLiteral("o"), QStringLiteral("tu"), QStringLiteral("tus")};
    c.capitalKeys = {QStringLiteral("sidebar_section_cleaning"), QStringLiteral("sidebar_section_manager"),
        QStringLiteral("sidebar_section_optimization"), QStringLiteral("sidebar_section_system"), QStringLiteral("sidebar_section_tools"),
        QStringLiteral("manager_sidebar_apps"), QStringLiteral("manager_sidebar_cleanup"), QStringLiteral("manager_sidebar_system"),
        QStringLiteral("monitoring_section")};
    c.lineBreakKeys = QSet<QString>{QStringLiteral("zirezuv_about_special_thanks"), QStringLiteral("lipo_report_detail_format"),
        QStringLiteral("homebrew_not_found_description"), QStringLiteral("mas_install_message"), QStringLiteral("perm_sys_events_desc"),
        QStringLiteral("network_scanner_access_error_message")};
    c.spacedUnits = {QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("GB"), QStringLiteral("TB"), QStringLiteral("°C")};
    c.noDecimalNumbers = true;
    return c;
}

} // namespace sz::test::strings
