// The Portuguese base table: the texts whose wording is fixed, the texts that stay as in
// English, and how a few of them read once looked up and formatted.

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

const QString kDataDir = QStringLiteral(SZ_TEST_DATA_DIR "/strings/data/");

QString unescaped(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar n = s[++i];
            out += n == QLatin1Char('n') ? QChar(u'\n') : n == QLatin1Char('t') ? QChar(u'\t') : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

QStringList dataLines(const QString& name)
{
    QFile file(kDataDir + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QStringList lines;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines << line;
    }
    return lines;
}

TEST(PortugueseBaseTable, HoldsEveryFixedTextExactly)
{
    const auto portuguese = toMap(source::portugueseBase());
    const QStringList rows = dataLines(QStringLiteral("portuguese_quoted.tsv"));
    ASSERT_GE(rows.size(), 200) << "fixed texts not found in " << qPrintable(kDataDir);
    for (const QString& row : rows) {
        const qsizetype tab = row.indexOf(QLatin1Char('\t'));
        ASSERT_GT(tab, 0) << qPrintable(row);
        const QString key = row.left(tab);
        ASSERT_TRUE(portuguese.contains(key)) << qPrintable(key);
        EXPECT_EQ(portuguese.value(key), unescaped(row.mid(tab + 1))) << qPrintable(key);
    }
}

TEST(PortugueseBaseTable, KeepsTheEnglishTextWhereNamesAndUnitsStayAsTheyAre)
{
    const auto portuguese = toMap(source::portugueseBase());
    const auto english = toMap(source::englishBase());
    const QStringList keys = dataLines(QStringLiteral("portuguese_same_as_english.txt"));
    ASSERT_GE(keys.size(), 80);
    for (const QString& key : keys) {
        ASSERT_TRUE(english.contains(key)) << qPrintable(key);
        EXPECT_EQ(portuguese.value(key), english.value(key)) << qPrintable(key);
    }
}

TEST(PortugueseBaseTable, PhraseKeysAreFoundOnlyAsWritten)
{
    EXPECT_EQ(sz::localized(QStringLiteral("Ajustes"), sz::AppLanguage::Portuguese), QStringLiteral("Ajustes"));
    EXPECT_EQ(sz::localized(QStringLiteral("English"), sz::AppLanguage::Portuguese), QStringLiteral("Inglês"));
    EXPECT_EQ(sz::localized(QStringLiteral("Sobre o Dravelle Dazovur"), sz::AppLanguage::Portuguese),
        QStringLiteral("Sobre o Sorvana Dazovur"));
    EXPECT_EQ(sz::localized(QStringLiteral("lixeira e downloads"), sz::AppLanguage::Portuguese),
        QStringLiteral("lixeira e downloads"));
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
        {"storage_benchmark_performed_at", {QStringLiteral("12/03/2025"), QStringLiteral("14:05")},
            "Benchmark em 12/03/2025 às 14:05"},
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

} // namespace
