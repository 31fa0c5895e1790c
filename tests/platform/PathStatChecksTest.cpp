// The checks tools make on a path before they act on it: the entry itself or what it names, who
// may use it, what a folder holds, what a link says and who holds a file's record lock.
#include "platform/PathStat.h"
#include "platform/HostInfo.h"

#include "support/TreeBuilder.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sz;

namespace {

TEST(PathStatChecks, TellsTheEntryFromWhatItNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("file")), folder = dir.filePath(QStringLiteral("folder")),
                  link = dir.filePath(QStringLiteral("link")), dangling = dir.filePath(QStringLiteral("dangling")),
                  pipe = dir.filePath(QStringLiteral("pipe"));
    test::writeFile(file, "12345");
    ASSERT_TRUE(QDir().mkdir(folder));
    test::makeLink(folder, link);
    test::makeLink(dir.filePath(QStringLiteral("gone")), dangling);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    using K = pathstat::Kind;
    const struct Case {
        QString path;
        std::optional<K> entry, target;
    } cases[] = {
        {file, K::file, K::file},
        {folder, K::folder, K::folder},
        {link, K::link, K::folder},
        {dangling, K::link, std::nullopt},
        {pipe, K::other, K::other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const auto entry = pathstat::entry(c.path);
        const auto target = pathstat::target(c.path);
        ASSERT_EQ(entry.has_value(), c.entry.has_value());
        ASSERT_EQ(target.has_value(), c.target.has_value());
        if (entry) {
            EXPECT_EQ(entry->kind, *c.entry);
        }
        if (target) {
            EXPECT_EQ(target->kind, *c.target);
        }
    }
    EXPECT_TRUE(pathstat::entry(pipe)->isSpecial());
    EXPECT_EQ(pathstat::entry(pipe)->special, pathstat::Info::Special::pipe);
    EXPECT_EQ(pathstat::entry(QStringLiteral("/dev/null"))->special, pathstat::Info::Special::device);
    EXPECT_FALSE(pathstat::entry(link)->isSpecial());
    const auto f = pathstat::entry(file);
    EXPECT_EQ(f->size, 5);
    EXPECT_EQ(pathstat::target(link)->inode, pathstat::entry(folder)->inode) << "the link names the folder";

    int error = 0;
    EXPECT_FALSE(pathstat::entry(dir.filePath(QStringLiteral("missing")), &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(pathstat::entry(file + QStringLiteral("/below"), &error));
    EXPECT_EQ(error, ENOTDIR);
}

TEST(PathStatChecks, AccessIsJudgedForThisUser)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath(QStringLiteral("plain"));
    test::writeFile(plain, "x");
    ASSERT_TRUE(QFile::setPermissions(plain, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_TRUE(pathstat::mayAccess(plain, pathstat::readable | pathstat::writable));
    EXPECT_FALSE(pathstat::mayAccess(plain, pathstat::executable)) << "no one may run a file without an execute bit, root neither";
    EXPECT_FALSE(pathstat::mayAccess(dir.filePath(QStringLiteral("missing")), pathstat::readable));
    if (::geteuid() == 0)
        return; // root may write every folder
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_TRUE(pathstat::mayAccess(locked, pathstat::readable | pathstat::executable));
    EXPECT_FALSE(pathstat::mayAccess(locked, pathstat::writable | pathstat::executable));
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(PathStatChecks, ListsAFolderWithItsHiddenEntriesInNameOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"b", ".hidden", "a", "Z"})
        test::writeFile(dir.filePath(QString::fromLatin1(name)), "x");
    EXPECT_EQ(pathstat::sortedFolderNames(dir.path()), (QStringList{".hidden", "Z", "a", "b"}));
    EXPECT_TRUE(pathstat::sortedFolderNames(dir.filePath(QStringLiteral("missing"))).isEmpty());

    // A link's text as written, however it resolves.
    test::makeLink(QStringLiteral("127.0.1.1:+4242"), dir.filePath(QStringLiteral("lock")));
    EXPECT_EQ(pathstat::linkText(dir.filePath(QStringLiteral("lock"))), QByteArray("127.0.1.1:+4242"));
    EXPECT_FALSE(pathstat::linkText(dir.filePath(QStringLiteral("a")))) << "no link";
}

TEST(PathStatChecks, NamesTheProcessThatHoldsAFilesRecordLock)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral(".parentlock"));
    test::writeFile(file, "");
    EXPECT_EQ(pathstat::recordLockHolder(file), 0) << "nobody holds it";
    EXPECT_FALSE(pathstat::recordLockHolder(dir.filePath(QStringLiteral("missing"))));

    // Another process takes the lock as a running browser does and keeps it until told.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR);
        struct flock l {};
        l.l_type = F_WRLCK;
        l.l_whence = SEEK_SET;
        const char ok = fd >= 0 && ::fcntl(fd, F_SETLK, &l) == 0 ? 1 : 0;
        [[maybe_unused]] ssize_t w = ::write(ready[1], &ok, 1);
        char c;
        [[maybe_unused]] ssize_t r = ::read(done[0], &c, 1);
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(pathstat::recordLockHolder(file), qint64(child));
    ASSERT_EQ(::write(done[1], "x", 1), 1);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(pathstat::recordLockHolder(file), 0) << "released when its holder ended";
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        ::close(fd);
}

TEST(HostInfo, AnAddressIsThisMachinesWhenItIsALoopbackOrAnInterfaces)
{
    for (const char* own : {"127.0.0.1", "127.0.1.1", "::1", "no address"})
        EXPECT_TRUE(isThisMachinesAddress(QString::fromLatin1(own))) << own;
    EXPECT_FALSE(isThisMachinesAddress(QStringLiteral("192.0.2.55"))) << "a documentation address no machine has";
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            EXPECT_TRUE(isThisMachinesAddress(a.toString())) << a.toString().toStdString();
        }
}

} // namespace
