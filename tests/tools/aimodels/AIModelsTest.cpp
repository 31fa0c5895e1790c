#include "support/TestEnvironment.h"
#include "core/CleanupReport.h"
#include "core/ToolScanQueueManager.h"
#include "platform/NotificationCenter.h"
#include "platform/Defaults.h"
#include "support/FakeAdminShell.h"
#include "support/FakeAuthenticator.h"
#include "support/FakeLocations.h"
#include "support/TreeBuilder.h"
#include "HelperOps.h"
#include "tools/aimodels/AIManager.h"
#include "tools/aimodels/AIModels.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace sz;
using namespace sz::aimodels;

namespace {

struct StoresFixture {
    QTemporaryDir tmp;
    QString home = tmp.path();
    AIModelStores stores;
    QString ollama = home + QStringLiteral("/.ollama/models");
    QString hub = home + QStringLiteral("/.cache/huggingface/hub");
    NotificationCenter center;
    QList<CleanupReport> reports; // as posted for the window
    QList<AchievementID> unlocked;
    QStringList lines;

    StoresFixture()
    {
        center.addObserver(NoticeName::cleanupDidFinish, [this](const NotificationCenter::Notification& n) {
            if (auto r = cleanup::reportOf(n.object))
                reports.append(*r);
        });
        stores.ollama = {ollama};
        stores.lmStudio = {home + QStringLiteral("/.cache/lm-studio/models"), home + QStringLiteral("/.lmstudio/models")};
        stores.huggingFaceHub = {hub};
        stores.gpt4All = home + QStringLiteral("/.local/share/nomic.ai/GPT4All");
    }
    static void file(const QString& path, qint64 size)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(size));
    }
    AIManagerServices services()
    {
        AIManagerServices s;
        s.stores = stores;
        s.center = &center;
        s.unlock = [this](AchievementID id) { unlocked << id; };
        s.logLine = [this](const QString& l) { lines << l; };
        s.publishDelayMs = 0;
        return s;
    }
};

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
    StoresFixture::file(fx.ollama + QStringLiteral("/blobs/sha256-1"), 100);
    StoresFixture::file(fx.stores.lmStudio[0] + QStringLiteral("/TheBloke/mistral-7b/model.gguf"), 50);
    StoresFixture::file(fx.stores.lmStudio[0] + QStringLiteral("/loose.gguf"), 500); // not in a publisher folder
    StoresFixture::file(fx.stores.lmStudio[1] + QStringLiteral("/lmstudio-community/qwen/q.gguf"), 40);
    QDir().mkpath(fx.stores.lmStudio[1] + QStringLiteral("/empty-pub/empty-model")); // size 0: no item
    StoresFixture::file(fx.hub + QStringLiteral("/models--org--name/blobs/b1"), 30);
    StoresFixture::file(fx.hub + QStringLiteral("/datasets--owner--set/blobs/b2"), 20);
    StoresFixture::file(fx.hub + QStringLiteral("/Models--Org--Caps/blobs/b3"), 20);
    StoresFixture::file(fx.hub + QStringLiteral("/version.txt"), 1);
    StoresFixture::file(fx.stores.gpt4All + QStringLiteral("/orca.gguf"), 10);
    StoresFixture::file(fx.stores.gpt4All + QStringLiteral("/LOUD.GGUF"), 10);
    StoresFixture::file(fx.stores.gpt4All + QStringLiteral("/old.bin"), 5);

    const QList<AIModelFile> list = findModels(fx.stores);
    EXPECT_EQ(namesOf(list),
        (QStringList{"Ollama:Ollama Local Models", "LM Studio:TheBloke/mistral-7b", "LM Studio:lmstudio-community/qwen",
            "HuggingFace:datasets/owner/set", "HuggingFace:org/name", "GPT4All:old.bin", "GPT4All:orca.gguf"}));
    // The one folder measure: the files' sizes; a folder's own adds nothing.
    EXPECT_EQ(list[0].size, 100);
    EXPECT_EQ(list.back().size, 10);
    for (const auto& m : list)
        EXPECT_TRUE(m.isSelected);
}

