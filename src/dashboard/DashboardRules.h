#pragma once

#include "core/ScanDepth.h"
#include "dashboard/BulkClean.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The home dashboard's vocabulary and figures as plain functions of what the tool managers
// publish, so each rule is reachable from a test without a window or a real tool.
namespace sz::dashboard {

using sz::ScanDepth;
using sz::ScanStatus;

// ---- Scan depth ----

// The stored depth as the dashboard reads it: anything unknown is safe.
ScanDepth storedScanDepth(const QString& raw);
QString scanDepthTitleKey(ScanDepth depth);
QString scanDepthTooltipKey(ScanDepth depth);
QColor scanDepthColor(ScanDepth depth);

// ---- Modules ----

struct ModuleRow {
    QString key;
    QString titleKey;      // empty for the combined background-services key
    QString visibilityKey; // "showToolPrivacy" for privacy: no underscore there
    QString customScanKey;
};

// The twelve shown tools in dashboard order, then the combined "bgservices" row.
const QList<ModuleRow>& moduleTable();
std::optional<ModuleRow> moduleRow(const QString& key);

// ---- What the tools publish ----

// A file or folder one step of the one-click cleanup removes, and its size. Two tools may list
// the same bytes (a browser's cache folder is a cache and a privacy trace; an old file is often a
// large one too): the figure counts each path once, for the step that runs first.
struct Claim {
    QString path;
    qint64 bytes = 0;
    int entries = 1; // what the tool counts for it: its own count of a folder, 1 for an entry
};

struct CacheEntry {
    qint64 sizeBytes = 0;
    bool isProtected = false;
    bool hasRunningApp = false;
    // The shallowest depth whose clean-up takes the entry, by the caches tool's own rule (the
    // depths nest: what a shallower one takes, a deeper one takes too); none when no depth does.
    std::optional<ScanDepth> selectedFrom;
    QString path; // empty when not known: then it is counted as it is
    bool isSelected = true;
};
struct CacheGroup {
    QString type; // raw value of the category type
    QList<CacheEntry> items;
};
struct ThinningApp {
    bool isOptimized = false;
    qint64 binarySavings = 0;
    qint64 advancedBinarySavings = 0;
    qint64 translationSavings = 0;
};

// A snapshot of the managers' published state. A tool that has not been made reads as empty.
struct ToolFigures {
    struct {
        bool isScanning = false;
        int scannedCount = 0;
        int totalScanCount = 0;
        QList<ThinningApp> apps;
    } lipo;
    struct {
        bool isScanning = false;
        QString scanProgress;
        QList<CacheGroup> categories;
    } caches;
    struct {
        bool isScanning = false;
        qint64 trashBytes = 0;     // the Trash entries the scan lets go
        qint64 downloadsBytes = 0; // the Downloads entries the scan lets go
        QList<Claim> downloads;    // the same entries with their paths, when known
    } trash;
    struct {
        bool isScanning = false;
        qint64 totalBytes = 0;
        int itemCount = 0;
        QList<Claim> files; // every found file with its path, when known
    } largeFiles, oldFiles;
    struct {
        bool isScanning = false;
        QString scanProgress;
        qint64 reclaimableBytes = 0;
        QList<int> groupSizes; // the item count of each visible group
        // Each group's copies with their paths, the one that stays first, when known.
        QList<QList<Claim>> groups;
    } duplicates;
    struct {
        bool isScanning = false;
        bool hasFullDiskAccess = false;
        qint64 safeSelectedSize = 0;
        qint64 advancedSelectedSize = 0;
        // What a clean-up of the safe traces removes, path by path, when known.
        QList<Claim> safeTargets;
    } privacy;
    // What the summary's cards read.
    struct {
        bool present = false;
        bool isLoading = false; // its list is being read
        int runningCount = 0;   // the services that run now
    } background;
    struct {
        qint64 selectedBytesAtDepth = 0; // at the depth the caches' selection refers to
        int selectedCountAtDepth = 0;
        // The same selection item by item (a selected folder stands for what it holds), when known.
        QList<Claim> items;
    } cachesSelection;
    struct {
        qint64 selectedBytes = 0; // of the listed entries
        int selectedCount = 0;
        QList<Claim> items; // the selected listed entries, when known
        // Of them, the Trash's entries the scan lets go: what a safe one-click cleanup takes.
        qint64 safeBytes = 0;
        QList<Claim> safeItems;
    } trashSelection;
    // "<place>: <reason>" for each place the Cleanup card's tools (the caches, Trash & Downloads)
    // could not read in their last scans: the card says so rather than counting them as empty.
    QStringList cleanupUnreadPlaces;
    struct {
        bool present = false;
        bool isWorking = false;         // a verification or another volume action under way
        std::optional<bool> scanResult; // nothing until a verification said
        int volumeCount = 0;
    } storage;
    struct {
        bool present = false;
        bool isScanning = false;
        int itemCount = 0;
        qint64 selectedSize = 0;
        // Raw: "found", "noVirtualFiles" (a client, no folder online-only) or "notFound".
        QString clientState = QStringLiteral("found");
    } cloud;
    // What the bottom pills read: the notices store and the update manager, once made.
    int unreadNotices = 0;
    bool updateAvailable = false;
};

// The settings and run state the figures depend on.
struct DashboardInputs {
    // A visibility or custom-scan setting; every one defaults to on.
    std::function<bool(const QString& key)> setting;
    // The server's tool availability: a key without a state is available.
    QHash<QString, bool> availability;
    bool isBulkCleaning = false;
    // Module key to status, for the tools of the current run.
    QHash<QString, ScanStatus> statuses;
};

struct ShownModule {
    QString key;
    QString title;
};

bool isSettingOn(const DashboardInputs& in, const QString& key);
QList<ShownModule> visibleDashboardModules(const DashboardInputs& in, const ToolFigures& tools);
QSet<QString> selectedCustomScanModules(const DashboardInputs& in, const ToolFigures& tools);

// The live progress of a tool's scan; empty when the tool offers none.
QString moduleProgressText(const QString& key, const ToolFigures& tools);
QString scanContextText(const DashboardInputs& in, const ToolFigures& tools);
QString currentStepText(const DashboardInputs& in, const ToolFigures& tools);

// What a card counts: bytes, and entries.
struct Findings {
    qint64 bytes = 0;
    int count = 0;
};
using FileFindings = Findings;
// What the file finders found, each file once: a file both large and old is one finding, and a
// duplicate copy that a finder lists too adds nothing more.
FileFindings fileFindings(const ToolFigures& tools);
// The bytes of what `second` lists that `first` listed already (at or below one of its paths), by
// the rule that counts a file both finders list once.
qint64 sharedBytes(const QList<Claim>& first, const QList<Claim>& second);
int fileFindingsCount(const ToolFigures& tools);

// What the Cleanup card counts: what the caches (at the depth their selection refers to) and
// Trash & Downloads have selected, each path once and each entry as its tool counts it. The
// privacy traces have no card: the safe button counts the safe ones it removes.
Findings cleanupFindings(const ToolFigures& tools);
// The summary's "found" figure: the sum of the cards that show an amount of bytes, as they are
// shown (Cleanup, Files, and Optimize Cloud while it lists anything).
qint64 foundBytes(const DashboardInputs& in, const ToolFigures& tools, const Findings& cleanup, const Findings& files);

struct RunState {
    bool isGlobalScanning = false;
    bool isBulkCleaning = false;
    bool isToolScanQueued = false;
};
// A global scan, a one-click cleanup, a queued tool scan or the scan of one of the ten tools Home
// shows is under way. Nothing else holds the start screen: the notices fetched in the background,
// the storage screen's listing of volumes, the tools Home does not show.
bool isDashboardBusy(const RunState& run, const ToolFigures& tools);
// The start screen's buttons start something: some tool is shown and nothing else runs.
bool canStartScan(const RunState& run, const DashboardInputs& in, const ToolFigures& tools);
qint64 thinningSavingsBytes(const ToolFigures& tools);

// The bottom row of the dashboard: the update pill and the unread-notices pill show only on the
// start screen (no custom-scan panel, no scan under way, no summary).
struct InfoPills {
    bool update = false;
    bool notices = false;
};
InfoPills infoPills(bool customScanOpen, bool scanning, bool scanComplete, const ToolFigures& tools);

// Whether a cache item is one the mode's clean-up selects (the caches tool's rule, as it said).
bool cacheItemQualifies(const CacheEntry& item, BulkCleanMode mode);
qint64 cacheBulkCleanBytes(const ToolFigures& tools, BulkCleanMode mode);
// What a one-click cleanup in that mode will remove: the same entries the run selects. The safe
// mode takes only what the tools have selected now, and of that only what the safe rule allows:
// its figure is the safe part of what the Cleanup card shows (all of it, after a safe scan); the
// wider modes select by their own rule.
qint64 bulkCleanBytes(BulkCleanMode mode, const DashboardInputs& in, const ToolFigures& tools);

// ---- Progress screen ----

struct ChecklistRow {
    QString key;
    QString title;
    ScanStatus status = ScanStatus::pending;
    bool isActive = false; // the first running module only
};
struct ProgressFigures {
    double value = 0; // done / tracked, 0 with nothing tracked
    int percent = 0;  // truncated
    QList<ChecklistRow> rows;
    bool showsAbort = false; // some tracked module is not complete
};
ProgressFigures progressFigures(const DashboardInputs& in, const ToolFigures& tools);
// The machine's name in the progress and summary titles: "Mac" until it is known.
QString deviceDisplayName(const QString& marketingName);

// ---- Summary screen ----

// How the startup volume reads on its card: a verification that never ran is not shown as sound.
enum class VolumeState { healthy, attention, notChecked };
VolumeState volumeState(const std::optional<bool>& scanResult);

struct SummaryCard {
    QString key; // "lipo", "services", "cleanup", "files", "storage", "cloud"
    QString title;
    QString icon;
    QColor color;
    QString value;
    QString subtitle;
    std::optional<ScanDepth> confidence;
    QString target;   // the sidebar item a click opens, decided from the settings now
    double delay = 0; // entrance delay in seconds
};
// The first confidence recorded for any of the keys, in their order.
std::optional<ScanDepth> scanConfidence(const QStringList& keys, const QHash<QString, ScanDepth>& confidence);
QList<SummaryCard> summaryCards(const DashboardInputs& in, const ToolFigures& tools, const QHash<QString, ScanDepth>& confidence,
    const Findings& cleanup, const Findings& fileFindings, qint64 thinningSavings);
// The header's third line: empty when no duration was recorded; the stored total beside it.
QString summaryScanLine(const QString& elapsed, const QString& totalSize);
QString shownStoredDuration(const QString& stored);

// ---- Custom scan panel ----

struct CustomScanRow {
    QString key;
    QString settingKey;
    QString title;
    QString description;
    QString icon;
    QString durationTag;
    QColor durationColor;
    bool isSelected = true;
    // The maker's service switched the tool off: greyed out, not toggled, left out of the scan.
    bool isUnavailable = false;
};
QList<CustomScanRow> customScanRows(const DashboardInputs& in, const ToolFigures& tools);

// The machine's name in the returning user's welcome, from the marketing name.
QString welcomeMachineName(const QString& marketingName);
QString returningUserWelcomeText(const QString& marketingName);

} // namespace sz::dashboard
