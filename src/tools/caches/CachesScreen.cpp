#include "tools/caches/CachesScreen.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "core/ToolIntroFace.h"
#include "platform/Authenticator.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/Workspace.h"
#include "ui/ToolIntro.h"

namespace sz::caches {

using namespace screen;

namespace {

const QString kView = QStringLiteral("CachesLogsView");
const QString kIntroTool = QStringLiteral("caches");
const QString kSkipIntro = sz::prefs::name(sz::prefs::skipIntro_caches);

QString boolText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

std::function<bool(CacheCategoryType)> coveredBy(CleanupPreset p)
{
    return [p](CacheCategoryType t) { return covers(p, t); };
}

} // namespace

CachesScreenServices machineCachesScreenServices()
{
    CachesScreenServices s;
    s.defaults = &Defaults::standard();
    s.authenticator = &Authenticator::shared();
    s.center = &NotificationCenter::defaultCenter();
    s.workspace = &Workspace::shared();
    s.introRanThisLaunch = [](const QString& key) { return ui::toolIntroSessionKeys::contains(key); };
    s.installed = std::make_shared<InstalledApplications>(InstalledApplications::sessionFolders());
    return s;
}

CachesScreenState::CachesScreenState(QObject* parent) : CachesScreenState(machineCachesScreenServices(), parent) {}

CachesScreenState::CachesScreenState(CachesScreenServices services, QObject* parent)
    : QObject(parent),
      m_s(std::move(services)),
      m_rows(m_s.installed, this)
{
    m_presetSettle.setSingleShot(true);
    m_presetSettle.setInterval(m_s.presetSettleMs);
    connect(&m_presetSettle, &QTimer::timeout, this, [this] {
        m_presetLoading = false;
        emit presetChanged();
    });
    connect(m_s.defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key.startsWith(QLatin1String("caches")) || key == sz::prefs::name(sz::prefs::nodeModulesScanDepth))
            emit settingsChanged();
        if (key == kSkipIntro)
            emit faceChanged();
    });
    // Whoever asks every scan to stop (the window, the sidebar's stop) stops this one too; the
    // notice may come from another thread, the manager is touched on this one.
    m_abortObserver = ObserverHandle(*m_s.center, m_s.center->addObserver(NoticeName::abortScanRequested, [this](const auto&) {
        QMetaObject::invokeMethod(this, [this] {
            if (m_manager && m_manager->isScanning())
                m_manager->cancelScan();
        });
    }));
}

QObject* CachesScreenState::managerObject() const { return m_manager.data(); }

void CachesScreenState::setManagerObject(QObject* m)
{
    auto* manager = qobject_cast<CachesManager*>(m);
    if (manager == m_manager)
        return;
    if (m_manager)
        m_manager->disconnect(this);
    m_manager = manager;
    if (m_manager) {
        m_wasScanning = m_manager->isScanning();
        m_lastDepth = m_manager->lastScanDepth();
        connect(m_manager, &CachesManager::stateChanged, this, &CachesScreenState::managerStateChanged);
        connect(m_manager, &CachesManager::categoriesChanged, this, &CachesScreenState::rebuildRows);
        connect(m_manager, &CachesManager::filtersChanged, this, &CachesScreenState::filtersChanged);
        connect(m_manager, &CachesManager::settingsChanged, this, &CachesScreenState::settingsChanged);
        // The rows read the manager's list: they let go of it with the manager.
        connect(m_manager, &QObject::destroyed, this, &CachesScreenState::rebuildRows);
    }
    rebuildRows();
    emit managerChanged();
    emit faceChanged();
    emit filtersChanged();
    emit settingsChanged();
}

QObject* CachesScreenState::queueObject() const { return m_queue.get(); }

void CachesScreenState::setQueueObject(QObject* q)
{
    m_queue.set(q, this, &CachesScreenState::queueChanged, &CachesScreenState::faceChanged);
}

