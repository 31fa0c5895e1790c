// sorvana-shot <QML type or file> out.png [--lang ja] [--size WxH] [--set key=value]...
//              [--prop name=value]... [--wait ms] [--inactive] [--bg color] [--hover X,Y]
//
//   --set      stores a user default first (e.g. enableTransitions=false, appVisual=system)
//   --prop     sets a property of the root object before it completes
//   --wait     how long animations may run before the grab (default 1200 ms)
//   --inactive renders as if the application were in the background (no pulses)
//   --hover    moves the pointer there (window coordinates) before waiting
//
// Renders offscreen, with user defaults held in memory only (nothing of the user's is read or
// written). A type is "Name" (looked up in Sorvana.Ui and Sorvana.Core) or "Module.Name"
// ("Sorvana.Tools.Caches.CachesView"); a file is any .qml path. A root that is a Window is
// grabbed as it is; any other root is placed on a window of the given size (default: its own
// size, else 800x600). Values of --set and --prop: true/false, numbers, JSON arrays and objects,
// "null", else text.
#include "PermissionSceneFixture.h"
#include "MetricsSceneFixture.h"
#include "RamSceneFixture.h"
#include "StorageSceneFixture.h"
#include "TrashSceneFixture.h"
#include "UpdateSceneFixture.h"
#include "strings/AppLanguage.h"
#include "core/Localized.h"
#include "core/Strings.h"
#include "platform/Defaults.h"
#include "ui/DesktopIconProvider.h"
#include "ui/Fonts.h"
#include "ui/Look.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

QVariant parseValue(const QString& text)
{
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    if (text == QLatin1String("null"))
        return QVariant::fromValue(nullptr);
    bool ok = false;
    const qlonglong i = text.toLongLong(&ok);
    if (ok)
        return i;
    const double d = text.toDouble(&ok);
    if (ok)
        return d;
    if (text.startsWith(QLatin1Char('[')) || text.startsWith(QLatin1Char('{'))) {
        QJsonParseError err{};
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &err);
        if (err.error == QJsonParseError::NoError)
            return doc.toVariant();
    }
    return text;
}

int fail(const QString& message)
{
    std::fprintf(stderr, "sorvana-shot: %s\n", qPrintable(message));
    return 1;
}

