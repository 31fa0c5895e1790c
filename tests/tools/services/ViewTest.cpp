// Both services screens over a real manager on a fixture machine (scripted systemctl, recorded
// process control), driven through their controls: scan, search, the settings' filters and
// grouping, switching, stopping, removing an orphan, and the community sheets against a
// loopback service.
#include "ServicesFixture.h"

#include "core/Localized.h"
#include "core/Strings.h"
#include "core/TextFormat.h"
#include "net/PrivacyConsent.h"
#include "net/VelkoraAPIService.h"
#include "platform/HostInfo.h"
#include "platform/HttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/QtWarnings.h"
#include "support/QuickItems.h"
#include "tools/services/Autostart.h"

#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace sz;
using namespace sz::services;
using namespace sz::test;

namespace {

// Drives the QML screens with synthetic clicks and keys and checks what follows on three sides:
// the items visible in the window, the manager's models, and what reached the fixture (systemctl
// arguments, ended processes, files, HTTP requests). SetUp lays out one small machine and a
// service client aimed at the loopback server; show() then creates a view and waits for its scan.
// Effects that arrive later are awaited with waitUntil before they are asserted. The manager and
// the defaults outlive a view, so a test can change them and show another screen over the same
// state.
class NoConsent final : public PrivacyConsent {
public:
    // Both answers are no, and the sheet tests still see their requests arrive: sending a
    // community form does not hinge on either consent.
    bool hasCurrentPrivacyConsent() const override { return false; }
    bool hasCurrentManagerPrivacyConsent() const override { return false; }
};

// Suggestions and reports are both posted here, so replies are scripted and requests counted on
// this one path.
const QString kSuggestions = QStringLiteral("/v1/zirezuv/suggestions");

// After SetUp the machine has two services, one of them an orphan, a oneshot service with its
// timer, and two autostart entries, one of them an orphan. An orphan here is an enabled item whose
// program does not exist.
class ServicesViewTest : public ::testing::Test {
protected:
    // Files, unit states and defaults must be in place before a view is created, because a view
    // whose intro is skipped scans at once and reads what is there. A test that needs other files
    // or flags sets them before calling show().
    void SetUp() override
    {
        // These paths go into ExecStart and Exec below. Items that use them survive the orphan
        // filter, while those that point under /nowhere do not.
        sync = fx.program(QStringLiteral("syncd"));
        chat = fx.program(QStringLiteral("chat"));
        const QString fetch = fx.program(QStringLiteral("fetch"));
        fx.write(fx.userUnits + QStringLiteral("/syncthing.service"),
            "[Service]\nExecStart=" + sync.toUtf8() + "\nRestart=on-failure\n[Install]\nWantedBy=default.target\n");
        fx.write(fx.userUnits + QStringLiteral("/old-updater.service"),
            "[Service]\nExecStart=/nowhere/updater --daemon\n[Install]\nWantedBy=default.target\n");
        // The service has no [Install] section and is started by the timer of the same name; the
        // two make a single row, "Mail-fetch", on the scheduled tasks screen.
        fx.write(fx.userUnits + QStringLiteral("/mail-fetch.service"), "[Service]\nType=oneshot\nExecStart=" + fetch.toUtf8() + "\n");
        fx.write(fx.userUnits + QStringLiteral("/mail-fetch.timer"), "[Timer]\nOnCalendar=*-*-* 07:30\n");
        // The row takes its title from Name, so the tests look for "Chat Client" and not for
        // "chat".
        fx.write(fx.userAutostart + QStringLiteral("/chat.desktop"),
            "[Desktop Entry]\nType=Application\nName=Chat Client\nExec=" + chat.toUtf8() + " --tray\n");
        fx.write(fx.userAutostart + QStringLiteral("/notes.desktop"),
            "[Desktop Entry]\nType=Application\nName=Quick Notes\nExec=/nowhere/notes --tray\n");
        fx.setUserUnit(QStringLiteral("syncthing.service"), 41, QStringLiteral("enabled"));
        fx.setUserUnit(QStringLiteral("old-updater.service"), 0, QStringLiteral("enabled"), QStringLiteral("failed"));
        fx.setUserUnit(QStringLiteral("mail-fetch.timer"), 0, QStringLiteral("enabled"));
        // The entry's program as the session started it, and another run of it from a terminal.
        fx.processes.run(77, userAppGroup(QStringLiteral("app-chat@autostart.service")));
        // The counterpart to 77: ending what the entry started must leave this run alone, although
        // it is the same program.
        fx.processes.run(78, terminalGroup());

        // Row and group titles are compared as English text, so the language must not follow the
        // machine's.
        defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
        defaults->setBool(QStringLiteral("enableTransitions"), false);
        // With the intro skipped the screen scans without a click; the popover test sets this back
        // to false to get the intro card.
        defaults->setBool(QStringLiteral("skipIntro_loginitems"), true);
        defaults->setBool(QStringLiteral("skipIntro_scheduledtasks"), true);
        // The client's requests go to the loopback server, so no test reaches a real service.
        sz::prefs::write(*defaults, sz::prefs::velkoraServiceBaseURL, server.baseUrl().toString());
        VelkoraAPIService::Services s;
        s.http = &http;
        s.defaults = &*defaults;
        s.consent = &consent;
        s.host = &host;
        api = std::make_unique<VelkoraAPIService>(std::move(s));
        // Only a plain pointer is registered and the fixture keeps ownership, so TearDown has to
        // clear it before the client is destroyed.
        VelkoraAPIService::setShared(api.get());

        manager = std::make_unique<BackgroundServicesManager>(fx.environment(), fx.options());
        // Lets the engine resolve the Sorvana modules from the compiled-in resources when the
        // inline component imports them.
        engine.addImportPath(QStringLiteral("qrc:/"));
        installLocalization(&engine);
    }
    // The order matters. The view goes first because it uses the manager and sits in the window.
    // The server's connections are closed before the wait, so that a task still waiting for a
    // reply cannot hold it up. The shared client is cleared only when no task is left to use it.
    void TearDown() override
    {
        view.reset();
        window.reset();
        server.closeAll();
        VelkoraAPIService::executor().waitForDone();
        VelkoraAPIService::setShared(nullptr);
        manager.reset();
    }

