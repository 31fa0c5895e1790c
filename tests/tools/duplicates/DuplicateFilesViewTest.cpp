// The duplicates screen as the window makes it (with its manager and the scan queue as initial
// properties), over a real manager on a temporary home: the footer's figure with a filter active
// and what its button then removes, and the progress ring's abort.
#include "tools/duplicates/DuplicateFilesManager.h"

#include "achievements/AchievementsManager.h"
#include "core/Strings.h"
#include "core/TextFormat.h"
#include "core/ToolScanQueueManager.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "support/FakeLocations.h"
#include "support/FakeWorkspace.h"
#include "support/QuickItems.h"
#include "support/TestEnvironment.h"
#include "support/TreeBuilder.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::duplicates;
using sz::test::findItem;
using sz::test::waitUntil;

namespace {

struct DuplicateScreenTest : ::testing::Test {
    QTemporaryDir tmp;
    test::FakeLocations locations{tmp.path()};
    test::ScopedDefaults standard;
    NotificationCenter center;
    AchievementsManager achievements{AchievementsManager::Services{.defaults = &*standard, .fetchStatsAtStart = false}};
    test::FakeWorkspace workspace;
    ToolScanQueueManager queue;
    QQmlEngine engine;
    std::unique_ptr<DuplicateFilesManager> manager;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> view;

    void SetUp() override
    {
        standard->setString("appLanguage", "en");
        standard->setBool("enableTransitions", false);
        standard->setBool("skipIntro_duplicatefiles", true);
        engine.addImportPath(QStringLiteral("qrc:/"));
        installLocalization(&engine);
    }
    void TearDown() override
    {
        view.reset();
        window.reset();
    }
    QString put(const QString& rel, qint64 size, char seed)
    {
        const QString p = locations.home() + QLatin1Char('/') + rel;
        test::writeFile(p, QByteArray(size, seed));
        return p;
    }
    void open(int startDelayMs = 0)
    {
        DuplicateServices s;
        s.defaults = &*standard;
        s.center = &center;
        s.locations = &locations;
        s.workspace = &workspace;
        s.achievements = &achievements;
        s.startDelayMs = startDelayMs;
        s.threads = 2;
        manager = std::make_unique<DuplicateFilesManager>(s);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Sorvana/Tools/Duplicates/DuplicateFilesView.qml")));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        QObject* root = component.createWithInitialProperties({{"manager", QVariant::fromValue<QObject*>(manager.get())},
            {"queue", QVariant::fromValue<QObject*>(&queue)}, {"width", 1100}, {"height", 760}});
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        view.reset(qobject_cast<QQuickItem*>(root));
        window = std::make_unique<QQuickWindow>();
        window->resize(1100, 760);
        view->setParentItem(window->contentItem());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QQuickItem* item(const char* name) const { return findItem(view.get(), QString::fromLatin1(name)); }
    void click(QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
};

// Fault: with a search active the footer counted every selected copy and the button removed only
// those of the shown groups. What the footer says before the press is what the press removes.
TEST_F(DuplicateScreenTest, FooterFigureWithAFilterIsWhatTheButtonRemoves)
{
    constexpr qint64 MiB = 1048576;
    const QString alphaA = put("Downloads/alpha.bin", 3 * MiB, 'a'), alphaB = put("Documents/alpha.bin", 3 * MiB, 'a');
    const QString betaA = put("Downloads/beta.bin", 2 * MiB, 'b'), betaB = put("Documents/beta.bin", 2 * MiB, 'b');
    open();
    ASSERT_TRUE(waitUntil([&] { return manager->hasScanned() && !manager->isScanning(); }, 20000));
    ASSERT_EQ(manager->groupCount(), 2);
    manager->selectAllButFirst();
    manager->setSearchQuery(QStringLiteral("alpha"));
    ASSERT_EQ(manager->filteredGroups().size(), 1);
    QCoreApplication::processEvents();

    QStringList selected;
    for (const auto& g : manager->allGroups())
        for (const auto& i : g.items)
            if (i.isSelected)
                selected.append(i.path);
    ASSERT_EQ(selected.size(), 2);
    QQuickItem* footer = item("selectionFooter");
    QQuickItem* size = findItem(footer, "selectedSize");
    ASSERT_NE(size, nullptr);
    EXPECT_TRUE(size->property("text").toString().contains(formatByteCount(5 * MiB))) << size->property("text").toString().toStdString();

    QQuickItem* remove = findItem(footer, "removeButton");
    ASSERT_TRUE(remove && remove->isEnabled());
    bool done = false;
    QObject::connect(manager.get(), &DuplicateFilesManager::cleanFinished, [&] { done = true; });
    click(remove);
    ASSERT_TRUE(waitUntil([&] { return done; }, 20000));
    for (const QString& p : {alphaA, alphaB, betaA, betaB})
        EXPECT_EQ(QFile::exists(p), !selected.contains(p)) << p.toStdString();
}

// The progress ring's abort stops the scan, takes the queue entry away and tells the window once.
TEST_F(DuplicateScreenTest, AbortTellsTheWindowOnce)
{
    put("Downloads/same.bin", 1048576, 'c');
    put("Documents/same.bin", 1048576, 'c');
    int aborts = 0;
    const ObserverHandle h(center, center.addObserver(NoticeName::abortScanRequested, [&](const auto&) { ++aborts; }));
    // The scan waits out its start delay, so it is still running when the ring is pressed. The
    // screen arrives on the turn after it is made, and starts it then.
    open(60000);
    ASSERT_TRUE(waitUntil([&] { return manager->isScanning(); }));
    QQuickItem* progress = item("scanProgress");
    ASSERT_TRUE(progress && progress->isVisible());
    click(findItem(progress, "abortButton"));
    EXPECT_EQ(aborts, 1);
    EXPECT_FALSE(manager->isScanning());
    EXPECT_FALSE(queue.isQueued(ZirezuvSidebarItem::duplicateFiles));
}

} // namespace
