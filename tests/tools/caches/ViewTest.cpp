// The caches screen itself, created with its manager as the window creates it, over a fixture
// home: what a click calls and what is enabled.
#include "CachesFixture.h"

#include "core/Localized.h"
#include "core/Strings.h"
#include "core/ToolScanQueueManager.h"
#include "platform/Authenticator.h"
#include "platform/NotificationCenter.h"
#include "platform/Workspace.h"
#include "support/FakeAuthenticator.h"
#include "support/FakeWorkspace.h"
#include "support/QuickItems.h"
#include "tools/caches/CachesScreen.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace sz::caches::test {
namespace {

// Drives the real QML screen in a QQuickView with synthetic mouse clicks, then checks the outcome
// in the controller, the manager and the stored settings. Each test prepares its data and calls
// show(), which builds the manager, loads the QML around it and waits until the expected content
// state is reached. The tests then look items up by object name, click them and wait for the
// effect, since scans and popups finish later. The home, the open applications and the defaults
// must be set before show(), because the screen scans on arrival.
class CachesView : public CachesFixture {
protected:
    // The manager is built on these defaults, so a switch clicked in the screen can be read back
    // here.
    sz::test::ScopedDefaults shared;
    sz::test::FakeAuthenticator authenticator;
    sz::test::FakeWorkspace workspace;
    NotificationCenter center;
    std::unique_ptr<CachesManager> manager;
    QQuickView view;
    // Null until show() reads it from the root object's property; not to be used after the view's
    // source is cleared.
    CachesScreenState* controller = nullptr;
    // Put into apps.apps before show() by the test that needs it, so that the arrival scan already
    // sees it running.
    RunningApplication firefox{
        40, QStringLiteral("firefox-esr"), {}, QStringLiteral("/usr/lib/firefox-esr"), QStringLiteral("/usr/lib/firefox-esr/firefox-esr")};

    // The QML makes its own controller, so the fakes can't be handed over as in a plain unit test.
    // They are installed as the shared instances before anything is loaded. Skipping the intro
    // lets the arrival itself start the scan.
    void SetUp() override
    {
        shared->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
        shared->setBool(QStringLiteral("skipIntro_caches"), true);
        Authenticator::setShared(&authenticator);
        Workspace::setShared(&workspace);
    }
    void TearDown() override
    {
        // The order matters: the screen goes first, while the manager and both fakes still exist.
        // The shared pointers are then cleared, because the fakes are members of this fixture and
        // would leave dangling pointers for the next test.
        view.setSource({});
        Authenticator::setShared(nullptr);
        Workspace::setShared(nullptr);
    }
    // Needed wherever show() waits for "simple": a home with nothing to clean ends in "empty"
    // instead, and the wait would run out.
    void fillHome()
    {
        write(loc.cacheHome() + QStringLiteral("/fontconfig/a"), 20000);
        write(loc.cacheHome() + QStringLiteral("/mozilla/firefox/p.default/cache2/e"), 30000);
        write(loc.configHome() + QStringLiteral("/Code/logs/x.log"), 8000, 60);
    }
    // The screen over the manager, arrived and scanned. Without a window state it has no queue
    // and scans directly; with one, it is made as the detail pane makes it.
    void show(const QString& state = QStringLiteral("simple"), QObject* windowState = nullptr)
    {
        manager = std::make_unique<CachesManager>(services(), *shared, center);
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        // Initial properties take effect when the source is loaded, so they must be set before
        // setSource().
        if (windowState)
            view.setInitialProperties({{QStringLiteral("manager"), QVariant::fromValue<QObject*>(manager.get())},
                {QStringLiteral("windowState"), QVariant::fromValue<QObject*>(windowState)}});
        else
            view.setInitialProperties({{QStringLiteral("manager"), QVariant::fromValue<QObject*>(manager.get())},
                {QStringLiteral("queue"), QVariant::fromValue<QObject*>(nullptr)}});
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.setSource(QUrl(QStringLiteral("qrc:/Sorvana/Tools/Caches/CachesLogsView.qml")));
        ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
        view.resize(1100, 760);
        view.show();
        // Mouse events and the rise of the content need a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        controller = view.rootObject()->property("controller").value<CachesScreenState*>();
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(sz::test::waitUntil([&] { return controller->contentStateValue() == state; }, 20000))
            << controller->contentStateValue().toStdString();
        // The content has risen into its place: a click lands where the pointer stays.
        ASSERT_TRUE(sz::test::waitUntil([&] { return item(QStringLiteral("contentArea"))->opacity() == 1.0; }, 3000));
    }

