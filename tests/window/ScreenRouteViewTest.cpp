// Tool screens as the window's detail pane makes them: the sidebar selection routes to the screen,
// which is created with its manager and the window's state, over real managers on a temporary
// home. What arriving starts goes to the window's own scan queue, and what a screen shows on
// re-entry comes from what its manager holds.
#include "WindowFakes.h"

#include "core/Strings.h"
#include "core/ToolScanQueueManager.h"
#include "support/QuickItems.h"
#include "support/TestEnvironment.h"
#include "tools/files/FinderFixture.h"
#include "tools/files/LargeFilesManager.h"
#include "tools/files/OldFilesManager.h"
#include "tools/privacy/PrivacyFixture.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace sz;
using namespace sz::window;
using namespace sz::window::test;

namespace {

// The scene's managers as the detail pane asks for them, by sidebar item.
class RouteManagers : public QObject {
    Q_OBJECT
public:
    QHash<QString, QObject*> managers;
    Q_INVOKABLE QObject* screenManager(const QString& item) const { return managers.value(item); }
    // The documents of the screens these tests route to, as the tool registry's rows give them.
    Q_INVOKABLE QString screenUrl(const QString& item) const
    {
        static const QHash<QString, QString> screens{
            {QStringLiteral("largeFiles"), QStringLiteral("qrc:/Sorvana/Tools/Files/LargeFilesView.qml")},
            {QStringLiteral("oldFiles"), QStringLiteral("qrc:/Sorvana/Tools/Files/OldFilesView.qml")},
            {QStringLiteral("privacySweep"), QStringLiteral("qrc:/Sorvana/Tools/Privacy/PrivacySweepView.qml")},
        };
        return screens.value(item);
    }
};

struct RouteFixture {
    sz::test::ScopedDefaults defaults;
    sz::test::FakeClock clock;
    NotificationCenter center;
    std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>();
    std::unique_ptr<ZirezuvWindowState> state;
    RouteManagers managers;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> view;

    RouteFixture()
    {
        defaults->setString("appLanguage", "en");
        defaults->setBool("enableTransitions", false);
        ZirezuvWindowState::Dependencies deps;
        deps.defaults = &*defaults;
        deps.center = &center;
        deps.services = services;
        deps.tools = std::make_shared<FakeTools>();
        deps.work = std::make_shared<ScriptedWork>();
        deps.scheduler = std::make_shared<FakeScheduler>();
        deps.clock = &clock;
        state = std::make_unique<ZirezuvWindowState>(std::move(deps));
        QQmlEngine::setObjectOwnership(state.get(), QQmlEngine::CppOwnership);
        QQmlEngine::setObjectOwnership(&managers, QQmlEngine::CppOwnership);
        engine.addImportPath(QStringLiteral("qrc:/"));
        installLocalization(&engine);
    }
    ~RouteFixture()
    {
        view.reset();
        window.reset();
        state.reset();
    }
    void add(const char* item, QObject* manager)
    {
        QQmlEngine::setObjectOwnership(manager, QQmlEngine::CppOwnership);
        managers.managers.insert(QString::fromLatin1(item), manager);
    }
    // The window's detail pane, as the window view holds it.
    ::testing::AssertionResult open()
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Sorvana.Window\nDetailPane { width: 1100; height: 760 }\n",
            QUrl(QStringLiteral("qrc:/route-test/Pane.qml")));
        QObject* root = component.createWithInitialProperties(
            {{"windowState", QVariant::fromValue<QObject*>(state.get())}, {"toolManagers", QVariant::fromValue<QObject*>(&managers)}});
        view.reset(qobject_cast<QQuickItem*>(root));
        if (!view)
            return ::testing::AssertionFailure() << component.errorString().toStdString();
        window = std::make_unique<QQuickWindow>();
        window->resize(1100, 760);
        view->setParentItem(window->contentItem());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return ::testing::AssertionFailure() << "window not exposed";
        return ::testing::AssertionSuccess();
    }
    // The screen the pane loaded for the selection, once it is built.
    QQuickItem* screen(const char* objectName) const
    {
        QQuickItem* found = nullptr;
        sz::test::waitUntil([&] { return (found = sz::test::findItem(view.get(), QString::fromLatin1(objectName))) != nullptr; });
        return found;
    }
};

} // namespace

