// What could go without the user's intent, in the assembled program. A base folder that is not
// used (a variable set to the home folder, "/" or another base folder, a default that leads to the
// home folder) offers and removes no user file (Accumulations lists none, Home's safe one-click
// takes none) and is said in the log and above the list, nor does one that holds other users'
// homes offer or remove any of their files; a pair of
// different files of one name and size, which the fast duplicate method groups, both stay and the
// report says why; Trash entries younger than the minimum age, and those whose date in the Trash
// is unknown, survive the Trash card's tick and the one-click clean-up; an external drive's Trash
// keeps the record of an entry it could not remove.
#include "Expect.h"
#include "Program.h"

#include "app/ToolManagers.h"
#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "dashboard/DashboardScreenState.h"
#include "platform/DiskTool.h"
#include "platform/Locations.h"
#include "platform/Log.h"
#include "storage/StorageManager.h"
#include "support/FakeDiskTool.h"
#include "support/QuickItems.h"
#include "support/ScopedEnv.h"
#include "tools/caches/CachesManager.h"
#include "tools/duplicates/DuplicateFilesManager.h"
#include "tools/trash/TrashDownloadsManager.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;
using sz::test::ScopedEnv;

namespace {

// The diagnostic lines of the run, kept while a case lasts.
struct DiagnosticLines {
    QStringList lines;
    DiagnosticLines()
    {
        Log::setDiagnosticSink([this](const QString& line) { lines << line; });
    }
    ~DiagnosticLines() { Log::setDiagnosticSink({}); }
};

QByteArray randomBytes(int size)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(b.data()), size / 4);
    return b;
}

QByteArray digestOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result().toHex();
}

// Every file below the folders, with its content's digest.
QMap<QString, QByteArray> listing(const QStringList& folders)
{
    QMap<QString, QByteArray> out;
    for (const QString& folder : folders) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            out.insert(p, digestOf(p));
        }
    }
    return out;
}

// ---- A base folder that is not used ----

// How the case misplaces a base folder.
enum class Misread {
    toRoot,         // the variable set to "/"
    toHome,         // the variable set to the home folder
    toConfigFolder, // the variable set to ~/.config, another base folder
    defaultToHome,  // the variable unset, its default ~/.cache a link to the home folder
};

struct MisreadCase {
    const char* name;
    const char* variable;
    Misread misread;
};

class MisreadBaseFolder : public ::testing::TestWithParam<MisreadCase> {};

