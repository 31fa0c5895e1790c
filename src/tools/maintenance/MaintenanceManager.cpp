/*
 * Turns maintenance statuses into list rows and drives the engine that produces them. A request
 * enters through enqueue, becomes m_running or waits in m_queue, and ends in finishCurrent, which
 * calls its waiters and starts the next one. Workers hold a shared reference to the engine, and
 * their results come back to the main thread, where setStatus and setSelected write them into the
 * model, the one place that holds the tasks. An execution ends by reading those statuses back to
 * build its report, so they have to be applied before the report is made. Everything shown for a
 * row derives from its task's status through rowBadge.
 */
#include "tools/maintenance/MaintenanceManager.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Authenticator.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent>

#include <algorithm>

namespace sz::maintenance {

using K = MaintenanceTaskStatus::Kind;

// Works from the status alone, plus the type for the snapshot warning. The tooltip starts as the
// status text and is cleared again in the cases that should not show one.
RowBadge rowBadge(const MaintenanceTask& task)
{
    RowBadge b;
    const MaintenanceTaskStatus& s = task.status;
    b.shown = true;
    b.tooltip = s.text;
    switch (s.kind) {
    case K::needsAttention:
        // A status without words still needs a visible badge, so a general text stands in for it.
        b.text = s.text.isEmpty() ? localized("maintenance_ready_to_run") : s.text;
        b.tone = RowBadge::Tone::orange;
        b.timeMachineWarning = task.type == MaintenanceTaskType::timeMachineSnapshots;
        break;
    case K::skipped:
        b.text = localized("maintenance_skipped");
        b.detail = s.text;
        b.symbol = QStringLiteral("pause.circle");
        b.tone = RowBadge::Tone::secondary;
        break;
    case K::unavailable:
        b.text = localized("unavailable");
        b.tone = RowBadge::Tone::orange;
        b.reasonButton = true;
        b.reasonText = s.text.isEmpty() ? localized("unavailable") : s.text;
        break;
    case K::completed:
        b.text = s.text;
        b.symbol = QStringLiteral("checkmark.circle.fill");
        b.tone = RowBadge::Tone::green;
        // The badge already shows the whole status text, so a tooltip would only say it twice.
        b.tooltip.clear();
        break;
    case K::failed:
        b.text = localized("error");
        b.symbol = QStringLiteral("xmark.circle");
        b.tone = RowBadge::Tone::red;
        break;
    case K::good:
        b.text = localized("ok");
        b.symbol = QStringLiteral("checkmark.circle");
        b.tone = RowBadge::Tone::green;
        b.tooltip.clear();
        break;
    // A fresh badge is returned instead of b, because b already has shown set and a tooltip; these
    // three kinds show no badge at all.
    case K::unchecked:
    case K::scanning:
    case K::executing: return RowBadge{};
    }
    return b;
}

// ---- model ------------------------------------------------------------------------------------

MaintenanceTaskModel::MaintenanceTaskModel(QObject* parent) : QAbstractListModel(parent)
{
    // Every type gets a task, but only those with a counterpart get a row. The size is read before
    // the task is appended, so it is the index that task is about to take. With three types of
    // which the second has no counterpart, m_tasks has indexes 0, 1 and 2 while m_shown holds 0
    // and 2, so row 1 shows task 2.
    for (MaintenanceTaskType t : allTaskTypes()) {
        if (hasCounterpartHere(t))
            m_shown << int(m_tasks.size());
        m_tasks << MaintenanceTask{t, MaintenanceTaskStatus::of(K::unchecked), false};
    }
    // Titles are looked up as they are shown; the statuses keep how to word them again.
    connect(&Defaults::standard(), &Defaults::changed, this, [this](const QString& key) {
        // The signal comes for any changed preference; only the language affects the texts.
        if (key == sz::prefs::name(sz::prefs::appLanguage))
            refreshTexts();
    });
}

// The list is flat: a valid parent would be a row, and rows have no children.
int MaintenanceTaskModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_shown.size()); }

