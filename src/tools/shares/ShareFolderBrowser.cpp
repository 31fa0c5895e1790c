#include "tools/shares/ShareFolderBrowser.h"

#include "platform/MainThread.h"

#include <QCollator>
#include <QDir>
#include <QFile>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz::shares {

ShareFolderBrowser::ShareFolderBrowser(QObject* parent) : QObject(parent) {}

ShareFolderBrowser::~ShareFolderBrowser() = default;

std::optional<QStringList> ShareFolderBrowser::listFolders(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return std::nullopt;
    }
    QStringList out;
    while (dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.')
            continue; // "." and "..", and hidden folders
        struct stat st {};
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
            out.append(QFile::decodeName(e->d_name));
    }
    ::closedir(d);
    QCollator c;
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(out.begin(), out.end(), [&c](const QString& a, const QString& b) { return c.compare(a, b) < 0; });
    return out;
}

void ShareFolderBrowser::open(const QString& path)
{
    const QString clean = QDir::cleanPath(path.isEmpty() ? QStringLiteral("/") : path);
    const quint64 run = ++m_run;
    m_folder = clean;
    m_loading = true;
    emit listingChanged();
    QPointer<ShareFolderBrowser> self(this);
    // A listing of its own that nobody waits for: a share that hangs keeps only this thread,
    // and its late answer is dropped by the run token.
    std::thread([self, run, clean] {
        const std::optional<QStringList> folders = listFolders(clean);
        MainThread::post([self, run, folders] {
            if (!self || self->m_run != run)
                return;
            self->m_folders = folders.value_or(QStringList());
            self->m_readable = folders.has_value();
            self->m_loading = false;
            emit self->listingChanged();
        });
    }).detach();
}

void ShareFolderBrowser::up()
{
    if (m_folder == QLatin1String("/"))
        return;
    const int slash = m_folder.lastIndexOf(QLatin1Char('/'));
    open(slash <= 0 ? QStringLiteral("/") : m_folder.left(slash));
}

QString ShareFolderBrowser::childPath(const QString& name) const
{
    return m_folder == QLatin1String("/") ? QString(QLatin1Char('/') + name) : QString(m_folder + QLatin1Char('/') + name);
}

} // namespace sz::shares
