/*
 * Carries an optimization request through up to three confirmations to runOptimization.
 * showOptimizationConfirmation opens the mode sheet, confirmOptimizationSheet passes the answer
 * through requestOptimization to beginOptimization, and that method either detours to the
 * sensitive sheet, pauses on the running-app alert or starts the run. A sheet's Request holds the
 * models and modes together, so a step works on what the previous one confirmed. Two sheets must
 * not overlap: m_optSheetShown stays set until optimizationSheetDismissed, and m_pendingSensitive
 * keeps a request that arrives before then. Changes are announced to the view through
 * sheetsChanged.
 */
#include "tools/thinning/LipoScreen.h"
#include "tools/thinning/LipoScreenLog.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Log.h"
#include "platform/RunningApps.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace sz::thinning {

namespace {

// From one confirmation to the next: the sheet that answered has gone by then.
constexpr int kHandOverMs = 250;

QString signedPairs(const QList<LipoAppModel>& apps)
{
    QStringList parts;
    for (const LipoAppModel& a : apps)
        parts << a.name + QLatin1Char('=') + boolText(a.isSignedOrSensitive);
    return parts.join(QLatin1Char(','));
}

// Matches on bundlePath and not on name, so two applications sharing a name are told apart. The
// order of the remaining entries is kept.
QList<LipoAppModel> withoutPaths(const QList<LipoAppModel>& apps, const QSet<QString>& paths)
{
    QList<LipoAppModel> out;
    for (const LipoAppModel& a : apps)
        if (!paths.contains(a.bundlePath))
            out << a;
    return out;
}

} // namespace

// ---- Confirmation flow ----

void LipoScreenState::optimizeSingleApp(const QString& id)
{
    if (!manager())
        return;
    for (const LipoAppModel& a : manager()->apps())
        if (a.id() == id) {
            showOptimizationConfirmation({a});
            return;
        }
}

void LipoScreenState::optimizeSelectedApps()
{
    if (!manager())
        return;
    QList<LipoAppModel> apps;
    for (const LipoAppModel& a : manager()->apps())
        if (screen::isSelectedForOptimization(a, m_selected))
            apps << a;
    showOptimizationConfirmation(apps);
}

// Opens the mode sheet for the requested applications. The list passed in supplies nothing but
// ids: the models are read again from the manager, so savings and errors are those it holds now,
// in its order.
void LipoScreenState::showOptimizationConfirmation(const QList<LipoAppModel>& requested)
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
    // The same threshold and error test as screen::isSelectedForOptimization, needed here because
    // optimizeSingleApp has not made it.
    for (const LipoAppModel& a : current)
        if (a.totalSavings() >= kMinimumListedSavings && !a.error)
            eligible << a;
    if (eligible.isEmpty()) {
        QStringList idList(ids.begin(), ids.end());
        idList.sort();
        Log::diagnostic(kTrace,
            QStringLiteral("showOptimizationConfirmation skipped: requestedIDs=[%1], managerApps=%2, currentApps=%3")
                .arg(idList.join(QStringLiteral(", ")))
                .arg(manager()->apps().size())
                .arg(screen::names(current)));
        return;
    }
    const LipoModeSet modes = screen::proposedModes(eligible, m_selectedDepth);
    QStringList summaries;
    for (const LipoAppModel& a : eligible)
        summaries << QStringLiteral("%1: safe=%2, advanced=%3, languages=%4")
                         .arg(a.name)
                         .arg(a.binarySavings)
                         .arg(a.advancedBinarySavings)
                         .arg(a.translationSavings);
    Log::diagnostic(kView,
        QStringLiteral("showOptimizationConfirmation: apps=%1, modes=%2, signed=%3")
            .arg(summaries.join(QStringLiteral(", ")), describeModes(modes), signedPairs(eligible)));
    // Kept apart from m_optSheet, which is emptied at the answer, while this flag stays up until
    // optimizationSheetDismissed reports the closing. handOverToSensitiveSheet needs the
    // difference to know that an answered sheet is still on screen.
    m_optSheetShown = true;
    setOptimizationSheet(Request{eligible, modes});
}

