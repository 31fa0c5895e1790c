/*
 * Answers the screen's questions with functions that take plain values and keep no state between
 * calls, so each rule can be tested alone. Items come as flat lists in which a row's nested rows
 * follow it directly with a higher level; the nested-row lookups and the marks depend on that
 * order. The selected totals run over the outermost selected entries, and the ring segments are
 * built from the same entries so that both agree. Presets map to scan depths by rank, which lets a
 * finished scan be compared with a chosen preset.
 */
#include "tools/caches/CachesScreenRules.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace sz::caches::screen {

namespace {

const QColor kGreen = QColor::fromRgbF(0.12f, 0.65f, 0.25f);
const QColor kOrange = QColor::fromRgbF(0.85f, 0.40f, 0.00f);
const QColor kRed = QColor::fromRgbF(0.85f, 0.12f, 0.10f);

// Both enums must list their values in the same order, from the least to the most that is covered.
// The casts between preset and depth and the comparisons of their ranks rest on it; a value added
// to one enum alone would shift them.
int depthRank(ScanDepth d) { return static_cast<int>(d); }
int presetRank(CleanupPreset p) { return static_cast<int>(p); }

} // namespace

// ---- Presets ----

const QList<CleanupPreset>& allPresets()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QList<CleanupPreset> all{CleanupPreset::safe, CleanupPreset::complete, CleanupPreset::deep};
    return all;
}

// A preset has no name of its own but borrows its depth's. presetFromRawValue goes the same way
// back, so the two stay in step when a depth is renamed.
QString rawValue(CleanupPreset p) { return scanDepthRawValue(scanDepth(p)); }

std::optional<CleanupPreset> presetFromRawValue(const QString& raw)
{
    // A text that names no depth gives nullopt, which leaves the caller to choose what an unknown
    // or empty name means.
    if (const std::optional<ScanDepth> d = scanDepthFromRawValue(raw))
        return presetFor(*d);
    return std::nullopt;
}

ScanDepth scanDepth(CleanupPreset p) { return static_cast<ScanDepth>(presetRank(p)); }
CleanupPreset presetFor(ScanDepth d) { return static_cast<CleanupPreset>(depthRank(d)); }

// The raw name is part of the translation key, and messageKey builds on this one. Renaming a depth
// therefore also needs new keys in the translations.
QString titleKey(CleanupPreset p) { return QStringLiteral("cache_preset_") + rawValue(p); }
QString messageKey(CleanupPreset p) { return titleKey(p) + QStringLiteral("_message"); }

QColor presetColor(CleanupPreset p)
{
    switch (p) {
    case CleanupPreset::safe: return kGreen;
    case CleanupPreset::complete: return kOrange;
    case CleanupPreset::deep: return kRed;
    }
    // Reached just for a value outside the enum. The switch has no default, so a compiler can warn
    // when a new preset lacks a case.
    return kGreen;
}

bool covers(CleanupPreset p, CacheCategoryType t)
{
    // A preset covers what the scan depth of the same name covers.
    switch (p) {
    case CleanupPreset::safe: return depthCovers(ScanDepth::safe, t);
    case CleanupPreset::complete: return depthCovers(ScanDepth::complete, t);
    case CleanupPreset::deep: return depthCovers(ScanDepth::deep, t);
    }
    return false;
}

PresetChange presetChange(CleanupPreset current, CleanupPreset chosen, std::optional<ScanDepth> lastScanDepth)
{
    // Tested first, so choosing the current preset again does nothing even when no scan has run
    // yet.
    if (chosen == current)
        return PresetChange::nothing;
    // With a last scan at safe, choosing complete needs a rescan, because the extra categories
    // were not looked at. With a last scan at deep, choosing complete is a re-selection from what
    // was already found.
    if (!lastScanDepth || depthRank(*lastScanDepth) < presetRank(chosen))
        return PresetChange::rescan;
    return PresetChange::reselect;
}

QString presetChipTooltip(CleanupPreset p, std::optional<ScanDepth> lastScanDepth)
{
    // The same comparison as in presetChange, turned round: a preset within the scanned depth
    // shows its description, a deeper one says that it will scan. Change both together, or the
    // tooltip will promise something other than what the click does.
    if (lastScanDepth && depthRank(*lastScanDepth) >= presetRank(p))
        return localized(messageKey(p));
    return format(localized("cache_preset_scan_tooltip_format"), localized(titleKey(p)).toLower());
}

