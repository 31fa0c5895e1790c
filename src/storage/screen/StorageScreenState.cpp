/*
 * Connects the storage manager and the saved settings to the storage screen's view. Changes in
 * either reach publish(), which rebuilds the volume chips and emits stateChanged, while most other
 * published values are computed afresh when read. User actions go the other way: they select the
 * shown volume in the manager, since its actions work on the selection, and then start the action.
 * Analyses and confirmations span several steps, so flags and a remembered volume id carry them
 * from one signal or call to the next. The manager may arrive after the screen, so methods using
 * it check for it first.
 */
#include "storage/screen/StorageScreenState.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "core/ToolIntroFace.h"
#include "platform/Defaults.h"
#include "storage/leaderboard/LeaderboardRules.h"
#include "storage/screen/StorageScreenRules.h"
#include "ui/ToolIntro.h"

#include <QClipboard>
#include <QGuiApplication>

namespace sz::storage {

namespace {

// Shared by every screen object in the process, so the intro stays passed when the screen is
// closed and made again. m_dismissedThisSession, in contrast, belongs to one object.
bool g_introPassedThisLaunch = false;

QString tone(screen::Tone t) { return screen::toneName(t); }

QVariantMap toMap(const screen::SmartBadge& b)
{
    return {{QStringLiteral("text"), b.text}, {QStringLiteral("symbol"), b.symbol}, {QStringLiteral("tone"), tone(b.tone)},
        {QStringLiteral("tooltip"), b.tooltip}};
}

// The absent flag lets the view recognise a missing speed without comparing the text with its
// placeholder.
QVariantMap randomTile(const std::optional<double>& speed, const std::optional<double>& iops)
{
    return {{QStringLiteral("text"), screen::randomTileText(speed, iops)}, {QStringLiteral("absent"), !speed.has_value()}};
}

QVariantMap pill(const screen::StepPill& p)
{
    return {{QStringLiteral("active"), p.active}, {QStringLiteral("symbol"), p.symbol}, {QStringLiteral("tone"), tone(p.symbolTone)},
        {QStringLiteral("faint"), p.faintSymbol}};
}

} // namespace

// publish() supplies a value under each of these role names, plus "key" with the volume's id. A
// new role has to be added in both places under the same spelling. The model must exist before
// setDefaults() runs, because that call already publishes into it.
StorageScreenState::StorageScreenState(QObject* parent)
    : QObject(parent),
      m_chips(
          new RowsModel({QStringLiteral("name"), QStringLiteral("locationLabel"), QStringLiteral("connection"),
                            QStringLiteral("fileSystem"), QStringLiteral("selected"), QStringLiteral("compact"), QStringLiteral("accent"),
                            QStringLiteral("symbol"), QStringLiteral("usedFraction"), QStringLiteral("barWarns"), QStringLiteral("usedText"),
                            QStringLiteral("freeText"), QStringLiteral("temperatureText"), QStringLiteral("temperatureTone"),
                            QStringLiteral("temperatureTooltip"), QStringLiteral("hovered"), QStringLiteral("help")},
              this))
{
    setDefaults(&Defaults::standard());
}

StorageScreenState::~StorageScreenState() = default;

// Clears only the flag of this file. The session key that showIntro() also consults is kept
// elsewhere and is left as it is.
void StorageScreenState::resetLaunchStateForTesting() { g_introPassedThisLaunch = false; }

// Moves the settings connection from the old object to the new one, then republishes because
// filters may differ. The argument must not be null and has to outlive its use here, as the
// setting readers dereference it without a check.
void StorageScreenState::setDefaults(Defaults* defaults)
{
    if (m_defaults)
        disconnect(m_defaults, nullptr, this, nullptr);
    m_defaults = defaults;
    connect(m_defaults, &Defaults::changed, this, &StorageScreenState::publish);
    publish();
}

// The fallback applies when the key has no stored value, so each call site sets its own default.
// Call sites reading the same key must pass the same one.
bool StorageScreenState::boolSetting(const char* key, bool fallback) const { return m_defaults->boolOr(QLatin1String(key), fallback); }

bool StorageScreenState::premium() const { return sz::prefs::read(*m_defaults, sz::prefs::appVisual) == QLatin1String("premium"); }

// Swaps the manager in a fixed order: drop the old connections, store the new object, connect,
// announce, publish. Setting the same object again does nothing, which avoids doubled connections
// and a repeated content arrival.
void StorageScreenState::setManagerObject(QObject* m)
{
    if (m_manager == m)
        return;
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    m_manager = m;
    if (auto* sm = mgr()) {
        connect(sm, &StorageManager::changed, this, &StorageScreenState::publish);
        // While this screen lives, a newly mounted volume's analysis starts here.
        connect(sm, &StorageManager::analysisRequested, this, [this] {
            // The pending mount point is taken out of the manager when the signal arrives. If
            // there is none to take, nothing starts.
            if (StorageManager* s = mgr())
                if (const auto mount = s->takePendingAnalysis())
                    startAutomaticAnalysis(*mount);
        });
        // A screen made for a newly mounted volume opens for it.
        if (const auto mount = sm->takePendingAnalysis())
            m_taken = *mount;
    }
    emit managerChanged();
    publish();
    // The main content came on screen before the manager arrived: its arrival runs now, once.
    if (m_appearPending && mgr()) {
        // Cleared before the call, so that the postponed arrival cannot run again for a later
        // manager.
        m_appearPending = false;
        handleContentAppear();
    }
}

// The chips do not depend on the mount point, so the signal is enough and the rows are not
// rebuilt.
void StorageScreenState::setPreferredMountPoint(const QString& mp)
{
    m_preferred = mp;
    emit stateChanged();
}

// Rebuilds every chip row from the filtered volumes. It runs on each change of the manager, the
// settings or the hovered chip, so anything added to the loop is repeated often.
void StorageScreenState::publish()
{
    QList<QVariantMap> rows;
    const auto selectedID = mgr() ? mgr()->selectedVolumeID() : std::nullopt;
    for (const StorageVolume& v : filteredVolumes()) {
        // Compares with the manager's selection, not with the displayed volume. When the filter
        // hides the selected volume, no chip is marked even though the first listed one is
        // displayed. An empty selection equals no id.
        const bool selected = selectedID == v.id;
        const screen::ChipLook look = screen::chipLook(v);
        const auto temperature = screen::chipTemperature(v, selected);
        const screen::ChipSpaceTexts space = screen::chipSpaceTexts(v);
        rows << QVariantMap{{QStringLiteral("key"), v.id}, {QStringLiteral("name"), v.name},
            {QStringLiteral("locationLabel"), v.locationLabel()}, {QStringLiteral("connection"), v.connectionDescription()},
            {QStringLiteral("fileSystem"), v.fileSystem}, {QStringLiteral("selected"), selected}, {QStringLiteral("compact"), look.compact},
            {QStringLiteral("accent"), tone(look.accent)}, {QStringLiteral("symbol"), look.symbol},
            {QStringLiteral("usedFraction"), screen::usedFraction(v)}, {QStringLiteral("barWarns"), screen::usedBarWarns(v)},
            {QStringLiteral("usedText"), space.left}, {QStringLiteral("freeText"), space.right},
            {QStringLiteral("temperatureText"), temperature ? temperature->text : QString()},
            {QStringLiteral("temperatureTone"), temperature ? tone(temperature->tone) : QString()},
            {QStringLiteral("temperatureTooltip"), temperature ? temperature->tooltip : QString()},
            {QStringLiteral("hovered"), m_hovered == v.id},
            {QStringLiteral("help"), sz::format(localized("storage_select_volume_help_format"), v.name)}};
    }
    // The rows are set before the signal, so a listener that reads the chips in response finds the
    // new ones.
    m_chips->setRows(rows);
    emit stateChanged();
}

// Reads the settings on every call and caches nothing, so a changed filter takes effect at the
// next read. Without a manager the list is empty.
QList<StorageVolume> StorageScreenState::filteredVolumes() const
{
    if (!mgr())
        return {};
    screen::FilterSettings s;
    s.removableOnly = boolSetting(sz::prefs::storageShowRemovableOnly.name, false);
    s.minimumGB = sz::prefs::read(*m_defaults, sz::prefs::storageMinimumVolumeSizeGB);
    s.showUnknown = boolSetting(sz::prefs::storageShowUnknownVolumes.name, false);
    s.showAuxiliary = boolSetting(sz::prefs::storageShowAuxiliaryVolumes.name, false);
    return screen::filteredVolumes(mgr()->volumes(), s);
}

// Worked out anew on each call and returned as a copy, so callers hold on to one result instead of
// calling twice. An empty result also covers the missing manager.
std::optional<StorageVolume> StorageScreenState::displayedVolume() const
{
    if (!mgr())
        return std::nullopt;
    return screen::displayedVolume(filteredVolumes(), mgr()->selectedVolumeID());
}

// Collects the facts and leaves the decision to showsToolIntro(). For hasScanned the existence of
// a scan result is enough, so a scan with a negative verdict counts as well.
bool StorageScreenState::showIntro() const
{
    // The intro is passed this launch by its start button (its session key) or by an automatic
    // analysis, which opens on the volume without it.
    return showsToolIntro({.forced = m_forceIntro,
        .skipped = boolSetting(sz::prefs::skipIntro_storage.name, false),
        .startedThisLaunch = ui::toolIntroSessionKeys::contains(QStringLiteral("storage")) || g_introPassedThisLaunch,
        .dismissedThisSession = m_dismissedThisSession,
        .hasScanned = mgr() && mgr()->scanResult().has_value(),
        .openedAtMountPoint = !preferredMountPoint().isEmpty()});
}

// True only for an intro that was asked for again while volumes are already listed; a first intro,
// with an empty list, needs no confirmation.
bool StorageScreenState::introRequiresConfirmation() const { return m_forceIntro && mgr() && !mgr()->volumes().isEmpty(); }

void StorageScreenState::setForceIntro(bool v)
{
    m_forceIntro = v;
    emit stateChanged();
}

void StorageScreenState::setShowResultPopup(bool v)
{
    m_showResult = v;
    emit stateChanged();
}

QVariantList StorageScreenState::minimumSizeOptions() const
{
    QVariantList out;
    for (int gb : screen::minimumVolumeSizeOptions())
        out << gb;
    return out;
}

QString StorageScreenState::minimumSizeLabel(int gb) const { return screen::minimumVolumeSizeLabel(gb); }

// ---- Flow ----------------------------------------------------------------------------------------

void StorageScreenState::continueFromIntro()
{
    // The flags are set before the manager is checked, so the intro closes even when no manager
    // has arrived yet.
    m_forceIntro = false;
    m_dismissedThisSession = true;
    g_introPassedThisLaunch = true;
    emit stateChanged();
    if (!mgr())
        return;
    // A preferred mount point requests a refresh aimed at it; otherwise the volumes are loaded
    // only if needed.
    if (!preferredMountPoint().isEmpty())
        mgr()->refreshVolumes(preferredMountPoint(), true);
    else
        mgr()->loadVolumesIfNeeded(true);
}

// Runs when the main content comes on screen. Without a manager it only notes the arrival, and
// setManagerObject() calls it again once there is one.
void StorageScreenState::handleContentAppear()
{
    m_contentShown = true;
    if (!mgr()) {
        m_appearPending = true;
        return;
    }
    // A preferred mount point takes priority over the loading below, because the automatic
    // analysis does its own refresh of the volume list.
    if (!preferredMountPoint().isEmpty())
        startAutomaticAnalysis(preferredMountPoint());
    else if (mgr()->volumes().isEmpty())
        mgr()->loadVolumesIfNeeded(true);
    else
        // The list from an earlier visit: its used and free space as they are now.
        mgr()->refreshCapacities();
    mgr()->loadLeaderboards();
    mgr()->logBenchmarkRankingDebug();
}

// Runs in three steps joined by signals: refresh the list for the mount point, verify the volume
// if it ended up selected, then show the result through afterAnalysis(). The intro is passed along
// the way.
void StorageScreenState::startAutomaticAnalysis(const QString& mountPoint)
{
    // The same mount point is not analysed twice in a row. This matters because a request can come
    // both from the content appearing and from the manager's signal.
    if (!mgr() || m_autoMountPoint == mountPoint)
        return;
    m_autoMountPoint = mountPoint;
    m_forceIntro = false;
    m_dismissedThisSession = true;
    g_introPassedThisLaunch = true;
    m_showAnalysis = true;
    emit stateChanged();
    StorageManager* sm = mgr();
    // Connected before refreshVolumes() is called below, so a refresh that finishes during the
    // call is not missed. The connection serves one refresh only; a lasting one would start a
    // verification after each later refresh.
    connect(
        sm, &StorageManager::refreshFinished, this,
        [this, mountPoint] {
            // The manager is read again instead of captured, since time has passed between the
            // request and this signal.
            StorageManager* m = mgr();
            const auto selected = m ? m->selectedVolume() : std::nullopt;
            // The volume may have gone or another may be selected by now. Verifying that one would
            // present its verdict as the answer for the requested mount point, so the run ends as
            // not verified.
            if (!selected || selected->mountPoint != mountPoint) {
                afterAnalysis(false);
                return;
            }
            // As above, connected first and for a single signal, so that only the next finished
            // action closes this analysis.
            connect(
                m, &StorageManager::actionFinished, this, [this] { afterAnalysis(true); }, Qt::SingleShotConnection);
            m->verifyVolume();
        },
        Qt::SingleShotConnection);
    sm->refreshVolumes(mountPoint, true);
}

// Ends both the automatic and the requested analysis by replacing the progress view with the
// result. The verified flag is set before the signal because resultSheetValue() reads it to decide
// whether the manager's verdicts belong to this run.
void StorageScreenState::afterAnalysis(bool verified)
{
    m_verifiedThisRun = verified;
    m_showAnalysis = false;
    m_showResult = true;
    emit stateChanged();
}

// The check started by the user: it shows the same progress and result as the automatic one, but
// skips the refresh because the volume is already listed.
void StorageScreenState::verifyDisplayed()
{
    const auto v = displayedVolume();
    if (!mgr() || !v)
        return;
    m_showAnalysis = true;
    emit stateChanged();
    // verifyVolume() takes no volume and works on the selection. The displayed volume may be only
    // the fallback for a hidden selection, so it is selected first.
    mgr()->setSelectedVolumeID(v->id);
    connect(
        mgr(), &StorageManager::actionFinished, this, [this] { afterAnalysis(true); }, Qt::SingleShotConnection);
    mgr()->verifyVolume();
}

// Mounts or unmounts depending on the mount point in the copy taken at the start. Selecting comes
// first, because both manager calls act on the selected volume.
void StorageScreenState::toggleMountDisplayed()
{
    const auto v = displayedVolume();
    if (!mgr() || !v)
        return;
    mgr()->setSelectedVolumeID(v->id);
    if (v->mountPoint)
        mgr()->unmountVolume();
    else
        mgr()->mountVolume();
}

// Ignored while the manager is working, so a click on a chip cannot move the selection during a
// running action.
void StorageScreenState::selectVolume(const QString& id)
{
    if (mgr() && !mgr()->isWorking())
        mgr()->setSelectedVolumeID(id);
}

void StorageScreenState::refresh()
{
    if (mgr())
        mgr()->refreshVolumes({}, true);
}

void StorageScreenState::abortLoading()
{
    if (mgr())
        mgr()->abortLoading();
}

// Entering the selected chip does not highlight it, so the selection is looked up before
// hoverAfter() decides.
void StorageScreenState::hoverChip(const QString& id, bool entering)
{
    const bool selected = mgr() && mgr()->selectedVolumeID() == id;
    const auto next = screen::hoverAfter(m_hovered, id, entering, selected);
    // Pointer events that change nothing stop here, as publishing would rebuild every chip row.
    if (next == m_hovered)
        return;
    m_hovered = next;
    publish();
}

// The flag for showing the leaderboard lives in the manager, not in this object.
void StorageScreenState::openLeaderboard()
{
    if (mgr())
        mgr()->setShowBenchmarkModal(true);
}

// ---- Confirmations -------------------------------------------------------------------------------

void StorageScreenState::requestConfirmation(const QString& kind)
{
    // Opens a dialog for the displayed volume. With no volume or an unknown kind it leaves any
    // open confirmation as it was. A displayed volume exists only when there is a manager, which
    // is why mgr() is used below without another check.
    const auto v = displayedVolume();
    if (!v || !screen::confirmationFromValue(kind))
        return;
    // The action runs on the selected volume: make the shown one selected, and remember it.
    if (mgr()->selectedVolumeID() != v->id)
        mgr()->setSelectedVolumeID(v->id);
    m_confirmation = kind;
    m_confirmationVolumeID = v->id;
    emit stateChanged();
}

// Searches all of the manager's volumes by id, not the filtered ones, so a filter changed while
// the dialog is open does not lose the target. A volume that has disappeared gives an empty
// result.
std::optional<StorageVolume> StorageScreenState::confirmationTarget() const
{
    if (!mgr() || !m_confirmationVolumeID)
        return std::nullopt;
    for (const StorageVolume& v : mgr()->volumes())
        if (v.id == *m_confirmationVolumeID)
            return v;
    return std::nullopt;
}

QVariantMap StorageScreenState::confirmationVolume() const
{
    const auto v = confirmationTarget();
    return v ? StorageManager::volumeMap(*v) : QVariantMap{};
}

// An empty map means that no confirmation is open. The keys from confirmationTexts() are
// translated here on each read.
QVariantMap StorageScreenState::confirmationValue() const
{
    const auto kind = screen::confirmationFromValue(m_confirmation);
    if (!kind)
        return {};
    const screen::ConfirmationTexts t = screen::confirmationTexts(*kind, confirmationTarget(), premium());
    const bool benchmark = *kind == screen::Confirmation::Benchmark;
    return {{QStringLiteral("kind"), m_confirmation}, {QStringLiteral("title"), localized(t.titleKey)},
        {QStringLiteral("message"), localized(t.messageKey)}, {QStringLiteral("confirm"), localized(t.confirmKey)},
        {QStringLiteral("panel"), t.panel},
        // Every confirmation but the benchmark's changes or removes what is on the volume: its
        // button is never the default.
        {QStringLiteral("destructive"), !benchmark},
        {QStringLiteral("symbol"), benchmark ? QStringLiteral("speedometer") : QStringLiteral("wand.and.stars.inverse")},
        {QStringLiteral("accent"), benchmark ? QStringLiteral("blue") : QStringLiteral("green")}};
}

// Returns whether an action was started, not whether it succeeded; the outcome arrives later
// through the manager. False means that nothing was run.
bool StorageScreenState::confirm()
{
    // Both values are copied before the reset below, which would otherwise wipe what the rest of
    // the method needs. Resetting early closes the dialog on every path, including the refusals.
    const auto kind = screen::confirmationFromValue(m_confirmation);
    const auto captured = m_confirmationVolumeID;
    m_confirmation.clear();
    m_confirmationVolumeID.reset();
    emit stateChanged();
    StorageManager* m = mgr();
    if (!m || !captured || !kind)
        return false;
    // A selection that moved while the dialog was open (a mount re-selecting another volume)
    // leaves the action undone rather than running it on the wrong volume.
    const auto selected = m->selectedVolume();
    if (!selected || selected->id != *captured)
        return false;
    // Clean and Prepare share one manager call and differ only in its flag. The benchmark is the
    // one action that receives the volume itself; the rest rely on the selection just checked.
    switch (*kind) {
    case screen::Confirmation::Repair: m->repairVolume(); break;
    case screen::Confirmation::Clean: m->cleanHiddenFiles(false); break;
    case screen::Confirmation::Prepare: m->cleanHiddenFiles(true); break;
    case screen::Confirmation::Trash: m->emptyExternalTrash(); break;
    case screen::Confirmation::Benchmark: m->runBenchmark(*selected); break;
    }
    return true;
}

// Clears the kind and the volume id together, as confirm() does, so that no id is left over from a
// closed dialog.
void StorageScreenState::cancelConfirmation()
{
    m_confirmation.clear();
    m_confirmationVolumeID.reset();
    emit stateChanged();
}

// ---- Published values ----------------------------------------------------------------------------

QVariantMap StorageScreenState::displayedVolumeValue() const
{
    const auto v = displayedVolume();
    return v ? StorageManager::volumeMap(*v) : QVariantMap{};
}

// Builds the volume card from a single copy of the displayed volume, so its parts agree with each
// other. An empty map stands for no volume or no manager.
QVariantMap StorageScreenState::card() const
{
    const auto v = displayedVolume();
    StorageManager* m = mgr();
    if (!v || !m)
        return {};
    QVariantList badges;
    for (const screen::Badge& b : screen::badgeRow(*v))
        badges << QVariantMap{{QStringLiteral("text"), b.text}, {QStringLiteral("symbol"), b.symbol}, {QStringLiteral("accent"), b.accent}};
    QVariantList segments;
    for (const auto& s : screen::capacitySegments(*v))
        segments << QVariantMap{
            {QStringLiteral("kind"), s.kind}, {QStringLiteral("fraction"), s.fraction}, {QStringLiteral("tooltip"), s.tooltip}};
    QVariantList cells;
    for (const auto& c : screen::telemetryCells(*v))
        cells << QVariantMap{{QStringLiteral("symbol"), c.symbol}, {QStringLiteral("title"), localized(c.titleKey)},
            {QStringLiteral("value"), c.value}, {QStringLiteral("tone"), tone(c.tone)}, {QStringLiteral("tooltip"), c.tooltip}};
    // Auxiliary volumes are blocked unless the setting says otherwise. firstAidValue() reads the
    // same key with the same default, and the two must stay alike or the benchmark and First Aid
    // buttons would disagree.
    const bool blockAux = boolSetting(sz::prefs::storageBlockAuxiliaryActions.name, true);
    // The position is optional: with one, the leaderboard button names it; without one, it has its
    // plain title.
    const auto position = m->rankingPosition(*v);
    return {
        {QStringLiteral("title"), v->displayTitle()},
        {QStringLiteral("badges"), badges},
        {QStringLiteral("smart"), toMap(screen::smartBadge(v->smartStatus, v->smartSuspiciousReason))},
        {QStringLiteral("isBenchmarking"), m->isBenchmarking()},
        {QStringLiteral("testingText"), screen::benchmarkTestingText(m->benchmarkPhase())},
        {QStringLiteral("benchmarkEnabled"), screen::benchmarkEnabled(*v, m->isWorking(), m->isBenchmarking(), blockAux)},
        {QStringLiteral("benchmarkTitle"),
            localized(m->savedBenchmarkResult(*v) ? "storage_benchmark_retest_button" : "storage_benchmark_button")},
        {QStringLiteral("leaderboardEnabled"), !m->isWorking() && !m->isBenchmarking()},
        {QStringLiteral("leaderboardTitle"),
            position ? sz::format(localized("storage_benchmark_ranking_with_pos"), *position)
                     : localized("storage_benchmark_leaderboard_button")},
        {QStringLiteral("segments"), segments},
        // Purgeable space has no counterpart here: its legend shows only where a disk tool says.
        {QStringLiteral("showsPurgeable"), v->purgeableSpace > 0},
        // The file system's reserve for root, where it keeps one (ext4's 5 % by default).
        {QStringLiteral("showsReserved"), v->reservedSpace > 0},
        {QStringLiteral("freeOfTotal"), screen::freeOfTotalText(*v)},
        {QStringLiteral("longevity"), screen::longevityText(*v).value_or(QString())},
        {QStringLiteral("showsTelemetry"), screen::showsTelemetry(*v)},
        {QStringLiteral("telemetry"), cells},
        {QStringLiteral("nearlyFull"), screen::isNearlyFull(*v)},
        {QStringLiteral("smartWarning"), screen::smartWarning(*v).value_or(QString())},
        {QStringLiteral("auxiliaryHint"), v->isAuxiliaryVolume},
    };
}

// Starts from the manager's own map of the saved result and adds the worded values. An empty map
// means that the volume has no saved benchmark. Keys inserted here replace any of the same name
// from that map.
QVariantMap StorageScreenState::displayedResultValue() const
{
    const auto v = displayedVolume();
    if (!v || !mgr())
        return {};
    const auto r = mgr()->savedBenchmarkResult(*v);
    if (!r)
        return {};
    QVariantMap m = StorageManager::resultMap(*r);
    m.insert(QStringLiteral("writeText"), leaderboard::speedText(r->writeSpeedMBs));
    m.insert(QStringLiteral("readText"), leaderboard::speedText(r->readSpeedMBs));
    m.insert(QStringLiteral("randomWrite"), randomTile(r->random4KWriteMBs, r->random4KWriteIOPS));
    m.insert(QStringLiteral("randomRead"), randomTile(r->random4KReadMBs, r->random4KReadIOPS));
    m.insert(QStringLiteral("bottleneck"), screen::showsBottleneckWarning(*r));
    m.insert(QStringLiteral("suitabilitySymbol"), screen::suitabilitySymbol(*r));
    m.insert(QStringLiteral("performedAt"), screen::performedAtText(r->date));
    return m;
}

// Takes the enabled flags from screen::firstAid() and translates the two button keys, which change
// with the mount state.
QVariantMap StorageScreenState::firstAidValue() const
{
    const auto v = displayedVolume();
    if (!v || !mgr())
        return {};
    const screen::FirstAid f = screen::firstAid(
        *v, mgr()->isWorking(), boolSetting(sz::prefs::storageBlockAuxiliaryActions.name, true), StorageManager::canRepair(*v));
    return {{QStringLiteral("systemVolumeWarning"), f.systemVolumeWarning}, {QStringLiteral("auxiliaryLock"), f.auxiliaryLock},
        {QStringLiteral("verifyEnabled"), f.verifyEnabled}, {QStringLiteral("repairEnabled"), f.repairEnabled},
        {QStringLiteral("mountEnabled"), f.mountEnabled}, {QStringLiteral("mounted"), f.mounted},
        {QStringLiteral("mountTitle"), localized(f.mountTitleKey)}, {QStringLiteral("mountHelp"), localized(f.mountHelpKey)}};
}

// Without a volume the map holds only "shown" as false, so the view has to check that before
// reading the other keys.
QVariantMap StorageScreenState::externalTools() const
{
    const auto v = displayedVolume();
    if (!v || !mgr())
        return {{QStringLiteral("shown"), false}};
    const bool working = mgr()->isWorking();
    return {{QStringLiteral("shown"), v->isMountedExternal()}, {QStringLiteral("trashShowsCount"), screen::trashShowsCount(*v)},
        {QStringLiteral("trashCountText"), countText("storage_external_trash_count_format", v->externalTrashCount, v->externalTrashCount)},
        {QStringLiteral("trashSizeText"), formatByteCount(v->externalTrashSize, false)}, {QStringLiteral("emptyTrashEnabled"), !working},
        {QStringLiteral("hiddenCountText"), countText("storage_hidden_files_count_format", v->hiddenJunkCount, v->hiddenJunkCount)},
        {QStringLiteral("hiddenSizeText"), formatByteCount(v->hiddenJunkSize, false)},
        {QStringLiteral("cleanEnabled"), screen::cleanEnabled(*v, working)}, {QStringLiteral("prepareEnabled"), !working}};
}

// The output belongs to the manager's latest command, while the technical details come from the
// displayed volume. The details are left out unless the setting asks for them.
QString StorageScreenState::resultText() const
{
    if (!mgr())
        return {};
    const auto v = displayedVolume();
    return screen::visibleCommandOutput(mgr()->commandOutput(), v ? std::optional<QString>(v->technicalDetails) : std::nullopt,
        boolSetting(sz::prefs::storageShowDiskutilDetails.name, false));
}

// Copies exactly what resultText() gives at this moment, so the details are included only while
// the setting shows them. Nothing happens when there is no clipboard.
void StorageScreenState::copyResultLogs() const
{
    if (QClipboard* c = QGuiApplication::clipboard()) {
        c->clear();
        c->setText(resultText());
    }
}

// Depends on m_verifiedThisRun, which afterAnalysis() sets. When it is false, the verdicts and
// output still held by the manager are passed in, but the sheet ignores them and says that nothing
// was analysed.
QVariantMap StorageScreenState::resultSheetValue() const
{
    if (!mgr())
        return {};
    const auto r = screen::resultSheet(mgr()->lastOperationSuccess(), mgr()->scanResult(), mgr()->commandOutput(), m_verifiedThisRun);
    return {{QStringLiteral("success"), r.success}, {QStringLiteral("decided"), r.decided}, {QStringLiteral("analysed"), r.analysed},
        {QStringLiteral("message"), r.message}};
}

// The values are filled in even when no benchmark runs, and "shown" tells the view whether to use
// them. The volume passed is the manager's selection and not the displayed one, which may be a
// fallback.
QVariantMap StorageScreenState::benchmarkPanelValue() const
{
    StorageManager* m = mgr();
    if (!m)
        return {};
    const screen::BenchmarkPanel p = screen::benchmarkPanel(
        m->benchmarkPhase(), m->benchmarkCurrentSpeedMBs(), m->benchmarkProgressPercent(), m->benchmarkVolumeName(), m->selectedVolume());
    return {{QStringLiteral("shown"), m->isBenchmarking()}, {QStringLiteral("writeSide"), p.writeSide},
        {QStringLiteral("accent"), tone(p.accent)}, {QStringLiteral("arrow"), p.arrowSymbol}, {QStringLiteral("title"), p.title},
        {QStringLiteral("subtitle"), p.subtitle}, {QStringLiteral("speed"), p.speedText}, {QStringLiteral("progress"), p.progress},
        {QStringLiteral("writePill"), pill(p.write)}, {QStringLiteral("readPill"), pill(p.read)}};
}

} // namespace sz::storage
