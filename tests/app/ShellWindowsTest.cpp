#include "app/QmlShellPresenter.h"
#include "app/TrayStatusItem.h"
#include "app/UpdateCheckWindow.h"

#include "support/FakeUpdateManager.h"
#include "support/QuickItems.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

using namespace sz;

TEST(Popover, OpensBelowTheIconOrAtThePointerAndStaysOnTheScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize size(360, 210);
    // Under an icon in a top panel, centred on it (the icon spans 900...923).
    EXPECT_EQ(popoverPosition(QRect(900, 0, 24, 24), QPoint(5, 5), size, screen), QPoint(731, 28));
    // An icon at the right edge: pushed back onto the screen.
    EXPECT_EQ(popoverPosition(QRect(1890, 0, 24, 24), QPoint(5, 5), size, screen), QPoint(1560, 28));
    // A bottom panel: above the icon.
    EXPECT_EQ(popoverPosition(QRect(900, 1056, 24, 24), QPoint(5, 5), size, screen), QPoint(731, 1056 - 4 - 210));
    // No geometry from the tray: at the pointer.
    EXPECT_EQ(popoverPosition(QRect(), QPoint(400, 10), size, screen), QPoint(220, 15));
}

namespace {

std::unique_ptr<QQmlEngine> makeEngine()
{
    auto engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(QStringLiteral("qrc:/"));
    return engine;
}

} // namespace

TEST(ShellWindows, EveryViewBuilds)
{
    sz::test::ScopedDefaults d;
    d->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    auto engine = makeEngine();
    for (const char* file : {"StatusPopover.qml", "DropTargetWindow.qml", "DropConfirmationView.qml", "SafeUnlockView.qml",
             "PremiumExternalStoragePromptView.qml", "ZirezuvScanActivityHUD.qml", "MainWindowPlaceholder.qml"}) {
        QQmlComponent c(engine.get(), QUrl(QStringLiteral("qrc:/Sorvana/App/") + QLatin1String(file)));
        std::unique_ptr<QObject> o(c.create());
        EXPECT_TRUE(o) << file << ": " << c.errorString().toStdString();
    }
}

TEST(ShellWindows, TheUpdateCheckCardIsOneWindowThatEveryShowProbesAgain)
{
    sz::test::ScopedDefaults d;
    auto engine = makeEngine();
    sz::test::FakeUpdateManager manager;
    UpdateCheckWindowManager windows(engine.get(), manager);
    windows.show();
    ASSERT_TRUE(windows.isShown());
    QQuickWindow* first = windows.window();
    windows.show();
    EXPECT_EQ(windows.window(), first);
    EXPECT_EQ(manager.probes, 2);
    QQuickItem* card = sz::test::findItem(first->contentItem(), QStringLiteral("updateCheckCard"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->width(), 360);
    EXPECT_GE(first->width(), 360 + 2 * card->x()) << "the card's shadow has no room";
    windows.close();
    EXPECT_FALSE(windows.isShown());
}

// A card that says no check could be made, with the reason under it, is shown whole, its OK button
// included, also when it says so from the start (no update address: no probe begins).
TEST(ShellWindows, TheUpdateCheckCardThatCouldNotCheckIsShownWhole)
{
    sz::test::ScopedDefaults d;
    d->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    auto engine = makeEngine();
    sz::test::FakeUpdateManager manager;
    manager.failCheck(QStringLiteral("Updates haven't been configured yet."));
    manager.canCheck = false;
    UpdateCheckWindowManager windows(engine.get(), manager);
    windows.show();
    QQuickWindow* w = windows.window();
    ASSERT_TRUE(w);
    QQuickItem* reason = sz::test::findItem(w->contentItem(), QStringLiteral("updateCheckReason"));
    QQuickItem* ok = sz::test::findItem(w->contentItem(), QStringLiteral("updateCheckOk"));
    ASSERT_TRUE(reason && ok);
    EXPECT_TRUE(reason->isVisible());
    EXPECT_EQ(reason->property("text").toString(), QStringLiteral("Updates haven't been configured yet."));
    EXPECT_GE(w->height(), ok->mapToScene(QPointF(0, ok->height())).y()) << "the OK button is cut off";
}

TEST(ShellWindows, TheDropConfirmationCarriesTheRequest)
{
    sz::test::ScopedDefaults d;
    d->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    auto engine = makeEngine();
    QmlShellPresenter presenter(engine.get());
    const ZirezuvDropRequest request{{QUrl::fromLocalFile(QStringLiteral("/media/u/Stick"))}, ZirezuvDropKind::volume, 0, 0};
    presenter.showDropConfirmation(request);
    QQuickWindow* w = presenter.dropWindow();
    ASSERT_TRUE(w);
    // The card at its size; the window holds the room of its shadow around it.
    QQuickItem* card = sz::test::findItem(w->contentItem(), QStringLiteral("card"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->size(), QSizeF(520, 390));
    EXPECT_GT(w->width(), 520);
    EXPECT_EQ(w->property("titleText").toString(), QStringLiteral("External volume detected"));
    EXPECT_EQ(w->property("buttons").toList().size(), 2);
    // The unlock window takes its place.
    presenter.showSafeUnlock(request, {{412, QStringLiteral("evince")}});
    ASSERT_TRUE(presenter.dropWindow());
    EXPECT_NE(presenter.dropWindow(), w);
    EXPECT_EQ(presenter.dropWindow()->property("blockers").toList().size(), 1);
    presenter.dismissDropWindow();
    EXPECT_FALSE(presenter.dropWindow());
}

// The drop road's cards and alerts come up over the drop target, which stays on top of every
// other window: centred on it, moved in to lie whole on the screen.
TEST(ShellWindows, TheDropRoadsWindowsComeUpOverTheDropTarget)
{
    const QRect area(0, 0, 1600, 1000);
    // Centred on a drop target in the middle.
    EXPECT_EQ(positionOver(QRect(690, 390, 220, 220), QSize(520, 400), area), QPoint(540, 300));
    // One at the screen's trailing corner: moved in.
    EXPECT_EQ(positionOver(QRect(1380, 780, 220, 220), QSize(520, 400), area), QPoint(1080, 600));
    // At the leading top corner.
    EXPECT_EQ(positionOver(QRect(0, 0, 220, 220), QSize(520, 400), area), QPoint(0, 0));
}

// A drop's confirmation and its failure alert, with the drop target shown away from the middle of
// the screen: each comes up over the target and is its transient (kept above it), the alert also
// on top of other windows; neither is placed in the middle of the screen, under the target, where
// the alert was modal and unseen.
TEST(ShellWindows, TheDropConfirmationAndTheFailureAlertShowOverTheDropTarget)
{
    sz::test::ScopedDefaults d;
    d->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    auto engine = makeEngine();
    QmlShellPresenter presenter(engine.get());
    presenter.showDropTarget();
    QQuickWindow* target = presenter.dropTargetWindow();
    ASSERT_TRUE(target && target->isVisible());
    target->setPosition(40, 60);
    ASSERT_TRUE(sz::test::waitUntil([&] { return target->position() == QPoint(40, 60); }));

    const ZirezuvDropRequest request{{QUrl::fromLocalFile(QStringLiteral("/tmp/x.pdf"))}, ZirezuvDropKind::permanentDelete, 1, 100};
    presenter.showDropConfirmation(request);
    QQuickWindow* card = presenter.dropWindow();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->transientParent(), target);
    EXPECT_TRUE(card->frameGeometry().contains(target->frameGeometry().center())) << "the card does not lie over the drop target";
    presenter.dismissDropWindow();

    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* alert = QApplication::activeModalWidget();
        if (!alert)
            return;
        seen = true;
        EXPECT_TRUE(alert->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(alert->windowHandle() ? alert->windowHandle()->transientParent() : nullptr, target);
        EXPECT_TRUE(alert->frameGeometry().contains(target->frameGeometry().center())) << "the alert does not lie over the drop target";
        alert->close();
    });
    presenter.showDropFailure(QStringLiteral("The file could not be deleted."));
    EXPECT_TRUE(seen) << "no alert showed";
}

