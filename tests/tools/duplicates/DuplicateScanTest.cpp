// The staged search on real trees: the size floor, the ignore list, fast against precise keys,
// hard links, links, packages, copies that differ only at their start, end or middle, and the
// groups against a whole-file SHA-256 comparison of every file.
#include "tools/duplicates/DuplicateScan.h"

#include "support/GeneratedTree.h"
#include "support/TreeBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <map>
#include <set>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace sz::duplicates;
using sz::test::makeLink;
using sz::test::writeFile;

namespace {

QByteArray content(qint64 size, quint32 seed)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator g(seed);
    for (qint64 i = 0; i < size; ++i)
        b[i] = char(g.generate() & 0xff);
    return b;
}

struct Tree {
    QTemporaryDir tmp;
    QString root() const { return tmp.path(); }
    QString put(const QString& rel, const QByteArray& data)
    {
        const QString p = root() + QLatin1Char('/') + rel;
        writeFile(p, data);
        return p;
    }
    ScanOptions options(Method m, int64_t minSize = kMinimumFileSize) const
    {
        ScanOptions o;
        o.roots = {QFile::encodeName(root()).toStdString()};
        o.method = m;
        o.minSize = minSize;
        o.threads = 3;
        return o;
    }
};

// Each group as its sorted root-relative paths; the groups sorted.
std::set<std::set<std::string>> shape(const std::vector<FoundGroup>& groups, const QString& root)
{
    std::set<std::set<std::string>> out;
    const std::string prefix = QFile::encodeName(root).toStdString() + "/";
    for (const FoundGroup& g : groups) {
        std::set<std::string> s;
        for (const FoundFile& f : g.files)
            s.insert(f.path.substr(prefix.size()));
        out.insert(s);
    }
    return out;
}

constexpr qint64 MiB = 1048576;

// Every regular file below a root, without following a link: (device, inode) -> (size, a path).
std::map<std::pair<uint64_t, uint64_t>, std::pair<int64_t, std::string>>* g_inodes = nullptr;

int visit(const char* path, const struct stat* st, int flag, FTW*)
{
    if (flag == FTW_F && S_ISREG(st->st_mode))
        g_inodes->emplace(std::pair{uint64_t(st->st_dev), uint64_t(st->st_ino)}, std::pair{int64_t(st->st_size), std::string(path)});
    return 0;
}

using InodeGroups = std::set<std::set<std::pair<uint64_t, uint64_t>>>;

// The groups by the plainest means: the SHA-256 of every non-empty file, each inode once.
InodeGroups referenceGroups(const QString& root)
{
    std::map<std::pair<uint64_t, uint64_t>, std::pair<int64_t, std::string>> inodes;
    g_inodes = &inodes;
    ::nftw(QFile::encodeName(root).constData(), visit, 32, FTW_PHYS | FTW_MOUNT);
    g_inodes = nullptr;
    std::map<std::string, std::set<std::pair<uint64_t, uint64_t>>> byContent;
    for (const auto& [inode, file] : inodes)
        if (file.first > 0)
            byContent[std::to_string(file.first) + ":" + *sha256Hex(file.second)].insert(inode);
    InodeGroups out;
    for (const auto& [key, members] : byContent)
        if (members.size() >= 2)
            out.insert(members);
    return out;
}

} // namespace