QVariant MaintenanceTaskModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    // A view's row goes through m_shown first; using it directly as an index into m_tasks would
    // show the wrong task as soon as one type is hidden.
    const MaintenanceTask& t = m_tasks[m_shown[index.row()]];
    // Roles read straight from the task are answered first, so the badge is built only when a
    // badge role (or an unknown one) is asked for.
    switch (role) {
    case TypeRole: return rawValue(t.type);
    case TitleRole: return title(t.type);
    case DescriptionRole: return taskDescription(t.type);
    case SpeedLabelRole: return speedLabel(t.type);
    case SpeedColorRole: return speedColor(t.type);
    case SymbolRole: return symbolName(t.type);
    case StatusRole: return kindValue(t.status.kind);
    case StatusTextRole: return t.status.text;
    case SelectedRole: return t.isSelected;
    default: break;
    }
    const RowBadge b = rowBadge(t);
    switch (role) {
    case BadgeShownRole: return b.shown;
    case BadgeTextRole: return b.text;
    case BadgeDetailRole: return b.detail;
    case BadgeSymbolRole: return b.symbol;
    case BadgeTooltipRole: return b.tooltip;
    // Passed as a plain number in the order of the enum: none 0, orange 1, secondary 2, green 3,
    // red 4. Reordering Tone changes what the view receives.
    case BadgeToneRole: return int(b.tone);
    case TimeMachineWarningRole: return b.timeMachineWarning;
    case ReasonButtonRole: return b.reasonButton;
    case ReasonTextRole: return b.reasonText;
    default: return {};
    }
}

QHash<int, QByteArray> MaintenanceTaskModel::roleNames() const
{
    // These strings are the names a QML delegate binds to, so renaming one breaks its binding
    // without a compile error. A new role needs an entry here as well as a case in data().
    return {{TypeRole, "type"}, {TitleRole, "title"}, {DescriptionRole, "taskDescription"}, {SpeedLabelRole, "speedLabel"},
        {SpeedColorRole, "speedColor"}, {SymbolRole, "symbol"}, {StatusRole, "status"}, {StatusTextRole, "statusText"},
        {SelectedRole, "isSelected"}, {BadgeShownRole, "badgeShown"}, {BadgeTextRole, "badgeText"}, {BadgeDetailRole, "badgeDetail"},
        {BadgeSymbolRole, "badgeSymbol"}, {BadgeTooltipRole, "badgeTooltip"}, {BadgeToneRole, "badgeTone"},
        {TimeMachineWarningRole, "showsTimeMachineWarning"}, {ReasonButtonRole, "showsReasonButton"}, {ReasonTextRole, "reasonText"}};
}

// Takes an index into m_tasks, not a row. A task without a row is stored all the same, but no
// dataChanged is sent because no view shows it.
void MaintenanceTaskModel::setTask(int taskIndex, const MaintenanceTask& task)
{
    m_tasks[taskIndex] = task;
    if (const int row = int(m_shown.indexOf(taskIndex)); row >= 0)
        emit dataChanged(index(row), index(row));
}

void MaintenanceTaskModel::refreshTexts()
{
    // Tasks without a row are reworded too, since the report lines and item results use their
    // texts as well.
    for (MaintenanceTask& t : m_tasks)
        t.status.reword();
    // With no rows the last index would be built from -1, so nothing is announced.
    if (!m_shown.isEmpty())
        emit dataChanged(index(0), index(int(m_shown.size()) - 1));
}

// ---- manager ----------------------------------------------------------------------------------

MaintenanceManager::MaintenanceManager(QObject* parent) : MaintenanceManager(machineMaintenanceServices(), parent) {}

// The services are copied into m_s and only then moved into the engine. This relies on m_s being
// declared before m_engine, as members are initialised in declaration order; the other way round
// m_s would copy an emptied object. The clock, defaults and authenticator are dereferenced without
// a test further down and must be set by the time they are used, while center and unlock may be
// left empty.
MaintenanceManager::MaintenanceManager(MaintenanceServices services, QObject* parent)
    : QObject(parent),
      m_s(services),
      m_engine(std::make_shared<MaintenanceEngine>(std::move(services))),
      m_model(this)
{
}

