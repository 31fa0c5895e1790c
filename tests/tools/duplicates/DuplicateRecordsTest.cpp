// The finder's records and the rules over them: the ignore list, the filtered view, the totals,
// the keep rules with their ties, the selection operations and the pruning after a removal.
#include "tools/duplicates/DuplicateRecords.h"

#include "core/Localized.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace sz::duplicates;

namespace {

QDateTime day(int d) { return QDateTime(QDate(2024, 5, d), QTime(12, 0), Qt::UTC); }

DuplicateFileItem item(const QString& name, qint64 size, int createdDay = 1, bool selected = false)
{
    DuplicateFileItem i;
    i.id = QUuid::createUuid();
    i.name = name;
    i.path = QStringLiteral("/h/Downloads/") + name;
    i.sizeBytes = size;
    i.creationDate = day(createdDay);
    i.isSelected = selected;
    return i;
}

DuplicateGroup group(QList<DuplicateFileItem> items)
{
    DuplicateGroup g;
    g.id = QUuid::createUuid();
    g.sizeBytes = items.isEmpty() ? 0 : items.first().sizeBytes;
    g.items = std::move(items);
    return g;
}

QList<bool> flags(const DuplicateGroup& g)
{
    QList<bool> out;
    for (const auto& i : g.items)
        out.append(i.isSelected);
    return out;
}

QStringList firstNames(const QList<DuplicateGroup>& gs)
{
    QStringList out;
    for (const auto& g : gs)
        out.append(g.items.isEmpty() ? QStringLiteral("<empty>") : g.items.first().name);
    return out;
}

} // namespace

TEST(DuplicateRecords, IgnoreListParsing)
{
    const struct {
        const char* setting;
        QStringList expected;
    } cases[] = {
        {"", {}}, {"JPG, png", {"jpg", "png"}}, {"MOV , ,zip", {"mov", "zip"}}, {"\tiso\t,,", {"iso"}},
        {".mp4", {".mp4"}}, // kept as written: matches no extension
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseIgnoredExtensions(QString::fromUtf8(c.setting)), c.expected) << c.setting;
}

TEST(DuplicateRecords, ExtensionsAndTypes)
{
    EXPECT_EQ(lowerExtension(QStringLiteral("IMG_1.HEIC")), QStringLiteral("heic"));
    EXPECT_EQ(lowerExtension(QStringLiteral("archive.tar.gz")), QStringLiteral("gz"));
    EXPECT_EQ(lowerExtension(QStringLiteral("README")), QString());
    EXPECT_EQ(lowerExtension(QStringLiteral("/a.b/README")), QString());

    const struct {
        const char* name;
        const char* type;
        bool matches;
    } cases[] = {
        {"IMG_1.HEIC", "images", true}, {"archive.tar.gz", "archives", true}, {"archive.tar.gz", "documents", false},
        {"clip.webm", "videos", true}, {"song.flac", "audio", true}, {"deck.key", "documents", true}, {"disk.iso", "installers", true},
        {"talk.odp", "documents", true}, {"voice.ogg", "audio", true}, {"scan.tif", "images", true}, {"README", "images", false},
        {"README", "fonts", true}, // a value outside the table shows every group
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesType(group({item(QString::fromUtf8(c.name), 10)}), QString::fromUtf8(c.type)), c.matches) << c.name << " " << c.type;
    EXPECT_FALSE(matchesType(group({}), QStringLiteral("fonts")));
}

TEST(DuplicateRecords, FilteredViewSearchesSortsAndFilters)
{
    EXPECT_TRUE(filteredGroups({}, {}, QStringLiteral("size"), QStringLiteral("all")).isEmpty());

    // The scan's order: wasted bytes, largest first.
    const QList<DuplicateGroup> all = {
        group({item("b1.jpg", 100), item("b2.jpg", 100), item("b3.jpg", 100)}), // wasted 200
        group({item("Banana.jpg", 100), item("x.jpg", 100)}),                   // wasted 100, same size
        group({item("apple.jpg", 50), item("Report.PDF", 50)}),
        group({item("noext", 300), item("noext", 300)}),
    };
    // Size: one copy's size, equal sizes keep the scan's order.
    EXPECT_EQ(firstNames(filteredGroups(all, {}, "size", "all")), QStringList({"noext", "b1.jpg", "Banana.jpg", "apple.jpg"}));
    // Alphabetical, case ignored.
    EXPECT_EQ(firstNames(filteredGroups(all, {}, "alphabetical", "all")), QStringList({"apple.jpg", "b1.jpg", "Banana.jpg", "noext"}));
    // Another value: the scan's order.
    EXPECT_EQ(firstNames(filteredGroups(all, {}, "other", "all")), QStringList({"b1.jpg", "Banana.jpg", "apple.jpg", "noext"}));
    // A search matching only the second item still shows the group, case ignored.
    EXPECT_EQ(firstNames(filteredGroups(all, "report", "size", "all")), QStringList({"apple.jpg"}));
    // Type: the first item decides; no extension matches no type but shows under "all".
    EXPECT_EQ(firstNames(filteredGroups(all, {}, "size", "images")), QStringList({"b1.jpg", "Banana.jpg", "apple.jpg"}));
    EXPECT_EQ(firstNames(filteredGroups(all, {}, "size", "fonts")).size(), 4);
}

