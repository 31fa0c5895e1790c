/*
 * Runs removal, trashing and copying on real files and checks both the returned result and what is
 * left on disk. Each test builds its tree in the fixture's temporary folder; some also write below
 * the home folder and its data folder, so the suite needs a home of its own. Cases with mounts
 * need root and are skipped without it, while permission cases drop to an unprivileged user,
 * because root ignores modes. What a test changes for the whole process, such as the current
 * folder, the descriptor limit or the way paths are resolved, is put back before the test ends.
 */
#include "platform/FileOps.h"
#include "platform/linux/FileOpsInternal.h"

#include "support/ScopedEnv.h"
#include "support/TreeBuilder.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sz;
using sz::test::makeLink;
using sz::test::ScopedEnv;
using sz::test::writeFile;

namespace {

// The file system's bytes for a path. The result is a temporary: its constData() may be used
// inside one call but not kept past it.
QByteArray enc(const QString& p) { return QFile::encodeName(p); }

// An unreadable file and an empty one both give an empty string, so the tests compare with text
// that is not empty.
QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every entry below `dir` (links not followed), as paths relative to it.
QStringList entriesBelow(const QString& dir)
{
    QStringList out;
    // Hidden brings in dot files and System brings in links that point nowhere, which would
    // otherwise be missing from a comparison. The iterator's order is not fixed, hence the sort
    // below.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(dir).relativeFilePath(it.next());
    out.sort();
    return out;
}

// What `work` returns, run with room for only 64 descriptors more than are open now.
template <class Work>
auto withFewDescriptors(Work work)
{
    // The limit applies to descriptor numbers, not to how many are open, so it is set from the
    // highest number in use: with 9 as the highest, the limit is 73 and 10 to 72 remain.
    int highest = 0;
    for (const QString& e : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        highest = std::max(highest, e.toInt());
    struct rlimit old {};
    ::getrlimit(RLIMIT_NOFILE, &old);
    struct rlimit tight = old;
    // Only the soft limit moves. The hard one stays, so the old value can be set again without
    // privilege.
    tight.rlim_cur = static_cast<rlim_t>(highest + 64);
    EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    const auto result = work();
    ::setrlimit(RLIMIT_NOFILE, &old);
    return result;
}

// Something mounted for the length of a test; detached when it ends.
class ScopedMount {
public:
    // With bind the source folder also appears at target, on the same device; without it an empty
    // tmpfs is mounted and source is ignored. A failure does not throw: the caller has to ask ok()
    // before relying on the mount.
    ScopedMount(const QString& source, const QString& target, bool bind) : m_target(enc(target))
    {
        QDir().mkpath(target);
        const int rc = bind ? ::mount(enc(source).constData(), m_target.constData(), nullptr, MS_BIND, nullptr)
                            : ::mount("sz-test", m_target.constData(), "tmpfs", 0, "mode=0755");
        m_error = rc == 0 ? 0 : errno;
    }
    // Detaches only what this object mounted. A lazy detach works even while something inside is
    // still open. Since the object is declared in the test body, the mount is detached before the
    // fixture deletes the temporary folder.
    ~ScopedMount()
    {
        if (m_error == 0)
            ::umount2(m_target.constData(), MNT_DETACH);
    }
    bool ok() const { return m_error == 0; }
    QString why() const { return QString::fromLocal8Bit(std::strerror(m_error)); }

private:
    QByteArray m_target;
    int m_error = 0;
};

} // namespace

// GoogleTest makes a fresh fixture for each test, so each starts with an empty folder that is
// deleted at the end. at() turns a name relative to that folder into an absolute path, the form
// that removal and trashing ask for.
class FileOpsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString at(const QString& rel) const { return dir.filePath(rel); }
    QString at(const char* rel) const { return dir.filePath(QString::fromUtf8(rel)); }
    QTemporaryDir dir;
};

TEST_F(FileOpsTest, RemovesATreeThroughItsLinksWithoutFollowingThem)
{
    writeFile(at(QStringLiteral("keep/important.txt")), "keep");
    writeFile(at(QStringLiteral("root/a/b/c.txt")), "x");
    // Three links that a careless walk treats wrongly: one to a full folder, one to a file and one
    // to nothing. Following the first would empty keep, which the last check would show.
    makeLink(at(QStringLiteral("keep")), at(QStringLiteral("root/a/escape")));
    makeLink(at(QStringLiteral("keep/important.txt")), at(QStringLiteral("root/file-link")));
    makeLink(at(QStringLiteral("nowhere")), at(QStringLiteral("root/dangling")));

    const FileOpResult r = FileOps::removeItem(at(QStringLiteral("root")), dir.path());
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("root"))));
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("keep/important.txt"))));
}

// A removal told to stop ends before its next entry: the folder and what is left in it stay,
// and the result says so.
TEST_F(FileOpsTest, ARemovalThatIsStoppedLeavesTheRestOfTheTreeAndSaysSo)
{
    writeFile(at(QStringLiteral("root/a/b/c.txt")), "x");
    writeFile(at(QStringLiteral("root/d.txt")), "y");
    const FileOps::Root root(dir.path());
    std::stop_source stop;
    stop.request_stop();
    const FileOpResult stopped = root.removeItem(QStringLiteral("root"), stop.get_token());
    EXPECT_FALSE(stopped.ok);
    EXPECT_EQ(stopped.error, QStringLiteral("stopped"));
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("root/a/b/c.txt"))));
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("root/d.txt"))));
    // A token that is never requested removes it all.
    const FileOpResult removed = root.removeItem(QStringLiteral("root"), std::stop_source().get_token());
    EXPECT_TRUE(removed.ok) << removed.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("root"))));
}

TEST_F(FileOpsTest, RefusesWhatLiesOutsideItsRootEvenThroughALinkedFolder)
{
    writeFile(at(QStringLiteral("outside/secret.txt")), "s");
    QDir().mkpath(at(QStringLiteral("root")));
    makeLink(at(QStringLiteral("outside")), at(QStringLiteral("root/door")));

    // Each path is judged by where its parent folder really lies; the last component is not
    // followed. So root/door counts as inside although it points out, while root/door/secret.txt
    // does not. The root passes this question too, yet a removal of it is refused in a later test.
    struct Case {
        QString path;
        bool allowed;
        const char* why;
    } cases[] = {
        {at(QStringLiteral("root/door/secret.txt")), false, "a path through a link that leaves the root"},
        {at(QStringLiteral("root/../outside/secret.txt")), false, "dot-dot out of the root"},
        {at(QStringLiteral("outside/secret.txt")), false, "a sibling folder"},
        {at(QStringLiteral("root/door")), true, "the link itself lies in the root"},
        {at(QStringLiteral("root")), true, "the root itself"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileOps::isInsideRoot(c.path, at(QStringLiteral("root"))), c.allowed) << c.why;

    // The file exists and is reachable through the link, so a refusal has to come from the check
    // and not from a missing file.
    const FileOpResult r = FileOps::removeItem(at(QStringLiteral("root/door/secret.txt")), at(QStringLiteral("root")));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("outside/secret.txt"))));
    const FileOpResult t = FileOps::moveToTrash(at(QStringLiteral("root/door/secret.txt")), at(QStringLiteral("root")));
    EXPECT_FALSE(t.ok);
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("outside/secret.txt"))));

    // Removing the link removes only the link.
    EXPECT_TRUE(FileOps::removeItem(at(QStringLiteral("root/door")), at(QStringLiteral("root"))).ok);
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("outside/secret.txt"))));
}

