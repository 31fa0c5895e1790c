// The Russian base table: how its texts read once looked up in Russian and formatted with the
// callers' arguments (its fixed texts and conventions are checked with every other language's).

#include "strings/LanguageTableCheck.h"

#include "support/TestEnvironment.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <gtest/gtest.h>

namespace {

using namespace sz::test::strings;
namespace source = sz::strings::source;

struct Formatted {
    const char* key;
    QVariantList args;
    const char* shown;
};

TEST(RussianBaseTable, ReadsAsIntendedOnceLookedUpAndFormatted)
{
    const Formatted cases[] = {
        {"MB", {}, "МБ"},
        {"are_you_sure", {}, "Вы уверены?"},
        {"search_placeholder", {}, "Поиск…"},
        // The volume comes first although the callers pass the count first.
        {"storage_external_trash_removed_format", {12, QStringLiteral("Backup"), QStringLiteral("1,5 ГБ")},
            "Том «Backup»: удалено объектов из корзины: 12 (1,5 ГБ)."},
        // A count of 1 takes the singular twin; every other count the plural, number after the colon.
        {"cleanup_report_skipped_singular", {}, "Пропущен 1 элемент"},
        {"cleanup_report_skipped_plural", {0}, "Пропущено элементов: 0"},
        {"cleanup_report_skipped_plural", {2}, "Пропущено элементов: 2"},
        {"cleanup_report_skipped_plural", {25}, "Пропущено элементов: 25"},
        {"lipo_scanning_apps_progress", {3, 40}, "Проверено программ: 3 из 40…"},
        {"storage_benchmark_performed_at", {QStringLiteral("12.03.2025"), QStringLiteral("14:05")}, "Бенчмарк: 12.03.2025 в 14:05"},
        {"background_service_frequency_more_times_format", {2}, " + еще расписаний: 2"},
        {"lipo_optimization_message", {QStringLiteral("Xcode"), QStringLiteral("1,2 ГБ"), QStringLiteral("базовый")},
            "Программа «Xcode» будет оптимизирована примерно на\n1,2 ГБ (базовый режим)."},
        {"cleanup_report_recovered_format", {87}, "Очищено: 87%"},
        {"storage_benchmark_ranking_with_pos", {3}, "№3 в рейтинге"},
        {"zirezuv_about_made_in_brazil", {}, "Сделано в"},
    };
    for (const Formatted& c : cases)
        EXPECT_EQ(sz::formatText(sz::localized(QString::fromUtf8(c.key), sz::AppLanguage::Russian), c.args), QString::fromUtf8(c.shown))
            << c.key;
}

TEST(RussianBaseTable, AFeatureSupplementAnswersBeforeTheTable)
{
    const QString key = QStringLiteral("manager_section_metrics_subtitle");
    QString supplement;
    for (const auto& entry : source::managerMetrics())
        if (entry.language == sz::AppLanguage::Russian)
            supplement = toMap(entry.pairs).value(key);
    ASSERT_FALSE(supplement.isEmpty());
    EXPECT_NE(toMap(source::russianBase()).value(key), supplement);
    EXPECT_EQ(sz::localized(key, sz::AppLanguage::Russian), supplement);
}

// A singular twin that English writes with the digit 1 and no placeholder does the same, so
// the callers can show it for a count of exactly one without formatting.
TEST(RussianBaseTable, SingularTwinsWriteTheOneThemselves)
{
    const auto english = toMap(source::englishBase());
    const auto russian = toMap(source::russianBase());
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        const bool singular = it.key().endsWith(QLatin1String("_singular")) || it.key().endsWith(QLatin1String("_single"))
            || it.key().endsWith(QLatin1String("_one"));
        if (!singular || !it.value().contains(QLatin1Char('1')) || !placeholderTexts(it.value()).isEmpty())
            continue;
        const QString text = russian.value(it.key());
        EXPECT_TRUE(text.contains(QLatin1Char('1')) && placeholderTexts(text).isEmpty()) << qPrintable(it.key() + QLatin1String(": ") + text);
    }
}

TEST(RussianBaseTable, NamesTheMakerInItsAboutTexts)
{
    const auto russian = toMap(source::russianBase());
    for (const char* key : {"developedBy", "zirezuv_about_copyright", "manager_about_copyright", "about_open_site_help"})
        EXPECT_TRUE(russian.value(QString::fromUtf8(key)).contains(QLatin1String("velkora"), Qt::CaseInsensitive)) << key;
}

} // namespace
