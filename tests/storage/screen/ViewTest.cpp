// The storage screen itself over a manager of fake volumes: the leaderboard modal and the
// S.M.A.R.T. badge follow what is on screen.
#include "support/QuickItems.h"
#include "../StorageFixture.h"

#include "storage/leaderboard/LeaderboardModel.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <atomic>

using namespace sz;
using namespace sz::storage;
using namespace sz::test;

namespace {

class StorageView : public StorageFixture {
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        // The screen reads the shared settings.
        standard->setBool(QStringLiteral("skipIntro_storage"), true);
        standard->setBool(QStringLiteral("enableTransitions"), false);
        QVariantMap root = volumeInfo(QStringLiteral("vda"), QStringLiteral("System"), QStringLiteral("/"), true);
        root.insert(QStringLiteral("SMARTStatus"), QStringLiteral("Verified"));
        disk.addVolume(root);
        QVariantMap stick = volumeInfo(QStringLiteral("sdb1"), QStringLiteral("Stick"), media + QStringLiteral("Stick"), false, QStringLiteral("exfat"));
        stick.insert(QStringLiteral("SMARTStatus"), QStringLiteral("Not Supported"));
        disk.addVolume(stick);
        QDir().mkpath(media + QStringLiteral("Stick"));
        manager = makeManager();
        ASSERT_TRUE(runAndWait(*manager, &StorageManager::refreshFinished, [&] { manager->refreshVolumes({}, false); }));
        ASSERT_EQ(manager->volumes().size(), 2);

        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.setInitialProperties({{QStringLiteral("manager"), QVariant::fromValue<QObject*>(manager.get())}});
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.setSource(QUrl(QStringLiteral("qrc:/Sorvana/Storage/StorageView.qml")));
        ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
        view.resize(1100, 800);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

        popup = view.rootObject()->findChild<QObject*>(QStringLiteral("storageLeaderboard"));
        ASSERT_NE(popup, nullptr);
        board = qobject_cast<LeaderboardModel*>(popup->property("contentItem").value<QQuickItem*>()->property("model").value<QObject*>());
        ASSERT_NE(board, nullptr);
        SSDBenchmarkLeaderboardEntry e;
        e.modelIdentifier = QStringLiteral("ThinkPad X1");
        e.marketingName = QStringLiteral("ThinkPad X1 Carbon");
        e.avgReadSpeed = 3000;
        e.avgWriteSpeed = 2000;
        e.testCount = 4;
        board->setService([this, e](const std::optional<QString>& type) {
            ++fetches;
            lastType = type.value_or(QString());
            return QList<SSDBenchmarkLeaderboardEntry>{e};
        }, [] {}, [](const QString&, const QString&, const QString&, const std::optional<QString>&) { return true; });
    }
    void TearDown() override
    {
        view.setSource({});
        StorageFixture::TearDown();
    }

    QString badgeText()
    {
        QQuickItem* t = sz::test::findItem(view.rootObject(), QStringLiteral("smartBadgeText"));
        return t ? t->property("text").toString() : QStringLiteral("(no badge)");
    }

    ScopedDefaults standard;
    std::unique_ptr<StorageManager> manager;
    QQuickView view;
    QObject* popup = nullptr;
    LeaderboardModel* board = nullptr;
    std::atomic<int> fetches{0};
    QString lastType;
};

// The modal's content is made once with the screen: each showing has to load the lists, and
// used to be left on its spinner, never asking for them.
TEST_F(StorageView, TheLeaderboardLoadsEachTimeItsModalOpens)
{
    manager->setShowBenchmarkModal(true);
    ASSERT_TRUE(waitFor([&] { return popup->property("opened").toBool(); }));
    ASSERT_TRUE(waitFor([&] { return !board->isLoading(); }));
    EXPECT_EQ(fetches.load(), 1);
    EXPECT_EQ(board->rows().size(), 1);

    QMetaObject::invokeMethod(popup, "close");
    ASSERT_TRUE(waitFor([&] { return !popup->property("visible").toBool(); }));
    EXPECT_FALSE(manager->showBenchmarkModal());

    // Shown again for the stick, whose board is the external one.
    manager->setSelectedVolumeID(QStringLiteral("sdb1"));
    manager->setShowBenchmarkModal(true);
    ASSERT_TRUE(waitFor([&] { return fetches.load() == 2 && !board->isLoading(); }));
    EXPECT_EQ(lastType, QStringLiteral("external"));
    EXPECT_TRUE(board->external());
}

TEST_F(StorageView, TheSmartBadgeFollowsTheShownVolume)
{
    ASSERT_TRUE(waitFor([&] { return badgeText() == QStringLiteral("S.M.A.R.T. Verified"); })) << badgeText().toStdString();
    manager->setSelectedVolumeID(QStringLiteral("sdb1"));
    ASSERT_TRUE(waitFor([&] { return badgeText() == QStringLiteral("S.M.A.R.T. Not Supported"); })) << badgeText().toStdString();
    manager->setSelectedVolumeID(QStringLiteral("vda"));
    EXPECT_TRUE(waitFor([&] { return badgeText() == QStringLiteral("S.M.A.R.T. Verified"); })) << badgeText().toStdString();
}

} // namespace