// ---- Simple mode ----

QList<SubcategoryRow> summarizeCacheSubcategories(const QList<QPair<CacheSubcategory, QList<const CacheItem*>>>& groups)
{
    // Adds up what it is given without looking for overlaps. A folder passed along with an entry
    // inside it would count twice, so callers pass outermost entries.
    QList<SubcategoryRow> rows;
    for (const auto& [sub, items] : groups) {
        SubcategoryRow r;
        r.subcategory = sub;
        r.title = localizedName(sub);
        for (const CacheItem* i : items) {
            r.size += i->sizeBytes;
            r.count += i->itemsCount;
        }
        rows << r;
    }
    return rows;
}

void sortSubcategoryRowsBySize(QList<SubcategoryRow>& rows)
{
    // Stable, so subcategories of equal size keep the order they came in. Colours are handed out
    // by position afterwards, and an unstable sort could swap them between two calls.
    std::stable_sort(rows.begin(), rows.end(), [](const SubcategoryRow& a, const SubcategoryRow& b) { return a.size > b.size; });
}

bool inPreset(const CacheCategory& c, CleanupPreset p)
{
    if (!covers(p, c.type))
        return false;
    qint64 bytes = 0, count = 0;
    // Top-level rows alone are summed, since the size of a nested row is already part of its
    // parent's. Selection plays no part here.
    for (const CacheItem& i : c.items)
        if (i.level == 0) {
            bytes += i.sizeBytes;
            count += i.itemsCount;
        }
    // Either figure is enough: a category with 0 bytes but 3 entries stays in the preset, and one
    // with neither drops out.
    return bytes > 0 || count > 0;
}

QList<CacheCategory> presetCategories(const QList<CacheCategory>& shown, CleanupPreset p)
{
    QList<CacheCategory> out;
    // Copies the matching categories in the order given. Pointers taken into the result hold as
    // long as this list does, not the one it was made from.
    for (const CacheCategory& c : shown)
        if (inPreset(c, p))
            out << c;
    return out;
}

namespace {
// The selected entries of the categories that lie inside no other selected entry of any of
// them: a folder and a folder inside it, both selected, count as the outer one alone.
QList<const CacheItem*> outermostSelected(const QList<CacheCategory>& categories)
{
    // The pointers refer to items inside the categories passed in, so that list has to stay alive
    // and unchanged while the result is used.
    QList<const CacheItem*> selected;
    for (const CacheCategory& c : categories)
        for (const CacheItem& i : c.items)
            if (i.isSelected)
                selected << &i;
    return outermostOf(selected);
}
} // namespace

SelectedTotal presetSelectedTotal(const QList<CacheCategory>& categories) { return totalOf(outermostSelected(categories)); }

// This and presetSelectedCount each walk all items again. A caller that needs both figures should
// take them from one presetSelectedTotal call.
qint64 presetTotalBytes(const QList<CacheCategory>& categories) { return presetSelectedTotal(categories).bytes; }

int presetSelectedCount(const QList<CacheCategory>& categories) { return presetSelectedTotal(categories).count; }

QColor segmentColor(int index)
{
    static const QColor palette[] = {
        QColor::fromRgbF(0.12f, 0.65f, 0.25f),
        QColor::fromRgbF(0.00f, 0.48f, 1.00f),
        QColor::fromRgbF(0.85f, 0.40f, 0.00f),
        QColor::fromRgbF(0.85f, 0.12f, 0.10f),
        QColor::fromRgbF(0.58f, 0.24f, 0.95f),
        QColor::fromRgbF(0.00f, 0.68f, 0.68f),
        QColor::fromRgbF(0.98f, 0.76f, 0.08f),
        QColor::fromRgbF(0.95f, 0.20f, 0.55f),
        QColor::fromRgbF(0.52f, 0.72f, 0.00f),
        QColor::fromRgbF(0.38f, 0.48f, 1.00f),
        QColor::fromRgbF(0.75f, 0.42f, 0.18f),
    };
    // Wraps any index into the palette: 12 gives 1, and -1 gives 10, because the added 11 lifts
    // the negative remainder that C++ returns. The number 11 is the palette's length, so adding a
    // colour means changing it in all three places.
    return palette[((index % 11) + 11) % 11];
}

