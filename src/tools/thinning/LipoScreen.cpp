/*
 * Drives the thinning screen from three sources: the manager's scan results and progress, the scan
 * queue, and the stored settings. Signals from these are turned into the screen's own change
 * signals, and the getters work their answers out afresh from the manager and the few values kept
 * here. List changes meet in rebuildRows, which filters the manager's applications and hands them
 * with the ticked ids to the row model. Scans begin in startQueuedScan, whether asked for by
 * arrival, the intro, a rescan or a depth press. A missing manager reads as nothing scanned and
 * nothing listed.
 */
#include "tools/thinning/LipoScreen.h"
#include "platform/SettingsKeys.h"
#include "tools/thinning/LipoScreenLog.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "core/ToolIntroFace.h"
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
    // A locked application carries its reason in `error`, so it too reports an error here and is
    // not selectable below.
    case HasErrorRole: return bool(a.error);
    case PartialRole: return a.isPartiallyOptimized();
    case LabelsRole: {
        QVariantList out;
        for (const screen::RowSavingsLabel& l : screen::rowSavingsLabels(a))
            out << QVariantMap{{QStringLiteral("symbol"), l.symbol}, {QStringLiteral("text"), l.text}, {QStringLiteral("green"), l.green}};
        return out;
    }
    case OptimizeTitleRole: return screen::rowOptimizeTitle(a);
    // One byte of savings is enough to enable the row's button; the ticked state plays no part.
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
    // A new role needs its enum value, an entry here and a case in data(); without the entry QML
    // can't reach it by name.
    return {{IdRole, "appId"}, {NameRole, "name"}, {IconRole, "iconSource"}, {SelectedRole, "isSelected"}, {OptimizedRole, "isOptimized"},
        {HasErrorRole, "hasError"}, {PartialRole, "isPartiallyOptimized"}, {LabelsRole, "savingsLabels"},
        {OptimizeTitleRole, "optimizeTitle"}, {OptimizeEnabledRole, "optimizeEnabled"}, {SelectableRole, "selectable"},
        {LockReasonRole, "lockReason"}, {WarningTitleRole, "warningTitle"}, {WarningTextRole, "warningText"}};
}

// Swaps in a new list, or only the ticks when the applications are equal in every field. A tick
// then sends one dataChanged for SelectedRole instead of a reset, which would make the view
// rebuild its rows.
void LipoAppRowsModel::set(const QList<LipoAppModel>& apps, const QSet<QString>& selected)
{
    if (apps == m_apps) {
        if (selected != m_selected) {
            m_selected = selected;
            // An empty list has no last row: index(-1) would be invalid, so the signal is left
            // out.
            if (!m_apps.isEmpty())
                emit dataChanged(index(0), index(int(m_apps.size()) - 1), {SelectedRole});
        }
        return;
    }
    // Taken before the swap, so that countChanged goes out only when the number differs: replacing
    // 5 applications by 5 others resets the model without it.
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
    // The pointers lead to objects shared by the whole process; the screen uses them and doesn't
    // own them.
    LipoScreenServices s;
    s.defaults = &Defaults::standard();
    s.authenticator = &Authenticator::shared();
    s.center = &NotificationCenter::defaultCenter();
    s.runningApps = &RunningApps::shared();
    s.clock = &Clock::system();
    s.introRanThisLaunch = [](const QString& key) { return ui::toolIntroSessionKeys::contains(key); };
    return s;
}

LipoScreenState::LipoScreenState(QObject* parent) : LipoScreenState(machineLipoScreenServices(), parent) {}

