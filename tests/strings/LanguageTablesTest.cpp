// Every base table with its texts passes the same checks; a new language is one line below.

#include "strings/LanguageTableCheck.h"

#include "core/Localized.h"
#include "strings/AppLanguage.h"
#include "strings/Catalogue.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

namespace {

using namespace sz::test::strings;
namespace source = sz::strings::source;
namespace strings = sz::strings;

struct LanguageUnderTest {
    const char* name;
    std::span<const TextPair> (*pairs)();
    Conventions (*conventions)();
};

void PrintTo(const LanguageUnderTest& l, std::ostream* os) { *os << l.name; }

const LanguageUnderTest kLanguages[] = {
    {"english", source::englishBase, englishConventions},
    {"portuguese", source::portugueseBase, portugueseConventions},
    {"japanese", source::japaneseBase, japaneseConventions},
    {"korean", source::koreanBase, koreanConventions},
    {"french", source::frenchBase, frenchConventions},
    {"chinese_traditional", source::chineseTraditionalBase, chineseTraditionalConventions},
    {"hindi", source::hindiBase, hindiConventions},
    {"russian", source::russianBase, russianConventions},
    {"spanish", source::spanishBase, spanishConventions},
    {"german", source::germanBase, germanConventions},
    {"italian", source::italianBase, italianConventions},
    {"chinese", source::chineseBase, chineseConventions},
    {"dutch", source::dutchBase, dutchConventions},
    {"polish", source::polishBase, polishConventions},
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

// A language whose table has not been written yet (empty, or the few rows the lookup tests use)
// is skipped rather than failed: the lookup falls back to English and Portuguese for it.
class BaseTable : public ::testing::TestWithParam<LanguageUnderTest> {
protected:
    void SetUp() override
    {
        if (GetParam().pairs().size() < 10)
            GTEST_SKIP() << GetParam().name << " has no base table yet";
    }
};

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
    auto findings = checkPlaceholders(GetParam().pairs(), signatures());
    const QSet<QString> own = GetParam().conventions().ownPlaceholderKeys;
    std::erase_if(findings, [&](const Finding& f) { return own.contains(f.key); });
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

// How many rows a language's reference data holds at least, so a truncated file is noticed.
struct MinimumRows {
    qsizetype quoted = 1;
    qsizetype sameAsEnglish = 1;
};

MinimumRows minimumRows(const QString& language)
{
    static const QHash<QString, MinimumRows> known = {
        // The login-item kinds are Portuguese words now, no longer English ones.
        {QStringLiteral("portuguese"), {200, 75}},
    };
    return known.value(language);
}

// Texts whose wording is fixed ("<language>_quoted.tsv": key, tab, text) and keys whose text
// stays as in English ("<language>_same_as_english.txt").
TEST_P(BaseTable, HoldsEveryFixedTextExactly)
{
    if (QString::fromUtf8(GetParam().name) == QLatin1String("english"))
        GTEST_SKIP() << "English is the reference";
    const auto table = toMap(GetParam().pairs());
    const QString name = QString::fromUtf8(GetParam().name);
    const QStringList rows = dataLines(name + QStringLiteral("_quoted.tsv"));
    ASSERT_GE(rows.size(), minimumRows(name).quoted) << "fixed texts missing in " << qPrintable(kDataDir + name + "_quoted.tsv");
    const auto reworded = linuxWording();
    for (const QString& row : rows) {
        const qsizetype tab = row.indexOf(QLatin1Char('\t'));
        ASSERT_GT(tab, 0) << qPrintable(row);
        const QString key = row.left(tab);
        ASSERT_TRUE(table.contains(key)) << qPrintable(key);
        if (reworded.contains(key))
            EXPECT_EQ(macFeatureNamed(table.value(key)), QString()) << "reworded for Linux: " << qPrintable(key);
        else
            EXPECT_EQ(table.value(key), unescaped(row.mid(tab + 1))) << qPrintable(key);
    }
}

TEST_P(BaseTable, KeepsTheEnglishTextWhereNamesAndUnitsStayAsTheyAre)
{
    if (QString::fromUtf8(GetParam().name) == QLatin1String("english"))
        GTEST_SKIP() << "English is the reference";
    const auto table = toMap(GetParam().pairs());
    const auto english = toMap(source::englishBase());
    const QString name = QString::fromUtf8(GetParam().name);
    const QStringList keys = dataLines(name + QStringLiteral("_same_as_english.txt"));
    ASSERT_GE(keys.size(), minimumRows(name).sameAsEnglish) << "list cut short in " << qPrintable(kDataDir + name + "_same_as_english.txt");
    const auto reworded = linuxWording();
    for (const QString& key : keys) {
        ASSERT_TRUE(english.contains(key)) << qPrintable(key);
        if (reworded.contains(key))
            EXPECT_EQ(macFeatureNamed(table.value(key)), QString()) << "reworded for Linux: " << qPrintable(key);
        else
            EXPECT_EQ(table.value(key), english.value(key)) << qPrintable(key);
    }
}

// Fault: the Storage screen's "First Aid" title read in English in Japanese and Korean. In a
// language not written in Latin letters, every text that reads as the English one is on the list
// of those that stay so: a name, a unit or a sign, never a title left untranslated. (In the
// languages written in Latin letters many words are simply the same.)
TEST_P(BaseTable, ReadsAsInEnglishOnlyWhereItsListSaysSo)
{
    static const QSet<QString> ownScript = {QStringLiteral("japanese"), QStringLiteral("korean"), QStringLiteral("chinese"),
        QStringLiteral("chinese_traditional"), QStringLiteral("hindi"), QStringLiteral("russian")};
    if (!ownScript.contains(QString::fromUtf8(GetParam().name)))
        GTEST_SKIP() << "written in Latin letters";
    const auto table = toMap(GetParam().pairs());
    const auto english = toMap(source::englishBase());
    const QString name = QString::fromUtf8(GetParam().name);
    const QStringList listed = dataLines(name + QStringLiteral("_same_as_english.txt"));
    const QSet<QString> same(listed.cbegin(), listed.cend());
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        if (english.value(it.key()) == it.value() && it.value().contains(word)) {
            EXPECT_TRUE(same.contains(it.key()))
                << qPrintable(name) << " reads as in English: " << qPrintable(it.key()) << " \"" << qPrintable(it.value()) << "\"";
        }
}

// On Linux no text sends the user to a Mac feature; only the texts about the hidden files a Mac
// leaves on drives and shares name macOS.
TEST_P(BaseTable, NamesNoMacFeatureExceptTheFilesAMacLeaves)
{
    const auto table = toMap(GetParam().pairs());
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (keysNamingMacFilesOnPurpose().contains(it.key()) || keysShownNowhereHere().contains(it.key()))
            continue;
        EXPECT_EQ(macFeatureNamed(it.value()), QString()) << qPrintable(it.key()) << ": " << qPrintable(it.value());
    }
}

// The feature supplements say the same in every language: what the program does here.
TEST(SupplementTables, NameNoMacFeatureExceptTheFilesAMacLeaves)
{
    for (strings::Supplement s : strings::supplementsInLookupOrder())
        for (sz::AppLanguage l : sz::language::allCases()) {
            const auto& entry = strings::supplement(s).entry(l);
            for (auto it = entry.cbegin(); it != entry.cend(); ++it) {
                if (keysNamingMacFilesOnPurpose().contains(it.key()) || keysShownNowhereHere().contains(it.key()))
                    continue;
                EXPECT_EQ(macFeatureNamed(it.value()), QString()) << strings::supplementName(s) << " / " << qPrintable(sz::language::code(l))
                                                                  << " / " << qPrintable(it.key()) << ": " << qPrintable(it.value());
            }
        }
}

// The base tables hold the keys every language's catalogue shares; a text the program adds for
// what it does here is a key of a feature supplement, which holds no key of the base tables but
// the one it answers in every language, the metrics subtitle of the second edition.
TEST(SupplementTables, HoldNoKeyOfTheBaseTablesButTheManagerMetricsSubtitle)
{
    const auto english = toMap(source::englishBase());
    for (strings::Supplement s : strings::supplementsInLookupOrder())
        for (sz::AppLanguage l : sz::language::allCases()) {
            const auto& entry = strings::supplement(s).entry(l);
            for (auto it = entry.cbegin(); it != entry.cend(); ++it) {
                if (it.key() != QLatin1String("manager_section_metrics_subtitle")) {
                    EXPECT_FALSE(english.contains(it.key()))
                        << strings::supplementName(s) << " / " << qPrintable(sz::language::code(l)) << " / " << qPrintable(it.key());
                }
            }
        }
}

// The program's own texts of what a step kept, skipped or refused take, in every language, the
// arguments their English texts take, as the base tables' texts take their keys'.
TEST(SupplementTables, OutcomeTextsTakeTheArgumentsOfTheirEnglishTexts)
{
    // The case names its own table: each case of the enumeration is the index of its source.
    ASSERT_STREQ(strings::supplementName(strings::Supplement::Outcomes), "outcomesStrings");
    for (strings::Supplement s : {strings::Supplement::Outcomes}) {
        const auto& englishEntry = strings::supplement(s).entry(sz::AppLanguage::English);
        std::vector<QByteArray> storage;
        std::vector<TextPair> englishPairs;
        for (auto it = englishEntry.cbegin(); it != englishEntry.cend(); ++it) {
            storage.push_back(it.key().toUtf8());
            storage.push_back(it.value().toUtf8());
        }
        for (size_t i = 0; i + 1 < storage.size(); i += 2)
            englishPairs.push_back({std::string_view(storage[i].constData(), size_t(storage[i].size())),
                std::string_view(storage[i + 1].constData(), size_t(storage[i + 1].size()))});
        const Signatures english = signaturesOf(englishPairs);
        for (sz::AppLanguage l : sz::language::allCases()) {
            const auto& entry = strings::supplement(s).entry(l);
            std::vector<QByteArray> texts;
            std::vector<TextPair> pairs;
            for (auto it = entry.cbegin(); it != entry.cend(); ++it) {
                texts.push_back(it.key().toUtf8());
                texts.push_back(it.value().toUtf8());
            }
            for (size_t i = 0; i + 1 < texts.size(); i += 2)
                pairs.push_back({std::string_view(texts[i].constData(), size_t(texts[i].size())),
                    std::string_view(texts[i + 1].constData(), size_t(texts[i + 1].size()))});
            const auto findings = checkPlaceholders(pairs, english);
            EXPECT_TRUE(findings.empty()) << strings::supplementName(s) << " / " << qPrintable(sz::language::code(l)) << ": "
                                          << qPrintable(describe(findings));
        }
    }
}

// A key kept for a screen this program does not show is listed once, with the reason.
TEST(SupplementTables, KeysShownNowhereAreKeysOfTheTables)
{
    const auto english = toMap(source::englishBase());
    ASSERT_FALSE(keysShownNowhereHere().isEmpty()) << "list missing: " << qPrintable(kDataDir + "mac_names_not_shown.txt");
    for (const QString& key : keysShownNowhereHere())
        EXPECT_TRUE(english.contains(key) || sz::localized(key, sz::AppLanguage::English) != key) << qPrintable(key);
}

// The custom-scan list describes the large-files module as its phrase key reads: "Files larger
// than 50 MB", one meaning in every language.
TEST_P(BaseTable, DescribesTheLargeFilesModuleAsItsPhraseKeyReads)
{
    const auto table = toMap(GetParam().pairs());
    EXPECT_EQ(table.value(QStringLiteral("custom_scan_large_files_desc")), table.value(QStringLiteral("Arquivos maiores que 50MB")));
}

// The French, Korean, Dutch and Polish tables name the background-service kinds in the singular.
TEST(BackgroundServiceKinds, StaySingularWhereTheirTablesSaySo)
{
    struct Row {
        std::span<const TextPair> (*pairs)();
        const char* user;
        const char* system;
    };
    const Row rows[] = {
        {source::frenchBase, "Service utilisateur", "Service système"},
        {source::koreanBase, "사용자 서비스", "시스템 서비스"},
        {source::dutchBase, "Gebruikersdienst", "Systeemdienst"},
        {source::polishBase, "Usługa użytkownika", "Usługa systemowa"},
    };
    for (const Row& r : rows) {
        const auto table = toMap(r.pairs());
        EXPECT_EQ(table.value(QStringLiteral("background_launch_agents")), QString::fromUtf8(r.user));
        EXPECT_EQ(table.value(QStringLiteral("background_type_launch_agent")), QString::fromUtf8(r.user));
        EXPECT_EQ(table.value(QStringLiteral("background_launch_daemons")), QString::fromUtf8(r.system));
    }
}

TEST(LinuxWording, ListsKeysOfTheEnglishTables)
{
    const auto english = toMap(source::englishBase());
    const auto reworded = linuxWording();
    ASSERT_GE(reworded.size(), 210) << "list cut short in " << qPrintable(kDataDir + "linux_wording.tsv");
    for (auto it = reworded.cbegin(); it != reworded.cend(); ++it)
        EXPECT_TRUE(english.contains(it.key()) || sz::localized(it.key(), sz::AppLanguage::English) != it.key()) << qPrintable(it.key());
}

// Every reworded text, in every language, names nothing this system does not have.
TEST(LinuxWording, EveryLanguageSaysWhatTheProgramDoesHere)
{
    const auto reworded = linuxWording();
    for (sz::AppLanguage l : sz::language::allCases())
        for (auto it = reworded.cbegin(); it != reworded.cend(); ++it) {
            const QString text = sz::localized(it.key(), l);
            EXPECT_NE(text, it.key()) << qPrintable(sz::language::code(l)) << " / " << qPrintable(it.key());
            EXPECT_EQ(macFeatureNamed(text), QString())
                << qPrintable(sz::language::code(l)) << " / " << qPrintable(it.key()) << ": " << qPrintable(text);
        }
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
