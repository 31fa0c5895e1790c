// The services screens in a session whose service manager does not answer (no session bus, as in
// a session started without systemd), over the real systemctl: the user's units are listed as
// their files say and marked as not checked, the screen names the manager that did not answer, a
// switch that cannot work leaves the user's unit folder as it was and says so in the language
// shown, the row keeps showing what is on disk, and the notice stays on the screen of its row.
#include "Program.h"

#include "app/Application.h"
#include "app/LanguageMenu.h"
#include "app/SorvanaZirezuvApp.h"
#include "app/ToolManagers.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"
#include "support/QuickItems.h"
#include "tools/services/BackgroundServicesManager.h"
#include "window/ZirezuvWindowState.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;

namespace absent_manager {

// Every entry below the user's unit folder with what a link points at: the folder as it is on disk.
QStringList unitFolderListing(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        out << info.filePath().mid(folder.size()) + (info.isSymLink() ? QStringLiteral(" -> ") + info.symLinkTarget() : QString());
    }
    out.sort();
    return out;
}

const services::BackgroundServiceModel* unit(services::BackgroundServicesManager* m, const QString& name)
{
    for (const auto& s : m->services())
        if (s.unitName == name)
            return &s;
    return nullptr;
}

// A shown item of the row of `id` on the screen.
QQuickItem* inRow(QQuickItem* screen, const QString& id, const QString& objectName)
{
    for (QQuickItem* row : sz::test::visualDescendants(screen))
        if (row->property("rowId").toString() == id)
            if (QQuickItem* i = sz::test::findItem(row, objectName); i && i->isVisible() && i->width() > 0)
                return i;
    return nullptr;
}

// The text of a shown item of the screen, empty while none shows.
QString shownText(QQuickItem* screen, const QString& objectName)
{
    QQuickItem* i = sz::test::findItem(screen, objectName);
    return i && i->isVisible() && i->parentItem() && i->parentItem()->isVisible() ? i->property("text").toString() : QString();
}