LipoScreenState::LipoScreenState(LipoScreenServices services, QObject* parent) : QObject(parent), m_s(std::move(services)), m_rows(this)
{
    // Settings can change outside this screen, so its properties follow the store's signal. The
    // high-risk setting also takes part in the filtering, hence the rebuild; the intro setting
    // decides the face.
    connect(m_s.defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key.startsWith(QLatin1String("lipo")) || key == sz::prefs::name(sz::prefs::skipIntro_lipo))
            emit settingsChanged();
        if (key == sz::prefs::name(sz::prefs::lipoShowHighRiskApps))
            rebuildRows();
        if (key == sz::prefs::name(sz::prefs::skipIntro_lipo))
            emit faceChanged();
    });
}

LipoScreenState::~LipoScreenState()
{
    // The manager can outlive the screen, so a run still open is closed on it here. If the manager
    // went first, the QPointer reads null and the call is skipped.
    if (m_running && manager())
        manager()->setRunOpen(false);
}

// An object that isn't a LipoManager casts to null and so detaches the screen, as passing null
// does.
void LipoScreenState::setManagerObject(QObject* m)
{
    auto* manager = qobject_cast<LipoManager*>(m);
    if (manager == m_manager)
        return;
    // Without this the former manager, if still alive, would go on rebuilding the rows and sending
    // signals for a screen that no longer shows it.
    if (m_manager)
        m_manager->disconnect(this);
    m_manager = manager;
    if (m_manager) {
        connect(m_manager, &LipoManager::appsChanged, this, &LipoScreenState::rebuildRows);
        connect(m_manager, &LipoManager::stateChanged, this, [this] {
            emit faceChanged();
            emit overlayChanged();
            emit depthChanged();
        });
        connect(m_manager, &LipoManager::progressChanged, this, &LipoScreenState::progressChanged);
    }
    rebuildRows();
    emit managerChanged();
    emit faceChanged();
    emit progressChanged();
    emit overlayChanged();
}

QObject* LipoScreenState::queueObject() const { return m_queue.get(); }

void LipoScreenState::setQueueObject(QObject* q) { m_queue.set(q, this, &LipoScreenState::queueChanged, &LipoScreenState::faceChanged); }

// ---- Faces ----

void LipoScreenState::setForceIntro(bool v)
{
    if (v == m_forceIntro)
        return;
    m_forceIntro = v;
    emit faceChanged();
}

bool LipoScreenState::isQueued() const { return m_queue.isQueued(); }

ToolIntroInputs LipoScreenState::introInputs() const
{
    const LipoManager* m = manager();
    return {.forced = m_forceIntro,
        .skipped = sz::prefs::read(*m_s.defaults, sz::prefs::skipIntro_lipo),
        .startedThisLaunch = m_s.introRanThisLaunch && m_s.introRanThisLaunch(QStringLiteral("lipo")),
        .hasScanned = m && m->hasScanned(),
        .scanning = m && m->isScanning(),
        .queued = isQueued()};
}

bool LipoScreenState::showIntro() const { return showsToolIntro(introInputs()); }

// Asks only when the intro was called back over results that already exist; an intro shown before
// a first scan starts without a question.
bool LipoScreenState::introNeedsConfirmation() const { return m_forceIntro && manager() && manager()->hasScanned(); }

QString LipoScreenState::contentState() const
{
    // A running scan wins over the queue: queued and scanning gives "scanning", queued alone gives
    // "waiting". Rows are looked at only when neither holds, so old rows stay hidden meanwhile.
    const bool scanning = manager() && manager()->isScanning();
    if (isQueued() && !scanning)
        return QStringLiteral("waiting");
    if (scanning)
        return QStringLiteral("scanning");
    return m_rows.count() > 0 ? QStringLiteral("list") : QStringLiteral("empty");
}

QString LipoScreenState::emptyTitleKey() const
{
    return screen::emptyVerdict(manager() ? manager()->lastScanDepth() : std::nullopt).titleKey;
}

QString LipoScreenState::emptyMessageKey() const
{
    return screen::emptyVerdict(manager() ? manager()->lastScanDepth() : std::nullopt).messageKey;
}

QString LipoScreenState::scanMessage() const
{
    return manager() ? screen::scanMessage(manager()->scannedCount(), manager()->totalScanCount()) : QString();
}

