// What one tool removes or moves, every other tool's list and Home's figures learn: after a
// clean-up in each tool in turn, no tool lists an entry that is gone, no figure of Home counts one,
// and what went to the Trash is listed there. Seen before: after the caches clean-up, Traces &
// Privacy still offered the browsers' caches and Home's button counted them; after Old Files
// moved a download to the Trash, Trash & Downloads still listed it in Downloads and not in the
// Trash; Traces & Privacy kept the rows its own clean-up had emptied.
#include "Expect.h"
#include "Program.h"

#include "app/ToolManagers.h"
#include "core/TextFormat.h"
#include "dashboard/DashboardScreenState.h"
#include "platform/Defaults.h"
#include "tools/aimodels/AIManager.h"
#include "tools/caches/CachesManager.h"
#include "tools/duplicates/DuplicateFilesManager.h"
#include "tools/files/LargeFilesManager.h"
#include "tools/files/OldFilesManager.h"
#include "tools/privacy/PrivacyManager.h"
#include "tools/shredder/ShredderManager.h"
#include "tools/trash/TrashDownloadsManager.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <fcntl.h>
#include <sys/stat.h>

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;

namespace {

bool onDisk(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// One listed entry: which list holds it, and its path.
struct Listed {
    QString where;
    QString path;
};

// Every entry every tool lists now, and every path Home's figures are made of.
QList<Listed> everythingListed(Program& p)
{
    QList<Listed> out;
    ToolManagers& t = p.tools();
    if (auto* m = t.madeCaches())
        for (const auto& c : m->allCategories())
            for (const auto& i : c.items)
                out << Listed{QStringLiteral("Accumulations"), i.path};
    if (auto* m = t.madeTrashDownloads()) {
        for (const auto& i : m->allTrashItems())
            out << Listed{QStringLiteral("Trash"), i.path};
        for (const auto& i : m->allDownloadsItems())
            out << Listed{QStringLiteral("Downloads"), i.path};
    }
    if (auto* m = t.madeLargeFiles())
        for (const auto& c : m->allCategories())
            for (const auto& i : c.items)
                out << Listed{QStringLiteral("Large Files"), i.path};
    if (auto* m = t.madeOldFiles())
        for (const auto& c : m->allCategories())
            for (const auto& i : c.items)
                out << Listed{QStringLiteral("Old Files"), i.path};
    if (auto* m = t.madeDuplicateFiles())
        for (const auto& g : m->allGroups())
            for (const auto& i : g.items)
                out << Listed{QStringLiteral("Duplicates"), i.path};
    if (auto* m = t.madePrivacy())
        for (const auto& i : m->items()) {
            out << Listed{QStringLiteral("Traces & Privacy"), i.path};
            for (const auto& c : i.children)
                out << Listed{QStringLiteral("Traces & Privacy"), c.path};
        }
    if (auto* m = t.madeAi())
        for (const auto& model : m->models())
            out << Listed{QStringLiteral("AI Models"), model.path};
    for (const auto& i : t.shredderManager()->items())
        out << Listed{QStringLiteral("Shredder"), i.path};

    const dashboard::ToolFigures& home = t.dashboardState()->tools();
    for (const auto& g : home.caches.categories)
        for (const auto& i : g.items)
            out << Listed{QStringLiteral("Home (caches)"), i.path};
    for (const auto& c : home.trash.downloads)
        out << Listed{QStringLiteral("Home (downloads)"), c.path};
    for (const auto& c : home.largeFiles.files)
        out << Listed{QStringLiteral("Home (large files)"), c.path};
    for (const auto& c : home.oldFiles.files)
        out << Listed{QStringLiteral("Home (old files)"), c.path};
    for (const auto& g : home.duplicates.groups)
        for (const auto& c : g)
            out << Listed{QStringLiteral("Home (duplicates)"), c.path};
    for (const auto& c : home.privacy.safeTargets)
        out << Listed{QStringLiteral("Home (safe traces)"), c.path};
    return out;
}

// The entries that are gone from the disk yet still listed, and the privacy rows left with no
// bytes: each "<list>: <path>".
QStringList stale(Program& p)
{
    QStringList out;
    for (const Listed& l : everythingListed(p))
        if (QDir::isAbsolutePath(l.path) && !onDisk(l.path))
            out << l.where + QStringLiteral(": ") + relative(p.fixture(), l.path);
    if (auto* m = p.tools().madePrivacy())
        for (const auto& i : m->items())
            if (i.sizeBytes <= 0)
                out << QStringLiteral("Traces & Privacy, a row of nothing: ") + relative(p.fixture(), i.path);
    return sorted(out);
}

// After a step: every list and figure is up to date, at the latest once the tools have measured
// again what held what went.
void expectNothingStale(Program& p, const char* step)
{
    QStringList left;
    const bool fresh = waitFor([&] {
        left = stale(p);
        return left.isEmpty();
    });
    EXPECT_TRUE(fresh) << "after " << step << ", still listed or counted:\n  " << left.join(QStringLiteral("\n  ")).toStdString();
}

// Home's Files card: the files the two finders list, each once and still on disk, and the
// duplicates' reclaimable copies. Seen before: after Large and Old Files had moved a file that
// both listed, the card read 455.9 MB with 319.5 MB there.
void expectFilesCardIsWhatIsThere(Program& p, const char* step)
{
    ToolManagers& t = p.tools();
    QHash<QString, qint64> files;
    for (const auto& [path, size] : t.madeLargeFiles()->countedFiles())
        files.insert(path, size);
    for (const auto& [path, size] : t.madeOldFiles()->countedFiles())
        files.insert(path, size);
    qint64 bytes = t.madeDuplicateFiles()->reclaimableBytes();
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        EXPECT_TRUE(onDisk(it.key())) << step << ": " << it.key().toStdString();
        bytes += it.value();
    }
    QString value;
    for (const QVariant& c : t.dashboardState()->summaryCards())
        if (c.toMap().value(QStringLiteral("key")).toString() == QLatin1String("files"))
            value = c.toMap().value(QStringLiteral("value")).toString();
    EXPECT_EQ(value.toStdString(), formatByteCount(bytes).toStdString()) << "after " << step;
}

template <class M>
void trashFinderFile(Program& p, M* m, const QString& rel)
{
    for (const auto& c : m->allCategories())
        for (const auto& i : c.items)
            if (relative(p.fixture(), i.path) == rel && !i.isSelected)
                m->toggleSelection(i.id.toString());
    ASSERT_GT(m->selectedBytes(), 0) << rel.toStdString() << " is not listed";
    const auto before = m->lastReport();
    m->authorizeAndClean();
    ASSERT_TRUE(
        waitFor([&] { return !m->isCleaning() && m->lastReport().has_value() && (!before || m->lastReport()->id() != before->id()); }));
    ASSERT_FALSE(onDisk(p.fixture().path(rel)));
}

// With SZ_E2E_SHOT_DIR set, what the window shows now, as a picture there.
bool trashLists(Program& p, const QString& name)
{
    const QString at = p.fixture().path(QStringLiteral(".local/share/Trash/files/") + name);
    for (const auto& i : p.tools().madeTrashDownloads()->allTrashItems())
        if (QDir::cleanPath(i.path) == at)
            return true;
    return false;
}

bool downloadsLists(Program& p, const QString& rel)
{
    for (const auto& i : p.tools().madeTrashDownloads()->allDownloadsItems())
        if (relative(p.fixture(), i.path) == rel)
            return true;
    return false;
}

TEST(RemovalsAcrossTools, AfterAClean_upInEachToolNoOtherToolNorHomeListsOrCountsWhatWent)
{
    Program p([](Defaults& d) {
        for (const char* key : {"skipIntro_caches", "skipIntro_trashdownloads", "skipIntro_largefiles", "skipIntro_oldfiles",
                 "skipIntro_duplicatefiles", "skipIntro_privacy", "skipIntro_aimodels", "skipIntro_shredder"})
            d.setBool(QString::fromLatin1(key), true);
    });
    const auto& e = p.fixture().expected();
    // An old installer image in Downloads: Trash & Downloads lists it, and so do both finders.
    const QString image = QStringLiteral("Downloads/debian-12-netinst.iso");
    {
        QFile f(p.fixture().path(image));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(70LL << 20));
        f.close();
        const qint64 s = QDateTime::currentDateTime().addDays(-2 * 365).toSecsSinceEpoch();
        const timespec times[2] = {{time_t(s), 0}, {time_t(s), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(p.fixture().path(image)).constData(), times, 0), 0);
    }

