/*
 * Reads desktop entry text into a key table, answers questions about it, and finds or edits entry
 * files. Parsing stores values raw; string(), list() and splitDesktopExec() read the escapes on
 * request, so value() still gives what the file holds. The visibility checks build on boolean()
 * and list(), and an Exec value goes through splitDesktopExec() to desktopExecProgram(), whose
 * result findDesktopProgram() can look up. withDesktopKey() works on the bytes instead of a parsed
 * entry, so comments and other groups survive an edit.
 */
#include "platform/DesktopEntry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace sz {

// Blanks are trimmed after the escapes are read, so one written as \s at either end goes too:
// "\sFiles" gives "Files".
QString DesktopEntry::string(const QString& key) const { return unescapeValue(value(key)).trimmed(); }

QString DesktopEntry::localizedString(const QString& key, const QString& locale) const
{
    // lang_COUNTRY.ENCODING@MODIFIER, each part but lang optional.
    QString rest = locale;
    // The modifier must come off before the encoding: cutting "de_DE.UTF-8@euro" at the dot first
    // would lose "@euro" as well. Here it leaves "de", "DE" and "euro", tried as de_DE@euro,
    // de_DE, de@euro and de.
    QString modifier;
    if (const qsizetype at = rest.indexOf(QLatin1Char('@')); at >= 0) {
        modifier = rest.mid(at + 1);
        rest.truncate(at);
    }
    if (const qsizetype dot = rest.indexOf(QLatin1Char('.')); dot >= 0)
        rest.truncate(dot);
    QString lang = rest, country;
    if (const qsizetype us = rest.indexOf(QLatin1Char('_')); us >= 0) {
        lang = rest.left(us);
        country = rest.mid(us + 1);
    }
    QStringList tried;
    if (!lang.isEmpty()) {
        if (!country.isEmpty() && !modifier.isEmpty())
            tried << lang + QLatin1Char('_') + country + QLatin1Char('@') + modifier;
        if (!country.isEmpty())
            tried << lang + QLatin1Char('_') + country;
        if (!modifier.isEmpty())
            tried << lang + QLatin1Char('@') + modifier;
        tried << lang;
    }
    for (const QString& l : std::as_const(tried)) {
        const auto it = keys.constFind(key + QLatin1Char('[') + l + QLatin1Char(']'));
        if (it != keys.cend())
            return unescapeValue(*it).trimmed();
    }
    return string(key);
}

bool DesktopEntry::boolean(const QString& key, bool fallback) const
{
    const auto it = keys.find(key);
    if (it == keys.end())
        return fallback;
    // The comparison is exact, so "True", "1" or an empty value is false even where the fallback
    // is true; the fallback covers an absent key alone.
    return it->trimmed() == QLatin1String("true");
}

QStringList DesktopEntry::list(const QString& key) const
{
    QStringList out;
    QString item;
    const QString v = value(key);
    for (qsizetype i = 0; i < v.size(); ++i) {
        // The escaped semicolon is taken here, since unescapeValue() knows no "\;" and would leave
        // its backslash in. "a\;b;c;" becomes "a;b" and "c"; the empty item after the last
        // separator is dropped below.
        if (v[i] == QLatin1Char('\\') && i + 1 < v.size() && v[i + 1] == QLatin1Char(';')) {
            item += QLatin1Char(';');
            ++i;
        } else if (v[i] == QLatin1Char(';')) {
            out << item;
            item.clear();
        } else {
            item += v[i];
        }
    }
    out << item;
    QStringList kept;
    for (const QString& s : std::as_const(out))
        if (const QString t = unescapeValue(s).trimmed(); !t.isEmpty())
            kept << t;
    return kept;
}

bool DesktopEntry::shownIn(const QStringList& desktops) const
{
    const auto listed = [&](const QString& key) {
        const QStringList names = list(key);
        for (const QString& d : desktops)
            if (names.contains(d, Qt::CaseInsensitive))
                return true;
        return false;
    };
    // An OnlyShowIn that is present but empty matches no desktop, so the entry is shown nowhere.
    // When both keys name the current desktop, NotShowIn wins.
    if (keys.contains(QStringLiteral("OnlyShowIn")) && !listed(QStringLiteral("OnlyShowIn")))
        return false;
    return !(keys.contains(QStringLiteral("NotShowIn")) && listed(QStringLiteral("NotShowIn")));
}

