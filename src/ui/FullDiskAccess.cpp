#include "ui/FullDiskAccess.h"

#include <QDesktopServices>
#include <QUrl>

namespace sz::ui {

void openFullDiskAccessSettings()
{
    const QUrl url(QString::fromLatin1(kFullDiskAccessSettingsUrl));
    if (!url.isValid())
        return;
    QDesktopServices::openUrl(url);
}

} // namespace sz::ui