void CachesScreenState::managerStateChanged()
{
    m_totals.reset();
    CachesManager* m = manager();
    if (!m)
        return;
    const bool scanning = m->isScanning();
    if (scanning != m_wasScanning) {
        m_wasScanning = scanning;
        if (!scanning) {
            // A scan has ended (or was reset): the preset's selection is applied again.
            m_presetLoading = false;
            m_presetSettle.stop();
            selectPresetCategories();
            emit presetChanged();
        }
    }
    const std::optional<ScanDepth> depth = m->lastScanDepth();
    if (depth != m_lastDepth) {
        m_lastDepth = depth;
        // Only a finished scan is looked at: the reset at a scan's start found nothing to ask.
        if (depth)
            runningAppsCheck();
        emit presetChanged(); // the chips' tooltips follow the depth reached
    }
    emit faceChanged();
    emit resultsChanged();
}

void CachesScreenState::rebuildRows()
{
    static const QList<CacheCategory> none;
    m_totals.reset();
    m_rows.setCategories(manager() ? manager()->categories() : none, m_expanded);
    emit resultsChanged();
    emit faceChanged();
}

// ---- Faces ----

void CachesScreenState::setForceIntro(bool v)
{
    if (v == m_forceIntro)
        return;
    m_forceIntro = v;
    emit faceChanged();
}

bool CachesScreenState::isQueued() const { return m_queue.isQueued(); }

ToolIntroInputs CachesScreenState::introInputs() const
{
    const CachesManager* m = manager();
    return {.forced = m_forceIntro,
        .skipped = sz::prefs::read(*m_s.defaults, sz::prefs::skipIntro_caches),
        .startedThisLaunch = m_s.introRanThisLaunch && m_s.introRanThisLaunch(kIntroTool),
        .hasScanned = m && m->hasScanned(),
        .scanning = m && m->isScanning(),
        .queued = isQueued()};
}

bool CachesScreenState::showIntro() const { return showsToolIntro(introInputs()); }

bool CachesScreenState::introNeedsConfirmation() const { return m_forceIntro && manager() && manager()->hasScanned(); }

ContentState CachesScreenState::contentState() const
{
    const CachesManager* m = manager();
    return screen::contentState(isQueued(), m && m->isScanning(), m && !m->categories().isEmpty(), m_advanced);
}

QString CachesScreenState::scanMessage() const
{
    const QString p = manager() ? manager()->scanProgress() : QString();
    return p.isEmpty() ? localized("caches_reading") : p;
}

QString CachesScreenState::emptyStateValue() const
{
    switch (emptyState(manager() && manager()->hasIncompleteScan(), manager() && !manager()->unreadPlaces().isEmpty())) {
    case EmptyState::incompleteScan: return QStringLiteral("incomplete");
    case EmptyState::unreadPlaces: return QStringLiteral("unread");
    case EmptyState::allClean: break;
    }
    return QStringLiteral("allClean");
}

bool CachesScreenState::showsToolbar() const { return manager() && !manager()->isScanning() && manager()->hasScanned(); }

// With results only: the chips choose among what was found.
bool CachesScreenState::showsPresetRow() const { return showsToolbar() && !manager()->categories().isEmpty(); }

bool CachesScreenState::showsFilterRow() const { return m_advanced && manager() && !manager()->isScanning(); }

bool CachesScreenState::isCleaning() const { return manager() && manager()->isCleaning(); }

QStringList CachesScreenState::scanNotices() const { return manager() ? manager()->scanNotices() : QStringList(); }

// ---- Presets and the simple mode ----

QVariantList CachesScreenState::presetChips() const
{
    QVariantList out;
    const std::optional<ScanDepth> last = manager() ? manager()->lastScanDepth() : std::nullopt;
    for (CleanupPreset p : allPresets())
        out << QVariantMap{{QStringLiteral("preset"), rawValue(p)}, {QStringLiteral("title"), localized(titleKey(p))},
            {QStringLiteral("color"), screen::presetColor(p)}, {QStringLiteral("selected"), p == m_preset},
            {QStringLiteral("tooltip"), presetChipTooltip(p, last)}};
    return out;
}

QString CachesScreenState::presetMessage() const { return localized(messageKey(m_preset)); }

const CachesScreenState::Totals& CachesScreenState::totals() const
{
    if (m_totals)
        return *m_totals;
    Totals t;
    if (const CachesManager* m = manager()) {
        const QList<CacheCategory> preset = presetCategories();
        const SelectedTotal in = screen::presetSelectedTotal(preset);
        t.presetBytes = in.bytes;
        t.presetCount = in.count;
        t.segments = accumulationSegments(preset, t.presetBytes);
        const SelectedTotal all = m->selectedTotal();
        t.selectedBytes = all.bytes;
        t.selectedCount = all.count;
        t.anyProtected = anySelectedProtected(m->categories());
        for (const CacheCategory& c : m->categories())
            t.partial = t.partial || categoryHasTimedOutItem(c.items);
    }
    m_totals = std::move(t);
    return *m_totals;
}

