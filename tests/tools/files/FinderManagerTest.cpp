// What both finders do the same way, run over each: the screen's abort, the reveal, the footer's
// enabling, and "Deselect All" of the shown categories.
#include "FinderFixture.h"
#include "core/TextFormat.h"
#include "core/ToolScanQueueManager.h"
#include "support/BookmarkedFolders.h"
#include "tools/files/LargeFilesManager.h"
#include "tools/files/OldFilesManager.h"

#include <QAbstractItemModel>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::files;
using sz::test::FinderFixture;

namespace {

template <class Manager>
struct FinderTest : ::testing::Test {
    FinderFixture f;
    // Old enough for the old-file finder, large enough for both.
    QDateTime old = QDateTime::currentDateTime().addYears(-2);
    void scan(Manager& m)
    {
        m.startScan();
        ASSERT_TRUE(FinderFixture::waitFor([&] { return m.hasScanned(); }));
    }
};
using Finders = ::testing::Types<LargeFilesManager, OldFilesManager>;
TYPED_TEST_SUITE(FinderTest, Finders);

TYPED_TEST(FinderTest, TheChosenFoldersAreReadAtStartLessTheOnesGoneOrTurnedIntoLinks)
{
    const QString key = std::is_same_v<TypeParam, LargeFilesManager> ? QStringLiteral("largeFilesSecurityScopedFolderBookmarks")
                                                                     : QStringLiteral("oldFilesSecurityScopedFolderBookmarks");
    EXPECT_TRUE(TypeParam(this->f.services()).selectedFolders().isEmpty());
    sz::test::BookmarkedFolders kept;
    this->f.defaults.setArray(key, kept.stored);
    const TypeParam m(this->f.services());
    EXPECT_EQ(m.selectedFolders(), kept.expected);
    EXPECT_EQ(this->f.defaults.getArray(key), kept.stored);
}

// Fault: the abort only cleared the queue entry and the flags; the window never heard of it.
TYPED_TEST(FinderTest, AbortStopsTheScanDropsTheQueueEntryAndTellsTheWindow)
{
    this->f.queries->finishOnStart = false;
    this->f.queries->results = {this->f.ghost("a.mov", 300 << 20, this->old)};
    int aborts = 0;
    const ObserverHandle h(this->f.center, this->f.center.addObserver(NoticeName::abortScanRequested, [&](const auto&) { ++aborts; }));
    ToolScanQueueManager queue;
    TypeParam m(this->f.services());
    m.startQueuedScan(&queue);
    ASSERT_TRUE(FinderFixture::waitFor([&] { return this->f.queries->started == 1; }));
    ASSERT_TRUE(queue.activeItem().has_value());
    m.abortScan(&queue);
    EXPECT_EQ(aborts, 1);
    EXPECT_FALSE(m.isScanning());
    EXPECT_FALSE(m.hasScanned());
    EXPECT_FALSE(queue.activeItem().has_value());
    EXPECT_EQ(this->f.queries->last, nullptr); // the query is stopped and gone
    FinderFixture::spin(50);
    EXPECT_EQ(m.categoryCount(), 0);
    EXPECT_FALSE(m.hasScanned());
}

TYPED_TEST(FinderTest, RevealAndTheFooterButtons)
{
    const MetadataItem file = this->f.file("v/a.mov", 1000, this->old);
    this->f.queries->results = {file};
    TypeParam m(this->f.services());
    this->scan(m);
    m.revealInFileManager(file.path);
    EXPECT_EQ(this->f.workspace.revealed, QStringList{file.path});

    EXPECT_FALSE(m.canRemoveSelection()); // nothing selected
    EXPECT_EQ(m.selectedBytesText(), sz::formatByteCount(0)); // the other screens' "Zero KB"
    m.setCategorySelected(m.categories()[0].id.toString(QUuid::WithoutBraces), true);
    EXPECT_TRUE(m.canRemoveSelection());
    m.clean();
    EXPECT_FALSE(m.canRemoveSelection()); // removing
    ASSERT_TRUE(FinderFixture::waitFor([&] { return !m.isCleaning(); }));
    EXPECT_FALSE(QFile::exists(file.path));
}

// Opening a category puts its rows in below it and closing takes them out again, so the list
// moves the rows beneath on the expansion's spring instead of building itself anew; a filter and
// a new scan lay the list out anew.
TYPED_TEST(FinderTest, OpeningACategoryInsertsItsRowsAndClosingRemovesThem)
{
    // Two categories in either finder: a video and an archive, very old and old.
    this->f.queries->results = {
        this->f.ghost("a.mov", 300 << 20, this->old), this->f.ghost("b.zip", 200 << 20, QDateTime::currentDateTime().addMonths(-8))};
    TypeParam m(this->f.services());
    this->scan(m);
    ASSERT_EQ(m.categoryCount(), 2);
    auto* rows = qobject_cast<QAbstractItemModel*>(m.rows());
    ASSERT_NE(rows, nullptr);
    const int expandedRole = rows->roleNames().key("expanded");
    QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(rows, &QAbstractItemModel::modelReset);
    const QString first = m.categories()[0].id.toString(QUuid::WithoutBraces);
    const QString second = m.categories()[1].id.toString(QUuid::WithoutBraces);

    m.toggleExpanded(second);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 2); // below the second header
    const int secondRows = inserted[0][2].toInt() - inserted[0][1].toInt() + 1;
    EXPECT_EQ(rows->rowCount(), 2 + secondRows);
    m.toggleExpanded(first);
    ASSERT_EQ(inserted.size(), 2);
    EXPECT_EQ(inserted[1][1].toInt(), 1);
    EXPECT_TRUE(rows->data(rows->index(0, 0), expandedRole).toBool()); // its chevron turned
    m.toggleExpanded(first);
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 1);
    EXPECT_FALSE(rows->data(rows->index(0, 0), expandedRole).toBool());
    EXPECT_EQ(rows->rowCount(), 2 + secondRows);
    EXPECT_EQ(reset.size(), 0);

    m.setSearchQuery(QStringLiteral("a.mov"));
    m.applyFilters();
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(removed.size(), 1);
    m.setSearchQuery(QString());
    m.startScan();
    ASSERT_TRUE(FinderFixture::waitFor([&] { return !m.isScanning(); }));
    EXPECT_EQ(m.categoryCount(), 2);
    EXPECT_GE(reset.size(), 2);
    EXPECT_EQ(inserted.size(), 2);
}

