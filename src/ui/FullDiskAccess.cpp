#include "ui/FullDiskAccess.h"

#include "platform/Workspace.h"

namespace sz::ui {

void showUnreadableFolder(const QString& folder)
{
    if (folder.isEmpty())
        return;
    Workspace::shared().revealInFileManager(folder);
}

} // namespace sz::ui
