// Every text that counts something, in every language, formatted through the one rule that picks
// a count's text (TextFormat's countKey) with 1, 2, 5, 21 and 22: one reads in the singular, and in
// Russian and Polish the other counts read for 2-4 and for 5 and more alike.
#include "strings/LanguageTableCheck.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "strings/AppLanguage.h"
#include "strings/Catalogue.h"
#include "strings/CatalogueSource.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using namespace sz::test::strings;
using sz::AppLanguage;
using sz::localized;
namespace strings = sz::strings;
namespace source = sz::strings::source;

struct CountForm {
    QString key;
    QString singularKey;   // empty: never shows a count of one
    int countPosition = 1; // 0: the count is shown beside the text
};

QList<CountForm> countForms()
{
    QList<CountForm> out;
    for (const QString& line : dataLines(QStringLiteral("count_forms.tsv"))) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() < 3)
            continue;
        out << CountForm{f[0], f[1] == QLatin1String("-") ? QString() : f[1], f[1] == QLatin1String("-") ? 0 : f[2].toInt()};
    }
    return out;
}

// Whether the language's own tables hold the key (the lookup would otherwise show English).
bool heldIn(const QString& key, AppLanguage l)
{
    for (strings::Supplement s : strings::supplementsInLookupOrder())
        if (strings::supplement(s).entry(l).contains(key))
            return true;
    return strings::baseStrings(l).contains(key);
}

// The text of a count in a language, with every other argument of the English text's kind.
QString formatted(const CountForm& f, const QString& text, qint64 count)
{
    QVariantList args;
    const auto specs = sz::formatSpecs(localized(f.key, AppLanguage::English));
    int highest = 0;
    for (const sz::FormatSpec& s : specs)
        highest = std::max(highest, s.position);
    for (int position = 1; position <= highest; ++position) {
        QChar type = u'@';
        for (const sz::FormatSpec& s : specs)
            if (s.position == position)
                type = s.type;
        if (position == f.countPosition)
            args << count;
        else if (type == u'd')
            args << qlonglong(0);
        else if (type == u'f')
            args << 1.5;
        else
            args << QStringLiteral("‹X›");
    }
    return sz::formatText(text, args);
}

// The languages whose nouns change after one; the others (Chinese, Japanese, Korean, Hindi,
// where a noun after a number stays as it is) may give both forms one text.
const QSet<AppLanguage>& inflecting()
{
    static const QSet<AppLanguage> l{AppLanguage::English, AppLanguage::Portuguese, AppLanguage::Spanish, AppLanguage::German,
        AppLanguage::Italian, AppLanguage::French, AppLanguage::Dutch, AppLanguage::Polish, AppLanguage::Russian};
    return l;
}

// Singular twins that are the other text on purpose: the noun does not change in that language
// ("1 file" is Italian, "Fehler" and "Mal" are German for one and for many), or the text puts the
// count after a colon, which reads for every count.
bool sameOnPurpose(AppLanguage l, const QString& key)
{
    static const QSet<QString> italian{
        QStringLiteral("privacy_wasted_format"), QStringLiteral("shredder_progress_queue_format"), QStringLiteral("network_scanner_duplicate_group_format")};
    static const QSet<QString> german{QStringLiteral("storage_root_error_count_format"), QStringLiteral("duplicate_files_analyzing_format")};
    static const QSet<QString> french{QStringLiteral("duplicate_files_analyzing_format")};
    static const QSet<QString> russian{QStringLiteral("background_group_summary_format"), QStringLiteral("storage_hardware_days_format"),
        QStringLiteral("maintenance_periodic_already_current")};
    // "z 1 aplikacji" and "z 5 aplikacji": the genitive after "z" is one word for one and for many.
    static const QSet<QString> polish{QStringLiteral("background_group_summary_format"), QStringLiteral("lipo_scanning_apps_progress")};
    switch (l) {
    case AppLanguage::Italian: return italian.contains(key);
    case AppLanguage::German: return german.contains(key);
    case AppLanguage::French: return french.contains(key);
    case AppLanguage::Russian: return russian.contains(key);
    case AppLanguage::Polish: return polish.contains(key);
    default: return false;
    }
}

