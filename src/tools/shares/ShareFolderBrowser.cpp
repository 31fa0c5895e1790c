#include "tools/shares/ShareFolderBrowser.h"

#include "platform/MainThread.h"
#include "platform/ProcessRunner.h"

#include <QCollator>
#include <QDir>
#include <QFile>

#include <QThreadPool>

#include <algorithm>

namespace sz::shares {

ShareFolderBrowser::ShareFolderBrowser(QObject* parent) : QObject(parent) {}

ShareFolderBrowser::~ShareFolderBrowser() = default;

std::optional<QStringList> ShareFolderBrowser::listFolders(const QString& path, ProcessRunner& runner)
{
    // Absolute only: find would take a name that starts with "-" for an expression.
    if (!path.startsWith(QLatin1Char('/')))
        return std::nullopt;
    // Read by a child process: a share that stops answering holds only that child, which the
    // runner ends at its time-out, never a thread of ours. -P follows no link, and each name
    // ends with a NUL, so any name a file system allows comes back whole.
    ProcessRunner::Options o;
    o.timeout = kListingTimeout;
    const ProcessResult r = runner.run(QStringLiteral("find"),
        {QStringLiteral("-P"), path, QStringLiteral("-mindepth"), QStringLiteral("1"), QStringLiteral("-maxdepth"), QStringLiteral("1"),
            QStringLiteral("-type"), QStringLiteral("d"), QStringLiteral("-printf"), QStringLiteral("%f\\0")},
        o);
    if (!r.exitedNormally)
        return std::nullopt;
    QStringList out;
    for (const QByteArray& name : r.standardOutput.split('\0')) {
        if (name.isEmpty() || name.startsWith('.'))
            continue; // the end of the list, and hidden folders
        out.append(QFile::decodeName(name));
    }
    // find also fails for one unreadable sub-folder; the folder itself is unreadable only when it
    // listed nothing and said why.
    if (r.exitCode != 0 && out.isEmpty())
        return std::nullopt;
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
    // On the shared pool, whose thread the listing's time-out frees; a late answer is dropped by
    // the run token.
    ProcessRunner* runner = m_runner ? m_runner : &ProcessRunner::shared();
    QThreadPool::globalInstance()->start([self, run, clean, runner] {
        const std::optional<QStringList> folders = listFolders(clean, *runner);
        MainThread::post([self, run, folders] {
            if (!self || self->m_run != run)
                return;
            self->m_folders = folders.value_or(QStringList());
            self->m_readable = folders.has_value();
            self->m_loading = false;
            emit self->listingChanged();
        });
    });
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