// Stores or clears the mode sheet's request. The log records a change between shown and not shown,
// while sheetsChanged goes out on every call, since replacing one request by another also changes
// what the view reads.
void LipoScreenState::setOptimizationSheet(std::optional<Request> r)
{
    const bool was = m_optSheet.has_value();
    m_optSheet = std::move(r);
    if (was != m_optSheet.has_value())
        Log::diagnostic(
            kTrace, QStringLiteral("optimization sheet presentation state changed: presented=") + boolText(m_optSheet.has_value()));
    emit sheetsChanged();
}

void LipoScreenState::setSensitiveSheet(std::optional<Request> r)
{
    const bool was = m_sensitiveSheet.has_value();
    m_sensitiveSheet = std::move(r);
    if (was != m_sensitiveSheet.has_value())
        Log::diagnostic(kTrace,
            QStringLiteral("sensitive confirmation sheet presentation state changed: presented=%1, apps=%2")
                .arg(boolText(m_sensitiveSheet.has_value()),
                    screen::names(m_sensitiveSheet ? m_sensitiveSheet->apps : QList<LipoAppModel>())));
    emit sheetsChanged();
}

// m_pendingRunningApps must be filled before opening and cleared after closing, because this log
// line and runningAlertMessage read it.
void LipoScreenState::setRunningAlert(bool open)
{
    const bool was = m_runningAlertOpen;
    m_runningAlertOpen = open;
    if (was != open)
        Log::diagnostic(kTrace,
            QStringLiteral("running-app confirmation presentation state changed: presented=%1, pendingApps=%2")
                .arg(boolText(open), screen::names(m_pendingRunningApps)));
    emit sheetsChanged();
}

QVariantList LipoScreenState::sheetModeRows() const
{
    QVariantList out;
    const QList<LipoAppModel> apps = sheetApps();
    const LipoModeSet modes = sheetModes();
    // Walks the fixed list and not the set, so rows keep their order whichever modes are ticked. A
    // mode with nothing to free still gets a row, marked unavailable.
    for (LipoOptimizationMode m : allOptimizationModes()) {
        const screen::ModeRow row = screen::modeRow(apps, m);
        out << QVariantMap{{QStringLiteral("mode"), rawValue(m)}, {QStringLiteral("selected"), modes.contains(m)},
            {QStringLiteral("available"), row.available}, {QStringLiteral("summary"), row.summary}};
    }
    return out;
}

bool LipoScreenState::sheetShowsSigningWarning() const
{
    for (const LipoAppModel& a : sheetApps())
        if (a.isSignedOrSensitive)
            return true;
    return false;
}

QString LipoScreenState::sheetIcon() const
{
    const QList<LipoAppModel> apps = sheetApps();
    return apps.size() == 1 ? apps.first().iconSource : QString();
}

// Flips one mode on the open sheet. An unknown raw value, a closed sheet or a mode that would free
// nothing is ignored. The last ticked mode can be removed too; screen::sheetConfirmEnabled answers
// false for an empty set.
void LipoScreenState::toggleSheetMode(const QString& raw)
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

void LipoScreenState::confirmOptimizationSheet()
{
    if (!m_optSheet || !sheetConfirmEnabled())
        return;
    // Copied first, because clearing the sheet on the next line destroys the request that
    // m_optSheet holds.
    const Request r = *m_optSheet;
    setOptimizationSheet(std::nullopt); // the sheet closes first
    requestOptimization(r.apps, r.modes);
}

void LipoScreenState::cancelOptimizationSheet() { setOptimizationSheet(std::nullopt); }

// Last step of the mode sheet: a request left open is dropped, the shown flag falls, and then a
// sensitive request parked by handOverToSensitiveSheet is opened. The flag has to fall here, or
// that sheet would go on being delayed.
void LipoScreenState::optimizationSheetDismissed()
{
    if (m_optSheet) // closed without a choice (Escape, a click outside): the request ends
        setOptimizationSheet(std::nullopt);
    m_optSheetShown = false;
    if (m_pendingSensitive)
        setSensitiveSheet(std::exchange(m_pendingSensitive, std::nullopt));
}

