import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Sorvana.Core
import Sorvana.Ui
import Sorvana.Storage
import Sorvana.StorageLeaderboard

// The storage tool: its intro, then the header with its settings, the volume picker, the volume
// card with health, capacity, telemetry and the saved benchmark, First Aid, the external-drive
// clean-ups, the result log, the confirmations, the analysing and benchmark panels, the result
// sheet and the leaderboard. Every decision comes from `screen` (StorageScreenState); `manager`
// is the scene's StorageManager. The panels and cards are the Storage*.qml files beside this
// one; each is handed the view and reads its colours, view state and model from it.
Item {
    id: view

    property QtObject manager: null
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null
    property string preferredMountPoint: ""

    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property color appOrange: Qt.rgba(0.85, 0.4, 0.0, 1)
    readonly property color appBlue: Qt.rgba(0.12, 0.56, 1.0, 1)
    readonly property color systemPurple: Qt.rgba(0.69, 0.32, 0.87, 1)
    readonly property color surface: Theme.premiumGreenSurface
    readonly property color surfaceDark: Theme.premiumGreenBase
    readonly property color surfaceLight: Theme.premiumGreenRaised
    readonly property bool premium: screen.premium


    // View state.
    property bool showingSettings: false
    property bool isTelemetryExpanded: false
    property bool isSpeedPerformanceExpanded: true
    property bool isVisible: false
    property real testingTextOpacity: 1.0

    DropdownHost { id: dropdowns }

    StorageScreenState {
        id: screen
        manager: view.manager
        preferredMountPoint: view.preferredMountPoint
    }
    readonly property alias screen: screen
    readonly property var volume: screen.displayedVolume
    readonly property var card: screen.card
    // The view as its parts are handed it (`view: storageView`): inside a Component a part's own
    // `view` property would hide the id.
    readonly property Item storageView: view
    // What the parts reach through `view` besides its properties: the dropdown host, the
    // settings and the gear (the header's and the intro's).
    readonly property alias dropdowns: dropdowns
    readonly property BoolSetting monitorSetting: AppSettings.monitorExternalStorage
    readonly property IntSetting minimumSizeSetting: AppSettings.storageMinimumVolumeSizeGB
    readonly property BoolSetting blockAuxiliarySetting: AppSettings.storageBlockAuxiliaryActions
    readonly property BoolSetting removableOnlySetting: AppSettings.storageShowRemovableOnly
    readonly property BoolSetting auxiliarySetting: AppSettings.storageShowAuxiliaryVolumes
    readonly property BoolSetting unknownSetting: AppSettings.storageShowUnknownVolumes
    readonly property BoolSetting detailsSetting: AppSettings.storageShowDiskutilDetails
    readonly property alias settingsButtonComponent: settingsButtonComponent

    function toneColor(tone) {
        switch (tone) {
        case "green": return appGreen
        case "red": return Theme.red
        case "secondary": return Theme.secondary
        case "blue": return appBlue
        case "purple": return systemPurple
        default: return appOrange
        }
    }
    function contentAppeared() {
        screen.handleContentAppear()
        view.isVisible = true
    }
    function toggleSettings() { Look.withTransitionPreference(() => { view.showingSettings = !view.showingSettings }) }

    // The benchmark button's progress text pulses while a run goes on.
    SequentialAnimation {
        running: view.card.isBenchmarking === true && Look.animate
        loops: Animation.Infinite
        NumberAnimation { target: view; property: "testingTextOpacity"; from: 1.0; to: 0.28; duration: 700; easing.type: Easing.InOutQuad }
        NumberAnimation { target: view; property: "testingTextOpacity"; from: 0.28; to: 1.0; duration: 700; easing.type: Easing.InOutQuad }
        onRunningChanged: {
            pulseEnd.stop()
            if (running)
                return
            if (Look.animate)
                pulseEnd.start()
            else
                view.testingTextOpacity = 1.0
        }
    }
    // When the run ends the text comes back to full strength in a short ease.
    NumberAnimation { id: pulseEnd; target: view; property: "testingTextOpacity"; to: 1.0; duration: 200; easing.type: Easing.OutQuad }

    // The intro and the tool face fade and grow in from 98 %, on the spring the screen plays when
    // the intro is asked for again.
    ToolFaceLoader {
        objectName: "storageFace"
        anchors.fill: parent
        showingIntro: screen.showIntro
        intro: introFace
        tool: toolFace
        springResponse: 1.0
        springDamping: 0.88
    }

    Component {
        id: introFace
        ToolIntroView {
            objectName: "storageIntro"
            title: qsTr("storage_title")
            sessionKey: "storage"
            description: qsTr("storage_intro_description")
            icon: "externaldrive.badge.checkmark"
            color: view.appGreen
            skipIntroSetting: AppSettings.skipIntro_storage
            requiresConfirmation: screen.introRequiresConfirmation
            actionTitle: qsTr("tool_intro_open_tool")
            animateEntrance: true
            headerAccessory: settingsButtonComponent
            onStarted: screen.continueFromIntro()
        }
    }

    Component {
        id: toolFace
        Item {
            objectName: "storageTool"
            // The face's arrival runs once the switch from the intro is made: run while the
            // face is being made, the listing it starts changed the state the switch is decided
            // by, in the middle of deciding it (a binding loop).
            Component.onCompleted: Qt.callLater(view.contentAppeared)
            ZirezuvDetailBackground { anchors.fill: parent; visible: view.premium; appGreen: view.appGreen }
            Rectangle { anchors.fill: parent; visible: !view.premium; color: Theme.windowBackground }

            ColumnLayout {
                id: toolContent
                anchors.fill: parent
                spacing: 0
                StorageHeader {
                    view: storageView
                    Layout.fillWidth: true
                    Layout.topMargin: 22
                    Layout.leftMargin: 30
                    Layout.rightMargin: 30
                    Layout.bottomMargin: 16
                    z: 10
                    opacity: view.isVisible ? 1 : 0
                    Behavior on opacity { enabled: Look.animate; NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }
                    transform: Translate {
                        y: view.isVisible ? 0 : 20
                        Behavior on y { enabled: Look.animate; NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }
                    }
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    opacity: view.isVisible ? 1 : 0
                    Behavior on opacity { enabled: Look.animate; SequentialAnimation { PauseAnimation { duration: 140 } NumberAnimation { duration: 500; easing.type: Easing.OutCubic } } }
                    transform: Translate {
                        y: view.isVisible ? 0 : 20
                        Behavior on y { enabled: Look.animate; SequentialAnimation { PauseAnimation { duration: 140 } NumberAnimation { duration: 500; easing.type: Easing.OutCubic } } }
                    }
                    EstimatedCircularProgressView {
                        objectName: "storageLoading"
                        anchors.fill: parent
                        visible: screen.isLoading
                        message: qsTr("storage_loading_volumes")
                        color: view.appGreen
                        estimatedDuration: 8
                        onAborted: screen.abortLoading()
                    }
                    Flickable {
                        id: scroller
                        objectName: "storageScroll"
                        anchors.fill: parent
                        visible: !screen.isLoading
                        contentWidth: width
                        contentHeight: sections.implicitHeight + 40
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        layer.enabled: true
                        layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }
                        Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
                        ColumnLayout {
                            id: sections
                            x: 30
                            y: 16
                            width: scroller.width - 60
                            spacing: 10
                            StorageVolumePicker { view: storageView; Layout.fillWidth: true }
                            StorageVolumeCard { view: storageView; Layout.fillWidth: true; visible: screen.hasDisplayedVolume }
                            StorageFirstAidCard { view: storageView; Layout.fillWidth: true; visible: screen.hasDisplayedVolume }
                            GridLayout {
                                Layout.fillWidth: true
                                visible: screen.hasDisplayedVolume && screen.externalTools.shown === true
                                columns: 2; columnSpacing: 10; rowSpacing: 10
                                StorageExternalTrashCard { view: storageView; Layout.fillWidth: true; Layout.preferredWidth: 10; Layout.fillHeight: true }
                                StorageExternalCleanupCard { view: storageView; Layout.fillWidth: true; Layout.preferredWidth: 10; Layout.fillHeight: true }
                            }
                            StorageResultCard { view: storageView; Layout.fillWidth: true; visible: screen.hasDisplayedVolume && screen.resultText !== "" }
                            StorageEmptyState { view: storageView; Layout.fillWidth: true; Layout.minimumHeight: 300; visible: !screen.hasDisplayedVolume }
                            PremiumIntroSkipToggle {
                                objectName: "externalStoragePrompt"
                                Layout.fillWidth: true
                                Layout.topMargin: 16
                                Layout.leftMargin: 4
                                Layout.rightMargin: 4
                                title: qsTr("external_storage_dont_ask_again")
                                isOn: AppSettings.monitorExternalStorage.value === true
                                tint: view.appGreen
                                onToggledTo: (on) => AppSettings.monitorExternalStorage.value = on
                            }
                        }
                    }
                }
            }

            StorageAnalysisOverlay { view: storageView; anchors.fill: parent; z: 500 }
            StorageBenchmarkOverlay { view: storageView; anchors.fill: parent; z: 600; springResponse: 0.35; springDamping: 0.82 }
            StorageConfirmationPanel { view: storageView; anchors.fill: parent; z: 450; backdropItem: toolContent }
        }
    }

    // ---- Plain-look confirmations ------------------------------------------------------------
    RedoConfirmationDialog {
        objectName: "storageConfirmationDialog"
        isPresented: screen.openConfirmation !== "" && screen.confirmation.panel !== true
        title: screen.confirmation.title || ""
        message: screen.confirmation.message || ""
        confirmActionTitle: screen.confirmation.confirm || ""
        destructive: screen.confirmation.destructive === true
        onConfirmRequested: screen.confirm()
        onCancelRequested: screen.cancelConfirmation()
    }

    // ---- Result sheet -------------------------------------------------------------------------
    Basic.Popup {
        id: resultSheet
        objectName: "storageResultSheet"
        focus: true // takes Escape while it shows
        parent: view
        anchors.centerIn: parent
        modal: true
        visible: screen.showResultPopup
        closePolicy: Basic.Popup.NoAutoClose
        readonly property var sheet: screen.resultSheet
        padding: 0
        background: null
        contentItem: StorageResultView {
            isSuccess: resultSheet.sheet.success === true
            decided: resultSheet.sheet.decided !== false
            // Nothing verified: its own words, never an earlier verdict.
            message: resultSheet.sheet.message || ""
            premium: view.premium
            onDismiss: screen.showResultPopup = false
        }
        width: contentItem.implicitWidth
        onOpened: contentItem.forceActiveFocus()
    }

    // ---- Leaderboard ---------------------------------------------------------------------------
    Basic.Popup {
        id: leaderboard
        objectName: "storageLeaderboard"
        focus: true // takes Escape while it shows
        parent: view
        anchors.centerIn: parent
        width: Math.min(888, view.width - 24)
        height: Math.min(660, view.height - 24)
        modal: true
        padding: 0
        visible: view.manager !== null && view.manager.showBenchmarkModal
        // The content is made once with the screen; each showing loads the lists afresh, and a
        // close makes any answer still on its way stale.
        onAboutToShow: contentItem.model.open()
        onClosed: contentItem.model.close()
        background: Rectangle { radius: 14; color: view.surface; border.color: Qt.rgba(1, 1, 1, 0.08) }
        contentItem: LeaderboardContent { manager: view.manager; onCloseRequested: leaderboard.close() }
    }

    // The settings button with its popover (the header's and the intro's).
    Component {
        id: settingsButtonComponent
        StorageRoundButton {
            id: gear
            view: storageView
            objectName: "settingsButton"
            symbol: "gearshape.fill"
            help: qsTr("storage_settings_help")
            onActivated: view.toggleSettings()
            TransitionAwarePopup {
                objectName: "storageSettingsPopover"
                y: gear.height + 8
                x: Math.min(0, gear.width - width)
                width: 395
                padding: view.premium ? 18 : 14
                // The intro's gear and the header's share the flag; only the one on screen opens.
                visible: view.showingSettings && gear.visible
                onClosed: view.showingSettings = false
                closePolicy: Basic.Popup.CloseOnEscape | Basic.Popup.CloseOnPressOutside
                background: Rectangle { radius: 14; color: view.premium ? view.surfaceDark : Theme.windowBackground; border.width: 1; border.color: Look.alpha(view.appGreen, 0.22) }
                contentItem: StorageSettingsPanel { view: storageView }
            }
        }
    }
}
