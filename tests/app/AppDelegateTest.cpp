/*
 * Drives a real AppDelegate whose surroundings are replaced by recording fakes. A test writes its
 * settings, has the fixture build the delegate, then launches it, clicks, drops or mounts
 * something and compares what the fakes noted down. Settings that shape the launch have to be
 * written before it, and the status item exists only once the menu bar has been set up with the
 * monitor on. Drops and process checks finish later, so those tests wait for the dropRoadStep
 * signal before they look. The fakes belong to the fixture, and the delegate merely points to
 * them.
 */
#include "app/AppDelegate.h"
#include "achievements/AboutScreenState.h"
#include "app/BetaCrashReporter.h"
#include "app/DebugManager.h"
#include "app/MenuBarSettings.h"
#include "app/ShellServices.h"
#include "app/StatusIcon.h"
#include "net/ServiceHooks.h"
#include "net/VelkoraAPIService.h"
#include "notices/NoticesManager.h"
#include "notices/NoticesRemote.h"
#include "support/FakeTimerSource.h"

#include "platform/DockBadge.h"
#include "platform/NotificationCenter.h"
#include "platform/VolumeMonitor.h"
#include "storage/StorageManager.h"
#include "support/FakeRunningApps.h"
#include "support/TestEnvironment.h"
#include "support/TreeBuilder.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

using namespace sz;

namespace {

// Stands in for the tray icon and keeps what it was last given, so a test can compare pictures,
// read the popover state and look through the menus shown.
class FakeStatusItem final : public StatusItem {
public:
    void setIcon(const QImage& image, const QString& description) override
    {
        icon = image;
        desc = description;
        // Counting the calls shows that the icon was left alone, which comparing pictures could
        // not prove if the same one were set twice.
        ++iconSets;
    }
    QString iconDescription() const override { return desc; }
    bool isPopoverShown() const override { return popover; }
    void showPopover() override { popover = true; }
    void closePopover() override { popover = false; }
    // Menus are collected instead of replaced, so two clicks leave two entries to count.
    void showMenu(const QList<ContextMenuEntry>& entries) override { menus << entries; }

    QImage icon;
    QString desc;
    int iconSets = 0;
    bool popover = false;
    QList<QList<ContextMenuEntry>> menus;
};

// Writes starts and stops into one list, so their order and number can be compared in a single
// check.
class FakeSampling final : public MonitorSampling {
public:
    // The interval becomes part of the text, and a whole number loses its decimals: 2.0 is noted
    // as "start 2".
    void startMonitoring(double interval) override { calls << QStringLiteral("start %1").arg(interval); }
    void stopMonitoring() override { calls << QStringLiteral("stop"); }
    QStringList calls;
};

// Replaces the windows, alerts and browser of the shell by a log of short words. The log keeps the
// order of the calls, which several tests depend on, such as a dismissal before a failure message.
class FakePresenter final : public ShellPresenter {
public:
    bool hasVisibleMainWindow() const override { return mainVisible; }
    void openMainWindow() override { log << QStringLiteral("openMainWindow"); }
    void showDropConfirmation(const ZirezuvDropRequest& r) override
    {
        log << QStringLiteral("confirmation");
        // The confirmation and the unlock window share this field, so the log has to tell which of
        // them was shown last.
        lastRequest = r;
    }
    void showSafeUnlock(const ZirezuvDropRequest& r, const QList<ZirezuvProcessBlocker>& b) override
    {
        log << QStringLiteral("unlock");
        lastRequest = r;
        lastBlockers = b;
    }
    void dismissDropWindow() override { log << QStringLiteral("dismiss"); }
    void showDropFailure(const QString& message) override { log << QStringLiteral("failure: ") + message; }
    void showDropTarget() override { log << QStringLiteral("dropTarget"); }
    void showPremiumStoragePrompt(const QString& name, const QString& path) override
    {
        log << QStringLiteral("premium %1 %2").arg(name, path);
    }
    void closePremiumStoragePrompt() override { log << QStringLiteral("closePremium"); }
    bool runStorageAlert(const QString& name, bool& checkbox) override
    {
        // The checkbox is both input and output. Its incoming state is logged before the prepared
        // answer overwrites it.
        log << QStringLiteral("alert %1 %2").arg(name).arg(checkbox);
        checkbox = alertCheckbox;
        return alertAnalyze;
    }
    void showUpdateCheck() override { log << QStringLiteral("updateCheck"); }
    void openUrl(const QUrl& url) override { log << QStringLiteral("open ") + url.toString(); }
    void quit() override { log << QStringLiteral("quit"); }

