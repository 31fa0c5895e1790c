// What a user walking through the program must never meet: a privacy clean-up that takes their
// passwords or bookmarks, a login item switch that ends other programs or does not hold, a
// one-click cleanup that empties the Trash of what arrived minutes ago, a second scan that keeps
// the first one's results, a crash on leaving a screen whose settings were opened, and a tool
// that no row reaches.
#include "Expect.h"
#include "Program.h"

#include "app/ToolManagers.h"
#include "platform/Defaults.h"
#include "settings/SettingsManager.h"
#include "support/QuickItems.h"
#include "tools/caches/CachesManager.h"
#include "tools/privacy/PrivacyManager.h"
#include "tools/services/BackgroundServicesManager.h"
#include "tools/trash/TrashDownloadsManager.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>

#include <sqlite3.h>

#include <csignal>
#include <utility>

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;

namespace {

// The rows of a table in an SQLite file, read-only; -1 when it cannot be read.
int rowCount(const QString& database, const char* table)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    int n = -1;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QByteArray("SELECT count(*) FROM ") + table;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

TEST(UserWalk, MaximumPrivacyKeepsCredentialsBookmarksSettingsAndExtensions)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_privacy"), true); });
    QQuickItem* screen = p.routeTo(Item::privacySweep);
    ASSERT_EQ(Program::documentOf(screen), QStringLiteral("qrc:/Sorvana/Tools/Privacy/PrivacySweepView.qml"));
    auto* m = p.tools().madePrivacy();
    ASSERT_TRUE(waitFor([&] { return m && m->hasScanned() && !m->isScanning(); }));
    // The user picks "Maximum Privacy" on the screen: a deep scan, then its selection.
    ASSERT_TRUE(QMetaObject::invokeMethod(screen, "selectMode", Q_ARG(QVariant, QStringLiteral("maximum"))));
    ASSERT_TRUE(waitFor([&] { return m->lastScanDepth() == ScanDepth::deep && !m->isScanning(); }));
    m->applySelectionMode(QStringLiteral("maximum"));
    EXPECT_EQ(m->cleanupPrompt(QStringLiteral("maximum")), QStringLiteral("advancedWarning")) << "maximum cleans without its warning";

    const auto& e = p.fixture().expected();
    const Snapshot before = p.fixture().snapshot();
    const QString places = p.fixture().path(QStringLiteral(".mozilla/firefox/x7k2m9qa.default-release/places.sqlite"));
    const int bookmarks = rowCount(places, "moz_bookmarks");
    m->performCleanup();
    ASSERT_TRUE(waitFor([&] { return !m->isCleaning() && m->lastReport().has_value(); }));

    const TreeChange change = p.fixture().compare(before);
    for (const QString& keep : e.firefoxKeep + e.chromeKeep) {
        EXPECT_FALSE(change.removed.contains(keep)) << keep.toStdString() << " was removed";
        EXPECT_FALSE(change.changed.contains(keep)) << keep.toStdString() << " was changed";
    }
    // History goes from places.sqlite, the bookmarks in it stay.
    ASSERT_TRUE(QFileInfo::exists(places)) << "places.sqlite (bookmarks and history) was deleted";
    EXPECT_EQ(rowCount(places, "moz_bookmarks"), bookmarks);
    // Chrome's settings stay: at most its site permissions go from them.
    const QString preferences = p.fixture().path(QStringLiteral(".config/google-chrome/Default/Preferences"));
    ASSERT_TRUE(QFileInfo::exists(preferences)) << "Chrome's Preferences (every browser setting) was deleted";
    QFile f(preferences);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\"homepage\"")) << "Chrome's settings were reset";
    // What a privacy clean-up is for did go.
    for (const QString& trace : {QStringLiteral(".mozilla/firefox/x7k2m9qa.default-release/cookies.sqlite"),
             QStringLiteral(".cache/mozilla/firefox/x7k2m9qa.default-release/cache2/index")})
        EXPECT_TRUE(change.removed.contains(trace)) << trace.toStdString() << " is still there";
}

