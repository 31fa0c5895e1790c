import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Sorvana.Ui
import Sorvana.Net

// The community suggestion sheet: a cleanup-rule suggestion or an issue report about a listed
// item. Its state and rules live in `form` (CommunitySuggestionForm); this file lays them out.
// Hosts configure it once and close it on `closeRequested`:
//
//   ZirezuvCommunitySuggestionView {
//       Component.onCompleted: configure("large_files", CommunitySuggestionForm.Suggestion, "", "", undefined, "")
//       onCloseRequested: sheet.close()
//   }
Rectangle {
    id: root

    readonly property alias form: form
    readonly property alias dropdownHost: dropdowns
    readonly property bool premiumLook: Look.premium
    readonly property color fieldSurface: premiumLook ? Theme.premiumGreenSurface : Qt.rgba(1, 1, 1, 0.06)
    property bool isCloseHovered: closeButton.hovered

    signal closeRequested()

    function configure(tool, mode, appName, path, caution, description) {
        form.configure(tool, mode, appName, path, caution, description)
    }
    function configureFromTarget(target) {
        form.configure(target.tool, target.mode, target.appName, target.path, target.caution, target.description)
    }

    implicitWidth: 700
    implicitHeight: Math.max(570, Math.min(740, header.implicitHeight + 24 + 18 + 1 + body.preferredHeight))
    width: implicitWidth
    height: implicitHeight
    color: premiumLook ? Theme.premiumGreenBase : Theme.windowBackground
    radius: 16
    clip: true

    CommunitySuggestionForm { id: form }
    DropdownHost { id: dropdowns }

    component BlockLabel: Text {
        font.family: Theme.fontFamily
        font.pixelSize: 13
        font.bold: true
        color: Qt.rgba(1, 1, 1, 0.9)
    }

    component InputBox: Rectangle {
        default property alias content: inner.data
        property bool padded: true
        Layout.fillWidth: true
        implicitHeight: inner.childrenRect.height + (padded ? 16 : 0)
        color: root.fieldSurface
        radius: 8
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.15)
        Item {
            id: inner
            anchors.fill: parent
            anchors.leftMargin: parent.padded ? 12 : 0
            anchors.rightMargin: parent.padded ? 12 : 0
            anchors.topMargin: parent.padded ? 8 : 0
            anchors.bottomMargin: parent.padded ? 8 : 0
        }
    }

    component FieldRow: RowLayout {
        id: fieldRow
        property string symbol
        property alias text: field.text
        property alias placeholder: field.placeholderText
        property alias field: field
        property bool monospaced: false
        width: parent ? parent.width : 0
        spacing: 8
        SymbolIcon {
            symbol: fieldRow.symbol
            size: 13
            color: Qt.rgba(1, 1, 1, 0.5)
            Layout.preferredWidth: 16
        }
        Basic.TextField {
            id: field
            Layout.fillWidth: true
            background: null
            padding: 0
            color: "white"
            placeholderTextColor: Qt.rgba(1, 1, 1, 0.35)
            selectByMouse: true
            font.family: fieldRow.monospaced ? "monospace" : Theme.fontFamily
            font.pixelSize: 13
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // --- header ---------------------------------------------------------------------------
        RowLayout {
            id: header
            Layout.fillWidth: true
            Layout.leftMargin: 28
            Layout.rightMargin: 28
            Layout.topMargin: 24
            Layout.bottomMargin: 18
            spacing: 16

            Rectangle {
                Layout.preferredWidth: 55
                Layout.preferredHeight: 55
                radius: 27.5
                color: Qt.rgba(form.accentColor.r, form.accentColor.g, form.accentColor.b, 0.18)
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: form.symbol
                    size: 25
                    weight: Font.Bold
                    color: form.accentColor
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    objectName: "sheetTitle"
                    text: qsTr(form.titleKey)
                    font.family: Theme.roundedFontFamily
                    font.pixelSize: 18
                    font.bold: true
                    color: "white"
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr(form.subtitleKey)
                    font.family: Theme.fontFamily
                    font.pixelSize: 13
                    color: Qt.rgba(1, 1, 1, 0.75)
                    wrapMode: Text.WordWrap
                }
            }
            Basic.Button {
                id: closeButton
                objectName: "closeButton"
                flat: true
                hoverEnabled: true
                padding: 4
                Basic.ToolTip.visible: hovered
                Basic.ToolTip.text: qsTr("close")
                onClicked: root.closeRequested()
                scale: hovered && Look.transitions ? 1.15 : 1.0
                Behavior on scale { enabled: Look.animate; Spring { response: 0.25; dampingFraction: 0.78 } }
                // The disc and the symbol's colour follow the pointer with the scale's spring.
                background: Rectangle {
                    radius: width / 2
                    color: closeButton.hovered ? Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0.18)
                                               : Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0)
                    Behavior on color { enabled: Look.animate; ColorAnimation { duration: 325; easing.type: Easing.OutCubic } }
                }
                contentItem: SymbolIcon {
                    symbol: "xmark.circle.fill"
                    size: 23
                    weight: Font.DemiBold
                    color: closeButton.hovered ? Theme.orange : Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0.82)
                    Behavior on color { enabled: Look.animate; ColorAnimation { duration: 325; easing.type: Easing.OutCubic } }
                }
                layer.enabled: hovered && Look.transitions
                layer.effect: PremiumGlow {
                    glowColor: Theme.orange
                    active: closeButton.hovered && Look.transitions
                    glowRadius: 8
                    glowOpacity: 0.55
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Qt.rgba(1, 1, 1, 0.35 * 0.35)
        }

        // --- body -----------------------------------------------------------------------------
        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
            readonly property real preferredHeight: form.isSuccess ? 400 : formColumn.implicitHeight + 36

            Basic.ScrollView {
                id: scroll
                objectName: "formView"
                anchors.fill: parent
                visible: !form.isSuccess
                contentWidth: availableWidth
                contentHeight: formColumn.implicitHeight + 36
                Basic.ScrollBar.vertical.policy: Basic.ScrollBar.AsNeeded

                ColumnLayout {
                    id: formColumn
                    x: 28
                    y: 18
                    width: scroll.availableWidth - 56
                    spacing: 18

                    // Tool and caution pickers, side by side where both fit with their longest
                    // labels, else one above the other, never past the sheet's edge; the open
                    // list covers the fields below.
                    GridLayout {
                        id: pickers
                        objectName: "suggestionPickers"
                        Layout.fillWidth: true
                        columnSpacing: 16
                        rowSpacing: 18
                        columns: (formColumn.width - columnSpacing) / 2 >= Math.max(toolPicker.fittingWidth, cautionPicker.fittingWidth) ? 2 : 1
                        z: dropdowns.openDropdown !== null && dropdowns.openDropdown !== undefined ? 1000 : 0

                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.alignment: Qt.AlignTop
                            spacing: 6
                            z: dropdowns.isOpen("suggestion_tool") ? 1000 : 0
                            BlockLabel { text: qsTr("community_suggestion_tool_label") }
                            PremiumPicker {
                                id: toolPicker
                                objectName: "toolPicker"
                                pickerId: "suggestion_tool"
                                host: dropdowns
                                Layout.fillWidth: true
                                Layout.preferredHeight: 26
                                options: form.toolOptions
                                selection: form.selectedTool
                                labelFor: function (option) { return qsTr(form.toolTitleKey(option)) }
                                verticalPadding: 6
                                isOpaque: true
                                onPicked: (option) => form.selectedTool = option
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.alignment: Qt.AlignTop
                            spacing: 6
                            z: dropdowns.isOpen("suggestion_caution") ? 1000 : 0
                            BlockLabel { text: qsTr("community_suggestion_caution_label") }
                            PremiumPicker {
                                id: cautionPicker
                                objectName: "cautionPicker"
                                pickerId: "suggestion_caution"
                                host: dropdowns
                                Layout.fillWidth: true
                                Layout.preferredHeight: 26
                                options: form.cautionOptions
                                selection: form.cautionLevel
                                labelFor: function (option) { return qsTr(form.cautionLabelKey(option)) }
                                colorFor: function (option) { return form.cautionColor(option) }
                                verticalPadding: 6
                                isOpaque: true
                                onPicked: (option) => form.cautionLevel = option
                            }
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        BlockLabel { text: qsTr("community_suggestion_app_label") }
                        InputBox {
                            FieldRow {
                                id: nameRow
                                field.objectName: "nameField"
                                symbol: "app.dashed"
                                placeholder: qsTr("community_suggestion_app_placeholder")
                                text: form.appName
                                field.onTextEdited: form.appName = nameRow.text
                            }
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        BlockLabel { text: qsTr("community_suggestion_path_label") }
                        InputBox {
                            FieldRow {
                                id: pathRow
                                field.objectName: "pathField"
                                symbol: "folder.badge.gearshape"
                                monospaced: true
                                placeholder: qsTr("community_suggestion_path_placeholder")
                                text: form.pathOrIdentifier
                                field.onTextEdited: form.pathOrIdentifier = pathRow.text
                            }
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        BlockLabel { text: qsTr(form.descriptionLabelKey) }
                        InputBox {
                            padded: false
                            implicitHeight: editor.height + 12
                            Text {
                                objectName: "descriptionPlaceholder"
                                // Not trimmed: spaces alone hide it.
                                visible: form.descriptionText.length === 0
                                x: 12
                                y: 8
                                width: parent.width - 24
                                text: qsTr(form.descriptionPlaceholderKey)
                                font.family: Theme.fontFamily
                                font.pixelSize: 13
                                color: Qt.rgba(1, 1, 1, 0.35)
                                wrapMode: Text.WordWrap
                                enabled: false
                            }
                            ClearBackgroundTextEditor {
                                id: editor
                                objectName: "descriptionEditor"
                                x: 8
                                y: 6
                                width: parent.width - 16
                                height: Math.max(70, Math.min(95, implicitHeight))
                                text: form.descriptionText
                                onTextChanged: form.descriptionText = text
                            }
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        BlockLabel { text: qsTr("community_suggestion_author_label") }
                        InputBox {
                            FieldRow {
                                id: contactRow
                                field.objectName: "contactField"
                                symbol: "person.crop.circle"
                                placeholder: qsTr("community_suggestion_author_placeholder")
                                text: form.submitterInfo
                                field.onTextEdited: form.submitterInfo = contactRow.text
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: qsTr("community_suggestion_author_placeholder")
                            font.family: Theme.fontFamily
                            font.pixelSize: 11
                            color: Qt.rgba(1, 1, 1, 0.5)
                            wrapMode: Text.WordWrap
                        }
                    }

                    Rectangle {
                        objectName: "errorNotice"
                        visible: form.errorMessage.length > 0
                        Layout.fillWidth: true
                        implicitHeight: noticeRow.implicitHeight + 20
                        radius: 8
                        color: Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0.12)
                        border.width: 1
                        border.color: Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0.3)
                        RowLayout {
                            id: noticeRow
                            anchors.fill: parent
                            anchors.leftMargin: 14
                            anchors.rightMargin: 14
                            anchors.topMargin: 10
                            anchors.bottomMargin: 10
                            spacing: 10
                            SymbolIcon { symbol: "exclamationmark.circle.fill"; size: 16; color: Theme.orange }
                            Text {
                                objectName: "errorText"
                                Layout.fillWidth: true
                                text: form.errorMessage
                                font.family: Theme.fontFamily
                                font.pixelSize: 13
                                color: Qt.rgba(1, 1, 1, 0.95)
                                wrapMode: Text.WordWrap
                            }
                        }
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        Layout.bottomMargin: 16
                        Item { Layout.fillWidth: true }
                        ModernButton {
                            id: submitButton
                            objectName: "submitButton"
                            color: form.submitColor
                            enabled: form.canSubmit
                            leftPadding: 24
                            rightPadding: 24
                            topPadding: 2.5
                            bottomPadding: 2.5
                            text: qsTr(form.submitLabelKey)
                            onClicked: form.submit()
                            contentItem: RowLayout {
                                spacing: 8
                                Basic.BusyIndicator {
                                    objectName: "submitProgress"
                                    visible: form.isSubmitting
                                    running: form.isSubmitting
                                    Layout.preferredWidth: 14
                                    Layout.preferredHeight: 14
                                }
                                Text {
                                    text: submitButton.text
                                    font.family: Theme.fontFamily
                                    font.pixelSize: 13
                                    font.bold: true
                                    color: submitButton.enabled ? "white" : Look.alpha(Theme.secondary, 0.6)
                                }
                            }
                        }
                        Item { Layout.fillWidth: true }
                    }
                }
            }

            // --- thank-you view -----------------------------------------------------------------
            ColumnLayout {
                objectName: "successView"
                anchors.fill: parent
                visible: form.isSuccess
                spacing: 20
                Item { Layout.fillHeight: true }
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 76
                    Layout.preferredHeight: 76
                    radius: 38
                    color: Qt.rgba(form.accentColor.r, form.accentColor.g, form.accentColor.b, 0.18)
                    SymbolIcon {
                        anchors.centerIn: parent
                        symbol: "checkmark.circle.fill"
                        size: 42
                        weight: Font.Bold
                        color: form.accentColor
                    }
                }
                ColumnLayout {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.fillWidth: true
                    spacing: 8
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: qsTr("community_suggestion_success_title")
                        font.family: Theme.roundedFontFamily
                        font.pixelSize: 20
                        font.bold: true
                        color: "white"
                    }
                    Text {
                        Layout.fillWidth: true
                        Layout.leftMargin: 28
                        Layout.rightMargin: 28
                        text: qsTr("community_suggestion_success_message")
                        horizontalAlignment: Text.AlignHCenter
                        font.family: Theme.fontFamily
                        font.pixelSize: 13
                        color: Qt.rgba(1, 1, 1, 0.8)
                        wrapMode: Text.WordWrap
                    }
                }
                ModernButton {
                    objectName: "successCloseButton"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.bottomMargin: 24
                    color: form.accentColor
                    text: qsTr("close")
                    onClicked: root.closeRequested()
                }
                Item { Layout.fillHeight: true }
            }
        }
    }
}