void wait(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Glows, shadows, blur and gradients need OpenGL, which the offscreen platform here does not
// give. Without a display of its own the tool runs itself again on a virtual X server
// (xvfb-run, from set-up's packages) and falls back to offscreen software drawing, without
// those effects, only when there is none.
void runOnVirtualDisplay(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("SZ_SHOT_ON_XVFB"))
        return;
    qputenv("SZ_SHOT_ON_XVFB", "1");
    std::vector<char*> args{
        const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"), const_cast<char*>("-screen 0 3200x2400x24")};
    for (int i = 0; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("xvfb-run", args.data());
    // Not there: go on offscreen.
}

} // namespace

int main(int argc, char** argv)
{
    sz::devtools::StorageSceneFixture::registerType();
    sz::devtools::PermissionSceneFixture::registerType();
    sz::devtools::MetricsSceneFixture::registerType();
    sz::devtools::RamSceneFixture::registerType();
    sz::devtools::UpdateSceneFixture::registerType();
    sz::devtools::TrashSceneFixture::registerType();
    runOnVirtualDisplay(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        std::fprintf(stderr, "sorvana-shot: no display; drawing offscreen without effects\n");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sorvana Dazovur"));

    QStringList args = app.arguments().mid(1);
    QString subject, out, bg = QStringLiteral("#141e19");
    QSize size;
    int waitMs = 1200;
    bool active = true;
    bool bgGiven = false;
    QList<QPair<QString, QVariant>> props;
    QList<QPointF> hovers;
    sz::Defaults memory; // in memory only
    sz::Defaults::setStandard(&memory);

    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        auto next = [&]() -> QString { return i + 1 < args.size() ? args[++i] : QString(); };
        auto keyValue = [](const QString& kv) {
            const int eq = kv.indexOf(QLatin1Char('='));
            return eq < 0 ? qMakePair(kv, QVariant(true)) : qMakePair(kv.left(eq), parseValue(kv.mid(eq + 1)));
        };
        if (a == QLatin1String("--lang")) {
            sz::prefs::write(memory, sz::prefs::appLanguage, next());
        } else if (a == QLatin1String("--size")) {
            const QStringList wh = next().split(QLatin1Char('x'));
            if (wh.size() == 2)
                size = QSize(wh[0].toInt(), wh[1].toInt());
        } else if (a == QLatin1String("--set")) {
            const auto [k, v] = keyValue(next());
            memory.setValue(k, v);
        } else if (a == QLatin1String("--prop")) {
            props << keyValue(next());
        } else if (a == QLatin1String("--wait")) {
            waitMs = next().toInt();
        } else if (a == QLatin1String("--inactive")) {
            active = false;
        } else if (a == QLatin1String("--bg")) {
            bg = next();
            bgGiven = true;
        } else if (a == QLatin1String("--hover")) {
            const QStringList xy = next().split(QLatin1Char(','));
            if (xy.size() == 2)
                hovers << QPointF(xy[0].toDouble(), xy[1].toDouble());
        } else if (subject.isEmpty()) {
            subject = a;
        } else if (out.isEmpty()) {
            out = a;
        } else {
            return fail(QStringLiteral("unexpected argument ") + a);
        }
    }
    if (subject.isEmpty() || out.isEmpty())
        return fail(QStringLiteral("usage: sorvana-shot <QML type or file> out.png [--lang ja] [--size WxH] "
                                   "[--set key=value] [--prop name=value] [--wait ms] [--inactive] [--bg color] "
                                   "[--hover X,Y]"));

    sz::ui::loadFonts();
    // Without resource folders there is nothing to read in the lookup's last step; an empty root
    // keeps it from trying.
    if (!QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/sorvana-dazovur/lproj")))
        sz::setLocalizationRoot(QString());
    // The look reads the settings held here; it outlives the engine it serves.
    sz::ui::Look look(memory);
    QQmlEngine engine;
    look.serveIn(engine);
    engine.addImportPath(QStringLiteral("qrc:/")); // where the linked modules keep their qmldir
    engine.addImageProvider(QStringLiteral("desktopicon"), new sz::ui::DesktopIconProvider);
    sz::installLocalization(&engine);

    QQmlComponent component(&engine);
    if (subject.endsWith(QLatin1String(".qml"))) {
        component.loadUrl(QUrl::fromLocalFile(QFileInfo(subject).absoluteFilePath()));
    } else {
        QString module, type = subject;
        const int dot = subject.lastIndexOf(QLatin1Char('.'));
        if (dot > 0) {
            module = subject.left(dot);
            type = subject.mid(dot + 1);
        }
        QString source = QStringLiteral("import QtQuick\nimport Sorvana.Ui\nimport Sorvana.Core\n");
        if (!module.isEmpty())
            source += QStringLiteral("import ") + module + QLatin1Char('\n');
        source += type + QStringLiteral(" {}\n");
        component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/sorvana-shot/Subject.qml")));
    }
    if (component.isError())
        return fail(component.errorString());

    std::unique_ptr<QObject> root(component.beginCreate(engine.rootContext()));
    if (!root)
        return fail(component.errorString());
    for (const auto& [name, value] : props) {
        QQmlProperty p(root.get(), name);
        if (!p.isValid() || !p.write(value))
            return fail(QStringLiteral("cannot set property ") + name);
    }
    component.completeCreate();

    look.setApplicationActive(active);

    QQuickWindow* window = qobject_cast<QQuickWindow*>(root.get());
    std::unique_ptr<QQuickWindow> own;
    if (!window) {
        auto* item = qobject_cast<QQuickItem*>(root.get());
        if (!item)
            return fail(QStringLiteral("the root is neither an item nor a window"));
        own = std::make_unique<QQuickWindow>();
        window = own.get();
        if (!size.isValid()) {
            size = QSize(int(item->width()), int(item->height()));
            if (size.isEmpty())
                size = QSize(int(item->implicitWidth()), int(item->implicitHeight()));
            if (size.isEmpty())
                size = QSize(800, 600);
        }
        item->setParentItem(window->contentItem());
        if (item->width() <= 0 || item->height() <= 0 || size != QSize(int(item->width()), int(item->height()))) {
            item->setWidth(size.width());
            item->setHeight(size.height());
        }
    } else if (size.isValid()) {
        window->resize(size);
    }
    if (size.isValid())
        window->resize(size);
    if (own || bgGiven) // a window of the screen keeps its own colour unless told otherwise
        window->setColor(QColor(bg));
    window->show();
    wait(200);
    for (const QPointF& p : hovers) {
        QMouseEvent move(QEvent::MouseMove, p, window->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
        wait(50);
    }
    wait(waitMs);
    const QImage image = window->grabWindow();
    if (image.isNull() || !image.save(out))
        return fail(QStringLiteral("could not write ") + out);
    std::printf("%s %dx%d\n", qPrintable(out), image.width(), image.height());
    std::fflush(stdout);
    root.reset();
    return 0;
}