    // These are the prepared answers of the user and the shell; a test changes them before it
    // triggers the alert.
    bool mainVisible = true;
    bool alertCheckbox = true;
    bool alertAnalyze = false;
    QStringList log;
    ZirezuvDropRequest lastRequest;
    QList<ZirezuvProcessBlocker> lastBlockers;
};

// Holds everything a delegate borrows. A test keeps its delegate in a local variable, so the
// delegate is destroyed at the end of the test body, before these members.
class DelegateFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
        ASSERT_TRUE(dir.isValid());
        // Starts with the root file system alone. A test that adds a second line and rescans
        // thereby makes a new volume appear, without touching the mounts of the machine.
        sz::test::writeFile(dir.filePath(QStringLiteral("mountinfo")), "29 1 8:2 / / rw - ext4 /dev/sda2 rw\n");
        volumes = std::make_unique<VolumeMonitor>(dir.filePath(QStringLiteral("mountinfo")));
        marker = std::make_unique<BetaCrashReporter>(
            *defaults, QDateTime(QDate(2026, 2, 1), QTime(8, 0), Qt::UTC), QStringLiteral("com.velkora.SorvanaZirezuv"));
        DebugManager::Environment env;
        env.defaults = &*defaults;
        env.logFilePath = dir.filePath(QStringLiteral("debug.log"));
        // Debug output is swallowed, so it does not mix with the test report.
        env.print = [](const QString&) {};
        debug = std::make_unique<DebugManager>(env);
    }

    // Builds the delegate on request instead of in SetUp, so that a test can first write settings
    // or choose to have no system tray.
    std::unique_ptr<AppDelegate> make(bool tray = true)
    {
        AppDelegate::Dependencies d;
        d.defaults = &*defaults;
        d.sampling = &sampling;
        d.marker = marker.get();
        d.debug = debug.get();
        d.presenter = &presenter;
        d.volumes = volumes.get();
        d.runningApps = &apps;
        d.clock = &clock;
        d.systemTrayAvailable = tray;
        // The delegate becomes the owner of the item. lastItem is a plain pointer to it, valid
        // until the delegate removes the item, so tests that switch the monitor off ask
        // statusItem() afterwards instead.
        d.makeStatusItem = [this]() -> std::unique_ptr<StatusItem> {
            auto item = std::make_unique<FakeStatusItem>();
            lastItem = item.get();
            ++itemsMade;
            return item;
        };
        // The lambdas read the fixture's fields at the moment of the call, so a test can change an
        // answer after the delegate has been built.
        d.mountedVolumes = [this] { return mounted; };
        d.inspectBlockers = [this](const QList<QUrl>&) {
            ++inspections;
            return inspection;
        };
        d.describeVolume = [this](const QString&) { return description; };
        d.performAction = [this](ZirezuvDropAction a, const ZirezuvDropRequest&) {
            performed << a;
            return outcome;
        };
        // The storage manager is made at the first request. As long as storage is null, the
        // delegate has not asked for it, and the mount test uses that as evidence.
        d.storage = [this] {
            if (!storage) {
                sz::storage::StorageServices s;
                s.defaults = &*defaults;
                s.watchMounts = false;
                storage = std::make_unique<sz::storage::StorageManager>(s);
            }
            return storage.get();
        };
        // The second look after asking an app to quit would otherwise hold up the test; one
        // millisecond keeps it a separate, later step.
        d.unlockRecheckDelayMs = 1;
        // The address is worked out anew for each call, so a changed setting takes effect without
        // another delegate.
        d.supportPage = [this] { return supportPageUrl(*defaults); };
        return std::make_unique<AppDelegate>(d);
    }

    // The count is the total since the spy was made or last cleared, not the number of new steps.
    // A second wait on the same spy therefore asks for 2. The result is false if the steps do not
    // come in time, so callers assert on it.
    bool waitForStep(QSignalSpy& spy, int count = 1)
    {
        return sz::test::waitUntil([&] { return spy.size() >= count; });
    }

    sz::test::ScopedDefaults defaults;
    // A fixed time, later than the February dates used for the crash marker and the accepted
    // suggestions.
    sz::test::FakeClock clock{QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC)};
    QTemporaryDir dir;
    std::unique_ptr<VolumeMonitor> volumes;
    std::unique_ptr<BetaCrashReporter> marker;
    std::unique_ptr<DebugManager> debug;
    std::unique_ptr<sz::storage::StorageManager> storage;
    FakeSampling sampling;
    FakePresenter presenter;
    sz::test::FakeRunningApps apps;
    FakeStatusItem* lastItem = nullptr;
    int itemsMade = 0;
    // The list includes a stick, so dropping exactly that path is taken as a volume and not as a
    // folder to delete.
    QStringList mounted{QStringLiteral("/"), QStringLiteral("/media/ann/Stick")};
    // By default the check succeeds and finds no process in the way. An empty list with false
    // means something else: the check itself failed.
    BlockerInspection inspection{{}, true};
    int inspections = 0;
    // Describes an external USB drive. The field is optional so that a volume without any
    // description can be played as well.
    std::optional<QVariantMap> description = QVariantMap{
        {QStringLiteral("Internal"), false}, {QStringLiteral("Protocol"), QStringLiteral("USB")}};
    QList<ZirezuvDropAction> performed;
    // Left as built, this stands for an action that succeeded.
    DropActionOutcome outcome;
};

} // namespace

