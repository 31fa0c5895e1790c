#include "TrashFixture.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "core/ToolScanQueueManager.h"
#include "support/FakeAuthenticator.h"
#include "support/TreeBuilder.h"
#include "tools/trash/TrashRowsModel.h"

#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace sz;
using namespace sz::trash;
using sz::test::TrashFixture;
using Type = TrashDownloadCategoryType;

namespace {

QStringList names(const QList<CacheItem>& items)
{
    QStringList out;
    for (const CacheItem& i : items)
        out << i.name;
    return out;
}

// ---- Scan ----

TEST(TrashScan, TrashEntriesAreDatedByTheirRecordAndPreselectedByAge)
{
    TrashFixture f;
    // Changed long ago, but put into the Trash two days ago: the record's date counts.
    f.trashed(QStringLiteral("recent.txt"), 400, f.daysAgo(60), f.daysAgo(2));
    f.trashed(QStringLiteral("old.txt"), 300, f.daysAgo(1), f.daysAgo(10));
    f.trashed(QStringLiteral(".hidden"), 500, f.daysAgo(30), f.daysAgo(30));
    f.trashed(QStringLiteral("empty.txt"), 0, f.daysAgo(30), f.daysAgo(30));
    QDir().mkpath(f.trashFiles() + QStringLiteral("/emptyfolder"));

    TrashDownloadsManager m(f.services());
    ASSERT_TRUE(TrashFixture::scanned(m));
    EXPECT_TRUE(m.hasScanned());
    EXPECT_FALSE(m.isScanning());
    ASSERT_EQ(m.categories().size(), 2);
    EXPECT_EQ(m.categories()[0].type, Type::trash);
    EXPECT_EQ(m.categories()[1].type, Type::downloads);
    // Largest first; hidden, empty and zero-byte entries are not listed.
    EXPECT_EQ(names(m.allTrashItems()), (QStringList{QStringLiteral("recent.txt"), QStringLiteral("old.txt")}));
    const CacheItem* recent = TrashFixture::item(m, QStringLiteral("recent.txt"));
    const CacheItem* old = TrashFixture::item(m, QStringLiteral("old.txt"));
    ASSERT_TRUE(recent && old);
    EXPECT_FALSE(recent->isSelected);
    EXPECT_TRUE(old->isSelected);
    for (const auto& [i, date] : {std::pair{recent, f.daysAgo(2)}, std::pair{old, f.daysAgo(10)}}) {
        ASSERT_TRUE(i->referenceDate) << i->name.toStdString();
        EXPECT_LE(std::abs(i->referenceDate->secsTo(date)), 1) << i->name.toStdString();
        EXPECT_EQ(i->itemsCount, 1);
        EXPECT_FALSE(i->isDirectory);
    }
    EXPECT_TRUE(m.undated().isEmpty());

    // With no minimum, every dated Trash entry starts selected.
    sz::prefs::write(f.defaults, sz::prefs::trashDownloadsMinimumTrashAgeDays, 0);
    ASSERT_TRUE(TrashFixture::scanned(m));
    for (const CacheItem& i : m.allTrashItems())
        EXPECT_TRUE(i.isSelected) << i.name.toStdString();
}

// Seen: entries whose date in the Trash could not be known were dated by their own modification
// time, which a move to the Trash keeps, and the one-click clean-up removed them all, one put
// there a minute ago and one whose record said 2099 among them. Each is listed, undated, younger
// than any minimum: not selected, not fit for a card's tick or the one-click clean-up, and shown
// without a date but with its mark; an age filter leaves it out.
TEST(TrashScan, AnEntryWhoseDateInTheTrashIsUnknownIsYoungerThanAnyMinimum)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> record; // nothing: no record at all
    };
    const Case cases[] = {
        {"no-record.txt", std::nullopt},
        {"no-date.txt", QByteArray("[Trash Info]\nPath=/home/u/no-date.txt\n")},
        {"malformed.txt", QByteArray("[Trash Info]\nPath=/home/u/malformed.txt\nDeletionDate=2020-02-30T25:61:00\n")},
        {"two-dates.txt",
            QByteArray("[Trash Info]\nPath=/home/u/two-dates.txt\nDeletionDate=2020-01-01T10:00:00\nDeletionDate=2020-01-02T10:00:00\n")},
        {"future.txt", QByteArray("[Trash Info]\nPath=/home/u/future.txt\nDeletionDate=2099-01-01T10:00:00\n")},
    };
    for (int minimum : {7, 0}) {
        TrashFixture f;
        sz::prefs::write(f.defaults, sz::prefs::trashDownloadsMinimumTrashAgeDays, minimum);
        QStringList undatedNames;
        for (const Case& c : cases) {
            const QString name = QString::fromLatin1(c.name);
            // Changed a year ago: by its own times it would be long past any minimum.
            f.trashed(name, 100, f.daysAgo(400), std::nullopt, c.record.value_or(QByteArray()));
            undatedNames << name;
        }
        // A record under another name is no record of this entry.
        f.trashed(QStringLiteral("misnamed.txt"), 100, f.daysAgo(400), std::nullopt);
        test::writeFile(f.trashRoot() + QStringLiteral("/info/misnamed.trashinfo"),
            "[Trash Info]\nPath=/home/u/misnamed.txt\nDeletionDate=2020-01-01T10:00:00\n");
        undatedNames << QStringLiteral("misnamed.txt");
        f.trashed(QStringLiteral("dated.txt"), 50, f.daysAgo(400), f.daysAgo(30));

        TrashDownloadsManager m(f.services());
        ASSERT_TRUE(TrashFixture::scanned(m));
        ASSERT_EQ(m.allTrashItems().size(), undatedNames.size() + 1) << minimum;
        QSet<QUuid> undatedIds;
        for (const QString& name : undatedNames) {
            const CacheItem* i = TrashFixture::item(m, name);
            ASSERT_TRUE(i) << name.toStdString();
            EXPECT_FALSE(i->isSelected) << name.toStdString() << " with a minimum of " << minimum;
            EXPECT_FALSE(m.isCleanable(*i)) << name.toStdString();
            EXPECT_FALSE(i->referenceDate) << name.toStdString() << " shows a date it does not have";
            undatedIds.insert(i->id);
        }
        EXPECT_EQ(m.undated(), undatedIds);
        EXPECT_EQ(m.belowMinimumAge(), undatedIds);
        const CacheItem* dated = TrashFixture::item(m, QStringLiteral("dated.txt"));
        ASSERT_TRUE(dated);
        EXPECT_TRUE(dated->isSelected);

        // The card's tick and the one-click choices take the dated entry alone.
        const QString card = m.categories()[0].id.toString(QUuid::WithoutBraces);
        m.deselectAll();
        m.setCategorySelected(card, true);
        EXPECT_EQ(m.selectedItemCount(), 1);
        m.selectCleanable(Type::trash, true);
        EXPECT_EQ(m.selectedItemCount(), 1);
        EXPECT_EQ(m.cleanableBytes(Type::trash), 50);
        // Its own tick does select it.
        m.toggleSelection(TrashFixture::id(TrashFixture::item(m, QStringLiteral("no-record.txt"))));
        EXPECT_EQ(m.selectedItemCount(), 2);

        // The row says it is undated, in place of a date.
        auto* rows = qobject_cast<TrashRowsModel*>(m.rows());
        m.toggleExpanded(card);
        int marked = 0;
        for (int r = 0; r < rows->rowCount(); ++r) {
            const QModelIndex at = rows->index(r);
            if (rows->data(at, TrashRowsModel::IsCategoryRole).toBool())
                continue;
            const bool undated = rows->data(at, TrashRowsModel::UndatedRole).toBool();
            marked += undated ? 1 : 0;
            if (undated) {
                EXPECT_EQ(rows->data(at, TrashRowsModel::BelowMinimumAgeTextRole).toString(), localized("trash_downloads_undated"));
                EXPECT_TRUE(rows->data(at, TrashRowsModel::DateTextRole).toString().isEmpty());
            }
        }
        EXPECT_EQ(marked, undatedNames.size());

        // Older than a week by an age filter: the dated entry only.
        m.setSelectedAge(7);
        EXPECT_EQ(names(m.categories()[0].items), QStringList{QStringLiteral("dated.txt")});
    }
}