TEST_F(FileOpsTest, ProtectedLocationsAreNeverRemoved)
{
    // Entries below a protected folder, such as /usr/share/doc, are covered as well as the folder
    // itself.
    for (const char* p : {"/", "/usr", "/etc/hostname", "/home", "/media", "/proc/self", "/usr/share/doc"})
        EXPECT_TRUE(FileOps::isProtected(QLatin1String(p))) << p;
    EXPECT_TRUE(FileOps::isProtected(QDir::homePath()));
    EXPECT_FALSE(FileOps::isProtected(at(QStringLiteral("anything"))));
    // With / as the root, /usr lies inside it, so the containment check lets it through and the
    // protection itself has to refuse.
    const FileOpResult r = FileOps::removeItem(QStringLiteral("/usr"), QStringLiteral("/"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("protected"))) << r.error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/usr")));

    // The home folder itself, reached from the folder above it.
    const QString home = QDir::homePath();
    writeFile(home + QStringLiteral("/keep.txt"), "k");
    const FileOpResult h = FileOps::removeItem(home, QFileInfo(home).path());
    EXPECT_FALSE(h.ok);
    EXPECT_FALSE(FileOps::moveToTrash(home, QFileInfo(home).path()).ok);
    EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("/keep.txt")));
}

TEST_F(FileOpsTest, RefusesTheRootItselfRelativePathsAndALinkedRoot)
{
    writeFile(at("work/sub/file.txt"), "w");
    writeFile(at("real/inside.txt"), "r");
    makeLink(at("real"), at("linked-root"));
    const QString before = QDir::currentPath();
    // Makes sub and . name real entries, so the relative cases are refused for their form and not
    // because nothing is there.
    ASSERT_TRUE(QDir::setCurrent(at("work")));
    // Put back even when an ASSERT leaves the test early; otherwise later tests would run from a
    // deleted folder.
    const auto restore = qScopeGuard([&] { QDir::setCurrent(before); });

    struct Case {
        QString path;
        QString root;
        const char* why;
    } cases[] = {
        {at("work"), at("work"), "the root itself"},
        {at("work/"), at("work"), "the root itself, with a trailing slash"},
        {at("work/sub/.."), at("work"), "the root itself, through dot-dot"},
        {QStringLiteral("sub"), at("work"), "a relative path"},
        {QStringLiteral("."), QStringLiteral("."), "the current folder as both"},
        {at("work/sub"), QStringLiteral("."), "a relative root"},
        {QString(), at("work"), "no path"},
        {at("linked-root/inside.txt"), at("linked-root"), "a root that is itself a link"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(FileOps::removeItem(c.path, c.root).ok) << c.why;
        EXPECT_FALSE(FileOps::moveToTrash(c.path, c.root).ok) << c.why;
    }
    EXPECT_TRUE(QFileInfo::exists(at("work/sub/file.txt")));
    EXPECT_TRUE(QFileInfo::exists(at("real/inside.txt")));

    // Relative forms below an opened root.
    const FileOps::Root root(at("work"));
    ASSERT_TRUE(root.isOpen());
    // Dot components are refused even where they would end inside the root, as sub/../sub does. A
    // doubled slash is a different matter: sub//c.txt is accepted further down.
    for (const char* rel : {"", "/", ".", "..", "../work/sub", "sub/../sub", "./sub", "/sub"})
        EXPECT_FALSE(root.removeItem(QString::fromUtf8(rel)).ok) << rel;
    EXPECT_TRUE(QFileInfo::exists(at("work/sub/file.txt")));
}

// Names a shell or a careless parser would mangle are removed exactly, and nothing beside them.
TEST_F(FileOpsTest, NamesWithNewlinesDashesQuotesAndCommandsAreRemovedExactly)
{
    // The decoys below are what a mangled name would hit: the first name cut at its newline gives
    // line and break, a leading blank trimmed gives leading space, and * used as a pattern would
    // take them all. The two touch names would leave a file called pwned if a shell ever ran them.
    const char* const names[] = {"line\nbreak", "trailing\n", "-rf", "--", "-", "it's \"quoted\"", "$(touch pwned)", "`touch pwned`",
        " leading space", "*", "back\\slash", "tab\there", "\xc3\xa9t\xc3\xa9"};
    const char* const decoys[] = {"line", "break", "trailing", "rf", "it's", "quoted", "leading space", "keep"};
    for (const char* d : decoys)
        writeFile(at("root/") + QString::fromUtf8(d), "decoy");
    for (const char* n : names) {
        writeFile(at("root/") + QString::fromUtf8(n), "x");
        writeFile(at("root/dirs/") + QString::fromUtf8(n) + QStringLiteral("/inner\nfile"), "y");
    }
    for (const char* n : names) {
        const QString path = at("root/") + QString::fromUtf8(n);
        const FileOpResult r = FileOps::removeItem(path, at("root"));
        EXPECT_TRUE(r.ok) << n << ": " << r.error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path)) << n;
    }
    // The same names as folders, under one opened root.
    QStringList rels;
    for (const char* n : names)
        rels << QStringLiteral("dirs/") + QString::fromUtf8(n);
    const FileOps::BatchResult batch = FileOps::removeItems(at("root"), rels);
    EXPECT_TRUE(batch.ok());
    EXPECT_EQ(batch.removed, rels.size());

    QStringList expected;
    for (const char* d : decoys)
        expected << QString::fromUtf8(d);
    expected << QStringLiteral("dirs");
    expected.sort();
    // Comparing the whole listing catches both a survivor and a decoy that went. dirs itself
    // stays, since the batch names just what is in it.
    EXPECT_EQ(entriesBelow(at("root")), expected);
    EXPECT_FALSE(QFileInfo::exists(at("root/pwned")));
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("pwned"))));
}