QList<AccumulationSegment> accumulationSegments(const QList<CacheCategory>& categories, qint64 total)
{
    // Also keeps the division by total below from dividing by zero.
    if (total <= 0)
        return {};
    // Each selected path once, as the totals count it: a row inside a selected folder row is
    // already in that row's size.
    QList<QPair<CacheSubcategory, QList<const CacheItem*>>> groups;
    for (const CacheItem* i : outermostSelected(categories)) {
        // A linear search that keeps the groups in the order in which they are first met, which
        // then decides between equal sizes in the stable sort.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == i->subcategory; });
        if (it == groups.end())
            groups.append({i->subcategory, {i}});
        else
            it->second << i;
    }
    QList<SubcategoryRow> rows = summarizeCacheSubcategories(groups);
    sortSubcategoryRowsBySize(rows);
    QList<AccumulationSegment> out;
    double running = 0;
    for (int k = 0; k < rows.size(); ++k) {
        AccumulationSegment s;
        s.title = rows[k].title;
        s.color = segmentColor(k);
        s.size = rows[k].size;
        s.count = rows[k].count;
        s.from = running;
        // Segments lie end to end as fractions of the ring. With a total of 100 and sizes 60 and
        // 30 they run from 0 to 0.6 and from 0.6 to about 0.9, leaving the rest open. The cap at
        // 1.0 keeps rounding or a total that is too small from running past the full circle.
        s.to = std::min(1.0, running + double(rows[k].size) / double(total));
        running = s.to;
        out << s;
    }
    return out;
}

QList<int> legendPercents(const QList<qint64>& sizes, qint64 total)
{
    // Rounds so that the shown figures add up. Each share is cut to a whole percent, then the
    // missing points go one by one to the shares that lost most. Sizes 1, 1 and 1 of 3 are 33.3
    // each, cut to 33, which sums to 99; the first gets the missing point, giving 34, 33 and 33.
    // Results stay in the order of the input.
    QList<int> out(sizes.size(), 0);
    if (total <= 0)
        return out;
    QList<std::pair<double, qsizetype>> remainders; // (what the cut dropped, index)
    qint64 sizeSum = 0;
    int cutSum = 0;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        // A negative size counts as 0, here and in sizeSum, so it cannot lower the other shares.
        const double exact = double(std::max<qint64>(0, sizes[i])) / double(total) * 100.0;
        out[i] = static_cast<int>(std::trunc(exact));
        cutSum += out[i];
        sizeSum += std::max<qint64>(0, sizes[i]);
        remainders.append({exact - out[i], i});
    }
    // Only parts that make up the whole are brought to 100: a part of the whole stays cut.
    const int target = sizeSum >= total ? 100 : cutSum;
    // Stable, so that equal remainders favour the earlier entry and the same sizes give the same
    // legend each time.
    std::stable_sort(remainders.begin(), remainders.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (qsizetype k = 0; k < remainders.size() && cutSum < target; ++k, ++cutSum)
        ++out[remainders[k].second];
    return out;
}

QString legendDetail(int percent, qint64 count, qint64 sizeBytes)
{
    return countText("cache_legend_detail_format", count, percent, count, formatByteCount(sizeBytes, false));
}

// ---- Faces ----

QString rawValue(ContentState s)
{
    switch (s) {
    case ContentState::waiting: return QStringLiteral("waiting");
    case ContentState::scanning: return QStringLiteral("scanning");
    case ContentState::advanced: return QStringLiteral("advanced");
    case ContentState::simple: return QStringLiteral("simple");
    case ContentState::empty: return QStringLiteral("empty");
    }
    return {};
}

ContentState contentState(bool queued, bool isScanning, bool hasCategories, bool advancedMode)
{
    // Waiting wins over results that are already there, but not over a running scan.
    if (queued && !isScanning)
        return ContentState::waiting;
    // Tested before the categories, so a rescan shows its progress even while the previous results
    // still exist.
    if (isScanning)
        return ContentState::scanning;
    if (hasCategories)
        return advancedMode ? ContentState::advanced : ContentState::simple;
    return ContentState::empty;
}

EmptyState emptyState(bool hasIncompleteScan, bool hasUnreadPlaces)
{
    // An incomplete scan outranks unread places. The screen is called all clean when neither
    // holds, because otherwise an empty list does not prove that nothing is there.
    if (hasIncompleteScan)
        return EmptyState::incompleteScan;
    return hasUnreadPlaces ? EmptyState::unreadPlaces : EmptyState::allClean;
}

// Coming back to the tool must not repeat work: results, a running scan or a place in the queue
// each stop a new start.
bool appearanceStartsScan(bool hasCategories, bool isScanning, bool queued) { return !hasCategories && !isScanning && !queued; }

