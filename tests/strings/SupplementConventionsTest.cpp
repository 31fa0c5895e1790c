// The feature supplements are read before the base tables, so their texts stand on the same
// screens as the base texts: they follow the same writing conventions of their language.

#include "strings/LanguageTableCheck.h"

#include "strings/AppLanguage.h"
#include "strings/Catalogue.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace sz::test::strings;
namespace strings = sz::strings;

struct LanguageUnderTest {
    sz::AppLanguage language;
    Conventions (*conventions)();
    // Marks the base table allows in listed rows only, which a supplement text writes wherever its
    // English text has the same kind of mark: the quotation marks of Hindi and Italian (a
    // supplement quotes a button or a name where the English does), the Spanish "…".
    QStringList followEnglish;
};

void PrintTo(const LanguageUnderTest& l, std::ostream* os) { *os << qPrintable(sz::language::code(l.language)); }

// The other languages join once their supplement texts follow their conventions.
const LanguageUnderTest kLanguages[] = {
    {sz::AppLanguage::English, englishConventions, {}},
    {sz::AppLanguage::Hindi, hindiConventions, {QStringLiteral("\"")}},
    {sz::AppLanguage::Russian, russianConventions, {}},
    {sz::AppLanguage::Spanish, spanishConventions, {QStringLiteral("…")}},
    {sz::AppLanguage::German, germanConventions, {}},
    {sz::AppLanguage::Italian, italianConventions, {QStringLiteral("«"), QStringLiteral("»")}},
    {sz::AppLanguage::Chinese, chineseConventions, {}},
};

bool englishHasItsKind(const QString& mark, const QString& english)
{
    static const QString kQuotes = QStringLiteral("\"“”«»„");
    if (mark.size() == 1 && kQuotes.contains(mark.front()))
        return std::any_of(kQuotes.cbegin(), kQuotes.cend(), [&](QChar q) { return english.contains(q); });
    return english.contains(mark);
}

struct SupplementText {
    QString key;
    QString text;
    QString english;
};

class SupplementTexts : public ::testing::TestWithParam<LanguageUnderTest> {};

TEST_P(SupplementTexts, FollowTheConventionsOfTheirLanguage)
{
    std::vector<SupplementText> texts;
    for (strings::Supplement s : strings::supplementsInLookupOrder()) {
        const auto& english = strings::supplement(s).entry(sz::AppLanguage::English);
        const auto& entry = strings::supplement(s).entry(GetParam().language);
        for (auto it = entry.cbegin(); it != entry.cend(); ++it)
            texts.push_back({it.key(), it.value(), english.value(it.key())});
    }
    ASSERT_FALSE(texts.empty());

    // The line breaks and capitals the conventions list are those of base-table rows. A mark the
    // base table allows in listed rows also stands in their singular twins, and in the texts whose
    // English has it where the language follows the English.
    Conventions c = GetParam().conventions();
    c.lineBreakKeys.reset();
    c.capitalKeys.clear();
    for (auto it = c.restricted.begin(); it != c.restricted.end(); ++it) {
        if (it.value().isEmpty())
            continue;
        QSet<QString> allowed = it.value();
        for (const SupplementText& t : texts) {
            const QString twinOf = t.key.endsWith(QLatin1String("_singular")) ? t.key.chopped(9) : QString();
            if ((!twinOf.isEmpty() && it.value().contains(twinOf))
                || (GetParam().followEnglish.contains(it.key()) && englishHasItsKind(it.key(), t.english)))
                allowed.insert(t.key);
        }
        it.value() = allowed;
    }

    std::deque<QByteArray> storage;
    std::vector<TextPair> pairs;
    for (const SupplementText& t : texts) {
        const QByteArray& key = storage.emplace_back(t.key.toUtf8());
        const QByteArray& text = storage.emplace_back(t.text.toUtf8());
        pairs.push_back({std::string_view(key.constData(), size_t(key.size())), std::string_view(text.constData(), size_t(text.size()))});
    }
    const auto findings = checkConventions(pairs, c);
    EXPECT_TRUE(findings.empty()) << qPrintable(describe(findings, 200));
}

// A text quoting what the English does not quote, or one of Hindi's "…", is still found.
TEST(SupplementTextMarks, FollowingTheEnglishAllowsOnlyItsOwnKindOfMark)
{
    EXPECT_TRUE(englishHasItsKind(QStringLiteral("\""), QStringLiteral("Turn off “Require Authentication”.")));
    EXPECT_TRUE(englishHasItsKind(QStringLiteral("«"), QStringLiteral("Turn off \"Require Authentication\".")));
    EXPECT_FALSE(englishHasItsKind(QStringLiteral("\""), QStringLiteral("The system’s manager does not answer.")));
    EXPECT_TRUE(englishHasItsKind(QStringLiteral("…"), QStringLiteral("Installing…")));
    EXPECT_FALSE(englishHasItsKind(QStringLiteral("…"), QStringLiteral("Installing...")));
}

INSTANTIATE_TEST_SUITE_P(Languages, SupplementTexts, ::testing::ValuesIn(kLanguages),
    [](const ::testing::TestParamInfo<LanguageUnderTest>& info) { return sz::language::code(info.param.language).toStdString(); });

} // namespace
