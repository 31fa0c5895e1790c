#include "ui/SidebarRow.h"

#include "core/Localized.h"
#include "core/SidebarItem.h"
#include "core/TextFormat.h"
#include "support/TestEnvironment.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

#include <limits>

using namespace sz;
using namespace sz::ui;

TEST(SidebarRow, AccessoryPrecedence)
{
    using A = SidebarAccessory;
    struct Case {
        bool loading, queued, status, text;
        qint64 count;
        A expected;
    };
    const Case cases[] = {
        {true, true, true, true, 3, A::Progress},
        {false, true, true, true, 3, A::Queued},
        {false, true, false, false, 3, A::Queued},
        {false, false, true, true, 3, A::Status},
        {false, false, false, true, 3, A::BadgeText},
        {false, false, false, true, 0, A::BadgeText},
        {false, false, false, false, 3, A::BadgeCount},
        {false, false, false, false, 1, A::BadgeCount},
        {false, false, false, false, 0, A::None},
        {false, false, false, false, -2, A::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sidebarAccessory(c.loading, c.queued, c.status, c.text, c.count), c.expected)
            << c.loading << c.queued << c.status << c.text << " " << c.count;
}

TEST(SidebarRow, AllCleanBadges)
{
    test::ScopedDefaults d;
    d->setString("appLanguage", "en");
    for (const QString& t : {QStringLiteral("  OK \n"), QStringLiteral("ok"), QStringLiteral("Zero KB"), QStringLiteral("0 KB"),
             localized("clean_badge_all_clean"), localized("clean_badge_all_clean").toUpper()})
        EXPECT_TRUE(isAllCleanBadge(t)) << t.toStdString();
    for (const QString& t : {QStringLiteral("12 MB"), QStringLiteral("0 MB"), QStringLiteral("o k"), QString()})
        EXPECT_FALSE(isAllCleanBadge(t)) << t.toStdString();
    // A size of nothing reads in the interface language and still counts as clean.
    d->setString("appLanguage", "de");
    EXPECT_TRUE(isAllCleanBadge(formatByteCount(0))) << formatByteCount(0).toStdString();
}

TEST(SidebarRow, BadgeColours)
{
    test::ScopedDefaults d;
    const QColor green = palette::appGreen(), orange = palette::cleanupOrange(), purple(94, 92, 230);
    auto unselected = sidebarTextBadgeColors(" OK ", QColor(), false);
    EXPECT_EQ(unselected.fill, green);
    EXPECT_EQ(unselected.text, QColor(Qt::white));
    auto size = sidebarTextBadgeColors("12 MB", QColor(), false);
    EXPECT_EQ(size.fill, orange);
    auto selected = sidebarTextBadgeColors("12 MB", QColor(), true);
    EXPECT_EQ(selected.fill, QColor(Qt::white));
    EXPECT_EQ(selected.text, orange);
    EXPECT_EQ(sidebarTextBadgeColors("OK", purple, false).fill, purple);
    EXPECT_EQ(sidebarTextBadgeColors("12 MB", purple, true).text, purple);
    EXPECT_EQ(sidebarCountBadgeColors(false).fill, orange);
    EXPECT_EQ(sidebarCountBadgeColors(true).text, orange);
}

TEST(SidebarRow, MaintenanceFollowsTheRowsToolNotItsTitle)
{
    const QVariantMap off{{"ram", false}};
    EXPECT_TRUE(isUnderMaintenance("ram", off));
    EXPECT_FALSE(isUnderMaintenance("ram", {}));
    EXPECT_FALSE(isUnderMaintenance("ram", {{"ram", true}}));
    EXPECT_FALSE(isUnderMaintenance("ram", {{"caches", false}}));
    EXPECT_FALSE(isUnderMaintenance("", {{"ram", false}, {"", false}})) << "a row without a tool is never switched off";
    EXPECT_FALSE(isUnderMaintenance("ram", {{"ram", 0}})) << "only a Boolean false switches a tool off";

    // The shown title plays no part, so the answer is the same in every language.
    test::ScopedDefaults d;
    for (const char* language : {"en", "pt", "de"}) {
        d->setString("appLanguage", language);
        EXPECT_TRUE(isUnderMaintenance(sidebar::toolKey(ZirezuvSidebarItem::ramOptimizer).value(), off)) << language;
        EXPECT_FALSE(isUnderMaintenance(localized("ram_optimizer_title"), off)) << language;
    }
}

TEST(SidebarRow, SymbolResolutionAndSize)
{
    EXPECT_EQ(resolvedSidebarSymbol("gauge"), "gauge");
    EXPECT_EQ(resolvedSidebarSymbol("trash.fill"), "trash.fill");
    EXPECT_EQ(resolvedSidebarSymbol("no.such.symbol"), "questionmark.circle");
    EXPECT_EQ(sidebarSymbolSize("gauge", true, 1), 19);
    EXPECT_EQ(sidebarSymbolSize("gauge", false, 1), 23.75);
    EXPECT_EQ(sidebarSymbolSize("speedometer", true, 1), 16);
    EXPECT_EQ(sidebarSymbolSize("trash", false, 1.5), 30);
}

TEST(SidebarRow, PieProgressIsClampedAndNotANumberReadsZero)
{
    EXPECT_EQ(clampPieProgress(1.7), 1);
    EXPECT_EQ(clampPieProgress(-0.2), 0);
    EXPECT_EQ(clampPieProgress(0), 0);
    EXPECT_EQ(clampPieProgress(0.42), 0.42);
    EXPECT_EQ(clampPieProgress(std::numeric_limits<double>::quiet_NaN()), 0);
    SidebarRules rules;
    EXPECT_EQ(rules.percentText(1.7), "100%");
    EXPECT_EQ(rules.percentText(-0.2), "0%");
    EXPECT_EQ(rules.percentText(0.429), "42%");
}

TEST(SidebarRow, PulseRule)
{
    EXPECT_TRUE(sidebarRowPulses(true, true, true, true, false));
    EXPECT_TRUE(sidebarRowPulses(true, true, true, false, true));
    EXPECT_FALSE(sidebarRowPulses(false, true, true, true, true)) << "inactive application";
    EXPECT_FALSE(sidebarRowPulses(true, false, true, true, true)) << "other looks never pulse";
    EXPECT_FALSE(sidebarRowPulses(true, true, false, true, true)) << "transitions off";
    EXPECT_FALSE(sidebarRowPulses(true, true, true, false, false));
    EXPECT_EQ(sidebarPulseSeconds(true), 1.0);
    EXPECT_EQ(sidebarPulseSeconds(false), 1.8);
    EXPECT_NEAR(sidebarRowOpacity(true, false, 0), 0.44, 1e-9);
    EXPECT_NEAR(sidebarRowOpacity(true, false, 1), 0.58, 1e-9);
    EXPECT_EQ(sidebarRowOpacity(true, true, 1), 1);
    EXPECT_EQ(sidebarRowOpacity(false, false, 1), 1);
}

TEST(SidebarRow, FillAndShadow)
{
    const QColor green = palette::appGreen(), orange = palette::cleanupOrange();
    auto alpha = [](const QColor& c) { return c.alphaF(); };
    // selected
    auto c = sidebarRowColors(true, false, false, false, true, 0);
    EXPECT_EQ(c.fill, green);
    EXPECT_EQ(c.shadow.rgb(), green.rgb());
    EXPECT_NEAR(alpha(c.shadow), 0.22, 0.01);
    c = sidebarRowColors(true, false, false, true, true, 0);
    EXPECT_EQ(c.fill, orange);
    // loading wins the shadow, selected or not
    c = sidebarRowColors(true, true, false, false, true, 1);
    EXPECT_EQ(c.fill, green);
    EXPECT_NEAR(alpha(c.shadow), 0.34, 0.01);
    c = sidebarRowColors(false, true, false, false, true, 1);
    EXPECT_NEAR(alpha(c.fill), 0.18, 0.01);
    EXPECT_NEAR(alpha(c.shadow), 0.34, 0.01);
    c = sidebarRowColors(false, true, false, false, true, 0);
    EXPECT_NEAR(alpha(c.fill), 0.10, 0.01);
    EXPECT_NEAR(alpha(c.shadow), 0.14, 0.01);
    // hovered and plain
    c = sidebarRowColors(false, false, true, false, true, 0);
    EXPECT_GT(alpha(c.fill), 0);
    EXPECT_EQ(c.shadow.alpha(), 0);
    c = sidebarRowColors(false, false, false, false, true, 0);
    EXPECT_EQ(c.fill.alpha(), 0);
    // other looks have no shadow at all
    for (bool selected : {false, true})
        for (bool loading : {false, true})
            EXPECT_EQ(sidebarRowColors(selected, loading, true, false, false, 1).shadow.alpha(), 0);
}
