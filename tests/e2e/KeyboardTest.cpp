// Every key the window moves or presses with, on every screen as it first shows: each press
// returns, and the window goes on answering after it. A key that never returns leaves the window
// frozen for good (the quit itself waits behind it), so a watchdog ends the case with the screen,
// the key and the focused item named instead of letting it hang until the suite's time-out.
#include "Program.h"

#include "app/Application.h"
#include "app/SorvanaZirezuvApp.h"
#include "app/ToolManagers.h"
#include "core/Localized.h"
#include "core/SidebarItem.h"
#include "platform/Defaults.h"
#include "support/QtWarnings.h"
#include "support/QuickItems.h"
#include "tools/services/BackgroundServicesManager.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

using namespace sz;
using namespace sz::e2e;

namespace {

// Ends the process when a step it watches has not returned in time: the main thread is then
// stuck in the step, and nothing but another thread can still say so.
class Watchdog {
public:
    Watchdog()
        : m_thread([this] {
              std::unique_lock lock(m_mutex);
              while (!m_stopping) {
                  if (m_armed && std::chrono::steady_clock::now() > m_deadline) {
                      std::fprintf(stderr, "FROZEN: %s did not return within %d s\n", m_what.c_str(), kSeconds);
                      std::fflush(stderr);
                      // The program may echo its output through a reader thread of its own.
                      std::this_thread::sleep_for(std::chrono::seconds(1));
                      std::_Exit(3);
                  }
                  m_wake.wait_for(lock, std::chrono::milliseconds(200));
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void arm(std::string what)
    {
        std::lock_guard lock(m_mutex);
        m_what = std::move(what);
        m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSeconds);
        m_armed = true;
    }
    void disarm()
    {
        std::lock_guard lock(m_mutex);
        m_armed = false;
    }

private:
    // A loaded machine is slow, but no key press takes anywhere near this.
    static constexpr int kSeconds = 45;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_armed = false;
    bool m_stopping = false;
    std::string m_what;
    std::chrono::steady_clock::time_point m_deadline;
    std::thread m_thread;
};

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
    bool moves; // only moves the focus, never presses or closes anything
};

const Key kKeys[] = {
    {Qt::Key_Tab, Qt::NoModifier, "Tab", true},
    {Qt::Key_Tab, Qt::ShiftModifier, "Backtab", true},
    {Qt::Key_Up, Qt::NoModifier, "Up", true},
    {Qt::Key_Down, Qt::NoModifier, "Down", true},
    {Qt::Key_Left, Qt::NoModifier, "Left", true},
    {Qt::Key_Right, Qt::NoModifier, "Right", true},
    {Qt::Key_Escape, Qt::NoModifier, "Escape", false},
    {Qt::Key_Space, Qt::NoModifier, "Space", false},
    {Qt::Key_Return, Qt::NoModifier, "Return", false},
};

bool showsOnScreen(const QQuickItem* item)
{
    for (const QQuickItem* i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() <= 0)
            return false;
    return item->isEnabled() && item->width() > 0 && item->height() > 0;
}

// What a user can put the keyboard on: the focus chain's stops, the scopes that hold them (a
// list, a card, a layer) and the text fields, one of each kind (by type) on the screen.
QList<QPointer<QQuickItem>> oneOfEachKind(QQuickItem* root)
{
    QList<QPointer<QQuickItem>> out;
    QSet<QByteArray> kinds;
    for (QQuickItem* item : sz::test::visualDescendants(root)) {
        if (!showsOnScreen(item))
            continue;
        const bool takesKeys = item->activeFocusOnTab() || item->isFocusScope() || (item->flags() & QQuickItem::ItemAcceptsInputMethod);
        if (!takesKeys)
            continue;
        const QByteArray kind = QByteArray(item->metaObject()->className()) + (item->activeFocusOnTab() ? "/tab" : "/scope");
        if (kinds.contains(kind))
            continue;
        kinds.insert(kind);
        out << item;
    }
    return out;
}

QString describe(const QQuickItem* item)
{
    if (!item)
        return QStringLiteral("nothing");
    const QString name = item->objectName();
    return QString::fromLatin1(item->metaObject()->className()) + (name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name));
}

// Whether the window's event loop still runs: a posted call comes round.
bool answers()
{
    bool came = false;
    QTimer::singleShot(0, [&came] { came = true; });
    return waitFor([&] { return came; }, 20000);
}

// Presses every key with nothing focused, then with each kind of item of `screen` focused (the
// item focused again before each key, while it still shows), each press watched. The keys that
// only move go first, over every kind, since a press may take the screen away.
void pressEveryKey(Program& p, const QString& screenName, QQuickItem* screen)
{
    Watchdog watchdog;
    QQuickWindow* window = p.quickWindow();
    window->requestActivate();
    const QList<QPointer<QQuickItem>> items = oneOfEachKind(screen);
    ASSERT_FALSE(items.isEmpty()) << screenName.toStdString() << " has nothing the keyboard can reach";
    auto press = [&](const Key& k, QQuickItem* item) {
        const QString focused = item ? describe(item) : QStringLiteral("nothing");
        if (item)
            item->forceActiveFocus(Qt::TabFocusReason);
        else
            window->contentItem()->forceActiveFocus();
        watchdog.arm(QStringLiteral("%1 on %2 with %3 focused").arg(QLatin1String(k.name), screenName, focused).toStdString());
        QTest::keyClick(window, k.key, k.modifiers);
        QCoreApplication::processEvents();
        watchdog.disarm();
    };
    for (const bool moves : {true, false}) {
        for (const Key& k : kKeys) {
            if (k.moves != moves)
                continue;
            press(k, nullptr);
            for (const QPointer<QQuickItem>& item : items)
                if (item && showsOnScreen(item))
                    press(k, item);
        }
    }
    EXPECT_TRUE(answers()) << "the window stopped answering on " << screenName.toStdString();
}

} // namespace

