import QtQuick

Window {
    id: root
    width: 1300
    height: 720
    minimumWidth: 1300
    minimumHeight: 720
    visible: true
    title: qsTr("title")
}
