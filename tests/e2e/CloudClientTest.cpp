// Optimize Cloud in the assembled program over a home with the Nextcloud desktop client's
// configuration and journals in the form the client writes them: the hydrated files of the
// folder with virtual files are listed with their sizes and one is freed through the client's
// socket (a stand-in speaking its line protocol); the folder without virtual files and a
// Dropbox folder are never listed nor touched. Without a client the screen says so and where
// it looked. With SZ_E2E_SHOT_DIR set, both screens are written there.
#include "Program.h"

#include "app/ToolManagers.h"
#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"
#include "support/NextcloudStandIn.h"
#include "tools/cloud/CloudOptimizerManager.h"
#include "window/ZirezuvWindowState.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::e2e;
namespace nc = sz::test::nextcloud;

namespace {

constexpr qint64 kMB = 1000000;

// The items of the shown screen with that object name that are visible.
QQuickItem* visibleNamed(QQuickItem* at, const QString& name)
{
    if (!at || !at->isVisible())
        return nullptr;
    if (at->objectName() == name)
        return at;
    for (QQuickItem* child : at->childItems())
        if (QQuickItem* found = visibleNamed(child, name))
            return found;
    return nullptr;
}

void cloudShot(Program& p, const QString& name)
{
    const QString dir = qEnvironmentVariable("SZ_E2E_SHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    waitFor([] { return false; }, 1500); // the entrance runs out
    const QImage image = p.grab();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(dir + QLatin1Char('/') + name));
}

QByteArray bytesIn(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

cloud::CloudOptimizerManager* scannedCloud(Program& p)
{
    QQuickItem* screen = p.routeTo(ZirezuvSidebarItem::cloudOptimizer);
    if (!screen)
        return nullptr;
    cloud::CloudOptimizerManager* m = nullptr;
    waitFor([&] { return (m = p.tools().madeCloudOptimizer()) && m->hasScanned() && !m->isScanning(); }, 20000);
    return m;
}

} // namespace

TEST(CloudClient, NextcloudsHydratedFilesAreListedAndOneIsFreedThroughTheClient)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_cloudoptimizer"), true); });
    const QString home = p.fixture().home();
    const QString runtime = home + QStringLiteral("/run");
    QDir().mkpath(runtime);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));

    // The folder with virtual files: two hydrated files above the tool's 10 MB, one below, and
    // an online-only one; a folder of the same account without virtual files; and Dropbox.
    const QString vfs = home + QStringLiteral("/Nextcloud"), plain = home + QStringLiteral("/Nextcloud Plain"),
                  dropbox = home + QStringLiteral("/Dropbox");
    QDir().mkpath(vfs);
    QDir().mkpath(plain);
    nc::writeConfig(home + QStringLiteral("/.config/Nextcloud/nextcloud.cfg"),
        {{QStringLiteral("alice"), QStringLiteral("http://127.0.0.1:18081"),
            {{vfs + QLatin1Char('/'), QStringLiteral("suffix")},
                {plain + QLatin1Char('/'), QStringLiteral("off"), QStringLiteral("Folders")}}}});
    const QString journal = vfs + QLatin1Char('/') + nc::journalName(QStringLiteral("alice"), QStringLiteral("http://127.0.0.1:18081"));
    {
        nc::Journal j(journal);
        j.pin(QString(), nc::onlineOnly);
        nc::syncedFile(j, vfs, QStringLiteral("Videos/keynote.mp4"), 120 * kMB);
        nc::syncedFile(j, vfs, QStringLiteral("Documents/manual.pdf"), 25 * kMB);
        nc::syncedFile(j, vfs, QStringLiteral("notes.txt"), 2 * kMB);
        nc::onlineOnlyFile(j, vfs, QStringLiteral("archive.zip"), 300 * kMB);
    }
    {
        nc::Journal j(plain + QLatin1Char('/') + nc::journalName(QStringLiteral("alice"), QStringLiteral("http://127.0.0.1:18081")));
        nc::syncedFile(j, plain, QStringLiteral("holiday.mov"), 200 * kMB);
    }
    QDir().mkpath(dropbox);
    {
        QFile f(dropbox + QStringLiteral("/big.mov"));
        f.open(QIODevice::WriteOnly);
        f.resize(150 * kMB);
    }
    const QByteArray dropboxBefore = bytesIn(dropbox + QStringLiteral("/big.mov")).left(16);

    // The client, running: it syncs the folder with virtual files and, asked, replaces a file
    // by its placeholder and records it so in its journal.
    nc::SocketStandIn client(runtime + QStringLiteral("/Nextcloud/socket"), {vfs, plain});
    client.onFreed([&](const QString& path) {
        nc::Journal j(journal);
        const QString rel = path.mid(vfs.size() + 1);
        j.deleteRow(rel);
        j.row(rel + QStringLiteral(".nextcloud"), nc::placeholder, 1, 1797665235, 25 * kMB, "e");
        j.pin(rel + QStringLiteral(".nextcloud"), nc::onlineOnly);
    });

    cloud::CloudOptimizerManager* m = scannedCloud(p);
    ASSERT_NE(m, nullptr) << "the scan did not run to its end";
    EXPECT_EQ(m->clientState(), QStringLiteral("found"));
    QStringList listed;
    for (const cloud::CloudFileItem& i : m->items())
        listed << i.path.mid(home.size() + 1) + QLatin1Char('=') + QString::number(i.sizeBytes);
    EXPECT_EQ(listed,
        (QStringList{QStringLiteral("Nextcloud/Videos/keynote.mp4=120000000"), QStringLiteral("Nextcloud/Documents/manual.pdf=25000000")}))
        << listed.join(QStringLiteral(", ")).toStdString();
    // The rows show the sizes as the screen writes them.
    QAbstractItemModel* rows = qobject_cast<QAbstractItemModel*>(m->rows());
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->rowCount(), 2);
    const int sizeRole = rows->roleNames().key("sizeText");
    EXPECT_EQ(rows->data(rows->index(0, 0), sizeRole).toString(), formatByteCount(120 * kMB));
    EXPECT_EQ(rows->data(rows->index(1, 0), sizeRole).toString(), formatByteCount(25 * kMB));
    ASSERT_NE(visibleNamed(p.screen(), QStringLiteral("resultsList")), nullptr);
    cloudShot(p, QStringLiteral("cloud-nextcloud-results.png"));

    // The user keeps the video and frees the manual.
    m->toggleSelection(m->items()[0].id.toString());
    const QByteArray videoBefore = bytesIn(vfs + QStringLiteral("/Videos/keynote.mp4")).left(16);
    m->optimizeSelected();
    ASSERT_TRUE(waitFor([&] { return !m->isOptimizing() && m->totalFreedSpace() > 0; }, 20000));
    EXPECT_EQ(client.requests().filter(QStringLiteral("MAKE_ONLINE_ONLY:")),
        QStringList{QStringLiteral("MAKE_ONLINE_ONLY:") + vfs + QStringLiteral("/Documents/manual.pdf")});
    EXPECT_EQ(m->totalFreedSpace(), 25 * kMB);
    EXPECT_FALSE(QFile::exists(vfs + QStringLiteral("/Documents/manual.pdf")));
    EXPECT_EQ(bytesIn(vfs + QStringLiteral("/Documents/manual.pdf.nextcloud")), QByteArray(" "));
    EXPECT_EQ(bytesIn(vfs + QStringLiteral("/Videos/keynote.mp4")).left(16), videoBefore);
    EXPECT_EQ(QFileInfo(vfs + QStringLiteral("/Videos/keynote.mp4")).size(), 120 * kMB);
    EXPECT_EQ(QFileInfo(plain + QStringLiteral("/holiday.mov")).size(), 200 * kMB);
    EXPECT_EQ(QFileInfo(dropbox + QStringLiteral("/big.mov")).size(), 150 * kMB);
    EXPECT_EQ(bytesIn(dropbox + QStringLiteral("/big.mov")).left(16), dropboxBefore);
    EXPECT_EQ(m->itemCount(), 1);
    ASSERT_TRUE(waitFor([&] { return p.shownReport() != nullptr; })) << "no report";
    EXPECT_EQ(p.shownReport()->bytesFreed(), 25 * kMB);

    // Scanned again, the freed file is a placeholder and is not listed.
    m->startScan();
    ASSERT_TRUE(waitFor([&] { return m->hasScanned() && !m->isScanning(); }, 20000));
    ASSERT_EQ(m->items().size(), 1);
    EXPECT_EQ(m->items()[0].name, QStringLiteral("keynote.mp4"));
}