    // Shows the screen of `type`; it scans by itself because the intro is skipped.
    void show(const char* type)
    {
        create(type);
        // hasScanned alone is not enough: when a second screen is shown over the same manager it
        // is already true from the first scan, so the running and loading flags must be down as
        // well.
        ASSERT_TRUE(waitUntil([&] { return manager->hasScanned() && !manager->isScanRunning() && !manager->isLoading(); }));
        // Rows are items that appear after the manager has settled, hence a second wait. A screen
        // without rows would time out here.
        ASSERT_TRUE(waitUntil([&] { return !rowNames().isEmpty(); }));
    }
    // Creates the screen without waiting for a scan, for tests that start on the intro. It returns
    // void, as gtest's ASSERT macros require of the function they are used in.
    void create(const char* type)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Sorvana.Tools.Services\nBackgroundServicesView { width: 1100; height: 1000 }\n",
            QUrl(QStringLiteral("qrc:/services-test/View.qml")));
        // Initial properties are set before the component completes, so the view already has its
        // manager and screen type when it starts scanning by itself.
        QObject* root = component.createWithInitialProperties(
            {{"manager", QVariant::fromValue<QObject*>(manager.get())}, {"screenType", QString::fromLatin1(type)}});
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        view.reset(qobject_cast<QQuickItem*>(root));
        window = std::make_unique<QQuickWindow>();
        window->resize(1100, 1000);
        // This sets the visual parent only. The view stays owned by its unique_ptr, which is why
        // each teardown resets the view before the window.
        view->setParentItem(window->contentItem());
        window->show();
        // Clicks and keys are sent through the window, so it has to be on screen before a test
        // uses it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Walks the visual tree depth first, a parent before its children. isVisible() also takes the
    // ancestors into account, so an item inside a hidden panel is not collected and counts as
    // absent for find() and shown().
    static void collect(QQuickItem* from, const QString& prefix, QList<QQuickItem*>& out)
    {
        if (from->objectName().startsWith(prefix) && from->isVisible())
            out << from;
        for (QQuickItem* c : from->childItems())
            collect(c, prefix, out);
    }
    // The full name serves as the prefix and an exact comparison follows, so "row:Chat" does not
    // return "row:Chat Client". With several matches the first in tree order wins; none gives
    // null. `from` must not be null.
    static QQuickItem* find(QQuickItem* from, const QString& name)
    {
        QList<QQuickItem*> all;
        collect(from, name, all);
        for (QQuickItem* i : all)
            if (i->objectName() == name)
                return i;
        return nullptr;
    }
    // Popups (the settings popover) stand in the window's overlay, outside the screen's items.
    QQuickItem* item(const QString& name) const { return find(window->contentItem(), name); }
    // Scene coordinates make items under different parents comparable, such as a gear in the
    // header and a popover in the overlay.
    static QRectF sceneRect(QQuickItem* i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); }
    // The popover hangs below `gear`, its trailing edge lined up with the gear's.
    void expectBelow(QQuickItem* gear) const
    {
        QQuickItem* popover = item(QStringLiteral("settingsPopover"));
        ASSERT_NE(popover, nullptr);
        const QRectF g = sceneRect(gear), p = sceneRect(popover);
        EXPECT_GE(p.top(), g.bottom());
        // With the gear's bottom edge at 60, the popover may start anywhere from 60 to 80.
        EXPECT_LE(p.top(), g.bottom() + 20);
        EXPECT_NEAR(p.right(), g.right(), 1.0);
    }
    // Searches below the view, not the whole window, so popups do not count. The prefix is cut off
    // ("row:Syncthing" gives "Syncthing") and the names are sorted, so a comparison says which
    // items are shown but not in what order they stand on the screen.
    QStringList shown(const QString& prefix) const
    {
        QList<QQuickItem*> all;
        collect(view.get(), prefix, all);
        QStringList out;
        for (QQuickItem* i : all)
            out << i->objectName().mid(prefix.size());
        out.sort();
        return out;
    }
    QStringList rowNames() const { return shown(QStringLiteral("row:")); }
    QStringList groupTitles() const { return shown(QStringLiteral("group:")); }
    // Gives null for a missing row as well as for a missing control in it; click() turns that null
    // into a test failure.
    QQuickItem* inRow(const QString& row, const QString& name) const
    {
        QQuickItem* r = item(QStringLiteral("row:") + row);
        return r ? find(r, name) : nullptr;
    }
    // Scrolls the settings panel so that `target` is inside it.
    static void reveal(QQuickItem* target)
    {
        // A null target ends the loop before it starts. The class is matched by name, and only the
        // nearest scrolling ancestor is moved; a target without one is left where it is.
        for (QQuickItem* p = target ? target->parentItem() : nullptr; p; p = p->parentItem())
            if (p->inherits("QQuickFlickable")) {
                auto* content = p->property("contentItem").value<QQuickItem*>();
                // Measured inside the content item, the position does not depend on how far the
                // panel is scrolled already.
                const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
                const qreal room = p->property("contentHeight").toReal() - p->height();
                // With the target at 600, a content height of 900 and a panel height of 400, room
                // is 500, and 592 is clamped to 500. Content shorter than the panel gives a
                // negative room; the max makes it 0, since clamp needs an upper bound not below
                // the lower one.
                p->setProperty("contentY", std::clamp(y - 8, 0.0, std::max(room, 0.0)));
                return;
            }
    }
    void click(QQuickItem* target) const
    {
        ASSERT_NE(target, nullptr);
        reveal(target);
        // Computed after reveal(), because scrolling moves the target in the scene.
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, at);
    }
    // Null until the sheet is up, so tests wait on this before they read the form's properties.
    QObject* sheetForm() const
    {
        QQuickItem* sheet = item(QStringLiteral("communitySheet"));
        return sheet ? sheet->property("form").value<QObject*>() : nullptr;
    }
    // The label is the unit's name without its suffix, "mail-fetch" for the timer's row. Look the
    // model up again at each use, since a reload rebuilds the list it points into.
    const BackgroundServiceModel* service(const QString& label) const { return byLabel(manager->services(), label); }
    // Without a request this is an empty object, whose values read as empty strings, so a
    // comparison fails instead of the test crashing.
    QJsonObject lastBody() const
    {
        const auto list = server.requestsTo(kSuggestions);
        return list.isEmpty() ? QJsonObject{} : list.last().json().toObject();
    }

    // Members are destroyed in reverse order, so the order here is a rule: defaults, http, consent
    // and host must stand before the client that holds pointers to them, and the engine before the
    // window and the view built with it.
    ServicesFixture fx;
    ScopedDefaults defaults;
    LoopbackHttpServer server;
    QtHttpClient http;
    NoConsent consent;
    FixedHostInfo host{
        QStringLiteral("Debian GNU/Linux 12 (bookworm)"), QStringLiteral("x86_64"), QStringLiteral("SER-1"), QStringLiteral("ThinkPad")};
    std::unique_ptr<VelkoraAPIService> api;
    std::unique_ptr<BackgroundServicesManager> manager;
    QString sync, chat;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> view;
};

} // namespace

