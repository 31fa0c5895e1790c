#include "core/ToolIntroFace.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <memory>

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

namespace {

// A screen's face made by the QML engine, its inputs bound from the screen's own properties as a
// screen binds them: the skip setting first, the results after.
std::unique_ptr<QObject> makeScreenFace(QQmlEngine& engine, bool skipped, bool results)
{
    static const bool registered = [] {
        qmlRegisterType<ToolIntroFace>("Sorvana.Test", 1, 0, "ToolIntroFace");
        return true;
    }();
    Q_UNUSED(registered);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Sorvana.Test
        ToolIntroFace {
            property bool skip
            property bool results
            property bool passed: false
            property int arrivals: 0
            property int scansOnArrival: 0
            // Arriving inside the change that let the tool through would show here.
            property int arrivalsDuringChange: 0
            property bool changing: false
            skipped: skip
            hasScanned: results
            startedThisLaunch: passed
            onArrived: {
                arrivals += 1
                if (startsScanOnArrival)
                    scansOnArrival += 1
                if (changing)
                    arrivalsDuringChange += 1
            }
            function pass() { changing = true; passed = true; changing = false }
        })",
        QUrl(QStringLiteral("qrc:/ScreenFace.qml")));
    // A component in error is not asked to create (this Qt ends the process on that).
    EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
    if (!component.isReady())
        return nullptr;
    std::unique_ptr<QObject> face(component.createWithInitialProperties({{"skip", skipped}, {"results", results}}));
    EXPECT_NE(face, nullptr);
    return face;
}

int arrivals(QObject& face) { return face.property("arrivals").toInt(); }
int scans(QObject& face) { return face.property("scansOnArrival").toInt(); }

} // namespace

// A screen made without its intro arrives once, after all its inputs are bound: with results on
// screen and the intro skipped, it never arrives as a screen with nothing to show (which would scan
// again and drop the selection).
TEST(ToolIntroFace, AScreenMadeWithoutItsIntroArrivesOnceWithEveryInputBound)
{
    const struct {
        const char* name;
        bool skipped, results;
        int arrivals, scans;
    } cases[] = {
        {"skipped, results on screen", true, true, 1, 0},
        {"skipped, nothing yet", true, false, 1, 1},
        {"results on screen", false, true, 1, 0},
        {"nothing yet, the intro shows", false, false, 0, 0},
    };
    for (const auto& c : cases) {
        QQmlEngine engine;
        std::unique_ptr<QObject> face = makeScreenFace(engine, c.skipped, c.results);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(arrivals(*face), 0) << c.name << ": arrived while being made";
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(arrivals(*face), c.arrivals) << c.name;
        EXPECT_EQ(scans(*face), c.scans) << c.name;
    }
}

// The intro giving way is an arrival, told after the change that brought it; the intro asked for
// again and passed again is another.
TEST(ToolIntroFace, TheIntroGivingWayIsOneArrivalToldAfterTheChange)
{
    QQmlEngine engine;
    std::unique_ptr<QObject> face = makeScreenFace(engine, false, false);
    ASSERT_NE(face, nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(arrivals(*face), 0);

    QMetaObject::invokeMethod(face.get(), "pass");
    EXPECT_EQ(arrivals(*face), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(arrivals(*face), 1);
    EXPECT_EQ(face->property("arrivalsDuringChange").toInt(), 0);

    // Asked for and passed again within one turn: the tool shows, and it arrives once.
    face->setProperty("forced", true);
    face->setProperty("forced", false);
    face->setProperty("forced", true);
    face->setProperty("forced", false);
    QCoreApplication::processEvents();
    EXPECT_EQ(arrivals(*face), 2);
    // Asked for and left showing: no arrival.
    face->setProperty("forced", true);
    QCoreApplication::processEvents();
    EXPECT_EQ(arrivals(*face), 2);
}
