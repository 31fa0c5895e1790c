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
#include "notices/NoticesManager.h"
#include "dashboard/DashboardScreenState.h"
#include "platform/Defaults.h"
#include "platform/SettingsKeys.h"
#include "support/QuickItems.h"
#include "scan/GlobalScan.h"
#include "storage/StorageManager.h"
#include "tools/caches/CachesManager.h"
#include "tools/cloud/CloudOptimizerManager.h"
#include "tools/duplicates/DuplicateFilesManager.h"
#include "tools/files/LargeFilesManager.h"
#include "tools/files/OldFilesManager.h"
#include "tools/privacy/PrivacyManager.h"
#include "tools/privacy/PrivacyModel.h"
#include "tools/services/BackgroundServicesManager.h"
#include "tools/thinning/LipoManager.h"
#include "tools/trash/TrashDownloadsManager.h"
#include "tools/trash/TrashRowsModel.h"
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

// One entry a tool has selected: its path, its bytes, and what the tool counts for it.
struct Selected {
    QString path;
    qint64 bytes = 0;
    int entries = 1;
};

// What the caches, the Trash & Downloads and (with `traces`) Traces & Privacy have selected, in
// the order the one-click cleanup takes them: of the caches the outermost selected rows at the
// depth their selection refers to, each listed entry of the Trash and the Downloads, and each
// trace (or selected entry of a trace) of the privacy tool. The Cleanup card shows the first two.
QList<Selected> cleanupSelection(Program& p, bool traces = true)
{
    ToolManagers& t = p.tools();
    QList<Selected> out;
    caches::CachesManager* c = t.madeCaches();
    for (const caches::CacheItem& i : c->selectedItems(c->selectedCleanupDepth()))
        out << Selected{i.path, i.sizeBytes, std::max(1, i.itemsCount)};
    for (const trash::TrashDownloadCategory& cat : t.madeTrashDownloads()->categories())
        for (const caches::CacheItem& i : cat.items)
            if (i.isSelected)
                out << Selected{i.path, i.sizeBytes, 1};
    if (!traces)
        return out;
    for (const privacy::PrivacyItem& i : t.madePrivacy()->items()) {
        if (i.children.isEmpty()) {
            if (i.isSelected && !i.keepsOwnPath)
                out << Selected{i.path, i.sizeBytes, 1};
            continue;
        }
        for (const privacy::PrivacySubItem& child : i.children)
            if (child.isSelected)
                out << Selected{child.path, child.sizeBytes, 1};
    }
    return out;
}

// The same bytes are counted once: an entry inside one counted before adds nothing, a folder
// around entries counted before adds the rest of its size.
std::pair<qint64, int> countedOnce(const QList<Selected>& selection)
{
    QList<Selected> taken;
    qint64 bytes = 0;
    int entries = 0;
    for (const Selected& s : selection) {
        if (std::any_of(taken.cbegin(), taken.cend(), [&](const Selected& t) { return below(s.path, t.path); }))
            continue;
        qint64 inside = 0;
        for (const Selected& t : taken)
            if (below(t.path, s.path))
                inside += t.bytes;
        taken.removeIf([&](const Selected& t) { return below(t.path, s.path); });
        taken << s;
        bytes += s.bytes - inside;
        entries += s.entries;
    }
    return {bytes, entries};
}