// The processes running the program (by its executable, read from /proc), which only this test
// starts: the fixture's own copy of it.
QList<qint64> processesOf(const QString& program)
{
    QList<qint64> out;
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString dir = it.next();
        bool ok = false;
        const qint64 pid = QFileInfo(dir).fileName().toLongLong(&ok);
        if (ok && QFile::symLinkTarget(dir + QStringLiteral("/exe")) == program)
            out << pid;
    }
    return out;
}

// Ends, when the case ends, whatever the fixture's program is still running as (a start the
// program made outlives it), and nothing else.
struct FixtureProcesses {
    QString program;
    ~FixtureProcesses()
    {
        for (qint64 pid : processesOf(program))
            ::kill(pid_t(pid), SIGKILL);
    }
};

// Every item drawn below `root`, delegates included (they have no object parent to search).
QList<QQuickItem*> visualTree(QQuickItem* root)
{
    QList<QQuickItem*> out;
    for (QQuickItem* c : root->childItems()) {
        out << c;
        out << visualTree(c);
    }
    return out;
}

const services::BackgroundServiceModel* entryOf(services::BackgroundServicesManager* m, const QString& id)
{
    for (const auto& s : m->services())
        if (QFileInfo(s.path).fileName() == id + QStringLiteral(".desktop"))
            return &s;
    return nullptr;
}

TEST(UserWalk, SwitchingALoginItemOffKeepsUnrelatedProcessesAndStaysOff)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_loginitems"), true); });
    const auto& e = p.fixture().expected();
    FixtureProcesses cleanup{e.fixtureProgram};
    // The user runs the entry's very command line from elsewhere (here: this test), and the same
    // program for something else. Neither runs in the entry's unit or launch scope, so nothing
    // says the entry started them.
    QProcess sameCommand, sameProgram;
    sameCommand.start(e.fixtureProgram, {QStringLiteral("86400")});
    sameProgram.start(e.fixtureProgram, {QStringLiteral("7200")});
    ASSERT_TRUE(sameCommand.waitForStarted() && sameProgram.waitForStarted());

    QQuickItem* screen = p.routeTo(Item::loginItems);
    ASSERT_EQ(Program::documentOf(screen), QStringLiteral("qrc:/Sorvana/Tools/Services/LoginItemsView.qml"));
    auto* m = p.tools().madeBgServices();
    ASSERT_TRUE(waitFor([&] { return m && m->hasScanned() && !m->isLoading(); }));
    const services::BackgroundServiceModel* entry = entryOf(m, e.fixtureEntryId);
    ASSERT_NE(entry, nullptr) << "the autostart entry is not listed";
    ASSERT_TRUE(entry->isLoaded) << "the entry is switched on, yet not shown as active";
    const QString rowId = entry->id.toString();

    // Its switch on the screen.
    QQuickItem* toggle = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QQuickItem* row : visualTree(screen)) {
            if (row->property("rowId").toString() != rowId)
                continue;
            if (QQuickItem* s = sz::test::findItem(row, QStringLiteral("rowSwitch")); s && s->isVisible() && s->width() > 0)
                toggle = s;
        }
        return toggle != nullptr;
    })) << "the entry's switch is not on screen";
    int stopsFinished = 0;
    QObject::connect(m, &services::BackgroundServicesManager::stopFinished, [&] { ++stopsFinished; });
    QTest::mouseClick(p.quickWindow(), Qt::LeftButton, {}, toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2)).toPoint());
    ASSERT_TRUE(waitFor([&] {
        const auto* now = entryOf(m, e.fixtureEntryId);
        return stopsFinished == 1 && now && !now->isLoaded;
    })) << "the switch did not turn the entry off";

    // Nothing is offered to end; had it been, a user would have pressed "End Them".
    EXPECT_EQ(m->stopOfferCount(), 0) << "processes the entry did not start were counted as its own";
    EXPECT_TRUE(m->stopOfferId().isEmpty());
    if (QQuickItem* end = sz::test::findItem(screen, QStringLiteral("stopRunningButton")); end && end->isVisible() && end->isEnabled())
        QTest::mouseClick(p.quickWindow(), Qt::LeftButton, {}, end->mapToScene(QPointF(end->width() / 2, end->height() / 2)).toPoint());
    m->acceptStopOffer();
    // Ending goes through the manager's own thread: a rescan after it has seen it through.
    m->scanServices(true);
    ASSERT_TRUE(waitFor([&] { return m->hasScanned() && !m->isLoading() && !m->isScanRunning(); }));
    EXPECT_EQ(sameCommand.state(), QProcess::Running) << "switching the entry off ended a run of its command the entry did not start";
    EXPECT_EQ(sameProgram.state(), QProcess::Running) << "switching the entry off ended another run of the same program";

    // The user's own override keeps it from starting at the next login.
    QFile desktop(p.fixture().path(QStringLiteral(".config/autostart/") + e.fixtureEntryId + QStringLiteral(".desktop")));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    EXPECT_TRUE(desktop.readAll().contains("Hidden=true")) << "the entry was left as it was";
    // And it stays off when the list is read again.
    const auto* again = entryOf(m, e.fixtureEntryId);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isLoaded) << "the entry is active again after a rescan";
}