// Drops the applications for which the chosen modes free nothing. With languages alone ticked, an
// application with 40 MB of binary savings and no translation savings leaves the request here,
// even though it was eligible for the sheet.
void LipoScreenState::requestOptimization(const QList<LipoAppModel>& apps, const LipoModeSet& modes)
{
    Log::diagnostic(kTrace,
        QStringLiteral("requestOptimization entered: apps=%1, modes=%2, createBackups=%3")
            .arg(screen::names(apps), describeModes(modes), boolText(createBackups())));
    QList<LipoAppModel> candidates;
    for (const LipoAppModel& a : apps) {
        Log::diagnostic(kTrace,
            QStringLiteral("requestOptimization app=%1: estimated=%2, total=%3, safe=%4, advanced=%5, languages=%6, signed=%7, error=%8")
                .arg(a.name)
                .arg(screen::estimatedSavings(a, modes))
                .arg(a.totalSavings())
                .arg(a.binarySavings)
                .arg(a.advancedBinarySavings)
                .arg(a.translationSavings)
                .arg(boolText(a.isSignedOrSensitive), a.error.value_or(QStringLiteral("none"))));
        if (screen::canOptimize(a, modes))
            candidates << a;
    }
    Log::diagnostic(kTrace, QStringLiteral("requestOptimization candidates=") + screen::names(candidates));
    if (candidates.isEmpty()) {
        Log::diagnostic(kTrace,
            QStringLiteral("requestOptimization stopped: no optimizable apps after filtering; candidates=") + screen::names(candidates));
        return;
    }
    Log::diagnostic(kLipo,
        QStringLiteral("requestOptimization: starting optimization for %1 app(s) with modes %2").arg(candidates.size()).arg(describeModes(modes)));
    beginOptimization(candidates, modes, false);
}

// Decides what stands between a request and its run. skipSensitiveCheck is false on the first pass
// and true when runPendingDeepOptimization comes back after the sensitive sheet was accepted;
// without it the same request would open that sheet again. The running-app check is made either
// way, so for a sensitive request it follows the answer and sees what runs at that moment.
void LipoScreenState::beginOptimization(const QList<LipoAppModel>& apps, const LipoModeSet& modes, bool skipSensitiveCheck)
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
            Log::diagnostic(kTrace,
                QStringLiteral("beginOptimization scheduling sensitive confirmation sheet: apps=%1, modes=%2")
                    .arg(signedPairs(filtered), describeModes(modes)));
            // Handed over a quarter of a second later, once the mode sheet has gone.
            const Request request{filtered, modes};
            // The request is captured by value, as the locals are gone when the timer fires. With
            // this as the context object, Qt drops the call if the state is destroyed first.
            QTimer::singleShot(kHandOverMs, this, [this, request] { handOverToSensitiveSheet(request); });
            return;
        }
    }
    // The first application that is running ends the check: the alert names it, and one answer
    // covers the whole request.
    const QList<RunningApps::App> running = m_s.runningApps ? m_s.runningApps->applications() : QList<RunningApps::App>();
    for (const LipoAppModel& a : filtered) {
        // The trailing slash ends the match at the bundle's own folder: /Applications/A.app/ is a
        // prefix of /Applications/A.app/Contents/MacOS/A but not of a path inside
        // /Applications/A.app2.
        const QString inside = a.bundlePath + QLatin1Char('/');
        const bool isRunning = std::any_of(running.cbegin(), running.cend(), [&](const RunningApps::App& r) {
            const bool fromBundle = !r.executablePath.isEmpty() && r.executablePath.startsWith(inside);
            // The name counts as well, which covers a process with no executable path; a different
            // application with the same name therefore raises the alert too.
            const bool sameName = !r.name.isEmpty() && QString::compare(r.name, a.name, Qt::CaseInsensitive) == 0;
            return fromBundle || sameName;
        });
        if (!isRunning)
            continue;
        Log::diagnostic(
            kTrace, QStringLiteral("beginOptimization paused for running app: running=%1, apps=%2").arg(a.name, screen::names(filtered)));
        // The running application goes first because runningAlertMessage names the first entry,
        // and withoutPaths keeps it from appearing twice. If B runs among A, B and C, the pending
        // list is B, A, C, and acceptRunningApp passes it on in that order.
        m_pendingRunningApps = QList<LipoAppModel>{a} + withoutPaths(filtered, QSet<QString>{a.bundlePath});
        m_pendingRunningModes = modes;
        setRunningAlert(true);
        return;
    }
    Log::diagnostic(kTrace,
        QStringLiteral("beginOptimization continuing to runOptimization: apps=%1, modes=%2").arg(screen::names(filtered), describeModes(modes)));
    runOptimization(filtered, modes);
}