// The steps build on each other: the search is cleared before the filters are tried, and the
// orphans stay hidden while the groups are split, which leaves one row in each group.
TEST_F(ServicesViewTest, TheLoginItemsScreenSearchesFiltersAndGroups)
{
    show("loginItem");
    // The mail timer belongs to the other screen; the orphaned unit and entry are listed.
    EXPECT_EQ(rowNames(), (QStringList{"Chat Client", "Old-updater", "Quick Notes", "Syncthing"}));
    EXPECT_EQ(groupTitles(), (QStringList{"User Login Items", "User Services"})); // in the order of their titles

    // The search field as typed.
    QQuickItem* search = item(QStringLiteral("searchField"));
    ASSERT_NE(search, nullptr);
    search->forceActiveFocus();
    // Typed in capitals on purpose: "NOTES" has to match "Quick Notes", so the search ignores
    // case.
    for (char c : QByteArray("NOTES"))
        QTest::keyClick(window.get(), c);
    ASSERT_TRUE(waitUntil([&] { return rowNames() == QStringList{"Quick Notes"}; })) << rowNames().join(", ").toStdString();
    view->setProperty("searchText", QString());
    // Waits for the full list, so that the next change of rows can only come from the orphan
    // filter.
    ASSERT_TRUE(waitUntil([&] { return rowNames().size() == 4; }));

    // The settings panel's switches: orphans hidden, then groups split by vendor.
    click(item(QStringLiteral("settingsButton")));
    ASSERT_TRUE(waitUntil([&] { return item(QStringLiteral("settingsPopover")) != nullptr; }));
    click(find(item(QStringLiteral("setting:backgroundShowOrphans")), QStringLiteral("settingSwitch")));
    ASSERT_TRUE(waitUntil([&] { return rowNames() == QStringList{"Chat Client", "Syncthing"}; })) << rowNames().join(", ").toStdString();
    // The fallback is true, so this passes only if false was really stored.
    EXPECT_FALSE(defaults->boolOr(QStringLiteral("backgroundShowOrphans"), true));
    click(find(item(QStringLiteral("setting:backgroundGroupByVendor")), QStringLiteral("settingSwitch")));
    // There were two groups before the click too, so the count alone would pass at once; the
    // separator in the title shows that the new grouping has arrived.
    ASSERT_TRUE(waitUntil([&] { return groupTitles().size() == 2 && groupTitles()[0].contains(QLatin1String(" - ")); }));
    EXPECT_EQ(groupTitles(), (QStringList{"User Login Items - chat", "User Services - Syncthing"}));
}

