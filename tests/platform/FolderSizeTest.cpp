/*
 * Checks the folder measure against trees whose totals are known in advance, from a small handmade
 * one to very deep and generated ones. A test fills a Rule, passes it to foldersize::measure with
 * a root, and compares the fields of the Result with numbers worked out from what the tree holds.
 * Where a test needs a limit on open files, a mount or another user, the measuring runs in a
 * child, whose callback only writes text and returns a status; the expectations on both stand
 * outside it. Several tests repeat the measure with more walkers, which must not change the
 * answer.
 */
#include "platform/Clock.h"
#include "platform/FolderSize.h"
#include "platform/TreeWalk.h"
#include "support/GeneratedTree.h"
#include "support/MeasuredTree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace sz;
using foldersize::Kind;
using foldersize::Result;
using foldersize::Rule;
using foldersize::Take;

namespace {

// Creates the folders above the path, then a file of exactly the given number of bytes. The file
// is closed when f goes out of scope, so its whole size is on the file system before anything
// measures it. A failed ASSERT leaves this helper only: the test is marked failed but its caller
// runs on.
void write(const QString& path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(QByteArray(size, 'q')), size);
}

// Space the file system gave the entry, as opposed to its length. Linux counts st_blocks in units
// of 512 bytes whatever the file system's own block size: a 100-byte file held in one block of
// 4096 has st_blocks 8, so 4096 comes back.
qint64 blocksOf(const QString& path)
{
    // lstat describes a symbolic link itself rather than its target.
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return qint64(st.st_blocks) * 512;
}

// One second a read, from any thread.
class TickingClock final : public Clock {
public:
    QDateTime now() const override
    {
        std::lock_guard g(m_mutex);
        // Moves on before returning, so no two reads give the same time and a deadline is reached
        // after a fixed number of reads, however fast the machine is.
        return m_now = m_now.addSecs(1);
    }

private:
    mutable std::mutex m_mutex;
    // Mutable, with its lock, because now() is const in the interface yet changes the time on each
    // read.
    mutable QDateTime m_now = QDateTime::currentDateTimeUtc();
};

struct Small {
    QTemporaryDir tmp;
    // Declared after tmp, since members are initialised in that order and this one reads
    // tmp.path(). The extra level leaves room for a folder beside the measured one.
    QString root = tmp.path() + QStringLiteral("/r");
    Small()
    {
        write(root + QStringLiteral("/a.bin"), 100);
        write(root + QStringLiteral("/sub/b.bin"), 5000);
        write(root + QStringLiteral("/sub/deeper/c.bin"), 70);
        write(root + QStringLiteral("/skip/d.bin"), 900);
        QDir().mkpath(root + QStringLiteral("/empty"));
        // Lies outside root and is reachable from it only through the link to-outside. Its 100000
        // bytes would stand out in any total if that link were followed.
        write(tmp.path() + QStringLiteral("/outside/far.bin"), 100000);
        ::link(QFile::encodeName(root + QStringLiteral("/sub/b.bin")).constData(),
            QFile::encodeName(root + QStringLiteral("/b-again.bin")).constData());
        ::symlink(QFile::encodeName(tmp.path() + QStringLiteral("/outside")).constData(),
            QFile::encodeName(root + QStringLiteral("/to-outside")).constData());
        ::mkfifo(QFile::encodeName(root + QStringLiteral("/pipe")).constData(), 0600);
    }
};

