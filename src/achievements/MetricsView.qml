import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Core
import Sorvana.Ui
import Sorvana.Achievements

// The metrics screen: the header with its options, six counters, the global ranking, the
// achievements and the cleanup history, and the report sheet of a history row. Its decisions
// live in MetricsScreenState and the achievements service.
Item {
    id: view
    property QtObject manager: null // routed screens are handed one; this screen keeps its own state
    // The main window's state (its scan queue), given by the detail pane when the screen is made.
    property QtObject windowState: null
    // The screen's state; a scene may hand in its own.
    property MetricsScreenState screenState: MetricsScreenState {}


    readonly property bool premium: AppSettings.appVisual.value === "premium"
    readonly property bool animated: AppSettings.enableTransitions.value === true
    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)
    readonly property color premiumPanel: Qt.rgba(20 / 255, 30 / 255, 25 / 255, 1)
    readonly property color premiumCard: Qt.rgba(26 / 255, 42 / 255, 33 / 255, 1)
    readonly property color purple: "#bf5af2"
    readonly property color yellow: "#ffcc00"
    readonly property color orange: "#ff9500"

    property bool isVisible: false
    property real displayGBCleaned: 0
    property string maxRecordsText: "50"
    property bool showingSettings: false
    property bool showingRankingPrivacyHelp: false
    property var activeHistoryReport: undefined

    // The first card counts up to the stored total as the screen comes on, over about two
    // seconds: critically damped, so it never shows more than the figure the sidebar shows, and
    // it ends on that figure. It follows the total while the screen is shown.
    Behavior on displayGBCleaned { enabled: view.animated; Spring { response: 2.0; dampingFraction: 1.0 } }
    Connections {
        target: AppSettings.metrics_totalGBCleaned
        enabled: view.shown
        function onValueChanged() { view.displayGBCleaned = Number(AppSettings.metrics_totalGBCleaned.value) || 0 }
    }

    Component.onCompleted: {
        maxRecordsText = screenState.maxRecordsTextOnAppear()
        isVisible = false
        if (animated)
            appearTimer.start()
        else
            isVisible = true
        displayGBCleaned = Number(AppSettings.metrics_totalGBCleaned.value) || 0
        shown = true
    }
    Timer { id: appearTimer; interval: 80; onTriggered: view.isVisible = true }
    Connections {
        target: view.screenState
        function onMetricsReset() { view.displayGBCleaned = 0 }
    }
    // The switch shows the stored participation; the screen's state follows each change of it.
    property bool participating: AppSettings.metrics_participateGlobalRanking.value === true
    property bool shown: false

    component Entering: Item {
        property int delay: 0
        opacity: view.isVisible ? 1 : 0
        transform: Translate { y: view.isVisible ? 0 : 20; Behavior on y { enabled: view.animated; SequentialAnimation { PauseAnimation { duration: delay } NumberAnimation { duration: 500; easing.type: Easing.OutCubic } } } }
        Behavior on opacity { enabled: view.animated; SequentialAnimation { PauseAnimation { duration: delay } NumberAnimation { duration: 500; easing.type: Easing.OutCubic } } }
    }

    // The frame of the three section cards.
    component SectionCard: Item {
        id: card
        property color tint
        default property alias content: inner.data
        readonly property bool hovered: view.animated && cardHover.hovered
        // Expanding or collapsing the card (and any other change of its content) springs to the
        // new height, with transitions on; the first layout does not.
        property bool laidOut: false
        function layOut() { laidOut = true }
        // A call of the card's own, dropped if the screen is gone by then.
        Component.onCompleted: Qt.callLater(layOut)
        implicitHeight: inner.implicitHeight + 40
        height: implicitHeight
        Behavior on height { enabled: view.animated && card.laidOut; Spring { id: heightSpring; response: 0.38; dampingFraction: 0.82 } }
        HoverHandler { id: cardHover }
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: view.premium ? Look.alpha(view.premiumPanel, 0.8) : Theme.controlBackground
            border.width: 1
            border.color: Look.alpha(card.tint, card.hovered ? 0.45 : 0.22)
            Behavior on border.color { enabled: view.animated; ColorAnimation { duration: 300; easing.type: Easing.OutCubic } }
            layer.enabled: card.hovered
            layer.effect: Shadow { shadowColor: Look.alpha(card.tint, 0.12); shadowRadius: 10; offsetY: 5 }
        }
        // While the height springs, what does not fit yet stays inside the card. Told by the
        // spring, not by the heights: clipping makes the texts inside measure themselves again,
        // which moves the heights it would be read from.
        Item {
            anchors.fill: parent
            clip: heightSpring.running
            Column {
                id: inner
                x: 20
                y: 20
                width: card.width - 40
                spacing: 14
            }
        }
    }

    // The round icon, title, badge and subtitle of a section, with its expand control.
    component SectionHeader: Item {
        id: header
        property color tint
        property color tintEnd: tint
        property string symbol
        property string title
        property string badge
        property color badgeColor: tint
        property color badgeFill: Look.alpha(tint, 0.18)
        property string subtitle
        property bool expanded: true
        signal toggled(bool expanded)
        width: parent ? parent.width : 0
        implicitHeight: Math.max(46, texts.implicitHeight)
        Item {
            id: round
            width: 46
            height: 46
            anchors.verticalCenter: parent.verticalCenter
            // The wash runs from the top-leading to the bottom-trailing corner.
            DiagonalFill {
                anchors.fill: parent
                radius: 23
                GradientStop { position: 0; color: Look.alpha(header.tint, 0.35) }
                GradientStop { position: 1; color: Look.alpha(header.tintEnd, header.tintEnd === header.tint ? 0.15 : 0.2) }
            }
            Rectangle {
                anchors.fill: parent
                radius: 23
                color: "transparent"
                border.width: 1
                border.color: Look.alpha(header.tint, 0.6)
            }
            layer.enabled: true
            layer.effect: Shadow { shadowColor: Look.alpha(header.tint, 0.4); shadowRadius: 6 }
            SymbolIcon { anchors.centerIn: parent; symbol: header.symbol; size: 22; color: header.tint }
        }
        Column {
            id: texts
            anchors.left: round.right
            anchors.leftMargin: 14
            anchors.right: chevron.left
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            Row {
                spacing: 8
                Text {
                    text: header.title
                    font.family: Theme.roundedFontFamily
                    font.pixelSize: 18
                    font.bold: true
                    color: Theme.primary
                    anchors.verticalCenter: parent.verticalCenter
                }
                Rectangle {
                    visible: header.badge !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    width: badgeText.implicitWidth + 18
                    height: badgeText.implicitHeight + 6
                    radius: height / 2
                    color: header.badgeFill
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: header.badge
                        font.pixelSize: Theme.captionSize
                        font.bold: true
                        color: header.badgeColor
                    }
                }
            }
            Text {
                width: parent.width
                text: header.subtitle
                font.family: Theme.roundedFontFamily
                font.pixelSize: 13
                color: Theme.secondary
                wrapMode: Text.WordWrap
            }
        }
        CardExpandCollapseButton {
            id: chevron
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            isExpanded: header.expanded
            tint: header.tint
            enableTransitions: view.animated
            onToggled: expanded => header.toggled(expanded)
        }
    }

    ZirezuvDetailBackground { anchors.fill: parent; appGreen: view.appGreen }

    Column {
        id: page
        anchors.fill: parent

        // ---- Header -----------------------------------------------------------------------
        Entering {
            id: headerBlock
            z: 10
            width: page.width
            height: headerColumn.implicitHeight + 22 + 16
            Column {
                id: headerColumn
                x: 30
                y: 22
                width: parent.width - 60
                spacing: 16
                Row {
                    width: parent.width
                    spacing: 16
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "chart.bar.xaxis"
                        size: 48
                        color: view.appGreen
                        layer.enabled: view.animated && view.premium
                        layer.effect: PremiumGlow { glowColor: view.appGreen; active: true; glowRadius: 13; glowOpacity: 0.5 }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        width: parent.width - 48 - 34 - 32
                        Text {
                            text: qsTr("metrics_title")
                            font.family: Theme.roundedFontFamily
                            font.pixelSize: Theme.largeTitleSize
                            font.bold: true
                            color: Theme.primary
                        }
                        Text {
                            width: parent.width
                            text: qsTr("metrics_subtitle")
                            font.family: Theme.roundedFontFamily
                            font.pixelSize: Theme.subheadlineSize
                            color: Theme.secondary
                            wrapMode: Text.WordWrap
                        }
                    }
                    // The options button.
                    Item {
                        id: optionsButton
                        objectName: "metricsOptionsButton"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 34
                        height: 34
                        readonly property bool hovered: optionsArea.containsMouse
                        scale: view.animated && hovered ? 1.08 : 1
                        Behavior on scale { enabled: view.animated; Spring { response: 0.25; dampingFraction: 0.78 } }
                        Basic.ToolTip.visible: optionsArea.containsMouse
                        Basic.ToolTip.text: qsTr("metrics_options_help")
                        Rectangle {
                            anchors.fill: parent
                            radius: 17
                            color: view.premium ? view.premiumCard : view.appGreen
                            border.width: 1
                            border.color: Look.alpha(view.appGreen, optionsButton.hovered ? 0.55 : 0.22)
                            Behavior on border.color { enabled: view.animated; ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
                            // Under the pointer, with transitions on, a soft green shadow.
                            layer.enabled: optionsShadow.on
                            layer.effect: Shadow { shadowColor: Look.alpha(view.appGreen, 0.18); shadowRadius: 8 }
                        }
                        // Off only after the hover event: see LayerSwitch.
                        LayerSwitch { id: optionsShadow; when: view.animated && optionsButton.hovered }
                        SymbolIcon {
                            anchors.centerIn: parent
                            symbol: "gearshape.fill"
                            size: 16
                            weight: Font.DemiBold
                            color: view.premium ? view.appGreen : "white"
                        }
                        PressArea {
                            id: optionsArea
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: view.showingSettings = !view.showingSettings
                        }
                    }
                }
                ToolHeaderDivider { width: parent.width; accent: view.appGreen }
            }
        }

        // ---- Scrolling body ---------------------------------------------------------------
        Flickable {
            id: scroller
            width: page.width
            height: page.height - headerBlock.height
            contentHeight: body.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
            layer.enabled: true
            layer.effect: EdgeFadeMask { fadeTop: true; fadeBottom: true }

            Column {
                id: body
                x: 16
                y: 16
                width: scroller.width - 32
                spacing: 24

                Entering {
                    delay: 50
                    width: body.width
                    height: grid.implicitHeight
                    Grid {
                        id: grid
                        width: parent.width
                        columns: 3
                        columnSpacing: 16
                        rowSpacing: 16
                        readonly property real cell: (width - 32) / 3
                        MetricCard { objectName: "spaceFreedCard"; width: grid.cell; title: qsTr("metrics_total_space_freed"); value: view.screenState.spaceFreedText(view.displayGBCleaned); icon: "internaldrive.fill"; color: view.appGreen }
                        MetricCard { width: grid.cell; title: qsTr("metrics_apps_removed"); value: String(Math.trunc(Number(AppSettings.metrics_totalAppsRemoved.value) || 0)); icon: "app.badge"; color: "#0a84ff" }
                        MetricCard { width: grid.cell; title: qsTr("metrics_optimizations_done"); value: String(Math.trunc(Number(AppSettings.metrics_optimizationsCount.value) || 0)); icon: "bolt.fill"; color: view.yellow }
                        MetricCard { width: grid.cell; title: qsTr("metrics_files_deleted"); value: String(Math.trunc(Number(AppSettings.metrics_totalFilesDeleted.value) || 0)); icon: "trash.fill"; color: "#ff453a" }
                        MetricCard { width: grid.cell; title: qsTr("metrics_suggestions_attended"); value: String(MetricsManager.zirezuvAcceptedSuggestionIds.length); icon: "checkmark.seal.fill"; color: "#ff375f" }
                        MetricCard { width: grid.cell; title: qsTr("metrics_files_destroyed"); value: String(Math.trunc(Number(AppSettings.metrics_destroyedFilesCount.value) || 0)); icon: "flame.fill"; color: view.orange }
                    }
                }

                // ---- Global ranking ----
                Entering {
                    delay: 300
                    width: body.width
                    height: rankingCard.height + 8
                    SectionCard {
                        id: rankingCard
                        objectName: "rankingCard"
                        y: 8
                        width: parent.width
                        tint: view.purple
                        Component.onCompleted: view.screenState.rankingCardAppeared()
                        SectionHeader {
                            tint: view.purple
                            symbol: "globe.americas.fill"
                            title: qsTr("metrics_global_ranking_title")
                            badge: view.participating ? "" : qsTr("metrics_ranking_view_only")
                            badgeColor: Theme.secondary
                            badgeFill: Look.alpha(Theme.secondary, 0.15)
                            subtitle: view.participating ? qsTr("metrics_ranking_enabled_description") : qsTr("metrics_ranking_disabled_description")
                            expanded: AppSettings.metrics_ranking_expanded.value === true
                            onToggled: expanded => AppSettings.metrics_ranking_expanded.value = expanded
                        }
                        Grid {
                            id: rankingGrid
                            visible: AppSettings.metrics_ranking_expanded.value === true && view.participating
                            width: parent.width
                            columns: 3
                            columnSpacing: 8
                            rowSpacing: 8
                            topPadding: 4
                            readonly property real cell: (width - 16) / 3
                            Repeater {
                                model: view.screenState.rankingTiles
                                Rectangle {
                                    required property var modelData
                                    width: rankingGrid.cell
                                    height: Math.max(46, tileColumn.implicitHeight + 16)
                                    radius: 10
                                    color: Look.alpha(view.purple, 0.08)
                                    SymbolIcon {
                                        id: tileIcon
                                        x: 9
                                        anchors.verticalCenter: tileColumn.verticalCenter
                                        width: 16
                                        symbol: modelData.icon
                                        size: 13
                                        weight: Font.DemiBold
                                        color: view.purple
                                    }
                                    Column {
                                        id: tileColumn
                                        anchors.left: tileIcon.right
                                        anchors.leftMargin: 8
                                        anchors.right: parent.right
                                        anchors.rightMargin: 9
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: 2
                                        Text { width: parent.width; text: modelData.title; font.pixelSize: 12; font.weight: Font.DemiBold; color: Theme.primary; elide: Text.ElideRight }
                                        Text { visible: modelData.note !== ""; width: parent.width; text: modelData.note; font.pixelSize: 11; font.weight: Font.Medium; color: Theme.secondary; wrapMode: Text.WordWrap; maximumLineCount: 2; elide: Text.ElideRight }
                                        Text { visible: modelData.note === ""; width: parent.width; text: modelData.worldLine; font.pixelSize: 11; font.weight: Font.DemiBold; color: Theme.secondary; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8; elide: Text.ElideRight }
                                        Text { visible: modelData.updatingLine !== ""; width: parent.width; text: modelData.updatingLine; font.pixelSize: 11; font.weight: Font.Medium; color: Theme.secondary; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8; elide: Text.ElideRight }
                                        Text { visible: modelData.countryLine !== ""; width: parent.width; text: modelData.countryLine; font.pixelSize: 11; font.weight: Font.Medium; color: Theme.secondary; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8; elide: Text.ElideRight }
                                    }
                                }
                            }
                        }
                    }
                }

                // ---- Achievements ----
                Entering {
                    delay: 350
                    visible: AppSettings.enableAchievements.value !== false
                    width: body.width
                    height: visible ? achievementsCard.height + 8 : 0
                    SectionCard {
                        id: achievementsCard
                        objectName: "achievementsCard"
                        y: 8
                        width: parent.width
                        tint: view.yellow
                        readonly property int unlocked: AchievementsManager.unlockedCount
                        readonly property int total: AchievementsManager.totalCount
                        readonly property int percent: total === 0 ? 0 : Math.trunc(unlocked / total * 100)
                        readonly property int remaining: Math.max(total - unlocked, 0)
                        SectionHeader {
                            tint: view.yellow
                            tintEnd: view.orange
                            symbol: "trophy.fill"
                            title: qsTr("achievements_title")
                            badge: Strings.format(qsTr("achievements_unlocked_summary"), [achievementsCard.unlocked, achievementsCard.total, achievementsCard.percent])
                            subtitle: qsTr("achievements_subtitle")
                            expanded: AppSettings.metrics_achievements_expanded.value === true
                            onToggled: expanded => AppSettings.metrics_achievements_expanded.value = expanded
                        }
                        Row {
                            width: parent.width
                            spacing: 8
                            Row {
                                id: collapsedSummary
                                visible: AppSettings.metrics_achievements_expanded.value !== true
                                spacing: 8
                                anchors.verticalCenter: parent.verticalCenter
                                SymbolIcon { symbol: "sparkles"; size: 13; weight: Font.DemiBold; color: view.yellow }
                                Text {
                                    text: Strings.format(qsTr("achievements_collapsed_summary"), [achievementsCard.unlocked, achievementsCard.remaining])
                                    font.family: Theme.roundedFontFamily
                                    font.pixelSize: 13
                                    font.weight: Font.Medium
                                    color: Theme.secondary
                                }
                            }
                            Rectangle {
                                id: track
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - (collapsedSummary.visible ? collapsedSummary.implicitWidth + 8 : 0)
                                height: 6
                                radius: 3
                                color: Look.alpha(Theme.secondary, 0.18)
                                Rectangle {
                                    height: 6
                                    radius: 3
                                    width: Math.max(0, Math.min(track.width, achievementsCard.unlocked * track.width / (achievementsCard.total >= 2 ? achievementsCard.total : 1)))
                                    gradient: Gradient {
                                        orientation: Gradient.Horizontal
                                        GradientStop { position: 0; color: view.yellow }
                                        GradientStop { position: 1; color: view.orange }
                                    }
                                    layer.enabled: width > 0
                                    layer.effect: Shadow { shadowColor: Look.alpha(view.yellow, 0.4); shadowRadius: 4 }
                                }
                            }
                        }
                        Grid {
                            id: tilesGrid
                            visible: AppSettings.metrics_achievements_expanded.value === true
                            width: parent.width
                            columns: 3
                            columnSpacing: 12
                            rowSpacing: 12
                            topPadding: 4
                            readonly property real cell: (width - 24) / 3
                            Repeater {
                                model: AchievementsManager.tiles
                                AchievementTileView {
                                    required property var modelData
                                    width: tilesGrid.cell
                                    entry: modelData
                                    appVisual: AppSettings.appVisual.value
                                    enableTransitions: view.animated
                                }
                            }
                        }
                    }
                }

                // ---- Cleanup history ----
                Entering {
                    delay: 400
                    visible: AppSettings.enableCleanupHistory.value !== false
                    width: body.width
                    height: visible ? historyCard.height + 8 : 0
                    SectionCard {
                        id: historyCard
                        objectName: "historyCard"
                        y: 8
                        width: parent.width
                        tint: view.appGreen
                        SectionHeader {
                            tint: view.appGreen
                            symbol: "clock.arrow.circlepath"
                            title: qsTr("cleanup_history_title")
                            badge: view.screenState.historyCountText
                            subtitle: qsTr("cleanup_history_subtitle")
                            expanded: AppSettings.metrics_cleanup_history_expanded.value === true
                            onToggled: expanded => AppSettings.metrics_cleanup_history_expanded.value = expanded
                        }
                        ListView {
                            id: historyList
                            visible: AppSettings.metrics_cleanup_history_expanded.value === true && view.screenState.historyCount > 0
                            width: parent.width
                            // Ten rows show whole, however tall; from the eleventh the list
                            // stops at 494 points and scrolls.
                            readonly property bool capped: count > 10
                            height: visible ? (capped ? 494 : contentHeight + 8) : 0
                            interactive: capped
                            clip: true
                            spacing: 6
                            topMargin: 4
                            bottomMargin: 4
                            model: view.screenState.historyRows
                            Basic.ScrollBar.vertical: Basic.ScrollBar { policy: historyList.interactive ? Basic.ScrollBar.AlwaysOn : Basic.ScrollBar.AlwaysOff }
                            delegate: CleanupHistoryRowView {
                                required property var modelData
                                required property int index
                                x: 2
                                width: historyList.width - 4
                                entry: modelData
                                appVisual: AppSettings.appVisual.value
                                enableTransitions: view.animated
                                onSelected: view.activeHistoryReport = view.screenState.historyReport(index)
                            }
                        }
                        Column {
                            visible: AppSettings.metrics_cleanup_history_expanded.value === true && view.screenState.historyCount === 0
                            width: parent.width
                            spacing: 10
                            topPadding: 16 + 6
                            bottomPadding: 16
                            SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; symbol: "clock.badge.checkmark"; size: 32; color: Look.alpha(Theme.secondary, 0.45) }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: qsTr("cleanup_history_empty_title")
                                font.family: Theme.roundedFontFamily
                                font.pixelSize: 14
                                font.bold: true
                                color: Theme.secondary
                            }
                            Text {
                                width: parent.width - 48
                                anchors.horizontalCenter: parent.horizontalCenter
                                bottomPadding: 6
                                text: qsTr("cleanup_history_empty_desc")
                                font.pixelSize: 12
                                color: Look.alpha(Theme.secondary, 0.8)
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.WordWrap
                            }
                        }
                    }
                }
                Item { width: 1; height: 40 }
            }
        }
    }

    // ---- Options --------------------------------------------------------------------------
    component OptionRow: Item {
        id: option
        property string symbol
        property string title
        property string description
        default property alias control: controlHolder.data
        width: parent ? parent.width : 0
        implicitHeight: Math.max(optionTexts.implicitHeight, controlHolder.childrenRect.height) + 20
        SymbolIcon { id: optionIcon; x: 0; width: 22; anchors.verticalCenter: parent.verticalCenter; symbol: option.symbol; size: 16; weight: Font.DemiBold; color: view.appGreen }
        Column {
            id: optionTexts
            anchors.left: optionIcon.right
            anchors.leftMargin: 12
            anchors.right: controlHolder.left
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text { width: parent.width; text: option.title; font.pixelSize: 13; font.weight: Font.DemiBold; color: Theme.primary; wrapMode: Text.WordWrap }
            Text { width: parent.width; text: option.description; font.pixelSize: Theme.captionSize; color: Theme.secondary; wrapMode: Text.WordWrap }
        }
        Item {
            id: controlHolder
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
    }
    // The options' switch: the app's green while on.
    component ResetButton: ModernButton {
        id: reset
        property string symbol
        property string label
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        // Beyond the button's own feedback, a reset grows a little more under the pointer over a
        // 0.2 s ease, with transitions on.
        transform: Scale {
            origin.x: reset.width / 2
            origin.y: reset.height / 2
            xScale: reset.hoverShown && view.animated ? 1.02 : 1
            yScale: xScale
            Behavior on xScale { enabled: view.animated; NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        }
        fullWidth: true
        width: parent ? parent.width : 0
        topPadding: 3.5
        bottomPadding: 3.5
        contentItem: Item {
            implicitHeight: resetRow.implicitHeight
            Row {
                id: resetRow
                anchors.centerIn: parent
                spacing: 6
                SymbolIcon { symbol: reset.symbol; size: 11; weight: Font.DemiBold; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                Text { text: reset.label; font.pixelSize: 12; font.bold: true; color: "white" }
            }
        }
    }

    Basic.Popup {
        id: optionsPopup
        objectName: "metricsOptions"
        margins: Theme.popoverMargin
        focus: true // takes Escape while it shows
        parent: optionsButton
        x: optionsButton.width - width
        y: optionsButton.height + 8
        width: 380
        padding: 18
        visible: view.showingSettings
        onClosed: view.showingSettings = false
        closePolicy: Basic.Popup.CloseOnEscape | Basic.Popup.CloseOnPressOutsideParent
        background: Rectangle {
            radius: 12
            color: view.premium ? view.premiumPanel : Theme.windowBackground
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.08)
        }
        contentItem: Column {
            spacing: 16
            Row {
                spacing: 10
                SymbolIcon { symbol: "gearshape.fill"; size: 22; weight: Font.DemiBold; color: view.appGreen; anchors.verticalCenter: parent.verticalCenter }
                Column {
                    spacing: 2
                    Text { text: qsTr("metrics_options_title"); font.pixelSize: Theme.headlineSize; font.bold: true; color: Theme.primary }
                    Text { text: qsTr("metrics_options_subtitle"); font.pixelSize: Theme.captionSize; color: Theme.secondary }
                }
            }
            Rectangle {
                width: 344
                height: optionsColumn.implicitHeight + 24
                radius: 12
                color: view.premium ? view.premiumCard : Theme.controlBackground
                Column {
                    id: optionsColumn
                    x: 12
                    y: 12
                    width: parent.width - 24
                    OptionRow {
                        symbol: "sidebar.left"
                        title: qsTr("metrics_show_sidebar_badge")
                        description: qsTr("metrics_show_sidebar_badge_desc")
                        ToggleSwitch { checked: AppSettings.metrics_showSidebarFreedSpaceBadge.value === true; onToggled: AppSettings.metrics_showSidebarFreedSpaceBadge.value = checked }
                    }
                    Rectangle { width: parent.width; height: 1; color: Look.alpha(Theme.secondary, 0.35 * 0.4) }
                    OptionRow {
                        symbol: "person.crop.circle.badge.checkmark"
                        title: qsTr("metrics_participate_global_ranking")
                        description: qsTr("metrics_ranking_sent_option")
                        Row {
                            spacing: 10
                            SymbolIcon {
                                id: helpIcon
                                anchors.verticalCenter: parent.verticalCenter
                                symbol: "questionmark.circle"
                                size: 15
                                weight: Font.DemiBold
                                color: Theme.secondary
                                Basic.ToolTip.visible: helpArea.containsMouse && !view.showingRankingPrivacyHelp
                                Basic.ToolTip.text: qsTr("metrics_ranking_privacy_help")
                                PressArea { id: helpArea; anchors.fill: parent; hoverEnabled: true; cursorShape: Qt.PointingHandCursor; onClicked: view.showingRankingPrivacyHelp = !view.showingRankingPrivacyHelp }
                                Basic.Popup {
                                    focus: true // takes Escape while it shows
                                    margins: Theme.popoverMargin
                                    y: helpIcon.height + 6
                                    x: -300
                                    width: 330
                                    padding: 16
                                    visible: view.showingRankingPrivacyHelp
                                    onClosed: view.showingRankingPrivacyHelp = false
                                    background: Rectangle { radius: 12; color: view.premiumCard }
                                    contentItem: Column {
                                        spacing: 12
                                        Row {
                                            spacing: 10
                                            SymbolIcon { symbol: "lock.shield.fill"; size: 21; weight: Font.DemiBold; color: view.appGreen }
                                            Text { text: qsTr("metrics_ranking_privacy_title"); font.pixelSize: Theme.headlineSize; font.bold: true; color: Theme.primary; anchors.verticalCenter: parent.verticalCenter }
                                        }
                                        Text { width: 298; text: qsTr("metrics_ranking_sent_explanation"); font.pixelSize: Theme.subheadlineSize; color: Theme.primary; wrapMode: Text.WordWrap }
                                        Text { width: 298; text: qsTr("metrics_ranking_sent_details"); font.pixelSize: Theme.captionSize; color: view.appGreen; wrapMode: Text.WordWrap }
                                    }
                                }
                            }
                            ToggleSwitch { objectName: "rankingParticipationSwitch"; checked: view.participating; onToggled: view.screenState.setParticipation(checked) }
                        }
                    }
                    Rectangle { width: parent.width; height: 1; color: Look.alpha(Theme.secondary, 0.35 * 0.4) }
                    OptionRow {
                        symbol: "clock.arrow.circlepath"
                        title: qsTr("metrics_record_cleanup_history")
                        description: qsTr("metrics_record_cleanup_history_desc")
                        ToggleSwitch { checked: AppSettings.enableCleanupHistory.value !== false; onToggled: view.screenState.setHistoryEnabled(checked) }
                    }
                    Rectangle { width: parent.width; height: 1; color: Look.alpha(Theme.secondary, 0.35 * 0.4) }
                    OptionRow {
                        symbol: "trophy"
                        title: qsTr("metrics_enable_achievements")
                        description: qsTr("metrics_enable_achievements_desc")
                        ToggleSwitch { checked: AppSettings.enableAchievements.value !== false; onToggled: view.screenState.setAchievementsEnabled(checked) }
                    }
                    Rectangle { visible: AppSettings.enableCleanupHistory.value !== false; width: parent.width; height: 1; color: Look.alpha(Theme.secondary, 0.35 * 0.4) }
                    OptionRow {
                        visible: AppSettings.enableCleanupHistory.value !== false
                        symbol: "list.number"
                        title: qsTr("metrics_max_cleanup_records")
                        description: qsTr("metrics_max_cleanup_records_desc")
                        Basic.TextField {
                            id: limitField
                            objectName: "maxRecordsField"
                            width: 54
                            height: 24
                            padding: 2
                            horizontalAlignment: Text.AlignHCenter
                            font.family: Theme.roundedFontFamily
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            text: view.maxRecordsText
                            // Each edit stores the limit; Return or leaving the field applies it
                            // to the history.
                            onTextEdited: {
                                const shown = view.screenState.maxRecordsTextChanged(text)
                                if (shown !== text)
                                    text = shown
                                view.maxRecordsText = text
                            }
                            onAccepted: commit()
                            onActiveFocusChanged: if (!activeFocus) commit()
                            function commit() {
                                view.maxRecordsText = view.screenState.commitMaxRecords(text)
                                text = view.maxRecordsText
                            }
                        }
                    }
                }
            }
            Column {
                x: 14
                width: 316
                spacing: 6
                ResetButton {
                    visible: AppSettings.enableCleanupHistory.value !== false
                    color: Qt.rgba(0.88, 0.45, 0.08, 1)
                    symbol: "clock.arrow.counterclockwise"
                    label: qsTr("metrics_reset_records")
                    objectName: "resetRecordsButton"
                    onClicked: { view.screenState.reset("records"); view.showingSettings = false }
                }
                ResetButton {
                    color: "#ff453a"
                    symbol: "arrow.counterclockwise"
                    label: qsTr("metrics_reset")
                    objectName: "resetMetricsButton"
                    onClicked: { view.screenState.reset("metrics"); view.showingSettings = false }
                }
            }
        }
    }

    // The report sheet of a history row is the dashboard's cleanup report, made while one is open.
    Loader {
        id: historyReportSheet
        objectName: "historyReportSheet"
        anchors.fill: parent
        z: 20
        active: view.activeHistoryReport !== undefined
        source: "qrc:/Sorvana/Dashboard/CleanupReportView.qml"
        onLoaded: item.report = Qt.binding(function() { return view.activeHistoryReport })
    }
    Connections {
        target: historyReportSheet.item
        ignoreUnknownSignals: true
        function onDismiss() { view.activeHistoryReport = undefined }
        function onBackToDashboard() { view.activeHistoryReport = undefined }
    }
}
