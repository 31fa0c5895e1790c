/*
 * Checks how model files on disk become a list of models and how AIManager removes them, using
 * small files in a temporary home. The store tests call findModels and folderSize directly; the
 * manager tests go through services whose callbacks append to the fixture's lists, where the tests
 * read what was recorded. Scans finish through the event loop, so a test waits on the manager's
 * flags before it reads the models. Each test builds its own fixture, so nothing carries over
 * between tests.
 */
#include "support/TestEnvironment.h"
#include "core/ToolScanQueueManager.h"
#include "platform/Defaults.h"
#include "support/FakeAuthenticator.h"
#include "tools/cloud/AIManager.h"
#include "tools/cloud/AIModels.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace sz;
using namespace sz::cloud;

namespace {

struct StoresFixture {
    QTemporaryDir tmp;
    // Must stay below tmp: members are initialized in declaration order and this one reads
    // tmp.path().
    QString home = tmp.path();
    AIModelStores stores;
    QList<std::pair<QString, qint64>> metrics;
    QList<AchievementID> unlocked;
    QStringList lines;

    StoresFixture()
    {
        stores.ollama = home + QStringLiteral("/.ollama/models");
        stores.lmStudio = {home + QStringLiteral("/.cache/lm-studio/models"), home + QStringLiteral("/.lmstudio/models")};
        stores.huggingFaceHub = home + QStringLiteral("/.cache/huggingface/hub");
        stores.gpt4All = home + QStringLiteral("/.local/share/nomic.ai/GPT4All");
    }
    // Creates missing parent folders, then sets only the length, since the tests look at sizes and
    // not at content. A failed assertion returns from this helper alone, so the calling test goes
    // on without the file.
    static void file(const QString& path, qint64 size)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(size));
    }
    // The callbacks hold a pointer to this fixture, so it must outlive the manager that takes
    // them.
    AIManagerServices services()
    {
        AIManagerServices s;
        s.stores = stores;
        s.recordCleanup = [this](const QString& module, qint64 size) { metrics.append({module, size}); };
        s.unlock = [this](AchievementID id) { unlocked << id; };
        s.logLine = [this](const QString& l) { lines << l; };
        s.publishDelayMs = 0;
        return s;
    }
};

// Joins provider and name so that one list comparison checks both, and the order as well.
QStringList namesOf(const QList<AIModelFile>& list)
{
    QStringList out;
    for (const auto& m : list)
        out << m.provider + QLatin1Char(':') + m.name;
    return out;
}

} // namespace

TEST(AIModels, EachStoreNamesItsModels)
{
    StoresFixture fx;
    StoresFixture::file(fx.stores.ollama + QStringLiteral("/blobs/sha256-1"), 100);
    StoresFixture::file(fx.stores.lmStudio[0] + QStringLiteral("/TheBloke/mistral-7b/model.gguf"), 50);
    StoresFixture::file(fx.stores.lmStudio[0] + QStringLiteral("/loose.gguf"), 500); // not in a publisher folder
    StoresFixture::file(fx.stores.lmStudio[1] + QStringLiteral("/lmstudio-community/qwen/q.gguf"), 40);
    QDir().mkpath(fx.stores.lmStudio[1] + QStringLiteral("/empty-pub/empty-model")); // size 0: no item
    StoresFixture::file(fx.stores.huggingFaceHub + QStringLiteral("/models--org--name/blobs/b1"), 30);
    // The folder name becomes a path: datasets--owner--set gives datasets/owner/set, while
    // models--org--name loses its prefix and gives org/name. The match respects case, so
    // Models--Org--Caps gives no item.
    StoresFixture::file(fx.stores.huggingFaceHub + QStringLiteral("/datasets--owner--set/blobs/b2"), 20);
    StoresFixture::file(fx.stores.huggingFaceHub + QStringLiteral("/Models--Org--Caps/blobs/b3"), 20);
    StoresFixture::file(fx.stores.huggingFaceHub + QStringLiteral("/version.txt"), 1);
    StoresFixture::file(fx.stores.gpt4All + QStringLiteral("/orca.gguf"), 10);
    // The extension respects case too: LOUD.GGUF is left out although orca.gguf of the same size
    // is listed.
    StoresFixture::file(fx.stores.gpt4All + QStringLiteral("/LOUD.GGUF"), 10);
    StoresFixture::file(fx.stores.gpt4All + QStringLiteral("/old.bin"), 5);

    const QList<AIModelFile> list = findModels(fx.stores);
    // The order is by store, not by size: the 20-byte dataset comes before the 30-byte model.
    // Largest first is expected only of the manager's list.
    EXPECT_EQ(namesOf(list), (QStringList{"Ollama:Ollama Local Models", "LM Studio:TheBloke/mistral-7b", "LM Studio:lmstudio-community/qwen",
                                          "HuggingFace:datasets/owner/set", "HuggingFace:org/name", "GPT4All:old.bin", "GPT4All:orca.gguf"}));
    // Logical sizes, the folders' own entries included.
    EXPECT_GT(list[0].size, 100);
    EXPECT_EQ(list.back().size, 10);
    for (const auto& m : list)
        EXPECT_TRUE(m.isSelected);
}

