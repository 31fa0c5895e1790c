// The duplicate stage on small files: what the fingerprint reads, when precise comparison
// splits or drops a group, the location key, and the keep order.
#include "tools/shares/ShareDuplicates.h"

#include "ShareFixture.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace sz;
using namespace sz::shares;

namespace {

// Writes small patterned files into a temporary folder, describes them as scanner items grouped by
// size, and runs the duplicate stage over these groups. The tests check which files end up
// together, which drop out and which one is marked to keep. Contents are built so that two files
// differ only where one of the comparisons looks.
QByteArray bytes(qint64 size, char seed)
{
    QByteArray b(size, seed);
    // Each 1000th byte holds its own value, so a read from the wrong offset gives another hash.
    // With the seed 'a', byte 3000 is 'd'; large offsets wrap around.
    for (qint64 i = 0; i < size; i += 1000)
        b[i] = char(seed + i / 1000);
    return b;
}

struct Dups : ::testing::Test {
    QTemporaryDir tmp;
    // Keyed by size, as the stage expects its input. A run leaves the groups in place, so a test
    // can call run() repeatedly over the same files.
    QHash<qint64, QList<NetworkFileItem>> buckets;

    // The date goes only into the item; the file on disk keeps its own. The returned copy carries
    // the candidate's id and path for later checks.
    NetworkFileItem add(const QString& rel, const QByteArray& data, std::optional<qint64> mtime = 1)
    {
        const QString p = tmp.path() + QLatin1Char('/') + rel;
        test::writeFile(p, data);
        NetworkFileItem i = makeItem(p, data.size(), NetworkFileCategory::duplicates, QStringLiteral("x"), mtime);
        buckets[i.sizeBytes].append(i);
        return i;
    }
    QList<NetworkFileItem> run(NetworkScannerPreferences::DuplicateComparison c, bool separate = false)
    {
        DuplicateStageOptions o;
        o.comparison = c;
        o.separateByPathAndExtension = separate;
        o.threads = 2;
        return findNetworkDuplicates(buckets, o);
    }
    // Reads the group id unchecked, so each item passed in must belong to a group.
    static QSet<QUuid> groupIds(const QList<NetworkFileItem>& items)
    {
        QSet<QUuid> s;
        for (const NetworkFileItem& i : items)
            s.insert(*i.duplicateGroupID);
        return s;
    }
};

constexpr auto fast = NetworkScannerPreferences::DuplicateComparison::fast;
constexpr auto precise = NetworkScannerPreferences::DuplicateComparison::precise;

} // namespace

TEST_F(Dups, TheFingerprintReadsTheFirstAndLast64KiB)
{
    for (qint64 size : {qint64(65536), qint64(65537), qint64(200000)}) {
        const QByteArray data = bytes(size, 'a');
        const QString p = tmp.path() + QStringLiteral("/f") + QString::number(size);
        test::writeFile(p, data);
        const qint64 n = std::min<qint64>(size, 65536);
        // Up to 65536 bytes the whole file is hashed twice. At 65537 the two parts overlap in all
        // but one byte each, and at 200000 the second part starts at 134464.
        const QByteArray fed = data.left(n) + (size <= 65536 ? data.left(n) : data.mid(size - 65536, n));
        EXPECT_EQ(networkFastHash(p, size), QString::fromLatin1(QCryptographicHash::hash(fed, QCryptographicHash::Sha256).toHex())) << size;
    }
    EXPECT_FALSE(networkFastHash(tmp.path() + QStringLiteral("/missing"), 10));
    test::makeLink(tmp.path() + QStringLiteral("/f65536"), tmp.path() + QStringLiteral("/link"));
    EXPECT_FALSE(networkFastHash(tmp.path() + QStringLiteral("/link"), 65536)); // a link is never followed
    EXPECT_EQ(networkPreciseHash(tmp.path() + QStringLiteral("/missing")), QStringLiteral("unreadable"));
}

TEST_F(Dups, DifferentMiddlesGroupOnlyInFastComparison)
{
    QByteArray a = bytes(300000, 'm');
    QByteArray b = a;
    // Byte 150000 lies between the first part, which ends at 65536, and the last, which starts at
    // 234464, so the fingerprint cannot see the change.
    b[150000] = 'Z';
    add(QStringLiteral("a.bin"), a);
    add(QStringLiteral("b.bin"), b);
    add(QStringLiteral("lonely.bin"), bytes(300001, 'm')); // a size met once is never grouped
    const QList<NetworkFileItem> f = run(fast);
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(groupIds(f).size(), 1);
    // Full hashes leave each file alone, and a group of one is dropped.
    EXPECT_TRUE(run(precise).isEmpty());
}

