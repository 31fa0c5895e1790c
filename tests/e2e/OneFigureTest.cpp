// One figure, one text: where two places of the window show the same figure, they show the same
// words, in the language shown.
#include "Expect.h"
#include "Program.h"

#include "app/ToolManagers.h"
#include "core/Localized.h"
#include "core/MetricsManager.h"
#include "platform/AppUpdateManager.h"
#include "platform/Defaults.h"
#include "tools/shares/NetworkScannerManager.h"
#include "tools/shares/NetworkResultsModel.h"
#include "tools/shares/ShareFixture.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTemporaryDir>

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;

namespace {

QString sidebarBadgeOf(Program& p, Item item)
{
    for (const window::SidebarSection& s : p.window().sidebar())
        for (const window::SidebarRow& r : s.rows)
            if (r.item == item)
                return r.badgeString.value_or(QString());
    return {};
}

} // namespace

// Fault: in Japanese, Metrics' card read "390.7 MB" beside the sidebar's "390.6 MB". The card
// counts up to the stored total as it comes on screen, and its count overshot the figure before
// settling back; nor did it follow the total while the screen was shown, so a clean-up ending
// then left it behind the sidebar. The count never passes the figure, ends on the sidebar's text,
// and follows the total.
TEST(OneFigure, MetricsSpaceFreedCardShowsTheSidebarsFigure)
{
    // 390.6 MB, in the gigabytes of 2^30 bytes the counter keeps.
    const double stored = 390.6e6 / 1073741824.0;
    Program p([&](Defaults& d) { d.setDouble(QStringLiteral("metrics_totalGBCleaned"), stored); });
    selectLanguage(p, QStringLiteral("ja"));
    QQuickItem* screen = p.routeTo(Item::metrics);
    ASSERT_NE(screen, nullptr);
    QQuickItem* card = nullptr;
    ASSERT_TRUE(waitFor([&] { return (card = p.find(QStringLiteral("spaceFreedCard"))) != nullptr; }));
    const auto cardText = [&] { return card->property("value").toString(); };
    const QString sidebar = sidebarBadgeOf(p, Item::metrics);
    EXPECT_EQ(sidebar, freedSpaceText(stored));

    // The count up: never above the stored total, and it ends on the sidebar's text.
    double highest = 0;
    EXPECT_TRUE(waitFor([&] {
        highest = std::max(highest, screen->property("displayGBCleaned").toDouble());
        return cardText() == sidebar && screen->property("displayGBCleaned").toDouble() == stored;
    })) << cardText().toStdString()
        << " against the sidebar's " << sidebar.toStdString();
    EXPECT_LE(highest, stored) << "the card counted past the figure: " << freedSpaceText(highest).toStdString();

    // A clean-up ends while the screen is shown: the card follows the sidebar.
    const double after = stored + 2.5e6 / 1073741824.0;
    p.defaults().setDouble(QStringLiteral("metrics_totalGBCleaned"), after);
    ASSERT_TRUE(waitFor([&] { return sidebarBadgeOf(p, Item::metrics) == freedSpaceText(after); }));
    highest = 0;
    EXPECT_TRUE(waitFor([&] {
        highest = std::max(highest, screen->property("displayGBCleaned").toDouble());
        return cardText() == sidebarBadgeOf(p, Item::metrics);
    })) << cardText().toStdString()
        << " against the sidebar's " << sidebarBadgeOf(p, Item::metrics).toStdString();
    EXPECT_LE(highest, after);
}

// Fault: Settings → Updates drew the green check of "up to date" beside "Updates haven't been
// configured yet.". The symbol follows what the updater knows: with no update address no check
// can run, and the card does not say the program is up to date.
TEST(OneFigure, TheUpdateCardClaimsNoUpToDateWhileNoCheckCanRun)
{
    Program p; // the fixture's program has no update address
    ASSERT_NE(p.routeTo(Item::settings), nullptr);
    ASSERT_TRUE(AppUpdateManager::zirezuv().checkFailed()) << "the updater started without an update address";
    QQuickItem* symbol = nullptr;
    ASSERT_TRUE(waitFor([&] { return (symbol = shownItem(p.root(), QStringLiteral("updateStatusSymbol"))) != nullptr; }));
    EXPECT_EQ(AppUpdateManager::zirezuv().statusMessage(), localized("updates_not_configured"));
    EXPECT_NE(symbol->property("symbol").toString(), QStringLiteral("checkmark.seal.fill"));
    writeShot(p, QStringLiteral("settings-updates-not-configured.png"));
}

// Fault: after an sshfs share was scanned, Server & NAS's row said "All Clean" while its screen
// listed a 125.8 MB large file: the row counted what was selected, and a scan selects nothing. The
// row counts what the screen lists.
TEST(OneFigure, TheServerAndNasRowCountsWhatItsScreenLists)
{
    QTemporaryDir mounts;
    const QString share = mounts.filePath(QStringLiteral("nas"));
    const QString table = mounts.filePath(QStringLiteral("mountinfo"));
    sz::test::writeSized(share + QStringLiteral("/video/holiday.mkv"), 125800000);
    sz::test::writeMountTable(table,
        {sz::test::mountLine(1, QStringLiteral("/"), QStringLiteral("ext4"), QStringLiteral("/"), QStringLiteral("/dev/vda")),
            sz::test::mountLine(2, share, QStringLiteral("fuse.sshfs"), share, QStringLiteral("me@nas:/srv"))});
    Program p;
    QQuickItem* screen = p.routeTo(Item::networkScanner);
    ASSERT_NE(screen, nullptr);
    shares::NetworkScannerManager* m = p.tools().madeNetworkScanner();
    ASSERT_NE(m, nullptr);
    m->setMountTablePath(table); // the share as the kernel's table would list it

    // The folder chosen in the panel, scanned through the queue as the screen starts it.
    ASSERT_EQ(m->acceptFolders({share}), QStringList{share});
    QMetaObject::invokeMethod(screen, "startQueuedScan", Q_ARG(QVariant, QVariant(QStringList{share})));
    ASSERT_TRUE(waitFor([&] { return m->hasScanned() && !m->isScanning(); })) << "the share's scan did not end";
    auto* results = screen->findChild<shares::NetworkResultsModel*>();
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(waitFor([&] {
        for (int r = 0; r < results->rowCount(); ++r)
            if (results->data(results->index(r), shares::NetworkResultsModel::NameRole).toString() == QLatin1String("holiday.mkv"))
                return true;
        return false;
    })) << "the screen does not list the large file";
    EXPECT_EQ(m->selectedSize(), 0) << "a scan selects nothing here";

    EXPECT_EQ(sidebarBadgeOf(p, Item::networkScanner), QStringLiteral("125.8 MB"));
}
