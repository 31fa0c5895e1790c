#include "app/Application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sorvana Dazovur"));
    QApplication::setOrganizationDomain(QStringLiteral("velkora.com"));
    QApplication::setApplicationVersion(QStringLiteral(SZ_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("sorvana-dazovur"));
    return sz::runApplication(app);
}
