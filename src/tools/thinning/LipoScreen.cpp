#include "tools/thinning/LipoScreen.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Authenticator.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/RunningApps.h"
#include "ui/ToolIntro.h"

#include <QFileInfo>

#include <algorithm>

namespace sz::thinning {

namespace {

const QString kTrace = QStringLiteral("LipoTrace");
const QString kView = QStringLiteral("LipoView");
const QString kLipo = QStringLiteral("Lipo");

QString boolText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

QString signedPairs(const QList<LipoAppModel>& apps)
{
    QStringList parts;
    for (const LipoAppModel& a : apps)
        parts << a.name + QLatin1Char('=') + boolText(a.isSignedOrSensitive);
    return parts.join(QLatin1Char(','));
}

QList<LipoAppModel> withoutPaths(const QList<LipoAppModel>& apps, const QSet<QString>& paths)
{
    QList<LipoAppModel> out;
    for (const LipoAppModel& a : apps)
        if (!paths.contains(a.bundlePath))
            out << a;
    return out;
}

} // namespace

// ---- Rows ----

QVariant LipoAppRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_apps.size())
        return {};
    const LipoAppModel& a = m_apps.at(index.row());
    switch (role) {
    case IdRole: return a.id();
    case NameRole: return a.name;
    case IconRole: return a.iconSource;
    case SelectedRole: return m_selected.contains(a.id());
    case OptimizedRole: return a.isOptimized;
    case HasErrorRole: return bool(a.error);
    case PartialRole: return a.isPartiallyOptimized();
    case LabelsRole: {
        QVariantList out;
        for (const screen::RowSavingsLabel& l : screen::rowSavingsLabels(a))
            out << QVariantMap{{QStringLiteral("symbol"), l.symbol}, {QStringLiteral("text"), l.text}, {QStringLiteral("green"), l.green}};
        return out;
    }
    case OptimizeTitleRole: return screen::rowOptimizeTitle(a);
    case OptimizeEnabledRole: return a.totalSavings() >= 1;
    case SelectableRole: return !a.isOptimized && !a.error;
    case LockReasonRole: return screen::rowLockReason(a);
    case WarningTitleRole: return screen::rowWarningTitle(a);
    case WarningTextRole: return screen::rowWarningText(a);
    default: return {};
    }
}

QHash<int, QByteArray> LipoAppRowsModel::roleNames() const
{
    return {{IdRole, "appId"}, {NameRole, "name"}, {IconRole, "iconSource"}, {SelectedRole, "isSelected"},
        {OptimizedRole, "isOptimized"}, {HasErrorRole, "hasError"}, {PartialRole, "isPartiallyOptimized"},
        {LabelsRole, "savingsLabels"}, {OptimizeTitleRole, "optimizeTitle"}, {OptimizeEnabledRole, "optimizeEnabled"},
        {SelectableRole, "selectable"}, {LockReasonRole, "lockReason"}, {WarningTitleRole, "warningTitle"},
        {WarningTextRole, "warningText"}};
}

void LipoAppRowsModel::set(const QList<LipoAppModel>& apps, const QSet<QString>& selected)
{
    if (apps == m_apps) {
        if (selected != m_selected) {
            m_selected = selected;
            if (!m_apps.isEmpty())
                emit dataChanged(index(0), index(int(m_apps.size()) - 1), {SelectedRole});
        }
        return;
    }
    const int before = int(m_apps.size());
    beginResetModel();
    m_apps = apps;
    m_selected = selected;
    endResetModel();
    if (before != m_apps.size())
        emit countChanged();
}

// ---- Services ----

LipoScreenServices machineLipoScreenServices()
{
    LipoScreenServices s;
    s.defaults = &Defaults::standard();
    s.authenticator = &Authenticator::shared();
    s.center = &NotificationCenter::defaultCenter();
    s.runningApps = &RunningApps::shared();
    s.clock = &Clock::system();
    s.introRanThisLaunch = [](const QString& key) { return ui::toolIntroSessionKeys::contains(key); };
    return s;
}

// The values one run carries from its start to its reports.
struct LipoScreenController::Run {
    QList<LipoAppModel> apps;
    LipoModeSet modes;
    QDateTime startedAt;
    int next = 0;
    QList<LipoOptimizationResult> results;
    QList<LipoAppModel> toValidate;
    QList<std::pair<QString, LipoValidationResult>> validations;
};

LipoScreenController::LipoScreenController(QObject* parent) : LipoScreenController(machineLipoScreenServices(), parent) {}

LipoScreenController::LipoScreenController(LipoScreenServices services, QObject* parent)
    : QObject(parent), m_s(std::move(services)), m_rows(this)
{
    connect(m_s.defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key.startsWith(QLatin1String("lipo")) || key == QLatin1String("skipIntro_lipo"))
            emit settingsChanged();
        if (key == QLatin1String("lipoShowHighRiskApps"))
            rebuildRows();
        if (key == QLatin1String("skipIntro_lipo"))
            emit faceChanged();
    });
}

LipoScreenController::~LipoScreenController()
{
    if (m_running && manager())
        manager()->setRunOpen(false);
}

