// The Korean base table: how its texts read once formatted with the callers' arguments, the
// particles written after a value, and its counting rule (no plural forms).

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

// The callers pass their arguments in the English order; where Korean word order differs the
// text numbers its placeholders, so each value still lands in its own place.
TEST(KoreanBaseTable, ReadsAsIntendedOnceFormatted)
{
    const auto korean = toMap(source::koreanBase());
    const Formatted cases[] = {
        {"lipo_optimization_message", {QStringLiteral("Xcode"), QStringLiteral("1.2 GB"), QStringLiteral("기본")},
            "Xcode 앱은 기본 모드로 약 1.2 GB을(를) 최적화합니다."},
        {"cleanup_notification_body_format", {QStringLiteral("1.2 GB"), 5}, "항목 5개를 제거하여 1.2 GB을(를) 확보했습니다."},
        {"duplicate_files_group_format", {3, QStringLiteral("photo.jpg")}, "photo.jpg의 사본 3개"},
        {"storage_external_trash_removed_format", {4, QStringLiteral("USB"), QStringLiteral("2 GB")},
            "USB의 휴지통에서 항목 4개를 제거했습니다(2 GB)."},
        {"selected_info", {QStringLiteral("3 GB"), 2, QStringLiteral("파일")}, "선택됨: 2개 파일, 3 GB"},
        {"storage_benchmark_performed_at", {QStringLiteral("2025. 3. 12."), QStringLiteral("14:05")}, "벤치마크: 2025. 3. 12. 14:05"},
        {"lipo_report_detail_format", {QStringLiteral("x86_64"), 12.5, 1}, "제거한 아키텍처: x86_64\n소요 시간: 12.5초\n생성한 백업: 1개"},
        {"background_service_frequency_more_times_format", {2}, " + 일정 2개"},
        {"cleanup_report_skipped_singular", {}, "항목 1개를 건너뜀"},
        {"metrics_ranking_world_position", {3}, "전 세계 3위"},
        {"metrics_ranking_country_position", {12}, "국내 12위"},
        {"cache_legend_detail_format", {45, 12, QStringLiteral("3 GB")}, "45% • 항목 12개 • 3 GB"},
    };
    for (const Formatted& c : cases)
        EXPECT_EQ(sz::formatText(korean.value(QString::fromUtf8(c.key)), c.args), QString::fromUtf8(c.shown)) << c.key;
}

TEST(KoreanBaseTable, UnitAndNameKeysAreShownAsTheirOwnKey)
{
    for (const char* key : {"MB", "GB", "Premium"})
        EXPECT_EQ(sz::localized(QString::fromUtf8(key), sz::AppLanguage::Korean), QString::fromUtf8(key)) << key;
}

// The value's last sound is not known, so a particle whose form depends on it is written in
// both forms right after the placeholder: "%@이(가)", "%@을(를)", "%@은(는)", "%@와(과)",
// "%@(으)로".
std::vector<Finding> checkParticlesAfterValues(std::span<const TextPair> table)
{
    static const QRegularExpression bare(QStringLiteral("%(?:\\d+\\$)?(?:\\.\\d+)?[@df](?:([이가을를은는와과])(?!\\()|(으?로))"));
    std::vector<Finding> out;
    for (const TextPair& p : table) {
        const QString text = QString::fromUtf8(p.text.data(), qsizetype(p.text.size()));
        const auto m = bare.match(text);
        if (m.hasMatch())
            out.push_back({QString::fromUtf8(p.key.data(), qsizetype(p.key.size())),
                QStringLiteral("writes a single-form particle after a value: %1").arg(m.captured())});
    }
    return out;
}

TEST(KoreanBaseTable, ParticlesAfterAValueTakeBothForms)
{
    const auto findings = checkParticlesAfterValues(source::koreanBase());
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));

    const TextPair faulty[] = {{"a", "%@을 최적화합니다."}, {"b", "%@가 열려 있습니다."}, {"c", "%@로 업데이트"},
        {"d", "%@을(를) 최적화합니다."}, {"e", "%@(으)로 업데이트"}, {"f", "%@의 휴지통"}, {"g", "%d개 선택됨"}};
    const auto found = checkParticlesAfterValues(faulty);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].key, QStringLiteral("a"));
    EXPECT_EQ(found[1].key, QStringLiteral("b"));
    EXPECT_EQ(found[2].key, QStringLiteral("c"));
}