TEST(AIModels, AnUnreadableEntryOrAFolderWithoutContentGivesNoItem)
{
    // Permission bits do not stop root, so the locked folder would be read and the expectations
    // below would fail.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    StoresFixture fx;
    StoresFixture::file(fx.stores.huggingFaceHub + QStringLiteral("/models--a--b/blobs/x"), 10);
    const QString locked = fx.stores.huggingFaceHub + QStringLiteral("/models--a--b/locked");
    QDir().mkpath(locked);
    ::chmod(QFile::encodeName(locked).constData(), 0);
    // One folder that cannot be read voids the whole size; the 10 bytes that can be read are not
    // given as a partial result.
    EXPECT_EQ(folderSize(fx.stores.huggingFaceHub + QStringLiteral("/models--a--b")), std::nullopt);
    EXPECT_TRUE(findModels(fx.stores).isEmpty());
    ::chmod(QFile::encodeName(locked).constData(), 0755);
}

TEST(AIModels, SizesCountLinksAsThemselves)
{
    StoresFixture fx;
    StoresFixture::file(fx.home + QStringLiteral("/outside/huge.bin"), 1 << 20);
    QDir().mkpath(fx.stores.ollama);
    ASSERT_TRUE(QFile::link(fx.home + QStringLiteral("/outside"), fx.stores.ollama + QStringLiteral("/link")));
    // A symbolic link's own size is the byte length of its target path: /tmp/x/outside would give
    // 14. The 1 MiB file behind the link must not be counted.
    const qint64 linkSize = (fx.home + QStringLiteral("/outside")).toUtf8().size();
    EXPECT_EQ(folderSize(fx.stores.ollama), linkSize);
    EXPECT_EQ(folderSize(fx.home + QStringLiteral("/missing")), std::nullopt);
}

TEST(AIManager, TwoRemovalsRecordTwoEventsAndTheRescanSelectsAllAgain)
{
    StoresFixture fx;
    StoresFixture::file(fx.stores.huggingFaceHub + QStringLiteral("/models--org--big/blobs/b"), 300);
    StoresFixture::file(fx.stores.huggingFaceHub + QStringLiteral("/models--org--keep/blobs/b"), 200);
    StoresFixture::file(fx.stores.gpt4All + QStringLiteral("/small.gguf"), 100);
    AIManager m(fx.services());
    m.scanModels();
    ASSERT_TRUE(test::waitUntil([&] { return m.hasScanned(); }));
    ASSERT_EQ(m.modelCount(), 3);
    EXPECT_EQ(m.models()[0].name, QStringLiteral("org/big")); // largest first
    // Taken from the manager because the blobs folder's own entry adds an amount to the 300 bytes
    // that depends on the file system.
    const qint64 bigSize = m.models()[0].size;
    m.toggleSelection(m.models()[1].id.toString()); // keep org/keep
    EXPECT_EQ(m.selectedCount(), 2);
    EXPECT_EQ(m.selectedSize(), bigSize + 100);

    m.deleteSelected();
    EXPECT_TRUE(m.isScanning());
    // The removal leads to a rescan, so the wait asks for the scanning flag to fall and not only
    // for a result.
    ASSERT_TRUE(test::waitUntil([&] { return m.hasScanned() && !m.isScanning(); }));
    EXPECT_FALSE(QFileInfo::exists(fx.stores.huggingFaceHub + QStringLiteral("/models--org--big"))); // whole, blobs included
    EXPECT_FALSE(QFileInfo::exists(fx.stores.gpt4All + QStringLiteral("/small.gguf")));
    ASSERT_EQ(fx.metrics.size(), 2);
    EXPECT_EQ(fx.metrics[0], (std::pair<QString, qint64>{QStringLiteral("AIModels"), bigSize}));
    EXPECT_EQ(fx.metrics[1], (std::pair<QString, qint64>{QStringLiteral("AIModels"), qint64(100)}));
    // The unlock is requested once per removed model, so the same id arrives twice.
    EXPECT_EQ(fx.unlocked, (QList<AchievementID>{AchievementID::ai_tamer, AchievementID::ai_tamer}));
    ASSERT_EQ(m.modelCount(), 1);
    // This is org/keep, deselected before the removal; the rescan builds a new list with
    // everything selected.
    EXPECT_TRUE(m.models()[0].isSelected);

    // Nothing selected: nothing happens.
    m.toggleSelection(m.models()[0].id.toString());
    m.deleteSelected();
    EXPECT_FALSE(m.isScanning());
}