// Seen: with a cache or data folder at the home folder or "/", Accumulations offered the user's
// documents; with XDG_CACHE_HOME at ~/.config the safe one-click clean-up removed
// ~/.config/app/app.conf (90 days old) with no notice; with ~/.cache a link to the home folder,
// Accumulations' safe mode listed Documents, .ssh, .config and Pictures as caches, all ticked; with
// XDG_CONFIG_HOME at the home folder the settings were kept there though the notice said it was
// not used.
TEST_P(MisreadBaseFolder, OffersAndRemovesNoUserFile)
{
    const MisreadCase c = GetParam();
    const QString home = sz::test::homeDir();
    const QString cacheDefault = home + QStringLiteral("/.cache");
    const QString config = home + QStringLiteral("/.config");
    QString value;
    switch (c.misread) {
    case Misread::toRoot: value = QStringLiteral("/"); break;
    case Misread::toHome: value = home; break;
    case Misread::toConfigFolder: value = config; break;
    case Misread::defaultToHome:
        QDir(cacheDefault).removeRecursively();
        QFile::remove(cacheDefault);
        ASSERT_TRUE(QFile::link(home, cacheDefault));
        break;
    }
    const ScopedEnv env = c.misread == Misread::defaultToHome ? ScopedEnv(c.variable) : ScopedEnv(c.variable, value.toUtf8());
    // The program's locations, read from the environment as it starts.
    XdgLocations misread;
    XdgLocations::setShared(&misread);
    const auto restore = qScopeGuard([] { XdgLocations::setShared(nullptr); });
    DiagnosticLines log;

    Program p([](Defaults& d) {
        d.setString(QStringLiteral("automaticScanDepth"), QStringLiteral("safe"));
        d.setBool(QStringLiteral("skipIntro_caches"), true);
    });
    // The user's own files, old enough for any age rule; one in a folder named as a log folder,
    // an application's settings and a key.
    const QDateTime longAgo = QDateTime::currentDateTime().addDays(-200);
    for (const char* rel : {"Documents/old-notes.txt", "Pictures/photo.jpg", "Downloads/dl.zip", "Documents/logs/lab-notes.txt",
             "Music/logs/setlist.txt", ".ssh/id_ed25519"})
        p.fixture().addFile(QString::fromLatin1(rel), randomBytes(16 * 1024), longAgo);
    p.fixture().addFile(QStringLiteral(".config/app/app.conf"), randomBytes(4 * 1024), QDateTime::currentDateTime().addDays(-90));
    const QString appConf = config + QStringLiteral("/app/app.conf");
    const QByteArray appConfDigest = digestOf(appConf);
    const QStringList userFolders = XdgLocations::shared().userFolders();
    const QStringList kept = userFolders + QStringList{home + QStringLiteral("/.ssh")};
    const QMap<QString, QByteArray> before = listing(kept);
    ASSERT_GE(before.size(), 6);

    const QString said = c.misread == Misread::defaultToHome
        ? QStringLiteral("[Locations] ") + cacheDefault + QStringLiteral(", the default of ") + QString::fromLatin1(c.variable)
        : QStringLiteral("[Locations] ") + QString::fromLatin1(c.variable) + QLatin1Char('=') + value;
    EXPECT_TRUE(std::any_of(log.lines.cbegin(), log.lines.cend(), [&](const QString& l) { return l.startsWith(said); }))
        << "the log does not say the folder is not used";

    scanFromHome(p);
    caches::CachesManager* caches = p.tools().madeCaches();
    ASSERT_NE(caches, nullptr);
    QStringList offered;
    for (const auto& category : caches->allCategories())
        for (const auto& i : category.items) {
            const QString path = QDir::cleanPath(i.path);
            const bool top = path.count(QLatin1Char('/')) <= 1; // "/", "/var", "/usr", ...
            const bool users = std::any_of(kept.cbegin(), kept.cend(), [&](const QString& f) { return below(path, f); });
            // What a cache folder at ~/.config offers: the folders of the settings of every
            // application; and anything below the cache folder that leads to the home folder.
            const bool asConfigCache = c.misread == Misread::toConfigFolder
                && (below(path, config + QStringLiteral("/app")) || QFileInfo(path).path() == config);
            const bool throughTheLink = c.misread == Misread::defaultToHome && below(path, cacheDefault);
            if (top || users || asConfigCache || throughTheLink)
                offered << path;
        }
    EXPECT_TRUE(offered.isEmpty()) << "Accumulations offers: " << offered.join(QStringLiteral(", ")).toStdString();

    // The screen says which folder it did not use.
    QQuickItem* screen = p.routeTo(Item::caches);
    ASSERT_NE(screen, nullptr);
    QQuickItem* notices = sz::test::findItem(screen, QStringLiteral("scanNotices"));
    ASSERT_NE(notices, nullptr);
    EXPECT_TRUE(waitFor([&] { return notices->isVisible(); })) << "Accumulations shows no notice";
    ASSERT_FALSE(caches->scanNotices().isEmpty());
    EXPECT_TRUE(caches->scanNotices().first().contains(QString::fromLatin1(c.variable))) << caches->scanNotices().first().toStdString();
    if (c.misread == Misread::defaultToHome)
        writeShot(p, QStringLiteral("caches-default-cache-linked-to-home.png"));

    // Home's safe one-click takes none of them.
    p.routeTo(Item::home);
    p.window().handleBulkCleanRequest(dashboard::BulkCleanMode::safe);
    ASSERT_TRUE(waitFor([&] { return !p.window().isBulkCleaning() && p.window().activeBatchCleanupReport().isValid(); }))
        << "the one-click cleanup did not end with its report";
    EXPECT_EQ(listing(kept), before) << "a user file went or changed";
    EXPECT_EQ(digestOf(appConf), appConfDigest) << "an application's settings went or changed";

    // The settings lie in the config folder in use, and nowhere else.
    const QString settings = QStringLiteral("/com.velkora.SorvanaZirezuv.json");
    EXPECT_EQ(Defaults::standardFilePath(), XdgLocations::shared().configHome() + settings);
    EXPECT_TRUE(QFileInfo::exists(XdgLocations::shared().configHome() + settings));
    if (c.misread == Misread::toHome) {
        EXPECT_FALSE(QFileInfo::exists(home + settings)) << "the settings were written in the home folder";
    }
}