void LipoScreenController::setManagerObject(QObject* m)
{
    auto* manager = qobject_cast<LipoManager*>(m);
    if (manager == m_manager)
        return;
    if (m_manager)
        m_manager->disconnect(this);
    m_manager = manager;
    if (m_manager) {
        connect(m_manager, &LipoManager::appsChanged, this, &LipoScreenController::rebuildRows);
        connect(m_manager, &LipoManager::stateChanged, this, [this] {
            emit faceChanged();
            emit overlayChanged();
            emit depthChanged();
        });
        connect(m_manager, &LipoManager::progressChanged, this, &LipoScreenController::progressChanged);
    }
    rebuildRows();
    emit managerChanged();
    emit faceChanged();
    emit progressChanged();
    emit overlayChanged();
}

QObject* LipoScreenController::queueObject() const { return m_queue.get(); }

void LipoScreenController::setQueueObject(QObject* q)
{
    if (!m_queue.bind(q, this, &LipoScreenController::faceChanged))
        return;
    emit queueChanged();
    emit faceChanged();
}

// ---- Faces ----

void LipoScreenController::setForceIntro(bool v)
{
    if (v == m_forceIntro)
        return;
    m_forceIntro = v;
    emit faceChanged();
}

bool LipoScreenController::isQueued() const
{
    return m_queue.isQueued();
}

bool LipoScreenController::showIntro() const
{
    const bool ran = m_s.introRanThisLaunch && m_s.introRanThisLaunch(QStringLiteral("lipo"));
    const LipoManager* m = manager();
    return screen::showIntro(m_forceIntro, m_s.defaults->boolOr(QStringLiteral("skipIntro_lipo"), false), ran, m && m->hasScanned(),
        m && m->isScanning(), isQueued());
}

bool LipoScreenController::introNeedsConfirmation() const
{
    return m_forceIntro && manager() && manager()->hasScanned();
}

QString LipoScreenController::contentState() const
{
    const bool scanning = manager() && manager()->isScanning();
    if (isQueued() && !scanning)
        return QStringLiteral("waiting");
    if (scanning)
        return QStringLiteral("scanning");
    return m_rows.count() > 0 ? QStringLiteral("list") : QStringLiteral("empty");
}

QString LipoScreenController::scanMessage() const
{
    return manager() ? screen::scanMessage(manager()->scannedCount(), manager()->totalScanCount()) : QString();
}

QString LipoScreenController::scanSubMessage() const
{
    return manager() ? screen::scanSubMessage(manager()->currentScannedApp(), manager()->currentScanDetail()) : QString();
}

double LipoScreenController::scanProgress() const
{
    const LipoManager* m = manager();
    return m ? screen::scanProgress(m->scannedCount(), m->scanPhaseCount(), m->scanPhaseIndex(), m->totalScanCount()) : 0;
}

// ---- List ----

void LipoScreenController::rebuildRows()
{
    const QList<LipoAppModel> apps = manager() ? manager()->apps() : QList<LipoAppModel>();
    m_rows.set(screen::filteredApps(apps, m_searchText, m_filters, showHighRiskApps()), m_selected);
    emit listChanged();
    emit faceChanged();
}

void LipoScreenController::setSearchText(const QString& t)
{
    if (t == m_searchText)
        return;
    m_searchText = t;
    m_selected.clear(); // typing clears the ticked selection
    rebuildRows();
}

QStringList LipoScreenController::selectedFilterValues() const
{
    QStringList out;
    for (LipoFilter f : allFilters())
        if (m_filters.contains(f))
            out << rawValue(f);
    return out;
}

void LipoScreenController::toggleFilter(const QString& raw)
{
    const auto f = filterFromRaw(raw);
    if (!f)
        return;
    if (m_filters.contains(*f))
        m_filters.remove(*f);
    else
        m_filters.insert(*f);
    m_selected.clear();
    rebuildRows();
}

bool LipoScreenController::isFilterSelected(const QString& raw) const
{
    const auto f = filterFromRaw(raw);
    return f && m_filters.contains(*f);
}

void LipoScreenController::toggleSelection(const QString& id)
{
    if (!manager())
        return;
    for (const LipoAppModel& a : manager()->apps())
        if (a.id() == id) {
            m_selected = screen::toggledSelection(m_selected, a);
            break;
        }
    rebuildRows();
}

int LipoScreenController::footerCount() const
{
    int n = 0;
    if (manager())
        for (const LipoAppModel& a : manager()->apps())
            n += screen::isSelectedForOptimization(a, m_selected) ? 1 : 0;
    return n;
}

bool LipoScreenController::footerEnabled() const
{
    return footerCount() > 0 && manager() && screen::selectedOptimizableSavings(manager()->apps(), m_selected) > 0;
}

// ---- Scans ----

void LipoScreenController::appeared()
{
    Log::diagnostic(kLipo, QStringLiteral("LipoView onAppear"));
    if (manager())
        manager()->pruneBackups(backupRetention());
    if (manager() && manager()->lastScanDepth())
        m_selectedDepth = *manager()->lastScanDepth();
    else
        m_selectedDepth = scanDepthFromRaw(defaultScanDepth()).value_or(ScanDepth::safe);
    emit depthChanged();
    const LipoManager* m = manager();
    if (!showIntro() && m_s.defaults->boolOr(QStringLiteral("skipIntro_lipo"), false) && m && !m->hasScanned() && !m->isScanning() && !isQueued()) {
        Log::diagnostic(kView, QStringLiteral("startQueuedScan() called from mainContent.onAppear (skipIntro)"));
        startQueuedScan();
    }
}

