// The list rules: selection, modes, totals, grouping, symbols, prompts and granted folders.
#include "PrivacyFixture.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "tools/privacy/BrowserData.h"
#include "tools/privacy/PrivacyModel.h"

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::privacy;
using sz::test::trace;
using C = PrivacyItemCategory;

namespace {

// The mode, totals and removal tests below share this list, and their expected flags, counts and
// sizes are written for these eight traces in this order. Moving or adding one means updating
// those tests. A trace given entries weighs their sum (the cache is 10 + 20 = 30); one without
// entries weighs 100.
QList<PrivacyItem> sampleList()
{
    QList<PrivacyItem> items;
    items << trace("/h/cache/Cache", C::tracker, true, {{"/h/cache/Cache/a", 10}, {"/h/cache/Cache/b", 20}});
    items << trace("/h/p/History", C::browsingHistory, false);
    items << trace("/h/p/Cookies", C::primary, false, {{"/h/p/Cookies", 30}});
    items << trace("/h/p/Preferences", C::sitePermissions, false);
    items << trace("/h/p/Profile", C::trackingDatabases, false, {{"/h/p/Profile/x", 1}, {"/h/p/Profile/y", 2}});
    items << trace("/h/thumbs", C::previews, true);
    items << trace("/h/p/tracker", C::tracker, false);
    // The user's folder is marked safe yet starts unselected, so the tests can tell "safe" apart
    // from "chosen by a mode".
    PrivacyItem folder = trace("/h/Work", C::tracker, true, {{"/h/Work/doc", 40}}, false);
    folder.isUserFolder = true;
    items << folder;
    return items;
}

// Returns the traces' own flags in list order and checks on the way that each entry agrees with
// its trace. A mode that set the trace but forgot its entries would fail here, even with the right
// flags returned.
QList<bool> flags(const QList<PrivacyItem>& items)
{
    QList<bool> out;
    for (const PrivacyItem& i : items) {
        out << i.isSelected;
        for (const PrivacySubItem& c : i.children)
            EXPECT_EQ(c.isSelected, i.isSelected) << i.path.toStdString();
    }
    return out;
}

} // namespace

TEST(PrivacyModes, EachModeRewritesEveryFlagAndNeverSelectsTheUsersFolders)
{
    struct Case {
        PrivacySelectionMode mode;
        // One flag per trace, by position in sampleList(). Balanced differs from maximum in two
        // places: the cookies and the tracker that is not marked safe.
        QList<bool> expected; // cache, history, cookies, prefs, profile, previews, unsafe tracker, user folder
    };
    const Case cases[] = {
        {PrivacySelectionMode::safe, {true, false, false, false, false, true, false, false}},
        {PrivacySelectionMode::balanced, {true, true, false, true, true, true, false, false}},
        {PrivacySelectionMode::maximum, {true, true, true, true, true, true, true, false}},
    };
    // Every case gets a fresh list, so no flag left by one mode can help the next one pass.
    for (const Case& c : cases) {
        QList<PrivacyItem> items = sampleList();
        // Starting from the widest selection makes the mode under test clear flags as well as set
        // them. With safe, the history has to go from selected back to unselected.
        applySelectionMode(items, PrivacySelectionMode::maximum);
        items.last().isSelected = true; // chosen by hand: a mode still clears it
        for (PrivacySubItem& s : items.last().children)
            s.isSelected = true;
        applySelectionMode(items, c.mode);
        EXPECT_EQ(flags(items), c.expected) << rawValue(c.mode).toStdString();
    }
}

// A mode has a stored text form and a matching scan depth. Text that is not an exact match,
// including a different capital or an empty string, gives no value rather than a default mode.
TEST(PrivacyModes, RawValuesAndDepthsCorrespondByPosition)
{
    EXPECT_EQ(selectionModeFromRawValue("balanced"), PrivacySelectionMode::balanced);
    EXPECT_EQ(selectionModeFromRawValue("Balanced"), std::nullopt);
    EXPECT_EQ(selectionModeFromRawValue(""), std::nullopt);
    // Going from mode to depth and back must return the same mode, so a mode added without its
    // depth at the same position breaks here.
    for (PrivacySelectionMode m : allSelectionModes())
        EXPECT_EQ(modeFor(depthFor(m)), m);
    EXPECT_EQ(depthFor(PrivacySelectionMode::maximum), ScanDepth::deep);
}