INSTANTIATE_TEST_SUITE_P(UserFiles, MisreadBaseFolder,
    ::testing::Values(MisreadCase{"CacheHomeAtTheHome", "XDG_CACHE_HOME", Misread::toHome},
        MisreadCase{"DataHomeAtTheHome", "XDG_DATA_HOME", Misread::toHome},
        MisreadCase{"CacheHomeAtTheRoot", "XDG_CACHE_HOME", Misread::toRoot},
        MisreadCase{"ConfigHomeAtTheHome", "XDG_CONFIG_HOME", Misread::toHome},
        MisreadCase{"CacheHomeAtTheConfigFolder", "XDG_CACHE_HOME", Misread::toConfigFolder},
        MisreadCase{"CacheFolderLinkedToTheHome", "XDG_CACHE_HOME", Misread::defaultToHome}),
    [](const ::testing::TestParamInfo<MisreadCase>& info) { return std::string(info.param.name); });

// Seen: with XDG_CACHE_HOME=/home and the home elsewhere, Accumulations offered the other users'
// homes as Safe caches ("Safely Clean 455.1 MB") with no notice; only the access check kept them
// (and a run as root has none). The folder is not used and the screen says so; nothing of theirs
// is offered, and Home's safe one-click takes none of it.
TEST(UserFiles, ACacheHomeThatHoldsOtherUsersHomesOffersNoneOfTheirFiles)
{
    // The machine's homes folder, beside the user's home, with two other people's homes.
    QTemporaryDir machine;
    ASSERT_TRUE(machine.isValid());
    const QString homes = machine.path() + QStringLiteral("/home");
    const QString alice = homes + QStringLiteral("/alice"), bob = homes + QStringLiteral("/bob");
    const QDateTime longAgo = QDateTime::currentDateTime().addDays(-200);
    for (const QString& f : {alice + QStringLiteral("/Documents/thesis.odt"), alice + QStringLiteral("/.cache/pip/wheel.bin"),
             bob + QStringLiteral("/Pictures/holiday.jpg"), bob + QStringLiteral("/.ssh/id_ed25519")}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(f).path()));
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(randomBytes(64 * 1024));
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    const QMap<QString, QByteArray> before = listing({homes});
    ASSERT_EQ(before.size(), 4);

    const ScopedEnv env("XDG_CACHE_HOME", homes.toUtf8());
    // The program's locations, as it reads them at its start, the account records naming alice
    // and bob.
    XdgLocations misread(QString(), QStringList{alice, bob});
    XdgLocations::setShared(&misread);
    const auto restore = qScopeGuard([] { XdgLocations::setShared(nullptr); });
    DiagnosticLines log;
    Program p([](Defaults& d) {
        d.setString(QStringLiteral("automaticScanDepth"), QStringLiteral("safe"));
        d.setBool(QStringLiteral("skipIntro_caches"), true);
    });
    const QString said = QStringLiteral("[Locations] XDG_CACHE_HOME=") + homes + QStringLiteral(" is not used");
    EXPECT_TRUE(std::any_of(log.lines.cbegin(), log.lines.cend(), [&](const QString& l) { return l.startsWith(said); }))
        << "the log does not say the folder is not used";

    scanFromHome(p);
    caches::CachesManager* caches = p.tools().madeCaches();
    ASSERT_NE(caches, nullptr);
    QStringList offered;
    for (const auto& category : caches->allCategories())
        for (const auto& i : category.items)
            if (below(QDir::cleanPath(i.path), homes))
                offered << i.path;
    EXPECT_TRUE(offered.isEmpty()) << "Accumulations offers: " << offered.join(QStringLiteral(", ")).toStdString();

    QQuickItem* screen = p.routeTo(Item::caches);
    ASSERT_NE(screen, nullptr);
    QQuickItem* notices = sz::test::findItem(screen, QStringLiteral("scanNotices"));
    ASSERT_NE(notices, nullptr);
    EXPECT_TRUE(waitFor([&] { return notices->isVisible(); })) << "Accumulations shows no notice";
    ASSERT_FALSE(caches->scanNotices().isEmpty());
    const QString notice = caches->scanNotices().first();
    EXPECT_TRUE(notice.startsWith(QStringLiteral("XDG_CACHE_HOME")) && notice.contains(homes) && notice.contains(alice))
        << notice.toStdString();

    p.routeTo(Item::home);
    p.window().handleBulkCleanRequest(dashboard::BulkCleanMode::safe);
    ASSERT_TRUE(waitFor([&] { return !p.window().isBulkCleaning() && p.window().activeBatchCleanupReport().isValid(); }))
        << "the one-click cleanup did not end with its report";
    EXPECT_EQ(listing({homes}), before) << "a file of another user went or changed";
}

