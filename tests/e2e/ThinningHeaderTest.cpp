// Lipo's header in the window: its Scan Again button scans the applications again through the
// window's scan queue, as the depth buttons and the intro do.
#include "Program.h"

#include "app/ToolManagers.h"
#include "platform/Defaults.h"
#include "support/QuickItems.h"
#include "tools/thinning/LipoManager.h"

#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QTest>

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;

TEST(ThinningHeader, ScanAgainScansTheApplicationsAgain)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_lipo"), true); });
    QQuickItem* screen = p.routeTo(Item::appThinning);
    ASSERT_NE(screen, nullptr);
    thinning::LipoManager* lipo = p.tools().madeLipo();
    ASSERT_NE(lipo, nullptr);
    // The screen comes in with the introduction skipped and scans on arrival.
    ASSERT_TRUE(waitFor([&] { return lipo->hasScanned() && !lipo->isScanning(); }));
    int scans = 0;
    QObject::connect(lipo, &thinning::LipoManager::scanFinished, [&] { ++scans; });

    QQuickItem* rescan = nullptr;
    ASSERT_TRUE(waitFor([&] { return (rescan = sz::test::findItem(screen, QStringLiteral("rescanButton"))) && rescan->isVisible(); }))
        << "the header shows no Scan Again";
    ASSERT_TRUE(sz::test::waitUntilGrown(rescan));
    QTest::mouseClick(p.quickWindow(), Qt::LeftButton, {}, rescan->mapToScene(QPointF(rescan->width() / 2, rescan->height() / 2)).toPoint());
    EXPECT_TRUE(waitFor([&] { return lipo->isScanning() || scans > 0; })) << "Scan Again started no scan";
    EXPECT_TRUE(waitFor([&] { return scans == 1 && lipo->hasScanned() && !lipo->isScanning(); }));
    EXPECT_TRUE(waitFor([&] { return p.busyTools().isEmpty(); }));
}
