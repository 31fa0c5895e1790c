import QtQuick
import Sorvana.Monitor

// The alert toast's window with a battery alert.
MenuBarAlertToastView {
    title: qsTr("system_monitor_battery_alert_title")
    message: qsTr("system_monitor_battery_alert_body").replace("%d%%", "18%")
    icon: "battery.25"
}