// The finders move files to the Trash, which frees nothing until it is emptied: the report they
// post, and the one they keep for the one-click cleanup when their report setting holds it back,
// say so, so that no total of freed space counts those bytes.
TYPED_TEST(FinderTest, TheReportSaysTheFilesWentToTheTrash)
{
    const QString reportKey = std::is_same_v<TypeParam, LargeFilesManager> ? "showFinalReport_largeFiles" : "oldFilesFinalReport";
    for (const bool shown : {true, false}) {
        FinderFixture f;
        f.defaults.setBool(reportKey, shown);
        const MetadataItem file = f.file("v/a.mov", 300 << 20, this->old);
        f.queries->results = {file};
        TypeParam m(f.services());
        m.startScan();
        ASSERT_TRUE(FinderFixture::waitFor([&] { return m.hasScanned(); }));
        m.setCategorySelected(m.categories()[0].id.toString(QUuid::WithoutBraces), true);
        m.clean();
        ASSERT_TRUE(FinderFixture::waitFor([&] { return !m.isCleaning(); }));
        EXPECT_FALSE(QFile::exists(file.path));
        ASSERT_TRUE(m.lastReport().has_value());
        EXPECT_TRUE(m.lastReport()->movedToTrash()) << shown;
        EXPECT_EQ(m.lastReport()->bytesFreed(), qint64(300) << 20) << shown;
        EXPECT_EQ(m.lastReport()->spaceFreedBytes(), 0) << shown;
        ASSERT_EQ(f.reports.size(), shown ? 1 : 0);
        if (shown) {
            EXPECT_TRUE(f.reports[0].movedToTrash());
        }
    }
}

// "Deselect All" clears each shown category as its check box would; a category the filters hide
// whole keeps its selection.
TYPED_TEST(FinderTest, DeselectShownCategoriesLeavesAHiddenCategorySelected)
{
    this->f.queries->results = {this->f.ghost("a.mov", 300 << 20, this->old), this->f.ghost("b.zip", 200 << 20, this->old)};
    TypeParam m(this->f.services());
    this->scan(m);
    ASSERT_EQ(m.allCategories().size(), (std::is_same_v<TypeParam, LargeFilesManager> ? 2 : 1));
    for (const auto& c : m.categories())
        m.setCategorySelected(c.id.toString(QUuid::WithoutBraces), true);
    m.setSearchQuery(QStringLiteral("a.mov"));
    m.applyFilters();
    m.deselectShownCategories();
    EXPECT_EQ(m.selectedBytes(), 0);
    m.setSearchQuery(QString());
    m.applyFilters();
    qint64 selected = 0;
    for (const auto& c : m.categories())
        for (const auto& i : c.items)
            if (i.isSelected)
                selected += i.sizeBytes;
    // Large files: the archives category was hidden and stays selected. Old files: one category,
    // whose check box also clears the file the search hid.
    EXPECT_EQ(selected, (std::is_same_v<TypeParam, LargeFilesManager> ? qint64(200) << 20 : 0));
}

