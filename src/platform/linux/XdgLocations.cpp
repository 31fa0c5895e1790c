#include "platform/Locations.h"

#include <QDir>
#include <QFile>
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

// An XDG variable counts only when it holds an absolute path (the base directory rules).
QString xdgOr(const QProcessEnvironment& env, const char* name, const QString& fallback)
{
    const QString v = env.value(QString::fromLatin1(name));
    if (v.startsWith(QLatin1Char('/')))
        return cleanAbsolute(v);
    return fallback;
}

std::atomic<Locations*> g_override{nullptr};

} // namespace

XdgLocations::XdgLocations(const QString& homeOverride)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    m_home = cleanAbsolute(homeOverride.isEmpty() ? QDir::homePath() : homeOverride);
    m_cache = xdgOr(env, "XDG_CACHE_HOME", m_home + QStringLiteral("/.cache"));
    m_config = xdgOr(env, "XDG_CONFIG_HOME", m_home + QStringLiteral("/.config"));
    m_data = xdgOr(env, "XDG_DATA_HOME", m_home + QStringLiteral("/.local/share"));
    m_state = xdgOr(env, "XDG_STATE_HOME", m_home + QStringLiteral("/.local/state"));
    m_temp = xdgOr(env, "TMPDIR", QStringLiteral("/tmp"));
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

// The folder named by `key` in the user's user-dirs.dirs ("$HOME/…" or an absolute path),
// else the home folder's folder of that name.
QString XdgLocations::userDir(const char* key, const QString& fallbackName) const
{
    QFile file(m_config + QStringLiteral("/user-dirs.dirs"));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QRegularExpression line(QStringLiteral("^\\s*%1\\s*=\\s*\"([^\"]*)\"\\s*$").arg(QString::fromLatin1(key)));
        while (!file.atEnd()) {
            const QString text = QString::fromUtf8(file.readLine()).trimmed();
            const QRegularExpressionMatch m = line.match(text);
            if (!m.hasMatch())
                continue;
            QString value = m.captured(1);
            if (value.startsWith(QLatin1String("$HOME")))
                value = m_home + value.mid(5);
            if (value.startsWith(QLatin1Char('/')) && cleanAbsolute(value) != m_home)
                return cleanAbsolute(value);
        }
    }
    return m_home + QLatin1Char('/') + fallbackName;
}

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