TEST(TrashScan, DownloadsAreListedOnlyPastTheirMinimumAndNeverPreselected)
{
    TrashFixture f;
    f.downloaded(QStringLiteral("new.zip"), 100, f.daysAgo(2));
    f.downloaded(QStringLiteral("old.zip"), 200, f.daysAgo(9));
    f.downloaded(QStringLiteral(".DS_Store"), 50, f.daysAgo(90));
    f.downloaded(QStringLiteral("zero.bin"), 0, f.daysAgo(90));
    test::writeFile(f.downloads() + QStringLiteral("/album/a.jpg"), QByteArray(30, 'a'));
    test::writeFile(f.downloads() + QStringLiteral("/album/more/b.jpg"), QByteArray(20, 'b'));
    TrashFixture::setTimes(f.downloads() + QStringLiteral("/album"), f.daysAgo(30));
    f.created.insert(f.downloads() + QStringLiteral("/old.zip"), f.daysAgo(100));

    TrashDownloadsManager m(f.services());
    ASSERT_TRUE(TrashFixture::scanned(m));
    EXPECT_EQ(names(m.allDownloadsItems()), (QStringList{QStringLiteral("old.zip"), QStringLiteral("album")}));
    for (const CacheItem& i : m.allDownloadsItems())
        EXPECT_FALSE(i.isSelected);
    const CacheItem* album = TrashFixture::item(m, QStringLiteral("album"));
    ASSERT_TRUE(album);
    EXPECT_TRUE(album->isDirectory);
    EXPECT_EQ(album->sizeBytes, 50);
    EXPECT_EQ(album->itemsCount, 3);
    // The listed date of a Downloads entry is its last modification, not its birth time.
    const CacheItem* old = TrashFixture::item(m, QStringLiteral("old.zip"));
    ASSERT_TRUE(old && old->referenceDate);
    EXPECT_LE(std::abs(old->referenceDate->secsTo(f.daysAgo(9))), 1);

    sz::prefs::write(f.defaults, sz::prefs::trashDownloadsMinimumDownloadsAgeDays, 0);
    ASSERT_TRUE(TrashFixture::scanned(m));
    EXPECT_EQ(names(m.allDownloadsItems()), (QStringList{QStringLiteral("old.zip"), QStringLiteral("new.zip"), QStringLiteral("album")}));
    for (const CacheItem& i : m.allDownloadsItems())
        EXPECT_FALSE(i.isSelected);
}

TEST(TrashScan, TheTrashesOfMountedVolumesAreListedToo)
{
    TrashFixture f;
    const QString vol = f.tmp.path() + QStringLiteral("/media/usb");
    const QString volTrash = vol + QStringLiteral("/.Trash-") + QString::number(::getuid());
    TrashFixture::file(volTrash + QStringLiteral("/files/on-usb.iso"), 900, f.daysAgo(30));
    test::writeFile(volTrash + QStringLiteral("/info/on-usb.iso.trashinfo"),
        "[Trash Info]\nPath=on-usb.iso\nDeletionDate=" + f.daysAgo(30).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8() + "\n");
    f.mounts = {{8, 1, vol, QStringLiteral("vfat"), QStringLiteral("/dev/sdb1")}};
    f.trashed(QStringLiteral("home.txt"), 10, f.daysAgo(30), f.daysAgo(30));

    TrashDownloadsManager m(f.services());
    ASSERT_TRUE(TrashFixture::scanned(m));
    EXPECT_EQ(names(m.allTrashItems()), (QStringList{QStringLiteral("on-usb.iso"), QStringLiteral("home.txt")}));
    ASSERT_TRUE(TrashFixture::cleaned(m));
    EXPECT_FALSE(QFile::exists(volTrash + QStringLiteral("/files/on-usb.iso")));
    EXPECT_TRUE(m.allTrashItems().isEmpty());
}

TEST(TrashScan, AnUnreadableTrashIsReportedAndTheScanStillCompletes)
{
    // A Trash whose files folder cannot be opened: one without permission (which binds only a
    // normal user) and one that is a link (which is never followed).
    enum class How { permission, link };
    for (How how : {How::permission, How::link}) {
        if (how == How::permission && ::geteuid() == 0)
            continue;
        TrashFixture f;
        f.trashed(QStringLiteral("a.txt"), 10, f.daysAgo(30), f.daysAgo(30));
        f.downloaded(QStringLiteral("b.zip"), 10, f.daysAgo(30));
        if (how == How::permission) {
            ::chmod(QFile::encodeName(f.trashFiles()).constData(), 0);
        } else {
            QDir().rename(f.trashFiles(), f.trashRoot() + QStringLiteral("/real"));
            test::makeLink(f.trashRoot() + QStringLiteral("/real"), f.trashFiles());
        }
        TrashDownloadsManager m(f.services());
        ASSERT_TRUE(TrashFixture::scanned(m));
        ::chmod(QFile::encodeName(f.trashFiles()).constData(), 0700);
        ASSERT_EQ(m.scanAccessFailures().size(), 1) << int(how);
        EXPECT_TRUE(m.scanAccessFailures()[0].startsWith(f.trashFiles() + QStringLiteral(": "))) << m.scanAccessFailures()[0].toStdString();
        EXPECT_GT(m.scanAccessFailures()[0].size(), f.trashFiles().size() + 2);
        ASSERT_EQ(m.categories().size(), 2);
        EXPECT_TRUE(m.categories()[0].items.isEmpty());
        EXPECT_EQ(m.categories()[1].items.size(), 1);
        EXPECT_TRUE(m.hasScanned());
        // Its card says which place it could not read, and not that it is clean.
        auto* rows = qobject_cast<TrashRowsModel*>(m.rows());
        ASSERT_EQ(rows->rowCount(), 2);
        const QModelIndex card = rows->index(0);
        EXPECT_NE(rows->data(card, TrashRowsModel::SubtitleRole).toString(), localized("clean_badge_all_clean"));
        EXPECT_EQ(rows->data(card, TrashRowsModel::UnreadTextRole).toString(),
            format(localized("scan_unread_place_format"), m.scanAccessFailures()[0]));
        EXPECT_TRUE(rows->data(rows->index(1), TrashRowsModel::UnreadTextRole).toString().isEmpty()) << "Downloads was read";
        // A new scan forgets the old failures; a Trash that was never made is simply empty.
        QFile::remove(f.trashFiles());
        QDir(f.trashRoot()).removeRecursively();
        ASSERT_TRUE(TrashFixture::scanned(m));
        EXPECT_TRUE(m.scanAccessFailures().isEmpty());
    }
}