void LipoScreenController::introStarted()
{
    setForceIntro(false);
    Log::diagnostic(kView, QStringLiteral("startQueuedScan() called from ToolIntroView action"));
    startQueuedScan();
}

void LipoScreenController::startQueuedScan(const QString& depthRaw)
{
    LipoManager* m = manager();
    if (!m)
        return;
    Log::diagnostic(kView, QStringLiteral("startQueuedScan executing. isScanning=%1, hasScanned=%2").arg(boolText(m->isScanning()), boolText(m->hasScanned())));
    if (const auto d = scanDepthFromRaw(depthRaw))
        m_selectedDepth = *d;
    emit depthChanged();
    const ScanDepth depth = m_selectedDepth;
    if (!m_queue) {
        m->scanApps(depth);
        return;
    }
    QPointer<LipoManager> target(m);
    m_queue->enqueue(ZirezuvSidebarItem::appThinning, localized("lipo_sidebar_title"), QStringLiteral("scissors"), [target, depth](std::shared_ptr<ScanRun> run) {
        if (!target) {
            run->finish();
            return;
        }
        auto conn = std::make_shared<QMetaObject::Connection>();
        *conn = QObject::connect(target.data(), &LipoManager::scanFinished, target.data(), [run, conn] {
            QObject::disconnect(*conn);
            run->finish();
        });
        // A cancelled run stops the scan as a cancelled task does.
        run->onCancel([target, run, conn] {
            QObject::disconnect(*conn);
            if (target)
                target->stopScan();
            run->finish();
        });
        target->scanApps(depth);
    });
    emit faceChanged();
}

void LipoScreenController::abortScan()
{
    if (manager())
        manager()->cancelScan();
    if (m_queue)
        m_queue->cancel(ZirezuvSidebarItem::appThinning);
    m_s.center->post(QStringLiteral("AbortScanRequested"));
}

QString LipoScreenController::depthTooltip(const QString& raw) const
{
    const auto d = scanDepthFromRaw(raw);
    return d ? screen::depthTooltip(*d, manager() ? manager()->lastScanDepth() : std::nullopt) : QString();
}

void LipoScreenController::selectScanDepth(const QString& raw)
{
    const auto d = scanDepthFromRaw(raw);
    LipoManager* m = manager();
    if (!d || !m)
        return;
    m_selectedDepth = *d;
    emit depthChanged();
    m_s.defaults->setString(QStringLiteral("lipoDefaultScanDepth"), raw);
    if (m->isScanning()) {
        m->cancelScan();
        if (m_queue)
            m_queue->cancel(ZirezuvSidebarItem::appThinning);
    }
    if (screen::depthPressStartsScan(*d, m->lastScanDepth(), m->hasScanned()))
        startQueuedScan(raw);
}

// ---- Confirmation flow ----

void LipoScreenController::optimizeSingleApp(const QString& id)
{
    if (!manager())
        return;
    for (const LipoAppModel& a : manager()->apps())
        if (a.id() == id) {
            showOptimizationConfirmation({a});
            return;
        }
}

void LipoScreenController::optimizeSelectedApps()
{
    if (!manager())
        return;
    QList<LipoAppModel> apps;
    for (const LipoAppModel& a : manager()->apps())
        if (screen::isSelectedForOptimization(a, m_selected))
            apps << a;
    showOptimizationConfirmation(apps);
}

void LipoScreenController::showOptimizationConfirmation(const QList<LipoAppModel>& requested)
{
    if (!manager())
        return;
    QSet<QString> ids;
    for (const LipoAppModel& a : requested)
        ids.insert(a.id());
    QList<LipoAppModel> current, eligible;
    for (const LipoAppModel& a : manager()->apps())
        if (ids.contains(a.id()))
            current << a;
    for (const LipoAppModel& a : current)
        if (a.totalSavings() >= kMinimumListedSavings && !a.error)
            eligible << a;
    if (eligible.isEmpty()) {
        QStringList idList(ids.begin(), ids.end());
        idList.sort();
        Log::diagnostic(kTrace, QStringLiteral("showOptimizationConfirmation skipped: requestedIDs=[%1], managerApps=%2, currentApps=%3")
                .arg(idList.join(QStringLiteral(", "))).arg(manager()->apps().size()).arg(screen::names(current)));
        return;
    }
    const LipoModeSet modes = screen::proposedModes(eligible, m_selectedDepth);
    QStringList summaries;
    for (const LipoAppModel& a : eligible)
        summaries << QStringLiteral("%1: safe=%2, advanced=%3, languages=%4").arg(a.name).arg(a.binarySavings).arg(a.advancedBinarySavings).arg(a.translationSavings);
    Log::diagnostic(kView, QStringLiteral("showOptimizationConfirmation: apps=%1, modes=%2, signed=%3")
            .arg(summaries.join(QStringLiteral(", ")), describeModes(modes), signedPairs(eligible)));
    m_optSheetShown = true;
    setOptimizationSheet(Request{eligible, modes});
}

