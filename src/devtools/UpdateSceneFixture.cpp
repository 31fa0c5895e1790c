#include "UpdateSceneFixture.h"

#include <QtQml/qqml.h>

namespace sz::devtools {

void UpdateSceneFixture::registerType() { qmlRegisterType<UpdateSceneFixture>("Sorvana.Devtools", 1, 0, "UpdateSceneFixture"); }

} // namespace sz::devtools
