#include "app/ToolManagers.h"

#include "platform/AppUpdateManager.h"
#include "tools/caches/CachesManager.h"
#include "tools/files/LargeFilesManager.h"
#include "tools/files/OldFilesManager.h"
#include "tools/shredder/ShredderManager.h"

namespace sz {

ToolManagers::ToolManagers(QObject* parent) : QObject(parent) {}

void ToolManagers::createOnce()
{
    if (m_created)
        return;
    m_created = true;
    // Fields 1 to 9, in order, each with its parameterless constructor and this object as its
    // owner. Each tool adds its line here as it lands:
    //   lipoManager = new LipoManager(this);
    //   bgServicesManager = new BackgroundServicesManager(this);
    cachesManager = new caches::CachesManager(this);
    //   trashDownloadsManager = new TrashDownloadsManager(this);
    largeFilesManager = new files::LargeFilesManager(this);
    //   duplicateFilesManager = new DuplicateFilesManager(this);
    oldFilesManager = new files::OldFilesManager(this);
    shredderManager = new shredder::ShredderManager(this);
    //   storageManager = new StorageManager(this);
    updateManager = &AppUpdateManager::zirezuv();
}

} // namespace sz