TEST(DuplicateRecords, TotalsIgnoreTheFilters)
{
    QList<DuplicateGroup> all = {group({item("a.bin", 5000000), item("b.bin", 5000000, 1, true), item("c.bin", 5000000, 1, true)})};
    EXPECT_EQ(reclaimableBytes(all), 10000000);
    EXPECT_EQ(selectedBytes(all), 10000000);
    EXPECT_EQ(reclaimableBytes({}), 0);
    EXPECT_EQ(selectedBytes({}), 0);
    EXPECT_TRUE(filteredGroups(all, "nothing matches", "size", "images").isEmpty());
    EXPECT_EQ(selectedBytes(all), 10000000); // the view never changes the totals
}

// The selected figure is what a removal takes: a group with every copy selected keeps one.
TEST(DuplicateRecords, SelectedBytesLeaveTheCopyThatStays)
{
    const std::pair<QList<bool>, qint64> cases[] = {
        {{false, false, false}, 0},
        {{false, true, true}, 2000},
        {{true, true, true}, 2000},
        {{true, true}, 1000},
        {{true}, 0},
    };
    for (const auto& [flags, bytes] : cases) {
        QList<DuplicateFileItem> items;
        for (bool f : flags)
            items.append(item(QStringLiteral("x"), 1000, 1, f));
        EXPECT_EQ(selectedBytes({group(items)}), bytes) << flags.size();
    }
}

TEST(DuplicateRecords, KeepRulesAndTies)
{
    // Stored oldest first: 1, 2, 3 May (created 1, 3, 2 May; the scan sorted them).
    const DuplicateGroup dated = group({item("a", 1, 1), item("b", 1, 2), item("c", 1, 3)});
    const DuplicateGroup tied = group({item("a", 1, 4), item("b", 1, 4)});
    const struct {
        const char* rule;
        QList<bool> dated, tied;
    } cases[] = {
        {"off", {false, false, false}, {false, false}},
        {"oldest", {false, true, true}, {false, true}},
        {"newest", {true, true, false}, {true, false}},
    };
    for (const auto& c : cases) {
        QList<DuplicateGroup> gs = {dated, tied};
        applyAutoKeep(gs, QString::fromUtf8(c.rule));
        EXPECT_EQ(flags(gs[0]), c.dated) << c.rule;
        EXPECT_EQ(flags(gs[1]), c.tied) << c.rule;
        // The scan's rule gives the same on items in date order.
        QList<DuplicateFileItem> items = dated.items;
        applyScanKeepRule(items, QString::fromUtf8(c.rule));
        EXPECT_EQ(flags(group(items)), c.dated) << c.rule;
    }
    // Outside the three values: the scan keeps the newest, re-applying leaves the selection.
    QList<DuplicateFileItem> items = dated.items;
    applyScanKeepRule(items, QStringLiteral("biggest"));
    EXPECT_EQ(flags(group(items)), QList<bool>({true, true, false}));
    QList<DuplicateGroup> gs = {group({item("a", 1, 1, true), item("b", 1, 2)})};
    applyAutoKeep(gs, QStringLiteral("biggest"));
    EXPECT_EQ(flags(gs[0]), QList<bool>({true, false}));
    // Re-applying overwrites a hand-made choice.
    applyAutoKeep(gs, QStringLiteral("oldest"));
    EXPECT_EQ(flags(gs[0]), QList<bool>({false, true}));
}

