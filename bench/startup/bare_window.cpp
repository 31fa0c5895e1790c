// The windows the program's start-up is measured against (startup.py --program …):
//   startup-bare             a Qt Quick view with one line of text, as little as Qt Quick shows;
//   startup-bare --controls  a window of Qt's own parts alone, the floor under a window like the
//                            program's: an ApplicationWindow with a two-menu bar, a row layout and
//                            fourteen text rows, in the basic style the program uses.
// Both are titled "Bare Window", are drawn as the program draws on this machine (set
// QT_QUICK_BACKEND=software where the program chooses the software renderer), and compile their
// document at each start, as a fresh home has no cache of it. With SZ_STARTUP_TRACE=1 they write
// the CPU time spent at "main", "main window shown" and "first frame" to standard error, as the
// program's own trace does, for a measure finer than the bench's clock ticks.
#include <QApplication>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>

#include <QQuickWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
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

const bool kTrace = [] {
    const char* v = std::getenv("SZ_STARTUP_TRACE");
    return v && std::atoi(v) > 0;
}();

void mark(const char* step)
{
    if (!kTrace)
        return;
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::fprintf(stderr, "startup %-24s cpu %7.1f ms\n", step, double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6);
}

void markFirstFrame(QQuickWindow* window)
{
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [] { mark("first frame"); }, Qt::SingleShotConnection);
}

} // namespace

int main(int argc, char** argv)
{
    mark("main");
    if (argc > 1 && std::strcmp(argv[1], "--controls") == 0) {
        QApplication app(argc, argv);
        QQmlApplicationEngine engine;
        engine.loadData(QByteArray(kControls));
        auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        if (!window)
            return 1;
        mark("main window shown");
        markFirstFrame(window);
        return app.exec();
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
    mark("main window shown");
    markFirstFrame(&view);
    return app.exec();
}