    // Searches below the root object, or below the given item when a name should be looked for in
    // one row or card.
    QQuickItem* item(const QString& name, QQuickItem* in = nullptr) { return sz::test::findItem(in ? in : view.rootObject(), name); }
    // Popups are placed in the window's overlay, beside the root object and not below it, so their
    // search starts at the window's content item.
    QQuickItem* overlayItem(const QString& name) { return sz::test::findItem(view.contentItem(), name); }
    // A list view creates delegates just for rows near its viewport, so the row is scrolled to
    // first and then fetched. The result is null when there is no list or no delegate for the
    // index.
    QQuickItem* listRow(int index)
    {
        QQuickItem* list = item(QStringLiteral("resultsList"));
        if (!list)
            return nullptr;
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 4));
        QQuickItem* r = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, r), Q_ARG(int, index));
        return r;
    }
    // A press and release at the item's centre, once the window has laid out what it changed.
    void click(QQuickItem* i)
    {
        // Each check rules out a click that would silently hit nothing: a missing item, a layout
        // that still has to move, a hidden item or a point beyond the window. The helper returns
        // void because the ASSERT macros return without a value.
        ASSERT_NE(i, nullptr);
        ASSERT_TRUE(QQuickTest::qWaitForPolish(&view));
        ASSERT_TRUE(i->isVisible()) << i->objectName().toStdString();
        const QPoint p = i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint();
        ASSERT_TRUE(view.contentItem()->contains(p)) << "outside the window: " << p.x() << "," << p.y();
        QTest::mouseMove(&view, p);
        QTest::mouseClick(&view, Qt::LeftButton, {}, p);
        QCoreApplication::processEvents();
    }
    // Gives the first item with the name, in category order, or null. Tests call it again after a
    // click so that they read the current selection.
    const CacheItem* find(const QString& name) const
    {
        for (const CacheCategory& c : manager->categories())
            for (const CacheItem& i : c.items)
                if (i.name == name)
                    return &i;
        return nullptr;
    }
};

TEST_F(CachesView, MadeAsTheWindowMakesItTheScreenScansThroughTheWindowsQueue)
{
    fillHome();
    ToolScanQueueManager queue(clock);
    QStringList ran;
    // The signal also comes when the queue becomes idle, with an empty value. Skipping that leaves
    // one entry for each run.
    QObject::connect(&queue, &ToolScanQueueManager::activeItemChanged, [&] {
        if (!queue.activeItemValue().isEmpty())
            ran << queue.activeItemValue();
    });
    // The window state as the screen reads it: its scan queue.
    QQmlComponent state(view.engine());
    // A small QML object is enough here, since it has the one property that the test fills with
    // its queue.
    state.setData("import QtQml\nQtObject { property QtObject toolScanQueue }", QUrl());
    std::unique_ptr<QObject> windowState(state.create());
    ASSERT_NE(windowState, nullptr) << state.errorString().toStdString();
    windowState->setProperty("toolScanQueue", QVariant::fromValue<QObject*>(&queue));
    show(QStringLiteral("simple"), windowState.get());
    EXPECT_EQ(controller->queueObject(), &queue);
    // Comparing the whole list shows that the arrival led to exactly one run; a second one would
    // add another "caches".
    EXPECT_EQ(ran, QStringList{QStringLiteral("caches")});
    EXPECT_EQ(manager->lastScanDepth(), ScanDepth::safe);
    // The queue and the window state are locals and die before TearDown runs, so the screen that
    // refers to them must be unloaded here.
    view.setSource({});
}

TEST_F(CachesView, ArrivingWithTheIntroSkippedScansAndTheChipsAndModeButtonsAct)
{
    fillHome();
    show();
    EXPECT_EQ(manager->lastScanDepth(), ScanDepth::safe);
    EXPECT_TRUE(item(QStringLiteral("rescanButton"))->isVisible());
    EXPECT_TRUE(item(QStringLiteral("presetCleanButton"))->isEnabled());

    click(item(QStringLiteral("presetChip_deep")));
    EXPECT_EQ(controller->selectedPresetValue(), QStringLiteral("deep"));
    // The depth is awaited before the content state, which was already "simple" before the click
    // and so proves nothing about the new scan alone.
    ASSERT_TRUE(sz::test::waitUntil([&] { return manager->lastScanDepth() == ScanDepth::deep; }, 20000));
    ASSERT_TRUE(sz::test::waitUntil([&] { return controller->contentStateValue() == QLatin1String("simple"); }, 20000));

    click(item(QStringLiteral("advancedModeButton")));
    ASSERT_TRUE(sz::test::waitUntil([&] { return controller->contentStateValue() == QLatin1String("advanced"); }));
    EXPECT_TRUE(item(QStringLiteral("backButton"))->isVisible());
    click(item(QStringLiteral("backButton")));
    EXPECT_EQ(controller->contentStateValue(), QStringLiteral("simple"));

    // In the simple mode the header symbol leads back to the intro.
    click(item(QStringLiteral("headerIcon")));
    EXPECT_TRUE(controller->showIntro());
    EXPECT_TRUE(controller->introNeedsConfirmation());
}