void LipoScreenController::setOptimizationSheet(std::optional<Request> r)
{
    const bool was = m_optSheet.has_value();
    m_optSheet = std::move(r);
    if (was != m_optSheet.has_value())
        Log::diagnostic(kTrace, QStringLiteral("optimization sheet presentation state changed: presented=") + boolText(m_optSheet.has_value()));
    emit sheetsChanged();
}

void LipoScreenController::setSensitiveSheet(std::optional<Request> r)
{
    const bool was = m_sensitiveSheet.has_value();
    m_sensitiveSheet = std::move(r);
    if (was != m_sensitiveSheet.has_value())
        Log::diagnostic(kTrace, QStringLiteral("sensitive confirmation sheet presentation state changed: presented=%1, apps=%2")
                .arg(boolText(m_sensitiveSheet.has_value()), screen::names(m_sensitiveSheet ? m_sensitiveSheet->apps : QList<LipoAppModel>())));
    emit sheetsChanged();
}

void LipoScreenController::setRunningAlert(bool open)
{
    const bool was = m_runningAlertOpen;
    m_runningAlertOpen = open;
    if (was != open)
        Log::diagnostic(kTrace, QStringLiteral("running-app confirmation presentation state changed: presented=%1, pendingApps=%2")
                .arg(boolText(open), screen::names(m_pendingRunningApps)));
    emit sheetsChanged();
}

QVariantList LipoScreenController::sheetModeRows() const
{
    QVariantList out;
    const QList<LipoAppModel> apps = sheetApps();
    const LipoModeSet modes = sheetModes();
    for (LipoOptimizationMode m : allOptimizationModes()) {
        const screen::ModeRow row = screen::modeRow(apps, m);
        out << QVariantMap{{QStringLiteral("mode"), rawValue(m)}, {QStringLiteral("selected"), modes.contains(m)},
            {QStringLiteral("available"), row.available}, {QStringLiteral("summary"), row.summary}};
    }
    return out;
}

bool LipoScreenController::sheetShowsSigningWarning() const
{
    for (const LipoAppModel& a : sheetApps())
        if (a.isSignedOrSensitive)
            return true;
    return false;
}

QString LipoScreenController::sheetIcon() const
{
    const QList<LipoAppModel> apps = sheetApps();
    return apps.size() == 1 ? apps.first().iconSource : QString();
}

void LipoScreenController::toggleSheetMode(const QString& raw)
{
    const auto mode = optimizationModeFromRaw(raw);
    if (!mode || !m_optSheet || !screen::modeRow(m_optSheet->apps, *mode).available)
        return;
    if (m_optSheet->modes.contains(*mode))
        m_optSheet->modes.remove(*mode);
    else
        m_optSheet->modes.insert(*mode);
    emit sheetsChanged();
}

void LipoScreenController::confirmOptimizationSheet()
{
    if (!m_optSheet || !sheetConfirmEnabled())
        return;
    const Request r = *m_optSheet;
    setOptimizationSheet(std::nullopt); // the sheet closes first
    requestOptimization(r.apps, r.modes);
}

void LipoScreenController::cancelOptimizationSheet()
{
    setOptimizationSheet(std::nullopt);
}

void LipoScreenController::optimizationSheetDismissed()
{
    if (m_optSheet) // closed without a choice (Escape, a click outside): the request ends
        setOptimizationSheet(std::nullopt);
    m_optSheetShown = false;
    presentPendingSensitive();
}

void LipoScreenController::requestOptimization(const QList<LipoAppModel>& apps, const LipoModeSet& modes)
{
    Log::diagnostic(kTrace, QStringLiteral("requestOptimization entered: apps=%1, modes=%2, createBackups=%3")
            .arg(screen::names(apps), describeModes(modes), boolText(createBackups())));
    QList<LipoAppModel> candidates;
    for (const LipoAppModel& a : apps) {
        Log::diagnostic(kTrace, QStringLiteral("requestOptimization app=%1: estimated=%2, total=%3, safe=%4, advanced=%5, languages=%6, signed=%7, error=%8")
                .arg(a.name).arg(screen::estimatedSavings(a, modes)).arg(a.totalSavings()).arg(a.binarySavings).arg(a.advancedBinarySavings)
                .arg(a.translationSavings).arg(boolText(a.isSignedOrSensitive), a.error.value_or(QStringLiteral("none"))));
        if (screen::canOptimize(a, modes))
            candidates << a;
    }
    Log::diagnostic(kTrace, QStringLiteral("requestOptimization candidates=") + screen::names(candidates));
    if (candidates.isEmpty()) {
        Log::diagnostic(kTrace, QStringLiteral("requestOptimization stopped: no optimizable apps after filtering; candidates=") + screen::names(candidates));
        return;
    }
    Log::diagnostic(kLipo, QStringLiteral("requestOptimization: starting optimization for %1 app(s) with modes %2").arg(candidates.size()).arg(describeModes(modes)));
    beginOptimization(candidates, modes, false);
}

