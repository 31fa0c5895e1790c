#pragma once

#include "core/ScanActivity.h"
#include "core/ScanDepth.h"

#include "core/SidebarItem.h"
#include "core/ToolStatus.h"
#include "core/ToolScanQueueManager.h"
#include "dashboard/BulkClean.h"
#include "net/ServiceRecords.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace sz {
class CleanupReport;
class Defaults;
} // namespace sz

// The decisions of the main window, as plain functions of the state they read: which scans are
// listed, what the sidebar rows show, which screen the detail pane routes to, how a finished
// clean-up is credited and which sheet it opens, what the bulk-clean warning says. Main thread.
namespace sz::window {

using dashboard::BulkCleanMode;
using sz::ScanDepth;
using sz::ScanStatus;
enum class ScanType { automatic, custom };

// "safe", "complete", "deep"; any other text gives safe.
inline ScanDepth scanDepthFromText(const QString& text) { return scanDepthFromRawValue(text).value_or(ScanDepth::safe); }
inline QString scanDepthText(ScanDepth depth) { return scanDepthRawValue(depth); }
using dashboard::bulkCleanModeFromText;
using dashboard::bulkCleanModeText;

QColor appGreen();
QColor waitingAmber();  // the colour of a queued scan and of a failed volume check
QColor warningOrange(); // the platform's standard orange

inline constexpr double kSidebarExpandedWidth = 300;
inline constexpr double kSidebarDividerWidth = 1;
inline constexpr double kToolContentTopInset = 22;

// One waiting scan of the tool scan queue (the running scan has already left the queue).
using QueuedScan = sz::QueuedScan;

// What the window reads of the tool managers: each row's status as its manager publishes it (a
// manager not made yet shows an idle row), and the window's own facts beside them.
struct ToolStates {
    std::array<ToolStatus, kSidebarItemCount> rows{};
    const ToolStatus& operator[](ZirezuvSidebarItem item) const { return rows[size_t(item)]; }
    ToolStatus& operator[](ZirezuvSidebarItem item) { return rows[size_t(item)]; }