// The word right after each standalone occurrence of `number` in `text` (letters, with an
// abbreviation's full stop), where one follows, unless a word that governs the case of the whole
// phrase stands right before the number: after Polish "z" ("7 z 20 plików") or "w ramach" the
// genitive reads for two to four as for five and more.
QStringList wordsAfter(const QString& text, qint64 number, const QStringList& governing = {})
{
    QStringList out;
    const QRegularExpression rx(QStringLiteral("(?<![\\d.,])%1(?![\\d.,%])\\s*([\\p{L}]+\\.?)").arg(number));
    for (auto it = rx.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString before = text.left(m.capturedStart()).trimmed();
        const bool governed = std::any_of(governing.cbegin(), governing.cend(), [&](const QString& g) {
            return before == g || before.endsWith(QLatin1Char(' ') + g);
        });
        if (!governed)
            out << m.captured(1);
    }
    return out;
}

// Words that may follow any number in Russian and Polish: prepositions, units and abbreviations
// that do not change with it.
const QSet<QString>& invariantAfterNumber(AppLanguage l)
{
    static const QSet<QString> russian{QStringLiteral("из"), QStringLiteral("с"), QStringLiteral("дн."), QStringLiteral("мин"),
        QStringLiteral("ч."), QStringLiteral("мес."), QStringLiteral("г.")};
    static const QSet<QString> polish{QStringLiteral("z"), QStringLiteral("dni"), QStringLiteral("s"), QStringLiteral("min"),
        QStringLiteral("godz."), QStringLiteral("elem."), QStringLiteral("mies.")};
    return l == AppLanguage::Russian ? russian : polish;
}

TEST(CountForms, TheListIsThere) { EXPECT_GE(countForms().size(), 70) << "list cut short in " << qPrintable(kDataDir + "count_forms.tsv"); }

// One rule for every count: the singular twin for exactly one, the other text for 0, 2 and more.
TEST(CountForms, OneTakesTheSingularTwinAndEveryOtherCountTheOtherText)
{
    EXPECT_EQ(sz::countKey(QStringLiteral("x_format"), 1), QStringLiteral("x_format_singular"));
    for (qint64 n : {0, 2, 5, 11, 21, 101, -1})
        EXPECT_EQ(sz::countKey(QStringLiteral("x_format"), n), QStringLiteral("x_format")) << n;
    EXPECT_EQ(sz::countKey(1, QStringLiteral("item"), QStringLiteral("items")), QStringLiteral("item"));
    EXPECT_EQ(sz::countKey(21, QStringLiteral("item"), QStringLiteral("items")), QStringLiteral("items"));
}

TEST(CountForms, EveryLanguageHoldsBothTextsWithTheArgumentsOfTheEnglishOne)
{
    for (const CountForm& f : countForms()) {
        if (f.singularKey.isEmpty())
            continue;
        const QString english = localized(f.key, AppLanguage::English);
        for (AppLanguage l : sz::language::allCases()) {
            const QString where = sz::language::code(l) + QLatin1Char('/') + f.key;
            ASSERT_TRUE(heldIn(f.key, l)) << qPrintable(where);
            ASSERT_TRUE(heldIn(f.singularKey, l)) << qPrintable(where + QStringLiteral(" has no singular twin"));
            const QString singular = localized(f.singularKey, l);
            // A singular twin takes the same arguments, or writes its one without the count.
            if (!sz::sameArguments(singular, english)) {
                bool countless = true;
                for (const sz::FormatSpec& s : sz::formatSpecs(singular))
                    countless = countless && s.position != f.countPosition;
                EXPECT_TRUE(countless) << qPrintable(where) << ": " << qPrintable(singular);
            }
        }
    }
}

