// The screen's list rules: the category filter, the search, the three sorts and their ties,
// the duplicate groups, the select-all control, and the rows the list shows.
#include "tools/shares/NetworkResultsModel.h"
#include "tools/shares/NetworkScannerManager.h"

#include "core/Localized.h"
#include "platform/Defaults.h"
#include "platform/SettingsKeys.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace sz;
using namespace sz::shares;

namespace {

// Gives every item the same identity and modification time, so the path, size, category and group
// are what tell two items apart in these tests. The group is set afterwards because the makeItem
// call takes none.
NetworkFileItem item(const QString& path, qint64 size, NetworkFileCategory c, std::optional<QUuid> group = std::nullopt)
{
    NetworkFileItem i = makeItem(path, size, c, QStringLiteral("1:1"), 1);
    i.duplicateGroupID = group;
    return i;
}

// Keeps the order of the list, so one comparison with a list of names checks both which items came
// back and how they are sorted.
QStringList names(const QList<NetworkFileItem>& list)
{
    QStringList out;
    for (const NetworkFileItem& i : list)
        out << i.name;
    return out;
}

} // namespace

// filterAndSort is static and works on a plain list, so no model or manager is built here.
TEST(ShareResults, FiltersSearchesAndSorts)
{
    using C = NetworkFileCategory;
    // The sizes 500 and 300 are distinct and the other four items are all 10. By size the result
    // is therefore 500, 300 and then the four tens exactly in the order written here, which pins
    // the tie rule as well.
    const QList<NetworkFileItem> items = {
        item(QStringLiteral("/s/Photos/b.iso"), 300, C::large),
        item(QStringLiteral("/s/x/.DS_Store"), 10, C::junk),
        item(QStringLiteral("/s/Photos/a.jpg"), 10, C::duplicates),
        item(QStringLiteral("/s/y/Thumbs.db"), 10, C::compatibilityMetadata),
        item(QStringLiteral("/s/.Trashes"), 500, C::trash),
        item(QStringLiteral("/s/z/B.txt"), 10, C::junk),
    };
    // "all", no search, by size: largest first, equal sizes in the manager's order.
    EXPECT_EQ(names(NetworkResultsModel::filterAndSort(items, QStringLiteral("all"), {}, QStringLiteral("size"))),
        (QStringList{QStringLiteral(".Trashes"), QStringLiteral("b.iso"), QStringLiteral(".DS_Store"), QStringLiteral("a.jpg"),
            QStringLiteral("Thumbs.db"), QStringLiteral("B.txt")}));
    // Any other sort value, the empty one too, sorts by size.
    EXPECT_EQ(NetworkResultsModel::filterAndSort(items, QStringLiteral("all"), {}, QString()).first().name, QStringLiteral(".Trashes"));
    // The filter is compared with the category's own identifier, not with its title in the current
    // language.
    EXPECT_EQ(names(NetworkResultsModel::filterAndSort(items, QStringLiteral("trash"), {}, QStringLiteral("size"))),
        QStringList{QStringLiteral(".Trashes")});
    // An unknown filter gives an empty list, unlike an unknown sort, which falls back to size. The
    // match is also case-sensitive: "junk" finds two items further down, "Junk" finds none.
    for (const char* none : {"cross_platform", "Junk", "JUNK", "anything"})
        EXPECT_TRUE(NetworkResultsModel::filterAndSort(items, QString::fromLatin1(none), {}, QStringLiteral("size")).isEmpty()) << none;
    // The trimmed text, in the name or else the path, case-insensitive.
    EXPECT_EQ(
        names(NetworkResultsModel::filterAndSort(items, QStringLiteral("all"), QStringLiteral("  ds_store \n"), QStringLiteral("size"))),
        QStringList{QStringLiteral(".DS_Store")});
    // No file name contains "photos". The two hits, b.iso and a.jpg, come from their folder
    // "Photos", which shows both the fallback to the path and the ignored case.
    EXPECT_EQ(NetworkResultsModel::filterAndSort(items, QStringLiteral("all"), QStringLiteral("photos"), QStringLiteral("size")).size(), 2);
    // Blanks trim to an empty text, which counts as no search and keeps all six items.
    EXPECT_EQ(NetworkResultsModel::filterAndSort(items, QStringLiteral("all"), QStringLiteral("   "), QStringLiteral("size")).size(),
        items.size());
    // By name, case-insensitive.
    EXPECT_EQ(names(NetworkResultsModel::filterAndSort(items, QStringLiteral("junk"), {}, QStringLiteral("name"))),
        (QStringList{QStringLiteral(".DS_Store"), QStringLiteral("B.txt")}));
    // By type: the category titles of the language, then the name.
    const QList<NetworkFileItem> typed = NetworkResultsModel::filterAndSort(items, QStringLiteral("all"), {}, QStringLiteral("type"));
    // The expected order is worked out from the titles of whatever language is in force, so this
    // part holds in any language.
    QStringList titles;
    for (const NetworkFileItem& i : typed)
        titles << localized(categoryTitleKey(i.category));
    QStringList sorted = titles;
    // A list already in order comes through a stable sort unchanged, so titles equal to their
    // sorted copy were in order to begin with.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(titles, sorted);
    // The two junk items stand at positions 1 and 5 of the input. Sharing a title, they must
    // become neighbours, with ".DS_Store" before "B.txt".
    const qsizetype junkAt = names(typed).indexOf(QStringLiteral(".DS_Store"));
    EXPECT_EQ(typed.at(junkAt + 1).name, QStringLiteral("B.txt")); // same category: by name
}

