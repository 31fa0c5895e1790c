/*
 * Caches one set of derived dashboard values and hands it to the screen through getters. Tool
 * changes, stored settings and most run-state setters lead to invalidate(), which drops the set at
 * once and announces figuresChanged on a later turn of the event loop. The next getter that needs
 * it rebuilds the whole set in figures() from a single tool snapshot plus inputs(). Run flags, the
 * scan line and the automatic depth are read live instead. Writes to settings go to Defaults and
 * come back here through its changed signal.
 */
#include "dashboard/DashboardScreenState.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"

#include <QTimer>

#include "platform/NotificationCenter.h"

namespace sz::dashboard {

namespace {

// Text that is neither "running" nor "complete", including an empty string, counts as pending.
// checklist() turns the status back into the same three words.
ScanStatus statusFromText(const QString& t)
{
    if (t == QLatin1String("running"))
        return ScanStatus::running;
    if (t == QLatin1String("complete"))
        return ScanStatus::complete;
    return ScanStatus::pending;
}

} // namespace

DashboardScreenState::DashboardScreenState(DashboardSources sources, Defaults& defaults, QObject* parent)
    : QObject(parent),
      m_sources(std::move(sources)),
      m_defaults(&defaults)
{
    // Checked before first use, since calling an empty std::function throws; qFatal ends the
    // program with a message instead.
    if (!m_sources.read || !m_sources.observe)
        qFatal("DashboardScreenState: built without its tool sources");
    m_sources.observe(this, [this] { invalidate(); });
    connect(&defaults, &Defaults::changed, this, [this](const QString&) { invalidate(); });
}

void DashboardScreenState::invalidate()
{
    // Dropped right away, not when the timer fires, so a getter called in between already sees
    // fresh values. References obtained from figures() or tools() end here and must not be held
    // across a change.
    m_figures.reset();
    if (m_notifyPending)
        return;
    m_notifyPending = true;
    // A burst of changes shares one signal: three calls in one turn queue one timer and emit
    // figuresChanged once. With this object as context, the timer does nothing if the object is
    // destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the signal, so a change made by a connected slot queues a further one
        // instead of being lost.
        m_notifyPending = false;
        emit figuresChanged();
    });
}

void DashboardScreenState::runStateChanged()
{
    // runChanged goes out within the setter, while figuresChanged follows later through the timer.
    emit runChanged();
    invalidate();
}

// Forms the whole body of a setter whose parameter must be called v. Writing an equal value
// returns early, so it emits nothing and keeps the cached figures.
#define SZ_SETTER(name, member)                                                                                                            \
    if (member == v)                                                                                                                       \
        return;                                                                                                                            \
    member = v;                                                                                                                            \
    runStateChanged();

void DashboardScreenState::setIsGlobalScanning(bool v) { SZ_SETTER(isGlobalScanning, m_isGlobalScanning) }
void DashboardScreenState::setIsGlobalScanComplete(bool v) { SZ_SETTER(isGlobalScanComplete, m_isGlobalScanComplete) }
void DashboardScreenState::setIsBulkCleaning(bool v) { SZ_SETTER(isBulkCleaning, m_isBulkCleaning) }
void DashboardScreenState::setCleanedBytesSoFar(qint64 v)
{
    // Only the progress screen shows it; the figures do not depend on it.
    if (m_cleanedBytesSoFar == v)
        return;
    m_cleanedBytesSoFar = v;
    emit runChanged();
}
void DashboardScreenState::setScanModuleStatuses(const QVariantMap& v) { SZ_SETTER(scanModuleStatuses, m_statuses) }
void DashboardScreenState::setScanModuleConfidence(const QVariantMap& v) { SZ_SETTER(scanModuleConfidence, m_confidence) }
void DashboardScreenState::setToolAvailability(const QVariantMap& v){SZ_SETTER(toolAvailability, m_availability)}

#undef SZ_SETTER

DashboardInputs DashboardScreenState::inputs() const
{
    DashboardInputs in;
    // Captures the QPointer by copy, so the function can outlive this call and still notice that
    // the Defaults object is gone. A setting that was never stored, or cannot be read for that
    // reason, counts as on.
    in.setting = [d = m_defaults](const QString& key) { return d ? d->boolOr(key, true) : true; };
    for (auto it = m_availability.begin(); it != m_availability.end(); ++it)
        in.availability.insert(it.key(), it.value().toBool());
    in.isBulkCleaning = m_isBulkCleaning;
    for (auto it = m_statuses.begin(); it != m_statuses.end(); ++it)
        in.statuses.insert(it.key(), statusFromText(it.value().toString()));
    return in;
}