void LipoScreenController::beginOptimization(const QList<LipoAppModel>& apps, const LipoModeSet& modes, bool skipSensitiveCheck)
{
    Log::diagnostic(kTrace, QStringLiteral("beginOptimization entered: apps=%1, modes=%2").arg(screen::names(apps), describeModes(modes)));
    QList<LipoAppModel> filtered;
    for (const LipoAppModel& a : apps)
        if (screen::canOptimize(a, modes))
            filtered << a;
    if (filtered.isEmpty()) {
        Log::diagnostic(kTrace, QStringLiteral("beginOptimization stopped: apps became empty after filtering; input=") + screen::names(apps));
        return;
    }
    if (!skipSensitiveCheck) {
        bool anySensitive = false;
        for (const LipoAppModel& a : filtered)
            anySensitive = anySensitive || a.isSignedOrSensitive;
        if (anySensitive) {
            Log::diagnostic(kTrace, QStringLiteral("beginOptimization scheduling sensitive confirmation sheet: apps=%1, modes=%2")
                    .arg(signedPairs(filtered), describeModes(modes)));
            // Presented once the mode sheet has finished closing, never dropped.
            m_pendingSensitive = Request{filtered, modes};
            presentPendingSensitive();
            return;
        }
    }
    // The first application that is running ends the check: the alert names it, and one answer
    // covers the whole request.
    const QList<RunningApps::App> running = m_s.runningApps ? m_s.runningApps->applications() : QList<RunningApps::App>();
    for (const LipoAppModel& a : filtered) {
        const QString inside = a.bundlePath + QLatin1Char('/');
        const bool isRunning = std::any_of(running.cbegin(), running.cend(), [&](const RunningApps::App& r) {
            const bool fromBundle = !r.executablePath.isEmpty() && r.executablePath.startsWith(inside);
            const bool sameName = !r.name.isEmpty() && QString::compare(r.name, a.name, Qt::CaseInsensitive) == 0;
            return fromBundle || sameName;
        });
        if (!isRunning)
            continue;
        Log::diagnostic(kTrace, QStringLiteral("beginOptimization paused for running app: running=%1, apps=%2").arg(a.name, screen::names(filtered)));
        m_pendingRunningApps = QList<LipoAppModel>{a} + withoutPaths(filtered, QSet<QString>{a.bundlePath});
        m_pendingRunningModes = modes;
        setRunningAlert(true);
        return;
    }
    Log::diagnostic(kTrace, QStringLiteral("beginOptimization continuing to runOptimization: apps=%1, modes=%2").arg(screen::names(filtered), describeModes(modes)));
    runOptimization(filtered, modes);
}

void LipoScreenController::presentPendingSensitive()
{
    if (!m_pendingSensitive)
        return;
    if (m_optSheet || m_optSheetShown) {
        Log::diagnostic(kTrace, QStringLiteral("sensitive confirmation sheet delayed: optimization sheet is still presented"));
        return; // presented on the mode sheet's dismissal
    }
    Request r = *m_pendingSensitive;
    m_pendingSensitive.reset();
    m_sensitiveSheetShown = true;
    setSensitiveSheet(r);
}

QStringList LipoScreenController::sensitiveAppNames() const
{
    QStringList out;
    if (m_sensitiveSheet)
        for (const LipoAppModel& a : m_sensitiveSheet->apps)
            out << a.name;
    return out;
}

void LipoScreenController::confirmSensitiveSheet()
{
    if (!m_sensitiveSheet)
        return;
    const Request r = *m_sensitiveSheet;
    Log::diagnostic(kTrace, QStringLiteral("sensitive confirmation accepted: apps=%1, modes=%2").arg(screen::names(r.apps), describeModes(r.modes)));
    setSensitiveSheet(std::nullopt);
    Log::diagnostic(kTrace, QStringLiteral("runPendingDeepOptimization scheduled after sensitive sheet dismissal: apps=%1, modes=%2")
            .arg(screen::names(r.apps), describeModes(r.modes)));
    m_pendingDeep = r;
    if (!m_sensitiveSheetShown) {
        auto deep = *m_pendingDeep;
        m_pendingDeep.reset();
        runPendingDeepOptimization(deep);
    }
}

void LipoScreenController::cancelSensitiveSheet()
{
    if (!m_sensitiveSheet)
        return;
    const Request r = *m_sensitiveSheet;
    setSensitiveSheet(std::nullopt);
    Log::diagnostic(kTrace, QStringLiteral("sensitive confirmation cancelled: apps=%1, modes=%2").arg(screen::names(r.apps), describeModes(r.modes)));
}

void LipoScreenController::sensitiveSheetDismissed()
{
    if (m_sensitiveSheet) // Escape or a click outside: a cancel
        cancelSensitiveSheet();
    m_sensitiveSheetShown = false;
    if (m_pendingDeep) {
        const Request r = *m_pendingDeep;
        m_pendingDeep.reset();
        runPendingDeepOptimization(r);
    }
}

void LipoScreenController::runPendingDeepOptimization(const Request& r)
{
    Log::diagnostic(kTrace, QStringLiteral("runPendingDeepOptimization: apps=%1, modes=%2").arg(screen::names(r.apps), describeModes(r.modes)));
    beginOptimization(r.apps, r.modes, true);
}

QString LipoScreenController::runningAlertMessage() const
{
    const QString name = m_pendingRunningApps.isEmpty() ? localized("lipo_title") : m_pendingRunningApps.first().name;
    return format(localized("lipo_app_store_running_app_message"), name);
}