QString LipoScreenState::scanSubMessage() const
{
    return manager() ? screen::scanSubMessage(manager()->currentScannedApp(), manager()->currentScanDetail()) : QString();
}

double LipoScreenState::scanProgress() const
{
    const LipoManager* m = manager();
    return m ? screen::scanProgress(m->scannedCount(), m->scanPhaseCount(), m->scanPhaseIndex(), m->totalScanCount()) : 0;
}

// ---- List ----

void LipoScreenState::rebuildRows()
{
    // The rows are a filtered view; selection and footer work on the manager's full list instead.
    const QList<LipoAppModel> apps = manager() ? manager()->apps() : QList<LipoAppModel>();
    m_rows.set(screen::filteredApps(apps, m_searchText, m_filters, showHighRiskApps()), m_selected);
    emit listChanged();
    emit faceChanged();
}

void LipoScreenState::setSearchText(const QString& t)
{
    if (t == m_searchText)
        return;
    m_searchText = t;
    m_selected.clear(); // typing clears the ticked selection
    rebuildRows();
}

QStringList LipoScreenState::selectedFilterValues() const
{
    QStringList out;
    // Goes through allFilters() because a QSet has no dependable order; the values come out in the
    // same order each time.
    for (LipoFilter f : allFilters())
        if (m_filters.contains(f))
            out << rawValue(f);
    return out;
}

void LipoScreenState::toggleFilter(const QString& raw)
{
    const auto f = filterFromRaw(raw);
    if (!f)
        return;
    if (m_filters.contains(*f))
        m_filters.remove(*f);
    else
        m_filters.insert(*f);
    // The footer counts over the manager's full list, so a ticked row hidden by the new filter
    // would otherwise still count.
    m_selected.clear();
    rebuildRows();
}

QVariantList LipoScreenState::filterChoices() const
{
    QVariantList out;
    for (LipoFilter f : screen::offeredFilters(manager() ? manager()->apps() : QList<LipoAppModel>()))
        out << QVariantMap{{QStringLiteral("f"), rawValue(f)}, {QStringLiteral("k"), screen::filterTitleKey(f)}};
    return out;
}

bool LipoScreenState::isFilterSelected(const QString& raw) const
{
    const auto f = filterFromRaw(raw);
    return f && m_filters.contains(*f);
}

void LipoScreenState::toggleSelection(const QString& id)
{
    if (!manager())
        return;
    // The rule for ticking needs the whole model, not only its id. An id no longer in the list
    // leaves the selection as it was.
    for (const LipoAppModel& a : manager()->apps())
        if (a.id() == id) {
            m_selected = screen::toggledSelection(m_selected, a);
            break;
        }
    rebuildRows();
}

int LipoScreenState::footerCount() const
{
    int n = 0;
    if (manager())
        for (const LipoAppModel& a : manager()->apps())
            n += screen::isSelectedForOptimization(a, m_selected) ? 1 : 0;
    return n;
}

bool LipoScreenState::footerEnabled() const
{
    // A count alone isn't enough: ticked applications whose savings add up to 0 keep the button
    // disabled.
    return footerCount() > 0 && manager() && screen::selectedOptimizableSavings(manager()->apps(), m_selected) > 0;
}

// ---- Scans ----

void LipoScreenState::appeared()
{
    Log::diagnostic(kLipo, QStringLiteral("LipoView onAppear"));
    if (manager())
        manager()->pruneBackups(backupRetention());
    // The depth of the last scan comes first, so the picker matches the results on screen; then
    // the stored default, and safe when that names no depth.
    if (manager() && manager()->lastScanDepth())
        m_selectedDepth = *manager()->lastScanDepth();
    else
        m_selectedDepth = scanDepthFromRaw(defaultScanDepth()).value_or(ScanDepth::safe);
    emit depthChanged();
    // While the intro shows, arrival must wait; toolShown then runs as the intro gives way.
    if (!showIntro())
        toolShown();
}

