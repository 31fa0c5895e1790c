#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace sz::maintenance {

// The eight tasks, in the order every list of them follows. The raw value is the case name.
enum class MaintenanceTaskType : int {
    purgeableSpace,
    periodicScripts,
    reindexSpotlight,
    speedUpMail,
    rebuildLaunchServices,
    timeMachineSnapshots,
    flushDNSCache,
    resetLaunchpad,
};
inline constexpr int kTaskTypeCount = 8;
const QList<MaintenanceTaskType>& allTaskTypes();
QString rawValue(MaintenanceTaskType type);
// Exact, case-sensitive match; nothing for any other text.
std::optional<MaintenanceTaskType> typeFromRawValue(const QString& raw);

enum class TaskSpeed : int { fast, slow, verySlow };
TaskSpeed speedOf(MaintenanceTaskType type);
QString titleKey(MaintenanceTaskType type);
QString descriptionKey(MaintenanceTaskType type);
QString title(MaintenanceTaskType type); // localised
QString taskDescription(MaintenanceTaskType type);
QString speedLabel(MaintenanceTaskType type);
QColor speedColor(MaintenanceTaskType type);
QString symbolName(MaintenanceTaskType type); // the row's icon
// The tasks that run together in the administrator batch.
bool runsInPrivilegedBatch(MaintenanceTaskType type);
// Whether the task stands for anything on this system. Purgeable space, the mail index, local
// backup snapshots and the launcher's icon database have no counterpart here: they are never
// listed, so no row offers what can never run.
bool hasCounterpartHere(MaintenanceTaskType type);

// The state of one task; five kinds carry a text (reason, result or error). A completed task
// also tells how many things it took away (the stale records a rebuild dropped); a task that
// removes nothing (a cache flush, a reindex, the periodic scripts) tells 0.
struct MaintenanceTaskStatus {
    enum class Kind : int { needsAttention, skipped, unavailable, completed, failed, unchecked, scanning, good, executing };
    Kind kind = Kind::unchecked;
    QString text;
    int removed = 0;

    static MaintenanceTaskStatus needsAttention(QString reason) { return {Kind::needsAttention, std::move(reason), 0, {}}; }
    static MaintenanceTaskStatus skipped(QString reason) { return {Kind::skipped, std::move(reason), 0, {}}; }
    static MaintenanceTaskStatus unavailable(QString reason) { return {Kind::unavailable, std::move(reason), 0, {}}; }
    static MaintenanceTaskStatus completed(QString result, int removed = 0) { return {Kind::completed, std::move(result), removed, {}}; }
    static MaintenanceTaskStatus failed(QString error) { return {Kind::failed, std::move(error), 0, {}}; }
    static MaintenanceTaskStatus of(Kind k) { return {k, {}, 0, {}}; }
    // A status whose text comes from the string tables: `words` looks it up again, so the text
    // follows a switch of the interface language. A text from elsewhere (a tool's own message)
    // has no words and stays as it came.
    static MaintenanceTaskStatus worded(Kind k, std::function<QString()> words, int removed = 0)
    {
        QString text = words();
        return {k, std::move(text), removed, std::move(words)};
    }
    void reword()
    {
        if (words)
            text = words();
    }
    std::function<QString()> words;
    bool carriesText() const { return int(kind) <= int(Kind::failed); }
    friend bool operator==(const MaintenanceTaskStatus& a, const MaintenanceTaskStatus& b)
    {
        return a.kind == b.kind && (!a.carriesText() || a.text == b.text) && a.removed == b.removed;
    }
};
QString kindValue(MaintenanceTaskStatus::Kind kind);

struct MaintenanceTask {
    MaintenanceTaskType type;
    MaintenanceTaskStatus status;
    bool isSelected = false;
    QString id() const { return rawValue(type); }
};

// Where the Linux tools of the tasks live. A task is available when every path of at least one
// of its alternatives is an executable; the tasks without a counterpart here have none.
struct ToolPaths {
    QStringList tmpfiles{QStringLiteral("/usr/bin/systemd-tmpfiles"), QStringLiteral("/bin/systemd-tmpfiles")};
    QStringList logrotate{QStringLiteral("/usr/sbin/logrotate"), QStringLiteral("/sbin/logrotate")};
    QStringList resolvectl{QStringLiteral("/usr/bin/resolvectl"), QStringLiteral("/bin/resolvectl")};
    QStringList nscd{QStringLiteral("/usr/sbin/nscd")};
    QString updateDesktopDatabase = QStringLiteral("/usr/bin/update-desktop-database");
    QString tracker = QStringLiteral("/usr/bin/tracker3");
    QString balooctl = QStringLiteral("/usr/bin/balooctl");
    QString baloosearch = QStringLiteral("/usr/bin/baloosearch");
};

using IsExecutable = std::function<bool(const QString& path)>;
bool isExecutableFile(const QString& path);

// The desktop search index that runs here: tracker3, else Baloo.
struct SearchIndexTool {
    QString name; // "tracker3" or "balooctl", for the log lines
    QString statusProgram;
    QStringList statusArguments;
    QString probeProgram; // a name search, timed twice
    QStringList probeArguments;
    QString resetProgram;
    QStringList resetArguments;
    QString enabledMarker; // what the status says while the indexer works
};
std::optional<SearchIndexTool> searchIndexTool(const ToolPaths& paths, const IsExecutable& isExecutable);

// Why a task cannot run here: the key of its text, and whether the system's version follows it
// ("Unavailable (Debian GNU/Linux 12 (bookworm))"). A task whose programs are missing names them
// instead: every missing one where it needs them all, or the missing ones of each way it could run
// ("tracker3, balooctl + baloosearch") where any one of them would do. Decided from the tools
// found; worded apart, so a language switch words the same reason again without looking for them.
struct Unavailability {
    const char* key;
    bool namesSystemVersion;
    QStringList missingPrograms = {}; // by file name
    bool anyOfThem = false;           // one of them is enough
};
std::optional<Unavailability> unavailability(MaintenanceTaskType type, const ToolPaths& paths, const IsExecutable& isExecutable);
QString wording(const Unavailability& why, const QString& systemVersionText);

// Why the task cannot run here, worded, or nothing.
std::optional<QString> unavailableReason(
    MaintenanceTaskType type, const ToolPaths& paths, const IsExecutable& isExecutable, const QString& systemVersionText);

} // namespace sz::maintenance