void LipoScreenController::acceptRunningApp()
{
    if (!m_runningAlertOpen)
        return;
    Log::diagnostic(kTrace, QStringLiteral("running-app confirmation accepted: apps=%1, modes=%2")
            .arg(screen::names(m_pendingRunningApps), describeModes(m_pendingRunningModes)));
    setRunningAlert(false);
    const QList<LipoAppModel> apps = m_pendingRunningApps;
    const LipoModeSet modes = m_pendingRunningModes;
    Log::diagnostic(kTrace, QStringLiteral("runPendingRunningOptimization: apps=%1, modes=%2").arg(screen::names(apps), describeModes(modes)));
    m_pendingRunningApps.clear();
    m_pendingRunningModes.clear();
    runOptimization(apps, modes);
}

void LipoScreenController::cancelRunningApp()
{
    if (!m_runningAlertOpen)
        return;
    Log::diagnostic(kTrace, QStringLiteral("running-app confirmation cancelled: apps=") + screen::names(m_pendingRunningApps));
    setRunningAlert(false);
    m_pendingRunningApps.clear();
    m_pendingRunningModes.clear();
}

// ---- The run ----

void LipoScreenController::runOptimization(const QList<LipoAppModel>& apps, const LipoModeSet& modes)
{
    auto run = std::make_shared<Run>();
    run->apps = apps;
    run->modes = modes;
    run->startedAt = m_s.clock->now();
    Log::diagnostic(kTrace, QStringLiteral("runOptimization scheduled: apps=%1, modes=%2, createBackups=%3")
            .arg(screen::names(apps), describeModes(modes), boolText(createBackups())));
    m_running = true;
    if (LipoManager* m = manager())
        m->setRunOpen(true);
    QMetaObject::invokeMethod(this, [this, run] {
        Log::diagnostic(kTrace, QStringLiteral("runOptimization task entered: apps=") + screen::names(run->apps));
        if (!m_s.defaults->boolOr(QStringLiteral("requireTouchIDForCleanup"), false)) {
            runNext(run);
            return;
        }
        Log::diagnostic(kTrace, QStringLiteral("runOptimization requesting Touch ID"));
        QPointer<LipoScreenController> self(this);
        authorizeCleanup(*m_s.defaults, *m_s.authenticator, localized("touchid_auth_reason_cleanup"), [self, run](bool ok) {
            if (!self)
                return;
            if (!ok) {
                Log::diagnostic(kTrace, QStringLiteral("runOptimization stopped: Touch ID cancelled or failed"));
                self->m_running = false;
                if (LipoManager* m = self->manager())
                    m->setRunOpen(false);
                emit self->runFinished();
                return;
            }
            Log::diagnostic(kTrace, QStringLiteral("runOptimization Touch ID accepted"));
            self->runNext(run);
        });
    }, Qt::QueuedConnection);
}

LipoAppModel LipoScreenController::currentModel(const LipoAppModel& app) const
{
    if (manager())
        for (const LipoAppModel& a : manager()->apps())
            if (a.bundlePath == app.bundlePath)
                return a;
    return app;
}

void LipoScreenController::runNext(const std::shared_ptr<Run>& run)
{
    LipoManager* m = manager();
    // The program ending: the applications not begun stay as they are.
    if (!m || m->isInterrupted() || run->next >= run->apps.size()) {
        const double elapsed = double(run->startedAt.msecsTo(m_s.clock->now())) / 1000.0;
        Log::diagnostic(kTrace, QStringLiteral("optimization batch finished: results=%1/%2, elapsed=%3").arg(run->results.size()).arg(run->apps.size()).arg(elapsed));
        // Results belong to applications by bundle path.
        QSet<QString> optimized;
        for (const LipoOptimizationResult& r : run->results)
            optimized.insert(r.bundlePath);
        for (const LipoAppModel& a : run->apps)
            if (optimized.contains(a.bundlePath))
                run->toValidate << a;
        run->next = 0;
        if (!run->toValidate.isEmpty() && m)
            m->setValidating(true, std::nullopt);
        validateNext(run);
        return;
    }
    const LipoAppModel app = run->apps.at(run->next++);
    Log::diagnostic(kLipo, QStringLiteral("runOptimization: processing app %1 (path: %2)").arg(app.name, app.bundlePath));
    const bool granted = m->requestFileAccess(app);
    Log::diagnostic(kTrace, QStringLiteral("file access result: app=%1, granted=%2").arg(app.name, boolText(granted)));
    Log::diagnostic(kTrace, QStringLiteral("calling manager.optimize: app=%1, modes=%2").arg(app.name, describeModes(run->modes)));
    m->optimize(app, run->modes, createBackups()).then(this, [this, run, app](const std::optional<LipoOptimizationResult>& r) {
        if (r) {
            Log::diagnostic(kTrace, QStringLiteral("manager.optimize succeeded: app=%1, freed=%2, backup=%3").arg(app.name).arg(r->freedBytes).arg(r->backupPath.value_or(QStringLiteral("none"))));
            run->results << *r;
        } else {
            const LipoAppModel current = currentModel(app);
            Log::diagnostic(kTrace, QStringLiteral("manager.optimize returned nil: app=%1, error=%2, skippedReason=%3")
                    .arg(app.name, current.error.value_or(QStringLiteral("none")), current.skippedReason.value_or(QStringLiteral("none"))));
        }
        if (manager())
            manager()->endSecurityScopedAccess(app);
        runNext(run);
    });
}

