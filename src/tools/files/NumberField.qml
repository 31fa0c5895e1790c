import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui

// The value box of a number setting: a whole number of at least 1 (and at most `maximum`) and
// its unit. A committed value (Return or leaving the field) is stored at once; any other text is
// given up and the stored value shows again. While the box is shown, every new value of the
// setting (a correction included, from here or elsewhere) is handed to `changed`, where the
// screen applies its rules.
Rectangle {
    id: box
    property IntSetting setting: null
    property string unit
    property real fieldWidth: 50
    property int maximum: 999999
    // The unit's face: 13-point medium beside the minimum size of Large Files, the caption face
    // in Old Files' rows.
    property real unitSize: 13
    property int unitWeight: Font.Medium
    readonly property alias field: input
    signal changed(int value)
    // The user typed in the box (a note about the last value no longer applies).
    signal edited()

    function commit() {
        const v = parseInt(input.text, 10)
        if (/^\s*\d+\s*$/.test(input.text) && v >= 1 && v <= maximum && setting) {
            setting.value = v
        }
        input.text = setting ? String(setting.value) : ""
    }

    width: content.width + 20
    height: content.height + 16
    radius: 8
    color: Look.premium ? Theme.premiumGreenRaised : Theme.controlBackground
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6
        Basic.TextField {
            id: input
            objectName: "numberInput"
            width: box.fieldWidth
            anchors.verticalCenter: parent.verticalCenter
            padding: 0
            horizontalAlignment: TextInput.AlignRight
            font.pixelSize: 15; font.weight: Font.DemiBold
            color: Theme.primary
            background: null
            inputMethodHints: Qt.ImhDigitsOnly
            text: box.setting ? String(box.setting.value) : ""
            onEditingFinished: box.commit()
            onTextEdited: box.edited()
        }
        Text { anchors.verticalCenter: parent.verticalCenter; text: box.unit; color: Theme.secondary; font.pixelSize: box.unitSize; font.weight: box.unitWeight }
    }
    Connections {
        target: box.setting
        function onValueChanged() {
            if (!input.activeFocus)
                input.text = String(box.setting.value)
            if (box.visible)
                box.changed(box.setting.value)
        }
    }
}
