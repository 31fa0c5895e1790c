// The AI models and cloud-file screens over real managers: the question before removing models
// and the owner check behind it, the scan a first appearance asks for, freeing copies to the
// completed view with its report, and the access notice that waits for a request.
#include "CloudFixture.h"
#include "support/FakeAuthenticator.h"
#include "support/TestEnvironment.h"

#include "core/Localized.h"
#include "core/Strings.h"
#include "core/TextFormat.h"
#include "core/CleanupReport.h"
#include "core/ToolScanQueueManager.h"
#include "platform/NotificationCenter.h"
#include "tools/cloud/AIManager.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::cloud;
using sz::test::CloudFixture;

namespace {

class ScreenTest : public ::testing::Test {
protected:
    test::ScopedDefaults look; // the screens' own settings (skipIntro, requireTouchIDForCleanup)
    ToolScanQueueManager queue;
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> view;
    std::unique_ptr<QQuickWindow> window;

    void TearDown() override
    {
        view.reset();
        window.reset();
    }
    void build(const char* type, QObject* manager)
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        installLocalization(&engine);
        QQmlComponent component(&engine);
        component.setData(QByteArray("import QtQuick\nimport Sorvana.Tools.Cloud\n") + type + " { width: 1100; height: 760 }\n",
            QUrl(QStringLiteral("qrc:/cloud-test/View.qml")));
        QObject* root = component.createWithInitialProperties({{"manager", QVariant::fromValue(manager)},
            {"queue", QVariant::fromValue<QObject*>(&queue)}});
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        view.reset(qobject_cast<QQuickItem*>(root));
        window = std::make_unique<QQuickWindow>();
        window->resize(1100, 760);
        view->setParentItem(window->contentItem());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    static QQuickItem* findShown(QQuickItem* at, const QString& name)
    {
        if (!at || !at->isVisible())
            return nullptr;
        if (at->objectName() == name)
            return at;
        for (QQuickItem* child : at->childItems())
            if (QQuickItem* found = findShown(child, name))
                return found;
        return nullptr;
    }
    QQuickItem* shown(const char* name) const { return findShown(view.get(), QString::fromLatin1(name)); }
    void click(QQuickItem* i)
    {
        ASSERT_NE(i, nullptr);
        const QPointF centre = i->mapToScene(QPointF(i->width() / 2, i->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    }
    QString state() const { return view->property("contentState").toString(); }
};

struct ModelStores {
    QTemporaryDir tmp;
    AIModelStores stores;
    QString ollama = tmp.path() + QStringLiteral("/.ollama/models");
    NotificationCenter center;
    QList<CleanupReport> reports; // as posted for the window
    QList<AchievementID> unlocked;
    ModelStores()
    {
        center.addObserver(NoticeName::cleanupDidFinish, [this](const NotificationCenter::Notification& n) {
            if (auto r = cleanup::reportOf(n.object))
                reports.append(*r);
        });
        stores.ollama = {ollama};
        stores.huggingFaceHub = {tmp.path() + QStringLiteral("/.cache/huggingface/hub")};
        file(ollama + QStringLiteral("/blobs/sha256-1"), 3000000000);
        file(stores.huggingFaceHub[0] + QStringLiteral("/models--org--name/blobs/b"), 1500000000);
    }
    static void file(const QString& path, qint64 size)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.resize(size);
    }
    AIManagerServices services(Defaults* d, Authenticator* a)
    {
        AIManagerServices s;
        s.stores = stores;
        s.center = &center;
        s.unlock = [this](AchievementID id) { unlocked << id; };
        s.logLine = [](const QString&) {};
        s.defaults = d;
        s.authenticator = a;
        s.publishDelayMs = 0;
        return s;
    }
};

} // namespace

TEST_F(ScreenTest, AIRemovalAsksFirstAndPassesTheOwnerCheck)
{
    look->setBool(QStringLiteral("skipIntro_aimodels"), true);
    look->setBool(QStringLiteral("requireTouchIDForCleanup"), true);
    ModelStores m;
    test::FakeAuthenticator owner(test::FakeAuthenticator::Answer::No);
    AIManager manager(m.services(&*look, &owner));
    ASSERT_NO_FATAL_FAILURE(build("AIModelsView", &manager));
    // The skipped intro's first appearance scans once, through the queue.
    ASSERT_TRUE(CloudFixture::waitFor([&] { return state() == QLatin1String("list"); }));
    ASSERT_EQ(manager.selectedCount(), 2);

    click(shown("cleanButton"));
    EXPECT_TRUE(view->property("confirmingClean").toBool());
    EXPECT_TRUE(QFile::exists(m.ollama)); // nothing goes before the answer
    const QString message = manager.cleanConfirmationMessage();
    EXPECT_EQ(message, sz::format(localized("ai_models_confirm_clean_message"), 2, AIManager::sizeText(4500000000)));
    EXPECT_TRUE(message.contains(QStringLiteral("4.5 GB")));
    EXPECT_TRUE(message.contains(QStringLiteral("permanently")));

    // Confirmed, but the owner check says no: nothing is removed.
    QMetaObject::invokeMethod(view.get(), "confirmClean");
    ASSERT_TRUE(CloudFixture::waitFor([&] { return owner.reasons().size() == 1; }));
    CloudFixture::spin(100);
    EXPECT_TRUE(QFile::exists(m.ollama));
    EXPECT_TRUE(m.reports.isEmpty());

    owner.setAnswer(test::FakeAuthenticator::Answer::Yes);
    QMetaObject::invokeMethod(view.get(), "requestClean");
    QMetaObject::invokeMethod(view.get(), "confirmClean");
    ASSERT_TRUE(CloudFixture::waitFor([&] { return m.reports.size() == 1 && !manager.isScanning(); }));
    EXPECT_EQ(m.reports[0].itemsRemoved(), 2);
    EXPECT_FALSE(QFile::exists(m.ollama));
    EXPECT_EQ(m.unlocked.size(), 2);
    ASSERT_TRUE(CloudFixture::waitFor([&] { return state() == QLatin1String("empty"); }));
}

// One model ticked reads in the singular; the header's description is there in full, not cut off.
TEST_F(ScreenTest, AIOneModelIsAskedAboutInTheSingularUnderTheWholeDescription)
{
    look->setBool(QStringLiteral("skipIntro_aimodels"), true);
    ModelStores m;
    test::FakeAuthenticator owner;
    AIManager manager(m.services(&*look, &owner));
    ASSERT_NO_FATAL_FAILURE(build("AIModelsView", &manager));
    ASSERT_TRUE(CloudFixture::waitFor([&] { return state() == QLatin1String("list"); }));
    QQuickItem* description = shown("headerDescription");
    ASSERT_NE(description, nullptr);
    EXPECT_FALSE(description->property("truncated").toBool());
    EXPECT_EQ(description->property("text").toString(), localized("ai_models_intro_description"));
    // The list starts below the whole header.
    EXPECT_GE(shown("stateArea")->y(), description->mapToItem(view.get(), QPointF(0, description->height())).y());

    ASSERT_EQ(manager.selectedCount(), 2);
    manager.toggleSelection(manager.data(manager.index(0), AIManager::IdRole).toString());
    ASSERT_EQ(manager.selectedCount(), 1);
    const QString one = manager.cleanConfirmationMessage();
    EXPECT_EQ(one, sz::format(localized("ai_models_confirm_clean_message_singular"), 1, AIManager::sizeText(1500000000)));
    EXPECT_TRUE(one.startsWith(QStringLiteral("1 model (1.5 GB) will"))) << one.toStdString();
}

TEST_F(ScreenTest, AIIntroStartsOneQueuedScanAndTheEmptyStateOffersAnother)
{
    ModelStores m;
    QDir(m.tmp.path()).removeRecursively();
    test::FakeAuthenticator owner;
    AIManager manager(m.services(&*look, &owner));
    ASSERT_NO_FATAL_FAILURE(build("AIModelsView", &manager));
    EXPECT_TRUE(view->property("showsIntro").toBool());
    EXPECT_FALSE(manager.hasScanned());
    QMetaObject::invokeMethod(view.get(), "startFromIntro");
    EXPECT_FALSE(view->property("showsIntro").toBool());
    ASSERT_TRUE(CloudFixture::waitFor([&] { return manager.hasScanned(); }));
    EXPECT_EQ(state(), QStringLiteral("empty"));
    EXPECT_NE(shown("scanAgainButton"), nullptr);
    EXPECT_NE(shown("rescanButton"), nullptr);
}

TEST_F(ScreenTest, CloudFirstAppearanceScansOnceAndFreeingEndsInTheReport)
{
    look->setBool(QStringLiteral("skipIntro_cloudoptimizer"), true);
    CloudFixture f;
    f.file(QStringLiteral("a.pdf"), 30000000);
    f.file(QStringLiteral("b.mov"), 20000000, {{"evict", "fail"}});
    CloudOptimizerManager manager(f.services());
    ASSERT_NO_FATAL_FAILURE(build("CloudOptimizerView", &manager));
    ASSERT_TRUE(CloudFixture::waitFor([&] { return state() == QLatin1String("results"); }));
    CloudFixture::spin(100);
    EXPECT_EQ(f.drive.listings.load(), 1);
    EXPECT_NE(shown("bottomBar"), nullptr);

    click(shown("freeLocalSpaceButton"));
    ASSERT_TRUE(CloudFixture::waitFor([&] { return !manager.isOptimizing() && manager.totalFreedSpace() > 0; }));
    // The copy that could not be freed stays listed and selected for another try.
    EXPECT_EQ(state(), QStringLiteral("results"));
    EXPECT_EQ(manager.selectedCount(), 1);
    QQuickItem* report = shown("bottomReportText");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->property("text").toString(),
        sz::format(localized("cloud_optimizer_report_format_singular"), 1, formatByteCount(30000000)));
    // And the bar says why it stayed.
    QQuickItem* problem = shown("evictProblemText");
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->property("text").toString(), localized("cloud_optimizer_free_refused"));

    manager.setAllSelected(false);
    EXPECT_FALSE(shown("freeLocalSpaceButton")->isEnabled());
    manager.setSetting(QStringLiteral("cloudOptimizerMinimumSizeMB"), 50);
    ASSERT_EQ(state(), QStringLiteral("completed"));
    EXPECT_NE(shown("reportCard"), nullptr);
    EXPECT_EQ(shown("completedTitle")->property("text").toString(), localized("cloud_optimizer_complete"));
}

TEST_F(ScreenTest, CloudAccessNoticeOnlyAfterTheScreenAsked)
{
    CloudFixture f;
    QDir(f.root).removeRecursively();
    QFile blocker(f.root);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CloudOptimizerManager manager(f.services());
    ASSERT_NO_FATAL_FAILURE(build("CloudOptimizerView", &manager));
    EXPECT_TRUE(view->property("showsIntro").toBool());
    EXPECT_EQ(state(), QStringLiteral("completed"));
    QMetaObject::invokeMethod(view.get(), "startFromIntro");
    ASSERT_TRUE(CloudFixture::waitFor([&] { return state() == QLatin1String("noAccess"); }));
    EXPECT_NE(shown("accessBanner"), nullptr);
    // Access comes back: the notice's check asks for a scan again.
    QFile::remove(f.root);
    QDir().mkpath(f.root);
    QMetaObject::invokeMethod(view.get(), "refreshFullDiskAccess");
    ASSERT_TRUE(CloudFixture::waitFor([&] { return manager.hasScanned(); }));
    EXPECT_EQ(state(), QStringLiteral("completed"));
}
