// A scan that could not read tells it, in the assembled program: with the program's descriptors
// all taken, Trash & Downloads said "All Clean" for a Trash of 50 old entries. Its card now names
// a place of the Trash it could not read and gives no verdict for it, and Home's Cleanup card says
// the same.
#include "Expect.h"
#include "Program.h"

#include "app/ToolManagers.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "core/ToolScanQueueManager.h"
#include "dashboard/DashboardScreenState.h"
#include "net/VelkoraAPIService.h"
#include "support/QuickItems.h"
#include "tools/trash/TrashDownloadsManager.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <vector>

#include <sys/resource.h>
#include <unistd.h>

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;

namespace {

// Takes every descriptor the process may still open, as a busy program at its limit of open files
// has them; gives them back when it goes.
class ExhaustedDescriptors {
public:
    explicit ExhaustedDescriptors(rlim_t limit)
    {
        ::getrlimit(RLIMIT_NOFILE, &m_old);
        rlimit tight = m_old;
        tight.rlim_cur = std::min(limit, m_old.rlim_cur);
        m_limited = ::setrlimit(RLIMIT_NOFILE, &tight) == 0;
        for (int fd; m_limited && (fd = ::dup(0)) >= 0;)
            m_taken.push_back(fd);
    }
    ~ExhaustedDescriptors()
    {
        for (int fd : m_taken)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &m_old);
    }
    bool exhausted() const { return m_limited && !m_taken.empty(); }

private:
    rlimit m_old{};
    bool m_limited = false;
    std::vector<int> m_taken;
};