// Fault: the Russian subtitle of the Login Items header ran under the header's buttons. It wraps
// in the room they leave, in every language.
TEST_F(ServicesViewTest, TheHeadersSubtitleEndsBeforeItsButtons)
{
    for (const char* language : {"en", "ru", "de"}) {
        // Set before show(), because each turn builds a new view and window. The manager stays the
        // same throughout the loop.
        defaults->setString(QStringLiteral("appLanguage"), QString::fromLatin1(language));
        show("loginItem");
        QQuickItem* subtitle = item(QStringLiteral("headerSubtitle"));
        QQuickItem* buttons = item(QStringLiteral("headerButtons"));
        ASSERT_NE(subtitle, nullptr);
        ASSERT_NE(buttons, nullptr);
        // contentWidth is the width of the text itself. The item's own width would only tell how
        // much room it was given.
        EXPECT_LE(sceneRect(subtitle).left() + subtitle->property("contentWidth").toDouble(), sceneRect(buttons).left())
            << language << ": " << qPrintable(subtitle->property("text").toString());
        // Shortened text would pass the check above as well, so the subtitle must also be
        // complete.
        EXPECT_FALSE(subtitle->property("truncated").toBool()) << language;
        view.reset();
        window.reset();
    }
}

TEST_F(ServicesViewTest, TheRowsSwitchStopAndRemoveThroughTheManager)
{
    show("loginItem");

    // A unit: disabled and stopped through the user's manager, then shown stopped.
    click(inRow(QStringLiteral("Syncthing"), QStringLiteral("rowSwitch")));
    ASSERT_TRUE(waitUntil([&] { return !service(QStringLiteral("syncthing"))->isLoaded; }));
    // The scan has already run and left nothing in this list, so the single call is the switch's
    // own.
    ASSERT_EQ(fx.systemctlCalls().size(), 1);
    // The "--" ends the options, so a unit name that begins with a dash cannot be read as one.
    EXPECT_EQ(fx.systemctlCalls()[0].arguments, (QStringList{"--user", "disable", "--now", "--", "syncthing.service"}));
    EXPECT_FALSE(inRow(QStringLiteral("Syncthing"), QStringLiteral("rowSwitch"))->property("checked").toBool());

    // An autostart entry: switched off for the next sessions, then the hint opens, on the row as it
    // stands after the switch re-sorted the list, and offers to end what the entry started.
    QQuickItem* chatRow = item(QStringLiteral("row:Chat Client"));
    const QtWarnings warnings; // the hint opens in the window, whatever row it is on by then
    click(find(chatRow, QStringLiteral("rowSwitch")));
    // Looks at each visible row of that title, since re-sorting can leave the hint on another item
    // than the one clicked. The hint is searched as a QObject child and not with find(), which
    // sees only visual items. An open hint counts only if its row is still in a window.
    const auto hintOpen = [&] {
        QList<QQuickItem*> rows;
        collect(view.get(), QStringLiteral("row:Chat Client"), rows);
        for (QQuickItem* r : rows)
            if (QObject* hint = r->findChild<QObject*>(QStringLiteral("stoppedHint")); hint && hint->property("opened").toBool())
                return r->window() != nullptr;
        return false;
    };
    ASSERT_TRUE(waitUntil(hintOpen));
    // Switching an entry off ends nothing by itself; the running program is touched only after the
    // offer is accepted.
    EXPECT_TRUE(fx.processes.terminated.isEmpty());
    const auto entry = readDesktopEntry(fx.userAutostart + QStringLiteral("/chat.desktop"));
    ASSERT_TRUE(entry);
    // The file stays in place: Hidden=true is the key by which a desktop entry is treated as
    // absent at the next login.
    EXPECT_EQ(entry->value(QStringLiteral("Hidden")), QStringLiteral("true"));
    QQuickItem* stop = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        stop = sz::test::findItem(window->contentItem(), QStringLiteral("stopRunningButton"));
        return stop && stop->isVisible();
    }));
    click(stop);
    ASSERT_TRUE(waitUntil([&] { return !fx.processes.terminated.isEmpty(); }));
    EXPECT_EQ(fx.processes.terminated, QList<qint32>{77});
    // Still the one call from Syncthing's switch: neither switching an autostart entry nor ending
    // its program goes through systemctl.
    EXPECT_EQ(fx.systemctlCalls().size(), 1);
    EXPECT_TRUE(warnings.containing(QStringLiteral("cannot find any window")).isEmpty()) << warnings.lines().join('\n').toStdString();

    // Only orphans offer the delete button; removing one deletes that entry alone.
    EXPECT_FALSE(inRow(QStringLiteral("Chat Client"), QStringLiteral("deleteButton"))->isEnabled());
    const QString notes = fx.userAutostart + QStringLiteral("/notes.desktop");
    click(inRow(QStringLiteral("Quick Notes"), QStringLiteral("deleteButton")));
    // The list empties while it reloads: wait for the entry to go, then for the list to return.
    ASSERT_TRUE(waitUntil([&] { return !QFileInfo::exists(notes); }));
    ASSERT_TRUE(waitUntil([&] { return rowNames().contains(QStringLiteral("Chat Client")); }));
    EXPECT_FALSE(rowNames().contains(QStringLiteral("Quick Notes")));
    EXPECT_TRUE(QFileInfo::exists(fx.userAutostart + QStringLiteral("/chat.desktop")));
}