TEST_F(FileOpsTest, NamesThatAreNotUtf8AreRemovedByTheirBytes)
{
    // Latin-1 and broken UTF-8: names no QString spells exactly. Two of them decode to the same
    // text; only the one named goes.
    const QByteArray root = enc(at("root"));
    // The first two are Latin-1 and differ in one byte, e9 against e8; the third ends in the first
    // byte of a two-byte UTF-8 sequence.
    const QByteArray names[] = {"caf\xe9.txt", "caf\xe8.txt", "half\xc3", "dir\xff"};
    ASSERT_TRUE(QDir().mkpath(at("root")));
    for (const QByteArray& n : names) {
        // O_EXCL makes the open fail if the name is already there, which shows that the names are
        // distinct on disk.
        const int fd = ::open((root + '/' + n).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0) << n.toHex().toStdString();
        ::close(fd);
    }
    // The loop made this name as a file; it is replaced by a folder with an equally undecodable
    // name inside.
    ASSERT_EQ(::unlink((root + "/dir\xff").constData()), 0);
    ASSERT_EQ(::mkdir((root + "/dir\xff").constData(), 0700), 0);
    ASSERT_EQ(::close(::open((root + "/dir\xff/inner\xfe").constData(), O_WRONLY | O_CREAT, 0600)), 0);
    auto exists = [&](const QByteArray& n) {
        struct stat st {};
        return ::lstat((root + '/' + n).constData(), &st) == 0;
    };

    const FileOps::Root r(at("root"));
    ASSERT_TRUE(r.isOpen());
    // Through text the name is lost: the decoded spelling names nothing.
    EXPECT_FALSE(r.removeItem(QFile::decodeName(names[0])).ok);
    EXPECT_TRUE(exists(names[0]));

    QByteArray rel;
    // The /./ is tidied away, and the bytes of the name come back unchanged.
    ASSERT_TRUE(r.relativePath(root + "/./" + names[0], &rel).ok);
    EXPECT_EQ(rel, names[0]);
    EXPECT_TRUE(r.contains(rel));
    EXPECT_TRUE(r.removeItem(rel).ok);
    EXPECT_FALSE(exists(names[0]));
    EXPECT_TRUE(exists(names[1])) << "its look-alike stays";
    EXPECT_TRUE(r.removeItem(QByteArray("half\xc3")).ok);
    EXPECT_TRUE(r.removeItem(QByteArray("dir\xff")).ok) << "a folder, with what it holds";
    EXPECT_FALSE(exists("dir\xff"));
    EXPECT_TRUE(exists(names[1]));

    // The same refusals as for text.
    for (const QByteArray& bad : {QByteArray("/etc/passwd"), root, root + "/../x", root + "x/caf\xe8.txt"})
        EXPECT_FALSE(r.relativePath(bad, &rel).ok) << bad.toStdString();
    // The third goes into a folder before it climbs out, and the last names the root itself.
    for (const QByteArray& bad : {QByteArray(), QByteArray("../x"), QByteArray("a/../../x"), QByteArray("/abs"), QByteArray(".")})
        EXPECT_FALSE(r.removeItem(bad).ok) << bad.toStdString();
}

TEST_F(FileOpsTest, ManyEntriesUnderOneRootAreRemovedAndEachFailureIsReported)
{
    writeFile(at("root/a.txt"), "a");
    writeFile(at("root/sub/b.txt"), "b");
    writeFile(at("root/sub/c.txt"), "c");
    writeFile(at("outside.txt"), "o");
    writeFile(at("elsewhere/x"), "x");
    makeLink(at("elsewhere"), at("root/link"));

    const FileOps::Root root(at("root"));
    ASSERT_TRUE(root.isOpen());
    // The good names stand around the bad ones: sub//c.txt comes after three failures and still
    // has to be removed, so a failure must not end the batch.
    const QStringList rels{QStringLiteral("a.txt"), QStringLiteral("sub/b.txt"), QStringLiteral("missing"),
        QStringLiteral("../outside.txt"), QStringLiteral("link/x"), QStringLiteral("sub//c.txt")};
    const FileOps::BatchResult r = root.removeItems(rels);
    EXPECT_EQ(r.removed, 3);
    ASSERT_EQ(r.failures.size(), 3);
    // Failures keep the order of the names: missing, the dot-dot path, then the one through the
    // link.
    EXPECT_TRUE(r.failures.at(0).failedPath.endsWith(QStringLiteral("missing")));
    EXPECT_TRUE(r.failures.at(1).error.contains(QStringLiteral("outside"))) << r.failures.at(1).error.toStdString();
    EXPECT_TRUE(r.failures.at(2).error.contains(QStringLiteral("symbolic link"))) << r.failures.at(2).error.toStdString();
    // sub is empty by now but stays: a removal does not tidy up the folders above its entry.
    EXPECT_EQ(entriesBelow(at("root")), (QStringList{QStringLiteral("link"), QStringLiteral("sub")}));
    EXPECT_TRUE(QFileInfo::exists(at("outside.txt")));
    EXPECT_TRUE(QFileInfo::exists(at("elsewhere/x")));

    // An absolute path is turned into its root-relative form, or refused.
    QString rel;
    // There is no sub/c, just sub/c.txt; the conversion does not ask that the entry exists.
    EXPECT_TRUE(root.relativePath(at("root/sub/c"), &rel).ok);
    EXPECT_EQ(rel, QStringLiteral("sub/c"));
    EXPECT_FALSE(root.relativePath(at("outside.txt"), &rel).ok);
    EXPECT_FALSE(root.relativePath(at("root"), &rel).ok);
}

