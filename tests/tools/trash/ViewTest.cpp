// The Trash and Downloads screen over a real cleaner and real files: the intro, the scan through
// the queue, the cards, the filters, the removal with the Downloads confirmation, and the
// failure reason of an entry that could not be removed.
#include "TrashFixture.h"

#include "core/Strings.h"
#include "core/ToolScanQueueManager.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::trash;
using sz::test::TrashFixture;

namespace {

class TrashViewTest : public ::testing::Test {
protected:
    TrashFixture f;
    test::ScopedDefaults look; // the screen's own settings (skipIntro, appVisual) live here
    std::unique_ptr<TrashDownloadsManager> manager;
    ToolScanQueueManager queue;
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> view;
    std::unique_ptr<QQuickWindow> window;

    void TearDown() override
    {
        view.reset();
        window.reset();
        manager.reset();
    }

    void build()
    {
        manager = std::make_unique<TrashDownloadsManager>(f.services());
        engine.addImportPath(QStringLiteral("qrc:/"));
        installLocalization(&engine);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Sorvana.Tools.Trash\nTrashDownloadsView { width: 1100; height: 760 }\n",
            QUrl(QStringLiteral("qrc:/trash-test/View.qml")));
        QObject* root = component.createWithInitialProperties(
            {{"manager", QVariant::fromValue<QObject*>(manager.get())}, {"queue", QVariant::fromValue<QObject*>(&queue)}});
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        view.reset(qobject_cast<QQuickItem*>(root));
        window = std::make_unique<QQuickWindow>();
        window->resize(1100, 760);
        view->setParentItem(window->contentItem());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    QQuickItem* item(const char* name) const { return view->findChild<QQuickItem*>(QLatin1String(name)); }
    // Whether an item of that name is on screen, delegates of the lists included (which are
    // reached through the item tree, not the object tree).
    static bool shownBelow(QQuickItem* at, const QString& name)
    {
        if (!at || !at->isVisible())
            return false;
        if (at->objectName() == name)
            return true;
        for (QQuickItem* child : at->childItems())
            if (shownBelow(child, name))
                return true;
        return false;
    }
    bool shown(const char* name) const { return shownBelow(view.get(), QString::fromLatin1(name)); }
    void click(QQuickItem* i)
    {
        ASSERT_NE(i, nullptr);
        const QPointF centre = i->mapToScene(QPointF(i->width() / 2, i->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    }
    QString state() const { return view->property("contentState").toString(); }
};

TEST_F(TrashViewTest, FromTheIntroThroughTheQueueToTheCards)
{
    f.trashed(QStringLiteral("old.zip"), 500, f.daysAgo(30), f.daysAgo(30));
    f.downloaded(QStringLiteral("setup.dmg"), 200, f.daysAgo(30));
    build();
    EXPECT_TRUE(view->property("showsIntro").toBool());
    EXPECT_TRUE(shown("trashDownloadsIntro"));
    EXPECT_TRUE(manager->categories().isEmpty()); // nothing scans before the user starts

    int scans = 0;
    QObject::connect(manager.get(), &TrashDownloadsManager::scanFinished, [&] { ++scans; });
    QMetaObject::invokeMethod(view.get(), "startFromIntro");
    EXPECT_FALSE(view->property("showsIntro").toBool());
    ASSERT_TRUE(TrashFixture::waitFor([&] { return manager->hasScanned(); }));
    EXPECT_EQ(state(), QStringLiteral("results"));
    EXPECT_EQ(manager->rows()->property("count").toInt(), 2);
    EXPECT_TRUE(shown("selectionBar"));
    // The start and the tool's appearance may both ask; one scan runs.
    TrashFixture::waitFor([&] { return false; }, 300);
    EXPECT_EQ(scans, 1);
    EXPECT_GE(f.lines.filter(QStringLiteral("startQueuedScan executing")).size(), 1);

    // The header icon brings the intro back, now with the question whether to scan again.
    click(item("headerIcon"));
    EXPECT_TRUE(view->property("showsIntro").toBool());
}

TEST_F(TrashViewTest, SkippedIntroScansAtOnceAndAbortShowsTheAllCleanState)
{
    look->setBool(QStringLiteral("skipIntro_trashdownloads"), true);
    f.trashed(QStringLiteral("old.zip"), 500, f.daysAgo(30), f.daysAgo(30));
    auto services = f.services(600000); // a pause only the abort can end
    manager = std::make_unique<TrashDownloadsManager>(services);
    engine.addImportPath(QStringLiteral("qrc:/"));
    installLocalization(&engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Sorvana.Tools.Trash\nTrashDownloadsView { width: 1100; height: 760 }\n",
        QUrl(QStringLiteral("qrc:/trash-test/View2.qml")));
    QObject* root = component.createWithInitialProperties(
        {{"manager", QVariant::fromValue<QObject*>(manager.get())}, {"queue", QVariant::fromValue<QObject*>(&queue)}});
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    view.reset(qobject_cast<QQuickItem*>(root));
    EXPECT_FALSE(view->property("showsIntro").toBool());
    ASSERT_TRUE(TrashFixture::waitFor([&] { return manager->isScanning(); }));
    EXPECT_EQ(state(), QStringLiteral("scanning"));
    EXPECT_EQ(f.lines.filter(QStringLiteral("called from mainContent.onAppear (skipIntro)")).size(), 1);
    QMetaObject::invokeMethod(view.get(), "abortScan");
    EXPECT_FALSE(manager->isScanning());
    EXPECT_EQ(f.aborts, 1); // the window hears of it, as of every screen's abort
    EXPECT_TRUE(TrashFixture::waitFor([&] { return queue.activeTitle().isEmpty(); }));
    EXPECT_EQ(state(), QStringLiteral("allClean"));
}

// Fault: Remove Selected opened a "Delete from Downloads Permanently?" dialog when Downloads
// entries were selected. The press is the confirmation: one click removes them, no dialog shown.
TEST_F(TrashViewTest, RemoveSelectedRemovesDownloadsAtOnce)
{
    const QString dmg = f.downloaded(QStringLiteral("setup.dmg"), 200, f.daysAgo(30));
    build();
    QMetaObject::invokeMethod(view.get(), "startFromIntro");
    ASSERT_TRUE(TrashFixture::waitFor([&] { return manager->hasScanned(); }));
    manager->setCategorySelected(manager->categories()[1].id.toString(QUuid::WithoutBraces), true);
    ASSERT_TRUE(TrashFixture::waitFor([&] { return view->property("isVisible").toBool(); }));
    TrashFixture::waitFor([&] { return false; }, 700); // the entrance settles

    QQuickItem* remove = item("removeSelectedButton");
    ASSERT_TRUE(remove);
    click(remove);
    EXPECT_EQ(view->findChild<QObject*>(QStringLiteral("downloadsConfirmation")), nullptr);
    ASSERT_TRUE(TrashFixture::waitFor([&] { return !QFile::exists(dmg) && !manager->isCleaning(); }));
    ASSERT_EQ(f.reports.size(), 1);
    EXPECT_EQ(f.reports[0].itemsRemoved(), 1);
    EXPECT_EQ(f.reports[0].skippedCount(), 0);
}

TEST_F(TrashViewTest, TheFilterBarAndTheFailureReasonReachTheRows)
{
    const QString zip = f.trashed(QStringLiteral("old.zip"), 500, f.daysAgo(30), f.daysAgo(30));
    f.trashed(QStringLiteral("notes.txt"), 300, f.daysAgo(30), f.daysAgo(30));
    build();
    QMetaObject::invokeMethod(view.get(), "startFromIntro");
    ASSERT_TRUE(TrashFixture::waitFor([&] { return manager->hasScanned(); }));
    manager->setSelectedType(QStringLiteral("archives"));
    EXPECT_EQ(manager->categories()[0].items.size(), 1);

    QFile::remove(zip); // gone before the removal
    manager->toggleExpanded(manager->categories()[0].id.toString(QUuid::WithoutBraces));
    QMetaObject::invokeMethod(view.get(), "requestRemoval");
    ASSERT_TRUE(TrashFixture::waitFor([&] { return !f.reports.isEmpty(); }));
    // notes.txt was selected too but hidden by the filter: untouched.
    EXPECT_TRUE(QFile::exists(f.trashFiles() + QStringLiteral("/notes.txt")));
    auto* rows = qobject_cast<QAbstractItemModel*>(manager->rows());
    ASSERT_EQ(rows->rowCount(), 3);
    const QModelIndex row = rows->index(1, 0);
    EXPECT_EQ(rows->data(row, TrashRowsModel::NameRole).toString(), QStringLiteral("old.zip"));
    EXPECT_EQ(rows->data(row, TrashRowsModel::FailureRole).toString(), QString::fromLatin1(kNoLongerExists));
    EXPECT_TRUE(TrashFixture::waitFor([&] { return shown("failureLine"); }));
}

} // namespace
