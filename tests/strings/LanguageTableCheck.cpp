/*
 * Runs a table of key/text pairs against the English table, a set of placeholder signatures and
 * one language's writing conventions, and returns the deviations as findings. The table checks do
 * not depend on one another: each converts the UTF-8 views to QString, fills its own vector and
 * returns it, so they can run in any order. Signatures come from a file or from the English texts
 * themselves, and checkPlaceholders hands them text by text to checkOne. Conventions are plain
 * data, which checkConventions turns into regular expressions once per call before it walks the
 * table. The other functions read reference data, hold lists of keys, or search a text for names
 * of Mac features.
 */
#include "strings/LanguageTableCheck.h"

#include "core/TextFormat.h"
#include "strings/Catalogue.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>

namespace sz::test::strings {

namespace {

// The length is passed along because a string_view need not end in a null byte.
QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Shows a line break as a visible "\n", so that a finding stays on one line when describe joins
// them. Quotes inside the text are left as they are: the result is for reading, not for parsing
// back.
QString quoted(const QString& s)
{
    QString out = s;
    out.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// A conversion without its argument number: "%2$@" -> "%@", "%1$.1f" -> "%.1f".
QString unnumbered(const FormatSpec& conv)
{
    // This return is needed: without a "$", indexOf gives -1 and mid(0) keeps the whole text, so
    // "%d" would come out as "%%d".
    if (!conv.positional)
        return conv.text;
    const qsizetype dollar = conv.text.indexOf(QLatin1Char('$'));
    return QLatin1Char('%') + conv.text.mid(dollar + 1);
}

// A space is a flag in printf syntax, so "100% identical" can be read as holding the conversion "%
// i". The space right after the sign marks it as plain text, and the functions here filter such
// entries out before they count or compare arguments.
bool isLiteralPercent(const FormatSpec& conv) { return conv.text.startsWith(QLatin1String("% ")); }

// Where a "%" stands that is neither "%%" nor the start of one of `convs` (in text order).
std::optional<qsizetype> strayPercent(const QString& text, const std::vector<FormatSpec>& convs)
{
    // Index of the conversion expected next. It moves on only after a match, which is why `convs`
    // has to be in text order.
    size_t next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('%'))
            continue;
        // "%%" is stepped over as a pair; otherwise its second sign would be looked at alone and
        // reported. A "%" that ends the text has no partner and falls through to the return below.
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('%')) {
            ++i;
            continue;
        }
        // On a match `i` moves to the conversion's last character and the loop's own ++i goes past
        // it, so nothing inside a conversion is examined again.
        if (next < convs.size() && text.mid(i, convs[next].text.size()) == convs[next].text && !isLiteralPercent(convs[next])) {
            i += convs[next].text.size() - 1;
            ++next;
            continue;
        }
        // Literal percent signs end here too: in a text that is formatted, "100% identical" is
        // reported at index 3.
        return i;
    }
    return std::nullopt;
}

// What one argument of a signature has to look like. The type alone does not settle it, since
// "%.1f" and "%.2f" share a type but differ in form.
struct Argument {
    QChar type;
    QString form;
};

// The index in the result is the argument's index in the call. "%%" takes no argument, so it is
// left out here and checkOne looks for it in the signature separately.
std::vector<Argument> signatureArguments(const QStringList& signature)
{
    std::vector<Argument> args;
    for (const QString& token : signature) {
        if (token == QLatin1String("%%"))
            continue;
        const auto convs = formatSpecs(token);
        if (convs.size() == 1)
            args.push_back({convs.front().type, unnumbered(convs.front())});
        else
            args.push_back({QChar(), token}); // malformed entry: matches nothing
    }
    return args;
}

