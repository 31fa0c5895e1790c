/*
 * Checks the limits on removing and trashing: a link is handled as itself, nothing outside the
 * given root is touched, and protected places are refused whatever the root. Each test that
 * changes files builds its own tree in a scratch folder and then looks at both what had to go and
 * what had to stay.
 */
#include "platform/FileOps.h"

#include "TreeBuilder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sz;
using sz::test::makeLink;
using sz::test::writeFile;

class FileOpsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString at(const QString& rel) const { return dir.filePath(rel); }
    QTemporaryDir dir;
};

TEST_F(FileOpsTest, RemovesATreeThroughItsLinksWithoutFollowingThem)
{
    // This file is reachable from root through two links, one to its folder and one to itself; the
    // third link names nothing and must not stop the removal.
    writeFile(at(QStringLiteral("keep/important.txt")), "keep");
    writeFile(at(QStringLiteral("root/a/b/c.txt")), "x");
    makeLink(at(QStringLiteral("keep")), at(QStringLiteral("root/a/escape")));
    makeLink(at(QStringLiteral("keep/important.txt")), at(QStringLiteral("root/file-link")));
    makeLink(at(QStringLiteral("nowhere")), at(QStringLiteral("root/dangling")));

    const FileOpResult r = FileOps::removeItem(at(QStringLiteral("root")), at(QStringLiteral("root")));
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("root"))));
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("keep/important.txt"))));
}

TEST_F(FileOpsTest, RefusesWhatLiesOutsideItsRootEvenThroughALinkedFolder)
{
    writeFile(at(QStringLiteral("outside/secret.txt")), "s");
    QDir().mkpath(at(QStringLiteral("root")));
    // Compared as text, "root/door/secret.txt" lies below root, but through this link it leads to
    // outside. The check has to resolve the folders on the way, yet not the last name, since
    // "root/door" itself may be removed.
    makeLink(at(QStringLiteral("outside")), at(QStringLiteral("root/door")));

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

    // Removal applies the same limit as isInsideRoot, so the caller gets a failed result and the
    // file stays.
    const FileOpResult r = FileOps::removeItem(at(QStringLiteral("root/door/secret.txt")), at(QStringLiteral("root")));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("outside/secret.txt"))));

    // Removing the link removes only the link.
    EXPECT_TRUE(FileOps::removeItem(at(QStringLiteral("root/door")), at(QStringLiteral("root"))).ok);
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("outside/secret.txt"))));
}

TEST_F(FileOpsTest, ProtectedLocationsAreNeverRemoved)
{
    for (const char* p : {"/", "/usr", "/etc/hostname", "/home", "/media", "/proc/self", "/usr/share/doc"})
        EXPECT_TRUE(FileOps::isProtected(QLatin1String(p))) << p;
    EXPECT_TRUE(FileOps::isProtected(QDir::homePath()));
    EXPECT_FALSE(FileOps::isProtected(at(QStringLiteral("anything"))));
    // The path is its own root, so the containment rule would allow it; protection alone has to
    // refuse.
    const FileOpResult r = FileOps::removeItem(QStringLiteral("/usr"), QStringLiteral("/usr"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/usr")));
}

TEST_F(FileOpsTest, TrashMovesALinkAsTheLink)
{
    writeFile(at(QStringLiteral("target.txt")), "t");
    makeLink(at(QStringLiteral("target.txt")), at(QStringLiteral("link.txt")));
    const FileOpResult r = FileOps::moveToTrash(at(QStringLiteral("link.txt")), at(QStringLiteral("link.txt")));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Asks about the link itself, since its target must still exist.
    EXPECT_FALSE(QFileInfo(at(QStringLiteral("link.txt"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("target.txt"))));
}