// A folder swapped for a link to a folder outside the root, over and over while the removal
// runs, never sends the removal outside.
TEST_F(FileOpsTest, AFolderSwappedForALinkDuringARemovalNeverReachesOutside)
{
    // Which name is exchanged, relative to what the operation is given: a folder on the way to it,
    // one inside it, or the target.
    enum class Where { folderAbove, insideTheTree, theTargetItself };
    enum class Action { remove, trash };
    struct Case {
        Where where;
        Action action;
        bool stepwise; // resolved one component at a time, as without openat2
        const char* name;
    } cases[] = {
        {Where::folderAbove, Action::remove, false, "a folder above the target"},
        {Where::folderAbove, Action::remove, true, "a folder above the target, resolved stepwise"},
        {Where::insideTheTree, Action::remove, false, "a folder inside the tree being removed"},
        {Where::theTargetItself, Action::remove, false, "the target itself"},
        {Where::folderAbove, Action::trash, false, "a folder above the trashed entry"},
        {Where::folderAbove, Action::trash, true, "a folder above the trashed entry, resolved stepwise"},
        {Where::theTargetItself, Action::trash, false, "the trashed entry itself"},
    };
    // The switch is global, so it is turned off again however the test ends.
    const auto restoreResolution = qScopeGuard([] { fileops::useStepwiseResolution(false); });
    // On a memory file system where one can be mounted: the loop makes and removes many files.
    std::unique_ptr<ScopedMount> memory;
    if (::geteuid() == 0)
        memory = std::make_unique<ScopedMount>(QString(), at("race"), false);
    // Falls back to the temporary folder when there is no privilege or the mount failed; the
    // checks are the same there.
    const QString base = memory && memory->ok() ? at("race") : dir.path();
    const QString root = base + QStringLiteral("/root");
    const QString outside = base + QStringLiteral("/outside");
    const QStringList files{QStringLiteral("b/f0.txt"), QStringLiteral("b/f1.txt"), QStringLiteral("b/s/g.txt"), QStringLiteral("f2.txt")};
    for (const QString& f : files)
        writeFile(outside + QLatin1Char('/') + f, "outside");
    const QStringList outsideBefore = entriesBelow(outside);
    ASSERT_EQ(outsideBefore.size(), 6);

    constexpr int attempts = 300;
    for (const Case& c : cases) {
        fileops::useStepwiseResolution(c.stepwise);
        int succeeded = 0;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            // An attempt can end with the names swapped or the tree half removed, so the tree is
            // built anew each time.
            QDir(root).removeRecursively();
            // root/a holds the same names as the outside folder; root/l is a link to the outside.
            for (const QString& f : files)
                writeFile(root + QStringLiteral("/a/") + f, "inside");
            makeLink(outside, root + QStringLiteral("/l"));
            QString target;
            QString swapA = root + QStringLiteral("/a");
            QString swapB = root + QStringLiteral("/l");
            switch (c.where) {
            // Both root/a and the outside folder hold b/f0.txt, so the target resolves in either
            // state; just the check of the way there keeps the operation inside.
            case Where::folderAbove:
                target = c.action == Action::remove ? root + QStringLiteral("/a/b") : root + QStringLiteral("/a/b/f0.txt");
                break;
            case Where::insideTheTree:
                // root/t/a and root/t/l are swapped while root/t is removed.
                QDir().mkpath(root + QStringLiteral("/t"));
                ::rename(enc(root + QStringLiteral("/a")).constData(), enc(root + QStringLiteral("/t/a")).constData());
                ::rename(enc(root + QStringLiteral("/l")).constData(), enc(root + QStringLiteral("/t/l")).constData());
                swapA = root + QStringLiteral("/t/a");
                swapB = root + QStringLiteral("/t/l");
                target = root + QStringLiteral("/t");
                break;
            case Where::theTargetItself: target = root + QStringLiteral("/a"); break;
            }
            std::atomic<bool> stop{false};
            std::atomic<int> swaps{0};
            // The two paths are captured by value, the rest by reference, so the thread has to be
            // joined before this iteration's variables go. RENAME_EXCHANGE swaps both names in one
            // step, so the exchange itself never leaves a name missing: it is either the folder or
            // the link. Once the operation has taken one of them away the call fails and is not
            // counted.
            std::thread swapper([&, a = enc(swapA), b = enc(swapB)] {
                while (!stop.load())
                    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0)
                        ++swaps;
            });
            // Start once the swapping runs, so the operation meets either state and every change.
            while (swaps.load() < 1 + attempt % 2)
                std::this_thread::yield();
            // Either outcome is acceptable here, since it depends on timing; what counts is that
            // the outside stays as it was.
            const FileOpResult r = c.action == Action::remove ? FileOps::removeItem(target, root) : FileOps::moveToTrash(target, root);
            stop = true;
            swapper.join();
            succeeded += r.ok ? 1 : 0;
            ASSERT_EQ(entriesBelow(outside), outsideBefore) << c.name << ", attempt " << attempt;
        }
        std::printf("%s: %d of %d went through\n", c.name, succeeded, attempts);
    }
}

TEST_F(FileOpsTest, AMountPointInsideTheRootIsNotEntered)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting needs root; the mount checks are not exercised";
    // A bind mount of a folder on the same file system has the device number of its surroundings,
    // so comparing devices does not reveal it; the tmpfs has a device of its own.
    struct Case {
        bool bind;
        const char* name;
    } cases[] = {{true, "a bind mount of a folder on the same device"}, {false, "a tmpfs"}};
    for (const Case& c : cases) {
        const QString root = at("root");
        // The mount of the pass before was detached at the end of its scope, so this deletes plain
        // folders.
        QDir(root).removeRecursively();
        writeFile(at("source/precious.txt"), "p");
        writeFile(root + QStringLiteral("/tree/before.txt"), "b");
        writeFile(root + QStringLiteral("/tree/deep/after.txt"), "a");
        const QString mnt = root + QStringLiteral("/tree/deep/mnt");
        ScopedMount mount(at("source"), mnt, c.bind);
        if (!mount.ok())
            GTEST_SKIP() << "cannot mount here (" << mount.why().toStdString() << ")";
        // The tmpfs starts empty and covers what lies below, so its file is written after
        // mounting; the bind mount shows the source's file.
        if (!c.bind)
            writeFile(mnt + QStringLiteral("/precious.txt"), "p");

        // Into the mount, at the mount point, and a folder that holds it.
        EXPECT_FALSE(FileOps::removeItem(mnt + QStringLiteral("/precious.txt"), root).ok) << c.name;
        EXPECT_FALSE(FileOps::moveToTrash(mnt + QStringLiteral("/precious.txt"), root).ok) << c.name;
        EXPECT_FALSE(FileOps::removeItem(mnt, root).ok) << c.name;
        EXPECT_FALSE(FileOps::moveToTrash(mnt, root).ok) << c.name;
        // A partial result: the call reports failure and names the mount point, while the files
        // beside it are gone.
        const FileOpResult r = FileOps::removeItem(root + QStringLiteral("/tree"), root);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.skippedMountPoints, QStringList{mnt}) << c.name;
        EXPECT_TRUE(QFileInfo::exists(mnt + QStringLiteral("/precious.txt"))) << c.name;
        // What lies beside the mount is removed; the folders holding it stay.
        EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/tree/before.txt"))) << c.name;
        EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/tree/deep/after.txt"))) << c.name;
        EXPECT_TRUE(QFileInfo::exists(mnt)) << c.name;
        // A root reaches nothing through the mount either.
        EXPECT_FALSE(FileOps::Root(root).contains(QStringLiteral("tree/deep/mnt/precious.txt"))) << c.name;
    }
    EXPECT_TRUE(QFileInfo::exists(at("source/precious.txt")));
}

