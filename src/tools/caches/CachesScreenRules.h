#pragma once

#include "tools/caches/CacheModel.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sz::caches::screen {

// ---- Presets ----

// The caches screen's three presets, in this order: how deep a scan goes, which categories are
// pre-selected and which the simple mode sums up. They convert to the scan depths by position.
enum class CleanupPreset { safe, complete, deep };
const QList<CleanupPreset>& allPresets();
QString rawValue(CleanupPreset p);
// Only the exact raw values name a preset ("Safe" does not).
std::optional<CleanupPreset> presetFromRawValue(const QString& raw);
ScanDepth scanDepth(CleanupPreset p);
CleanupPreset presetFor(ScanDepth d);
QString titleKey(CleanupPreset p);
QString messageKey(CleanupPreset p);
// The preset's own colour: green, orange or red.
QColor presetColor(CleanupPreset p);
// The category types a preset covers; a deeper preset covers all that a shallower one does.
bool covers(CleanupPreset p, CacheCategoryType t);

// What choosing a preset asks for: nothing (it is the preset in force), a new scan (the last
// scan did not reach its categories, or there was none) or only a new selection.
enum class PresetChange { nothing, rescan, reselect };
PresetChange presetChange(CleanupPreset current, CleanupPreset chosen, std::optional<ScanDepth> lastScanDepth);
// A chip's tooltip: the preset's message when the last scan reached it, else the offer to scan.
QString presetChipTooltip(CleanupPreset p, std::optional<ScanDepth> lastScanDepth);

// ---- Simple mode ----

// One line of the summary by subcategory.
struct SubcategoryRow {
    CacheSubcategory subcategory = CacheSubcategory::system;
    QString title; // the subcategory's localized name
    qint64 size = 0;
    qint64 count = 0; // the items' itemsCount, added unchanged
};
// One row per key, in the given order.
QList<SubcategoryRow> summarizeCacheSubcategories(const QList<QPair<CacheSubcategory, QList<const CacheItem*>>>& groups);
// Largest first.
void sortSubcategoryRowsBySize(QList<SubcategoryRow>& rows);

// The categories the simple mode shows for a preset: covered, with something at the top level
// (bytes, or failing that entries). Nested rows come along.
bool inPreset(const CacheCategory& category, CleanupPreset p);
QList<CacheCategory> presetCategories(const QList<CacheCategory>& shown, CleanupPreset p);
// The selected bytes and entries of those categories, a row inside another selected row (of any
// of them) once.
SelectedTotal presetSelectedTotal(const QList<CacheCategory>& categories);
qint64 presetTotalBytes(const QList<CacheCategory>& categories);
int presetSelectedCount(const QList<CacheCategory>& categories);

struct AccumulationSegment {
    QString title;
    QColor color;
    qint64 size = 0;
    qint64 count = 0;
    double from = 0; // fractions of the full circle, 0 to 1
    double to = 0;
};
QColor segmentColor(int index); // the palette of eleven, repeated
// The selected rows of the categories, each path once (a row inside another selected row adds
// nothing), grouped by subcategory, largest first, laid end to end on the ring; nothing when
// `total` is 0 or less.
QList<AccumulationSegment> accumulationSegments(const QList<CacheCategory>& categories, qint64 total);
// The shares of the segments in whole percent, in their order, adding up to 100 when the sizes
// make up the total: each is cut toward zero and the points left go to the largest remainders
// (cut alone, three thirds read 33 + 33 + 33 = 99%). All 0 for a total of 0 or less.
QList<int> legendPercents(const QList<qint64>& sizes, qint64 total);
// "25% • 12 items • 1.6 MB".
QString legendDetail(int percent, qint64 count, qint64 sizeBytes);

// ---- Faces ----

enum class ContentState { waiting, scanning, advanced, simple, empty };
QString rawValue(ContentState s);
ContentState contentState(bool queued, bool isScanning, bool hasCategories, bool advancedMode);

// Which empty state shows.
// A scan that could not read a place is not "All Clean": the places are said above the list.
enum class EmptyState { incompleteScan, unreadPlaces, allClean };
EmptyState emptyState(bool hasIncompleteScan, bool hasUnreadPlaces = false);