TEST(DuplicateScan, DigestOfKnownText)
{
    QTemporaryDir tmp;
    const QString p = tmp.path() + "/abc";
    writeFile(p, "abc");
    EXPECT_EQ(sha256Hex(QFile::encodeName(p).toStdString()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_FALSE(sha256Hex(QFile::encodeName(tmp.path() + "/missing").toStdString()));
    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(sha256Hex(QFile::encodeName(p).toStdString(), stop.get_token()));
}

// Two files compared before a copy is removed: equal only when every byte is, and a reading that
// could not end proves nothing either way.
TEST(DuplicateScan, ContentComparisonEndsAtTheFirstDifference)
{
    QTemporaryDir tmp;
    const QByteArray base = content(3 * kHashReadSize + 777, 7);
    auto changedAt = [&](qint64 at) {
        QByteArray b = base;
        b[at] = char(b[at] ^ 0x55);
        return b;
    };
    const QString kept = tmp.path() + "/kept";
    writeFile(kept, base);
    makeLink(kept, tmp.path() + "/link");
    const struct {
        const char* name;
        QByteArray other; // empty: the path as it is (missing, a link)
        ContentComparison expected;
    } cases[] = {
        {"same", base, ContentComparison::same},
        {"first byte", changedAt(0), ContentComparison::differs},
        {"last byte", changedAt(base.size() - 1), ContentComparison::differs},
        {"the middle", changedAt(2 * kHashReadSize + 5), ContentComparison::differs},
        {"one byte longer", base + 'x', ContentComparison::differs},
        {"missing", {}, ContentComparison::unreadable},
        {"link", {}, ContentComparison::unreadable},
    };
    for (const auto& c : cases) {
        const QString other = tmp.path() + "/" + c.name;
        if (!c.other.isEmpty())
            writeFile(other, c.other);
        EXPECT_EQ(compareContent(QFile::encodeName(kept).toStdString(), QFile::encodeName(other).toStdString()), c.expected) << c.name;
    }
    const QString empty = tmp.path() + "/empty", alsoEmpty = tmp.path() + "/also-empty";
    writeFile(empty, {});
    writeFile(alsoEmpty, {});
    EXPECT_EQ(compareContent(QFile::encodeName(empty).toStdString(), QFile::encodeName(alsoEmpty).toStdString()), ContentComparison::same);
    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(compareContent(QFile::encodeName(kept).toStdString(), QFile::encodeName(kept).toStdString(), stop.get_token()),
        ContentComparison::unreadable);
}

TEST(DuplicateScan, SizeFloorIsOneMebibyte)
{
    Tree t;
    const QByteArray big = content(MiB, 1), small = content(MiB - 1, 2);
    t.put("a", big);
    t.put("b", big);
    t.put("c", small);
    t.put("d", small);
    EXPECT_EQ(shape(findDuplicates(t.options(Method::precise)), t.root()), (std::set<std::set<std::string>>{{"a", "b"}}));
}

TEST(DuplicateScan, FastGroupsByNameAndPreciseByContent)
{
    Tree t;
    t.put("Downloads/a.bin", content(2 * MiB, 1));
    t.put("Desktop/a.bin", content(2 * MiB, 2)); // same name and size, other content
    const QByteArray same = content(3 * MiB, 3);
    t.put("Downloads/one.iso", same);
    t.put("Documents/two.iso", same); // same content, other names
    const auto fast = findDuplicates(t.options(Method::fast));
    EXPECT_EQ(shape(fast, t.root()), (std::set<std::set<std::string>>{{"Desktop/a.bin", "Downloads/a.bin"}}));
    ASSERT_EQ(fast.size(), 1u);
    EXPECT_EQ(fast[0].key, "2097152_a.bin");
    const auto precise = findDuplicates(t.options(Method::precise));
    EXPECT_EQ(shape(precise, t.root()), (std::set<std::set<std::string>>{{"Documents/two.iso", "Downloads/one.iso"}}));
    ASSERT_EQ(precise.size(), 1u);
    EXPECT_EQ(precise[0].key, *sha256Hex(QFile::encodeName(t.root() + "/Downloads/one.iso").toStdString()));

    ScanOptions o = t.options(Method::precise);
    o.ignoredExtensions = {"iso"};
    EXPECT_TRUE(findDuplicates(o).empty());
}

TEST(DuplicateScan, HardLinksAreOneFileAndLinksAreNoMembers)
{
    Tree t;
    const QByteArray data = content(MiB + 7, 4);
    const QString a = t.put("a.bin", data);
    t.put("copy/a.bin", data);
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(t.root() + "/hard.bin").constData()), 0);
    makeLink(a, t.root() + "/link.bin");
    // Names of one inode only: no group.
    const QString lone = t.put("lone.bin", content(MiB + 9, 5));
    ASSERT_EQ(::link(QFile::encodeName(lone).constData(), QFile::encodeName(t.root() + "/lone2.bin").constData()), 0);

    for (Method m : {Method::fast, Method::precise}) {
        const auto groups = findDuplicates(t.options(m));
        ASSERT_EQ(groups.size(), 1u) << int(m);
        ASSERT_EQ(groups[0].files.size(), 2u) << int(m);
        // The first name in path order stands for the inode.
        EXPECT_EQ(shape(groups, t.root()), (std::set<std::set<std::string>>{{"a.bin", "copy/a.bin"}})) << int(m);
    }
}