TEST_F(CachesView, TheAdvancedListOpensACardSelectsAnEntryAndTheBarFollows)
{
    fillHome();
    show();
    controller->enterAdvancedMode();
    ASSERT_TRUE(sz::test::waitUntil([&] { return item(QStringLiteral("resultsList")) != nullptr; }));
    // All cards start closed, so the row count equals the number of cards. With 3 cards, opening
    // one that holds 2 entries gives 5 rows.
    const int headers = controller->rowsModel().rowCount();
    QQuickItem* header = listRow(0);
    ASSERT_NE(header, nullptr);
    click(item(QStringLiteral("expandButton"), header));
    // A copy, so the name and the selection read from it below are those from before the click on
    // the mark.
    const CacheCategory first = manager->categories().constFirst();
    ASSERT_EQ(controller->rowsModel().rowCount(), headers + first.items.size());

    // The first entry's mark flips its selection.
    const QString name = first.items.constFirst().name;
    const bool was = first.items.constFirst().isSelected;
    // Row 0 is the header of the open card, which makes row 1 its first entry.
    click(item(QStringLiteral("itemMark"), listRow(1)));
    ASSERT_NE(find(name), nullptr);
    EXPECT_NE(find(name)->isSelected, was);

    // Nothing selected: both buttons of the bar are off; a selection turns them on.
    click(item(QStringLiteral("deselectAllButton")));
    EXPECT_EQ(manager->selectedBytes(), 0);
    EXPECT_FALSE(item(QStringLiteral("cleanButton"))->isEnabled());
    EXPECT_FALSE(item(QStringLiteral("deselectAllButton"))->isEnabled());
    // With everything deselected, the header's mark can just select, so the bytes must rise above
    // zero.
    click(item(QStringLiteral("categoryMark"), listRow(0)));
    EXPECT_GT(manager->selectedBytes(), 0);
    EXPECT_TRUE(item(QStringLiteral("cleanButton"))->isEnabled());
    EXPECT_TRUE(item(QStringLiteral("deselectAllButton"))->isEnabled());
}

// The user hovers a group's chevron and clicks before its tooltip has come up: the tooltip that
// then shows names what the next click does, Collapse on the open group and Expand once closed.
TEST_F(CachesView, TheExpandTooltipFollowsTheGroupEvenWhenClickedBeforeItShows)
{
    fillHome();
    // Installed before show(), so that the screen's texts and the strings from localized() can be
    // compared.
    installLocalization(view.engine());
    show();
    controller->enterAdvancedMode();
    ASSERT_TRUE(sz::test::waitUntil([&] { return item(QStringLiteral("resultsList")) != nullptr; }));
    // Collects the texts of the tooltips in view. findChildren() follows QObject parents and not
    // visual ones, so the window content, the engine and the row are searched separately. A
    // tooltip that is still fully transparent doesn't count.
    const auto shown = [&] {
        QStringList out;
        QList<QObject*> all = view.contentItem()->findChildren<QObject*>();
        all += view.engine()->findChildren<QObject*>();
        if (QQuickItem* header = listRow(0)) // a delegate's objects hang below the delegate
            all += header->findChildren<QObject*>();
        for (QObject* o : all)
            if (o->inherits("QQuickToolTip") && o->property("visible").toBool() && o->property("opacity").toReal() > 0)
                out << o->property("text").toString();
        return out;
    };
    click(item(QStringLiteral("expandButton"), listRow(0))); // before the tooltip's delay has passed
    ASSERT_TRUE(sz::test::waitUntil([&] { return !shown().isEmpty(); }, 3000));
    EXPECT_EQ(shown(), QStringList{localized("collapse_category")});

    click(item(QStringLiteral("expandButton"), listRow(0)));
    // The tooltip may still be up with its old text, so the wait is for the exact new text;
    // waiting for any tooltip could end too early.
    ASSERT_TRUE(sz::test::waitUntil([&] { return shown() == QStringList{localized("expand_category")}; }, 3000))
        << shown().join(", ").toStdString();
}