TEST(TrashScan, CancellingDuringThePauseEndsTheScanWithoutResults)
{
    enum class How { cancelScan, task, isScanningOff };
    for (How how : {How::cancelScan, How::task, How::isScanningOff}) {
        TrashFixture f;
        f.trashed(QStringLiteral("a.txt"), 10, f.daysAgo(30), f.daysAgo(30));
        // A pause far longer than any test: only the cancellation can end it.
        TrashDownloadsManager m(f.services(600000));
        bool done = false;
        m.scan([&done] { done = true; });
        EXPECT_TRUE(m.isScanning());
        EXPECT_TRUE(m.categories().isEmpty());
        switch (how) {
        case How::cancelScan: m.cancelScan(); break;
        case How::task: m.cancelScanTask(); break;
        case How::isScanningOff: m.setIsScanning(false); break;
        }
        ASSERT_TRUE(TrashFixture::waitFor([&] { return done; }, 2000)) << int(how);
        EXPECT_FALSE(m.isScanning());
        EXPECT_FALSE(m.hasScanned());
        EXPECT_TRUE(m.categories().isEmpty());
        EXPECT_TRUE(m.allTrashItems().isEmpty());
    }
}

TEST(TrashScan, CancelAfterAScanKeepsTheResultsAndEachScanMakesNewCategories)
{
    TrashFixture f;
    f.trashed(QStringLiteral("a.txt"), 10, f.daysAgo(30), f.daysAgo(30));
    TrashDownloadsManager m(f.services());
    ASSERT_TRUE(TrashFixture::scanned(m));
    const QUuid first = m.categories()[0].id;
    m.cancelScan();
    EXPECT_FALSE(m.hasScanned());
    EXPECT_EQ(m.categories().size(), 2);
    EXPECT_EQ(m.allTrashItems().size(), 1);
    ASSERT_TRUE(TrashFixture::scanned(m));
    EXPECT_NE(m.categories()[0].id, first);
}

TEST(TrashScan, TheQueueRunsOneScanAndItsCancelStopsIt)
{
    TrashFixture f;
    f.trashed(QStringLiteral("a.txt"), 10, f.daysAgo(30), f.daysAgo(30));
    ToolScanQueueManager queue;
    TrashDownloadsManager m(f.services(600000));
    m.startQueuedScan(&queue);
    m.startQueuedScan(&queue); // the running item only replaces its operation
    ASSERT_TRUE(TrashFixture::waitFor([&] { return m.isScanning(); }));
    EXPECT_EQ(f.lines.filter(QStringLiteral("[TrashDownloadsView] startQueuedScan executing.")).size(), 2);
    EXPECT_EQ(f.lines[0], QStringLiteral("[TrashDownloadsView] startQueuedScan executing. isScanning=false, hasScanned=false"));
    m.abortScan(&queue);
    EXPECT_FALSE(m.isScanning());
    EXPECT_FALSE(m.hasScanned());
    EXPECT_EQ(f.aborts, 1);
    EXPECT_TRUE(TrashFixture::waitFor([&] { return queue.activeTitle().isEmpty(); }));
    EXPECT_TRUE(m.categories().isEmpty());
}

// ---- Filters and selection ----

struct Listed : ::testing::Test {
    TrashFixture f;
    std::unique_ptr<TrashDownloadsManager> m;
    void SetUp() override
    {
        f.trashed(QStringLiteral("Photos.ZIP"), 500, f.daysAgo(40), f.daysAgo(40));
        f.trashed(QStringLiteral("notes"), 400, f.daysAgo(40), f.daysAgo(40));
        f.trashed(QStringLiteral("Report.pdf"), 300, f.daysAgo(2), f.daysAgo(2));
        f.downloaded(QStringLiteral("setup.dmg"), 200, f.daysAgo(50));
        f.downloaded(QStringLiteral("Backup.tar.gz"), 100, f.daysAgo(10));
        m = std::make_unique<TrashDownloadsManager>(f.services());
        ASSERT_TRUE(TrashFixture::scanned(*m));
    }
    QStringList listed() const
    {
        QStringList out;
        for (const auto& c : m->categories())
            out << names(c.items);
        return out;
    }
};

