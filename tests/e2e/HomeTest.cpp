// Home in the assembled program: the automatic scan at the safe and the complete depth, each
// card's figure against the tool's own, and the one-click cleanup (its warning where the mode has
// one), with the disk checked after. With SZ_E2E_SHOT_DIR set, the safe case also writes what the
// window shows after its scan, in English and in German.
#include "Expect.h"
#include "Program.h"

#include "app/Application.h"
#include "app/LanguageMenu.h"
#include "app/SorvanaZirezuvApp.h"
#include "app/ToolManagers.h"
#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "dashboard/DashboardState.h"
#include "platform/Defaults.h"
#include "storage/StorageManager.h"
#include "tools/caches/CachesManager.h"
#include "tools/cloud/CloudOptimizerManager.h"
#include "tools/duplicates/DuplicateFilesManager.h"
#include "tools/files/LargeFilesManager.h"
#include "tools/files/OldFilesManager.h"
#include "tools/privacy/PrivacyManager.h"
#include "tools/services/BackgroundServicesManager.h"
#include "tools/thinning/LipoManager.h"
#include "tools/trash/TrashDownloadsManager.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlError>
#include <QQuickWindow>
#include <QTest>

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;

namespace {

QVariantMap card(Program& p, const QString& key)
{
    for (const QVariant& c : p.tools().dashboardState()->summaryCards())
        if (c.toMap().value(QStringLiteral("key")).toString() == key)
            return c.toMap();
    return {};
}

// Home shown, then the automatic scan its start button asks for, run to its end.
// Each card says what its tools say.
void expectCardsMatchTools(Program& p)
{
    ToolManagers& t = p.tools();
    const QVariantMap cleanup = card(p, QStringLiteral("cleanup"));
    EXPECT_EQ(cleanup.value(QStringLiteral("value")).toString(),
        formatByteCount(t.madeCaches()->selectedBytes() + t.madeTrashDownloads()->selectedBytes()));
    // The files that are both large and old (the fixture has two) are counted once, bytes and
    // findings alike.
    QSet<QString> large;
    for (const auto& [path, size] : t.madeLargeFiles()->countedFiles())
        large.insert(path);
    qint64 shared = 0;
    int sharedCount = 0;
    for (const auto& [path, size] : t.madeOldFiles()->countedFiles())
        if (large.contains(path)) {
            shared += size;
            ++sharedCount;
        }
    EXPECT_EQ(sharedCount, 2) << "the fixture's files that are large and old were not both found by both finders";
    const qint64 files = t.madeLargeFiles()->totalBytes() + t.madeDuplicateFiles()->reclaimableBytes() + t.madeOldFiles()->totalBytes() - shared;
    EXPECT_GT(t.madeDuplicateFiles()->reclaimableBytes(), 0) << "the fixture's duplicate copy was not found";
    EXPECT_EQ(card(p, QStringLiteral("files")).value(QStringLiteral("value")).toString(), formatByteCount(files));
    EXPECT_EQ(p.tools().dashboardState()->fileFindingsCount(),
        t.madeLargeFiles()->itemCount() + t.madeOldFiles()->itemCount() + 1 - sharedCount);
    EXPECT_EQ(card(p, QStringLiteral("lipo")).value(QStringLiteral("value")).toString(), QString::number(t.madeLipo()->notOptimizedCount()));
    // The services that run: the fixture's autostart entries are on, but no session started them.
    int running = 0;
    for (const services::BackgroundServiceModel& s : t.madeBgServices()->services()) {
        if (s.type == services::ServiceType::userLoginItem && p.fixture().expected().autostartIds.contains(s.label))
            EXPECT_FALSE(s.isRunning) << s.label.toStdString() << " counts as running, though nothing started it";
        running += s.isRunning;
    }
    EXPECT_EQ(card(p, QStringLiteral("services")).value(QStringLiteral("value")).toString(), QString::number(running));
    EXPECT_LT(running, t.madeBgServices()->loadedServiceCount()) << "the fixture's entries that are on count as running";
    // The fixture has no cloud client that keeps files online-only: the card says so, as the
    // tool's screen does, and does not call everything optimised.
    EXPECT_EQ(t.madeCloudOptimizer()->itemCount(), 0);
    EXPECT_EQ(t.madeCloudOptimizer()->clientState(), QStringLiteral("notFound"));
    EXPECT_EQ(card(p, QStringLiteral("cloud")).value(QStringLiteral("value")).toString(), localized("dashboard_cloud_no_client"));
    EXPECT_TRUE(card(p, QStringLiteral("storage")).value(QStringLiteral("subtitle")).toString().startsWith(
        QString::number(t.madeStorage()->volumes().size()) + QLatin1Char(' ')));
}

// The sizes the caches tool lists for the fixture's paths.
qint64 cacheBytesOf(Program& p, const QStringList& relativePaths)
{
    qint64 sum = 0;
    for (const caches::CacheCategory& c : p.tools().madeCaches()->categories())
        for (const caches::CacheItem& i : c.items)
            if (relativePaths.contains(relative(p.fixture(), i.path)))
                sum += i.sizeBytes;
    return sum;
}

// The sidebar's badge text of a row; empty when it shows none.
QString badgeOf(Program& p, Item item)
{
    for (const window::SidebarSection& s : p.window().sidebar())
        for (const window::SidebarRow& r : s.rows)
            if (r.item == item)
                return r.badgeString.value_or(QString());
    return {};
}

// The paths a one-click cleanup in the mode is to take: what each tool's own rules let go.
QStringList oneClickGone(Program& p, dashboard::BulkCleanMode mode)
{
    const auto& e = p.fixture().expected();
    QStringList gone = e.safeCaches;
    for (const QString& t : e.oldTrash) {
        gone << QStringLiteral(".local/share/Trash/") + t;
        gone << QStringLiteral(".local/share/Trash/info/") + QFileInfo(t).fileName() + QStringLiteral(".trashinfo");
    }
    // The privacy traces marked safe: the browsers' caches.
    gone << QStringLiteral(".cache/mozilla/firefox/x7k2m9qa.default-release/cache2") << QStringLiteral(".cache/mozilla/firefox/b4n6v8c2.work/cache2")
         << QStringLiteral(".cache/google-chrome/Default/Cache")
         << QStringLiteral(".config/google-chrome/Default/Code Cache") << QStringLiteral(".cache/chromium/Default/Cache");
    // The wider modes take the browsers' caches whole through the caches tool.
    if (mode != dashboard::BulkCleanMode::safe)
        gone << e.browserCaches << e.oldDownloads;
    return gone;
}

void safeScanAndOneClick(bool figureMatters)
{
    Program p([](Defaults& d) { d.setString(QStringLiteral("automaticScanDepth"), QStringLiteral("safe")); });
    scanFromHome(p);
    expectCardsMatchTools(p);
    writeShot(p, QStringLiteral("home-safe-en.png"));
    if (!qEnvironmentVariableIsEmpty("SZ_E2E_SHOT_DIR")) {
        // The same results in German, then back.
        auto* menu = qobject_cast<LanguageMenu*>(p.composition().scene().languageMenuObject());
        ASSERT_NE(menu, nullptr);
        menu->selectLanguage(QStringLiteral("de"));
        ASSERT_TRUE(waitFor([&] { return p.window().appLanguage() == QLatin1String("de"); }));
        writeShot(p, QStringLiteral("home-safe-de.png"));
        menu->selectLanguage(QStringLiteral("en"));
        ASSERT_TRUE(waitFor([&] { return p.window().appLanguage() == QLatin1String("en"); }));
    }

    const qint64 figure = p.tools().dashboardState()->safeCleanBytes();
    EXPECT_GT(figure, 0);
    // The cleanup card shows what the caches and Trash tools have selected, the button what the
    // safe run removes: the same Trash entries, of the caches only the applications' own (the
    // browsers' caches are the privacy tool's safe traces in this mode), and those traces.
    ToolManagers& t = p.tools();
    EXPECT_EQ(t.madeTrashDownloads()->selectedBytes(), t.madeTrashDownloads()->cleanableBytes(trash::TrashDownloadCategoryType::trash));
    const qint64 safeCaches = cacheBytesOf(p, p.fixture().expected().safeCaches);
    EXPECT_GT(safeCaches, 0);
    EXPECT_LE(safeCaches, t.madeCaches()->selectedBytes());
    EXPECT_EQ(figure, t.madeTrashDownloads()->selectedBytes() + safeCaches + t.madePrivacy()->safeSelectedSize())
        << "the button's figure is not the card's Trash part, the safe caches and the safe traces";
    EXPECT_EQ(badgeOf(p, Item::privacySweep), *t.madePrivacy()->formattedTotalSize());
    const Snapshot before = p.fixture().snapshot();
    p.window().handleBulkCleanRequest(dashboard::BulkCleanMode::safe);
    EXPECT_FALSE(p.window().showingBulkCleanWarning()) << "the safe cleanup asks nothing";
    ASSERT_TRUE(waitFor([&] { return !p.window().isBulkCleaning() && p.window().activeBatchCleanupReport().isValid(); }))
        << "the one-click cleanup did not end with its report";
    // Fresh Trash entries stay; old ones, the safe caches and the safe privacy traces go.
    expectDiskMatches(p.fixture(), before, CleanPlan{oneClickGone(p, dashboard::BulkCleanMode::safe), {}, {}});
    const QVariantMap record = p.window().activeBatchCleanupReport().toMap();
    EXPECT_GT(record.value(QStringLiteral("totalBytesFreed")).toLongLong(), 0);
    if (figureMatters)
        EXPECT_EQ(record.value(QStringLiteral("totalBytesFreed")).toLongLong(), figure) << "the button's figure is not what the cleanup removed";
    // Every trace the scan found was a safe one and went: the privacy row says so.
    EXPECT_EQ(p.tools().madePrivacy()->totalSize(), 0);
    EXPECT_EQ(badgeOf(p, Item::privacySweep), localized("clean_badge_all_clean")) << "the privacy badge still shows what went";

    // The browsers' cache folders the privacy traces lay in: the caches tool lists them as they
    // are now, as a scan of its own would.
    caches::CachesManager* c = t.madeCaches();
    ASSERT_TRUE(waitFor([&] { return !c->isRemeasuring(); }));
    const QStringList browsers = p.fixture().expected().browserCaches;
    const qint64 listed = cacheBytesOf(p, browsers);
    EXPECT_GT(listed, 0);
    // What is left of them (Firefox's startup cache) was selected before the cleanup, which
    // selected by its own rule for its run only: the tool shows it selected still, and its row
    // does not read "All Clean" over it.
    EXPECT_EQ(c->selectedBytes(c->selectedCleanupDepth()), listed);
    EXPECT_NE(badgeOf(p, Item::caches).toStdString(), localized("clean_badge_all_clean").toStdString());
    bool rescanned = false;
    c->scan(c->lastScanDepth().value_or(ScanDepth::safe), [&] { rescanned = true; });
    ASSERT_TRUE(waitFor([&] { return rescanned; }));
    EXPECT_EQ(listed, cacheBytesOf(p, browsers)) << "the caches tool still lists the browsers' caches at their size before the cleanup";
}

TEST(Home, SafeAutomaticScanFiguresMatchTheToolsAndTheOneClickCleanupKeepsFreshTrash)
{
    safeScanAndOneClick(false);
}

// The batch report's sheet, pressed away with its finish button, goes without a word from the
// QML engine: the window clears the record a moment before the sheet is gone.
TEST(Home, FinishingTheOneClickReportLeavesNoQmlWarning)
{
    Program p([](Defaults& d) { d.setString(QStringLiteral("automaticScanDepth"), QStringLiteral("safe")); });
    scanFromHome(p);
    QStringList warnings;
    QObject::connect(&p.composition().engine(), &QQmlEngine::warnings, &p.composition().engine(), [&](const QList<QQmlError>& list) {
        for (const QQmlError& e : list)
            warnings << e.toString();
    });
    p.window().handleBulkCleanRequest(dashboard::BulkCleanMode::safe);
    ASSERT_TRUE(waitFor([&] { return !p.window().isBulkCleaning() && p.window().activeBatchCleanupReport().isValid(); }));
    QQuickItem* finish = nullptr;
    ASSERT_TRUE(waitFor([&] { return (finish = p.find(QStringLiteral("batchFinishButton"))) != nullptr && finish->isVisible(); }))
        << "the batch report sheet does not show its finish button";
    writeShot(p, QStringLiteral("home-one-click-report.png"));
    QTest::mouseClick(p.quickWindow(), Qt::LeftButton, {}, finish->mapToScene(QPointF(finish->width() / 2, finish->height() / 2)).toPoint());
    ASSERT_TRUE(waitFor([&] { return !p.window().activeBatchCleanupReport().isValid() && !p.find(QStringLiteral("batchFinishButton")); }))
        << "the finish button did not close the sheet";
    waitFor([] { return false; }, 300); // what the sheet's last bindings do as it goes
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

TEST(Home, SafeOneClickCleanupFreesExactlyTheFigureOnItsButton)
{
    safeScanAndOneClick(true);
}

TEST(Home, CompleteAutomaticScanWarnsNamingWhatGoesAndCleansItsSelection)
{
    Program p([](Defaults& d) { d.setString(QStringLiteral("automaticScanDepth"), QStringLiteral("complete")); });
    scanFromHome(p);
    expectCardsMatchTools(p);

    const qint64 figure = p.tools().dashboardState()->bulkCleanBytes(dashboard::BulkCleanMode::complete);
    const Snapshot before = p.fixture().snapshot();
    p.window().handleBulkCleanRequest(dashboard::BulkCleanMode::complete);
    ASSERT_TRUE(p.window().showingBulkCleanWarning()) << "the complete cleanup starts without its warning";
    const QString message = p.window().bulkCleanWarningMessage();
    EXPECT_NE(message, localized("bulk_clean_warning_generic")) << "the warning does not say what goes";
    // The scan found user files, which a complete cleanup includes.
    EXPECT_TRUE(message.contains(localized("bulk_clean_warning_user_files"))) << message.toStdString();
    EXPECT_TRUE(p.window().bulkCleanOverlayPresented() || p.window().bulkCleanAlertPresented()) << "the warning is not presented";
    p.window().confirmBulkClean();
    ASSERT_TRUE(waitFor([&] { return !p.window().isBulkCleaning() && p.window().activeBatchCleanupReport().isValid(); }));
    expectDiskMatches(p.fixture(), before, CleanPlan{oneClickGone(p, dashboard::BulkCleanMode::complete), {}, {}});
    // The browsers' cache folders went whole with the caches tool: their traces are neither
    // counted a second time nor reported as failed by the privacy tool.
    EXPECT_EQ(p.window().activeBatchCleanupReport().toMap().value(QStringLiteral("totalBytesFreed")).toLongLong(), figure)
        << "the complete cleanup's figure is not what it removed";
    EXPECT_TRUE(p.tools().madePrivacy()->lastCleanupFailures().isEmpty()) << p.tools().madePrivacy()->lastCleanupFailures().join(' ').toStdString();
}

} // namespace
