/*
 * Checks the choice between quitting and staying when the last window closes, the defaults written
 * for absent keys, and the reading of the refresh rate. Each table row gets its own defaults
 * store, so a value written for one row cannot reach the next. An absent key and a stored false
 * are different inputs here, which is why the tables use optionals.
 */
#include "app/MenuBarSettings.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace sz;

TEST(LastWindow, DecisionTable)
{
    // An empty optional leaves its key unwritten. In the second row only the monitor is stored:
    // the missing keepInBackground and showTool_monitor both count as on, so the application stays
    // and terminates is false.
    struct Case {
        std::optional<bool> keep, monitor, showTool;
        bool tray;
        bool terminates;
        const char* why;
    } cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, true, true, "fresh installation: the monitor is off by default"},
        {std::nullopt, true, std::nullopt, true, false, "fresh installation with the monitor on: keeps running"},
        {true, true, true, true, false, "all three on"},
        {false, true, true, true, true, "keepInBackground off quits even with the status item"},
        {true, false, true, true, true, "monitor off"},
        {true, true, false, true, true, "monitor tool hidden"},
        {true, true, true, false, true, "no system tray: nothing would remain to reopen the window"},
    };
    for (const Case& c : cases) {
        sz::test::ScopedDefaults d;
        if (c.keep)
            d->setBool(QStringLiteral("keepInBackground"), *c.keep);
        if (c.monitor)
            d->setBool(QStringLiteral("enableMenuMonitor"), *c.monitor);
        if (c.showTool)
            d->setBool(QStringLiteral("showTool_monitor"), *c.showTool);
        EXPECT_EQ(menubar::shouldTerminateAfterLastWindowClosed(*d, c.tray), c.terminates) << c.why;
        // The decision writes "keepInBackground" on when it was never written, and only then.
        EXPECT_EQ(d->getBool(QStringLiteral("keepInBackground")), c.keep.value_or(true)) << c.why;
    }
}

TEST(MenuBarSettings, MissingDefaultsAndTheRefreshRate)
{
    sz::test::ScopedDefaults d;
    menubar::writeMissingDefaults(*d);
    EXPECT_EQ(d->getBool(QStringLiteral("enableMenuMonitor")), false);
    EXPECT_EQ(d->getBool(QStringLiteral("compactList")), true);
    // The value is turned against its default, so a second call that overwrote stored keys would
    // show up as true.
    d->setBool(QStringLiteral("compactList"), false);
    menubar::writeMissingDefaults(*d);
    EXPECT_EQ(d->getBool(QStringLiteral("compactList")), false);

    // The rate is stored as text. "0.5" is read as 0.5, while "fast" is no number and gives 2.0,
    // the same as an absent key.
    struct Case {
        std::optional<QString> stored;
        double rate;
    } cases[] = {{std::nullopt, 2.0}, {QStringLiteral("0.5"), 0.5}, {QStringLiteral("10"), 10.0}, {QStringLiteral("fast"), 2.0},
        {QStringLiteral(""), 2.0}};
    for (const Case& c : cases) {
        sz::test::ScopedDefaults e;
        if (c.stored)
            e->setString(QStringLiteral("menuMonitorRefreshRate"), *c.stored);
        EXPECT_DOUBLE_EQ(menubar::refreshRate(*e), c.rate);
    }
}
