#pragma once

#include "core/CleanupReport.h"
#include "tools/thinning/LipoRecords.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of the thinning screen that decide what shows and how it is worded; the screen
// state and its tests call them, QML only lays out their results.
namespace sz::thinning {

enum class LipoFilter { appleSilicon, intel, languages, biggestSavings };
inline size_t qHash(LipoFilter f, size_t seed = 0) noexcept { return ::qHash(int(f), seed); }
QString rawValue(LipoFilter f);
std::optional<LipoFilter> filterFromRaw(const QString& raw);
const QList<LipoFilter>& allFilters();

namespace screen {

// The name list of the diagnostic lines: ["A", "B"].
QString names(const QList<LipoAppModel>& apps);

// ---- The empty list ----
// Its verdict names the depth that was looked at: a Safe or a Complete scan says it found nothing
// at its depth and what a deeper one looks at besides; only a Deep scan, which looks at
// everything, says everything is optimized. Without a scan, the plain verdict.
struct EmptyVerdict {
    QString titleKey;
    QString messageKey;
};
EmptyVerdict emptyVerdict(std::optional<ScanDepth> lastScanDepth);

// ---- Scan progress ----
QString scanMessage(int scanned, int total);
QString scanSubMessage(const QString& app, const QString& detail);
double scanProgress(int scanned, int phaseCount, int phaseIndex, int total);

// ---- List ----
// The filters the menu offers for these applications, in the menu's order.
QList<LipoFilter> offeredFilters(const QList<LipoAppModel>& apps);
QString filterTitleKey(LipoFilter f);
QList<LipoAppModel> filteredApps(
    const QList<LipoAppModel>& apps, const QString& search, const QSet<LipoFilter>& filters, bool showHighRiskApps);
bool isSelectedForOptimization(const LipoAppModel& app, const QSet<QString>& selected);
qint64 selectedOptimizableSavings(const QList<LipoAppModel>& apps, const QSet<QString>& selected);
// The selection after a click on an application's mark.
QSet<QString> toggledSelection(QSet<QString> selected, const LipoAppModel& app);

// ---- Row ----
struct RowSavingsLabel {
    QString symbol;
    QString text;
    bool green = false;
};
QList<RowSavingsLabel> rowSavingsLabels(const LipoAppModel& app);
QString rowOptimizeTitle(const LipoAppModel& app);
// The line under a locked application's name: why it is never changed; empty otherwise.
QString rowLockReason(const LipoAppModel& app);
// The warning popover's title and text: a locked application's reason, else the permission
// warning (whatever other text `error` holds).
QString rowWarningTitle(const LipoAppModel& app);
QString rowWarningText(const LipoAppModel& app);

// ---- Toolbar and footer ----
QString depthTooltip(ScanDepth depth, std::optional<ScanDepth> lastScanDepth);
// Whether pressing the button of `depth` starts a scan (after any running scan was cancelled).
bool depthPressStartsScan(ScanDepth depth, std::optional<ScanDepth> lastScanDepth, bool hasScanned);
QString filterButtonTitle(int selectedCount);
QString footerCountText(int n);
QString footerButtonText(int n);
LipoModeSet availableModes(const LipoAppModel& app);

// ---- Confirmation flow ----
qint64 savings(const LipoAppModel& app, LipoOptimizationMode mode);
qint64 estimatedSavings(const LipoAppModel& app, const LipoModeSet& modes);
bool canOptimize(const LipoAppModel& app, const LipoModeSet& modes);
LipoModeSet proposedModes(const QList<LipoAppModel>& eligible, ScanDepth depth);

// ---- Optimization sheet ----
struct ModeRow {
    LipoOptimizationMode mode = LipoOptimizationMode::safe;
    qint64 savings = 0;
    int itemCount = 0;
    bool available = false;
    QString summary; // "%d items · %@"
};
ModeRow modeRow(const QList<LipoAppModel>& apps, LipoOptimizationMode mode);
qint64 selectedSavings(const QList<LipoAppModel>& apps, const LipoModeSet& modes);
QString modesSummary(const LipoModeSet& modes);
QString sheetMessage(const QList<LipoAppModel>& apps, const LipoModeSet& modes);
QString sheetConfirmLabel(const QList<LipoAppModel>& apps, const LipoModeSet& modes);
bool sheetConfirmEnabled(const QList<LipoAppModel>& apps, const LipoModeSet& modes);

// ---- Run and report ----
QString removedArchitecture(const QString& currentArchitecture);
// The settings' line under their title: the architecture that thinning removes where a listed
// application holds code of more than one (a universal bundle), else that only languages go,
// as they do from this system's programs, which carry one architecture.
QString settingsSubtitle(const QList<LipoAppModel>& apps, const QString& currentArchitecture);
// The fixed texts of the report, the same in every language.
inline constexpr const char* kNothingRecoverable = "Nenhum espaço recuperável nos modos selecionados";
inline constexpr const char* kSkippedHeading = "\n\nIgnorados:\n";
QString skipReason(const LipoAppModel& current, const LipoAppModel& own);
QString validationPercentText(double percentage);
QString validationSavingsText(const QString& freedAmount, double percentage);

struct RunOutcome {
    QList<LipoAppModel> apps;          // as handed to the run
    QList<LipoAppModel> currentModels; // the manager's entry of each (or the app itself), same order
    LipoModeSet modes;
    QList<LipoOptimizationResult> results;
    double elapsedSeconds = 0;
    QString currentArchitecture;
};
// The cleanup report of a run; nothing when `apps` is empty.
std::optional<CleanupReport> cleanupReport(const RunOutcome& run, bool validated, const QDateTime& now);

} // namespace screen
} // namespace sz::thinning