MaintenanceManager::~MaintenanceManager() = default;

// Uses the enum value as the index, so the values must run from 0 in the order of allTaskTypes(),
// which is how the model fills its list. setStatus and setSelected depend on the same match.
const MaintenanceTask& MaintenanceManager::task(MaintenanceTaskType type) const { return tasks()[int(type)]; }

int MaintenanceManager::selectedCount() const
{
    int n = 0;
    for (const MaintenanceTask& t : tasks())
        n += t.isSelected ? 1 : 0;
    return n;
}

bool MaintenanceManager::allUnchecked() const
{
    // Turns false as soon as a diagnosis starts, because every task is set to scanning before the
    // first answer is in.
    for (const MaintenanceTask& t : tasks())
        if (t.status.kind != K::unchecked)
            return false;
    return true;
}

QString MaintenanceManager::selectionSummaryText() const
{
    const int n = selectedCount();
    // Zero has its own sentence without a number; the other texts take n as their argument.
    if (n == 0)
        return localized("maintenance_no_tasks_selected");
    return sz::format(localized(countKey(n, QStringLiteral("maintenance_selected_single"), QStringLiteral("maintenance_selected_many"))), n);
}

QString MaintenanceManager::executeButtonText() const
{
    return localized(countKey(selectedCount(), QStringLiteral("maintenance_execute_task"), QStringLiteral("maintenance_execute_tasks")));
}

void MaintenanceManager::setStatus(MaintenanceTaskType type, const MaintenanceTaskStatus& status)
{
    // The model hands out its tasks read-only, so a copy is changed and given back through
    // setTask, which also tells the view.
    MaintenanceTask t = task(type);
    t.status = status;
    m_model.setTask(int(type), t);
    emit selectionChanged(); // allUnchecked follows the statuses
}

void MaintenanceManager::setSelected(MaintenanceTaskType type, bool selected)
{
    MaintenanceTask t = task(type);
    // Without this test deselectAll would send a signal for every task, selected or not.
    if (t.isSelected == selected)
        return;
    t.isSelected = selected;
    m_model.setTask(int(type), t);
    emit selectionChanged();
}

void MaintenanceManager::toggleSelection(MaintenanceTaskType type) { setSelected(type, !task(type).isSelected); }

void MaintenanceManager::toggleSelection(const QString& typeRawValue)
{
    // Text that names no known type is ignored.
    if (const auto t = typeFromRawValue(typeRawValue))
        toggleSelection(*t);
}

void MaintenanceManager::deselectAll()
{
    for (MaintenanceTaskType t : allTaskTypes())
        setSelected(t, false);
}

// ---- one operation at a time --------------------------------------------------------------------

void MaintenanceManager::runDiagnosticScan(std::function<void()> done) { enqueue(Op::Diagnosis, std::move(done)); }
void MaintenanceManager::executeSelectedTasks(std::function<void()> done) { enqueue(Op::Execution, std::move(done)); }

// Starts the operation when idle. A diagnosis asked for during a diagnosis shares its result, but
// an execution asked for during an execution is queued, because the running one has already taken
// its selection. The queue holds at most one entry per kind: with an execution running, two
// diagnosis requests become one entry with two waiters, and so one scan.
void MaintenanceManager::enqueue(Op op, std::function<void()> done)
{
    if (m_running && m_running->op == Op::Diagnosis && op == Op::Diagnosis) {
        if (done)
            m_running->waiters.push_back(std::move(done));
        return;
    }
    if (m_running) {
        // Waits for the running operation; a second request of the same kind joins the first.
        for (Pending& p : m_queue) {
            if (p.op == op) {
                if (done)
                    p.waiters.push_back(std::move(done));
                return;
            }
        }
        Pending p{op, {}};
        if (done)
            p.waiters.push_back(std::move(done));
        m_queue.push_back(std::move(p));
        return;
    }
    Pending p{op, {}};
    if (done)
        p.waiters.push_back(std::move(done));
    start(std::move(p));
}

