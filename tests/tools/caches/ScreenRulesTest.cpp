// The caches screen's decision rules: presets, the simple mode's figures, the faces, the marks,
// the selection bar, the running-apps prompt and the item menu.
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "support/TestEnvironment.h"
#include "tools/caches/CachesScreenRules.h"

#include <gtest/gtest.h>

namespace sz::caches::screen {
namespace {

using T = CacheCategoryType;
using S = CacheSubcategory;

// The defaults describe a top-level file of the system subcategory. Nesting is not worked out from
// the path here: a test that wants a nested row must pass its level and place the row after its
// folder. The name is the part after the last slash, which the report test below relies on.
CacheItem item(const QString& path, qint64 size, bool selected, S sub = S::system, int level = 0, bool folder = false, int count = 1)
{
    CacheItem i;
    i.path = path;
    i.name = path.section(QLatin1Char('/'), -1);
    i.sizeBytes = size;
    i.isSelected = selected;
    i.subcategory = sub;
    i.level = level;
    i.isDirectory = folder;
    i.itemsCount = count;
    return i;
}

CacheCategory category(T type, QList<CacheItem> items)
{
    CacheCategory c;
    c.type = type;
    c.items = std::move(items);
    return c;
}

TEST(CachesScreenRules, PresetsCoverTheirCategoriesAndNameThemselvesExactly)
{
    // The desktop's thumbnails are a cache of the user's here, as safe as the others.
    const QList<T> safe{T::userCaches, T::quickLook, T::userLogs};
    const QList<T> complete{T::userCaches, T::quickLook, T::userLogs, T::mailAttachments, T::installers};
    // The loop runs over every declared type, so a category added later must stay out of the safe
    // and complete presets, or be entered in these lists on purpose. The deep preset has to cover
    // it without any change here.
    for (T t : allCategoryTypes()) {
        EXPECT_EQ(covers(CleanupPreset::safe, t), safe.contains(t)) << rawValue(t).toStdString();
        EXPECT_EQ(covers(CleanupPreset::complete, t), complete.contains(t)) << rawValue(t).toStdString();
        EXPECT_TRUE(covers(CleanupPreset::deep, t)) << rawValue(t).toStdString();
    }
    // Both mappings must be reversible: a stored preset has to come back as itself, and the depth
    // of a finished scan has to lead back to the preset that asked for it.
    for (CleanupPreset p : allPresets()) {
        EXPECT_EQ(presetFromRawValue(rawValue(p)), p);
        EXPECT_EQ(presetFor(scanDepth(p)), p);
    }
    EXPECT_EQ(scanDepth(CleanupPreset::complete), ScanDepth::complete);
    // The stored word is matched with its case, and an unknown or empty one gives no preset, so
    // the caller has to choose a fallback.
    EXPECT_FALSE(presetFromRawValue(QStringLiteral("Safe")));
    EXPECT_FALSE(presetFromRawValue(QString()));
}

TEST(CachesScreenRules, ChoosingAPresetRescansOnlyWhatTheLastScanDidNotReach)
{
    using P = CleanupPreset;
    // An empty depth stands for no scan done yet.
    const std::optional<ScanDepth> none;
    struct Case {
        P current, chosen;
        std::optional<ScanDepth> last;
        PresetChange expected;
    } cases[] = {
        {P::safe, P::safe, ScanDepth::safe, PresetChange::nothing},
        {P::deep, P::deep, none, PresetChange::nothing},
        {P::safe, P::deep, ScanDepth::safe, PresetChange::rescan},
        {P::safe, P::complete, none, PresetChange::rescan},
        {P::complete, P::deep, ScanDepth::complete, PresetChange::rescan},
        {P::deep, P::safe, ScanDepth::deep, PresetChange::reselect},
        {P::safe, P::complete, ScanDepth::deep, PresetChange::reselect},
        {P::complete, P::safe, ScanDepth::safe, PresetChange::reselect},
    };
    for (const Case& c : cases)
        EXPECT_EQ(presetChange(c.current, c.chosen, c.last), c.expected)
            << rawValue(c.current).toStdString() << " -> " << rawValue(c.chosen).toStdString();
}

TEST(CachesScreenRules, AChipTellsItsMessageOnceScannedAndOffersAScanInTheUsersLanguage)
{
    sz::test::ScopedDefaults shared;
    for (const char* lang : {"en", "de"}) {
        // The language has to be set before the texts are looked up, since the expected wording
        // and the tooltip both come from the language in force at that moment.
        shared->setString(QStringLiteral("appLanguage"), QString::fromLatin1(lang));
        const QString offer = localized("cache_preset_scan_tooltip_format");
        // Before any scan every chip offers its scan.
        for (CleanupPreset p : allPresets())
            EXPECT_EQ(presetChipTooltip(p, std::nullopt), format(offer, localized(titleKey(p)).toLower())) << lang;
        EXPECT_EQ(presetChipTooltip(CleanupPreset::safe, ScanDepth::safe), localized("cache_preset_safe_message")) << lang;
        // A safe scan does not reach the complete preset, so its chip still offers a scan. After a
        // deep scan, which reaches further than complete, the same chip shows its message.
        EXPECT_EQ(presetChipTooltip(CleanupPreset::complete, ScanDepth::safe), format(offer, localized("cache_preset_complete").toLower()))
            << lang;
        EXPECT_EQ(presetChipTooltip(CleanupPreset::complete, ScanDepth::deep), localized("cache_preset_complete_message")) << lang;
        // Never the Portuguese wording outside Portuguese.
        EXPECT_FALSE(presetChipTooltip(CleanupPreset::deep, std::nullopt).contains(QStringLiteral("varredura"))) << lang;
    }
    shared->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    // The whole sentence is compared in two languages because the word order differs: the preset's
    // name stands inside the English offer and at the end of the German one. A text glued together
    // from parts would break one of them.
    EXPECT_EQ(presetChipTooltip(CleanupPreset::deep, std::nullopt), QStringLiteral("Run a deep scan"));
    shared->setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
    EXPECT_EQ(presetChipTooltip(CleanupPreset::deep, std::nullopt), QStringLiteral("Scan ausführen: tief"));
}

TEST(CachesScreenRules, TheSimpleModeShowsCoveredCategoriesAndCountsNestedSelectionsOnce)
{
    const QString c = QStringLiteral("/h/.cache");
    // A selected folder with a selected row inside it (100 + 300), and a browser cache of 200.
    const QList<CacheCategory> shown = {
        category(T::userCaches,
            {item(c + "/app", 400, true, S::system, 0, true, 4), item(c + "/app/big", 300, true, S::system, 1),
                item(c + "/mozilla", 200, true, S::browsers)}),
        category(T::developer, {item(c + "/cargo", 900, true, S::developer)}),
        // Nothing at the top level: not shown in the simple mode.
        category(T::userLogs, {item(c + "/empty", 0, false, S::system, 0, false, 0)}),
    };
    // The developer category is left out because the safe preset does not cover it, and the logs
    // because their single entry is empty. Under the deep preset the developer category joins, and
    // the logs still stay away.
    const QList<CacheCategory> safe = presetCategories(shown, CleanupPreset::safe);
    ASSERT_EQ(safe.size(), 1);
    EXPECT_EQ(safe[0].type, T::userCaches);
    EXPECT_EQ(presetCategories(shown, CleanupPreset::deep).size(), 2);

    const qint64 total = presetTotalBytes(safe);
    EXPECT_EQ(total, 600); // the row inside the folder adds nothing
    // The folder stands for its 4 items and the browser cache for 1. The selected row inside the
    // folder is already among the 4 and is not added again.
    EXPECT_EQ(presetSelectedCount(safe), 5);

    // The segments count each selected path once, as the total does, and fill the circle.
    const QList<AccumulationSegment> segments = accumulationSegments(safe, total);
    // There is one segment for each subcategory with a selection, and each begins where the one
    // before it ends: 400 of 600 bytes fill the ring up to two thirds, and the remaining 200 take
    // it to exactly 1.
    ASSERT_EQ(segments.size(), 2);
    EXPECT_EQ(segments[0].title, localizedName(S::system));
    EXPECT_EQ(segments[0].size, 400);
    EXPECT_EQ(segments[0].count, 4);
    EXPECT_DOUBLE_EQ(segments[0].from, 0.0);
    EXPECT_DOUBLE_EQ(segments[0].to, 400.0 / 600.0);
    EXPECT_EQ(segments[0].color, segmentColor(0));
    EXPECT_EQ(segments[1].size, 200);
    EXPECT_DOUBLE_EQ(segments[1].from, 400.0 / 600.0);
    EXPECT_DOUBLE_EQ(segments[1].to, 1.0);
    EXPECT_EQ(segments[1].color, segmentColor(1));
    // A total of zero gives no segments, which also avoids dividing by it.
    EXPECT_TRUE(accumulationSegments(safe, 0).isEmpty());
    // The colours repeat, so a ring with more segments than colours still gets a valid one for
    // each index.
    EXPECT_EQ(segmentColor(11), segmentColor(0));
}

// Fault: after a Deep scan the legend's shares, each cut toward zero, added up to 99%. The points
// the cuts leave go to the largest remainders, so shares that make up the ring read 100%.
TEST(CachesScreenRules, TheLegendSharesAddUpToAHundred)
{
    // In the four parts the exact shares are about 78.49, 15.05, 5.42 and 1.03. Cut, they add up
    // to 99, and the missing point goes to the first because .49 is the largest remainder. With
    // three equal thirds the remainders tie and the first part gets the point. Two parts of 1 out
    // of 3 do not make up the total, so nothing is handed out and they stay at 33. A zero total
    // gives 0 for each part.
    const struct {
        const char* what;
        QList<qint64> sizes;
        qint64 total;
        QList<int> percents;
    } cases[] = {
        {"three thirds", {1, 1, 1}, 3, {34, 33, 33}},
        {"a third and two", {2, 1}, 3, {67, 33}},
        {"four parts", {7'300'000, 1'400'000, 504'000, 96'000}, 9'300'000, {79, 15, 5, 1}},
        {"exact shares", {1, 1, 2}, 4, {25, 25, 50}},
        {"a tiny part beside a large one", {999'999, 1}, 1'000'000, {100, 0}},
        {"parts short of the total stay cut", {1, 1}, 3, {33, 33}},
        {"no total", {5}, 0, {0}},
        {"no segments", {}, 10, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(legendPercents(c.sizes, c.total), c.percents) << c.what;
    }
}

// Fault: after a Deep scan and then Safe, the legend read "Browsers 164% • 60 items • 12 MB"
// against a ring of 7.3 MB: the browser's cache folder and the cache folder inside it, both
// selected, were each added to the segment. A path inside another selected one counts once, in
// the same category or in another.
TEST(CachesScreenRules, TheRingAndItsLegendCountANestedSelectedRowOnce)
{
    // The inner cache folder is 4.7 MB of the browser folder's 7.3 MB, so the true sum is 7.3 plus
    // 0.7, which is 8 MB. Adding both rows would give 12.7 MB.
    const QString chrome = QStringLiteral("/h/.cache/google-chrome");
    const QList<CacheCategory> sameCategory = {
        category(T::userCaches,
            {item(chrome, 7'300'000, true, S::browsers, 0, true, 40),
                item(chrome + "/Default/Cache", 4'700'000, true, S::browsers, 1, true, 20),
                item(QStringLiteral("/h/.cache/fontconfig"), 700'000, true, S::system)}),
    };
    // The same paths, with the inner folder now at level 0 in another category. Levels cannot show
    // the nesting here, so it must be found from the paths, across categories.
    const QList<CacheCategory> acrossCategories = {
        category(T::userCaches,
            {item(chrome, 7'300'000, true, S::browsers, 0, true, 40), item(QStringLiteral("/h/.cache/fontconfig"), 700'000, true, S::system)}),
        category(T::developer, {item(chrome + "/Default/Cache", 4'700'000, true, S::browsers, 0, true, 20)}),
    };
    for (const auto* shown : {&sameCategory, &acrossCategories}) {
        const qint64 total = presetTotalBytes(*shown);
        EXPECT_EQ(total, 8'000'000);
        const QList<AccumulationSegment> segments = accumulationSegments(*shown, total);
        ASSERT_EQ(segments.size(), 2);
        EXPECT_EQ(segments[0].title, localizedName(S::browsers));
        EXPECT_EQ(segments[0].size, 7'300'000);
        EXPECT_EQ(segments[0].count, 40);
        // The shares are 91.25 and 8.75. Cut to 91 and 8 they leave one point, which goes to the
        // second because its remainder is larger.
        EXPECT_EQ(legendPercents({segments[0].size, segments[1].size}, total), (QList<int>{91, 9}));
        EXPECT_EQ(segments[1].size, 700'000);
        EXPECT_DOUBLE_EQ(segments[1].to, 1.0);
        qint64 sum = 0;
        for (const AccumulationSegment& seg : segments)
            sum += seg.size;
        // The segments and the total are worked out by separate functions, and the ring closes
        // only if both leave out the same nested rows.
        EXPECT_EQ(sum, total);
    }
}

TEST(CachesScreenRules, TheLegendLineAndTheCleanButtonsSayTheAmount)
{
    sz::test::ScopedDefaults shared;
    shared->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    // Sizes count in thousands here: 1572864 bytes are 1.57 million, shown as 1.6 MB, where units
    // of 1024 would give 1.5.
    EXPECT_EQ(legendDetail(25, 12, 1572864), QStringLiteral("25% \u2022 12 items \u2022 1.6 MB"));
    EXPECT_EQ(cleanButtonText(1'500'000'000), QStringLiteral("Clean 1.5GB"));
    // The zero is a phrase of words, kept whole in every language.
    for (const char* lang : {"en", "de", "fr"}) {
        shared->setString(QStringLiteral("appLanguage"), QString::fromLatin1(lang));
        EXPECT_EQ(cleanButtonText(0), format(localized("clean_amount_format"), localized("byte_count_zero"))) << lang;
    }
    shared->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    EXPECT_EQ(cleanButtonText(0), QStringLiteral("Clean Zero KB"));
    // This button writes the amount with a space before the unit, while cleanButtonText above
    // writes it without one. The two must not be exchanged.
    EXPECT_EQ(presetCleanButtonText(1'500'000'000), QStringLiteral("Clean 1.5 GB"));
    EXPECT_EQ(presetCleanButtonText(0), format(localized("clean_amount_format"), formatByteCount(0, false)));

    // Cleaning needs an amount above zero, and the second flag blocks it whatever the amount is.
    EXPECT_FALSE(presetCleanEnabled(0, false));
    EXPECT_TRUE(presetCleanEnabled(1, false));
    EXPECT_FALSE(presetCleanEnabled(3, true));
    EXPECT_TRUE(advancedModeButtonEnabled(false));
    EXPECT_FALSE(advancedModeButtonEnabled(true));
}

TEST(CachesScreenRules, TheContentAreaFollowsTheQueueAndTheManager)
{
    using C = ContentState;
    // The order of precedence is scanning, then waiting, then the results. The advanced flag
    // matters just when there are categories to show: without any, the area is empty in the
    // advanced mode too.
    struct Case {
        bool queued, scanning, hasCategories, advanced;
        C expected;
    } cases[] = {
        {true, false, true, true, C::waiting},
        {true, true, false, false, C::scanning}, // the running scan wins over the queue's listing
        {false, true, true, true, C::scanning},
        {false, false, true, true, C::advanced},
        {false, false, true, false, C::simple},
        {false, false, false, true, C::empty},
    };
    for (const Case& c : cases)
        EXPECT_EQ(contentState(c.queued, c.scanning, c.hasCategories, c.advanced), c.expected) << rawValue(c.expected).toStdString();
    // An unfinished scan is reported before unread places, as the last check with both flags set
    // shows. The clean message is left for the case where neither applies.
    EXPECT_EQ(emptyState(true), EmptyState::incompleteScan);
    EXPECT_EQ(emptyState(false), EmptyState::allClean);
    // A place the scan could not read: nothing found is not clean.
    EXPECT_EQ(emptyState(false, true), EmptyState::unreadPlaces);
    EXPECT_EQ(emptyState(true, true), EmptyState::incompleteScan);

    // An empty list is looked at again whenever the tool shows; a list with results is not.
    EXPECT_TRUE(appearanceStartsScan(false, false, false));
    // Any one of the three conditions is enough to hold back the scan, so each is set alone.
    EXPECT_FALSE(appearanceStartsScan(true, false, false));
    EXPECT_FALSE(appearanceStartsScan(false, true, false));
    EXPECT_FALSE(appearanceStartsScan(false, false, true));
}

TEST(CachesScreenRules, MarksOfRowsAndCardsWithNestedRows)
{
    // The nested rows of a folder are the rows that follow it with a higher level, so the order of
    // each list is part of the case. A folder is fully marked when it and its nested rows are
    // selected, partly when just some of them are, and not at all when none is.
    const QString p = QStringLiteral("/h/.cache");
    struct Case {
        const char* name;
        QList<CacheItem> items;
        QList<Mark> marks;
        Mark header;
    } cases[] = {
        {"all selected", {item(p + "/a", 1, true), item(p + "/b", 1, true)}, {Mark::selected, Mark::selected}, Mark::selected},
        {"one left out", {item(p + "/a", 1, true), item(p + "/b", 1, false)}, {Mark::selected, Mark::none}, Mark::partial},
        {"nothing selected", {item(p + "/a", 1, false), item(p + "/b", 1, false)}, {Mark::none, Mark::none}, Mark::none},
        {"only a nested row under an unselected folder",
            {item(p + "/f", 2, false, S::system, 0, true), item(p + "/f/x", 1, true, S::system, 1), item(p + "/f/y", 1, false, S::system, 1)},
            {Mark::partial, Mark::selected, Mark::none}, Mark::partial},
        {"a selected folder whose rows are not", {item(p + "/f", 2, true, S::system, 0, true), item(p + "/f/x", 1, false, S::system, 1)},
            {Mark::partial, Mark::none}, Mark::partial},
        {"a folder and all its rows",
            {item(p + "/f", 2, true, S::system, 0, true), item(p + "/f/x", 1, true, S::system, 1), item(p + "/g", 1, true)},
            {Mark::selected, Mark::selected, Mark::selected}, Mark::selected},
        // A file row has no nested rows, whatever follows it.
        {"rows after a file", {item(p + "/a", 1, true), item(p + "/a2", 1, false, S::system, 1)}, {Mark::selected, Mark::none}, Mark::partial},
        // The nested run of a deeper folder ends at the first row at its level or above.
        {"two levels",
            {item(p + "/f", 3, false, S::system, 0, true), item(p + "/f/g", 2, true, S::system, 1, true),
                item(p + "/f/g/z", 1, true, S::system, 2), item(p + "/f/h", 1, false, S::system, 1), item(p + "/k", 1, false)},
            {Mark::partial, Mark::selected, Mark::selected, Mark::none, Mark::none}, Mark::partial},
        {"no items", {}, {}, Mark::none},
    };
    for (const Case& c : cases) {
        // The marks are computed in two ways, for the whole list at once and for a single row.
        // Both must agree at every row, or a card would look different depending on which one
        // draws it.
        const RowMarks m = rowMarks(c.items);
        EXPECT_EQ(m.marks, c.marks) << c.name;
        for (int k = 0; k < c.items.size(); ++k) {
            EXPECT_EQ(itemMark(c.items, k), c.marks[k]) << c.name << " row " << k;
            // This answer is wider than the mark: it is true as soon as the row itself or anything
            // nested in it is selected.
            EXPECT_EQ(m.selectedWithin[k], itemOrNestedSelected(c.items, k)) << c.name << " row " << k;
        }
        // The header sums up the whole card, so one row left out is enough to make it partial.
        EXPECT_EQ(headerMark(categoryTriState(c.items)), c.header) << c.name;
    }
    // Both flags set: the full check mark wins.
    EXPECT_EQ(headerMark(TriState{true, true}), Mark::selected);
    EXPECT_EQ(symbolName(Mark::partial), QStringLiteral("minus.circle.fill"));
}

TEST(CachesScreenRules, TheCardHeaderSumsUpRiskAndSubcategories)
{
    sz::test::ScopedDefaults shared;
    shared->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    CacheItem safe = item(QStringLiteral("/a"), 1, true, S::system);
    CacheItem attention = item(QStringLiteral("/b"), 1, true, S::browsers);
    attention.risk = CleanupRisk::attention;
    CacheItem locked = item(QStringLiteral("/c"), 1, true, S::system);
    locked.risk = CleanupRisk::protectedRisk;
    // The highest risk among the items decides, wherever it stands in the list: the protected item
    // in the middle outranks the attention item after it. A card without items counts as safe.
    EXPECT_EQ(categoryRisk({safe, attention}), CleanupRisk::attention);
    EXPECT_EQ(categoryRisk({safe, locked, attention}), CleanupRisk::protectedRisk);
    EXPECT_EQ(categoryRisk({}), CleanupRisk::safe);
    // Two of the three items belong to the system subcategory, yet it is named once. The order
    // does not follow the items either, as the first of them is a system one.
    EXPECT_EQ(subcategorySummary({safe, attention, locked}), QStringLiteral("Browsers \u2022 System"));
    EXPECT_EQ(subcategorySummary({}), QString());
}

TEST(CachesScreenRules, TheSelectionBarAndItsCleanButton)
{
    // The bytes decide whether there is a selection, not the number of chosen entries. Zero bytes
    // therefore give an inactive button even with a protected item selected, and one byte is
    // enough to enable it.
    struct Case {
        qint64 bytes;
        bool cleaning, protectedSelected;
        bool hasSelection, disabled;
        CleanFill fill;
    } cases[] = {
        {0, false, false, false, true, CleanFill::inactive},
        // A selection of empty entries counts, but there is nothing to clean.
        {0, false, true, false, true, CleanFill::inactive},
        {1, false, false, true, false, CleanFill::green},
        {5000, false, true, true, false, CleanFill::permission},
        {5000, true, false, true, true, CleanFill::green},
    };
    // The fill does not simply follow the disabled flag: while cleaning runs the button is
    // disabled but keeps its green, so the inactive look is kept for having nothing to clean.
    for (const Case& c : cases) {
        const SelectionBar b = selectionBar(c.bytes, c.cleaning, c.protectedSelected);
        EXPECT_EQ(b.hasSelection, c.hasSelection) << c.bytes;
        EXPECT_EQ(b.disabled, c.disabled) << c.bytes;
        EXPECT_EQ(cleanButtonFill(b), c.fill) << c.bytes;
    }
    // A protected item matters just when it is selected. The second check puts it in the last
    // category, so the search must go on past a category that has none.
    CacheItem locked = item(QStringLiteral("/c"), 1, false);
    locked.isProtected = true;
    EXPECT_FALSE(anySelectedProtected({category(T::systemCaches, {locked})}));
    locked.isSelected = true;
    EXPECT_TRUE(anySelectedProtected({category(T::userCaches, {item(QStringLiteral("/a"), 1, true)}), category(T::systemCaches, {locked})}));
}

TEST(CachesScreenRules, ThePromptOpensOncePerSetOfRunningApplications)
{
    const QStringList ab{QStringLiteral("A"), QStringLiteral("B")};
    EXPECT_EQ(runningAppsSignature(ab), QStringLiteral("A|B"));
    // The signature returned by one check is meant to be passed as the last one to the next. With
    // A stored and A and B running the signatures differ, so the prompt opens again. When nothing
    // runs the stored value is emptied, so the same applications prompt anew if they come back.
    // Before a scan nothing is asked or remembered.
    struct Case {
        const char* name;
        bool hasScanned;
        QStringList names;
        QString last;
        bool prompt;
        QString signature;
    } cases[] = {
        {"first finding", true, ab, QString(), true, QStringLiteral("A|B")},
        {"the same set again", true, ab, QStringLiteral("A|B"), false, QStringLiteral("A|B")},
        {"a set that grew", true, ab, QStringLiteral("A"), true, QStringLiteral("A|B")},
        {"nothing runs: forgotten", true, {}, QStringLiteral("A|B"), false, QString()},
        {"no scan done", false, ab, QString(), false, QString()},
    };
    for (const Case& c : cases) {
        const RunningAppsCheck r = runningAppsCheck(c.hasScanned, c.names, c.last);
        EXPECT_EQ(r.showPrompt, c.prompt) << c.name;
        EXPECT_EQ(r.signature, c.signature) << c.name;
    }
}

TEST(CachesScreenRules, AnItemMovesToEveryOtherCategoryAndReportsItsHolder)
{
    // Fault: the move menu offered Mail's downloads, Messages' attachments and the phone and Time
    // Machine backups, which this system has no place of (and the backups' title was cut).
    const QList<T> without = {T::mailAttachments, T::messageAttachments, T::backups};
    // A category without a place here is also tried as the item's own one. It still gets the full
    // list of targets, so an item that ended up there can be moved out.
    for (T own : allCategoryTypes()) {
        const QList<T> targets = moveTargets(own);
        EXPECT_FALSE(targets.contains(own));
        // In declaration order, with only the categories this system has.
        QList<T> expected = allCategoryTypes();
        expected.removeAll(own);
        for (T none : without)
            expected.removeAll(none);
        EXPECT_EQ(targets, expected);
    }
    // The menu and this function must follow the same rule, so the function is checked against the
    // same three exceptions.
    for (T t : allCategoryTypes())
        EXPECT_EQ(hasPlaceHere(t), !without.contains(t)) << rawValue(t).toStdString();
    // Nothing is running, so the report takes the item's own name, the last part of its path. Once
    // a running application is known, its name goes before that.
    CacheItem i = item(QStringLiteral("/h/.cache/mozilla"), 10, false, S::browsers);
    ReportTarget r = reportTargetFor(i);
    EXPECT_EQ(r.appName, QStringLiteral("mozilla"));
    EXPECT_EQ(r.path, i.path);
    EXPECT_EQ(r.caution, QStringLiteral("caution"));
    EXPECT_TRUE(r.description.isEmpty());
    i.runningAppName = QStringLiteral("Firefox");
    EXPECT_EQ(reportTargetFor(i).appName, QStringLiteral("Firefox"));
}

TEST(CachesScreenRules, DropdownChoicesAreWholeNumbersAndFiltersKeepTheirStoredWords)
{
    // Digits alone are accepted. A sign, a leading space, a decimal point, an exponent or empty
    // text gives no value instead of a number read in part.
    EXPECT_EQ(parseWholeNumber(QStringLiteral("60")), 60);
    for (const char* bad : {"", "6.5", "-3", " 7", "x", "1e3"})
        EXPECT_FALSE(parseWholeNumber(QString::fromLatin1(bad))) << bad;

    sz::test::ScopedDefaults shared;
    // German is set to show which words follow the language and which do not: the stored words
    // stay as they are, and their labels are translated.
    shared->setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
    const QStringList sub = subcategoryOptions();
    // Every subcategory but the backups, which no place here holds.
    ASSERT_EQ(sub.size(), 10);
    EXPECT_EQ(sub[0], QStringLiteral("Todos"));
    EXPECT_EQ(sub[1], localizedName(S::browsers));
    EXPECT_FALSE(sub.contains(localizedName(S::backups)));
    EXPECT_TRUE(sub.contains(localizedName(S::mail)));
    EXPECT_EQ(subcategoryOptionLabel(QStringLiteral("Todos")), localized("cache_all_subcategories"));
    // A subcategory is offered under its translated name already, so its label is the same text.
    // Just the entry for everything needs a translation.
    EXPECT_EQ(subcategoryOptionLabel(sub[6]), sub[6]);
    EXPECT_EQ(sortOptions(), (QStringList{QStringLiteral("Tamanho"), QStringLiteral("Ordem Alfabética")}));
    EXPECT_EQ(sortOptionLabel(QStringLiteral("Ordem Alfabética")), localized("sort_alphabetical"));
    // An unknown word is shown unchanged, so an unexpected stored value does not leave the
    // dropdown blank.
    EXPECT_EQ(sortOptionLabel(QStringLiteral("Other")), QStringLiteral("Other"));
}

} // namespace
} // namespace sz::caches::screen
