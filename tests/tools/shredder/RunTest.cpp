/*
 * Runs the shredding engine on real files in a temporary folder, then compares the disk and the
 * returned RunResult with what is expected. A typical test builds a small tree, turns paths into
 * ShredItem values through the fixture, and starts a run with a ShredIo whose hooks are lambdas
 * that count calls, shorten writes or fail with a chosen errno. Examining comes before running,
 * and some tests change the disk between the two to see how a stale item is handled. The fixture's
 * observer accumulates over runs, so a test that reads it again after a second run resets it
 * first.
 */
#include "ShredFixture.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/xattr.h>

using namespace sz::shredder;
using sz::shredder::test::exists;
using sz::shredder::test::pathOfFd;
using sz::shredder::test::readAll;
using sz::shredder::test::ShredTest;

namespace {

// Reads the whole file back (through a descriptor of its own: the run's is write-only) and says
// whether every byte is `byte`.
bool allBytesAre(const QString& path, qint64 size, unsigned char byte)
{
    // A file that cannot be opened counts as a mismatch, so callers get false and not a separate
    // error.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Closes the descriptor on the early returns inside the loop as well as at the end.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    std::vector<unsigned char> buffer(1 << 20);
    qint64 offset = 0;
    while (offset < size) {
        const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), offset);
        // Zero means the file ended before `size`: a file that was cut short fails here just as a
        // read error does.
        if (n <= 0)
            return false;
        for (ssize_t i = 0; i < n; ++i)
            if (buffer[size_t(i)] != byte)
                return false;
        // pread may return less than the buffer holds, so the offset moves by what was really
        // read.
        offset += n;
    }
    // The last read can run past `size` when the file is longer; the offset then overshoots and
    // the answer is false.
    return offset == size;
}

// What one afterPass call reported, together with the result of reading the file back at that
// moment. The check has to happen inside the hook: the next pass overwrites the bytes, and after
// the last one the file is removed.
struct PassSeen {
    int pass;
    unsigned char byte;
    bool wholeFile;
};

// Builds the entry a run is expected to list for a system error, "path: reason". The reason comes
// from strerror, so the expectation follows the C library's own wording and not a text fixed here.
QString errorEntry(const QString& path, int err) { return path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err)); }

} // namespace

// Calls passByte directly, without a file. Seven passes cover the cycle of three twice and begin a
// third: passes 1, 4 and 7 give 0x00, passes 2 and 5 give 0xFF, passes 3 and 6 take a random byte.
TEST(ShredPasses, PatternRepeatsZeroOneRandom)
{
    // Passes 3 and 6 use 0x5A and 0xA5. The third value is a spare: it would turn up in the result
    // if another pass drew a byte too.
    std::vector<unsigned char> draws = {0x5A, 0xA5, 0x11};
    size_t next = 0;
    const auto random = [&](unsigned char* d, size_t n) {
        for (size_t i = 0; i < n; ++i)
            d[i] = draws[next++ % draws.size()];
    };
    std::vector<unsigned char> bytes;
    for (int p = 1; p <= 7; ++p)
        bytes.push_back(passByte(p, random));
    EXPECT_EQ(bytes, (std::vector<unsigned char>{0x00, 0xFF, 0x5A, 0x00, 0xFF, 0xA5, 0x00}));
    EXPECT_EQ(next, 2u); // one draw per random pass
}

