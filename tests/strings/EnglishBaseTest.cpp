// The English base table: its key set, the texts whose wording is fixed, the arguments each
// text takes, and how the formatted texts read.

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "strings/CatalogueSource.h"
#include "strings/LanguageTableCheck.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace {

namespace source = sz::strings::source;

// The trailing slash is needed because file names are appended directly. SZ_TEST_DATA_DIR has to
// be a string literal, since it is joined to the literal beside it at compile time.
const QString kDataDir = QStringLiteral(SZ_TEST_DATA_DIR "/strings/data/");

// A string_view need not end in a null character, so the length is passed along instead of letting
// QString search for the end.
QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The lines of a data file, without comments and blank lines; a missing file fails the test
// that reads it.
QStringList dataLines(const QString& name)
{
    QFile file(kDataDir + name);
    // The failure is recorded without stopping the test, because a function that returns a value
    // cannot use the ASSERT macros. The caller carries on with an empty list.
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << qPrintable(file.fileName());
        return {};
    }
    QStringList out;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // The newline that ends the file leaves one empty piece after the split, which is dropped
        // here too. A key can therefore not start with "#".
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        out << line;
    }
    return out;
}

// Undoes the escapes of the data files: \n, \t and \\.
QString unescape(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it stands. Consuming
        // the escaped character here keeps it from being read again: two backslashes followed by
        // "n" give one backslash and the letter n, not a line break.
        if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar next = s[++i];
            if (next == QLatin1Char('n'))
                out += QLatin1Char('\n');
            else if (next == QLatin1Char('t'))
                out += QLatin1Char('\t');
            else
                out += next;
        } else {
            out += s[i];
        }
    }
    return out;
}

// One row of base_keys.txt. The signature is empty for a text that takes no arguments, but the tab
// after the key is still required.
struct KeySignature {
    QString key;
    QString signature;
};

std::vector<KeySignature> listedKeys()
{
    std::vector<KeySignature> out;
    for (const QString& line : dataLines(QStringLiteral("base_keys.txt"))) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0) {
            ADD_FAILURE() << "malformed line in base_keys.txt: " << qPrintable(line);
            continue;
        }
        // Only the first tab separates; anything after it belongs to the signature.
        out.push_back({line.left(tab), line.mid(tab + 1)});
    }
    return out;
}

// Inserting a key again replaces its text, so a duplicate leaves only the last one here.
// Duplicates have to be looked for in the table itself, as HoldsEveryListedKeyExactlyOnce does.
QHash<QString, QString> englishTexts()
{
    QHash<QString, QString> out;
    for (const source::TextPair& p : source::englishBase())
        out.insert(toQString(p.key), toQString(p.text));
    return out;
}

// The conversion specifications of a text in the order they stand, "%%" included, joined by
// spaces: the form of the signatures in base_keys.txt. Specifications the formatter does not
// recognise show up as "?" so that they cannot pass unnoticed.
QString signatureOf(const QString& text)
{
    const std::vector<sz::FormatSpec> specs = sz::formatSpecs(text);
    QStringList out;
    // Index of the first recognised specification not yet met in the text. It moves on only when
    // one matches, which keeps the walk in step with the formatter's list. If the formatter
    // reports both %d in "%d of %d (50%%)", the result is "%d %d %%".
    size_t next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('%'))
            continue;
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('%')) {
            out << QStringLiteral("%%");
            // Steps over the second percent sign, so that "%%d" counts as "%%" followed by a plain
            // d and not as a %d as well.
            ++i;
            continue;
        }
        if (next < specs.size() && text.mid(i, specs[next].text.size()) == specs[next].text) {
            out << specs[next].text;
            // One less than the length, because the loop's own increment adds the last step.
            i += specs[next].text.size() - 1;
            ++next;
        } else {
            out << QStringLiteral("?");
        }
    }
    return out.join(QLatin1Char(' '));
}

