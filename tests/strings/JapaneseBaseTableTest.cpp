// The Japanese base table: how its texts read once formatted with the callers' arguments, and
// its counting rule (no plural forms).

#include "strings/LanguageTableCheck.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "strings/Catalogue.h"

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

// The callers pass their arguments in the English order; where Japanese word order differs the
// text numbers its placeholders, so each value still lands in its own place.
TEST(JapaneseBaseTable, ReadsAsIntendedOnceFormatted)
{
    const auto japanese = toMap(source::japaneseBase());
    const Formatted cases[] = {
        {"cleanup_notification_body_format", {QStringLiteral("1.2 GB"), 5}, "5項目を削除し、1.2 GBを解放しました。"},
        {"duplicate_files_group_format", {3, QStringLiteral("photo.jpg")}, "photo.jpgのコピー3個"},
        {"storage_external_trash_removed_format", {4, QStringLiteral("USB"), QStringLiteral("2 GB")},
            "USBのゴミ箱から4項目を削除しました（2 GB）。"},
        {"selected_info", {QStringLiteral("3 GB"), 2, QStringLiteral("ファイル")}, "選択済み：2 ファイル（3 GB）"},
        {"lipo_optimization_message", {QStringLiteral("Xcode"), QStringLiteral("1.2 GB"), QStringLiteral("ベーシック")},
            "Xcodeは約1.2 GBをベーシック形式で最適化します。"},
        {"storage_benchmark_performed_at", {QStringLiteral("2025/03/12"), QStringLiteral("14:05")}, "ベンチマーク: 2025/03/12 14:05"},
        {"lipo_report_detail_format", {QStringLiteral("x86_64"), 12.5, 1},
            "削除したアーキテクチャ：x86_64\n処理時間：12.5秒\n作成したバックアップ：1件"},
        {"background_service_frequency_more_times_format", {2}, " + 2件のスケジュール"},
        {"cleanup_report_skipped_singular", {}, "1項目をスキップしました"},
        {"cache_legend_detail_format", {45, 12, QStringLiteral("3 GB")}, "45% • 12項目 • 3 GB"},
        {"metrics_ranking_world_position", {3}, "世界3位"},
    };
    for (const Formatted& c : cases)
        EXPECT_EQ(sz::formatText(japanese.value(QString::fromUtf8(c.key)), c.args), QString::fromUtf8(c.shown)) << c.key;
}

TEST(JapaneseBaseTable, UnitAndNameKeysAreShownAsTheirOwnKey)
{
    for (const char* key : {"MB", "GB", "Premium"})
        EXPECT_EQ(sz::localized(QString::fromUtf8(key), sz::AppLanguage::Japanese), QString::fromUtf8(key)) << key;
}

// Japanese counts without plural forms: a singular key reads as its plural, except the report
// lines whose English singular names the count "1" itself, which keep that "1".
std::vector<Finding> checkSingularEqualsPlural(std::span<const TextPair> table)
{
    const QSet<QString> literalOne = {QStringLiteral("cleanup_report_skipped_singular"),
        QStringLiteral("cleanup_report_unavailable_singular"), QStringLiteral("cleanup_report_failed_singular"),
        QStringLiteral("cleanup_report_timed_out_singular"), QStringLiteral("cleanup_report_not_analyzed_singular")};
    const auto map = toMap(table);
    std::vector<Finding> out;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (!it.key().endsWith(QLatin1String("_singular")))
            continue;
        const QString pluralKey = it.key().chopped(9) + QStringLiteral("_plural");
        if (!map.contains(pluralKey))
            continue;
        QString expected = map.value(pluralKey);
        if (literalOne.contains(it.key()))
            expected.replace(QLatin1String("%d"), QLatin1String("1"));
        if (it.value() != expected)
            out.push_back({it.key(), QStringLiteral("reads \"%1\", its plural form gives \"%2\"").arg(it.value(), expected)});
    }
    return out;
}

TEST(JapaneseBaseTable, SingularReadsAsPluralButForTheLiteralOnes)
{
    const auto findings = checkSingularEqualsPlural(source::japaneseBase());
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));

    // The check itself: a singular that differs from its plural is found.
    const TextPair faulty[] = {{"updates_count_singular", "アップデート1件"}, {"updates_count_plural", "%d件のアップデート"},
        {"cleanup_report_failed_singular", "1項目が失敗しました"}, {"cleanup_report_failed_plural", "%d項目が失敗しました"}};
    const auto found = checkSingularEqualsPlural(faulty);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().key, QStringLiteral("updates_count_singular"));
}

// A counted number takes its counter or time unit directly, as in "%d件のアップデート": "%d 件" reads
// as a gap in a Japanese sentence. (Latin units such as "50 MB" keep their blank.)
std::vector<Finding> checkCountersTouchTheirNumber(const QHash<QString, QString>& texts)
{
    static const QRegularExpression spaced(QStringLiteral("(?:\\d|%(?:\\d+\\$)?d) (?:件|項目|個|位|回|秒|分|時間|日|年)"));
    std::vector<Finding> out;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const auto m = spaced.match(it.value());
        if (m.hasMatch())
            out.push_back({it.key(), QStringLiteral("puts a blank before its counter: %1").arg(m.captured())});
    }
    return out;
}

TEST(JapaneseBaseTable, CountersTouchTheirNumberInEveryJapaneseTable)
{
    auto findings = checkCountersTouchTheirNumber(toMap(source::japaneseBase()));
    for (sz::strings::Supplement s : sz::strings::supplementsInLookupOrder()) {
        auto more = checkCountersTouchTheirNumber(sz::strings::supplement(s).entry(sz::AppLanguage::Japanese));
        for (Finding& f : more)
            f.key = QString::fromUtf8(sz::strings::supplementName(s)) + QStringLiteral(" / ") + f.key;
        findings.insert(findings.end(), more.begin(), more.end());
    }
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));

    const QHash<QString, QString> faulty = {{QStringLiteral("a"), QStringLiteral("ファイルシステムは %d 件のエラーを記録しています。")},
        {QStringLiteral("b"), QStringLiteral("%d件のアップデート")}, {QStringLiteral("c"), QStringLiteral("50 MBを超えるファイル")},
        {QStringLiteral("d"), QStringLiteral("2 回目の起動")}};
    auto found = checkCountersTouchTheirNumber(faulty);
    std::sort(found.begin(), found.end(), [](const Finding& x, const Finding& y) { return x.key < y.key; });
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].key, QStringLiteral("a"));
    EXPECT_EQ(found[1].key, QStringLiteral("d"));
}

} // namespace
