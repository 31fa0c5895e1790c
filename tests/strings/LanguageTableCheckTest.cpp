// The language-table checks themselves: each fault they exist for is reported, and sound texts
// pass.

#include "strings/LanguageTableCheck.h"

#include "support/TestEnvironment.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace sz::test::strings;

// Each test here feeds a few hand-written key/text pairs to one check and compares what it reports
// with what the case expects. In the two parameterised suites a case carries a sound flag, and the
// test asks only whether the list of findings is empty. The other tests compare the reported keys,
// the full messages or the parsed signatures themselves.
struct PlaceholderCase {
    const char* text;
    // The conversions the caller passes, separated by spaces and in argument order; "%%" is listed
    // too when the formatted text must show a percent sign.
    const char* signature;
    bool sound;
};

class PlaceholderCheck : public ::testing::TestWithParam<PlaceholderCase> {};

TEST_P(PlaceholderCheck, ReportsExactlyTheFaultyTexts)
{
    const PlaceholderCase& c = GetParam();
    const TextPair pairs[] = {{"key", c.text}};
    Signatures sigs;
    // SkipEmptyParts makes a signature without conversions an empty list instead of a list holding
    // one empty string. The key is inserted either way, so the check knows it as a text that takes
    // no arguments.
    sigs.insert(QStringLiteral("key"), QString::fromUtf8(c.signature).split(QLatin1Char(' '), Qt::SkipEmptyParts));
    const auto findings = checkPlaceholders(pairs, sigs);
    // Only the presence of a finding is compared, so a faulty text may yield one or several;
    // describe() prints them when the verdict is wrong.
    EXPECT_EQ(findings.empty(), c.sound) << c.text << " / " << c.signature << "\n" << qPrintable(describe(findings));
}

// Unnumbered placeholders take arguments in the order written, so "%@ • %d itens" would hand the
// number to %@. In "%2$@ • %1$d itens" position 1 is %d and position 2 is %@, which gives back the
// signature "%d %@" although the text names them the other way round.
INSTANTIATE_TEST_SUITE_P(Cases, PlaceholderCheck,
    ::testing::Values(PlaceholderCase{"%d itens • %@", "%d %@", true}, PlaceholderCase{"%@ • %d itens", "%d %@", false}, // arguments swapped
        PlaceholderCase{"%2$@ • %1$d itens", "%d %@", true},                                        // reordered by position
        PlaceholderCase{"%1$d de %1$d", "%d %d", false},                                            // one argument twice, one never
        PlaceholderCase{"%1$@ e %@", "%@ %@", false},                                               // numbered and unnumbered mixed
        PlaceholderCase{"%d", "%d %d", false},                                                      // one argument dropped
        PlaceholderCase{"%d%% limpo", "%d %%", true}, PlaceholderCase{"%d% limpo", "%d %%", false}, // lone percent in a format
        PlaceholderCase{"%d limpo", "%d %%", false},                                                // percent sign lost
        PlaceholderCase{"%.1f s", "%.1f", true}, PlaceholderCase{"%.0f s", "%.1f", false},          // other precision
        PlaceholderCase{"%d s", "%.1f", false},                                                     // other type
        PlaceholderCase{"100% idênticas", "", true},                                                // never formatted: literal percent
        PlaceholderCase{"Limpar %@", "", false},                                                    // placeholder in an unformatted text
        PlaceholderCase{"50%% feito", "", false},                                                   // "%%" shows twice when unformatted
        PlaceholderCase{" + %d horários", "%d", true}));

struct ConventionCase {
    // Part of the input, not just a label: some conventions depend on which key a text belongs to.
    const char* key;
    const char* text;
    bool sound;
};

class PortugueseConventionCheck : public ::testing::TestWithParam<ConventionCase> {};

TEST_P(PortugueseConventionCheck, ReportsExactlyTheFaultyTexts)
{
    const ConventionCase& c = GetParam();
    const TextPair pairs[] = {{c.key, c.text}};
    Conventions conventions = portugueseConventions();
    // Line breaks are judged by a list of keys and have their own test below; with that list
    // cleared, a case passes or fails by the other conventions alone.
    conventions.lineBreakKeys.reset();
    const auto findings = checkConventions(pairs, conventions);
    EXPECT_EQ(findings.empty(), c.sound) << c.key << ": " << c.text << "\n" << qPrintable(describe(findings));
}