TEST_F(FileOpsTest, TrashMovesALinkAsTheLink)
{
    writeFile(at(QStringLiteral("target.txt")), "t");
    makeLink(at(QStringLiteral("target.txt")), at(QStringLiteral("link.txt")));
    makeLink(at(QStringLiteral("nowhere")), at(QStringLiteral("dangling")));
    const FileOpResult r = FileOps::moveToTrash(at(QStringLiteral("link.txt")), dir.path());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // exists() follows links and would say no for a dangling one in either case, so these checks
    // ask for the link itself.
    EXPECT_FALSE(QFileInfo(at(QStringLiteral("link.txt"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("target.txt"))));
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    EXPECT_TRUE(QFileInfo(trash + QStringLiteral("/files/link.txt")).isSymLink());

    const FileOpResult d = FileOps::moveToTrash(at(QStringLiteral("dangling")), dir.path());
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    EXPECT_FALSE(QFileInfo(at(QStringLiteral("dangling"))).isSymLink());
    EXPECT_TRUE(QFileInfo(trash + QStringLiteral("/files/dangling")).isSymLink());
}

// With the data folder missing, the home Trash is made where it belongs (not in the current
// folder), and each entry gets a record of where it came from.
TEST_F(FileOpsTest, TheHomeTrashIsMadeWhenMissingAndRecordsEachEntry)
{
    // None of these folders exists yet, so the whole chain down to Trash has to be made.
    const QString share = at("fresh/.local/share");
    ScopedEnv xdg("XDG_DATA_HOME", enc(share));
    QDir().mkpath(at("cwd"));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(at("cwd")));
    const auto restore = qScopeGuard([&] { QDir::setCurrent(before); });

    const QString name = QStringLiteral("a 100% \"odd\"\nname");
    writeFile(at("work/") + name, "1");
    const FileOpResult r = FileOps::moveToTrash(at("work/") + name, at("work"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(at("work/") + name));
    EXPECT_EQ(readAll(share + QStringLiteral("/Trash/files/") + name), QStringLiteral("1"));
    for (const char* sub : {"", "/files", "/info"}) {
        struct stat st {};
        ASSERT_EQ(::stat(enc(share + QStringLiteral("/Trash") + QLatin1String(sub)).constData(), &st), 0) << sub;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << sub;
    }
    EXPECT_TRUE(entriesBelow(at("cwd")).isEmpty());

    const QString info = readAll(share + QStringLiteral("/Trash/info/") + name + QStringLiteral(".trashinfo"));
    const QStringList lines = info.split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 3) << info.toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("[Trash Info]"));
    const QString realWork = QFileInfo(at("work")).canonicalFilePath();
    // The record holds the real path with links resolved, since the temporary folder may itself be
    // reached through one. Percent-encoding leaves the slashes and turns the blank into %20, the
    // percent sign into %25 and the newline into %0A, so the path stays on one line.
    EXPECT_EQ(lines.at(1), QStringLiteral("Path=") + QString::fromLatin1(enc(realWork + QLatin1Char('/') + name).toPercentEncoding("/")));
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral("a%20100%25%20%22odd%22%0Aname"))) << lines.at(1).toStdString();
    // DeletionDate= is 13 characters long; the rest is a date and time without a zone.
    EXPECT_TRUE(QDateTime::fromString(lines.at(2).mid(13), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")).isValid()) << lines.at(2).toStdString();
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("DeletionDate=")));

    // A second entry of the same name takes a free name; nothing is overwritten.
    writeFile(at("work/") + name, "2");
    // Both the entry and its record take the suffix .2, so the pair still belongs together.
    ASSERT_TRUE(FileOps::moveToTrash(at("work/") + name, at("work")).ok);
    EXPECT_EQ(readAll(share + QStringLiteral("/Trash/files/") + name), QStringLiteral("1"));
    EXPECT_EQ(readAll(share + QStringLiteral("/Trash/files/") + name + QStringLiteral(".2")), QStringLiteral("2"));
    EXPECT_TRUE(QFileInfo::exists(share + QStringLiteral("/Trash/info/") + name + QStringLiteral(".2.trashinfo")));
}

// Entries on another volume go to that volume's own Trash, after the checks the layout asks for.
TEST_F(FileOpsTest, EntriesOnAnotherVolumeUseThatVolumesTrashAfterItsChecks)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a second volume needs root";
    const QByteArray uid = QByteArray::number(::getuid());
    const QString own = QStringLiteral(".Trash-") + QString::fromLatin1(uid);
    // The state of the volume before the trashing. Shared is .Trash at the top of the volume with
    // a folder per user id in it; own is .Trash- followed by the user id.
    enum class Setup { nothing, sharedWithStickyBit, sharedWithoutStickyBit, sharedIsALink, ownIsALink, ownBelongsToAnother };
    struct Case {
        Setup setup;
        QString expectedTrash; // relative to the volume; empty: refused
        const char* name;
    } cases[] = {
        {Setup::nothing, own, "no Trash yet: the user's own is made"},
        {Setup::sharedWithStickyBit, QStringLiteral(".Trash/") + QString::fromLatin1(uid), "a shared Trash with the sticky bit"},
        {Setup::sharedWithoutStickyBit, own, "a shared Trash without the sticky bit is not used"},
        {Setup::sharedIsALink, own, "a shared Trash that is a link is not used"},
        {Setup::ownIsALink, QString(), "the user's own Trash is a link: refused"},
        {Setup::ownBelongsToAnother, QString(), "the user's own Trash belongs to someone else: refused"},
    };
    for (const Case& c : cases) {
        const QString vol = at("vol");
        // elsewhere is the target of the link in one case, so it starts empty and has to stay
        // empty.
        QDir(at("elsewhere")).removeRecursively();
        QDir().mkpath(at("elsewhere"));
        ScopedMount mount({}, vol, false);
        if (!mount.ok())
            GTEST_SKIP() << "cannot mount here (" << mount.why().toStdString() << ")";
        writeFile(vol + QStringLiteral("/docs/sub/report.txt"), "r");
        const QByteArray v = enc(vol);
        switch (c.setup) {
        case Setup::nothing: break;
        case Setup::sharedWithStickyBit:
        case Setup::sharedWithoutStickyBit:
            ASSERT_EQ(::mkdir((v + "/.Trash").constData(), 0777), 0);
            // mkdir's mode is cut by the umask, so the mode is set again; the sticky bit is the
            // one difference between the two cases.
            ASSERT_EQ(::chmod((v + "/.Trash").constData(), c.setup == Setup::sharedWithStickyBit ? 01777 : 0777), 0);
            break;
        case Setup::sharedIsALink:
            // The folder behind the link has the sticky bit, so the link itself has to be the
            // reason to pass it over.
            ASSERT_EQ(::mkdir((v + "/sticky").constData(), 0777), 0);
            ASSERT_EQ(::chmod((v + "/sticky").constData(), 01777), 0);
            ASSERT_EQ(::symlink("sticky", (v + "/.Trash").constData()), 0);
            break;
        case Setup::ownIsALink: ASSERT_EQ(::symlink(enc(at("elsewhere")).constData(), (v + "/" + enc(own)).constData()), 0); break;
        case Setup::ownBelongsToAnother:
            ASSERT_EQ(::mkdir((v + "/" + enc(own)).constData(), 0700), 0);
            ASSERT_EQ(::chown((v + "/" + enc(own)).constData(), 54321, 54321), 0);
            break;
        }
        const QString entry = vol + QStringLiteral("/docs/sub/report.txt");
        // The root is docs, yet the Trash is looked for at the top of the volume: the root limits
        // what may be trashed, not where it goes.
        const FileOpResult r = FileOps::moveToTrash(entry, vol + QStringLiteral("/docs"));
        if (c.expectedTrash.isEmpty()) {
            EXPECT_FALSE(r.ok) << c.name;
            EXPECT_TRUE(QFileInfo::exists(entry)) << c.name;
            EXPECT_TRUE(entriesBelow(at("elsewhere")).isEmpty()) << c.name;
            continue;
        }
        ASSERT_TRUE(r.ok) << c.name << ": " << r.error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(entry)) << c.name;
        const QString trash = vol + QLatin1Char('/') + c.expectedTrash;
        EXPECT_EQ(readAll(trash + QStringLiteral("/files/report.txt")), QStringLiteral("r")) << c.name;
        // The original location is kept relative to the top of the volume.
        EXPECT_TRUE(readAll(trash + QStringLiteral("/info/report.txt.trashinfo")).contains(QStringLiteral("\nPath=docs/sub/report.txt\n")))
            << c.name;
        struct stat st {};
        ASSERT_EQ(::stat(enc(trash).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << c.name;
    }
}

