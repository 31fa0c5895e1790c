#pragma once

#include "core/RemovedPaths.h"
#include "core/ScanDepth.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>
#include <utility>

namespace sz::privacy {

using ScanDepth = sz::ScanDepth;

// The kind of a trace, in declaration order.
enum class PrivacyItemCategory {
    tracker,
    primary,
    downloads,
    browsingHistory,
    thirdPartyCookies,
    sitePermissions,
    trackingDatabases,
    previews
};
const QList<PrivacyItemCategory>& allCategories();
QString rawValue(PrivacyItemCategory c);

// How much of the list a mode selects.
enum class PrivacySelectionMode { safe, balanced, maximum };
const QList<PrivacySelectionMode>& allSelectionModes();
QString rawValue(PrivacySelectionMode m);
// Exact match of "safe", "balanced" or "maximum"; nothing for any other text.
std::optional<PrivacySelectionMode> selectionModeFromRawValue(const QString& raw);
// Modes and depths correspond by position: safe-safe, balanced-complete, maximum-deep.
ScanDepth depthFor(PrivacySelectionMode m);
PrivacySelectionMode modeFor(ScanDepth d);

// How an entry is cleaned. Most are removed; two browser databases hold the user's bookmarks
// or settings beside the trace, so only the trace's records are taken out of them.
enum class TraceAction {
    removeFiles,           // the file or folder goes
    deleteHistoryRows,     // Firefox's places.sqlite: its history rows, never the file
    deleteSitePermissions, // a Chromium Preferences file: its site-permission entries
};

// One entry below a trace.
struct PrivacySubItem {
    QUuid id = QUuid::createUuid();
    QString path;
    QString name;
    qint64 sizeBytes = 0;
    int depth = 0; // 0: a direct entry (or the trace file itself), 1: one level deeper
    std::optional<int> recordCount;
    int fileCount = 0; // the regular files it holds: 1 for a file, every one below a folder
    bool isSelected = true;
    TraceAction action = TraceAction::removeFiles;
    friend bool operator==(const PrivacySubItem&, const PrivacySubItem&) = default;
};

// One trace of the list.
struct PrivacyItem {
    QUuid id = QUuid::createUuid();
    QString path;
    QString name;
    qint64 sizeBytes = 0;
    PrivacyItemCategory category = PrivacyItemCategory::tracker;
    bool isSelected = true;
    bool isSafe = false;
    QString source;
    QString detail;
    QString detailKey; // the detail's key: the list shows it in the language shown now
    std::optional<int> recordCount;
    QList<PrivacySubItem> children;
    // The regular files of the trace's own path, for a trace that lists no children.
    int ownFileCount = 0;
    // A folder the user granted: never selected by a mode or cleaned by a safe-only clean-up,
    // and never removed itself.
    bool isUserFolder = false;
    // The folder removals of this trace are confined to (the granted folder, or the folder that
    // holds the catalogue location).
    QString removalRoot;
    // The application that holds this trace at scan time: its browser profile is in use (its
    // caches included), or the application runs. Such a trace starts unselected, no mode selects
    // it, and the clean-up checks again and leaves it while it is held.
    std::optional<QString> runningAppName;
    // How the trace's own path is cleaned when it is a file.
    TraceAction action = TraceAction::removeFiles;
    // A trace made of chosen entries of a folder (a browser profile's website data): only its
    // children are ever cleaned, never the folder itself.
    bool keepsOwnPath = false;
    // The browser's profile lock: while a process holds it, the profile is left alone.
    QString profileLock;
    // The browser profile the trace belongs to, by its own name (Firefox's profiles.ini); empty
    // when the browser keeps one profile here.
    QString profileName;