TEST_F(DelegateFixture, LaunchRunsItsStepsInOrderAndEachTakesEffect)
{
    // Written before the launch, so that the menu bar step already makes the status item.
    defaults->setBool(QStringLiteral("enableMenuMonitor"), true);
    auto delegate = make();
    delegate->applicationDidFinishLaunching();
    EXPECT_EQ(delegate->launchSteps(),
        (QStringList{QStringLiteral("marker"), QStringLiteral("menuBar"), QStringLiteral("defaultsObserver"),
            QStringLiteral("volumeObserver"), QStringLiteral("keyMonitor"), QStringLiteral("unreadCount")}));
    // The marker recorded the launch, the status item exists and samples every 2 s.
    EXPECT_EQ(marker->storedCleanExit(), false);
    // Stops the test here on failure, because lastItem is used two lines further down and would be
    // null.
    ASSERT_EQ(itemsMade, 1);
    EXPECT_EQ(sampling.calls.last(), QStringLiteral("start 2"));
    EXPECT_EQ(lastItem->desc, QStringLiteral("System Monitor"));

    // The defaults observer: switching the monitor off removes the item at once.
    defaults->setBool(QStringLiteral("enableMenuMonitor"), false);
    // The change reaches the delegate through its observer, possibly after the write has returned,
    // so the test waits. It checks statusItem() because lastItem no longer points to a living
    // object once the item is gone.
    ASSERT_TRUE(sz::test::waitUntil([&] { return delegate->statusItem() == nullptr; }));
    EXPECT_EQ(sampling.calls.last(), QStringLiteral("stop"));

    // The key monitor: the keyword typed in a window switches the debug mode, and the key
    // events go on to their window.
    QWindow window;
    // Sends the keyword one character at a time as ordinary key presses. The key code is 0, so the
    // monitor has to go by the text of the event.
    for (QChar c : QStringLiteral("trace427")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&window, &press);
    }
    EXPECT_TRUE(sz::test::waitUntil([&] { return debug->isDebugModeActive(); }));

    // Termination marks the clean exit.
    delegate->applicationWillTerminate();
    // The same marker read false after the launch, so it is the termination that turns it to true.
    EXPECT_EQ(marker->storedCleanExit(), true);
}

TEST_F(DelegateFixture, WithoutASystemTrayTheApplicationStartsAndSaysSoOnce)
{
    defaults->setBool(QStringLiteral("enableMenuMonitor"), true);
    sz::test::CapturedDiagnostics lines;
    // No system tray, although the monitor is switched on in the settings.
    auto delegate = make(false);
    delegate->applicationDidFinishLaunching();
    // The launch has already set up the menu bar once. The second call must neither make an item
    // nor repeat the message, so one line is expected in all.
    delegate->setupMenuBar();
    EXPECT_EQ(itemsMade, 0);
    EXPECT_EQ(lines.withTag(QStringLiteral("StatusItem")).size(), 1);
    // With no tray icon to come back through, closing the last window has to end the application.
    EXPECT_TRUE(delegate->applicationShouldTerminateAfterLastWindowClosed());
}

TEST_F(DelegateFixture, MenuBarSettingsOnAFreshInstallation)
{
    auto delegate = make();
    delegate->setupMenuBar();
    EXPECT_EQ(itemsMade, 0);
    // After the setup a fresh installation reads the monitor as off and the compact list as on,
    // though the test wrote neither.
    EXPECT_EQ(defaults->getBool(QStringLiteral("enableMenuMonitor")), false);
    EXPECT_EQ(defaults->getBool(QStringLiteral("compactList")), true);
    // "showTool_monitor" never written counts as on.
    defaults->setBool(QStringLiteral("enableMenuMonitor"), true);
    delegate->setupMenuBar();
    delegate->setupMenuBar();
    // Two setups in a row still leave a single item, so the setup can be repeated after any change
    // of settings.
    EXPECT_EQ(itemsMade, 1);
}

TEST_F(DelegateFixture, KeepInBackgroundOffStopsTheSamplingOnlyWhileThePopoverIsClosed)
{
    defaults->setBool(QStringLiteral("enableMenuMonitor"), true);
    defaults->setBool(QStringLiteral("keepInBackground"), false);
    auto delegate = make();
    delegate->setupMenuBar();
    // The item is there, but with background sampling off and the popover closed nobody is
    // looking, so the setup stops the sampling.
    EXPECT_EQ(sampling.calls.last(), QStringLiteral("stop"));
    sampling.calls.clear();
    delegate->togglePopover(StatusItem::Click::Primary);
    ASSERT_TRUE(lastItem->popover);
    delegate->setupMenuBar();
    // The open popover shows live figures, so a setup during that time must not stop them. The
    // list was cleared before the click, so this also shows that opening asked for nothing.
    EXPECT_TRUE(sampling.calls.isEmpty());
    delegate->togglePopover(StatusItem::Click::Primary);
    EXPECT_FALSE(lastItem->popover);
    delegate->setupMenuBar();
    // After closing, exactly one stop is expected from the click and the setup together.
    EXPECT_EQ(sampling.calls, QStringList{QStringLiteral("stop")});
}

