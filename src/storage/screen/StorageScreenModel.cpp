/*
 * Supplies the storage screen's QML with values worked out on demand from the storage manager, the
 * user's defaults and a few flags held here. Changes in the manager or the defaults are passed on
 * as one stateChanged signal, on which QML reads the derived properties again. Volumes flow from
 * the manager through the user's filters to the one displayed volume, which the card texts and
 * button states are based on. Longer work is started on the manager after a one-time handler for
 * its finish signal is connected, and that handler swaps the analysis panel for the result sheet.
 * A destructive or lengthy action is first requested, which records its volume, and then confirmed
 * or cancelled.
 */
#include "storage/screen/StorageScreenModel.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "storage/screen/StorageScreenRules.h"
#include "ui/ToolIntro.h"

namespace sz::storage {

namespace {

// Shared by all models in the process, so a screen created again later in the same run still knows
// the intro was passed. m_dismissedThisSession covers just the one object.
bool g_introPassedThisLaunch = false;

// Flattens the badge into a map that QML can read by key; the tone travels as a name, not as an
// enum value.
QVariantMap toMap(const screen::SmartBadge& b)
{
    return {{QStringLiteral("text"), b.text}, {QStringLiteral("symbol"), b.symbol}, {QStringLiteral("tone"), screen::toneName(b.tone)},
            {QStringLiteral("tooltip"), b.tooltip}};
}

} // namespace

StorageScreenModel::StorageScreenModel(QObject* parent) : QObject(parent)
{
    // The getters use m_defaults without a null check, so a store has to be in place before the
    // first one is called.
    setDefaults(&Defaults::standard());
}

StorageScreenModel::~StorageScreenModel() = default;

void StorageScreenModel::resetLaunchStateForTesting() { g_introPassedThisLaunch = false; }

void StorageScreenModel::setDefaults(Defaults* defaults)
{
    // Drops the old store's connection, or its changes would go on refreshing this model. The
    // store is held by plain pointer and not owned, so it must outlive its use here.
    if (m_defaults)
        disconnect(m_defaults, nullptr, this, nullptr);
    m_defaults = defaults;
    connect(m_defaults, &Defaults::changed, this, &StorageScreenModel::stateChanged);
    emit stateChanged();
}

void StorageScreenModel::setManagerObject(QObject* m)
{
    // Setting the same manager again must not connect a second time, which would emit stateChanged
    // twice for each change.
    if (m_manager == m)
        return;
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    m_manager = m;
    // An object of another type is kept and returned by the property, but mgr() yields null for
    // it, so the model behaves as if it had no manager.
    if (auto* sm = mgr())
        connect(sm, &StorageManager::changed, this, &StorageScreenModel::stateChanged);
    emit managerChanged();
    // The derived properties notify through stateChanged alone, so managerChanged would not make
    // QML read them again.
    emit stateChanged();
}

void StorageScreenModel::setPreferredMountPoint(const QString& mp)
{
    m_preferred = mp;
    emit stateChanged();
}

QList<StorageVolume> StorageScreenModel::filteredVolumes() const
{
    if (!mgr())
        return {};
    // With nothing stored, the settings are: fixed volumes not excluded by the removable-only
    // option, a minimum of 0 GB, and unknown and auxiliary volumes not asked for.
    screen::FilterSettings s;
    s.removableOnly = m_defaults->boolOr(QStringLiteral("storageShowRemovableOnly"), false);
    s.minimumGB = m_defaults->intOr(QStringLiteral("storageMinimumVolumeSizeGB"), 0);
    s.showUnknown = m_defaults->boolOr(QStringLiteral("storageShowUnknownVolumes"), false);
    s.showAuxiliary = m_defaults->boolOr(QStringLiteral("storageShowAuxiliaryVolumes"), false);
    return screen::filteredVolumes(mgr()->volumes(), s);
}

std::optional<StorageVolume> StorageScreenModel::displayedVolume() const
{
    if (!mgr())
        return std::nullopt;
    // Chosen from the filtered list, with the manager's selection as input. The shown volume can
    // therefore differ from the selected one, which requestConfirmation evens out before an
    // action.
    return screen::displayedVolume(filteredVolumes(), mgr()->selectedVolumeID());
}

bool StorageScreenModel::showIntro() const
{
    // Only gathers the facts; the precedence among them is settled in shouldShowIntro. A missing
    // manager counts as having no scan result.
    screen::IntroInputs in;
    in.forceIntro = m_forceIntro;
    in.hasPreferredMountPoint = !m_preferred.isEmpty();
    in.skipIntro = m_defaults->boolOr(QStringLiteral("skipIntro_storage"), false);
    in.sessionKeyPassed = ui::toolIntroSessionKeys::contains(QStringLiteral("storage"));
    in.dismissedThisSession = m_dismissedThisSession;
    in.passedThisLaunch = g_introPassedThisLaunch;
    in.hasScanResult = mgr() && mgr()->scanResult().has_value();
    return screen::shouldShowIntro(in);
}

// Confirmation is asked for only when the intro was forced open over volumes that are already
// loaded.
bool StorageScreenModel::introRequiresConfirmation() const { return m_forceIntro && mgr() && !mgr()->volumes().isEmpty(); }

void StorageScreenModel::setForceIntro(bool v)
{
    m_forceIntro = v;
    emit stateChanged();
}

void StorageScreenModel::setShowResultPopup(bool v)
{
    m_showResult = v;
    emit stateChanged();
}

void StorageScreenModel::continueFromIntro()
{
    // The flags are set and announced before any loading starts, so the intro can close without
    // waiting for the volumes, and it is marked as passed even with no manager.
    m_forceIntro = false;
    m_dismissedThisSession = true;
    g_introPassedThisLaunch = true;
    emit stateChanged();
    if (!mgr())
        return;
    if (!m_preferred.isEmpty())
        mgr()->refreshVolumes(m_preferred, true);
    else
        mgr()->loadVolumesIfNeeded(true);
}

void StorageScreenModel::handleContentAppear()
{
    if (!mgr())
        return;
    // A preferred mount point leads to a full analysis, which refreshes the volumes itself.
    // Otherwise volumes are loaded only if the list is still empty. The leaderboards are requested
    // in either case.
    if (!m_preferred.isEmpty())
        startAutomaticAnalysis(m_preferred);
    else if (mgr()->volumes().isEmpty())
        mgr()->loadVolumesIfNeeded(true);
    mgr()->loadLeaderboards();
    mgr()->logBenchmarkRankingDebug();
}

void StorageScreenModel::startAutomaticAnalysis(const QString& mountPoint)
{
    // Content can appear repeatedly, so a repeat for the same mount point is ignored. Only the
    // latest one is remembered: A, then B, then A again starts three analyses.
    if (!mgr() || m_autoMountPoint == mountPoint)
        return;
    m_autoMountPoint = mountPoint;
    m_forceIntro = false;
    m_dismissedThisSession = true;
    g_introPassedThisLaunch = true;
    m_showAnalysis = true;
    const quint64 run = ++m_analysisRun;
    emit stateChanged();
    StorageManager* sm = mgr();
    // Connected before refreshVolumes is called, so a refresh that finishes during the call is
    // still noticed. Being single-shot, the handler does not fire again on later refreshes.
    connect(sm, &StorageManager::refreshFinished, this, [this, run, mountPoint] {
        // The manager is fetched again because it may have been replaced or destroyed since the
        // refresh began.
        StorageManager* m = mgr();
        const auto selected = m ? m->selectedVolume() : std::nullopt;
        // The refresh may have ended with another volume selected, or none, for example when the
        // drive was unplugged. Verification is then skipped and the result sheet opens marked as
        // not verified.
        if (!selected || selected->mountPoint != mountPoint) {
            afterAnalysis(run, false);
            return;
        }
        // The second stage: the finish of the verification, not of the refresh, closes the panel.
        // Again the handler has to be connected before the action starts.
        connect(m, &StorageManager::actionFinished, this, [this, run] { afterAnalysis(run, true); }, Qt::SingleShotConnection);
        m->verifyVolume();
    }, Qt::SingleShotConnection);
    sm->refreshVolumes(mountPoint, true);
}

void StorageScreenModel::afterAnalysis(quint64, bool verified)
{
    // resultSheetValue reads this flag, so it is set before the signal. Panel and sheet change
    // under a single stateChanged, so QML does not see a state with neither open.
    m_verifiedThisRun = verified;
    m_showAnalysis = false;
    m_showResult = true;
    emit stateChanged();
}

void StorageScreenModel::verifyDisplayed()
{
    // With no displayed volume nothing starts, and the panel must not open because no finish
    // signal would come to close it.
    if (!mgr() || !displayedVolume())
        return;
    m_showAnalysis = true;
    emit stateChanged();
    const quint64 run = ++m_analysisRun;
    connect(mgr(), &StorageManager::actionFinished, this, [this, run] { afterAnalysis(run, true); }, Qt::SingleShotConnection);
    mgr()->verifyVolume();
}

void StorageScreenModel::selectVolume(const QString& id)
{
    if (mgr())
        mgr()->setSelectedVolumeID(id);
}

void StorageScreenModel::refresh()
{
    if (mgr())
        mgr()->refreshVolumes({}, true);
}

void StorageScreenModel::requestConfirmation(const QString& kind)
{
    // A displayed volume implies a manager, which is why mgr() is used below without a check.
    const auto v = displayedVolume();
    if (!v)
        return;
    // The action runs on the selected volume: make the shown one selected, and remember it.
    if (mgr()->selectedVolumeID() != v->id)
        mgr()->setSelectedVolumeID(v->id);
    m_confirmation = kind;
    m_confirmationVolumeID = v->id;
    emit stateChanged();
}

QVariantMap StorageScreenModel::confirmationVolume() const
{
    if (!mgr() || !m_confirmationVolumeID)
        return {};
    // Looks through the unfiltered volumes, so an open dialog keeps its details even if a filter
    // now hides the volume. Once the volume is gone from the list the map is empty.
    for (const StorageVolume& v : mgr()->volumes())
        if (v.id == *m_confirmationVolumeID)
            return StorageManager::volumeMap(v);
    return {};
}

bool StorageScreenModel::confirm()
{
    // Copied before the fields are cleared. Clearing comes first so the dialog closes whatever
    // follows, and a second confirm finds no captured volume and returns false.
    const QString kind = m_confirmation;
    const auto captured = m_confirmationVolumeID;
    m_confirmation.clear();
    m_confirmationVolumeID.reset();
    emit stateChanged();
    StorageManager* m = mgr();
    if (!m || !captured)
        return false;
    // A selection that moved while the dialog was open (a mount re-selecting another volume)
    // leaves the action undone rather than running it on the wrong volume.
    const auto selected = m->selectedVolume();
    if (!selected || selected->id != *captured)
        return false;
    // The flag separates two uses of one operation: false for "clean", true for "prepare". An
    // unknown kind returns false with the confirmation already cleared.
    if (kind == QLatin1String("repair"))
        m->repairVolume();
    else if (kind == QLatin1String("clean"))
        m->cleanHiddenFiles(false);
    else if (kind == QLatin1String("prepare"))
        m->cleanHiddenFiles(true);
    else if (kind == QLatin1String("trash"))
        m->emptyExternalTrash();
    else if (kind == QLatin1String("benchmark"))
        m->runBenchmark(*selected);
    else
        return false;
    // Tells that an action was handed to the manager, not that it succeeded.
    return true;
}

void StorageScreenModel::cancelConfirmation()
{
    m_confirmation.clear();
    m_confirmationVolumeID.reset();
    emit stateChanged();
}

QVariantList StorageScreenModel::filteredVolumesValue() const
{
    QVariantList out;
    for (const StorageVolume& v : filteredVolumes()) {
        QVariantMap m = StorageManager::volumeMap(v);
        // The symbol is added here because it is a choice of this screen and not part of the
        // manager's volume map.
        m.insert(QStringLiteral("chipSymbol"), screen::chipSymbol(v));
        out << m;
    }
    return out;
}

QVariantMap StorageScreenModel::displayedVolumeValue() const
{
    const auto v = displayedVolume();
    return v ? StorageManager::volumeMap(*v) : QVariantMap{};
}

QVariantMap StorageScreenModel::resultSheetValue() const
{
    if (!mgr())
        return {};
    // The last operation's outcome is combined with whether this run reached verification, so the
    // sheet can take a skipped check into account.
    const auto r = screen::resultSheet(mgr()->lastOperationSuccess(), mgr()->scanResult(), mgr()->commandOutput(), m_verifiedThisRun);
    return {{QStringLiteral("success"), r.success}, {QStringLiteral("decided"), r.decided}, {QStringLiteral("analysed"), r.analysed},
            {QStringLiteral("message"), r.message}};
}

QVariantMap StorageScreenModel::displayedResultValue() const
{
    const auto v = displayedVolume();
    if (!v || !mgr())
        return {};
    const auto r = mgr()->savedBenchmarkResult(*v);
    // An empty map stands for a volume that has no saved benchmark.
    if (!r)
        return {};
    QVariantMap m = StorageManager::resultMap(*r);
    // asprintf writes a decimal point in every locale, so 512.34 reads "512.3 MB/s", whereas the
    // date below follows the user's locale and time zone.
    m.insert(QStringLiteral("writeText"), QString::asprintf("%.1f MB/s", r->writeSpeedMBs));
    m.insert(QStringLiteral("readText"), QString::asprintf("%.1f MB/s", r->readSpeedMBs));
    m.insert(QStringLiteral("randomWriteText"), screen::randomTileText(r->random4KWriteMBs, r->random4KWriteIOPS));
    m.insert(QStringLiteral("randomReadText"), screen::randomTileText(r->random4KReadMBs, r->random4KReadIOPS));
    m.insert(QStringLiteral("bottleneck"), screen::showsBottleneckWarning(*r));
    m.insert(QStringLiteral("suitabilitySymbol"), screen::suitabilitySymbol(*r));
    m.insert(QStringLiteral("dateText"), QLocale().toString(r->date.toLocalTime(), QLocale::ShortFormat));
    m.insert(QStringLiteral("scoreText"), QString::asprintf("%.0f", r->overallScore));
    return m;
}

QVariantMap StorageScreenModel::smartBadge() const
{
    const auto v = displayedVolume();
    return v ? toMap(screen::smartBadge(v->smartStatus, v->smartSuspiciousReason)) : QVariantMap{};
}

QString StorageScreenModel::longevityText() const
{
    const auto v = displayedVolume();
    return v ? screen::longevityText(*v).value_or(QString()) : QString();
}

bool StorageScreenModel::nearlyFull() const
{
    const auto v = displayedVolume();
    return v && screen::isNearlyFull(*v);
}

QVariantList StorageScreenModel::capacitySegments() const
{
    QVariantList out;
    if (const auto v = displayedVolume())
        for (const auto& s : screen::capacitySegments(*v))
            out << QVariantMap{{QStringLiteral("kind"), s.kind}, {QStringLiteral("fraction"), s.fraction}, {QStringLiteral("tooltip"), s.tooltip}};
    return out;
}

QVariantList StorageScreenModel::telemetryCells() const
{
    QVariantList out;
    if (const auto v = displayedVolume())
        for (const auto& c : screen::telemetryCells(*v))
            out << QVariantMap{{QStringLiteral("symbol"), c.symbol}, {QStringLiteral("title"), localized(c.titleKey)}, {QStringLiteral("value"), c.value},
                               {QStringLiteral("tone"), screen::toneName(c.tone)}, {QStringLiteral("tooltip"), c.tooltip}};
    return out;
}

bool StorageScreenModel::showsTelemetry() const
{
    const auto v = displayedVolume();
    return v && screen::showsTelemetry(*v);
}

bool StorageScreenModel::actionsBlocked() const
{
    const auto v = displayedVolume();
    // Blocking is on unless the user has turned it off, and it concerns auxiliary volumes only.
    // benchmarkEnabled reads the same setting with the same fallback; the two must stay alike.
    return v && v->isAuxiliaryVolume && m_defaults->boolOr(QStringLiteral("storageBlockAuxiliaryActions"), true);
}

bool StorageScreenModel::benchmarkEnabled() const
{
    const auto v = displayedVolume();
    return v && mgr()
        && screen::benchmarkEnabled(*v, mgr()->isWorking(), mgr()->isBenchmarking(), m_defaults->boolOr(QStringLiteral("storageBlockAuxiliaryActions"), true));
}

QString StorageScreenModel::benchmarkButtonTitle() const
{
    const auto v = displayedVolume();
    return localized(v && mgr() && mgr()->savedBenchmarkResult(*v) ? "storage_benchmark_retest_button" : "storage_benchmark_button");
}

QString StorageScreenModel::leaderboardButtonTitle() const
{
    const auto v = displayedVolume();
    // No volume, no manager and no known position all lead to the plain title; only a real
    // position is put into the text.
    const auto pos = v && mgr() ? mgr()->rankingPosition(*v) : std::nullopt;
    return pos ? sz::format(localized("storage_benchmark_ranking_with_pos"), *pos) : localized("storage_benchmark_leaderboard_button");
}

QString StorageScreenModel::benchmarkProgressTitle() const
{
    // Matches "write" anywhere in the phase name; any other phase, or no manager, gives the read
    // title.
    return localized(mgr() && mgr()->benchmarkPhase().contains(QLatin1String("write")) ? "storage_benchmark_testing_write" : "storage_benchmark_testing_read");
}

QString StorageScreenModel::chipSymbol(const QString& volumeId) const
{
    if (mgr())
        for (const StorageVolume& v : mgr()->volumes())
            if (v.id == volumeId)
                return screen::chipSymbol(v);
    return QStringLiteral("externaldrive");
}

} // namespace sz::storage