// Seen: a file another tool removed stayed listed, and Home counted it. A removal told while the
// query runs leaves its result; one told after the scan leaves the list at once; a file where
// something may have gone is looked at again; a later scan stands as it is.
TYPED_TEST(FinderTest, WhatAnotherToolRemovedLeavesTheResult)
{
    const MetadataItem a = this->f.file("v/a.mov", 300 << 20, this->old);
    const MetadataItem b = this->f.file("v/b.mov", 200 << 20, this->old);
    const MetadataItem c = this->f.file("w/c.mov", 100 << 20, this->old);
    const MetadataItem d = this->f.file("w/d.mov", 150 << 20, this->old);
    this->f.queries->results = {a, b, c, d};
    this->f.queries->finishOnStart = false;
    TypeParam m(this->f.services());
    m.startScan();
    ASSERT_TRUE(FinderFixture::waitFor([&] { return this->f.queries->started == 1; }));
    // The query has listed a.mov; another tool removes it before the query ends.
    RemovedPaths first;
    first.add(a.path);
    m.forgetRemoved(first);
    this->f.queries->last->finishNow();
    ASSERT_TRUE(FinderFixture::waitFor([&] { return m.hasScanned(); }));
    auto listed = [&] {
        QStringList out;
        for (const auto& cat : m.allCategories())
            for (const auto& i : cat.items)
                out << QFileInfo(i.path).fileName();
        out.sort();
        return out;
    };
    EXPECT_EQ(listed(), (QStringList{"b.mov", "c.mov", "d.mov"})) << "the query under way brought back what went";

    // After the scan: a folder removed takes what lies in it; one touched is looked at again.
    const qint64 before = m.totalBytes();
    ASSERT_TRUE(QFile::remove(d.path));
    RemovedPaths later;
    later.add(QFileInfo(b.path).absolutePath());
    later.add(QFileInfo(d.path).absolutePath(), RemovedPaths::Kind::touched);
    m.forgetRemoved(later);
    EXPECT_EQ(listed(), (QStringList{"c.mov", "d.mov"}));
    ASSERT_TRUE(FinderFixture::waitFor([&] { return !m.isLookingAgain(); }));
    EXPECT_EQ(listed(), (QStringList{"c.mov"}));
    if (std::is_same_v<TypeParam, LargeFilesManager>) {
        EXPECT_EQ(m.totalBytes(), qint64(100) << 20);
    }
    EXPECT_LT(m.totalBytes(), before);

    // A scan started after the removals lists what is there, a.mov included.
    this->f.queries->finishOnStart = true;
    this->f.queries->results = {a, c};
    m.startScan();
    ASSERT_TRUE(FinderFixture::waitFor([&] { return !m.isScanning() && m.hasScanned(); }));
    EXPECT_EQ(listed(), (QStringList{"a.mov", "c.mov"}));
}

// The removal names what went to the Trash, for the Trash's own list.
TYPED_TEST(FinderTest, TheRemovalReportsWhatItMovedToTheTrash)
{
    const MetadataItem file = this->f.file("v/a.mov", 300 << 20, this->old);
    this->f.queries->results = {file};
    TypeParam m(this->f.services());
    this->scan(m);
    QList<RemovedPaths> told;
    QObject::connect(&m, &FinderManager::pathsRemoved, [&](const RemovedPaths& r) { told << r; });
    m.setCategorySelected(m.categories()[0].id.toString(QUuid::WithoutBraces), true);
    m.clean();
    ASSERT_TRUE(FinderFixture::waitFor([&] { return !m.isCleaning(); }));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].movedToTrash);
    ASSERT_EQ(told[0].paths.size(), 1);
    EXPECT_EQ(told[0].paths[0].path, QFile::encodeName(file.path));
}

} // namespace