// The monitor screen samples with the menu-bar monitor off, and collapsing one of its cards writes
// a setting: the menu bar lets the sampling go only when its own monitor stops sampling.
TEST_F(DelegateFixture, OnlySwitchingTheMenuBarMonitorOffLetsTheSamplingGo)
{
    // The monitor setting is not written, so the delegate launches without an item and has no
    // sampling of its own to give up.
    auto delegate = make();
    delegate->applicationDidFinishLaunching();
    sampling.calls.clear();
    defaults->setBool(QStringLiteral("isCPUCardExpanded"), false);
    // Called directly as well, so the check does not hang on whether the observer has already
    // delivered the write above.
    delegate->setupMenuBar();
    EXPECT_TRUE(sampling.calls.isEmpty());

    defaults->setBool(QStringLiteral("enableMenuMonitor"), true);
    // Waiting for the item before switching off again matters: if both writes arrived together,
    // the delegate could see no change at all and the list below would stay empty.
    ASSERT_TRUE(sz::test::waitUntil([&] { return delegate->statusItem() != nullptr; }));
    defaults->setBool(QStringLiteral("enableMenuMonitor"), false);
    ASSERT_TRUE(sz::test::waitUntil([&] { return delegate->statusItem() == nullptr; }));
    // One start and one stop, so neither change was acted on twice.
    EXPECT_EQ(sampling.calls, (QStringList{QStringLiteral("start 2"), QStringLiteral("stop")}));

    // On but not kept in the background: let go once, when that is chosen, not at later writes.
    defaults->setBool(QStringLiteral("enableMenuMonitor"), true);
    ASSERT_TRUE(sz::test::waitUntil([&] { return delegate->statusItem() != nullptr; }));
    // Drops the start that has just been noted, so that the list below holds what the two
    // following writes cause.
    sampling.calls.clear();
    defaults->setBool(QStringLiteral("keepInBackground"), false);
    defaults->setBool(QStringLiteral("isCPUCardExpanded"), true);
    delegate->setupMenuBar();
    // Of the two writes and the direct setup, one alone may stop the sampling. A second stop could
    // cut off the monitor screen, which uses the same sampling.
    EXPECT_EQ(sampling.calls, QStringList{QStringLiteral("stop")});
}

TEST_F(DelegateFixture, UnreadBadgeOnTheDockAndTheIconButNotDuringADrag)
{
    defaults->setBool(QStringLiteral("enableMenuMonitor"), true);
    auto delegate = make();
    delegate->setupMenuBar();
    delegate->updateUnreadBadge(150);
    // The dock shows the full number; the cap at "99+" belongs to the status icon.
    EXPECT_EQ(DockBadge::label(), QStringLiteral("150"));
    // QImage shares its data until one side changes, so this copy keeps the badged picture when
    // the item is given a new one.
    const QImage badged = lastItem->icon;
    delegate->updateUnreadBadge(0);
    // A count of zero clears the label instead of showing a 0.
    EXPECT_EQ(DockBadge::label(), QString());
    EXPECT_NE(lastItem->icon, badged);

    delegate->updateStatusIconForDrag(true);
    EXPECT_EQ(lastItem->desc, QStringLiteral("Sorvana Dazovur"));
    // The count is taken after the drag picture has been set, so a later change can come from the
    // badge alone.
    const int sets = lastItem->iconSets;
    delegate->updateUnreadBadge(3);
    EXPECT_EQ(lastItem->iconSets, sets); // the trash picture stays
    EXPECT_EQ(DockBadge::label(), QStringLiteral("3"));
    // Ending the drag brings back the usual icon and its description.
    delegate->updateStatusIconForDrag(false);
    EXPECT_EQ(lastItem->desc, QStringLiteral("System Monitor"));
}

// A service that never answers: the notices here are local ones.
class SilentNoticesRemote final : public NoticesRemote {
public:
    // No value stands for no answer. An empty map or list would be an answer that says there is
    // nothing.
    std::optional<ToolAvailabilityMap> fetchToolAvailability() override { return std::nullopt; }
    void checkAcceptedSuggestions(const QString&) override {}
    std::optional<QList<AppNotice>> fetchNotices(const QString&) override { return std::nullopt; }
    void postNoticeRead(const QString&) override {}
    void postNoticesRead(const QStringList&) override {}
};

