/*
 * Ties running processes and desktop files to autostart entries. An entry id is escaped the way
 * systemd does it, and the result is compared with the parts of a control group path to tell
 * whether the entry started the process. Separately, the desktop files of the system and user
 * folders are merged into one list with one entry per id.
 */
#include "tools/services/Autostart.h"

#include <QDir>

#include <map>

namespace sz::services {

QString systemdEscape(const QString& text)
{
    QString out;
    const QByteArray bytes = text.toUtf8();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '_'
            || (c == '.' && i > 0);
        // Works on UTF-8 bytes, so "é" becomes \xc3\xa9, and a "-" becomes \x2d, which keeps it
        // apart from the "-" that stands for "/". The uchar cast keeps bytes from 0x80 up from
        // turning negative where char is signed.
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
    // Drops the six characters of ".scope"; "app-foo-123.scope" leaves app, foo and 123.
    const QStringList parts = unit.chopped(6).split(QLatin1Char('-'));
    if (parts.size() != 3 && parts.size() != 4)
        return false;
    for (const QString& p : parts)
        if (p.isEmpty())
            return false;
    // The id is second from the end in both forms, so an optional launcher part before it does not
    // matter.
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
        // Components up to and including the user manager are passed over, so a matching unit name
        // higher in the path does not count.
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
            // System folders keep the first entry found for an id; the user folder is scanned last
            // and overwrites. A file that yields no entry was skipped above, so it displaces
            // nothing.
            if (replace || byId.find(e->id) == byId.end())
                byId[e->id] = *e;
        }
    };
    for (const QString& f : systemFolders)
        scan(f, false);
    if (!userFolder.isEmpty())
        scan(userFolder, true);
    QList<DesktopEntry> out;
    // The map is ordered by its key, which gives the sorting by id.
    for (auto& [id, e] : byId)
        out << e;
    return out;
}

} // namespace sz::services
