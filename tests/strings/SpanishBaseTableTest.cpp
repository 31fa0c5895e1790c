// The Spanish base table: how its texts read once looked up in Spanish and formatted with the
// callers' arguments, and the writing rules of Spanish that the shared checks have no kind for
// (its fixed texts and other conventions are checked with every other language's).

#include "strings/LanguageTableCheck.h"

#include "support/TestEnvironment.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace sz::test::strings;
namespace source = sz::strings::source;

struct Formatted {
    const char* key;
    QVariantList args;
    const char* shown;
};

TEST(SpanishBaseTable, ReadsAsIntendedOnceLookedUpAndFormatted)
{
    const Formatted cases[] = {
        {"MB", {}, "MB"},
        {"are_you_sure", {}, "¿Estás seguro?"},
        {"loading", {}, "Cargando…"},
        {"storage_benchmark_performed_at", {QStringLiteral("12/03/2025"), QStringLiteral("14:05")}, "Benchmark el 12/03/2025 a las 14:05"},
        {"storage_external_trash_removed_format", {12, QStringLiteral("Backup"), QStringLiteral("1,5 GB")},
            "Se eliminaron 12 elementos de la Papelera de Backup (1,5 GB)."},
        {"cleanup_notification_body_format", {QStringLiteral("3,2 GB"), 41}, "3,2 GB liberados en 41 elementos eliminados."},
        {"zirezuv_about_made_in_brazil", {}, "Hecho en"},
        {"background_service_frequency_more_times_format", {2}, " + 2 programaciones"},
        {"storage_hardware_health_status_format", {87}, "87 % de vida útil restante"},
        {"system_monitor_cpu_alert_body", {93}, "El uso de CPU ha alcanzado el 93%."},
        {"storage_benchmark_ranking_with_pos", {3}, "Puesto n.º 3"},
        {"welcome_returning_user_machine", {QStringLiteral("MacBook Air")}, "¡Qué bueno verte de nuevo! ¿Listo para limpiar tu MacBook Air?"},
    };
    for (const Formatted& c : cases)
        EXPECT_EQ(sz::formatText(sz::localized(QString::fromUtf8(c.key), sz::AppLanguage::Spanish), c.args), QString::fromUtf8(c.shown))
            << c.key;
}

TEST(SpanishBaseTable, AFeatureSupplementAnswersBeforeTheTable)
{
    const QString key = QStringLiteral("manager_section_metrics_subtitle");
    QString supplement;
    for (const auto& entry : source::managerMetrics())
        if (entry.language == sz::AppLanguage::Spanish)
            supplement = toMap(entry.pairs).value(key);
    ASSERT_FALSE(supplement.isEmpty());
    EXPECT_NE(toMap(source::spanishBase()).value(key), supplement);
    EXPECT_EQ(sz::localized(key, sz::AppLanguage::Spanish), supplement);
}

// Every question opens with "¿" and every exclamation with "¡", also in the middle of a text.
std::vector<Finding> unopenedMarks(std::span<const TextPair> table)
{
    std::vector<Finding> out;
    for (const auto& [key, text] : toMap(table).asKeyValueRange()) {
        int questions = 0;
        int exclamations = 0;
        bool fault = false;
        for (const QChar ch : text) {
            if (ch == u'¿')
                ++questions;
            else if (ch == u'¡')
                ++exclamations;
            else if (ch == u'?')
                fault |= --questions < 0;
            else if (ch == u'!')
                fault |= --exclamations < 0;
        }
        if (fault || questions != 0 || exclamations != 0)
            out.push_back({key, QStringLiteral("has an unopened or unclosed question or exclamation: ") + text});
    }
    return out;
}

TEST(SpanishBaseTable, OpensEveryQuestionAndExclamation)
{
    const auto findings = unopenedMarks(source::spanishBase());
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

// Three full stops where the English has them, the one-character ellipsis where it has that (and
// in the few texts the shared conventions allow it), and no ellipsis where it has none.
TEST(SpanishBaseTable, WritesTheEllipsisOfItsEnglishText)
{
    const auto english = toMap(source::englishBase());
    const auto spanish = toMap(source::spanishBase());
    const QSet<QString> singleCharacter = spanishConventions().restricted.value(QStringLiteral("…"));
    std::vector<Finding> findings;
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        const QString text = spanish.value(it.key());
        const bool wanted = it.value().contains(QLatin1String("...")) || it.value().contains(u'…');
        const bool dots = text.contains(QLatin1String("..."));
        const bool character = text.contains(u'…');
        const bool ok = !wanted ? !dots && !character : singleCharacter.contains(it.key()) ? character && !dots : dots && !character;
        if (!ok)
            findings.push_back({it.key(), QStringLiteral("ellipsis unlike its English text: ") + text});
    }
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

// The percent sign stands against its number, except in the remaining-health text.
TEST(SpanishBaseTable, PercentSignTouchesItsNumber)
{
    const QRegularExpression spaced(QStringLiteral("(?:\\d|%d)[ \\x{00A0}\\x{202F}]+%(?:%|$|[^@dfis.0-9])"));
    const QString exception = QStringLiteral("storage_hardware_health_status_format");
    std::vector<Finding> findings;
    for (const auto& [key, text] : toMap(source::spanishBase()).asKeyValueRange())
        if (spaced.match(text).hasMatch() != (key == exception))
            findings.push_back({key, QStringLiteral("percent sign placed against the rule: ") + text});
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

// A singular twin that English writes with the digit 1 and no placeholder does the same.
TEST(SpanishBaseTable, SingularTwinsWriteTheOneThemselves)
{
    const auto english = toMap(source::englishBase());
    const auto spanish = toMap(source::spanishBase());
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        const bool singular = it.key().endsWith(QLatin1String("_singular")) || it.key().endsWith(QLatin1String("_single"))
            || it.key().endsWith(QLatin1String("_one"));
        if (!singular || !it.value().contains(QLatin1Char('1')) || !placeholderTexts(it.value()).isEmpty())
            continue;
        const QString text = spanish.value(it.key());
        EXPECT_TRUE(text.contains(QLatin1Char('1')) && placeholderTexts(text).isEmpty()) << qPrintable(it.key() + QLatin1String(": ") + text);
    }
}

TEST(SpanishBaseTable, NamesTheMakerInItsAboutTexts)
{
    const auto spanish = toMap(source::spanishBase());
    for (const char* key : {"developedBy", "zirezuv_about_copyright", "manager_about_copyright", "about_open_site_help"})
        EXPECT_TRUE(spanish.value(QString::fromUtf8(key)).contains(QLatin1String("velkora"), Qt::CaseInsensitive)) << key;
}

} // namespace