TEST(AIModels, AnUnreadableEntryOrAFolderWithoutContentGivesNoItem)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    StoresFixture fx;
    StoresFixture::file(fx.hub + QStringLiteral("/models--a--b/blobs/x"), 10);
    const QString locked = fx.hub + QStringLiteral("/models--a--b/locked");
    QDir().mkpath(locked);
    ::chmod(QFile::encodeName(locked).constData(), 0);
    EXPECT_EQ(folderSize(fx.hub + QStringLiteral("/models--a--b")), std::nullopt);
    EXPECT_TRUE(findModels(fx.stores).isEmpty());
    ::chmod(QFile::encodeName(locked).constData(), 0755);
}

TEST(AIModels, ALinkIsNeverFollowedAndAddsNothing)
{
    StoresFixture fx;
    StoresFixture::file(fx.home + QStringLiteral("/outside/huge.bin"), 1 << 20);
    StoresFixture::file(fx.ollama + QStringLiteral("/blobs/b"), 70);
    ASSERT_TRUE(QFile::link(fx.home + QStringLiteral("/outside"), fx.ollama + QStringLiteral("/link")));
    EXPECT_EQ(folderSize(fx.ollama), 70);
    EXPECT_EQ(folderSize(fx.home + QStringLiteral("/missing")), std::nullopt);
}

// Fault: after the ticked models were removed, the list that followed came back with the one the
// user had left unticked ticked again, one click from removing it too. The rescan after a
// removal keeps what the user left out unticked; a scan the user starts ticks everything.
TEST(AIManager, TwoRemovalsRecordTwoEventsAndTheRescanKeepsWhatWasLeftUnticked)
{
    StoresFixture fx;
    StoresFixture::file(fx.hub + QStringLiteral("/models--org--big/blobs/b"), 300);
    StoresFixture::file(fx.hub + QStringLiteral("/models--org--keep/blobs/b"), 200);
    StoresFixture::file(fx.stores.gpt4All + QStringLiteral("/small.gguf"), 100);
    AIManager m(fx.services());
    m.scanModels();
    ASSERT_TRUE(test::waitUntil([&] { return m.hasScanned(); }));
    ASSERT_EQ(m.modelCount(), 3);
    EXPECT_EQ(m.models()[0].name, QStringLiteral("org/big")); // largest first
    const qint64 bigSize = m.models()[0].size;
    m.toggleSelection(m.models()[1].id.toString()); // keep org/keep
    EXPECT_EQ(m.selectedCount(), 2);
    EXPECT_EQ(m.selectedSize(), bigSize + 100);

    m.deleteSelected();
    EXPECT_TRUE(m.isScanning());
    ASSERT_TRUE(test::waitUntil([&] { return m.hasScanned() && !m.isScanning(); }));
    EXPECT_FALSE(QFileInfo::exists(fx.hub + QStringLiteral("/models--org--big"))); // whole, blobs included
    EXPECT_FALSE(QFileInfo::exists(fx.stores.gpt4All + QStringLiteral("/small.gguf")));
    // One clean-up report, on the path every tool's takes: what went, its bytes, a notification.
    ASSERT_EQ(fx.reports.size(), 1);
    const CleanupReport& report = fx.reports[0];
    EXPECT_EQ(report.tool(), ZirezuvSidebarItem::aiModels);
    EXPECT_EQ(report.itemsRemoved(), 2);
    EXPECT_EQ(report.bytesFreed(), bigSize + 100);
    EXPECT_TRUE(report.postSystemNotification());
    ASSERT_EQ(report.itemResults().size(), 2);
    for (const CleanupItemResult& r : report.itemResults())
        EXPECT_EQ(r.status(), CleanupItemStatus::removed) << r.path().toStdString();
    EXPECT_EQ(fx.unlocked, (QList<AchievementID>{AchievementID::ai_tamer, AchievementID::ai_tamer}));
    ASSERT_EQ(m.modelCount(), 1);
    EXPECT_EQ(m.models()[0].name, QStringLiteral("org/keep"));
    EXPECT_FALSE(m.models()[0].isSelected);
    EXPECT_EQ(m.selectedCount(), 0);
    EXPECT_EQ(m.selectedSize(), 0);

    // Nothing selected: nothing happens.
    m.deleteSelected();
    EXPECT_FALSE(m.isScanning());
    EXPECT_TRUE(QFileInfo::exists(fx.hub + QStringLiteral("/models--org--keep")));

    // A scan of the user's own lists everything ticked, as a first scan does.
    m.scanModels();
    ASSERT_TRUE(test::waitUntil([&] { return m.hasScanned() && !m.isScanning(); }));
    ASSERT_EQ(m.modelCount(), 1);
    EXPECT_TRUE(m.models()[0].isSelected);
}