bool DesktopEntry::inEffect(const QStringList& desktops, const QString& tryExecFound) const
{
    if (hidden() || !boolean(QStringLiteral("X-GNOME-Autostart-enabled"), true) || !shownIn(desktops))
        return false;
    return !(keys.contains(QStringLiteral("TryExec")) && tryExecFound.isEmpty());
}

QString DesktopEntry::icon() const
{
    QString icon = string(QStringLiteral("Icon"));
    if (icon.isEmpty())
        return {};
    if (icon.startsWith(QLatin1Char('/')))
        return QFileInfo(icon).isFile() ? icon : QString();
    if (icon.contains(QLatin1Char('/')))
        return {};
    for (const char* ext : {".png", ".svg", ".xpm"})
        if (icon.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) {
            icon.chop(4);
            break;
        }
    return icon;
}

std::optional<DesktopEntry> parseDesktopEntry(const QString& text, const QString& path)
{
    DesktopEntry e;
    e.path = path;
    QString name = path.section(QLatin1Char('/'), -1);
    if (name.endsWith(QLatin1String(".desktop")))
        name.chop(8);
    e.id = name;
    bool inGroup = false, seenGroup = false;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // A group may appear once; a second "[Desktop Entry]" adds nothing.
            inGroup = !seenGroup && line == QLatin1String("[Desktop Entry]");
            seenGroup = seenGroup || inGroup;
            continue;
        }
        if (!inGroup)
            continue;
        // The first "=" ends the key, so "Exec=env A=1 tool" keeps "env A=1 tool" as its value. A
        // line without one, or with nothing before it, is skipped and does not fail the entry.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (!e.keys.contains(key))
            e.keys.insert(key, line.mid(eq + 1).trimmed());
    }
    if (!seenGroup)
        return std::nullopt;
    return e;
}

std::optional<DesktopEntry> readDesktopEntry(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseDesktopEntry(QString::fromUtf8(f.read(256 * 1024)), path);
}

QString unescapeValue(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar n = value[++i];
            switch (n.unicode()) {
            case 's': out += QLatin1Char(' '); break;
            case 'n': out += QLatin1Char('\n'); break;
            case 't': out += QLatin1Char('\t'); break;
            case 'r': out += QLatin1Char('\r'); break;
            case '\\': out += QLatin1Char('\\'); break;
            default:
                // An unknown escape keeps its backslash: splitDesktopExec() relies on this to find
                // \" and \$ still escaped inside quotes. A lone backslash at the end of the value
                // is copied by the branch below.
                out += QLatin1Char('\\');
                out += n;
                break;
            }
        } else {
            out += value[i];
        }
    }
    return out;
}

// Two layers of escaping are undone in turn: the value's own, then the one inside quotes. Four
// backslashes within quotes in the file thus become two after unescapeValue() and one in the word.
// An unclosed quote runs to the end of the text, and its word is still returned.
QStringList splitDesktopExec(const QString& exec)
{
    const QString s = unescapeValue(exec);
    QStringList words;
    QString word;
    // fieldOnly tells a word made of nothing but field codes from one that is empty on purpose:
    // "tool %U" gives one word, while tool followed by a pair of quotes gives two, the second
    // empty.
    bool inWord = false, quoted = false, fieldOnly = true;
    const auto finish = [&] {
        if (inWord && !(fieldOnly && word.isEmpty()))
            words << word;
        word.clear();
        inWord = false;
        fieldOnly = true;
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < s.size() && QStringLiteral("\"`$\\").contains(s[i + 1])) {
                word += s[++i];
            } else if (c == QLatin1Char('%') && i + 1 < s.size() && s[i + 1] == QLatin1Char('%')) {
                // A literal percent sign is written twice wherever it stands, as launchers
                // expand it before they split the words; a field code has no place in quotes.
                word += QLatin1Char('%');
                ++i;
            } else {
                word += c;
            }
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            finish();
            continue;
        }
        inWord = true;
        if (c == QLatin1Char('"')) {
            quoted = true;
            fieldOnly = false;
            continue;
        }
        // Text next to a field code stays, so "--file=%f" gives "--file=". A single percent sign
        // at the very end has no code after it and is kept as a character.
        if (c == QLatin1Char('%') && i + 1 < s.size()) {
            const QChar n = s[++i];
            if (n == QLatin1Char('%')) {
                word += QLatin1Char('%');
                fieldOnly = false;
            }
            continue; // a field code stands for what a launcher hands over: nothing here
        }
        word += c;
        fieldOnly = false;
    }
    finish();
    return words;
}

