// What a program can verify of how the Japanese base table is written.

#include "strings/LanguageTableCheck.h"

namespace sz::test::strings {

Conventions japaneseConventions()
{
    Conventions c;
    // Exclamation and question marks are the full-width ones.
    c.restricted.insert(QStringLiteral("!"), {});
    c.restricted.insert(QStringLiteral("?"), {});
    // Progress texts end in "…"; these few end in three full stops instead.
    c.restricted.insert(QStringLiteral("..."),
        {QStringLiteral("lipo_optimizing_in_progress"), QStringLiteral("lipo_validating_in_progress"),
            QStringLiteral("manager_development_projects_preparing"), QStringLiteral("manager_development_scan"),
            QStringLiteral("manager_ides_scan"), QStringLiteral("menu_check_updates")});
    // Brackets are full-width, but for a few texts with code-like or technical remarks.
    const QSet<QString> asciiBrackets = {QStringLiteral("manager_ide_neovim_empty"), QStringLiteral("manager_ide_neovim_warning"),
        QStringLiteral("privacy_wasted_format"), QStringLiteral("storage_benchmark_commercial_name_placeholder"),
        QStringLiteral("storage_health_tbw")};
    c.restricted.insert(QStringLiteral("("), asciiBrackets);
    c.restricted.insert(QStringLiteral(")"), asciiBrackets);
    // Names cited in a sentence stand in corner brackets, never in Latin quotes.
    c.restricted.insert(QStringLiteral("\""), {});
    c.restricted.insert(QStringLiteral("'"), {});
    c.exactNames = {QStringLiteral("Sorvana Dazovur"), QStringLiteral("Sorvana Manager"), QStringLiteral("Velkora"),
        QStringLiteral("macOS"), QStringLiteral("Finder"), QStringLiteral("Spotlight"), QStringLiteral("Time Machine"),
        QStringLiteral("iCloud"), QStringLiteral("Xcode"), QStringLiteral("App Store"), QStringLiteral("Touch ID"),
        QStringLiteral("Homebrew"), QStringLiteral("Docker")};
    c.lineBreakKeys = QSet<QString>{QStringLiteral("zirezuv_about_special_thanks"), QStringLiteral("homebrew_not_found_description"),
        QStringLiteral("lipo_report_detail_format"), QStringLiteral("mas_install_message"),
        QStringLiteral("network_scanner_access_error_message"), QStringLiteral("perm_sys_events_desc")};
    // "50 MB", "%d GB", "%.0f °C": a blank between the number and a Latin unit.
    c.spacedUnits = {QStringLiteral("MB"), QStringLiteral("GB"), QStringLiteral("°C")};
    return c;
}

} // namespace sz::test::strings