const DashboardScreenState::Figures& DashboardScreenState::figures() const
{
    // Filled on first read after a change, from const getters, which is why the cache and its
    // counter are mutable.
    if (!m_figures) {
        ++m_computeCount;
        Figures f;
        // Read once and passed to every step below, so all figures describe the same moment.
        f.tools = m_sources.read();
        const DashboardInputs in = inputs();
        f.visible = visibleDashboardModules(in, f.tools);
        // The dashboard:: prefix is needed where a member has the same name as the free function,
        // because the member would otherwise hide it.
        f.custom = dashboard::selectedCustomScanModules(in, f.tools);
        f.scanContext = dashboard::scanContextText(in, f.tools);
        f.currentStep = dashboard::currentStepText(in, f.tools);
        f.fileFindings = dashboard::fileFindings(f.tools);
        // The cleanup and file findings must be ready before the found bytes and the cards, which
        // take them as arguments.
        f.cleanup = dashboard::cleanupFindings(f.tools);
        f.found = dashboard::foundBytes(in, f.tools, f.cleanup, f.fileFindings);
        f.thinning = dashboard::thinningSavingsBytes(f.tools);
        // The mode's numeric value is the index into clean, which has three slots; a further mode
        // needs a larger array as well as an entry here.
        for (BulkCleanMode m : {BulkCleanMode::safe, BulkCleanMode::complete, BulkCleanMode::advanced})
            f.clean[int(m)] = dashboard::bulkCleanBytes(m, in, f.tools);
        f.progress = progressFigures(in, f.tools);
        QHash<QString, ScanDepth> confidence;
        // Entries whose text is no known depth are left out, so the cards get no confidence for
        // them.
        for (auto it = m_confidence.begin(); it != m_confidence.end(); ++it)
            if (const auto d = scanDepthFromRawValue(it.value().toString()))
                confidence.insert(it.key(), *d);
        f.cards = dashboard::summaryCards(in, f.tools, confidence, f.cleanup, f.fileFindings, f.thinning);
        f.customRows = dashboard::customScanRows(in, f.tools);
        f.pills = infoPills(m_isCustomScanOpen, m_isGlobalScanning, m_isGlobalScanComplete, f.tools);
        m_figures = std::move(f);
    }
    return *m_figures;
}

const ToolFigures& DashboardScreenState::tools() const { return figures().tools; }

QString DashboardScreenState::automaticScanDepth() const
{
    // The stored text goes through storedScanDepth and back, so callers get a depth's raw value
    // even when the settings object is gone.
    return scanDepthRawValue(storedScanDepth(m_defaults ? sz::prefs::read(*m_defaults, sz::prefs::automaticScanDepth) : QString()));
}

void DashboardScreenState::setAutomaticScanDepth(const QString& raw)
{
    // Text that names no depth is ignored and the stored choice stays. Nothing is emitted here;
    // the update arrives through Defaults::changed.
    if (!m_defaults || !scanDepthFromRawValue(raw))
        return;
    sz::prefs::write(*m_defaults, sz::prefs::automaticScanDepth, raw);
}

QColor DashboardScreenState::automaticScanColor() const { return scanDepthColor(storedScanDepth(automaticScanDepth())); }

QVariantList DashboardScreenState::visibleModules() const
{
    QVariantList out;
    for (const ShownModule& m : figures().visible)
        out << QVariantMap{{QStringLiteral("key"), m.key}, {QStringLiteral("title"), m.title}};
    return out;
}

QStringList DashboardScreenState::selectedCustomScanModules() const
{
    // In the fixed table order, so the screen lists them steadily.
    QStringList out;
    for (const ModuleRow& r : moduleTable())
        if (figures().custom.contains(r.key))
            out << r.key;
    return out;
}

QString DashboardScreenState::scanContextText() const { return figures().scanContext; }
QString DashboardScreenState::currentStepText() const { return figures().currentStep; }
int DashboardScreenState::fileFindingsCount() const { return figures().fileFindings.count; }
qint64 DashboardScreenState::thinningSavingsBytes() const { return figures().thinning; }
qint64 DashboardScreenState::bulkCleanBytes(BulkCleanMode mode) const { return figures().clean[int(mode)]; }

qint64 DashboardScreenState::bulkCleanBytesForMode(const QString& mode) const
{
    // An unknown mode text yields 0 bytes.
    const auto m = bulkCleanModeFromText(mode);
    return m ? bulkCleanBytes(*m) : 0;
}

void DashboardScreenState::setIsCustomScanOpen(bool v)
{
    if (m_isCustomScanOpen == v)
        return;
    m_isCustomScanOpen = v;
    // The info pills depend on this flag, so the cached figures must go too.
    runStateChanged();
}

void DashboardScreenState::setIsToolScanQueued(bool v)
{
    if (m_isToolScanQueued == v)
        return;
    m_isToolScanQueued = v;
    // The busy and can-start answers read this flag live but are announced by figuresChanged,
    // which invalidate() queues.
    runStateChanged();
}

void DashboardScreenState::setMarketingName(const QString& v)
{
    if (m_marketingName == v)
        return;
    m_marketingName = v;
    // Both signals matter: deviceName listens to runChanged, welcomeText to figuresChanged.
    runStateChanged();
}