// ---- Selection marks ----

QString symbolName(Mark m)
{
    switch (m) {
    case Mark::selected: return QStringLiteral("checkmark.circle.fill");
    case Mark::partial: return QStringLiteral("minus.circle.fill");
    case Mark::none: return QStringLiteral("circle");
    }
    return {};
}

QList<int> nestedRowIndices(const QList<CacheItem>& items, int index)
{
    QList<int> out;
    // An index out of range gives an empty list, as does a row that is not a directory, even when
    // deeper rows follow it.
    if (index < 0 || index >= items.size() || !items[index].isDirectory)
        return out;
    const int level = items[index].level;
    // The run ends at the first row on the same level or above. For levels 0, 1, 2, 1, 0 and index
    // 0 it yields 1, 2 and 3; for index 1 it yields 2.
    for (int k = index + 1; k < items.size() && items[k].level > level; ++k)
        out << k;
    return out;
}

Mark itemMark(const QList<CacheItem>& items, int index)
{
    // The index has to be valid, since the row is read here before nestedRowIndices checks the
    // range.
    const bool self = items[index].isSelected;
    const QList<int> nested = nestedRowIndices(items, index);
    if (nested.isEmpty())
        return self ? Mark::selected : Mark::none;
    int selected = 0;
    for (int k : nested)
        if (items[k].isSelected)
            ++selected;
    // Selected needs the folder itself and all its nested rows. An unselected folder whose nested
    // rows are all selected is partial, and so is a selected folder with one nested row left out.
    if (self && selected == nested.size())
        return Mark::selected;
    if (!self && selected == 0)
        return Mark::none;
    return Mark::partial;
}

bool itemOrNestedSelected(const QList<CacheItem>& items, int index)
{
    if (items[index].isSelected)
        return true;
    for (int k : nestedRowIndices(items, index))
        if (items[k].isSelected)
            return true;
    return false;
}

TriState categoryTriState(const QList<CacheItem>& items) { return triStateOf(rowMarks(items).marks); }

// Gives for all rows at once what itemMark and itemOrNestedSelected give for one, without walking
// the nested rows of each folder again. The rules are written out in both places, so a change to
// one has to be made in the other.
RowMarks rowMarks(const QList<CacheItem>& items)
{
    const qsizetype n = items.size();
    // Where each row's run of nested rows ends: the next row at its level or above.
    std::vector<qsizetype> end(size_t(n), n);
    std::vector<qsizetype> stack;
    for (qsizetype i = n - 1; i >= 0; --i) {
        // Walks from the last row up. Rows deeper than the current one are dropped, as they cannot
        // end the run of this row or of one further up; what is left on top is the next row at its
        // level or above. For levels 0, 1, 2, 1, 0 the ends are 4, 3, 3, 4 and 5. A row is pushed
        // once and popped at most once, so the time grows with the row count.
        while (!stack.empty() && items[stack.back()].level > items[i].level)
            stack.pop_back();
        end[size_t(i)] = stack.empty() ? n : stack.back();
        stack.push_back(i);
    }
    std::vector<qsizetype> selectedBefore(size_t(n) + 1, 0);
    // Entry k counts the selected rows among the first k, so a range is one subtraction. With rows
    // 1 and 3 of four selected the entries are 0, 0, 1, 1, 2, and the rows from 1 up to 4 hold 2 -
    // 0 = 2.
    for (qsizetype i = 0; i < n; ++i)
        selectedBefore[size_t(i) + 1] = selectedBefore[size_t(i)] + (items[i].isSelected ? 1 : 0);
    RowMarks out;
    out.marks.reserve(n);
    out.selectedWithin.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const bool self = items[i].isSelected;
        // The row itself is left out of its nested count. A row that is not a directory gets 0,
        // matching nestedRowIndices.
        const qsizetype nested = items[i].isDirectory ? end[size_t(i)] - i - 1 : 0;
        const qsizetype selected = nested > 0 ? selectedBefore[size_t(end[size_t(i)])] - selectedBefore[size_t(i) + 1] : 0;
        Mark m = self ? Mark::selected : Mark::none;
        if (nested > 0 && !((self && selected == nested) || (!self && selected == 0)))
            m = Mark::partial;
        out.marks << m;
        out.selectedWithin << (self || selected > 0);
    }
    return out;
}