namespace {

// Runs `op` as an unprivileged user when the test runs as root (root ignores permissions), so the
// permission errors are real either way. Returns the outcome's fields joined by newlines.
QString runUnprivileged(const QString& tree, const std::function<FileOpResult()>& op)
{
    // Packs the outcome as ok or failed, the failing path and the message, one per line, because
    // bytes are what comes back from the helper. A path with a newline in it would upset the
    // caller's split.
    return QString::fromUtf8(sz::test::runUnprivileged(tree, [&] {
        const FileOpResult r = op();
        return (QString::fromLatin1(r.ok ? "ok" : "failed") + QLatin1Char('\n') + r.failedPath + QLatin1Char('\n') + r.error).toUtf8();
    }));
}

} // namespace

TEST_F(FileOpsTest, ListingAndPermissionErrorsAreReportedAndStopTheRemoval)
{
    // The tree must be reachable by the unprivileged user.
    ::chmod(enc(dir.path()).constData(), 0755);
    // Mode 0555 lets the folder be listed and entered but not changed, so the error names the
    // entry in it. Mode 0311 lets it be entered and changed but not listed, so the error names the
    // folder.
    struct Case {
        const char* locked;
        mode_t mode;
        const char* expectedPath;
        const char* why;
    } cases[] = {
        {"tree/sub", 0555, "tree/sub/b.txt", "a folder whose entries may not be removed"},
        {"tree/sub", 0311, "tree/sub", "a folder that cannot be listed"},
    };
    for (const Case& c : cases) {
        QDir(at("tree")).removeRecursively();
        writeFile(at("tree/a.txt"), "a");
        writeFile(at("tree/sub/b.txt"), "b");
        ASSERT_EQ(::chmod(enc(at(c.locked)).constData(), c.mode), 0);
        const QString out = runUnprivileged(at("tree"), [&] { return FileOps::removeItem(at("tree"), dir.path()); });
        ::chmod(enc(at(c.locked)).constData(), 0755);
        const QStringList parts = out.split(QLatin1Char('\n'));
        ASSERT_EQ(parts.size(), 3) << c.why << ": " << out.toStdString();
        EXPECT_EQ(parts.at(0), QStringLiteral("failed")) << c.why;
        EXPECT_EQ(parts.at(1), at(c.expectedPath)) << c.why;
        EXPECT_EQ(parts.at(2), QString::fromLocal8Bit(std::strerror(EACCES))) << c.why;
        // tree/a.txt is not checked: whether it went before the error depends on the order of the
        // listing.
        EXPECT_TRUE(QFileInfo::exists(at("tree/sub/b.txt"))) << c.why;
        EXPECT_TRUE(QFileInfo::exists(at("tree"))) << c.why;
    }
}