TEST_F(DelegateFixture, TheNoticesUnreadCountDrivesTheBadgesAndAcceptedSuggestionsBecomeNotices)
{
    defaults->setBool(QStringLiteral("enableMenuMonitor"), true);
    sz::test::FakeTimerSource timers;
    SilentNoticesRemote remote;
    NoticesManager::Services s;
    s.defaults = &*defaults;
    s.clock = &clock;
    s.timers = &timers;
    s.remote = &remote;
    // Availability of tools plays no part here, so it is thrown away.
    s.applyToolAvailability = [](const std::optional<ToolAvailabilityMap>&) {};
    NoticesManager notices(s);
    // Adds one unread notice before the link exists, so the delegate has to be told the present
    // count and not merely later changes.
    notices.addWelcomeNoticeIfNeeded();
    auto delegate = make();
    // A center of its own keeps these posts apart from observers on the default one.
    NotificationCenter center;
    // Declared after the notices, the delegate and the center, so the links are destroyed before
    // the objects they join.
    const NoticesShellLinks links = linkNoticesToShell(notices, *delegate, center);
    EXPECT_EQ(delegate->unreadCount(), 1) << "the current count at once";
    delegate->applicationDidFinishLaunching();
    ASSERT_TRUE(lastItem);
    // The count arrived before the launch and has to survive it, so that it is on the dock without
    // another change.
    EXPECT_EQ(DockBadge::label(), QStringLiteral("1"));

    // The service client's hook, as the standard hooks hand it on.
    StandardServiceHooks hooks;
    // A hundred posts with the ids 0 to 99 push the unread count past the point where the icon
    // stops counting. All carry the same date, which makes their order among themselves a question
    // of arrival.
    for (int i = 0; i < 100; ++i)
        center.post(NoticeName::acceptedSuggestionNotice, {},
            {{QStringLiteral("id"), QString::number(i)}, {QStringLiteral("title"), QStringLiteral("Accepted")},
                {QStringLiteral("description"), QStringLiteral("Thanks")},
                {QStringLiteral("acceptedAt"), QDateTime(QDate(2026, 2, 1), QTime(9, 0), Qt::UTC)}});
    // The hundred acceptances and the welcome notice.
    ASSERT_EQ(notices.count(), 101);
    EXPECT_EQ(notices.notices().first().id, QStringLiteral("welcome_notice")) << "dated now, newer than the acceptances";
    // Among equal dates the one posted last comes first, so 99 stands directly below the welcome
    // notice.
    EXPECT_EQ(notices.notices().at(1).id, QStringLiteral("accepted_sugg_99"));
    EXPECT_EQ(notices.notices().at(1).description, QStringLiteral("Thanks"));
    EXPECT_EQ(delegate->unreadCount(), 101);
    EXPECT_EQ(DockBadge::label(), QStringLiteral("101"));
    // Draws the expected picture with the same function and compares the pixels, so the item must
    // have received the icon for exactly this count.
    EXPECT_EQ(lastItem->icon, status_icon::render(101, status_icon::appIcon(64)));
    EXPECT_EQ(status_icon::badgeText(delegate->unreadCount()), QStringLiteral("99+"));
    // Writes sample pictures for viewing if the variable names a folder; otherwise nothing
    // happens. The three counts show no badge, a single digit and the capped text, enlarged eight
    // times.
    if (const QByteArray dir = qgetenv("SZ_RENDER_DIR"); !dir.isEmpty()) {
        for (int n : {0, 3, 101})
            status_icon::render(n, status_icon::appIcon(64), 8.0).save(QString::fromUtf8(dir) + QStringLiteral("/status-icon-%1.png").arg(n));
    }

    notices.markAllAsRead();
    EXPECT_EQ(delegate->unreadCount(), 0);
    EXPECT_EQ(DockBadge::label(), QString());
    // Work still queued on the shared executor could otherwise run on after the local objects of
    // this test are gone.
    VelkoraAPIService::executor().waitForDone();
}

TEST_F(DelegateFixture, ClicksAndTheContextMenu)
{
    defaults->setBool(QStringLiteral("enableMenuMonitor"), true);
    // The contact entry is offered only with an HTTPS site set, so without this line the menu
    // below would be one entry shorter.
    sz::prefs::write(*defaults, sz::prefs::velkoraWebsiteBaseURL, QStringLiteral("https://velkora.example"));
    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("zh-Hant"));
    auto delegate = make();
    delegate->setupMenuBar();
    delegate->togglePopover(StatusItem::Click::Secondary);
    // A primary click with Control counts as a secondary one. Both give a menu and leave the
    // popover closed.
    delegate->togglePopover(StatusItem::Click::PrimaryWithControl);
    ASSERT_EQ(lastItem->menus.size(), 2);
    EXPECT_FALSE(lastItem->popover);
    const QList<ContextMenuEntry> menu = lastItem->menus.first();
    QStringList actions;
    for (const ContextMenuEntry& e : menu)
        actions << (e.kind == ContextMenuEntry::Kind::Separator ? QStringLiteral("-") : e.action);
    // The entry with an empty action is the language submenu, which opens instead of doing
    // something itself. Separators are written as "-" so that their place is checked too.
    EXPECT_EQ(actions,
        (QStringList{QStringLiteral("openMainWindow"), QStringLiteral("checkForUpdates"), QString(), QStringLiteral("showDropTarget"),
            QStringLiteral("-"), QStringLiteral("contactVelkora"), QStringLiteral("quit")}));
    const QList<ContextMenuEntry> languages = menu.at(2).submenu;
    ASSERT_EQ(languages.size(), 14);
    // Collects the checked languages instead of looking for one, so a second check mark would fail
    // the comparison.
    QStringList checked;
    for (const ContextMenuEntry& e : languages)
        if (e.checked)
            checked << e.represented.toString();
    EXPECT_EQ(checked, QStringList{QStringLiteral("zh-Hant")});
    EXPECT_EQ(menu.last().shortcut, QStringLiteral("Ctrl+Q"));

    int announced = 0;
    // The handle is declared after the counter it captures, so it is destroyed first and cannot
    // count into a variable that has gone.
    ObserverHandle h(NotificationCenter::defaultCenter(),
        NotificationCenter::defaultCenter().addObserver(NoticeName::appLanguageDidChange, [&](const auto& n) {
            ++announced;
            EXPECT_FALSE(n.object.isValid());
        }));
    delegate->performMenuAction(QStringLiteral("changeLanguage"), QStringLiteral("de"));
    EXPECT_EQ(defaults->getString(QStringLiteral("appLanguage")), QStringLiteral("de"));
    // A number is no language. It must be ignored without an announcement, which is why the count
    // below stays at 1.
    delegate->performMenuAction(QStringLiteral("changeLanguage"), 7);
    EXPECT_EQ(announced, 1);
    delegate->performMenuAction(QStringLiteral("contactVelkora"));
    delegate->performMenuAction(QStringLiteral("checkForUpdates"));
    delegate->performMenuAction(QStringLiteral("showDropTarget"));
    // The support page is the stored site with its page name added. Changing the language left
    // nothing in this log.
    EXPECT_EQ(presenter.log,
        (QStringList{
            QStringLiteral("open https://velkora.example/support.html"), QStringLiteral("updateCheck"), QStringLiteral("dropTarget")}));

    // A plain click toggles the popover; opening the main window closes it.
    delegate->togglePopover(StatusItem::Click::Primary);
    EXPECT_TRUE(lastItem->popover);
    delegate->performMenuAction(QStringLiteral("openMainWindow"));
    EXPECT_FALSE(lastItem->popover);
}