// Home shown, then the automatic scan its start button asks for, run to its end.
// Each card says what its tools say.
void expectCardsMatchTools(Program& p)
{
    ToolManagers& t = p.tools();
    const QVariantMap cleanup = card(p, QStringLiteral("cleanup"));
    EXPECT_EQ(cleanup.value(QStringLiteral("value")).toString(), formatByteCount(countedOnce(cleanupSelection(p, false)).first));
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
    const qint64 files = t.madeLargeFiles()->totalBytes() + t.madeDuplicateFiles()->reclaimableBytes() + t.madeOldFiles()->totalBytes()
        - shared;
    EXPECT_GT(t.madeDuplicateFiles()->reclaimableBytes(), 0) << "the fixture's duplicate copy was not found";
    EXPECT_EQ(card(p, QStringLiteral("files")).value(QStringLiteral("value")).toString(), formatByteCount(files));
    EXPECT_EQ(
        p.tools().dashboardState()->fileFindingsCount(), t.madeLargeFiles()->itemCount() + t.madeOldFiles()->itemCount() + 1 - sharedCount);
    EXPECT_EQ(card(p, QStringLiteral("lipo")).value(QStringLiteral("value")).toString(), QString::number(t.madeLipo()->notOptimizedCount()));
    // The services that run: the fixture's autostart entries are on, but no session started them.
    int running = 0;
    for (const services::BackgroundServiceModel& s : t.madeBgServices()->services()) {
        if (s.type == services::ServiceType::userLoginItem && p.fixture().expected().autostartIds.contains(s.label)) {
            EXPECT_FALSE(s.isRunning) << s.label.toStdString() << " counts as running, though nothing started it";
        }
        running += s.isRunning;
    }
    EXPECT_EQ(card(p, QStringLiteral("services")).value(QStringLiteral("value")).toString(), QString::number(running));
    EXPECT_LT(running, t.madeBgServices()->loadedServiceCount()) << "the fixture's entries that are on count as running";
    // The fixture has no cloud client that keeps files online-only: the card says so, as the
    // tool's screen does, and does not call everything optimised.
    EXPECT_EQ(t.madeCloudOptimizer()->itemCount(), 0);
    EXPECT_EQ(t.madeCloudOptimizer()->clientState(), QStringLiteral("notFound"));
    EXPECT_EQ(card(p, QStringLiteral("cloud")).value(QStringLiteral("value")).toString(), localized("dashboard_cloud_no_client"));
    EXPECT_TRUE(card(p, QStringLiteral("storage"))
                    .value(QStringLiteral("subtitle"))
                    .toString()
                    .startsWith(QString::number(t.madeStorage()->volumes().size()) + QLatin1Char(' ')));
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
    // The browsers' caches, whole, through the caches tool (its Safe selection holds them), and
    // the privacy traces marked safe outside them.
    gone << e.browserCaches << QStringLiteral(".config/google-chrome/Default/Code Cache");
    if (mode != dashboard::BulkCleanMode::safe)
        gone << e.oldDownloads;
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
    // The button shows what the safe run removes: after a safe scan everything the caches, Trash
    // and privacy tools have selected may go safely, so that is its figure (the old Trash entries,
    // the caches the Safe preset selected, the browsers' among them, and the safe traces outside
    // them).
    ToolManagers& t = p.tools();
    EXPECT_EQ(t.madeTrashDownloads()->selectedBytes(), t.madeTrashDownloads()->cleanableBytes(trash::TrashDownloadCategoryType::trash));
    EXPECT_GT(cacheBytesOf(p, p.fixture().expected().safeCaches), 0);
    EXPECT_GT(cacheBytesOf(p, p.fixture().expected().browserCaches), 0);
    EXPECT_EQ(figure, countedOnce(cleanupSelection(p)).first) << "the button's figure is not the tools' selection";
    EXPECT_EQ(badgeOf(p, Item::privacySweep), t.madePrivacy()->formattedTotalSize().value_or(QString()));
    const Snapshot before = p.fixture().snapshot();
    p.window().handleBulkCleanRequest(dashboard::BulkCleanMode::safe);
    EXPECT_FALSE(p.window().showingBulkCleanWarning()) << "the safe cleanup asks nothing";
    ASSERT_TRUE(waitFor([&] { return !p.window().isBulkCleaning() && p.window().activeBatchCleanupReport().isValid(); }))
        << "the one-click cleanup did not end with its report";
    // Fresh Trash entries stay; old ones, the safe caches and the safe privacy traces go.
    expectDiskMatches(p.fixture(), before, CleanPlan{oneClickGone(p, dashboard::BulkCleanMode::safe), {}, {}});
    const QVariantMap record = p.window().activeBatchCleanupReport().toMap();
    EXPECT_GT(record.value(QStringLiteral("totalBytesFreed")).toLongLong(), 0);
    if (figureMatters) {
        EXPECT_EQ(record.value(QStringLiteral("totalBytesFreed")).toLongLong(), figure)
            << "the button's figure is not what the cleanup removed";
    }
    // Every trace the scan found was a safe one and went: the privacy row says so.
    EXPECT_EQ(p.tools().madePrivacy()->totalSize(), 0);
    EXPECT_EQ(badgeOf(p, Item::privacySweep), localized("clean_badge_all_clean")) << "the privacy badge still shows what went";

    // The caches tool lists what is left as a scan of its own would, and its row does not count
    // what went.
    caches::CachesManager* c = t.madeCaches();
    ASSERT_TRUE(waitFor([&] { return !c->isRemeasuring(); }));
    const QStringList browsers = p.fixture().expected().browserCaches;
    const qint64 listed = cacheBytesOf(p, browsers);
    EXPECT_EQ(c->selectedBytes(c->selectedCleanupDepth()), 0) << "the caches tool still counts what the cleanup removed";
    bool rescanned = false;
    c->scan(c->lastScanDepth().value_or(ScanDepth::safe), [&] { rescanned = true; });
    ASSERT_TRUE(waitFor([&] { return rescanned; }));
    EXPECT_EQ(listed, cacheBytesOf(p, browsers)) << "the caches tool lists the browsers' caches otherwise than a scan does";
}