// ---- Fast duplicates: one name and size, different content ----

TEST(UserFiles, TheFastMethodKeepsAFileWhoseContentDiffersAndSaysSo)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_duplicatefiles"), true); });
    // Two different files of one name and size (the fast method's grouping), as a user has them.
    const QString documents = p.fixture().path(QStringLiteral("Documents/report-final.pdf"));
    const QString desktop = p.fixture().path(QStringLiteral("Desktop/report-final.pdf"));
    p.fixture().addFile(QStringLiteral("Documents/report-final.pdf"), randomBytes(6000000), QDateTime::currentDateTime().addDays(-3));
    p.fixture().addFile(QStringLiteral("Desktop/report-final.pdf"), randomBytes(6000000), QDateTime::currentDateTime().addDays(-1));
    const QByteArray documentsDigest = digestOf(documents), desktopDigest = digestOf(desktop);
    ASSERT_NE(documentsDigest, desktopDigest);

    QQuickItem* screen = p.routeTo(Item::duplicateFiles);
    ASSERT_NE(screen, nullptr);
    duplicates::DuplicateFilesManager* dups = p.tools().duplicateFilesManager();
    if (!waitFor([&] { return dups->isScanning() || dups->hasScanned(); }, 5000))
        dups->startScan();
    ASSERT_TRUE(waitFor([&] { return dups->hasScanned() && !dups->isScanning(); })) << "the duplicates' scan did not end";
    // The screen promises no identical copies for the fast method.
    QQuickItem* subtitle = sz::test::findItem(screen, QStringLiteral("duplicatesSubtitle"));
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(subtitle->property("text").toString(), localized("duplicate_files_subtitle_fast"));

    bool grouped = false;
    for (const auto& g : dups->allGroups())
        for (const auto& i : g.items)
            grouped = grouped || i.path == desktop;
    ASSERT_TRUE(grouped) << "the fast method did not group the pair";
    dups->selectAllButFirst(); // Smart Selection
    dups->authorizeAndClean();
    ASSERT_TRUE(waitFor([&] { return !dups->isCleaning() && dups->lastReport().has_value(); }));

    EXPECT_EQ(digestOf(documents), documentsDigest);
    EXPECT_EQ(digestOf(desktop), desktopDigest) << "a file whose content differs from the kept copy was removed";
    const CleanupReport& report = *dups->lastReport();
    const QString kept = localized("duplicate_files_kept_content_differs");
    ASSERT_TRUE(report.detail().has_value());
    EXPECT_TRUE(report.detail()->contains(desktop + QStringLiteral(": ") + kept)) << report.detail()->toStdString();
    bool skipped = false;
    for (const CleanupItemResult& r : report.itemResults())
        if (r.path() == desktop)
            skipped = r.status() == CleanupItemStatus::skipped && r.detail() == kept;
    EXPECT_TRUE(skipped) << "the report does not name the file as kept because it differs";
    // Of the fixture's true copies, one went as it should.
    int left = 0;
    for (const QString& copy : p.fixture().expected().duplicates)
        left += QFileInfo::exists(p.fixture().path(copy)) ? 1 : 0;
    EXPECT_EQ(left, 1);
    // The pair is no pair: it leaves the list.
    const auto listsDesktop = [&] {
        for (const auto& g : dups->allGroups())
            for (const auto& i : g.items)
                if (i.path == desktop)
                    return true;
        return false;
    };
    EXPECT_FALSE(listsDesktop());
    // Nor does the next scan, which groups the pair again by name and size, list it, or the
    // sidebar and Home count it.
    ASSERT_TRUE(waitFor([&] { return !dups->isScanning(); }));
    dups->startScan();
    ASSERT_TRUE(waitFor([&] { return dups->hasScanned() && !dups->isScanning(); })) << "the duplicates' scan did not end";
    EXPECT_FALSE(listsDesktop()) << "the scan after the clean-up lists the pair found different again";
    writeShot(p, QStringLiteral("duplicates-after-rescan.png"));
    EXPECT_EQ(dups->reclaimableBytes(), 0);
    std::optional<QString> badge;
    for (const window::SidebarSection& section : p.window().sidebar())
        for (const window::SidebarRow& row : section.rows)
            if (row.item == Item::duplicateFiles)
                badge = row.badgeString;
    EXPECT_NE(badge.value_or(QString()), formatByteCount(6000000, false)) << "the sidebar counts the pair found different";
}

