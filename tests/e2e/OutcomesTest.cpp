// What the program shows after a clean-up that did not go as asked, and after a scan that chose
// the selection for the user: a file found gone reads as a failure and leaves the lists, a pair
// that the removal found not to be copies leaves the duplicates and Home's figure, and Traces &
// Privacy shows the mode whose selection Home's scan left. With SZ_E2E_SHOT_DIR set, the sheets
// and the screen are written there.
#include "Expect.h"
#include "Program.h"

#include "app/ToolManagers.h"
#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"
#include "tools/caches/CachesManager.h"
#include "tools/duplicates/DuplicateFilesManager.h"
#include "tools/files/OldFilesManager.h"
#include "tools/privacy/PrivacyManager.h"
#include "tools/privacy/PrivacyModel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;

namespace {

// Whether the list or Home's figure of old files names the fixture's file.
bool oldFilesList(Program& p, const QString& rel)
{
    for (const auto& c : p.tools().madeOldFiles()->allCategories())
        for (const auto& i : c.items)
            if (relative(p.fixture(), i.path) == rel)
                return true;
    return false;
}
bool homeCountsOldFile(Program& p, const QString& rel)
{
    for (const auto& c : p.tools().dashboardState()->tools().oldFiles.files)
        if (relative(p.fixture(), c.path) == rel)
            return true;
    return false;
}

// A file of `size` bytes, each byte from `seed`: two seeds, two contents of one size.
void writeSeeded(const QString& path, qint64 size, char seed)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray block(64 * 1024, seed);
    for (qint64 n = 0; n < size; n += block.size())
        f.write(block.constData(), std::min<qint64>(block.size(), size - n));
}

// A file of `size` bytes at `nativePath` (its name as bytes), changed `days` ago.
void writeNative(const QByteArray& nativePath, qint64 size, int days)
{
    const int fd = ::open(nativePath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const QByteArray content(int(size), 'c');
    ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), ssize_t(content.size()));
    const timespec at{QDateTime::currentSecsSinceEpoch() - qint64(days) * 86400, 0};
    const timespec times[2] = {at, at};
    ASSERT_EQ(::futimens(fd, times), 0);
    ::close(fd);
}

} // namespace

