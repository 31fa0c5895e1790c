// Every test process gets its own temporary home and XDG folders, so no test touches the
// machine's real settings, no proxy, and runs Qt offscreen.
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/sz-test-XXXXXX"));
    if (!home.isValid())
        return 2;
    sz::test::useHome(home.path());

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
