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
        {.forced = true,
            .skipped = true,
            .startedThisLaunch = true,
            .dismissedThisSession = true,
            .hasScanned = true,
            .scanning = true,
            .queued = true,
            .openedAtMountPoint = true},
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

// Whether the tool, as it comes on screen, starts its scan by itself.
struct ArrivalCase {
    const char* name;
    ToolIntroInputs in;
    bool scans;
};

const ArrivalCase kArrivalCases[] = {
    {"nothing yet, intro not skipped", {}, false},
    {"skipped, nothing yet", {.skipped = true}, true},
    {"skipped, the intro started earlier in this launch", {.skipped = true, .startedThisLaunch = true}, true},
    {"skipped, the intro passed on this screen", {.skipped = true, .dismissedThisSession = true}, true},
    {"intro started earlier in this launch, not skipped", {.startedThisLaunch = true}, false},
    {"intro passed on this screen, not skipped", {.dismissedThisSession = true}, false},
    {"skipped, but the intro asked for again", {.forced = true, .skipped = true}, false},
    {"skipped, a scan's result to show", {.skipped = true, .hasScanned = true}, false},
    {"skipped, a scan running", {.skipped = true, .scanning = true}, false},
    {"skipped, a scan waiting in the queue", {.skipped = true, .queued = true}, false},
    {"skipped, a scan both waiting and shown", {.skipped = true, .hasScanned = true, .queued = true}, false},
};

// Sets `in` on the QML element by their names; answers how many were true.
int bindByName(ToolIntroFace& face, const ToolIntroInputs& in)
{
    const std::pair<const char*, bool> inputs[] = {{"forced", in.forced}, {"skipped", in.skipped},
        {"startedThisLaunch", in.startedThisLaunch}, {"dismissedThisSession", in.dismissedThisSession}, {"hasScanned", in.hasScanned},
        {"scanning", in.scanning}, {"queued", in.queued}};
    int set = 0;
    for (const auto& [property, value] : inputs) {
        EXPECT_TRUE(face.setProperty(property, value)) << property;
        set += value ? 1 : 0;
    }
    return set;
}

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
        const int set = bindByName(face, c.in);
        EXPECT_EQ(face.showsIntro(), c.intro) << c.name;
        EXPECT_EQ(face.property("showsIntro").toBool(), c.intro) << c.name;
        EXPECT_EQ(changed.count(), set) << c.name;
    }
}

// Only a skipped intro starts a scan as the tool appears, and only while nothing is there, runs or
// waits: a screen that comes back, or one opened during the global scan, starts no second scan.
TEST(ToolIntroFace, TheToolStartsItsScanOnArrivalOnlyWhenSkippedAndNothingIsThereRunsOrWaits)
{
    for (const ArrivalCase& c : kArrivalCases)
        EXPECT_EQ(startsScanOnArrival(c.in), c.scans) << c.name;
}

TEST(ToolIntroFace, TheQmlElementStartsOnArrivalByTheSameRule)
{
    for (const ArrivalCase& c : kArrivalCases) {
        ToolIntroFace face;
        QSignalSpy changed(&face, &ToolIntroFace::changed);
        const int set = bindByName(face, c.in);
        EXPECT_EQ(face.property("startsScanOnArrival").toBool(), c.scans) << c.name;
        EXPECT_EQ(changed.count(), set) << c.name;
    }
}