TEST(EnglishBase, HoldsEveryListedKeyExactlyOnce)
{
    const auto listed = listedKeys();
    // Stops here on a wrong count, since a truncated list would report every key it lacks as
    // unlisted. Adding or removing a key means changing the table, base_keys.txt and both counts
    // in this test.
    ASSERT_EQ(listed.size(), 2060u);

    QSet<QString> wanted;
    for (const KeySignature& k : listed) {
        EXPECT_FALSE(wanted.contains(k.key)) << "listed twice: " << qPrintable(k.key);
        wanted.insert(k.key);
    }

    QSet<QString> seen;
    for (const source::TextPair& p : source::englishBase()) {
        const QString key = toQString(p.key);
        EXPECT_FALSE(seen.contains(key)) << "key occurs twice: " << qPrintable(key);
        seen.insert(key);
        EXPECT_TRUE(wanted.contains(key)) << "key that no base table lists: " << qPrintable(key);
    }
    // The loop above finds keys in the table that are not listed; this one finds listed keys that
    // the table lacks.
    for (const QString& key : wanted)
        EXPECT_TRUE(seen.contains(key)) << "missing key: " << qPrintable(key);
    EXPECT_EQ(source::englishBase().size(), 2060u);
}

TEST(EnglishBase, HasNoEmptyText)
{
    for (const source::TextPair& p : source::englishBase())
        EXPECT_FALSE(p.text.empty()) << "empty text: " << p.key;
}

TEST(EnglishBase, TextsTakeTheArgumentsOfTheirKeys)
{
    const auto texts = englishTexts();
    for (const KeySignature& k : listedKeys()) {
        const auto it = texts.constFind(k.key);
        if (it == texts.cend())
            continue; // reported by HoldsEveryListedKeyExactlyOnce
        // Order counts: a text that swaps two different specifications fails even though it takes
        // the same set.
        EXPECT_EQ(signatureOf(*it), k.signature) << qPrintable(k.key) << ": " << qPrintable(*it);
    }
}

// The parameter is the name of a data file whose rows hold a key, a tab and the escaped text.
class FixedWording : public ::testing::TestWithParam<const char*> {};

TEST_P(FixedWording, TextsMatchExactly)
{
    const auto texts = englishTexts();
    const auto reworded = sz::test::strings::linuxWording();
    const QStringList lines = dataLines(QString::fromLatin1(GetParam()));
    // Without this check an unreadable or empty file would run the loop zero times and compare
    // nothing.
    EXPECT_FALSE(lines.isEmpty());
    for (const QString& line : lines) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // Rejects both a line without a tab (-1) and one with an empty key (0).
        ASSERT_GT(tab, 0) << qPrintable(line);
        const QString key = line.left(tab);
        const QString expected = unescape(line.mid(tab + 1));
        // A missing key would otherwise read as an empty string and show up as a wording
        // difference.
        ASSERT_TRUE(texts.contains(key)) << "missing key: " << qPrintable(key);
        // A text reworded for Linux reads as the list of those texts says.
        EXPECT_EQ(texts.value(key), reworded.value(key, expected)) << qPrintable(key);
    }
}

// Looks the texts up through sz::localized, unlike the tests that read the base table directly, so
// supplements take part in the answer.
TEST(EnglishBase, ReadsAsRewordedForLinux)
{
    const auto texts = englishTexts();
    const auto reworded = sz::test::strings::linuxWording();
    EXPECT_FALSE(reworded.isEmpty());
    // A supplement's text is the one shown, where a supplement holds the key.
    for (auto it = reworded.cbegin(); it != reworded.cend(); ++it)
        EXPECT_EQ(sz::localized(it.key(), sz::AppLanguage::English), it.value()) << qPrintable(it.key());
}

INSTANTIATE_TEST_SUITE_P(DataFiles, FixedWording, ::testing::Values("english_quoted.tsv", "english_screens.tsv"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        // Test names may not contain a dot, so the extension is cut off: "english_quoted.tsv"
        // becomes "english_quoted".
        return QString::fromLatin1(info.param).section(QLatin1Char('.'), 0, 0).toStdString();
    });

