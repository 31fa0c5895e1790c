// What a program can verify of how the Chinese base table is written.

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

Conventions chineseConventions()
{
    Conventions c;
    // The polite 您 addresses the user; the familiar 你 stands in two rows only.
    c.restricted.insert(QStringLiteral("你"), keySet({"perm_setup_subtitle", "storage_benchmark_modal_subtitle_external"}));
    // Quotes are “ ”: no corner brackets, no straight or single quotes.
    for (const char16_t ch : {u'「', u'」', u'『', u'』', u'‘', u'’', u'\'', u'"', u'«', u'»'})
        c.restricted.insert(QString(QChar(ch)), {});
    // Ellipses: "…" as a rule, doubled in three rows, three full stops in five.
    c.restricted.insert(
        QStringLiteral("……"), keySet({"menu_check_updates", "storage_benchmark_testing_read", "storage_benchmark_testing_write"}));
    c.restricted.insert(QStringLiteral("..."),
        keySet({"lipo_optimizing_in_progress", "lipo_validating_in_progress", "manager_development_projects_preparing",
            "manager_development_scan", "manager_ides_scan"}));
    // Parentheses are full-width, except around a Latin term, path, list, count or year in these rows.
    const QSet<QString> halfWidthParentheses = keySet(
        {"manager_development_category_runtime", "manager_ide_neovim_empty", "manager_ide_neovim_warning", "manager_ide_open_marketplace",
            "manager_ide_xcode_warning", "privacy_wasted_format", "safety_check_apple_notarization",
            "storage_benchmark_commercial_name_placeholder", "storage_benchmark_technical_name", "storage_health_tbw"});
    c.restricted.insert(QStringLiteral("("), halfWidthParentheses);
    c.restricted.insert(QStringLiteral(")"), halfWidthParentheses);
    // "&" is 与; a rank is 第…名.
    c.restricted.insert(QStringLiteral("&"), {});
    c.restricted.insert(QStringLiteral("#"), {});
    // No space stands before full-width punctuation (after it: ChineseBaseTableTest).
    c.noSpaceBefore = QStringLiteral("，。：？！（）；、“”");
    c.exactNames = {QStringLiteral("Sorvana Dazovur"), QStringLiteral("Sorvana Manager"), QStringLiteral("Velkora"),
        QStringLiteral("macOS"), QStringLiteral("Finder"), QStringLiteral("Spotlight"), QStringLiteral("Launchpad"),
        QStringLiteral("iCloud"), QStringLiteral("Xcode"), QStringLiteral("App Store"), QStringLiteral("FileVault"),
        QStringLiteral("Touch ID"), QStringLiteral("Quick Look"), QStringLiteral("Homebrew"), QStringLiteral("Docker Desktop"),
        QStringLiteral("Launch Services"), QStringLiteral("S.M.A.R.T."), QStringLiteral("LaunchAgent"), QStringLiteral("LaunchDaemon"),
        QStringLiteral("KeepAlive"), QStringLiteral("Power Nap"), QStringLiteral("Gatekeeper"), QStringLiteral("APFS")};
    c.lineBreakKeys = keySet({"zirezuv_about_special_thanks", "homebrew_not_found_description", "lipo_report_detail_format",
        "mas_install_message", "network_scanner_access_error_message", "perm_sys_events_desc"});
    c.spacedUnits = {QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("GB"), QStringLiteral("TB"), QStringLiteral("°C")};
    c.percentTouchesNumber = true;
    c.noDecimalNumbers = true;
    return c;
}

} // namespace sz::test::strings
