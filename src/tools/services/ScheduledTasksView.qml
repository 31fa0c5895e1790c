import QtQuick
import Sorvana.Tools.Services

// The scheduled-tasks tool: the services screen for timers.
BackgroundServicesView {
    screenType: "scheduledTask"
}