// Follows a single pass from the first write to the removal, with the real system calls behind the
// hooks so that the disk can be checked as well as the calls.
TEST_F(ShredTest, OnePassWritesZerosInFourMebibyteChunksThenRemoves)
{
    // 10 MiB is no multiple of the 4 MiB chunk, so the last write is a partial one: 10485760 =
    // 4194304 + 4194304 + 2097152.
    const qint64 size = 10 * 1024 * 1024;
    const QString f = file("big.bin", QByteArray(size, 'x'));
    std::vector<size_t> writes;
    int syncs = 0;
    std::vector<PassSeen> seen;
    ShredIo io;
    io.pwrite = [&](int fd, const void* d, size_t n, off_t off) {
        writes.push_back(n);
        return ::pwrite(fd, d, n, off);
    };
    io.sync = [&](int fd) {
        ++syncs;
        return ::fdatasync(fd);
    };
    io.afterPass = [&](int, const QString& p, int pass, unsigned char byte) {
        EXPECT_EQ(p, f);
        seen.push_back({pass, byte, allBytesAre(p, size, byte)});
    };

    const RunResult r = run({item(f)}, 1, {}, io);

    EXPECT_EQ(writes, (std::vector<size_t>{4194304, 4194304, 2097152}));
    // One sync for the pass, not one for each of its three chunks.
    EXPECT_EQ(syncs, 1);
    ASSERT_EQ(seen.size(), 1u);
    // Pass 1 is the zero pass, so a run of one pass leaves zeros and draws no random byte.
    EXPECT_EQ(seen[0].byte, 0x00);
    EXPECT_TRUE(seen[0].wholeFile);
    EXPECT_FALSE(exists(f));
    EXPECT_TRUE(entries().isEmpty()); // nor its temporary name
    EXPECT_EQ(r.total, 1);
    EXPECT_EQ(r.destroyed, 1);
    EXPECT_EQ(r.bytesDestroyed, size);
    EXPECT_TRUE(r.failedItems.isEmpty());
    EXPECT_TRUE(r.keptItemIds.isEmpty());
    // Progress within the file: after every chunk.
    ASSERT_EQ(observer.progress.size(), 3u);
    // The last report has written equal to total; a progress bar that follows it ends full.
    EXPECT_EQ(observer.progress.back(), std::make_pair(size, size));
    // A file chosen by itself is announced by its bare name. Files found inside a chosen folder
    // are announced with their full path, as the folder test below expects.
    EXPECT_EQ(observer.started, QStringList{QStringLiteral("big.bin")});
    EXPECT_EQ(observer.finished, std::vector<int>{1});
}

// Combines the full pattern with a device that accepts little at a time. A writer that ignored the
// returned count would leave stretches of 'x' behind, and the read-back after the pass would find
// them.
TEST_F(ShredTest, SevenPassesWriteThePatternOverTheWholeFileEvenWithShortWrites)
{
    // One whole chunk and a small rest, so that short writes are resumed in a full chunk and in a
    // partial one.
    const qint64 size = kChunkBytes + 12345;
    const QString f = file("seven.bin", QByteArray(size, 'x'));
    // One value for pass 3 and one for pass 6. They differ, so reusing the first draw in pass 6
    // would be noticed.
    std::vector<unsigned char> draws = {0x5A, 0xA5};
    size_t next = 0;
    std::vector<PassSeen> seen;
    qint64 written = 0;
    ShredIo io;
    io.random = [&](unsigned char* d, size_t n) {
        for (size_t i = 0; i < n; ++i)
            d[i] = draws[next++ % draws.size()];
    };
    // The device takes at most 1000 bytes at a time.
    io.pwrite = [&](int fd, const void* d, size_t n, off_t off) {
        // Writes for real but returns the short count; the caller has to continue at off + w with
        // the remaining bytes.
        const ssize_t w = ::pwrite(fd, d, std::min<size_t>(n, 1000), off);
        written += w;
        return w;
    };
    io.afterPass = [&](int, const QString& p, int pass, unsigned char byte) { seen.push_back({pass, byte, allBytesAre(p, size, byte)}); };

    const RunResult r = run({item(f)}, 7, {}, io);

    EXPECT_EQ(observer.passes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    ASSERT_EQ(seen.size(), 7u);
    const unsigned char expected[] = {0x00, 0xFF, 0x5A, 0x00, 0xFF, 0xA5, 0x00};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(seen[size_t(i)].pass, i + 1);
        EXPECT_EQ(seen[size_t(i)].byte, expected[i]) << "pass " << i + 1;
        EXPECT_TRUE(seen[size_t(i)].wholeFile) << "pass " << i + 1;
    }
    // Exact equality shows that no pass skipped bytes or wrote some of them twice.
    EXPECT_EQ(written, size * 7);
    // The size counts once however many passes ran: kChunkBytes + 12345, not seven times that.
    EXPECT_EQ(r.bytesDestroyed, size);
    EXPECT_FALSE(exists(f));
}

