#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace sz {

class ProcessRunner;
class RunningApps;

// One running application that keeps a dropped item open.
struct ZirezuvProcessBlocker {
    qint32 processIdentifier = 0;
    QString name;
    friend bool operator==(const ZirezuvProcessBlocker&, const ZirezuvProcessBlocker&) = default;
};

struct BlockerInspection {
    QList<ZirezuvProcessBlocker> blockers;
    bool ran = false; // lsof could be started (for every URL)
};

namespace blockers {

// Whether a process identifier belongs to a running application (never true for this process).
using IsRunningApplication = std::function<bool(qint32 pid)>;

// The arguments of the lsof call for one path: field output with the process identifier,
// command name and file name; "+D" (everything below) for a path inside the volumes folders,
// "--" otherwise.
QStringList lsofArguments(const QString& path);

// Reads lsof's field output. A "p" line starts a process (an identifier that is not a 32-bit
// decimal number makes the following "n" lines count for nothing); a "c" line names it; each
// "n" line of a running application other than this process adds a blocker named by the last
// "c" line since the previous "n" line, else by the open path. Output that is not valid UTF-8
// counts as empty.
QList<ZirezuvProcessBlocker> parseLsofOutput(const QByteArray& output, qint32 ownPid, const IsRunningApplication& isApp);

// lsof on one URL (blocking).
BlockerInspection processBlockers(const QUrl& url, ProcessRunner& runner, const IsRunningApplication& isApp, qint32 ownPid);
// lsof on every URL in order; the first that cannot run makes the whole inspection fail.
// The blockers are joined, keeping the first of each process identifier.
BlockerInspection inspectBlockers(const QList<QUrl>& urls, ProcessRunner& runner, const IsRunningApplication& isApp, qint32 ownPid);
// The same with the machine's runner and running applications.
BlockerInspection inspectBlockers(const QList<QUrl>& urls);

// Where lsof is; empty when it is not installed.
QString lsofPath();

} // namespace blockers
} // namespace sz