// Seen: ~/.cache/app held a file named by the bytes ff fe (no UTF-8, 50 KB, 400 days old) beside
// ok.bin. Home offered it, the Safe clean-up's step was green with no failure line, Accumulations
// reported nothing freed with no reason and the file stayed: the purge walked names as text and
// never met it. It goes now, with its neighbour, and the step says they went.
TEST(Outcomes, ACacheFileWhoseNameIsNotUtf8GoesWithTheSafeOneClickCleanup)
{
    Program p([](Defaults& d) { d.setString(QStringLiteral("automaticScanDepth"), QStringLiteral("safe")); });
    const QString folder = p.fixture().path(QStringLiteral(".cache/app"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray odd = QFile::encodeName(folder) + "/\xff\xfe.bin";
    writeNative(odd, 50 * 1024, 400);
    writeNative(QFile::encodeName(folder) + "/ok.bin", 50 * 1024, 400);
    const timespec old{QDateTime::currentSecsSinceEpoch() - 400 * 86400, 0};
    const timespec times[2] = {old, old};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);

    scanFromHome(p);
    caches::CachesManager* c = p.tools().madeCaches();
    ASSERT_NE(c, nullptr);
    std::optional<caches::CacheItem> offered;
    for (const auto& category : c->allCategories())
        for (const auto& i : category.items)
            if (i.path == folder)
                offered = i;
    ASSERT_TRUE(offered.has_value()) << "Home does not offer ~/.cache/app";
    EXPECT_TRUE(offered->isSelected);
    EXPECT_EQ(offered->sizeBytes, 100 * 1024);

    p.window().handleBulkCleanRequest(dashboard::BulkCleanMode::safe);
    ASSERT_TRUE(waitFor([&] { return !p.window().isBulkCleaning() && p.window().activeBatchCleanupReport().isValid(); }))
        << "the one-click cleanup did not end with its report";
    struct stat st {};
    EXPECT_NE(::lstat(odd.constData(), &st), 0) << "the file whose name is not UTF-8 is still there";
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/ok.bin")));
    ASSERT_TRUE(c->lastReport().has_value());
    const CleanupReport& report = *c->lastReport();
    EXPECT_FALSE(report.detail().value_or(QString()).contains(folder)) << report.detail()->toStdString();
    bool removed = false;
    for (const CleanupItemResult& r : report.itemResults())
        removed = removed || (r.path() == folder && r.status() == CleanupItemStatus::removed);
    EXPECT_TRUE(removed) << "the step does not say ~/.cache/app went";
    EXPECT_GE(report.bytesFreed(), 100 * 1024);
    // The step of the caches on the report is green and counts what went.
    for (const QVariant& row : p.window().activeBatchCleanupReport().toMap().value(QStringLiteral("rows")).toList())
        if (row.toMap().value(QStringLiteral("toolName")).toString() == report.toolName()) {
            EXPECT_FALSE(row.toMap().value(QStringLiteral("failed")).toBool());
        }
}

TEST(Outcomes, OldFilesSaysThatAFileFoundGoneFailedAndListsItNoMore)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_oldfiles"), true); });
    scanFromHome(p);
    p.routeTo(Item::oldFiles);
    files::OldFilesManager* m = p.tools().madeOldFiles();
    ASSERT_TRUE(waitFor([&] { return m && m->hasScanned() && !m->isScanning(); }));
    const auto& e = p.fixture().expected();
    ASSERT_EQ(e.oldFiles.size(), 2);
    const QString gone = e.oldFiles[1], kept = e.oldFiles[0];
    ASSERT_TRUE(oldFilesList(p, gone));
    ASSERT_TRUE(waitFor([&] { return homeCountsOldFile(p, gone); }));
    for (const auto& c : m->categories())
        m->setCategorySelected(c.id.toString(QUuid::WithoutBraces), true);
    // Another program removes one of them meanwhile.
    ASSERT_TRUE(QFile::remove(p.fixture().path(gone)));

    m->authorizeAndClean();
    ASSERT_TRUE(waitFor([&] { return !m->isCleaning() && m->lastReport().has_value(); }));
    ASSERT_TRUE(waitFor([&] { return p.reportSheetShown(); }));
    const CleanupReport* r = p.shownReport();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->itemsRemoved(), 1);
    EXPECT_EQ(r->failedCount(), 1) << "the file that was gone is shown as removed";
    writeShot(p, QStringLiteral("old-files-gone-report.png"));
    EXPECT_FALSE(QFileInfo::exists(p.fixture().path(kept)));
    EXPECT_FALSE(oldFilesList(p, gone)) << "the file found gone is still listed";
    EXPECT_TRUE(waitFor([&] { return !homeCountsOldFile(p, gone); })) << "Home still counts the file found gone";
}

TEST(Outcomes, APairThatTheRemovalFoundDifferentLeavesDuplicatesAndHome)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_duplicatefiles"), true); });
    // Two different documents of one name and size: fast mode groups them.
    const QString mine = p.fixture().path(QStringLiteral("Documents/notes/report-final.pdf"));
    const QString other = p.fixture().path(QStringLiteral("Desktop/report-final.pdf"));
    writeSeeded(mine, 1536 * 1024, 'a');
    writeSeeded(other, 1536 * 1024, 'b');
    scanFromHome(p);
    const auto homePaths = [&] {
        QStringList out;
        for (const auto& g : p.tools().dashboardState()->tools().duplicates.groups)
            for (const auto& c : g)
                out << c.path;
        return out;
    };
    ASSERT_TRUE(waitFor([&] { return homePaths().contains(mine) && homePaths().contains(other); }))
        << "the fixture's same-name pair is not counted as copies";
    p.routeTo(Item::duplicateFiles);
    duplicates::DuplicateFilesManager* m = p.tools().madeDuplicateFiles();
    ASSERT_TRUE(waitFor([&] { return m && m->hasScanned() && !m->isScanning(); }));

    m->selectAllButFirst();
    m->authorizeAndClean();
    ASSERT_TRUE(waitFor([&] { return !m->isCleaning() && m->lastReport().has_value(); }));
    EXPECT_TRUE(QFileInfo::exists(mine));
    EXPECT_TRUE(QFileInfo::exists(other));
    ASSERT_TRUE(waitFor([&] { return p.reportSheetShown(); }));
    EXPECT_EQ(p.shownReport()->skippedCount(), 1);
    writeShot(p, QStringLiteral("duplicates-differs-report.png"));
    for (const auto& g : m->allGroups())
        for (const auto& i : g.items)
            EXPECT_FALSE(i.path == mine || i.path == other) << "still listed as a copy: " << i.path.toStdString();
    EXPECT_TRUE(waitFor([&] { return !homePaths().contains(mine) && !homePaths().contains(other); }))
        << "Home still counts the pair that is no pair";
}