// With no content there is nothing to overwrite, so the three passes asked for do not start, yet
// the item still counts as destroyed.
TEST_F(ShredTest, ZeroSizeFilesAndEmptyFoldersAreRemovedWithoutPasses)
{
    const QString empty = file("empty.txt", "");
    const RunResult r = run({item(empty)}, 3);
    EXPECT_TRUE(observer.passes.empty());
    EXPECT_FALSE(exists(empty));
    EXPECT_EQ(r.destroyed, 1);
    EXPECT_EQ(r.bytesDestroyed, 0);
    EXPECT_EQ(observer.finished, std::vector<int>{1});

    // A lone empty folder (with an empty folder inside): nothing to count, so one; removed whole.
    observer = {};
    const QString box = folder("box/inner");
    const RunResult f = run({item(path("box"))}, 3);
    // The observer hears a total of one before the removal, which keeps the total from being zero
    // for a folder without files.
    EXPECT_EQ(observer.totals, std::vector<int>{1});
    // The folder is counted and finished without being announced as a file.
    EXPECT_TRUE(observer.started.isEmpty());
    EXPECT_FALSE(exists(path("box")));
    EXPECT_EQ(f.total, 1);
    EXPECT_EQ(f.destroyed, 1);
    EXPECT_TRUE(f.failedItems.isEmpty());
    EXPECT_TRUE(f.keptItemIds.isEmpty());
}

TEST_F(ShredTest, FolderFilesAreShreddedOneByOneWithTheirFullPaths)
{
    file("docs/a.txt", "aaaa");
    file("docs/sub/b.txt", "bb");
    file("docs/sub/deeper/c.txt", "c");
    const ShredItem docs = item(path("docs"));
    // The size of a folder item is the sum of its files at the time it is examined: 4 + 2 + 1.
    EXPECT_EQ(docs.sizeBytes, 7);
    const RunResult r = run({docs}, 3);
    EXPECT_EQ(observer.totals, std::vector<int>{3});
    // The order in which a folder is walked is not part of what is tested, so the names are sorted
    // before comparing.
    QStringList started = observer.started;
    started.sort();
    EXPECT_EQ(started, (QStringList{path("docs/a.txt"), path("docs/sub/b.txt"), path("docs/sub/deeper/c.txt")}));
    EXPECT_FALSE(exists(path("docs")));
    EXPECT_EQ(r.total, 3);
    EXPECT_EQ(r.destroyed, 3);
    EXPECT_EQ(r.bytesDestroyed, 7);
    // The observer gets a running count of processed files, which goes on across subfolders.
    EXPECT_EQ(observer.finished, (std::vector<int>{1, 2, 3}));
}

