#include "platform/MetadataQuery.h"
#include "platform/TreeWalk.h"
#include "support/GeneratedTree.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include <ftw.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sz;

namespace {

void writeFile(const QString& path, qint64 size, std::optional<qint64> mtimeSec = std::nullopt)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_TRUE(f.resize(size));
    f.close();
    if (mtimeSec) {
        const timespec times[2] = {{*mtimeSec, 0}, {*mtimeSec, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
}

std::vector<std::string> paths(const std::vector<treewalk::File>& files, const QString& root)
{
    std::vector<std::string> out;
    const std::string prefix = QFile::encodeName(root).toStdString() + "/";
    for (const auto& f : files)
        out.push_back(f.path.substr(f.path.rfind(prefix, 0) == 0 ? prefix.size() : 0));
    return out;
}

struct Tree {
    QTemporaryDir tmp;
    QString root;
    Tree()
    {
        root = tmp.path();
        writeFile(root + "/b/big.bin", 5000, 1000);
        writeFile(root + "/a/big.mov", 6000, 2000);
        writeFile(root + "/a/small.txt", 10, 1000);
        writeFile(root + "/exact.iso", 4096, 3000);
        writeFile(root + "/Library/x.bin", 9000);
        writeFile(root + "/deep/Library/y.bin", 9000);
        writeFile(root + "/skip/me.bin", 9000);
        writeFile(root + "/z/é ü.bin", 7000, 500);
        // Links to a file and to a folder, a fifo: none is followed or listed.
        QDir().mkpath(tmp.path() + "-outside");
        writeFile(tmp.path() + "-outside/far.bin", 9000);
        ::symlink(QFile::encodeName(root + "/a/big.mov").constData(), QFile::encodeName(root + "/link.mov").constData());
        ::symlink(QFile::encodeName(tmp.path() + "-outside").constData(), QFile::encodeName(root + "/outside").constData());
        ::mkfifo(QFile::encodeName(root + "/pipe").constData(), 0600);
    }
    ~Tree() { QDir(tmp.path() + "-outside").removeRecursively(); }
};

TEST(TreeWalk, FindsOnlyMatchingRegularFilesInPathOrderWithoutFollowingLinks)
{
    Tree t;
    struct Case {
        const char* name;
        int64_t minSize;
        std::optional<int64_t> beforeSec;
        std::vector<std::string> skipNames, skipRel;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"size at or above", 4096, {}, {}, {},
            {"Library/x.bin", "a/big.mov", "b/big.bin", "deep/Library/y.bin", "exact.iso", "skip/me.bin", "z/é ü.bin"}},
        {"names and folders skipped", 4096, {}, {"Library"}, {"skip"}, {"a/big.mov", "b/big.bin", "exact.iso", "z/é ü.bin"}},
        {"changed strictly before", 0, 2000, {"Library"}, {"skip"}, {"a/small.txt", "b/big.bin", "z/é ü.bin"}},
        {"one byte over every file", 9001, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        treewalk::Options o;
        o.root = QFile::encodeName(t.root).toStdString();
        o.minSize = c.minSize;
        if (c.beforeSec)
            o.changedBeforeNs = *c.beforeSec * 1000000000LL;
        o.skipDirNames = c.skipNames;
        for (const auto& r : c.skipRel)
            o.skipDirs.push_back(o.root + "/" + r);
        for (int threads : {1, 4}) {
            o.threads = threads;
            treewalk::Stats stats;
            const auto files = treewalk::run(o, {}, &stats);
            EXPECT_EQ(paths(files, t.root), c.expected) << c.name << " threads " << threads;
            EXPECT_FALSE(stats.stopped);
            EXPECT_EQ(stats.matched, c.expected.size()) << c.name;
        }
    }
    // Sizes and change times come from the file itself.
    treewalk::Options o;
    o.root = QFile::encodeName(t.root + "/a").toStdString();
    const auto files = treewalk::run(o);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].size, 6000);
    EXPECT_EQ(files[0].mtimeNs, 2000LL * 1000000000LL);
}

// What a plain recursive walk that follows no link and stays on one file system finds.
struct ReferenceWalk {
    uint64_t directories = 0, files = 0, bytes = 0;
    std::map<std::string, struct stat> regular; // by path
};

ReferenceWalk* g_reference = nullptr;

int visit(const char* path, const struct stat* st, int flag, FTW*)
{
    if (flag == FTW_D)
        ++g_reference->directories;
    else if (flag == FTW_F && S_ISREG(st->st_mode)) {
        ++g_reference->files;
        g_reference->bytes += uint64_t(st->st_size);
        g_reference->regular[path] = *st;
    }
    return 0;
}

ReferenceWalk referenceWalk(const std::string& root)
{
    ReferenceWalk r;
    g_reference = &r;
    ::nftw(root.c_str(), visit, 32, FTW_PHYS | FTW_MOUNT);
    g_reference = nullptr;
    return r;
}

using FileKey = std::tuple<std::string, int64_t, uint64_t, uint64_t, int64_t>; // path, size, device, inode, mtime

TEST(TreeWalk, TotalsAndFilesOfGeneratedTreesEqualAPlainWalksWithAnyThreads)
{
    for (const sz::test::TreeShape& shape : {sz::test::TreeShape{12, 150, 1}, sz::test::TreeShape{100, 2000, 2}}) {
        QTemporaryDir tmp;
        const sz::test::GeneratedTree tree(tmp.path() + QStringLiteral("/tree"), shape);
        const std::string root = QFile::encodeName(tree.root()).toStdString();
        const ReferenceWalk ref = referenceWalk(root);
        ASSERT_GT(ref.files, uint64_t(shape.files) / 2);
        std::set<FileKey> expected;
        for (const auto& [path, st] : ref.regular)
            expected.insert({path, int64_t(st.st_size), uint64_t(st.st_dev), uint64_t(st.st_ino),
                int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec});
        for (int threads : {1, 4, 0}) {
            const std::string what = "files " + std::to_string(shape.files) + " threads " + std::to_string(threads);
            treewalk::Options o;
            o.root = root;
            o.threads = threads;
            o.collect = false;
            treewalk::Stats counted;
            EXPECT_TRUE(treewalk::run(o, {}, &counted).empty()) << what;
            EXPECT_EQ(counted.directories, ref.directories) << what;
            EXPECT_EQ(counted.files, ref.files) << what;
            EXPECT_EQ(counted.bytes, ref.bytes) << what;
            EXPECT_EQ(counted.matched, ref.files) << what;
            EXPECT_EQ(counted.unreadable, 0u) << what;

            o.collect = true;
            std::set<FileKey> found;
            for (const treewalk::File& f : treewalk::run(o))
                found.insert({f.path, f.size, f.device, f.inode, f.mtimeNs});
            EXPECT_EQ(found, expected) << what;

            treewalk::Listing listing;
            treewalk::Stats listed;
            treewalk::list(o, listing, {}, &listed);
            EXPECT_EQ(listed.files, ref.files) << what;
            EXPECT_EQ(listed.bytes, ref.bytes) << what;
            EXPECT_EQ(listing.fileCount(), ref.files) << what;
            std::set<FileKey> inListing;
            for (const treewalk::Folder* folder : listing.folders)
                for (const treewalk::Entry& e : folder->files)
                    inListing.insert({listing.path(*folder, e), e.size, listing.devices.at(e.device), e.inode, e.mtimeNs});
            EXPECT_EQ(inListing, expected) << what;
        }
    }
}

TEST(TreeWalk, ListingPlacesFoldersInTreeOrderAndKeepsRootsApart)
{
    QTemporaryDir tmp;
    const QString a = tmp.path() + "/A", b = tmp.path() + "/B";
    for (const char* rel : {"x/file.bin", "x/y/file.JPG", "x y/file.bin", "x-y/file.tar.GZ", "x/y/z/file.bin", "file.iso", "x/.hidden/f"})
        writeFile(a + "/" + rel, 10);
    writeFile(b + "/other.bin", 20);
    ASSERT_EQ(::link(QFile::encodeName(a + "/x/file.bin").constData(), QFile::encodeName(a + "/x/second.bin").constData()), 0);

    treewalk::Listing listing;
    for (const QString& root : {a, b}) {
        treewalk::Options o;
        o.root = QFile::encodeName(root).toStdString();
        o.skipExtensions = {"jpg", "gz"};
        o.threads = 3;
        treewalk::Stats stats;
        treewalk::list(o, listing, {}, &stats);
        if (root == a) {
            EXPECT_EQ(stats.files, 8u);
            EXPECT_EQ(stats.matched, 6u); // the .JPG and the .tar.GZ are left out
        }
    }
    ASSERT_EQ(listing.roots.size(), 2u);
    EXPECT_EQ(listing.roots[1], QFile::encodeName(b).toStdString());
    // A folder before the folders below it, siblings by name; the second root after the first.
    std::vector<std::string> order;
    for (const treewalk::Folder* f : listing.folders)
        order.push_back(std::to_string(f->root) + ":" + std::string(f->rel));
    EXPECT_EQ(order, (std::vector<std::string>{"0:", "0:x", "0:x/.hidden", "0:x/y/z", "0:x y", "1:"}));
    std::map<std::string, bool> linked;
    for (const treewalk::Folder* f : listing.folders)
        for (const treewalk::Entry& e : f->files)
            linked[listing.path(*f, e)] = e.linked;
    EXPECT_TRUE(linked.at(QFile::encodeName(a + "/x/second.bin").toStdString()));
    EXPECT_TRUE(linked.at(QFile::encodeName(a + "/x/file.bin").toStdString()));
    EXPECT_FALSE(linked.at(QFile::encodeName(a + "/file.iso").toStdString()));
    EXPECT_EQ(listing.fileCount(), 7u); // six of the first root, one of the second
}

TEST(TreeWalk, RefusesARootThatIsALinkOrMissing)
{
    Tree t;
    for (const QString& root : {t.root + "/outside", t.root + "/missing", QStringLiteral("relative")}) {
        treewalk::Options o;
        o.root = QFile::encodeName(root).toStdString();
        treewalk::Stats stats;
        EXPECT_TRUE(treewalk::run(o, {}, &stats).empty()) << root.toStdString();
        EXPECT_EQ(stats.unreadable, 1u);
        EXPECT_EQ(stats.firstUnreadable, o.root);
    }
}

TEST(TreeWalk, AStoppedWalkReturnsWhatItFoundInOrder)
{
    Tree t;
    for (int i = 0; i < 200; ++i)
        writeFile(t.root + QStringLiteral("/many/d%1/f.bin").arg(i), 100);
    treewalk::Options o;
    o.root = QFile::encodeName(t.root).toStdString();
    const auto all = treewalk::run(o);
    std::stop_source stop;
    stop.request_stop();
    treewalk::Stats stats;
    const auto part = treewalk::run(o, stop.get_token(), &stats);
    EXPECT_TRUE(stats.stopped);
    EXPECT_LT(part.size(), all.size());
    EXPECT_TRUE(std::is_sorted(part.begin(), part.end(), [](auto& a, auto& b) { return a.path < b.path; }));
}

// Mount points are not entered, nor is a file bind-mounted from elsewhere listed. Needs a mount
// namespace of its own, so it runs in a child process and is skipped without the right to make one.
TEST(TreeWalk, StaysOnOneFileSystem)
{
    Tree t;
    writeFile(t.root + "/mnt/hidden.bin", 9000);
    writeFile(t.root + "/bound.bin", 10);
    const QByteArray root = QFile::encodeName(t.root);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(77);
        if (::mount("tmpfs", (root + "/mnt").constData(), "tmpfs", 0, nullptr) != 0)
            ::_exit(77);
        ::close(::open((root + "/mnt/inside.bin").constData(), O_CREAT | O_WRONLY, 0600));
        if (::truncate((root + "/mnt/inside.bin").constData(), 9000) != 0)
            ::_exit(3);
        if (::mount((root + "/exact.iso").constData(), (root + "/bound.bin").constData(), nullptr, MS_BIND, nullptr) != 0)
            ::_exit(77);
        treewalk::Options o;
        o.root = root.toStdString();
        treewalk::Stats stats;
        const auto files = treewalk::run(o, {}, &stats);
        for (const auto& f : files)
            if (f.path.find("/mnt/") != std::string::npos || f.path.find("bound.bin") != std::string::npos)
                ::_exit(1);
        ::_exit(stats.mountsSkipped == 1 && !files.empty() ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(MetadataQuery, DeliversOnTheMainThreadAfterStartAndKeepsPartialResultsAfterStop)
{
    Tree t;
    auto query = makeMetadataQuery();
    QSignalSpy finished(query.get(), &MetadataQuery::didFinishGathering);
    MetadataQuery::Request r;
    r.scope = t.root;
    r.minSizeBytes = 4096;
    r.skipFolderNames = {QStringLiteral("Library")};
    r.skipFolders = {t.root + "/skip"};
    r.changedBefore = QDateTime::fromSecsSinceEpoch(2500, Qt::UTC);
    ASSERT_TRUE(query->start(r));
    EXPECT_FALSE(query->start(r)); // one gathering at a time
    // However fast the walk, the signal waits for the event loop.
    ::usleep(100000);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(query->isGathering());
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(query->isGathering());
    QStringList names;
    for (const MetadataItem& i : query->results()) {
        names << i.name;
        EXPECT_TRUE(i.contentChangeDate.has_value());
    }
    EXPECT_EQ(names, (QStringList{"big.mov", "big.bin", "é ü.bin"}));
    EXPECT_EQ(query->results().at(0).path, t.root + "/a/big.mov");
    EXPECT_EQ(query->results().at(0).sizeBytes, 6000);
    EXPECT_EQ(*query->results().at(0).contentChangeDate, QDateTime::fromSecsSinceEpoch(2000, Qt::UTC));

    // Stopped at once: no signal follows, and what was found stays readable.
    auto second = makeMetadataQuery();
    QSignalSpy secondFinished(second.get(), &MetadataQuery::didFinishGathering);
    ASSERT_TRUE(second->start(r));
    second->stop();
    EXPECT_FALSE(second->isGathering());
    const qsizetype partial = second->results().size();
    EXPECT_LE(partial, 3);
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 300)
        QCoreApplication::processEvents();
    EXPECT_EQ(secondFinished.count(), 0);
    EXPECT_EQ(second->results().size(), partial);
}

} // namespace
