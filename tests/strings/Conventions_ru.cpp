// What a program can verify of how the Russian base table is written.

#include "strings/LanguageTableCheck.h"

namespace sz::test::strings {

Conventions russianConventions()
{
    Conventions c;
    // Quotation marks are guillemets; the straight double quote is only the inch sign of the
    // example model name. The ellipsis is one character, never three full stops.
    for (const char16_t ch : {u'“', u'”', u'„', u'‘', u'’', u'‹', u'›'})
        c.restricted.insert(QString(QChar(ch)), {});
    c.restricted.insert(QStringLiteral("\""), {QStringLiteral("storage_benchmark_commercial_name_placeholder")});
    c.restricted.insert(QStringLiteral("..."), {});
    // "ё" is written "е", except in the four texts of the drive's estimated lifespan.
    const QSet<QString> lifespan = {QStringLiteral("storage_health_estimated_longevity"),
        QStringLiteral("storage_health_estimated_longevity_new"), QStringLiteral("storage_health_longevity_info_desc"),
        QStringLiteral("storage_health_longevity_info_title")};
    c.restricted.insert(QStringLiteral("ё"), lifespan);
    c.restricted.insert(QStringLiteral("Ё"), {});
    // A rank is "№", never "#".
    c.restricted.insert(QStringLiteral("#"), {});
    c.noSpaceBefore = QStringLiteral(":?!;");
    // The user is "вы"; the informal "ты" never stands. Units are Cyrillic.
    c.forbiddenWords = {QStringLiteral("ты"), QStringLiteral("Ты"), QStringLiteral("тебя"), QStringLiteral("тебе"), QStringLiteral("тобой"),
        QStringLiteral("твой"), QStringLiteral("Твой"), QStringLiteral("твоя"), QStringLiteral("твое"), QStringLiteral("твои"),
        QStringLiteral("твоего"), QStringLiteral("твоей"), QStringLiteral("твоему"), QStringLiteral("твоим"), QStringLiteral("твоих"),
        QStringLiteral("твою"), QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("GB"), QStringLiteral("TB")};
    c.exactNames = {QStringLiteral("Sorvana Dazovur"), QStringLiteral("Sorvana Manager"), QStringLiteral("Velkora"),
        QStringLiteral("macOS"), QStringLiteral("Finder"), QStringLiteral("Spotlight"), QStringLiteral("Launchpad"),
        QStringLiteral("Time Machine"), QStringLiteral("iCloud"), QStringLiteral("Xcode"), QStringLiteral("App Store"),
        QStringLiteral("FileVault"), QStringLiteral("Touch ID"), QStringLiteral("Homebrew"), QStringLiteral("Docker"),
        QStringLiteral("Gatekeeper"), QStringLiteral("S.M.A.R.T."), QStringLiteral("Wi-Fi")};
    // "вы" and its forms are capitalised only where a sentence starts.
    c.lowerCaseInside = {QStringLiteral("вы"), QStringLiteral("вас"), QStringLiteral("вам"), QStringLiteral("вами"), QStringLiteral("ваш"),
        QStringLiteral("ваша"), QStringLiteral("ваше"), QStringLiteral("ваши"), QStringLiteral("вашего"), QStringLiteral("вашей"),
        QStringLiteral("вашему"), QStringLiteral("вашим"), QStringLiteral("вашими"), QStringLiteral("ваших"), QStringLiteral("вашу")};
    c.capitalKeys = {QStringLiteral("sidebar_section_cleaning"), QStringLiteral("sidebar_section_manager"),
        QStringLiteral("sidebar_section_optimization"), QStringLiteral("sidebar_section_system"), QStringLiteral("sidebar_section_tools"),
        QStringLiteral("manager_sidebar_apps"), QStringLiteral("manager_sidebar_cleanup"), QStringLiteral("manager_sidebar_system"),
        QStringLiteral("monitoring_section")};
    // The English breaks, and the one that sets the saving of a thinned app on a line of its own.
    c.lineBreakKeys = QSet<QString>{QStringLiteral("zirezuv_about_special_thanks"), QStringLiteral("lipo_report_detail_format"),
        QStringLiteral("homebrew_not_found_description"), QStringLiteral("mas_install_message"), QStringLiteral("perm_sys_events_desc"),
        QStringLiteral("network_scanner_access_error_message"), QStringLiteral("lipo_optimization_message")};
    c.spacedUnits = {QStringLiteral("КБ"), QStringLiteral("МБ"), QStringLiteral("ГБ"), QStringLiteral("ТБ"), QStringLiteral("°C"),
        QStringLiteral("с"), QStringLiteral("мин"), QStringLiteral("ч"), QStringLiteral("д"), QStringLiteral("дн"), QStringLiteral("мес"),
        QStringLiteral("г")};
    c.percentTouchesNumber = true;
    c.noDecimalNumbers = true;
    return c;
}

} // namespace sz::test::strings
