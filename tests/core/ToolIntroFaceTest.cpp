#include "core/ToolIntroFace.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace sz;

namespace {

struct IntroCase {
    const char* name;
    ToolIntroInputs in;
    bool intro;
};

const IntroCase kCases[] = {
    {"nothing yet", {}, true},
    {"asked for again", {.forced = true}, true},
    {"asked for again over everything",
        {.forced = true, .skipped = true, .startedThisLaunch = true, .dismissedThisSession = true, .hasScanned = true,
            .scanning = true, .queued = true, .openedAtMountPoint = true},
        true},
    {"skipped by its setting", {.skipped = true}, false},
    {"started earlier in this launch", {.startedThisLaunch = true}, false},
    {"passed on this screen", {.dismissedThisSession = true}, false},
    {"a scan's result to show", {.hasScanned = true}, false},
    {"a scan running", {.scanning = true}, false},
    {"a scan waiting in the queue", {.queued = true}, false},
    {"storage opened for one volume", {.openedAtMountPoint = true}, false},
    {"storage opened for one volume, asked for again", {.forced = true, .skipped = true, .openedAtMountPoint = true}, true},
};

} // namespace

TEST(ToolIntroFace, EachInputLetsTheToolThroughUnlessTheIntroWasAskedFor)
{
    for (const IntroCase& c : kCases)
        EXPECT_EQ(showsToolIntro(c.in), c.intro) << c.name;
}

// The screens written in QML bind the same inputs by name; each reaches the rule, and a change
// tells the binding that reads `showsIntro`.
TEST(ToolIntroFace, TheQmlElementDecidesByTheSameRule)
{
    for (const IntroCase& c : kCases) {
        if (c.in.openedAtMountPoint)
            continue; // only the storage screen has that input, in C++
        ToolIntroFace face;
        QSignalSpy changed(&face, &ToolIntroFace::changed);
        const std::pair<const char*, bool> inputs[] = {{"forced", c.in.forced}, {"skipped", c.in.skipped},
            {"startedThisLaunch", c.in.startedThisLaunch}, {"dismissedThisSession", c.in.dismissedThisSession},
            {"hasScanned", c.in.hasScanned}, {"scanning", c.in.scanning}, {"queued", c.in.queued}};
        int set = 0;
        for (const auto& [property, value] : inputs) {
            ASSERT_TRUE(face.setProperty(property, value)) << property;
            set += value ? 1 : 0;
        }
        EXPECT_EQ(face.showsIntro(), c.intro) << c.name;
        EXPECT_EQ(face.property("showsIntro").toBool(), c.intro) << c.name;
        EXPECT_EQ(changed.count(), set) << c.name;
    }
}