TEST_F(Dups, PreciseComparisonSplitsAndDropsUnreadableMembers)
{
    // Four files with one size and one fingerprint: A1/A2 share a middle, B1/B2 another.
    QByteArray a = bytes(300000, 'q');
    QByteArray b = a;
    b[150000] = 'B';
    const NetworkFileItem a1 = add(QStringLiteral("A1"), a), a2 = add(QStringLiteral("A2"), a);
    add(QStringLiteral("B1"), b);
    add(QStringLiteral("B2"), b);
    QList<NetworkFileItem> p = run(precise);
    ASSERT_EQ(p.size(), 4);
    EXPECT_EQ(groupIds(p).size(), 2);
    int keeps = 0;
    for (const NetworkFileItem& i : p) {
        keeps += i.isRecommendedKeep;
        EXPECT_NE(i.id, a1.id); // new ids, not the candidates'
        EXPECT_EQ(i.category, NetworkFileCategory::duplicates);
    }
    // One keep in each of the two groups.
    EXPECT_EQ(keeps, 2);

    // A2 unreadable: A1 is left alone and forms no group; B1/B2 still do.
    ::chmod(QFile::encodeName(a2.path).constData(), 0);
    // As root, the reads run under another file-system user (the hashing threads inherit it),
    // so the mode counts.
    const bool root = ::geteuid() == 0;
    // The temporary folder is private to its owner, so it is opened up first; otherwise the other
    // user could not reach B1 and B2 either.
    if (root) {
        ::chmod(QFile::encodeName(tmp.path()).constData(), 0755);
        ::chmod(QFile::encodeName(a2.path).constData(), 0);
        ::setfsuid(65534);
    }
    p = run(precise);
    // Restored before the assertion, which would return early and leave this thread running as the
    // other user.
    if (root)
        ::setfsuid(0);
    ASSERT_EQ(p.size(), 2);
    for (const NetworkFileItem& i : p)
        EXPECT_TRUE(i.name.startsWith(QLatin1Char('B')));
}

TEST_F(Dups, TheLocationKeySeparatesByTwoFoldersAndExtension)
{
    // The key is the last two folders and the extension, in lower case. With a single folder its
    // leading slash stays, and a missing extension leaves nothing after the bar.
    EXPECT_EQ(networkDuplicateLocationKey(QStringLiteral("/Volumes/Share/Photos/2020/IMG_1.JPG")), QStringLiteral("photos/2020|jpg"));
    EXPECT_EQ(networkDuplicateLocationKey(QStringLiteral("/a/noext")), QStringLiteral("/a|"));
    const QByteArray d = bytes(2000000, 'k');
    add(QStringLiteral("S1/Work/Photos/a.jpg"), d);
    add(QStringLiteral("S2/work/photos/b.JPG"), d);
    // The keys "a/docs|jpg" and "b/docs|jpg" differ in the upper folder, so each of these two
    // files is alone under its key and drops out.
    add(QStringLiteral("S1/A/Docs/c.jpg"), d);
    add(QStringLiteral("S1/B/Docs/e.jpg"), d);
    EXPECT_EQ(groupIds(run(fast, false)).size(), 1);
    const QList<NetworkFileItem> separated = run(fast, true);
    ASSERT_EQ(separated.size(), 2); // only the two Photos files share a key
    for (const NetworkFileItem& i : separated)
        EXPECT_TRUE(i.path.contains(QLatin1String("hotos/")));
}

TEST_F(Dups, TheNewestIsKeptThenThePathDecides)
{
    const QByteArray d = bytes(2000000, 'n');
    add(QStringLiteral("c.bin"), d, 5);
    add(QStringLiteral("B.bin"), d, 5);
    // By path this file would come first, but it is sorted last for want of a date. The other two
    // tie on date 5, and the path puts B.bin before c.bin.
    add(QStringLiteral("a.bin"), d, std::nullopt); // no date: never the keep while another has one
    QList<NetworkFileItem> g = run(fast);
    ASSERT_EQ(g.size(), 3);
    EXPECT_EQ(g[0].name, QStringLiteral("B.bin"));
    EXPECT_TRUE(g[0].isRecommendedKeep);
    EXPECT_EQ(g[1].name, QStringLiteral("c.bin"));
    EXPECT_EQ(g[2].name, QStringLiteral("a.bin"));
    EXPECT_FALSE(g[1].isRecommendedKeep || g[2].isRecommendedKeep);
}
