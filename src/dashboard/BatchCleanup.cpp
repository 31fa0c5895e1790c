#include "dashboard/BatchCleanup.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Authenticator.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <QTimer>

#include <utility>

namespace sz::dashboard {

SelectionPlan selectionPlan(BulkCleanMode mode)
{
    SelectionPlan p;
    switch (mode) {
    case BulkCleanMode::safe: p.cacheDepth = ScanDepth::safe; break;
    case BulkCleanMode::complete: p.cacheDepth = ScanDepth::complete; break;
    case BulkCleanMode::advanced: p.cacheDepth = ScanDepth::deep; break;
    }
    p.selectTrash = true;
    p.selectDownloads = mode != BulkCleanMode::safe;
    p.selectUserFiles = mode == BulkCleanMode::advanced;
    p.keepsUserSelection = mode == BulkCleanMode::safe;
    return p;
}

// ---- The record ----

VolumeOutcome volumeOutcome(std::optional<bool> verdict)
{
    if (!verdict)
        return VolumeOutcome::notChecked;
    return *verdict ? VolumeOutcome::ok : VolumeOutcome::attention;
}

QString volumeOutcomeText(VolumeOutcome outcome)
{
    switch (outcome) {
    case VolumeOutcome::ok: return localized("dashboard_storage_ok");
    case VolumeOutcome::attention: return localized("dashboard_storage_attention");
    case VolumeOutcome::notChecked: return localized("batch_cleanup_storage_not_checked");
    }
    return {};
}

bool isBatchFileToolReport(const CleanupReport& report)
{
    // The tool's identity decides; a report without one (stored by an earlier version) by its name.
    if (report.tool())
        return *report.tool() != ZirezuvSidebarItem::ramOptimizer && *report.tool() != ZirezuvSidebarItem::storage;
    return report.toolName() != localized("ram_optimizer_title") && report.toolName() != localized("storage_title");
}

namespace {
bool isStorageReport(const CleanupReport& report)
{
    if (report.tool())
        return *report.tool() == ZirezuvSidebarItem::storage;
    return report.toolName() == localized("storage_title");
}
} // namespace

QString batchModeTitle(BulkCleanMode mode)
{
    switch (mode) {
    case BulkCleanMode::safe: return localized("batch_cleanup_mode_safe");
    case BulkCleanMode::complete: return localized("batch_cleanup_mode_complete");
    case BulkCleanMode::advanced: return localized("batch_cleanup_mode_advanced");
    }
    return {};
}

QString storageSummaryText(const RecordInputs& in)
{
    if (!in.storageShown)
        return localized("batch_cleanup_not_enabled");
    if (in.volumeCount < 1)
        return localized("batch_cleanup_storage_not_checked");
    // Only a verification of this run that gave a verdict says anything about the volume.
    return volumeOutcomeText(volumeOutcome(in.volumeVerdict));
}

QString ramSummaryText(const QList<CleanupReport>& reports, const MemoryFacts& memory)
{
    for (const CleanupReport& r : reports)
        if (r.freesMemory())
            return formatByteCount(std::max<qint64>(0, r.bytesFreed()), false);
    if (memory.shown && memory.hasAnalyzed)
        return memory.inactiveText;
    if (memory.shown)
        return localized("batch_cleanup_not_checked");
    return localized("batch_cleanup_not_enabled");
}

BatchCleanupReport makeBatchCleanupReport(
    BulkCleanMode mode, const QList<CleanupReport>& reports, const RecordInputs& in, const QDateTime& now)
{
    BatchCleanupReport b;
    b.id = QUuid::createUuid();
    b.modeTitle = batchModeTitle(mode);
    for (const CleanupReport& r : reports) {
        if (!isBatchFileToolReport(r))
            continue;
        // A step whose files went to the Trash shows its size on its row but frees nothing yet.
        b.totalBytesFreed += r.spaceFreedBytes();
        b.totalItemsRemoved += std::max<qint64>(0, r.itemsRemoved());
    }
    b.storageSummary = storageSummaryText(in);
    b.ramSummary = ramSummaryText(reports, in.memory);
    b.toolReports = reports;
    b.date = now;
    return b;
}

CleanupReport storageSummaryReport(std::optional<bool> verdict, const QDateTime& now)
{
    CleanupReportOptions o;
    o.tool = ZirezuvSidebarItem::storage;
    o.playSound = false;
    o.showSheet = true;
    o.postSystemNotification = false;
    return CleanupReport(localized("storage_title"), 0, 0, volumeOutcomeText(volumeOutcome(verdict)), now, o);
}

StepRow stepRow(const CleanupReport& r)
{
    StepRow row;
    row.id = r.idText();
    row.toolName = r.toolName();
    if (isStorageReport(r)) {
        row.trailingText = r.detail().value_or(localized("dashboard_storage_ok"));
        // Only a sound volume earns the check mark.
        row.failed = row.trailingText != localized("dashboard_storage_ok");
    } else {
        row.failed = r.failedCount() > 0;
        row.showsCounts = r.itemsRemoved() != 0 || r.bytesFreed() != 0;
        row.itemsRemoved = r.itemsRemoved();
        row.bytesFreed = r.bytesFreed();
        if (!row.showsCounts)
            row.trailingText = r.detail().value_or(localized("dashboard_storage_ok"));
    }
    row.icon = row.failed ? QStringLiteral("exclamationmark.circle.fill") : QStringLiteral("checkmark.circle.fill");
    return row;
}

QVariantMap batchReportValue(const BatchCleanupReport& b)
{
    QVariantList reports, rows;
    for (const CleanupReport& r : b.toolReports) {
        reports << QVariant::fromValue(r);
        const StepRow s = stepRow(r);
        rows << QVariantMap{{QStringLiteral("id"), s.id}, {QStringLiteral("toolName"), s.toolName}, {QStringLiteral("icon"), s.icon},
            {QStringLiteral("failed"), s.failed}, {QStringLiteral("showsCounts"), s.showsCounts},
            {QStringLiteral("itemsText"), sz::format(QStringLiteral("%lld"), s.itemsRemoved)},
            {QStringLiteral("bytesText"), formatByteCount(s.bytesFreed, false)}, {QStringLiteral("trailingText"), s.trailingText}};
    }
    return {{QStringLiteral("id"), b.id.toString(QUuid::WithoutBraces)}, {QStringLiteral("modeTitle"), b.modeTitle},
        {QStringLiteral("totalItemsRemoved"), qlonglong(b.totalItemsRemoved)},
        {QStringLiteral("totalBytesFreed"), qlonglong(b.totalBytesFreed)},
        {QStringLiteral("totalBytesText"), formatByteCount(b.totalBytesFreed, false)}, {QStringLiteral("ramSummary"), b.ramSummary},
        {QStringLiteral("storageSummary"), b.storageSummary}, {QStringLiteral("toolReports"), reports}, {QStringLiteral("rows"), rows},
        {QStringLiteral("date"), b.date}};
}

// ---- The run ----

const QStringList& bulkCleanModules()
{
    static const QStringList keys{QStringLiteral("caches"), QStringLiteral("trashdownloads"), QStringLiteral("largefiles"),
        QStringLiteral("duplicatefiles"), QStringLiteral("oldfiles"), QStringLiteral("privacysweep"), QStringLiteral("storage")};
    return keys;
}

BulkCleanRun::BulkCleanRun(Parts parts) : m_p(std::move(parts)) {}

BulkCleanRun::~BulkCleanRun() { cancel(); }

CleanTool* BulkCleanRun::tool(const QString& key) const
{
    for (const auto& t : m_p.tools)
        if (t && t->moduleKey() == key)
            return t.get();
    return nullptr;
}

void BulkCleanRun::cancel()
{
    ++m_run;
    m_host = nullptr;
    if (m_cleaning)
        m_cleaning->requestStop();
    m_cleaning = nullptr;
    restoreSelections();
}

void BulkCleanRun::restoreSelections()
{
    const QList<CleanTool*> tools = std::exchange(m_selected, {});
    for (CleanTool* t : tools)
        t->restoreSelection();
}

void BulkCleanRun::stop() { stopRun(false); }

void BulkCleanRun::stopAfterCurrentTool() { stopRun(true); }

void BulkCleanRun::stopRun(bool quietly)
{
    if (!m_host)
        return;
    m_stopping = true;
    m_quiet = quietly;
    if (!m_pastGate) {
        // Still asking who is there: nothing was selected, nothing went.
        BulkCleanHost* host = m_host;
        cancel();
        host->abandonBulkClean();
        return;
    }
    if (m_cleaning) {
        m_cleaning->requestStop();
        return;
    }
    // Between tools (the volume check): the run ends now with what it gathered.
    finish(m_run);
}

void BulkCleanRun::start(BulkCleanMode mode, const QStringList& runSet, BulkCleanHost& host)
{
    cancel();
    m_stopping = false;
    m_quiet = false;
    m_pastGate = false;
    const quint64 run = m_run;
    m_host = &host;
    m_mode = mode;
    m_runSet = runSet;
    m_verdict.reset();
    Defaults& defaults = m_p.defaults ? *m_p.defaults : Defaults::standard();
    Authenticator& auth = m_p.authenticator ? *m_p.authenticator : Authenticator::shared();
    QPointer<QObject> guard(&m_context);
    // Nothing is selected before the user passed: a refusal leaves every tool as it was.
    authorizeCleanup(defaults, auth, localized("touchid_auth_reason_cleanup"), [this, guard, run](bool allowed) {
        if (guard)
            afterGate(run, allowed);
    });
}

void BulkCleanRun::afterGate(quint64 run, bool allowed)
{
    if (!current(run))
        return;
    if (!allowed) {
        BulkCleanHost* host = m_host;
        m_host = nullptr;
        host->abandonBulkClean();
        return;
    }
    m_pastGate = true;
    for (const QString& key : bulkCleanModules())
        if (m_runSet.contains(key))
            if (CleanTool* t = tool(key)) {
                t->selectForMode(m_mode);
                m_selected << t;
            }
    step(run, 0);
}

void BulkCleanRun::step(quint64 run, int index)
{
    if (!current(run))
        return;
    const QStringList& order = bulkCleanModules();
    for (int i = index; i < order.size() && !m_stopping; ++i) {
        const QString& key = order[i];
        if (!m_runSet.contains(key))
            continue;
        if (key == QLatin1String("storage")) {
            if (!m_p.volume)
                continue;
            m_host->setBulkModuleStatus(key, ScanStatus::running);
            QPointer<QObject> guard(&m_context);
            m_p.volume->verify([this, guard, run, key](std::optional<bool> verdict) {
                if (!guard || !current(run))
                    return;
                m_verdict = verdict;
                const QDateTime now = m_p.clock ? m_p.clock->now() : QDateTime::currentDateTime();
                m_host->addBatchReport(storageSummaryReport(verdict, now));
                m_host->setBulkModuleStatus(key, ScanStatus::complete);
                finish(run);
            });
            return;
        }
        CleanTool* t = tool(key);
        if (!t || t->selectedBytes() <= 0)
            continue;
        m_host->setBulkModuleStatus(key, ScanStatus::running);
        m_cleaning = t;
        QPointer<QObject> guard(&m_context);
        t->clean(m_mode, [this, guard, run, key, i] {
            if (!guard || !current(run))
                return; // cancelled: no later step starts and nothing of this run is kept
            m_cleaning = nullptr;
            // The tool's report, where it posted one, has joined the batch through the window.
            m_host->setBulkModuleStatus(key, ScanStatus::complete);
            if (m_stopping)
                finish(run);
            else
                step(run, i + 1);
        });
        return;
    }
    finish(run);
}

void BulkCleanRun::finish(quint64 run)
{
    if (!current(run))
        return;
    BulkCleanHost* host = m_host;
    m_host = nullptr;
    RecordInputs in;
    Defaults& defaults = m_p.defaults ? *m_p.defaults : Defaults::standard();
    in.storageShown = sz::prefs::read(defaults, sz::prefs::showTool_storage);
    in.volumeCount = m_p.volume ? m_p.volume->volumeCount() : 0;
    in.volumeVerdict = m_verdict;
    if (m_p.services)
        in.memory = m_p.services->memoryFacts();
    in.memory.shown = sz::prefs::read(defaults, sz::prefs::showTool_ram);
    const QDateTime now = m_p.clock ? m_p.clock->now() : QDateTime::currentDateTime();
    restoreSelections();
    const BatchCleanupReport record = makeBatchCleanupReport(m_mode, host->batchReports(), in, now);
    if (m_p.services) {
        if (record.totalBytesFreed > 0) {
            m_p.services->recordCleanup(QStringLiteral("BulkClean"), record.totalBytesFreed);
            m_p.services->unlockFirstFlight();
        }
        m_p.services->updateHealth(m_p.services->healthInputs(), now);
        if (!m_quiet) {
            m_p.services->playCompletionSound();
            // One notification for the run, as one sound: its steps posted none of their own.
            m_p.services->notifyCompletion(CleanupReport(record.modeTitle, record.totalItemsRemoved, record.totalBytesFreed, std::nullopt,
                now, {.id = record.id, .playSound = false, .showSheet = false, .postSystemNotification = true}));
        }
    }
    host->finishBulkClean(batchReportValue(record));
}

} // namespace sz::dashboard