TEST(CountForms, OneReadsInTheSingularInEveryLanguage)
{
    const QRegularExpression englishPlural(
        QStringLiteral("(?<![\\d.,])1 (?:[\\w-]+,? ){0,5}?(items|files|apps|applications|folders|errors|days|groups|shares|issues|cycles"
                       "|models|records|settings|tasks|findings|seconds)\\b"));
    for (const CountForm& f : countForms()) {
        if (f.singularKey.isEmpty())
            continue;
        for (AppLanguage l : sz::language::allCases()) {
            const QString where = sz::language::code(l) + QLatin1Char('/') + f.key;
            ASSERT_EQ(sz::countKey(1, f.singularKey, f.key), f.singularKey);
            const QString one = localized(sz::countKey(1, f.singularKey, f.key), l);
            const QString shown = formatted(f, one, 1);
            EXPECT_TRUE(sz::formatSpecs(shown).empty()) << qPrintable(where) << ": " << qPrintable(shown);
            if (l == AppLanguage::English) {
                EXPECT_FALSE(englishPlural.match(shown).hasMatch()) << qPrintable(where) << ": " << qPrintable(shown);
            }
            if (inflecting().contains(l) && !sameOnPurpose(l, f.key)) {
                EXPECT_NE(one, localized(f.key, l)) << qPrintable(where) << " gives one the text of many: " << qPrintable(one);
            }
        }
    }
}

TEST(CountForms, RussianAndPolishReadForTwoToFourAndForFiveAndMoreAlike)
{
    for (AppLanguage l : {AppLanguage::Russian, AppLanguage::Polish}) {
        for (const CountForm& f : countForms()) {
            if (f.singularKey.isEmpty() || f.countPosition == 0)
                continue;
            for (qint64 n : {2, 5, 21, 22}) {
                const QString where = sz::language::code(l) + QLatin1Char('/') + f.key + QLatin1Char('/') + QString::number(n);
                const QString text = localized(sz::countKey(n, f.singularKey, f.key), l);
                const QString shown = formatted(f, text, n);
                EXPECT_TRUE(shown.contains(QString::number(n))) << qPrintable(where) << ": " << qPrintable(shown);
                const QStringList governing = l == AppLanguage::Polish ? QStringList{QStringLiteral("z"), QStringLiteral("w ramach")} : QStringList{};
                for (const QString& word : wordsAfter(shown, n, governing))
                    EXPECT_TRUE(invariantAfterNumber(l).contains(word))
                        << qPrintable(where) << ": the noun agrees with the number: " << qPrintable(shown);
            }
        }
    }
}

TEST(CountForms, EveryCountShowsItsNumber)
{
    for (const CountForm& f : countForms()) {
        if (f.singularKey.isEmpty() || f.countPosition == 0)
            continue;
        for (AppLanguage l : sz::language::allCases())
            for (qint64 n : {2, 5, 21}) {
                const QString shown = formatted(f, localized(sz::countKey(n, f.singularKey, f.key), l), n);
                EXPECT_TRUE(shown.contains(QString::number(n)))
                    << qPrintable(sz::language::code(l) + QLatin1Char('/') + f.key) << ": " << qPrintable(shown);
            }
    }
}

// A new text that counts with a noun is listed, with its singular twin or the reason it never
// counts one.
TEST(CountForms, EveryEnglishTextThatCountsANounIsListed)
{
    QSet<QString> listed;
    for (const CountForm& f : countForms())
        listed << f.key;
    const QRegularExpression counting(
        QStringLiteral("%(?:\\d\\$)?d\\b[^%•(]*?\\b(items|files|apps|applications|folders|errors|days|groups|shares|issues|cycles|models"
                       "|records|copies|seconds|permissions|settings|tasks|updates|projects|schedules|snapshots|findings|packages|times"
                       "|entries|Updates|Applications)\\b|\\((?:s|es|en|e)\\)"));
    QHash<QString, QString> english = toMap(source::englishBase());
    for (strings::Supplement s : strings::supplementsInLookupOrder()) {
        const auto& entry = strings::supplement(s).entry(AppLanguage::English);
        for (auto it = entry.cbegin(); it != entry.cend(); ++it)
            english.insert(it.key(), it.value());
    }
    QSet<QString> twins;
    for (const CountForm& f : countForms())
        twins << f.singularKey;
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        if (twins.contains(it.key()) || !it.value().contains(QLatin1Char('%')) || !counting.match(it.value()).hasMatch())
            continue;
        EXPECT_TRUE(listed.contains(it.key())) << qPrintable(it.key()) << ": " << qPrintable(it.value());
    }
}

} // namespace
