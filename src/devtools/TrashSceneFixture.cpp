#include "TrashSceneFixture.h"

#include <QtQml/qqml.h>

namespace sz::devtools {

// No background monitor runs in a scene: the panel's switch only stores its value.
TrashSceneFixture::TrashSceneFixture(QObject* parent)
    : QObject(parent),
      m_manager(std::make_unique<trash::TrashDownloadsManager>(trash::machineTrashDownloadsServices([] {})))
{
}

TrashSceneFixture::~TrashSceneFixture() = default;

void TrashSceneFixture::registerType() { qmlRegisterType<TrashSceneFixture>("Sorvana.Devtools", 1, 0, "TrashSceneFixture"); }

} // namespace sz::devtools