void LipoScreenState::toolShown()
{
    if (manager() && startsScanOnArrival(introInputs())) {
        Log::diagnostic(kView, QStringLiteral("startQueuedScan() called from mainContent.onAppear (skipIntro)"));
        startQueuedScan();
    }
}

void LipoScreenState::introStarted()
{
    // Cleared before the scan is queued, since a forced intro would otherwise keep its claim on
    // the face.
    setForceIntro(false);
    Log::diagnostic(kView, QStringLiteral("startQueuedScan() called from ToolIntroView action"));
    startQueuedScan();
}

void LipoScreenState::startQueuedScan(const QString& depthRaw)
{
    LipoManager* m = manager();
    if (!m)
        return;
    Log::diagnostic(kView,
        QStringLiteral("startQueuedScan executing. isScanning=%1, hasScanned=%2").arg(boolText(m->isScanning()), boolText(m->hasScanned())));
    // A raw value that names no depth keeps the selected one, which is how callers without an
    // argument scan at the current depth.
    if (const auto d = scanDepthFromRaw(depthRaw))
        m_selectedDepth = *d;
    emit depthChanged();
    enqueueToolScan(
        m_queue.get(), ZirezuvSidebarItem::appThinning, localized("lipo_sidebar_title"), QStringLiteral("scissors"), m, m, m_selectedDepth);
    emit faceChanged();
}

void LipoScreenState::rescan()
{
    if (!manager() || manager()->isOptimizing())
        return;
    Log::diagnostic(kView, QStringLiteral("startQueuedScan() called from Rescan button"));
    startQueuedScan();
}

void LipoScreenState::abortScan() { abortToolScan(m_queue.get(), ZirezuvSidebarItem::appThinning, manager(), *m_s.center); }

QVariantMap LipoScreenState::depthTooltips() const
{
    const std::optional<ScanDepth> last = manager() ? manager()->lastScanDepth() : std::nullopt;
    QVariantMap out;
    for (ScanDepth d : {ScanDepth::safe, ScanDepth::complete, ScanDepth::deep})
        out.insert(rawValue(d), screen::depthTooltip(d, last));
    return out;
}

// A press both selects the depth and stores it as the default, even when no scan follows. The
// value is parsed first, so an unknown one is never stored.
void LipoScreenState::selectScanDepth(const QString& raw)
{
    const auto d = scanDepthFromRaw(raw);
    LipoManager* m = manager();
    if (!d || !m)
        return;
    m_selectedDepth = *d;
    emit depthChanged();
    sz::prefs::write(*m_s.defaults, sz::prefs::lipoDefaultScanDepth, raw);
    // The scan under way runs at the former depth, so it is cancelled in the manager and its queue
    // entry dropped before a new one can be queued.
    if (m->isScanning()) {
        m->cancelScan();
        if (m_queue)
            m_queue->cancel(ZirezuvSidebarItem::appThinning);
    }
    // Read after the cancelling, so the decision rests on the manager's state at this point and
    // not on the one before the press.
    if (screen::depthPressStartsScan(*d, m->lastScanDepth(), m->hasScanned()))
        startQueuedScan(raw);
}

// ---- Overlay ----

bool LipoScreenState::overlayVisible() const { return manager() && (manager()->isOptimizing() || manager()->isValidating()); }

QString LipoScreenState::overlayTitle() const
{
    // Validation is asked about first here and in overlayName, so title and name speak of the same
    // step even if both states are set.
    return localized(manager() && manager()->isValidating() ? "lipo_validating_in_progress" : "lipo_optimizing_in_progress");
}

QString LipoScreenState::overlayName() const
{
    if (!manager())
        return {};
    return manager()->isValidating() ? manager()->validatingAppNameText() : manager()->optimizingAppNameText();
}

} // namespace sz::thinning
