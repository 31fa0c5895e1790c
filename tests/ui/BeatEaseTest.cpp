// A gauge's move on the window's beat: it eases from where it stands to its new target in steps
// of the beat, one frame each, makes none while its target stays, and takes each target at once
// with animation off.

#include "ui/AmbientBeat.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

namespace sz::ui {
namespace {

const char kGauge[] = R"(
import QtQuick
import Sorvana.Ui
Item {
    width: 200; height: 200
    property real target: 0
    property bool animated: true
    property real resolution: 0
    property int changes: 0
    readonly property alias value: ease.value
    readonly property alias moving: ease.moving
    BeatEase { id: ease; target: parent.target; animated: parent.animated; resolution: parent.resolution; onValueChanged: parent.changes++ }
}
)";

class BeatEaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(view.engine());
        component.setData(kGauge, QUrl(QStringLiteral("qrc:/test/Gauge.qml")));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        view.setContent(QUrl(), &component, component.create());
        ASSERT_TRUE(view.rootObject());
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    QVariant get(const char* name) const { return view.rootObject()->property(name); }
    void set(const char* name, const QVariant& v) { view.rootObject()->setProperty(name, v); }

    QQuickView view;
};

TEST_F(BeatEaseTest, AMoveStepsOnTheBeatAndEndsAtItsTarget)
{
    set("target", 1.0);
    EXPECT_TRUE(get("moving").toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !get("moving").toBool(); }, 10000));
    EXPECT_EQ(get("value").toDouble(), 1.0);
    // A second is thirteen beats of 80 ms: one value each, whatever the render loop's rate.
    const int beats = (1000 + AmbientBeat::kIntervalMs - 1) / AmbientBeat::kIntervalMs;
    EXPECT_GE(get("changes").toInt(), beats - 1);
    EXPECT_LE(get("changes").toInt(), beats + 1);

    // The same target again: no move, no frame.
    const int before = get("changes").toInt();
    set("target", 1.0);
    EXPECT_FALSE(get("moving").toBool());
    QTest::qWait(3 * AmbientBeat::kIntervalMs);
    EXPECT_EQ(get("changes").toInt(), before);

    // A move turned back half-way goes on from where it stands, not from its old start.
    set("target", 0.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return get("value").toDouble() < 0.9; }, 10000));
    const double turnedAt = get("value").toDouble();
    set("target", 1.0);
    EXPECT_LE(std::abs(get("value").toDouble() - turnedAt), 1e-9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !get("moving").toBool(); }, 10000));
    EXPECT_EQ(get("value").toDouble(), 1.0);
}

// A move of a few pixels takes a few frames: a beat that would move it by less than its
// resolution draws nothing, and its end is drawn all the same.
TEST_F(BeatEaseTest, AShortMoveMakesAFrameOnlyForEachStepOfItsResolution)
{
    set("resolution", 0.01);
    set("target", 0.03);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !get("moving").toBool(); }, 10000));
    EXPECT_EQ(get("value").toDouble(), 0.03);
    EXPECT_GE(get("changes").toInt(), 2);
    EXPECT_LE(get("changes").toInt(), 4) << "beats that moved it by less than its resolution were drawn";
}

TEST_F(BeatEaseTest, WithoutAnimationEachTargetIsTakenAtOnce)
{
    set("animated", false);
    const int before = get("changes").toInt();
    set("target", 0.4);
    EXPECT_FALSE(get("moving").toBool());
    EXPECT_EQ(get("value").toDouble(), 0.4);
    EXPECT_EQ(get("changes").toInt(), before + 1);
}

} // namespace
} // namespace sz::ui