TEST_F(DelegateFixture, ADropWithNothingHoldingItOpenReachesTheConfirmation)
{
    auto delegate = make();
    // The spy has to listen before the drop, or a step that comes quickly would be missed.
    QSignalSpy steps(delegate.get(), &AppDelegate::dropRoadStep);
    // Five bytes, which come back as the total of the request.
    sz::test::writeFile(dir.filePath(QStringLiteral("a.txt")), "12345");
    // The web address beside the file must fall away without spoiling the drop.
    delegate->handleStatusItemDrop({QUrl::fromLocalFile(dir.filePath(QStringLiteral("a.txt"))), QUrl(QStringLiteral("https://example.com"))});
    ASSERT_TRUE(waitForStep(steps));
    EXPECT_EQ(steps.first().first().toString(), QStringLiteral("confirmation"));
    EXPECT_EQ(presenter.lastRequest.urls.size(), 1); // only file URLs count
    EXPECT_EQ(presenter.lastRequest.kind, ZirezuvDropKind::permanentDelete);
    EXPECT_EQ(presenter.lastRequest.totalFileCount, 1);
    EXPECT_EQ(presenter.lastRequest.totalBytes, 5);

    // A volume root gets no totals.
    delegate->handleStatusItemDrop({QUrl::fromLocalFile(QStringLiteral("/media/ann/Stick"))});
    ASSERT_TRUE(waitForStep(steps, 2));
    // The path is in the mounted list of the fixture, which makes it a volume.
    EXPECT_EQ(presenter.lastRequest.kind, ZirezuvDropKind::volume);
    // Counting a whole drive could take very long, so the totals stay at 0.
    EXPECT_EQ(presenter.lastRequest.totalFileCount, 0);

    // Nothing at all: no road.
    delegate->handleStatusItemDrop({});
    // Gives a step that was started by mistake the chance to run before the count is read.
    QCoreApplication::processEvents();
    // One check for each of the two real drops, none for the empty one.
    EXPECT_EQ(inspections, 2);
}

TEST_F(DelegateFixture, InspectionFailureAndBlockers)
{
    auto delegate = make();
    QSignalSpy steps(delegate.get(), &AppDelegate::dropRoadStep);
    // A ready request goes straight into the check, without the sorting that a drop from the
    // status item passes through first.
    const ZirezuvDropRequest request{{QUrl::fromLocalFile(QStringLiteral("/media/ann/Stick"))}, ZirezuvDropKind::volume, 0, 0};

    // The list is empty but the check failed. Taking the list alone would read as nobody using the
    // volume and lead to the confirmation.
    inspection = {{}, false};
    delegate->prepareDropRequest(request);
    ASSERT_TRUE(waitForStep(steps));
    EXPECT_EQ(presenter.log.last(),
        QStringLiteral("failure: Sorvana Dazovur could not identify which process is using this item. No changes were made."));

    // The check works and names one process, so the unlock window opens with exactly that list.
    inspection = {{{412, QStringLiteral("Preview")}}, true};
    delegate->prepareDropRequest(request);
    ASSERT_TRUE(waitForStep(steps, 2));
    EXPECT_EQ(presenter.log.last(), QStringLiteral("unlock"));
    EXPECT_EQ(presenter.lastBlockers, (QList<ZirezuvProcessBlocker>{{412, QStringLiteral("Preview")}}));
}

