// The AI models screen over a real manager: the question before removing models and the owner
// check behind it, the singular question, and the scan a first appearance asks for.
#include "support/FakeAuthenticator.h"
#include "support/TestEnvironment.h"
#include "support/ToolScreenTest.h"

#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/NotificationCenter.h"
#include "tools/aimodels/AIManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::aimodels;

namespace {

using ScreenTest = test::ToolScreenTest;

// A temporary home with one Ollama blob and one Hugging Face blob, plus a record of what the
// manager reports and unlocks. The services it hands out point back into it, so each test declares
// it before the manager and it is destroyed after it.
struct ModelStores {
    QTemporaryDir tmp;
    AIModelStores stores;
    // Built from tmp, so it must stay declared below it: members are initialised in declaration
    // order.
    QString ollama = tmp.path() + QStringLiteral("/.ollama/models");
    NotificationCenter center;
    QList<CleanupReport> reports; // as posted for the window
    QList<AchievementID> unlocked;
    ModelStores()
    {
        // Reports arrive here only through the center that services() passes on. A notice whose
        // object holds no report is passed over.
        center.addObserver(NoticeName::cleanupDidFinish, [this](const NotificationCenter::Notification& n) {
            if (auto r = cleanup::reportOf(n.object))
                reports.append(*r);
        });
        stores.ollama = {ollama};
        stores.huggingFaceHub = {tmp.path() + QStringLiteral("/.cache/huggingface/hub")};
        // 3,000,000,000 bytes here and 1,500,000,000 below make the 4.5 GB total that the question
        // has to name. The different sizes also let a test tell which model is left ticked.
        file(ollama + QStringLiteral("/blobs/sha256-1"), 3000000000);
        file(stores.huggingFaceHub[0] + QStringLiteral("/models--org--name/blobs/b"), 1500000000);
    }
    // Opening for writing does not create parent folders, so they are made first. The size is set
    // by resize, without gigabytes of data passing through the test.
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
    // Set before the view is built, since the first appearance decides between the intro and the
    // scan.
    look->setBool(QStringLiteral("skipIntro_aimodels"), true);
    look->setBool(QStringLiteral("requireTouchIDForCleanup"), true);
    ModelStores m;
    test::FakeAuthenticator owner(test::FakeAuthenticator::Answer::No);
    AIManager manager(m.services(&*look, &owner));
    ASSERT_NO_FATAL_FAILURE(build("Sorvana.Tools.AIModels", "AIModelsView", &manager));
    // The skipped intro's first appearance scans once, through the queue.
    ASSERT_TRUE(test::waitUntil([&] { return state() == QLatin1String("list"); }));
    // Nothing has been clicked yet: the scan itself leaves both models ticked.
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
    ASSERT_TRUE(test::waitUntil([&] { return owner.reasons().size() == 1; }));
    // The condition is never true, so this waits out the full 100 ms, giving a removal wrongly
    // started after the refusal time to show itself in the checks below.
    test::waitUntil([] { return false; }, 100);
    EXPECT_TRUE(QFile::exists(m.ollama));
    EXPECT_TRUE(m.reports.isEmpty());

    owner.setAnswer(test::FakeAuthenticator::Answer::Yes);
    // The refusal ended the first attempt, so the question is opened and confirmed again, now with
    // an owner who says yes.
    QMetaObject::invokeMethod(view.get(), "requestClean");
    QMetaObject::invokeMethod(view.get(), "confirmClean");
    // The report alone is not enough to wait for: a scan may still be running after it, and the
    // empty state is checked further down.
    ASSERT_TRUE(test::waitUntil([&] { return m.reports.size() == 1 && !manager.isScanning(); }));
    EXPECT_EQ(m.reports[0].itemsRemoved(), 2);
    EXPECT_FALSE(QFile::exists(m.ollama));
    EXPECT_EQ(m.unlocked.size(), 2);
    ASSERT_TRUE(test::waitUntil([&] { return state() == QLatin1String("empty"); }));
}

// One model ticked reads in the singular; the header's description is there in full, not cut off.
TEST_F(ScreenTest, AIOneModelIsAskedAboutInTheSingularUnderTheWholeDescription)
{
    look->setBool(QStringLiteral("skipIntro_aimodels"), true);
    ModelStores m;
    test::FakeAuthenticator owner;
    AIManager manager(m.services(&*look, &owner));
    ASSERT_NO_FATAL_FAILURE(build("Sorvana.Tools.AIModels", "AIModelsView", &manager));
    ASSERT_TRUE(test::waitUntil([&] { return state() == QLatin1String("list"); }));
    QQuickItem* description = shown("headerDescription");
    ASSERT_NE(description, nullptr);
    EXPECT_FALSE(description->property("truncated").toBool());
    EXPECT_EQ(description->property("text").toString(), localized("ai_models_intro_description"));
    // The list starts below the whole header.
    EXPECT_GE(shown("stateArea")->y(), description->mapToItem(view.get(), QPointF(0, description->height())).y());

    ASSERT_EQ(manager.selectedCount(), 2);
    // Both start ticked, so toggling the first row unticks it. The first row is the 3 GB model,
    // which leaves 1,500,000,000 bytes for the question below.
    manager.toggleSelection(manager.data(manager.index(0), AIManager::IdRole).toString());
    ASSERT_EQ(manager.selectedCount(), 1);
    const QString one = manager.cleanConfirmationMessage();
    EXPECT_EQ(one, sz::format(localized("ai_models_confirm_clean_message_singular"), 1, AIManager::sizeText(1500000000)));
    // The comparison above would pass with any wording in the string table; this one pins the
    // singular noun and the decimal size.
    EXPECT_TRUE(one.startsWith(QStringLiteral("1 model (1.5 GB) will"))) << one.toStdString();
}

// The intro is not skipped here, so building the view must not scan; the scan begins only once the
// intro is left.
TEST_F(ScreenTest, AIIntroStartsOneQueuedScanAndTheEmptyStateOffersAnother)
{
    ModelStores m;
    // The store paths stay configured but no longer exist, so the scan finishes with nothing found
    // and leads to the empty state.
    QDir(m.tmp.path()).removeRecursively();
    test::FakeAuthenticator owner;
    AIManager manager(m.services(&*look, &owner));
    ASSERT_NO_FATAL_FAILURE(build("Sorvana.Tools.AIModels", "AIModelsView", &manager));
    EXPECT_TRUE(view->property("showsIntro").toBool());
    EXPECT_FALSE(manager.hasScanned());
    QMetaObject::invokeMethod(view.get(), "startFromIntro");
    EXPECT_FALSE(view->property("showsIntro").toBool());
    ASSERT_TRUE(test::waitUntil([&] { return manager.hasScanned(); }));
    EXPECT_EQ(state(), QStringLiteral("empty"));
    EXPECT_NE(shown("scanAgainButton"), nullptr);
    EXPECT_NE(shown("rescanButton"), nullptr);
}
