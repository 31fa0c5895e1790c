// The feature supplements from the manager metrics to the privacy confirmation: which language
// entries hold which keys, the arguments every text takes, the texts whose wording is fixed,
// the keys that two tables hold, and what the text lookup answers for them.

#include "strings/AppLanguage.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "strings/Catalogue.h"
#include "strings/CatalogueSource.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

using sz::AppLanguage;
namespace strings = sz::strings;
namespace source = sz::strings::source;
using strings::Supplement;

const QString kDataDir = QStringLiteral(SZ_TEST_DATA_DIR "/strings/data/");

struct Table {
    Supplement which;
    std::span<const source::LanguagePairs> (*list)();
};

const std::vector<Table>& tables()
{
    static const std::vector<Table> all{
        {Supplement::ManagerMetrics, source::managerMetrics},
        {Supplement::RankingPrivacy, source::rankingPrivacy},
        {Supplement::UpdatePill, source::updatePill},
        {Supplement::ManagerSuggestion, source::managerSuggestion},
        {Supplement::CommunitySuggestion, source::communitySuggestion},
        {Supplement::HomebrewAdopt, source::homebrewAdopt},
        {Supplement::ManagerReport, source::managerReport},
        {Supplement::PrivacyFolder, source::privacyFolder},
        {Supplement::PrivacyCleanupConfirmation, source::privacyCleanupConfirmation},
    };
    return all;
}

std::optional<Supplement> tableNamed(const QString& name)
{
    for (const Table& t : tables())
        if (name == QLatin1String(strings::supplementName(t.which)))
            return t.which;
    return std::nullopt;
}

QString code(AppLanguage l) { return sz::language::code(l); }
std::string where(Supplement s, AppLanguage l, const QString& key)
{
    return std::string(strings::supplementName(s)) + " / " + code(l).toStdString() + " / " + key.toStdString();
}

const strings::BaseTable& entry(Supplement s, AppLanguage l) { return strings::supplement(s).entry(l); }

// The lines of a data file, split at tabs, without comments and blank lines.
std::vector<QStringList> dataRows(const QString& name)
{
    QFile file(kDataDir + name);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << qPrintable(file.fileName());
        return {};
    }
    std::vector<QStringList> rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        rows.push_back(line.split(QLatin1Char('\t')));
    }
    return rows;
}

QString unescape(const QString& s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar next = s[++i];
            out += next == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : next == QLatin1Char('t') ? QChar(QLatin1Char('\t')) : next;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Table -> language -> the keys its entry must hold, as the coverage file lists them.
using Coverage = QHash<int, QHash<int, QSet<QString>>>;

Coverage expectedCoverage()
{
    Coverage coverage;
    for (const Table& t : tables())
        for (AppLanguage l : sz::language::allCases())
            coverage[int(t.which)][int(l)]; // every entry exists, possibly empty
    for (const QStringList& row : dataRows(QStringLiteral("supplements_b_coverage.tsv"))) {
        if (row.size() != 3) {
            ADD_FAILURE() << "malformed coverage row: " << row.join(QLatin1Char('|')).toStdString();
            continue;
        }
        const auto table = tableNamed(row[0]);
        if (!table) {
            ADD_FAILURE() << "unknown table " << row[0].toStdString();
            continue;
        }
        std::vector<AppLanguage> langs;
        if (row[2] == QLatin1String("all")) {
            langs.assign(sz::language::allCases().begin(), sz::language::allCases().end());
        } else {
            for (const QString& c : row[2].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const auto l = sz::language::fromCode(c);
                if (!l)
                    ADD_FAILURE() << "unknown language " << c.toStdString();
                else
                    langs.push_back(*l);
            }
        }
        for (AppLanguage l : langs)
            coverage[int(*table)][int(l)].insert(row[1]);
    }
    return coverage;
}

// The arguments a text takes, as "position type" items in position order ("1@ 2d").
std::string arguments(const QString& text)
{
    std::set<std::pair<int, QChar>> taken;
    for (const sz::FormatSpec& conversion : sz::formatSpecs(text))
        taken.insert({conversion.position, conversion.type});
    QStringList items;
    for (const auto& [position, type] : taken)
        items << QString::number(position) + type;
    return items.join(QLatin1Char(' ')).toStdString();
}

// The arguments of a language's text where they differ from those of the English text: the
// Traditional Chinese success message names the application and leaves the version out.
std::optional<std::string> argumentException(Supplement s, AppLanguage l, const QString& key)
{
    if (s == Supplement::HomebrewAdopt && l == AppLanguage::ChineseTraditional && key == QLatin1String("homebrew_adopt_success_message"))
        return std::string("1@");
    return std::nullopt;
}

void setLanguage(sz::Defaults& d, AppLanguage l) { d.setString(QStringLiteral("appLanguage"), code(l)); }

} // namespace