TEST_F(ServicesViewTest, TheScheduledTasksScreenListsAndSwitchesTimers)
{
    show("scheduledTask");
    EXPECT_EQ(rowNames(), QStringList{"Mail-fetch"});
    click(inRow(QStringLiteral("Mail-fetch"), QStringLiteral("rowSwitch")));
    ASSERT_TRUE(waitUntil([&] { return !fx.systemctlCalls().isEmpty(); }));
    // The switch acts on the timer and not on the service it starts; the service has no [Install]
    // section and would still be started by an enabled timer.
    EXPECT_EQ(fx.systemctlCalls()[0].arguments, (QStringList{"--user", "disable", "--now", "--", "mail-fetch.timer"}));
}

// A scan in which tools did not answer says which, under the header; the next scan in which they
// answer takes the line away.
TEST_F(ServicesViewTest, TheScreenNamesTheToolsThatDidNotAnswer)
{
    // A unit of the system beside the user's units from SetUp, so that both managers have
    // something of their own.
    fx.write(fx.etcSystem + QStringLiteral("/backupd.service"), "[Service]\nExecStart=/bin/sh\n");
    fx.userManagerHangs = true;
    fx.systemManagerHangs = true;
    show("loginItem");
    EXPECT_EQ(manager->unansweredTools(), (QStringList{"systemctl --user", "systemctl"}));
    QQuickItem* line = nullptr;
    // The assignment inside the condition keeps the item from the last look, so it need not be
    // searched again.
    ASSERT_TRUE(waitUntil([&] { return (line = item(QStringLiteral("unansweredToolsText"))) != nullptr; }));
    EXPECT_EQ(line->property("text").toString(),
        sz::format(localized("background_tools_no_answer_format"), QStringLiteral("systemctl --user, systemctl")));
    EXPECT_TRUE(rowNames().contains(QStringLiteral("Chat Client"))) << "the list is shown all the same";

    {
        // By now the scripted systemctl may read these flags on another thread, so they change
        // under the fixture's mutex. The plain writes above come before show(), when no scan is
        // running.
        std::lock_guard g(fx.mutex);
        fx.userManagerHangs = false;
        fx.systemManagerHangs = false;
    }
    manager->scanServices(false);
    ASSERT_TRUE(waitUntil([&] { return !manager->isScanRunning() && !manager->isLoading() && !rowNames().isEmpty(); }));
    EXPECT_TRUE(manager->unansweredTools().isEmpty());
    // find() skips hidden items, so this holds whether the line was removed or merely hidden.
    EXPECT_EQ(item(QStringLiteral("unansweredToolsText")), nullptr);
}