TriState triStateOf(const QList<Mark>& marks)
{
    TriState t;
    // An empty list returns the default TriState. Without this exit the tests below would find no
    // unselected mark and report everything as selected.
    if (marks.isEmpty())
        return t;
    const bool anySelected = marks.contains(Mark::selected);
    const bool anyNone = marks.contains(Mark::none);
    const bool anyPartial = marks.contains(Mark::partial);
    t.allSelected = !anyNone && !anyPartial;
    // One partial row is enough, as is a mix of selected and unselected rows. The two flags
    // therefore cannot both be true.
    t.partiallySelected = anyPartial || (anySelected && anyNone);
    return t;
}

Mark headerMark(const TriState& t)
{
    if (t.allSelected)
        return Mark::selected;
    if (t.partiallySelected)
        return Mark::partial;
    return Mark::none;
}

// ---- Category header ----

CleanupRisk categoryRisk(const QList<CacheItem>& items)
{
    bool attention = false;
    for (const CacheItem& i : items) {
        // The highest risk decides for the category, so the loop can stop at the first protected
        // item. Attention has to wait for the end, since a protected item may still follow. An
        // empty list counts as safe.
        if (i.risk == CleanupRisk::protectedRisk)
            return CleanupRisk::protectedRisk;
        attention = attention || i.risk == CleanupRisk::attention;
    }
    return attention ? CleanupRisk::attention : CleanupRisk::safe;
}

QString subcategorySummary(const QList<CacheItem>& items)
{
    QSet<CacheSubcategory> seen;
    QStringList names;
    for (const CacheItem& i : items)
        if (!seen.contains(i.subcategory)) {
            seen.insert(i.subcategory);
            const QString n = localizedName(i.subcategory);
            // Two subcategories may share one localized name; seen tells the enum values apart,
            // and this test keeps the text from appearing twice.
            if (!names.contains(n))
                names << n;
        }
    std::sort(names.begin(), names.end()); // plain code-point order, not the language's collation
    return names.join(QStringLiteral(" \u2022 "));
}

QString categoryIconName(CacheCategoryType t)
{
    using T = CacheCategoryType;
    switch (t) {
    case T::userCaches: return QStringLiteral("folder.badge.gearshape");
    case T::userLogs: return QStringLiteral("doc.text.magnifyingglass");
    case T::systemCaches: return QStringLiteral("gearshape.2");
    case T::systemLogs: return QStringLiteral("doc.text");
    case T::dnsCache: return QStringLiteral("network");
    case T::mailAttachments: return QStringLiteral("envelope");
    case T::messageAttachments: return QStringLiteral("message");
    case T::backups: return QStringLiteral("clock.arrow.circlepath");
    case T::installers: return QStringLiteral("shippingbox");
    case T::developer: return QStringLiteral("hammer");
    case T::quickLook: return QStringLiteral("eye.square");
    }
    // A category type without a case above gets the plain folder.
    return QStringLiteral("folder");
}

bool categoryHasTimedOutItem(const QList<CacheItem>& items)
{
    return std::any_of(items.begin(), items.end(), [](const CacheItem& i) { return i.isTimedOut; });
}

QString riskTitleKey(CleanupRisk r)
{
    switch (r) {
    case CleanupRisk::protectedRisk: return QStringLiteral("cache_risk_protected");
    case CleanupRisk::attention: return QStringLiteral("cache_risk_attention");
    // Safe leaves the switch and shares the final return; riskSymbol and riskColor are built the
    // same way.
    case CleanupRisk::safe: break;
    }
    return QStringLiteral("cache_risk_safe");
}

QString riskTooltipKey(CleanupRisk r) { return riskTitleKey(r) + QStringLiteral("_tooltip"); }

QString riskSymbol(CleanupRisk r)
{
    switch (r) {
    case CleanupRisk::protectedRisk: return QStringLiteral("lock.shield");
    case CleanupRisk::attention: return QStringLiteral("exclamationmark.triangle");
    case CleanupRisk::safe: break;
    }
    return QStringLiteral("checkmark.shield");
}

QColor riskColor(CleanupRisk r)
{
    switch (r) {
    case CleanupRisk::protectedRisk: return kRed;
    case CleanupRisk::attention: return kOrange;
    case CleanupRisk::safe: break;
    }
    return kGreen;
}

// ---- Selection bar and clean buttons ----

