// The launcher entry's properties for each label the program writes on its launcher icon.
#include "platform/DockBadge.h"

#include <gtest/gtest.h>

using namespace sz;

// Fault: "45%" and "..." went as a hidden count of 0, so a launcher showed nothing while a scan
// ran. A scan's figure is the entry's progress bar and leaves the unread count as it is; a
// number is the count; the empty label hides both.
TEST(DockBadge, EachLabelTellsTheLauncherEntryItsOwnProperties)
{
    const struct {
        const char* label;
        QVariantMap props;
    } cases[] = {
        {"3", {{"count", 3LL}, {"count-visible", true}}},
        {"45%", {{"progress", 0.45}, {"progress-visible", true}}},
        {"100%", {{"progress", 1.0}, {"progress-visible", true}}},
        {"...", {{"progress", 0.0}, {"progress-visible", true}}},
        {"", {{"count-visible", false}, {"progress-visible", false}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DockBadge::launcherEntryProperties(QString::fromLatin1(c.label)), c.props) << c.label;
}