void MaintenanceManager::start(Pending p)
{
    const Op op = p.op;
    // Set before the work begins, so that a request made from a signal handler during the start is
    // queued and does not start a second operation.
    m_running = std::move(p);
    if (op == Op::Diagnosis) {
        startDiagnosis();
        return;
    }
    // No worker was launched, so no finished signal will come: the waiters are called here and the
    // queue moves on.
    if (!startExecution())
        finishCurrent(); // nothing selected: no change, no log, no report
}

void MaintenanceManager::finishCurrent()
{
    // The waiters are moved out and m_running is cleared before any of them is called. A waiter
    // may ask for a new operation, which then starts at once and fills m_running; clearing it
    // afterwards would lose that operation.
    std::vector<std::function<void()>> waiters = std::move(m_running->waiters);
    m_running.reset();
    for (auto& w : waiters)
        w();
    // Tested again after the waiters: if one of them started an operation, the queue waits for
    // that one's own finishCurrent.
    if (!m_running && !m_queue.empty()) {
        Pending next = std::move(m_queue.front());
        m_queue.pop_front();
        start(std::move(next));
    }
}

void MaintenanceManager::stopScanning()
{
    if (!m_isScanning)
        return;
    // Only the flag changes. m_running stays set until the workers answer, and that is what keeps
    // later requests in the queue.
    m_isScanning = false;
    emit stateChanged();
}

void MaintenanceManager::stopExecuting()
{
    if (!m_isExecuting)
        return;
    m_isExecuting = false;
    emit stateChanged();
}

// ---- diagnosis ----------------------------------------------------------------------------------

void MaintenanceManager::startDiagnosis()
{
    m_isScanning = true;
    emit stateChanged();
    const QString version = m_s.systemVersionText;
    Log::diagnostic(m_s.clock->now().toString(Qt::ISODate),
        QStringLiteral("[Maintenance] Iniciando diagnóstico de todas as ferramentas de manutenção (%1).").arg(version));
    Log::diagnostic(QStringLiteral("Maintenance"),
        QStringLiteral("Starting diagnostic scan for %1 maintenance tools (%2)...").arg(kTaskTypeCount).arg(version));
    for (MaintenanceTaskType t : allTaskTypes())
        setStatus(t, MaintenanceTaskStatus::of(K::scanning));

    using Pair = std::pair<MaintenanceTaskType, MaintenanceTaskStatus>;
    // The mapped function holds the engine and not the manager, so the engine outlives a manager
    // destroyed while diagnoses are still running.
    std::shared_ptr<MaintenanceEngine> engine = m_engine;
    // A child of the manager, so it goes away with it and its handler can no longer run.
    auto* watcher = new QFutureWatcher<Pair>(this);
    connect(watcher, &QFutureWatcher<Pair>::finished, this, [this, watcher] {
        const QList<Pair> results = watcher->future().results();
        watcher->deleteLater();
        // Applied together, once every diagnosis has answered.
        for (const Pair& r : results) {
            setStatus(r.first, r.second);
            // Snapshots are left unselected whatever the diagnosis says, so running that task
            // takes a deliberate tick. Any other task is selected when it needs attention; with
            // other results its selection stays as it was, including a tick the user set earlier.
            if (r.first == MaintenanceTaskType::timeMachineSnapshots)
                setSelected(r.first, false);
            else if (r.second.kind == K::needsAttention)
                setSelected(r.first, true);
        }
        Log::diagnostic(
            m_s.clock->now().toString(Qt::ISODate), QStringLiteral("[Maintenance] Diagnóstico concluído para todas as ferramentas."));
        Log::diagnostic(QStringLiteral("Maintenance"), QStringLiteral("Diagnostic scan completed for all tools."));
        m_isScanning = false;
        m_hasScanned = true;
        emit stateChanged();
        emit diagnosisFinished();
        // Comes last, so the waiters see the new statuses, the lowered flag and hasScanned already
        // in place, and a queued execution reads the selection just made.
        finishCurrent();
    });
    // The future is set after the connection, so that even a very quick scan cannot finish
    // unheard. Each result carries its type, so the handler needs no index to place it.
    watcher->setFuture(QtConcurrent::mapped(allTaskTypes(), [engine](MaintenanceTaskType t) { return Pair{t, engine->diagnoseTask(t)}; }));
}

