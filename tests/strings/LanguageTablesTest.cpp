// Every base table with its texts passes the same checks; a new language is one line below.

#include "strings/LanguageTableCheck.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using namespace sz::test::strings;
namespace source = sz::strings::source;

struct LanguageUnderTest {
    const char* name;
    std::span<const TextPair> (*pairs)();
    Conventions (*conventions)();
};

void PrintTo(const LanguageUnderTest& l, std::ostream* os) { *os << l.name; }

const LanguageUnderTest kLanguages[] = {
    {"english", source::englishBase, englishConventions},
    {"portuguese", source::portugueseBase, portugueseConventions},
};

const QString kSignatureFile = QStringLiteral(SZ_TEST_DATA_DIR "/strings/data/base_keys.txt");

// The callers' arguments per key: the shared list when it is there, else what the English
// texts carry.
const Signatures& signatures()
{
    static const Signatures s = [] {
        if (auto fromFile = readSignatures(kSignatureFile))
            return *fromFile;
        return signaturesOf(source::englishBase());
    }();
    return s;
}

class BaseTable : public ::testing::TestWithParam<LanguageUnderTest> {};

TEST_P(BaseTable, HoldsExactlyTheEnglishKeysOnce)
{
    const auto findings = checkKeys(GetParam().pairs(), source::englishBase());
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

TEST_P(BaseTable, HasNoEmptyText)
{
    const auto findings = checkNonEmpty(GetParam().pairs());
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

TEST_P(BaseTable, TakesTheArgumentsOfEachKey)
{
    const auto findings = checkPlaceholders(GetParam().pairs(), signatures());
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

TEST_P(BaseTable, KeepsTheSpacesAroundTextsThatAreJoined)
{
    const auto findings = checkSurroundingSpace(GetParam().pairs(), source::englishBase());
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

TEST_P(BaseTable, FollowsTheConventionsOfItsLanguage)
{
    const auto findings = checkConventions(GetParam().pairs(), GetParam().conventions());
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

INSTANTIATE_TEST_SUITE_P(Languages, BaseTable, ::testing::ValuesIn(kLanguages),
    [](const ::testing::TestParamInfo<LanguageUnderTest>& info) { return std::string(info.param.name); });

TEST(BaseTableSignatures, NameExactlyTheEnglishKeys)
{
    const auto fromFile = readSignatures(kSignatureFile);
    if (!fromFile)
        GTEST_SKIP() << "no shared signature list yet; the English texts' own placeholders are used";
    std::vector<TextPair> pairs;
    std::vector<QByteArray> keys;
    keys.reserve(size_t(fromFile->size()));
    for (auto it = fromFile->cbegin(); it != fromFile->cend(); ++it)
        keys.push_back(it.key().toUtf8());
    for (const QByteArray& k : keys)
        pairs.push_back({std::string_view(k.constData(), size_t(k.size())), "x"});
    const auto findings = checkKeys(pairs, source::englishBase());
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings));
}

} // namespace
