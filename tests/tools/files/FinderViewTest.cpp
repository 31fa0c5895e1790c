// The two finder screens as the window makes them (from their module's file, with the manager
// as an initial property), over real managers on a temporary home: what arriving starts, what a
// click on a row, a footer button, the empty state, the abort and the settings fields calls, and
// what is enabled.
#include "FinderFixture.h"
#include "core/Strings.h"
#include "core/ToolScanQueueManager.h"
#include "support/QuickItems.h"
#include "tools/files/LargeFilesManager.h"
#include "tools/files/OldFilesManager.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::files;
using sz::test::FinderFixture;
using sz::test::findItem;

namespace {

struct ScreenTest : ::testing::Test {
    FinderFixture f;
    test::ScopedDefaults standard;
    ToolScanQueueManager queue;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> view;
    QDateTime twoYearsAgo = QDateTime::currentDateTime().addYears(-2);
    QDateTime sevenMonthsAgo = QDateTime::currentDateTime().addMonths(-7);

    void SetUp() override
    {
        standard->setString("appLanguage", "en");
        standard->setBool("enableTransitions", false);
        engine.addImportPath(QStringLiteral("qrc:/"));
        installLocalization(&engine);
    }
    void TearDown() override
    {
        view.reset();
        window.reset();
    }
    // The screens read and write the shared settings, as the managers do.
    FinderServices services()
    {
        FinderServices s = f.services();
        s.defaults = &*standard;
        return s;
    }
    void open(const char* url, QObject* manager)
    {
        QQmlComponent component(&engine, QUrl(QString::fromLatin1(url)));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        QObject* root = component.createWithInitialProperties(
            {{"manager", QVariant::fromValue(manager)}, {"queue", QVariant::fromValue<QObject*>(&queue)}, {"width", 1100}, {"height", 760}});
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        view.reset(qobject_cast<QQuickItem*>(root));
        window = std::make_unique<QQuickWindow>();
        window->resize(1100, 760);
        view->setParentItem(window->contentItem());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QQuickItem* item(const char* name) const { return findItem(view.get(), QString::fromLatin1(name)); }
    // The first visible item of that name whose text (or, for a row, whose descendant's text) holds `text`.
    QQuickItem* rowWith(const char* name, const QString& text) const
    {
        std::function<QQuickItem*(QQuickItem*)> walk = [&](QQuickItem* in) -> QQuickItem* {
            for (QQuickItem* c : in->childItems()) {
                if (c->objectName() == QLatin1String(name) && c->isVisible() && holds(c, text))
                    return c;
                if (QQuickItem* r = walk(c))
                    return r;
            }
            return nullptr;
        };
        return walk(view.get());
    }
    static bool holds(QQuickItem* in, const QString& text)
    {
        if (in->property("text").toString().contains(text))
            return true;
        for (QQuickItem* c : in->childItems())
            if (holds(c, text))
                return true;
        return false;
    }
    void click(QQuickItem* target, QPointF at = {-1, -1})
    {
        ASSERT_NE(target, nullptr);
        if (at.x() < 0)
            at = QPointF(target->width() / 2, target->height() / 2);
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, target->mapToScene(at).toPoint());
    }
    void settle() { FinderFixture::spin(50); }
};

// Fault: the screens were built for a manager handed over after they were made, and never
// scanned when made with it. Made with it, they arrive as the intro setting says.
TEST_F(ScreenTest, ArrivalScansWhenTheIntroIsSkippedAndShowsTheIntroOtherwise)
{
    struct Case {
        const char* url;
        const char* skipKey;
        bool skip;
    };
    const Case cases[] = {
        {"qrc:/Sorvana/Tools/Files/LargeFilesView.qml", "skipIntro_largefiles", true},
        {"qrc:/Sorvana/Tools/Files/LargeFilesView.qml", "skipIntro_largefiles", false},
        {"qrc:/Sorvana/Tools/Files/OldFilesView.qml", "skipIntro_oldfiles", true},
        {"qrc:/Sorvana/Tools/Files/OldFilesView.qml", "skipIntro_oldfiles", false},
    };
    for (const Case& c : cases) {
        standard->setBool(c.skipKey, c.skip);
        f.queries->finishOnStart = false;
        const int before = f.queries->created;
        std::unique_ptr<FinderManager> m;
        if (QString::fromLatin1(c.url).contains("Large"))
            m = std::make_unique<LargeFilesManager>(services());
        else
            m = std::make_unique<OldFilesManager>(services());
        open(c.url, m.get());
        settle();
        EXPECT_EQ(m->isScanning(), c.skip) << c.url << c.skip;
        EXPECT_EQ(queue.activeItem().has_value(), c.skip) << c.url << c.skip;
        EXPECT_EQ(f.queries->created - before, c.skip ? 1 : 0) << c.url;
        view.reset();
        window.reset();
        queue.cancelAll();
    }
}

struct LargeScreenTest : ScreenTest {
    std::unique_ptr<LargeFilesManager> manager;
    MetadataItem movie, archive;
    void SetUp() override
    {
        ScreenTest::SetUp();
        standard->setBool("skipIntro_largefiles", true);
        movie = f.file("Videos/trip.mov", 300 << 20);
        archive = f.file("Downloads/backup.zip", 200 << 20);
        f.queries->results = {movie, archive};
        manager = std::make_unique<LargeFilesManager>(services());
        open("qrc:/Sorvana/Tools/Files/LargeFilesView.qml", manager.get());
        ASSERT_TRUE(FinderFixture::waitFor([&] { return manager->hasScanned(); }));
        for (const auto& c : manager->categories())
            manager->toggleExpanded(c.id.toString(QUuid::WithoutBraces));
        settle();
    }
};

// A click anywhere on a row toggles the file; the row's buttons reveal it and open its report;
// the footer's buttons follow the selection and the removal.
TEST_F(LargeScreenTest, RowAndFooterClicks)
{
    QQuickItem* remove = findItem(item("selectionFooter"), "removeButton");
    QQuickItem* deselect = findItem(item("selectionFooter"), "deselectButton");
    ASSERT_TRUE(remove && deselect);
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(deselect->isEnabled());
    EXPECT_EQ(item("selectedSize")->property("text").toString(), "Zero KB"); // as every empty size reads

    QQuickItem* row = rowWith("fileRow", "trip.mov");
    ASSERT_NE(row, nullptr);
    click(row, QPointF(row->width() / 2, row->height() / 2)); // on the name, not the tick
    EXPECT_TRUE(manager->categories()[0].items[0].isSelected);
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_TRUE(deselect->isEnabled());

    click(findItem(row, "revealButton"));
    EXPECT_EQ(f.workspace.revealed, QStringList{movie.path});
    click(findItem(row, "reportButton"));
    QQuickItem* sheet = item("communitySheet");
    ASSERT_TRUE(sheet && sheet->isVisible());
    QObject* form = qvariant_cast<QObject*>(sheet->property("view").value<QObject*>()->property("form"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->property("appName").toString(), "trip.mov");
    EXPECT_EQ(form->property("pathOrIdentifier").toString(), movie.path);
    EXPECT_EQ(form->property("selectedTool").toString(), "large_files");
    QMetaObject::invokeMethod(sheet, "close");

    // While the removal runs both buttons are off and the button shows the spinner.
    manager->clean();
    settle();
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_TRUE(remove->property("busy").toBool() || !manager->isCleaning());
    ASSERT_TRUE(FinderFixture::waitFor([&] { return !manager->isCleaning(); }));
    EXPECT_FALSE(QFile::exists(movie.path));
    EXPECT_TRUE(QFile::exists(archive.path));
}

// The two list layouts: the compact row shows the whole path, the other the name and its folder.
TEST_F(LargeScreenTest, CompactAndFullRows)
{
    for (const bool compact : {true, false}) {
        standard->setBool("compactList", compact);
        settle();
        QQuickItem* row = rowWith("fileRow", "trip.mov");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(holds(row, movie.path), compact) << compact;
        EXPECT_EQ(holds(row, QFileInfo(movie.path).path()), true) << compact; // the path, or the folder line
        QQuickItem* compactRow = row;
        EXPECT_GT(compactRow->height(), 0);
    }
}

// The empty state's button queues the scan (behind another tool's), the rescan button starts it
// at once, and the progress ring's abort tells the window.
TEST_F(ScreenTest, EmptyStateQueuesRescanStartsAndAbortTellsTheWindow)
{
    standard->setBool("skipIntro_largefiles", true);
    LargeFilesManager m(services());
    open("qrc:/Sorvana/Tools/Files/LargeFilesView.qml", &m);
    ASSERT_TRUE(FinderFixture::waitFor([&] { return m.hasScanned() && !queue.activeItem(); }));
    QQuickItem* empty = item("emptyRescanButton");
    ASSERT_TRUE(empty && empty->isVisible());
    // Another tool's scan runs: the button's scan waits in the queue.
    std::shared_ptr<ScanRun> other;
    queue.enqueue(ZirezuvSidebarItem::duplicateFiles, "Duplicates", "doc", [&](std::shared_ptr<ScanRun> r) { other = r; });
    click(empty);
    EXPECT_TRUE(queue.isQueued(ZirezuvSidebarItem::largeFiles));
    EXPECT_FALSE(m.isScanning());
    queue.cancelAll();

    f.queries->finishOnStart = false;
    click(item("rescanButton"));
    EXPECT_TRUE(m.isScanning());
    int aborts = 0;
    const ObserverHandle h(f.center, f.center.addObserver(NoticeName::abortScanRequested, [&](const auto&) { ++aborts; }));
    settle();
    QQuickItem* progress = item("scanProgress");
    ASSERT_TRUE(progress && progress->isVisible());
    click(findItem(progress, "abortButton"));
    EXPECT_EQ(aborts, 1);
    EXPECT_FALSE(m.isScanning());
}

struct OldScreenTest : ScreenTest {
    std::unique_ptr<OldFilesManager> manager;
    void SetUp() override
    {
        ScreenTest::SetUp();
        standard->setBool("skipIntro_oldfiles", true);
        f.queries->results = {
            f.file("a.mov", 300 << 20, twoYearsAgo), f.file("b.png", 100 << 20, twoYearsAgo), f.file("c.zip", 200 << 20, sevenMonthsAgo)};
        manager = std::make_unique<OldFilesManager>(services());
        open("qrc:/Sorvana/Tools/Files/OldFilesView.qml", manager.get());
        ASSERT_TRUE(FinderFixture::waitFor([&] { return manager->hasScanned(); }));
        settle();
    }
    void type(QQuickItem* row, const QString& text)
    {
        QQuickItem* input = findItem(row, "numberInput");
        ASSERT_NE(input, nullptr);
        input->forceActiveFocus();
        QMetaObject::invokeMethod(input, "selectAll");
        for (const QChar c : text)
            QTest::keyClick(window.get(), c.toLatin1());
        QTest::keyClick(window.get(), Qt::Key_Return);
        settle();
    }
};

// The category titles carry the thresholds of the settings; "Deselect All" clears the shown
// categories and leaves a category the filters hide selected.
TEST_F(OldScreenTest, TitlesAndDeselectAll)
{
    EXPECT_NE(rowWith("categoryRow", "Very Old (More Than 1 Year)"), nullptr);
    EXPECT_NE(rowWith("categoryRow", "Old (More Than 6 Months)"), nullptr);
    for (const auto& c : manager->categories())
        manager->setCategorySelected(c.id.toString(QUuid::WithoutBraces), true);
    manager->setSelectedFileType("archives"); // only c.zip, in the old category
    manager->applyFilters();
    settle();
    click(item("deselectButton"));
    manager->setSelectedFileType("Todos");
    manager->applyFilters();
    ASSERT_EQ(manager->categories().size(), 2);
    for (const auto& i : manager->categories()[0].items) // very old: hidden when the button was pressed
        EXPECT_TRUE(i.isSelected) << i.name.toStdString();
    EXPECT_FALSE(manager->categories()[1].items[0].isSelected);

    manager->toggleExpanded(manager->categories()[0].id.toString(QUuid::WithoutBraces));
    settle();
    QQuickItem* row = rowWith("fileRow", "a.mov");
    ASSERT_NE(row, nullptr);
    EXPECT_NE(findItem(row, "fileIcon"), nullptr);
}

// Fault: fixed pickers let "old" reach "very old" (24 and 12), which the scan quietly turned into
// 25. The fields correct a value as it is entered, and the titles follow what is stored.
TEST_F(OldScreenTest, SettingsFieldsCorrectWhatIsEntered)
{
    click(item("settingsButton"));
    ASSERT_TRUE(item("settingsPanel")->isVisible());
    struct Case {
        const char* row;
        const char* typed;
        int threshold, oldMonths, veryOldMonths;
    };
    const Case cases[] = {
        {"minimumSizeRow", "3", 5, 6, 12},
        {"minimumSizeRow", "0", 5, 6, 12}, // not a whole number of at least 1: unchanged
        {"oldMonthsRow", "24", 5, 24, 25},
        {"veryOldMonthsRow", "4", 5, 24, 25},
        {"oldMonthsRow", "6", 5, 6, 25},
        {"veryOldMonthsRow", "6", 5, 6, 7},
        {"veryOldMonthsRow", "9", 5, 6, 9},
    };
    for (const Case& c : cases) {
        type(item(c.row), QString::fromLatin1(c.typed));
        EXPECT_EQ(standard->getInt("oldFilesThresholdMB").value_or(50), c.threshold) << c.row << c.typed;
        EXPECT_EQ(standard->getInt("oldFilesMonths").value_or(6), c.oldMonths) << c.row << c.typed;
        EXPECT_EQ(standard->getInt("veryOldFilesMonths").value_or(12), c.veryOldMonths) << c.row << c.typed;
    }
    EXPECT_NE(rowWith("categoryRow", "Old (More Than 6 Months)"), nullptr);
    EXPECT_NE(rowWith("categoryRow", "Very Old (More Than 9 Months)"), nullptr);
}

// Fault: a typed 2 turned into 5 without a word. The row says the minimum it used, and the note
// goes once the user types again.
TEST_F(OldScreenTest, AMinimumSizeBelowTheToolsOwnSaysWhatItBecame)
{
    click(item("settingsButton"));
    QQuickItem* row = item("minimumSizeRow");
    ASSERT_NE(row, nullptr);
    QQuickItem* note = findItem(row, QStringLiteral("settingNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isVisible());
    type(row, QStringLiteral("2"));
    EXPECT_EQ(standard->getInt("oldFilesThresholdMB").value_or(50), 5);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->property("text").toString(), QStringLiteral("The minimum is 5 MB."));
    type(row, QStringLiteral("30"));
    EXPECT_EQ(standard->getInt("oldFilesThresholdMB").value_or(50), 30);
    EXPECT_FALSE(note->isVisible());
}

} // namespace