TEST(SupplementTablesB, EachListsEveryLanguageOnceAndNoKeyTwice)
{
    for (const Table& t : tables()) {
        QSet<int> seen;
        for (const source::LanguagePairs& e : t.list()) {
            EXPECT_FALSE(seen.contains(int(e.language)))
                << strings::supplementName(t.which) << " lists " << code(e.language).toStdString() << " twice";
            seen.insert(int(e.language));
            QSet<QString> keys;
            for (const source::TextPair& p : e.pairs) {
                const QString key = QString::fromUtf8(p.key.data(), qsizetype(p.key.size()));
                EXPECT_FALSE(keys.contains(key)) << where(t.which, e.language, key) << " repeated";
                keys.insert(key);
            }
        }
        EXPECT_EQ(seen.size(), sz::kAppLanguageCount) << strings::supplementName(t.which);
    }
}

TEST(SupplementTablesB, EntriesHoldExactlyTheirLanguagesKeys)
{
    const Coverage coverage = expectedCoverage();
    for (const Table& t : tables()) {
        for (AppLanguage l : sz::language::allCases()) {
            const QSet<QString>& want = coverage[int(t.which)][int(l)];
            QSet<QString> have;
            for (auto it = entry(t.which, l).begin(); it != entry(t.which, l).end(); ++it)
                have.insert(it.key());
            for (const QString& k : want - have)
                ADD_FAILURE() << where(t.which, l, k) << ": missing";
            for (const QString& k : have - want)
                ADD_FAILURE() << where(t.which, l, k) << ": must be absent";
        }
    }
}

TEST(SupplementTablesB, KeyCountsPerTable)
{
    // Distinct keys over all language entries of each table.
    const std::vector<std::pair<Supplement, int>> counts{
        {Supplement::ManagerMetrics, 24},
        {Supplement::RankingPrivacy, 5},
        {Supplement::UpdatePill, 7},
        {Supplement::ManagerSuggestion, 38},
        {Supplement::CommunitySuggestion, 49},
        {Supplement::HomebrewAdopt, 9},
        {Supplement::ManagerReport, 61},
        {Supplement::PrivacyFolder, 13},
        {Supplement::PrivacyCleanupConfirmation, 2},
    };
    for (const auto& [s, n] : counts) {
        QSet<QString> keys;
        for (AppLanguage l : sz::language::allCases()) {
            const auto& e = strings::supplement(s).entry(l);
            for (auto it = e.begin(); it != e.end(); ++it)
                keys.insert(it.key());
        }
        EXPECT_EQ(keys.size(), n) << strings::supplementName(s);
    }
    EXPECT_EQ(entry(Supplement::ManagerReport, AppLanguage::English).size(), 50);
    EXPECT_EQ(entry(Supplement::ManagerReport, AppLanguage::Spanish).size(), 35);
    EXPECT_EQ(entry(Supplement::ManagerMetrics, AppLanguage::English).size(), 20);
    EXPECT_EQ(entry(Supplement::ManagerMetrics, AppLanguage::German).size(), 10);
}

TEST(SupplementTablesB, NoTextIsEmptyOrPadded)
{
    for (const Table& t : tables())
        for (AppLanguage l : sz::language::allCases())
            for (auto it = entry(t.which, l).begin(); it != entry(t.which, l).end(); ++it) {
                EXPECT_FALSE(it.value().trimmed().isEmpty()) << where(t.which, l, it.key());
                EXPECT_EQ(it.value(), it.value().trimmed()) << where(t.which, l, it.key());
            }
}

TEST(SupplementTablesB, TextsTakeTheArgumentsOfTheEnglishText)
{
    for (const Table& t : tables()) {
        const strings::BaseTable& english = entry(t.which, AppLanguage::English);
        for (AppLanguage l : sz::language::allCases()) {
            for (auto it = entry(t.which, l).begin(); it != entry(t.which, l).end(); ++it) {
                // Keys without an English text (held only by other entries) take no argument.
                const auto want = argumentException(t.which, l, it.key()).value_or(arguments(english.value(it.key())));
                EXPECT_EQ(arguments(it.value()), want) << where(t.which, l, it.key()) << ": " << it.value().toStdString();
            }
        }
    }
}