// The first start's card: the user's first key press.
TEST(EveryKey, OnTheFirstStartsConsentCard)
{
    Program p([](Defaults& d) { d.remove(QStringLiteral("velkoraPrivacyConsentVersion")); });
    ASSERT_TRUE(waitFor([&] { return p.composition().scene().showingPrivacyConsent(); }));
    QQuickItem* card = nullptr;
    ASSERT_TRUE(waitFor([&] {
        card = sz::test::findItem(p.quickWindow()->contentItem(), QStringLiteral("privacyConsentView"));
        return card && card->isVisible();
    }));
    // The card's own first press, as the user meets it.
    {
        Watchdog watchdog;
        p.quickWindow()->requestActivate();
        watchdog.arm("Down on the consent card as it first shows");
        QTest::keyClick(p.quickWindow(), Qt::Key_Down);
        watchdog.disarm();
    }
    pressEveryKey(p, QStringLiteral("the consent card"), card);
}

// Home's start face after the card was declined.
TEST(EveryKey, OnHomesStartFaceAfterTheCardWasDeclined)
{
    Program p([](Defaults& d) { d.remove(QStringLiteral("velkoraPrivacyConsentVersion")); });
    QQuickItem* decline = nullptr;
    ASSERT_TRUE(waitFor([&] {
        decline = sz::test::findItem(p.quickWindow()->contentItem(), QStringLiteral("consentDecline"));
        return decline && showsOnScreen(decline);
    }));
    const QPointF at = decline->mapToScene(QPointF(decline->width() / 2, decline->height() / 2));
    QTest::mouseClick(p.quickWindow(), Qt::LeftButton, {}, at.toPoint());
    ASSERT_TRUE(waitFor([&] { return !p.composition().scene().showingPrivacyConsent(); }));
    ASSERT_TRUE(waitFor([&] {
        QQuickItem* start = sz::test::findItem(p.quickWindow()->contentItem(), QStringLiteral("automaticScanButton"));
        return start && showsOnScreen(start);
    })) << "Home's start face does not show after Don't Share";
    {
        Watchdog watchdog;
        p.quickWindow()->requestActivate();
        watchdog.arm("Down on Home's start face after Don't Share");
        QTest::keyClick(p.quickWindow(), Qt::Key_Down);
        watchdog.disarm();
    }
    pressEveryKey(p, QStringLiteral("Home's start face"), p.quickWindow()->contentItem());
}

class EveryKeyOnScreen : public ::testing::TestWithParam<ZirezuvSidebarItem> {};

// Each sidebar row's screen as it first shows (its introduction, where it has one).
TEST_P(EveryKeyOnScreen, ReturnsAndLeavesTheWindowAnswering)
{
    const ZirezuvSidebarItem item = GetParam();
    Program p;
    bool shown = false;
    for (const auto& section : p.window().sidebar())
        for (const auto& row : section.rows)
            shown = shown || row.item == item;
    if (!shown)
        GTEST_SKIP() << "the sidebar shows no row for " << sidebar::rawValue(item).toStdString() << " here";
    ASSERT_NE(p.routeTo(item), nullptr) << "the detail pane showed no screen";
    const QString name = sidebar::rawValue(item);
    // The whole window: the sidebar, the screen and what it opened over itself.
    pressEveryKey(p, name, p.quickWindow()->contentItem());
    // And a click still changes the screen.
    const ZirezuvSidebarItem other = item == ZirezuvSidebarItem::home ? ZirezuvSidebarItem::largeFiles : ZirezuvSidebarItem::home;
    EXPECT_NE(p.routeTo(other), nullptr) << "the window took no more routes after the keys on " << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Every, EveryKeyOnScreen, ::testing::ValuesIn(sidebar::allItems()),
    [](const ::testing::TestParamInfo<ZirezuvSidebarItem>& info) { return sidebar::rawValue(info.param).toStdString(); });

