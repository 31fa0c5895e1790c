// The shredder screen over a real manager and real files: the intro, the drop zone, the list, the
// confirmation in both looks, the run, and the report card afterwards.
#include "ShredFixture.h"

#include "core/CleanupReport.h"
#include "core/Strings.h"
#include "platform/NotificationCenter.h"
#include "support/FakeAuthenticator.h"
#include "tools/shredder/ShredderManager.h"
#include "tools/shredder/ShredderText.h"
#include "support/QuickItems.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace sz::shredder;
using sz::shredder::test::exists;
using sz::shredder::test::ShredTest;
using sz::test::waitUntil;

namespace {

class ShredderViewTest : public ShredTest {
protected:
    void SetUp() override
    {
        ShredTest::SetUp();
        prepare(*defaults);
    }
    void TearDown() override
    {
        // The view was given a plain pointer to the manager and is shown inside the window, so it
        // goes first and the manager last.
        view.reset();
        window.reset();
        manager.reset();
    }

    // Lets a derived fixture write its settings. It is called during SetUp, before build() creates
    // the manager and the view that depend on them.
    virtual void prepare(sz::Defaults&) {}

    void build()
    {
        manager = std::make_unique<ShredderManager>(ShredderManager::Services{
            *defaults, center, authenticator, clock, AddEnvironment{QStringLiteral("/home/nobody-here"), StorageProbe::none()}});
        engine.addImportPath(QStringLiteral("qrc:/"));
        // Comes before the component is created, so that its texts can be resolved from the start.
        sz::installLocalization(&engine);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Sorvana.Tools.Shredder\nShredderView { width: 1000; height: 720 }\n",
            QUrl(QStringLiteral("qrc:/shredder-test/View.qml")));
        // The manager is handed over as an initial property, so bindings in the view find it on
        // their first evaluation.
        QObject* root = component.createWithInitialProperties({{"manager", QVariant::fromValue<QObject*>(manager.get())}});
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        view.reset(qobject_cast<QQuickItem*>(root));
        window = std::make_unique<QQuickWindow>();
        window->resize(1000, 720);
        // This sets the visual parent only. The unique_ptr still owns the view, which is why
        // TearDown can delete it before the window.
        view->setParentItem(window->contentItem());
        window->show();
        // Clicks are sent to the window, so it has to be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Returns the first object with this name whether it is visible or not, or null if it has not
    // been created.
    QObject* find(const char* name) const { return view->findChild<QObject*>(QLatin1String(name)); }
    // A face that a loader replaced lingers until its deferred deletion: look for a shown one.
    bool anyShown(const char* name) const
    {
        for (QQuickItem* i : view->findChildren<QQuickItem*>(QLatin1String(name)))
            if (i->isVisible() && i->parentItem())
                return true;
        return false;
    }
    // In this class the name hides the base fixture's item(), which examines a path; here it looks
    // up a part of the view.
    QQuickItem* item(const char* name) const { return qobject_cast<QQuickItem*>(find(name)); }
    // Opacity counts too, because an item can be visible and still fully transparent. Unlike
    // anyShown(), this looks at the first match alone.
    bool shown(const char* name) const
    {
        QQuickItem* i = item(name);
        return i && i->isVisible() && i->opacity() > 0;
    }
    void click(const char* name)
    {
        QQuickItem* i = item(name);
        ASSERT_NE(i, nullptr) << name;
        // The click needs window coordinates. An item of 120 by 40 whose corner is at (400, 600)
        // in the scene is clicked at (460, 620).
        const QPointF centre = i->mapToScene(QPointF(i->width() / 2, i->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    }
    void add(const QStringList& paths)
    {
        // The manager answers through a signal, so the helper runs the event loop until the signal
        // arrives and gives up after five seconds.
        QSignalSpy spy(manager.get(), &ShredderManager::added);
        manager->addPaths(paths);
        ASSERT_TRUE(spy.wait(5000));
    }

    sz::test::ScopedDefaults defaults;
    sz::NotificationCenter center;
    sz::test::FakeAuthenticator authenticator;
    sz::test::FakeClock clock;
    std::unique_ptr<ShredderManager> manager;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> view;
};

// The same screen in the system look, without the intro and without transitions.
class PlainLookViewTest : public ShredderViewTest {
protected:
    void prepare(sz::Defaults& d) override
    {
        d.setString(QStringLiteral("appVisual"), QStringLiteral("system"));
        d.setBool(QStringLiteral("skipIntro_shredder"), true);
        d.setBool(QStringLiteral("enableTransitions"), false);
    }
};

} // namespace

TEST_F(ShredderViewTest, FromTheIntroThroughAConfirmedRunToTheReport)
{
    const QString a = file("docs/a.txt", "aaaa");
    file("docs/sub/b.txt", "bb");
    const QString c = file("c.txt", "ccc");
    build();

    // First use with nothing chosen: the intro, until its action.
    ASSERT_NE(find("shredderIntro"), nullptr);
    // The tool is not just hidden behind the intro: it does not exist until the action is pressed.
    EXPECT_EQ(find("shredderTool"), nullptr);
    QObject* controller = find("shredderIntro")->property("controller").value<QObject*>();
    ASSERT_NE(controller, nullptr);
    // Calls the controller's action by name, which does not depend on where the intro draws its
    // button.
    QMetaObject::invokeMethod(controller, "pressAction");
    ASSERT_TRUE(waitUntil([&] { return anyShown("shredderTool"); }));
    ASSERT_TRUE(waitUntil([&] { return anyShown("dropZone"); }));

    add({path("docs"), c});
    ASSERT_TRUE(waitUntil([&] { return anyShown("itemList") && !anyShown("dropZone"); }));

    // Destroy asks first; in the glass look the screen's own card does.
    ASSERT_TRUE(waitUntil([&] { return shown("destroyButton"); }));
    click("destroyButton");
    ASSERT_TRUE(waitUntil([&] { return shown("confirmationOverlay"); }));
    // The system alert exists in this look too, but has to stay hidden while the card asks.
    EXPECT_FALSE(find("systemConfirmation")->property("visible").toBool());
    // Pressing the destroy button only asks; the files are still there until the answer.
    EXPECT_TRUE(exists(a));

    // Connected before the click, so the end of the run cannot be missed.
    QSignalSpy finished(manager.get(), &ShredderManager::shredFinished);
    click("confirmButton");
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(exists(path("docs")));
    EXPECT_FALSE(exists(c));
    // The test picks no level, so this is the number of passes the manager uses without a choice.
    EXPECT_EQ(manager->selectedPasses(), 1);

    // Everything destroyed: the drop zone again, with the report card.
    ASSERT_TRUE(waitUntil([&] { return anyShown("dropZone") && !anyShown("itemList"); }));
    ASSERT_TRUE(manager->lastReport().has_value());
    // The report counts the three files, not the two things that were chosen (a folder and a
    // file).
    EXPECT_EQ(manager->lastReport()->itemCount, 3);
    EXPECT_TRUE(manager->lastReport()->failedItems.isEmpty());
}

// Three items, one of them with another name elsewhere: the card over the drop zone counts what
// the run's sheet says was destroyed (two), the third is told apart on the card's own line.
TEST_F(ShredderViewTest, TheReportCardCountsWhatTheSheetSaysWasDestroyed)
{
    // Set before build(), which creates the manager and installs the localization.
    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    const QString a = file("a.txt", "aaaaaaaaaa");
    const QString b = file("b.txt", "bbbbbbbbbb");
    const QString linked = file("photo.jpg", "jpeg-bytes");
    ASSERT_TRUE(QFile::exists(linked));
    // The second name is not among the chosen ones, so the run has to keep this file.
    ASSERT_EQ(::link(QFile::encodeName(linked).constData(), QFile::encodeName(path("album-copy.jpg")).constData()), 0);
    std::vector<sz::CleanupReport> posted;
    // The lambda holds a reference to `posted`, a local variable, while the center belongs to the
    // fixture and lives longer. The observer is therefore removed once the run is over.
    const auto token = center.addObserver(sz::NoticeName::cleanupDidFinish, [&posted](const auto& n) {
        if (auto r = sz::cleanup::reportOf(n.object))
            posted.push_back(*r);
    });
    build();
    QMetaObject::invokeMethod(find("shredderIntro")->property("controller").value<QObject*>(), "pressAction");
    ASSERT_TRUE(waitUntil([&] { return anyShown("dropZone"); }));
    add({a, b, linked});
    ASSERT_TRUE(waitUntil([&] { return shown("destroyButton"); }));
    click("destroyButton");
    ASSERT_TRUE(waitUntil([&] { return shown("confirmationOverlay"); }));
    QSignalSpy finished(manager.get(), &ShredderManager::shredFinished);
    click("confirmButton");
    ASSERT_TRUE(finished.wait(10000));
    center.removeObserver(token);
    EXPECT_FALSE(exists(a));
    EXPECT_FALSE(exists(b));
    EXPECT_TRUE(exists(linked));

    ASSERT_EQ(posted.size(), 1u);
    // Two removed and one skipped add up to the three files chosen; the kept one is not mixed into
    // the first number.
    EXPECT_EQ(posted.front().itemsRemoved(), 2);
    EXPECT_EQ(posted.front().skippedCount(), 1);
    // The file left stays chosen; once the user takes it off the list, the drop zone shows the card.
    ASSERT_EQ(manager->itemCount(), 1);
    manager->clearAllItems();
    ASSERT_TRUE(waitUntil([&] { return anyShown("dropZone") && !anyShown("itemList"); }));
    QQuickItem* summary = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Searches the visual tree for a visible match, since the summary may appear some time
        // after the drop zone does.
        for (QQuickItem* i : sz::test::visualDescendants(view.get()))
            if (i->objectName() == QLatin1String("reportSummary") && i->isVisible())
                summary = i;
        return summary != nullptr;
    }));
    // The expected text is built from the posted report, so the card and the notice have to agree
    // on the bytes as well as on the count.
    EXPECT_EQ(summary->property("text").toString(), text::reportSummary(2, posted.front().bytesFreed()));
    EXPECT_EQ(manager->lastReport()->itemCount, 3) << "the run set out to destroy three";
}