TEST(FolderSize, EachRuleCountsWhatItSays)
{
    Small t;
    // Four files, not five names: b-again.bin shares its blocks with sub/b.bin, and the rule under
    // test counts them once.
    const qint64 blocks = blocksOf(t.root + "/a.bin") + blocksOf(t.root + "/sub/b.bin") + blocksOf(t.root + "/sub/deeper/c.bin")
        + blocksOf(t.root + "/skip/d.bin");
    // A change to a default Rule and the totals it must give. The root itself is in none of the
    // counts.
    struct Case {
        const char* name;
        std::function<void(Rule&)> rule;
        int64_t bytes, files, folders, links, others;
    };
    // How the less plain totals come about: depth 1 leaves a.bin and b-again.bin, 100 + 5000 =
    // 5100. Pruning skip takes off its 900 bytes, one file and the folder itself. With sub as
    // another mount, b-again.bin still brings the 5000 bytes, so 100 + 5000 + 900 = 6000, and sub
    // counts as one of the 3 folders.
    const Case cases[] = {
        {"the files' sizes, the second name once, the link and the pipe as entries", [](Rule&) {}, 6070, 5, 4, 1, 1},
        {"every name's size", [](Rule& r) { r.linksOnce = false; }, 11070, 5, 4, 1, 1},
        {"allocated blocks", [](Rule& r) { r.unit = foldersize::Unit::blocks; }, blocks, 5, 4, 1, 1},
        {"the folder's own entries only", [](Rule& r) { r.maxDepth = 1; }, 5100, 2, 3, 1, 1},
        {"a pruned folder with what it holds",
            [](Rule& r) { r.filter = [](const foldersize::Entry& e) { return e.name == "skip" ? Take::prune : Take::count; }; }, 5170, 4, 3,
            1, 1},
        {"a folder passed over, what it holds still counted",
            [](Rule& r) { r.filter = [](const foldersize::Entry& e) { return e.kind == Kind::folder ? Take::pass : Take::count; }; }, 6070,
            5, 0, 1, 1},
        {"a folder named as another mount is not entered", [t = t.root](Rule& r) { r.otherMounts = {t + "/sub"}; }, 6000, 3, 3, 1, 1},
        {"two walkers", [](Rule& r) { r.threads = 2; }, 6070, 5, 4, 1, 1},
    };
    for (const Case& c : cases) {
        // A new Rule for each case, so no setting carries over to the next.
        Rule rule;
        c.rule(rule);
        const Result r = foldersize::measure(t.root, rule);
        EXPECT_EQ(r.bytes, c.bytes) << c.name;
        EXPECT_EQ(r.files, c.files) << c.name;
        EXPECT_EQ(r.folders, c.folders) << c.name;
        EXPECT_EQ(r.links, c.links) << c.name;
        EXPECT_EQ(r.others, c.others) << c.name;
        // Entries left out because the rule says so do not make a measure incomplete: this holds
        // for the depth limit, the pruned folder and the other mount too.
        EXPECT_TRUE(r.exists && r.isFolder && r.opened && r.complete()) << c.name;
    }
    // By default the repeated name is reported apart: one file and 5000 bytes, the difference
    // between the totals 11070 and 6070 above.
    EXPECT_EQ(foldersize::measure(t.root).linkedFiles, 1);
    EXPECT_EQ(foldersize::measure(t.root).linkedBytes, 5000);
}

TEST(FolderSize, WhatIsNoFolderIsItself)
{
    Small t;
    struct Case {
        QString path;
        bool exists;
        int64_t bytes, entries;
    };
    // A link and a pipe are one entry each without bytes, and a link to a folder is not a folder.
    // A relative path gets the same answer as a missing one.
    const Case cases[] = {
        {t.root + "/a.bin", true, 100, 1},
        {t.root + "/to-outside", true, 0, 1}, // a link, never followed
        {t.root + "/pipe", true, 0, 1},
        {t.root + "/missing", false, 0, 0},
        {QStringLiteral("relative/path"), false, 0, 0},
    };
    for (const Case& c : cases) {
        const Result r = foldersize::measure(c.path);
        EXPECT_EQ(r.exists, c.exists) << c.path.toStdString();
        EXPECT_FALSE(r.isFolder) << c.path.toStdString();
        EXPECT_EQ(r.bytes, c.bytes) << c.path.toStdString();
        EXPECT_EQ(r.entries(), c.entries) << c.path.toStdString();
    }
    // The filter judges a measured file too, at depth 0.
    Rule none;
    // Depth 0 is the measured path itself; the same file met while measuring its folder has depth
    // 1, so this filter would count it there.
    none.filter = [](const foldersize::Entry& e) { return e.depth == 0 && e.name == "a.bin" ? Take::pass : Take::count; };
    EXPECT_EQ(foldersize::measure(t.root + "/a.bin", none).entries(), 0);
}