// A click on the item as a user gives it: scrolled into view first, since a row of a long list
// may lie below the window's edge (where a click goes nowhere).
void click(Program& p, QQuickItem* item)
{
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (!up->inherits("QQuickFlickable"))
            continue;
        const qreal top = item->mapToItem(up, QPointF(0, 0)).y();
        if (top < 0 || top + item->height() > up->height()) {
            const qreal contentY = up->property("contentY").toReal() + top - up->height() / 2;
            const qreal most = std::max<qreal>(0, up->property("contentHeight").toReal() - up->height());
            up->setProperty("contentY", std::clamp<qreal>(contentY, 0, most));
        }
        break;
    }
    QTest::mouseClick(p.quickWindow(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

} // namespace absent_manager

using namespace absent_manager;

TEST(ServiceManagerAbsent, AFailingTimerSwitchLeavesNoFileSaysSoAndTheRowShowsWhatIsOnDisk)
{
    // No session bus and an empty runtime folder: no service manager of the session can be reached.
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/sorvana-e2e-bus");
    Program p([](Defaults& d) {
        d.setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
        d.setBool(QStringLiteral("skipIntro_scheduledtasks"), true);
        d.setBool(QStringLiteral("skipIntro_loginitems"), true);
    });
    // A service of the user's that starts with the session once enabled, and enabled (its link
    // is there, as "systemctl --user enable" writes it).
    p.fixture().addFile(QStringLiteral(".config/systemd/user/notes-sync.service"),
        "[Unit]\nDescription=Notebook sync\n\n[Service]\nExecStart=/bin/true\n\n[Install]\nWantedBy=default.target\n");
    const QString units = p.fixture().path(QStringLiteral(".config/systemd/user"));
    QDir().mkpath(units + QStringLiteral("/default.target.wants"));
    ASSERT_TRUE(
        QFile::link(units + QStringLiteral("/notes-sync.service"), units + QStringLiteral("/default.target.wants/notes-sync.service")));

    QQuickItem* screen = p.routeTo(Item::scheduledTasks);
    auto* m = p.tools().madeBgServices();
    ASSERT_TRUE(waitFor([&] { return m && m->hasScanned() && !m->isLoading() && !m->isScanRunning(); }));
    ASSERT_TRUE(m->userManagerUnreachable()) << "a service manager of the session answered: the case needs none";
    EXPECT_EQ(shownText(screen, QStringLiteral("userManagerText")), localized("background_user_manager_unchecked"));

    // The timer is listed as its files say: not checked, off (no link of its own).
    const auto* timer = unit(m, QStringLiteral("notes-backup.service"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->stateUnchecked);
    EXPECT_FALSE(timer->isLoaded);
    const QString id = timer->id.toString();
    QQuickItem* toggle = nullptr;
    ASSERT_TRUE(waitFor([&] { return (toggle = inRow(screen, id, QStringLiteral("rowSwitch"))) != nullptr; }));
    EXPECT_FALSE(toggle->property("checked").toBool());

    // The switch: it cannot work, nothing on disk changes, and the notice says so.
    const QStringList before = unitFolderListing(units);
    click(p, toggle);
    const QString expected = sz::format(localized("background_switch_failed_no_user_manager_format"), QStringLiteral("Notes-backup"));
    ASSERT_TRUE(waitFor([&] { return shownText(screen, QStringLiteral("switchNoticeText")) == expected; }))
        << shownText(screen, QStringLiteral("switchNoticeText")).toStdString();
    EXPECT_EQ(unitFolderListing(units), before) << "the failed switch changed the user's unit folder";
    EXPECT_FALSE(QFileInfo(units + QStringLiteral("/timers.target.wants/notes-backup.timer")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(units + QStringLiteral("/timers.target.wants")));
    ASSERT_TRUE(waitFor([&] { return (toggle = inRow(screen, id, QStringLiteral("rowSwitch"))) != nullptr; }));
    EXPECT_FALSE(toggle->property("checked").toBool()) << "the row shows what is on disk";
    EXPECT_FALSE(unit(m, QStringLiteral("notes-backup.service"))->isLoaded);

    // A language switch words the notice again; Login Items does not show it.
    selectLanguage(p, QStringLiteral("de"));
    screen = p.screen();
    const QString german = sz::format(
        localized("background_switch_failed_no_user_manager_format", AppLanguage::German), QStringLiteral("Notes-backup"));
    ASSERT_TRUE(waitFor([&] { return (screen = p.screen()) && shownText(screen, QStringLiteral("switchNoticeText")) == german; }))
        << shownText(screen, QStringLiteral("switchNoticeText")).toStdString();

    screen = p.routeTo(Item::loginItems);
    ASSERT_TRUE(waitFor([&] { return screen && !shownText(screen, QStringLiteral("userManagerText")).isEmpty(); }));
    EXPECT_TRUE(shownText(screen, QStringLiteral("switchNoticeText")).isEmpty()) << "the timer's notice shows on Login Items";
    // The user's enabled service is a login item, on as its link says, not checked.
    const auto* sync = unit(m, QStringLiteral("notes-sync.service"));
    ASSERT_NE(sync, nullptr) << "the user's own service is not listed";
    EXPECT_EQ(sync->type, services::ServiceType::loginItem);
    EXPECT_TRUE(sync->isLoaded);
    EXPECT_TRUE(sync->stateUnchecked);
    QQuickItem* status = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QQuickItem* i : sz::test::visualDescendants(screen))
            if (i->property("rowId").toString() == sync->id.toString())
                for (QQuickItem* t : sz::test::visualDescendants(i))
                    if (t->property("text").toString() == localized("background_status_unchecked", AppLanguage::German))
                        status = t;
        return status != nullptr;
    })) << "the row does not say it was not checked";

    // Switching it off cannot work either: its link stays where it was. The list read again
    // after the failed switch replaces its rows: the switch is looked for once that is done.
    ASSERT_TRUE(waitFor([&] { return !m->isLoading(); }));
    QQuickItem* syncToggle = nullptr;
    ASSERT_TRUE(waitFor([&] { return (syncToggle = inRow(screen, sync->id.toString(), QStringLiteral("rowSwitch"))) != nullptr; }));
    EXPECT_TRUE(syncToggle->property("checked").toBool());
    const QStringList withLink = unitFolderListing(units);
    click(p, syncToggle);
    ASSERT_TRUE(waitFor([&] { return shownText(screen, QStringLiteral("switchNoticeText")).contains(QStringLiteral("Notes-sync")); }));
    EXPECT_EQ(unitFolderListing(units), withLink);
    EXPECT_TRUE(unit(m, QStringLiteral("notes-sync.service"))->isLoaded);
}

