/*
 * Keeps the rules for a list of privacy traces that the caller owns: which are selected, how many
 * bytes that makes, what a clean-up targets and which names, keys and symbols a row shows. A trace
 * with children draws its selection from their flags, and its own flag counts only when it has
 * none. The selection functions write those flags; the totals, targets, summary and confirmation
 * text then read them, mostly through `selectedSize`. No state is kept here between calls besides
 * constant lists.
 */
#include "tools/privacy/PrivacyModel.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "tools/privacy/BrowserData.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>

namespace sz::privacy {

// The list is written by hand and nothing ties it to the enum, so a new category has to be added
// here as well.
const QList<PrivacyItemCategory>& allCategories()
{
    using C = PrivacyItemCategory;
    static const QList<C> all = {C::tracker, C::primary, C::downloads, C::browsingHistory, C::thirdPartyCookies, C::sitePermissions,
        C::trackingDatabases, C::previews};
    return all;
}

QString rawValue(PrivacyItemCategory c)
{
    using C = PrivacyItemCategory;
    switch (c) {
    case C::tracker: return QStringLiteral("tracker");
    case C::primary: return QStringLiteral("primary");
    case C::downloads: return QStringLiteral("downloads");
    case C::browsingHistory: return QStringLiteral("browsingHistory");
    case C::thirdPartyCookies: return QStringLiteral("thirdPartyCookies");
    case C::sitePermissions: return QStringLiteral("sitePermissions");
    case C::trackingDatabases: return QStringLiteral("trackingDatabases");
    case C::previews: return QStringLiteral("previews");
    }
    return {};
}

// `selectionModeFromRawValue` and `modeFor` search this list. A mode left out of it would not be
// recognised from its text, and its depth would fall back to safe.
const QList<PrivacySelectionMode>& allSelectionModes()
{
    static const QList<PrivacySelectionMode> all = {
        PrivacySelectionMode::safe, PrivacySelectionMode::balanced, PrivacySelectionMode::maximum};
    return all;
}

QString rawValue(PrivacySelectionMode m)
{
    // No default label, so a compiler that checks enum switches can point out a mode without text.
    // These strings are also what `selectionModeFromRawValue` accepts.
    switch (m) {
    case PrivacySelectionMode::safe: return QStringLiteral("safe");
    case PrivacySelectionMode::balanced: return QStringLiteral("balanced");
    case PrivacySelectionMode::maximum: return QStringLiteral("maximum");
    }
    return {};
}

std::optional<PrivacySelectionMode> selectionModeFromRawValue(const QString& raw)
{
    // Compares with `rawValue` instead of a second set of literals, so writing and reading a mode
    // cannot drift apart. Case counts: "Safe" gives nothing.
    for (PrivacySelectionMode m : allSelectionModes())
        if (raw == rawValue(m))
            return m;
    return std::nullopt;
}

ScanDepth depthFor(PrivacySelectionMode m)
{
    switch (m) {
    case PrivacySelectionMode::safe: return ScanDepth::safe;
    case PrivacySelectionMode::balanced: return ScanDepth::complete;
    case PrivacySelectionMode::maximum: return ScanDepth::deep;
    }
    return ScanDepth::safe;
}

PrivacySelectionMode modeFor(ScanDepth d)
{
    // Inverts `depthFor` by trying each mode, so the pairs are written down once: `complete` finds
    // `balanced`. A depth that no mode maps to gives the least selective mode.
    for (PrivacySelectionMode m : allSelectionModes())
        if (depthFor(m) == d)
            return m;
    return PrivacySelectionMode::safe;
}

// ---- Items ----

qint64 PrivacyItem::selectedSize() const
{
    // A trace that keeps its own path has nothing to clean once it lists no children, so it counts
    // 0 even when selected. With children, the trace's own flag and size are ignored: 30 bytes
    // selected and 50 not gives 30, even if `sizeBytes` is 100.
    if (children.isEmpty())
        return isSelected && !keepsOwnPath ? sizeBytes : 0;
    qint64 sum = 0;
    for (const PrivacySubItem& c : children)
        if (c.isSelected)
            sum += c.sizeBytes;
    return sum;
}

int PrivacyItem::selectedChildCount() const
{
    return int(std::count_if(children.begin(), children.end(), [](const PrivacySubItem& c) { return c.isSelected; }));
}

// The empty test matters: without it 0 == 0 would call a childless trace fully selected.
bool PrivacyItem::allChildrenSelected() const { return !children.isEmpty() && selectedChildCount() == children.size(); }

int PrivacyItem::fileCount() const
{
    if (children.isEmpty())
        return ownFileCount;
    int n = 0;
    for (const PrivacySubItem& c : children)
        n += c.fileCount;
    return n;
}

void PrivacyItem::removeChildren(const QSet<QString>& paths)
{
    // What went is no longer part of the trace: its size, which the sidebar's total adds up,
    // keeps only what is still listed or was never listed.
    qint64 gone = 0;
    // Only listed bytes are subtracted. With a size of 100 and children of 30 and 50, dropping the
    // first leaves 70: the 50 still listed and 20 that never were.
    children.removeIf([&](const PrivacySubItem& c) {
        if (!paths.contains(c.path))
            return false;
        gone += c.sizeBytes;
        return true;
    });
    // The clamp keeps the size from going negative when the children's sizes add up to more than
    // the trace's recorded size.
    sizeBytes = std::max<qint64>(0, sizeBytes - gone);
}

// The result and `changed` answer different questions. A trace that removals may have altered, but
// that lost no listed entry, goes into `changed` without making the result true, so a caller needs
// both to know what to refresh.
bool forgetRemoved(QList<PrivacyItem>& items, const RemovalMatcher& removal, QSet<QUuid>* changed)
{
    if (removal.isEmpty())
        return false;
    bool any = false;
    // The loop has no increment of its own because `erase` already returns the next trace;
    // stepping again after it would skip one.
    for (auto it = items.begin(); it != items.end();) {
        const RemovalEffect effect = removal.effectOn(it->path);
        if (effect == RemovalEffect::gone) {
            it = items.erase(it);
            any = true;
            continue;
        }
        bool touched = effect == RemovalEffect::changed;
        const bool hadChildren = !it->children.isEmpty();
        qint64 goneBytes = 0;
        const qsizetype before = it->children.size();
        it->children.removeIf([&](const PrivacySubItem& c) {
            const RemovalEffect e = removal.effectOn(c.path);
            if (e != RemovalEffect::gone)
                return false;
            goneBytes += c.sizeBytes;
            return true;
        });
        if (it->children.size() != before) {
            any = true;
            touched = true;
            it->sizeBytes = std::max<qint64>(0, it->sizeBytes - goneBytes);
            // Losing an entry can change the answer: if one child is selected and the other is
            // not, the trace is unselected, and it becomes selected once the unselected child
            // goes.
            if (!it->children.isEmpty())
                it->isSelected = it->allChildrenSelected();
            // What it listed went: nothing of it is left to show or to count.
            if ((hadChildren && it->children.isEmpty()) || it->sizeBytes <= 0) {
                // The `continue` also passes over the insertion below, so a trace that left the
                // list is not reported for measuring again.
                it = items.erase(it);
                continue;
            }
        }
        if (touched && changed)
            changed->insert(it->id);
        ++it;
    }
    return any;
}

QString itemDisplayName(const QString& path, PrivacyItemCategory category)
{
    using C = PrivacyItemCategory;
    switch (category) {
    // A trailing slash would make the file name empty, hence the cleaning first: "/x/Trace/" gives
    // "Trace".
    case C::tracker: return QFileInfo(QDir::cleanPath(path)).fileName();
    case C::primary: return localized("privacy_item_primary_cookies");
    case C::downloads: return localized("privacy_item_download_history");
    case C::browsingHistory: return localized("privacy_item_browsing_history");
    case C::thirdPartyCookies: return localized("privacy_item_third_party_cookies");
    case C::sitePermissions: return localized("privacy_item_site_permissions");
    case C::trackingDatabases: return localized("privacy_item_tracking_databases");
    case C::previews: return localized("privacy_item_quicklook_caches");
    }
    return {};
}

QString shownName(const PrivacyItem& item, const QList<PrivacyItem>& items)
{
    if (item.profileName.isEmpty())
        return item.name;
    // Profiles are told apart by their lock path, not their name, so several traces of one profile
    // do not trigger the longer name. It takes another trace of the same source with a different
    // lock.
    for (const PrivacyItem& other : items)
        if (other.source == item.source && !other.profileName.isEmpty() && other.profileLock != item.profileLock)
            return sz::format(localized("privacy_profile_name_format"), item.name, item.profileName);
    return item.name;
}

QStringList runningHolders(const QList<PrivacyItem>& items)
{
    QStringList out;
    for (const PrivacyItem& i : items)
        if (i.runningAppName && !out.contains(*i.runningAppName))
            out << *i.runningAppName;
    return out;
}

// ---- Selection ----

bool toggleItem(QList<PrivacyItem>& items, const QUuid& itemId)
{
    for (PrivacyItem& item : items) {
        if (item.id != itemId)
            continue;
        // A partly selected trace has its own flag off, as `toggleSubItem` leaves it, so the first
        // toggle selects all its children and the second clears them.
        item.isSelected = !item.isSelected;
        for (PrivacySubItem& c : item.children)
            c.isSelected = item.isSelected;
        return true;
    }
    return false;
}

bool toggleSubItem(QList<PrivacyItem>& items, const QUuid& childId, const QUuid& itemId)
{
    for (PrivacyItem& item : items) {
        if (item.id != itemId)
            continue;
        for (PrivacySubItem& c : item.children) {
            if (c.id != childId)
                continue;
            c.isSelected = !c.isSelected;
            // The trace's flag means "all children selected", so it is worked out again after each
            // change: unticking one of three turns it off, ticking it again turns it on.
            item.isSelected = item.allChildrenSelected();
            return true;
        }
        // The child is looked for only under the given trace, so an unknown child ends the search
        // instead of trying the other traces.
        return false;
    }
    return false;
}

bool modeSelects(const PrivacyItem& item, PrivacySelectionMode mode)
{
    using C = PrivacyItemCategory;
    // Tested before the mode, because `maximum` below accepts whatever reaches it.
    if (item.isUserFolder || item.runningAppName)
        return false;
    switch (mode) {
    case PrivacySelectionMode::safe: return item.isSafe;
    case PrivacySelectionMode::balanced:
        // What `balanced` leaves to `maximum` are the trackers and both kinds of cookies, unless
        // they are marked safe.
        return item.isSafe || item.category == C::downloads || item.category == C::browsingHistory || item.category == C::sitePermissions
            || item.category == C::trackingDatabases || item.category == C::previews;
    case PrivacySelectionMode::maximum: return true;
    }
    return false;
}

void applySelectionMode(QList<PrivacyItem>& items, PrivacySelectionMode mode)
{
    for (PrivacyItem& item : items) {
        // The decision does not read the current flags, so earlier ticks by hand are overwritten
        // and applying the same mode twice gives the same selection.
        const bool v = modeSelects(item, mode);
        item.isSelected = v;
        for (PrivacySubItem& c : item.children)
            c.isSelected = v;
    }
}

// ---- Totals ----

qint64 safeSelectedSize(const QList<PrivacyItem>& items)
{
    qint64 s = 0;
    for (const PrivacyItem& i : items)
        if (i.isSafe)
            s += i.selectedSize();
    return s;
}

namespace {
QList<std::pair<QString, qint64>> cleanupTargets(const QList<PrivacyItem>& items, bool safeOnly)
{
    QList<std::pair<QString, qint64>> out;
    for (const PrivacyItem& i : items) {
        // The size test does more than skip unselected traces: a childless trace that keeps its
        // own path has a selected size of 0, so its folder never reaches the append below.
        if ((safeOnly && (!i.isSafe || i.isUserFolder)) || i.selectedSize() < 1)
            continue;
        if (i.children.isEmpty()) {
            out.append({i.path, i.sizeBytes});
            continue;
        }
        // Once the trace as a whole has selected bytes, its selected children are listed even at 0
        // bytes.
        for (const PrivacySubItem& c : i.children)
            if (c.isSelected)
                out.append({c.path, c.sizeBytes});
    }
    return out;
}
} // namespace

QList<std::pair<QString, qint64>> safeCleanupTargets(const QList<PrivacyItem>& items) { return cleanupTargets(items, true); }

qint64 advancedSelectedSize(const QList<PrivacyItem>& items)
{
    // Complements `safeSelectedSize`: each trace falls on one side of `isSafe`, so the two sums
    // together are the whole selection, which is how `cleanupPrompt` adds them.
    qint64 s = 0;
    for (const PrivacyItem& i : items)
        if (!i.isSafe)
            s += i.selectedSize();
    return s;
}

namespace {

// A trace made of chosen entries of a profile (Firefox's website data) is named with what its
// selected entries are, so that "Local Storage & Databases" does not stand for site permissions
// and form history unsaid.
QString namedWithParts(const PrivacyItem& i)
{
    if (!i.keepsOwnPath)
        return i.name;
    struct Part {
        WebsiteDataKind kind;
        const char* key;
    };
    static constexpr Part parts[] = {{WebsiteDataKind::webStorage, "privacy_data_web_storage"},
        {WebsiteDataKind::sitePermissions, "privacy_data_site_permissions"}, {WebsiteDataKind::formHistory, "privacy_data_form_history"},
        {WebsiteDataKind::caches, "privacy_data_caches"}};
    QSet<WebsiteDataKind> selected;
    // Entries without bytes, or whose kind is not recognised, add no part to the name.
    for (const PrivacySubItem& c : i.children)
        if (c.isSelected && c.sizeBytes >= 1)
            if (const std::optional<WebsiteDataKind> k = firefoxWebsiteDataKind(i.path, c.path))
                selected.insert(*k);
    QStringList names;
    // The set has no order of its own, so the table sets it: selected form history and web storage
    // are named with web storage first, whatever the order of the children.
    for (const Part& p : parts)
        if (selected.contains(p.kind))
            names << localized(p.key);
    if (names.isEmpty())
        return i.name;
    return sz::format(localized("privacy_trace_parts_format"), i.name, names.join(QStringLiteral(", ")));
}

} // namespace

QStringList removalSummary(const QList<PrivacyItem>& items)
{
    // The desktop's own source is named by the tables; a source with several profiles listed is
    // named with the profile, so the lines of two profiles are told apart.
    QList<std::pair<QString, QStringList>> bySource;
    // Lines are gathered in a list and searched one by one, not kept in a map, so sources stay in
    // the order they first appear.
    for (const PrivacyItem& i : items) {
        if (i.selectedSize() < 1)
            continue;
        // `shownName` returns the bare name unless several profiles of the source are listed, so
        // comparing the two reuses that rule here.
        const QString source = shownName(i, items) == i.name
            ? shownSource(i.source)
            : sz::format(localized("privacy_profile_name_format"), shownSource(i.source), i.profileName);
        auto it = std::find_if(bySource.begin(), bySource.end(), [&](const auto& s) { return s.first == source; });
        if (it == bySource.end()) {
            bySource.append({source, {}});
            // Appending may move the list's storage and leave `it` dangling, so it is taken afresh
            // from the end.
            it = bySource.end() - 1;
        }
        const QString named = namedWithParts(i);
        if (!it->second.contains(named))
            it->second << named;
    }
    QStringList out;
    for (const auto& [source, names] : std::as_const(bySource))
        out << source + QStringLiteral(": ") + names.join(QStringLiteral(", "));
    return out;
}

int selectedItemCount(const QList<PrivacyItem>& items)
{
    int n = 0;
    // Counts rows that can be ticked: a selected childless trace and one with two of three
    // children selected give 3, where `totalItemCount` gives 4.
    for (const PrivacyItem& i : items)
        n += i.children.isEmpty() ? (i.isSelected && !i.keepsOwnPath ? 1 : 0) : i.selectedChildCount();
    return n;
}

int totalItemCount(const QList<PrivacyItem>& items)
{
    int n = 0;
    for (const PrivacyItem& i : items)
        n += i.children.isEmpty() ? 1 : int(i.children.size());
    return n;
}

qint64 totalSize(const QList<PrivacyItem>& items)
{
    qint64 s = 0;
    // Adds up whole traces whatever their selection, including bytes that no child lists.
    for (const PrivacyItem& i : items)
        s += i.sizeBytes;
    return s;
}

// ---- What the screen shows ----

QList<std::pair<QString, QList<int>>> groupedBySource(const QList<PrivacyItem>& items)
{
    // std::map orders QString keys by UTF-16 code unit: plain string order, no locale.
    std::map<QString, QList<int>> groups;
    // Groups hold positions in `items`, not copies, so they are valid only until the list is
    // reordered or loses a trace.
    for (int i = 0; i < items.size(); ++i)
        groups[items[i].source].append(i);
    QList<std::pair<QString, QList<int>>> out;
    for (auto& [source, indices] : groups)
        out.append({source, indices});
    return out;
}

// One string with two uses: it is compared with a trace's `source` and serves as the key
// `shownSource` looks up. Changing it means changing both the stored sources and the tables.
QString systemSource() { return QStringLiteral("Sistema"); }

bool isSystemSource(const QString& source) { return source == systemSource(); }

QString shownSource(const QString& source) { return isSystemSource(source) ? localized(source) : source; }

std::pair<QString, bool> selectionSymbol(const PrivacyItem& item)
{
    if (item.children.isEmpty())
        return item.isSelected ? std::pair(QStringLiteral("checkmark.circle.fill"), true) : std::pair(QStringLiteral("circle"), false);
    const int selected = item.selectedChildCount();
    // The full case has to come before the partial one, since it also satisfies `selected > 0`:
    // three of three gives the check mark, one of three the minus.
    if (selected == item.children.size())
        return {QStringLiteral("checkmark.circle.fill"), true};
    if (selected > 0)
        return {QStringLiteral("minus.circle.fill"), true};
    return {QStringLiteral("circle"), false};
}

QString itemSymbol(const QString& name)
{
    const QString n = name.toLower();
    // The first word found anywhere in the name wins, so order decides when several fit: a name
    // with both "safari" and "mail" gets the Safari symbol.
    static const std::pair<const char*, const char*> rules[] = {{"safari", "safari"}, {"chrome", "globe"},
        {"firefox", "globe.europe.africa"}, {"message", "message"}, {"mail", "envelope"}, {"wifi", "wifi"}};
    for (const auto& [word, symbol] : rules)
        if (n.contains(QLatin1String(word)))
            return QString::fromLatin1(symbol);
    return QStringLiteral("lock.shield");
}

QString fileSymbol(const QString& path)
{
    const QFileInfo info(path);
    // `isDir` follows links, so a link to a folder is excluded explicitly and gets a symbol by its
    // suffix. A real folder named "x.db" still shows as a folder.
    if (info.isDir() && !info.isSymLink())
        return QStringLiteral("folder");
    const QString ext = info.suffix().toLower();
    if (ext == QLatin1String("db") || ext == QLatin1String("sqlite"))
        return QStringLiteral("cylinder.split.1x2");
    if (ext == QLatin1String("plist"))
        return QStringLiteral("list.bullet.rectangle");
    return QStringLiteral("doc");
}

CleanupPrompt cleanupPrompt(PrivacySelectionMode mode, qint64 safeSelected, qint64 advancedSelected)
{
    // The safe mode cleans at once, whatever is selected; the others ask, with the advanced
    // warning while anything advanced is selected.
    if (mode == PrivacySelectionMode::safe || safeSelected + advancedSelected <= 0)
        return CleanupPrompt::none;
    // In the balanced mode, 500 safe bytes and 0 advanced give the plain confirmation; 1 advanced
    // byte is enough for the warning.
    if (advancedSelected > 0)
        return CleanupPrompt::advancedWarning;
    return CleanupPrompt::confirm;
}

bool freesAtMostSelectedSize(const QList<PrivacyItem>& items)
{
    for (const PrivacyItem& i : items) {
        if (i.children.isEmpty()) {
            // Uses the conditions under which `selectedSize` counts a childless trace, so one that
            // adds nothing to the figure does not alter the button's wording.
            if (i.isSelected && !i.keepsOwnPath && i.action != TraceAction::removeFiles)
                return true;
            continue;
        }
        for (const PrivacySubItem& c : i.children)
            if (c.isSelected && c.action != TraceAction::removeFiles)
                return true;
    }
    return false;
}

QString cleanButtonKey(const QList<PrivacyItem>& items)
{
    return freesAtMostSelectedSize(items) ? QStringLiteral("clean_up_to_amount_format") : QStringLiteral("clean_amount_format");
}

QString confirmationMessageKey(const QList<PrivacyItem>& items)
{
    bool advanced = false;
    for (const PrivacyItem& i : items) {
        if (i.selectedSize() < 1)
            continue;
        // Returns at once, so a cookie trace decides the message wherever it stands in the list
        // and even if marked safe; other advanced traces are only noted until the loop ends.
        if (i.category == PrivacyItemCategory::primary || i.category == PrivacyItemCategory::thirdPartyCookies)
            return QStringLiteral("privacy_advanced_warning_message");
        advanced = advanced || !i.isSafe;
    }
    return advanced ? QStringLiteral("privacy_advanced_warning_selected_message") : QStringLiteral("privacy_cleanup_confirmation_message");
}

ModeChoice chooseMode(PrivacySelectionMode mode, std::optional<ScanDepth> lastDepth)
{
    if (!lastDepth)
        return {depthFor(mode), false};
    // Compares enum values, so it relies on `ScanDepth` rising from safe through complete to deep.
    // After a complete scan, safe and balanced only reselect, while maximum queues a deep scan.
    if (int(*lastDepth) < int(depthFor(mode)))
        return {depthFor(mode), false};
    return {std::nullopt, true};
}

// ---- Granted folders ----

bool isWithin(const QString& path, const QString& root)
{
    const QString p = QDir::cleanPath(path);
    const QString r = QDir::cleanPath(root);
    if (p == r)
        return true;
    // The added slash keeps "/data/docs2" out of "/data/docs". The root "/" already ends in one,
    // and "//" would match no cleaned path. The comparison is on text alone: links are not
    // resolved.
    return p.startsWith(r == QLatin1String("/") ? r : r + QLatin1Char('/'));
}

std::optional<QString> authorizationRoot(const QString& path, const QStringList& roots)
{
    QStringList ordered = roots;
    // Sorting by cleaned length puts the innermost folder first: for "/data/photos/a", the root
    // "/data/photos" is tried before "/data". Extra slashes in a root do not lengthen it.
    std::stable_sort(ordered.begin(), ordered.end(),
        [](const QString& a, const QString& b) { return QDir::cleanPath(a).size() > QDir::cleanPath(b).size(); });
    for (const QString& r : ordered)
        if (isWithin(path, r))
            return QDir::cleanPath(r);
    return std::nullopt;
}

QString shownDetailKey(const QString& detailKey, bool isSelected)
{
    // Only these two keys have a variant for ticked rows; adding another here needs a matching
    // "_selected" text in the tables.
    if (isSelected && (detailKey == QLatin1String("privacy_preview_history") || detailKey == QLatin1String("privacy_preview_primary_cookies")))
        return detailKey + QStringLiteral("_selected");
    return detailKey;
}

} // namespace sz::privacy