TEST(SupplementTablesB, FixedTextsAreExact)
{
    const auto rows = dataRows(QStringLiteral("supplements_b_quoted.tsv"));
    EXPECT_GT(rows.size(), 200u);
    for (const QStringList& row : rows) {
        ASSERT_EQ(row.size(), 4) << row.join(QLatin1Char('|')).toStdString();
        const auto table = tableNamed(row[0]);
        const auto lang = sz::language::fromCode(row[1]);
        ASSERT_TRUE(table && lang) << row[0].toStdString() << " " << row[1].toStdString();
        const strings::BaseTable& e = entry(*table, *lang);
        ASSERT_TRUE(e.contains(row[2])) << where(*table, *lang, row[2]);
        EXPECT_EQ(e.value(row[2]), unescape(row[3])) << where(*table, *lang, row[2]);
    }
}

TEST(SupplementTablesB, TheProductFamilyAndTheMakerKeepTheirNames)
{
    for (const Table& t : tables()) {
        const strings::BaseTable& english = entry(t.which, AppLanguage::English);
        for (auto it = english.begin(); it != english.end(); ++it)
            for (const char* name : {"Sorvana", "Velkora"}) {
                if (!it.value().contains(QLatin1String(name)))
                    continue;
                for (AppLanguage l : sz::language::allCases()) {
                    if (entry(t.which, l).contains(it.key())) {
                        EXPECT_TRUE(entry(t.which, l).value(it.key()).contains(QLatin1String(name)))
                            << where(t.which, l, it.key()) << " lacks " << name;
                    }
                }
            }
    }
    // The names the Parts point out by key, in case an English text ever loses them.
    for (AppLanguage l : sz::language::allCases()) {
        EXPECT_TRUE(entry(Supplement::CommunitySuggestion, l).value("community_suggestion_subtitle").contains("Sorvana"));
        EXPECT_TRUE(entry(Supplement::CommunitySuggestion, l).value("community_suggestion_error_notice").contains("Velkora"));
        EXPECT_TRUE(entry(Supplement::ManagerReport, l).value("zirezuv_suggestion_accepted_body").contains("Velkora"));
        EXPECT_TRUE(entry(Supplement::ManagerReport, l).value("manager_suggestion_accepted_body").contains("Velkora"));
    }
}