// Makes the first write or the first sync fail, each with verification on and off, which gives
// four runs. The file has to survive each of them, since the next run examines the same path
// again.
TEST_F(ShredTest, InjectedFailuresKeepTheItemAndNameTheCause)
{
    const QString f = file("keep.txt", QByteArray(100, 'k'));
    struct Case {
        const char* what;
        // Compared with a count that is raised before the comparison, so 1 hits the very first
        // write and 0 never matches.
        int failingWrite; // 0: none
        bool failSync;
        int err;
    };
    const Case cases[] = {
        {"write", 1, false, EIO},
        {"sync", 0, true, ENOSPC},
    };
    for (const Case& c : cases) {
        for (bool verification : {true, false}) {
            int writes = 0;
            ShredIo io;
            io.pwrite = [&](int fd, const void* d, size_t n, off_t off) -> ssize_t {
                // errno is set right before returning -1, as a system call would do it: the reason
                // listed in the report is expected to come from this value.
                if (++writes == c.failingWrite) {
                    errno = c.err;
                    return -1;
                }
                return ::pwrite(fd, d, n, off);
            };
            io.sync = [&](int fd) {
                if (c.failSync) {
                    errno = c.err;
                    return -1;
                }
                return ::fdatasync(fd);
            };
            ShredderSettings settings;
            settings.postSimulationVerification = verification;
            const ShredItem it = item(f);
            const RunResult r = run({it}, 3, settings, io);
            EXPECT_TRUE(exists(f)) << c.what;
            // Content is compared in the write case alone. When the sync fails, the first pass has
            // already put its zeros into the file, so the name is still there but the old bytes
            // are not.
            if (c.failingWrite) {
                EXPECT_EQ(readAll(f), QByteArray(100, 'k')) << c.what; // nothing was written
            }
            EXPECT_EQ(r.failedItems, QStringList{errorEntry(f, c.err)}) << c.what;
            EXPECT_EQ(r.keptItemIds, QList<QUuid>{it.id}) << c.what;
            // The setting changes this number and nothing else: the file is listed as failed and
            // its item is kept either way.
            EXPECT_EQ(r.failedVerifications, verification ? 1 : 0) << c.what;
            EXPECT_EQ(r.destroyed, 0) << c.what;
            EXPECT_EQ(r.bytesDestroyed, 0) << c.what;
        }
    }
}

// Mixes two files that work, one whose write fails and a folder that is gone by the time of the
// run. Deriving destroyed as total minus failure entries would give 3 - 2 = 1, while two files
// were really destroyed.
TEST_F(ShredTest, TheReportCountsDestroyedFilesNotFailureEntries)
{
    const QString a = file("a.txt", "aa");
    const QString b = file("b.txt", "bbb");
    const QString c = file("c.txt", "c");
    ShredIo io;
    io.pwrite = [&](int fd, const void* d, size_t n, off_t off) -> ssize_t {
        // The fault is aimed at one file by the path its descriptor is open on, which works
        // because the file still has its own name while it is being overwritten.
        if (pathOfFd(fd) == b) {
            errno = EIO;
            return -1;
        }
        return ::pwrite(fd, d, n, off);
    };
    // The folder must exist while it is examined, as a missing path would give no item. It is
    // removed afterwards, so the run receives an item that points at nothing.
    const ShredItem gone = item(folder("vanishing"));
    QDir(path("vanishing")).removeRecursively();
    const RunResult r = run({item(a), item(b), item(c), gone}, 1, {}, io);
    EXPECT_EQ(r.total, 3);
    EXPECT_EQ(r.destroyed, 2); // an item-level failure (the vanished folder) is no file
    // "aa" and "c" make 2 + 1 bytes; the failed file adds nothing.
    EXPECT_EQ(r.bytesDestroyed, 3);
    ASSERT_EQ(r.failedItems.size(), 2);
    EXPECT_EQ(r.failedItems.at(0), errorEntry(b, EIO));
    // A vanished item is described by a localized message that holds its name, not by a strerror
    // text.
    EXPECT_EQ(r.failedItems.at(1),
        path("vanishing") + QStringLiteral(": ") + sz::format(sz::localized("shredder_warning_access_format"), QStringLiteral("vanishing")));
    // The file that failed and the folder that vanished both stay among the kept items.
    EXPECT_EQ(r.keptItemIds.size(), 2);
}