TEST(Home, SafeAutomaticScanFiguresMatchTheToolsAndTheOneClickCleanupKeepsFreshTrash) { safeScanAndOneClick(false); }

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

TEST(Home, SafeOneClickCleanupFreesExactlyTheFigureOnItsButton) { safeScanAndOneClick(true); }

// Fault: after a scan the summary said "found 679.5 MB" over cards adding up to 522 MB; "Safely
// Clean 163.5 MB" counted 157.5 MB of browser caches and thumbnails (privacy traces) that no card
// showed. The title is what the scan found, the cards added up as it ended; the Cleanup card shows
// what the caches and the Trash have selected; the button counts what the safe cleanup removes (an
// entry unticked in its tool leaves both and stays on disk). The Trash's row shows everything the
// Trash tool found, and its counts count what the items hold (a folder its files).
TEST(Home, TheTitleIsTheSumOfTheCardsAndTheButtonCountsWhatTheCleanupRemoves)
{
    Program p([](Defaults& d) { d.setString(QStringLiteral("automaticScanDepth"), QStringLiteral("safe")); });
    scanFromHome(p);
    ToolManagers& t = p.tools();
    dashboard::DashboardScreenState* home = t.dashboardState();
    const auto cardBytes = [&] { return countedOnce(cleanupSelection(p, false)); };

    // The cards, each from its tools; the privacy traces are on none of them.
    const auto [cleanupBytes, cleanupEntries] = cardBytes();
    EXPECT_GT(t.madePrivacy()->selectedSize(), 0) << "the fixture's browser caches were not found as traces";
    EXPECT_EQ(cleanupBytes, t.madeCaches()->selectedBytes(t.madeCaches()->selectedCleanupDepth()) + t.madeTrashDownloads()->selectedBytes());
    EXPECT_EQ(card(p, QStringLiteral("cleanup")).value(QStringLiteral("value")).toString(), formatByteCount(cleanupBytes));
    EXPECT_EQ(card(p, QStringLiteral("cleanup")).value(QStringLiteral("subtitle")).toString(),
        countText("dashboard_cleanup_card_subtitle_format", cleanupEntries, cleanupEntries));
    const qint64 filesBytes = home->foundBytes() - cleanupBytes;
    EXPECT_EQ(card(p, QStringLiteral("files")).value(QStringLiteral("value")).toString(), formatByteCount(filesBytes));
    EXPECT_EQ(t.madeCloudOptimizer()->itemCount(), 0) << "the cloud card shows no bytes here";

    // The title: the sum of the cards, on screen, as the scan stored and announced it.
    const QString found = formatByteCount(cleanupBytes + filesBytes);
    const QString title = sz::format(localized("dashboard_scan_summary_format"),
        dashboard::shownStoredDuration(p.defaults().stringOr(QStringLiteral("lastScanTimeElapsed"), {})), found);
    EXPECT_EQ(home->summaryScanLine(), title);
    EXPECT_EQ(t.globalScan()->lastScanTotalBytes(), cleanupBytes + filesBytes);
    EXPECT_EQ(p.defaults().stringOr(QStringLiteral("lastScanTotalSize"), {}), found);
    QQuickItem* line = nullptr;
    ASSERT_TRUE(waitFor([&] { return (line = p.find(QStringLiteral("summaryScanLine"))) != nullptr; }));
    EXPECT_TRUE(line->property("text").toString().contains(found)) << line->property("text").toString().toStdString();

    // The Trash lists three entries, one a folder of two files, and counts what they hold, four;
    // the two old enough are selected (three files), and its row shows everything it found.
    trash::TrashDownloadsManager* bin = t.madeTrashDownloads();
    const trash::TrashDownloadCategory* trashCategory = nullptr;
    for (const trash::TrashDownloadCategory& c : bin->categories())
        if (c.type == trash::TrashDownloadCategoryType::trash)
            trashCategory = &c;
    ASSERT_NE(trashCategory, nullptr);
    ASSERT_EQ(trashCategory->items.size(), 3);
    EXPECT_EQ(trashCategory->itemCount(), 4);
    EXPECT_TRUE(trash::TrashRowsModel::subtitle(*trashCategory).endsWith(itemsCountText(4)));
    EXPECT_EQ(bin->selectedItemCount(), 3);
    EXPECT_EQ(badgeOf(p, Item::trashDownloads), formatByteCount(bin->totalBytes(), false));
    EXPECT_NE(badgeOf(p, Item::trashDownloads), formatByteCount(bin->selectedBytes(), false)) << "the row shows the selection";

    // The user unticks an old Trash entry and a safe cache: both leave the card and the button;
    // the title still says what the scan found.
    const qint64 buttonBefore = home->safeCleanBytes();
    EXPECT_GT(buttonBefore, 0);
    EXPECT_EQ(buttonBefore, countedOnce(cleanupSelection(p)).first);
    QString keptTrash;
    qint64 keptTrashBytes = 0;
    for (const caches::CacheItem& i : bin->allTrashItems())
        if (i.path.endsWith(QStringLiteral("/old-report.pdf"))) {
            keptTrash = i.path;
            keptTrashBytes = i.sizeBytes;
            bin->toggleSelection(i.id.toString());
        }
    ASSERT_FALSE(keptTrash.isEmpty());
    caches::CachesManager* c = t.madeCaches();
    QString keptCache;
    qint64 keptCacheBytes = 0;
    for (const caches::CacheCategory& cat : c->categories())
        for (const caches::CacheItem& i : cat.items)
            if (keptCache.isEmpty() && i.isSelected && i.level == 0
                && p.fixture().expected().safeCaches.contains(relative(p.fixture(), i.path))) {
                keptCache = i.path;
                keptCacheBytes = i.sizeBytes;
                c->toggleSelection(i.id.toString());
            }
    ASSERT_FALSE(keptCache.isEmpty()) << "no safe cache of the fixture is selected";
    ASSERT_TRUE(waitFor([&] { return home->safeCleanBytes() == buttonBefore - keptTrashBytes - keptCacheBytes; }))
        << "the button still counts what was unticked: " << home->safeCleanBytes();
    EXPECT_EQ(cardBytes().first, cleanupBytes - keptTrashBytes - keptCacheBytes);
    EXPECT_EQ(card(p, QStringLiteral("cleanup")).value(QStringLiteral("value")).toString(), formatByteCount(cardBytes().first));
    EXPECT_EQ(home->foundBytes(), cardBytes().first + filesBytes);
    EXPECT_EQ(home->summaryScanLine(), title);
    EXPECT_EQ(bin->selectedItemCount(), 2);

    // What the button removes is all selected in its tools, to the byte of its figure; what was
    // unticked stays.
    const QList<Selected> shown = cleanupSelection(p);
    const qint64 figure = home->safeCleanBytes();
    const Snapshot before = p.fixture().snapshot();
    p.window().handleBulkCleanRequest(dashboard::BulkCleanMode::safe);
    ASSERT_TRUE(waitFor([&] { return !p.window().isBulkCleaning() && p.window().activeBatchCleanupReport().isValid(); }));
    const QVariantMap record = p.window().activeBatchCleanupReport().toMap();
    EXPECT_EQ(record.value(QStringLiteral("totalBytesFreed")).toLongLong(), figure);
    EXPECT_TRUE(QFileInfo::exists(keptTrash)) << "an unticked Trash entry went";
    EXPECT_TRUE(QFileInfo::exists(keptCache)) << "an unticked cache went";
    const TreeChange change = p.fixture().compare(before);
    EXPECT_FALSE(change.removed.isEmpty());
    for (QString gone : FixtureHome::topmost(change.removed)) {
        // A Trash entry's record goes with it.
        static const QRegularExpression record(QStringLiteral("^(.local/share/Trash/)info/(.+)\\.trashinfo$"));
        gone.replace(record, QStringLiteral("\\1files/\\2"));
        const QString path = p.fixture().path(gone);
        EXPECT_TRUE(std::any_of(shown.cbegin(), shown.cend(), [&](const Selected& s) { return below(path, s.path); }))
            << gone.toStdString() << " went, though no tool had it selected";
    }
    // The Trash's report counts what the one entry it removed held: a folder of two files.
    bool reported = false;
    for (const QVariant& v : record.value(QStringLiteral("toolReports")).toList()) {
        const std::optional<CleanupReport> r = cleanup::reportOf(v);
        if (r && r->tool() == ZirezuvSidebarItem::trashDownloads) {
            reported = true;
            EXPECT_EQ(r->itemsRemoved(), 2);
        }
    }
    EXPECT_TRUE(reported) << "the one-click record has no Trash step";
}

