// What a program can verify of how the French base table is written.

#include "strings/LanguageTableCheck.h"

namespace sz::test::strings {

// The texts that write the straight apostrophe; every other text writes "’".
QSet<QString> frenchStraightApostropheKeys()
{
    QSet<QString> keys = {QStringLiteral("cache_item_timeout_detail"), QStringLiteral("cache_item_timeout_warning"),
        QStringLiteral("cache_scan_partial_timeout_notice"), QStringLiteral("lipo_optimization_message"),
        QStringLiteral("lipo_optimizing_in_progress"), QStringLiteral("lipo_permission_warning_description"),
        QStringLiteral("lipo_select_at_least_one_mode"), QStringLiteral("lipo_smaller_percent"),
        QStringLiteral("lipo_validating_in_progress"), QStringLiteral("lipo_validation_architecture"),
        QStringLiteral("lipo_validation_bundle"), QStringLiteral("lipo_validation_executable"), QStringLiteral("lipo_validation_macho"),
        QStringLiteral("manager_browser_no_extensions_desc"), QStringLiteral("manager_section_ides_subtitle"),
        QStringLiteral("metrics_ranking_disabled_description"), QStringLiteral("network_scanner_trash_desc"),
        QStringLiteral("safety_check_runtime_protection"), QStringLiteral("shredder_storage_limitation"),
        QStringLiteral("shredder_warning_access_format"), QStringLiteral("uninstall_desc"), QStringLiteral("uninstall_failed_manual"),
        QStringLiteral("uninstall_warning_desc"), QStringLiteral("uninstaller_steam_managed_notice")};
    for (const TextPair& p : sz::strings::source::englishBase()) {
        const QString key = QString::fromUtf8(p.key.data(), qsizetype(p.key.size()));
        if (key.startsWith(QLatin1String("manager_ide_")) || key.startsWith(QLatin1String("manager_ides_"))
            || key.startsWith(QLatin1String("manager_development_")))
            keys.insert(key);
    }
    return keys;
}

// The words in which the maker speaks of itself.
QStringList frenchMakerWords()
{
    return {QStringLiteral("nous"), QStringLiteral("Nous"), QStringLiteral(" nos "), QStringLiteral("Nos "), QStringLiteral("notre"),
        QStringLiteral("Notre")};
}

Conventions frenchConventions()
{
    Conventions c;
    // High punctuation takes an ordinary space before it, never a no-break one.
    c.restricted.insert(QString(QChar(0x00A0)), {});
    c.restricted.insert(QString(QChar(0x202F)), {});
    // Quotation is « » with inner spaces, only where a name is quoted.
    for (const char16_t ch : {u'"', u'“', u'”', u'„'})
        c.restricted.insert(QString(QChar(ch)), {});
    const QSet<QString> quoting = {QStringLiteral("app_store_mas_required"), QStringLiteral("external_storage_prompt_message_format")};
    c.restricted.insert(QStringLiteral("«"), quoting);
    c.restricted.insert(QStringLiteral("»"), quoting);
    // Progress texts end in three full stops; these end in the ellipsis character.
    c.restricted.insert(QStringLiteral("…"),
        {QStringLiteral("loading"), QStringLiteral("metrics_ranking_updating"), QStringLiteral("metrics_ranking_waiting_server"),
            QStringLiteral("storage_benchmark_testing_read"), QStringLiteral("storage_benchmark_testing_write"),
            QStringLiteral("ai_models_scanning"), QStringLiteral("docker_scan_collecting"), QStringLiteral("docker_scan_local"),
            QStringLiteral("docker_scan_sources"), QStringLiteral("docker_updating_component"),
            QStringLiteral("homebrew_install_verifying"), QStringLiteral("third_party_scan_sources")});
    c.restricted.insert(QStringLiteral("'"), frenchStraightApostropheKeys());
    // "&" is written "et".
    c.restricted.insert(QStringLiteral("&"), {});
    // The maker speaks as "nous" only in the second edition's consent title and message.
    for (const QString& word : frenchMakerWords())
        c.restricted.insert(word, {QStringLiteral("manager_privacy_consent_title"), QStringLiteral("manager_privacy_consent_message")});
    // The user is "vous"; byte units are the French ones.
    c.forbiddenWords = {QStringLiteral("tu"), QStringLiteral("toi"), QStringLiteral("ton"), QStringLiteral("ta"), QStringLiteral("tes"),
        QStringLiteral("MB"), QStringLiteral("GB")};
    c.exactNames = {QStringLiteral("Sorvana Dazovur"), QStringLiteral("Sorvana Manager"), QStringLiteral("Velkora"),
        QStringLiteral("macOS"), QStringLiteral("Finder"), QStringLiteral("Spotlight"), QStringLiteral("Launchpad"),
        QStringLiteral("Time Machine"), QStringLiteral("iCloud"), QStringLiteral("Xcode"), QStringLiteral("App Store"),
        QStringLiteral("FileVault"), QStringLiteral("Touch ID"), QStringLiteral("Quick Look"), QStringLiteral("Homebrew"),
        QStringLiteral("Docker"), QStringLiteral("Power Nap")};
    c.capitalKeys = {QStringLiteral("sidebar_section_cleaning"), QStringLiteral("sidebar_section_manager"),
        QStringLiteral("sidebar_section_optimization"), QStringLiteral("sidebar_section_system"), QStringLiteral("sidebar_section_tools"),
        QStringLiteral("manager_sidebar_apps"), QStringLiteral("manager_sidebar_cleanup"), QStringLiteral("manager_sidebar_system"),
        QStringLiteral("monitoring_section")};
    c.lineBreakKeys = QSet<QString>{QStringLiteral("zirezuv_about_special_thanks"), QStringLiteral("homebrew_not_found_description"),
        QStringLiteral("mas_install_message"), QStringLiteral("lipo_report_detail_format"),
        QStringLiteral("network_scanner_access_error_message"), QStringLiteral("perm_sys_events_desc")};
    // "50 Mo", "%d %%", "%d min %d s": a space between a number and its unit or percent sign.
    c.spacedUnits = {QStringLiteral("Mo"), QStringLiteral("Go"), QStringLiteral("°C"), QStringLiteral("%%"), QStringLiteral("min"),
        QStringLiteral("h"), QStringLiteral("j"), QStringLiteral("s")};
    c.unspacedUnitKeys = {QStringLiteral("seconds_format"), QStringLiteral("cache_legend_detail_format")};
    c.noDecimalNumbers = true;
    return c;
}

} // namespace sz::test::strings