TEST_F(ShredTest, FailuresBelongToTheirItemEvenWhenNamesShareAPrefix)
{
    // "x" and "x: y" are two files; a failure of the second says nothing about the first.
    const QString x = file("x", "1");
    // The failure entry for this file starts with ".../x: ", exactly like an entry for "x" would.
    // Matching failures to items by comparing the start of the text would therefore blame the
    // first file too.
    const QString xy = file("x: y", "2");
    ShredIo io;
    io.pwrite = [&](int fd, const void* d, size_t n, off_t off) -> ssize_t {
        if (pathOfFd(fd) == xy) {
            errno = EIO;
            return -1;
        }
        return ::pwrite(fd, d, n, off);
    };
    const ShredItem first = item(x);
    const ShredItem second = item(xy);
    const RunResult r = run({first, second}, 1, {}, io);
    EXPECT_FALSE(exists(x));
    // The kept id has to come from the item whose file failed, not from the text of the entry.
    EXPECT_EQ(r.keptItemIds, QList<QUuid>{second.id});
    EXPECT_EQ(r.destroyed, 1);
}

// One file out of four cannot be written. The others are still shredded, and of the folders those
// on the path to the failed file remain.
TEST_F(ShredTest, AFolderWithAFailedFileStaysWithWhatIsLeft)
{
    file("box/a.txt", "aaaa");
    const QString bad = file("box/sub/bad.txt", "secret");
    file("box/sub/fine.txt", "ok");
    file("box/other/c.txt", "c");
    ShredIo io;
    io.pwrite = [&](int fd, const void* d, size_t n, off_t off) -> ssize_t {
        if (pathOfFd(fd) == bad) {
            errno = EIO;
            return -1;
        }
        return ::pwrite(fd, d, n, off);
    };
    const ShredItem box = item(path("box"));
    const RunResult r = run({box}, 1, {}, io);
    EXPECT_TRUE(exists(path("box")));
    EXPECT_EQ(entries("box"), QStringList{QStringLiteral("sub")}); // the clean subfolder went
    // The neighbour in the same subfolder is gone: a failure does not stop the files next to it.
    EXPECT_EQ(entries("box/sub"), QStringList{QStringLiteral("bad.txt")});
    EXPECT_EQ(readAll(bad), QByteArray("secret"));
    EXPECT_EQ(r.failedItems, QStringList{errorEntry(bad, EIO)});
    EXPECT_EQ(r.keptItemIds, QList<QUuid>{box.id});
    // a.txt, fine.txt and c.txt; the folders themselves are not counted.
    EXPECT_EQ(r.destroyed, 3);
}

// Puts links, a FIFO and a socket next to one plain file. The entries themselves have to go, while
// what the links point at stays unchanged.
TEST_F(ShredTest, NothingIsWrittenThroughLinksOrIntoSpecialFiles)
{
    const QString target = file("target.txt", "keep me");
    const QString other = file("elsewhere/other.txt", "keep me too");
    file("box/plain.txt", "bye");
    sz::test::makeLink(target, path("box/link-to-file"));
    // A link to a folder must be removed as a link. Descending into it would reach other.txt,
    // which nobody chose.
    sz::test::makeLink(path("elsewhere"), path("box/link-to-folder"));
    // A FIFO without a reader blocks a plain open for writing, so treating it like a file could
    // hang the run.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("box/fifo")).constData(), 0600), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray sockPath = QFile::encodeName(path("box/sock"));
    // sun_path is a small fixed array. The strict comparison leaves room for the closing zero
    // byte, which addr{} has already put there; a temporary path that is too long stops the test
    // before the copy.
    ASSERT_LT(size_t(sockPath.size()), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, sockPath.constData(), size_t(sockPath.size()));
    // Binding creates the entry box/sock in the file system, and the entry outlives the descriptor
    // that is closed next.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(sock);
    sz::test::makeLink(target, path("chosen-link"));

    // Collects the target of each write, so a write that went through a link would show up under
    // the path of the file behind it.
    std::vector<QString> opened;
    ShredIo io;
    io.pwrite = [&](int fd, const void* d, size_t n, off_t off) {
        opened.push_back(pathOfFd(fd));
        return ::pwrite(fd, d, n, off);
    };
    const ShredItem box = item(path("box"));
    const ShredItem link = item(path("chosen-link"));
    const RunResult r = run({box, link}, 3, {}, io);

    EXPECT_TRUE(r.failedItems.isEmpty()) << r.failedItems.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(exists(path("box")));
    EXPECT_FALSE(exists(path("chosen-link")));
    EXPECT_EQ(readAll(target), QByteArray("keep me"));
    EXPECT_EQ(readAll(other), QByteArray("keep me too"));
    for (const QString& p : opened)
        EXPECT_EQ(p, path("box/plain.txt"));
    EXPECT_EQ(r.total, 6); // the plain file, two links, the FIFO, the socket and the chosen link
    EXPECT_EQ(r.destroyed, 6);
    // The 3 bytes of "bye". Links, the FIFO and the socket count as destroyed entries but add no
    // bytes.
    EXPECT_EQ(r.bytesDestroyed, 3);
}