class UnlinkedUserService : public ::testing::TestWithParam<bool> {};

// The user's own service that "systemctl --user enable" would hook into a target, never enabled
// (no link of it anywhere), in a session without a service manager: Login Items lists it, off
// as its files say and marked as not checked, in the Safe and in the Complete Analysis.
TEST_P(UnlinkedUserService, IsALoginItemThatIsOffAndNotChecked)
{
    const bool complete = GetParam();
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/sorvana-e2e-bus");
    Program p([complete](Defaults& d) {
        d.setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
        d.setBool(QStringLiteral("skipIntro_loginitems"), true);
        d.setBool(QStringLiteral("backgroundStartCompleteMode"), complete);
    });
    p.fixture().addFile(QStringLiteral(".config/systemd/user/my-backup.service"),
        "[Unit]\nDescription=My backup\n\n[Service]\nExecStart=/bin/true\n\n[Install]\nWantedBy=default.target\n");
    const QString units = p.fixture().path(QStringLiteral(".config/systemd/user"));
    ASSERT_FALSE(QFileInfo::exists(units + QStringLiteral("/default.target.wants")));

    QQuickItem* screen = p.routeTo(Item::loginItems);
    auto* m = p.tools().madeBgServices();
    ASSERT_TRUE(waitFor([&] { return m && m->hasScanned() && !m->isLoading() && !m->isScanRunning(); }));
    ASSERT_TRUE(m->userManagerUnreachable()) << "a service manager of the session answered: the case needs none";
    EXPECT_EQ(m->lastScanIncludedModernLoginItems(), complete);
    ASSERT_TRUE(waitFor([&] { return !shownText(screen, QStringLiteral("userManagerText")).isEmpty(); }))
        << "Login Items does not say the user's units were not checked";

    const auto* backup = unit(m, QStringLiteral("my-backup.service"));
    ASSERT_NE(backup, nullptr) << "the user's own service is not listed";
    EXPECT_EQ(backup->type, services::ServiceType::loginItem);
    EXPECT_FALSE(backup->isLoaded) << "no link enables it";
    EXPECT_TRUE(backup->stateUnchecked);
    // Its row is on the screen, switched off, and says it was not checked.
    const QString id = backup->id.toString();
    QQuickItem* toggle = nullptr;
    ASSERT_TRUE(waitFor([&] { return (toggle = inRow(screen, id, QStringLiteral("rowSwitch"))) != nullptr; }))
        << "Login Items shows no row of the user's service";
    EXPECT_FALSE(toggle->property("checked").toBool());
    QQuickItem* status = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QQuickItem* row : sz::test::visualDescendants(screen))
            if (row->property("rowId").toString() == id)
                for (QQuickItem* t : sz::test::visualDescendants(row))
                    if (t->isVisible() && t->property("text").toString() == localized("background_status_unchecked"))
                        status = t;
        return status != nullptr;
    })) << "the row does not say it was not checked";
}

INSTANTIATE_TEST_SUITE_P(ServiceManagerAbsent, UnlinkedUserService, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "CompleteAnalysis" : "SafeAnalysis"); });

