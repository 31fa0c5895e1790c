#include "ui/KeyboardFocus.h"

#include <gtest/gtest.h>

using namespace sz::ui;
using D = FocusDirection;

namespace {

// A form of controls: a column of rows on the left (a sidebar) and, on the right, a button row
// with a wide bar below it.
//   0 [  row  ]     3 [btn] 4 [btn]
//   1 [  row  ]     5 [    bar     ]
//   2 [  row  ]
const QList<QRectF> kControls{
    {10, 10, 200, 28},  // 0
    {10, 42, 200, 28},  // 1
    {10, 74, 200, 28},  // 2
    {300, 10, 80, 30},  // 3
    {400, 10, 80, 30},  // 4
    {300, 60, 300, 30}, // 5
};

} // namespace

TEST(ArrowFocus, MovesToTheNearestControlThatWay)
{
    const struct {
        qsizetype from;
        D direction;
        std::optional<qsizetype> to;
    } cases[] = {
        {0, D::Down, 1},                                           // the row below, not the bar off to the side
        {1, D::Down, 2}, {2, D::Down, std::nullopt},               // the last row: nothing below it
        {2, D::Up, 1}, {0, D::Up, std::nullopt}, {1, D::Right, 5}, // of the controls across, the one nearest the row's line
        {3, D::Right, 4}, {4, D::Left, 3}, {3, D::Left, 0},        // back to the sidebar, the row level with it
        {4, D::Down, 5},                                           // the bar under both buttons
        {5, D::Up, 4},                                             // of the two buttons above the bar, the one nearer its middle
    };
    for (const auto& c : cases) {
        QList<QRectF> others = kControls;
        others[c.from] = QRectF(); // the focused control is no candidate
        EXPECT_EQ(neighbourInDirection(kControls[c.from], others, c.direction), c.to)
            << "from " << c.from << " direction " << int(c.direction);
    }
}

TEST(ArrowFocus, ControlsOverlappingTheFocusedMiddleAreNotThatWay)
{
    // A control that starts above the focused one's middle is not "below" it, even if it reaches
    // further down: the focus never moves sideways on Down.
    const QRectF focused(0, 0, 100, 40);
    EXPECT_EQ(neighbourInDirection(focused, {QRectF(120, 10, 50, 60)}, D::Down), std::nullopt);
    EXPECT_EQ(neighbourInDirection(focused, {QRectF(120, 10, 50, 60)}, D::Right), 0);
    EXPECT_EQ(neighbourInDirection(focused, {}, D::Down), std::nullopt);
}
