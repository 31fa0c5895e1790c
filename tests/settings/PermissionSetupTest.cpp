/*
 * Checks the permission checklist from its pure rules up to the manager that runs checks, requests
 * and settings launches. The manager gets its probes, log, program finder, process runner and
 * background executor through Services, so a test decides when each job runs and what it sees. A
 * check or request works in a background job and posts its result back, which is why events must
 * be processed before statuses, notes or log lines are read. The probe tests use a temporary home
 * and a fake notification service whose answers have to be delivered while another thread waits
 * for them.
 */
#include "settings/PermissionSetupManager.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "support/FakeLocalNotifications.h"
#include "support/FakeLocations.h"
#include "support/FakeProcessRunner.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <thread>
#include <unistd.h>
#include <mutex>

using namespace sz;
using namespace sz::settings;
using S = sz::settings::PermissionStatus;

namespace {

// Starts from the real checklist, so entries a case does not name keep their initial status. An id
// that matches no entry is ignored without a failure.
QList<PermissionItem> withStatuses(const QList<std::pair<QString, S>>& statuses)
{
    QList<PermissionItem> items = permissionChecklist();
    for (PermissionItem& p : items)
        for (const auto& [id, s] : statuses)
            if (p.id == id)
                p.status = s;
    return items;
}

TEST(PermissionChecklist, DerivedValues)
{
    const QString dl = QStringLiteral("downloads"), docs = QStringLiteral("documents"), desk = QStringLiteral("desktop"),
                  notif = QStringLiteral("notifications"), photos = QStringLiteral("photos"), sys = QStringLiteral("systemevents"),
                  fda = QStringLiteral("fda");
    struct Case {
        const char* name;
        QList<std::pair<QString, S>> statuses;
        // Counts visible entries only, so it ranges from 0 to 4.
        int granted;
        bool missing;
        bool handled;
    };
    // Notifications count towards granted and handled but never towards missing. With the three
    // folders granted and notifications denied, 3 are granted, nothing is missing, and all is
    // handled because a denial is a decision too. Leaving notifications undecided turns only
    // handled to false.
    const QList<Case> cases = {
        {"all unknown", {}, 0, true, false},
        {"notifications alone missing", {{dl, S::granted}, {docs, S::granted}, {desk, S::granted}, {notif, S::denied}}, 3, false, true},
        {"notifications undecided", {{dl, S::granted}, {docs, S::granted}, {desk, S::granted}, {notif, S::notDetermined}}, 3, false, false},
        {"all handled with one folder denied", {{dl, S::granted}, {docs, S::denied}, {desk, S::granted}, {notif, S::granted}}, 3, true, true},
        {"hidden entries never count",
            {{dl, S::granted}, {docs, S::granted}, {desk, S::granted}, {notif, S::granted}, {photos, S::denied}, {sys, S::unknown},
                {fda, S::notDetermined}},
            4, false, true},
        {"a hidden grant adds nothing", {{photos, S::granted}, {fda, S::granted}}, 0, true, false},
    };
    for (const Case& c : cases) {
        const QList<PermissionItem> items = withStatuses(c.statuses);
        EXPECT_EQ(visiblePermissions(items).size(), 4) << c.name;
        EXPECT_EQ(grantedCount(items), c.granted) << c.name;
        EXPECT_EQ(hasMissingPermissions(items), c.missing) << c.name;
        EXPECT_EQ(allHandled(items), c.handled) << c.name;
    }
    // An empty list has nothing undecided and nothing missing, so it counts as handled.
    EXPECT_TRUE(allHandled({}));
    EXPECT_FALSE(hasMissingPermissions({}));
}

TEST(PermissionChecklist, StatusMappingsAndControls)
{
    // Values beyond the mapped ones, here 5 and 9, fall back to notDetermined rather than to a
    // grant or a denial.
    const QList<std::pair<int, S>> photos = {{0, S::notDetermined}, {1, S::denied}, {2, S::denied}, {3, S::granted}, {4, S::granted},
        {5, S::notDetermined}, {9, S::notDetermined}};
    for (const auto& [v, s] : photos)
        EXPECT_EQ(photosStatus(v), s) << v;
    const QList<std::pair<int, S>> notifications = {
        {0, S::notDetermined}, {1, S::denied}, {2, S::granted}, {3, S::granted}, {4, S::granted}, {5, S::notDetermined}};
    for (const auto& [v, s] : notifications)
        EXPECT_EQ(notificationStatus(v), s) << v;
    // The same function also takes the enum directly; a provisional authorization counts as
    // granted.
    EXPECT_EQ(notificationStatus(LocalNotifications::AuthorizationStatus::Provisional), S::granted);
    EXPECT_EQ(notificationStatus(LocalNotifications::AuthorizationStatus::NotDetermined), S::notDetermined);

    struct Control {
        S status;
        bool requestable;
        const char* control;
    };
    // Whether an entry can be requested matters in one state only: notDetermined offers authorize
    // if it can and the settings otherwise. Unknown shows the spinner, and denied leads to the
    // settings, in both variants.
    for (const Control& c :
        {Control{S::unknown, true, "spinner"}, Control{S::unknown, false, "spinner"}, Control{S::granted, false, "granted"},
            Control{S::notDetermined, true, "authorize"}, Control{S::notDetermined, false, "openSettings"},
            Control{S::denied, true, "openSettings"}, Control{S::denied, false, "openSettings"}})
        EXPECT_EQ(statusControl(c.status, c.requestable), QLatin1String(c.control)) << statusName(c.status).toStdString() << c.requestable;
}

TEST(PermissionPanes, TheSettingsOfTheDesktopInUse)
{
    // Every program is installed but the ones a case leaves out.
    const auto installedBut = [](QStringList missing) {
        // Keeps its own copy of the missing names, because the returned finder is used after this
        // call has ended. An empty path means the program is not installed.
        return [missing](const QString& name) { return missing.contains(name) ? QString() : QStringLiteral("/usr/bin/") + name; };
    };
    // Reduces launches to their texts and checks on the way that the other fields agree with them:
    // "gnome-control-center notifications" must carry the program /usr/bin/gnome-control-center
    // and the single argument "notifications".
    const auto texts = [](const QList<SettingsLaunch>& launches) {
        QStringList out;
        for (const SettingsLaunch& l : launches) {
            EXPECT_EQ(l.program, QStringLiteral("/usr/bin/") + l.text.section(QLatin1Char(' '), 0, 0));
            EXPECT_EQ(l.arguments, l.text.split(QLatin1Char(' ')).mid(1));
            out << l.text;
        }
        return out;
    };
    struct Case {
        const char* id;
        const char* desktop;
        QStringList missing;
        // Launches that lead to the page itself, in the order they are to be tried; the fallbacks
        // open just the settings application and come after them.
        QStringList panes;
        QStringList fallbacks;
    };
    // The desktop is recognised inside a colon-separated list and in either case, as
    // "ubuntu:GNOME" and "xfce" show. An entry without a page of its own on that desktop gets only
    // fallbacks. On a recognised desktop whose programs are absent both lists stay empty: the
    // applications of other desktops are offered only when the desktop is unnamed or not one of
    // the three.
    const QList<Case> cases = {
        {"notifications", "ubuntu:GNOME", {}, {"gnome-control-center notifications"}, {"gnome-control-center"}},
        {"downloads", "GNOME", {}, {"gnome-control-center privacy"}, {"gnome-control-center"}},
        {"notifications", "KDE", {}, {"systemsettings kcm_notifications", "kcmshell6 kcm_notifications", "kcmshell5 kcm_notifications"},
            {"systemsettings"}},
        // Plasma without its settings application: the module shell alone.
        {"notifications", "KDE", {"systemsettings", "kcmshell5"}, {"kcmshell6 kcm_notifications"}, {}},
        {"fda", "KDE", {}, {}, {"systemsettings"}},
        {"notifications", "XFCE", {}, {"xfce4-notifyd-config"}, {"xfce4-settings-manager"}},
        {"documents", "xfce", {}, {}, {"xfce4-settings-manager"}},
        // A desktop that is none of these, or none named: whichever settings application is there.
        {"notifications", "", {"gnome-control-center"}, {}, {"systemsettings", "xfce4-settings-manager"}},
        {"desktop", "LXQt", {}, {}, {"gnome-control-center", "systemsettings", "xfce4-settings-manager"}},
        {"notifications", "GNOME", {"gnome-control-center"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " on '" + c.desktop + "'");
        const SettingsPane pane = settingsPaneFor(QString::fromLatin1(c.id), QString::fromLatin1(c.desktop), installedBut(c.missing));
        // The anchor depends on the entry alone, not on the desktop or on what is installed.
        EXPECT_EQ(pane.anchor,
            QLatin1String(c.id) == QLatin1String("notifications") ? QStringLiteral("notifications") : QStringLiteral("privacy"));
        EXPECT_EQ(texts(pane.panes), c.panes);
        EXPECT_EQ(texts(pane.fallbacks), c.fallbacks);
    }
}

TEST(PermissionPanes, EachProgramInTurnUntilOneStartsAndSuccessOnlyOnceItHasStarted)
{
    const auto installed = [](const QString& name) { return QStringLiteral("/usr/bin/") + name; };
    struct Case {
        const char* name;
        // Compared with the whole command line, so systemsettings can be refused with a module
        // argument and still start without one.
        QStringList refused; // programs that cannot be started
        // Each attempt expected in order, the refused ones included.
        QStringList runs;
        QStringList lines; // after the two opening lines
    };
    // On KDE the notifications entry has three panes and one fallback. Refusing the three panes
    // gives four runs, with the fallback line written between the third failure and the last
    // attempt. A start that succeeds ends the sequence, so the first case has a single run.
    const QList<Case> cases = {
        {"the pane's own program", {}, {"/usr/bin/systemsettings kcm_notifications"},
            {"[PERM_DEBUG] Successfully opened Settings URL: systemsettings kcm_notifications"}},
        {"down to the settings application",
            {"/usr/bin/systemsettings kcm_notifications", "/usr/bin/kcmshell6 kcm_notifications", "/usr/bin/kcmshell5 kcm_notifications"},
            {"/usr/bin/systemsettings kcm_notifications", "/usr/bin/kcmshell6 kcm_notifications", "/usr/bin/kcmshell5 kcm_notifications",
                "/usr/bin/systemsettings"},
            {"[PERM_DEBUG] Failed to open Settings URL: systemsettings kcm_notifications",
                "[PERM_DEBUG] Failed to open Settings URL: kcmshell6 kcm_notifications",
                "[PERM_DEBUG] Failed to open Settings URL: kcmshell5 kcm_notifications",
                "[PERM_DEBUG] Fallback: activating the desktop's settings application",
                "[PERM_DEBUG] Successfully opened Settings URL: systemsettings"}},
        {"none starts",
            {"/usr/bin/systemsettings kcm_notifications", "/usr/bin/kcmshell6 kcm_notifications", "/usr/bin/kcmshell5 kcm_notifications",
                "/usr/bin/systemsettings"},
            {"/usr/bin/systemsettings kcm_notifications", "/usr/bin/kcmshell6 kcm_notifications", "/usr/bin/kcmshell5 kcm_notifications",
                "/usr/bin/systemsettings"},
            {"[PERM_DEBUG] Failed to open Settings URL: systemsettings kcm_notifications",
                "[PERM_DEBUG] Failed to open Settings URL: kcmshell6 kcm_notifications",
                "[PERM_DEBUG] Failed to open Settings URL: kcmshell5 kcm_notifications",
                "[PERM_DEBUG] Fallback: activating the desktop's settings application",
                "[PERM_DEBUG] Failed to open Settings URL: systemsettings"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines;
        // The success line may only be written once the program has started: the runner
        // notes whether it was written before the start.
        bool writtenBeforeStart = false;
        test::FakeProcessRunner runner([&](const QString& program, const QStringList& arguments) {
            // Lets anything already posted arrive first; otherwise a success line posted too early
            // would still be waiting in the queue and go unnoticed.
            QCoreApplication::processEvents();
            for (const QString& l : lines)
                writtenBeforeStart = writtenBeforeStart || l.contains(QLatin1String("Successfully"));
            const QString call = QStringList(QStringList{program} + arguments).join(QLatin1Char(' '));
            return c.refused.contains(call) ? test::FakeProcessRunner::notStarted() : test::FakeProcessRunner::output({}, 0);
        });
        PermissionSetupManager::Services s;
        // Keeps the manager from starting a check on construction, which would mix its own lines
        // into the ones compared below.
        s.checkAtStart = false;
        s.log = [&](const QString& l) { lines << l; };
        s.find = installed;
        s.desktop = QStringLiteral("KDE");
        s.runner = &runner;
        // Runs the job inside the call, so the posted results are all that is left to wait for.
        s.background = [](std::function<void()> job) { job(); };
        PermissionSetupManager m(s);
        m.userTappedOpenSettings(QStringLiteral("notifications"));
        // Delivers the lines the job posted back to this thread; before this the list may still be
        // incomplete.
        QCoreApplication::processEvents();
        EXPECT_FALSE(writtenBeforeStart);
        QStringList runs;
        for (const auto& call : runner.calls())
            runs << QStringList(QStringList{call.program} + call.arguments).join(QLatin1Char(' '));
        EXPECT_EQ(runs, c.runs);
        // The tap and the opening call write one line each before anything is started. They are
        // the same in each case and so are compared apart from the case's own lines.
        EXPECT_EQ(lines.mid(0, 2),
            (QStringList{"[PERM_DEBUG] User tapped 'Abrir Ajustes' for: notifications",
                "[PERM_DEBUG] openPermissionSettings called for ID 'notifications' with anchor 'notifications'"}));
        EXPECT_EQ(lines.mid(2), c.lines);
    }

    // Nothing to start at all: only the failure line, with the pane's name.
    QStringList lines;
    test::FakeProcessRunner runner;
    PermissionSetupManager::Services s;
    s.checkAtStart = false;
    s.log = [&](const QString& l) { lines << l; };
    // Finds no program at all, so both launch lists are empty and the runner must never be called.
    s.find = [](const QString&) { return QString(); };
    s.desktop = QStringLiteral("GNOME");
    s.runner = &runner;
    s.background = [](std::function<void()> job) { job(); };
    PermissionSetupManager m(s);
    m.openPermissionSettings(QStringLiteral("downloads"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(runner.calls().isEmpty());
    // The call is made directly here, without the tap line, so the failure is the second line.
    // Using value() gives an empty string instead of an assertion if that line is absent.
    EXPECT_EQ(lines.value(1), QStringLiteral("[PERM_DEBUG] Failed to open Settings URL: privacy"));
}

// Probes whose answers the test sets; the jobs wait until the test runs them, in any order.
class ScriptedProbes final : public PermissionProbes {
public:
    // Reads the answer when the job runs, not when it was queued. That lets a test change the
    // answer between two jobs and give each its own view.
    PermissionStatus check(const QString& id) override
    {
        std::lock_guard g(m);
        ++checks[id];
        return answers.value(id, S::notDetermined);
    }
    // Only records the request and leaves the answers alone, so a grant becomes visible solely
    // through the check that follows it.
    QString request(const QString& id) override
    {
        std::lock_guard g(m);
        requests << id;
        return requestFailure;
    }
    void set(const QString& id, S s)
    {
        std::lock_guard g(m);
        answers[id] = s;
    }
    // Guards the members below, since probes may be called from a background thread.
    std::mutex m;
    QHash<QString, S> answers;
    QHash<QString, int> checks;
    QStringList requests;
    // Handed back by each request; a test fills it to make the request report a failure.
    QString requestFailure;
};

// A manager whose background work stands still until the test releases it. The callbacks hold a
// pointer to this object, so it must stay where it was built. The manager is declared last and
// therefore destroyed first, while the jobs and lines its callbacks write to still exist.
struct Checklist {
    std::shared_ptr<ScriptedProbes> probes = std::make_shared<ScriptedProbes>();
    std::deque<std::function<void()>> jobs;
    QStringList lines;
    std::unique_ptr<PermissionSetupManager> manager;

    Checklist()
    {
        PermissionSetupManager::Services s;
        s.probes = probes;
        s.checkAtStart = false;
        s.log = [this](const QString& l) { lines << l; };
        s.background = [this](std::function<void()> job) { jobs.push_back(std::move(job)); };
        s.find = [](const QString&) { return QString(); };
        manager = std::make_unique<PermissionSetupManager>(s);
    }
    // An id that is not in the list also yields unknown, the same value as an entry not checked
    // yet.
    S status(const QString& id) const
    {
        for (const PermissionItem& p : manager->permissions())
            if (p.id == id)
                return p.status;
        return S::unknown;
    }
    // Runs the job that was queued `index`-th among those waiting, and what it posted back.
    void run(size_t index)
    {
        // Copied out and erased before it runs, so a job that queues another one meets a
        // consistent queue and none runs twice. Erasing shifts the later jobs down: after run(1)
        // of two, the remaining one is at index 0. An index past the end throws.
        auto job = jobs.at(index);
        jobs.erase(jobs.begin() + qsizetype(index));
        job();
        QCoreApplication::processEvents();
    }
    // Delivers posted work without releasing a job. A check needs this after it is triggered,
    // because its job is queued only on the next turn of the event loop; a request queues its job
    // at once.
    void settle() { QCoreApplication::processEvents(); }
};

// The order of beginning decides, not the order of finishing. Both blocks queue an older and a
// newer job, run the newer first with granted, then let the older one report something else that
// must not replace it.
TEST(PermissionSetupManager, ANewerCheckOrRequestDecidesWhateverFinishesLast)
{
    const QString docs = QStringLiteral("documents");
    {
        // A request begins after a full check: the check's older result for that entry is dropped.
        Checklist c;
        c.probes->set(docs, S::notDetermined);
        c.manager->checkAllInBackground();
        c.settle(); // the check starts on the next turn
        ASSERT_EQ(c.jobs.size(), 1u);
        c.manager->request(docs);
        ASSERT_EQ(c.jobs.size(), 2u);
        c.probes->set(docs, S::granted);
        c.run(1); // the request ends first
        EXPECT_EQ(c.status(docs), S::granted);
        c.probes->set(docs, S::notDetermined); // what the check saw when it ran
        c.run(0);
        // The drop applies per entry: the older check loses only for the requested one, and its
        // results for the rest are still taken, as the next line shows.
        EXPECT_EQ(c.status(docs), S::granted);
        EXPECT_EQ(c.status(QStringLiteral("downloads")), S::notDetermined); // the other entries are stored
    }
    {
        // A check begins after a request: the request's older result is dropped.
        Checklist c;
        c.manager->request(docs);
        c.manager->checkAllInBackground();
        c.settle();
        ASSERT_EQ(c.jobs.size(), 2u);
        c.probes->set(docs, S::granted);
        c.run(1); // the check ends first
        EXPECT_EQ(c.status(docs), S::granted);
        // Differs from the stored status on purpose, so that accepting the outdated result would
        // show.
        c.probes->set(docs, S::denied);
        c.run(0);
        EXPECT_EQ(c.status(docs), S::granted);
    }
}

TEST(PermissionSetupManager, TriggersOnOneTurnRunOneCheckAndEveryWaiterHearsIt)
{
    Checklist c;
    // Notifications are left at the default notDetermined, which gives the 3 of 4 in the closing
    // line while nothing counts as missing.
    for (const QString& id : {QStringLiteral("downloads"), QStringLiteral("documents"), QStringLiteral("desktop")})
        c.probes->set(id, S::granted);
    int answered = 0;
    bool nothingMissing = false;
    // Four triggers fall on one turn, two of them with a callback. They must share one job, yet
    // both callbacks have to be called, hence 2 answers and 1 check per entry.
    c.manager->checkAll([&](bool ok) {
        ++answered;
        nothingMissing = ok;
    });
    c.manager->checkAllInBackground(); // the application became active
    c.manager->checkAllInBackground(); // and its window became key
    c.manager->checkAll([&](bool) { ++answered; });
    c.settle();
    ASSERT_EQ(c.jobs.size(), 1u);
    c.run(0);
    EXPECT_EQ(answered, 2);
    EXPECT_TRUE(nothingMissing); // notifications alone are not missing
    EXPECT_EQ(c.probes->checks.value(QStringLiteral("downloads")), 1);
    EXPECT_EQ(c.probes->checks.value(QStringLiteral("photos")), 1); // hidden entries are checked too
    EXPECT_EQ(c.lines.first(), QStringLiteral("[PERM_DEBUG] checkAll() initiated"));
    EXPECT_EQ(c.lines.last(), QStringLiteral("[PERM_DEBUG] checkAll() completed. Granted count: 3 / 4"));

    // A trigger after the check started starts another.
    c.manager->checkAllInBackground();
    c.settle();
    // The first job was removed when it ran, so the one waiting here is new.
    EXPECT_EQ(c.jobs.size(), 1u);
}

TEST(PermissionSetupManager, RequestsOfUnknownIdsWriteOneLineAndChangeNothing)
{
    Checklist c;
    c.manager->request(QStringLiteral("camera"));
    EXPECT_EQ(c.lines, QStringList{QStringLiteral("[PERM_DEBUG] request() called for ID: 'camera'")});
    // An unknown id stops after its opening line: no job is queued, so no probe is asked.
    EXPECT_TRUE(c.jobs.empty());
    c.manager->userTappedAuthorize(QStringLiteral("desktop"));
    ASSERT_EQ(c.jobs.size(), 1u);
    c.probes->set(QStringLiteral("desktop"), S::granted);
    c.run(0);
    EXPECT_EQ(c.probes->requests, QStringList{QStringLiteral("desktop")});
    EXPECT_EQ(c.status(QStringLiteral("desktop")), S::granted);
    EXPECT_EQ(c.lines.last(), QStringLiteral("[PERM_DEBUG] request() completed for ID 'desktop', new status: granted"));
}

// Authorize on notifications: granted once a notification service answers; otherwise the row says
// why (no service on this desktop), until a later check finds one.
TEST(PermissionSetupManager, AnAuthorizeThatLeavesNotificationsUngrantedSaysWhy)
{
    const QString id = QStringLiteral("notifications");
    // Reads the note as the interface receives it. The marker for an absent id keeps a missing
    // entry from passing as one without a note.
    auto noteOf = [](const Checklist& c, const QString& which) {
        for (const QVariant& v : c.manager->permissionsVariant())
            if (v.toMap().value(QStringLiteral("id")).toString() == which)
                return v.toMap().value(QStringLiteral("note")).toString();
        return QStringLiteral("<none>");
    };
    Checklist c;
    c.probes->requestFailure = QStringLiteral("no notification service answered within 30 s");
    c.manager->userTappedAuthorize(id);
    ASSERT_EQ(c.jobs.size(), 1u);
    c.run(0); // no service came up
    EXPECT_EQ(c.probes->requests, QStringList{id});
    EXPECT_EQ(c.status(id), S::notDetermined);
    // The failed request is written, and the request still ends with its check.
    EXPECT_EQ(c.lines.mid(c.lines.size() - 2),
        (QStringList{QStringLiteral("[PERM_DEBUG] Failed to request notification authorization: no notification service answered within 30 s"),
            QStringLiteral("[PERM_DEBUG] request() completed for ID 'notifications', new status: notDetermined")}));
    EXPECT_EQ(noteOf(c, id), localized("perm_notifications_no_service"));
    EXPECT_FALSE(noteOf(c, id).isEmpty());
    EXPECT_EQ(noteOf(c, QStringLiteral("downloads")), QString());

    // The service runs now: the next check shows it granted, without the note.
    c.probes->set(id, S::granted);
    c.manager->checkAllInBackground();
    c.settle();
    c.run(0);
    EXPECT_EQ(c.status(id), S::granted);
    EXPECT_EQ(noteOf(c, id), QString());

    // A check that began after the request (the window became active) decides the status, and
    // the request still says why.
    Checklist e;
    // No failure text is set for this one, so the note has to come from the request ending
    // ungranted and not from the probe's message.
    e.manager->userTappedAuthorize(id);
    e.manager->checkAllInBackground();
    e.settle();
    ASSERT_EQ(e.jobs.size(), 2u);
    // The check is the newer of the two and decides the status. The request that finishes
    // afterwards may not store its status, but it must still leave its note.
    e.run(1); // the check ends first
    e.run(0);
    EXPECT_EQ(e.status(id), S::notDetermined);
    EXPECT_EQ(noteOf(e, id), localized("perm_notifications_no_service"));

    // A request that starts the service is granted at once, with nothing to say.
    Checklist d;
    d.probes->set(id, S::granted);
    d.manager->userTappedAuthorize(id);
    d.run(0);
    EXPECT_EQ(d.status(id), S::granted);
    EXPECT_EQ(noteOf(d, id), QString());
}

// Asking for notifications asks the desktop's service (which starts it where the bus can), and
// the check that follows sees what it answered.
TEST(DesktopPermissionProbes, AskingForNotificationsAsksTheServiceAndWaitsForIt)
{
    QTemporaryDir home;
    test::FakeLocations places(home.path());
    for (const bool grants : {true, false}) {
        // Begins undecided, so the status seen afterwards can only come from the answer to the
        // request.
        test::FakeLocalNotifications service(LocalNotifications::AuthorizationStatus::NotDetermined);
        service.setUserGrants(grants);
        DesktopPermissionProbes p(places, service);
        std::atomic<bool> done{false};
        S got = S::unknown;
        // The request waits for the service's answer, so it runs on its own thread while this one
        // delivers; on a single thread nobody would be left to deliver it.
        std::thread t([&] {
            p.request(QStringLiteral("notifications"));
            got = p.check(QStringLiteral("notifications"));
            // Set last: the loop below stops on it, and the result is read only after the join.
            done = true;
        });
        while (!done)
            service.deliverAll();
        t.join();
        // One request for the pair of calls: the check reads the state and does not ask the user
        // again.
        EXPECT_EQ(service.authorizationRequests(), 1);
        // A refusal by the user reads as denied, unlike a folder that cannot be read, which stays
        // notDetermined.
        EXPECT_EQ(got, grants ? S::granted : S::denied);
    }
}

TEST(DesktopPermissionProbes, ReadableXdgFoldersAndANotificationServer)
{
    QTemporaryDir home;
    test::FakeLocations places(home.path());
    const QString h = places.home();
    // The desktop folder is left out on purpose, to give the check an absent one.
    QDir().mkpath(h + QStringLiteral("/Downloads"));
    QDir().mkpath(h + QStringLiteral("/Documents"));
    // Takes away the read permission, so the folder exists but cannot be listed.
    QFile::setPermissions(h + QStringLiteral("/Documents"), QFileDevice::WriteOwner);
    test::FakeLocalNotifications notifications(LocalNotifications::AuthorizationStatus::Authorized);
    DesktopPermissionProbes probes(places, notifications);
    EXPECT_EQ(probes.check(QStringLiteral("downloads")), S::granted);
    if (geteuid() != 0) {                                                       // root reads every folder
        EXPECT_EQ(probes.check(QStringLiteral("documents")), S::notDetermined); // unreadable
    }
    EXPECT_EQ(probes.check(QStringLiteral("desktop")), S::notDetermined); // absent: never denied
    EXPECT_EQ(probes.check(QStringLiteral("fda")), S::notDetermined);
    // Checking alone never prompts: a service that is still undecided is reported as
    // notDetermined. The check again runs on a second thread while this one delivers the answers.
    for (const auto& [server, expected] : {std::pair{LocalNotifications::AuthorizationStatus::Authorized, S::granted},
             std::pair{LocalNotifications::AuthorizationStatus::NotDetermined, S::notDetermined}}) {
        test::FakeLocalNotifications service(server);
        DesktopPermissionProbes p(places, service);
        std::atomic<bool> done{false};
        S got = S::unknown;
        std::thread t([&] {
            got = p.check(QStringLiteral("notifications"));
            done = true;
        });
        while (!done)
            service.deliverAll();
        t.join();
        EXPECT_EQ(got, expected);
    }
    // An id the probes do not know gives unknown, which differs from the notDetermined of a known
    // entry without access.
    EXPECT_EQ(probes.check(QStringLiteral("other")), S::unknown);
    // Gives the permissions back so that the temporary home can be listed and removed at the end.
    QFile::setPermissions(h + QStringLiteral("/Documents"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

// Authorize on a folder the home does not have (no ~/Desktop): the row says the folder does not
// exist, and once it is made asking again grants it without the note. One that exists and
// cannot be read says to make it readable.
TEST(PermissionSetupManager, AnAuthorizeForAFolderThatIsNotThereSaysSo)
{
    QTemporaryDir root;
    test::FakeLocations places(root.path());
    QDir().mkpath(places.home());
    test::FakeLocalNotifications notifications(LocalNotifications::AuthorizationStatus::Authorized);
    PermissionSetupManager::Services s;
    // The real probes are used here, so statuses and notes follow from the folders on disk rather
    // than from scripted answers.
    s.probes = std::make_shared<DesktopPermissionProbes>(places, notifications);
    s.checkAtStart = false;
    s.requestSettle = std::chrono::milliseconds(0);
    QStringList lines;
    s.log = [&](const QString& l) { lines << l; };
    // The job runs inside the tap, so processing events once afterwards is enough to see its
    // result.
    s.background = [](std::function<void()> job) { job(); };
    s.find = [](const QString&) { return QString(); };
    PermissionSetupManager m(s);
    const auto noteOf = [&m](const QString& which) {
        for (const QVariant& v : m.permissionsVariant())
            if (v.toMap().value(QStringLiteral("id")).toString() == which)
                return v.toMap().value(QStringLiteral("note")).toString();
        return QStringLiteral("<none>");
    };
    const auto statusOf = [&m](const QString& which) {
        for (const PermissionItem& p : m.permissions())
            if (p.id == which)
                return p.status;
        return S::unknown;
    };
    const QString desktop = places.desktopDir();

    m.userTappedAuthorize(QStringLiteral("desktop"));
    QCoreApplication::processEvents();
    EXPECT_EQ(lines.last(), QStringLiteral("[PERM_DEBUG] request() completed for ID 'desktop', new status: notDetermined"));
    EXPECT_EQ(statusOf(QStringLiteral("desktop")), S::notDetermined);
    EXPECT_EQ(noteOf(QStringLiteral("desktop")), formatShown(localized("perm_folder_missing_format"), desktop));
    // Needed beside the equality above, which would also hold if the format had no place for the
    // path and both sides lacked it.
    EXPECT_TRUE(noteOf(QStringLiteral("desktop")).contains(desktop)) << noteOf(QStringLiteral("desktop")).toStdString();
    // The note belongs to the requested entry alone, even though other folders are absent from
    // this home as well.
    EXPECT_EQ(noteOf(QStringLiteral("downloads")), QString());

    // Made, then asked for again.
    ASSERT_TRUE(QDir().mkpath(desktop));
    // Asked through the same manager, so the earlier note has to be cleared by the new result and
    // not merely be absent from the start.
    m.userTappedAuthorize(QStringLiteral("desktop"));
    QCoreApplication::processEvents();
    EXPECT_EQ(statusOf(QStringLiteral("desktop")), S::granted);
    EXPECT_EQ(noteOf(QStringLiteral("desktop")), QString());

    if (geteuid() != 0) { // root reads every folder
        const QString documents = places.documentsDir();
        ASSERT_TRUE(QDir().mkpath(documents));
        QFile::setPermissions(documents, QFileDevice::WriteOwner);
        m.userTappedAuthorize(QStringLiteral("documents"));
        QCoreApplication::processEvents();
        EXPECT_EQ(statusOf(QStringLiteral("documents")), S::notDetermined);
        // The status is the same as for a missing folder, so only the note tells the two apart:
        // this one uses the text about an unreadable folder.
        EXPECT_EQ(noteOf(QStringLiteral("documents")), formatShown(localized("fda_unreadable_folder_format"), documents));
        QFile::setPermissions(documents, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}
