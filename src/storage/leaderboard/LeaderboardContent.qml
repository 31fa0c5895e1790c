import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Sorvana.Core
import Sorvana.Ui
import Sorvana.StorageLeaderboard

// The leaderboard modal's content: the header, the user's latest result, the community ranking
// with its tabs and sortable columns, and the footer with the model and the correction form.
Item {
    id: root
    property QtObject manager: null
    property bool premium: true
    signal closeRequested()

    readonly property color accent: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property color writeColor: Qt.rgba(0.85, 0.4, 0.0, 1)
    readonly property color readColor: Qt.rgba(0.12, 0.56, 1.0, 1)
    readonly property alias model: board
    property bool showCorrection: false

    LeaderboardModel { id: board; manager: root.manager }
    Component.onDestruction: board.close()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 14
        // Header.
        RowLayout {
            spacing: 10
            SymbolIcon { symbol: "trophy.fill"; size: 22; color: root.accent }
            ColumnLayout {
                spacing: 2
                Text { text: qsTr("storage_benchmark_modal_title"); font.pixelSize: 17; font.bold: true; color: Theme.primary }
                Text { text: board.external ? qsTr("storage_benchmark_modal_subtitle_external") : qsTr("storage_benchmark_modal_subtitle"); font.pixelSize: 12; color: Theme.secondary; wrapMode: Text.Wrap; Layout.fillWidth: true }
            }
        }
        // Your result.
        Rectangle {
            Layout.fillWidth: true
            visible: board.yourResult.volumeID !== undefined
            implicitHeight: yours.implicitHeight + 24
            radius: 12
            color: Qt.rgba(0.12, 0.65, 0.25, 0.12)
            border.color: Qt.rgba(0.12, 0.65, 0.25, 0.35)
            RowLayout {
                id: yours
                x: 12; y: 12; width: parent.width - 24
                spacing: 14
                Rectangle {
                    radius: 6; color: root.accent
                    implicitWidth: badge.implicitWidth + 20; implicitHeight: badge.implicitHeight + 8
                    Row { id: badge; anchors.centerIn: parent; spacing: 4
                        SymbolIcon { symbol: board.external ? "externaldrive.fill" : "bolt.fill"; color: "white"; size: 10 }
                        Text { text: board.external ? qsTr("storage_location_external") : "SSD"; color: "white"; font.pixelSize: 11; font.bold: true }
                    }
                }
                Column {
                    Text { text: qsTr("storage_benchmark_write_speed"); color: Theme.secondary; font.pixelSize: 10 }
                    Row { spacing: 4; SymbolIcon { symbol: "arrow.up.circle.fill"; color: root.writeColor }
                        Text { text: board.yourResult.writeText || ""; color: Theme.primary; font.bold: true } }
                }
                Column {
                    Text { text: qsTr("storage_benchmark_read_speed"); color: Theme.secondary; font.pixelSize: 10 }
                    Row { spacing: 4; SymbolIcon { symbol: "arrow.down.circle.fill"; color: root.readColor }
                        Text { text: board.yourResult.readText || ""; color: Theme.primary; font.bold: true } }
                }
                Column {
                    Text { text: qsTr("storage_benchmark_overall_score"); color: Theme.secondary; font.pixelSize: 10 }
                    Text { text: board.yourResult.scoreText || ""; color: root.accent; font.bold: true; font.pixelSize: 16 }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    RowLayout { spacing: 6
                        Layout.fillWidth: true
                        SymbolIcon { symbol: board.yourResult.diagnosisSymbol || "bolt.fill"; color: root.accent }
                        Text { Layout.fillWidth: true; text: qsTr("storage_smart_diag_title") + " " + (board.yourResult.suitabilityTitle || ""); color: Theme.primary; font.pixelSize: 11; font.bold: true; elide: Text.ElideRight }
                    }
                    Text { Layout.fillWidth: true; text: board.yourResult.suitabilityDescription || ""; color: Theme.secondary; font.pixelSize: 11; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight }
                }
            }
        }
        // Community ranking.
        RowLayout {
            Text { text: qsTr("storage_benchmark_community_ranking"); font.pixelSize: 13; font.bold: true; color: Theme.primary }
            Item { Layout.fillWidth: true }
            Repeater {
                model: ["overall", "read", "write"]
                delegate: Rectangle {
                    required property string modelData
                    readonly property bool selected: board.selectedTab === modelData
                    implicitWidth: tabText.implicitWidth + 20; implicitHeight: tabText.implicitHeight + 8
                    radius: 6
                    color: selected ? Qt.rgba(1, 1, 1, 0.12) : "transparent"
                    Text { id: tabText; anchors.centerIn: parent; text: qsTr("storage_benchmark_tab_" + modelData); font.pixelSize: 11; font.bold: parent.selected; color: parent.selected ? Theme.primary : Theme.secondary }
                    MouseArea { anchors.fill: parent; onClicked: board.selectTab(modelData) }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 12
            color: Qt.rgba(0, 0, 0, root.premium ? 0.25 : 0.05)
            Basic.BusyIndicator { anchors.centerIn: parent; running: board.isLoading; visible: running }
            Column {
                anchors.centerIn: parent
                visible: !board.isLoading && board.rows.length === 0
                spacing: 8
                SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; symbol: "chart.bar.xaxis"; size: 28; color: Theme.secondary; opacity: 0.5 }
                Text { text: qsTr("storage_benchmark_no_data"); color: Theme.secondary; font.pixelSize: 12 }
            }
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 6
                visible: !board.isLoading && board.rows.length > 0
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 12; Layout.rightMargin: 12
                    Header { column: "rank"; title: qsTr("storage_benchmark_rank_col"); Layout.preferredWidth: 50 }
                    Header { column: "model"; title: board.external ? qsTr("storage_benchmark_storage_col") : qsTr("storage_benchmark_model_col"); Layout.fillWidth: true }
                    Header { column: "read"; title: qsTr("storage_benchmark_read_col"); Layout.preferredWidth: 90 }
                    Header { column: "write"; title: qsTr("storage_benchmark_write_col"); Layout.preferredWidth: 90 }
                    Header { column: "overall"; title: qsTr("storage_benchmark_score_col"); Layout.preferredWidth: 80 }
                }
                ListView {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    spacing: 3
                    model: board.rows
                    delegate: Rectangle {
                        required property var modelData
                        width: ListView.view.width
                        height: 40
                        radius: 8
                        color: modelData.isUser ? Qt.rgba(0.12, 0.65, 0.25, 0.2) : Qt.rgba(1, 1, 1, 0.03)
                        border.color: modelData.isUser ? root.accent : "transparent"
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 12; anchors.rightMargin: 12
                            Text { Layout.preferredWidth: 50; text: modelData.medal !== "" ? modelData.medal : "#" + modelData.rank; font.family: modelData.medal !== "" ? "Noto Color Emoji" : Theme.fontFamily; color: Theme.secondary; font.bold: true }
                            Column {
                                Layout.fillWidth: true
                                Text { text: modelData.title; color: Theme.primary; font.pixelSize: 12; font.bold: true; elide: Text.ElideRight; width: parent.width }
                                Text { text: modelData.modelLine + (modelData.isUser ? "  · " + (board.external ? qsTr("storage_benchmark_your_device_badge") : qsTr("storage_benchmark_your_mac_badge")) : ""); color: Theme.secondary; font.pixelSize: 10; elide: Text.ElideRight; width: parent.width }
                            }
                            Text { Layout.preferredWidth: 90; horizontalAlignment: Text.AlignRight; text: modelData.readText; color: board.sortColumn === "read" ? root.readColor : Theme.primary; font.pixelSize: 12 }
                            Text { Layout.preferredWidth: 90; horizontalAlignment: Text.AlignRight; text: modelData.writeText; color: board.sortColumn === "write" ? root.writeColor : Theme.primary; font.pixelSize: 12 }
                            Text { Layout.preferredWidth: 80; horizontalAlignment: Text.AlignRight; text: modelData.scoreText; color: root.accent; font.pixelSize: 12; font.bold: true }
                        }
                    }
                }
            }
        }
        // Footer.
        RowLayout {
            spacing: 12
            Column {
                Text { text: qsTr("storage_benchmark_your_model"); color: Theme.secondary; font.pixelSize: 10 }
                Text { text: board.userMarketingName + " (" + board.userModelIdentifier + ")"; color: Theme.primary; font.pixelSize: 12; font.bold: true }
            }
            Item { Layout.fillWidth: true }
            ModernButton { visible: board.offersCorrection; text: qsTr("storage_benchmark_correct_model_button"); color: root.readColor; onClicked: { board.resetForm(); root.showCorrection = true } }
            ModernButton { text: qsTr("close"); color: root.accent; onClicked: root.closeRequested() }
        }
    }

    // The model-correction form.
    Rectangle {
        objectName: "correctionForm"
        anchors.fill: parent
        visible: root.showCorrection
        color: Qt.rgba(0, 0, 0, 0.55)
        radius: 14
        MouseArea { anchors.fill: parent }
        Rectangle {
            anchors.centerIn: parent
            width: 420
            height: form.implicitHeight + 40
            radius: 14
            color: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)
            border.color: Qt.rgba(0.12, 0.65, 0.25, 0.4)
            ColumnLayout {
                id: form
                x: 20; y: 20; width: parent.width - 40
                spacing: 10
                Text { text: board.isSuccess ? qsTr("storage_benchmark_correction_sent_title") : qsTr("storage_benchmark_correction_title"); font.pixelSize: 15; font.bold: true; color: "white" }
                Text { Layout.fillWidth: true; text: board.isSuccess ? qsTr("storage_benchmark_correction_sent_msg") : qsTr("storage_benchmark_correction_subtitle"); color: Qt.rgba(1, 1, 1, 0.7); wrapMode: Text.Wrap; font.pixelSize: 11 }
                Text { visible: !board.isSuccess; text: qsTr("storage_benchmark_technical_name") + ": " + board.userModelIdentifier; color: Qt.rgba(1, 1, 1, 0.7); font.pixelSize: 11 }
                Basic.TextField {
                    visible: !board.isSuccess
                    Layout.fillWidth: true
                    placeholderText: qsTr("storage_benchmark_commercial_name_placeholder")
                    text: board.commercialName
                    onTextEdited: board.commercialName = text
                }
                Basic.TextField {
                    visible: !board.isSuccess
                    Layout.fillWidth: true
                    placeholderText: qsTr("storage_benchmark_submitter_placeholder")
                    text: board.submitterInfo
                    onTextEdited: board.submitterInfo = text
                }
                Text { visible: board.errorMessage !== ""; Layout.fillWidth: true; text: board.errorMessage; color: Theme.red; font.pixelSize: 11; wrapMode: Text.Wrap }
                RowLayout {
                    Item { Layout.fillWidth: true }
                    ModernButton { text: board.isSuccess ? qsTr("close") : qsTr("cancel"); color: Theme.secondary; onClicked: root.showCorrection = false }
                    ModernButton { visible: !board.isSuccess; text: qsTr("storage_benchmark_send_suggestion"); color: root.accent; enabled: board.canSend; onClicked: board.send() }
                }
            }
        }
    }

    component Header: Item {
        property string column
        property string title
        implicitHeight: 22
        Row {
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: column === "model" || column === "rank" ? undefined : parent.right
            spacing: 3
            Text { text: title; font.pixelSize: 11; font.bold: true; color: board.sortColumn === column ? Theme.primary : Theme.secondary }
            SymbolIcon { visible: board.sortColumn === column; symbol: board.sortAscending ? "chevron.up" : "chevron.down"; size: 8.5; color: root.accent }
        }
        MouseArea { anchors.fill: parent; onClicked: board.selectColumn(column) }
    }
}