// Settings' Open at Login writes one of the login items: Login Items lists it without a refresh,
// and once Login Items has switched it off, Settings shows it off.
TEST(UserWalk, OpenAtLoginAndLoginItemsShowTheSameEntry)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_loginitems"), true); });
    p.routeTo(Item::loginItems);
    auto* m = p.tools().madeBgServices();
    ASSERT_TRUE(waitFor([&] { return m && m->hasScanned() && !m->isLoading(); }));
    settings::SettingsManager* s = p.tools().settingsManager();
    ASSERT_FALSE(s->launchAtLogin());
    const QString id = QFileInfo(settings::LaunchAtLogin::forThisProgram().entryPath()).completeBaseName();
    ASSERT_EQ(entryOf(m, id), nullptr);

    s->setLaunchAtLogin(true);
    ASSERT_TRUE(waitFor([&] {
        const auto* e = entryOf(m, id);
        return e && e->isLoaded && !m->isLoading();
    })) << "Login Items does not list the entry Open at Login wrote";

    int stops = 0;
    QObject::connect(m, &services::BackgroundServicesManager::stopFinished, [&] { ++stops; });
    m->stopModernLoginItem(entryOf(m, id)->id.toString());
    ASSERT_TRUE(waitFor([&] { return stops == 1; }));
    s->appeared();
    ASSERT_TRUE(waitFor([&] { return !s->launchAtLogin(); })) << "Open at Login still reads on for an entry switched off";

    // Switched off in Settings: the entry goes, and so does its row.
    s->setLaunchAtLogin(true);
    ASSERT_TRUE(waitFor([&] { return s->launchAtLogin() && entryOf(m, id) && entryOf(m, id)->isLoaded && !m->isLoading(); }));
    s->setLaunchAtLogin(false);
    ASSERT_TRUE(waitFor([&] { return !m->isLoading() && !m->isScanRunning() && !entryOf(m, id); }));
    EXPECT_FALSE(QFileInfo::exists(settings::LaunchAtLogin::forThisProgram().entryPath()));
}