// Without a service manager of the session (systemctl --user fails at once): the screen says so,
// a switch that cannot work says why and logs it, and the task is described by its unit.
TEST_F(ServicesViewTest, WithoutTheUsersServiceManagerTheScreenSaysSoAndASwitchSaysWhyItFailed)
{
    // Replaces SetUp's timer before the scan reads it. The description must come from this file,
    // as no manager can supply it, and WantedBy names the target whose link enabling would create.
    fx.write(fx.userUnits + QStringLiteral("/mail-fetch.timer"),
        "[Unit]\nDescription=Fetch the mail every morning\n[Timer]\nOnCalendar=*-*-* 07:30\n[Install]\nWantedBy=timers.target\n");
    fx.userManagerAbsent = true;
    show("scheduledTask");
    ASSERT_EQ(rowNames(), QStringList{"Mail-fetch"});
    // Two separate conditions: a manager that hangs is listed among the unanswered tools, while
    // one that fails at once is reported as unreachable.
    EXPECT_TRUE(manager->userManagerUnreachable());
    EXPECT_TRUE(manager->unansweredTools().isEmpty()) << "it answered, with a failure";
    QQuickItem* line = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (line = item(QStringLiteral("userManagerText"))) != nullptr; }));
    EXPECT_EQ(line->property("text").toString(), localized("background_user_manager_unchecked"));
    EXPECT_EQ(service(QStringLiteral("mail-fetch"))->plainDescription, QStringLiteral("Fetch the mail every morning"));
    // SetUp recorded the timer as enabled, but with the manager absent the row cannot learn that
    // and starts switched off. The click below is therefore an attempt to enable it.
    EXPECT_EQ(inRow(QStringLiteral("Mail-fetch"), QStringLiteral("rowSwitch"))->property("checked"), false);

    click(inRow(QStringLiteral("Mail-fetch"), QStringLiteral("rowSwitch")));
    QQuickItem* notice = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (notice = item(QStringLiteral("switchNoticeText"))) != nullptr; }));
    EXPECT_EQ(notice->property("text").toString(),
        sz::format(localized("background_switch_failed_no_user_manager_format"), QStringLiteral("Mail-fetch")));
    EXPECT_FALSE(service(QStringLiteral("mail-fetch"))->isLoaded);
    // Enabling a unit makes this link in the target's .wants folder, so its absence shows that the
    // failed switch left the disk alone.
    EXPECT_FALSE(QFileInfo::exists(fx.userUnits + QStringLiteral("/timers.target.wants/mail-fetch.timer"))) << "nothing was changed";
    EXPECT_EQ(inRow(QStringLiteral("Mail-fetch"), QStringLiteral("rowSwitch"))->property("checked"), false);
    EXPECT_FALSE(fx.logLines.filter(QStringLiteral("Could not enable mail-fetch.timer")).isEmpty()) << fx.logLines.join('\n').toStdString();

    // With the manager back, the next scan takes both lines away and the switch works.
    {
        std::lock_guard g(fx.mutex);
        fx.userManagerAbsent = false;
    }
    manager->scanServices(false);
    ASSERT_TRUE(waitUntil([&] { return !manager->isScanRunning() && !manager->isLoading() && !rowNames().isEmpty(); }));
    EXPECT_FALSE(manager->userManagerUnreachable());
    EXPECT_EQ(item(QStringLiteral("userManagerText")), nullptr);
    // The notice of the failed switch is cleared by a new scan too, without another click on the
    // switch.
    EXPECT_EQ(item(QStringLiteral("switchNoticeText")), nullptr);
}