void LipoScreenController::validateNext(const std::shared_ptr<Run>& run)
{
    LipoManager* m = manager();
    // The program ending reports at once, without the checks of what the run changed.
    if (!m || m->isInterrupted() || run->next >= run->toValidate.size()) {
        if (m && !run->toValidate.isEmpty())
            m->setValidating(false, std::nullopt);
        finishOptimization(run);
        return;
    }
    const LipoAppModel app = run->toValidate.at(run->next++);
    m->setValidating(true, app.name);
    m->validate(app).then(this, [this, run, app](const LipoValidationResult& v) {
        Log::diagnostic(kTrace, QStringLiteral("validation result: app=%1, macho=%2, architecture=%3, executable=%4, internal=%5, bundle=%6")
                .arg(app.name, boolText(v.executableIsMachO), boolText(v.currentArchitecturePresent), boolText(v.executableIsRunnable),
                    boolText(v.internalBinariesAreConsistent), boolText(v.bundleIsReadable)));
        run->validations.append({app.name, v});
        validateNext(run);
    });
}

void LipoScreenController::finishOptimization(const std::shared_ptr<Run>& run)
{
    if (!run->validations.isEmpty()) {
        ValidationReport report;
        report.result = {true, true, true, true, true};
        report.applicationFolders = std::all_of(run->toValidate.cbegin(), run->toValidate.cend(),
            [](const LipoAppModel& a) { return a.kind == LipoAppKind::folder; });
        for (const auto& [name, v] : run->validations) {
            report.appNames << name;
            report.result.executableIsMachO &= v.executableIsMachO;
            report.result.currentArchitecturePresent &= v.currentArchitecturePresent;
            report.result.executableIsRunnable &= v.executableIsRunnable;
            report.result.internalBinariesAreConsistent &= v.internalBinariesAreConsistent;
            report.result.bundleIsReadable &= v.bundleIsReadable;
        }
        qint64 before = 0, freed = 0;
        for (const LipoAppModel& a : run->toValidate)
            before += a.totalBundleSize;
        for (const LipoOptimizationResult& r : run->results)
            freed += r.freedBytes;
        report.reductionPercentage = before > 0 ? double(freed) / double(before) * 100.0 : 0;
        report.freedAmount = formatByteCount(freed, false);
        m_validation = report;
        emit sheetsChanged();
    }
    if (finalReport() && !run->apps.isEmpty()) {
        screen::RunOutcome outcome;
        outcome.apps = run->apps;
        for (const LipoAppModel& a : run->apps)
            outcome.currentModels << currentModel(a);
        outcome.modes = run->modes;
        outcome.results = run->results;
        outcome.elapsedSeconds = double(run->startedAt.msecsTo(m_s.clock->now())) / 1000.0;
        outcome.currentArchitecture = manager() ? manager()->currentArchitecture() : buildArchitecture();
        if (auto report = screen::cleanupReport(outcome, !run->validations.isEmpty(), m_s.clock->now()))
            cleanup::postDidFinish(*m_s.center, *report);
    }
    m_running = false;
    if (LipoManager* m = manager())
        m->setRunOpen(false);
    emit runFinished();
}

bool LipoScreenController::validationAllPassed() const
{
    return m_validation && m_validation->result == LipoValidationResult{true, true, true, true, true};
}

QString LipoScreenController::validationSubtitle() const
{
    return m_validation ? format(localized("lipo_validation_subtitle"), m_validation->appNames.join(QStringLiteral(", "))) : QString();
}

QString LipoScreenController::validationSavingsText() const
{
    return m_validation ? screen::validationSavingsText(m_validation->freedAmount, m_validation->reductionPercentage) : QString();
}

QVariantList LipoScreenController::validationChecks() const
{
    if (!m_validation)
        return {};
    const LipoValidationResult& r = m_validation->result;
    // An application folder's checks say what they check there: its program, its kept packs, its
    // files.
    const bool folders = m_validation->applicationFolders;
    const std::pair<const char*, bool> rows[] = {{folders ? "lipo_validation_program" : "lipo_validation_macho", r.executableIsMachO},
        {"lipo_validation_architecture", r.currentArchitecturePresent}, {"lipo_validation_executable", r.executableIsRunnable},
        {folders ? "lipo_validation_packs" : "lipo_validation_internal", r.internalBinariesAreConsistent},
        {folders ? "lipo_validation_folder" : "lipo_validation_bundle", r.bundleIsReadable}};
    QVariantList out;
    for (const auto& [key, passed] : rows)
        out << QVariantMap{{QStringLiteral("title"), localized(key)}, {QStringLiteral("passed"), passed},
            {QStringLiteral("status"), localized(passed ? "lipo_validation_passed" : "lipo_validation_failed")}};
    return out;
}

void LipoScreenController::closeValidationReport()
{
    m_validation.reset();
    emit sheetsChanged();
}

// ---- Settings ----

void LipoScreenController::setSettingsOpen(bool open)
{
    if (open == m_settingsOpen)
        return;
    m_settingsOpen = open;
    emit sheetsChanged();
}

QString LipoScreenController::settingsSubtitle() const
{
    // Programs here carry one architecture, so thinning removes only languages: the settings say
    // so rather than name an architecture that nothing is stripped of.
    return localized("lipo_settings_languages_subtitle");
}