// Fault: Login Items listed none of the user's own units (a backup service that its [Install]
// section would start with the session, no link enabling it, and its timer, beside six autostart
// entries), with no "Not checked" and no banner, while Scheduled Tasks listed the backup under its
// banner: a service with a timer was only the timer's task. It is both: Login Items lists the
// service with its own switch, Scheduled Tasks its timer. The road the user took: Home's scan
// first, then Login Items, Complete Analysis, "Show Active Only" off.
TEST(ServiceManagerAbsent, LoginItemsListsTheUnlinkedUnitAfterHomesScanAsAfterItsOwn)
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/sorvana-e2e-bus");
    Program p([](Defaults& d) {
        d.setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
        d.setString(QStringLiteral("automaticScanDepth"), QStringLiteral("safe"));
    });
    p.fixture().addFile(QStringLiteral(".config/systemd/user/my-backup.service"),
        "[Unit]\nDescription=My backup\n\n[Service]\nExecStart=/bin/true\n\n[Install]\nWantedBy=default.target\n");
    p.fixture().addFile(QStringLiteral(".config/systemd/user/my-backup.timer"),
        "[Unit]\nDescription=Nightly backup\n\n[Timer]\nOnCalendar=daily\n\n[Install]\nWantedBy=timers.target\n");
    for (int i = 1; i <= 6; ++i)
        p.fixture().addFile(QStringLiteral(".config/autostart/helper-%1.desktop").arg(i),
            QStringLiteral("[Desktop Entry]\nType=Application\nName=Helper %1\nExec=/bin/true\n").arg(i).toUtf8());
    ASSERT_FALSE(QFileInfo::exists(p.fixture().path(QStringLiteral(".config/systemd/user/default.target.wants"))));

    // Home's Automatic Scan first.
    p.window().requestGlobalScan();
    ASSERT_TRUE(waitFor([&] { return p.window().isGlobalScanComplete() && !p.window().isGlobalScanning(); }));
    auto* m = p.tools().madeBgServices();
    ASSERT_NE(m, nullptr) << "Home's scan did not read the services";
    ASSERT_TRUE(waitFor([&] { return m->hasScanned() && !m->isLoading() && !m->isScanRunning(); }));
    ASSERT_TRUE(m->userManagerUnreachable()) << "a service manager of the session answered: the case needs none";

    // Then Login Items, its Complete Analysis, and "Show Active Only" off.
    QQuickItem* screen = p.routeTo(Item::loginItems);
    ASSERT_NE(screen, nullptr);
    QQuickItem* complete = nullptr;
    ASSERT_TRUE(waitFor([&] { return (complete = sz::test::findItem(screen, QStringLiteral("modeCard_complete"))) && complete->isVisible(); }))
        << "Login Items shows no Complete Analysis";
    click(p, complete);
    ASSERT_TRUE(waitFor([&] { return m->lastScanIncludedModernLoginItems() && m->hasScanned() && !m->isLoading() && !m->isScanRunning(); }));
    p.defaults().setBool(QStringLiteral("backgroundShowActiveOnly"), false);

    const services::BackgroundServiceModel* backup = nullptr;
    const services::BackgroundServiceModel* task = nullptr;
    for (const auto& s : m->services())
        if (s.unitName == QLatin1String("my-backup.service"))
            (s.type == services::ServiceType::scheduledTask ? task : backup) = &s;
    ASSERT_NE(backup, nullptr) << "the user's own service is not listed as a login item";
    EXPECT_EQ(backup->type, services::ServiceType::loginItem);
    EXPECT_EQ(backup->controlUnit, QStringLiteral("my-backup.service"));
    EXPECT_TRUE(backup->stateUnchecked);
    EXPECT_FALSE(backup->isLoaded) << "no link enables it";
    ASSERT_NE(task, nullptr) << "its timer is no longer a scheduled task";
    EXPECT_EQ(task->controlUnit, QStringLiteral("my-backup.timer"));
    const QString id = backup->id.toString();
    QQuickItem* toggle = nullptr;
    // The list makes the rows it shows: the row is brought into view as a user scrolls to it.
    auto* rows = screen->findChild<QAbstractItemModel*>(QStringLiteral("servicesRows"));
    ASSERT_NE(rows, nullptr);
    int at = -1;
    ASSERT_TRUE(waitFor([&] {
        at = -1;
        const int role = rows->roleNames().key("rowId", -1);
        for (int r = 0; r < rows->rowCount(); ++r)
            if (rows->data(rows->index(r, 0), role).toString() == id)
                at = r;
        return at >= 0;
    })) << "Login Items lists no row of the user's service after Home's scan";
    QQuickItem* list = sz::test::findItem(screen, QStringLiteral("serviceList"));
    ASSERT_NE(list, nullptr);
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, at), Q_ARG(int, 2 /* ListView.Center */));
    ASSERT_TRUE(waitFor([&] { return (toggle = inRow(screen, id, QStringLiteral("rowSwitch"))) != nullptr; }))
        << "Login Items shows no row of the user's service after Home's scan";
    EXPECT_FALSE(toggle->property("checked").toBool());
    QQuickItem* status = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QQuickItem* row : sz::test::visualDescendants(screen))
            if (row->property("rowId").toString() == id)
                for (QQuickItem* t : sz::test::visualDescendants(row))
                    if (t->isVisible() && t->property("text").toString() == localized("background_status_unchecked"))
                        status = t;
        return status != nullptr;
    })) << "the row does not say it was not checked";
    EXPECT_FALSE(shownText(screen, QStringLiteral("userManagerText")).isEmpty()) << "no banner says the user's units were not checked";
}
