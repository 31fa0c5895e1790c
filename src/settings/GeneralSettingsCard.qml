import QtQuick
import QtQuick.Controls.Basic as Basic
import Sorvana.Ui
import Sorvana.Settings

// The general card: language, open at login, the completion sound and notification, animations,
// the Touch ID requirement (changed only after authentication) and the privacy policy.
SettingsCardWrapper {
    id: card
    property Item screen: null
    readonly property QtObject manager: screen ? screen.manager : null
    readonly property var openDropdown: screen ? screen.openDropdown : null
    readonly property bool languageOpen: openDropdown === "idioma"
    readonly property bool anyOpen: screen ? screen.anyDropdownOpen : false
    readonly property color appGreen: Qt.rgba(0.12, 0.65, 0.25, 1)

    SettingsCardHeader { icon: "gearshape.2"; titleKey: "general" }

    Item {
        id: surfaceHolder
        width: parent.width
        height: rows.implicitHeight
        z: 10
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: card.premium ? Look.alpha(Theme.premiumGreenSurface, 0.98) : Look.alpha(Theme.windowBackground, 0.65)
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: "transparent"
            border.width: 1
            border.color: card.premium ? Qt.rgba(1, 1, 1, 0.06) : Look.alpha(Theme.secondary, 0.1)
            opacity: card.languageOpen ? 0 : 1
        }
        Column {
            id: rows
            width: parent.width
            spacing: 0

            SettingsRow {
                objectName: "languageRow"
                icon: "globe"
                titleKey: "settings_language"
                showDivider: true
                dropdownOpen: card.anyOpen
                z: card.languageOpen ? 1000 : 0
                PremiumPicker {
                    objectName: "languagePicker"
                    pickerId: "idioma"
                    host: card.screen ? card.screen.dropdowns : null
                    width: Math.max(card.screen ? card.screen.controlWidth : 160, fittingWidth)
                    options: card.manager ? card.manager.languageOptions : []
                    selection: card.manager ? card.manager.language : "en"
                    labelFor: function (code) { return card.manager ? card.manager.languageLabel(code) : String(code) }
                    isOpaque: true
                    verticalPadding: 6
                    onPicked: (option) => { if (card.manager) card.manager.language = option }
                }
            }
            SettingsRow {
                icon: "power"
                titleKey: "settings_autostart"
                trigger: card.manager ? card.manager.launchAtLogin : false
                showDivider: true
                dropdownOpen: card.anyOpen
                z: card.anyOpen ? 0 : 1000
                ToggleSwitch {
                    objectName: "launchAtLoginSwitch"
                    checked: card.manager ? card.manager.launchAtLogin : false
                    onToggled: if (card.manager) card.manager.setLaunchAtLogin(checked)
                }
            }
            SettingsRow {
                icon: "speaker.wave.2"
                titleKey: "settings_cleanup_sound"
                trigger: card.manager ? card.manager.cleanupCompletionSoundEnabled : false
                showDivider: true
                dropdownOpen: card.anyOpen
                z: card.anyOpen ? 0 : 1000
                ToggleSwitch {
                    checked: card.manager ? card.manager.cleanupCompletionSoundEnabled : true
                    onToggled: if (card.manager) card.manager.cleanupCompletionSoundEnabled = checked
                }
            }
            SettingsRow {
                icon: "bell.badge"
                titleKey: "settings_cleanup_notification"
                trigger: card.manager ? card.manager.cleanupCompletionNotificationEnabled : false
                showDivider: true
                dropdownOpen: card.anyOpen
                z: card.anyOpen ? 0 : 1000
                ToggleSwitch {
                    checked: card.manager ? card.manager.cleanupCompletionNotificationEnabled : true
                    onToggled: if (card.manager) card.manager.cleanupCompletionNotificationEnabled = checked
                }
            }
            SettingsRow {
                icon: "sparkles.rectangle.stack"
                titleKey: "settings_transitions"
                trigger: card.manager ? card.manager.enableTransitions : false
                showDivider: true
                dropdownOpen: card.anyOpen
                z: card.anyOpen ? 0 : 1000
                ToggleSwitch {
                    checked: card.manager ? card.manager.enableTransitions : true
                    motionEnabled: checked
                    onToggled: if (card.manager) card.manager.enableTransitions = checked
                }
            }
            SettingsRow {
                objectName: "touchIdRow"
                icon: "touchid"
                titleKey: "settings_touchid_cleanup"
                note: card.manager ? card.manager.authenticationNotice : ""
                trigger: card.manager ? card.manager.requireTouchIDForCleanup : false
                showDivider: true
                dropdownOpen: card.anyOpen
                z: card.anyOpen ? 0 : 1000
                ToggleSwitch {
                    id: touchIdSwitch
                    objectName: "touchIdSwitch"
                    // The setter asks first: the switch shows the stored value again until the
                    // answer stores a new one.
                    checked: card.manager ? card.manager.requireTouchIDForCleanup : false
                    enabled: card.manager ? !card.manager.isAuthenticating : false
                    onToggled: {
                        const wanted = checked
                        checked = Qt.binding(() => card.manager ? card.manager.requireTouchIDForCleanup : false)
                        if (card.manager)
                            card.manager.requestTouchIDChange(wanted)
                    }
                }
            }
            SettingsRow {
                icon: "hand.raised.fill"
                titleKey: "privacy_policy"
                dropdownOpen: card.anyOpen
                z: card.anyOpen ? 0 : 1000
                PolicyButton {}
            }
        }
    }

    component PolicyButton: Item {
        id: button
        objectName: "privacyPolicyButton"
        width: 26
        height: 26
        readonly property bool hovered: hover.hovered
        // The plate, the ring and the shadow come and go with the pointer on the scale's spring.
        property real hoverLevel: hovered ? 1 : 0
        Behavior on hoverLevel { enabled: Look.transitions; Spring { response: 0.22; dampingFraction: 0.75 } }
        readonly property real level: Math.max(0, Math.min(1, hoverLevel))
        Basic.ToolTip.visible: hover.hovered
        Basic.ToolTip.text: qsTr("privacy_policy")
        Item {
            id: label
            anchors.fill: parent
            scale: button.hovered && Look.transitions ? 1.1 : 1.0
            Behavior on scale { enabled: Look.transitions; Spring { response: 0.22; dampingFraction: 0.75 } }
            Rectangle {
                anchors.fill: parent
                radius: 6
                color: Look.alpha(card.appGreen, 0.18 * button.level)
                border.width: 1
                border.color: Look.alpha(card.appGreen, 0.35 * button.level)
            }
            SymbolIcon {
                anchors.centerIn: parent
                symbol: "arrow.up.right.square"
                size: 15
                weight: Font.DemiBold
                color: card.appGreen
            }
            layer.enabled: shadowSwitch.on
            layer.effect: Shadow { shadowColor: Look.alpha(card.appGreen, 0.35 * button.level); shadowRadius: 4; offsetY: 1 }
        }
        // Off only after the hover event (see LayerSwitch), and once the shadow has faded.
        LayerSwitch { id: shadowSwitch; when: button.hovered || button.level > 0 }
        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
        PressArea { anchors.fill: parent; onClicked: if (card.screen) card.screen.showingPrivacyPolicy = true }
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("privacy_policy")
    }
}