// A second automatic scan takes what the tools found in the first as it is: each tool that holds
// results of the depth is marked complete without a new scan. Running the scan again clears the
// tools' markers first, and finds the junk that appeared since.
TEST(UserWalk, ASecondAutomaticScanKeepsTheFirstsResultsAndRunningAgainFindsTheNewJunk)
{
    Program p;
    p.routeTo(Item::home);
    p.window().requestGlobalScan();
    ASSERT_TRUE(waitFor([&] { return p.window().isGlobalScanComplete() && !p.window().isGlobalScanning(); }));
    auto* caches = p.tools().madeCaches();
    auto* trash = p.tools().madeTrashDownloads();
    const qint64 cachesBefore = caches->selectedBytes();
    const qint64 trashBefore = trash->selectedBytes();

    const QDateTime now = QDateTime::currentDateTime();
    p.fixture().addFile(QStringLiteral(".cache/galleon/blob-9c21.dat"), pseudoRandom(70 * 1024, 90), now.addDays(-30));
    p.fixture().addTrashEntry(QStringLiteral("old-invoice.pdf"), pseudoRandom(90 * 1024, 91), now.addDays(-20));

    // Back on the start screen, the user starts the automatic scan again: nothing is scanned anew.
    int cacheScans = 0;
    QObject::connect(caches, &caches::CachesManager::scanFinished, caches, [&] { ++cacheScans; });
    p.window().resetScanState();
    p.window().requestGlobalScan();
    ASSERT_TRUE(waitFor([&] { return p.window().isGlobalScanning(); }));
    ASSERT_TRUE(waitFor([&] { return p.window().isGlobalScanComplete() && !p.window().isGlobalScanning(); }));
    EXPECT_EQ(cacheScans, 0) << "the caches were scanned again at the same depth";
    for (const auto& [key, status] : p.window().scanModuleStatuses())
        EXPECT_EQ(status, ScanStatus::complete) << key.toStdString();
    EXPECT_EQ(caches->selectedBytes(), cachesBefore);

    // Running again scans every tool anew.
    p.window().runScanAgain();
    ASSERT_TRUE(waitFor([&] { return p.window().isGlobalScanning(); }));
    ASSERT_TRUE(waitFor([&] { return p.window().isGlobalScanComplete() && !p.window().isGlobalScanning(); }));
    EXPECT_EQ(cacheScans, 1);
    EXPECT_GT(caches->selectedBytes(), cachesBefore) << "the new cache file was not found";
    EXPECT_EQ(trash->selectedBytes(), trashBefore + 90 * 1024) << "the new Trash entry was not found";
}

// The screens whose settings open in a popover.
class SettingsPopover : public ::testing::TestWithParam<Item> {};

TEST_P(SettingsPopover, LeavingTheScreenAfterOpeningAndClosingItDoesNotCrash)
{
    Program p([](Defaults& d) {
        for (const char* key : {"skipIntro_trashdownloads", "skipIntro_lipo", "skipIntro_shredder", "skipIntro_cloudoptimizer"})
            d.setBool(QString::fromLatin1(key), true);
    });
    QQuickItem* screen = p.routeTo(GetParam());
    ASSERT_NE(screen, nullptr);
    QObject* popover = nullptr;
    ASSERT_TRUE(waitFor([&] { return (popover = screen->findChild<QObject*>(QStringLiteral("settingsPopover"))) != nullptr; }))
        << "the screen has no settings popover";
    ASSERT_TRUE(QMetaObject::invokeMethod(popover, "open"));
    ASSERT_TRUE(waitFor([&] { return popover->property("opened").toBool(); }));
    // The pointer rests on the popover, so it is in the hover list when it goes.
    auto* content = qvariant_cast<QQuickItem*>(popover->property("contentItem"));
    ASSERT_NE(content, nullptr);
    const QPoint over = content->mapToScene(QPointF(content->width() / 2, content->height() / 2)).toPoint();
    for (int i = 0; i < 3; ++i)
        QTest::mouseMove(p.quickWindow(), over + QPoint(i, i));
    ASSERT_TRUE(QMetaObject::invokeMethod(popover, "close"));
    ASSERT_TRUE(waitFor([&] { return !popover->property("visible").toBool(); }));
    p.routeTo(Item::home);
    for (int i = 0; i < 5; ++i) {
        QTest::mouseMove(p.quickWindow(), over + QPoint(2 * i, 0));
        sz::test::waitUntil([] { return false; }, 20);
    }
    EXPECT_EQ(Program::documentOf(p.screen()), QStringLiteral("qrc:/Sorvana/Dashboard/DashboardView.qml"));
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsPopover,
    ::testing::Values(Item::trashDownloads, Item::appThinning, Item::shredder, Item::cloudOptimizer),
    [](const auto& info) { return sidebar::rawValue(info.param).toStdString(); });