// The first start as a user meets it: Tab on the consent card (the focus ring shows), a switch to
// another program's window and back, Don't Share, then the application menu and its Check for
// Updates, whose card takes the keyboard from the window. The QML engine has nothing to say on
// the way.
TEST(FirstStart, TheKeyboardAndTheApplicationMenuLeaveNoQmlWarning)
{
    sz::test::QtWarnings warnings;
    Program p([](Defaults& d) { d.remove(QStringLiteral("velkoraPrivacyConsentVersion")); });
    ASSERT_TRUE(waitFor([&] { return p.composition().scene().showingPrivacyConsent(); }));
    QQuickWindow* window = p.quickWindow();
    window->requestActivate();
    ASSERT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == window; }));
    QQuickItem* ring = nullptr;
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(window, Qt::Key_Tab);
    ASSERT_TRUE(waitFor([&] {
        ring = sz::test::findItem(window->contentItem(), QStringLiteral("focusRing"));
        return ring && ring->isVisible();
    })) << "Tab on the consent card shows no focus ring";
    // Another program's window has the keyboard for a while.
    {
        QWindow other;
        other.resize(200, 100);
        other.show();
        other.requestActivate();
        ASSERT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == &other; }));
        ASSERT_TRUE(answers());
    }
    window->requestActivate();
    ASSERT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == window; }));

    QQuickItem* decline = nullptr;
    ASSERT_TRUE(waitFor([&] {
        decline = sz::test::findItem(window->contentItem(), QStringLiteral("consentDecline"));
        return decline && showsOnScreen(decline);
    }));
    QTest::mouseClick(window, Qt::LeftButton, {}, decline->mapToScene(QPointF(decline->width() / 2, decline->height() / 2)).toPoint());
    ASSERT_TRUE(waitFor([&] { return !p.composition().scene().showingPrivacyConsent(); }));
    chooseFromApplicationMenu(p, localized("menu_check_updates"));
    ASSERT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() && QGuiApplication::focusWindow() != window; }))
        << "the update-check card did not take the keyboard";
    ASSERT_TRUE(answers());

    QStringList qml;
    for (const QString& line : warnings.lines())
        if (line.contains(QLatin1String("qrc:/")) || line.startsWith(QLatin1String("QQmlComponent")))
            qml << line;
    EXPECT_TRUE(qml.isEmpty()) << qml.join(QLatin1Char('\n')).toStdString();
}

namespace {
QStringList qmlLines(const sz::test::QtWarnings& warnings)
{
    QStringList qml;
    for (const QString& line : warnings.lines())
        if (line.contains(QLatin1String("qrc:/")) || line.startsWith(QLatin1String("QQmlComponent")))
            qml << line;
    return qml;
}

void clickItem(QQuickWindow* window, QQuickItem* item)
{
    QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}
} // namespace

// A new user's first minutes, in the order they came: Login Items' introduction and its Start
// Scan (the tool's face comes in on its spring), then Home's Automatic Scan with the permission
// set-up over the window and its Next. The engine said "TypeError" for the face's spring and
// found a binding loop in the set-up's overlay as it went.
TEST(FirstStart, TheIntroductionsFaceAndThePermissionSetUpLeaveNoQmlWarning)
{
    sz::test::QtWarnings warnings;
    Program p([](Defaults& d) { d.setBool(QStringLiteral("permissionSetupCompleted"), false); });
    QQuickWindow* window = p.quickWindow();
    QQuickItem* screen = p.routeTo(ZirezuvSidebarItem::loginItems);
    ASSERT_NE(screen, nullptr);
    QQuickItem* start = nullptr;
    ASSERT_TRUE(waitFor([&] {
        start = sz::test::findItem(screen, QStringLiteral("actionButton"));
        return start && showsOnScreen(start);
    })) << "Login Items shows no Start Scan on its introduction";
    clickItem(window, start);
    ASSERT_TRUE(waitFor([&] { return p.tools().bgServicesManager()->hasScanned(); }, 30000));
    waitFor([] { return false; }, 1200); // the face's spring plays out

    // As in a home without a desktop folder, where one permission stays to be given.
    ASSERT_TRUE(QDir(sz::test::homeDir() + QStringLiteral("/Desktop")).removeRecursively());
    p.routeTo(ZirezuvSidebarItem::home);
    p.window().requestGlobalScan();
    ASSERT_TRUE(waitFor([&] { return p.window().showingPermissionSetup(); })) << "a new user is not asked for the permission set-up";
    QQuickItem* next = nullptr;
    ASSERT_TRUE(waitFor([&] {
        next = sz::test::findItem(window->contentItem(), QStringLiteral("permissionFinish"));
        return next && showsOnScreen(next);
    }));
    waitFor([] { return false; }, 400); // the set-up has grown to its size
    clickItem(window, next);
    ASSERT_TRUE(waitFor([&] { return !p.window().showingPermissionSetup() && !p.find(QStringLiteral("permissionFinish")); }))
        << "Next did not close the set-up";
    ASSERT_TRUE(waitFor([&] { return p.window().isGlobalScanComplete() && !p.window().isGlobalScanning(); }, 60000));
    EXPECT_TRUE(qmlLines(warnings).isEmpty()) << qmlLines(warnings).join(QLatin1Char('\n')).toStdString();
}