bool LipoScreenController::createBackups() const { return m_s.defaults->boolOr(QStringLiteral("lipoCreateBackups"), true); }
void LipoScreenController::setCreateBackups(bool v) { m_s.defaults->setBool(QStringLiteral("lipoCreateBackups"), v); }
bool LipoScreenController::finalReport() const { return m_s.defaults->boolOr(QStringLiteral("lipoFinalReport"), true); }
void LipoScreenController::setFinalReport(bool v) { m_s.defaults->setBool(QStringLiteral("lipoFinalReport"), v); }
bool LipoScreenController::showHighRiskApps() const { return m_s.defaults->boolOr(QStringLiteral("lipoShowHighRiskApps"), true); }
void LipoScreenController::setShowHighRiskApps(bool v) { m_s.defaults->setBool(QStringLiteral("lipoShowHighRiskApps"), v); }
QString LipoScreenController::defaultScanDepth() const { return m_s.defaults->stringOr(QStringLiteral("lipoDefaultScanDepth"), QStringLiteral("safe")); }
QString LipoScreenController::backupRetention() const { return storedRetention(); }

QString LipoScreenController::storedRetention() const
{
    return m_s.defaults->stringOr(QStringLiteral("lipoBackupRetention"), QStringLiteral("30d"));
}

void LipoScreenController::setDefaultScanDepth(const QString& v)
{
    m_s.defaults->setString(QStringLiteral("lipoDefaultScanDepth"), v);
    if (const auto d = scanDepthFromRaw(v)) {
        m_selectedDepth = *d;
        emit depthChanged();
    }
}

void LipoScreenController::setBackupRetention(const QString& v)
{
    const bool changed = v != storedRetention();
    m_s.defaults->setString(QStringLiteral("lipoBackupRetention"), v);
    if (changed && manager())
        manager()->pruneBackups(v);
}

// ---- Backups ----

QVariantList LipoScreenController::backups() const
{
    QVariantList out;
    for (const LipoBackupItem& b : m_backupItems)
        out << QVariantMap{{QStringLiteral("backupPath"), b.backupPath}, {QStringLiteral("appName"), b.appName},
            {QStringLiteral("originalPath"), b.originalPath},
            {QStringLiteral("detail"), QString(formatDate(b.createdAt, DateStyle::Short, TimeStyle::Short) + QStringLiteral(" · ") + formatByteCount(b.sizeBytes, false))}};
    return out;
}

void LipoScreenController::pruneThenLoad(std::function<void()> then)
{
    LipoManager* m = manager();
    if (!m)
        return;
    m->pruneBackups(storedRetention()).then(this, [this, then] {
        if (!manager())
            return;
        manager()->loadBackups().then(this, [this, then](const QList<LipoBackupItem>& items) {
            m_backupItems = items;
            emit backupsChanged();
            if (then)
                then();
        });
    });
}

void LipoScreenController::openBackupsFolder()
{
    if (manager())
        manager()->openBackupsFolder();
}

void LipoScreenController::viewBackups()
{
    setSettingsOpen(false);
    pruneThenLoad([this] {
        m_backupManagerOpen = true;
        emit sheetsChanged();
    });
}

void LipoScreenController::restoreBackup(const QString& backupPath)
{
    LipoManager* m = manager();
    if (!m)
        return;
    for (const LipoBackupItem& item : m_backupItems) {
        if (item.backupPath != backupPath)
            continue;
        m->restoreBackup(item).then(this, [this](bool) {
            m_backupResultKey = manager() ? manager()->lastBackupOperationKey() : std::nullopt;
            if (!m_backupResultKey)
                m_backupResultKey = QStringLiteral("lipo_restore_failed");
            m_backupResultOpen = true;
            m_backupManagerOpen = false;
            emit sheetsChanged();
            pruneThenLoad({});
            Log::diagnostic(kView, QStringLiteral("startQueuedScan() called from LipoBackupManagerSheet onRestore"));
            startQueuedScan();
        });
        return;
    }
}

void LipoScreenController::deleteBackup(const QString& backupPath)
{
    LipoManager* m = manager();
    if (!m)
        return;
    for (const LipoBackupItem& item : m_backupItems)
        if (item.backupPath == backupPath) {
            m->deleteBackup(item).then(this, [this] { pruneThenLoad({}); });
            return;
        }
}

void LipoScreenController::closeBackupManager()
{
    m_backupManagerOpen = false;
    emit sheetsChanged();
}

QString LipoScreenController::backupResultText() const
{
    return localized(m_backupResultKey.value_or(QStringLiteral("lipo_restore_failed")));
}

void LipoScreenController::dismissBackupResult()
{
    m_backupResultOpen = false;
    m_backupResultKey.reset();
    emit sheetsChanged();
}

// ---- Overlay ----

bool LipoScreenController::overlayVisible() const
{
    return manager() && (manager()->isOptimizing() || manager()->isValidating());
}

QString LipoScreenController::overlayTitle() const
{
    return localized(manager() && manager()->isValidating() ? "lipo_validating_in_progress" : "lipo_optimizing_in_progress");
}

QString LipoScreenController::overlayName() const
{
    if (!manager())
        return {};
    return manager()->isValidating() ? manager()->validatingAppNameText() : manager()->optimizingAppNameText();
}

} // namespace sz::thinning
