// What the program writes for the user is the user's alone whatever the umask: files are created
// owner-only (never made wider first), folders it makes owner-only, folders that exist keep
// their mode.

#include "platform/PrivateFiles.h"
#include "support/FileModes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

using namespace sz;
using sz::test::modeOf;

namespace {

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

} // namespace

TEST(PrivateFiles, UnderAnOpenUmaskFilesAndTheFoldersMadeForThemAreOwnerOnly)
{
    QTemporaryDir dir;
    const test::ScopedUmask open(000);
    // The user's own folder, as the user made it: it keeps its mode.
    const QString mine = dir.path() + QStringLiteral("/config");
    ASSERT_TRUE(QDir().mkdir(mine));
    ASSERT_EQ(::chmod(QFile::encodeName(mine).constData(), 0755), 0);

    const QString made = mine + QStringLiteral("/app/deeper");
    ASSERT_TRUE(privatefiles::makeFolder(made));
    EXPECT_EQ(modeOf(mine), 0755) << "a folder that exists keeps its mode";
    EXPECT_EQ(modeOf(mine + QStringLiteral("/app")), 0700);
    EXPECT_EQ(modeOf(made), 0700);
    ASSERT_TRUE(privatefiles::makeFolder(mine)) << "an existing folder is fine as it is";
    EXPECT_EQ(modeOf(mine), 0755);

    const QString file = made + QStringLiteral("/entry.desktop");
    QString why;
    ASSERT_TRUE(privatefiles::writeFile(file, "first", &why)) << why.toStdString();
    EXPECT_EQ(modeOf(file), 0600);
    EXPECT_EQ(contentOf(file), "first");

    // A replaced file keeps a stricter mode the user chose, never a wider one.
    struct {
        mode_t before;
        int after;
    } const cases[] = {{0666, 0600}, {0644, 0600}, {0400, 0400}, {0600, 0600}};
    for (const auto& c : cases) {
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.before), 0);
        ASSERT_TRUE(privatefiles::writeFile(file, "again", &why)) << why.toStdString();
        EXPECT_EQ(modeOf(file), c.after) << std::oct << c.before;
    }
    EXPECT_EQ(QDir(made).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("entry.desktop")})
        << "no temporary file stays beside it";
}

TEST(PrivateFiles, ASaveFileIsOwnerOnlyWhileItIsWrittenAndLeavesNothingWhenNotCommitted)
{
    QTemporaryDir dir;
    const test::ScopedUmask open(000);
    const QString target = dir.path() + QStringLiteral("/package.deb");
    {
        privatefiles::SaveFile f(target);
        ASSERT_TRUE(f.open());
        ASSERT_TRUE(f.write(QByteArray(1000, 'x')));
        const QStringList during = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(during.size(), 1);
        EXPECT_EQ(modeOf(dir.path() + QLatin1Char('/') + during.first()), 0600) << "owner-only from its first byte";
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "an uncommitted file is discarded";

    privatefiles::SaveFile f(target);
    ASSERT_TRUE(f.open());
    ASSERT_TRUE(f.write("whole"));
    ASSERT_TRUE(f.commit());
    EXPECT_EQ(contentOf(target), "whole");
    EXPECT_EQ(modeOf(target), 0600);

    privatefiles::SaveFile missing(dir.path() + QStringLiteral("/no/such/folder/file"));
    EXPECT_FALSE(missing.open());
    EXPECT_TRUE(missing.errorString().startsWith(QStringLiteral("cannot create a file in "))) << missing.errorString().toStdString();
}

// Fault: a file being saved was made under its temporary name a moment before it was locked, and
// another start reading the same settings in that moment took it for what a killed write left
// and removed it: the save failed ("cannot replace …: No such file or directory") and the
// change missed the disk. Saves go on while another thread removes abandoned temporaries.
TEST(PrivateFiles, ASaveUnderWayIsNeverTakenForWhatAKilledWriteLeft)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    std::atomic<bool> done{false};
    std::atomic<int> removed{0};
    std::thread sweeper([&] {
        while (!done)
            removed += privatefiles::removeAbandonedTemporaries(
                dir.path(), [](const QString& target) { return target == QLatin1String("settings.json"); });
    });
    int failed = 0;
    QString firstError;
    for (int i = 0; i < 3000; ++i) {
        QString error;
        if (!privatefiles::writeFile(path, QByteArray::number(i), &error) && failed++ == 0)
            firstError = error;
    }
    done = true;
    sweeper.join();
    EXPECT_EQ(failed, 0) << firstError.toStdString();
    EXPECT_EQ(removed.load(), 0) << "a temporary of a save under way was removed";
}