// ---- execution ----------------------------------------------------------------------------------

void MaintenanceManager::interruptWork()
{
    // Two means are needed: the stop request reaches the loop of the run in hand, while the flag
    // refuses runs that are still queued or asked for later, since each run gets a stop source of
    // its own.
    m_interrupted = true;
    m_executionStop.request_stop();
}

bool MaintenanceManager::startExecution()
{
    // An interrupted manager launches nothing more; start() then ends the request as it does an
    // empty selection.
    if (m_interrupted)
        return false;
    // A copy taken in task order. Ticks changed while the run goes on affect neither what is run
    // nor what is reported.
    QList<MaintenanceTaskType> selection;
    for (const MaintenanceTask& t : tasks())
        if (t.isSelected)
            selection << t.type;
    if (selection.isEmpty())
        return false;
    m_isExecuting = true;
    m_executionProgress = 0.0;
    emit stateChanged();
    QStringList ids;
    for (MaintenanceTaskType t : selection)
        ids << rawValue(t);
    Log::diagnostic(m_s.clock->now().toString(Qt::ISODate),
        QStringLiteral("[Maintenance] Iniciando execução de %1 tarefas selecionadas: %2")
            .arg(selection.size())
            .arg(ids.join(QStringLiteral(", "))));
    Log::diagnostic(QStringLiteral("Maintenance"),
        QStringLiteral("Executing %1 selected tasks: %2").arg(selection.size()).arg(ids.join(QStringLiteral(", "))));

    std::shared_ptr<MaintenanceEngine> engine = m_engine;
    // Cleared when the manager is destroyed. It is tested inside the posted call, on the main
    // thread, so a change that arrives too late is dropped.
    QPointer<MaintenanceManager> self(this);
    // Every state change is posted back in order; the worker itself touches nothing published.
    auto post = [self](std::function<void(MaintenanceManager&)> fn) {
        QMetaObject::invokeMethod(
            qApp,
            [self, fn = std::move(fn)] {
                if (self)
                    fn(*self);
            },
            Qt::QueuedConnection);
    };
    auto* watcher = new QFutureWatcher<void>(this);
    // The worker's last status changes were posted before it finished, so they are applied by now
    // and the report reads the final statuses.
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher, selection] {
        watcher->deleteLater();
        m_isExecuting = false;
        m_currentName.clear();
        emit stateChanged();
        reportCleanedFolders(selection);
        postReport(selection);
        emit executionFinished();
        // After the report and executionFinished, so that a queued operation cannot overwrite the
        // statuses before they have been read.
        finishCurrent();
    });
    // A stop request cannot be withdrawn, so each run needs a new source; the worker keeps the
    // matching token.
    m_executionStop = std::stop_source();
    watcher->setFuture(QtConcurrent::run([engine, selection, post, stop = m_executionStop.get_token()] {
        // Reasons to skip are found before the batch is put together, so a skipped task never
        // reaches the privileged helper.
        QHash<QString, MaintenanceTaskStatus> pre;
        if (selection.contains(MaintenanceTaskType::periodicScripts))
            if (const auto r = engine->periodicSkipReason())
                pre.insert(rawValue(MaintenanceTaskType::periodicScripts), MaintenanceTaskStatus::skipped(*r));
        if (selection.contains(MaintenanceTaskType::reindexSpotlight))
            if (const auto r = engine->spotlightSkipReason())
                pre.insert(rawValue(MaintenanceTaskType::reindexSpotlight), MaintenanceTaskStatus::skipped(*r));
        QList<MaintenanceTaskType> batch;
        for (MaintenanceTaskType t : selection)
            if (!pre.contains(rawValue(t)) && !engine->unavailableReason(t) && runsInPrivilegedBatch(t))
                batch << t;
        QHash<QString, MaintenanceTaskStatus> batchResults;
        // Without tasks for it the helper is not started at all, and a stop already requested
        // prevents it too.
        if (!batch.isEmpty() && !stop.stop_requested()) {
            // One helper run serves the whole batch, so all its rows show as executing together.
            post([batch](MaintenanceManager& m) {
                for (MaintenanceTaskType t : batch)
                    m.setStatus(t, MaintenanceTaskStatus::of(K::executing));
            });
            batchResults = engine->runPrivilegedTasks(batch);
        }
        // Goes through the whole selection, batch tasks included, so names, statuses and progress
        // advance in one order. The stop is tested between tasks, never within one.
        for (qsizetype i = 0; i < selection.size() && !stop.stop_requested(); ++i) {
            const MaintenanceTaskType t = selection[i];
            post([t](MaintenanceManager& m) {
                m.m_currentName = title(t);
                m.setStatus(t, MaintenanceTaskStatus::of(K::executing));
                emit m.stateChanged();
            });
            MaintenanceTaskStatus final;
            const QString id = rawValue(t);
            // The order of these cases matters: a skip reason wins over everything, an unavailable
            // task is not run, and a batch task takes the helper's result so that it is not run a
            // second time. What remains runs here, one task after another.
            if (pre.contains(id))
                final = pre.value(id);
            else if (const auto reason = engine->unavailableReason(t))
                final = MaintenanceTaskStatus::unavailable(*reason);
            else if (batchResults.contains(id))
                final = batchResults.value(id);
            else
                final = engine->executeTask(t);
            // Counts finished tasks: after the second of four it is 2 / 4 = 0.5, and the last one
            // gives exactly 1. The casts avoid integer division, which would stay at 0 until the
            // end.
            const double progress = double(i + 1) / double(selection.size());
            post([t, final, progress](MaintenanceManager& m) {
                m.setStatus(t, final);
                // Every task that was dealt with is unticked, even when it failed or was skipped,
                // so a second press of the button does not repeat it unasked.
                m.setSelected(t, false);
                m.m_executionProgress = progress;
                emit m.stateChanged();
            });
        }
    }));
    return true;
}

