// The keyboard of a window with a modal layer over it (a confirmation card): the focus goes to the
// layer's default control as it shows, Tab, Shift+Tab and the arrows stay inside it, Return presses
// the focused button (Cancel, once Tab went to it) and else the default one, Escape closes the
// layer and goes no further, and the focus comes back to where it was as the layer goes.

#include "ui/KeyboardFocus.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

namespace sz::ui {
namespace {

// A screen of two buttons under a card of three controls: Cancel, the confirming button (the
// default) and a text that takes the focus and presses nothing.
const char kScreen[] = R"(
import QtQuick
import QtQuick.Templates as T
import Sorvana.Ui
Item {
    id: root
    width: 600; height: 400
    property int behind: 0
    property int cancelled: 0
    property int confirmed: 0
    property bool cardShown: false
    property int screenEscapes: 0
    Keys.onEscapePressed: root.screenEscapes++ // the window's Escape: it leaves the screen
    KeyboardFocus { window: root.Window.window }
    component Control: T.AbstractButton { width: 80; height: 30; focusPolicy: Qt.StrongFocus }
    Control { objectName: "under"; x: 10; y: 10; onClicked: root.behind++ }
    Control { objectName: "under2"; x: 10; y: 200; onClicked: root.behind++ }
    Item {
        objectName: "card"
        anchors.fill: parent
        visible: root.cardShown
        KeyboardFocus.modal: visible
        KeyboardFocus.defaultControl: confirm
        KeyboardFocus.onEscapePressed: root.cardShown = false
        Control { objectName: "cancel"; x: 200; y: 150; onClicked: root.cancelled++ }
        Control { id: confirm; objectName: "confirm"; x: 300; y: 150; onClicked: root.confirmed++ }
        Item { objectName: "note"; x: 200; y: 100; width: 180; height: 20; activeFocusOnTab: true }
    }
}
)";

class KeyboardFocusLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(view.engine());
        component.setData(kScreen, QUrl(QStringLiteral("qrc:/test/Screen.qml")));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        view.setContent(QUrl(), &component, component.create());
        ASSERT_TRUE(view.rootObject());
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        item(QStringLiteral("under"))->forceActiveFocus();
    }

    QQuickItem* item(const QString& name) const { return view.rootObject()->findChild<QQuickItem*>(name); }
    QString focused() const { return view.activeFocusItem() ? view.activeFocusItem()->objectName() : QString(); }
    int count(const char* name) const { return view.rootObject()->property(name).toInt(); }
    void showCard(bool shown) { view.rootObject()->setProperty("cardShown", shown); }

    QQuickView view;
};

TEST_F(KeyboardFocusLayerTest, TheFocusGoesToTheDefaultControlAndComesBackAsTheLayerGoes)
{
    showCard(true);
    EXPECT_EQ(focused(), QStringLiteral("confirm"));
    QTest::keyClick(&view, Qt::Key_Tab);
    showCard(false);
    EXPECT_EQ(focused(), QStringLiteral("under")) << "the focus did not come back to the screen";
    EXPECT_EQ(count("behind"), 0);
}

TEST_F(KeyboardFocusLayerTest, TabShiftTabAndTheArrowsStayInsideTheLayer)
{
    showCard(true);
    const QSet<QString> card{QStringLiteral("cancel"), QStringLiteral("confirm"), QStringLiteral("note")};
    QSet<QString> reached;
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right})
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(&view, key);
            ASSERT_TRUE(card.contains(focused())) << "key " << key << " took the focus to \"" << focused().toStdString() << "\"";
            reached.insert(focused());
        }
    EXPECT_EQ(reached, card) << "Tab did not go round every control of the card";
    EXPECT_EQ(count("behind"), 0);
}

TEST_F(KeyboardFocusLayerTest, ReturnPressesTheFocusedButtonElseTheDefaultOne)
{
    showCard(true);
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(count("confirmed"), 1) << "Return did not press the default control it focused";

    item(QStringLiteral("cancel"))->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(count("cancelled"), 1) << "Return on the focused Cancel did not press Cancel";
    EXPECT_EQ(count("confirmed"), 1) << "Return on the focused Cancel pressed the default control";

    // A control of the layer that presses nothing, and the focus outside every control.
    item(QStringLiteral("note"))->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&view, Qt::Key_Enter);
    EXPECT_EQ(count("confirmed"), 2);
    view.contentItem()->forceActiveFocus();
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(count("confirmed"), 3);
    EXPECT_EQ(count("behind"), 0) << "a key reached the screen under the layer";
}

TEST_F(KeyboardFocusLayerTest, EscapeClosesTheLayerAndGoesNoFurther)
{
    showCard(true);
    item(QStringLiteral("cancel"))->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.rootObject()->property("cardShown").toBool()) << "Escape did not close the card";
    EXPECT_EQ(count("screenEscapes"), 0) << "Escape went on to the screen under the card";
    EXPECT_EQ(focused(), QStringLiteral("under"));
    // With no layer, the screen has its Escape.
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(count("screenEscapes"), 1);
    EXPECT_EQ(count("cancelled") + count("confirmed"), 0);
}

TEST_F(KeyboardFocusLayerTest, WithoutTheLayerTheKeysWorkTheScreenAsBefore)
{
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(count("behind"), 1);
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(focused(), QStringLiteral("under2"));
    EXPECT_EQ(count("confirmed") + count("cancelled"), 0);
}

} // namespace
} // namespace sz::ui