TEST_F(CachesView, ThePromptAsksAboutOpenApplicationsAndItsButtonsAct)
{
    fillHome();
    apps.apps = {firefox};
    show();
    QQuickItem* prompt = nullptr;
    ASSERT_TRUE(sz::test::waitUntil([&] {
        prompt = overlayItem(QStringLiteral("runningAppsPrompt"));
        return prompt && prompt->isVisible();
    }));
    EXPECT_FALSE(controller->forceCloseAlways());
    // A card of its own width in the middle of the screen, its message inside it.
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&view));
    EXPECT_EQ(prompt->width(), 440);
    // In a window 1100 wide the card's middle must lie within 1 of 550, which puts its left edge
    // near 330.
    EXPECT_NEAR(prompt->mapToScene(QPointF(prompt->width() / 2, 0)).x(), view.width() / 2.0, 1);
    QQuickItem* message = item(QStringLiteral("promptMessage"), prompt);
    ASSERT_NE(message, nullptr);
    EXPECT_LE(message->x() + message->width(), prompt->width());
    // The label of the box flips it as its square does.
    click(item(QStringLiteral("promptAlways"), prompt));
    EXPECT_TRUE(controller->forceCloseAlways());
    click(item(QStringLiteral("promptIgnore"), prompt));
    EXPECT_FALSE(controller->runningAppsPromptOpen());
    // Ignoring with the box ticked stores the choice for later scans, yet the application found by
    // this one is not asked to quit.
    EXPECT_TRUE(shared->boolOr(QStringLiteral("cachesForceQuitApps"), false));
    EXPECT_TRUE(apps.quitRequests.isEmpty());
}

TEST_F(CachesView, AnEmptyResultOffersARescanAndTheSettingsStoreTheirSwitches)
{
    // No files are written first, so the arrival scan finds nothing and the state to wait for is
    // "empty".
    show(QStringLiteral("empty"));
    QQuickItem* empty = item(QStringLiteral("emptyState"));
    ASSERT_TRUE(empty && empty->isVisible());
    click(item(QStringLiteral("emptyRescan")));
    // A scan of an empty home can be over before the click returns, so a finished scan is accepted
    // as well as a running one.
    EXPECT_TRUE(manager->isScanning() || controller->contentStateValue() == QLatin1String("scanning") || manager->hasScanned());
    ASSERT_TRUE(sz::test::waitUntil([&] { return controller->contentStateValue() == QLatin1String("empty"); }, 20000));

    click(item(QStringLiteral("settingsButton")));
    ASSERT_TRUE(controller->settingsOpen());
    QQuickItem* row = nullptr;
    ASSERT_TRUE(sz::test::waitUntil([&] {
        row = overlayItem(QStringLiteral("startAdvancedRow"));
        return row && row->isVisible();
    }));
    // Searched inside the row, so that the switch clicked is the one belonging to this setting.
    click(item(QStringLiteral("switch"), row));
    EXPECT_TRUE(shared->boolOr(QStringLiteral("cachesStartInAdvancedMode"), false));
}

TEST_F(CachesView, OnlyTheRowsInViewAreBuiltInAListOfAHundredThousand)
{
    // These files just let show() reach "simple"; the made-up category replaces the scan's result
    // below.
    fillHome();
    show();
    CacheCategory big;
    big.type = CacheCategoryType::userCaches;
    for (int k = 0; k < 100000; ++k) {
        CacheItem i;
        i.path = loc.cacheHome() + QStringLiteral("/many/f%1").arg(k);
        i.name = QStringLiteral("f%1").arg(k);
        i.sizeBytes = 1000;
        i.itemsCount = 1;
        big.items << i;
    }
    manager->setAllCategories({big});
    controller->enterAdvancedMode();
    controller->toggleCategoryExpansion(manager->categories().constFirst().id.toString());
    // One header plus 100000 entries, so the valid row indexes run from 0 to 100000.
    ASSERT_EQ(controller->rowsModel().rowCount(), 100001);
    QQuickItem* list = nullptr;
    ASSERT_TRUE(sz::test::waitUntil([&] { return (list = item(QStringLiteral("resultsList"))) != nullptr; }));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&view));
    QQuickItem* content = list->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(content, nullptr);
    // The children of the list's content item are the delegates that exist now. A bound of 200
    // against 100001 rows fails if the list builds every row, and it is checked again at the far
    // end, where scrolling could have piled them up.
    EXPECT_LT(content->childItems().size(), 200);
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&view));
    EXPECT_LT(content->childItems().size(), 200);
    // The last entry, f99999, sits at row 100000 because the header takes row 0.
    EXPECT_NE(listRow(100000), nullptr);
}

} // namespace
} // namespace sz::caches::test
