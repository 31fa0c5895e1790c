// What a program can verify of how the Hindi base table is written.

#include "strings/LanguageTableCheck.h"

namespace sz::test::strings {

Conventions hindiConventions()
{
    Conventions c;
    // Latin quotation marks only where the English quotes: the volume's name, the folder's name
    // and the inch sign of the example model name.
    for (const char16_t ch : {u'“', u'”', u'‘', u'’', u'«', u'»'})
        c.restricted.insert(QString(QChar(ch)), {});
    c.restricted.insert(QStringLiteral("\""),
        {QStringLiteral("external_storage_prompt_message_format"), QStringLiteral("storage_benchmark_commercial_name_placeholder")});
    c.restricted.insert(QStringLiteral("'"), {QStringLiteral("updates_quarantine_error")});
    // The ellipsis is three full stops, except in the three loading and testing texts.
    c.restricted.insert(QStringLiteral("…"),
        {QStringLiteral("loading"), QStringLiteral("storage_benchmark_testing_read"), QStringLiteral("storage_benchmark_testing_write")});
    c.restricted.insert(QStringLiteral("...."), {});
    // Digits are Western, never Devanagari.
    for (char16_t d = u'०'; d <= u'९'; ++d)
        c.restricted.insert(QString(QChar(d)), {});
    // The danda, question and exclamation marks and the colon stand straight after the word.
    c.noSpaceBefore = QStringLiteral("।?!:");
    // The user is "आप"; the familiar forms never stand.
    c.forbiddenWords = {QStringLiteral("तू"), QStringLiteral("तुम"), QStringLiteral("तुम्हें"), QStringLiteral("तुम्हारा"),
        QStringLiteral("तुम्हारी"), QStringLiteral("तुम्हारे"), QStringLiteral("तेरा"), QStringLiteral("तेरी"), QStringLiteral("तेरे")};
    c.exactNames = {QStringLiteral("Sorvana Dazovur"), QStringLiteral("Sorvana Manager"), QStringLiteral("Velkora"),
        QStringLiteral("macOS"), QStringLiteral("Finder"), QStringLiteral("Spotlight"), QStringLiteral("Launchpad"),
        QStringLiteral("Time Machine"), QStringLiteral("iCloud"), QStringLiteral("Xcode"), QStringLiteral("App Store"),
        QStringLiteral("FileVault"), QStringLiteral("Touch ID"), QStringLiteral("Homebrew"), QStringLiteral("Docker"),
        QStringLiteral("Gatekeeper"), QStringLiteral("S.M.A.R.T."), QStringLiteral("Wi-Fi"), QStringLiteral("Lipo")};
    // The English breaks, and the one after "लगभग" in the message of a thinned app.
    c.lineBreakKeys = QSet<QString>{QStringLiteral("zirezuv_about_special_thanks"), QStringLiteral("lipo_report_detail_format"),
        QStringLiteral("homebrew_not_found_description"), QStringLiteral("mas_install_message"), QStringLiteral("perm_sys_events_desc"),
        QStringLiteral("network_scanner_access_error_message"), QStringLiteral("lipo_optimization_message")};
    c.spacedUnits = {QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("GB"), QStringLiteral("TB"), QStringLiteral("°C")};
    c.percentTouchesNumber = true;
    c.noDecimalNumbers = true;
    return c;
}

} // namespace sz::test::strings
