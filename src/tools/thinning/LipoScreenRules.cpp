/*
 * Decides what the thinning screen lists, offers and says, computed from the application models,
 * chosen modes and scan depth passed in. Savings build up in layers: savings reads one mode of one
 * application, estimatedSavings adds the modes, selectedSavings adds the applications, and the
 * sheet texts and the confirm test rest on that sum. canOptimize uses the same figures, so the
 * amount on the sheet and the filter applied after it follow one calculation. After a run,
 * cleanupReport matches results to applications and words the outcome. No function here changes
 * state that a later call depends on.
 */
#include "tools/thinning/LipoScreenRules.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <QLocale>

#include <algorithm>

namespace sz::thinning {

// These strings are what filterFromRaw compares against, so a new filter needs a case here and an
// entry in allFilters; without the entry it can be neither parsed nor offered.
QString rawValue(LipoFilter f)
{
    switch (f) {
    case LipoFilter::appleSilicon: return QStringLiteral("appleSilicon");
    case LipoFilter::intel: return QStringLiteral("intel");
    case LipoFilter::languages: return QStringLiteral("languages");
    case LipoFilter::biggestSavings: return QStringLiteral("biggestSavings");
    }
    return {};
}

const QList<LipoFilter>& allFilters()
{
    static const QList<LipoFilter> all{LipoFilter::appleSilicon, LipoFilter::intel, LipoFilter::languages, LipoFilter::biggestSavings};
    return all;
}

std::optional<LipoFilter> filterFromRaw(const QString& raw)
{
    for (LipoFilter f : allFilters())
        if (rawValue(f) == raw)
            return f;
    return std::nullopt;
}

namespace screen {

QString names(const QList<LipoAppModel>& apps)
{
    QStringList parts;
    for (const LipoAppModel& a : apps)
        parts << QLatin1Char('"') + a.name + QLatin1Char('"');
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString scanMessage(int scanned, int total)
{
    if (total < 1)
        return localized("lipo_scanning_apps");
    return countText("lipo_scanning_apps_progress", total, scanned, total);
}

QString scanSubMessage(const QString& app, const QString& detail)
{
    if (app.isEmpty())
        return localized("preparing");
    return detail.isEmpty() ? app : app + QLatin1Char('\n') + detail;
}

// Counts in phases, not applications: the finished applications times the phases, plus the phase
// reached in the current one. With 2 of 10 scanned, 4 phases and index 1 that is 9 of 40, or
// 0.225. The 64-bit arithmetic keeps large int inputs from overflowing, and the floor of 1 avoids
// a division by zero when there is nothing to scan.
double scanProgress(int scanned, int phaseCount, int phaseIndex, int total)
{
    const qint64 done = qint64(scanned) * phaseCount + phaseIndex;
    const qint64 all = std::max<qint64>(1, qint64(total) * phaseCount);
    return double(done) / double(all);
}

QList<LipoFilter> offeredFilters(const QList<LipoAppModel>& apps)
{
    const bool anySilicon = std::any_of(apps.begin(), apps.end(), [](const LipoAppModel& a) { return a.containsAppleSilicon; });
    const bool anyIntel = std::any_of(apps.begin(), apps.end(), [](const LipoAppModel& a) { return a.containsIntel; });
    QList<LipoFilter> out;
    for (LipoFilter f : allFilters())
        if ((f != LipoFilter::appleSilicon || anySilicon) && (f != LipoFilter::intel || anyIntel))
            out << f;
    return out;
}

QString filterTitleKey(LipoFilter f)
{
    switch (f) {
    case LipoFilter::appleSilicon: return QStringLiteral("lipo_filter_apple_silicon");
    case LipoFilter::intel: return QStringLiteral("lipo_filter_intel");
    case LipoFilter::languages: return QStringLiteral("lipo_filter_languages");
    case LipoFilter::biggestSavings: return QStringLiteral("lipo_filter_biggest_savings");
    }
    return {};
}

// Filters narrow together: with appleSilicon and intel both set, an application must contain both.
// biggestSavings removes nothing and affects the order alone.
QList<LipoAppModel> filteredApps(
    const QList<LipoAppModel>& apps, const QString& search, const QSet<LipoFilter>& filters, bool showHighRiskApps)
{
    QList<LipoAppModel> out;
    for (const LipoAppModel& a : apps) {
        // A locked application is listed with its reason whatever it would free.
        if (a.isOptimized || (a.totalSavings() < kMinimumListedSavings && !a.isLocked()))
            continue;
        if (!showHighRiskApps && a.error)
            continue;
        if (!search.isEmpty() && !a.name.contains(search, Qt::CaseInsensitive))
            continue;
        if (filters.contains(LipoFilter::appleSilicon) && !a.containsAppleSilicon)
            continue;
        if (filters.contains(LipoFilter::intel) && !a.containsIntel)
            continue;
        if (filters.contains(LipoFilter::languages) && a.translationSavings <= 0)
            continue;
        out << a;
    }
    if (filters.contains(LipoFilter::biggestSavings))
        std::stable_sort(
            out.begin(), out.end(), [](const LipoAppModel& a, const LipoAppModel& b) { return a.totalSavings() > b.totalSavings(); });
    // Runs after the size sort and must be stable, so that applications with an error move to the
    // end while each group keeps its order. Savings of 20 with an error, 9 and 7 come out as 9, 7,
    // 20.
    std::stable_sort(out.begin(), out.end(), [](const LipoAppModel& a, const LipoAppModel& b) { return !a.error && b.error; });
    return out;
}

// An id can stay in the selection while its application changes, so savings and error are tested
// on the model as it is now.
bool isSelectedForOptimization(const LipoAppModel& app, const QSet<QString>& selected)
{
    return selected.contains(app.id()) && app.totalSavings() >= kMinimumListedSavings && !app.error;
}

qint64 selectedOptimizableSavings(const QList<LipoAppModel>& apps, const QSet<QString>& selected)
{
    qint64 sum = 0;
    for (const LipoAppModel& a : apps)
        if (isSelectedForOptimization(a, selected))
            sum += a.totalSavings();
    return sum;
}

// Works on its own copy of the set and returns it. Removing is possible in any state, so an
// application that gained an error after being selected can still be deselected; adding is refused
// for optimized ones and those with an error.
QSet<QString> toggledSelection(QSet<QString> selected, const LipoAppModel& app)
{
    if (selected.contains(app.id()))
        selected.remove(app.id());
    else if (!app.isOptimized && !app.error)
        selected.insert(app.id());
    return selected;
}

QList<RowSavingsLabel> rowSavingsLabels(const LipoAppModel& app)
{
    // A row's amounts are in megabytes and gigabytes ("0.8 MB Additional Binaries"); an amount
    // that reads as none hides its label and still counts in the percentage.
    QList<RowSavingsLabel> labels;
    if (app.isLocked())
        return labels; // its reason stands in their place
    if (app.binarySavings >= 1)
        labels.append({QStringLiteral("cpu"), format(localized("lipo_safe_savings"), formatMegabytesAndGigabytes(app.binarySavings)), false});
    if (app.advancedBinarySavings >= 1)
        labels.append({QStringLiteral("shippingbox"),
            format(localized("lipo_advanced_savings"), formatMegabytesAndGigabytes(app.advancedBinarySavings)), false});
    if (app.translationSavings >= 1) {
        const QString text = formatMegabytesAndGigabytes(app.translationSavings);
        if (!text.startsWith(QLatin1String("0 ")) && !text.startsWith(QLatin1String("Zero ")))
            labels.append({QStringLiteral("globe"), format(localized("lipo_language_savings"), text), false});
    }
    // A size below 1 gives no percentage, which keeps the division away from zero. Savings of 150
    // MB in a 600 MB bundle show as 25%.
    if (app.totalBundleSize >= 1) {
        const double percent = double(app.totalSavings()) / double(app.totalBundleSize) * 100.0;
        labels.append({QStringLiteral("arrow.down.circle"),
            format(localized("lipo_smaller_percent"), format(QStringLiteral("%.0f%%"), percent)), true});
    }
    return labels;
}

QString rowOptimizeTitle(const LipoAppModel& app)
{
    return format(localized("lipo_optimize_amount"), formatMegabytesAndGigabytes(app.totalSavings()));
}

QString rowLockReason(const LipoAppModel& app) { return app.isLocked() ? localized(lockReasonKey(app.lock)) : QString(); }

QString rowWarningTitle(const LipoAppModel& app)
{
    return localized(app.isLocked() ? "lipo_locked_title" : "lipo_permission_warning_title");
}

QString rowWarningText(const LipoAppModel& app)
{
    return app.isLocked() ? rowLockReason(app) : localized("lipo_permission_warning_description");
}

namespace {
QString depthCaptionKey(ScanDepth d)
{
    switch (d) {
    case ScanDepth::safe: return QStringLiteral("scan_safe");
    case ScanDepth::complete: return QStringLiteral("scan_complete");
    case ScanDepth::deep: return QStringLiteral("scan_deep");
    }
    return {};
}
} // namespace

// The verdict depends on how deep the last scan went. The safe and complete depths have titles of
// their own, while deep shares the title used when no scan depth is known.
EmptyVerdict emptyVerdict(std::optional<ScanDepth> lastScanDepth)
{
    if (!lastScanDepth)
        return {QStringLiteral("lipo_all_optimized"), QStringLiteral("lipo_no_unoptimized_apps")};
    switch (*lastScanDepth) {
    case ScanDepth::safe: return {QStringLiteral("lipo_verdict_title_safe"), QStringLiteral("lipo_verdict_safe")};
    case ScanDepth::complete: return {QStringLiteral("lipo_verdict_title_complete"), QStringLiteral("lipo_verdict_complete")};
    case ScanDepth::deep: return {QStringLiteral("lipo_all_optimized"), QStringLiteral("lipo_verdict_deep")};
    }
    return {QStringLiteral("lipo_all_optimized"), QStringLiteral("lipo_no_unoptimized_apps")};
}

// Compares depths by their int values, so the enumerators of ScanDepth must keep rising with
// depth. If the last scan did not reach this depth the text offers to run it, otherwise it is that
// depth's own tooltip.
QString depthTooltip(ScanDepth depth, std::optional<ScanDepth> last)
{
    if (!last || int(*last) < int(depth))
        return format(localized("lipo_run_scan_depth_format"), localized(depthCaptionKey(depth)).toLower());
    return localized(depthCaptionKey(depth) + QStringLiteral("_tooltip"));
}

// A depth the last scan already covers needs no new scan unless hasScanned is false; a deeper one
// starts a scan in either case.
bool depthPressStartsScan(ScanDepth depth, std::optional<ScanDepth> last, bool hasScanned)
{
    if (last && int(*last) >= int(depth))
        return !hasScanned;
    return true;
}

QString filterButtonTitle(int selectedCount)
{
    const QString title = localized("filter");
    return selectedCount == 0 ? title : title + QLatin1Char(' ') + QString::number(selectedCount);
}

QString footerCountText(int n)
{
    return format(localized(countKey(n, QStringLiteral("lipo_selected_single"), QStringLiteral("lipo_selected_total"))), n);
}

QString footerButtonText(int n)
{
    return format(
        localized(countKey(n, QStringLiteral("lipo_optimize_selected_app_format"), QStringLiteral("lipo_optimize_selected_apps_format"))), n);
}

LipoModeSet availableModes(const LipoAppModel& app)
{
    LipoModeSet modes;
    if (app.binarySavings > 0)
        modes.insert(LipoOptimizationMode::safe);
    if (app.advancedBinarySavings > 0)
        modes.insert(LipoOptimizationMode::advanced);
    if (app.translationSavings > 0)
        modes.insert(LipoOptimizationMode::languages);
    return modes;
}

qint64 savings(const LipoAppModel& app, LipoOptimizationMode mode)
{
    switch (mode) {
    case LipoOptimizationMode::safe: return app.binarySavings;
    case LipoOptimizationMode::advanced: return app.advancedBinarySavings;
    case LipoOptimizationMode::languages: return app.translationSavings;
    }
    return 0;
}

// Sums over the chosen modes. With safe 30, advanced 50 and languages 20, the modes safe and
// languages give 50; an empty set gives 0, which makes canOptimize refuse the application.
qint64 estimatedSavings(const LipoAppModel& app, const LipoModeSet& modes)
{
    qint64 sum = 0;
    for (LipoOptimizationMode m : modes)
        sum += savings(app, m);
    return sum;
}

bool canOptimize(const LipoAppModel& app, const LipoModeSet& modes) { return estimatedSavings(app, modes) > 0 && !app.error; }

// Picks the modes ticked at first. A mode is on offer as soon as one application can use it, and
// the depth limits what is proposed: safe proposes safe alone, complete adds advanced, deep adds
// languages as well. If translations are all there is to free and the depth is complete, the set
// is empty and the sheet opens with nothing ticked.
LipoModeSet proposedModes(const QList<LipoAppModel>& eligible, ScanDepth depth)
{
    LipoModeSet offered;
    for (const LipoAppModel& a : eligible)
        offered.unite(availableModes(a));
    LipoModeSet proposed;
    if (offered.contains(LipoOptimizationMode::safe))
        proposed.insert(LipoOptimizationMode::safe);
    if (offered.contains(LipoOptimizationMode::advanced) && depth != ScanDepth::safe)
        proposed.insert(LipoOptimizationMode::advanced);
    if (offered.contains(LipoOptimizationMode::languages) && depth == ScanDepth::deep)
        proposed.insert(LipoOptimizationMode::languages);
    return proposed;
}

// The item count differs by mode: safe counts applications, the other two add up the counts
// recorded in each model. Two applications with safe savings of 10 and 0 give one item.
ModeRow modeRow(const QList<LipoAppModel>& apps, LipoOptimizationMode mode)
{
    ModeRow row;
    row.mode = mode;
    for (const LipoAppModel& a : apps) {
        row.savings += savings(a, mode);
        switch (mode) {
        case LipoOptimizationMode::safe: row.itemCount += a.binarySavings > 0 ? 1 : 0; break;
        case LipoOptimizationMode::advanced: row.itemCount += a.advancedBinaryCount; break;
        case LipoOptimizationMode::languages: row.itemCount += a.translationFolderCount; break;
        }
    }
    // Both are needed: items with no bytes to free, or bytes with no items counted, leave the mode
    // unavailable, and toggleSheetMode then refuses it.
    row.available = row.itemCount > 0 && row.savings > 0;
    row.summary = format(
        localized(countKey(row.itemCount, QStringLiteral("lipo_mode_summary_single_format"), QStringLiteral("lipo_mode_summary_format"))),
        row.itemCount, formatByteCount(row.savings, false));
    return row;
}

qint64 selectedSavings(const QList<LipoAppModel>& apps, const LipoModeSet& modes)
{
    qint64 sum = 0;
    for (const LipoAppModel& a : apps)
        sum += estimatedSavings(a, modes);
    return sum;
}

namespace {
// The raw value is part of the text key, so renaming one without the other loses the mode's name
// in the sheet.
QString modeNameKey(LipoOptimizationMode m) { return QStringLiteral("lipo_mode_") + rawValue(m); }
} // namespace

// Follows allOptimizationModes for a steady order, whatever the set's own. Three names read A, B e
// C, two read A e B, and an empty set gives an empty string.
QString modesSummary(const LipoModeSet& modes)
{
    QStringList names;
    for (LipoOptimizationMode m : allOptimizationModes())
        if (modes.contains(m))
            names << localized(modeNameKey(m));
    if (names.size() <= 1)
        return names.value(0);
    const QString last = names.takeLast();
    // The conjunction is the same literal in every language.
    return names.join(QStringLiteral(", ")) + QStringLiteral(" e ") + last;
}

QString sheetMessage(const QList<LipoAppModel>& apps, const LipoModeSet& modes)
{
    if (modes.isEmpty())
        return localized("lipo_select_at_least_one_mode");
    const QString amount = formatByteCount(selectedSavings(apps, modes), false);
    if (apps.size() == 1)
        return format(localized("lipo_optimization_message"), apps.first().name, amount, modesSummary(modes));
    return format(localized("lipo_optimization_batch_message"), int(apps.size()), amount);
}

QString sheetConfirmLabel(const QList<LipoAppModel>& apps, const LipoModeSet& modes)
{
    if (modes.isEmpty())
        return localized("clean");
    return format(localized("lipo_confirm_optimize"), formatByteCount(selectedSavings(apps, modes), false));
}

// A ticked mode is not enough: the chosen modes must free something across the applications, or
// requestOptimization would find no candidates.
bool sheetConfirmEnabled(const QList<LipoAppModel>& apps, const LipoModeSet& modes)
{
    return !modes.isEmpty() && !apps.isEmpty() && selectedSavings(apps, modes) > 0;
}

QString removedArchitecture(const QString& currentArchitecture)
{
    return currentArchitecture == QLatin1String("arm64") ? QStringLiteral("x86_64") : QStringLiteral("arm64");
}

QString settingsSubtitle(const QList<LipoAppModel>& apps, const QString& currentArchitecture)
{
    const bool slices = std::any_of(apps.begin(), apps.end(),
        [](const LipoAppModel& a) { return a.containsAppleSilicon || a.containsIntel || a.advancedBinarySavings > 0; });
    if (!slices)
        return localized("lipo_settings_languages_subtitle");
    return formatShown(localized("lipo_architecture_to_remove_format"), removedArchitecture(currentArchitecture));
}

// The first reason present wins: the current model comes before the run's own, and within a model
// the skip reason comes before the error. Each v points to an optional, hence the double
// dereference.
QString skipReason(const LipoAppModel& current, const LipoAppModel& own)
{
    for (const auto* v : {&current.skippedReason, &current.error, &own.skippedReason, &own.error})
        if (*v)
            return **v;
    return QString::fromUtf8(kNothingRecoverable);
}

QString validationPercentText(double percentage) { return formatShown(QStringLiteral("%.1f%%"), percentage); }

QString validationSavingsText(const QString& freedAmount, double percentage)
{
    return format(localized("lipo_validation_savings"), freedAmount, validationPercentText(percentage));
}

// Builds the report of one run, or nothing if the run had no applications. An application counts
// as removed if its bundle path has a result; each of the others gets a reason and is either
// failed or skipped. The time is passed in and not read here.
std::optional<CleanupReport> cleanupReport(const RunOutcome& run, bool validated, const QDateTime& now)
{
    if (run.apps.isEmpty())
        return std::nullopt;
    // Results belong to applications by bundle path: two applications of one name stay apart.
    QSet<QString> optimizedPaths;
    qint64 freed = 0, sliceBytes = 0, backupBytes = 0;
    int backups = 0;
    qint64 removedItems = 0;
    for (const LipoOptimizationResult& r : run.results) {
        optimizedPaths.insert(r.bundlePath);
        freed += r.freedBytes;
        removedItems += r.removedItems;
        sliceBytes += r.sliceBytesFreed;
        // The bytes of a backup count only when the result has a backup path, so the number and
        // the size describe the same copies.
        backups += r.backupPath ? 1 : 0;
        backupBytes += r.backupPath ? r.backupBytes : 0;
    }
    // Taken from the models in the run and the modes chosen, so the report carries the estimate
    // beside the bytes the results say were freed.
    qint64 estimated = 0;
    for (const LipoAppModel& a : run.apps)
        estimated += estimatedSavings(a, run.modes);
    QStringList skipped;
    QList<CleanupItemResult> items;
    for (int i = 0; i < run.apps.size(); ++i) {
        const LipoAppModel& own = run.apps.at(i);
        // Looked up by index; where no newer model is recorded, the application's own one stands
        // in, and skipReason then reads the same model twice.
        const LipoAppModel& current = run.currentModels.value(i, own);
        if (optimizedPaths.contains(own.bundlePath)) {
            items.append(CleanupItemResult(own.bundlePath, CleanupItemStatus::removed, std::nullopt));
            continue;
        }
        const QString reason = skipReason(current, own);
        skipped << own.name + QStringLiteral(": ") + reason;
        // An error in either model marks the item as failed, even when the reason shown with it is
        // a skip reason.
        const bool failed = current.error || own.error;
        items.append(CleanupItemResult(own.bundlePath, failed ? CleanupItemStatus::failed : CleanupItemStatus::skipped, reason));
    }
    // The header names the removed architecture only when a slice was actually removed.
    const QString architecture = sliceBytes > 0 ? removedArchitecture(run.currentArchitecture) : QStringLiteral("—");
    QString header = formatShown(localized("lipo_report_detail_format"), architecture, run.elapsedSeconds, backups);
    // What was freed is gone from the applications, while a backup made before keeps a whole copy
    // of each on the disk until it is deleted: the report says both, with the copies' size.
    if (backups > 0)
        header += QLatin1Char('\n')
            + formatShown(localized("lipo_report_backup_kept_format"), formatByteCount(freed), formatByteCount(backupBytes));
    // The translations the languages mode leaves, Portuguese and Spanish among them for everyone.
    if (run.modes.contains(LipoOptimizationMode::languages))
        header += QLatin1Char('\n') + localized("lipo_report_languages_kept");
    // With no results the header would describe a run that thinned nothing, so the detail is the
    // list of reasons alone. Otherwise the header leads, and the reasons follow if there are any.
    QString detail;
    if (!run.results.isEmpty())
        detail = skipped.isEmpty() ? header : header + QString::fromUtf8(kSkippedHeading) + skipped.join(QLatin1Char('\n'));
    else
        detail = skipped.join(QLatin1Char('\n'));
    QString tool = localized("lipo_sidebar_title");
    if (run.apps.size() == 1)
        tool += QStringLiteral(" (") + run.apps.first().name + QLatin1Char(')');
    CleanupReportOptions options;
    options.tool = ZirezuvSidebarItem::appThinning;
    options.estimatedBytes = estimated;
    options.itemResults = items;
    options.playSound = true;
    // A validated run suppresses the sheet alone; the sound and the notification stay on.
    options.showSheet = !validated;
    options.postSystemNotification = true;
    // The report counts what went as the sheet counted it before the run ("16 items · 6.4 MB"),
    // so its notification says 16 items, not one application; the applications thinned are its
    // item results.
    return CleanupReport(tool, removedItems, freed, detail, now, options);
}

} // namespace screen
} // namespace sz::thinning
