// The campaign page's web view is offered only where the web engine's QML module is installed:
// the package only recommends it, and without it the popup offers the browser, as under the
// software renderer.

#include "net/CampaignSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace sz {
namespace {

TEST(CampaignWebView, WithoutTheWebEnginesModuleThePageGoesToTheBrowser)
{
    QTemporaryDir roots;
    const QString module = roots.path() + QStringLiteral("/QtWebEngine");
    EXPECT_FALSE(prepareCampaignWebView({roots.path()}));
    EXPECT_FALSE(CampaignSupport().webViewAvailable());

    ASSERT_TRUE(QDir().mkpath(module));
    QFile qmldir(module + QStringLiteral("/qmldir"));
    ASSERT_TRUE(qmldir.open(QIODevice::WriteOnly));
    qmldir.write("module QtWebEngine\nplugin qtwebenginequickplugin\n");
    qmldir.close();
    QFile plugin(module + QStringLiteral("/libqtwebenginequickplugin.so"));
    ASSERT_TRUE(plugin.open(QIODevice::WriteOnly));
    plugin.close();
#ifdef SZ_HAVE_WEBENGINE
    EXPECT_TRUE(prepareCampaignWebView({roots.path()}));
    EXPECT_TRUE(CampaignSupport().webViewAvailable());
#endif
    // Removed again (the recommended package was removed): no web view.
    ASSERT_TRUE(QFile::remove(plugin.fileName()));
    EXPECT_FALSE(prepareCampaignWebView({roots.path()}));
    EXPECT_FALSE(CampaignSupport().webViewAvailable());
}

} // namespace
} // namespace sz