TEST(PrivacySelection, TogglesKeepParentAndChildrenConsistent)
{
    // Two shapes are needed: a trace with three entries (5 + 6 + 7 bytes) and one with none,
    // because selection is read from the entries in the first and from the trace itself in the
    // second. Both start unselected.
    QList<PrivacyItem> items;
    items << trace("/h/a", C::tracker, true, {{"/h/a/1", 5}, {"/h/a/2", 6}, {"/h/a/3", 7}}, false);
    items << trace("/h/b", C::tracker, true, {}, false);
    // The id is copied out because it serves as the key for the calls below while they change the
    // list.
    const QUuid a = items[0].id;

    // Partly selected: the parent is unselected, the circle shows the minus.
    EXPECT_TRUE(toggleSubItem(items, items[0].children[0].id, a));
    EXPECT_FALSE(items[0].isSelected);
    // The second value of the pair is true for a partial selection as well as for a full one; here
    // one entry of three is on.
    EXPECT_EQ(selectionSymbol(items[0]), std::pair(QStringLiteral("minus.circle.fill"), true));
    // Only the selected entry counts: 5 of the trace's 18 bytes.
    EXPECT_EQ(items[0].selectedSize(), 5);
    // Toggling the item then selects it and every child; again deselects all.
    EXPECT_TRUE(toggleItem(items, a));
    // From a partial selection the toggle goes to fully selected, not to empty. It takes a second
    // toggle to clear everything.
    EXPECT_TRUE(items[0].isSelected);
    EXPECT_EQ(items[0].selectedChildCount(), 3);
    EXPECT_EQ(selectionSymbol(items[0]).first, QStringLiteral("checkmark.circle.fill"));
    EXPECT_TRUE(toggleItem(items, a));
    EXPECT_EQ(items[0].selectedChildCount(), 0);
    // Selecting the last unselected child selects the parent; deselecting one clears it.
    for (const PrivacySubItem& c : QList<PrivacySubItem>(items[0].children))
        toggleSubItem(items, c.id, a);
    // The toggles above ran over a copy of the entries, since each one writes to the list being
    // read. The parent turns on with the third entry, when none is left unselected.
    EXPECT_TRUE(items[0].isSelected);
    // Turning off the middle entry leaves 1 and 3 selected, so the parent must drop its flag
    // without touching them.
    toggleSubItem(items, items[0].children[1].id, a);
    EXPECT_FALSE(items[0].isSelected);
    EXPECT_TRUE(items[0].children[0].isSelected);

    // With children, the children decide, not the item's own flag.
    items[0].isSelected = true;
    // The flags are written directly, not through the toggles, to build a state the toggles would
    // not leave: a selected trace with no selected entry. Sizes, counts and symbol must then all
    // follow the entries.
    for (PrivacySubItem& c : items[0].children)
        c.isSelected = false;
    EXPECT_EQ(items[0].selectedSize(), 0);
    EXPECT_EQ(selectedItemCount(items), 0);
    EXPECT_EQ(selectionSymbol(items[0]).first, QStringLiteral("circle"));

    // Without children, only the item's own flag.
    EXPECT_TRUE(toggleItem(items, items[1].id));
    // Without entries the trace's own size is used, which is 100 here.
    EXPECT_EQ(items[1].selectedSize(), 100);
    EXPECT_EQ(selectionSymbol(items[1]), std::pair(QStringLiteral("checkmark.circle.fill"), true));

    // Unknown ids change nothing.
    const QList<PrivacyItem> before = items;
    // Three ways to miss: an unknown trace, an unknown entry in a known trace, and a known entry
    // under an unknown trace. The last shows that an entry is looked up only inside the trace
    // named with it.
    EXPECT_FALSE(toggleItem(items, QUuid::createUuid()));
    EXPECT_FALSE(toggleSubItem(items, QUuid::createUuid(), a));
    EXPECT_FALSE(toggleSubItem(items, items[0].children[0].id, QUuid::createUuid()));
    // Compares whole lists, so a failed toggle may not leave even a partial change behind.
    EXPECT_EQ(items, before);
}

