// The German base table: how its texts read once looked up in German and formatted with the
// callers' arguments, and the writing rules of German that the shared checks have no kind for
// (its fixed texts and other conventions are checked with every other language's).

#include "strings/LanguageTableCheck.h"

#include "support/TestEnvironment.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace sz::test::strings {
// Conventions_de.cpp
QSet<QString> germanAttachedEllipsisKeys();
QSet<QString> germanThreeDotKeys();
} // namespace sz::test::strings

namespace {

using namespace sz::test::strings;
namespace source = sz::strings::source;

struct Formatted {
    const char* key;
    QVariantList args;
    const char* shown;
};

TEST(GermanBaseTable, ReadsAsIntendedOnceLookedUpAndFormatted)
{
    const Formatted cases[] = {
        // The count comes first although the callers pass the freed size first.
        {"cleanup_notification_body_format", {QStringLiteral("3,2 GB"), 41}, "41 Elemente entfernt, 3,2 GB freigegeben."},
        {"background_service_frequency_more_times_format", {2}, " + 2 weitere Zeitpläne"},
        {"lipo_optimization_message", {QStringLiteral("Xcode"), QStringLiteral("1,2 GB"), QStringLiteral("Einfach")},
            "Die Anwendung Xcode optimiert ca. 1,2 GB im Modus „Einfach“."},
        {"storage_benchmark_performed_at", {QStringLiteral("12.03.2025"), QStringLiteral("14:05")}, "Benchmark am 12.03.2025 um 14:05"},
        {"storage_hardware_health_status_format", {87}, "87 % verbleibende Lebensdauer"},
        {"cleanup_report_recovered_format", {40}, "40% bereinigt"},
        {"storage_benchmark_ranking_with_pos", {3}, "Platz 3"},
        {"background_service_frequency_month_day_format", {15, QStringLiteral("09:00")}, "Monatlich am 15., 09:00"},
        // The tool title is also the tool name a clean-up report keeps.
        {"trash_downloads_title", {}, "Papierkorb und Downloads"},
        {"developedBy", {}, "Entwickelt von Quessary Trading"},
    };
    for (const Formatted& c : cases)
        EXPECT_EQ(sz::formatText(sz::localized(QString::fromUtf8(c.key), sz::AppLanguage::German), c.args), QString::fromUtf8(c.shown))
            << c.key;
}

// Every key is answered in German: by this table, or by a feature supplement that holds the key.
TEST(GermanBaseTable, EveryKeyIsAnsweredInGerman)
{
    QHash<QString, QString> supplement;
    for (const auto& entry : source::managerMetrics())
        if (entry.language == sz::AppLanguage::German)
            supplement = toMap(entry.pairs);
    ASSERT_TRUE(supplement.contains(QStringLiteral("manager_section_metrics_subtitle")));
    std::vector<Finding> findings;
    for (const auto& [key, text] : toMap(source::germanBase()).asKeyValueRange()) {
        const QString shown = sz::localized(key, sz::AppLanguage::German);
        if (shown != supplement.value(key, text))
            findings.push_back({key, QStringLiteral("shows ") + shown});
    }
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

// The user is "du"; a listed group of texts (the self-uninstall, the Touch ID reasons, the
// benchmark correction and leaderboard, the development tools and editors) speaks formally, and
// the ranking's description turns from du to Sie.
TEST(GermanBaseTable, AddressesTheUserFormallyOnlyWhereListed)
{
    const QSet<QString> formal = {QStringLiteral("ai_models_warning"), QStringLiteral("cache_scan_partial_timeout_notice"),
        QStringLiteral("lipo_select_at_least_one_mode"), QStringLiteral("metrics_subtitle"),
        QStringLiteral("manager_development_manual_update"), QStringLiteral("manager_development_projects_notice"),
        QStringLiteral("manager_ide_action_failed"), QStringLiteral("manager_ide_action_success"),
        QStringLiteral("manager_ide_app_update_hint"), QStringLiteral("manager_ide_cli_unavailable"),
        QStringLiteral("manager_ide_eclipse_empty"), QStringLiteral("manager_ide_neovim_empty"),
        QStringLiteral("manager_ide_neovim_warning"), QStringLiteral("manager_section_development_tools_subtitle"),
        QStringLiteral("manager_section_ides_subtitle"), QStringLiteral("storage_benchmark_correction_sent_msg"),
        QStringLiteral("storage_benchmark_correction_subtitle"), QStringLiteral("storage_benchmark_ranking_disabled_notice"),
        QStringLiteral("storage_benchmark_submitter_optional"), QStringLiteral("storage_benchmark_your_mac_badge"),
        QStringLiteral("storage_benchmark_your_model"), QStringLiteral("storage_benchmark_your_result"),
        QStringLiteral("touchid_auth_reason_cleanup"), QStringLiteral("touchid_auth_reason_toggle"), QStringLiteral("uninstall_desc"),
        QStringLiteral("uninstall_failed_manual"), QStringLiteral("uninstall_warning_desc"), QStringLiteral("uninstall_warning_title")};
    const QString mixed = QStringLiteral("metrics_ranking_disabled_description");
    const QRegularExpression formalWord(
        QStringLiteral("\\b(?:Sie|Ihnen|Ihr|Ihre|Ihren|Ihrem|Ihrer|Ihres|IHR)\\b"), QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpression informalWord(
        QStringLiteral("\\b(?:[Dd]u|[Dd]ich|[Dd]ir|[Dd]ein|[Dd]eine|[Dd]einen|[Dd]einem|[Dd]einer|[Dd]eines|DEIN)\\b"),
        QRegularExpression::UseUnicodePropertiesOption);
    std::vector<Finding> findings;
    for (const auto& [key, text] : toMap(source::germanBase()).asKeyValueRange()) {
        const bool isFormal = formalWord.match(text).hasMatch();
        const bool isInformal = informalWord.match(text).hasMatch();
        if (key == mixed) {
            if (!isFormal || !isInformal)
                findings.push_back({key, QStringLiteral("should use du and then Sie: ") + text});
        } else if (formal.contains(key) ? isInformal : isFormal) {
            findings.push_back({key, QStringLiteral("uses the wrong form of address: ") + text});
        }
    }
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

// Where the English text ends with an ellipsis, the German one ends with " …", except in the
// rows listed with an attached "…" or three full stops (these always end so); an ellipsis
// stands only at the end.
TEST(GermanBaseTable, EndsWithTheEllipsisOfItsEnglishText)
{
    const auto english = toMap(source::englishBase());
    const auto german = toMap(source::germanBase());
    const QSet<QString> attached = germanAttachedEllipsisKeys();
    const QSet<QString> threeDots = germanThreeDotKeys();
    std::vector<Finding> findings;
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        const QString text = german.value(it.key());
        // The three-dot rows end so whatever their English text ends with.
        const bool wanted = it.value().endsWith(QLatin1String("...")) || it.value().endsWith(u'…') || threeDots.contains(it.key());
        const QString ending = !wanted     ? QString()
            : threeDots.contains(it.key()) ? QStringLiteral("...")
            : attached.contains(it.key())  ? QStringLiteral("…")
                                           : QStringLiteral(" …");
        const qsizetype marks = text.count(u'…') + text.count(QLatin1String("..."));
        const bool ok = ending.isEmpty()
            ? marks == 0
            : marks == 1 && text.endsWith(ending) && (ending != QStringLiteral("…") || !text.endsWith(QLatin1String(" …")));
        if (!ok)
            findings.push_back({it.key(), QStringLiteral("ellipsis unlike the rule: ") + text});
    }
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

// The percent sign stands against its number, except in the remaining-lifespan text.
TEST(GermanBaseTable, PercentSignTouchesItsNumber)
{
    const QRegularExpression spaced(QStringLiteral("(?:\\d|%d)[ \\x{00A0}\\x{202F}]+%(?:%|$|[^@dfis.0-9])"));
    const QString exception = QStringLiteral("storage_hardware_health_status_format");
    std::vector<Finding> findings;
    for (const auto& [key, text] : toMap(source::germanBase()).asKeyValueRange())
        if (spaced.match(text).hasMatch() != (key == exception))
            findings.push_back({key, QStringLiteral("percent sign placed against the rule: ") + text});
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

// Each opening „ is closed by “ before the next one opens.
TEST(GermanBaseTable, ClosesEveryQuotation)
{
    std::vector<Finding> findings;
    for (const auto& [key, text] : toMap(source::germanBase()).asKeyValueRange()) {
        bool open = false;
        bool fault = false;
        for (const QChar ch : text) {
            if (ch == u'„') {
                fault |= open;
                open = true;
            } else if (ch == u'“') {
                fault |= !open;
                open = false;
            }
        }
        if (fault || open)
            findings.push_back({key, QStringLiteral("unbalanced quotation marks: ") + text});
    }
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

// A singular twin that English writes with the digit 1 and no placeholder does the same.
TEST(GermanBaseTable, SingularTwinsWriteTheOneThemselves)
{
    const auto english = toMap(source::englishBase());
    const auto german = toMap(source::germanBase());
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        const bool singular = it.key().endsWith(QLatin1String("_singular")) || it.key().endsWith(QLatin1String("_single"))
            || it.key().endsWith(QLatin1String("_one"));
        if (!singular || !it.value().contains(QLatin1Char('1')) || !placeholderTexts(it.value()).isEmpty())
            continue;
        const QString text = german.value(it.key());
        EXPECT_TRUE(text.contains(QLatin1Char('1')) && placeholderTexts(text).isEmpty()) << qPrintable(it.key() + QLatin1String(": ") + text);
    }
}

TEST(GermanBaseTable, NamesTheMakerInItsAboutTexts)
{
    const auto german = toMap(source::germanBase());
    for (const char* key : {"zirezuv_about_copyright", "manager_about_copyright", "about_open_site_help"})
        EXPECT_TRUE(german.value(QString::fromUtf8(key)).contains(QLatin1String("velkora"), Qt::CaseInsensitive)) << key;
}

} // namespace
