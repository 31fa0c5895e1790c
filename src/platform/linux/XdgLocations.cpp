#include "platform/Locations.h"
#include "platform/Defaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <atomic>
#include <mutex>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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
constexpr UserDirKey kUserDirs[] = {{"XDG_DOCUMENTS_DIR", "Documents"}, {"XDG_PICTURES_DIR", "Pictures"}, {"XDG_DOWNLOAD_DIR", "Downloads"},
    {"XDG_DESKTOP_DIR", "Desktop"}, {"XDG_MUSIC_DIR", "Music"}, {"XDG_VIDEOS_DIR", "Videos"}};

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

// The range of the ordinary accounts' ids (login.defs, else Debian's defaults).
std::pair<uid_t, uid_t> ordinaryAccountIds()
{
    uid_t low = 1000, high = 60000;
    QFile defs(QStringLiteral("/etc/login.defs"));
    if (defs.open(QIODevice::ReadOnly | QIODevice::Text)) {
        static const QRegularExpression line(QStringLiteral("^\\s*(UID_MIN|UID_MAX)\\s+(\\d+)\\s*$"));
        while (!defs.atEnd()) {
            const QRegularExpressionMatch m = line.match(QString::fromUtf8(defs.readLine()).trimmed());
            bool ok = false;
            const uint value = m.hasMatch() ? m.captured(2).toUInt(&ok) : 0;
            if (ok)
                (m.captured(1) == QLatin1String("UID_MIN") ? low : high) = uid_t(value);
        }
    }
    return {low, high};
}

} // namespace

QStringList otherUsersHomes(const QString& home)
{
    static std::mutex records; // getpwent walks one list of the process
    const std::lock_guard lock(records);
    const auto [low, high] = ordinaryAccountIds();
    const uid_t self = ::getuid();
    const QStringList own = formsOf(home);
    QStringList out;
    ::setpwent();
    while (const passwd* pw = ::getpwent()) {
        if (pw->pw_uid == self || (pw->pw_uid != 0 && (pw->pw_uid < low || pw->pw_uid > high)) || !pw->pw_dir || pw->pw_dir[0] != '/')
            continue;
        const QString dir = cleanAbsolute(QFile::decodeName(pw->pw_dir));
        // A home that is this user's own, or holds it, tells nothing of anyone else's files.
        bool holdsOwn = false;
        for (const QString& f : formsOf(dir))
            for (const QString& o : own)
                holdsOwn = holdsOwn || isSameOrAbove(f, o);
        if (!holdsOwn)
            out << dir;
    }
    ::endpwent();
    out.removeDuplicates();
    return out;
}

QString otherUsersFolder(const QString& folder, const QStringList& otherHomes)
{
    const QStringList forms = formsOf(folder);
    for (const QString& h : otherHomes)
        for (const QString& hf : formsOf(h))
            for (const QString& f : forms)
                if (isSameOrAbove(f, hf) || isSameOrAbove(hf, f))
                    return h;
    // A folder that belongs to another user; root's folders are the machine's shared places
    // (/var/tmp), no one's own.
    struct stat st {};
    if (::stat(QFile::encodeName(forms.last()).constData(), &st) == 0 && st.st_uid != ::getuid() && st.st_uid != 0)
        return forms.last();
    return {};
}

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

namespace {

// Whether `a` and `b` share a folder (one is the other or lies inside it), on their forms.
bool shareAFolder(const QStringList& a, const QStringList& b)
{
    for (const QString& x : a)
        for (const QString& y : b)
            if (isSameOrAbove(x, y) || isSameOrAbove(y, x))
                return true;
    return false;
}

// Where `path` really lies, when a link on its way leads elsewhere; empty otherwise.
QString realIfElsewhere(const QString& path)
{
    const QStringList forms = formsOf(path);
    return forms.size() > 1 ? forms.last() : QString();
}

// One of the user's base folders while they are chosen.
struct Base {
    const char* variable;
    QString fallback;
    QString value;  // the variable's value when it is an absolute path, cleaned
    QString chosen; // set once judged
};

} // namespace