TEST(AIManager, ANewScanMakesAPendingPublicationStale)
{
    StoresFixture fx;
    StoresFixture::file(fx.stores.gpt4All + QStringLiteral("/a.gguf"), 10);
    auto services = fx.services();
    services.publishDelayMs = 50;
    AIManager m(services);
    int published = 0;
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

    defaults.setBool(QStringLiteral("requireTouchIDForCleanup"), true);
    m.authorizeAndDeleteSelected(); // refused: nothing removed
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(QFileInfo::exists(fx.stores.gpt4All + QStringLiteral("/a.gguf")));
    EXPECT_TRUE(fx.reports.isEmpty());

    auth.setAnswer(test::FakeAuthenticator::Answer::Yes);
    m.authorizeAndDeleteSelected();
    ASSERT_TRUE(test::waitUntil([&] { return fx.reports.size() == 1 && !m.isScanning(); }));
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
    ASSERT_TRUE(test::waitUntil([&] { return m.hasScanned() && queue.activeTitle().isEmpty(); }));
    EXPECT_EQ(m.modelCount(), 1);
}

TEST(AIModels, TheStoresFollowTheEnvironmentAndLMStudiosSettings)
{
    QTemporaryDir tmp;
    struct Case {
        const char* name;
        QHash<QString, QString> env;
        QByteArray lmSettings; // ~/.lmstudio/settings.json
        QList<const char*> ollama, lmStudio, hub;
    } cases[] = {
        {"nothing set", {}, {}, {"/home/.ollama/models"}, {"/home/.cache/lm-studio/models", "/home/.lmstudio/models"},
            {"/home/.cache/huggingface/hub"}},
        {"every variable set", {{"OLLAMA_MODELS", "/data/ollama"}, {"HF_HOME", "/data/hf"}, {"HF_HUB_CACHE", "/fast/hub/"}},
            R"({"downloadsFolder": "/data/lmstudio", "other": 1})", {"/data/ollama", "/home/.ollama/models"},
            {"/data/lmstudio", "/home/.cache/lm-studio/models", "/home/.lmstudio/models"},
            {"/fast/hub", "/data/hf/hub", "/home/.cache/huggingface/hub"}},
        {"the default places named again, the service's store and relative paths",
            {{"OLLAMA_MODELS", "/usr/share/ollama/.ollama/models"}, {"HF_HOME", "relative"}, {"HF_HUB_CACHE", "/home/.cache/huggingface/hub"}},
            R"({"downloadsFolder": "models"})", {"/home/.ollama/models"}, {"/home/.cache/lm-studio/models", "/home/.lmstudio/models"},
            {"/home/.cache/huggingface/hub"}},
        {"settings that are no JSON object", {}, "[\"/data/x\"]", {"/home/.ollama/models"},
            {"/home/.cache/lm-studio/models", "/home/.lmstudio/models"}, {"/home/.cache/huggingface/hub"}},
    };
    const QString root = tmp.path();
    auto rooted = [&](const QList<const char*>& paths) {
        QStringList out;
        for (const char* p : paths)
            out << (QLatin1String(p).startsWith(QLatin1String("/home")) ? root : QString()) + QLatin1String(p);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeLocations l(root);
        for (auto it = c.env.begin(); it != c.env.end(); ++it)
            l.setEnvironment(it.key(), QString(it.value()).replace(QStringLiteral("/home"), l.home()));
        const QString settings = l.home() + QStringLiteral("/.lmstudio/settings.json");
        QFile::remove(settings);
        if (!c.lmSettings.isEmpty())
            test::writeFile(settings, c.lmSettings);
        const AIModelStores s = AIModelStores::standard(l);
        EXPECT_EQ(s.ollama, rooted(c.ollama));
        EXPECT_EQ(s.ollamaSystem, QStringLiteral("/usr/share/ollama/.ollama/models"));
        EXPECT_EQ(s.lmStudio, rooted(c.lmStudio));
        EXPECT_EQ(s.huggingFaceHub, rooted(c.hub));
    }
    // The older settings place of LM Studio is read as well.
    test::FakeLocations l(root);
    test::writeFile(l.cacheHome() + QStringLiteral("/lm-studio/settings.json"), R"({"downloadsFolder": "/old/models"})");
    EXPECT_EQ(AIModelStores::standard(l).lmStudio.first(), QStringLiteral("/old/models"));

    // A cache folder that is not used (a link to the home) holds no store and no settings: its
    // huggingface and lm-studio folders would be the home's own.
    l.setIgnoredBaseFolders(
        {{.variable = QStringLiteral("XDG_CACHE_HOME"), .value = l.cacheHome(), .usedInstead = {}, .overlaps = {}, .leadsTo = l.home()}});
    const AIModelStores closed = AIModelStores::standard(l);
    EXPECT_EQ(closed.lmStudio, QStringList{l.home() + QStringLiteral("/.lmstudio/models")});
    EXPECT_TRUE(closed.huggingFaceHub.isEmpty());
    EXPECT_EQ(closed.ollama, QStringList{l.home() + QStringLiteral("/.ollama/models")});
}

