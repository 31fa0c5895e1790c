// An ambient motion's clock ticks only while what it moves can be seen: its item shown, its
// window shown, and no modal layer (a sheet, a confirmation) nor the window's own cover over the
// window's content; the shared beat runs only while some clock ticks.

#include "ui/AmbientBeat.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace sz::ui {
namespace {

const char kAmbientScreen[] = R"(
import QtQuick
import Sorvana.Ui
Item {
    id: root
    width: 400; height: 300
    property bool cardShown: false
    property bool backdropShown: true
    property bool cover: false
    readonly property bool beatRunning: AmbientBeat.running
    Binding { target: Look; property: "coverShown"; value: root.cover }
    KeyboardFocus { window: root.Window.window }
    Item {
        visible: root.backdropShown
        AmbientClock { objectName: "clock" }
    }
    Item {
        anchors.fill: parent
        visible: root.cardShown
        KeyboardFocus.modal: visible
    }
}
)";

class AmbientClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(view.engine());
        component.setData(kAmbientScreen, QUrl(QStringLiteral("qrc:/test/AmbientScreen.qml")));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        view.setContent(QUrl(), &component, component.create());
        ASSERT_TRUE(view.rootObject());
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QObject* clock() const { return view.rootObject()->findChild<QObject*>(QStringLiteral("clock")); }
    bool ticking() const { return clock()->property("ticking").toBool(); }
    bool beatRunning() const { return view.rootObject()->property("beatRunning").toBool(); }
    void set(const char* name, bool value) { view.rootObject()->setProperty(name, value); }

    QQuickView view;
};

TEST_F(AmbientClockTest, TicksWhileSeenAndMovesOnTheBeat)
{
    ASSERT_TRUE(ticking());
    EXPECT_TRUE(beatRunning());
    EXPECT_TRUE(QTest::qWaitFor([&] { return clock()->property("elapsed").toDouble() > 0; })) << "the clock never stepped";
}

TEST_F(AmbientClockTest, HoldsUnderEveryCoverAndWhileItsItemOrWindowIsHidden)
{
    struct Case {
        const char* what;
        std::function<void(bool)> cover;
    };
    const Case cases[] = {
        {"a modal layer", [&](bool on) { set("cardShown", on); }},
        {"the window's own cover", [&](bool on) { set("cover", on); }},
        {"its item hidden", [&](bool on) { set("backdropShown", !on); }},
        {"its window hidden", [&](bool on) { on ? view.hide() : view.show(); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ticking()) << "before " << c.what;
        c.cover(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ticking(); })) << "the clock ticks under " << c.what;
        EXPECT_FALSE(beatRunning()) << "the beat runs under " << c.what << " with no clock ticking";
        const double stood = clock()->property("elapsed").toDouble();
        QTest::qWait(3 * AmbientBeat::kIntervalMs);
        EXPECT_EQ(clock()->property("elapsed").toDouble(), stood) << "the clock stepped under " << c.what;
        c.cover(false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ticking(); })) << "the clock did not tick again after " << c.what;
    }
}

} // namespace
} // namespace sz::ui
