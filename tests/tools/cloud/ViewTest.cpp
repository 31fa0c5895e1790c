// The cloud-file screen over a real manager: the scan a first appearance asks for, freeing
// copies to the completed view with its report, and the access notice that waits for a request.
#include "CloudFixture.h"
#include "support/ToolScreenTest.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::cloud;
using sz::test::CloudFixture;

namespace {

using ScreenTest = test::ToolScreenTest;

} // namespace

TEST_F(ScreenTest, CloudFirstAppearanceScansOnceAndFreeingEndsInTheReport)
{
    look->setBool(QStringLiteral("skipIntro_cloudoptimizer"), true);
    CloudFixture f;
    f.file(QStringLiteral("a.pdf"), 30000000);
    f.file(QStringLiteral("b.mov"), 20000000, {{"evict", "fail"}});
    CloudOptimizerManager manager(f.services());
    ASSERT_NO_FATAL_FAILURE(build("Sorvana.Tools.Cloud", "CloudOptimizerView", &manager));
    ASSERT_TRUE(CloudFixture::waitFor([&] { return state() == QLatin1String("results"); }));
    CloudFixture::spin(100);
    EXPECT_EQ(f.drive.listings.load(), 1);
    EXPECT_NE(shown("bottomBar"), nullptr);

    click(shown("freeLocalSpaceButton"));
    ASSERT_TRUE(CloudFixture::waitFor([&] { return !manager.isOptimizing() && manager.totalFreedSpace() > 0; }));
    // The copy that could not be freed stays listed and selected for another try.
    EXPECT_EQ(state(), QStringLiteral("results"));
    EXPECT_EQ(manager.selectedCount(), 1);
    QQuickItem* report = shown("bottomReportText");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(
        report->property("text").toString(), sz::format(localized("cloud_optimizer_report_format_singular"), 1, formatByteCount(30000000)));
    // And the bar says why it stayed.
    QQuickItem* problem = shown("evictProblemText");
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->property("text").toString(), localized("cloud_optimizer_free_refused"));

    manager.setAllSelected(false);
    EXPECT_FALSE(shown("freeLocalSpaceButton")->isEnabled());
    manager.setSetting(QStringLiteral("cloudOptimizerMinimumSizeMB"), 50);
    ASSERT_EQ(state(), QStringLiteral("completed"));
    EXPECT_NE(shown("reportCard"), nullptr);
    EXPECT_EQ(shown("completedTitle")->property("text").toString(), localized("cloud_optimizer_complete"));
}

TEST_F(ScreenTest, CloudAccessNoticeOnlyAfterTheScreenAsked)
{
    CloudFixture f;
    QDir(f.root).removeRecursively();
    QFile blocker(f.root);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CloudOptimizerManager manager(f.services());
    ASSERT_NO_FATAL_FAILURE(build("Sorvana.Tools.Cloud", "CloudOptimizerView", &manager));
    EXPECT_TRUE(view->property("showsIntro").toBool());
    EXPECT_EQ(state(), QStringLiteral("completed"));
    QMetaObject::invokeMethod(view.get(), "startFromIntro");
    ASSERT_TRUE(CloudFixture::waitFor([&] { return state() == QLatin1String("noAccess"); }));
    EXPECT_NE(shown("accessBanner"), nullptr);
    // Access comes back: the notice's check asks for a scan again.
    QFile::remove(f.root);
    QDir().mkpath(f.root);
    QMetaObject::invokeMethod(view.get(), "refreshFullDiskAccess");
    ASSERT_TRUE(CloudFixture::waitFor([&] { return manager.hasScanned(); }));
    EXPECT_EQ(state(), QStringLiteral("completed"));
}