// m_optSheet covers a mode sheet opened again during the delay, m_optSheetShown one that is
// answered but not yet dismissed.
void LipoScreenState::handOverToSensitiveSheet(const Request& request)
{
    if (m_optSheet || m_optSheetShown) {
        // The mode sheet is still closing: the risk sheet follows once it has gone, and the
        // request is not dropped.
        Log::diagnostic(kTrace, QStringLiteral("sensitive confirmation sheet delayed: optimization sheet is still presented"));
        m_pendingSensitive = request;
        return;
    }
    setSensitiveSheet(request);
}

QStringList LipoScreenState::sensitiveAppNames() const
{
    QStringList out;
    if (m_sensitiveSheet)
        for (const LipoAppModel& a : m_sensitiveSheet->apps)
            out << a.name;
    return out;
}

// Takes the answer once: a second call finds no sheet and does nothing. The request goes on after
// kHandOverMs, which gives this sheet time to close before beginOptimization may open the
// running-app alert.
void LipoScreenState::confirmSensitiveSheet()
{
    if (!m_sensitiveSheet)
        return;
    const Request r = *m_sensitiveSheet;
    Log::diagnostic(
        kTrace, QStringLiteral("sensitive confirmation accepted: apps=%1, modes=%2").arg(screen::names(r.apps), describeModes(r.modes)));
    setSensitiveSheet(std::nullopt);
    Log::diagnostic(kTrace,
        QStringLiteral("runPendingDeepOptimization scheduled after sensitive sheet dismissal: apps=%1, modes=%2")
            .arg(screen::names(r.apps), describeModes(r.modes)));
    QTimer::singleShot(kHandOverMs, this, [this, r] { runPendingDeepOptimization(r); });
}

void LipoScreenState::cancelSensitiveSheet()
{
    if (!m_sensitiveSheet)
        return;
    const Request r = *m_sensitiveSheet;
    setSensitiveSheet(std::nullopt);
    Log::diagnostic(
        kTrace, QStringLiteral("sensitive confirmation cancelled: apps=%1, modes=%2").arg(screen::names(r.apps), describeModes(r.modes)));
}

void LipoScreenState::sensitiveSheetDismissed()
{
    if (m_sensitiveSheet) // Escape or a click outside: a cancel
        cancelSensitiveSheet();
}

void LipoScreenState::runPendingDeepOptimization(const Request& r)
{
    Log::diagnostic(
        kTrace, QStringLiteral("runPendingDeepOptimization: apps=%1, modes=%2").arg(screen::names(r.apps), describeModes(r.modes)));
    beginOptimization(r.apps, r.modes, true);
}

QString LipoScreenState::runningAlertMessage() const
{
    const QString name = m_pendingRunningApps.isEmpty() ? localized("lipo_title") : m_pendingRunningApps.first().name;
    return format(localized("lipo_app_store_running_app_message"), name);
}

// Starts the run the alert was holding back, going straight to runOptimization: another pass
// through beginOptimization would find the same application still running and raise the alert
// again.
void LipoScreenState::acceptRunningApp()
{
    if (!m_runningAlertOpen)
        return;
    Log::diagnostic(kTrace,
        QStringLiteral("running-app confirmation accepted: apps=%1, modes=%2")
            .arg(screen::names(m_pendingRunningApps), describeModes(m_pendingRunningModes)));
    setRunningAlert(false);
    const QList<LipoAppModel> apps = m_pendingRunningApps;
    const LipoModeSet modes = m_pendingRunningModes;
    Log::diagnostic(
        kTrace, QStringLiteral("runPendingRunningOptimization: apps=%1, modes=%2").arg(screen::names(apps), describeModes(modes)));
    m_pendingRunningApps.clear();
    m_pendingRunningModes.clear();
    runOptimization(apps, modes);
}

void LipoScreenState::cancelRunningApp()
{
    if (!m_runningAlertOpen)
        return;
    Log::diagnostic(kTrace, QStringLiteral("running-app confirmation cancelled: apps=") + screen::names(m_pendingRunningApps));
    // Closed before the lists are cleared, so that the log line in setRunningAlert still names the
    // applications.
    setRunningAlert(false);
    m_pendingRunningApps.clear();
    m_pendingRunningModes.clear();
}

} // namespace sz::thinning