// One bullet of the report, such as the title followed by the word for error and the failure's
// text. A task still unchecked, scanning or executing reads N/A.
QString MaintenanceManager::summaryLine(MaintenanceTaskType type) const
{
    const MaintenanceTaskStatus& s = task(type).status;
    QString text;
    switch (s.kind) {
    case K::needsAttention: text = s.text; break;
    case K::skipped: text = localized("maintenance_skipped") + QStringLiteral(": ") + s.text; break;
    case K::unavailable: text = localized("unavailable") + QStringLiteral(": ") + s.text; break;
    case K::completed: text = s.text; break;
    case K::failed: text = localized("error") + QStringLiteral(": ") + s.text; break;
    case K::good: text = localized("ok"); break;
    default: text = QStringLiteral("N/A"); break;
    }
    return QStringLiteral("\u2022 ") + title(type) + QStringLiteral(": ") + text;
}

CleanupItemResult MaintenanceManager::itemResult(MaintenanceTaskType type) const
{
    const MaintenanceTaskStatus& s = task(type).status;
    switch (s.kind) {
    case K::skipped: return CleanupItemResult(rawValue(type), CleanupItemStatus::skipped, s.text);
    case K::unavailable: return CleanupItemResult(rawValue(type), CleanupItemStatus::unavailable, s.text);
    // A completed task counts as one removed item, which ties it to the count in postReport; it
    // needs no reason text.
    case K::completed: return CleanupItemResult(rawValue(type), CleanupItemStatus::removed, std::nullopt);
    case K::failed: return CleanupItemResult(rawValue(type), CleanupItemStatus::failed, s.text);
    default: return CleanupItemResult(rawValue(type), CleanupItemStatus::notAnalyzed, localized("cleanup_cancelled_not_analyzed"));
    }
}