TEST_F(ShredderViewTest, TheBackdropCancelsTheConfirmation)
{
    const QString f = file("keep.txt", "k");
    build();
    add({f});
    ASSERT_TRUE(waitUntil([&] { return shown("destroyButton"); }));
    click("destroyButton");
    ASSERT_TRUE(waitUntil([&] { return shown("confirmationOverlay"); }));
    // A point near the window's top left corner, which has to lie on the backdrop and not on the
    // card.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_TRUE(waitUntil([&] { return !shown("confirmationOverlay"); }));
    // Handles events that are still queued, so a run started by mistake would show in the checks
    // that follow.
    QCoreApplication::processEvents();
    EXPECT_FALSE(manager->isShredding());
    EXPECT_TRUE(exists(f));
    EXPECT_EQ(manager->itemCount(), 1);
}

// In the plain look the same button has to open the system alert and leave the screen's own card
// closed.
TEST_F(PlainLookViewTest, ThePlainLookAsksThroughTheSystemAlert)
{
    const QString f = file("plain.txt", "p");
    build();
    EXPECT_NE(find("shredderTool"), nullptr); // the intro is skipped
    add({f});
    ASSERT_TRUE(waitUntil([&] { return shown("destroyButton"); }));
    click("destroyButton");
    QObject* alert = find("systemConfirmation");
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(waitUntil([&] { return alert->property("visible").toBool(); }));
    EXPECT_FALSE(shown("confirmationOverlay"));
    // The alert is still open and unanswered, so nothing may have been removed.
    EXPECT_TRUE(exists(f));
}
