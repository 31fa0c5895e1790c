/*
 * Pins down how the app picks its language, from the fixed list and its codes up to the choice
 * made at run time. A stored code wins only when it matches exactly; otherwise the preferred
 * system languages decide, then the locale, and English is the last resort. The tests of the
 * current language set up a scoped defaults store and a scoped locale first, since the answer
 * depends on both.
 */
#include "strings/AppLanguage.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using sz::AppLanguage;
namespace language = sz::language;

TEST(AppLanguage, CasesCodesAndNames)
{
    const auto& all = language::allCases();
    // Stops the test here on a wrong count, so front() and back() never run on an empty list. A
    // new language has to raise this number.
    ASSERT_EQ(all.size(), 14u);
    EXPECT_EQ(all.front(), AppLanguage::English);
    EXPECT_EQ(all.back(), AppLanguage::Hindi);
    EXPECT_EQ(language::code(AppLanguage::ChineseTraditional), QStringLiteral("zh-Hant"));
    EXPECT_EQ(language::displayName(AppLanguage::ChineseTraditional), QStringLiteral("中文 (繁體)"));
    EXPECT_EQ(language::displayName(AppLanguage::Chinese), QStringLiteral("中文 (简体)"));
    EXPECT_EQ(language::displayName(AppLanguage::Hindi), QStringLiteral("हिन्दी"));
    EXPECT_EQ(language::displayName(AppLanguage::Portuguese), QStringLiteral("Português"));
    // Two languages sharing one code would fail here, because fromCode can return only one of
    // them.
    for (AppLanguage l : all)
        EXPECT_EQ(language::fromCode(language::code(l)), l);
    // The folder code is not the stored code: "pt-BR" names the folder, yet fromCode rejects it in
    // the next test.
    EXPECT_EQ(language::resourceFolderCode(AppLanguage::Portuguese), QStringLiteral("pt-BR"));
    EXPECT_EQ(language::resourceFolderCode(AppLanguage::ChineseTraditional), QStringLiteral("zh-Hant"));
}

TEST(AppLanguage, CodesMatchExactly)
{
    for (const char* bad : {"EN", "zh-hant", "ZH-HANT", "pt-BR", "english", "", " en"})
        EXPECT_FALSE(language::fromCode(QString::fromUtf8(bad)).has_value()) << bad;
}

// The preferred list is in order of priority, and the locale counts only when no entry in it is
// supported: "sv-SE" with "zh_TW" gives Traditional Chinese.
struct DetectCase {
    QStringList preferred;
    QString locale;
    AppLanguage expected;
};

TEST(AppLanguage, DetectsTheSystemLanguage)
{
    // For Chinese a script tag outranks the region: "zh-HK" is Traditional but "zh-Hans-HK" is
    // Simplified. Unlike fromCode, detection ignores case ("EN-GB") and takes "_" as well as "-".
    const DetectCase cases[] = {
        {{"pt-BR", "en-US"}, "en_US", AppLanguage::Portuguese},
        {{"zh-Hant-TW"}, "en_US", AppLanguage::ChineseTraditional},
        {{"zh-Hans-CN"}, "en_US", AppLanguage::Chinese},
        {{"zh-HK"}, "en_US", AppLanguage::ChineseTraditional},
        {{"zh-Hans-HK"}, "en_US", AppLanguage::Chinese},
        {{"zh_TW"}, "en_US", AppLanguage::ChineseTraditional},
        {{"zh-MO"}, "", AppLanguage::ChineseTraditional},
        {{"zh-SG"}, "", AppLanguage::Chinese},
        {{"sv-SE", "de-DE"}, "en_US", AppLanguage::German},
        {{"sv-SE"}, "fi_FI", AppLanguage::English},
        {{"sv-SE"}, "zh_TW", AppLanguage::ChineseTraditional},
        {{"EN-GB"}, "", AppLanguage::English},
        {{}, "ja_JP", AppLanguage::Japanese},
        {{}, "", AppLanguage::English},
        {{"-"}, "", AppLanguage::English},
        {{"hi-IN"}, "", AppLanguage::Hindi},
    };
    for (const DetectCase& c : cases)
        EXPECT_EQ(language::detect(c.preferred, c.locale), c.expected)
            << c.preferred.join(',').toStdString() << " / " << c.locale.toStdString();
}

TEST(AppLanguage, CurrentPrefersAValidStoredCode)
{
    sz::test::ScopedDefaults defaults;
    // The system answer, Portuguese, differs from both valid stored languages below, so each
    // result shows which source decided.
    sz::test::ScopedLocale locale({"pt-BR", "en-US"}, "pt_BR");

    EXPECT_EQ(language::current(), AppLanguage::Portuguese); // nothing stored
    const struct {
        const char* stored;
        AppLanguage expected;
    } cases[] = {
        {"zh-Hant", AppLanguage::ChineseTraditional},
        {"ja", AppLanguage::Japanese},
        {"zh-hant", AppLanguage::Portuguese},
        {"ZH-HANT", AppLanguage::Portuguese},
        {"pt-BR", AppLanguage::Portuguese},
        {"english", AppLanguage::Portuguese},
        {"", AppLanguage::Portuguese},
    };
    for (const auto& c : cases) {
        // The key is overwritten without a reset, so "zh-hant" right after "ja" must give
        // Portuguese, not the earlier Japanese.
        defaults->setString(QStringLiteral("appLanguage"), QString::fromUtf8(c.stored));
        EXPECT_EQ(language::current(), c.expected) << c.stored;
    }
    // A stored value of another type is not a code either, and is left as it is.
    defaults->setInt(QStringLiteral("appLanguage"), 3);
    EXPECT_EQ(language::current(), AppLanguage::Portuguese);
    EXPECT_EQ(defaults->getInt(QStringLiteral("appLanguage")), 3);
}

TEST(AppLanguage, CurrentFollowsTheSystemAfreshOnEveryCall)
{
    sz::test::ScopedDefaults defaults;
    {
        // The inner block ends this locale before the next begins. A remembered German answer
        // would fail the Korean check.
        sz::test::ScopedLocale locale({"de-DE"}, "de_DE");
        EXPECT_EQ(language::current(), AppLanguage::German);
    }
    sz::test::ScopedLocale locale({"ko-KR"}, "ko_KR");
    EXPECT_EQ(language::current(), AppLanguage::Korean);
}

TEST(AppLanguage, CurrentSeesEveryNewDefaultsInstance)
{
    // A later store may land at the address of an earlier one with the same number of changes;
    // the current language must still come from the store installed now.
    for (int i = 0; i < 20; ++i) {
        sz::test::ScopedLocale locale({"en-US"}, "en_US");
        sz::test::ScopedDefaults defaults;
        // Neighbouring passes expect different languages, so an answer kept from the previous
        // store fails at once. Odd passes also differ from the English locale, which proves the
        // store was read.
        const AppLanguage want = i % 2 ? AppLanguage::ChineseTraditional : AppLanguage::English;
        if (i % 2)
            defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("zh-Hant"));
        else
            defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
        EXPECT_EQ(language::current(), want) << i;
    }
}
