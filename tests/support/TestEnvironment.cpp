#include "support/TestEnvironment.h"

namespace sz::test {

namespace {
QString g_home;
}

void setHomeDir(const QString& path) { g_home = path; }
QString homeDir() { return g_home; }

} // namespace sz::test