// Fault: a finder screen opened from the sidebar never scanned, so "skip the intro" showed an
// empty list. Routed with its manager and the window's state, it hands its scan to the window's
// queue (and shows its intro when the intro is not skipped).
TEST(ScreenRoute, AFinderScreenArrivesThroughTheWindowsQueue)
{
    struct Case {
        const char* item;
        const char* objectName;
        const char* skipKey;
        bool skip;
    };
    const Case cases[] = {
        {"largeFiles", "largeFilesView", "skipIntro_largefiles", true},
        {"largeFiles", "largeFilesView", "skipIntro_largefiles", false},
        {"oldFiles", "oldFilesView", "skipIntro_oldfiles", true},
        {"oldFiles", "oldFilesView", "skipIntro_oldfiles", false},
    };
    for (const Case& c : cases) {
        RouteFixture f;
        sz::test::FinderFixture home;
        home.queries->finishOnStart = false;
        files::FinderServices s = home.services();
        s.defaults = &*f.defaults;
        files::LargeFilesManager large(s);
        files::OldFilesManager old(s);
        f.add("largeFiles", &large);
        f.add("oldFiles", &old);
        f.defaults->setBool(c.skipKey, c.skip);
        ASSERT_TRUE(f.open());
        f.state->selectItem(QString::fromLatin1(c.item));
        QQuickItem* screen = f.screen(c.objectName);
        ASSERT_NE(screen, nullptr) << c.item;
        EXPECT_EQ(screen->property("manager").value<QObject*>(), f.managers.screenManager(QString::fromLatin1(c.item))) << c.item;
        const files::FinderManager& m = QString::fromLatin1(c.item) == QLatin1String("largeFiles")
            ? static_cast<const files::FinderManager&>(large)
            : old;
        ASSERT_TRUE(sz::test::waitUntil([&] { return !c.skip || m.isScanning(); })) << c.item;
        const std::optional<ZirezuvSidebarItem> active = f.state->toolScanQueue().activeItem();
        EXPECT_EQ(active.has_value(), c.skip) << c.item << c.skip;
        if (active) {
            EXPECT_EQ(sidebar::rawValue(*active), QString::fromLatin1(c.item));
        }
        EXPECT_EQ(screen->property("showIntro").toBool(), !c.skip) << c.item;
        f.state->toolScanQueue().cancelAll();
    }
}

// On each arrival the privacy screen's mode is that of the last scan's depth, whatever the stored
// default says by then; before any scan it is the stored default (the safe mode for a value that
// names no mode). Checked on re-entry through the route.
TEST(ScreenRoute, PrivacyReentryShowsTheModeOfTheLastScan)
{
    struct Case {
        const char* firstDefault; // the arrival scans at its mode's depth
        const char* laterDefault; // stored while the screen is away
        const char* firstMode;
        const char* reentryMode;
    };
    const Case cases[] = {
        {"balanced", "maximum", "balanced", "balanced"},
        {"maximum", "safe", "maximum", "maximum"},
        {"bogus", "balanced", "safe", "safe"},
    };
    for (const Case& c : cases) {
        // The fixture's home first: the route's settings are then the standard ones the screen reads.
        sz::test::PrivacyFixture home;
        RouteFixture f;
        privacy::PrivacyServices s = home.services();
        s.defaults = &*f.defaults;
        privacy::PrivacyManager manager(s);
        f.add("privacySweep", &manager);
        f.defaults->setBool("skipIntro_privacy", true);
        f.defaults->setString("privacyDefaultMode", c.firstDefault);
        ASSERT_TRUE(f.open());
        f.state->selectItem("privacySweep");
        QQuickItem* screen = f.screen("privacySweepView");
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->property("selectedMode").toString(), QString::fromLatin1(c.firstMode)) << c.firstDefault;
        ASSERT_TRUE(sz::test::waitUntil([&] { return manager.hasScanned() && !manager.isScanning(); }, 20000)) << c.firstDefault;

        // Leave, store another default, come back: the pane makes the screen anew.
        f.state->selectItem("largeFiles");
        ASSERT_TRUE(sz::test::waitUntil([&] { return sz::test::findItem(f.view.get(), QStringLiteral("privacySweepView")) == nullptr; }));
        f.defaults->setString("privacyDefaultMode", c.laterDefault);
        f.state->selectItem("privacySweep");
        screen = f.screen("privacySweepView");
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->property("selectedMode").toString(), QString::fromLatin1(c.reentryMode)) << c.firstDefault;
        f.state->toolScanQueue().cancelAll();
        manager.cancelScan();
    }
}

// Fault: after a language switch a screen kept every text its C++ had worded (the caches
// screen's presets, legend and clean button; the Trash footer; the privacy rows) in the old
// language until it was opened again. The pane makes the shown screen anew, with its manager.
TEST(ScreenRoute, ALanguageSwitchMakesTheShownScreenAnew)
{
    RouteFixture f;
    sz::test::FinderFixture home;
    home.queries->finishOnStart = false;
    files::FinderServices s = home.services();
    s.defaults = &*f.defaults;
    files::LargeFilesManager large(s);
    f.add("largeFiles", &large);
    ASSERT_TRUE(f.open());
    f.state->selectItem("largeFiles");
    QPointer<QQuickItem> before = f.screen("largeFilesView");
    ASSERT_NE(before, nullptr);
    f.defaults->setString("appLanguage", "de");
    QQuickItem* after = nullptr;
    ASSERT_TRUE(sz::test::waitUntil([&] {
        // The screen that goes is deleted later, as the loader lets it go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        after = sz::test::findItem(f.view.get(), QStringLiteral("largeFilesView"));
        return !before && after;
    })) << "the screen was not made anew";
    EXPECT_EQ(after->property("manager").value<QObject*>(), &large);
    f.state->toolScanQueue().cancelAll();
}

#include "ScreenRouteViewTest.moc"