TEST(AIModels, EveryHubAndOllamaStoreIsScanned)
{
    StoresFixture fx;
    fx.stores.ollama << fx.home + QStringLiteral("/data/ollama");
    fx.stores.huggingFaceHub.prepend(fx.home + QStringLiteral("/fast/hub"));
    StoresFixture::file(fx.ollama + QStringLiteral("/blobs/a"), 10);
    StoresFixture::file(fx.home + QStringLiteral("/data/ollama/blobs/b"), 10);
    StoresFixture::file(fx.home + QStringLiteral("/fast/hub/models--x--y/blobs/c"), 10);
    StoresFixture::file(fx.hub + QStringLiteral("/models--old--z/blobs/d"), 10);
    const QList<AIModelFile> list = findModels(fx.stores);
    ASSERT_EQ(
        namesOf(list), (QStringList{"Ollama:Ollama Local Models", "Ollama:Ollama Local Models", "HuggingFace:x/y", "HuggingFace:old/z"}));
    EXPECT_EQ(list[1].path, fx.home + QStringLiteral("/data/ollama"));
    EXPECT_EQ(list[2].root, fx.home + QStringLiteral("/fast/hub"));
}

TEST(AIModels, TheServiceStoreIsListedAndOnlyTheHelperEmptiesIt)
{
    StoresFixture fx;
    fx.stores.ollamaSystem = fx.home + QStringLiteral("/usr/share/ollama/.ollama/models");
    StoresFixture::file(fx.stores.ollamaSystem + QStringLiteral("/blobs/sha256-9"), 1000);
    const QList<AIModelFile> list = findModels(fx.stores);
    ASSERT_EQ(namesOf(list), QStringList{"Ollama:Ollama System Models"});
    EXPECT_TRUE(list[0].needsHelper);
    EXPECT_EQ(list[0].size, 1000);

    const QString blob = fx.stores.ollamaSystem + QStringLiteral("/blobs/sha256-9");
    QStringList lines;
    const auto log = [&](const QString& l) { lines << l; };
    // Without a helper, or with one that cannot run, nothing is touched, though the folder is
    // writable here: the program itself never removes the service's files.
    EXPECT_TRUE(removeModels(list, log, nullptr).isEmpty());
    test::FakeAdminShell admin;
    admin.availabilityValue = AdminShell::Availability::NeedsInstalledProgram;
    EXPECT_TRUE(removeModels(list, log, &admin).isEmpty());
    admin.availabilityValue = AdminShell::Availability::Available;
    admin.handler = [](AdminShell::Verb, const QStringList&) {
        AdminShell::Outcome o;
        o.status = AdminShell::Outcome::Status::Completed;
        o.records << AdminShell::Record{
            AdminShell::Record::Status::Failed, QStringLiteral("/usr/share/ollama/.ollama/models"), QStringLiteral("Permission denied")};
        return o;
    };
    EXPECT_TRUE(removeModels(list, log, &admin).isEmpty());
    EXPECT_TRUE(QFile::exists(blob));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("Permission denied"))) << lines[2].toStdString();

    // The helper's fixed verb, without a path: the helper knows the one folder it empties.
    admin.handler = {};
    EXPECT_EQ(removeModels(list, log, &admin).size(), 1);
    ASSERT_EQ(admin.calls().size(), 2);
    EXPECT_EQ(admin.calls().back().verb, AdminShell::Verb::RemoveSystemModels);
    EXPECT_TRUE(admin.calls().back().arguments.isEmpty());
    EXPECT_TRUE(QFile::exists(blob)); // the stand-in helper removed nothing itself
}