// ---- Trash entries younger than the minimum age ----

TEST(UserFiles, YoungTrashEntriesSurviveTheCardsTickAndTheOneClickCleanup)
{
    Program p([](Defaults& d) {
        d.setBool(QStringLiteral("skipIntro_trashdownloads"), true);
        d.setString(QStringLiteral("automaticScanDepth"), QStringLiteral("safe"));
    });
    const auto& e = p.fixture().expected();
    // A second one, put in the Trash a minute ago.
    p.fixture().addTrashEntry(QStringLiteral("minutes-ago.odt"), randomBytes(20 * 1024), QDateTime::currentDateTime().addSecs(-60));
    QStringList young{
        QStringLiteral(".local/share/Trash/files/minutes-ago.odt"), QStringLiteral(".local/share/Trash/info/minutes-ago.odt.trashinfo")};
    for (const QString& f : e.freshTrash)
        young << QStringLiteral(".local/share/Trash/") + f
              << QStringLiteral(".local/share/Trash/info/") + QFileInfo(f).fileName() + QStringLiteral(".trashinfo");

    ASSERT_NE(p.routeTo(Item::trashDownloads), nullptr);
    trash::TrashDownloadsManager* trash = p.tools().trashDownloadsManager();
    ASSERT_TRUE(waitFor([&] { return trash->hasScanned() && !trash->isScanning(); })) << "the Trash was not scanned";
    trash->deselectAll();
    for (const auto& c : trash->categories())
        if (c.type == trash::TrashDownloadCategoryType::trash)
            trash->setCategorySelected(c.id.toString(QUuid::WithoutBraces), true);
    EXPECT_EQ(trash->belowMinimumAge().size(), 2);
    trash->removeSelected();
    ASSERT_TRUE(waitFor([&] { return !trash->isCleaning() && trash->lastReport().has_value(); }));
    for (const QString& f : young)
        EXPECT_TRUE(QFileInfo::exists(p.fixture().path(f))) << f.toStdString() << " went with the card's tick";
    for (const QString& f : e.oldTrash)
        EXPECT_FALSE(QFileInfo::exists(p.fixture().path(QStringLiteral(".local/share/Trash/") + f))) << f.toStdString();

    scanFromHome(p);
    p.window().handleBulkCleanRequest(dashboard::BulkCleanMode::safe);
    ASSERT_TRUE(waitFor([&] { return !p.window().isBulkCleaning() && p.window().activeBatchCleanupReport().isValid(); }));
    for (const QString& f : young)
        EXPECT_TRUE(QFileInfo::exists(p.fixture().path(f))) << f.toStdString() << " went with the one-click cleanup";
}