// The popover a gear carries: its one child with a popup's `opened`.
QObject* popoverOf(QQuickItem* gear)
{
    for (QObject* c : gear->findChildren<QObject*>())
        if (c->metaObject()->indexOfProperty("opened") >= 0 && c->metaObject()->indexOfProperty("closePolicy") >= 0)
            return c;
    return nullptr;
}

// The pointer moved in small steps, as a hand moves it: each step is one hover delivery.
void glide(QQuickWindow* w, QPoint from, QPoint to)
{
    for (int i = 1; i <= 8; ++i) {
        QTest::mouseMove(w, from + (to - from) * i / 8);
        sz::test::waitUntil([] { return false; }, 10);
    }
}

// A click that is no second half of a double click with the one before.
void clickAt(QQuickWindow* w, QPoint at)
{
    sz::test::waitUntil([] { return false; }, QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
}

QPoint centreOf(QQuickItem* i) { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint(); }

// Every screen whose gear opens a settings popover, walked with the pointer as a user walks it:
// onto the gear, a click, over the popover, back to the gear to close it, then away across the
// screen; again with Escape; and once leaving the screen while the popover is open and hovered.
// With transitions on, the gear's hover effects change as the pointer leaves it.
class SettingsPopoverHover : public ::testing::TestWithParam<Item> {};

TEST_P(SettingsPopoverHover, TheGearAndItsPopoverFollowThePointerAndTheScreenCanBeLeftWhileItIsOpen)
{
    Program p([](Defaults& d) {
        for (const char* key : {"skipIntro_trashdownloads", "skipIntro_lipo", "skipIntro_shredder", "skipIntro_cloudoptimizer",
                 "skipIntro_caches", "skipIntro_storage", "skipIntro_loginitems", "skipIntro_scheduledtasks"})
            d.setBool(QString::fromLatin1(key), true);
    });
    QQuickWindow* w = p.quickWindow();
    QQuickItem* screen = p.routeTo(GetParam());
    ASSERT_NE(screen, nullptr);
    QQuickItem* gear = nullptr;
    ASSERT_TRUE(waitFor([&] { return (gear = shownItem(screen, QStringLiteral("settingsButton"))) != nullptr; }))
        << "the screen shows no settings button";
    QPointer<QObject> popover = popoverOf(gear);
    ASSERT_NE(popover, nullptr) << "the gear carries no popover";
    // The header slides in once the screen has arrived, and its buttons move as the scan ends: the
    // gear is clicked where it has come to rest (the same place for half a second).
    QPoint onGear;
    auto settleGear = [&] {
        int still = 0;
        return waitFor([&] {
            sz::test::waitUntil([] { return false; }, 100);
            const QPoint now = centreOf(gear);
            still = std::exchange(onGear, now) == now ? still + 1 : 0;
            return still >= 5;
        });
    };
    // The fixture may run an application whose caches the scan finds: its prompt, once the scan
    // has ended, is answered first.
    if (GetParam() == Item::caches) {
        auto* caches = p.tools().madeCaches();
        ASSERT_TRUE(waitFor([&] { return caches && caches->hasScanned() && !caches->isScanning(); }));
        ASSERT_TRUE(settleGear());
        if (QQuickItem* ignore = shownItem(w->contentItem(), QStringLiteral("promptIgnore"))) {
            clickAt(w, centreOf(ignore));
            ASSERT_TRUE(waitFor([&] { return !shownItem(w->contentItem(), QStringLiteral("promptIgnore")); }));
        }
    }
    ASSERT_TRUE(settleGear());
    // A spot of the screen away from the gear and from the popover below it.
    const QPoint away = screen->mapToScene(QPointF(screen->width() * 0.2, screen->height() * 0.6)).toPoint();
    QTest::mouseMove(w, away);

    auto openAndHover = [&]() -> QPoint {
        settleGear();
        glide(w, away, onGear);
        clickAt(w, onGear);
        if (!waitFor([&] { return popover->property("opened").toBool(); }))
            return {};
        auto* content = qvariant_cast<QQuickItem*>(popover->property("contentItem"));
        if (!content)
            return {};
        const QPoint over = centreOf(content);
        glide(w, onGear, over);
        return over;
    };

    // Closed by the gear, the pointer then leaving the gear for the screen.
    QPoint over = openAndHover();
    ASSERT_FALSE(over.isNull()) << "the gear's click opens no popover";
    glide(w, over, onGear);
    clickAt(w, onGear);
    ASSERT_TRUE(waitFor([&] { return !popover->property("visible").toBool(); })) << "a second click on the gear keeps it open";
    glide(w, onGear, away);
    glide(w, away, onGear);
    glide(w, onGear, away);

    // Closed by Escape while the pointer rests on it.
    over = openAndHover();
    ASSERT_FALSE(over.isNull());
    QTest::keyClick(w, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !popover || !popover->property("visible").toBool(); })) << "Escape keeps the popover open";
    ASSERT_TRUE(popover) << "Escape left the screen instead of closing its popover";
    glide(w, over, away);

    // Left while it is open, the pointer on it.
    over = openAndHover();
    ASSERT_FALSE(over.isNull());
    p.routeTo(Item::home);
    glide(w, over, away);
    glide(w, away, over);
    EXPECT_EQ(Program::documentOf(p.screen()), QStringLiteral("qrc:/Sorvana/Dashboard/DashboardView.qml"));
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsPopoverHover,
    ::testing::Values(Item::trashDownloads, Item::appThinning, Item::shredder, Item::cloudOptimizer, Item::caches, Item::storage,
        Item::loginItems, Item::scheduledTasks),
    [](const auto& info) { return sidebar::rawValue(info.param).toStdString(); });

