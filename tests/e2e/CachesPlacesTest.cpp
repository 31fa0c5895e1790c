// Accumulations in the assembled program over the fixture home: each file of a cache is in one
// row, and so counted once by the tool, its selection and Home; what lies on another mount inside
// the cache folder (a tmpfs, a bind mount of a folder of the same disk) is neither listed nor
// counted, since the guarded removal refuses it, so a clean-up frees what it estimated.
#include "Expect.h"
#include "Program.h"

#include "app/ToolManagers.h"
#include "core/CleanupReport.h"
#include "platform/Defaults.h"
#include "tools/caches/CachesManager.h"
#include "tools/trash/TrashDownloadsManager.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSet>

#include <sys/stat.h>
#include <unistd.h>

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;

namespace {

QByteArray content(int bytes, char fill) { return QByteArray(bytes, fill); }

// The sizes of the regular files at or below a path, each file once: what the tool measures.
qint64 sizeBelow(const QString& path)
{
    qint64 sum = 0;
    QSet<QPair<quint64, quint64>> seen;
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        struct stat st {};
        if (::lstat(QFile::encodeName(it.next()).constData(), &st) == 0 && S_ISREG(st.st_mode)
            && !seen.contains({quint64(st.st_dev), quint64(st.st_ino)})) {
            seen.insert({quint64(st.st_dev), quint64(st.st_ino)});
            sum += qint64(st.st_size);
        }
    }
    return sum;
}

QList<caches::CacheItem> listed(caches::CachesManager* c)
{
    QList<caches::CacheItem> out;
    for (const caches::CacheCategory& cat : c->allCategories())
        out << cat.items;
    return out;
}

void scanAt(caches::CachesManager* c, ScanDepth depth)
{
    bool done = false;
    c->scan(depth, [&] { done = true; });
    ASSERT_TRUE(waitFor([&] { return done && !c->isScanning(); }));
}

// A mount made for the test, taken away again whatever happens to the test.
class TestMount {
public:
    TestMount(const QStringList& arguments, QString point) : m_point(std::move(point))
    {
        m_mounted = QProcess::execute(QStringLiteral("mount"), arguments + QStringList{m_point}) == 0;
    }
    ~TestMount()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_point});
    }
    bool mounted() const { return m_mounted; }

private:
    QString m_point;
    bool m_mounted = false;
};

} // namespace

// Fault: "chromium" (the user's cache folder's entry) and "Chromium Cache" listed the same 15
// files. Each file is in one row at every depth, the profile's cache by its own name once the
// scan has the rows that name it, and the tool's figures count it once.
TEST(CachesPlaces, ACacheIsListedOnceAndCountedOnce)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_caches"), true); });
    const QDateTime old = QDateTime::currentDateTime().addDays(-40);
    for (int k = 0; k < 15; ++k)
        p.fixture().addFile(QStringLiteral(".cache/chromium/Profile 1/Cache/Cache_Data/f_%1").arg(k), content(8192 + k, 'c'), old);
    p.routeTo(Item::caches);
    auto* c = p.tools().madeCaches();
    ASSERT_TRUE(waitFor([&] { return c && c->hasScanned() && !c->isScanning(); }));

    const QString chromium = p.fixture().path(QStringLiteral(".cache/chromium"));
    for (ScanDepth depth : {ScanDepth::safe, ScanDepth::complete, ScanDepth::deep}) {
        SCOPED_TRACE(int(depth));
        scanAt(c, depth);
        const QList<caches::CacheItem> items = listed(c);
        qint64 chromiumBytes = 0;
        for (const caches::CacheItem& a : items) {
            for (const caches::CacheItem& b : items)
                EXPECT_FALSE(a.id != b.id && below(b.path, a.path))
                    << relative(p.fixture(), a.path).toStdString() << " and " << relative(p.fixture(), b.path).toStdString();
            if (below(a.path, chromium))
                chromiumBytes += a.sizeBytes;
        }
        EXPECT_EQ(chromiumBytes, sizeBelow(chromium));
        // Every category ticked: what the tool's button counts is the sum of the selected rows.
        c->selectCategories([](caches::CacheCategoryType) { return true; });
        qint64 selected = 0;
        for (const caches::CacheItem& i : listed(c))
            if (i.isSelected && !i.isTimedOut)
                selected += i.sizeBytes;
        EXPECT_EQ(c->selectedBytes(), selected);
    }
    bool named = false;
    for (const caches::CacheItem& i : listed(c))
        named = named
            || (relative(p.fixture(), i.path) == QLatin1String(".cache/chromium/Profile 1/Cache")
                && i.name == QLatin1String("Chromium Cache"));
    EXPECT_TRUE(named) << "the profile's cache is not listed by its own row";
}

