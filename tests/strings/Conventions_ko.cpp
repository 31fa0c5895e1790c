// What a program can verify of how the Korean base table is written.

#include "strings/LanguageTableCheck.h"

namespace sz::test::strings {

Conventions koreanConventions()
{
    Conventions c;
    // "&" is written as the word "및".
    c.restricted.insert(QStringLiteral("&"), {});
    // Sentences end with the ASCII full stop; one hint keeps the ideographic one.
    c.restricted.insert(QStringLiteral("。"), {QStringLiteral("storage_purgeable_hint")});
    // A rank is the counter "위" after the number, never "#" before it.
    c.restricted.insert(QStringLiteral("#"), {});
    // Brackets are the ASCII ones; quoted pane and volume names take the single curly marks.
    for (const char16_t ch : {u'（', u'）', u'「', u'」', u'“', u'”'})
        c.restricted.insert(QString(QChar(ch)), {});
    c.restricted.insert(QStringLiteral("\""), {});
    c.restricted.insert(QStringLiteral("'"), {});
    // A text ends with the ellipsis of its English text; loading is the one that changes it.
    c.restricted.insert(QStringLiteral("…"),
        {QStringLiteral("loading"), QStringLiteral("storage_benchmark_testing_read"), QStringLiteral("storage_benchmark_testing_write"),
            QStringLiteral("third_party_scan_sources")});
    c.exactNames = {QStringLiteral("Sorvana Dazovur"), QStringLiteral("Sorvana Manager"), QStringLiteral("Velkora"),
        QStringLiteral("macOS"), QStringLiteral("Finder"), QStringLiteral("Spotlight"), QStringLiteral("Time Machine"),
        QStringLiteral("iCloud"), QStringLiteral("Xcode"), QStringLiteral("App Store"), QStringLiteral("Touch ID"),
        QStringLiteral("Homebrew"), QStringLiteral("Docker"), QStringLiteral("Launchpad")};
    c.lineBreakKeys = QSet<QString>{QStringLiteral("zirezuv_about_special_thanks"), QStringLiteral("homebrew_not_found_description"),
        QStringLiteral("lipo_report_detail_format"), QStringLiteral("mas_install_message"),
        QStringLiteral("network_scanner_access_error_message"), QStringLiteral("perm_sys_events_desc")};
    // "50 MB", "%d GB", "%.0f °C": a blank between the number and a Latin unit.
    c.spacedUnits = {QStringLiteral("MB"), QStringLiteral("GB"), QStringLiteral("°C")};
    return c;
}

} // namespace sz::test::strings
