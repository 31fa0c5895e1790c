// The sidebar's model: a change of some rows reaches those rows alone; a change of how many rows
// or sections there are makes them anew.
#include "window/SidebarModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace sz::window;

namespace {

// The badge defaults to 0, so two rows differ only where a test names another count, as notices
// does with 2.
QVariantMap row(const QString& item, int badge = 0) { return {{"item", item}, {"badgeCount", badge}}; }
// The title is the key in capitals ("tools" gives "TOOLS"), which lets a test change the title
// alone and keep the key.
QVariantMap section(const QString& key, QVariantList rows) { return {{"titleKey", key}, {"title", key.toUpper()}, {"rows", rows}}; }

// Finds the role by its name, so the tests do not depend on its number. QHash::key() gives 0 when
// no role has the name, and the read would then go to Qt::DisplayRole.
QVariant entry(const QAbstractItemModel& m, int i)
{
    const int role = m.roleNames().key(QByteArrayLiteral("modelData"));
    return m.data(m.index(i, 0), role);
}

} // namespace

TEST(SidebarModel, AListOfTheSameLengthChangesOnlyTheEntriesThatDiffer)
{
    MapListModel m;
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    // The first fill goes from no rows to three, a change of length, and so counts as a reset.
    ASSERT_TRUE(m.setEntries({row("home"), row("caches"), row("notices")}));
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(m.rowCount(), 3);

    // The return value tells whether anything differed, so an equal list must give false.
    EXPECT_FALSE(m.setEntries({row("home"), row("caches"), row("notices")})) << "nothing changed";
    ASSERT_TRUE(m.setEntries({row("home"), row("caches"), row("notices", 2)}));
    EXPECT_EQ(reset.count(), 1);
    ASSERT_EQ(changed.count(), 1);
    // The first argument of dataChanged is the top-left index; row 2 is notices, the one entry
    // whose badge went from 0 to 2.
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 2);
    EXPECT_EQ(entry(m, 2).toMap().value("badgeCount").toInt(), 2);

    ASSERT_TRUE(m.setEntries({row("home"), row("notices", 2)}));
    EXPECT_EQ(reset.count(), 2) << "a row less makes them anew";
    EXPECT_EQ(entry(m, 1).toMap().value("item").toString(), "notices");
    // Row 2 is past the end of the shortened list, which must read as an invalid variant.
    EXPECT_FALSE(entry(m, 2).isValid());
}

TEST(SidebarModel, ASectionKeepsItsRowModelWhileTheSectionsStay)
{
    SidebarModel m;
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(m.setSections({section("", {row("home")}), section("tools", {row("monitor"), row("notices")})}));
    MapListModel* tools = m.rows(1);
    ASSERT_TRUE(tools);
    // The list passed under "rows" comes back as the section's row model, a QObject pointer that a
    // view can bind to.
    EXPECT_EQ(entry(m, 1).toMap().value("rows").value<QObject*>(), tools);
    EXPECT_EQ(entry(m, 1).toMap().value("title").toString(), "TOOLS");

    // This spy watches the inner model, the one before it the outer, so the test can tell which of
    // them announced the badge.
    QSignalSpy toolsChanged(tools, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(m.setSections({section("", {row("home")}), section("tools", {row("monitor"), row("notices", 1)})}));
    EXPECT_EQ(m.rows(1), tools);
    EXPECT_EQ(toolsChanged.count(), 1);
    EXPECT_EQ(changed.count(), 0) << "the section itself shows nothing new";
    EXPECT_EQ(reset.count(), 1);

    // Another language: the titles change in place.
    QVariantMap renamed = section("tools", {row("monitor"), row("notices", 1)});
    // Only the title differs from the sections already set, so the single outer dataChanged must
    // come from it.
    renamed.insert("title", "OUTILS");
    ASSERT_TRUE(m.setSections({section("", {row("home")}), renamed}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(m.rows(1), tools);

    // A section goes: the sections are made anew, over new row models.
    ASSERT_TRUE(m.setSections({section("tools", {row("monitor")})}));
    EXPECT_EQ(reset.count(), 2);
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.rows(0)->rowCount(), 1);
    // An index past the last section gives null, so callers have to check the pointer.
    EXPECT_FALSE(m.rows(1));
}