QList<CacheCategory> CachesScreenState::presetCategories() const
{
    return manager() ? screen::presetCategories(manager()->categories(), m_preset) : QList<CacheCategory>();
}

qint64 CachesScreenState::presetTotal() const { return totals().presetBytes; }

int CachesScreenState::presetSelectedCount() const { return totals().presetCount; }

QList<AccumulationSegment> CachesScreenState::segmentList() const { return totals().segments; }

QVariantList CachesScreenState::segments() const
{
    const QList<AccumulationSegment> segments = segmentList();
    QList<qint64> sizes;
    for (const AccumulationSegment& s : segments)
        sizes << s.size;
    const QList<int> percents = legendPercents(sizes, presetTotal());
    QVariantList out;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const AccumulationSegment& s = segments[i];
        out << QVariantMap{{QStringLiteral("title"), s.title}, {QStringLiteral("color"), s.color}, {QStringLiteral("from"), s.from},
            {QStringLiteral("to"), s.to}, {QStringLiteral("detail"), legendDetail(percents[i], s.count, s.size)}};
    }
    return out;
}

QString CachesScreenState::ringTotalText() const { return formatByteCount(presetTotal(), false); }

QString CachesScreenState::presetCleanText() const { return screen::presetCleanButtonText(presetTotal()); }

bool CachesScreenState::presetCleanEnabled() const { return screen::presetCleanEnabled(presetSelectedCount(), isCleaning()); }

bool CachesScreenState::advancedModeEnabled() const { return advancedModeButtonEnabled(isCleaning()); }

// ---- Advanced list and selection bar ----

bool CachesScreenState::showsPartialNotice() const { return totals().partial; }

QString CachesScreenState::selectionSummary() const
{
    return itemsCountSizeText(totals().selectedCount, formatByteCount(totals().selectedBytes, false));
}

SelectionBar CachesScreenState::selectionBarState() const
{
    return selectionBar(totals().selectedBytes, isCleaning(), totals().anyProtected);
}

QString CachesScreenState::cleanButtonText() const { return screen::cleanButtonText(totals().selectedBytes); }

QString CachesScreenState::cleanFill() const
{
    switch (cleanButtonFill(selectionBarState())) {
    case CleanFill::permission: return QStringLiteral("permission");
    case CleanFill::green: return QStringLiteral("green");
    case CleanFill::inactive: break;
    }
    return QStringLiteral("inactive");
}

// ---- Filter bar ----

QString CachesScreenState::searchQuery() const { return manager() ? manager()->searchQuery() : QString(); }

void CachesScreenState::setSearchQuery(const QString& q)
{
    if (!manager() || q == manager()->searchQuery())
        return;
    manager()->setSearchQuery(q);
    manager()->applyFilters();
}

QString CachesScreenState::selectedType() const { return manager() ? manager()->selectedType() : kAllSubcategories; }

void CachesScreenState::setSelectedType(const QString& t)
{
    if (!manager())
        return;
    manager()->setSelectedType(t);
    manager()->applyFilters();
}

QString CachesScreenState::selectedSort() const { return manager() ? manager()->selectedSort() : kSortBySize; }

void CachesScreenState::setSelectedSort(const QString& s)
{
    if (!manager())
        return;
    manager()->setSelectedSort(s);
    manager()->applyFilters();
}

// ---- Settings ----

void CachesScreenState::setSettingsOpen(bool open)
{
    if (open == m_settingsOpen)
        return;
    m_settingsOpen = open;
    emit sheetsChanged();
}

QStringList CachesScreenState::logAgeOptions() const
{
    return {QStringLiteral("7"), QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("90")};
}