// Works in stages: texts without arguments are settled first, then percent signs, then the
// arguments. The percent findings let the check go on, while mixed numbering or a wrong count ends
// it, because the comparison that follows could not pair placeholders with arguments.
void checkOne(const QString& key, const QString& text, const QStringList& signature, std::vector<Finding>& out)
{
    const auto wanted = signatureArguments(signature);
    const auto convs = formatSpecs(text);

    // With no arguments the text is taken as shown unformatted, so a placeholder or a "%%" would
    // appear literally. A "%" before a space is fine here, unlike in a formatted text.
    if (wanted.empty()) {
        for (const FormatSpec& s : convs)
            if (!isLiteralPercent(s))
                out.push_back({key, QStringLiteral("holds the placeholder %1 but its key is never formatted").arg(s.text)});
        if (text.contains(QLatin1String("%%")))
            out.push_back({key, QStringLiteral("writes \"%%\" but is never formatted, so it would show two percent signs")});
        return;
    }

    if (const auto at = strayPercent(text, convs))
        out.push_back({key, QStringLiteral("has a \"%\" at %1 that is neither a placeholder nor \"%%\"").arg(*at)});
    // One "%%" anywhere in the text is enough; neither its place nor its number is compared.
    if (signature.contains(QLatin1String("%%")) && !text.contains(QLatin1String("%%")))
        out.push_back({key, QStringLiteral("lacks the percent sign \"%%\" of its signature")});

    // Literal percent signs take no argument and must not shift the indexes: with "% i" kept, "%d%
    // in" would count as two placeholders.
    std::vector<FormatSpec> args;
    for (const FormatSpec& s : convs)
        if (!isLiteralPercent(s))
            args.push_back(s);

    const auto numbered = std::count_if(args.begin(), args.end(), [](const FormatSpec& s) { return s.positional; });
    // Passes when none or all of the placeholders are numbered. From here on a nonzero `numbered`
    // means all of them, and the code below relies on that.
    if (numbered != 0 && numbered != qsizetype(args.size())) {
        out.push_back({key, QStringLiteral("mixes numbered and unnumbered placeholders")});
        return;
    }
    // Equal sizes keep the running index of unnumbered placeholders inside `wanted` and `uses`;
    // after this only a numbered one can point outside.
    if (args.size() != wanted.size()) {
        out.push_back({key,
            QStringLiteral("has %1 placeholders, its signature %2 (%3)")
                .arg(args.size())
                .arg(wanted.size())
                .arg(signature.join(QLatin1Char(' ')))});
        return;
    }
    std::vector<int> uses(wanted.size(), 0);
    for (size_t i = 0; i < args.size(); ++i) {
        const FormatSpec& s = args[i];
        // Numbers count from 1. For "%2$@ %1$d" against the signature "%d %@", the first
        // placeholder gives index 1 and is compared with "%@", the second gives index 0 and is
        // compared with "%d".
        const size_t arg = numbered ? size_t(s.position - 1) : i;
        // Must come before `uses` and `wanted` are indexed. A position of 0 is caught as well,
        // since 0 - 1 becomes a huge value as size_t.
        if (arg >= wanted.size()) {
            out.push_back(
                {key, QStringLiteral("%1 names argument %2, but only %3 are passed").arg(s.text).arg(s.position).arg(wanted.size())});
            continue;
        }
        ++uses[arg];
        if (s.type != wanted[arg].type || unnumbered(s) != wanted[arg].form)
            out.push_back({key, QStringLiteral("takes argument %1 as %2, its signature as %3").arg(arg + 1).arg(s.text, wanted[arg].form)});
    }
    // Counts are equal by now, so a repeated number leaves another argument unused: "%1$d %1$d"
    // against "%d %d" gives two findings, argument 1 used 2 times and argument 2 used 0 times.
    // Unnumbered placeholders use each argument once by construction.
    for (size_t i = 0; i < uses.size(); ++i)
        if (numbered && uses[i] != 1)
            out.push_back({key, QStringLiteral("uses argument %1 %2 times").arg(i + 1).arg(uses[i])});
}

bool capitalAllowedAt(const QString& text, qsizetype wordStart)
{
    // A letter joined to what comes before ("Mach-O") is no word of its own.
    if (wordStart > 0 && text[wordStart - 1] != QLatin1Char(' ') && text[wordStart - 1] != QLatin1Char('\n'))
        return true;
    // Goes back over ordinary spaces to the character that decides. In "Limpar De" it stops at
    // "r", so the capital is not allowed; in "Fim.  De" it stops at the period. A line break is
    // not skipped, because it is an opener itself.
    qsizetype i = wordStart - 1;
    while (i >= 0 && text[i] == QLatin1Char(' '))
        --i;
    if (i < 0)
        return true;
    static const QString kOpeners = QStringLiteral(".!?:;(\n•>—–/\"'");
    return kOpeners.contains(text[i]);
}

} // namespace