    // The bytes a clean-up would remove: the selected children, or the whole trace when it has
    // no children and is selected.
    qint64 selectedSize() const;
    int selectedChildCount() const;
    bool allChildrenSelected() const;
    // The files the row stands for: those of its listed children, else those of its own path.
    int fileCount() const;
    // Drops the children whose path is in `paths`, keeping the order of the others.
    void removeChildren(const QSet<QString>& paths);
    // Whether a running application can hold the trace: anything of an application's, not the
    // desktop's previews nor a folder the user granted.
    bool canBeHeld() const { return category != PrivacyItemCategory::previews && !isUserFolder; }
    friend bool operator==(const PrivacyItem&, const PrivacyItem&) = default;
};

// The shown name of a trace: the last path component for a tracker, else the category's text.
QString itemDisplayName(const QString& path, PrivacyItemCategory category);
// The name a row shows: its own, followed by its profile's name where the list holds traces of
// more than one profile of its source (two Firefox profiles would give two identical rows).
QString shownName(const PrivacyItem& item, const QList<PrivacyItem>& items);
// The key of the detail a row shows. Two details end in "Not selected by default.", which is what
// Safe mode does with them; a row that is ticked (another mode, or the user's tick) shows the
// same text without that claim, so the row never says it is not selected while it is.
QString shownDetailKey(const QString& detailKey, bool isSelected);
// The applications that hold traces of the list, in list order, each once.
QStringList runningHolders(const QList<PrivacyItem>& items);

// ---- Selection (each returns whether anything changed) ----
bool toggleItem(QList<PrivacyItem>& items, const QUuid& itemId);
bool toggleSubItem(QList<PrivacyItem>& items, const QUuid& childId, const QUuid& itemId);
// A mode rewrites every flag; the user's folders always end unselected (only the user selects
// their content, by hand), and so do the traces a running application holds.
void applySelectionMode(QList<PrivacyItem>& items, PrivacySelectionMode mode);
bool modeSelects(const PrivacyItem& item, PrivacySelectionMode mode);

// ---- Totals ----
qint64 safeSelectedSize(const QList<PrivacyItem>& items);
// What a clean-up of only the safe catalogue traces removes, path and size, in its order: the
// selected children, or a selected trace without any; never a granted folder's own contents.
QList<std::pair<QString, qint64>> safeCleanupTargets(const QList<PrivacyItem>& items);
qint64 advancedSelectedSize(const QList<PrivacyItem>& items);
int selectedItemCount(const QList<PrivacyItem>& items);
int totalItemCount(const QList<PrivacyItem>& items);
qint64 totalSize(const QList<PrivacyItem>& items);

// What a clean-up of the current selection removes, one line per source in list order:
// "<source>: <trace>, <trace>" (each trace named once); a source with several profiles listed
// has a line per profile, "<source> (<profile>): …". A trace of chosen profile entries (Firefox's
// website data) names what its selected entries are: "<trace> (web storage, site permissions)".
QStringList removalSummary(const QList<PrivacyItem>& items);

// ---- What the screen shows ----
// The sources in plain string order, each with the indices of its entries in list order.
QList<std::pair<QString, QList<int>>> groupedBySource(const QList<PrivacyItem>& items);
// Whether the source is the catalogue's word for the desktop's own traces ("Sistema"), which the
// tables translate; every other source (a browser, an application, a granted folder's own name)
// is shown as it is, never looked up.
QString systemSource();
bool isSystemSource(const QString& source);
QString shownSource(const QString& source);
// The selection circle of a row: its symbol and whether it is marked.
std::pair<QString, bool> selectionSymbol(const PrivacyItem& item);
QString itemSymbol(const QString& name);
QString fileSymbol(const QString& path);

// What pressing Clean asks first. The safe mode asks nothing, whatever is selected; the balanced
// and maximum modes ask, with the advanced warning while anything advanced (a cookie, a history,
// a database) is selected and the plain confirmation otherwise.
enum class CleanupPrompt { none, confirm, advancedWarning };
CleanupPrompt cleanupPrompt(PrivacySelectionMode mode, qint64 safeSelected, qint64 advancedSelected);
// Whether a clean-up of the selection frees at most its figure rather than all of it: a selected
// entry takes records out of a file that stays (Firefox's history from places.sqlite, the site
// permissions from a Chromium Preferences file). Its figure is the whole file, while the file
// shrinks only by what those records held, which is known once they are gone.
bool freesAtMostSelectedSize(const QList<PrivacyItem>& items);
// The key of the clean button's text by that rule: "Clean %@" or "Clean up to %@".
QString cleanButtonKey(const QList<PrivacyItem>& items);
// The key of the confirmation's message, naming only what is selected: the sign-out warning when
// a cookie trace is selected, the warning on the browser data listed when another advanced trace
// is, else the plain question.
QString confirmationMessageKey(const QList<PrivacyItem>& items);

// What a mode button does after a scan of `lastDepth` (none: no scan set one): a deeper scan, or
// a re-selection of the list.
struct ModeChoice {
    std::optional<ScanDepth> scanDepth; // a scan to queue
    bool reselect = false;              // apply the mode to the list
};
ModeChoice chooseMode(PrivacySelectionMode mode, std::optional<ScanDepth> lastDepth);

// ---- Removals ----
// What removals (of any tool, this one's among them) did to the list: a trace that is gone
// leaves; an entry of a trace that is gone leaves and takes its bytes from the trace's size; a
// trace that lost entries and is left with none of them, or with no bytes, leaves (a scan lists
// neither; a granted folder stays granted and is listed again once it holds something). The traces
// that hold what went, or lie where something may have gone, are added to `changed`, to be
// measured again. Whether the list changed.
bool forgetRemoved(QList<PrivacyItem>& items, const RemovalMatcher& removal, QSet<QUuid>* changed);

// ---- Granted folders ----
// `path` is `root` or lies below it (both cleaned, no trailing "/").
bool isWithin(const QString& path, const QString& root);

// The innermost granted folder holding `path`: the longest first, equal lengths in list order.
std::optional<QString> authorizationRoot(const QString& path, const QStringList& roots);

} // namespace sz::privacy
