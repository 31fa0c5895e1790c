// Which places a caches scan lists: each file in one row only, and nothing the guarded removal
// would refuse because it lies on another mount.
#include "CachesFixture.h"

#include "support/MeasuredTree.h"
#include "tools/caches/CachesEngine.h"

#include <cerrno>
#include <vector>

#include <unistd.h>

namespace sz::caches::test {
namespace {

class ScanPlaces : public CachesFixture {
protected:
    ScanOutcome scan(ScanDepth depth, std::function<QList<MountEntry>()> mounts = {})
    {
        EngineServices s = services();
        s.mounts = std::move(mounts);
        CachesEngine engine(s);
        ScanSettings settings;
        settings.depth = depth;
        return engine.scan(settings, std::stop_token());
    }
    static QStringList paths(const ScanOutcome& o)
    {
        QStringList out;
        for (const CacheCategory& c : o.categories)
            for (const CacheItem& i : c.items)
                out << i.path;
        out.sort();
        return out;
    }
    static qint64 listedBytes(const ScanOutcome& o)
    {
        qint64 n = 0;
        for (const CacheCategory& c : o.categories)
            n += c.totalBytes();
        return n;
    }
    // A line of the mount table: the kernel writes where the mount really lies.
    static MountEntry mountAt(const QString& path)
    {
        return MountEntry{0, 99, QFileInfo(path).canonicalFilePath(), QStringLiteral("tmpfs"), QStringLiteral("tmpfs")};
    }
};

// Fault: ~/.cache/chromium was listed by the user's cache folder and its profiles' caches again
// by the Chromium rows, the same files counted twice. A place that holds places other rows name
// leaves them to those rows, at every depth; one no row names inside is listed whole.
TEST_F(ScanPlaces, AFileIsInOneRowOnly)
{
    const QString chromium = loc.cacheHome() + QStringLiteral("/chromium");
    for (int k = 0; k < 15; ++k)
        write(chromium + QStringLiteral("/Profile 1/Cache/Cache_Data/f_%1").arg(k), 4096);
    write(chromium + QStringLiteral("/Profile 1/Code Cache/js/index"), 4096);
    write(loc.cacheHome() + QStringLiteral("/fontconfig/cache-1"), 8192);
    for (ScanDepth depth : {ScanDepth::safe, ScanDepth::complete, ScanDepth::deep}) {
        SCOPED_TRACE(int(depth));
        const ScanOutcome o = scan(depth);
        const QStringList listed = paths(o);
        for (const QString& a : listed)
            for (const QString& b : listed)
                EXPECT_FALSE(b.startsWith(a + QLatin1Char('/'))) << a.toStdString() << " holds " << b.toStdString();
        EXPECT_TRUE(listed.contains(loc.cacheHome() + QStringLiteral("/fontconfig")));
        // Every file counted once: the listed bytes are the bytes on disk.
        EXPECT_EQ(listedBytes(o),
            16 * sizeOf(chromium + QStringLiteral("/Profile 1/Cache/Cache_Data/f_0"))
                + sizeOf(loc.cacheHome() + QStringLiteral("/fontconfig/cache-1")));
    }
    // With its rows in the scan, the profile's caches are listed by name.
    const QStringList complete = paths(scan(ScanDepth::complete));
    EXPECT_TRUE(complete.contains(chromium + QStringLiteral("/Profile 1/Cache")));
    EXPECT_TRUE(complete.contains(chromium + QStringLiteral("/Profile 1/Code Cache")));
    EXPECT_FALSE(complete.contains(chromium));
}

// Fault: the updater rows named an "updater" folder that nothing writes, and the program's own
// update downloads (~/.cache/com.velkora.SorvanaZirezuv/Updates) were listed only as a folder of
// the user's cache. The rows name what the updater writes; another application's updates under
// the same name are the row of every application.
TEST_F(ScanPlaces, TheUpdaterRowsListTheUpdatersDownloads)
{
    const QString own = loc.cacheHome() + QStringLiteral("/com.velkora.SorvanaZirezuv/Updates");
    const QString other = loc.cacheHome() + QStringLiteral("/inkpad/Updates");
    write(own + QStringLiteral("/sorvana-dazovur_2.0_amd64.deb"), 64 * 1024);
    write(other + QStringLiteral("/inkpad-3.1.AppImage"), 32 * 1024);
    const ScanOutcome o = scan(ScanDepth::complete);
    QHash<QString, QString> names;
    for (const CacheCategory& c : o.categories)
        for (const CacheItem& i : c.items)
            names.insert(i.path, i.name);
    EXPECT_EQ(names.value(own), QStringLiteral("Sorvana Dazovur Updater Cache"));
    EXPECT_EQ(names.value(other), QStringLiteral("Updater Update Caches"));
    EXPECT_FALSE(names.contains(loc.cacheHome() + QStringLiteral("/com.velkora.SorvanaZirezuv")));
}

// Fault: a tmpfs (or a bind mount of a folder of the same disk) inside ~/.cache was listed Safe
// and counted in the estimate, while the removal rightly refused it. It is listed nowhere, nor
// counted inside a folder that holds it, as the removal never enters it.
TEST_F(ScanPlaces, AnotherMountIsNeitherListedNorCounted)
{
    const QString mounted = mkdir(loc.cacheHome() + QStringLiteral("/ramdisk"));
    write(mounted + QStringLiteral("/blob"), 7 * 4096);
    const QString app = loc.cacheHome() + QStringLiteral("/app");
    write(app + QStringLiteral("/own"), 4096);
    write(app + QStringLiteral("/bound/blob"), 3 * 4096);
    write(loc.cacheHome() + QStringLiteral("/plain/x"), 4096);
    const QList<MountEntry> table = {mountAt(QStringLiteral("/")), mountAt(mounted), mountAt(app + QStringLiteral("/bound"))};

    const ScanOutcome before = scan(ScanDepth::safe);
    ASSERT_TRUE(paths(before).contains(mounted));

    const ScanOutcome o = scan(ScanDepth::safe, [&] { return table; });
    EXPECT_FALSE(paths(o).contains(mounted));
    ASSERT_TRUE(paths(o).contains(app));
    for (const CacheCategory& c : o.categories)
        for (const CacheItem& i : c.items)
            if (i.path == app) {
                EXPECT_EQ(i.sizeBytes, sizeOf(app + QStringLiteral("/own"))) << "the bound folder is not counted";
            }
    EXPECT_EQ(listedBytes(o), sizeOf(app + QStringLiteral("/own")) + sizeOf(loc.cacheHome() + QStringLiteral("/plain/x")));

    // Opening the folder that holds a mount shows no row for it.
    EngineServices s = services();
    s.mounts = [&] { return table; };
    CachesEngine engine(s);
    CacheItem folder;
    folder.path = app;
    folder.isDirectory = true;
    QStringList rows;
    for (const CacheItem& r : engine.expansionRows(folder, nullptr))
        rows << r.path;
    EXPECT_EQ(rows, QStringList{app + QStringLiteral("/own")});
}

// Fault: a package downloaded to Downloads or left on the Desktop was listed as an installer,
// selected, and removed by a complete clean-up. A user folder is the user's, listed by the tools
// of the user's files: no depth lists anything in one, and a complete clean-up leaves them as
// they were.
TEST_F(ScanPlaces, NothingInTheUserFoldersIsListedOrRemoved)
{
    const QStringList installers{write(loc.downloadsDir() + QStringLiteral("/inkpad_2.4.1_amd64.deb"), 96 * 1024),
        write(loc.downloadsDir() + QStringLiteral("/tools/editor.rpm"), 8192), write(loc.desktopDir() + QStringLiteral("/Setup.DMG"), 8192)};
    write(loc.cacheHome() + QStringLiteral("/fontconfig/cache-1"), 8192);
    const auto inUserFolder = [&](const QString& path) {
        return path.startsWith(loc.downloadsDir() + QLatin1Char('/')) || path.startsWith(loc.desktopDir() + QLatin1Char('/'));
    };
    for (ScanDepth depth : {ScanDepth::safe, ScanDepth::complete, ScanDepth::deep}) {
        SCOPED_TRACE(int(depth));
        const QStringList listed = paths(scan(depth));
        EXPECT_TRUE(listed.contains(loc.cacheHome() + QStringLiteral("/fontconfig")));
        for (const QString& path : listed)
            EXPECT_FALSE(inUserFolder(path)) << path.toStdString();
    }

    // A complete clean-up of what its scan selects.
    CachesEngine engine(services());
    ScanSettings settings;
    settings.depth = ScanDepth::complete;
    CachesEngine::CleanRequest request;
    for (const CacheCategory& c : engine.scan(settings, std::stop_token()).categories)
        for (const CacheItem& i : c.items)
            if (i.isSelected)
                request.selected << i;
    ASSERT_FALSE(request.selected.isEmpty());
    const CleanupOutcome o = engine.clean(request, [] { return false; });
    EXPECT_FALSE(QFileInfo::exists(loc.cacheHome() + QStringLiteral("/fontconfig/cache-1"))) << "the clean-up did not run";
    for (const QString& f : installers)
        EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString() << " went with the caches' clean-up";
    for (const QString& path : o.removedPaths)
        EXPECT_FALSE(inUserFolder(path)) << path.toStdString();
}

// Fault: an old project's node_modules in Documents or on the Desktop was listed and selected by a
// complete scan, and its clean-up then failed on it, as nothing of this tool goes from a user
// folder. A project kept in a user folder is the user's; one kept elsewhere is still offered.
TEST_F(ScanPlaces, NoProjectInAUserFolderIsOffered)
{
    const QString documents = loc.documentsDir() + QStringLiteral("/site");
    const QString desktop = loc.desktopDir() + QStringLiteral("/demo");
    const QString projects = home() + QStringLiteral("/Projects/app");
    for (const QString& project : {documents, desktop, projects}) {
        write(project + QStringLiteral("/package.json"), 10, 40);
        write(project + QStringLiteral("/node_modules/lib/index.js"), 5000, 40);
        age(project + QStringLiteral("/node_modules/lib"), 40);
        age(project + QStringLiteral("/node_modules"), 40);
        age(project, 40);
    }
    for (ScanDepth depth : {ScanDepth::complete, ScanDepth::deep}) {
        SCOPED_TRACE(int(depth));
        const QStringList listed = paths(scan(depth));
        EXPECT_TRUE(listed.contains(projects + QStringLiteral("/node_modules")));
        EXPECT_FALSE(listed.contains(documents + QStringLiteral("/node_modules")));
        EXPECT_FALSE(listed.contains(desktop + QStringLiteral("/node_modules")));
    }

    CachesEngine engine(services());
    ScanSettings settings;
    settings.depth = ScanDepth::complete;
    CachesEngine::CleanRequest request;
    for (const CacheCategory& c : engine.scan(settings, std::stop_token()).categories)
        for (const CacheItem& i : c.items)
            if (i.isSelected)
                request.selected << i;
    const CleanupOutcome o = engine.clean(request, [] { return false; });
    EXPECT_TRUE(o.failures.isEmpty()) << o.failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(projects + QStringLiteral("/node_modules")));
    EXPECT_TRUE(QFileInfo::exists(documents + QStringLiteral("/node_modules/lib/index.js")));
    EXPECT_TRUE(QFileInfo::exists(desktop + QStringLiteral("/node_modules/lib/index.js")));
}

// Fault: the desktop's thumbnail cache showed as "Thumbnail Cache — 0 items • Zero KB", marked
// Protected and left out of every selection, though ~/.cache/thumbnails held a thumbnail: it took
// the rule of the system's preview cache. It is the user's own cache: Safe, selected as the
// user's other caches are, with its size, at every depth.
TEST_F(ScanPlaces, TheThumbnailCacheIsASafeCacheOfTheUsers)
{
    const QString thumbnail = write(
        loc.cacheHome() + QStringLiteral("/thumbnails/normal/0123456789abcdef0123456789abcdef.png"), 100 * 1024, 0);
    for (ScanDepth depth : {ScanDepth::safe, ScanDepth::complete, ScanDepth::deep}) {
        SCOPED_TRACE(int(depth));
        const ScanOutcome o = scan(depth);
        const auto category = std::find_if(
            o.categories.begin(), o.categories.end(), [](const CacheCategory& c) { return c.type == CacheCategoryType::quickLook; });
        ASSERT_NE(category, o.categories.end());
        ASSERT_EQ(category->items.size(), 1);
        const CacheItem& item = category->items.first();
        EXPECT_EQ(item.risk, CleanupRisk::safe);
        EXPECT_FALSE(item.isProtected);
        EXPECT_TRUE(item.isSelected);
        EXPECT_EQ(category->selectedItemCount(), 1);
        EXPECT_EQ(category->selectedBytes(), sizeOf(thumbnail));
    }
}

// Fault: with the program's descriptors all taken, a scan that could open nothing found nothing
// and the screen said "All Clean". It says each place it could not read, and why: the cache
// folder it could not list, or (one descriptor left, enough to list it) a cache in it that it
// could not open, which is not listed as empty.
TEST_F(ScanPlaces, APlaceThatCannotBeReadIsSaidNotTakenForClean)
{
    write(loc.cacheHome() + QStringLiteral("/app/blob"), 64 * 1024, 30);
    const sz::test::ChildOutcome out = sz::test::inChild([&](std::string& text) {
        if (!sz::test::limitOpenFiles(512))
            return 3;
        std::vector<int> taken;
        for (int fd; (fd = ::dup(0)) >= 0;)
            taken.push_back(fd);
        for (int free : {0, 1}) {
            for (int k = 0; k < free; ++k) {
                ::close(taken.back());
                taken.pop_back();
            }
            const ScanOutcome o = scan(ScanDepth::safe);
            text += std::to_string(paths(o).size()) + "\n" + o.unreadable.filter(loc.cacheHome()).join(QLatin1Char('\n')).toStdString()
                + "\n";
        }
        return 0;
    });
    ASSERT_EQ(out.status, 0) << out.text;
    const QString reason = qt_error_string(EMFILE);
    const QStringList runs = QString::fromStdString(out.text).split(QStringLiteral("\n0\n"));
    ASSERT_EQ(runs.size(), 2) << out.text;
    EXPECT_TRUE(runs[0].startsWith(QStringLiteral("0\n"))) << out.text;
    EXPECT_TRUE(runs[0].split(QLatin1Char('\n')).contains(loc.cacheHome() + QStringLiteral(": ") + reason)) << out.text;
    EXPECT_TRUE(runs[1].split(QLatin1Char('\n')).contains(loc.cacheHome() + QStringLiteral("/app: ") + reason)) << out.text;
}

// The mount rule on its own: a mount at or above a path, strictly below the root, puts the path
// on another mount; the root's own mount, and one elsewhere, do not.
TEST(MountPlaces, AMountBetweenTheRootAndThePathIsAnotherMount)
{
    QTemporaryDir tmp;
    const QString root = QFileInfo(tmp.path()).canonicalFilePath();
    QDir().mkpath(root + QStringLiteral("/cache/ram/deep"));
    QDir().mkpath(root + QStringLiteral("/cache/plain"));
    const Volumes::MountPoints m({MountEntry{0, 1, root, QStringLiteral("ext4"), {}},
        MountEntry{0, 2, root + QStringLiteral("/cache/ram"), QStringLiteral("tmpfs"), {}},
        MountEntry{0, 3, QStringLiteral("/elsewhere"), QStringLiteral("tmpfs"), {}}});
    EXPECT_TRUE(m.onAnotherMount(root + QStringLiteral("/cache/ram"), root));
    EXPECT_TRUE(m.onAnotherMount(root + QStringLiteral("/cache/ram/deep"), root));
    EXPECT_FALSE(m.onAnotherMount(root + QStringLiteral("/cache/plain"), root));
    EXPECT_FALSE(m.onAnotherMount(root + QStringLiteral("/cache/ram/deep"), root + QStringLiteral("/cache/ram")));
    EXPECT_FALSE(m.onAnotherMount(root + QStringLiteral("/cache/ramdisk"), root));
    EXPECT_EQ(m.inside(root + QStringLiteral("/cache")), QStringList{root + QStringLiteral("/cache/ram")});
    EXPECT_TRUE(m.inside(root + QStringLiteral("/cache/ram")).isEmpty());
    // Spelt through a link above it, a path is where it really lies.
    QFile::link(root + QStringLiteral("/cache"), root + QStringLiteral("/via"));
    EXPECT_TRUE(m.onAnotherMount(root + QStringLiteral("/via/ram"), root));
    EXPECT_EQ(m.inside(root + QStringLiteral("/via")), QStringList{root + QStringLiteral("/via/ram")});
}

} // namespace
} // namespace sz::caches::test
