import QtQuick
import Sorvana.Tools.Services

// The login-items tool: the services screen for startup items.
BackgroundServicesView {
    screenType: "loginItem"
}