TEST(DuplicateRecords, SelectionOperations)
{
    QList<DuplicateGroup> gs = {group({item("a", 1, 1, true), item("b", 1, 2), item("c", 1, 3)}), group({item("d", 1)})};
    selectAllButFirst(gs);
    EXPECT_EQ(flags(gs[0]), QList<bool>({false, true, true}));
    EXPECT_EQ(flags(gs[1]), QList<bool>({false})); // one item: left alone

    const QUuid b = gs[0].items[1].id;
    EXPECT_TRUE(toggleItemSelection(gs, b));
    EXPECT_EQ(flags(gs[0]), QList<bool>({false, false, true}));
    EXPECT_TRUE(toggleItemSelection(gs, b));
    EXPECT_EQ(flags(gs[0]), QList<bool>({false, true, true}));
    EXPECT_FALSE(toggleItemSelection(gs, QUuid::createUuid())); // an id of an earlier scan

    // Any copy selected: the tap unselects all; none selected: it selects every copy.
    EXPECT_TRUE(toggleGroupSelection(gs, gs[0].id));
    EXPECT_EQ(flags(gs[0]), QList<bool>({false, false, false}));
    EXPECT_TRUE(toggleGroupSelection(gs, gs[0].id));
    EXPECT_EQ(flags(gs[0]), QList<bool>({true, true, true}));

    deselectAll(gs);
    EXPECT_EQ(selectedBytes(gs), 0);
}

TEST(DuplicateRecords, CopyKeptWhenEverythingIsSelected)
{
    const DuplicateGroup g = group({item("a", 1, 2, true), item("b", 1, 1, true), item("c", 1, 3, true), item("d", 1, 3, true)});
    EXPECT_EQ(keptIndexWhenAllSelected(g, QStringLiteral("oldest")), 1);
    EXPECT_EQ(keptIndexWhenAllSelected(g, QStringLiteral("off")), 1);
    EXPECT_EQ(keptIndexWhenAllSelected(g, QStringLiteral("newest")), 3); // the last of equal latest
    EXPECT_EQ(keptIndexWhenAllSelected(group({}), QStringLiteral("off")), -1);
}

TEST(DuplicateRecords, PruningAfterRemoval)
{
    const QList<DuplicateGroup> gs = {
        group({item("a1", 1), item("a2", 1), item("a3", 1)}),
        group({item("b1", 1), item("b2", 1), item("b3", 1), item("b4", 1)}),
        group({item("c1", 1), item("c2", 1)}),
    };
    const QSet<QString> removed = {gs[0].items[1].path, gs[0].items[2].path, gs[1].items[0].path, gs[1].items[2].path};
    const QList<DuplicateGroup> left = pruneRemovedItems(gs, removed);
    ASSERT_EQ(left.size(), 2); // the first group is down to one copy
    EXPECT_EQ(left[0].id, gs[1].id);
    EXPECT_EQ(firstNames({left[0]}), QStringList({"b2"}));
    EXPECT_EQ(left[0].items.size(), 2);
    EXPECT_EQ(left[1].id, gs[2].id);
}

// What another tool removed: the copies at or below it go by the shared rule, matched by the
// bytes the file system spells them with, and a group left with one copy is no group.
TEST(DuplicateRecords, RemovalsOfOtherToolsPruneByTheFileSystemsBytes)
{
    DuplicateFileItem odd = item("caf\uFFFD.jpg", 7);
    odd.nativePath = QByteArrayLiteral("/h/Pictures/caf\xe9.jpg"); // not UTF-8; shown with U+FFFD
    DuplicateFileItem lookalike = item("caf\u00e9.jpg", 7);
    lookalike.path = QStringLiteral("/h/Pictures/caf\u00e9.jpg");
    DuplicateFileItem third = item("x.jpg", 7);
    third.path = QStringLiteral("/h/Pictures/album/x.jpg");
    QList<DuplicateGroup> gs = {
        group({odd, lookalike, third}), group({item("b1", 3), item("b2", 3)}), group({item("c1", 2), item("c2", 2), item("c3", 2)})};
    gs[2].items[2].path = QStringLiteral("/h/Downloads/c-folder/c3");
    gs[2].items[1].path = QStringLiteral("/h/Downloads/c-folder2");

    sz::RemovedPaths r;
    r.add(QByteArrayLiteral("/h/Pictures/caf\xe9.jpg")); // only the copy of exactly that name
    r.add(QStringLiteral("/h/Downloads/b1"));
    r.add(QStringLiteral("/h/Downloads/c-folder")); // a folder: what lies in it, not beside it
    r.add(QStringLiteral("/h/Pictures/album/x.jpg/"), sz::RemovedPaths::Kind::touched);
    QList<DuplicateFileItem> changed;
    const QList<DuplicateGroup> left = pruneRemoved(gs, sz::RemovalMatcher(r), &changed);
    ASSERT_EQ(left.size(), 2) << "a group of one copy is left";
    EXPECT_EQ(left[0].id, gs[0].id);
    ASSERT_EQ(left[0].items.size(), 2);
    EXPECT_EQ(left[0].items[0].id, lookalike.id) << "a name that only reads alike went too";
    EXPECT_EQ(left[1].id, gs[2].id);
    EXPECT_EQ(left[1].items.size(), 2);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0].id, third.id);

    // Ids the check found changed leave the same way.
    const QList<DuplicateGroup> after = pruneItemIds(left, {third.id});
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after[0].id, gs[2].id);
}