// Fault: the walk never entered folders such as Tool.app or a photo library, so a copy inside one
// was in no group. Packages and hidden folders are walked like any other folder.
TEST(DuplicateScan, PackagesAndHiddenFoldersAreWalked)
{
    Tree t;
    const QByteArray data = content(MiB, 6);
    t.put("Downloads/x.bin", data);
    t.put("Downloads/Tool.app/Contents/x.bin", data);
    t.put("Pictures/Photos Library.photoslibrary/originals/x.bin", data);
    t.put("Music/Old.MusicLibrary/x.bin", data);
    t.put("Documents/.cache/x.bin", data);
    EXPECT_EQ(shape(findDuplicates(t.options(Method::precise)), t.root()),
        (std::set<std::set<std::string>>{{"Documents/.cache/x.bin", "Downloads/Tool.app/Contents/x.bin", "Downloads/x.bin",
            "Music/Old.MusicLibrary/x.bin", "Pictures/Photos Library.photoslibrary/originals/x.bin"}}));
}

TEST(DuplicateScan, CopiesThatDifferAtTheStartEndOrMiddleAreNoGroup)
{
    Tree t;
    const QByteArray base = content(MiB + 4096, 7);
    auto patched = [&](qint64 at) {
        QByteArray b = base;
        b[at] = char(b[at] ^ 0x5a);
        return b;
    };
    t.put("base", base);
    t.put("same", base);
    t.put("start", patched(0));
    t.put("end", patched(base.size() - 1));
    t.put("middle", patched(base.size() / 2));
    t.put("middle2", patched(base.size() / 2)); // equal to "middle"
    EXPECT_EQ(shape(findDuplicates(t.options(Method::precise)), t.root()),
        (std::set<std::set<std::string>>{{"base", "same"}, {"middle", "middle2"}}));
}

TEST(DuplicateScan, GroupsAreThoseOfAWholeFileDigest)
{
    // Small files around the block edges, many sharing sizes and some sharing contents.
    Tree t;
    QRandomGenerator g(99);
    const qint64 sizes[] = {1, 2, 511, 512, 513, 1000, 1023, 1024, 1025, 1536, 4095, 4096, 4097, 8192, 8193, 65536, 65537, 70000};
    int n = 0;
    for (qint64 size : sizes) {
        const QByteArray shared = content(size, quint32(size));
        for (int k = 0; k < 5; ++k) {
            QByteArray b = g.bounded(2) ? shared : content(size, quint32(1000 + n));
            if (size > 1 && g.bounded(3) == 0)
                b[size - 1] = char(b[size - 1] + 1); // an end-only change
            t.put(QStringLiteral("d%1/f%2").arg(n % 4).arg(n), b);
            ++n;
        }
    }
    t.put("empty1", {});
    t.put("empty2", {});
    std::map<std::string, std::set<std::string>> byDigest;
    const std::string prefix = QFile::encodeName(t.root()).toStdString() + "/";
    for (int d = 0; d < 4; ++d)
        for (const QString& f : QDir(t.root() + QStringLiteral("/d%1").arg(d)).entryList(QDir::Files)) {
            const QString rel = QStringLiteral("d%1/").arg(d) + f;
            const qint64 size = QFileInfo(t.root() + "/" + rel).size();
            byDigest[std::to_string(size) + ":" + *sha256Hex(prefix + rel.toStdString())].insert(rel.toStdString());
        }
    std::set<std::set<std::string>> expected;
    for (const auto& [key, paths] : byDigest)
        if (paths.size() >= 2)
            expected.insert(paths);
    ASSERT_FALSE(expected.empty());
    const auto found = findDuplicates(t.options(Method::precise, 1));
    EXPECT_EQ(shape(found, t.root()), expected);
    for (const FoundGroup& group : found)
        EXPECT_EQ(group.key, *sha256Hex(group.files.front().path));
}

