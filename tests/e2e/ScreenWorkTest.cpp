// Work a user does on a tool's screen that must hold: a selection kept over a return to the
// screen, a screen whose tool shows on every visit, a granted folder taken back by its button, and
// a switch whose one click sends once.
#include "Expect.h"
#include "Program.h"

#include "achievements/MetricsScreenState.h"
#include "app/ToolManagers.h"
#include "core/ToolScanQueueManager.h"
#include "platform/Defaults.h"
#include "platform/FolderBookmark.h"
#include "platform/SettingsKeys.h"
#include "support/QuickItems.h"
#include "tools/duplicates/DuplicateFilesManager.h"
#include "tools/privacy/PrivacyManager.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;

namespace {

// A click on the middle of the item, once what came in has settled, and never the second half of
// a double click with the one before.
void clickWhenSettled(Program& p, QQuickItem* item)
{
    sz::test::waitUntil([] { return false; }, QGuiApplication::styleHints()->mouseDoubleClickInterval() + 600);
    QTest::mouseClick(p.quickWindow(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

// The shown item of that name anywhere in the window, popups included.
QQuickItem* shownInWindow(Program& p, const QString& name)
{
    QQuickItem* content = p.quickWindow()->contentItem();
    return shownItem(content->parentItem() ? content->parentItem() : content, name);
}

} // namespace

// With the intro skipped and the copies on screen, the user changes what is selected, looks at
// another tool and comes back: the same results with the same selection, and no new scan.
TEST(ScreenWork, DuplicateFilesKeepsItsSelectionOverAReturn)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_duplicatefiles"), true); });
    QQuickItem* screen = p.routeTo(Item::duplicateFiles);
    ASSERT_NE(screen, nullptr);
    duplicates::DuplicateFilesManager* m = nullptr;
    ASSERT_TRUE(waitFor([&] { return (m = p.tools().madeDuplicateFiles()) && m->hasScanned() && !m->isScanning(); }))
        << "the scan of the skipped intro did not run";
    ASSERT_GT(m->groupCount(), 0) << "the fixture's copies were not found";
    QQuickItem* check = nullptr;
    ASSERT_TRUE(waitFor([&] { return (check = shownItem(screen, QStringLiteral("groupSelectionToggle"))) != nullptr; }));
    const qint64 scanned = m->selectedBytes();
    clickWhenSettled(p, check);
    ASSERT_TRUE(waitFor([&] { return m->selectedBytes() != scanned; })) << "the group's check changed nothing";
    const qint64 chosen = m->selectedBytes();

    bool rescanned = false;
    QObject::connect(m, &duplicates::DuplicateFilesManager::stateChanged, m, [&] { rescanned = rescanned || m->isScanning(); });
    ToolScanQueueManager& queue = p.window().toolScanQueue();
    ASSERT_NE(p.routeTo(Item::largeFiles), nullptr);
    QQuickItem* back = p.routeTo(Item::duplicateFiles);
    ASSERT_NE(back, nullptr);
    // The tool rises into view after its arrival; whatever the arrival asked for is queued by then.
    ASSERT_TRUE(waitFor([&] { return back->property("isVisible").toBool(); }));
    ASSERT_TRUE(waitFor([&] { return !m->isScanning() && !queue.isQueued(Item::duplicateFiles) && queue.activeItem() != Item::duplicateFiles; }));
    EXPECT_FALSE(rescanned) << "coming back scanned again";
    EXPECT_EQ(m->selectedBytes(), chosen) << "coming back dropped the user's selection";
    EXPECT_NE(shownItem(back, QStringLiteral("groupSelectionToggle")), nullptr) << "the results are not on screen";
}

// Optimize Battery, its intro left by Open Tool, then Metrics, then Optimize Battery again: the
// tool shows, not an empty screen.
TEST(ScreenWork, TheBatteryScreenShowsItsToolOnASecondVisit)
{
    Program p;
    QQuickItem* screen = p.routeTo(Item::batteryOptimizer);
    ASSERT_NE(screen, nullptr);
    QQuickItem* open = nullptr;
    ASSERT_TRUE(waitFor([&] { return (open = shownItem(screen, QStringLiteral("actionButton"))) != nullptr; })) << "no intro";
    clickWhenSettled(p, open);
    ASSERT_TRUE(waitFor([&] { return shownItem(screen, QStringLiteral("battery_tool")) && screen->property("isVisible").toBool(); }))
        << "Open Tool did not show the tool";

    ASSERT_NE(p.routeTo(Item::metrics), nullptr);
    QQuickItem* again = p.routeTo(Item::batteryOptimizer);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(waitFor([&] { return shownItem(again, QStringLiteral("battery_tool")) && again->property("isVisible").toBool(); }))
        << "the second visit shows an empty screen";
    EXPECT_EQ(shownItem(again, QStringLiteral("actionButton")), nullptr) << "the intro shows again";
}

// A folder granted to Traces & Privacy is taken back by its Remove Folders button: a button of its
// own beside Select Folders…, which forgets the folder and its stored grant.
TEST(ScreenWork, RemoveFoldersTakesBackAGrantedFolder)
{
    const QString folder = sz::test::homeDir() + QStringLiteral("/Documents");
    Program p([&](Defaults& d) {
        d.setBool(QStringLiteral("skipIntro_privacy"), true);
        const std::optional<QByteArray> grant = FolderBookmark::create(folder);
        ASSERT_TRUE(grant.has_value());
        sz::prefs::write(d, sz::prefs::privacySecurityScopedFolderBookmarks, QVariantList{*grant});
    });
    QQuickItem* screen = p.routeTo(Item::privacySweep);
    ASSERT_NE(screen, nullptr);
    privacy::PrivacyManager* m = p.tools().madePrivacy();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->selectedFolders(), QStringList{folder});

    QQuickItem* select = nullptr;
    QQuickItem* remove = nullptr;
    ASSERT_TRUE(waitFor([&] {
        select = shownItem(screen, QStringLiteral("selectFoldersButton"));
        remove = shownItem(screen, QStringLiteral("clearFoldersButton"));
        return select && remove && !m->isScanning();
    })) << "no Remove Folders button of some width beside Select Folders…";
    const QRectF selectRect = select->mapRectToScene(QRectF(0, 0, select->width(), select->height()));
    const QRectF removeRect = remove->mapRectToScene(QRectF(0, 0, remove->width(), remove->height()));
    EXPECT_FALSE(selectRect.intersects(removeRect)) << "Remove Folders is drawn over Select Folders…";
    EXPECT_GT(removeRect.height(), 0);

    clickWhenSettled(p, remove);
    EXPECT_TRUE(waitFor([&] { return m->selectedFolders().isEmpty(); })) << "the click did nothing";
    EXPECT_FALSE(p.defaults().contains(QString::fromLatin1(sz::prefs::privacySecurityScopedFolderBookmarks.name)))
        << "the grant is still stored";
    EXPECT_TRUE(waitFor([&] { return shownItem(screen, QStringLiteral("clearFoldersButton")) == nullptr; }));
}

// The ranking switch of Metrics' options, clicked: on sends the counters once and asks for the
// positions once; off asks once for the deletion.
TEST(ScreenWork, TheRankingSwitchSendsOnce)
{
    // Sharing accepted, with a service to send to (the stand-in answers nothing of it).
    Program p([](Defaults& d) {
        d.setString(QStringLiteral("appStoreTelemetryConsent"), QStringLiteral("accepted"));
        d.setString(QStringLiteral("velkoraServiceBaseURL"), QStringLiteral("https://service.example"));
    });
    QQuickItem* screen = p.routeTo(Item::metrics);
    ASSERT_NE(screen, nullptr);
    auto* state = qobject_cast<MetricsScreenState*>(screen->property("screenState").value<QObject*>());
    ASSERT_NE(state, nullptr);
    QQuickItem* options = nullptr;
    ASSERT_TRUE(waitFor([&] { return (options = shownItem(screen, QStringLiteral("metricsOptionsButton"))) != nullptr; }));
    clickWhenSettled(p, options);
    QQuickItem* toggle = nullptr;
    ASSERT_TRUE(waitFor([&] { return (toggle = shownInWindow(p, QStringLiteral("rankingParticipationSwitch"))) != nullptr; }))
        << "the options show no ranking switch";

    const QString ranking = QStringLiteral("/v1/zirezuv/ranking");
    const auto sent = [&](const char* method, const QString& path) {
        int n = 0;
        for (const QString& r : p.http().requests())
            if (r.startsWith(QLatin1String(method) + QLatin1Char(' ')) && r.contains(path))
                ++n;
        return n;
    };
    const QString mine = ranking + QStringLiteral("/me/");
    const auto counters = [&] { return sent("POST", ranking) - sent("POST", mine); };
    ASSERT_EQ(counters(), 0);
    ASSERT_EQ(sent("GET", mine), 0);

    clickWhenSettled(p, toggle);
    ASSERT_TRUE(waitFor([&] { return p.defaults().boolOr(QStringLiteral("metrics_participateGlobalRanking"), false); }))
        << "the click did not switch participation on";
    // The refresh has ended once the positions were asked for and nothing loads any more.
    ASSERT_TRUE(waitFor([&] { return sent("GET", mine) >= 1 && !state->isLoadingRanking(); }))
        << "the positions were not asked for: " << p.http().requests().join(QLatin1Char('\n')).toStdString();
    MetricsScreenState::waitForWorker();
    EXPECT_EQ(counters(), 1) << p.http().requests().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(sent("GET", mine), 1) << p.http().requests().join(QLatin1Char('\n')).toStdString();

    clickWhenSettled(p, toggle);
    ASSERT_TRUE(waitFor([&] { return !p.defaults().boolOr(QStringLiteral("metrics_participateGlobalRanking"), true); }))
        << "the second click did not switch participation off";
    ASSERT_TRUE(waitFor([&] { return sent("DELETE", mine) >= 1; }));
    MetricsScreenState::waitForWorker();
    EXPECT_EQ(sent("DELETE", mine), 1) << p.http().requests().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(counters(), 1);
}