// Many cases come in near pairs that mark where a rule ends: "%d %%" fails and "%d%%" passes,
// "50MB" fails and "%d MB" passes. The key "k" stands for an ordinary text. An ampersand fails
// under it but passes under storage_benchmark_modal_title, and "%dMB" passes under
// large_files_header_desc_format.
INSTANTIATE_TEST_SUITE_P(Cases, PortugueseConventionCheck,
    ::testing::Values(ConventionCase{"k", "Tem certeza?", true}, ConventionCase{"k", "Tem certeza ?", false},
        ConventionCase{"k", "Antes\u00a0:", false}, ConventionCase{"k", "Carregando...", true},
        ConventionCase{"k", "Carregando\u2026", false}, ConventionCase{"k", "Carregando....", false},
        ConventionCase{"k", "Instale o \u201cmas\u201d", false}, ConventionCase{"k", "Já concedi a permissão", true},
        ConventionCase{"k", "Don't", false}, ConventionCase{"app_store_mas_required", "Instale o 'mas' via Homebrew.", true},
        ConventionCase{"k", "Lixeira & Downloads", false}, ConventionCase{"storage_benchmark_modal_title", "Benchmark de SSD & Ranking", true},
        ConventionCase{"k", "Arquivos maiores que 50MB", false}, ConventionCase{"k", "Arquivos maiores que %d MB", true},
        ConventionCase{"k", "%.0f°C", false}, ConventionCase{"large_files_header_desc_format", "Localize arquivos maiores que %dMB.", true},
        ConventionCase{"k", "%d %% de vida útil", false}, ConventionCase{"k", "%d%% de vida útil", true},
        ConventionCase{"k", "%d itens • %@", true}, ConventionCase{"k", "Ajustes Do Sistema", false},
        ConventionCase{"k", "Ajustes do Sistema > Geral > Itens de Início", true},
        ConventionCase{"k", "Limpo. A Lixeira está vazia.", true}, ConventionCase{"k", "Ordem A-Z", true},
        ConventionCase{"k", "Um arquivo Mach-O válido", true}, ConventionCase{"k", "Requer MacOS 13", false},
        ConventionCase{"k", "Contents/MacOS", true}, ConventionCase{"k", "Abrir o Sorvana dazovur", false},
        ConventionCase{"k", "Livre 1,5 GB", false}, ConventionCase{"k", "1. Escrita", true}, ConventionCase{"k", "Se tu quiseres", false},
        ConventionCase{"sidebar_section_tools", "Ferramentas", false}, ConventionCase{"sidebar_section_tools", "FERRAMENTAS", true}));

// GoogleTest registers the parameterised cases as Cases/PortugueseConventionCheck, so this plain
// test can share the name without sharing the fixture; a test filter has to cover both.
TEST(PortugueseConventionCheck, WantsLineBreaksInExactlyTheirTexts)
{
    // One listed key with its break, one listed key without it, and one unlisted key with a break:
    // the last two are the faults.
    const TextPair pairs[] = {{"mas_install_message", "Uma linha\nOutra"}, {"perm_sys_events_desc", "Sem quebra"}, {"other", "Linha\nLinha"}};
    // A default Conventions, not the Portuguese one, keeps the expected result independent of the
    // shipped list of keys.
    Conventions c;
    c.lineBreakKeys = QSet<QString>{QStringLiteral("mas_install_message"), QStringLiteral("perm_sys_events_desc")};
    const auto findings = checkConventions(pairs, c);
    QStringList keys;
    for (const Finding& f : findings)
        keys << f.key;
    // The comparison is sensitive to order and count, so sorting frees it from the order of the
    // findings, while a key reported twice would still fail.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("other"), QStringLiteral("perm_sys_events_desc")}));
}

TEST(KeyCheck, ReportsMissingExtraAndRepeatedKeys)
{
    const TextPair english[] = {{"a", "A"}, {"b", "B"}, {"c", "C"}};
    // Against the English a, b, c this table repeats a, lacks b and adds d; c is sound and must
    // not appear.
    const TextPair table[] = {{"a", "x"}, {"a", "y"}, {"c", "z"}, {"d", "w"}};
    const auto findings = checkKeys(table, english);
    QStringList lines;
    // Joining key and problem pins the wording of the messages as well, so rewording one in
    // checkKeys means changing the expected lines here.
    for (const Finding& f : findings)
        lines << f.key + QLatin1Char(' ') + f.problem;
    lines.sort();
    EXPECT_EQ(lines,
        (QStringList{QStringLiteral("a stands more than once"), QStringLiteral("b is missing"),
            QStringLiteral("d is not a key of the English table")}));
}

TEST(KeyCheck, ReportsEmptyTexts)
{
    const TextPair table[] = {{"a", "x"}, {"b", ""}};
    const auto findings = checkNonEmpty(table);
    // ASSERT, not EXPECT, because front() on an empty result would be undefined.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings.front().key, QStringLiteral("b"));
}