    // Every tool has its result: the automatic scan's, the models', the shredder's choice.
    p.routeTo(Item::home);
    p.window().requestGlobalScan();
    ASSERT_TRUE(waitFor([&] { return p.window().isGlobalScanComplete() && !p.window().isGlobalScanning(); }));
    ToolManagers& t = p.tools();
    aimodels::AIManager* models = t.aiManager();
    models->scanModels();
    ASSERT_TRUE(waitFor([&] { return models->hasScanned() && !models->isScanning(); }));
    shredder::ShredderManager* shredder = t.shredderManager();
    shredder->addPaths({p.fixture().path(e.toShred)});
    ASSERT_TRUE(waitFor([&] { return shredder->itemCount() == 1; }));
    ASSERT_TRUE(waitFor([&] { return !t.dashboardState()->isDashboardBusy(); }));
    ASSERT_TRUE(downloadsLists(p, image)) << "the fixture's installer image is not a listed download";
    const QString chromeCache = p.fixture().path(QStringLiteral(".cache/google-chrome/Default/Cache"));
    auto privacyLists = [&](const QString& path) {
        for (const auto& i : t.madePrivacy()->items())
            if (i.path == path)
                return true;
        return false;
    };
    ASSERT_TRUE(privacyLists(chromeCache)) << "the privacy tool does not list Chrome's cache";
    expectNothingStale(p, "the scans");