TEST(CloudClient, WithNoClientTheScreenSaysSoAndNamesWhatItLookedFor)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_cloudoptimizer"), true); });
    // A Dropbox folder full of files: a plain synchronised folder, nothing for this tool.
    const QString dropbox = p.fixture().home() + QStringLiteral("/Dropbox");
    QDir().mkpath(dropbox);
    {
        QFile f(dropbox + QStringLiteral("/big.mov"));
        f.open(QIODevice::WriteOnly);
        f.resize(150 * kMB);
    }
    cloud::CloudOptimizerManager* m = scannedCloud(p);
    ASSERT_NE(m, nullptr) << "the scan did not run to its end";
    EXPECT_EQ(m->itemCount(), 0);
    EXPECT_EQ(m->clientState(), QStringLiteral("notFound"));
    QQuickItem* title = nullptr;
    ASSERT_TRUE(waitFor([&] { return (title = visibleNamed(p.screen(), QStringLiteral("completedTitle"))) != nullptr; }));
    EXPECT_EQ(title->property("text").toString(), localized("cloud_optimizer_no_client_title"));
    EXPECT_NE(title->property("text").toString(), localized("cloud_optimizer_all_optimized"));
    QQuickItem* looked = visibleNamed(p.screen(), QStringLiteral("lookedForText"));
    ASSERT_NE(looked, nullptr);
    EXPECT_TRUE(looked->property("text").toString().contains(QStringLiteral("~/.config/Nextcloud/nextcloud.cfg")))
        << looked->property("text").toString().toStdString();
    EXPECT_EQ(QFileInfo(dropbox + QStringLiteral("/big.mov")).size(), 150 * kMB);
    // Its sidebar row says the same: the tool cannot work here, which is not "All Clean".
    std::optional<QString> badge;
    for (const window::SidebarSection& s : p.window().sidebar())
        for (const window::SidebarRow& r : s.rows)
            if (r.item == ZirezuvSidebarItem::cloudOptimizer)
                badge = r.badgeString;
    EXPECT_EQ(badge.value_or(QString()).toStdString(), localized("unavailable").toStdString());
    cloudShot(p, QStringLiteral("cloud-no-client.png"));
}