// Seen: Trash entries whose date in the Trash could not be known (no record, a record without a
// DeletionDate, with a malformed one or two, a record under another name) were dated by their
// modification time, which a move to the Trash keeps, and the one-click clean-up removed them all,
// one whose record said 2099 too. Each is listed and marked as undated, and goes neither with the
// Trash card's tick nor with Home's one-click clean-up.
TEST(UserFiles, UndatableTrashEntriesSurviveTheCardsTickAndTheOneClickCleanup)
{
    Program p([](Defaults& d) {
        d.setBool(QStringLiteral("skipIntro_trashdownloads"), true);
        d.setString(QStringLiteral("automaticScanDepth"), QStringLiteral("safe"));
    });
    const auto& e = p.fixture().expected();
    const QString bin = QStringLiteral(".local/share/Trash/");
    // Changed a year ago, as their own times say.
    const QDateTime yearAgo = QDateTime::currentDateTime().addDays(-400);
    struct Entry {
        const char* name;
        std::optional<QByteArray> record; // nothing: none
        const char* recordName = nullptr; // the record's own name, when not the entry's
    };
    const Entry entries[] = {
        {"no-record.odt", std::nullopt},
        {"no-date.odt", QByteArray("[Trash Info]\nPath=/home/u/no-date.odt\n")},
        {"malformed.odt", QByteArray("[Trash Info]\nPath=/home/u/malformed.odt\nDeletionDate=2020-02-30T25:61:00\n")},
        {"two-dates.odt",
            QByteArray("[Trash Info]\nPath=/home/u/two-dates.odt\nDeletionDate=2020-01-01T10:00:00\nDeletionDate=2021-01-01T10:00:00\n")},
        {"future.odt", QByteArray("[Trash Info]\nPath=/home/u/future.odt\nDeletionDate=2099-01-01T10:00:00\n")},
        {"misnamed.odt", QByteArray("[Trash Info]\nPath=/home/u/misnamed.odt\nDeletionDate=2020-01-01T10:00:00\n"), "misnamed.trashinfo"},
    };
    QStringList undatable;
    for (const Entry& x : entries) {
        const QString name = QString::fromLatin1(x.name);
        p.fixture().addFile(bin + QStringLiteral("files/") + name, randomBytes(16 * 1024), yearAgo);
        undatable << bin + QStringLiteral("files/") + name;
        if (x.record) {
            const QString recordName = x.recordName ? QString::fromLatin1(x.recordName) : name + QStringLiteral(".trashinfo");
            p.fixture().addFile(bin + QStringLiteral("info/") + recordName, *x.record, yearAgo);
            undatable << bin + QStringLiteral("info/") + recordName;
        }
    }

    ASSERT_NE(p.routeTo(Item::trashDownloads), nullptr);
    trash::TrashDownloadsManager* tool = p.tools().trashDownloadsManager();
    ASSERT_TRUE(waitFor([&] { return tool->hasScanned() && !tool->isScanning(); })) << "the Trash was not scanned";
    // Listed, none of them selected, each marked as undated.
    int listed = 0;
    for (const auto& i : tool->allTrashItems())
        if (undatable.contains(bin + QStringLiteral("files/") + i.name)) {
            ++listed;
            EXPECT_FALSE(i.isSelected) << i.name.toStdString();
            EXPECT_TRUE(tool->undated().contains(i.id)) << i.name.toStdString();
        }
    EXPECT_EQ(listed, int(std::size(entries)));

    tool->deselectAll();
    for (const auto& c : tool->categories())
        if (c.type == trash::TrashDownloadCategoryType::trash)
            tool->setCategorySelected(c.id.toString(QUuid::WithoutBraces), true);
    tool->removeSelected();
    ASSERT_TRUE(waitFor([&] { return !tool->isCleaning() && tool->lastReport().has_value(); }));
    for (const QString& f : undatable)
        EXPECT_TRUE(QFileInfo::exists(p.fixture().path(f))) << f.toStdString() << " went with the card's tick";
    for (const QString& f : e.oldTrash)
        EXPECT_FALSE(QFileInfo::exists(p.fixture().path(bin + f))) << f.toStdString() << " stayed after the card's tick";

    scanFromHome(p);
    p.window().handleBulkCleanRequest(dashboard::BulkCleanMode::safe);
    ASSERT_TRUE(waitFor([&] { return !p.window().isBulkCleaning() && p.window().activeBatchCleanupReport().isValid(); }));
    for (const QString& f : undatable)
        EXPECT_TRUE(QFileInfo::exists(p.fixture().path(f))) << f.toStdString() << " went with the one-click cleanup";
}