TEST(DuplicateScan, RootsInOrderAndAStopGivesNothing)
{
    Tree t;
    const QByteArray data = content(MiB, 8);
    t.put("B/x", data);
    t.put("A/x", data);
    ScanOptions o = t.options(Method::precise);
    o.roots = {QFile::encodeName(t.root() + "/B").toStdString(), QFile::encodeName(t.root() + "/missing").toStdString(),
        QFile::encodeName(t.root() + "/A").toStdString()};
    ScanStats stats;
    const auto groups = findDuplicates(o, {}, {}, &stats);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].files[0].root, 0);
    EXPECT_EQ(groups[0].files[1].root, 2);
    EXPECT_EQ(stats.unreadableFolders, 0u); // a missing folder is not an unreadable one

    std::stop_source stop;
    stop.request_stop();
    EXPECT_TRUE(findDuplicates(o, stop.get_token(), {}, &stats).empty());
    EXPECT_TRUE(stats.stopped);
}

// Generated trees of a few hundred and a few thousand files, with copies that differ only at
// their start, middle or end, hard links and links: the groups are exactly those of a whole-file
// digest of every inode, with any number of threads, and each path named is the inode it stands for.
TEST(DuplicateScan, GeneratedTreesGroupAsAWholeFileDigestOfEveryInode)
{
    for (const sz::test::TreeShape& shape : {sz::test::TreeShape{10, 300, 11}, sz::test::TreeShape{60, 2000, 12}}) {
        QTemporaryDir tmp;
        const sz::test::GeneratedTree tree(tmp.path() + QStringLiteral("/tree"), shape);
        const InodeGroups expected = referenceGroups(tree.root());
        ASSERT_GT(expected.size(), size_t(shape.files) / 50) << shape.files;
        std::vector<FoundGroup> first;
        for (int threads : {1, 3, 0}) {
            const std::string what = "files " + std::to_string(shape.files) + " threads " + std::to_string(threads);
            ScanOptions o;
            o.roots = {QFile::encodeName(tree.root()).toStdString()};
            o.minSize = 1;
            o.threads = threads;
            ScanStats stats;
            const std::vector<FoundGroup> found = findDuplicates(o, {}, {}, &stats);
            InodeGroups got;
            for (const FoundGroup& g : found) {
                std::set<std::pair<uint64_t, uint64_t>> members;
                for (const FoundFile& f : g.files) {
                    struct stat st {};
                    ASSERT_EQ(::lstat(f.path.c_str(), &st), 0) << f.path;
                    EXPECT_EQ(std::pair(uint64_t(st.st_dev), uint64_t(st.st_ino)), std::pair(f.device, f.inode)) << f.path;
                    EXPECT_EQ(int64_t(st.st_size), g.size) << f.path;
                    members.insert({f.device, f.inode});
                }
                EXPECT_EQ(members.size(), g.files.size()) << what; // each inode once
                EXPECT_EQ(g.key, *sha256Hex(g.files.front().path)) << what;
                got.insert(members);
            }
            EXPECT_EQ(got, expected) << what;
            EXPECT_FALSE(stats.stopped);
            // The same groups in the same order, whatever the threads.
            if (threads == 1)
                first = found;
            ASSERT_EQ(found.size(), first.size()) << what;
            for (size_t i = 0; i < found.size(); ++i) {
                EXPECT_EQ(found[i].key, first[i].key) << what;
                ASSERT_EQ(found[i].files.size(), first[i].files.size()) << what;
                for (size_t k = 0; k < found[i].files.size(); ++k)
                    EXPECT_EQ(found[i].files[k].path, first[i].files[k].path) << what;
            }
        }
    }
}
