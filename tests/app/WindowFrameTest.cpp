/*
 * Checks how a window frame becomes text, is read back, is held above a minimum size and is saved
 * while the window lives. The text holds the origin, then the size. Restoring parses it, raises a
 * side that is too small, and falls back to a centred default when nothing usable is stored. The
 * delegate writes that same text under the settings key that restoring reads, so a change of
 * format or key has to reach both halves.
 */
#include "app/WindowFrame.h"

#include "platform/NotificationCenter.h"
#include "platform/SettingsKeys.h"
#include "support/TestEnvironment.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWindow>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::window_frame;

TEST(WindowFrame, TextFormRoundTrips)
{
    const QRect r(120, -40, 1450, 800);
    EXPECT_EQ(toText(r), QStringLiteral("{{120, -40}, {1450, 800}}"));
    EXPECT_EQ(fromText(toText(r)), r);
    // Stored by another writer with fractions and looser spacing.
    EXPECT_EQ(fromText(QStringLiteral(" {{10.4, 20.6},{1300.0, 720}} ")), QRect(10, 21, 1300, 720));
}

TEST(WindowFrame, MalformedTextsDoNotParse)
{
    // Each text breaks one thing: no braces, a missing number or closing brace, letters, a
    // negative side, trailing text, a value that is not a number, and 1e300, which is finite but
    // does not fit an int.
    for (const char* bad : {"", "garbage", "{{1, 2}, {3}}", "{{1, 2}, {3, 4}", "{{a, b}, {c, d}}", "{{1, 2}, {-5, 4}}",
             "{{1, 2}, {3, 4}} trailing", "{{nan, 2}, {3, 4}}", "{{1e300, 2}, {3, 4}}"})
        EXPECT_FALSE(fromText(QLatin1String(bad))) << bad;
}

TEST(WindowFrame, RestoreRaisesTheStoredSizeOrCentresTheDefault)
{
    // The default origin is half the space left over: (1920 - 1300) / 2 = 310 and (1080 - 720) / 2
    // = 180.
    const QSize screen(1920, 1080);
    struct Case {
        std::optional<QString> stored;
        QRect expected;
        const char* why;
    } cases[] = {
        {std::nullopt, QRect(310, 180, 1300, 720), "nothing stored: centred"},
        {QStringLiteral("{{40, 60}, {800, 600}}"), QRect(40, 60, 1300, 720), "too small: raised, origin kept"},
        {QStringLiteral("{{40, 60}, {1600, 500}}"), QRect(40, 60, 1600, 720), "each side on its own"},
        {QStringLiteral("{{5, 6}, {1500, 900}}"), QRect(5, 6, 1500, 900), "large enough: as stored"},
        {QStringLiteral("not a frame"), QRect(310, 180, 1300, 720), "malformed: the default"},
    };
    for (const Case& c : cases) {
        sz::test::ScopedDefaults d;
        if (c.stored)
            sz::prefs::write(*d, sz::prefs::SorvanaZirezuvWindowFrame, *c.stored);
        EXPECT_EQ(restoredFrame(*d, screen), c.expected) << c.why;
    }
    // A stored value of another type counts as nothing stored.
    sz::test::ScopedDefaults d;
    d->setInt(sz::prefs::name(sz::prefs::SorvanaZirezuvWindowFrame), 7);
    EXPECT_EQ(restoredFrame(*d, screen), QRect(310, 180, 1300, 720));
}

TEST(WindowFrame, LiveResizeIsBoundedFromBelowEachSideOnItsOwn)
{
    EXPECT_EQ(boundedSize(QSize(1000, 900)), QSize(1300, 900));
    EXPECT_EQ(boundedSize(QSize(1600, 500)), QSize(1600, 720));
}

TEST(WindowDelegate, SavesMovesAndResizesButNotWhileMinimisedAndAbortsScansOnClose)
{
    sz::test::ScopedDefaults d;
    ZirezuvWindowDelegate delegate(*d);
    QWindow window;
    window.setGeometry(100, 100, 1300, 720);
    window.show();
    delegate.attach(&window);

    window.setGeometry(150, 120, 1400, 800);
    // The move reaches the delegate through window events, so the stored text is polled for and
    // not compared at once.
    ASSERT_TRUE(sz::test::waitUntil(
        [&] { return sz::prefs::stored(*d, sz::prefs::SorvanaZirezuvWindowFrame) == QStringLiteral("{{150, 120}, {1400, 800}}"); }));

    window.setWindowStates(Qt::WindowMinimized);
    // Both ways to a save are tried while minimised: a direct call, then a geometry change whose
    // events are processed.
    delegate.saveWindowFrame(&window);
    window.setGeometry(0, 0, 1300, 720);
    QCoreApplication::processEvents();
    EXPECT_EQ(sz::prefs::stored(*d, sz::prefs::SorvanaZirezuvWindowFrame), QStringLiteral("{{150, 120}, {1400, 800}}"));

    int aborts = 0;
    ObserverHandle h(NotificationCenter::defaultCenter(),
        NotificationCenter::defaultCenter().addObserver(NoticeName::abortScanRequested, [&](const auto&) { ++aborts; }));
    QCloseEvent close;
    QCoreApplication::sendEvent(&window, &close);
    // sendEvent returns after delivery, so the count needs no wait.
    EXPECT_EQ(aborts, 1);
    EXPECT_EQ(sz::prefs::stored(*d, sz::prefs::SorvanaZirezuvWindowFrame), QStringLiteral("{{150, 120}, {1400, 800}}"));
}