// Korean counts without plural forms: where both English texts of a singular/plural pair take
// the count, the two Korean texts are the same; where the English singular writes "1" itself,
// so does the Korean one, and it reads as its plural with that "1".
std::vector<Finding> checkCountingTwins(std::span<const TextPair> table, std::span<const TextPair> english)
{
    const auto map = toMap(table);
    const auto reference = toMap(english);
    const std::pair<QLatin1String, QLatin1String> suffixes[] = {{QLatin1String("_singular"), QLatin1String("_plural")},
        {QLatin1String("_one"), QLatin1String("_many")}, {QLatin1String("_single"), QLatin1String("_many")}};
    std::vector<Finding> out;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        for (const auto& [one, many] : suffixes) {
            if (!it.key().endsWith(one))
                continue;
            const QString pluralKey = it.key().chopped(one.size()) + many;
            if (!map.contains(pluralKey))
                continue;
            const bool countedSingular = reference.value(it.key()).contains(QLatin1String("%d"));
            const bool countedPlural = reference.value(pluralKey).contains(QLatin1String("%d"));
            if (!countedPlural)
                continue;
            QString expected = map.value(pluralKey);
            if (!countedSingular) {
                if (!reference.value(it.key()).contains(QLatin1Char('1')))
                    continue;
                expected.replace(QLatin1String("%d"), QLatin1String("1"));
            }
            if (it.value() != expected)
                out.push_back({it.key(), QStringLiteral("reads \"%1\", its plural form gives \"%2\"").arg(it.value(), expected)});
        }
    }
    return out;
}

TEST(KoreanBaseTable, SingularAndPluralReadAlike)
{
    const auto findings = checkCountingTwins(source::koreanBase(), source::englishBase());
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));

    const TextPair english[] = {{"updates_count_singular", "%d update"}, {"updates_count_plural", "%d updates"},
        {"x_one", "1 App Store Update"}, {"x_many", "%d App Store Updates"}};
    const TextPair faulty[] = {{"updates_count_singular", "업데이트 1개"}, {"updates_count_plural", "업데이트 %d개"},
        {"x_one", "App Store 업데이트 1개"}, {"x_many", "App Store 업데이트 %d개"}};
    const auto found = checkCountingTwins(faulty, english);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().key, QStringLiteral("updates_count_singular"));
}

// A counter follows its number with no blank: "%d개 항목", "%d분 %d초", "3회 덮어쓰기". A word
// that merely begins like a counter ("%d/%d 분석", "%d 일정") is not one.
std::vector<Finding> checkKoreanCountersTouchTheirNumber(const QHash<QString, QString>& texts)
{
    static const QRegularExpression spaced(QStringLiteral("(?:\\d|%(?:\\d+\\$)?d) (?:개월|개|위|회|단계|초|분(?!석)|시간|일(?!정)|년)"));
    std::vector<Finding> out;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const auto m = spaced.match(it.value());
        if (m.hasMatch())
            out.push_back({it.key(), QStringLiteral("puts a blank before its counter: %1").arg(m.captured())});
    }
    return out;
}

TEST(KoreanBaseTable, CountersTouchTheirNumberInEveryKoreanTable)
{
    auto findings = checkKoreanCountersTouchTheirNumber(toMap(source::koreanBase()));
    for (sz::strings::Supplement s : sz::strings::supplementsInLookupOrder()) {
        auto more = checkKoreanCountersTouchTheirNumber(sz::strings::supplement(s).entry(sz::AppLanguage::Korean));
        for (Finding& f : more)
            f.key = QString::fromUtf8(sz::strings::supplementName(s)) + QStringLiteral(" / ") + f.key;
        findings.insert(findings.end(), more.begin(), more.end());
    }
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));

    const QHash<QString, QString> faulty = {{QStringLiteral("a"), QStringLiteral("항목 %d 개를 건너뜀")},
        {QStringLiteral("b"), QStringLiteral("%d분 %d초")}, {QStringLiteral("c"), QStringLiteral(" + 일정 %d개")},
        {QStringLiteral("d"), QStringLiteral("그룹 %d/%d 분석 중...")}, {QStringLiteral("e"), QStringLiteral("%d 시간마다")}};
    auto found = checkKoreanCountersTouchTheirNumber(faulty);
    std::sort(found.begin(), found.end(), [](const Finding& x, const Finding& y) { return x.key < y.key; });
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].key, QStringLiteral("a"));
    EXPECT_EQ(found[1].key, QStringLiteral("e"));
}

} // namespace
