// The windows the program's start-up is measured against (startup.py --program …):
//   startup-bare             a Qt Quick view with one line of text, as little as Qt Quick shows;
//   startup-bare --controls  a window of Qt's own parts alone, the floor under a window like the
//                            program's: an ApplicationWindow with a two-menu bar, a row layout and
//                            fourteen text rows, in the basic style the program uses.
// Both are titled "Bare Window", are drawn as the program draws on this machine (set
// QT_QUICK_BACKEND=software where the program chooses the software renderer), and compile their
// document at each start, as a fresh home has no cache of it.
#include <QApplication>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>

#include <cstring>
#include <memory>

namespace {

const char kBare[] = R"(import QtQuick
Rectangle { color: "white"; Text { anchors.centerIn: parent; text: "Bare Window"; font.pixelSize: 24 } }
)";

const char kControls[] = R"(import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
ApplicationWindow {
    width: 1300; height: 720; visible: true; title: "Bare Window"
    menuBar: MenuBar { Menu { title: "Application" } Menu { title: "Language" } }
    RowLayout {
        anchors.fill: parent
        Column { Layout.preferredWidth: 260; Repeater { model: 14; Text { text: "Row " + index; font.pixelSize: 14 } } }
        Rectangle { Layout.fillWidth: true; Layout.fillHeight: true; color: "#203020" }
    }
}
)";

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--controls") == 0) {
        QApplication app(argc, argv);
        QQmlApplicationEngine engine;
        engine.loadData(QByteArray(kControls));
        return engine.rootObjects().isEmpty() ? 1 : app.exec();
    }
    QGuiApplication app(argc, argv);
    QQuickView view;
    QQmlComponent component(view.engine());
    component.setData(QByteArray(kBare), QUrl());
    std::unique_ptr<QObject> root(component.create());
    if (!root)
        return 1;
    view.setContent(QUrl(), &component, root.release());
    view.setTitle(QStringLiteral("Bare Window"));
    view.resize(1200, 800);
    view.setColor(Qt::white);
    view.show();
    return app.exec();
}