// The drop target and the tray's popover close with Escape; the popover shows the keyboard's focus.
TEST(ShellWindows, EscapeClosesTheDropTargetAndThePopover)
{
    sz::test::ScopedDefaults d;
    d->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    auto engine = makeEngine();
    QmlShellPresenter presenter(engine.get());
    presenter.showDropTarget();
    QQuickWindow* target = presenter.dropTargetWindow();
    ASSERT_TRUE(target);
    target->requestActivate();
    ASSERT_TRUE(sz::test::waitUntil([&] { return QGuiApplication::focusWindow() == target; }));
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_TRUE(sz::test::waitUntil([&] { return !target->isVisible(); })) << "Escape leaves the drop target open";

    QQmlComponent c(engine.get(), QUrl(QStringLiteral("qrc:/Sorvana/App/StatusPopover.qml")));
    std::unique_ptr<QObject> o(c.create());
    auto* popover = qobject_cast<QQuickWindow*>(o.get());
    ASSERT_TRUE(popover) << c.errorString().toStdString();
    popover->show();
    popover->requestActivate();
    ASSERT_TRUE(sz::test::waitUntil([&] { return QGuiApplication::focusWindow() == popover; }));
    EXPECT_NE(sz::test::findItem(popover->contentItem(), QStringLiteral("focusRing")), nullptr) << "the popover has no focus ring";
    QTest::keyClick(popover, Qt::Key_Escape);
    EXPECT_TRUE(sz::test::waitUntil([&] { return !popover->isVisible(); })) << "Escape leaves the popover open";
}

// Where no compositing manager draws around it, the update-check card's window is the card: no
// room for a shadow and an opaque colour (its clear corners showed black there). With one, the
// window holds the card's shadow and is clear around it.
TEST(ShellWindows, TheUpdateCheckCardIsDrawnOpaqueWhereNoCompositorRuns)
{
    sz::test::ScopedDefaults d;
    d->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    auto engine = makeEngine();
    sz::test::FakeUpdateManager manager;
    for (const bool translucent : {false, true}) {
        SCOPED_TRACE(translucent ? "composited" : "no compositor");
        UpdateCheckPopupModel model(manager, translucent);
        QQmlComponent c(engine.get(), QUrl(QStringLiteral("qrc:/Sorvana/App/UpdateCheckPopupView.qml")));
        std::unique_ptr<QObject> o(c.createWithInitialProperties({{QStringLiteral("popup"), QVariant::fromValue<QObject*>(&model)}}));
        auto* w = qobject_cast<QQuickWindow*>(o.get());
        ASSERT_TRUE(w) << c.errorString().toStdString();
        QQuickItem* card = sz::test::findItem(w->contentItem(), QStringLiteral("updateCheckCard"));
        ASSERT_TRUE(card);
        if (translucent) {
            EXPECT_EQ(w->color().alpha(), 0);
            EXPECT_GT(w->width(), card->width());
        } else {
            EXPECT_EQ(w->color().alpha(), 255);
            EXPECT_EQ(w->width(), card->width());
            EXPECT_EQ(card->position(), QPointF(0, 0));
            EXPECT_EQ(w->height(), card->implicitHeight());
        }
    }
}