TEST(FolderSize, TheFilterSeesEachEntryWithItsFolderAndCanReadAFilesHead)
{
    Small t;
    std::set<std::string> seen;
    std::string head;
    Rule rule;
    // Captures seen and head by reference without a lock, so it must not be called from several
    // threads at once.
    rule.filter = [&](const foldersize::Entry& e) {
        seen.insert(e.path() + "@" + std::to_string(e.depth));
        if (e.name == "c.bin") {
            char b[8]{};
            // A negative result from readHead becomes length 0, because a negative number cast to
            // size_t would be huge.
            head.assign(b, size_t(std::max<int64_t>(0, e.readHead(b, 3))));
        }
        return Take::count;
    };
    // The result is dropped: only what the filter recorded matters here.
    foldersize::measure(t.root, rule);
    const std::string root = QFile::encodeName(t.root).toStdString();
    EXPECT_TRUE(seen.count(root + "/a.bin@1"));
    EXPECT_TRUE(seen.count(root + "/sub/deeper/c.bin@3"));
    EXPECT_TRUE(seen.count(root + "/to-outside@1"));
    EXPECT_FALSE(seen.count(QFile::encodeName(t.tmp.path()).toStdString() + "/outside/far.bin@2"));
    // All 11 entries below the root, each once. The root is not shown to the filter, and neither
    // is anything behind the link.
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_EQ(head, "qqq");
}

TEST(FolderSize, ADeadlineAStopAndTheFilterEndTheWalkWithWhatItHas)
{
    Small t;
    TickingClock clock;
    Rule late;
    late.clock = &clock;
    // This read already moves the clock on by one second, so the deadline is the time that the
    // third read after it returns.
    late.deadline = clock.now().addSecs(3);
    Result r = foldersize::measure(t.root, late);
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.complete());
    // The whole tree has 11 entries, so fewer than 10 shows that the walk was cut short.
    EXPECT_LT(r.entries(), 10);

    std::stop_source stop;
    // Requested before the measure starts, so not one entry may be counted, with one walker or
    // with several.
    stop.request_stop();
    for (int threads : {1, 3}) {
        Rule rule;
        rule.threads = threads;
        r = foldersize::measure(t.root, rule, stop.get_token());
        EXPECT_TRUE(r.stopped) << threads;
        EXPECT_EQ(r.entries(), 0) << threads;
    }

    Rule first;
    // The counter lives in the lambda: calls 1 and 2 count, call 3 stops. The entry that gets stop
    // is not counted, which leaves 2 in whatever order the folder lists its names.
    first.filter = [n = 0](const foldersize::Entry&) mutable { return ++n > 2 ? Take::stop : Take::count; };
    r = foldersize::measure(t.root, first);
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.entries(), 2);
}

TEST(FolderSize, ManyWalkersGiveOneWalkersAnswer)
{
    QTemporaryDir tmp;
    const test::GeneratedTree tree(tmp.path() + QStringLiteral("/g"), {120, 1500, 7});
    const Result one = foldersize::measure(tree.root());
    // Guards the comparison below: on a nearly empty tree, equal answers would show little.
    ASSERT_GT(one.files, 1000);
    for (int threads : {2, 5, 8}) {
        Rule rule;
        rule.threads = threads;
        const Result many = foldersize::measure(tree.root(), rule);
        EXPECT_EQ(many.bytes, one.bytes) << threads;
        EXPECT_EQ(many.entries(), one.entries()) << threads;
        // Two names of one file may be met by different walkers, so the walkers must agree on
        // which names repeat.
        EXPECT_EQ(many.linkedFiles, one.linkedFiles) << threads;
        EXPECT_TRUE(many.complete()) << threads;
    }
}