TEST_F(DelegateFixture, QuittingABlockerAsksNicelyAndLooksAgain)
{
    auto delegate = make();
    QSignalSpy steps(delegate.get(), &AppDelegate::dropRoadStep);
    const ZirezuvDropRequest request{{QUrl::fromLocalFile(QStringLiteral("/home/ann/a.pdf"))}, ZirezuvDropKind::permanentDelete, 1, 10};

    // Gone already.
    delegate->closeBlockingApp(412, request);
    // The fake knows no process 412 yet, so the answer comes within the call and there is nothing
    // to wait for.
    EXPECT_EQ(presenter.log.last(), QStringLiteral("failure: The process is no longer active. Try the action again."));

    // Now the process exists but refuses to quit.
    apps.add(412, QStringLiteral("Preview"));
    apps.setTerminationAnswer(RunningApps::TerminationResult::Denied);
    delegate->closeBlockingApp(412, request);
    EXPECT_TRUE(presenter.log.last().startsWith(QStringLiteral("failure: ")));
    // After a refusal the drop window stays open, since the user may want to try something else.
    EXPECT_FALSE(presenter.log.contains(QStringLiteral("dismiss")));

    // Accepted but still open: the message, then the unlock window again.
    apps.setTerminationAnswer(RunningApps::TerminationResult::Requested);
    // The request to quit is accepted, yet the second look still finds the process.
    inspection = {{{412, QStringLiteral("Preview")}}, true};
    presenter.log.clear();
    // Both records are cleared together, so the wait and the log below cover this attempt alone.
    steps.clear();
    delegate->closeBlockingApp(412, request);
    ASSERT_TRUE(waitForStep(steps));
    // The order matters: the old window closes, the reason is given, and then the unlock window
    // comes up with the new findings.
    EXPECT_EQ(presenter.log,
        (QStringList{QStringLiteral("dismiss"), QStringLiteral("failure: The app is still running, so the action was canceled."),
            QStringLiteral("unlock")}));

    // Accepted and gone: the confirmation.
    inspection = {{}, true};
    presenter.log.clear();
    delegate->closeBlockingApp(412, request);
    // The spy was not cleared since the previous attempt, so this step is the second.
    ASSERT_TRUE(waitForStep(steps, 2));
    EXPECT_EQ(presenter.log.last(), QStringLiteral("confirmation"));
    // Only standard termination requests were sent.
    EXPECT_EQ(apps.terminationRequests, (QList<qint32>{412, 412, 412}));
}

TEST_F(DelegateFixture, AFailedActionIsReportedWithItsReason)
{
    auto delegate = make();
    QSignalSpy steps(delegate.get(), &AppDelegate::dropRoadStep);
    const ZirezuvDropRequest request{{QUrl::fromLocalFile(QStringLiteral("/home/ann/a")), QUrl::fromLocalFile(QStringLiteral("/home/ann/b"))},
        ZirezuvDropKind::permanentDelete, 2, 2};
    // The reason names the file that failed; the delegate puts its own sentence in front and keeps
    // the reason as it is.
    outcome = {false, QStringLiteral("\"b\": Permission denied")};
    delegate->finishDropAction(ZirezuvDropAction::deletePermanently, request);
    ASSERT_TRUE(waitForStep(steps));
    // The window is closed whether or not the action works, and the message comes after it.
    EXPECT_EQ(presenter.log,
        (QStringList{QStringLiteral("dismiss"), QStringLiteral("failure: Could not complete the action: \"b\": Permission denied")}));
    EXPECT_EQ(performed, QList<ZirezuvDropAction>{ZirezuvDropAction::deletePermanently});

    // The default outcome is the success case.
    outcome = {};
    presenter.log.clear();
    delegate->finishDropAction(ZirezuvDropAction::deletePermanently, request);
    ASSERT_TRUE(waitForStep(steps, 2));
    EXPECT_EQ(presenter.log, QStringList{QStringLiteral("dismiss")}); // success says nothing
}

