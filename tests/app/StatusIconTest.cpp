/*
 * Checks how a count becomes badge text, how that badge is painted over a base picture scaled down
 * to 18 by 18, and that the application's icon loads at a requested size. The tests hand their
 * inputs over as arguments and share no state.
 */
#include "app/StatusIcon.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

using namespace sz;

TEST(StatusIcon, BadgeText)
{
    struct Case {
        int count;
        const char* text;
    } cases[] = {{-3, ""}, {0, ""}, {1, "1"}, {9, "9"}, {42, "42"}, {99, "99"}, {100, "99+"}, {150, "99+"}, {100000, "99+"}};
    for (const Case& c : cases)
        EXPECT_EQ(status_icon::badgeText(c.count), QLatin1String(c.text)) << c.count;
}

TEST(StatusIcon, TheBadgeSitsRedAtTheLowerRightOnlyWithUnreadNotices)
{
    QImage base(64, 64, QImage::Format_ARGB32);
    base.fill(QColor(0, 0, 255));
    const QImage plain = status_icon::render(0, base, 1.0);
    const QImage badged = status_icon::render(1, base, 1.0);
    ASSERT_EQ(plain.size(), QSize(18, 18));
    // The badge's circle spans x 10...20 and y 10...20 from the top; its edge area near
    // (12, 15) is red, the opposite corner keeps the picture.
    const QColor edge = badged.pixelColor(11, 15);
    // The pixel's centre (11.5, 15.5) lies about 3.5 from the circle's centre (15, 15), inside its
    // radius of 5.
    EXPECT_GT(edge.red(), 200);
    EXPECT_LT(edge.blue(), 80);
    EXPECT_EQ(plain.pixelColor(11, 15), QColor(0, 0, 255));
    EXPECT_EQ(badged.pixelColor(3, 3), QColor(0, 0, 255));
    EXPECT_TRUE(status_icon::render(3, QImage()).isNull());
}

TEST(StatusIcon, TheApplicationIconIsInTheResources)
{
    const QImage icon = status_icon::appIcon(36);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(36, 36));
}