TEST(AIManager, ANewScanMakesAPendingPublicationStale)
{
    StoresFixture fx;
    StoresFixture::file(fx.stores.gpt4All + QStringLiteral("/a.gguf"), 10);
    auto services = fx.services();
    // Holds back the first result long enough for the second scan to start before it is published.
    services.publishDelayMs = 50;
    AIManager m(services);
    int published = 0;
    // The signal can also come while no result is present; only those sent with hasScanned() true
    // count as publications.
    QObject::connect(&m, &AIManager::modelsChanged, [&] {
        if (m.hasScanned())
            ++published;
    });
    m.scanModels();
    StoresFixture::file(fx.stores.gpt4All + QStringLiteral("/b.gguf"), 20);
    m.scanModels();
    ASSERT_TRUE(test::waitUntil([&] { return m.hasScanned(); }));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(published, 1);
    EXPECT_EQ(m.modelCount(), 2);
}

TEST(AIManager, RemovalWaitsForTheOwnerCheckWhenItIsRequired)
{
    StoresFixture fx;
    StoresFixture::file(fx.stores.gpt4All + QStringLiteral("/a.gguf"), 10);
    Defaults defaults;
    test::FakeAuthenticator auth(test::FakeAuthenticator::Answer::No);
    auto services = fx.services();
    services.defaults = &defaults;
    services.authenticator = &auth;
    AIManager m(services);
    m.scanModels();
    ASSERT_TRUE(test::waitUntil([&] { return m.hasScanned(); }));

    // Set after the scan, so only the removal meets the requirement.
    defaults.setBool(QStringLiteral("requireTouchIDForCleanup"), true);
    m.authorizeAndDeleteSelected(); // refused: nothing removed
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(QFileInfo::exists(fx.stores.gpt4All + QStringLiteral("/a.gguf")));
    EXPECT_TRUE(fx.metrics.isEmpty());

    auth.setAnswer(test::FakeAuthenticator::Answer::Yes);
    m.authorizeAndDeleteSelected();
    // Waits for the rescan after the removal as well, so no scan is left running when the test
    // ends.
    ASSERT_TRUE(test::waitUntil([&] { return fx.metrics.size() == 1 && !m.isScanning(); }));
    EXPECT_FALSE(QFileInfo::exists(fx.stores.gpt4All + QStringLiteral("/a.gguf")));
}

TEST(AIManager, AQueuedScanRunsUnderItsItemAndEndsItsRunWithTheScan)
{
    StoresFixture fx;
    StoresFixture::file(fx.stores.gpt4All + QStringLiteral("/a.gguf"), 10);
    ToolScanQueueManager queue;
    AIManager m(fx.services());
    m.startQueuedScan(&queue);
    m.startQueuedScan(&queue); // the running item only has its operation replaced
    // An empty active title means the queue item's run has ended, which must follow the scan's
    // end.
    ASSERT_TRUE(test::waitUntil([&] { return m.hasScanned() && queue.activeTitle().isEmpty(); }));
    EXPECT_EQ(m.modelCount(), 1);
}