// A chain of folders far deeper than a path can name, each level with more to open on the way
// back, measured whole under a limit of 64 open files by one walker and by several, with every
// descriptor closed after; the file-system walk reaches its deepest files too.
TEST(FolderSize, AnyDepthUnderASmallLimitOfOpenFiles)
{
    QTemporaryDir tmp;
    const test::MeasuredTree tree(tmp.path() + QStringLiteral("/t"));
    ASSERT_TRUE(tree.built);
    const test::ChildOutcome out = test::inChild([&](std::string& text) {
        if (!test::limitOpenFiles(64))
            return 3;
        // Taken inside the child, before the first measure, so the difference printed at the end
        // covers the measures and the walk alone.
        const int before = test::openDescriptors();
        for (int threads : {1, 4}) {
            Rule rule;
            rule.threads = threads;
            const Result r = foldersize::measure(tree.root + QStringLiteral("/deep"), rule);
            text += std::to_string(threads) + ": " + std::to_string(r.files) + " " + std::to_string(r.folders) + " "
                + std::to_string(r.bytes) + " " + std::to_string(r.unreadable) + "\n";
        }
        treewalk::Options o;
        o.root = QFile::encodeName(tree.root + QStringLiteral("/deep")).toStdString();
        o.collect = false;
        o.threads = 2;
        treewalk::Stats stats;
        treewalk::run(o, {}, &stats);
        text += "walk: " + std::to_string(stats.files) + " " + std::to_string(stats.unreadable) + "\n";
        text += "open: " + std::to_string(test::openDescriptors() - before) + "\n";
        return 0;
    });
    ASSERT_EQ(out.status, 0) << out.text;
    const std::string n = std::to_string(test::MeasuredTree::kDepth);
    // The tree has two folders, one file and one byte per level. At a depth of 1000 the first line
    // would read "1: 1000 2000 1000 0", the last number being the unreadable folders.
    const std::string folders = std::to_string(2 * test::MeasuredTree::kDepth);
    EXPECT_EQ(out.text, "1: " + n + " " + folders + " " + n + " 0\n4: " + n + " " + folders + " " + n + " 0\nwalk: " + n + " 0\nopen: 0\n");
}

// A tmpfs and a bind mount of a folder of the same device inside: both count as entries, neither
// is entered. Needs a mount namespace of its own: skipped without the right to make one.
TEST(FolderSize, NeverEntersAnotherMount)
{
    QTemporaryDir tmp;
    const test::MeasuredTree tree(tmp.path() + QStringLiteral("/t"));
    const test::ChildOutcome out = test::inChild([&](std::string& text) {
        if (!tree.mountInside())
            return 77;
        // One line per run; both must be the same as the line expected below, whose final 2 stands
        // for the tmpfs and the bind mount.
        for (int threads : {1, 3}) {
            Rule rule;
            rule.threads = threads;
            const Result r = foldersize::measure(tree.root, rule);
            text += std::to_string(r.bytes) + " " + std::to_string(r.entries()) + " " + std::to_string(r.mountsSkipped) + "\n";
        }
        return 0;
    });
    if (out.status == 77)
        GTEST_SKIP() << "no mount namespace here: the mounts inside are not tried";
    ASSERT_EQ(out.status, 0) << out.text;
    const std::string line = std::to_string(tree.bytes(true)) + " " + std::to_string(tree.entries(true)) + " 2\n";
    EXPECT_EQ(out.text, line + line);
}