TEST(DuplicateRecords, ScreenHelpers)
{
    const struct {
        const char* ext;
        const char* symbol;
    } symbols[] = {{"a.jpg", "photo"}, {"b.HEIC", "photo"}, {"README", "doc"}, {"x.tar", "doc.zipper"}, {"t.csv", "tablecells"},
        {"r.pdf", "doc.text.fill"}, {"d.iso", "shippingbox"}, {"Tool.app", "app"}, {"m.mkv", "film"},
        // Fault: the pictures came from their own short list, so a sound in Ogg got a document's
        // and a bitmap or TIFF picture none of a picture's. They follow the shared MIME database.
        {"song.ogg", "music.note"}, {"scan.tiff", "photo"}, {"old.bmp", "photo"}, {"talk.odp", "doc.richtext"}, {"letter.odt", "doc.text"},
        {"sheet.ods", "tablecells"}, {"setup.deb", "shippingbox"}, {"weights.bin", "doc"}};
    for (const auto& s : symbols)
        EXPECT_EQ(fileTypeSymbol(QString::fromUtf8(s.ext)), QString::fromUtf8(s.symbol)) << s.ext;
    EXPECT_EQ(sortLabelKey("alphabetical"), "sort_alphabetical");
    EXPECT_EQ(sortLabelKey("weird"), "sort_size");
    EXPECT_EQ(typeLabelKey("videos"), "duplicate_filter_videos");
    EXPECT_EQ(typeLabelKey("all"), "duplicate_filter_any_type");
    EXPECT_EQ(typeLabelKey("fonts"), "duplicate_filter_any_type");
    // The fast method groups by name and size: never said to find identical copies.
    EXPECT_EQ(methodTextKeys("fast").subtitle, "duplicate_files_subtitle_fast");
    EXPECT_EQ(methodTextKeys("fast").intro, "duplicate_files_intro_description_fast");
    EXPECT_EQ(methodTextKeys("fast").description, "duplicate_files_fast_method_desc");
    for (const char* precise : {"precise", "anything else"}) {
        EXPECT_EQ(methodTextKeys(precise).subtitle, "duplicate_files_subtitle") << precise;
        EXPECT_EQ(methodTextKeys(precise).intro, "duplicate_files_intro_description") << precise;
        EXPECT_EQ(methodTextKeys(precise).description, "duplicate_files_precise_method_desc") << precise;
    }
    EXPECT_TRUE(sz::localized("duplicate_files_fast_method_desc", sz::AppLanguage::English).contains(QStringLiteral("names and sizes")));
    EXPECT_FALSE(sz::localized("duplicate_files_subtitle_fast", sz::AppLanguage::English).contains(QStringLiteral("identical")));
}

// A pair a removal found different stays apart in every later scan while both are the files that
// were compared; a file that changed since, or a copy of the kept one, is grouped as the scan says.
TEST(DuplicateRecords, APairFoundDifferentIsNoGroupOfALaterScan)
{
    auto file = [](const char* name, quint64 inode, qint64 mtime) {
        DuplicateFileItem i = item(QString::fromUtf8(name), 6000000);
        i.device = 1;
        i.inode = inode;
        i.mtimeNs = mtime;
        return i;
    };
    DifferentContents different;
    EXPECT_TRUE(different.isEmpty());
    different.note(file("report.pdf", 10, 100), file("report.pdf", 20, 200));
    // A later scan's records: fresh ids, the same files.
    const QList<DuplicateGroup> pair = {group({file("report.pdf", 20, 200), file("report.pdf", 10, 100)})};
    EXPECT_TRUE(different.apart(pair).isEmpty()) << "noted in either order";
    // A third file of that name and size: the kept one and it stay a group, the different one leaves.
    const QList<DuplicateGroup> three = {group({file("report.pdf", 10, 100), file("report.pdf", 20, 200), file("report.pdf", 30, 300)})};
    const QList<DuplicateGroup> left = different.apart(three);
    ASSERT_EQ(left.size(), 1);
    ASSERT_EQ(left[0].items.size(), 2);
    EXPECT_EQ(left[0].items[0].inode, 10u);
    EXPECT_EQ(left[0].items[1].inode, 30u);
    // Written since the comparison: it may be a copy now, so the scan's grouping holds.
    const QList<DuplicateGroup> changed = {group({file("report.pdf", 10, 100), file("report.pdf", 20, 999)})};
    EXPECT_EQ(different.apart(changed).size(), 1);
    const QList<DuplicateGroup> other = {group({file("b.jpg", 40, 1), file("b.jpg", 41, 1)})};
    EXPECT_EQ(different.apart(other).size(), 1);
}