// Checks when attributes are removed and from what: before the first pass is over, from the file
// itself, and not from a file that a link leads to.
TEST_F(ShredTest, AttributesAreRemovedFromTheFileItselfBeforeOverwriting)
{
    const QString target = file("target.txt", "t");
    const QString f = file("tagged.txt", "data");
    // This first call also probes the file system. Once it has succeeded, the later setxattr calls
    // are expected to work and are asserted.
    if (::setxattr(QFile::encodeName(f).constData(), "user.origin", "x", 1, 0) != 0)
        GTEST_SKIP() << "no user attributes on this file system";
    ASSERT_EQ(::setxattr(QFile::encodeName(target).constData(), "user.origin", "t", 1, 0), 0);
    // getxattr, setxattr and removexattr follow links. Removing attributes through this path with
    // such a call would strip target.txt, which the check at the end of the run would notice.
    sz::test::makeLink(target, path("box/link"));
    file("box/tagged-too.txt", "y");
    ASSERT_EQ(::setxattr(QFile::encodeName(path("box/tagged-too.txt")).constData(), "user.a", "1", 1, 0), 0);

    std::vector<ssize_t> attributesAtFirstPass;
    ShredIo io;
    io.afterPass = [&](int fd, const QString&, int pass, unsigned char) {
        // With no buffer and size 0, flistxattr returns the length of the name list; 0 means that
        // no attribute is left.
        if (pass == 1)
            attributesAtFirstPass.push_back(::flistxattr(fd, nullptr, 0));
    };
    const RunResult r = run({item(f), item(path("box"))}, 1, {}, io);
    EXPECT_TRUE(r.failedItems.isEmpty());
    // Two entries, one for tagged.txt and one for tagged-too.txt. The link inside the folder gets
    // no pass.
    EXPECT_EQ(attributesAtFirstPass, (std::vector<ssize_t>{0, 0}));
    char value[8] = {};
    // getxattr returns the length of the value, here 1 for "t", so the target kept its attribute.
    EXPECT_EQ(::getxattr(QFile::encodeName(target).constData(), "user.origin", value, sizeof value), 1);

    // With the switch off, attributes are left until the file goes.
    const QString g = file("tagged2.txt", "data");
    ASSERT_EQ(::setxattr(QFile::encodeName(g).constData(), "user.origin", "x", 1, 0), 0);
    // The same io is used again and its hook keeps a reference to this vector, so the results of
    // the first run have to go.
    attributesAtFirstPass.clear();
    ShredderSettings keep;
    keep.removeMetadata = false;
    run({item(g)}, 1, keep, io);
    ASSERT_EQ(attributesAtFirstPass.size(), 1u);
    EXPECT_GT(attributesAtFirstPass[0], 0);
}