// The intro's gear and the header's share one flag: a click on the intro's opens one popover,
// never a second one at the header's gear that stands hidden behind the intro.
class IntroSettingsPopover : public ::testing::TestWithParam<Item> {};

TEST_P(IntroSettingsPopover, TheIntrosGearOpensOnePopover)
{
    Program p;
    QQuickWindow* w = p.quickWindow();
    QQuickItem* screen = p.routeTo(GetParam());
    ASSERT_NE(screen, nullptr);
    // The intro fades in as the screen arrives.
    ASSERT_TRUE(waitFor([&] { return !p.shownIntros(screen).isEmpty(); })) << "the screen shows no intro";
    QQuickItem* gear = nullptr;
    ASSERT_TRUE(waitFor([&] { return (gear = shownItem(screen, QStringLiteral("settingsButton"))) != nullptr; }))
        << "the intro shows no settings button";
    QPointer<QObject> popover = popoverOf(gear);
    ASSERT_NE(popover, nullptr);
    sz::test::waitUntil([] { return false; }, 600); // the intro has come to rest
    clickAt(w, centreOf(gear));
    ASSERT_TRUE(waitFor([&] { return popover && popover->property("opened").toBool(); })) << "the intro's gear opens no popover";
    sz::test::waitUntil([] { return false; }, 400);
    // Every settings button of the screen, shown or not, and whether its popover stands open.
    int open = 0;
    for (QQuickItem* button : screen->findChildren<QQuickItem*>(QStringLiteral("settingsButton")))
        if (QObject* pop = popoverOf(button))
            open += pop->property("visible").toBool() ? 1 : 0;
    EXPECT_EQ(open, 1) << "more than one settings popover opened";
}