QStringList CachesScreenState::nodeDepthOptions() const
{
    return {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
}

QString CachesScreenState::logAgeLabel(const QString& option) const { return format(localized("cache_logs_days_format"), option); }

QString CachesScreenState::nodeDepthLabel(const QString& option) const
{
    return format(localized("cache_node_modules_depth_format"), option);
}

QString CachesScreenState::logAgeSelection() const { return QString::number(manager() ? manager()->logMinimumAgeDays() : 30); }

QString CachesScreenState::nodeDepthSelection() const
{
    return QString::number(sz::prefs::read(*m_s.defaults, sz::prefs::nodeModulesScanDepth));
}

void CachesScreenState::chooseLogAge(const QString& option)
{
    const std::optional<int> v = parseWholeNumber(option);
    if (!v || !manager())
        return;
    manager()->setLogMinimumAgeDays(*v);
    emit settingsChanged();
    startQueuedScan();
}

void CachesScreenState::chooseNodeDepth(const QString& option)
{
    const std::optional<int> v = parseWholeNumber(option);
    if (!v)
        return;
    sz::prefs::write(*m_s.defaults, sz::prefs::nodeModulesScanDepth, *v);
    startQueuedScan();
}

bool CachesScreenState::startInAdvancedMode() const { return sz::prefs::read(*m_s.defaults, sz::prefs::cachesStartInAdvancedMode); }
void CachesScreenState::setStartInAdvancedMode(bool v) { sz::prefs::write(*m_s.defaults, sz::prefs::cachesStartInAdvancedMode, v); }
bool CachesScreenState::strictSystemProtection() const { return sz::prefs::read(*m_s.defaults, sz::prefs::cachesStrictSystemProtection); }
// Both switches change which places a scan looks at; they take effect from the next scan.
void CachesScreenState::setStrictSystemProtection(bool v) { sz::prefs::write(*m_s.defaults, sz::prefs::cachesStrictSystemProtection, v); }
bool CachesScreenState::forceQuitApps() const { return sz::prefs::read(*m_s.defaults, sz::prefs::cachesForceQuitApps); }
void CachesScreenState::setForceQuitApps(bool v) { sz::prefs::write(*m_s.defaults, sz::prefs::cachesForceQuitApps, v); }
bool CachesScreenState::ignoreDeveloper() const { return sz::prefs::read(*m_s.defaults, sz::prefs::cachesIgnoreDeveloper); }
void CachesScreenState::setIgnoreDeveloper(bool v) { sz::prefs::write(*m_s.defaults, sz::prefs::cachesIgnoreDeveloper, v); }
bool CachesScreenState::finalReport() const { return sz::prefs::read(*m_s.defaults, sz::prefs::cachesFinalReport); }
void CachesScreenState::setFinalReport(bool v) { sz::prefs::write(*m_s.defaults, sz::prefs::cachesFinalReport, v); }

// ---- Running-apps prompt, force-close alert ----

QString CachesScreenState::promptMessage() const
{
    return format(localized("cache_running_apps_message_format"), m_promptNames.join(QStringLiteral(", ")));
}

void CachesScreenState::setForceCloseAlways(bool v)
{
    if (v == m_forceCloseAlways)
        return;
    m_forceCloseAlways = v;
    emit sheetsChanged();
}

QString CachesScreenState::forceCloseMessage() const
{
    const QStringList names = manager() ? manager()->selectedRunningAppNames() : QStringList();
    return format(localized("cache_force_close_message_format"), names.join(QStringLiteral(", ")));
}

void CachesScreenState::runningAppsCheck()
{
    const CachesManager* m = manager();
    if (!m)
        return;
    const QStringList names = m->runningAppNames();
    const RunningAppsCheck c = screen::runningAppsCheck(m->hasScanned(), names, m_lastSignature);
    m_lastSignature = c.signature;
    if (!c.showPrompt)
        return;
    // "Force Quit Blocking Apps" is the user's standing answer: the applications are asked to
    // quit (the polite request, never a kill) and the caches are scanned again, without the
    // prompt. An application that does not quit is found again with the same set of names, which
    // is not asked about a second time.
    if (forceQuitApps()) {
        if (CachesManager* target = manager())
            target->closeRunningAppsAndRescan();
        return;
    }
    // Each prompt opens with its box clear: ticking it is the one way to make quitting automatic.
    m_promptNames = names;
    m_forceCloseAlways = false;
    m_promptOpen = true;
    emit sheetsChanged();
}

void CachesScreenState::ignoreRunningApps()
{
    sz::prefs::write(*m_s.defaults, sz::prefs::cachesForceQuitApps, m_forceCloseAlways);
    m_promptOpen = false;
    emit sheetsChanged();
}

void CachesScreenState::forceCloseRunningApps()
{
    if (m_forceCloseAlways)
        sz::prefs::write(*m_s.defaults, sz::prefs::cachesForceQuitApps, true);
    m_promptOpen = false;
    emit sheetsChanged();
    if (manager())
        manager()->closeRunningAppsAndRescan();
}

// ---- Suggestion and report ----

void CachesScreenState::setSuggestionOpen(bool open)
{
    if (open == m_suggestionOpen)
        return;
    m_suggestionOpen = open;
    emit sheetsChanged();
}

void CachesScreenState::reportItem(const QString& itemId)
{
    const CacheItem* i = findItem(itemId);
    if (!i)
        return;
    m_report = reportTargetFor(*i);
    emit sheetsChanged();
}

void CachesScreenState::closeReport()
{
    if (!m_report)
        return;
    m_report.reset();
    emit sheetsChanged();
}

// ---- Scans ----

void CachesScreenState::startFromIntro()
{
    setForceIntro(false);
    if (startInAdvancedMode())
        m_advanced = true;
    Log::diagnostic(kView, QStringLiteral("startQueuedScan() called from ToolIntroView action"));
    startQueuedScan();
    emit faceChanged();
}

void CachesScreenState::toolShown()
{
    CachesManager* m = manager();
    if (!m)
        return;
    // As the tool's content appears.
    m->setSelectedCleanupDepth(scanDepth(m_preset));
    if (startInAdvancedMode() && !m_advanced) {
        m_advanced = true;
        emit faceChanged();
    }
    if (startsScanOnArrival(introInputs())) {
        Log::diagnostic(kView, QStringLiteral("startQueuedScan() called from mainContent.onAppear (skipIntro)"));
        startQueuedScan();
    }
    // As the tool container appears: a screen with an empty list asks for a scan, so an empty
    // result is looked at again on every visit (the queue never runs the same scan twice).
    if (appearanceStartsScan(!m->categories().isEmpty(), m->isScanning(), isQueued()))
        startQueuedScan();
}

void CachesScreenState::startQueuedScan(const QString& presetRaw)
{
    CachesManager* m = manager();
    if (!m)
        return;
    Log::diagnostic(kView,
        QStringLiteral("startQueuedScan executing. isScanning=%1, hasScanned=%2").arg(boolText(m->isScanning()), boolText(m->hasScanned())));
    // The depth is fixed now; a later preset change does not reach this scan.
    const ScanDepth depth = scanDepth(presetFromRawValue(presetRaw).value_or(m_preset));
    enqueueToolScan(
        m_queue.get(), ZirezuvSidebarItem::caches, localized("caches_title"), QStringLiteral("square.stack.3d.up.fill"), m, m, depth);
    emit faceChanged();
}

void CachesScreenState::abortScan() { abortToolScan(m_queue.get(), ZirezuvSidebarItem::caches, manager(), *m_s.center); }

void CachesScreenState::startQueuedNow()
{
    if (m_queue)
        m_queue->prioritize(ZirezuvSidebarItem::caches);
}

void CachesScreenState::cancelQueued()
{
    if (m_queue)
        m_queue->cancel(ZirezuvSidebarItem::caches);
}

void CachesScreenState::selectPresetCategories()
{
    if (manager())
        manager()->selectCategories(coveredBy(m_preset));
}

void CachesScreenState::selectPreset(const QString& raw)
{
    const std::optional<CleanupPreset> p = presetFromRawValue(raw);
    CachesManager* m = manager();
    if (!p || !m)
        return;
    const PresetChange change = presetChange(m_preset, *p, m->lastScanDepth());
    if (change == PresetChange::nothing)
        return;
    m_preset = *p;
    m_totals.reset();
    m->setSelectedCleanupDepth(scanDepth(*p));
    m_presetLoading = true;
    if (change == PresetChange::rescan) {
        // Cleared, with the selection applied, when that scan ends.
        m_presetSettle.stop();
        startQueuedScan(raw);
    } else {
        selectPresetCategories();
        m_presetSettle.start();
    }
    emit presetChanged();
    emit resultsChanged();
}

void CachesScreenState::enterAdvancedMode()
{
    CachesManager* m = manager();
    if (!m)
        return;
    selectPresetCategories();
    m->setSearchQuery(QString());
    m->setSelectedType(kAllSubcategories);
    m->applyFilters();
    m_advanced = true;
    emit faceChanged();
}

void CachesScreenState::leaveAdvancedMode()
{
    if (!m_advanced)
        return;
    m_advanced = false;
    emit faceChanged();
}

// ---- Clean flow ----

void CachesScreenState::cleanWithPreset()
{
    // The preset's selection replaces any made by hand; entries of running applications stay out.
    selectPresetCategories();
    requestClean();
}

void CachesScreenState::requestClean()
{
    CachesManager* m = manager();
    if (!m)
        return;
    if (!m->selectedRunningAppNames().isEmpty()) {
        m_alertOpen = true;
        emit sheetsChanged();
        return;
    }
    authorizeAndClean(false);
}

void CachesScreenState::confirmForceCloseClean()
{
    if (!m_alertOpen)
        return;
    m_alertOpen = false;
    emit sheetsChanged();
    authorizeAndClean(true);
}

void CachesScreenState::dismissForceCloseAlert()
{
    if (!m_alertOpen)
        return;
    m_alertOpen = false;
    emit sheetsChanged();
}

void CachesScreenState::authorizeAndClean(bool forceQuit)
{
    QPointer<CachesManager> target(manager());
    authorizeCleanup(*m_s.defaults, *m_s.authenticator, localized("touchid_auth_reason_cleanup"), [target, forceQuit](bool allowed) {
        if (allowed && target)
            target->clean(CachesManager::CleanOptions{.forceQuit = forceQuit});
    });
}

// ---- Advanced list ----

void CachesScreenState::toggleCategoryExpansion(const QString& categoryId)
{
    const QUuid id(categoryId);
    if (m_expanded.contains(id))
        m_expanded.remove(id);
    else
        m_expanded.insert(id);
    rebuildRows();
}

void CachesScreenState::toggleCategorySelection(const QString& categoryId)
{
    if (manager())
        manager()->toggleCategorySelection(categoryId);
}

void CachesScreenState::toggleItemSelection(const QString& itemId)
{
    if (manager())
        manager()->toggleSelection(itemId);
}

void CachesScreenState::requestExpansionToggle(const QString& itemId)
{
    const CacheItem* i = findItem(itemId);
    if (i && i->isDirectory)
        manager()->toggleExpansion(itemId);
}

void CachesScreenState::deselectAll()
{
    if (manager())
        manager()->deselectAll();
}

// ---- Item menu ----

const CacheItem* CachesScreenState::findItem(const QString& itemId, CacheCategoryType* type) const
{
    if (!manager())
        return nullptr;
    const QUuid id(itemId);
    for (const CacheCategory& c : manager()->categories())
        for (const CacheItem& i : c.items)
            if (i.id == id) {
                if (type)
                    *type = c.type;
                return &i;
            }
    return nullptr;
}

QVariantList CachesScreenState::moveTargets(const QString& categoryId) const
{
    QVariantList out;
    if (!manager())
        return out;
    const QUuid id(categoryId);
    for (const CacheCategory& c : manager()->categories()) {
        if (c.id != id)
            continue;
        for (CacheCategoryType t : screen::moveTargets(c.type))
            out << QVariantMap{{QStringLiteral("type"), caches::rawValue(t)}, {QStringLiteral("title"), localizedTitle(t)}};
    }
    return out;
}

void CachesScreenState::ignoreItem(const QString& itemId)
{
    if (manager())
        manager()->ignoreItem(itemId);
}

void CachesScreenState::moveItem(const QString& itemId, const QString& type)
{
    if (manager() && categoryTypeFromRawValue(type))
        manager()->moveItem(itemId, type);
}

void CachesScreenState::revealItem(const QString& itemId)
{
    const CacheItem* i = findItem(itemId);
    // A pseudo entry (the container engine's, the DNS cache) has no place to show.
    if (i && !isPseudoPath(i->path) && m_s.workspace)
        m_s.workspace->revealInFileManager(i->path);
}

} // namespace sz::caches
