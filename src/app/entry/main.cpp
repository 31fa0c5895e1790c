#include "app/Application.h"
#include "net/CampaignSupport.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Before the application object: a campaign page, if one is shown, needs shared contexts.
    sz::prepareCampaignWebView();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sorvana Dazovur"));
    QApplication::setOrganizationDomain(QStringLiteral("velkora.com"));
    QApplication::setApplicationVersion(QStringLiteral(SZ_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("sorvana-dazovur"));
    return sz::runApplication(app);
}
