// The folder panel's listing, read by a child process so that a share that stops answering
// holds no thread of ours.
#include "support/FakeProcessRunner.h"
#include "support/TestEnvironment.h"

#include "platform/ProcessRunner.h"
#include "tools/shares/ShareFolderBrowser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::shares;

namespace {

TEST(ShareFolderBrowser, ListsTheSubFoldersSortedWithoutFilesLinksOrHiddenOnes)
{
    QTemporaryDir tmp;
    const QString root = tmp.path();
    for (const char* name : {"beta", "Alpha", ".hidden", "with\nnewline", "delta"})
        ASSERT_TRUE(QDir(root).mkdir(QString::fromUtf8(name)));
    QFile file(root + QStringLiteral("/file.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/beta"), root + QStringLiteral("/link-to-beta")));

    const auto listed = ShareFolderBrowser::listFolders(root, ProcessRunner::shared());
    ASSERT_TRUE(listed);
    EXPECT_EQ(
        *listed, (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("delta"), QStringLiteral("with\nnewline")}));
}

TEST(ShareFolderBrowser, AFolderThatCannotBeListedGivesNone)
{
    QTemporaryDir tmp;
    EXPECT_FALSE(ShareFolderBrowser::listFolders(tmp.path() + QStringLiteral("/missing"), ProcessRunner::shared()));
    // A relative path (or one find would read as an option) is never handed to it.
    test::FakeProcessRunner fake;
    EXPECT_FALSE(ShareFolderBrowser::listFolders(QStringLiteral("-delete"), fake));
    EXPECT_TRUE(fake.calls().isEmpty());
    // A listing that did not answer in time.
    test::FakeProcessRunner stuck([](const QString&, const QStringList&) {
        ProcessResult r;
        r.started = true;
        r.timedOut = true;
        r.standardOutput = QByteArrayLiteral("half");
        return r;
    });
    EXPECT_FALSE(ShareFolderBrowser::listFolders(QStringLiteral("/mnt/share"), stuck));
    // One unreadable sub-folder makes find fail, but what it listed stands.
    test::FakeProcessRunner partly(
        [](const QString&, const QStringList&) { return test::FakeProcessRunner::output(QByteArray("b\0a\0", 4), 1); });
    EXPECT_EQ(ShareFolderBrowser::listFolders(QStringLiteral("/mnt/share"), partly), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(ShareFolderBrowser, OpenPublishesOnlyTheLatestListing)
{
    test::FakeProcessRunner fake([](const QString&, const QStringList& args) {
        return test::FakeProcessRunner::output(args.value(1) == QLatin1String("/first") ? QByteArray("old\0", 4) : QByteArray("new\0", 4));
    });
    ShareFolderBrowser browser;
    browser.setProcessRunner(&fake);
    browser.open(QStringLiteral("/first"));
    browser.open(QStringLiteral("/second"));
    EXPECT_TRUE(browser.loading());
    ASSERT_TRUE(test::waitUntil([&] { return !browser.loading(); }));
    EXPECT_EQ(browser.folder(), QStringLiteral("/second"));
    EXPECT_EQ(browser.folders(), QStringList{QStringLiteral("new")});
    EXPECT_TRUE(browser.readable());
    QThreadPool::globalInstance()->waitForDone();
}

} // namespace