XdgLocations::XdgLocations(const QString& homeOverride, const std::optional<QStringList>& otherHomes)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    m_home = cleanAbsolute(homeOverride.isEmpty() ? Defaults::homeDirectory() : homeOverride);
    const QStringList otherPeople = otherHomes ? *otherHomes : otherUsersHomes(m_home);
    auto valueOf = [&](const char* name) {
        const QString v = env.value(QString::fromLatin1(name));
        return v.startsWith(QLatin1Char('/')) ? cleanAbsolute(v) : QString();
    };
    // Judged in this order: a folder that shares one with a folder chosen before it gives way,
    // so of a cache folder set inside the config folder it is the cache folder that is not used.
    Base bases[] = {
        {"XDG_CONFIG_HOME", m_home + QStringLiteral("/.config"), valueOf("XDG_CONFIG_HOME"), {}},
        {"XDG_DATA_HOME", m_home + QStringLiteral("/.local/share"), valueOf("XDG_DATA_HOME"), {}},
        {"XDG_STATE_HOME", m_home + QStringLiteral("/.local/state"), valueOf("XDG_STATE_HOME"), {}},
        {"XDG_CACHE_HOME", m_home + QStringLiteral("/.cache"), valueOf("XDG_CACHE_HOME"), {}},
    };
    Base& config = bases[0];

    // ~/.local holds the data and state defaults and the user's own programs and libraries
    // (~/.local/bin, ~/.local/lib), which no clean-up of a base folder may reach.
    const QString dotLocal = m_home + QStringLiteral("/.local");
    // The folder `folder` shares a folder with, of every other base folder's default, those chosen
    // before it and ~/.local; empty when none.
    auto sharedWith = [&](const QString& folder, const Base* self, const QStringList& chosenBefore) -> QString {
        const QStringList forms = formsOf(folder);
        for (const Base& other : bases)
            if (&other != self && shareAFolder(forms, formsOf(other.fallback)))
                return other.fallback;
        for (const QString& c : chosenBefore)
            if (shareAFolder(forms, formsOf(c)))
                return c;
        if (shareAFolder(forms, formsOf(dotLocal)))
            return dotLocal;
        return {};
    };
    auto variableOf = [&](const char* name) { return env.value(QString::fromLatin1(name)); };

    // The config folder first: its user-dirs.dirs places the user folders the others are judged
    // by. One that holds a user folder is known only once they are read, and then read again.
    config.chosen = config.fallback;
    if (!config.value.isEmpty() && config.value != config.fallback) {
        if (holdsUserFiles(config.value, m_home, {}))
            m_ignored.append({QString::fromLatin1(config.variable), variableOf(config.variable), config.fallback});
        else if (const QString theirs = otherUsersFolder(config.value, otherPeople); !theirs.isEmpty())
            m_ignored.append({QString::fromLatin1(config.variable), variableOf(config.variable), config.fallback, {}, {}, theirs});
        else if (const QString other = sharedWith(config.value, &config, {}); !other.isEmpty())
            m_ignored.append({QString::fromLatin1(config.variable), variableOf(config.variable), config.fallback, other});
        else
            config.chosen = config.value;
    }
    QStringList userFolders = userFoldersIn(config.chosen, m_home);
    if (config.chosen != config.fallback && holdsUserFiles(config.chosen, m_home, userFolders)) {
        m_ignored.append({QString::fromLatin1(config.variable), variableOf(config.variable), config.fallback});
        config.chosen = config.fallback;
        userFolders = userFoldersIn(config.chosen, m_home);
    }
    QStringList chosen{config.chosen};
    for (Base& b : bases) {
        if (&b == &config)
            continue;
        b.chosen = b.fallback;
        if (!b.value.isEmpty() && b.value != b.fallback) {
            if (holdsUserFiles(b.value, m_home, userFolders))
                m_ignored.append({QString::fromLatin1(b.variable), variableOf(b.variable), b.fallback});
            else if (const QString theirs = otherUsersFolder(b.value, otherPeople); !theirs.isEmpty())
                m_ignored.append({QString::fromLatin1(b.variable), variableOf(b.variable), b.fallback, {}, {}, theirs});
            else if (const QString other = sharedWith(b.value, &b, chosen); !other.isEmpty())
                m_ignored.append({QString::fromLatin1(b.variable), variableOf(b.variable), b.fallback, other});
            else
                b.chosen = b.value;
        }
        chosen << b.chosen;
    }

    // A default in use is judged where it really lies: one that a link leads into the user's own
    // files or into another base folder is no place for its data, and nothing can stand in for it.
    for (Base& b : bases) {
        if (b.chosen != b.fallback)
            continue;
        const QString real = realIfElsewhere(b.fallback);
        QStringList others;
        for (const Base& other : bases)
            if (&other != &b)
                others << other.chosen << other.fallback;
        // The data and state defaults lie in ~/.local as written; the others do not.
        if (!b.fallback.startsWith(dotLocal + QLatin1Char('/')))
            others << dotLocal;
        others.removeDuplicates();
        if (holdsUserFiles(b.fallback, m_home, userFolders)) {
            m_ignored.append({QString::fromLatin1(b.variable), b.fallback, QString(), QString(), real});
            continue;
        }
        if (const QString theirs = otherUsersFolder(b.fallback, otherPeople); !theirs.isEmpty()) {
            m_ignored.append({QString::fromLatin1(b.variable), b.fallback, QString(), QString(), real, theirs});
            continue;
        }
        if (real.isEmpty())
            continue;
        QString other;
        for (const QString& o : std::as_const(others))
            if (other.isEmpty() && shareAFolder({real}, formsOf(o)))
                other = o;
        if (!other.isEmpty())
            m_ignored.append({QString::fromLatin1(b.variable), b.fallback, QString(), other, real});
    }
    m_config = config.chosen;
    m_data = bases[1].chosen;
    m_state = bases[2].chosen;
    m_cache = bases[3].chosen;

    // The temporary folder: its default is the system's, shared by every user and judged by no
    // one of them; a value is judged as the user's base folders are.
    m_temp = QStringLiteral("/tmp");
    const QString temp = valueOf("TMPDIR");
    if (!temp.isEmpty() && temp != m_temp) {
        if (holdsUserFiles(temp, m_home, userFolders))
            m_ignored.append({QStringLiteral("TMPDIR"), variableOf("TMPDIR"), m_temp});
        else if (const QString theirs = otherUsersFolder(temp, otherPeople); !theirs.isEmpty())
            m_ignored.append({QStringLiteral("TMPDIR"), variableOf("TMPDIR"), m_temp, {}, {}, theirs});
        else if (const QString other = sharedWith(temp, nullptr, chosen); !other.isEmpty())
            m_ignored.append({QStringLiteral("TMPDIR"), variableOf("TMPDIR"), m_temp, other});
        else
            m_temp = temp;
    }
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
    for (const QString& d :
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("XDG_DATA_DIRS")).split(QLatin1Char(':'), Qt::SkipEmptyParts))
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