// Turns "d:3 | s:Xcode" into the integer 3 and the string "Xcode". The prefix picks the type the
// formatter receives: d for a 64-bit integer, f for a double, s for a string. A string argument
// cannot contain " | ", which separates the arguments.
QVariantList parseArguments(const QString& written)
{
    QVariantList out;
    // Splitting an empty string yields one empty piece, which would be reported as an unknown
    // form.
    if (written.isEmpty())
        return out;
    for (const QString& arg : written.split(QStringLiteral(" | "))) {
        const QString value = arg.mid(2);
        if (arg.startsWith(QLatin1String("d:")))
            out << QVariant(value.toLongLong());
        else if (arg.startsWith(QLatin1String("f:")))
            out << QVariant(value.toDouble());
        else if (arg.startsWith(QLatin1String("s:")))
            out << QVariant(value);
        else
            ADD_FAILURE() << "unknown argument form: " << qPrintable(arg);
    }
    return out;
}

TEST(EnglishBase, FormattedTextsReadAsRequired)
{
    const auto texts = englishTexts();
    const QStringList lines = dataLines(QStringLiteral("english_format_examples.tsv"));
    EXPECT_FALSE(lines.isEmpty());
    for (const QString& line : lines) {
        const QStringList cols = line.split(QLatin1Char('\t'));
        // The columns are key, arguments and expected text. A text without arguments keeps its
        // empty middle column, so both tabs must be there.
        ASSERT_EQ(cols.size(), 3) << qPrintable(line);
        ASSERT_TRUE(texts.contains(cols[0])) << "missing key: " << qPrintable(cols[0]);
        // Only the expected text is unescaped; the arguments are taken literally.
        EXPECT_EQ(sz::formatText(texts.value(cols[0]), parseArguments(cols[1])), unescape(cols[2]))
            << qPrintable(cols[0]) << " with " << qPrintable(cols[1]);
    }
}

// Texts described by their form rather than quoted word for word.
TEST(EnglishBase, DescribedTextsHaveTheirForm)
{
    // An empty begins or ends accepts any text, so each row tests just the side it fills in.
    struct Form {
        const char* key;
        const char* begins;
        const char* ends;
    };
    const Form forms[] = {
        {"zirezuv_about_special_thanks", "Special thanks to: ", ""},
        {"manager_about_special_thanks", "Special thanks to: ", ""},
        {"developedBy", "Developed by ", ""},
        {"about_open_site_help", "Open ", ""},
        {"third_party_scan_found_apps", "Found %d apps. Checking ", "..."},
        {"zirezuv_about_copyright", "", "Velkora. All rights reserved."},
        {"manager_about_copyright", "", "Velkora. All rights reserved."},
    };
    const auto texts = englishTexts();
    for (const Form& f : forms) {
        // The raw table text is examined, which is why the expected openings may contain an
        // unfilled %d.
        const QString text = texts.value(QString::fromLatin1(f.key));
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(f.begins))) << f.key << ": " << qPrintable(text);
        EXPECT_TRUE(text.endsWith(QString::fromUtf8(f.ends))) << f.key << ": " << qPrintable(text);
    }
    // The About screen's list of names runs over two lines.
    EXPECT_EQ(texts.value(QStringLiteral("zirezuv_about_special_thanks")).count(QLatin1Char('\n')), 1);
}

// Line breaks belong to a few texts only; any other text is a single line.
TEST(EnglishBase, OnlyTheMultiLineTextsHoldLineBreaks)
{
    const QSet<QString> multiLine = {
        QStringLiteral("zirezuv_about_special_thanks"),
        QStringLiteral("perm_sys_events_desc"),
        QStringLiteral("homebrew_not_found_description"),
        QStringLiteral("mas_install_message"),
        QStringLiteral("lipo_report_detail_format"),
        QStringLiteral("network_scanner_access_error_message"),
    };
    for (const source::TextPair& p : source::englishBase()) {
        const QString key = toQString(p.key);
        // Comparing the two answers checks both directions: an unlisted text with a line break
        // fails, and so does a listed text that has lost its own.
        EXPECT_EQ(toQString(p.text).contains(QLatin1Char('\n')), multiLine.contains(key)) << qPrintable(key);
    }
}

} // namespace