TEST(ShareResults, RowsGroupsAndSelectAll)
{
    QTemporaryDir tmp;
    // Declared before the manager, which is given a pointer to it through the services, so it is
    // destroyed after the manager.
    Defaults defaults(tmp.filePath(QStringLiteral("d.json")));
    NetworkServices s;
    s.defaults = &defaults;
    NetworkScannerManager m(s);
    using C = NetworkFileCategory;
    const QUuid g1 = QUuid::createUuid(), g2 = QUuid::createUuid();
    // The groups hold 200 bytes in two items (g1), 600 in three (g2) and 50 in the lone one, so g2
    // comes first and the lone item last.
    m.setItems({item(QStringLiteral("/s/junk"), 5, C::junk), item(QStringLiteral("/s/big"), 900, C::large),
        item(QStringLiteral("/s/d1"), 100, C::duplicates, g1), item(QStringLiteral("/s/d2"), 100, C::duplicates, g1),
        item(QStringLiteral("/s/e1"), 200, C::duplicates, g2), item(QStringLiteral("/s/e2"), 200, C::duplicates, g2),
        item(QStringLiteral("/s/e3"), 200, C::duplicates, g2), item(QStringLiteral("/s/lone"), 50, C::duplicates)});
    NetworkResultsModel model;
    model.setManager(&m);
    const auto groups = model.duplicateGroups();
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].size(), 3); // largest first
    EXPECT_EQ(groups[2].size(), 1); // no group id: a group of its own

    // Reads the rows afresh on each call, so it shows the model as the latest setter left it.
    auto kinds = [&] {
        QStringList k;
        for (int r = 0; r < model.rowCount(); ++r)
            k << model.data(model.index(r), NetworkResultsModel::KindRole).toString();
        return k;
    };
    // The duplicates card starts folded: its header is listed, but none of its six items. The two
    // "item" rows are the junk and the large file.
    EXPECT_EQ(
        kinds(), (QStringList{QStringLiteral("selectAll"), QStringLiteral("item"), QStringLiteral("item"), QStringLiteral("cardHeader")}));
    model.setDuplicatesExpanded(true);
    // The 4 rows from before, 3 group headings (the lone item gets one too) and 6 duplicates make
    // 13.
    EXPECT_EQ(model.rowCount(), 4 + 3 + 6);

    // Select all takes the listed regular findings only; a hidden one keeps its selection.
    m.toggleSelection(m.items()[2].id.toString()); // a duplicate
    // Leaves "/s/big" as the one listed regular item. regularAllSelected looks at listed items
    // only, so it turns true while the junk stays unselected.
    model.setSearchQuery(QStringLiteral("big"));
    model.toggleSelectAll();
    EXPECT_TRUE(model.regularAllSelected());
    // The duplicate toggled above and "/s/big".
    EXPECT_EQ(m.selectedItemCount(), 2);
    EXPECT_FALSE(m.items()[0].isSelected); // the junk, hidden by the search
    // With everything listed already selected, the same call now clears the selection, again for
    // the listed regular items only.
    model.toggleSelectAll();
    EXPECT_EQ(m.selectedItemCount(), 1); // the duplicate stays selected
    // The search and the category apply together, so "big" has to go before the duplicates can be
    // listed.
    model.setSearchQuery({});
    model.setSelectedCategory(QStringLiteral("duplicates"));
    // No regular item is listed under this category, so the select-all row is gone and the card
    // header leads.
    EXPECT_EQ(kinds().first(), QStringLiteral("cardHeader"));
    model.setSelectedCategory(QStringLiteral("trash"));
    // Without a matching item there is no row at all, neither a select-all control nor an empty
    // card.
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(ShareResults, ASwitchOfLanguageSortsByTypeAndWordsTheRowsAgain)
{
    QTemporaryDir tmp;
    Defaults defaults(tmp.filePath(QStringLiteral("d.json")));
    NetworkServices s;
    s.defaults = &defaults;
    NetworkScannerManager m(s);
    using C = NetworkFileCategory;
    m.setItems({item(QStringLiteral("/s/x/.DS_Store"), 10, C::junk), item(QStringLiteral("/s/big.iso"), 900, C::large)});
    // The language lives in the standard defaults, not in the temporary ones given to the manager.
    // It is set first so that the starting order does not depend on an earlier value.
    sz::prefs::write(Defaults::standard(), sz::prefs::appLanguage, QStringLiteral("en"));
    NetworkResultsModel model;
    model.setManager(&m);
    model.setSelectedSort(QStringLiteral("type"));
    // Row 0 is the select-all control, so the first finding is row 1.
    auto row = [&](int r, int role) { return model.data(model.index(r), role).toString(); };
    // "Large Files" before "macOS Junk"; in French "Fichiers macOS inutiles" before "Fichiers volumineux".
    EXPECT_EQ(row(1, NetworkResultsModel::NameRole), QStringLiteral("big.iso"));
    // Nothing is called on the model between this write and the next read, and no event loop runs.
    // The model has to notice the change and sort again by itself, within the write.
    sz::prefs::write(Defaults::standard(), sz::prefs::appLanguage, QStringLiteral("fr"));
    EXPECT_EQ(row(1, NetworkResultsModel::NameRole), QStringLiteral(".DS_Store"));
    EXPECT_EQ(row(1, NetworkResultsModel::CategoryTitleRole), localized("network_category_macos_junk"));
    // The literal makes sure the title really is French; the check above would also hold if both
    // sides were still English.
    EXPECT_EQ(row(1, NetworkResultsModel::CategoryTitleRole), QStringLiteral("Fichiers macOS inutiles"));
    // The standard defaults are shared by the whole process, so the language is put back for the
    // tests that follow.
    sz::prefs::write(Defaults::standard(), sz::prefs::appLanguage, QStringLiteral("en"));
}