TEST(SupplementTablesB, TraditionalChineseSuccessMessageNamesTheAppOnly)
{
    const QString text = entry(Supplement::HomebrewAdopt, AppLanguage::ChineseTraditional).value("homebrew_adopt_success_message");
    EXPECT_TRUE(text.contains(QLatin1String("Sorvana Manager")));
    const QString shown = sz::format(text, "Firefox", "128.0.3");
    EXPECT_TRUE(shown.contains(QLatin1String("Firefox"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QLatin1String("128.0.3"))) << shown.toStdString();
    // Every other language shows both.
    for (AppLanguage l : sz::language::allCases()) {
        if (l == AppLanguage::ChineseTraditional)
            continue;
        const QString other = sz::format(entry(Supplement::HomebrewAdopt, l).value("homebrew_adopt_success_message"), "Firefox", "128.0.3");
        EXPECT_TRUE(other.contains(QLatin1String("Firefox")) && other.contains(QLatin1String("128.0.3"))) << other.toStdString();
    }
}

TEST(SupplementTablesB, KeysOfTwoTablesAnswerFromTheEarlierOne)
{
    sz::test::ScopedDefaults d;
    sz::setLocalizationRoot(QString());
    const char* shared[] = {"manager_report_problem", "manager_suggest_github", "manager_suggest_github_correction", "manager_suggest_site",
        "manager_suggest_site_correction", "manager_suggest_url_subtitle", "manager_suggest_url_limit", "manager_suggest_url_send",
        "manager_suggest_url_sent"};
    for (AppLanguage l : sz::language::allCases()) {
        setLanguage(*d, l);
        for (const char* key : shared) {
            ASSERT_TRUE(entry(Supplement::ManagerSuggestion, l).contains(key)) << where(Supplement::ManagerSuggestion, l, key);
            EXPECT_EQ(sz::localized(key), entry(Supplement::ManagerSuggestion, l).value(key)) << where(Supplement::ManagerSuggestion, l, key);
        }
        // The metrics supplement answers its subtitle in every language, not the base tables.
        EXPECT_EQ(sz::localized("manager_section_metrics_subtitle"),
            entry(Supplement::ManagerMetrics, l).value("manager_section_metrics_subtitle"))
            << code(l).toStdString();
    }
    // The later table's own wording is never what the lookup shows.
    setLanguage(*d, AppLanguage::English);
    for (const char* key : shared) {
        EXPECT_TRUE(entry(Supplement::ManagerReport, AppLanguage::English).contains(key)) << key;
        EXPECT_NE(sz::localized(key), entry(Supplement::ManagerReport, AppLanguage::English).value(key)) << key;
    }
    EXPECT_EQ(sz::localized("manager_report_problem"), QStringLiteral("Report an Issue or Feedback"));
    EXPECT_EQ(sz::localized("manager_suggest_github"), QStringLiteral("Suggest GitHub Repository"));
}

namespace {

// What a lookup must give: a fixed text, the key itself, or the text of one table's entry for
// the current language (which then must not be the English one).
struct LookupCase {
    AppLanguage language;
    const char* key;
    const char* text = nullptr;
    std::optional<Supplement> from = std::nullopt;
};

} // namespace

TEST(SupplementTablesB, LookupCases)
{
    sz::test::ScopedDefaults d;
    sz::setLocalizationRoot(QString()); // no resource folders: a key no table holds comes back itself
    const std::vector<LookupCase> cases{
        {AppLanguage::German, "metrics_ranking_privacy_close", "Done"},
        {AppLanguage::German, "metrics_ranking_privacy_title", nullptr, Supplement::RankingPrivacy},
        {AppLanguage::German, "manager_metrics_actions", "Actions"},
        {AppLanguage::German, "manager_metrics_empty", nullptr, Supplement::ManagerMetrics},
        {AppLanguage::Spanish, "manager_metrics_empty", "manager_metrics_empty"},
        {AppLanguage::French, "update_available_pill", nullptr, Supplement::UpdatePill},
        {AppLanguage::French, "update_available_pill_count", "%d Updates Available"},
        {AppLanguage::French, "manager_suggest_update_rule", "Suggest Update Rule"},
        {AppLanguage::Portuguese, "update_available_pill_count", nullptr, Supplement::UpdatePill},
        {AppLanguage::English, "confirm", "OK"},
        {AppLanguage::English, "reload", "Reload"},
        {AppLanguage::Hindi, "community_report_title", nullptr, Supplement::CommunitySuggestion},
        {AppLanguage::French, "community_suggestion_caution_high", nullptr, Supplement::CommunitySuggestion},
        {AppLanguage::ChineseTraditional, "homebrew_apps_card_count", "%d apps"},
        {AppLanguage::ChineseTraditional, "homebrew_adopt_success_message", nullptr, Supplement::HomebrewAdopt},
        {AppLanguage::Japanese, "homebrew_adopt_warning", nullptr, Supplement::HomebrewAdopt},
        {AppLanguage::German, "manager_update_history_source", "Source: %@"},
        {AppLanguage::ChineseTraditional, "manager_changelog_title", nullptr, Supplement::ManagerReport},
        {AppLanguage::English, "manager_changelog_title", "manager_changelog_title"},
        {AppLanguage::English, "manager_report_problem", "Report an Issue or Feedback"},
        {AppLanguage::Korean, "notices_mark_all_read", nullptr, Supplement::ManagerReport},
        {AppLanguage::Italian, "privacy_mode_balanced_help", nullptr, Supplement::PrivacyFolder},
        {AppLanguage::Polish, "privacy_cleanup_confirmation_title", nullptr, Supplement::PrivacyCleanupConfirmation},
        {AppLanguage::ChineseTraditional, "metrics_ranking_privacy_close", nullptr, Supplement::RankingPrivacy},
    };
    for (const LookupCase& c : cases) {
        setLanguage(*d, c.language);
        const QString got = sz::localized(c.key);
        const std::string label = code(c.language).toStdString() + " " + c.key;
        if (c.text) {
            EXPECT_EQ(got, QString::fromUtf8(c.text)) << label;
        } else {
            ASSERT_TRUE(entry(*c.from, c.language).contains(c.key)) << label;
            EXPECT_EQ(got, entry(*c.from, c.language).value(c.key)) << label;
            if (entry(*c.from, AppLanguage::English).contains(c.key)) {
                EXPECT_NE(got, entry(*c.from, AppLanguage::English).value(c.key)) << label << " shows the English text";
            }
        }
    }
}