// Fault: a tmpfs inside ~/.cache was listed as a Safe cache and counted in the estimate (7 MB
// estimated, 6 MB freed, "86% cleaned") while the removal rightly refused it; so was a bind mount
// of a folder of the same disk, which its device number does not tell apart.
TEST(CachesPlaces, AMountInsideTheCacheFolderIsNeitherListedNorCounted)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a tmpfs and a bind mount needs root; run the end-to-end suite as root to check that a mount inside "
                        "~/.cache is neither listed nor counted";
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_caches"), true); });
    const QDateTime old = QDateTime::currentDateTime().addDays(-40);
    const QString ram = p.fixture().path(QStringLiteral(".cache/ramdisk"));
    const QString bound = p.fixture().path(QStringLiteral(".cache/bound"));
    const QString nested = p.fixture().path(QStringLiteral(".cache/inkpad/shared"));
    for (const QString& d : {ram, bound, nested})
        ASSERT_TRUE(QDir().mkpath(d));
    p.fixture().addFile(QStringLiteral(".bind-source/blob"), content(96 * 1024, 'b'), old);
    const TestMount tmpfs(
        {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=8m"), QStringLiteral("tmpfs")}, ram);
    const TestMount bind({QStringLiteral("--bind"), p.fixture().path(QStringLiteral(".bind-source"))}, bound);
    const TestMount inside({QStringLiteral("--bind"), p.fixture().path(QStringLiteral(".bind-source"))}, nested);
    ASSERT_TRUE(tmpfs.mounted() && bind.mounted() && inside.mounted()) << "mount failed";
    for (int k = 0; k < 7; ++k)
        p.fixture().addFile(QStringLiteral(".cache/ramdisk/part-%1").arg(k), content(64 * 1024, 'r'), old);
    const qint64 inkpadOwn = sizeBelow(p.fixture().path(QStringLiteral(".cache/inkpad"))) - sizeBelow(nested);

    p.routeTo(Item::caches);
    auto* c = p.tools().madeCaches();
    ASSERT_TRUE(waitFor([&] { return c && c->hasScanned() && !c->isScanning(); }));
    for (ScanDepth depth : {ScanDepth::safe, ScanDepth::complete}) {
        SCOPED_TRACE(int(depth));
        scanAt(c, depth);
        bool inkpadListed = false;
        for (const caches::CacheItem& i : listed(c)) {
            EXPECT_FALSE(below(i.path, ram) || below(i.path, bound) || below(i.path, nested)) << relative(p.fixture(), i.path).toStdString();
            if (relative(p.fixture(), i.path) == QLatin1String(".cache/inkpad")) {
                inkpadListed = true;
                EXPECT_EQ(i.sizeBytes, inkpadOwn) << "the bind mount inside it is counted";
            }
        }
        EXPECT_TRUE(inkpadListed);
    }

    // The safe selection cleaned: it frees what it estimated, and the mounts keep their files.
    scanAt(c, ScanDepth::safe);
    const Snapshot before = p.fixture().snapshot();
    c->clean(false);
    ASSERT_TRUE(waitFor([&] { return !c->isCleaning() && c->lastReport().has_value(); }));
    const CleanupReport report = *c->lastReport();
    ASSERT_TRUE(report.estimatedBytes().has_value());
    EXPECT_EQ(report.bytesFreed(), *report.estimatedBytes());
    EXPECT_EQ(report.failedCount(), 0) << report.detail().value_or(QString()).toStdString();
    const TreeChange change = p.fixture().compare(before);
    for (const QString& r : change.removed)
        EXPECT_FALSE(r.startsWith(QLatin1String(".cache/ramdisk")) || r.startsWith(QLatin1String(".bind-source"))) << r.toStdString();
    EXPECT_EQ(QDir(ram).entryList(QDir::Files).size(), 7);
    EXPECT_TRUE(QFile::exists(p.fixture().path(QStringLiteral(".bind-source/blob"))));
}

// Fault: packages the user downloaded (the fixture's inkpad .deb in Downloads) and one left on the
// Desktop were listed by Accumulations as installers, selected, and removed by its complete
// clean-up. No depth lists them, its complete clean-up leaves them, and Trash & Downloads, whose
// they are, lists the one in Downloads.
TEST(CachesPlaces, AnInstallerTheUserDownloadedIsTrashAndDownloadsNotACache)
{
    Program p([](Defaults& d) {
        d.setBool(QStringLiteral("skipIntro_caches"), true);
        d.setBool(QStringLiteral("skipIntro_trashdownloads"), true);
    });
    const QDateTime old = QDateTime::currentDateTime().addDays(-90);
    const QString downloaded = QStringLiteral("Downloads/inkpad_2.4.1_amd64.deb");
    ASSERT_TRUE(QFile::exists(p.fixture().path(downloaded))) << "the fixture's downloaded package is missing";
    p.fixture().addFile(QStringLiteral("Desktop/printer-driver.rpm"), content(48 * 1024, 'p'), old);
    p.fixture().addFile(QStringLiteral("Downloads/old/Setup.dmg"), content(48 * 1024, 'd'), old);
    const QStringList userFolders{p.fixture().path(QStringLiteral("Downloads")), p.fixture().path(QStringLiteral("Desktop"))};
    const auto inUserFolder = [&](const QString& path) {
        return std::any_of(userFolders.cbegin(), userFolders.cend(), [&](const QString& f) { return below(path, f); });
    };
    const Snapshot before = p.fixture().snapshot();

    p.routeTo(Item::caches);
    auto* c = p.tools().madeCaches();
    ASSERT_TRUE(waitFor([&] { return c && c->hasScanned() && !c->isScanning(); }));
    for (ScanDepth depth : {ScanDepth::safe, ScanDepth::deep, ScanDepth::complete}) {
        SCOPED_TRACE(int(depth));
        scanAt(c, depth);
        for (const caches::CacheItem& i : listed(c))
            EXPECT_FALSE(inUserFolder(i.path)) << relative(p.fixture(), i.path).toStdString();
    }

    // The complete clean-up, as its scan selected it.
    c->clean(false);
    ASSERT_TRUE(waitFor([&] { return !c->isCleaning() && c->lastReport().has_value(); }));
    const TreeChange change = p.fixture().compare(before);
    ASSERT_FALSE(change.removed.isEmpty()) << "the complete clean-up removed nothing: it proves nothing";
    for (const QString& r : change.removed)
        EXPECT_FALSE(r.startsWith(QLatin1String("Downloads/")) || r.startsWith(QLatin1String("Desktop/"))) << r.toStdString();

    p.routeTo(Item::trashDownloads);
    auto* t = p.tools().madeTrashDownloads();
    ASSERT_TRUE(waitFor([&] { return t && t->hasScanned() && !t->isScanning(); }));
    bool listedThere = false;
    for (const caches::CacheItem& i : t->allDownloadsItems())
        listedThere = listedThere || relative(p.fixture(), i.path) == downloaded;
    EXPECT_TRUE(listedThere) << "Trash & Downloads does not list the downloaded package";
}