TEST(ShareResults, CardRowsCarryTheirCardsEdgesAndSpacing)
{
    QTemporaryDir tmp;
    Defaults defaults(tmp.filePath(QStringLiteral("d.json")));
    NetworkServices s;
    s.defaults = &defaults;
    NetworkScannerManager m(s);
    using C = NetworkFileCategory;
    const QUuid g = QUuid::createUuid();
    m.setItems({item(QStringLiteral("/s/junk"), 5, C::junk), item(QStringLiteral("/s/.Trashes"), 70, C::trash),
        item(QStringLiteral("/s/d1"), 100, C::duplicates, g), item(QStringLiteral("/s/d2"), 100, C::duplicates, g)});
    NetworkResultsModel model;
    model.setManager(&m);
    model.setDuplicatesExpanded(true);
    // One entry per row, in list order. Regular rows belong to no card, so their card is empty and
    // both edge flags are false.
    struct Expect {
        const char* kind;
        const char* card;
        bool first, last;
        // The space after the row. Within a duplicate group it is 6, after the heading and after
        // d1, while d2 closes the card and gets 8 like the other rows.
        int gap;
    } expected[] = {{"selectAll", "", false, false, 8}, {"item", "", false, false, 8}, {"cardHeader", "trash", true, false, 8},
        {"item", "trash", false, true, 8}, {"cardHeader", "duplicates", true, false, 8}, {"groupHeading", "duplicates", false, false, 6},
        {"item", "duplicates", false, false, 6}, {"item", "duplicates", false, true, 8}};
    // Stops the test on a mismatch, since the loop below uses the model's row count to index the
    // table.
    ASSERT_EQ(model.rowCount(), int(std::size(expected)));
    for (int r = 0; r < model.rowCount(); ++r) {
        const QModelIndex i = model.index(r);
        EXPECT_EQ(model.data(i, NetworkResultsModel::KindRole).toString(), QLatin1String(expected[r].kind)) << r;
        EXPECT_EQ(model.data(i, NetworkResultsModel::CardRole).toString(), QLatin1String(expected[r].card)) << r;
        EXPECT_EQ(model.data(i, NetworkResultsModel::CardFirstRole).toBool(), expected[r].first) << r;
        EXPECT_EQ(model.data(i, NetworkResultsModel::CardLastRole).toBool(), expected[r].last) << r;
        EXPECT_EQ(model.data(i, NetworkResultsModel::GapAfterRole).toInt(), expected[r].gap) << r;
    }
    // Folded, the duplicates card is its header alone: first and last at once.
    model.setDuplicatesExpanded(false);
    // Duplicates form the last card, so once folded its header is the last row.
    const QModelIndex header = model.index(model.rowCount() - 1);
    EXPECT_TRUE(
        model.data(header, NetworkResultsModel::CardFirstRole).toBool() && model.data(header, NetworkResultsModel::CardLastRole).toBool());
}