// Fault: "Safely Clean 209.5 MB" under a Cleanup card of 238.5 MB. Accumulations in Safe mode
// had selected the caches of Chromium's second profile and a messenger's, which the card counted
// and the one-click cleanup left (its own safe rule took only the applications' caches). One
// figure from one rule: the button counts what the safe cleanup removes, the card shows the
// caches' and the Trash's part of it, and the cleanup removes exactly that.
TEST(Home, SafeButtonIsTheCardAndWhatTheCleanupRemovesWithSecondProfilesAndAMessenger)
{
    Program p([](Defaults& d) { d.setString(QStringLiteral("automaticScanDepth"), QStringLiteral("safe")); });
    const QDateTime old = QDateTime::currentDateTime().addDays(-20);
    // Chromium's second profile, with its disk and code caches, as Debian's Chromium keeps them.
    p.fixture().addFile(QStringLiteral(".config/chromium/Profile 1/Preferences"), R"({"profile":{"name":"Person 2"}})");
    p.fixture().addFile(QStringLiteral(".cache/chromium/Profile 1/Cache/Cache_Data/index"), pseudoRandom(4096, 90), old);
    p.fixture().addFile(QStringLiteral(".cache/chromium/Profile 1/Cache/Cache_Data/data_1"), pseudoRandom(36 * 1024, 91), old);
    p.fixture().addFile(QStringLiteral(".cache/chromium/Profile 1/Code Cache/js/index"), pseudoRandom(2048, 92), old);
    // Firefox's second profile keeps a startup cache beside its disk cache.
    p.fixture().addFile(
        QStringLiteral(".cache/mozilla/firefox/b4n6v8c2.work/startupCache/startupCache.8.little"), pseudoRandom(6 * 1024, 93), old);
    // A messenger's cache that no privacy trace covers.
    p.fixture().addFile(QStringLiteral(".cache/telegram-desktop/media_cache/0a/1f2e"), pseudoRandom(22 * 1024, 94), old);
    p.fixture().addFile(QStringLiteral(".cache/telegram-desktop/media_cache/0b/3c4d"), pseudoRandom(10 * 1024, 95), old);
    scanFromHome(p);

    ToolManagers& t = p.tools();
    dashboard::DashboardScreenState* home = t.dashboardState();
    const QList<Selected> shown = cleanupSelection(p);
    // The tools offer the second profile's and the messenger's caches: the card counts them.
    const QList<Selected> onCard = cleanupSelection(p, false);
    for (const char* offered : {".cache/chromium/Profile 1/Cache", ".cache/telegram-desktop"}) {
        const QString path = p.fixture().path(QLatin1String(offered));
        EXPECT_TRUE(std::any_of(onCard.cbegin(), onCard.cend(), [&](const Selected& s) { return below(path, s.path); }))
            << offered << " is not on the card";
    }
    EXPECT_EQ(card(p, QStringLiteral("cleanup")).value(QStringLiteral("value")).toString(), formatByteCount(countedOnce(onCard).first));
    // Everything selected after a safe scan is what a safe cleanup may take: the button shows it
    // all, the safe traces beside the card's.
    const qint64 selected = countedOnce(shown).first;
    const qint64 figure = home->safeCleanBytes();
    EXPECT_GT(figure, 0);
    EXPECT_EQ(figure, selected) << "the button counts " << figure << " bytes, the tools have " << selected << " selected";

    const Snapshot before = p.fixture().snapshot();
    p.window().handleBulkCleanRequest(dashboard::BulkCleanMode::safe);
    ASSERT_TRUE(waitFor([&] { return !p.window().isBulkCleaning() && p.window().activeBatchCleanupReport().isValid(); }));
    EXPECT_EQ(p.window().activeBatchCleanupReport().toMap().value(QStringLiteral("totalBytesFreed")).toLongLong(), figure)
        << "the cleanup did not remove the button's figure";
    // Nothing went that the card did not count, and nothing it counted stayed.
    const TreeChange change = p.fixture().compare(before);
    for (QString gone : FixtureHome::topmost(change.removed)) {
        static const QRegularExpression record(QStringLiteral("^(.local/share/Trash/)info/(.+)\\.trashinfo$"));
        gone.replace(record, QStringLiteral("\\1files/\\2"));
        const QString path = p.fixture().path(gone);
        EXPECT_TRUE(std::any_of(shown.cbegin(), shown.cend(), [&](const Selected& s) { return below(path, s.path); }))
            << gone.toStdString() << " went, though no tool had it selected";
    }
    // (A cache folder itself stays; what it held goes.)
    for (const Selected& s : shown)
        for (const QString& file : filesBelow(before, {relative(p.fixture(), s.path)}))
            EXPECT_FALSE(QFileInfo::exists(p.fixture().path(file))) << file.toStdString() << " was selected and stayed";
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
    EXPECT_TRUE(p.tools().madePrivacy()->lastCleanupFailures().isEmpty())
        << p.tools().madePrivacy()->lastCleanupFailures().join(' ').toStdString();
}