// Each folder of a deep tree is left and reopened through its child, so the removal holds a
// bounded number of descriptors whatever the depth.
TEST_F(FileOpsTest, ADeepTreeIsRemovedWithABoundedNumberOfDescriptors)
{
    // More than six times the 64 descriptors that the removal is given room for.
    constexpr int depth = 400;
    {
        int fd = ::open(enc(dir.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(::mkdirat(fd, "deep", 0755), 0);
        for (int i = 0; i < depth; ++i) {
            const int next = ::openat(fd, i == 0 ? "deep" : "d", O_PATH | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            ASSERT_GE(next, 0);
            fd = next;
            ASSERT_EQ(::mkdirat(fd, "d", 0755), 0);
            const int f = ::openat(fd, "file", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_GE(f, 0);
            ::close(f);
        }
        ::close(fd);
    }
    // Room for far fewer descriptors than the tree is deep.
    const FileOpResult r = withFewDescriptors([&] { return FileOps::removeItem(at("deep"), dir.path()); });
    EXPECT_TRUE(r.ok) << r.failedPath.toStdString() << ": " << r.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(at("deep")));
}

// Both ways of reaching an entry below a root refuse the same things.
TEST_F(FileOpsTest, BothResolutionsRefuseLinksDotDotAndOtherMounts)
{
    writeFile(at("root/a/b/file"), "f");
    writeFile(at("outside/b/file"), "o");
    makeLink(at("outside"), at("root/link"));
    makeLink(at("outside/b"), at("root/a/blink"));
    const bool asRoot = ::geteuid() == 0;
    std::unique_ptr<ScopedMount> mount;
    if (asRoot)
        mount = std::make_unique<ScopedMount>(at("outside"), at("root/mnt"), true);
    const int rootFd = ::open(enc(at("root")).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(rootFd, 0);
    const auto closeRoot = qScopeGuard([&] { ::close(rootFd); });
    fileops::EntryStat rootStat;
    // An empty name asks about the descriptor itself, here the root; both ways of resolving take
    // the result.
    ASSERT_TRUE(fileops::statEntry(rootFd, "", &rootStat));

    // A link is refused with ELOOP even as the last component. EXDEV stands for leaving the root,
    // be it upwards or into another mount, and the bind mount makes that hold on the same device
    // too. ENOENT and ENOTDIR show that ordinary errors still come through as they are.
    struct Case {
        const char* rel;
        int expectedErrno; // 0: opened
        bool needsMount;
    } cases[] = {
        {"a", 0, false},
        {"a/b", 0, false},
        {"link/b", ELOOP, false},
        {"link", ELOOP, false},
        {"a/blink", ELOOP, false},
        {"../outside", EXDEV, false},
        {"a/missing/b", ENOENT, false},
        {"a/b/file/x", ENOTDIR, false},
        {"mnt/b", EXDEV, true},
        {"mnt", EXDEV, true},
    };
    for (const bool stepwise : {false, true}) {
        for (const Case& c : cases) {
            // Skips just these rows, so the others still run without root.
            if (c.needsMount && !(mount && mount->ok()))
                continue;
            const QByteArray rel(c.rel);
            errno = 0;
            const int fd = stepwise ? fileops::openBeneathStepwise(rootFd, rootStat, rel, O_PATH | O_DIRECTORY)
                                    : fileops::openBeneath(rootFd, rootStat, rel, O_PATH | O_DIRECTORY);
            // Read right after the open, before close can change it.
            const int e = fd < 0 ? errno : 0;
            if (fd >= 0)
                ::close(fd);
            EXPECT_EQ(e, c.expectedErrno) << c.rel << (stepwise ? " (stepwise)" : " (openat2)");
        }
    }
    if (!asRoot)
        std::printf("not root: the mount cases were not run\n");
}

// Seen: with the cache folder misread as the home folder, the caches' clean-up removed the
// user's documents and pictures. A removal of clutter is refused in the user's folders however
// the entry is spelt; a removal of the user's own files reaches them.
TEST_F(FileOpsTest, ARemovalOfClutterNeverReachesIntoTheUsersFolders)
{
    const QString home = QDir::homePath();
    writeFile(home + QStringLiteral("/Documents/fileops-note.txt"), "mine");
    writeFile(home + QStringLiteral("/Pictures/fileops-album/p.jpg"), "mine");
    writeFile(home + QStringLiteral("/.cache/fileops-app/blob"), "junk");
    // A second spelling of the home folder, which a comparison of path text alone would miss.
    makeLink(home, at("home-link"));
    // The home folder outlives the fixture's temporary folder, so what the test put among the
    // user's files is taken away by hand.
    const auto cleanup = qScopeGuard([&] {
        QFile::remove(home + QStringLiteral("/Documents/fileops-note.txt"));
        QDir(home + QStringLiteral("/Pictures/fileops-album")).removeRecursively();
    });
    using Kind = FileOps::RemovalKind;
    struct Case {
        QString path, root;
        Kind kind;
        bool removed;
        const char* why;
    };
    // The order matters: the clutter rows have to leave the note and the album in place for the
    // two rows at the end, which name the same entries as the user's files and remove them.
    const QList<Case> cases = {
        {home + QStringLiteral("/Documents/fileops-note.txt"), home, Kind::clutter, false, "a document"},
        {home + QStringLiteral("/Documents"), home, Kind::clutter, false, "the folder itself"},
        {at("home-link/Pictures/fileops-album"), at("home-link/Pictures"), Kind::clutter, false, "spelt through a link"},
        {home + QStringLiteral("/.cache/fileops-app"), home, Kind::clutter, true, "a cache beside them"},
        {home + QStringLiteral("/Documents/fileops-note.txt"), home, Kind::userFiles, true, "the user's file, chosen"},
        {home + QStringLiteral("/Pictures/fileops-album"), home + QStringLiteral("/Pictures"), Kind::userFiles, true, "a chosen folder"},
    };
    for (const Case& c : cases) {
        const bool existed = QFileInfo::exists(c.path);
        ASSERT_TRUE(existed) << c.why;
        const FileOpResult r = FileOps::removeItem(c.path, c.root, c.kind);
        EXPECT_EQ(r.ok, c.removed) << c.why << ": " << r.error.toStdString();
        EXPECT_EQ(QFileInfo::exists(c.path), !c.removed) << c.why;
        if (!c.removed) {
            // The reason is checked as well, so a refusal for another cause, such as the link in
            // the path, does not pass for this one.
            EXPECT_TRUE(r.error.startsWith(QStringLiteral("refused: inside the user's folder"))) << c.why << ": " << r.error.toStdString();
        }
    }
    // Moving to the Trash is a removal too.
    writeFile(home + QStringLiteral("/Documents/fileops-note.txt"), "mine");
    // No kind is named in this call, and a document is refused all the same.
    EXPECT_FALSE(FileOps::moveToTrash(home + QStringLiteral("/Documents/fileops-note.txt"), home).ok);
    EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("/Documents/fileops-note.txt")));
}

// A trashed entry's record goes only once the entry went: one that stays keeps where it came from.
TEST_F(FileOpsTest, ATrashEntrysRecordGoesOnlyAfterTheEntry)
{
    ::chmod(enc(dir.path()).constData(), 0755);
    writeFile(at("trash/files/gone.txt"), "1");
    writeFile(at("trash/info/gone.txt.trashinfo"), "[Trash Info]\n");
    writeFile(at("trash/files/album/locked/p.jpg"), "2");
    writeFile(at("trash/info/album.trashinfo"), "[Trash Info]\n");
    // Without write permission on locked, p.jpg cannot be removed, so the removal of album fails
    // part way.
    ASSERT_EQ(::chmod(enc(at("trash/files/album/locked")).constData(), 0555), 0);
    // The first removal is expected to go through and the second to fail; returning early on a
    // failed first one brings its error into the check below.
    const QString out = runUnprivileged(at("trash"), [&] {
        const FileOps::Root root(at("trash"));
        const FileOpResult gone = root.removeTrashEntry("files/gone.txt", "info/gone.txt.trashinfo");
        if (!gone.ok)
            return gone;
        return root.removeTrashEntry("files/album", "info/album.trashinfo");
    });
    ::chmod(enc(at("trash/files/album/locked")).constData(), 0755);
    EXPECT_TRUE(out.startsWith(QStringLiteral("failed\n") + at("trash/files/album/locked/p.jpg"))) << out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(at("trash/files/gone.txt")));
    EXPECT_FALSE(QFileInfo::exists(at("trash/info/gone.txt.trashinfo")));
    EXPECT_TRUE(QFileInfo::exists(at("trash/files/album/locked/p.jpg")));
    // The record is needed to put album back where it came from, so it may not go while part of
    // album is left.
    EXPECT_TRUE(QFileInfo::exists(at("trash/info/album.trashinfo")));
}

namespace {

struct EntryFacts {
    mode_t mode = 0;
    qint64 modifiedNs = 0;
};

EntryFacts factsOf(const QString& path)
{
    struct stat st {};
    // lstat, so that a link gives its own facts and not those of its target. An entry that cannot
    // be read gives zeros.
    if (::lstat(enc(path).constData(), &st) != 0)
        return {};
    // One number in nanoseconds: 1700000000 s and 123456789 ns make 1700000000123456789. The mask
    // 07777 keeps the setuid, setgid and sticky bits beside the permissions.
    return {st.st_mode & 07777, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// Splits the nanoseconds back into seconds and the rest and sets both access and modification
// time, on the link itself where path is one. chmod follows links, so for a link the mode is left
// out. It runs last and does not touch the modification time.
void setFacts(const QString& path, mode_t mode, qint64 modifiedNs)
{
    const struct timespec times[2] = {
        {time_t(modifiedNs / 1000000000), long(modifiedNs % 1000000000)}, {time_t(modifiedNs / 1000000000), long(modifiedNs % 1000000000)}};
    ASSERT_EQ(::utimensat(AT_FDCWD, enc(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0) << path.toStdString();
    if (!QFileInfo(path).isSymLink()) {
        ASSERT_EQ(::chmod(enc(path).constData(), mode), 0) << path.toStdString();
    }
}

} // namespace

TEST_F(FileOpsTest, ACopiedTreeKeepsModesAndTimesAndItsLinksAsLinks)
{
    writeFile(at("outside/secret.txt"), "s");
    writeFile(at("src/Contents/MacOS/Exe"), "program");
    writeFile(at("src/Contents/Resources/a.txt"), "abc");
    writeFile(at("src/.hidden/b"), "b");
    QDir().mkpath(at("src/empty"));
    makeLink(QStringLiteral("a.txt"), at("src/Contents/Resources/link"));
    makeLink(at("outside"), at("src/escape"));
    const qint64 old = qint64(1700000000) * 1000000000 + 123456789;
    // Set on the source after it is built, since adding an entry changes a folder's time. The mode
    // of 0 for the link is not used. src/Contents/Resources is read-only and still has content, so
    // a copy has to fill a folder before it gives it its final mode and time.
    struct Case {
        const char* rel;
        mode_t mode;
    } facts[] = {{"src/Contents/MacOS/Exe", 04751}, {"src/Contents/Resources/a.txt", 0444}, {"src/Contents/Resources/link", 0},
        {"src/Contents/Resources", 0555}, {"src/Contents/MacOS", 0750}, {"src/empty", 0500}, {"src", 0705}};
    for (const Case& c : facts)
        setFacts(at(c.rel), c.mode, old);

    QString error;
    ASSERT_TRUE(FileOps::copyTree(at("src"), at("copy"), &error)) << error.toStdString();
    EXPECT_EQ(entriesBelow(at("copy")), entriesBelow(at("src")));
    EXPECT_EQ(readAll(at("copy/Contents/MacOS/Exe")), QStringLiteral("program"));
    EXPECT_EQ(readAll(at("copy/.hidden/b")), QStringLiteral("b"));
    for (const Case& c : facts) {
        // Drops src from the front: src/empty becomes copy/empty, and src becomes copy.
        const QString copy = at("copy") + QString::fromUtf8(c.rel).mid(3);
        // Compared with the source's mode and not the table's, since a link's own mode is not what
        // the table says.
        EXPECT_EQ(factsOf(copy).mode, factsOf(at(c.rel)).mode) << c.rel;
        EXPECT_EQ(factsOf(copy).modifiedNs, old) << c.rel;
    }
    EXPECT_TRUE(QFileInfo(at("copy/escape")).isSymLink());
    // The target is kept as it stands, so the link in the copy points at the same outside folder.
    EXPECT_EQ(QFileInfo(at("copy/escape")).symLinkTarget(), at("outside"));
    EXPECT_EQ(entriesBelow(at("outside")), QStringList{QStringLiteral("secret.txt")});

    // The copy is made where nothing is yet, from a folder that is no link.
    EXPECT_FALSE(FileOps::copyTree(at("src"), at("copy"), &error));
    makeLink(at("src"), at("src-link"));
    // src-link leads to a good folder; it is refused for being a link, and nothing is made.
    EXPECT_FALSE(FileOps::copyTree(at("src-link"), at("copy2"), &error));
    EXPECT_FALSE(QFileInfo::exists(at("copy2")));

    // A stopped copy ends as a failure.
    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(FileOps::copyTree(at("src"), at("copy3"), &error, stop.get_token()));
    EXPECT_EQ(error, QStringLiteral("stopped"));
}

TEST_F(FileOpsTest, ADeepTreeIsCopiedWithFewDescriptorsAndOneHoldingAMountIsNot)
{
    QString deep = at("deep");
    // 200 levels against room for 64 descriptors, so a copy that held a folder open per level
    // would run out.
    for (int i = 0; i < 200; ++i)
        deep += QStringLiteral("/d");
    writeFile(deep + QStringLiteral("/file"), "end");
    QString error;
    const bool copied = withFewDescriptors([&] { return FileOps::copyTree(at("deep"), at("deep-copy"), &error); });
    EXPECT_TRUE(copied) << error.toStdString();
    // mid() cuts off the path of deep and leaves /d/d and so on down, which is put onto the copy's
    // path.
    EXPECT_EQ(readAll(at("deep-copy") + deep.mid(at("deep").size()) + QStringLiteral("/file")), QStringLiteral("end"));

    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting needs root; the mount check is not exercised";
    writeFile(at("tree/a.txt"), "a");
    ScopedMount mount({}, at("tree/mnt"), false);
    if (!mount.ok())
        GTEST_SKIP() << "cannot mount here (" << mount.why().toStdString() << ")";
    writeFile(at("tree/mnt/precious.txt"), "p");
    EXPECT_FALSE(FileOps::copyTree(at("tree"), at("tree-copy"), &error));
    // The copy may have started before it met the mount; what must not be there is the mounted
    // file.
    EXPECT_FALSE(QFileInfo::exists(at("tree-copy/mnt/precious.txt")));
}