TEST(AIModelsHelper, TheServiceStoreIsEmptiedInPlaceWithoutFollowingLinks)
{
    QTemporaryDir tmp;
    const QString store = tmp.path() + QStringLiteral("/ollama/.ollama/models");
    StoresFixture::file(store + QStringLiteral("/blobs/sha256-1"), 100);
    StoresFixture::file(store + QStringLiteral("/manifests/registry.ollama.ai/library/llama3/latest"), 10);
    StoresFixture::file(tmp.path() + QStringLiteral("/elsewhere/keep"), 10);
    ASSERT_TRUE(QFile::link(tmp.path() + QStringLiteral("/elsewhere"), store + QStringLiteral("/blobs/link")));
    helper::Config config;
    config.systemModelStore = store.toStdString();

    std::vector<helper::Record> out;
    ASSERT_EQ(helper::run({"remove-system-models"}, config, out), 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].status, "ok") << out[0].detail;
    EXPECT_EQ(out[0].path, store.toStdString());
    EXPECT_TRUE(QFileInfo(store).isDir()); // the service's folder stays
    EXPECT_TRUE(QDir(store).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_TRUE(QFile::exists(tmp.path() + QStringLiteral("/elsewhere/keep")));

    // It takes no argument, so no caller can name another folder.
    out.clear();
    EXPECT_EQ(helper::run({"remove-system-models", tmp.path().toStdString()}, config, out), 2);
    EXPECT_TRUE(out.empty());

    // A store reached through a link, or one that is a link, is refused; a missing one is done.
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* status;
    } cases[] = {
        {"the store a link",
            [&] {
                QDir(store).removeRecursively();
                QFile::link(tmp.path() + QStringLiteral("/elsewhere"), store);
            },
            "fail"},
        {"a link on the way",
            [&] {
                QFile::remove(store);
                QDir(tmp.path() + QStringLiteral("/ollama")).removeRecursively();
                QFile::link(tmp.path() + QStringLiteral("/real"), tmp.path() + QStringLiteral("/ollama"));
                QDir().mkpath(tmp.path() + QStringLiteral("/real/.ollama/models"));
                StoresFixture::file(tmp.path() + QStringLiteral("/real/.ollama/models/blob"), 5);
            },
            "fail"},
        {"no store at all", [&] { QFile::remove(tmp.path() + QStringLiteral("/ollama")); }, "ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        out.clear();
        ASSERT_EQ(helper::run({"remove-system-models"}, config, out), 0);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].status, c.status) << out[0].detail;
    }
    EXPECT_TRUE(QFile::exists(tmp.path() + QStringLiteral("/elsewhere/keep")));
    EXPECT_TRUE(QFile::exists(tmp.path() + QStringLiteral("/real/.ollama/models/blob")));
}