TEST(SpaceCheck, WantsLeadingAndTrailingSpacesWhereEnglishHasThem)
{
    // The rule runs both ways: "more" loses the leading space English has, "plain" gains one
    // English lacks, and "tail" keeps its trailing space and passes.
    const TextPair english[] = {{"more", " + %d schedules"}, {"plain", "Cancel"}, {"tail", "Total: "}};
    const TextPair table[] = {{"more", "+ %d horários"}, {"plain", " Cancelar"}, {"tail", "Total: "}};
    const auto findings = checkSurroundingSpace(table, english);
    QStringList keys;
    for (const Finding& f : findings)
        keys << f.key;
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("more"), QStringLiteral("plain")}));
}

TEST(SignatureList, ReadsKeysWithTheirConversionsInOrder)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    // Key and signature are divided by the tab alone, so a key may hold spaces, as "Lixeira e
    // Downloads" does. The comment line is not counted, which leaves four entries.
    file.write("# comment\nplain\t\nformatted\t%d %@\nLixeira e Downloads\t\nrecovered\t%d %%\n");
    // Closing flushes the rows to disk before they are read back by name; the temporary file
    // itself stays until the object is destroyed.
    file.close();
    const auto sigs = readSignatures(file.fileName());
    ASSERT_TRUE(sigs.has_value());
    EXPECT_EQ(sigs->size(), 4);
    // value() returns an empty list for an absent key too, so it is the count of four above that
    // shows this row was read.
    EXPECT_EQ(sigs->value(QStringLiteral("plain")), QStringList());
    EXPECT_EQ(sigs->value(QStringLiteral("formatted")), (QStringList{QStringLiteral("%d"), QStringLiteral("%@")}));
    EXPECT_TRUE(sigs->contains(QStringLiteral("Lixeira e Downloads")));
    EXPECT_EQ(sigs->value(QStringLiteral("recovered")), (QStringList{QStringLiteral("%d"), QStringLiteral("%%")}));
    // A file that cannot be read gives no value at all, which lets a caller tell it from a list
    // without rows and fall back to signaturesOf.
    EXPECT_FALSE(readSignatures(file.fileName() + QStringLiteral(".absent")).has_value());
}

TEST(SignatureList, DerivedFromTextsFollowsArgumentPositions)
{
    // "%2$d of %1$@" must yield %@ then %d, the order of the arguments and not of the text. "100%
    // identical" guards against reading "% i" as a conversion, which printf's space flag would
    // allow.
    const TextPair english[] = {
        {"two", "%1$@ at %2$@"}, {"swapped", "%2$d of %1$@"}, {"pct", "%d%% cleaned"}, {"literal", "100% identical"}, {"none", "Cancel"}};
    const auto sigs = signaturesOf(english);
    EXPECT_EQ(sigs.value(QStringLiteral("two")), (QStringList{QStringLiteral("%@"), QStringLiteral("%@")}));
    EXPECT_EQ(sigs.value(QStringLiteral("swapped")), (QStringList{QStringLiteral("%@"), QStringLiteral("%d")}));
    EXPECT_EQ(sigs.value(QStringLiteral("pct")), (QStringList{QStringLiteral("%d"), QStringLiteral("%%")}));
    EXPECT_EQ(sigs.value(QStringLiteral("literal")), QStringList());
    EXPECT_EQ(sigs.value(QStringLiteral("none")), QStringList());
}

TEST(MacFeatureCheck, FindsTheMacAndItsFeaturesButNotFileNamesOrLongerWords)
{
    // The second value is the word exactly as it stands in the text, inflection included: "Macu",
    // "Makiem", "Finderze". Latin letters running on, as in "Machine", make it another word, while
    // Japanese characters right beside "Mac" do not.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Here is what the scan found on your Mac.", "Mac"},
        {"Wymagaj uwierzytelnienia na Macu.", "Macu"},
        {"Zgodne z tym Makiem", "Makiem"},
        {"Pokaż w Finderze", "Finderze"},
        {"Versteckte macOS-Dateien entfernen", "macOS"},
        {"このMacでは利用できません", "Mac"},
        {"Show in Finder", "Finder"},
        {"Searching with Spotlight...", "Spotlight"},
        {"Require Touch ID for Cleanup", "Touch ID"},
        {"Halte die FileVault-Verschlüsselung aktiv.", "FileVault"},
        {"Öffne die Systemeinstellungen.", "Systemeinstellungen"},
        {"システム設定を開く", "システム設定"},
        {"Agenci Launchd (LaunchAgents)", "LaunchAgents"},
        {"Removes .DS_Store and .Spotlight-V100 files.", ""},
        {"Das kann die Signatur ungültig machen.", ""},
        {"Your computer is clean.", ""},
        {"Machine learning models", ""},
    };
    for (const auto& [text, named] : cases)
        EXPECT_EQ(macFeatureNamed(QString::fromUtf8(text)), QString::fromUtf8(named)) << text;
}

} // namespace