void MaintenanceManager::reportCleanedFolders(const QList<MaintenanceTaskType>& selection)
{
    // What a task removed is not named by the system tools it runs: every list of what lies in
    // their folders is looked at again.
    RemovedPaths removal;
    for (MaintenanceTaskType t : selection) {
        // Only a completed task is taken to have changed its folders.
        if (task(t).status.kind != K::completed)
            continue;
        // Two tasks have folders to look at again; for the others the pointer stays null and
        // nothing is added.
        const QStringList* folders = t == MaintenanceTaskType::periodicScripts ? &m_s.periodicScriptsFolders
            : t == MaintenanceTaskType::reindexSpotlight                       ? &m_s.searchIndexFolders
                                                                               : nullptr;
        if (folders)
            for (const QString& f : *folders)
                removal.add(f, RemovedPaths::Kind::touched);
    }
    // Listeners are not made to refresh when no folder is concerned.
    if (!removal.isEmpty())
        emit pathsRemoved(removal);
}

void MaintenanceManager::postReport(const QList<MaintenanceTaskType>& selection)
{
    // The report counts the tasks that completed, as its item results do (a completed task is
    // its one "removed" item): what a task took away is told on its own line, so a rebuild that
    // dropped stale entries beside a failed flush reads as one task done and one failed.
    qint64 completed = 0;
    QStringList lines;
    QList<CleanupItemResult> items;
    for (MaintenanceTaskType t : selection) {
        if (task(t).status.kind == K::completed)
            ++completed;
        // Lines and item results are built in the same loop, so both follow the order of the
        // selection.
        lines << summaryLine(t);
        items << itemResult(t);
    }
    CleanupReportOptions o;
    o.tool = ZirezuvSidebarItem::maintenance;
    o.itemResults = items;
    o.playSound = true;
    o.showSheet = true;
    o.postSystemNotification = true;
    const CleanupReport report(localized("maintenance_title"), completed, 0, lines.join(QLatin1Char('\n')), m_s.clock->now(), o);
    // The achievement needs at least one completed task; a run where everything was skipped or
    // failed does not unlock it. The callback is tested because calling an empty std::function
    // throws.
    if (report.itemsRemoved() > 0 && m_s.unlock)
        m_s.unlock(AchievementID::maintenance_mechanic);
    if (m_s.center)
        cleanup::postDidFinish(*m_s.center, report);
}

void MaintenanceManager::authorizeAndExecute()
{
    QPointer<MaintenanceManager> self(this);
    // The answer may come after the manager is gone, hence the guarded pointer. The selection is
    // read only when the execution starts, so it is the one in place then and not the one at the
    // time of the click.
    authorizeCleanup(*m_s.defaults, *m_s.authenticator, localized("touchid_auth_reason_cleanup"), [self](bool allowed) {
        if (self && allowed)
            self->executeSelectedTasks();
    });
}

// The depth has no name because it is not used: there is one kind of diagnosis.
void MaintenanceManager::beginScan(ScanDepth, std::function<void()> done)
{
    runDiagnosticScan();
    callWhenScanEnds(this, &MaintenanceManager::stateChanged, std::move(done));
}

ToolStatus MaintenanceManager::status(ZirezuvSidebarItem) const
{
    ToolStatus s;
    // Adds one for each task that needs attention, so three such tasks give a badge of 3, whether
    // or not they are selected.
    for (const MaintenanceTask& task : tasks())
        s.badgeCount += task.status.kind == MaintenanceTaskStatus::Kind::needsAttention;
    s.isLoading = m_isScanning;
    // Both come from the published flags, so after an abort the panel shows the tool as idle even
    // while a worker is still finishing.
    s.isWorking = m_isScanning || m_isExecuting;
    // A run of tasks cannot be stopped half-way from the panel.
    if (m_isScanning || m_isExecuting)
        s.activity = ToolStatus::Activity{localized(m_isExecuting ? "maintenance_executing" : "scan_context_waiting"), std::nullopt, false};
    return s;
}

// Lowers whichever flag is up and does not request a stop: a running execution goes on through its
// remaining tasks. Ending it between tasks is what interruptWork does.
void MaintenanceManager::abortWork()
{
    if (m_isScanning)
        cancelScan();
    if (m_isExecuting)
        stopExecuting();
}

} // namespace sz::maintenance