// ---- An external drive's Trash ----

// Sets the immutable attribute, which stops even root from removing the file; false where the
// file system has none.
bool makeImmutable(const QString& path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// Seen: Storage's Empty Trash removed the record of an entry it could not remove, which then
// stayed in files/ with nothing saying where it came from.
TEST(UserFiles, AnExternalTrashKeepsTheRecordOfAnEntryItCouldNotRemove)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "an external volume's folder is made under /mnt, which needs root";
    QTemporaryDir mount(QStringLiteral("/mnt/sz-e2e-XXXXXX"));
    if (!mount.isValid())
        GTEST_SKIP() << "no folder can be made under /mnt";
    const QString own = mount.path() + QStringLiteral("/.Trash-%1").arg(::getuid());
    auto put = [&](const QString& rel, const QByteArray& content) {
        const QString path = own + QLatin1Char('/') + rel;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    };
    const QString gone = put(QStringLiteral("files/gone.txt"), randomBytes(4096));
    const QString goneRecord = put(
        QStringLiteral("info/gone.txt.trashinfo"), "[Trash Info]\nPath=gone.txt\nDeletionDate=2024-01-01T10:00:00\n");
    const QString stays = put(QStringLiteral("files/stuck.bin"), randomBytes(4096));
    const QString staysRecord = put(
        QStringLiteral("info/stuck.bin.trashinfo"), "[Trash Info]\nPath=stuck.bin\nDeletionDate=2024-01-01T10:00:00\n");
    if (!makeImmutable(stays, true))
        GTEST_SKIP() << "the file system under /mnt keeps no immutable attribute";
    const auto release = qScopeGuard([&] { makeImmutable(stays, false); });

    // The drive as the disk service lists it, beside the system's own volume.
    sz::test::FakeDiskTool disk;
    auto volume = [](const QString& id, const QString& name, const QString& at, bool internal) {
        return QVariantMap{{QStringLiteral("DeviceIdentifier"), id}, {QStringLiteral("FilesystemType"), QStringLiteral("ext4")},
            {QStringLiteral("Internal"), internal}, {QStringLiteral("TotalSize"), qint64(64000000000)},
            {QStringLiteral("ParentWholeDisk"), id}, {QStringLiteral("VolumeUUID"), QStringLiteral("uuid-") + id},
            {QStringLiteral("VolumeName"), name}, {QStringLiteral("MountPoint"), at}};
    };
    disk.addVolume(volume(QStringLiteral("vda"), QStringLiteral("System"), QStringLiteral("/"), true));
    disk.addVolume(volume(QStringLiteral("sdb1"), QStringLiteral("STICK"), mount.path(), false));
    DiskTool::setShared(&disk);
    const auto restoreDisk = qScopeGuard([] { DiskTool::setShared(nullptr); });

    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_storage"), true); });
    storage::StorageManager* storage = p.tools().storageManager();
    bool refreshed = false;
    auto c = QObject::connect(storage, &storage::StorageManager::refreshFinished, storage, [&] { refreshed = true; });
    storage->refreshVolumes(mount.path(), false);
    ASSERT_TRUE(waitFor([&] { return refreshed && storage->selectedVolume() && storage->selectedVolume()->mountPoint == mount.path(); }))
        << "the drive is not the selected volume";
    QObject::disconnect(c);
    bool finished = false;
    c = QObject::connect(storage, &storage::StorageManager::actionFinished, storage, [&] { finished = true; });
    storage->emptyExternalTrash();
    ASSERT_TRUE(waitFor([&] { return finished && !storage->isWorking(); })) << "Empty Trash did not end";
    QObject::disconnect(c);

    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_FALSE(QFileInfo::exists(goneRecord)) << "the record of an entry that went stayed";
    EXPECT_TRUE(QFileInfo::exists(stays));
    EXPECT_TRUE(QFileInfo::exists(staysRecord)) << "the record of the entry that could not go was removed";
}

} // namespace