SelectionBar selectionBar(qint64 selectedBytes, bool isCleaning, bool anyProtected)
{
    SelectionBar b;
    // The selection is judged by bytes, not by rows: selected items that total 0 bytes count as
    // none. During a clean hasSelection stays true and just disabled changes, so the bar can stay
    // visible.
    b.hasSelection = selectedBytes >= 1;
    b.hasProtectedSelection = anyProtected;
    b.disabled = selectedBytes < 1 || isCleaning;
    return b;
}

bool anySelectedProtected(const QList<CacheCategory>& categories)
{
    for (const CacheCategory& c : categories)
        for (const CacheItem& i : c.items)
            if (i.isSelected && i.isProtected)
                return true;
    return false;
}

CleanFill cleanButtonFill(const SelectionBar& bar)
{
    // Tested first, so a protected selection of 0 bytes still gets the inactive fill.
    if (!bar.hasSelection)
        return CleanFill::inactive;
    return bar.hasProtectedSelection ? CleanFill::permission : CleanFill::green;
}

QString cleanButtonText(qint64 selectedBytes)
{
    // The figure is written tight ("1.5GB"); the zero is a phrase ("Zero KB") and stays whole.
    QString size = formatByteCount(selectedBytes, false);
    // Turns "1.5 GB" into "1.5GB". The preset button below keeps the space.
    if (selectedBytes != 0)
        size.remove(QLatin1Char(' '));
    return format(localized("clean_amount_format"), size);
}

QString presetCleanButtonText(qint64 total) { return format(localized("clean_amount_format"), formatByteCount(total, false)); }

// Goes by the number of entries, not by bytes as selectionBar does, so a preset whose entries
// total 0 bytes can still be cleaned.
bool presetCleanEnabled(int selectedCount, bool isCleaning) { return selectedCount > 0 && !isCleaning; }
bool advancedModeButtonEnabled(bool isCleaning) { return !isCleaning; }

// ---- Running applications ----

QString runningAppsSignature(const QStringList& names) { return names.join(QLatin1Char('|')); }

RunningAppsCheck runningAppsCheck(bool hasScanned, const QStringList& names, const QString& lastSignature)
{
    RunningAppsCheck c;
    // The caller has to store the returned signature for the next check. Before a scan the old one
    // comes back unchanged.
    c.signature = lastSignature;
    if (!hasScanned)
        return c;
    if (names.isEmpty()) {
        // Forgetting the signature once no app is running lets the same app prompt again when it
        // is reopened.
        c.signature.clear();
        return c;
    }
    const QString s = runningAppsSignature(names);
    // After a prompt for "A", finding A again stays quiet, while A and B give "A|B" and prompt
    // once more.
    if (s == lastSignature)
        return c;
    c.signature = s;
    c.showPrompt = true;
    return c;
}

// ---- Item menu ----

QList<CacheCategoryType> moveTargets(CacheCategoryType current)
{
    QList<CacheCategoryType> out;
    for (CacheCategoryType t : allCategoryTypes())
        if (t != current && hasPlaceHere(t))
            out << t;
    return out;
}

std::optional<int> parseWholeNumber(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Just the digits 0 to 9 pass, so signs, blanks and digits of other scripts are refused before
    // toInt, which would accept some of them.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    // All digits can still be too large: 2147483648 does not fit an int and gives nullopt. Leading
    // zeros are fine, "007" is 7.
    if (!ok)
        return std::nullopt;
    return v;
}

ReportTarget reportTargetFor(const CacheItem& item)
{
    // The running app's name is preferred, with the item's own name as the fallback. The values
    // are matched by position, so they must follow the order of the fields in ReportTarget.
    return ReportTarget{item.runningAppName.value_or(item.name), item.path, QStringLiteral("caution"), QString()};
}

// ---- Filter bar ----

QStringList subcategoryOptions()
{
    QStringList out{kAllSubcategories};
    for (CacheSubcategory s : allSubcategories())
        if (hasPlaceHere(s))
            out << localizedName(s);
    return out;
}

// The fixed key alone needs translating, as the other options are localized names already.
QString subcategoryOptionLabel(const QString& value) { return value == kAllSubcategories ? localized("cache_all_subcategories") : value; }

QStringList sortOptions() { return {kSortBySize, kSortByName}; }

QString sortOptionLabel(const QString& value)
{
    if (value == kSortBySize)
        return localized("sort_size");
    if (value == kSortByName)
        return localized("sort_alphabetical");
    // An unknown key is shown as it is rather than as an empty label.
    return value;
}

} // namespace sz::caches::screen
