#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace sz {

// One process of a running application, as a scan saw it.
struct RunningProcess {
    qint32 pid = 0;
    quint64 startTime = 0; // clock ticks after boot; 0 when unknown
    friend bool operator==(const RunningProcess&, const RunningProcess&) = default;
};

// One running application of the user's session.
struct RunningApplication {
    qint32 pid = 0;
    QString name;           // the process's name, as the process table gives it
    QString identifier;     // the flatpak or snap identifier, or the desktop entry's id; may be empty
    QString bundlePath;     // the folder the application is installed in (not a shared bin folder); may be empty
    QString executablePath; // may be empty
    quint64 startTime = 0;  // when the process started (clock ticks after boot); 0 when unknown
    // Its identity texts, lowercased: name, identifier, bundle folder name and executable name.
    QStringList identityTexts() const;
};

class RunningApplicationList {
public:
    virtual ~RunningApplicationList() = default;
    virtual QList<RunningApplication> applications() const = 0;
    // The standard quit request, never a forced kill, to that process while its number still
    // names it. False when the process is gone, its number names a later one, or it is not ours.
    virtual bool requestQuit(const RunningProcess& process) = 0;
};

// The user's graphical applications (ProcessTable::isGraphicalApplication) from the process table.
class ProcRunningApplicationList final : public RunningApplicationList {
public:
    // `home` is the user's home folder (the process's own when empty).
    explicit ProcRunningApplicationList(QString procRoot = QStringLiteral("/proc"), QString home = {})
        : m_proc(std::move(procRoot)),
          m_home(std::move(home))
    {
    }
    QList<RunningApplication> applications() const override;
    bool requestQuit(const RunningProcess& process) override;

private:
    QString m_proc;
    QString m_home;
};

// Which running application holds an entry.
//
// The owner check: the path lies in an application's install folder, or one of its components is
// exactly the application's identifier or name. Then the table of known applications: a row fits
// when the entry's path and name hold the row's word as a whole word (so "gmail" is not "mail") and
// a running application is that row's program: one of its identity texts equals the row's word,
// its name or one of its program names exactly. Never a substring match either way.
//
// `placeNames` are the catalogue's names of the places the entry is, lies in or holds (a cache
// folder that holds Firefox's cache is Firefox's, whatever the folder is called); their words
// count as the entry's own.
struct RunningAppMatch {
    QString name;                    // the application's one name: the table's for a program it knows, else the process's
    QList<RunningProcess> processes; // the processes of that application
};

// The folder an executable is installed in, taken as its application's own folder (whose
// contents it holds): nothing for a folder of loose programs (the shared bin folders, a temporary
// folder, ~/bin, ~/.local/bin), nor for the home folder or a folder above it, which hold far more
// than one application: a program started from there would otherwise hold every cache of the user.
std::optional<QString> applicationFolderOf(const QString& executablePath, const QString& homePath);

std::optional<RunningAppMatch> owningApplication(const QString& path, const QList<RunningApplication>& apps);
std::optional<RunningAppMatch> runningAppFor(
    const QString& path, const QString& name, const QList<RunningApplication>& apps, const QStringList& placeNames = {});

// The processes to ask to quit: those recorded with the entries whose application is named in
// `names`, still running as the same process (the same number and the same start, so a number
// that another program has taken over since is left alone).
QList<RunningProcess> processesToQuit(
    const QStringList& names, const QList<QPair<QString, QList<RunningProcess>>>& recorded, const QList<RunningApplication>& apps);

} // namespace sz
