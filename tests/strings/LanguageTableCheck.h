#pragma once

// Checks that every base string table must pass, whatever its language: the key set of the
// English table, no empty text, the placeholders each key's callers fill, and the typographic
// conventions a program can verify for that language. Each check returns its findings; an
// empty list means the table passes.

#include "strings/AppLanguage.h"
#include "strings/CatalogueSource.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

namespace sz::test::strings {

using sz::strings::source::TextPair;

struct Finding {
    QString key;
    QString problem;
};

// Findings as readable lines, for test failure messages.
QString describe(const std::vector<Finding>& findings, int limit = 40);

// A table's pairs as a map; repeated keys are reported by checkKeys, here the first one wins.
QHash<QString, QString> toMap(std::span<const TextPair> pairs);

// The placeholder signature of each key: the conversions its callers fill, in the
// callers' argument order ("%d", "%@"; "%%" where the text shows a percent sign next to a
// number). A key without placeholders has an empty list.
using Signatures = QHash<QString, QStringList>;

// Reads "key<TAB>conv conv ..." lines; blank lines and lines starting with "#" are skipped.
// Nothing when the file cannot be read.
std::optional<Signatures> readSignatures(const QString& path);

// The signatures the English texts carry themselves.
Signatures signaturesOf(std::span<const TextPair> english);

// The conversions of a text that take an argument. A "%" followed by a space is
// a literal percent sign of a text that is never formatted ("100% identical"), not a placeholder.
QStringList placeholderTexts(const QString& text);

// What a program can verify of a language's writing conventions. Empty members check nothing.
struct Conventions {
    // Substrings a text may hold only under the listed keys (an empty set: under no key).
    QHash<QString, QSet<QString>> restricted;
    // Marks that never follow a space, ordinary or no-break (":?!" in Portuguese).
    QString noSpaceBefore;
    // Words that never stand in a text, matched whole and case-sensitively.
    QStringList forbiddenWords;
    // Names written only in this form: any case variant of them is a fault ("MacOS").
    QStringList exactNames;
    // Words that stand in lower case inside a text, unless they open a sentence, a line, a
    // parenthesis or a step of a path ("de", "do", "em" in Portuguese title case).
    QStringList lowerCaseInside;
    // Texts written in capitals (section headers).
    QSet<QString> capitalKeys;
    // When set, exactly these texts hold a line break.
    std::optional<QSet<QString>> lineBreakKeys;
    // A space between a number (or its placeholder) and these units, except under the keys listed.
    QStringList spacedUnits;
    QSet<QString> unspacedUnitKeys;
    // The percent sign follows its number directly ("85%", "%d%%").
    bool percentTouchesNumber = false;
    // No text writes a decimal number ("1.5", "2,5"); decimals come in through placeholders only.
    bool noDecimalNumbers = false;
    // Keys whose texts the language's rules let take their arguments otherwise (a singular that
    // writes its numeral, a text that mixes numbered and unnumbered placeholders): the shared
    // placeholder check leaves them to the language's own test, which formats them.
    QSet<QString> ownPlaceholderKeys;
};

// The same keys as English, each once.
std::vector<Finding> checkKeys(std::span<const TextPair> table, std::span<const TextPair> english);

// Every text is non-empty.
std::vector<Finding> checkNonEmpty(std::span<const TextPair> table);

// Each text takes exactly the arguments of its key's signature: the same count and types in the
// same order, or every placeholder numbered ("%2$@ %1$d") with each argument used once. A text
// whose key has a signature writes a percent sign as "%%" and holds one wherever the signature
// does; a text whose key has none holds no placeholder. Keys without a signature entry count as
// having none.
std::vector<Finding> checkPlaceholders(std::span<const TextPair> table, const Signatures& signatures);

// A text begins or ends with a space exactly where the English text of its key does (a text that
// the caller appends to another keeps its leading space).
std::vector<Finding> checkSurroundingSpace(std::span<const TextPair> table, std::span<const TextPair> english);

// The folder of the tables' reference data, and its non-comment, non-blank lines (UTF-8).
extern const QString kDataDir;
QStringList dataLines(const QString& name);

// A data file's text with its escapes ("\\n" a line break, "\\t" a tab) turned into characters.
QString unescaped(const QString& s);

// The texts reworded for Linux ("linux_wording.tsv": key, tab, the English text). Their quoted
// texts name a Mac, macOS or one of its features; on this system every table says what the
// program does here instead, so these keys stand apart from the quoted rows of every language.
QHash<QString, QString> linuxWording();

// The first name in `text` of a Mac, macOS or one of its features that this system does not
// have (Finder, Spotlight, Touch ID, iCloud, launchd and its agents, Safari, Time Machine,
// Launchpad, the Dock, Mail, Launch Services, diskutil, universal apps and binaries, System
// Settings, in any of the tables' languages), or an empty string. The hidden file
// ".Spotlight-V100" is a file name, "Docker" and "E-Mail" are other words.
QString macFeatureNamed(const QString& text);

// The keys whose texts name macOS on purpose, in every language: the hidden files a Mac leaves
// on external drives and network shares, which the storage and share tools remove.
const QSet<QString>& keysNamingMacFilesOnPurpose();

// The keys whose texts no screen of this program shows here ("mac_names_not_shown.txt": the second
// edition's screens, the tasks and categories with no counterpart on this system), which may keep
// the names of the features they were written for.
const QSet<QString>& keysShownNowhereHere();

// One language's texts of every feature supplement, as pairs the checks above take. The
// supplements hold the program's own texts for this system, which follow their language's rules.
class SupplementPairs {
public:
    explicit SupplementPairs(sz::AppLanguage language);
    std::span<const TextPair> pairs() const { return m_pairs; }

private:
    std::vector<QByteArray> m_storage; // the keys and texts the pairs view
    std::vector<TextPair> m_pairs;
};

// The language's conventions.
std::vector<Finding> checkConventions(std::span<const TextPair> table, const Conventions& conventions);

Conventions englishConventions();
Conventions portugueseConventions();
Conventions japaneseConventions();           // Conventions_ja.cpp
Conventions koreanConventions();             // Conventions_ko.cpp
Conventions frenchConventions();             // Conventions_fr.cpp
Conventions chineseTraditionalConventions(); // Conventions_zh_Hant.cpp
Conventions hindiConventions();              // Conventions_hi.cpp
Conventions russianConventions();            // Conventions_ru.cpp
Conventions spanishConventions();            // Conventions_es.cpp
Conventions germanConventions();             // Conventions_de.cpp
Conventions italianConventions();            // Conventions_it.cpp
Conventions chineseConventions();            // Conventions_zh.cpp
Conventions dutchConventions();              // Conventions_nl.cpp
Conventions polishConventions();             // Conventions_pl.cpp

} // namespace sz::test::strings