TEST(PrivacySelection, DuplicateIdsChangeOnlyTheFirstEntry)
{
    QList<PrivacyItem> items;
    items << trace("/h/a", C::tracker, true, {}, false);
    // The copy carries the same id, so both entries match and the toggle has to stop at the first.
    items << items[0];
    toggleItem(items, items[0].id);
    EXPECT_TRUE(items[0].isSelected);
    EXPECT_FALSE(items[1].isSelected);
}

TEST(PrivacyTotals, SafeAdvancedCountsAndSizes)
{
    QList<PrivacyItem> items = sampleList();
    // Balanced leaves out the cookies and the unsafe tracker, so the selected totals below are
    // smaller than the totals of the whole list.
    applySelectionMode(items, PrivacySelectionMode::balanced);
    // Safe: cache (30) + previews (100); the user folder is safe but unselected.
    EXPECT_EQ(safeSelectedSize(items), 130);
    // Advanced: history 100 + prefs 100 + profile 3.
    EXPECT_EQ(advancedSelectedSize(items), 203);
    // A trace with entries counts as its selected entries, one without as 1: cache 2, history 1,
    // preferences 1, profile 2 and previews 1 give 7.
    EXPECT_EQ(selectedItemCount(items), 2 + 1 + 1 + 2 + 1);
    // The same counting without regard to selection, in list order, gives 10; the cookies, the
    // unsafe tracker and the user's folder come in here.
    EXPECT_EQ(totalItemCount(items), 2 + 1 + 1 + 1 + 2 + 1 + 1 + 1);
    // The sum of all eight traces, selected or not: 503 bytes.
    EXPECT_EQ(totalSize(items), 30 + 100 + 30 + 100 + 3 + 100 + 100 + 40);
}

TEST(PrivacyList, GroupsFollowPlainStringOrderAndKeepListOrder)
{
    QList<PrivacyItem> items;
    // Safari appears twice with others between, and Brave in two spellings, to show that equal
    // sources join wherever they stand and that case keeps them apart.
    for (const char* s : {"Safari", "brave", "Brave", "Chrome", "Safari", "Sistema"}) {
        items << trace("/x", C::tracker, true);
        items.last().source = QString::fromLatin1(s);
    }
    const auto groups = groupedBySource(items);
    QStringList order;
    for (const auto& [source, idx] : groups)
        order << source;
    // Capitals sort before small letters in plain string order, so "brave" comes last. A
    // locale-aware sort would put it beside "Brave".
    EXPECT_EQ(order, (QStringList{"Brave", "Chrome", "Safari", "Sistema", "brave"}));
    // A group holds positions in the original list, not copies of the traces: Safari stands at 0
    // and 4. They are valid only while that list keeps its order.
    EXPECT_EQ(groups[2].second, (QList<int>{0, 4}));
}

TEST(PrivacyList, Symbols)
{
    // Words are matched inside the name whatever their case. The order of the checks matters too:
    // a name with both Safari and Chrome gets the Safari symbol.
    const std::pair<const char*, const char*> names[] = {{"Google CHROME data", "globe"}, {"Safari and Chrome", "safari"},
        {"Firefox", "globe.europe.africa"}, {"Messages", "message"}, {"Gmail", "envelope"}, {"Wifi list", "wifi"},
        {"Browsing History", "lock.shield"}};
    for (const auto& [name, symbol] : names)
        EXPECT_EQ(itemSymbol(QString::fromUtf8(name)), QString::fromLatin1(symbol)) << name;

    // A real folder is needed because the folder check looks at the disk and comes before the
    // name's ending: "folder.db" would otherwise be shown as a database.
    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath("folder.db");
    EXPECT_EQ(fileSymbol(tmp.path() + "/folder.db"), "folder");
    // This file does not exist, so its symbol comes from the ending alone, compared without case.
    EXPECT_EQ(fileSymbol(tmp.path() + "/missing.SQLITE"), "cylinder.split.1x2");
    EXPECT_EQ(fileSymbol(tmp.path() + "/x.db"), "cylinder.split.1x2");
    EXPECT_EQ(fileSymbol(tmp.path() + "/Downloads.Plist"), "list.bullet.rectangle");
    EXPECT_EQ(fileSymbol(tmp.path() + "/Cookies"), "doc");
}