// The order is positional: scanning, cleaning, queued. All three are bools, so a swap would still
// compile.
RunState DashboardScreenState::runState() const { return {m_isGlobalScanning, m_isBulkCleaning, m_isToolScanQueued}; }
bool DashboardScreenState::isDashboardBusy() const { return dashboard::isDashboardBusy(runState(), tools()); }
bool DashboardScreenState::canStartScan() const { return dashboard::canStartScan(runState(), inputs(), tools()); }

QString DashboardScreenState::welcomeText() const
{
    return m_isFirstLaunch ? localized("welcome_new_user") : returningUserWelcomeText(m_marketingName);
}

void DashboardScreenState::markFirstLaunch()
{
    static const QString key = sz::prefs::name(sz::prefs::hasLaunchedBefore_v1);
    // A missing key reads as false, meaning a first launch. Later calls find it true and return,
    // leaving m_isFirstLaunch set for this object's lifetime.
    if (!m_defaults || m_defaults->boolOr(key, false))
        return;
    // Set before the write, so whoever reacts to the settings change already sees the first-launch
    // state.
    m_isFirstLaunch = true;
    m_defaults->setBool(key, true);
    invalidate();
}

QVariantList DashboardScreenState::checklist() const
{
    QVariantList out;
    for (const ChecklistRow& r : figures().progress.rows)
        out << QVariantMap{{QStringLiteral("key"), r.key}, {QStringLiteral("title"), r.title},
            {QStringLiteral("status"),
                r.status == ScanStatus::running        ? QStringLiteral("running")
                    : r.status == ScanStatus::complete ? QStringLiteral("complete")
                                                       : QStringLiteral("pending")},
            {QStringLiteral("isActive"), r.isActive}};
    return out;
}

QVariantList DashboardScreenState::summaryCards() const
{
    // A card without a confidence gets an empty string, so the key is present in every map.
    QVariantList out;
    for (const SummaryCard& c : figures().cards)
        out << QVariantMap{{QStringLiteral("key"), c.key}, {QStringLiteral("title"), c.title}, {QStringLiteral("icon"), c.icon},
            {QStringLiteral("color"), c.color}, {QStringLiteral("value"), c.value}, {QStringLiteral("subtitle"), c.subtitle},
            {QStringLiteral("confidence"), c.confidence ? scanDepthRawValue(*c.confidence) : QString()},
            {QStringLiteral("target"), c.target}, {QStringLiteral("delay"), c.delay}};
    return out;
}

QString DashboardScreenState::summaryScanLine() const
{
    if (!m_defaults)
        return {};
    // What the last scan found, as it stored it when it ended (the cards added up then): a tool's
    // clean-up since changes the cards, not what that scan found.
    return dashboard::summaryScanLine(
        sz::prefs::read(*m_defaults, sz::prefs::lastScanTimeElapsed), sz::prefs::read(*m_defaults, sz::prefs::lastScanTotalSize));
}

QVariantList DashboardScreenState::customScanRows() const
{
    QVariantList out;
    for (const CustomScanRow& r : figures().customRows)
        out << QVariantMap{{QStringLiteral("key"), r.key}, {QStringLiteral("settingKey"), r.settingKey}, {QStringLiteral("title"), r.title},
            {QStringLiteral("description"), r.description}, {QStringLiteral("icon"), r.icon},
            {QStringLiteral("durationTag"), r.durationTag}, {QStringLiteral("durationColor"), r.durationColor},
            {QStringLiteral("isSelected"), r.isSelected}, {QStringLiteral("isUnavailable"), r.isUnavailable}};
    return out;
}

void DashboardScreenState::toggleCustomScanModule(const QString& key)
{
    if (!m_defaults)
        return;
    // An unknown key, or one whose row is unavailable, changes nothing.
    for (const CustomScanRow& r : figures().customRows)
        if (r.key == key && !r.isUnavailable) {
            // The new value is the opposite of the row's computed selection. The write can drop
            // the cached rows this loop walks, so it has to return straight after.
            m_defaults->setBool(r.settingKey, !r.isSelected);
            return;
        }
}

bool DashboardScreenState::takeCustomScanTrigger(int value)
{
    if (value == m_handledCustomScanTrigger)
        return false;
    // Recorded before the answer is known, so a refused value is used up as well. Starting from 0:
    // 1 opens the panel, a second 1 does not, 0 is noted without opening, and 1 then opens it
    // again. If no tool is visible at the first 1, repeating 1 later still gives false.
    m_handledCustomScanTrigger = value;
    return value > 0 && !figures().visible.isEmpty();
}

// Only posts the notice; no run flag changes here.
void DashboardScreenState::requestAbort() { NotificationCenter::defaultCenter().post(NoticeName::abortScanRequested); }

} // namespace sz::dashboard