    bool updateAvailable = false;
    bool hasMissingPermissions = false;
    QList<QueuedScan> queue;
    std::optional<ZirezuvSidebarItem> activeQueueItem;
};

// True when the item waits in the queue and is not the item whose scan runs now.
bool isQueued(const ToolStates& tools, ZirezuvSidebarItem item);

// ---- Scan activities ----

// The window's own scan state that the activity list reads.
struct GlobalScanState {
    bool isGlobalScanning = false;
    bool isBulkCleaning = false;
    // Module key to status, in the order the scan runs them.
    std::vector<std::pair<QString, ScanStatus>> moduleStatuses;
    // Whether an item's row is shown; every row when not set. An entry that two rows share
    // leads to the first of them that is shown.
    std::function<bool(ZirezuvSidebarItem)> isRowShown;
};

std::optional<ZirezuvSidebarItem> sidebarItemForModuleKey(const QString& key);
QString moduleTitle(const QString& key, const ToolStates& tools = {});
QString moduleIcon(const QString& key, const ToolStates& tools = {});

// The colour the window gives a status's tone.
QColor toneColor(StatusTone tone);

ZirezuvScanActivity globalScanActivity(const GlobalScanState& scan);
QList<ZirezuvScanActivity> scanActivities(const GlobalScanState& scan, const ToolStates& tools);
bool isShownInScanPanel(
    const ZirezuvScanActivity& activity, std::optional<ZirezuvSidebarItem> selection, const QList<ZirezuvScanActivity>& all);
QList<ZirezuvScanActivity> hudActivities(const QList<ZirezuvScanActivity>& all, std::optional<ZirezuvSidebarItem> selection);
QString scanActivitiesSignature(const QList<ZirezuvScanActivity>& hud);
bool isAnyScanRunning(const GlobalScanState& scan, const ToolStates& tools);
std::optional<QString> touchBarProgressText(const GlobalScanState& scan, const ToolStates& tools);
// The Dock tile's label: "<n>%" for a first panel entry with a fraction, "..." while anything
// else runs, empty (no label) otherwise.
QString dockBadgeLabel(const QList<ZirezuvScanActivity>& hud, bool anyScanRunning);

// ---- Sidebar ----

// The visibility key of an item's row, or nothing for the rows that are always shown.
std::optional<QString> visibilityKey(ZirezuvSidebarItem item);
// A stored Boolean as it is; true while never written.
bool isToolToggleEnabled(const Defaults& defaults, const QString& key);

struct SidebarRow {
    ZirezuvSidebarItem item;
    QString titleKey;
    QString title;
    QString icon;
    double iconScale = 1.0;
    bool isSelected = false;
    int badgeCount = 0;
    std::optional<QString> badgeString;
    std::optional<QString> statusIcon;
    std::optional<QColor> statusColor;
    std::optional<QString> statusHelp;
    bool isLoading = false;
    std::optional<double> loadingProgress;
    bool isQueued = false;
    std::optional<QColor> badgeColorOverride;
    bool isDisabled = false;
};

struct SidebarSection {
    QString titleKey; // empty for the home row's group
    QList<SidebarRow> rows;
};

struct SidebarInputs {
    std::optional<ZirezuvSidebarItem> selection;
    bool isGlobalScanning = false;
    std::function<bool(const QString& key)> isShown; // a visibility setting
    bool showFreedSpaceBadge = true;
    double totalGBCleaned = 0;
};

QList<SidebarSection> sidebarSections(const SidebarInputs& in, const ToolStates& tools);

// The title key of an item's screen: its row's title.
QString screenTitleKey(ZirezuvSidebarItem item);
// The symbol of an item's screen and row (storage's follows its verification).
QString screenIcon(ZirezuvSidebarItem item, const ToolStates& tools = {});

// What a click on a row selects: nothing when it is the current selection, else the row's item.
std::optional<ZirezuvSidebarItem> tapSelection(std::optional<ZirezuvSidebarItem> current, ZirezuvSidebarItem row);

// ---- Detail router ----

// The key of the item's server switch in the service's availability map; nothing for the screens
// that are never switched off.
std::optional<QString> toolAvailabilityKey(ZirezuvSidebarItem item);

struct Route {
    enum class Kind { dashboard, maintenance, screen };
    Kind kind = Kind::dashboard;
    ZirezuvSidebarItem item = ZirezuvSidebarItem::home;
    QString availabilityKey; // maintenance only
    QString title;           // maintenance only
    QString icon;            // maintenance only
};

Route route(std::optional<ZirezuvSidebarItem> selection, const QHash<QString, bool>& availability, const ToolStates& tools = {});

// ---- Finished clean-ups ----

struct UsageCounters {
    double totalGBCleaned = 0;
    qint64 totalAppsRemoved = 0;
    qint64 optimizationsCount = 0;
    qint64 totalFilesDeleted = 0;
    qint64 destroyedFilesCount = 0;
    friend bool operator==(const UsageCounters&, const UsageCounters&) = default;

    static UsageCounters load(const Defaults& defaults);
    void store(Defaults& defaults) const;
};

// The counters after one finished clean-up. A report that names its tool is credited by that
// identity alone, whatever language its shown name is in; one without falls back to keywords in
// the name, with `shredderTitle` the shredder's title in the current language. Files moved to
// the Trash add no space cleaned: emptying the Trash later counts them.
UsageCounters credit(const UsageCounters& before, const CleanupReport& report, const QString& shredderTitle);
// The service's ranking snapshot of the counters: the gibibytes as bytes, at most the largest
// 64-bit value.
std::optional<ZirezuvRankingSnapshot> rankingSnapshot(const UsageCounters& counters, qint64 contributions);
// Where "Back" on a report sheet leads: the thinning screen for its reports, else home. The
// report's tool decides; the shown name only for a report without one.
std::optional<ZirezuvSidebarItem> selectionAfterReport(const CleanupReport& report, const QString& lipoTitle);
std::optional<ZirezuvSidebarItem> selectionAfterReport(const QString& toolName, const QString& lipoTitle);

// ---- Bulk-clean warning ----

enum class ItemRisk { safe, attention, protectedItem };

struct BulkWarningInputs {
    // The risks of the items directly in each shown caches category, category by category.
    std::function<QList<QList<ItemRisk>>()> cacheCategoryRisks;
    // Read one after the other; the first positive one decides.
    std::function<qint64()> largeFilesTotal;
    std::function<qint64()> duplicateReclaimable;
    std::function<qint64()> oldFilesTotal;
};

QString bulkCleanWarningMessage(const BulkWarningInputs& in);
// The warning card's rows: the message cut at each line, bullets removed, empty pieces dropped.
QStringList bulkCleanWarningRows(const QString& message);
bool bulkCleanAlertPresented(bool showingWarning, const QString& appVisual);
bool bulkCleanOverlayPresented(bool showingWarning, const QString& appVisual);

// ---- Look and locale ----

QString appLocaleIdentifier(const QString& appLanguage);

} // namespace sz::window
