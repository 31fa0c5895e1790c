// The Portuguese base table: how a few of its texts read once looked up and formatted (its
// fixed texts are checked with every other language's).

#include "strings/LanguageTableCheck.h"

#include "support/TestEnvironment.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

using namespace sz::test::strings;
namespace source = sz::strings::source;

TEST(PortugueseBaseTable, PhraseKeysAreFoundOnlyAsWritten)
{
    EXPECT_EQ(sz::localized(QStringLiteral("Ajustes"), sz::AppLanguage::Portuguese), QStringLiteral("Ajustes"));
    EXPECT_EQ(sz::localized(QStringLiteral("English"), sz::AppLanguage::Portuguese), QStringLiteral("Inglês"));
    EXPECT_EQ(
        sz::localized(QStringLiteral("Sobre o Dravelle Dazovur"), sz::AppLanguage::Portuguese), QStringLiteral("Sobre o Sorvana Dazovur"));
    EXPECT_EQ(sz::localized(QStringLiteral("lixeira e downloads"), sz::AppLanguage::Portuguese), QStringLiteral("lixeira e downloads"));
}

struct Formatted {
    const char* key;
    QVariantList args;
    const char* shown;
};

TEST(PortugueseBaseTable, ReadsAsIntendedOnceFormatted)
{
    const auto portuguese = toMap(source::portugueseBase());
    const Formatted cases[] = {
        {"storage_hardware_health_status_format", {87}, "87% de vida útil restante"},
        {"storage_benchmark_ranking_with_pos", {3}, "Ranking 3º"},
        {"storage_benchmark_performed_at", {QStringLiteral("12/03/2025"), QStringLiteral("14:05")}, "Benchmark em 12/03/2025 às 14:05"},
        {"background_service_frequency_more_times_format", {2}, " + 2 horários"},
        {"relative_days_ago_format", {4, QStringLiteral("09:30")}, "Há 4 dias (09:30)"},
        {"lipo_optimization_message", {QStringLiteral("Xcode"), QStringLiteral("1,2 GB"), QStringLiteral("básica")},
            "A aplicação Xcode otimizará cerca de\n1,2 GB de forma básica."},
    };
    for (const Formatted& c : cases)
        EXPECT_EQ(sz::formatText(portuguese.value(QString::fromUtf8(c.key)), c.args), QString::fromUtf8(c.shown)) << c.key;
}

TEST(PortugueseBaseTable, LiteralPercentTextsAreShownAsStored)
{
    const auto portuguese = toMap(source::portugueseBase());
    for (const char* key : {"duplicate_files_intro_description", "large_files_auto_select_desc", "cloud_optimizer_only_uploaded"}) {
        const QString text = portuguese.value(QString::fromUtf8(key));
        EXPECT_TRUE(text.contains(QLatin1String("100%"))) << key << ": " << qPrintable(text);
        EXPECT_FALSE(text.contains(QLatin1String("%%"))) << key;
    }
}

// The program's own texts for this system, in the feature supplements, are written by the same
// rules: no space before ":", "?" or "!", three full stops for an ellipsis, no curly or angle
// quotation marks, "você", a space before a byte unit.
TEST(PortugueseBaseTable, SupplementTextsFollowTheSameTypography)
{
    const SupplementPairs supplements(sz::AppLanguage::Portuguese);
    ASSERT_GT(supplements.pairs().size(), 100u);
    Conventions c = portugueseConventions();
    // Rules tied to the base table's own keys: where straight quotes, capitals and line breaks stand.
    c.restricted.remove(QStringLiteral("\""));
    c.capitalKeys.clear();
    c.lineBreakKeys.reset();
    c.unspacedUnitKeys.clear();
    c.noDecimalNumbers = false;
    const auto findings = checkConventions(supplements.pairs(), c);
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

} // namespace
