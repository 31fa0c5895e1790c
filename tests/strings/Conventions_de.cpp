// What a program can verify of how the German base table is written.

#include "strings/LanguageTableCheck.h"

namespace sz::test::strings {

// The rows whose text ends with an ellipsis written without a space, and those that keep three
// full stops; every other ellipsis is " …" at the end of a text.
QSet<QString> germanAttachedEllipsisKeys()
{
    return {QStringLiteral("loading"), QStringLiteral("menu_check_updates"), QStringLiteral("metrics_ranking_updating"),
        QStringLiteral("metrics_ranking_waiting_server"), QStringLiteral("storage_benchmark_testing_read"),
        QStringLiteral("storage_benchmark_testing_write")};
}

QSet<QString> germanThreeDotKeys()
{
    return {QStringLiteral("ai_models_scanning"), QStringLiteral("docker_scan_collecting"), QStringLiteral("docker_scan_local"),
        QStringLiteral("docker_scan_sources"), QStringLiteral("docker_updating_component"), QStringLiteral("lipo_optimizing_in_progress"),
        QStringLiteral("lipo_validating_in_progress"), QStringLiteral("manager_browser_scan"),
        QStringLiteral("manager_development_projects_preparing"), QStringLiteral("manager_development_scan"),
        QStringLiteral("manager_ides_scan")};
}

Conventions germanConventions()
{
    Conventions c;
    // Quotation marks are „ and “ only; the straight double quote is only the inch sign of the
    // example model name.
    for (const char16_t ch : {u'”', u'‘', u'’', u'‚', u'«', u'»', u'‹', u'›'})
        c.restricted.insert(QString(QChar(ch)), {});
    c.restricted.insert(QStringLiteral("\""), {QStringLiteral("storage_benchmark_commercial_name_placeholder")});
    c.restricted.insert(QStringLiteral("..."), germanThreeDotKeys());
    c.restricted.insert(QStringLiteral("...."), {});
    // "&" becomes "und", except in macOS pane and permission names and a few titles.
    c.restricted.insert(QStringLiteral("&"),
        {QStringLiteral("open_privacy_settings"), QStringLiteral("perm_sys_events_desc"), QStringLiteral("permission_motion"),
            QStringLiteral("privacy_category_previews"), QStringLiteral("privacy_category_primary"),
            QStringLiteral("privacy_category_tracker"), QStringLiteral("privacy_item_tracking_databases"),
            QStringLiteral("privacy_settings_title"), QStringLiteral("privacy_title"), QStringLiteral("storage_benchmark_modal_title"),
            QStringLiteral("storage_hardware_telemetry_title")});
    // The form of address (du throughout) is checked word by word in GermanBaseTableTest.
    // A rank is "Platz %d", never "#".
    c.restricted.insert(QStringLiteral("#"), {});
    c.noSpaceBefore = QStringLiteral(":?!;");
    c.exactNames = {QStringLiteral("Sorvana Dazovur"), QStringLiteral("Sorvana Manager"), QStringLiteral("Velkora"),
        QStringLiteral("macOS"), QStringLiteral("diskutil"), QStringLiteral("Finder"), QStringLiteral("Spotlight"),
        QStringLiteral("Launchpad"), QStringLiteral("Time Machine"), QStringLiteral("iCloud"), QStringLiteral("Xcode"),
        QStringLiteral("App Store"), QStringLiteral("FileVault"), QStringLiteral("Touch ID"), QStringLiteral("Quick Look"),
        QStringLiteral("Power Nap"), QStringLiteral("Homebrew"), QStringLiteral("Docker"), QStringLiteral("Gatekeeper"),
        QStringLiteral("LaunchAgents"), QStringLiteral("LaunchDaemons"), QStringLiteral("S.M.A.R.T.")};
    // "du" and its forms are capitalised only where a sentence starts.
    c.lowerCaseInside = {QStringLiteral("du"), QStringLiteral("dich"), QStringLiteral("dir"), QStringLiteral("dein"),
        QStringLiteral("deine"), QStringLiteral("deinen"), QStringLiteral("deinem"), QStringLiteral("deiner"), QStringLiteral("deines")};
    c.lineBreakKeys = QSet<QString>{QStringLiteral("zirezuv_about_special_thanks"), QStringLiteral("lipo_report_detail_format"),
        QStringLiteral("homebrew_not_found_description"), QStringLiteral("mas_install_message"), QStringLiteral("perm_sys_events_desc"),
        QStringLiteral("network_scanner_access_error_message")};
    c.spacedUnits = {QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("GB"), QStringLiteral("TB"), QStringLiteral("°C"),
        QStringLiteral("Sek."), QStringLiteral("Min."), QStringLiteral("Std."), QStringLiteral("T.")};
    c.noDecimalNumbers = true;
    return c;
}

} // namespace sz::test::strings
