#include "tools/services/Autostart.h"

#include <QDir>
#include <QFile>

#include <map>

namespace sz::services {

bool DesktopEntry::boolean(const QString& key, bool fallback) const
{
    const auto it = keys.find(key);
    if (it == keys.end())
        return fallback;
    return it->trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

bool DesktopEntry::inEffect(const QStringList& desktops, const QString& tryExecFound) const
{
    if (boolean(QStringLiteral("Hidden"), false))
        return false;
    if (!boolean(QStringLiteral("X-GNOME-Autostart-enabled"), true))
        return false;
    const auto listed = [&](const QString& key) {
        const QStringList names = value(key).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& d : desktops)
            if (names.contains(d, Qt::CaseInsensitive))
                return true;
        return false;
    };
    if (keys.contains(QStringLiteral("OnlyShowIn")) && !listed(QStringLiteral("OnlyShowIn")))
        return false;
    if (keys.contains(QStringLiteral("NotShowIn")) && listed(QStringLiteral("NotShowIn")))
        return false;
    if (keys.contains(QStringLiteral("TryExec")) && tryExecFound.isEmpty())
        return false;
    return true;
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
            inGroup = line == QLatin1String("[Desktop Entry]");
            seenGroup = seenGroup || inGroup;
            continue;
        }
        if (!inGroup)
            continue;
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
            default: out += QLatin1Char('\\'); out += n; break;
            }
        } else {
            out += value[i];
        }
    }
    return out;
}

QStringList splitDesktopExec(const QString& exec)
{
    const QString s = unescapeValue(exec);
    QStringList words;
    QString word;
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
            } else if (c == QLatin1Char('\\') && i + 1 < s.size()
                       && QStringLiteral("\"`$\\").contains(s[i + 1])) {
                word += s[++i];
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
        if (c == QLatin1Char('%') && i + 1 < s.size()) {
            const QChar n = s[++i];
            if (n == QLatin1Char('%')) {
                word += QLatin1Char('%');
                fieldOnly = false;
            }
            continue; // a field code stands for nothing at login
        }
        word += c;
        fieldOnly = false;
    }
    finish();
    return words;
}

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

QString systemdEscape(const QString& text)
{
    QString out;
    const QByteArray bytes = text.toUtf8();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '_'
            || (c == '.' && i > 0);
        if (c == '/')
            out += QLatin1Char('-');
        else if (plain)
            out += QLatin1Char(c);
        else
            out += QStringLiteral("\\x") + QString::number(uchar(c), 16).rightJustified(2, QLatin1Char('0'));
    }
    return out;
}

QString autostartUnitName(const QString& entryId)
{
    return QStringLiteral("app-") + systemdEscape(entryId) + QStringLiteral("@autostart.service");
}

namespace {

// "app-<id>-<random>.scope" or "app-<launcher>-<id>-<random>.scope". An escaped id holds no "-"
// (systemd writes it as \x2d), so the parts split at "-" without doubt.
bool isScopeOfEntry(const QString& unit, const QString& escapedId)
{
    if (!unit.startsWith(QLatin1String("app-")) || !unit.endsWith(QLatin1String(".scope")))
        return false;
    const QStringList parts = unit.chopped(6).split(QLatin1Char('-'));
    if (parts.size() != 3 && parts.size() != 4)
        return false;
    for (const QString& p : parts)
        if (p.isEmpty())
            return false;
    return parts[parts.size() - 2] == escapedId;
}

bool isUserManager(const QString& component)
{
    if (!component.startsWith(QLatin1String("user@")) || !component.endsWith(QLatin1String(".service")))
        return false;
    bool ok = false;
    component.mid(5, component.size() - 5 - 8).toUInt(&ok);
    return ok;
}

} // namespace

bool controlGroupStartedByEntry(const QString& controlGroup, const QString& entryId)
{
    if (entryId.isEmpty() || !controlGroup.startsWith(QLatin1Char('/')))
        return false;
    const QString escaped = systemdEscape(entryId);
    const QString unit = autostartUnitName(entryId);
    bool underUserManager = false;
    for (const QString& c : controlGroup.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!underUserManager) {
            underUserManager = isUserManager(c);
            continue;
        }
        if (c == unit || isScopeOfEntry(c, escaped))
            return true;
    }
    return false;
}

QList<DesktopEntry> effectiveAutostartEntries(const QString& userFolder, const QStringList& systemFolders)
{
    std::map<QString, DesktopEntry> byId;
    const auto scan = [&](const QString& folder, bool replace) {
        const QStringList names = QDir(folder).entryList({QStringLiteral("*.desktop")}, QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString& name : names) {
            auto e = readDesktopEntry(folder + QLatin1Char('/') + name);
            if (!e)
                continue;
            if (replace || byId.find(e->id) == byId.end())
                byId[e->id] = *e;
        }
    };
    for (const QString& f : systemFolders)
        scan(f, false);
    if (!userFolder.isEmpty())
        scan(userFolder, true);
    QList<DesktopEntry> out;
    for (auto& [id, e] : byId)
        out << e;
    return out;
}

} // namespace sz::services
