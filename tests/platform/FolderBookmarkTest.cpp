/*
 * Exercises folder bookmarks against real folders in a temporary directory. A path goes through
 * create to become a byte array, and resolve turns that back into a path plus a stale flag. The
 * first test stores whole lists under a Defaults key and checks what resolveFolderBookmarks
 * returns; the other two change the disk or the record between the two calls. Each test builds its
 * own Folders, so none depends on another's leftovers.
 */
#include "platform/Defaults.h"
#include "platform/FolderBookmark.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace sz;

namespace {

// The three folders exist as soon as this is constructed, and QTemporaryDir deletes them with it,
// so it must outlive every use of the paths.
struct Folders {
    QTemporaryDir tmp;
    QString a, b, c;
    Folders()
    {
        a = tmp.filePath("a");
        b = tmp.filePath("b");
        c = tmp.filePath("c");
        for (const QString& p : {a, b, c})
            QDir().mkpath(p);
    }
};

// A failed create is reported without stopping the test, since gtest's ASSERT macros need a void
// function; the caller then gets an empty array.
QByteArray bookmark(const QString& path)
{
    const auto b = FolderBookmark::create(path);
    EXPECT_TRUE(b.has_value()) << path.toStdString();
    return b.value_or(QByteArray());
}

TEST(FolderBookmark, ListsResolveInStoredOrderAndForeignOrBrokenEntriesAsTheRulesSay)
{
    Folders f;
    const QByteArray a = bookmark(f.a), b = bookmark(f.b), c = bookmark(f.c);
    // Holds a well-formed bookmark whose folder is deleted afterwards, because create refuses a
    // path that is missing.
    QByteArray gone;
    {
        const QString d = f.tmp.filePath("d");
        QDir().mkpath(d);
        gone = bookmark(d);
        QDir(d).removeRecursively();
    }
    struct Case {
        const char* name;
        QVariant value; // invalid: key absent
        QStringList expected;
    };
    // An element of the wrong type empties the whole result, while a byte array that fails to
    // resolve drops only itself: a, "x", c gives nothing, but a, gone, c gives a and c.
    const QList<Case> cases = {
        {"absent key", QVariant(), {}},
        {"not a list", QVariant(QStringLiteral("x")), {}},
        {"three in order", QVariantList{c, a, b}, {f.c, f.a, f.b}},
        {"a text in the middle discards all", QVariantList{a, QStringLiteral("x"), c}, {}},
        {"a number discards all", QVariantList{a, 3}, {}},
        {"gone middle is left out", QVariantList{a, gone, c}, {f.a, f.c}},
        {"damaged data is left out", QVariantList{a, QByteArray("{not json"), QByteArray()}, {f.a}},
        {"twice is returned twice", QVariantList{b, b}, {f.b, f.b}},
        {"empty list", QVariantList{}, {}},
    };
    for (const Case& k : cases) {
        Defaults d;
        if (k.value.isValid()) {
            ASSERT_TRUE(d.setValue(QStringLiteral("k"), k.value)) << k.name;
        }
        EXPECT_EQ(resolveFolderBookmarks(d, QStringLiteral("k")), k.expected) << k.name;
    }
}

TEST(FolderBookmark, ResolvesFoldersAndTellsReplacedOnesApart)
{
    Folders f;
    const QByteArray a = bookmark(f.a);
    auto r = FolderBookmark::resolve(a);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->path, f.a);
    EXPECT_FALSE(r->stale);

    // Replaced by another folder of the same name: still resolves, as stale, and the stored
    // data is not rewritten.
    Defaults d;
    d.setArray(QStringLiteral("k"), {a});
    // (Made while the first still exists, so it cannot reuse its inode.)
    QDir().mkpath(f.a + "-new");
    QDir(f.a).removeRecursively();
    ASSERT_TRUE(QDir().rename(f.a + "-new", f.a));
    r = FolderBookmark::resolve(a);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->stale);
    EXPECT_EQ(resolveFolderBookmarks(d, QStringLiteral("k")), QStringList{f.a});
    EXPECT_EQ(d.getArray(QStringLiteral("k")), QVariantList{a});

    // Replaced by a link to another folder, or by a file: not a folder of ours any more.
    QDir(f.a).removeRecursively();
    // The link's target is a real folder, so a resolve that followed links would wrongly succeed
    // here.
    ASSERT_EQ(::symlink(QFile::encodeName(f.b).constData(), QFile::encodeName(f.a).constData()), 0);
    EXPECT_FALSE(FolderBookmark::resolve(a));
    // Removes the link itself, not b; otherwise the open below would follow it to a directory and
    // fail.
    QFile::remove(f.a);
    QFile file(f.a);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(FolderBookmark::resolve(a));
}

TEST(FolderBookmark, MakesBookmarksOfAbsoluteFoldersOnly)
{
    Folders f;
    EXPECT_FALSE(FolderBookmark::create(QStringLiteral("relative/a")));
    EXPECT_FALSE(FolderBookmark::create(f.tmp.filePath("missing")));
    const QString link = f.tmp.filePath("link");
    ASSERT_EQ(::symlink(QFile::encodeName(f.b).constData(), QFile::encodeName(link).constData()), 0);
    EXPECT_FALSE(FolderBookmark::create(link));
    // An unclean spelling names the same folder.
    const auto r = FolderBookmark::resolve(bookmark(f.a + "/../a/."));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->path, f.a);
    // Another version of the record is not ours to read.
    QByteArray other = bookmark(f.a);
    // Depends on the record spelling this field without spaces; if nothing matched, the bytes
    // would stay valid and the expectation below would fail.
    other.replace("\"version\":1", "\"version\":2");
    EXPECT_FALSE(FolderBookmark::resolve(other));
}

} // namespace