// A folder that cannot be read is an entry that adds nothing, and the measure says it missed
// something; the rest is counted. As root, run as "nobody", whom the folder's mode stops.
TEST(FolderSize, AnUnreadableFolderIsPassedOverAndSaidSo)
{
    QTemporaryDir tmp;
    const test::MeasuredTree tree(tmp.path() + QStringLiteral("/t"));
    tree.lock(true);
    const test::ChildOutcome out = test::inChild([&](std::string& text) {
        // Has to come before the measures, and in the child, so that the test process keeps its
        // own user.
        if (!tree.becomeNobody())
            return 77;
        const Result r = foldersize::measure(tree.root);
        const Result locked = foldersize::measure(tree.root + QStringLiteral("/locked"));
        text = std::to_string(r.bytes) + " " + std::to_string(r.entries()) + " " + std::to_string(r.unreadable) + " "
            + (locked.opened ? "opened" : "closed") + " " + std::to_string(locked.unreadable)
            + "\n"
            // The place it missed, and why, from inside the walk and at its start.
            + r.firstUnreadable + " " + std::to_string(r.firstUnreadableError) + "\n" + locked.firstUnreadable + " "
            + std::to_string(locked.firstUnreadableError);
        return 0;
    });
    if (out.status == 77)
        GTEST_SKIP() << "cannot become an unprivileged user here";
    ASSERT_EQ(out.status, 0) << out.text;
    const std::string lockedPath = QFile::encodeName(tree.root + QStringLiteral("/locked")).toStdString();
    // The locked folder is the one unreadable place in both measures. Measured as the root it is
    // also not opened, and each time the same path and EACCES are reported.
    EXPECT_EQ(out.text,
        std::to_string(tree.bytes(false)) + " " + std::to_string(tree.entries(false)) + " 1 closed 1\n" + lockedPath + " "
            + std::to_string(EACCES) + "\n" + lockedPath + " " + std::to_string(EACCES));
}

// With every descriptor of the process taken (a busy program at its limit of open files), a folder
// cannot be opened: the measure finds nothing in it and says that it could not read it, and why,
// rather than that it is empty; a few descriptors free are enough for the whole tree.
TEST(FolderSize, AFolderThatCannotBeOpenedForWantOfDescriptorsIsSaidNotEmpty)
{
    QTemporaryDir tmp;
    write(tmp.path() + QStringLiteral("/r/a.bin"), 100);
    write(tmp.path() + QStringLiteral("/r/sub/b.bin"), 50);
    const QString root = tmp.path() + QStringLiteral("/r");
    const test::ChildOutcome out = test::inChild([&](std::string& text) {
        if (!test::limitOpenFiles(64))
            return 3;
        std::vector<int> taken;
        // Duplicates descriptor 0 until the system refuses; the limit of 64 set just before keeps
        // this short.
        for (int fd; (fd = ::dup(0)) >= 0;)
            taken.push_back(fd);
        for (int threads : {1, 3}) {
            Rule rule;
            rule.threads = threads;
            const Result r = foldersize::measure(root, rule);
            text += std::to_string(r.bytes) + " " + std::to_string(r.entries()) + " " + (r.complete() ? "complete " : "incomplete ")
                + r.firstUnreadable + " " + std::to_string(r.firstUnreadableError) + "\n";
        }
        // Gives back four descriptors, after which the same tree must be measured whole.
        for (int k = 0; k < 4; ++k) {
            ::close(taken.back());
            taken.pop_back();
        }
        const Result r = foldersize::measure(root);
        text += std::to_string(r.bytes) + " " + std::to_string(r.entries()) + " " + (r.complete() ? "complete" : "incomplete") + "\n";
        for (int fd : taken)
            ::close(fd);
        return 0;
    });
    ASSERT_EQ(out.status, 0) << out.text;
    // EMFILE is the error for a process at its own limit. After the release the tree gives 100 +
    // 50 = 150 bytes in 3 entries: a.bin, sub and b.bin.
    const std::string line = "0 0 incomplete " + QFile::encodeName(root).toStdString() + " " + std::to_string(EMFILE) + "\n";
    EXPECT_EQ(out.text, line + line + "150 3 complete\n");
}

} // namespace
