// What a program can verify of how the Italian base table is written.

#include "strings/LanguageTableCheck.h"

namespace sz::test::strings {

namespace {

QSet<QString> keySet(std::initializer_list<const char*> keys)
{
    QSet<QString> out;
    for (const char* k : keys)
        out.insert(QString::fromUtf8(k));
    return out;
}

} // namespace

// The rows that write their elisions with the straight apostrophe; every other elision uses ’.
QSet<QString> italianStraightApostropheKeys()
{
    return keySet({"ai_models_intro_description", "lipo_optimization_message", "lipo_optimizing_in_progress",
        "lipo_permission_warning_description", "lipo_select_at_least_one_mode", "lipo_show_high_risk_desc", "lipo_validating_in_progress",
        "lipo_validation_architecture", "lipo_validation_bundle", "lipo_validation_executable", "lipo_validation_macho",
        "manager_development_projects_notice", "manager_ide_action_failed", "manager_ide_action_success", "manager_ide_app_update_hint",
        "manager_ide_cli_unavailable", "manager_ide_eclipse_empty", "manager_ide_eclipse_warning", "manager_ide_manage_in_ide",
        "manager_ide_neovim_warning", "manager_ide_security_warning", "manager_ide_uninstall_message", "manager_ide_uninstall_title",
        "manager_ide_xcode_warning", "manager_ide_zed_warning", "metrics_ranking_disabled_description", "proof_result_title",
        "shredder_warning_access_format", "system_monitor_app_toast_notifications", "touchid_auth_reason_cleanup", "uninstall_desc"});
}

Conventions italianConventions()
{
    Conventions c;
    // Elisions take ’; the straight apostrophe stands only in its listed rows.
    c.restricted.insert(QStringLiteral("'"), italianStraightApostropheKeys());
    // Guillemets, without inner spaces, quote only a command and a volume name; nothing else is quoted.
    const QSet<QString> guillemetKeys = keySet({"app_store_mas_required", "external_storage_prompt_message_format"});
    c.restricted.insert(QStringLiteral("«"), guillemetKeys);
    c.restricted.insert(QStringLiteral("»"), guillemetKeys);
    c.restricted.insert(QStringLiteral("« "), {});
    c.restricted.insert(QStringLiteral(" »"), {});
    for (const char16_t ch : {u'“', u'”', u'‘', u'„', u'‹', u'›'})
        c.restricted.insert(QString(QChar(ch)), {});
    // The straight double quote is only the inch sign of a model name.
    c.restricted.insert(QStringLiteral("\""), keySet({"storage_benchmark_commercial_name_placeholder"}));
    c.restricted.insert(QStringLiteral("...."), {});
    // "&" is written "e" or "ed"; a rank is "N. %d", never "#".
    c.restricted.insert(QStringLiteral("&"), {});
    c.restricted.insert(QStringLiteral("#"), {});
    // The percent sign follows its number, except in the drive's remaining-life line.
    c.restricted.insert(QStringLiteral(" %%"), keySet({"storage_hardware_health_status_format"}));
    c.noSpaceBefore = QStringLiteral(":;?!,");
    // The user is "tu"; the courtesy form never stands.
    c.forbiddenWords = {QStringLiteral("Lei"), QStringLiteral("Suo"), QStringLiteral("Sua"), QStringLiteral("Suoi"), QStringLiteral("Sue"),
        QStringLiteral("Vuole"), QStringLiteral("Desidera"), QStringLiteral("Attenda"), QStringLiteral("Apra"), QStringLiteral("Scelga"),
        QStringLiteral("Selezioni"), QStringLiteral("Chiuda"), QStringLiteral("Riprovi")};
    c.exactNames = {QStringLiteral("Sorvana Dazovur"), QStringLiteral("Sorvana Manager"), QStringLiteral("Velkora"),
        QStringLiteral("macOS"), QStringLiteral("Finder"), QStringLiteral("Spotlight"), QStringLiteral("Launchpad"),
        QStringLiteral("Time Machine"), QStringLiteral("iCloud"), QStringLiteral("Xcode"), QStringLiteral("App Store"),
        QStringLiteral("FileVault"), QStringLiteral("Touch ID"), QStringLiteral("Quick Look"), QStringLiteral("Homebrew"),
        QStringLiteral("Docker Desktop"), QStringLiteral("Launch Services"), QStringLiteral("Apple Silicon"), QStringLiteral("S.M.A.R.T.")};
    // Sentence case: articles and prepositions are never capitalised inside a text.
    c.lowerCaseInside = {QStringLiteral("il"), QStringLiteral("lo"), QStringLiteral("la"), QStringLiteral("i"), QStringLiteral("gli"),
        QStringLiteral("le"), QStringLiteral("un"), QStringLiteral("una"), QStringLiteral("e"), QStringLiteral("ed"), QStringLiteral("o"),
        QStringLiteral("di"), QStringLiteral("da"), QStringLiteral("in"), QStringLiteral("con"), QStringLiteral("su"),
        QStringLiteral("per"), QStringLiteral("tra"), QStringLiteral("del"), QStringLiteral("della"), QStringLiteral("dei"),
        QStringLiteral("delle"), QStringLiteral("nel"), QStringLiteral("nella"), QStringLiteral("al"), QStringLiteral("alla"),
        QStringLiteral("dal"), QStringLiteral("dalla"), QStringLiteral("sul"), QStringLiteral("sulla")};
    // Section headers are in capitals, as in English.
    c.capitalKeys = keySet({"sidebar_section_cleaning", "sidebar_section_manager", "sidebar_section_optimization", "sidebar_section_system",
        "sidebar_section_tools", "manager_sidebar_apps", "manager_sidebar_cleanup", "manager_sidebar_system", "monitoring_section"});
    c.lineBreakKeys = keySet({"zirezuv_about_special_thanks", "homebrew_not_found_description", "lipo_report_detail_format",
        "mas_install_message", "network_scanner_access_error_message", "perm_sys_events_desc"});
    // A space between a number and its unit, also where English writes them together.
    c.spacedUnits = {QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("GB"), QStringLiteral("TB"), QStringLiteral("°C"),
        QStringLiteral("s"), QStringLiteral("min"), QStringLiteral("h"), QStringLiteral("g")};
    c.noDecimalNumbers = true;
    return c;
}

} // namespace sz::test::strings
