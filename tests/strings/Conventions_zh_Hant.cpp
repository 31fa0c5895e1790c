// What a program can verify of how the Chinese Traditional base table is written.

#include "strings/LanguageTableCheck.h"

namespace sz::test::strings {

Conventions chineseTraditionalConventions()
{
    Conventions c;
    // Quotation is by corner brackets only; the straight double quote is the inch sign of the
    // example model name.
    for (const char16_t ch : {u'“', u'”', u'‘', u'’', u'『', u'』', u'«', u'»', u'\''})
        c.restricted.insert(QString(QChar(ch)), {});
    c.restricted.insert(QStringLiteral("\""), {QStringLiteral("storage_benchmark_commercial_name_placeholder")});
    // The ellipsis is three full stops, except in the three loading and waiting texts.
    c.restricted.insert(QStringLiteral("…"),
        {QStringLiteral("loading"), QStringLiteral("metrics_ranking_updating"), QStringLiteral("metrics_ranking_waiting_server")});
    c.restricted.insert(QStringLiteral("...."), {});
    // The user is "您"; the familiar "你" stands in one text only.
    c.restricted.insert(QStringLiteral("你"), {QStringLiteral("storage_benchmark_modal_subtitle_external")});
    // Full-width marks take no space before them (the space after them is checked with the
    // table's own test).
    c.noSpaceBefore = QStringLiteral("，。：！？、；");
    c.exactNames = {QStringLiteral("Sorvana Dazovur"), QStringLiteral("Sorvana Manager"), QStringLiteral("Velkora"),
        QStringLiteral("macOS"), QStringLiteral("Finder"), QStringLiteral("Spotlight"), QStringLiteral("Time Machine"),
        QStringLiteral("iCloud"), QStringLiteral("Xcode"), QStringLiteral("App Store"), QStringLiteral("FileVault"),
        QStringLiteral("Touch ID"), QStringLiteral("Homebrew"), QStringLiteral("Docker"), QStringLiteral("Gatekeeper"),
        QStringLiteral("APFS"), QStringLiteral("S.M.A.R.T."), QStringLiteral("Wi-Fi")};
    // The English breaks, and the one after the mode of a thinned app.
    c.lineBreakKeys = QSet<QString>{QStringLiteral("zirezuv_about_special_thanks"), QStringLiteral("lipo_report_detail_format"),
        QStringLiteral("homebrew_not_found_description"), QStringLiteral("mas_install_message"), QStringLiteral("perm_sys_events_desc"),
        QStringLiteral("network_scanner_access_error_message"), QStringLiteral("lipo_optimization_message")};
    c.spacedUnits = {QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("GB"), QStringLiteral("TB"), QStringLiteral("°C")};
    c.unspacedUnitKeys = {QStringLiteral("large_files_header_desc_format")};
    c.percentTouchesNumber = true;
    c.noDecimalNumbers = true;
    // A singular that writes its numeral for the count it is passed, and a text whose unnumbered
    // placeholder stands beside a numbered one: the table's own test formats both.
    c.ownPlaceholderKeys = {QStringLiteral("battery_successful_changes_format_singular"), QStringLiteral("storage_clean_failed_format")};
    return c;
}

} // namespace sz::test::strings