// Fault: the safe mode showed the advanced warning when an advanced entry was ticked by hand. The
// safe mode asks nothing, whatever is selected; the other modes warn while anything advanced is
// selected and confirm otherwise.
TEST(PrivacyPrompt, TheSafeModeNeverAsksTheOthersFollowTheSelection)
{
    using P = CleanupPrompt;
    using M = PrivacySelectionMode;
    // The two numbers are the selected sizes of the safe and of the advanced traces. Outside the
    // safe mode any advanced size decides for the warning, even beside a safe one, and with both
    // at zero there is nothing to ask.
    const struct {
        M mode;
        qint64 safe, advanced;
        P expected;
    } cases[] = {
        {M::safe, 10, 0, P::none},
        {M::safe, 10, 5, P::none},
        {M::safe, 0, 5, P::none},
        {M::balanced, 10, 0, P::confirm},
        {M::balanced, 0, 5, P::advancedWarning},
        {M::maximum, 10, 0, P::confirm},
        {M::maximum, 10, 5, P::advancedWarning},
        {M::maximum, 0, 0, P::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleanupPrompt(c.mode, c.safe, c.advanced), c.expected)
            << rawValue(c.mode).toStdString() << " " << c.safe << " " << c.advanced;
}

// The confirmation names only what is selected: cookies only while a cookie trace is selected.
TEST(PrivacyPrompt, TheMessageNamesOnlyWhatIsSelected)
{
    const PrivacyItem cache = trace("/h/cache/Cache", C::tracker, true, {{"/h/cache/Cache/a", 10}});
    const PrivacyItem history = trace("/h/p/History", C::browsingHistory, false);
    const PrivacyItem siteData = trace("/h/p/profile", C::trackingDatabases, false, {{"/h/p/profile/permissions.sqlite", 5}});
    const PrivacyItem cookies = trace("/h/p/Cookies", C::primary, false, {{"/h/p/Cookies", 30}});
    // An unselected cookie trace stands in the first three cases, to show that having cookies in
    // the list is not enough to have them named.
    const PrivacyItem cookiesOff = trace("/h/p/Network/Cookies", C::primary, false, {{"/h/p/Network/Cookies", 30}}, false);
    // The cases climb through three messages: the plain one while nothing advanced is selected,
    // the advanced one without cookies, and the one for a selected cookie trace, which wins over
    // the history beside it.
    const struct {
        const char* name;
        QList<PrivacyItem> items;
        const char* key;
    } cases[] = {
        {"nothing selected", {cookiesOff}, "privacy_cleanup_confirmation_message"},
        {"safe traces only", {cache, cookiesOff}, "privacy_cleanup_confirmation_message"},
        {"history and site data, no cookie", {cache, history, siteData, cookiesOff}, "privacy_advanced_warning_selected_message"},
        {"a cookie trace", {history, cookies}, "privacy_advanced_warning_message"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(confirmationMessageKey(c.items), QString::fromLatin1(c.key)) << c.name;
}

// Fault: "Clean 8.5 MB", then "Space Freed 6.7 MB": the history row counts the whole
// places.sqlite, while only rows inside it go and the file stays. Where a selected entry takes
// records out of a file that stays, the button says what it frees at most.
TEST(PrivacyPrompt, TheCleanButtonSaysUpToWhereRecordsLeaveAFileThatStays)
{
    const PrivacyItem cache = trace("/h/cache/Cache", C::tracker, true, {{"/h/cache/Cache/a", 10}});
    // The only entry has the trace's own path: the database is both the row and what is listed
    // under it, so its full 7300000 bytes are counted.
    PrivacyItem history = trace("/h/p/places.sqlite", C::browsingHistory, false, {{"/h/p/places.sqlite", 7300000}});
    history.action = TraceAction::deleteHistoryRows;
    // The action is set on the entry too, as the entries are what is selected and cleaned when a
    // trace has them.
    history.children[0].action = TraceAction::deleteHistoryRows;
    // Copied after the actions are set, so this trace differs from the selected one by its flags
    // alone. An unselected row deletion must not change the button.
    PrivacyItem historyOff = history;
    historyOff.isSelected = false;
    historyOff.children[0].isSelected = false;
    // This trace has no entries, so the wording has to come from its own flag and action.
    PrivacyItem permissions = trace("/h/c/Default/Preferences", C::sitePermissions, false);
    permissions.action = TraceAction::deleteSitePermissions;
    // A profile's website data: its entries are files that go whole.
    PrivacyItem siteData = trace("/h/p", C::trackingDatabases, false, {{"/h/p/webappsstore.sqlite", 20}});
    siteData.keepsOwnPath = true;
    // One selected record removal is enough for "up to", even when the caches beside it are
    // removed whole.
    const struct {
        const char* name;
        QList<PrivacyItem> items;
        const char* key;
    } cases[] = {
        {"caches only", {cache}, "clean_amount_format"},
        {"website data removed as files", {cache, siteData}, "clean_amount_format"},
        {"the history unselected", {cache, historyOff}, "clean_amount_format"},
        {"the history's rows", {cache, history}, "clean_up_to_amount_format"},
        {"the site permissions' entries", {permissions}, "clean_up_to_amount_format"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleanButtonKey(c.items), QString::fromLatin1(c.key)) << c.name;
}

// The website data of a Firefox profile is one row, named as its category is; what the clean-up
// takes of it is said in the confirmation by the kinds of its selected entries.
TEST(PrivacyPrompt, TheSummaryNamesWhatTheWebsiteDataRowTakes)
{
    const QString p = QStringLiteral("/h/.mozilla/firefox/ab.default");
    // Five entries but four kinds: the web storage database and the site's storage folder count as
    // the same one.
    PrivacyItem data = trace(p, C::trackingDatabases, false,
        {{p + "/webappsstore.sqlite", 10}, {p + "/storage/default/https+++example.com", 20}, {p + "/permissions.sqlite", 5},
            {p + "/formhistory.sqlite", 6}, {p + "/thumbnails", 7}});
    data.name = itemDisplayName(p, C::trackingDatabases);
    data.keepsOwnPath = true;
    data.source = QStringLiteral("Firefox");
    // Builds the expected line from the same localized texts the summary uses, so the test does
    // not depend on the language it runs in.
    const auto parts = [](const QStringList& keys) {
        QStringList names;
        for (const QString& k : keys)
            names << localized(k);
        return sz::format(localized("privacy_trace_parts_format"), localized("privacy_item_tracking_databases"), names.join(", "));
    };
    // The two web storage entries give one name, so each kind is said once, and the line opens
    // with the trace's source.
    EXPECT_EQ(removalSummary({data}),
        QStringList{"Firefox: "
            + parts({"privacy_data_web_storage", "privacy_data_site_permissions", "privacy_data_form_history", "privacy_data_caches"})});
    // Only what is selected is named.
    for (PrivacySubItem& c : data.children)
        c.isSelected = c.path.endsWith("permissions.sqlite") || c.path.contains("storage/");
    // The web storage database is now unselected, yet web storage is still named because the
    // site's folder under storage/ is selected. The kind goes only when its last selected entry
    // does.
    EXPECT_EQ(removalSummary({data}), QStringList{"Firefox: " + parts({"privacy_data_web_storage", "privacy_data_site_permissions"})});
    // An entry the profile's website data does not know names nothing more.
    EXPECT_EQ(firefoxWebsiteDataKind(p, p + "/storage/default/moz-extension+++abc"), std::nullopt);
    // Only a site's own folder is recognised, not something deeper inside it, just as an
    // extension's folder above is not taken for a site's.
    EXPECT_EQ(firefoxWebsiteDataKind(p, p + "/storage/default/https+++example.com/ls"), std::nullopt);
    EXPECT_EQ(firefoxWebsiteDataKind(p, p + "/key4.db"), std::nullopt);
    EXPECT_EQ(firefoxWebsiteDataKind(p, p + "/formhistory.sqlite"), WebsiteDataKind::formHistory);
}

TEST(PrivacyModeBar, ADeeperModeScansAShallowerOneReselects)
{
    using M = PrivacySelectionMode;
    using D = ScanDepth;
    // "last" is the depth of the last scan, empty before the first. Balanced after a safe scan
    // needs a complete one, while balanced after a deep scan already has all it needs and only
    // changes the selection.
    const struct {
        M mode;
        std::optional<D> last;
        std::optional<D> scan;
    } cases[] = {
        {M::safe, std::nullopt, D::safe},
        {M::balanced, std::nullopt, D::complete},
        {M::safe, D::deep, std::nullopt},
        {M::balanced, D::safe, D::complete},
        {M::balanced, D::deep, std::nullopt},
        {M::balanced, D::complete, std::nullopt},
        {M::maximum, D::complete, D::deep},
        {M::maximum, D::safe, D::deep},
        {M::maximum, D::deep, std::nullopt},
    };
    for (const auto& c : cases) {
        const ModeChoice choice = chooseMode(c.mode, c.last);
        EXPECT_EQ(choice.scanDepth, c.scan) << rawValue(c.mode).toStdString();
        // Exactly one of the two happens: a new scan, or a new selection over the traces already
        // found.
        EXPECT_EQ(choice.reselect, !c.scan);
    }
}

TEST(PrivacyRoots, TheInnermostGrantedFolderHoldsAPath)
{
    // The roots are nested and not sorted by length. "/h/a/b/c/file" lies in the first three and
    // the longest is in the middle, so taking the first or the last match would give a wrong
    // folder.
    const QStringList roots = {"/h/a", "/h/a/b/c", "/h/a/b", "/h/ab"};
    EXPECT_EQ(authorizationRoot("/h/a/b/c/file", roots), QStringLiteral("/h/a/b/c"));
    EXPECT_EQ(authorizationRoot("/h/a/b/x", roots), QStringLiteral("/h/a/b"));
    // A granted folder holds itself, not only what is below it.
    EXPECT_EQ(authorizationRoot("/h/a/b", roots), QStringLiteral("/h/a/b"));
    EXPECT_EQ(authorizationRoot("/h/abc/x", roots), std::nullopt); // a name prefix is not a folder
    EXPECT_EQ(authorizationRoot("/h/ab/x", roots), QStringLiteral("/h/ab"));
    // A slash at the end makes no difference to the comparison.
    EXPECT_TRUE(isWithin("/h/a/", "/h/a"));
    // As text this path starts with "/h/a/", but it leads to "/h/b". A bare prefix check would
    // place it inside the granted folder.
    EXPECT_FALSE(isWithin("/h/a/../b", "/h/a"));
}

TEST(PrivacyList, RemoveChildrenKeepsTheOthersInOrder)
{
    PrivacyItem i = trace("/h/a", C::tracker, true, {{"/h/a/1", 1}, {"/h/a/2", 2}, {"/h/a/3", 3}});
    // A path that is not among the entries is skipped and takes nothing off the size: 1 + 2 + 3
    // becomes 4 for the one entry that matched.
    i.removeChildren({"/h/a/2", "/h/elsewhere"});
    ASSERT_EQ(i.children.size(), 2);
    EXPECT_EQ(i.children[0].path, "/h/a/1");
    EXPECT_EQ(i.children[1].path, "/h/a/3");
    // The trace's size drops by what went, so the total the sidebar shows follows the clean-up.
    EXPECT_EQ(i.sizeBytes, 4);
}

// What other tools removed, applied to the traces: the rule is the shared one (at or below, not
// beside); what a trace held is taken from it, and a trace with nothing left leaves.
TEST(PrivacyRemovals, WhatWentLeavesTheTracesAndWhatHeldItIsNamedToMeasureAgain)
{
    const struct {
        const char* name;
        // The kinds reach differently: an entry goes with all below it, contents empties a folder
        // that itself stays, and touched means a file was changed but is still there.
        QList<std::pair<QByteArray, RemovedPaths::Kind>> removed;
        QStringList listed;  // the traces left, by path
        // A trace is measured again when it stays but its size may be out of date: it lost an
        // entry, its file was edited, or something went inside it that it does not list.
        QStringList changed; // those to measure again
        // Losing entry a leaves 30 - 10 = 20. Removals beside the trace or in other traces leave
        // it at 30.
        qint64 cacheBytes;   // the size left of "/h/cache/Cache", -1 when it left
    } cases[] = {
        {"the caches tool took a browser's cache folder", {{"/h/cache", RemovedPaths::Kind::entry}},
            {"/h/p/History", "/h/p/Cookies", "/h/p/Preferences", "/h/p/Profile", "/h/thumbs", "/h/p/tracker", "/h/Work"}, {}, -1},
        {"one entry of a trace", {{"/h/cache/Cache/a", RemovedPaths::Kind::entry}},
            {"/h/cache/Cache", "/h/p/History", "/h/p/Cookies", "/h/p/Preferences", "/h/p/Profile", "/h/thumbs", "/h/p/tracker", "/h/Work"},
            {"/h/cache/Cache"}, 20},
        {"every entry of a trace, its folder kept", {{"/h/cache/Cache", RemovedPaths::Kind::contents}},
            {"/h/p/History", "/h/p/Cookies", "/h/p/Preferences", "/h/p/Profile", "/h/thumbs", "/h/p/tracker", "/h/Work"}, {}, -1},
        {"a name beside a trace's", {{"/h/cache/Cach", RemovedPaths::Kind::entry}, {"/h/p/Cookies-journal", RemovedPaths::Kind::entry}},
            {"/h/cache/Cache", "/h/p/History", "/h/p/Cookies", "/h/p/Preferences", "/h/p/Profile", "/h/thumbs", "/h/p/tracker", "/h/Work"},
            {}, 30},
        {"a trace's own file, edited in place", {{"/h/p/History", RemovedPaths::Kind::touched}},
            {"/h/cache/Cache", "/h/p/History", "/h/p/Cookies", "/h/p/Preferences", "/h/p/Profile", "/h/thumbs", "/h/p/tracker", "/h/Work"},
            {"/h/p/History"}, 30},
        {"something inside a trace without entries", {{"/h/thumbs/large/x.png", RemovedPaths::Kind::entry}},
            {"/h/cache/Cache", "/h/p/History", "/h/p/Cookies", "/h/p/Preferences", "/h/p/Profile", "/h/thumbs", "/h/p/tracker", "/h/Work"},
            {"/h/thumbs"}, 30},
        {"the user's folder's one entry", {{"/h/Work/doc", RemovedPaths::Kind::entry}},
            {"/h/cache/Cache", "/h/p/History", "/h/p/Cookies", "/h/p/Preferences", "/h/p/Profile", "/h/thumbs", "/h/p/tracker"}, {}, 30},
    };
    for (const auto& c : cases) {
        QList<PrivacyItem> items = sampleList();
        RemovedPaths r;
        for (const auto& [p, k] : c.removed)
            r.add(p, k);
        // Filled with ids, not positions, because traces leave the list during the call and
        // positions would shift.
        QSet<QUuid> changed;
        forgetRemoved(items, RemovalMatcher(r), &changed);
        QStringList listed, measured;
        // Stays -1 when the loop does not meet the cache trace, which tells a trace that left from
        // one that is left with 0 bytes.
        qint64 cache = -1;
        for (const PrivacyItem& i : items) {
            listed << i.path;
            // Walking the remaining list puts the changed traces in list order, so they can be
            // compared with the expected paths although the set has no order.
            if (changed.contains(i.id))
                measured << i.path;
            if (i.path == QLatin1String("/h/cache/Cache"))
                cache = i.sizeBytes;
        }
        EXPECT_EQ(listed, c.listed) << c.name;
        EXPECT_EQ(measured, c.changed) << c.name;
        EXPECT_EQ(cache, c.cacheBytes) << c.name;
    }
}

TEST(PrivacyRemovals, ATraceThatLostAnEntryKeepsTheSelectionOfTheOthers)
{
    QList<PrivacyItem> items = sampleList();
    // Entry b is off and a stays on, so the trace's own flag must be off as well: the partial
    // state the toggles would leave.
    items[0].children[1].isSelected = false;
    items[0].isSelected = false;
    RemovedPaths r;
    // Removes the unselected entry. What is left is fully selected, so the trace's flag has to be
    // worked out again and not just kept.
    r.add(QByteArray("/h/cache/Cache/b"));
    // The set of changed traces is optional; a caller that only needs to know whether anything
    // changed passes null.
    EXPECT_TRUE(forgetRemoved(items, RemovalMatcher(r), nullptr));
    ASSERT_EQ(items[0].children.size(), 1);
    EXPECT_TRUE(items[0].isSelected) << "the one entry left is selected, so is the trace";
    // The size of entry a alone, whose selection and 10 bytes came through the removal untouched.
    EXPECT_EQ(items[0].selectedSize(), 10);
    // Nothing listed is touched: no change.
    RemovedPaths elsewhere;
    elsewhere.add(QByteArray("/elsewhere"));
    // The result is false when no trace is affected, so a caller can tell that the list is as it
    // was.
    EXPECT_FALSE(forgetRemoved(items, RemovalMatcher(elsewhere), nullptr));
}