// Fault: after Home's deep scan, whose selection is the safe mode's, the screen opened in the safe
// mode. It opens in the mode of the last scan's depth, Maximum, and the selection stays Home's.
TEST(Outcomes, TracesAndPrivacyOpensInTheModeOfHomesDeepScan)
{
    Program p([](Defaults& d) {
        d.setString(QStringLiteral("automaticScanDepth"), QStringLiteral("deep"));
        d.setBool(QStringLiteral("skipIntro_privacy"), true);
    });
    scanFromHome(p);
    privacy::PrivacyManager* m = p.tools().madePrivacy();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->lastScanDepth(), ScanDepth::deep);
    QQuickItem* screen = p.routeTo(Item::privacySweep);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitFor([&] { return !screen->property("selectedMode").toString().isEmpty(); }));
    EXPECT_EQ(screen->property("selectedMode").toString(), QStringLiteral("maximum"))
        << "the screen does not open in the mode of the last scan's depth";
    EXPECT_EQ(m->advancedSelectedSize(), 0) << "opening the screen changed Home's selection";
    writeShot(p, QStringLiteral("privacy-after-home-deep.png"));
}

// Fault: Traces & Privacy's button said "Clean 8.5 MB" and its report "Space Freed 6.7 MB": the
// history row counts the whole places.sqlite, while only the rows inside it go. Where records go
// out of a file that stays, the button says "up to" its figure, which the clean-up then keeps to;
// where whole files go, it says the figure the report then shows.
TEST(Outcomes, TracesAndPrivacysButtonSaysUpToWhereOnlyTheHistorysRowsGo)
{
    // The screen starts in the balanced mode, whose scan lists the histories.
    Program p([](Defaults& d) {
        d.setBool(QStringLiteral("skipIntro_privacy"), true);
        d.setString(QStringLiteral("privacyDefaultMode"), QStringLiteral("balanced"));
    });
    QQuickItem* screen = p.routeTo(Item::privacySweep);
    ASSERT_NE(screen, nullptr);
    privacy::PrivacyManager* m = p.tools().madePrivacy();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(waitFor([&] { return m->hasScanned() && !m->isScanning() && m->lastScanDepth() == ScanDepth::complete; }))
        << "the privacy scan did not end";
    QQuickItem* button = nullptr;
    const auto buttonText = [&] {
        button = p.find(QStringLiteral("cleanButton"));
        return button ? button->property("text").toString() : QString();
    };
    // Safe: only caches, files that go whole.
    m->applySelectionMode(QStringLiteral("safe"));
    ASSERT_GT(m->selectedSize(), 0);
    EXPECT_TRUE(waitFor([&] { return buttonText() == sz::format(localized("clean_amount_format"), formatByteCount(m->selectedSize())); }))
        << buttonText().toStdString();
    // Balanced adds the histories: Firefox's are rows of places.sqlite, which stays.
    m->applySelectionMode(QStringLiteral("balanced"));
    const QString places = p.fixture().path(QStringLiteral(".mozilla/firefox/x7k2m9qa.default-release/places.sqlite"));
    bool historySelected = false;
    for (const privacy::PrivacyItem& i : m->items())
        if (i.path == places)
            historySelected = i.selectedSize() > 0;
    ASSERT_TRUE(historySelected) << "the balanced mode does not select Firefox's history";
    const qint64 figure = m->selectedSize();
    EXPECT_TRUE(waitFor([&] { return buttonText() == sz::format(localized("clean_up_to_amount_format"), formatByteCount(figure)); }))
        << buttonText().toStdString();
    writeShot(p, QStringLiteral("privacy-clean-up-to.png"));
    const std::optional<CleanupReport> before = m->lastReport();
    m->performCleanup();
    ASSERT_TRUE(waitFor([&] { return !m->isCleaning() && m->lastReport() && (!before || m->lastReport()->id() != before->id()); }));
    EXPECT_TRUE(QFileInfo::exists(places)) << "the history database went, not only its rows";
    EXPECT_GT(m->lastReport()->bytesFreed(), 0);
    EXPECT_LT(m->lastReport()->bytesFreed(), figure) << "what stays of places.sqlite was counted as freed";
}