TEST_F(Listed, FiltersRebuildTheListFromTheFullLists)
{
    const qint64 total = m->totalBytes();
    EXPECT_EQ(total, 1500);
    m->setSelectedType(QStringLiteral("archives"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Photos.ZIP"), QStringLiteral("Backup.tar.gz")}));
    m->setSelectedType(QStringLiteral("installers"));
    m->setSearchQuery(QStringLiteral("nothing like it"));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(m->totalBytes(), total);
    EXPECT_EQ(m->selectedBytes(), 0);
    m->setSearchQuery({});
    m->setSelectedType(QStringLiteral("all"));
    m->setSelectedAge(30);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Photos.ZIP"), QStringLiteral("notes"), QStringLiteral("setup.dmg")}));
    m->setSelectedAge(0);
    EXPECT_EQ(listed().size(), 5);
}

TEST_F(Listed, SelectionSurvivesTheFilters)
{
    const CacheItem* report = TrashFixture::item(*m, QStringLiteral("Report.pdf"));
    ASSERT_TRUE(report);
    EXPECT_FALSE(report->isSelected);
    const QString reportId = TrashFixture::id(report);
    m->toggleSelection(reportId);
    EXPECT_EQ(m->selectedBytes(), 500 + 400 + 300);
    EXPECT_EQ(m->selectedItemCount(), 3);
    m->setSelectedType(QStringLiteral("archives"));
    EXPECT_EQ(m->selectedBytes(), 500); // hidden selected items do not count
    m->toggleSelection(reportId);       // hidden: nothing changes
    m->setSelectedType(QStringLiteral("all"));
    EXPECT_TRUE(TrashFixture::item(*m, QStringLiteral("Report.pdf"))->isSelected);

    // A whole category, then everything off, hidden items included.
    const QString downloads = m->categories()[1].id.toString(QUuid::WithoutBraces);
    m->setCategorySelected(downloads, true);
    EXPECT_TRUE(TrashFixture::item(*m, QStringLiteral("setup.dmg"))->isSelected);
    m->setSelectedType(QStringLiteral("documents"));
    m->deselectAll();
    m->setSelectedType(QStringLiteral("all"));
    EXPECT_EQ(m->selectedBytes(), 0);
    for (const auto* list : {&m->allTrashItems(), &m->allDownloadsItems()})
        for (const CacheItem& i : *list)
            EXPECT_FALSE(i.isSelected);

    // An unknown category changes nothing and announces nothing.
    int announced = 0;
    QObject::connect(m.get(), &TrashDownloadsManager::categoriesChanged, [&] { ++announced; });
    m->setCategorySelected(QUuid::createUuid().toString(QUuid::WithoutBraces), true);
    EXPECT_EQ(announced, 0);
}

TEST_F(Listed, ANewScanShowsTheFiltersTheScreenShows)
{
    m->setSelectedType(QStringLiteral("archives"));
    ASSERT_TRUE(TrashFixture::scanned(*m));
    EXPECT_EQ(m->selectedType(), QStringLiteral("archives"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Photos.ZIP"), QStringLiteral("Backup.tar.gz")}));
    EXPECT_EQ(m->allTrashItems().size(), 3);
}

// Fault: the age filter went by the birth time, so "More than 30 days" hid what was put into the
// Trash years ago (moving a file gives it a new birth time on another file system; the
// listing's date, its DeletionDate, was not what was filtered).
TEST(TrashFilters, TheAgeFilterGoesByTheDateTheListShows)
{
    TrashFixture f;
    f.trashed(QStringLiteral("thesis-draft.odt"), 300, f.daysAgo(0), f.daysAgo(900));
    f.trashed(QStringLiteral("today.txt"), 200, f.daysAgo(400), f.daysAgo(1));
    // Its content 45 days old, its birth time today (copied or unpacked into Downloads today).
    const QString download = f.downloaded(QStringLiteral("driver.deb"), 100, f.daysAgo(45));
    f.created.insert(download, f.daysAgo(0));
    sz::prefs::write(f.defaults, sz::prefs::trashDownloadsMinimumTrashAgeDays, 0);
    sz::prefs::write(f.defaults, sz::prefs::trashDownloadsMinimumDownloadsAgeDays, 0);
    TrashDownloadsManager m(f.services());
    ASSERT_TRUE(TrashFixture::scanned(m));
    m.setSelectedAge(30);
    QStringList shown;
    for (const auto& c : m.categories())
        shown << names(c.items);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("thesis-draft.odt"), QStringLiteral("driver.deb")}));
    for (const auto& c : m.categories())
        for (const CacheItem& i : c.items)
            EXPECT_LT(*i.referenceDate, f.daysAgo(30)) << i.name.toStdString();
}

// Fault: the Downloads rows and their age filter read the birth time (the Trash was already
// listed by its DeletionDate): an archive unpacked today with month-old content read as new,
// and a file born long ago but changed today as old. A download is dated by when it was last
// modified, as the Trash is by when it was added.
TEST(TrashFilters, DownloadsAreDatedByTheirLastModificationNotTheirBirth)
{
    TrashFixture f;
    const QString unpacked = f.downloaded(QStringLiteral("photos-2024.tar"), 100, f.daysAgo(60));
    f.created.insert(unpacked, f.daysAgo(0));
    const QString rewritten = f.downloaded(QStringLiteral("notes.txt"), 100, f.daysAgo(1));
    f.created.insert(rewritten, f.daysAgo(400));
    sz::prefs::write(f.defaults, sz::prefs::trashDownloadsMinimumDownloadsAgeDays, 0);
    TrashDownloadsManager m(f.services());
    ASSERT_TRUE(TrashFixture::scanned(m));
    QHash<QString, QDateTime> listed;
    for (const CacheItem& i : m.allDownloadsItems())
        listed.insert(i.name, i.referenceDate.value_or(QDateTime()));
    EXPECT_EQ(listed.value(QStringLiteral("photos-2024.tar")), f.daysAgo(60));
    EXPECT_EQ(listed.value(QStringLiteral("notes.txt")), f.daysAgo(1));

    m.setSelectedAge(30);
    QStringList shown;
    for (const auto& c : m.categories())
        shown << names(c.items);
    EXPECT_EQ(shown, QStringList{QStringLiteral("photos-2024.tar")});

    // The minimum age of a new scan goes by the same date.
    sz::prefs::write(f.defaults, sz::prefs::trashDownloadsMinimumDownloadsAgeDays, 7);
    TrashDownloadsManager again(f.services());
    ASSERT_TRUE(TrashFixture::scanned(again));
    EXPECT_EQ(names(again.allDownloadsItems()), QStringList{QStringLiteral("photos-2024.tar")});
}

// Fault: the rows kept the texts and dates of the language they were built in.
TEST(TrashRows, RowsFollowALanguageSwitch)
{
    test::ScopedDefaults standard;
    standard->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    TrashFixture f;
    f.trashed(QStringLiteral("a.txt"), 10, f.daysAgo(30), f.daysAgo(30));
    TrashDownloadsManager m(f.services());
    ASSERT_TRUE(TrashFixture::scanned(m));
    m.toggleExpanded(m.categories()[0].id.toString(QUuid::WithoutBraces));
    auto* rows = qobject_cast<QAbstractItemModel*>(m.rows());
    ASSERT_EQ(rows->rowCount(), 3); // the Trash's card and its entry, the Downloads card
    const QModelIndex card = rows->index(0, 0), entry = rows->index(1, 0), empty = rows->index(2, 0);
    EXPECT_EQ(rows->data(card, TrashRowsModel::NameRole).toString(), QStringLiteral("Trash"));
    EXPECT_EQ(rows->data(empty, TrashRowsModel::SubtitleRole).toString(), QStringLiteral("All Clean"));

    int changedRows = 0;
    QObject::connect(rows, &QAbstractItemModel::dataChanged,
        [&](const QModelIndex& a, const QModelIndex& b) { changedRows = std::max(changedRows, b.row() - a.row() + 1); });
    QObject::connect(rows, &QAbstractItemModel::modelReset, [&] { changedRows = rows->rowCount(); });
    standard->setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
    EXPECT_EQ(changedRows, 3);
    EXPECT_NE(rows->data(card, TrashRowsModel::NameRole).toString(), QStringLiteral("Trash"));
    EXPECT_EQ(rows->data(empty, TrashRowsModel::SubtitleRole).toString(), QStringLiteral("Alles sauber"));
    EXPECT_EQ(rows->data(entry, TrashRowsModel::DateTextRole).toString(),
        QLocale(QStringLiteral("de_DE")).toString(f.daysAgo(30).date(), QLocale::ShortFormat));
}

// Seen: opening or closing a card rebuilt the whole list (a reset), which sends a list view back
// to its top and leaves it nothing to ease in or out. Only the card's own rows come and go.
TEST_F(Listed, OpeningOrClosingACardMovesOnlyItsOwnRows)
{
    auto* rows = qobject_cast<QAbstractItemModel*>(m->rows());
    ASSERT_EQ(rows->rowCount(), 2); // the two cards, closed
    QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);
    const auto range = [](const QList<QVariant>& signal) { return std::pair{signal.at(1).toInt(), signal.at(2).toInt()}; };
    const QString trashCard = m->categories()[0].id.toString(QUuid::WithoutBraces);
    const QString downloadsCard = m->categories()[1].id.toString(QUuid::WithoutBraces);

    m->toggleExpanded(downloadsCard);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(range(inserted.takeFirst()), (std::pair{2, 3}));
    m->toggleExpanded(trashCard);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(range(inserted.takeFirst()), (std::pair{1, 3}));
    ASSERT_EQ(rows->rowCount(), 7);
    EXPECT_EQ(rows->data(rows->index(4, 0), TrashRowsModel::NameRole).toString(), localized("trash_downloads_downloads"));
    EXPECT_EQ(rows->data(rows->index(5, 0), TrashRowsModel::NameRole).toString(), QStringLiteral("setup.dmg"));

    m->toggleExpanded(trashCard);
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(range(removed.takeFirst()), (std::pair{1, 3}));
    EXPECT_EQ(rows->data(rows->index(1, 0), TrashRowsModel::NameRole).toString(), localized("trash_downloads_downloads"));
    EXPECT_EQ(rows->data(rows->index(2, 0), TrashRowsModel::NameRole).toString(), QStringLiteral("setup.dmg"));
    EXPECT_EQ(resets.size(), 0);
    EXPECT_TRUE(inserted.isEmpty());
}

TEST(TrashFilters, ApplyingBeforeAnyScanChangesNothing)
{
    TrashFixture f;
    TrashDownloadsManager m(f.services());
    int announced = 0;
    QObject::connect(&m, &TrashDownloadsManager::categoriesChanged, [&] { ++announced; });
    m.applyFilters();
    m.setSelectedType(QStringLiteral("archives"));
    EXPECT_TRUE(m.categories().isEmpty());
    EXPECT_EQ(announced, 0);
}

// ---- Clean-up ----

TEST_F(Listed, RemoveSelectedNeverTouchesWhatTheFilterHides)
{
    // notes and Photos.ZIP start selected; the filter hides notes.
    m->setSelectedType(QStringLiteral("archives"));
    ASSERT_TRUE(TrashFixture::cleaned(*m));
    EXPECT_FALSE(QFile::exists(f.trashFiles() + QStringLiteral("/Photos.ZIP")));
    EXPECT_TRUE(QFile::exists(f.trashFiles() + QStringLiteral("/notes")));
    m->setSelectedType(QStringLiteral("all"));
    const CacheItem* notes = TrashFixture::item(*m, QStringLiteral("notes"));
    ASSERT_TRUE(notes);
    EXPECT_TRUE(notes->isSelected);
}