// Starts every thread the pool may have and keeps them.
void keepEveryThreadStarted(QThreadPool& pool)
{
    pool.setExpiryTimeout(-1);
    const int n = pool.maxThreadCount();
    auto started = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < n; ++i)
        pool.start([started, n] {
            ++*started;
            while (started->load() < n)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    // Not waitForDone(), which lets the threads go.
    waitFor([&] { return started->load() == n && pool.activeThreadCount() == 0; });
}

// The texts of the Trash card on screen: its subtitle and its line about what it could not read.
struct TrashCard {
    QString subtitle;
    QString unread;
    bool unreadShown = false;
};
std::optional<TrashCard> trashCard(QQuickItem* screen)
{
    QQuickItem* list = sz::test::findItem(screen, QStringLiteral("resultsList"));
    for (QQuickItem* row : sz::test::visualDescendants(list)) {
        // A row of the list: the delegate that holds the card's fields.
        if (!row->property("isCategory").toBool() || row->property("type").toString() != QLatin1String("trash"))
            continue;
        QQuickItem* subtitle = sz::test::findItem(row, QStringLiteral("categorySubtitle"));
        QQuickItem* line = sz::test::findItem(row, QStringLiteral("categoryUnreadLine"));
        QQuickItem* unread = sz::test::findItem(row, QStringLiteral("categoryUnreadText"));
        if (!subtitle || !line || !unread)
            continue;
        return TrashCard{subtitle->isVisible() ? subtitle->property("text").toString() : QString(), unread->property("text").toString(),
            line->isVisible()};
    }
    return std::nullopt;
}

TEST(UnreadPlaces, ATrashScanThatCannotOpenItsFoldersShowsNoAllClean)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_trashdownloads"), true); });
    for (int i = 0; i < 50; ++i)
        p.fixture().addTrashEntry(
            QStringLiteral("old-%1.txt").arg(i), pseudoRandom(20 * 1024, quint32(100 + i)), QDateTime::currentDateTime().addDays(-60));
    QQuickItem* screen = p.routeTo(Item::trashDownloads);
    ASSERT_NE(screen, nullptr);
    trash::TrashDownloadsManager* tool = p.tools().trashDownloadsManager();
    ToolScanQueueManager& queue = p.window().toolScanQueue();
    ASSERT_TRUE(waitFor([&] { return tool->hasScanned() && !tool->isScanning() && !queue.activeItem() && queue.queue().isEmpty(); }))
        << "the Trash was not scanned";
    ASSERT_GE(tool->allTrashItems().size(), 50);

    // A thread started while no descriptor is left dies in GLib (its event dispatcher needs a
    // pipe): the threads of the shared pool and of the service's are all started first and kept,
    // so the work of the scan, and whatever else runs meanwhile, takes one that is there.
    for (QThreadPool* pool : {QThreadPool::globalInstance(), &VelkoraAPIService::executor(), &VelkoraAPIService::orderedExecutor()})
        keepEveryThreadStarted(*pool);

    // The scan again, with every descriptor taken.
    {
        ExhaustedDescriptors taken(1024);
        ASSERT_TRUE(taken.exhausted()) << "the descriptors could not be taken";
        tool->startQueuedScan(&queue);
        ASSERT_TRUE(waitFor([&] { return tool->isScanning(); }));
        ASSERT_TRUE(waitFor([&] { return tool->hasScanned() && !tool->isScanning(); })) << "the scan did not end";
    }
    // With the table taken, which open fails first (the Trash's folder, or an entry inside it
    // such as a folder of photos) depends on what else the process does meanwhile: any place of
    // the Trash may be the one named, each with the system's reason.
    const QString trash = p.fixture().path(QStringLiteral(".local/share/Trash"));
    const QString reason = QStringLiteral(": ") + qt_error_string(EMFILE);
    const QStringList failures = tool->scanAccessFailures();
    ASSERT_FALSE(failures.isEmpty()) << "the scan says it read everything";
    QStringList trashPlaces;
    for (const QString& f : failures)
        if (f.startsWith(trash + QLatin1Char('/')))
            trashPlaces << f;
    ASSERT_FALSE(trashPlaces.isEmpty()) << "no place of the Trash is named: " << failures.join(QLatin1Char('\n')).toStdString();
    for (const QString& f : std::as_const(trashPlaces))
        EXPECT_TRUE(f.endsWith(reason)) << f.toStdString();
    const auto namesOne = [&](const QString& text) {
        return std::any_of(trashPlaces.cbegin(), trashPlaces.cend(), [&](const QString& f) { return text.contains(f); });
    };

    // The card names such a place and gives no verdict; the screen is not the all-clean one.
    QQuickItem* allClean = sz::test::findItem(screen, QStringLiteral("allCleanView"));
    ASSERT_NE(allClean, nullptr);
    std::optional<TrashCard> card;
    ASSERT_TRUE(waitFor([&] { return (card = trashCard(screen)) && card->unreadShown; })) << "the Trash card says nothing it could not read";
    EXPECT_FALSE(allClean->isVisible());
    EXPECT_NE(card->subtitle, localized("clean_badge_all_clean"));
    EXPECT_TRUE(namesOne(card->unread)) << card->unread.toStdString();

    // Its sidebar row warns instead of saying "All Clean" (the rows follow the tools a moment later).
    const auto trashRow = [&]() -> std::optional<window::SidebarRow> {
        for (const window::SidebarSection& section : p.window().sidebar())
            for (const window::SidebarRow& row : section.rows)
                if (row.item == Item::trashDownloads)
                    return row;
        return std::nullopt;
    };
    EXPECT_TRUE(waitFor([&] { return trashRow() && trashRow()->statusIcon.has_value(); })) << "the sidebar row does not warn";
    EXPECT_NE(trashRow().value_or(window::SidebarRow{}).badgeString.value_or(QString()), localized("clean_badge_all_clean"));

    // Home's Cleanup card, which counts the Trash, says it too.
    ASSERT_NE(p.routeTo(Item::home), nullptr);
    const auto cleanupSubtitle = [&]() -> std::optional<QString> {
        for (const QVariant& c : p.tools().dashboardState()->summaryCards())
            if (c.toMap().value(QStringLiteral("key")).toString() == QLatin1String("cleanup"))
                return c.toMap().value(QStringLiteral("subtitle")).toString();
        return std::nullopt;
    };
    EXPECT_TRUE(waitFor([&] { return namesOne(cleanupSubtitle().value_or(QString())); }))
        << "Home's Cleanup card reads: " << cleanupSubtitle().value_or(QStringLiteral("(no card)")).toStdString();
    EXPECT_FALSE(tool->scanAccessFailures().isEmpty()) << "the Trash was read again meanwhile";
}

} // namespace