TEST_F(ServicesViewTest, TheSuggestionSheetNeedsBothFieldsAndCanBeSentAgainAfterAFailure)
{
    show("loginItem");
    click(item(QStringLiteral("suggestionButton")));
    ASSERT_TRUE(waitUntil([&] { return sheetForm() != nullptr; }));
    QObject* form = sheetForm();
    // The tool is preset from the screen the sheet was opened on.
    EXPECT_EQ(form->property("selectedTool").toString(), QStringLiteral("login_items"));
    EXPECT_EQ(form->property("cautionLevel").toString(), QStringLiteral("safe"));
    EXPECT_EQ(form->property("appName").toString(), QString());
    EXPECT_FALSE(form->property("canSubmit").toBool());

    // Blank after trimming: refused before anything is sent.
    form->setProperty("appName", QStringLiteral("  "));
    form->setProperty("pathOrIdentifier", QStringLiteral("~/.config/autostart/x.desktop"));
    EXPECT_FALSE(form->property("canSubmit").toBool());
    // Called on the form directly, past the button, to show that the form itself refuses a blank
    // name.
    QMetaObject::invokeMethod(form, "submit");
    EXPECT_FALSE(form->property("errorMessage").toString().isEmpty());
    EXPECT_TRUE(server.requestsTo(kSuggestions).isEmpty());

    // A refusal by the service keeps the fields and says so; the next send goes through.
    form->setProperty("appName", QStringLiteral(" Chat "));
    // The replies are used in order: the first send gets the 500, the second the 201.
    server.on("POST", kSuggestions, QList<CannedReply>{CannedReply::withStatus(500), CannedReply::json(201, "{}")});
    click(find(item(QStringLiteral("communitySheet")), QStringLiteral("submitButton")));
    // The server counts a request before the client has handled its reply, so the form must have
    // finished submitting as well before its message is read.
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo(kSuggestions).size() == 1 && !form->property("isSubmitting").toBool(); }));
    EXPECT_EQ(form->property("errorMessage").toString(), localized("community_suggestion_error_notice"));
    EXPECT_EQ(form->property("appName").toString(), QStringLiteral(" Chat "));
    EXPECT_FALSE(form->property("isSuccess").toBool());
    click(find(item(QStringLiteral("communitySheet")), QStringLiteral("submitButton")));
    ASSERT_TRUE(waitUntil([&] { return form->property("isSuccess").toBool(); }));
    EXPECT_EQ(server.requestsTo(kSuggestions).size(), 2);
    EXPECT_EQ(lastBody().value("targetTool").toString(), QStringLiteral("login_items"));
    // The field still holds " Chat " with its spaces; trimming happens only in what is sent.
    EXPECT_EQ(lastBody().value("appName").toString(), QStringLiteral("Chat"));

    click(find(item(QStringLiteral("communitySheet")), QStringLiteral("successCloseButton")));
    ASSERT_TRUE(waitUntil([&] { return item(QStringLiteral("communitySheetHost")) == nullptr; }));
}

