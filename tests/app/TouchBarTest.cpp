/*
 * Checks a touch bar described as plain data: the scan flag picks the identifiers, makeItem turns
 * one identifier into an item with a colour and an action, and perform turns an action into a
 * posted notification. The tests set the coordinator's public fields directly and pass the
 * settings in.
 */
#include "app/TouchBarModel.h"

#include "platform/NotificationCenter.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::touchbar;

TEST(TouchBar, ItemsByScanState)
{
    Coordinator c;
    EXPECT_EQ(c.makeTouchBar().defaultItemIdentifiers, (QStringList{QLatin1String(kAutoIdentifier), QLatin1String(kCustomIdentifier)}));
    EXPECT_EQ(c.makeTouchBar().principalItemIdentifier, QLatin1String(kAutoIdentifier));
    c.isScanning = true;
    EXPECT_EQ(c.makeTouchBar().defaultItemIdentifiers, QStringList{QLatin1String(kAbortIdentifier)});
    EXPECT_EQ(c.makeTouchBar().principalItemIdentifier, QLatin1String(kAbortIdentifier));
}

TEST(TouchBar, AutomaticScanColourFollowsTheDepth)
{
    // The stored text must match exactly: "Deep" with a capital is not "deep" and falls back to
    // green, as does a setting that was never written.
    struct Case {
        std::optional<QString> depth;
        QColor colour;
    } cases[] = {
        {std::nullopt, systemGreen()},
        {QStringLiteral("safe"), systemGreen()},
        {QStringLiteral("complete"), systemOrange()},
        {QStringLiteral("deep"), systemRed()},
        {QStringLiteral("Deep"), systemGreen()},
    };
    for (const Case& c : cases) {
        sz::test::ScopedDefaults d;
        if (c.depth)
            d->setString(QStringLiteral("automaticScanDepth"), *c.depth);
        Coordinator coordinator;
        const auto item = coordinator.makeItem(QLatin1String(kAutoIdentifier), *d);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->bezelColor, c.colour) << c.depth.value_or(QStringLiteral("(none)")).toStdString();
        EXPECT_EQ(item->action, Action::StartAutomaticScan);
    }
}

TEST(TouchBar, AbortItemShowsTheProgressWhenKnown)
{
    sz::test::ScopedDefaults d;
    d->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    Coordinator c;
    c.isScanning = true;
    c.progressText = QStringLiteral("45%");
    auto abort = c.makeItem(QLatin1String(kAbortIdentifier), *d);
    ASSERT_TRUE(abort);
    EXPECT_EQ(abort->progressLabel, QStringLiteral("45%"));
    EXPECT_EQ(abort->bezelColor, systemRed());
    EXPECT_EQ(abort->action, Action::AbortScan);
    c.progressText.reset();
    // An item is built from the fields as they are at the call, so the change to progressText
    // shows only in an item made afterwards.
    EXPECT_FALSE(c.makeItem(QLatin1String(kAbortIdentifier), *d)->progressLabel);
    EXPECT_EQ(c.makeItem(QLatin1String(kCustomIdentifier), *d)->bezelColor, systemGray());
    EXPECT_FALSE(c.makeItem(QStringLiteral("com.dravelle.zirezuv.touchbar.other"), *d));
}

TEST(TouchBar, ActionsPostTheirNotificationWithNoObject)
{
    std::vector<NoticeName> posted;
    QList<QVariant> objects;
    // This observer hears every notice, so an extra one would fail the comparison below. The
    // lambda writes to both lists by reference; they are declared before the handle and so outlive
    // it. No event loop runs before the check, so delivery has to be direct.
    ObserverHandle h(NotificationCenter::defaultCenter(), NotificationCenter::defaultCenter().addObserverOfAll([&](const auto& n) {
        posted.push_back(n.name);
        objects << n.object;
    }));
    Coordinator::perform(Action::StartCustomScan);
    Coordinator::perform(Action::StartAutomaticScan);
    Coordinator::perform(Action::AbortScan);
    EXPECT_EQ(posted, (std::vector{NoticeName::touchBarCustomScan, NoticeName::touchBarAutoScan, NoticeName::abortScanRequested}));
    for (const QVariant& o : objects)
        EXPECT_FALSE(o.isValid());
}
