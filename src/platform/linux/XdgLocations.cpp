#include "platform/Locations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <atomic>

namespace sz {

namespace {

QString cleanAbsolute(const QString& value)
{
    QString v = QDir::cleanPath(value);
    while (v.size() > 1 && v.endsWith(QLatin1Char('/')))
        v.chop(1);
    return v;
}

// `folder` is "/", `path` itself or a folder above it.
bool isSameOrAbove(const QString& folder, const QString& path)
{
    if (folder.isEmpty() || path.isEmpty())
        return false;
    return folder == QLatin1String("/") || path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// The forms a path is judged by: as written, and where it really lies when it exists.
QStringList formsOf(const QString& path)
{
    QStringList out{cleanAbsolute(path)};
    const QString real = QFileInfo(path).canonicalFilePath();
    if (!real.isEmpty() && real != out.first())
        out << real;
    return out;
}

// The user folders' keys in user-dirs.dirs, and the folder of the home that stands in for each.
struct UserDirKey {
    const char* key;
    const char* fallbackName;
};
constexpr UserDirKey kUserDirs[] = {{"XDG_DOCUMENTS_DIR", "Documents"}, {"XDG_PICTURES_DIR", "Pictures"},
    {"XDG_DOWNLOAD_DIR", "Downloads"}, {"XDG_DESKTOP_DIR", "Desktop"}, {"XDG_MUSIC_DIR", "Music"}, {"XDG_VIDEOS_DIR", "Videos"}};

// The folders user-dirs.dirs in `config` names ("$HOME/…" or an absolute path), by key, the
// first line of each key that counts. A folder that is "/", the home folder or above it means
// "none" (xdg-user-dirs writes "$HOME/" for a folder the user turned off): the default stays.
QHash<QString, QString> readUserDirs(const QString& config, const QString& home)
{
    QHash<QString, QString> out;
    QFile file(config + QStringLiteral("/user-dirs.dirs"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    static const QRegularExpression line(QStringLiteral("^\\s*(XDG_[A-Z]+_DIR)\\s*=\\s*\"([^\"]*)\"\\s*$"));
    while (!file.atEnd()) {
        const QRegularExpressionMatch m = line.match(QString::fromUtf8(file.readLine()).trimmed());
        if (!m.hasMatch() || out.contains(m.captured(1)))
            continue;
        QString value = m.captured(2);
        if (value.startsWith(QLatin1String("$HOME")))
            value = home + value.mid(5);
        if (value.startsWith(QLatin1Char('/')) && !isSameOrAbove(cleanAbsolute(value), home))
            out.insert(m.captured(1), cleanAbsolute(value));
    }
    return out;
}

QStringList userFoldersIn(const QString& config, const QString& home)
{
    const QHash<QString, QString> dirs = readUserDirs(config, home);
    QStringList out;
    for (const UserDirKey& k : kUserDirs)
        out << dirs.value(QString::fromLatin1(k.key), home + QLatin1Char('/') + QLatin1String(k.fallbackName));
    return out;
}

std::atomic<Locations*> g_override{nullptr};

} // namespace

bool holdsUserFiles(const QString& folder, const QString& home, const QStringList& userFolders)
{
    QStringList inside;
    for (const QString& p : QStringList{home} + userFolders)
        if (!p.isEmpty())
            inside << formsOf(p);
    for (const QString& f : formsOf(folder))
        for (const QString& p : std::as_const(inside))
            if (isSameOrAbove(f, p))
                return true;
    return false;
}

XdgLocations::XdgLocations(const QString& homeOverride)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    m_home = cleanAbsolute(homeOverride.isEmpty() ? QDir::homePath() : homeOverride);
    // A variable counts only when it holds an absolute path (the base directory rules), and then
    // only when no clean-up below it could reach the user's own files.
    auto choose = [&](const char* name, const QString& fallback, const QStringList& userFolders) {
        const QString v = env.value(QString::fromLatin1(name));
        if (!v.startsWith(QLatin1Char('/')))
            return fallback;
        const QString clean = cleanAbsolute(v);
        if (clean == fallback || !holdsUserFiles(clean, m_home, userFolders))
            return clean;
        m_ignored.append({QString::fromLatin1(name), v, fallback});
        return fallback;
    };
    // The config folder first: its user-dirs.dirs places the user folders the others are judged
    // by. One that holds a user folder is known only once they are read, and then read again.
    const QString defaultConfig = m_home + QStringLiteral("/.config");
    m_config = choose("XDG_CONFIG_HOME", defaultConfig, {});
    QStringList userFolders = userFoldersIn(m_config, m_home);
    if (m_config != defaultConfig && holdsUserFiles(m_config, m_home, userFolders)) {
        m_ignored.append({QStringLiteral("XDG_CONFIG_HOME"), env.value(QStringLiteral("XDG_CONFIG_HOME")), defaultConfig});
        m_config = defaultConfig;
        userFolders = userFoldersIn(m_config, m_home);
    }
    m_cache = choose("XDG_CACHE_HOME", m_home + QStringLiteral("/.cache"), userFolders);
    m_data = choose("XDG_DATA_HOME", m_home + QStringLiteral("/.local/share"), userFolders);
    m_state = choose("XDG_STATE_HOME", m_home + QStringLiteral("/.local/state"), userFolders);
    m_temp = choose("TMPDIR", QStringLiteral("/tmp"), userFolders);
}

std::optional<QString> XdgLocations::environment(const QString& name) const
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(name))
        return std::nullopt;
    return env.value(name);
}

QStringList XdgLocations::systemDataDirs() const
{
    QStringList out;
    for (const QString& d : QProcessEnvironment::systemEnvironment().value(QStringLiteral("XDG_DATA_DIRS")).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (d.startsWith(QLatin1Char('/')))
            out << cleanAbsolute(d);
    if (out.isEmpty())
        return Locations::systemDataDirs();
    out.removeDuplicates();
    return out;
}

// The folder named by `key` in the user's user-dirs.dirs, else the home folder's folder of that
// name. Read at each call: the user may move a folder while the program runs.
QString XdgLocations::userDir(const char* key, const QString& fallbackName) const
{
    return readUserDirs(m_config, m_home).value(QString::fromLatin1(key), m_home + QLatin1Char('/') + fallbackName);
}

QStringList XdgLocations::userFolders() const { return userFoldersIn(m_config, m_home); }

QString XdgLocations::downloadsDir() const { return userDir("XDG_DOWNLOAD_DIR", QStringLiteral("Downloads")); }
QString XdgLocations::desktopDir() const { return userDir("XDG_DESKTOP_DIR", QStringLiteral("Desktop")); }
QString XdgLocations::documentsDir() const { return userDir("XDG_DOCUMENTS_DIR", QStringLiteral("Documents")); }
QString XdgLocations::picturesDir() const { return userDir("XDG_PICTURES_DIR", QStringLiteral("Pictures")); }
QString XdgLocations::videosDir() const { return userDir("XDG_VIDEOS_DIR", QStringLiteral("Videos")); }
QString XdgLocations::musicDir() const { return userDir("XDG_MUSIC_DIR", QStringLiteral("Music")); }

Locations& XdgLocations::shared()
{
    if (Locations* l = g_override.load(std::memory_order_acquire))
        return *l;
    static XdgLocations current;
    return current;
}

void XdgLocations::setShared(Locations* locations) { g_override.store(locations, std::memory_order_release); }

} // namespace sz