// Clicks the item of that object name once it is shown; whether it was.
bool press(Program& p, const char* name)
{
    QQuickItem* item = nullptr;
    const bool found = waitFor([&] { return (item = p.find(QString::fromLatin1(name))) != nullptr && item->isVisible(); });
    EXPECT_TRUE(found) << name << " is not shown";
    if (!found)
        return false;
    QTest::mouseClick(p.quickWindow(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    return true;
}

// Fault: Home's progress screen had no Abort button in four scans and during the one-click
// clean-up, at two window heights. The button's wrapper was shown as its child was, and a child
// reads as hidden while its parent is: a run that began with nothing tracked yet hid both for
// good. The button is there while some tool of the run is not done, and stops the run.
void progressScreenAbortsEveryRun(int height)
{
    Program p([](Defaults& d) {
        d.setString(QStringLiteral("automaticScanDepth"), QStringLiteral("safe"));
        d.setBool(QStringLiteral("requireTouchIDForCleanup"), true);
    });
    QQuickWindow* window = p.quickWindow();
    window->resize(window->width(), height);
    ASSERT_TRUE(waitFor([&] { return window->height() == height; }));
    ASSERT_NE(p.routeTo(ZirezuvSidebarItem::home), nullptr);
    const Snapshot before = p.fixture().snapshot();

    // Each run is held at its start, every tool of it waiting, while the abort is looked for.
    const auto abortHeldRun = [&](const char* what, const QString& label) {
        SCOPED_TRACE(what);
        QQuickItem* abort = nullptr;
        ASSERT_TRUE(waitFor([&] { return (abort = p.find(QStringLiteral("abortButton"))) != nullptr && abort->isVisible(); }))
            << "the progress screen shows no abort";
        EXPECT_TRUE(p.window().isGlobalScanning());
        const QRectF shown = abort->mapRectToScene(QRectF(0, 0, abort->width(), abort->height()));
        EXPECT_TRUE(QRectF(0, 0, window->width(), window->height()).contains(shown)) << "the abort lies outside the window";
        bool labelled = false;
        for (QQuickItem* i : sz::test::visualDescendants(abort))
            labelled = labelled || i->property("text").toString() == label;
        EXPECT_TRUE(labelled) << "the abort does not read " << label.toStdString();
        ASSERT_TRUE(press(p, "abortButton"));
        ASSERT_TRUE(waitFor([&] { return !p.window().isGlobalScanning() && !p.window().isBulkCleaning(); })) << "the abort stopped nothing";
        EXPECT_TRUE(waitFor([&] { return p.busyTools().isEmpty(); })) << p.busyTools().join(' ').toStdString();
        p.scanTimer().release();
    };

    p.scanTimer().hold();
    ASSERT_TRUE(press(p, "automaticScanButton"));
    abortHeldRun("the automatic scan", localized("abort_scan"));
    ASSERT_TRUE(press(p, "summaryBack"));

    p.scanTimer().hold();
    ASSERT_TRUE(press(p, "customAnalysisButton"));
    ASSERT_TRUE(press(p, "customScanStart"));
    abortHeldRun("the custom scan", localized("abort_scan"));
    ASSERT_TRUE(press(p, "summaryBack"));

    // The one-click clean-up, held at its authentication: nothing has gone yet.
    ASSERT_TRUE(press(p, "automaticScanButton"));
    ASSERT_TRUE(waitFor([&] { return p.window().isGlobalScanComplete() && !p.tools().dashboardState()->isDashboardBusy(); }));
    const Snapshot scanned = p.fixture().snapshot();
    p.authenticator().hold();
    ASSERT_TRUE(press(p, "cleanSafelyButton"));
    ASSERT_TRUE(waitFor([&] { return p.authenticator().waiting() == 1; }));
    EXPECT_TRUE(p.window().isBulkCleaning());
    abortHeldRun("the one-click clean-up", localized("cancel_cleanup"));
    p.authenticator().release(test::FakeAuthenticator::Answer::Yes);
    waitFor([] { return false; }, 500); // what an answer after the abort would do
    EXPECT_FALSE(p.window().isBulkCleaning());
    EXPECT_FALSE(p.window().activeBatchCleanupReport().isValid()) << "a clean-up stopped at its gate reported";
    EXPECT_TRUE(p.fixture().compare(scanned).removed.isEmpty()) << "the stopped clean-up removed files";
    EXPECT_TRUE(p.fixture().compare(before).removed.isEmpty());
}

TEST(Home, TheProgressScreenHasItsAbortAndItStopsEveryRunInAWindowOf720)
{
    progressScreenAbortsEveryRun(720);
}

TEST(Home, TheProgressScreenHasItsAbortAndItStopsEveryRunInAWindowOf1000)
{
    progressScreenAbortsEveryRun(1000);
}

// Fault: after a tool's clean-up Home's summary read "found 120 MB" beside the last scan's time
// while the stored total was 180 MB: the line added up the cards as they are now. It says what
// that scan found, as the scan stored it; the cards show what is left.
TEST(Home, AfterAToolsCleanupTheSummaryLineSaysWhatTheScanFound)
{
    Program p([](Defaults& d) { d.setString(QStringLiteral("automaticScanDepth"), QStringLiteral("safe")); });
    scanFromHome(p);
    dashboard::DashboardScreenState* home = p.tools().dashboardState();
    const QString stored = p.defaults().stringOr(QStringLiteral("lastScanTotalSize"), {});
    EXPECT_EQ(stored, formatByteCount(home->foundBytes()));
    const qint64 foundAtTheEnd = home->foundBytes();
    const QString line = sz::format(localized("dashboard_scan_summary_format"),
        dashboard::shownStoredDuration(p.defaults().stringOr(QStringLiteral("lastScanTimeElapsed"), {})), stored);

    // Accumulations cleans what its scan selected, from its own screen.
    ASSERT_NE(p.routeTo(ZirezuvSidebarItem::caches), nullptr);
    caches::CachesManager* c = p.tools().madeCaches();
    ASSERT_GT(c->selectedBytes(), 0);
    c->clean(false);
    ASSERT_TRUE(waitFor([&] { return !c->isCleaning() && c->lastReport().has_value(); }));
    p.window().dismissCleanupReport();

    ASSERT_NE(p.routeTo(ZirezuvSidebarItem::home), nullptr);
    ASSERT_TRUE(waitFor([&] { return home->foundBytes() < foundAtTheEnd; })) << "the cards still count what the clean-up removed";
    EXPECT_EQ(p.defaults().stringOr(QStringLiteral("lastScanTotalSize"), {}), stored);
    EXPECT_EQ(home->summaryScanLine(), line);
    QQuickItem* shown = nullptr;
    ASSERT_TRUE(waitFor([&] { return (shown = p.find(QStringLiteral("summaryScanLine"))) != nullptr && shown->isVisible(); }));
    EXPECT_EQ(shown->property("text").toString(), line);
}

// Fault: with the consent accepted and a service that takes requests and never answers, Home's
// scan buttons were disabled from 182 s to 361 s after the start, and a click on Automatic Scan
// started nothing: the notices being fetched counted as a tool at work. So it was at every
// notices poll. Only the runs and the scans of Home's own tools hold the start screen.
TEST(Home, AStalledServiceLeavesTheScanButtonsToTheUser)
{
    Program p(
        [](Defaults& d) {
            d.setString(QStringLiteral("automaticScanDepth"), QStringLiteral("safe"));
            sz::prefs::write(d, sz::prefs::appStoreTelemetryConsent, QStringLiteral("accepted"));
            sz::prefs::write(d, sz::prefs::velkoraServiceBaseURL, QStringLiteral("https://service.example.invalid"));
        },
        Program::Network::stalled);
    ASSERT_NE(p.routeTo(ZirezuvSidebarItem::home), nullptr);
    // The start's sync with the service waits on it; each request ends at the client's time-out,
    // and then the notices are fetched, which wait on it too.
    ASSERT_TRUE(waitFor([&] {
        if (NoticesManager::shared().isLoading())
            return true;
        p.http().timeOutHeld();
        return false;
    })) << "the notices were never fetched";
    EXPECT_TRUE(waitFor([&] { return p.http().heldCount() >= 1; })) << "the notices fetch asks the service nothing";
    dashboard::DashboardScreenState* home = p.tools().dashboardState();
    ASSERT_TRUE(waitFor([&] { return home->canStartScan(); })) << "the start screen waits for the notices";
    EXPECT_FALSE(home->isDashboardBusy());
    ASSERT_TRUE(press(p, "automaticScanButton"));
    ASSERT_TRUE(waitFor([&] { return p.window().isGlobalScanning(); })) << "Automatic Scan started nothing";
    EXPECT_TRUE(NoticesManager::shared().isLoading()) << "the case did not keep the notices waiting";
    ASSERT_TRUE(waitFor([&] { return p.window().isGlobalScanComplete() && !p.window().isGlobalScanning(); }));
}

} // namespace

// The home screen's faces after the first (the custom panel, the summary) are made when first
// shown: what their buttons ask still reaches the window.
TEST(Home, TheCustomPanelsAndTheSummarysButtonsReachTheWindow)
{
    Program p([](Defaults& d) { d.setString(QStringLiteral("automaticScanDepth"), QStringLiteral("safe")); });
    ASSERT_NE(p.routeTo(ZirezuvSidebarItem::home), nullptr);
    const auto press = [&](const char* name) {
        QQuickItem* item = nullptr;
        const bool found = waitFor([&] { return (item = p.find(QString::fromLatin1(name))) != nullptr && item->isVisible(); });
        EXPECT_TRUE(found) << name << " is not shown";
        if (!found)
            return false;
        QTest::mouseClick(p.quickWindow(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        return true;
    };

    ASSERT_TRUE(press("customAnalysisButton"));
    ASSERT_TRUE(press("customScanBack"));
    EXPECT_TRUE(waitFor([&] { return !p.find(QStringLiteral("customScanBack")) && p.find(QStringLiteral("automaticScanButton")); }))
        << "the custom panel's back button did not bring the start face back";

    ASSERT_TRUE(press("customAnalysisButton"));
    ASSERT_TRUE(press("customScanStart"));
    ASSERT_TRUE(waitFor([&] { return p.window().isGlobalScanning(); })) << "the custom panel's start did not start a scan";
    ASSERT_TRUE(waitFor([&] { return p.window().isGlobalScanComplete() && !p.window().isGlobalScanning(); }));
    ASSERT_TRUE(press("summaryBack"));
    EXPECT_TRUE(waitFor([&] { return !p.window().isGlobalScanComplete() && p.find(QStringLiteral("automaticScanButton")); }))
        << "the summary's back button did not end the scan's state";

    scanFromHome(p);
    ASSERT_TRUE(waitFor([&] { return !p.tools().dashboardState()->isDashboardBusy(); }));
    ASSERT_TRUE(press("cleanSafelyButton"));
    EXPECT_TRUE(waitFor([&] { return !p.window().isBulkCleaning() && p.window().activeBatchCleanupReport().isValid(); }))
        << "the summary's safe clean-up did not run";
}

// Seen: a home whose only clutter in the Trash's and the caches' places is 180 KB of Downloads
// changed 200 days ago (no Trash, no caches). Home's scan shows "Zero KB" on its Cleanup card at
// either depth, since the card counts what the caches and the Trash & Downloads have selected and
// a scan lists Downloads unselected; the Trash & Downloads row shows everything its tool found.
void oldDownloadsAlone(const char* depth)
{
    Program p([&](Defaults& d) {
        d.setString(QStringLiteral("automaticScanDepth"), QString::fromLatin1(depth));
        const QString home = sz::test::homeDir();
        for (const char* folder : {"/.local/share/Trash", "/.cache", "/Downloads"})
            QDir(home + QLatin1String(folder)).removeRecursively();
    });
    const QDateTime changed = QDateTime::currentDateTime().addDays(-200);
    p.fixture().addFile(QStringLiteral("Downloads/manual.pdf"), QByteArray(100000, 'm'), changed);
    p.fixture().addFile(QStringLiteral("Downloads/photos.zip"), QByteArray(80000, 'p'), changed);
    scanFromHome(p);
    trash::TrashDownloadsManager* bin = p.tools().madeTrashDownloads();
    ASSERT_NE(bin, nullptr);
    EXPECT_EQ(bin->totalBytes(), 180000);
    EXPECT_EQ(bin->selectedBytes(), 0) << "a scan selected a download";
    EXPECT_EQ(badgeOf(p, Item::trashDownloads), QStringLiteral("180 KB"));
    EXPECT_EQ(card(p, QStringLiteral("cleanup")).value(QStringLiteral("value")).toString(), formatByteCount(0));
}

TEST(Home, OldDownloadsAloneAreOnTheTrashRowButNotOnTheCleanupCardAfterASafeScan) { oldDownloadsAlone("safe"); }
TEST(Home, OldDownloadsAloneAreOnTheTrashRowButNotOnTheCleanupCardAfterACompleteScan) { oldDownloadsAlone("complete"); }