TEST_F(DelegateFixture, AMountedDriveRaisesThePromptForItsLook)
{
    defaults->setBool(QStringLiteral("enableMenuMonitor"), true);
    // This setting chooses between the prompt in the application's own style and the standard
    // alert further down.
    defaults->setString(QStringLiteral("appVisual"), QStringLiteral("premium"));
    auto delegate = make();
    delegate->applicationDidFinishLaunching();
    // Keeps the root line and adds a second mount. The monitor compares this with what it read
    // before, so just the new path is reported.
    sz::test::writeFile(dir.filePath(QStringLiteral("mountinfo")),
        "29 1 8:2 / / rw - ext4 /dev/sda2 rw\n120 29 8:17 / /media/ann/STICK rw - vfat /dev/sdb1 rw\n");
    volumes->rescan();
    // The name in the prompt is the last part of the mount path.
    EXPECT_EQ(presenter.log.last(), QStringLiteral("premium STICK /media/ann/STICK"));

    // The standard alert: its checkbox writes the setting whatever the answer; "Analyze" opens
    // the storage screen for the volume.
    defaults->setString(QStringLiteral("appVisual"), QStringLiteral("system"));
    // Moves a minute on from the first prompt, since the next mount names the same volume again.
    clock.advance(60);
    // The box is unticked and "Analyze" chosen at once, which shows that the two answers are
    // handled separately.
    presenter.alertCheckbox = false;
    presenter.alertAnalyze = true;
    QVariant opened;
    ObserverHandle h(NotificationCenter::defaultCenter(),
        NotificationCenter::defaultCenter().addObserver(NoticeName::openStorageView, [&](const auto& n) { opened = n.object; }));
    // Calls the handler directly, as the monitor already knows this path and would not report it
    // again.
    delegate->handleVolumeMount(QStringLiteral("/media/ann/STICK"));
    EXPECT_EQ(defaults->getBool(QStringLiteral("monitorExternalStorage")), false);
    EXPECT_TRUE(presenter.log.contains(QStringLiteral("openMainWindow")));
    EXPECT_EQ(opened.toString(), QStringLiteral("/media/ann/STICK"));
    // The storage screen never heard of the volume: the storage manager now holds the request
    // for the screen to take.
    ASSERT_TRUE(storage);
    // Taking the request removes it, as the last check of this test shows by asking twice.
    EXPECT_EQ(storage->takePendingAnalysis(), QStringLiteral("/media/ann/STICK"));

    // The premium prompt's "Analyze" does the same, and a shown screen is told at once.
    QSignalSpy told(storage.get(), &sz::storage::StorageManager::analysisRequested);
    delegate->openStorageFromPrompt(QStringLiteral("/media/ann/OTHER"));
    // One signal for one request, so a screen that is already open does not begin twice.
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(opened.toString(), QStringLiteral("/media/ann/OTHER"));
    EXPECT_EQ(storage->takePendingAnalysis(), QStringLiteral("/media/ann/OTHER"));
    // A request is handed out once. Without that, opening the screen later would start the same
    // analysis again.
    EXPECT_FALSE(storage->takePendingAnalysis());
}

// Fault: with no support address set (the installed default) "Contact Velkora" did nothing, said
// nothing and logged nothing, where the About screen hides its support button; and with a plain
// http address set it opened that, where About takes only an HTTPS site. The item is offered
// exactly where About offers its button, and opens the page About opens.
TEST_F(DelegateFixture, ContactVelkoraFollowsTheAboutScreensSupportButton)
{
    defaults->setBool(QStringLiteral("enableMenuMonitor"), true);
    auto delegate = make();
    delegate->setupMenuBar();
    AboutScreenState::Services s;
    s.defaults = &*defaults;
    s.openUrl = [](const QUrl&) { return true; };
    // Reads the same settings as the delegate, so each address in the table is judged by both
    // sides at the same time.
    AboutScreenState about(std::move(s));
    // Asks for the menu anew at each call, since the entry has to come and go with the setting.
    const auto menuOffers = [&] {
        for (const ContextMenuEntry& e : delegate->contextMenu())
            if (e.action == QLatin1String("contactVelkora"))
                return true;
        return false;
    };
    // The site is optional because a setting never written and one holding an empty text are
    // different states, and both must hide the entry. Plain http and an address without a scheme
    // are refused too. In the last case the slash at the end must not double before support.html.
    const struct {
        std::optional<QString> site;
        QString opens; // empty: no item, nothing opened
    } cases[] = {
        {std::nullopt, {}},
        {QString(), {}},
        {QStringLiteral("http://velkora.example"), {}},
        {QStringLiteral("velkora.example"), {}},
        {QStringLiteral("https://velkora.example/"), QStringLiteral("https://velkora.example/support.html")},
    };
    for (const auto& c : cases) {
        // Names the address in a failure report, as all the cases share the same checks.
        SCOPED_TRACE(c.site.value_or(QStringLiteral("(unset)")).toStdString());
        if (c.site)
            sz::prefs::write(*defaults, sz::prefs::velkoraWebsiteBaseURL, *c.site);
        else
            defaults->remove(sz::prefs::name(sz::prefs::velkoraWebsiteBaseURL));
        EXPECT_EQ(about.hasLink(QStringLiteral("support")), !c.opens.isEmpty());
        EXPECT_EQ(menuOffers(), !c.opens.isEmpty());
        presenter.log.clear();
        // The action is called even where the menu does not offer it, so the refusal must lie in
        // the action as well and not just in the missing entry.
        delegate->performMenuAction(QStringLiteral("contactVelkora"));
        if (c.opens.isEmpty()) {
            EXPECT_TRUE(presenter.log.isEmpty());
        } else {
            // Both sides are held against the same expected address, so a change to just one of
            // them fails here.
            EXPECT_EQ(about.linkUrl(QStringLiteral("support")).toString(), c.opens);
            EXPECT_EQ(presenter.log, QStringList{QStringLiteral("open ") + c.opens});
        }
    }
}