// Whether the tool's appearance starts a scan: when the list is empty (nothing scanned yet, or a
// scan that found nothing: "All Clean!" is never shown from an old scan on a later visit) and
// none runs or waits.
bool appearanceStartsScan(bool hasCategories, bool isScanning, bool queued);

// ---- Selection marks ----

enum class Mark { selected, partial, none };
QString symbolName(Mark m); // "checkmark.circle.fill", "minus.circle.fill", "circle"
// The rows that follow a folder row with a greater level; none for a row that is no folder.
QList<int> nestedRowIndices(const QList<CacheItem>& items, int index);
Mark itemMark(const QList<CacheItem>& items, int index);
// Whether the row itself or any row under it is selected (the mark is then drawn in green).
bool itemOrNestedSelected(const QList<CacheItem>& items, int index);
struct TriState {
    bool allSelected = false;
    bool partiallySelected = false;
};
TriState categoryTriState(const QList<CacheItem>& items);
// The marks of every row, and whether each row or one under it is selected, in one pass over
// the list (a long list of nested rows is not walked again for each folder above them).
struct RowMarks {
    QList<Mark> marks;
    QList<bool> selectedWithin;
};
RowMarks rowMarks(const QList<CacheItem>& items);
TriState triStateOf(const QList<Mark>& marks);
// All selected wins over partly.
Mark headerMark(const TriState& t);

// ---- Category header ----

CleanupRisk categoryRisk(const QList<CacheItem>& items);
// The subcategories' names, once each, in plain text order, joined by " • ".
QString subcategorySummary(const QList<CacheItem>& items);
QString categoryIconName(CacheCategoryType t);
bool categoryHasTimedOutItem(const QList<CacheItem>& items);
QString riskTitleKey(CleanupRisk r);
QString riskTooltipKey(CleanupRisk r);
QString riskSymbol(CleanupRisk r);
QColor riskColor(CleanupRisk r);

// ---- Selection bar and clean buttons ----

struct SelectionBar {
    bool hasSelection = false;          // at least one selected byte
    bool hasProtectedSelection = false; // a selected, protected entry among the shown ones
    bool disabled = true;               // both buttons
};
SelectionBar selectionBar(qint64 selectedBytes, bool isCleaning, bool anySelectedProtected);
bool anySelectedProtected(const QList<CacheCategory>& categories);
enum class CleanFill { permission, green, inactive };
CleanFill cleanButtonFill(const SelectionBar& bar);
// "Clean 1.5GB": the size text without its spaces.
QString cleanButtonText(qint64 selectedBytes);
// "Clean 1.5 GB".
QString presetCleanButtonText(qint64 total);
bool presetCleanEnabled(int selectedCount, bool isCleaning);
bool advancedModeButtonEnabled(bool isCleaning);

// ---- Running applications ----

// The set of running applications a prompt is about: the names joined by "|".
QString runningAppsSignature(const QStringList& names);
// After a scan: whether the prompt opens, and the signature to remember. Nothing is quit
// without a click, whatever the settings say: the prompt is the only way there.
struct RunningAppsCheck {
    bool showPrompt = false;
    QString signature;
};
RunningAppsCheck runningAppsCheck(bool hasScanned, const QStringList& names, const QString& lastSignature);

// ---- Item menu ----

// The categories an item can move to: every type this system has a place of, in order, but its own.
QList<CacheCategoryType> moveTargets(CacheCategoryType current);
// A dropdown's option as a whole decimal number; anything else is no value.
std::optional<int> parseWholeNumber(const QString& text);

struct ReportTarget {
    QString appName;
    QString path;
    QString caution;
    QString description;
};
// The running application's name when one holds the item, else the item's name.
ReportTarget reportTargetFor(const CacheItem& item);

// ---- Filter bar ----

inline const QString kAllSubcategories = QStringLiteral("Todos");
inline const QString kSortBySize = QStringLiteral("Tamanho");
inline const QString kSortByName = QStringLiteral("Ordem Alfabética");
QStringList subcategoryOptions(); // "Todos", then the localized names of the subcategories this system has
QString subcategoryOptionLabel(const QString& value);
QStringList sortOptions();
QString sortOptionLabel(const QString& value);

} // namespace sz::caches::screen
