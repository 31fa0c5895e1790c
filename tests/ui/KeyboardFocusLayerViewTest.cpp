// The keyboard of a window with a modal layer over it (a confirmation card): the focus goes to the
// layer's default control as it shows, Tab, Shift+Tab and the arrows stay inside it, Return presses
// the focused button (Cancel, once Tab went to it) and else the default one, Escape closes the
// layer and goes no further, and the focus comes back to where it was as the layer goes, also from
// a sheet a Loader makes and deletes. A destructive button is pressed by Space, never by Return,
// and never takes the focus by itself.

#include "support/TestEnvironment.h"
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

// A screen with a button that opens a sheet made by a Loader, the way the window shows its sheets:
// a confirmation whose destructive button Return does not press (Delete, first in the focus
// chain), Cancel beside it, and a Keep that is the sheet's default when `withDefault` is on.
const char kLoadedSheet[] = R"(
import QtQuick
import QtQuick.Templates as T
import Sorvana.Ui
Item {
    id: root
    width: 600; height: 400
    property bool sheetShown: false
    property bool withDefault: false
    property int deleted: 0
    property int cancelled: 0
    property int kept: 0
    KeyboardFocus { window: root.Window.window }
    component Control: T.AbstractButton { width: 80; height: 30; focusPolicy: Qt.StrongFocus }
    Control { objectName: "opener"; x: 10; y: 10; onClicked: root.sheetShown = true }
    Loader {
        objectName: "sheetLoader"
        anchors.fill: parent
        active: root.sheetShown
        sourceComponent: SheetLayer {
            defaultControl: root.withDefault ? keep : null
            onEscapePressed: root.sheetShown = false
            Control { objectName: "delete"; x: 200; y: 150; KeyboardFocus.pressedByReturn: false; onClicked: root.deleted++ }
            Control { objectName: "cancel"; x: 300; y: 150; onClicked: root.cancelled++ }
            Control { id: keep; objectName: "keep"; x: 400; y: 150; onClicked: root.kept++ }
        }
    }
}
)";

class LoadedSheetTest : public KeyboardFocusLayerTest {
protected:
    void SetUp() override
    {
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(view.engine());
        component.setData(kLoadedSheet, QUrl(QStringLiteral("qrc:/test/LoadedSheet.qml")));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        view.setContent(QUrl(), &component, component.create());
        ASSERT_TRUE(view.rootObject());
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        item(QStringLiteral("opener"))->forceActiveFocus(Qt::TabFocusReason);
    }
    QQuickItem* shown(const QString& name) const
    {
        QQuickItem* loader = item(QStringLiteral("sheetLoader"));
        auto* sheet = loader ? loader->property("item").value<QQuickItem*>() : nullptr;
        return sheet ? sheet->findChild<QQuickItem*>(name) : nullptr;
    }
};

// Opened by Return on its button and closed by Escape, the sheet the Loader made and deletes gives
// the focus back to that button (it was left on the loader); Return never pressed Delete, which
// took the focus neither.
TEST_F(LoadedSheetTest, ASheetALoaderTakesAwayGivesTheFocusBackAndReturnPressesNoDestructiveButton)
{
    QTest::keyClick(&view, Qt::Key_Return);
    ASSERT_TRUE(shown(QStringLiteral("cancel"))) << "Return on the button opened no sheet";
    EXPECT_EQ(focused(), QStringLiteral("cancel")) << "the sheet's first control that Return presses does not have the focus";
    QTest::keyClick(&view, Qt::Key_Backtab);
    EXPECT_EQ(focused(), QStringLiteral("delete"));
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_Enter);
    EXPECT_EQ(count("deleted"), 0) << "Return pressed the destructive button";
    EXPECT_EQ(count("kept") + count("cancelled"), 0) << "Return on it pressed another button of a sheet without a default";
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_EQ(count("deleted"), 1) << "Space does not press the focused destructive button";

    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.rootObject()->property("sheetShown").toBool()) << "Escape did not close the sheet";
    // Once the loader has taken the sheet away.
    EXPECT_TRUE(sz::test::waitUntil([&] { return focused() == QLatin1String("opener"); }, 5000))
        << "the focus did not come back to the button that opened the sheet but went to \"" << focused().toStdString() << "\"";
}

// With a default control, Return on the destructive button presses the default instead.
TEST_F(LoadedSheetTest, ReturnOnAControlItDoesNotPressPressesTheDefault)
{
    view.rootObject()->setProperty("withDefault", true);
    QTest::keyClick(&view, Qt::Key_Return);
    ASSERT_TRUE(shown(QStringLiteral("keep")));
    EXPECT_EQ(focused(), QStringLiteral("keep"));
    shown(QStringLiteral("delete"))->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(count("deleted"), 0);
    EXPECT_EQ(count("kept"), 1);
}

} // namespace
} // namespace sz::ui