// The limit is tested before a line is added, so 45 findings with a limit of 40 give 40 lines and
// then "... and 5 more".
QString describe(const std::vector<Finding>& findings, int limit)
{
    QStringList lines;
    for (const Finding& f : findings) {
        if (lines.size() == limit) {
            lines << QStringLiteral("... and %1 more").arg(findings.size() - size_t(limit));
            break;
        }
        lines << f.key + QLatin1String(": ") + f.problem;
    }
    return lines.join(QLatin1Char('\n'));
}

QHash<QString, QString> toMap(std::span<const TextPair> pairs)
{
    QHash<QString, QString> map;
    map.reserve(qsizetype(pairs.size()));
    for (const TextPair& p : pairs) {
        const QString key = toQString(p.key);
        // QHash::insert replaces an existing value, so without this test the last of several equal
        // keys would win instead of the first.
        if (!map.contains(key))
            map.insert(key, toQString(p.text));
    }
    return map;
}

// The optional keeps a file that cannot be opened apart from one that holds no entries. If a key
// stands on several lines, the last one counts.
std::optional<Signatures> readSignatures(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    Signatures out;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // "key<TAB>%d %@" gives the list "%d", "%@". A line without a tab is a key with an empty
        // list, and repeated spaces between conversions add no empty entries.
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        const QString key = tab < 0 ? line : line.left(tab);
        const QString convs = tab < 0 ? QString() : line.mid(tab + 1);
        out.insert(key, convs.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
    return out;
}

// Numbers stay as written ("%2$@"), unlike in signatures, where unnumbered removes them.
QStringList placeholderTexts(const QString& text)
{
    QStringList out;
    for (const FormatSpec& s : formatSpecs(text))
        if (!isLiteralPercent(s))
            out << s.text;
    return out;
}

Signatures signaturesOf(std::span<const TextPair> english)
{
    Signatures out;
    for (const TextPair& p : english) {
        const QString text = toQString(p.text);
        std::vector<FormatSpec> args;
        for (const FormatSpec& s : formatSpecs(text))
            if (!isLiteralPercent(s))
                args.push_back(s);
        // Puts numbered placeholders into argument order: "%2$@ %1$d" gives the signature "%d %@".
        // The sort is stable, so conversions with equal positions keep the order of the text.
        std::stable_sort(args.begin(), args.end(), [](const FormatSpec& a, const FormatSpec& b) { return a.position < b.position; });
        QStringList sig;
        for (const FormatSpec& s : args)
            sig << unnumbered(s);
        // The "%%" goes last, but its place carries no meaning: signatureArguments skips it and
        // checkOne only asks whether it is there. A text without arguments keeps an empty
        // signature even if it holds "%%".
        if (!sig.isEmpty() && text.contains(QLatin1String("%%")))
            sig << QStringLiteral("%%");
        out.insert(toQString(p.key), sig);
    }
    return out;
}

// Compares both ways, through sets of keys. A key that stands three times gives two findings, one
// for each repeat.
std::vector<Finding> checkKeys(std::span<const TextPair> table, std::span<const TextPair> english)
{
    std::vector<Finding> out;
    QSet<QString> seen;
    for (const TextPair& p : table) {
        const QString key = toQString(p.key);
        if (seen.contains(key))
            out.push_back({key, QStringLiteral("stands more than once")});
        seen.insert(key);
    }
    QSet<QString> englishKeys;
    for (const TextPair& p : english)
        englishKeys.insert(toQString(p.key));
    for (const TextPair& p : english) {
        const QString key = toQString(p.key);
        if (!seen.contains(key))
            out.push_back({key, QStringLiteral("is missing")});
    }
    // This walks a hash set, so the order of these findings is unspecified, while the ones above
    // follow their tables.
    for (const QString& key : seen)
        if (!englishKeys.contains(key))
            out.push_back({key, QStringLiteral("is not a key of the English table")});
    return out;
}

// Only a text of length zero is reported; one made of spaces passes here.
std::vector<Finding> checkNonEmpty(std::span<const TextPair> table)
{
    std::vector<Finding> out;
    for (const TextPair& p : table)
        if (p.text.empty())
            out.push_back({toQString(p.key), QStringLiteral("has an empty text")});
    return out;
}

std::vector<Finding> checkPlaceholders(std::span<const TextPair> table, const Signatures& signatures)
{
    std::vector<Finding> out;
    for (const TextPair& p : table) {
        const QString key = toQString(p.key);
        // value() returns an empty list for an unknown key, which checkOne treats as a text that
        // is never formatted.
        checkOne(key, toQString(p.text), signatures.value(key), out);
    }
    return out;
}

std::vector<Finding> checkSurroundingSpace(std::span<const TextPair> table, std::span<const TextPair> english)
{
    std::vector<Finding> out;
    const auto reference = toMap(english);
    for (const TextPair& p : table) {
        const QString key = toQString(p.key);
        const auto it = reference.constFind(key);
        // Without an English text there is nothing to compare with; checkKeys is the one that
        // reports such a key.
        if (it == reference.cend())
            continue;
        const QString text = toQString(p.text);
        // front() and back() need a non-empty string, hence the test first; an empty text counts
        // as having no space. isSpace also accepts tabs, line breaks and no-break spaces.
        const auto leads = [](const QString& t) { return !t.isEmpty() && t.front().isSpace(); };
        const auto trails = [](const QString& t) { return !t.isEmpty() && t.back().isSpace(); };
        if (leads(text) != leads(*it))
            out.push_back({key,
                leads(text) ? QStringLiteral("begins with a space, unlike English")
                            : QStringLiteral("lacks the leading space of the English text")});
        if (trails(text) != trails(*it))
            out.push_back({key,
                trails(text) ? QStringLiteral("ends with a space, unlike English")
                             : QStringLiteral("lacks the trailing space of the English text")});
    }
    return out;
}

// One text can give several findings. The name and capital checks walk every match, while the
// forbidden words, units and numbers report the first match of each pattern.
std::vector<Finding> checkConventions(std::span<const TextPair> table, const Conventions& c)
{
    std::vector<Finding> out;
    // Lets \d cover the digits of other scripts, such as Devanagari, and not only 0 to 9.
    const auto unicode = QRegularExpression::UseUnicodePropertiesOption;

    std::vector<QRegularExpression> forbidden;
    // A word counts only where no letter or digit touches it: "tu" is found in "tu," but not in
    // "status". The escape keeps punctuation in a word from acting as pattern syntax.
    for (const QString& w : c.forbiddenWords)
        forbidden.emplace_back(QStringLiteral("(?<![\\p{L}\\p{N}])%1(?![\\p{L}\\p{N}])").arg(QRegularExpression::escape(w)), unicode);
    std::vector<QRegularExpression> names;
    // Skips names that are part of a path or file name: "/velkora" and "velkora.app" do not match,
    // while "velkora." at the end of a sentence does, since a period blocks the match only when a
    // letter or digit follows. The pattern ignores case in order to find the wrong spellings.
    for (const QString& n : c.exactNames)
        names.emplace_back(
            QStringLiteral("(?<![\\p{L}\\p{N}/._~-])%1(?![\\p{L}\\p{N}/_~-]|\\.[\\p{L}\\p{N}])").arg(QRegularExpression::escape(n)),
            unicode | QRegularExpression::CaseInsensitiveOption);
    // Only the first letter is raised, so "de" is looked up as "De"; "DE" is a different word and
    // passes.
    QSet<QString> capitalised;
    for (const QString& w : c.lowerCaseInside)
        capitalised.insert(w.left(1).toUpper() + w.mid(1));
    const QRegularExpression word(QStringLiteral("\\p{L}+"), unicode);
    // Matches a digit or a numeric placeholder with the unit directly behind it: "10MB" and
    // "%1$.1fGB" match, "10 MB" does not. The final lookahead keeps out longer words such as
    // "5MBit". Group 1 holds the unit alone, for the message.
    const QString units = c.spacedUnits.isEmpty()
        ? QString()
        : QStringLiteral("(?:\\d|%(?:\\d+\\$)?[-+#0]*\\d*(?:\\.\\d+)?l{0,2}[@dfi])(%1)(?![\\p{L}])").arg([&] {
              QStringList e;
              for (const QString& u : c.spacedUnits)
                  e << QRegularExpression::escape(u);
              return e.join(QLatin1Char('|'));
          }());
    const QRegularExpression unitTouching(units, unicode);
    // Finds "85 %" and "%d %%", also with no-break spaces. The last group makes sure that the
    // second "%" is a percent sign and not the start of a placeholder, so "%d %@" and "%1$d %2$d"
    // pass.
    const QRegularExpression spacedPercent(QStringLiteral("(?:\\d|%(?:\\d+\\$)?d)[ \\x{00A0}\\x{202F}]+%(?:%|$|[^@dfis.0-9])"), unicode);
    // The lookbehind stops a match from starting inside a word or number: in "v10.5" the 1 follows
    // a letter and the 0 follows a digit, so nothing matches.
    const QRegularExpression decimal(QStringLiteral("(?<![\\p{L}\\p{N}.,])\\d+[.,]\\d+"), unicode);

    // Filled while the table is walked and compared with lineBreakKeys afterwards, because a
    // missing break can only be known once every text has been seen.
    QSet<QString> withBreaks;
    for (const TextPair& p : table) {
        const QString key = toQString(p.key);
        const QString text = toQString(p.text);

        // Both strings go into a single arg() call on purpose: a text can itself hold "%1$@", and
        // a second call would replace that "%1" instead of the message's own marker.
        for (auto it = c.restricted.cbegin(); it != c.restricted.cend(); ++it)
            if (text.contains(it.key()) && !it.value().contains(key))
                out.push_back({key, QStringLiteral("holds %1 in %2").arg(quoted(it.key()), quoted(text))});

        for (const QChar mark : c.noSpaceBefore)
            for (const QChar space : {QChar(u' '), QChar(0x00A0), QChar(0x202F)})
                if (text.contains(QString(space) + mark))
                    out.push_back({key, QStringLiteral("has a space before \"%1\" in %2").arg(mark).arg(quoted(text))});

        for (const QRegularExpression& re : forbidden)
            if (re.match(text).hasMatch())
                out.push_back({key, QStringLiteral("holds the word %1 in %2").arg(quoted(re.match(text).captured()), quoted(text))});

        // Texts in capitals are exempt, since every name in them would differ from its exact form.
        if (!c.capitalKeys.contains(key)) {
            for (size_t i = 0; i < names.size(); ++i) {
                auto it = names[i].globalMatch(text);
                while (it.hasNext()) {
                    const QString found = it.next().captured();
                    // The pattern also finds the correct spelling, so only a differing match is a
                    // finding. `names` is built from exactNames in order and without gaps, so one
                    // index serves both.
                    if (found != c.exactNames[int(i)])
                        out.push_back({key, QStringLiteral("writes %1 as %2").arg(quoted(c.exactNames[int(i)]), quoted(found))});
                }
            }
        }

        if (!capitalised.isEmpty()) {
            auto it = word.globalMatch(text);
            while (it.hasNext()) {
                const auto m = it.next();
                const qsizetype end = m.capturedEnd();
                // Only a word followed by an ordinary space is judged: "De" in "Limpar De Novo" is
                // reported, while a capital "A" that ends the text or stands before punctuation
                // passes.
                if (capitalised.contains(m.captured()) && end < text.size() && text[end] == QLatin1Char(' ')
                    && !capitalAllowedAt(text, m.capturedStart()))
                    out.push_back({key, QStringLiteral("capitalises %1 inside %2").arg(quoted(m.captured()), quoted(text))});
            }
        }

        if (c.capitalKeys.contains(key) && text != text.toUpper())
            out.push_back({key, QStringLiteral("should be in capitals: %1").arg(quoted(text))});

        if (text.contains(QLatin1Char('\n')))
            withBreaks.insert(key);

        // The emptiness test has to stay: without units the pattern is empty, and an empty pattern
        // matches every text.
        if (!units.isEmpty() && !c.unspacedUnitKeys.contains(key) && unitTouching.match(text).hasMatch())
            out.push_back({key,
                QStringLiteral("has no space before the unit %1 in %2").arg(quoted(unitTouching.match(text).captured(1)), quoted(text))});

        if (c.percentTouchesNumber && spacedPercent.match(text).hasMatch())
            out.push_back({key, QStringLiteral("has a space between a number and its percent sign in %1").arg(quoted(text))});

        if (c.noDecimalNumbers && decimal.match(text).hasMatch())
            out.push_back({key, QStringLiteral("writes the decimal number %1").arg(quoted(decimal.match(text).captured()))});
    }

    // An unset optional checks nothing, while an empty set forbids line breaks everywhere. Listed
    // keys are compared with the texts seen in this table, so one that the table does not hold is
    // reported as lacking its break.
    if (c.lineBreakKeys) {
        for (const QString& key : withBreaks)
            if (!c.lineBreakKeys->contains(key))
                out.push_back({key, QStringLiteral("holds a line break")});
        for (const QString& key : *c.lineBreakKeys)
            if (!withBreaks.contains(key))
                out.push_back({key, QStringLiteral("lacks its line break")});
    }
    return out;
}

// The extern declaration in the header gives this constant external linkage; a namespace-scope
// const would otherwise be private to its source file. SZ_TEST_DATA_DIR has to expand to a string
// literal, because it is joined to the literal next to it.
const QString kDataDir = QStringLiteral(SZ_TEST_DATA_DIR "/strings/data/");

// A file that cannot be opened gives the same empty list as one without lines, so callers cannot
// tell the two apart.
QStringList dataLines(const QString& name)
{
    QFile file(kDataDir + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QStringList lines;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines << line;
    }
    return lines;
}

QString unescaped(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Each escape is consumed as a pair in a single pass, so two backslashes and an "n" give a
        // backslash and an "n", not a line break. Any other escaped character stands for itself,
        // and a lone backslash at the end is kept.
        if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar n = s[++i];
            out += n == QLatin1Char('n') ? QChar(u'\n') : n == QLatin1Char('t') ? QChar(u'\t') : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

QHash<QString, QString> linuxWording()
{
    QHash<QString, QString> out;
    for (const QString& line : dataLines(QStringLiteral("linux_wording.tsv"))) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // Drops lines without a tab (-1) and lines with an empty key (0). Only the text is
        // unescaped; the key is taken as it stands.
        if (tab > 0)
            out.insert(line.left(tab), unescaped(line.mid(tab + 1)));
    }
    return out;
}

// Keys and texts alternate in m_storage, so pair n lies at 2n and 2n + 1. The pairs only view
// those bytes and are valid as long as the storage is. They follow the supplements' lookup order,
// so toMap keeps the text of the earlier supplement when two share a key.
SupplementPairs::SupplementPairs(sz::AppLanguage language)
{
    for (sz::strings::Supplement s : sz::strings::supplementsInLookupOrder()) {
        const sz::strings::BaseTable& entry = sz::strings::supplement(s).entry(language);
        for (auto it = entry.cbegin(); it != entry.cend(); ++it) {
            m_storage.push_back(it.key().toUtf8());
            m_storage.push_back(it.value().toUtf8());
        }
    }
    // The views are taken once every text is stored, so no later growth moves them.
    for (size_t i = 0; i + 1 < m_storage.size(); i += 2)
        m_pairs.push_back({std::string_view(m_storage[i].constData(), size_t(m_storage[i].size())),
            std::string_view(m_storage[i + 1].constData(), size_t(m_storage[i + 1].size()))});
}

QString macFeatureNamed(const QString& text)
{
    // Latin names stand alone: not inside a longer word ("machen", "iMac", "Docker") nor a file name
    // (".Spotlight-V100"); a Polish or Dutch ending ("Macu", "Makiem", "w Finderze", "Docku", "Mac's")
    // still counts. Mail is the app, not the word inside "E-Mail". Arc is the browser that has no
    // build here; ~/Library and /Volumes are places this system does not have.
    static const QRegularExpression latin(QStringLiteral(
        "(?<![.A-Za-z0-9])(?:Mac(?:s|a|u|ie|iem|em|ach|'s)?|Mak(?:a|u|iem)|macOS|Finder(?:a|ze|em)?|Spotlight|Touch ID|iCloud|sfltool|launchd|launchctl"
        "|Launch ?Agents?|Launch ?Daemons?|System Settings|System Preferences|Safari|Time Machine|Launchpad(?:a|u)?|Dock(?:a|u|iem)?"
        "|Launch[ -]Services|mDNSResponder|diskutil|FileVault|Universal|universal (?:apps?|binar\\w*)|Arc|~/Library|/Volumes"
        // The Mac's shortcuts, in the words of its keyboards: Command–Delete, ⌘⌫.
        "|(?:Command|Comando|Commande|Befehl|Cmd)[–-](?:Delete|Eliminar|Elimina|Supprimer|Löschen|Backspace)|⌘)(?![A-Za-z0-9])"
        "|(?<![-.A-Za-z0-9])Mail(?![A-Za-z0-9])"));
    // The same features in the tables' own words and scripts.
    static const QStringList translated = {QStringLiteral("Systemeinstellungen"), QStringLiteral("Réglages Système"),
        QStringLiteral("Préférences Système"), QStringLiteral("Ajustes del Sistema"), QStringLiteral("Preferencias del Sistema"),
        QStringLiteral("Ajustes do Sistema"), QStringLiteral("Preferências do Sistema"), QStringLiteral("Impostazioni di Sistema"),
        QStringLiteral("Preferenze di Sistema"), QStringLiteral("Systeeminstellingen"), QStringLiteral("Ustawienia systemowe"),
        QStringLiteral("Системные настройки"), QStringLiteral("सिस्टम सेटिंग्स"), QStringLiteral("システム設定"),
        QStringLiteral("システム環境設定"), QStringLiteral("시스템 설정"), QStringLiteral("시스템 환경설정"), QStringLiteral("系统设置"),
        QStringLiteral("系統設定"), QStringLiteral("系统偏好设置"), QStringLiteral("系統偏好設定"),
        // Time Machine, Launchpad, the Mail app, Launch Services
        QStringLiteral("时间机器"), QStringLiteral("時光機"), QStringLiteral("启动台"), QStringLiteral("啟動台"), QStringLiteral("“邮件”"),
        QStringLiteral("「郵件」"), QStringLiteral("Apple 郵件"), QStringLiteral("Почта"), QStringLiteral("Почты"), QStringLiteral("Почте"),
        QStringLiteral("Почту"), QStringLiteral("служб запуска"), QStringLiteral("службы запуска"),
        // universal apps and binaries
        QStringLiteral("universales"), QStringLiteral("universais"), QStringLiteral("universel"), QStringLiteral("universali"),
        QStringLiteral("universele"), QStringLiteral("uniwersaln"), QStringLiteral("универсальн"), QStringLiteral("ユニバーサル"),
        QStringLiteral("유니버설"), QStringLiteral("यूनिवर्सल"), QStringLiteral("通用 App"), QStringLiteral("通用二进制"),
        QStringLiteral("通用二進位"), QStringLiteral("通用應用程式"), QStringLiteral("通用 (Universal)")};
    // The Latin pattern goes first and its match is returned as written, ending included ("Macu"),
    // even if a translated name stands earlier in the text.
    const QRegularExpressionMatch m = latin.match(text);
    if (m.hasMatch())
        return m.captured();
    // A plain substring search, so stems such as "uniwersaln" cover their inflected endings, and
    // scripts written without spaces need no word boundaries. The first hit in list order is
    // returned, not the first in the text.
    for (const QString& name : translated)
        if (text.contains(name))
            return name;
    return {};
}

const QSet<QString>& keysNamingMacFilesOnPurpose()
{
    static const QSet<QString> keys = {QStringLiteral("network_category_macos_junk"), QStringLiteral("network_scanner_filter_junk"),
        QStringLiteral("network_scanner_intro_description"), QStringLiteral("storage_clean_hidden_dialog_message"),
        QStringLiteral("storage_clean_hidden_help"), QStringLiteral("storage_hidden_files_description"),
        QStringLiteral("storage_intro_description"), QStringLiteral("storage_prepare_windows_dialog_message"),
        QStringLiteral("storage_prepare_windows_help")};
    return keys;
}

const QSet<QString>& keysShownNowhereHere()
{
    // The file is read on the first call only, and the result is kept for the rest of the run.
    // section() takes what stands before the first tab, or the whole line if there is none.
    static const QSet<QString> keys = [] {
        QSet<QString> out;
        for (const QString& line : dataLines(QStringLiteral("mac_names_not_shown.txt")))
            out.insert(line.section(QLatin1Char('\t'), 0, 0));
        return out;
    }();
    return keys;
}

// Members left at their defaults switch their checks off, so English is held only to the spacing
// before marks and to the names.
Conventions englishConventions()
{
    Conventions c;
    c.noSpaceBefore = QStringLiteral(":?!");
    c.exactNames = {QStringLiteral("Sorvana Dazovur"), QStringLiteral("Sorvana Manager"), QStringLiteral("Velkora")};
    return c;
}

Conventions portugueseConventions()
{
    Conventions c;
    // Quotation: no curly or angle marks, no apostrophes; straight quotes only where they are
    // part of the text (a volume name, an inch mark, a tool name).
    for (const char16_t ch : {u'“', u'”', u'‘', u'’', u'«', u'»', u'„', u'‹', u'›', u'¿', u'¡', u'…'})
        c.restricted.insert(QString(QChar(ch)), {});
    // Four dots in a row are never allowed. As the single character "…" is restricted above too,
    // an ellipsis has to be written as three dots.
    c.restricted.insert(QStringLiteral("...."), {});
    c.restricted.insert(QStringLiteral("\""),
        {QStringLiteral("external_storage_prompt_message_format"), QStringLiteral("storage_benchmark_commercial_name_placeholder")});
    c.restricted.insert(QStringLiteral("'"), {QStringLiteral("app_store_mas_required")});
    // "&" is written "e", except in three fixed labels.
    c.restricted.insert(QStringLiteral("&"),
        {QStringLiteral("storage_benchmark_modal_title"), QStringLiteral("old_files_type_installers"),
            QStringLiteral("large_file_type_installers")});
    c.noSpaceBefore = QStringLiteral(":?!");
    // The user is "você"; the second person singular never stands.
    c.forbiddenWords = {QStringLiteral("tu"), QStringLiteral("teu"), QStringLiteral("tua"), QStringLiteral("teus"), QStringLiteral("tuas"),
        QStringLiteral("contigo")};
    c.exactNames = {QStringLiteral("Sorvana Dazovur"), QStringLiteral("Sorvana Manager"), QStringLiteral("Velkora"),
        QStringLiteral("macOS"), QStringLiteral("Finder"), QStringLiteral("Spotlight"), QStringLiteral("Launchpad"),
        QStringLiteral("Time Machine"), QStringLiteral("iCloud"), QStringLiteral("Xcode"), QStringLiteral("App Store"),
        QStringLiteral("FileVault"), QStringLiteral("Touch ID"), QStringLiteral("Quick Look")};
    // Title case keeps articles, prepositions and "e" in lower case.
    c.lowerCaseInside = {QStringLiteral("a"), QStringLiteral("o"), QStringLiteral("as"), QStringLiteral("os"), QStringLiteral("e"),
        QStringLiteral("de"), QStringLiteral("da"), QStringLiteral("do"), QStringLiteral("das"), QStringLiteral("dos"), QStringLiteral("em"),
        QStringLiteral("no"), QStringLiteral("na"), QStringLiteral("nos"), QStringLiteral("nas"), QStringLiteral("ao"), QStringLiteral("aos"),
        QStringLiteral("à"), QStringLiteral("às"), QStringLiteral("para"), QStringLiteral("com"), QStringLiteral("por"),
        QStringLiteral("pelo"), QStringLiteral("pela"), QStringLiteral("sem"), QStringLiteral("um"), QStringLiteral("uma")};
    c.capitalKeys = {QStringLiteral("sidebar_section_cleaning"), QStringLiteral("sidebar_section_manager"),
        QStringLiteral("sidebar_section_optimization"), QStringLiteral("sidebar_section_system"), QStringLiteral("sidebar_section_tools"),
        QStringLiteral("manager_sidebar_apps"), QStringLiteral("manager_sidebar_cleanup"), QStringLiteral("manager_sidebar_system"),
        QStringLiteral("monitoring_section")};
    // The set type is spelled out because lineBreakKeys is an optional: assigning a bare "{}"
    // would unset it and turn the check off.
    c.lineBreakKeys = QSet<QString>{QStringLiteral("zirezuv_about_special_thanks"), QStringLiteral("lipo_report_detail_format"),
        QStringLiteral("homebrew_not_found_description"), QStringLiteral("mas_install_message"), QStringLiteral("perm_sys_events_desc"),
        QStringLiteral("network_scanner_access_error_message"), QStringLiteral("lipo_optimization_message")};
    c.spacedUnits = {QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("GB"), QStringLiteral("TB"), QStringLiteral("°C")};
    c.unspacedUnitKeys = {QStringLiteral("large_files_header_desc_format")};
    c.percentTouchesNumber = true;
    // A literal "1,5 GB" is a finding, while "%.1f GB" passes, since no digit stands before its
    // point.
    c.noDecimalNumbers = true;
    return c;
}

} // namespace sz::test::strings