    // Accumulations takes the applications' and the browsers' caches (the user ticks the latter).
    caches::CachesManager* caches = t.madeCaches();
    for (const auto& c : caches->categories())
        for (const auto& i : c.items)
            if (!i.isSelected
                && (e.browserCaches.contains(relative(p.fixture(), i.path)) || e.safeCaches.contains(relative(p.fixture(), i.path))))
                caches->toggleSelection(i.id.toString());
    caches->clean(false);
    ASSERT_TRUE(waitFor([&] { return !caches->isCleaning() && caches->lastReport().has_value(); }));
    // Its files went (the folders may stay, empty).
    ASSERT_FALSE(onDisk(chromeCache + QStringLiteral("/Cache_Data/data_0")));
    expectNothingStale(p, "the caches clean-up");
    EXPECT_FALSE(privacyLists(chromeCache)) << "Traces & Privacy still offers the cache Accumulations removed";

    // Old Files moves the installer image to the Trash: it leaves Downloads and arrives in the Trash.
    expectFilesCardIsWhatIsThere(p, "the scans");
    trashFinderFile(p, t.madeOldFiles(), image);
    expectNothingStale(p, "Old Files' removal");
    expectFilesCardIsWhatIsThere(p, "Old Files' removal");
    EXPECT_FALSE(downloadsLists(p, image)) << "Trash & Downloads still lists the image in Downloads";
    EXPECT_TRUE(waitFor([&] { return trashLists(p, QStringLiteral("debian-12-netinst.iso")); }))
        << "Trash & Downloads does not list the image in the Trash";

    // Large Files moves the video to the Trash.
    trashFinderFile(p, t.madeLargeFiles(), QStringLiteral("Videos/holiday-2025.mkv"));
    expectNothingStale(p, "Large Files' removal");
    expectFilesCardIsWhatIsThere(p, "Large Files' removal");
    EXPECT_TRUE(waitFor([&] { return trashLists(p, QStringLiteral("holiday-2025.mkv")); }));

    // Duplicates removes the second copy.
    duplicates::DuplicateFilesManager* dups = t.madeDuplicateFiles();
    dups->selectAllButFirst();
    dups->authorizeAndClean();
    ASSERT_TRUE(waitFor([&] { return !dups->isCleaning() && dups->lastReport().has_value(); }));
    expectNothingStale(p, "the duplicates' removal");

    // Trash & Downloads empties what has been in the Trash long enough; the fresh arrivals stay.
    trash::TrashDownloadsManager* trash = t.madeTrashDownloads();
    trash->removeSelected();
    ASSERT_TRUE(waitFor([&] { return !trash->isCleaning() && trash->lastReport().has_value(); }));
    expectNothingStale(p, "the Trash clean-up");
    EXPECT_TRUE(trashLists(p, QStringLiteral("holiday-2025.mkv")));

    // Traces & Privacy cleans what it still has in the safe mode: no row of nothing stays.
    privacy::PrivacyManager* privacy = t.madePrivacy();
    privacy->applySelectionMode(QStringLiteral("safe"));
    if (privacy->selectedSize() > 0) {
        privacy->performCleanup();
        ASSERT_TRUE(waitFor([&] { return !privacy->isCleaning() && privacy->lastReport().has_value(); }));
    }
    expectNothingStale(p, "the privacy clean-up");

    // AI Models removes the Hugging Face model; the shredder destroys the document.
    for (const aimodels::AIModelFile& f : models->models())
        if (f.provider == QLatin1String("Ollama"))
            models->toggleSelection(f.id.toString());
    models->authorizeAndDeleteSelected();
    ASSERT_TRUE(waitFor([&] { return !models->isScanning() && models->modelCount() == 1; }));
    expectNothingStale(p, "the models' removal");
    shredder->shredSelected(1);
    ASSERT_TRUE(waitFor([&] { return !shredder->isAuthorizing() && !shredder->isShredding() && shredder->lastReport().has_value(); }));
    ASSERT_FALSE(onDisk(p.fixture().path(e.toShred)));
    expectNothingStale(p, "the shredder's run");

    // Every other tool's screen, and Home, opened again: nothing that went shows up there.
    while (p.reportSheetShown()) {
        p.window().dismissCleanupReport();
        sz::test::waitUntil([] { return false; }, 300);
    }
    for (Item row : {Item::caches, Item::trashDownloads, Item::largeFiles, Item::oldFiles, Item::duplicateFiles, Item::privacySweep,
             Item::aiModels, Item::shredder, Item::home}) {
        ASSERT_NE(p.routeTo(row), nullptr) << sidebar::rawValue(row).toStdString();
        expectNothingStale(p, qPrintable(QStringLiteral("opening ") + sidebar::rawValue(row)));
        writeShot(p, QStringLiteral("after-removals-") + sidebar::rawValue(row) + QStringLiteral(".png"));
    }
    // The fresh arrival is still in the Trash (once a scan that opening its screen started has
    // listed it again: a scan lists nothing until it ends).
    EXPECT_TRUE(onDisk(p.fixture().path(QStringLiteral(".local/share/Trash/files/debian-12-netinst.iso"))));
    EXPECT_TRUE(waitFor([&] { return trashLists(p, QStringLiteral("debian-12-netinst.iso")); }));
}

} // namespace