INSTANTIATE_TEST_SUITE_P(Screens, IntroSettingsPopover,
    ::testing::Values(
        Item::trashDownloads, Item::appThinning, Item::cloudOptimizer, Item::caches, Item::storage, Item::loginItems, Item::scheduledTasks),
    [](const auto& info) { return sidebar::rawValue(info.param).toStdString(); });

QList<Item> cleaningRows(Program& p)
{
    for (const auto& section : p.window().sidebar())
        if (section.titleKey == QLatin1String("sidebar_section_cleaning")) {
            QList<Item> rows;
            for (const auto& r : section.rows)
                rows << r.item;
            return rows;
        }
    return {};
}

TEST(UserWalk, AIModelsHasItsRowAfterTracesAndPrivacyShownByItsSwitch)
{
    Program p;
    const QList<Item> rows = cleaningRows(p);
    const qsizetype privacy = rows.indexOf(Item::privacySweep);
    ASSERT_GE(privacy, 0);
    ASSERT_LT(privacy + 1, rows.size());
    EXPECT_EQ(rows[privacy + 1], Item::aiModels) << "AI Models does not follow Traces & Privacy";
    QQuickItem* screen = p.routeTo(Item::aiModels);
    EXPECT_EQ(Program::documentOf(screen), QStringLiteral("qrc:/Sorvana/Tools/AIModels/AIModelsView.qml"));

    p.defaults().setBool(QStringLiteral("showToolAI"), false);
    EXPECT_TRUE(waitFor([&] { return !cleaningRows(p).contains(Item::aiModels); })) << "switching the tool off keeps its row";
    p.defaults().setBool(QStringLiteral("showToolAI"), true);
    EXPECT_TRUE(waitFor([&] { return cleaningRows(p).contains(Item::aiModels); })) << "switching the tool on brings no row";
}

// A user goes from one cleaning screen to the next and back; every step shows the screen over
// the same living manager, however long ago the script last held it (the AI models' manager was
// collected with the screen that left, and the next visit crashed or hung).
class RowAfterRow : public ::testing::TestWithParam<std::pair<Item, Item>> {};

TEST_P(RowAfterRow, TheScreenComesBackOverItsManager)
{
    const auto [from, to] = GetParam();
    Program p;
    QPointer<QObject> fromManager = p.tools().screenManager(from);
    QPointer<QObject> toManager = p.tools().screenManager(to);
    ASSERT_NE(p.routeTo(from), nullptr);
    QQuickItem* next = p.routeTo(to);
    ASSERT_NE(next, nullptr) << "no screen after the step";
    EXPECT_EQ(p.window().selection(), to);
    // The screen that left is gone; whatever only it held goes with the next collection.
    QQmlEngine* engine = qmlEngine(next);
    ASSERT_NE(engine, nullptr);
    for (int i = 0; i < 2; ++i) {
        sz::test::waitUntil([] { return false; }, 200);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        engine->collectGarbage();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(fromManager.isNull()) << "the manager of the screen left was collected with it";
    QQuickItem* back = p.routeTo(from);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->property("manager").value<QObject*>(), fromManager.data());
    EXPECT_FALSE(toManager.isNull());
}

INSTANTIATE_TEST_SUITE_P(Cleaning, RowAfterRow,
    ::testing::Values(std::pair{Item::appThinning, Item::aiModels}, std::pair{Item::aiModels, Item::appThinning},
        std::pair{Item::appThinning, Item::largeFiles}, std::pair{Item::privacySweep, Item::aiModels},
        std::pair{Item::duplicateFiles, Item::oldFiles}, std::pair{Item::oldFiles, Item::appThinning}),
    [](const auto& info) {
        return (sidebar::rawValue(info.param.first) + QStringLiteral("_to_") + sidebar::rawValue(info.param.second)).toStdString();
    });

} // namespace