// Fault: a selected Downloads entry was left, reported as "not confirmed", unless the caller had
// confirmed Downloads separately. A clean-up removes what is selected, Downloads as the Trash.
TEST_F(Listed, SelectedDownloadsGoWithTheTrash)
{
    m->deselectAll();
    m->toggleSelection(TrashFixture::id(TrashFixture::item(*m, QStringLiteral("setup.dmg"))));
    m->toggleSelection(TrashFixture::id(TrashFixture::item(*m, QStringLiteral("notes"))));
    const QString dmg = f.downloads() + QStringLiteral("/setup.dmg");
    ASSERT_TRUE(TrashFixture::cleaned(*m));
    EXPECT_FALSE(QFile::exists(dmg));
    EXPECT_FALSE(QFile::exists(f.trashFiles() + QStringLiteral("/notes")));
    EXPECT_FALSE(TrashFixture::item(*m, QStringLiteral("setup.dmg")));
    ASSERT_EQ(f.reports.size(), 1);
    EXPECT_EQ(f.reports[0].itemsRemoved(), 2);
    EXPECT_EQ(f.reports[0].bytesFreed(), 600);
    EXPECT_EQ(f.reports[0].skippedCount(), 0);
}

// Fault: "Zero Trash" waited for a clean-up that left the Trash empty. Any clean-up that removed
// at least one item earns it; one that removed nothing does not.
TEST(TrashClean, ZeroTrashWithTheFirstItemRemoved)
{
    const struct {
        const char* what;
        bool trashYoungEntry; // an entry too young to be selected stays behind
        bool downloadsOnly;   // only a download is selected
        bool failing;         // the one selected entry changed since the scan
        bool unlocked;
    } cases[] = {
        {"everything in the Trash removed", false, false, false, true},
        {"a young entry left in the Trash", true, false, false, true},
        {"only Downloads cleaned beside a full Trash", false, true, false, true},
        {"the one selected entry failed", false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TrashFixture f;
        f.trashed(QStringLiteral("movie.mkv"), 1000, f.daysAgo(30), f.daysAgo(30));
        if (c.trashYoungEntry)
            f.trashed(QStringLiteral("young.txt"), 5, f.daysAgo(1), f.daysAgo(1));
        const QString deb = f.downloaded(QStringLiteral("setup.deb"), 100, f.daysAgo(60));
        TrashDownloadsManager m(f.services());
        ASSERT_TRUE(TrashFixture::scanned(m));
        if (c.downloadsOnly)
            m.deselectAll();
        m.toggleSelection(TrashFixture::id(TrashFixture::item(m, QStringLiteral("setup.deb"))));
        if (c.failing)
            QFile::remove(deb);
        ASSERT_TRUE(TrashFixture::cleaned(m));
        ASSERT_EQ(f.reports.size(), 1);
        EXPECT_EQ(f.reports[0].itemsRemoved() >= 1, c.unlocked);
        EXPECT_EQ(f.unlocked.contains(AchievementID::trash_zero), c.unlocked);
    }
}

// Fault: the counts were entries, so a folder of 40 files counted 1 in the list, the summary and
// the report. Each item counts what it holds: the folder 40, a file 1.
TEST(TrashClean, RemovalCountsReportAndRecords)
{
    TrashFixture f;
    // A folder of 40 entries and a file, with their records.
    for (int k = 0; k < 39; ++k)
        test::writeFile(f.trashFiles() + QStringLiteral("/project/src/f%1").arg(k), QByteArray(10, 'x'));
    QFile info(f.trashRoot() + QStringLiteral("/info/project.trashinfo"));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write("[Trash Info]\nPath=/home/u/project\nDeletionDate=2020-01-01T10:00:00\n");
    info.close();
    f.trashed(QStringLiteral("movie.mkv"), 1000, f.daysAgo(30), f.daysAgo(30));
    f.trashed(QStringLiteral("young.txt"), 5, f.daysAgo(1), f.daysAgo(1));

    TrashDownloadsManager m(f.services());
    ASSERT_TRUE(TrashFixture::scanned(m));
    EXPECT_EQ(TrashFixture::item(m, QStringLiteral("project"))->itemsCount, 40);
    EXPECT_EQ(TrashFixture::category(m, Type::trash)->itemCount(), 42);
    EXPECT_EQ(m.selectedItemCount(), 41);
    ASSERT_TRUE(TrashFixture::cleaned(m));

    for (const char* gone : {"/files/project", "/files/movie.mkv", "/info/project.trashinfo", "/info/movie.mkv.trashinfo"})
        EXPECT_FALSE(QFile::exists(f.trashRoot() + QLatin1String(gone))) << gone;
    EXPECT_TRUE(QFile::exists(f.trashFiles() + QStringLiteral("/young.txt")));
    EXPECT_TRUE(QFile::exists(f.trashRoot() + QStringLiteral("/info/young.txt.trashinfo")));
    EXPECT_EQ(names(m.allTrashItems()), QStringList{QStringLiteral("young.txt")});
    EXPECT_TRUE(m.lastCleanupFailures().isEmpty());

    ASSERT_EQ(f.reports.size(), 1);
    const CleanupReport& r = f.reports[0];
    EXPECT_EQ(r.toolName(), QStringLiteral("Trash & Downloads"));
    EXPECT_EQ(r.tool(), ZirezuvSidebarItem::trashDownloads);
    EXPECT_EQ(r.itemsRemoved(), 41) << "the folder of forty entries and the movie went";
    EXPECT_EQ(r.bytesFreed(), 390 + 1000);
    EXPECT_FALSE(r.detail());
    EXPECT_FALSE(r.estimatedBytes());
    EXPECT_EQ(r.itemResults().size(), 2);
    EXPECT_TRUE(r.playSound());
    EXPECT_TRUE(r.showSheet());
    EXPECT_TRUE(r.postSystemNotification());
    EXPECT_EQ(f.unlocked, (QList<AchievementID>{AchievementID::trash_zero}));

    const QString project = f.trashFiles() + QStringLiteral("/project");
    const QString movie = f.trashFiles() + QStringLiteral("/movie.mkv");
    // The log names the entries it took and counts what went as the report does.
    EXPECT_EQ(f.lines,
        (QStringList{
            QStringLiteral("[TrashDownloads] cleanup started: selected=2"),
            QStringLiteral("[TrashDownloads] removed: path=%1, bytes=1000").arg(movie),
            QStringLiteral("[TrashDownloads] removed: path=%1, bytes=390").arg(project),
            QStringLiteral("[TrashDownloads] cleanup finished: removed=41, failed=0, bytes=1390"),
        }));
}

TEST(TrashClean, FailuresStayListedWithTheirReasonAndOnlyRealRemovalsCount)
{
    TrashFixture f;
    const QString vanished = f.trashed(QStringLiteral("vanished.txt"), 300, f.daysAgo(30), f.daysAgo(30));
    const QString changed = f.trashed(QStringLiteral("changed.txt"), 200, f.daysAgo(30), f.daysAgo(30));
    const QString fine = f.trashed(QStringLiteral("fine.txt"), 100, f.daysAgo(30), f.daysAgo(30));
    const QString locked = f.trashFiles() + QStringLiteral("/locked");
    test::writeFile(locked + QStringLiteral("/inner/x"), QByteArray(50, 'x'));
    TrashFixture::setTimes(locked, f.daysAgo(30));
    test::writeFile(f.trashRoot() + QStringLiteral("/info/locked.trashinfo"),
        "[Trash Info]\nPath=/home/u/locked\nDeletionDate=" + f.daysAgo(30).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8() + "\n");

    TrashDownloadsManager m(f.services());
    ASSERT_TRUE(TrashFixture::scanned(m));
    EXPECT_EQ(m.allTrashItems().size(), 4);
    QFile::remove(vanished);
    TrashFixture::file(changed, 250, f.daysAgo(0)); // rewritten after the scan
    const bool enforced = ::geteuid() != 0;
    ::chmod(QFile::encodeName(locked + QStringLiteral("/inner")).constData(), 0500);
    ASSERT_TRUE(TrashFixture::cleaned(m));
    ::chmod(QFile::encodeName(locked + QStringLiteral("/inner")).constData(), 0700);

    EXPECT_FALSE(QFile::exists(fine));
    EXPECT_TRUE(QFile::exists(changed));
    QStringList expected = {vanished + QStringLiteral(": ") + QString::fromLatin1(kNoLongerExists),
        changed + QStringLiteral(": ") + QString::fromLatin1(kChangedSinceScan)};
    const QStringList failures = m.lastCleanupFailures();
    ASSERT_EQ(failures.size(), enforced ? 3 : 2);
    EXPECT_TRUE(failures.contains(expected[0]));
    EXPECT_TRUE(failures.contains(expected[1]));
    if (enforced) {
        EXPECT_EQ(failures.filter(locked + QStringLiteral(": ")).size(), 1);
    }
    // The failed entries stay listed and selected, each with its reason.
    const QStringList remaining = names(m.allTrashItems());
    for (const char* name : {"vanished.txt", "changed.txt"}) {
        const CacheItem* i = TrashFixture::item(m, QString::fromLatin1(name));
        ASSERT_TRUE(i) << name;
        EXPECT_TRUE(i->isSelected);
        EXPECT_FALSE(m.failureReason(i->id).isEmpty());
    }
    EXPECT_FALSE(remaining.contains(QStringLiteral("fine.txt")));

    ASSERT_EQ(f.reports.size(), 1);
    const CleanupReport& r = f.reports[0];
    // fine.txt, and as root the locked folder too, which holds two entries.
    EXPECT_EQ(r.itemsRemoved(), enforced ? 1 : 3);
    EXPECT_EQ(r.bytesFreed(), enforced ? 100 : 150);
    ASSERT_TRUE(r.detail());
    EXPECT_EQ(*r.detail(), failures.join(QLatin1Char('\n')));
    EXPECT_FALSE(r.detail()->endsWith(QLatin1Char('\n')));
    EXPECT_EQ(r.failedCount(), failures.size());
    EXPECT_TRUE(f.lines.contains(QStringLiteral("[TrashDownloads] Failed to remove: ") + expected[0]));
    EXPECT_TRUE(f.lines.contains(QStringLiteral("[TrashDownloads] cleanup finished: removed=%1, failed=%2, bytes=%3")
                                     .arg(r.itemsRemoved())
                                     .arg(failures.size())
                                     .arg(r.bytesFreed())));
}

TEST(TrashClean, TheReportFollowsTheArgumentAndTheSetting)
{
    struct Case {
        QVariant setting;
        bool report;
        bool posted;
    };
    const Case cases[] = {
        {QVariant(), true, true},
        {true, true, true},
        {false, true, false},
        {QStringLiteral("no"), true, true},
        {QVariant(), false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        TrashFixture f;
        f.defaults.setValue(sz::prefs::name(sz::prefs::showFinalReport_trash), c.setting);
        const QString path = f.trashed(QStringLiteral("a.txt"), 10, f.daysAgo(30), f.daysAgo(30));
        TrashDownloadsManager m(f.services());
        ASSERT_TRUE(TrashFixture::scanned(m));
        ASSERT_TRUE(TrashFixture::cleaned(m, {c.report, false}));
        EXPECT_FALSE(QFile::exists(path)) << n;
        EXPECT_EQ(f.reports.size(), c.posted ? 1 : 0) << n;
        if (c.posted) {
            EXPECT_FALSE(f.reports[0].showSheet());
        }
        EXPECT_EQ(f.unlocked.size(), 1) << n;
        ++n;
    }
}

TEST(TrashClean, NothingSelectedStillReportsNothing)
{
    TrashFixture f;
    f.trashed(QStringLiteral("young.txt"), 10, f.daysAgo(1), f.daysAgo(1));
    TrashDownloadsManager m(f.services());
    ASSERT_TRUE(TrashFixture::scanned(m));
    ASSERT_TRUE(TrashFixture::cleaned(m));
    ASSERT_EQ(f.reports.size(), 1);
    EXPECT_EQ(f.reports[0].itemsRemoved(), 0);
    EXPECT_EQ(f.reports[0].bytesFreed(), 0);
    EXPECT_FALSE(f.reports[0].detail());
    EXPECT_TRUE(f.unlocked.isEmpty());
    EXPECT_EQ(f.lines,
        (QStringList{QStringLiteral("[TrashDownloads] cleanup started: selected=0"),
            QStringLiteral("[TrashDownloads] cleanup finished: removed=0, failed=0, bytes=0")}));
}

TEST(TrashClean, TheOwnerCheckGatesTheScreensRemoval)
{
    using sz::test::FakeAuthenticator;
    struct Case {
        QVariant setting;
        FakeAuthenticator::Answer answer;
        bool removed;
    };
    const Case cases[] = {
        {QVariant(), FakeAuthenticator::Answer::No, true},
        {true, FakeAuthenticator::Answer::Yes, true},
        {true, FakeAuthenticator::Answer::No, false},
        {true, FakeAuthenticator::Answer::Unavailable, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        TrashFixture f;
        FakeAuthenticator auth(c.answer);
        f.defaults.setValue(QStringLiteral("requireTouchIDForCleanup"), c.setting);
        const QString path = f.trashed(QStringLiteral("a.txt"), 10, f.daysAgo(30), f.daysAgo(30));
        auto services = f.services();
        services.authenticator = &auth;
        TrashDownloadsManager m(services);
        ASSERT_TRUE(TrashFixture::scanned(m));
        bool ended = false;
        QObject::connect(&m, &TrashDownloadsManager::cleanFinished, [&] { ended = true; });
        m.removeSelected();
        TrashFixture::waitFor([&] { return ended; }, c.removed ? 5000 : 300);
        EXPECT_EQ(!QFile::exists(path), c.removed) << n;
        EXPECT_EQ(f.reports.size(), c.removed ? 1 : 0) << n;
        ++n;
    }
}

TEST_F(Listed, CategoryBytesCountEveryListedEntrySelectedOrNot)
{
    // Report.pdf is too recent to be preselected, yet selecting the whole Trash removes it too.
    qint64 downloads = 0;
    for (const auto& c : m->categories())
        if (c.type == Type::downloads)
            for (const auto& i : c.items)
                downloads += i.sizeBytes;
    QVariantMap bytes = m->categoryBytes();
    EXPECT_EQ(bytes.value(QStringLiteral("trash")).toLongLong(), 1200);
    EXPECT_EQ(bytes.value(QStringLiteral("downloads")).toLongLong(), downloads);
    EXPECT_LT(m->selectedBytes(), 1200 + downloads);
    // It follows the listed entries, as the selection of a category does.
    m->setSelectedType(QStringLiteral("archives"));
    bytes = m->categoryBytes();
    EXPECT_EQ(bytes.value(QStringLiteral("trash")).toLongLong(), 500);
}

// The one-click cleanup takes what the scan lets go, never the whole list: an entry put in the
// Trash two days ago stays, whatever the filters show, and its figure is what it selects.
TEST_F(Listed, TheCleanableChoiceKeepsWhatIsTooRecentAndIgnoresTheFilters)
{
    m->setSelectedType(QStringLiteral("archives")); // hides "notes" and the PDF
    m->deselectAll();
    m->selectCleanable(Type::trash, true);
    m->selectCleanable(Type::downloads, false);
    EXPECT_EQ(m->cleanableBytes(Type::trash), 900);
    QStringList selected;
    for (const CacheItem& i : m->allTrashItems())
        if (i.isSelected)
            selected << i.name;
    EXPECT_EQ(selected, (QStringList{QStringLiteral("Photos.ZIP"), QStringLiteral("notes")}));
    for (const CacheItem& i : m->allDownloadsItems())
        EXPECT_FALSE(i.isSelected) << i.name.toStdString();
    m->setSelectedType(QStringLiteral("all"));
    EXPECT_EQ(m->selectedBytes(), m->cleanableBytes(Type::trash));

    // Downloads are listed only past their minimum, so every listed one may go.
    qint64 downloads = 0;
    for (const CacheItem& i : m->allDownloadsItems())
        downloads += i.sizeBytes;
    ASSERT_GT(downloads, 0);
    m->selectCleanable(Type::downloads, true);
    EXPECT_EQ(m->cleanableBytes(Type::downloads), downloads);
    EXPECT_EQ(m->selectedBytes(), 900 + downloads);
    m->selectCleanable(Type::trash, false);
    EXPECT_EQ(m->selectedBytes(), downloads);
}

// Seen: the Trash's card ticked and Remove Selected took two files put in the Trash a minute
// before, for good, while the setting says newer files are not removed. A card's tick leaves an
// entry younger than the minimum, the list marks it, and it goes only when ticked by itself; a
// new scan lists it unselected again.
TEST_F(Listed, AnEntryYoungerThanTheMinimumGoesOnlyWhenTickedByItself)
{
    test::ScopedDefaults standard; // the rows' texts in English
    const QString report = f.trashFiles() + QStringLiteral("/Report.pdf");
    const QString trashCard = m->categories()[0].id.toString(QUuid::WithoutBraces);
    m->deselectAll();
    m->setCategorySelected(trashCard, true);
    EXPECT_FALSE(TrashFixture::item(*m, QStringLiteral("Report.pdf"))->isSelected);
    EXPECT_TRUE(TrashFixture::item(*m, QStringLiteral("notes"))->isSelected);
    EXPECT_EQ(m->belowMinimumAge(), QSet<QUuid>{TrashFixture::item(*m, QStringLiteral("Report.pdf"))->id});

    // The card counts as all selected without it (so its next tick clears it), and its row says why.
    m->toggleExpanded(trashCard);
    auto* rows = qobject_cast<QAbstractItemModel*>(m->rows());
    ASSERT_EQ(rows->rowCount(), 5); // the Trash's card and its three entries, the Downloads card
    EXPECT_TRUE(rows->data(rows->index(0, 0), TrashRowsModel::AllSelectedRole).toBool());
    for (int row = 1; row <= 3; ++row) {
        const bool young = rows->data(rows->index(row, 0), TrashRowsModel::NameRole).toString() == QLatin1String("Report.pdf");
        EXPECT_EQ(rows->data(rows->index(row, 0), TrashRowsModel::BelowMinimumAgeRole).toBool(), young);
        EXPECT_EQ(rows->data(rows->index(row, 0), TrashRowsModel::BelowMinimumAgeTextRole).toString(),
            young ? QStringLiteral("In the Trash for less than 7 days: removed only when you tick it yourself") : QString());
    }

    ASSERT_TRUE(TrashFixture::cleaned(*m));
    EXPECT_TRUE(QFile::exists(report));
    EXPECT_TRUE(QFile::exists(f.trashRoot() + QStringLiteral("/info/Report.pdf.trashinfo")));
    EXPECT_FALSE(QFile::exists(f.trashFiles() + QStringLiteral("/notes")));

    // The one-click choice leaves it too; a new scan lists it unselected and marked.
    m->toggleSelection(TrashFixture::id(TrashFixture::item(*m, QStringLiteral("Report.pdf"))));
    m->selectCleanable(Type::trash, true);
    EXPECT_FALSE(TrashFixture::item(*m, QStringLiteral("Report.pdf"))->isSelected);
    m->toggleSelection(TrashFixture::id(TrashFixture::item(*m, QStringLiteral("Report.pdf"))));
    ASSERT_TRUE(TrashFixture::scanned(*m));
    EXPECT_FALSE(TrashFixture::item(*m, QStringLiteral("Report.pdf"))->isSelected);
    EXPECT_EQ(m->belowMinimumAge().size(), 1);

    // Its own tick lets it go.
    m->toggleSelection(TrashFixture::id(TrashFixture::item(*m, QStringLiteral("Report.pdf"))));
    ASSERT_TRUE(TrashFixture::cleaned(*m));
    EXPECT_FALSE(QFile::exists(report));
    EXPECT_FALSE(QFile::exists(f.trashRoot() + QStringLiteral("/info/Report.pdf.trashinfo")));
}

// Seen: the Trash's card ticked while it held only entries put there a day ago, and nothing was
// selected without a word. The tick says why, and the next change of the selection drops it.
TEST(TrashDownloadsManager, ACardTickThatTakesNothingBecauseEveryEntryIsTooYoungSaysWhy)
{
    test::ScopedDefaults standard; // the note in English
    TrashFixture f;
    f.trashed(QStringLiteral("fresh.txt"), 300, f.daysAgo(1), f.daysAgo(1));
    f.trashed(QStringLiteral("fresh-2.bin"), 200, f.daysAgo(2), f.daysAgo(2));
    f.downloaded(QStringLiteral("setup.dmg"), 200, f.daysAgo(50));
    auto m = std::make_unique<TrashDownloadsManager>(f.services());
    ASSERT_TRUE(TrashFixture::scanned(*m));
    ASSERT_EQ(m->categories().size(), 2);
    const QString trashCard = m->categories()[0].id.toString(QUuid::WithoutBraces);
    const QString downloadsCard = m->categories()[1].id.toString(QUuid::WithoutBraces);
    const QString why = QStringLiteral(
        "Nothing selected: every entry in the Trash is younger than the minimum age. Tick an entry on its own to remove it.");

    EXPECT_TRUE(m->selectionNote().isEmpty());
    m->setCategorySelected(trashCard, true);
    EXPECT_EQ(m->selectedItemCount(), 0);
    EXPECT_EQ(m->selectionNote(), why);

    // A card tick that takes something, a card cleared and an entry's own tick say nothing.
    m->setCategorySelected(downloadsCard, true);
    EXPECT_EQ(m->selectedItemCount(), 1);
    EXPECT_TRUE(m->selectionNote().isEmpty());
    m->setCategorySelected(trashCard, true);
    EXPECT_EQ(m->selectionNote(), why);
    m->setCategorySelected(trashCard, false);
    EXPECT_TRUE(m->selectionNote().isEmpty());
    m->setCategorySelected(trashCard, true);
    m->toggleSelection(TrashFixture::id(TrashFixture::item(*m, QStringLiteral("fresh.txt"))));
    EXPECT_TRUE(m->selectionNote().isEmpty());
    EXPECT_EQ(m->selectedItemCount(), 2);
}

// ---- What other tools removed ----

const CacheItem* listedIn(const QList<CacheItem>& items, const QString& name)
{
    for (const CacheItem& i : items)
        if (i.name == name)
            return &i;
    return nullptr;
}

// Seen: Old Files moved a download to the Trash, and this tool still listed it in Downloads and
// not in the Trash.
TEST(TrashRemovals, WhatAnotherToolMovedToTheTrashLeavesDownloadsAndArrivesInTheTrash)
{
    TrashFixture f;
    const QString report = f.downloaded(QStringLiteral("report.pdf"), 300, f.daysAgo(30));
    f.downloaded(QStringLiteral("keep.zip"), 200, f.daysAgo(30));
    f.trashed(QStringLiteral("old.txt"), 100, f.daysAgo(20), f.daysAgo(20));
    TrashDownloadsManager m(f.services());
    ASSERT_TRUE(TrashFixture::scanned(m));
    // The user's own choices, which a quiet listing keeps.
    m.toggleSelection(TrashFixture::id(TrashFixture::item(m, QStringLiteral("old.txt"))));
    m.toggleSelection(TrashFixture::id(TrashFixture::item(m, QStringLiteral("keep.zip"))));
    const QUuid oldId = TrashFixture::item(m, QStringLiteral("old.txt"))->id;

    // Another tool moves the download to the Trash, as the freedesktop Trash keeps it.
    ASSERT_TRUE(QFile::rename(report, f.trashFiles() + QStringLiteral("/report.pdf")));
    QFile info(f.trashRoot() + QStringLiteral("/info/report.pdf.trashinfo"));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write("[Trash Info]\nPath=" + QFile::encodeName(report)
        + "\nDeletionDate=" + f.now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8() + "\n");
    info.close();
    RemovedPaths moved;
    moved.add(report);
    moved.movedToTrash = true;
    m.forgetRemoved(moved);

    // It leaves Downloads at once; the Trash is listed again without a scan.
    EXPECT_EQ(listedIn(m.allDownloadsItems(), QStringLiteral("report.pdf")), nullptr);
    EXPECT_FALSE(m.isScanning());
    ASSERT_TRUE(TrashFixture::waitFor([&] { return !m.isRefreshing(); }));
    const CacheItem* arrived = listedIn(m.allTrashItems(), QStringLiteral("report.pdf"));
    ASSERT_NE(arrived, nullptr) << "what went to the Trash is not listed there";
    EXPECT_EQ(arrived->sizeBytes, 300);
    EXPECT_FALSE(arrived->isSelected) << "a fresh Trash entry was selected";
    EXPECT_EQ(m.cleanableBytes(Type::trash), 100) << "a fresh Trash entry counts as cleanable";
    const CacheItem* old = listedIn(m.allTrashItems(), QStringLiteral("old.txt"));
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->id, oldId);
    EXPECT_FALSE(old->isSelected) << "the user's choice was reset by the listing";
    ASSERT_NE(listedIn(m.allDownloadsItems(), QStringLiteral("keep.zip")), nullptr);
    EXPECT_TRUE(listedIn(m.allDownloadsItems(), QStringLiteral("keep.zip"))->isSelected);
    EXPECT_EQ(m.totalBytes(), 600);
    // The shown list follows the whole one.
    EXPECT_NE(TrashFixture::item(m, QStringLiteral("report.pdf")), nullptr);
    EXPECT_EQ(TrashFixture::category(m, Type::downloads)->items.size(), 1);
}

// A removal told while the scan pauses or walks leaves that scan's result; a later scan stands.
// A folder that held a removed entry is measured again.
TEST(TrashRemovals, AScanUnderWayLeavesOutWhatWentAndAFolderThatHeldItIsMeasuredAgain)
{
    TrashFixture f;
    const QString a = f.downloaded(QStringLiteral("a.zip"), 100, f.daysAgo(30));
    f.downloaded(QStringLiteral("b.zip"), 200, f.daysAgo(30));
    TrashFixture::file(f.downloads() + QStringLiteral("/album/x.jpg"), 30, f.daysAgo(30));
    const QString y = TrashFixture::file(f.downloads() + QStringLiteral("/album/y.jpg"), 20, f.daysAgo(30));
    TrashFixture::setTimes(f.downloads() + QStringLiteral("/album"), f.daysAgo(30));
    TrashDownloadsManager m(f.services());
    bool done = false;
    m.scan([&] { done = true; });
    RemovedPaths gone;
    gone.add(a); // still on disk: the walk may see it, as one that ran before the removal did
    m.forgetRemoved(gone);
    ASSERT_TRUE(TrashFixture::waitFor([&] { return done; }));
    EXPECT_EQ(listedIn(m.allDownloadsItems(), QStringLiteral("a.zip")), nullptr) << "the scan under way brought back what went";
    ASSERT_NE(listedIn(m.allDownloadsItems(), QStringLiteral("b.zip")), nullptr);
    ASSERT_TRUE(TrashFixture::scanned(m));
    EXPECT_NE(listedIn(m.allDownloadsItems(), QStringLiteral("a.zip")), nullptr) << "a later scan was cut by an older removal";

    ASSERT_EQ(listedIn(m.allDownloadsItems(), QStringLiteral("album"))->sizeBytes, 50);
    ASSERT_TRUE(QFile::remove(y));
    // The folder keeps its age (a removal inside it would make it new to the age rule).
    TrashFixture::setTimes(f.downloads() + QStringLiteral("/album"), f.daysAgo(30));
    RemovedPaths inside;
    inside.add(y);
    m.forgetRemoved(inside);
    ASSERT_TRUE(TrashFixture::waitFor([&] { return !m.isRefreshing(); }));
    ASSERT_NE(listedIn(m.allDownloadsItems(), QStringLiteral("album")), nullptr);
    EXPECT_EQ(listedIn(m.allDownloadsItems(), QStringLiteral("album"))->sizeBytes, 30);
}

// The clean-up names what it removed as the file system spells it: a name that is not UTF-8
// reaches the other tools exactly, with its Trash record.
TEST(TrashRemovals, ACleanUpReportsTheEntriesItRemovedByTheirOwnBytes)
{
    TrashFixture f;
    const QByteArray files = QFile::encodeName(f.trashFiles());
    const QByteArray raw = "caf\xe9.txt";
    {
        const int fd = ::open((files + '/' + raw).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "0123456789", 10), 10);
        ::close(fd);
        // Its record, under the same bytes.
        const QByteArray record = "[Trash Info]\nPath=/home/u/caf%E9.txt\nDeletionDate="
            + f.daysAgo(30).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8() + "\n";
        const int info = ::open(
            (QFile::encodeName(f.trashRoot()) + "/info/" + raw + ".trashinfo").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(info, 0);
        ASSERT_EQ(::write(info, record.constData(), size_t(record.size())), record.size());
        ::close(info);
        const QDateTime at = f.daysAgo(30);
        const qint64 ms = at.toMSecsSinceEpoch();
        const timespec times[2] = {{ms / 1000, 0}, {ms / 1000, 0}};
        ::utimensat(AT_FDCWD, (files + '/' + raw).constData(), times, AT_SYMLINK_NOFOLLOW);
    }
    TrashDownloadsManager m(f.services());
    ASSERT_TRUE(TrashFixture::scanned(m));
    ASSERT_EQ(m.allTrashItems().size(), 1);
    ASSERT_TRUE(m.allTrashItems()[0].isSelected);
    QList<RemovedPaths> told;
    QObject::connect(&m, &TrashDownloadsManager::pathsRemoved, [&](const RemovedPaths& r) { told << r; });
    ASSERT_TRUE(TrashFixture::cleaned(m));
    struct stat st {};
    const bool left = ::lstat((files + '/' + raw).constData(), &st) == 0;
    if (left)
        ::unlink((files + '/' + raw).constData());
    ASSERT_FALSE(left) << "the entry was not removed";
    ASSERT_EQ(told.size(), 1);
    ASSERT_EQ(told[0].paths.size(), 2);
    EXPECT_EQ(told[0].paths[0].path, files + '/' + raw);
    EXPECT_EQ(told[0].paths[1].path, QFile::encodeName(f.trashRoot()) + "/info/" + raw + ".trashinfo");
    EXPECT_FALSE(told[0].movedToTrash);
}

} // namespace