// Chooses a folder together with a file and a subfolder inside it, once with the folder first and
// once with it last. The overlap must not lead to double work, double counts or failures for
// entries that are already gone.
TEST_F(ShredTest, AChosenFileInsideAChosenFolderIsShreddedOnce)
{
    for (bool folderFirst : {true, false}) {
        // The tree is built anew and the observer cleared in each round, because `finished` would
        // otherwise still hold the counts of the round before.
        observer = {};
        file("box/a.txt", "aa");
        const QString inner = file("box/sub/b.txt", "bbb");
        int writesToInner = 0;
        ShredIo io;
        io.pwrite = [&](int fd, const void* d, size_t n, off_t off) {
            if (pathOfFd(fd) == inner)
                ++writesToInner;
            return ::pwrite(fd, d, n, off);
        };
        const ShredItem box = item(path("box"));
        const ShredItem b = item(inner);
        const ShredItem sub = item(path("box/sub"));
        const QList<ShredItem> items = folderFirst ? QList<ShredItem>{box, b, sub} : QList<ShredItem>{b, sub, box};
        const RunResult r = run(items, 3, {}, io);
        // Three bytes fit in one write, so three passes make three writes. Shredding the file once
        // more would make six.
        EXPECT_EQ(writesToInner, 3) << folderFirst;
        EXPECT_TRUE(r.failedItems.isEmpty()) << r.failedItems.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(r.keptItemIds.isEmpty()) << folderFirst;
        // The total counts distinct files, a.txt and b.txt, and not the three chosen items.
        EXPECT_EQ(r.total, 2) << folderFirst;
        EXPECT_EQ(r.destroyed, 2) << folderFirst;
        EXPECT_EQ(r.bytesDestroyed, 5) << folderFirst;
        EXPECT_EQ(observer.finished, (std::vector<int>{1, 2})) << folderFirst;
        EXPECT_FALSE(exists(path("box")));
    }
}

// Fault: a file with another hard link lost this name and kept its content under the other one,
// and the run counted it as shredded. Overwriting it would change a file that was not chosen, so
// it is left exactly as it is (no write, no rename, no metadata removed), counted as not
// shredded, and said why; a folder holding one keeps it and stays.
TEST_F(ShredTest, AFileWithOtherNamesIsLeftAsItIsAndCountsAsNotShredded)
{
    const QString f = file("chosen.txt", "shared data");
    const QString otherName = path("other-name.txt");
    // The second name raises the link count of the inode to two, which a look at the chosen name
    // alone can reveal.
    ASSERT_EQ(::link(QFile::encodeName(f).constData(), QFile::encodeName(otherName).constData()), 0);
    const QString inBox = file("box/linked.bin", "also shared");
    const QString loose = file("box/plain.bin", "plain");
    // The other name lies outside the folder, so shredding everything in the box would still leave
    // the content reachable there.
    ASSERT_EQ(::link(QFile::encodeName(inBox).constData(), QFile::encodeName(path("elsewhere.bin")).constData()), 0);
    // A user attribute, where the file system keeps them: the shared inode's metadata stays too.
    const bool attributes = ::setxattr(QFile::encodeName(f).constData(), "user.origin", "web", 3, 0) == 0;
    QStringList written;
    ShredIo io;
    io.pwrite = [&](int fd, const void* d, size_t n, off_t off) {
        written << sz::shredder::test::pathOfFd(fd);
        return ::pwrite(fd, d, n, off);
    };
    const ShredItem it = item(f);
    EXPECT_NE(it.storageLimits & HardLinkedFile, 0u);
    const ShredItem box = item(path("box"));
    // The limit of a file deep in a folder is also set on the folder's item, so it is known before
    // a run starts.
    EXPECT_NE(box.storageLimits & HardLinkedFile, 0u);
    const RunResult r = run({it, box}, 3, {}, io);

    EXPECT_EQ(readAll(f), QByteArray("shared data"));
    EXPECT_EQ(readAll(otherName), QByteArray("shared data"));
    EXPECT_EQ(readAll(inBox), QByteArray("also shared"));
    EXPECT_FALSE(exists(loose)) << "the folder's other files are shredded";
    EXPECT_TRUE(exists(path("box"))) << "a folder that keeps a file stays";
    EXPECT_FALSE(written.contains(f));
    EXPECT_FALSE(written.contains(inBox));
    if (attributes) {
        char value[8] = {};
        // Both names share one inode, so asking through the other name shows whether the run
        // removed the attribute; 3 is the length of "web".
        EXPECT_EQ(::getxattr(QFile::encodeName(otherName).constData(), "user.origin", value, sizeof value), 3);
    }
    // Linked files are part of the total: the chosen one, the one in the box and plain.bin. Only
    // the last is destroyed, with its 5 bytes.
    EXPECT_EQ(r.total, 3);
    EXPECT_EQ(r.destroyed, 1);
    EXPECT_EQ(r.bytesDestroyed, 5);
    EXPECT_EQ(r.keptLinked, (QStringList{f, inBox}));
    // Each linked file appears in both lists, by its path in keptLinked and with the reason in
    // failedItems.
    EXPECT_EQ(r.failedItems, (QStringList{keptLinkedEntry(f), keptLinkedEntry(inBox)}));
    EXPECT_EQ(r.failedVerifications, 2);
    EXPECT_EQ(r.keptItemIds, (QList<QUuid>{it.id, box.id}));
}

