#include "platform/PathStat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace sz;

TEST(PathStat, AnEntryIsToldWithoutFollowingALinkAndATargetThroughIt)
{
    QTemporaryDir tmp;
    const QString file = tmp.path() + QStringLiteral("/file"), folder = tmp.path() + QStringLiteral("/folder");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("12345");
    }
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile::link(file, tmp.path() + QStringLiteral("/link")));

    const auto f = pathstat::entry(file);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->kind, pathstat::Kind::file);
    EXPECT_EQ(f->size, 5);
    EXPECT_GT(f->modifiedNs, 0);
    EXPECT_EQ(f->owner, pathstat::userId());
    EXPECT_EQ(pathstat::entry(folder)->kind, pathstat::Kind::folder);

    const auto l = pathstat::entry(tmp.path() + QStringLiteral("/link"));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->kind, pathstat::Kind::link);
    EXPECT_NE(l->inode, f->inode);
    const auto t = pathstat::target(tmp.path() + QStringLiteral("/link"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->kind, pathstat::Kind::file);
    EXPECT_EQ(t->inode, f->inode);
    EXPECT_EQ(t->device, f->device);

    int error = 0;
    EXPECT_FALSE(pathstat::entry(tmp.path() + QStringLiteral("/missing"), &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(pathstat::entry(file + QStringLiteral("/below"), &error));
    EXPECT_EQ(error, ENOTDIR);

    ASSERT_TRUE(pathstat::setMode(file, 0600));
    EXPECT_EQ(pathstat::entry(file)->mode, 0600u);
    EXPECT_TRUE(pathstat::mayAccess(file, pathstat::readable | pathstat::writable));
    EXPECT_FALSE(pathstat::mayAccess(file, pathstat::executable));
    EXPECT_TRUE(pathstat::mayAccess(folder, pathstat::readable | pathstat::executable));
}

TEST(PathStat, AFolderListsItsNamesAndAMissingOneNothing)
{
    QTemporaryDir tmp;
    for (const char* n : {"b", ".hidden", "a"}) {
        QFile f(tmp.path() + QLatin1Char('/') + QLatin1String(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    auto names = pathstat::folderNames(tmp.path());
    ASSERT_TRUE(names);
    names->sort();
    EXPECT_EQ(*names, (QStringList{QStringLiteral(".hidden"), QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_FALSE(pathstat::folderNames(tmp.path() + QStringLiteral("/missing")));
    EXPECT_FALSE(pathstat::folderNames(tmp.path() + QStringLiteral("/a")));
}

TEST(PathStat, ReadsTakeRegularFilesOnlyAndNeverThroughALink)
{
    QTemporaryDir tmp;
    const QString file = tmp.path() + QStringLiteral("/file");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0123456789");
    }
    ASSERT_TRUE(QFile::link(file, tmp.path() + QStringLiteral("/link")));
    ASSERT_TRUE(QDir().mkdir(tmp.path() + QStringLiteral("/folder")));
    ASSERT_TRUE(QFile::link(tmp.path() + QStringLiteral("/folder"), tmp.path() + QStringLiteral("/folderLink")));
    const QByteArray fifo = QFile::encodeName(tmp.path() + QStringLiteral("/fifo"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);

    EXPECT_EQ(pathstat::readSmallFile(QFile::encodeName(file), 10), QByteArray("0123456789"));
    EXPECT_FALSE(pathstat::readSmallFile(QFile::encodeName(file), 9)); // longer than allowed: nothing, not a part
    EXPECT_FALSE(pathstat::readSmallFile(QFile::encodeName(tmp.path() + QStringLiteral("/link")), 100));
    EXPECT_FALSE(pathstat::readSmallFile(fifo, 100)); // returns at once: a FIFO is not waited on
    EXPECT_EQ(pathstat::readFileStart(file, 4), QByteArray("0123"));
    EXPECT_EQ(pathstat::readFileRanges(file, {{0, 3}, {8, 5}, {20, 4}}),
        (QList<QByteArray>{QByteArray("012"), QByteArray("89"), QByteArray()})); // short where the file ends
    EXPECT_FALSE(pathstat::readFileRanges(tmp.path() + QStringLiteral("/link"), {{0, 3}}));
    EXPECT_EQ(pathstat::readFileStart(file, 100), QByteArray("0123456789"));
    EXPECT_FALSE(pathstat::readFileStart(tmp.path() + QStringLiteral("/folder"), 4));

    int error = 0;
    EXPECT_TRUE(pathstat::folderNames(tmp.path() + QStringLiteral("/folderLink"), pathstat::Link::follow));
    EXPECT_FALSE(pathstat::folderNames(tmp.path() + QStringLiteral("/folderLink"), pathstat::Link::refuse, &error));
    EXPECT_EQ(error, ENOTDIR); // the link itself is no folder
    EXPECT_FALSE(pathstat::folderEntryNames(QFile::encodeName(tmp.path() + QStringLiteral("/missing")), pathstat::Link::refuse, &error));
    EXPECT_EQ(error, ENOENT);
}

namespace {

QByteArray bytesOfFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList sortedNamesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// Chooses bytes 4..9 of whatever it is given, noting what it saw.
struct MiddlePiece {
    QByteArray head;
    qint64 size = -1;
    std::optional<pathstat::Piece> operator()(const QByteArray& h, qint64 s)
    {
        head = h;
        size = s;
        return pathstat::Piece{4, 6};
    }
};

} // namespace

TEST(PathStat, APieceReplacesTheFileInPlaceWithItsModeAndTheHeadItWasChosenFrom)
{
    QTemporaryDir tmp;
    const QString file = tmp.path() + QStringLiteral("/Exe"), temporary = tmp.path() + QStringLiteral("/.Exe.part");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0123456789abcdef");
    }
    ASSERT_TRUE(pathstat::setMode(file, 04751));
    const quint64 before = pathstat::entry(file)->inode;
    MiddlePiece seen;
    const pathstat::PieceReplacement r = pathstat::replaceWithPiece(file, temporary, 8, std::ref(seen));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(seen.head, QByteArray("01234567"));
    EXPECT_EQ(seen.size, 16);
    EXPECT_EQ(bytesOfFile(file), QByteArray("456789"));
    const auto after = pathstat::entry(file);
    EXPECT_EQ(after->mode, 04751u);
    EXPECT_NE(after->inode, before); // a new file renamed into place, not the old one rewritten
    EXPECT_EQ(sortedNamesIn(tmp.path()), QStringList{QStringLiteral("Exe")});
}

TEST(PathStat, APieceThatCannotReplaceTheFileLeavesItAsItWasAndNothingBeside)
{
    QTemporaryDir tmp;
    const QString file = tmp.path() + QStringLiteral("/Exe"), temporary = tmp.path() + QStringLiteral("/.Exe.part");
    const QByteArray original(64 * 1024, 'x');
    auto reset = [&] {
        QFile::remove(file);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
    };
    using Step = pathstat::PieceReplacement::Step;
    const auto whole = [](const QByteArray&, qint64 size) { return std::optional<pathstat::Piece>(pathstat::Piece{0, size}); };

    // A link in the file's place is refused, and what it names is left alone.
    reset();
    const QString link = tmp.path() + QStringLiteral("/link");
    ASSERT_TRUE(QFile::link(file, link));
    EXPECT_EQ(pathstat::replaceWithPiece(link, temporary, 8, whole).step, Step::open);
    EXPECT_TRUE(pathstat::entry(link)->kind == pathstat::Kind::link);
    ASSERT_TRUE(QFile::remove(link));

    // A folder is no file; a piece declined or beyond the end is not written.
    EXPECT_EQ(pathstat::replaceWithPiece(tmp.path(), temporary, 8, whole).step, Step::notAFile);
    EXPECT_EQ(pathstat::replaceWithPiece(file, temporary, 8, [](const QByteArray&, qint64) { return std::optional<pathstat::Piece>(); }).step,
        Step::declined);
    EXPECT_EQ(pathstat::replaceWithPiece(file, temporary, 8,
                  [](const QByteArray&, qint64 size) {
                      return std::optional<pathstat::Piece>(pathstat::Piece{1, size});
                  })
                  .step,
        Step::write);
    EXPECT_EQ(bytesOfFile(file), original);
    EXPECT_EQ(sortedNamesIn(tmp.path()), QStringList{QStringLiteral("Exe")});

    // Something already at the temporary name is neither replaced nor removed.
    {
        QFile other(temporary);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("someone else's");
    }
    EXPECT_EQ(pathstat::replaceWithPiece(file, temporary, 8, whole).step, Step::create);
    EXPECT_EQ(bytesOfFile(temporary), QByteArray("someone else's"));
    ASSERT_TRUE(QFile::remove(temporary));

    // A write that fails part-way (here: past the largest file this process may write).
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedSignal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const pathstat::PieceReplacement failed = pathstat::replaceWithPiece(file, temporary, 8, whole);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, savedSignal);
    EXPECT_EQ(failed.step, Step::write);
    EXPECT_FALSE(failed.error.isEmpty());
    EXPECT_EQ(bytesOfFile(file), original);
    EXPECT_EQ(sortedNamesIn(tmp.path()), QStringList{QStringLiteral("Exe")});
}
