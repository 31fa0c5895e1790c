#include "core/Strings.h"
#include "platform/Defaults.h"

#include <QApplication>
#include <QQmlApplicationEngine>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sorvana Dazovur"));
    QApplication::setOrganizationDomain(QStringLiteral("velkora.com"));
    QApplication::setApplicationVersion(QStringLiteral(SZ_VERSION));

    QQmlApplicationEngine engine;
    sz::installLocalization(&engine);
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Sorvana/App/Main.qml")));
    const int rc = app.exec();
    sz::Defaults::standard().flush();
    return rc;
}