QString desktopExecProgram(const QString& exec)
{
    const QStringList words = splitDesktopExec(exec);
    const auto fileName = [](const QString& p) { return p.section(QLatin1Char('/'), -1); };
    qsizetype i = 0;
    if (i < words.size() && fileName(words.at(i)) == QLatin1String("env")) {
        ++i;
        // A word starting with "/" is a path even if it contains "=", so it ends the assignments:
        // "/usr/bin/env LANG=C /opt/a=b/tool" gives "/opt/a=b/tool".
        while (i < words.size() && words.at(i).contains(QLatin1Char('=')) && !words.at(i).startsWith(QLatin1Char('/')))
            ++i;
    }
    return i < words.size() ? words.at(i) : QString();
}

QString findDesktopProgram(const QString& program, const QStringList& searchPath)
{
    if (program.isEmpty())
        return {};
    if (program.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(program);
    if (program.contains(QLatin1Char('/')))
        return {};
    for (const QString& folder : searchPath) {
        const QFileInfo candidate(folder + QLatin1Char('/') + program);
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.filePath();
    }
    return {};
}

// The value is written as given, so any escapes it needs must already be in it. The result ends in
// a newline, added where the text had none.
std::optional<QByteArray> withDesktopKey(const QByteArray& text, const QString& key, const QString& value)
{
    QList<QByteArray> lines = text.split('\n');
    if (text.endsWith('\n'))
        lines.removeLast();
    const QByteArray keyBytes = key.toUtf8();
    const QByteArray line = keyBytes + '=' + value.toUtf8();
    qsizetype header = -1;
    bool inGroup = false, set = false;
    QList<QByteArray> out;
    for (const QByteArray& raw : std::as_const(lines)) {
        const QByteArray t = raw.trimmed();
        if (t.startsWith('[')) {
            inGroup = t == "[Desktop Entry]" && header < 0;
            if (inGroup)
                header = out.size();
            out << raw;
            continue;
        }
        if (inGroup && !t.startsWith('#')) {
            const qsizetype eq = t.indexOf('=');
            if (eq > 0 && t.left(eq).trimmed() == keyBytes) {
                if (!value.isEmpty() && !set)
                    out << line;
                // Raised even when the line is dropped for an empty value, so that nothing is
                // inserted at the end; later lines of the key in the group are dropped as well,
                // leaving at most one. "Name[de]" is a different key and stays when "Name" is set.
                set = true;
                continue;
            }
        }
        out << raw;
    }
    if (header < 0)
        return std::nullopt;
    if (!set && !value.isEmpty())
        out.insert(header + 1, line);
    return out.join('\n') + '\n';
}

QList<DesktopEntryFile> desktopEntryFiles(const QStringList& applicationFolders)
{
    QList<DesktopEntryFile> out;
    QSet<QString> seen;
    for (int folder = 0; folder < applicationFolders.size(); ++folder) {
        const QString root = QDir::cleanPath(applicationFolders.at(folder));
        QStringList paths;
        // Listed with Qt, as this layer makes no system call of its own: names only, no link to a folder entered.
        QDirIterator it(root, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << it.next();
        // The iterator promises no order, and two paths can share an id: "kde-konsole.desktop" and
        // "kde/konsole.desktop" both give "kde-konsole". Sorting makes the winner stable; here it
        // is the first, as "-" sorts before "/".
        paths.sort();
        for (const QString& path : std::as_const(paths)) {
            QString id = path.mid(root.size() + 1);
            id.chop(8);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id))
                continue;
            seen.insert(id);
            out << DesktopEntryFile{id, path, folder};
        }
    }
    return out;
}

} // namespace sz