TEST_F(ServicesViewTest, AReportFromARowIsPrefilledForItsScreensTool)
{
    show("loginItem");
    click(inRow(QStringLiteral("Syncthing"), QStringLiteral("reportButton")));
    ASSERT_TRUE(waitUntil([&] { return sheetForm() != nullptr; }));
    QObject* form = sheetForm();
    EXPECT_EQ(form->property("mode").toInt(), 1); // the report
    EXPECT_EQ(form->property("selectedTool").toString(), QStringLiteral("login_items"));
    EXPECT_EQ(form->property("appName").toString(), QStringLiteral("Syncthing"));
    // For a service the identifier is the full path of its unit file, not the unit's name.
    EXPECT_EQ(form->property("pathOrIdentifier").toString(), fx.userUnits + QStringLiteral("/syncthing.service"));
    // A report starts at "caution", where a suggestion starts at "safe".
    EXPECT_EQ(form->property("cautionLevel").toString(), QStringLiteral("caution"));
    server.on("POST", kSuggestions, CannedReply::json(200, "{}"));
    QMetaObject::invokeMethod(form, "submit");
    ASSERT_TRUE(waitUntil([&] { return form->property("isSuccess").toBool(); }));
    EXPECT_EQ(lastBody().value("cautionLevel").toString(), QStringLiteral("caution"));
    click(find(item(QStringLiteral("communitySheet")), QStringLiteral("closeButton")));
    ASSERT_TRUE(waitUntil([&] { return item(QStringLiteral("communitySheetHost")) == nullptr; }));

    // The manager is kept, so the second screen opens over services that are already scanned.
    view.reset();
    window.reset();
    // Shown over a list the other screen gathered: its group opens too.
    show("scheduledTask");
    click(inRow(QStringLiteral("Mail-fetch"), QStringLiteral("reportButton")));
    ASSERT_TRUE(waitUntil([&] { return sheetForm() != nullptr; }));
    EXPECT_EQ(sheetForm()->property("selectedTool").toString(), QStringLiteral("scheduled_tasks"));
    // The report names the service file, although the same row's switch acts on the timer.
    EXPECT_EQ(sheetForm()->property("pathOrIdentifier").toString(), fx.userUnits + QStringLiteral("/mail-fetch.service"));
}

TEST_F(ServicesViewTest, TheSettingsPopoverOpensBelowTheGearOfTheIntroAndOfTheHeader)
{
    defaults->setBool(QStringLiteral("skipIntro_loginitems"), false);
    // create() and not show(): on the intro no scan starts, so show() would wait in vain.
    create("loginItem");
    ASSERT_NE(item(QStringLiteral("bgservices_intro_loginItem")), nullptr);

    // On the intro card: its switches work before any scan.
    QQuickItem* introGear = item(QStringLiteral("settingsButton"));
    ASSERT_NE(introGear, nullptr);
    click(introGear);
    ASSERT_TRUE(waitUntil([&] { return item(QStringLiteral("settingsPopover")) != nullptr; }));
    expectBelow(introGear);
    click(find(item(QStringLiteral("setting:backgroundShowOrphans")), QStringLiteral("settingSwitch")));
    // Read straight after the click without a wait: the switch stores its value at once.
    EXPECT_FALSE(defaults->boolOr(QStringLiteral("backgroundShowOrphans"), true));
    EXPECT_FALSE(manager->hasScanned());
    // The gear closes it again.
    click(introGear);
    ASSERT_TRUE(waitUntil([&] { return item(QStringLiteral("settingsPopover")) == nullptr; }));
    EXPECT_FALSE(view->property("showingSettings").toBool());

    // In the tool's header, once the intro is left.
    view->setProperty("introDone", true);
    QMetaObject::invokeMethod(view.get(), "runScan");
    ASSERT_TRUE(waitUntil([&] { return manager->hasScanned() && !manager->isLoading() && !rowNames().isEmpty(); }));
    ASSERT_EQ(item(QStringLiteral("bgservices_intro_loginItem")), nullptr);
    // Both gears have the same name, so the item is looked up again; the pointer from the intro
    // must not be used once its card is gone.
    QQuickItem* headerGear = item(QStringLiteral("settingsButton"));
    ASSERT_NE(headerGear, nullptr);
    click(headerGear);
    ASSERT_TRUE(waitUntil([&] { return item(QStringLiteral("settingsPopover")) != nullptr; }));
    expectBelow(headerGear);
    // Escape closes it.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return item(QStringLiteral("settingsPopover")) == nullptr; }));
    EXPECT_FALSE(view->property("showingSettings").toBool());
}