TEST_F(ShredTest, AChangedEntryIsNotTouched)
{
    const QString f = file("was-a-file", "x");
    const ShredItem it = item(f);
    // From here on the item describes a file, while its path leads to a folder with something in
    // it.
    QFile::remove(f);
    folder("was-a-file/inside");
    const RunResult r = run({it});
    EXPECT_TRUE(exists(path("was-a-file/inside")));
    // Replacing the file by a folder is reported as EISDIR; the folder is not shredded in place of
    // the file that was chosen.
    EXPECT_EQ(r.failedItems, QStringList{errorEntry(f, EISDIR)});
    EXPECT_EQ(r.keptItemIds, QList<QUuid>{it.id});
}

TEST_F(ShredTest, TheHomeFolderItselfIsNeverRemoved)
{
    const QByteArray savedHome = qgetenv("HOME");
    const QString home = folder("home/ana");
    file("home/ana/notes.txt", "mine");
    // Has to be set before the item is examined and stay set during the run. The old value is put
    // back before the expectations, so later tests see the usual home again.
    qputenv("HOME", QFile::encodeName(home));
    const ShredItem it = item(home);
    const RunResult r = run({it});
    qputenv("HOME", savedHome);
    EXPECT_EQ(readAll(path("home/ana/notes.txt")), QByteArray("mine"));
    // The refusal is reported as EPERM for the folder, and the file inside it keeps its content.
    EXPECT_EQ(r.failedItems, QStringList{errorEntry(home, EPERM)});
    EXPECT_EQ(r.keptItemIds, QList<QUuid>{it.id});
}

TEST_F(ShredTest, AStopRequestEndsTheRunBetweenWrites)
{
    // Three chunks and three passes ask for at least nine writes, so a stop during the first one
    // leaves plenty of work undone.
    const QString f = file("long.bin", QByteArray(3 * kChunkBytes, 'x'));
    std::stop_source stop;
    ShredIo io;
    io.pwrite = [&](int fd, const void* d, size_t n, off_t off) {
        // The stop is requested inside a write that then goes through, so the engine can notice it
        // after that write at the earliest.
        stop.request_stop();
        return ::pwrite(fd, d, n, off);
    };
    // Calls runShred directly because the fixture's run() passes an empty token, which cannot be
    // stopped.
    const RunResult r = runShred({item(f)}, 3, {}, io, observer, stop.get_token());
    EXPECT_TRUE(r.interrupted);
    // An interrupted file keeps its name, although its beginning has already been overwritten, and
    // does not count as destroyed.
    EXPECT_TRUE(exists(f));
    EXPECT_EQ(r.destroyed, 0);
}
