/*
 * Drives SorvanaZirezuvApp through start-up, window appearance, the privacy answer and a blocked
 * cleanup, with a Recorder's hooks standing in for the outside world. State passes between the
 * steps through the scoped defaults: a test seeds keys there, runs the scene, then compares the
 * stored keys and the recorded calls. initialize() covers language and visual tuning;
 * mainWindowDidAppear() goes on to the update manager and server sync only once an answer is
 * stored. Building a second scene over the same defaults plays the next launch.
 */
#include "app/ShellServices.h"
#include "app/SorvanaZirezuvApp.h"

#include "net/PrivacyConsent.h"
#include "platform/Authenticator.h"
#include "support/FakeAuthenticator.h"
#include "support/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <limits>

using namespace sz;

namespace {

// The hooks capture this, so a Recorder has to outlive the scene that holds them and must not be
// moved or copied in between. The tests declare it before the scene, which is therefore destroyed
// first.
struct Recorder {
    QStringList calls;
    QList<std::function<void()>> scheduled;
    QList<int> delays;
    // Empty both when no sync ran and when one ran without a snapshot; syncRan tells the two
    // apart.
    std::optional<ZirezuvRankingSnapshot> synced;
    bool syncRan = false;

    SorvanaZirezuvApp::Hooks hooks()
    {
        SorvanaZirezuvApp::Hooks h;
        h.createDebugManager = [this] { calls << QStringLiteral("debugManager"); };
        h.createBatteryOptimizer = [this] { calls << QStringLiteral("batteryOptimizer"); };
        h.refreshBackgroundMonitors = [this] { calls << QStringLiteral("backgroundMonitor"); };
        // The model and year are fixed so that the result does not depend on the machine running
        // the test. A MacBookPro11,1 of 2013 is one the tuning writes settings for. These two
        // hooks record nothing, so they never show up in the expected call lists.
        h.modelIdentifier = [] { return QStringLiteral("MacBookPro11,1"); };
        h.productionYear = [](const QString&) { return QStringLiteral("2013"); };
        h.addWelcomeNotice = [this] { calls << QStringLiteral("welcome"); };
        h.startNoticesPolling = [this] { calls << QStringLiteral("noticesPolling"); };
        h.fetchMacModelsCatalog = [this] { calls << QStringLiteral("catalog"); };
        h.startUpdateManager = [this] { calls << QStringLiteral("update"); };
        h.acceptedSuggestionCount = [] { return qint64(4); };
        // Calls done() before returning, so whatever the scene starts after a sync is recorded
        // right behind "sync".
        h.runServerSync = [this](const std::optional<ZirezuvRankingSnapshot>& s, std::function<void()> done) {
            syncRan = true;
            calls << QStringLiteral("sync");
            synced = s;
            done();
        };
        // Only stores the function: time never passes by itself, and a test runs the entry by hand
        // when it wants the delay to be over. Entry i of delays belongs to entry i of scheduled.
        h.schedule = [this](int ms, std::function<void()> fn) {
            delays << ms;
            scheduled << std::move(fn);
        };
        h.postConsentChanged = [this] { calls << QStringLiteral("consentChanged"); };
        return h;
    }
};

} // namespace

// Both visual keys are seeded with values the start must overwrite, so an untouched key cannot
// pass for a written one.
TEST(Scene, InitialiserStepsInOrderAndTheirWrites)
{
    sz::test::ScopedDefaults d;
    sz::test::ScopedLocale locale({QStringLiteral("pt-BR")}, QStringLiteral("pt_BR"));
    d->setString(QStringLiteral("appVisual"), QStringLiteral("system"));
    d->setBool(QStringLiteral("disableGlassEffect"), false);
    Recorder r;
    SorvanaZirezuvApp scene(*d, r.hooks());
    scene.initialize();
    EXPECT_EQ(scene.initSteps(),
        (QStringList{QStringLiteral("debugManager"), QStringLiteral("appLanguage"), QStringLiteral("visualDefaults"),
            QStringLiteral("visualTuning"), QStringLiteral("batteryOptimizer"), QStringLiteral("backgroundMonitor")}));
    // Three of the six steps have a hook; the other three show only in what they write to the
    // defaults.
    EXPECT_EQ(
        r.calls, (QStringList{QStringLiteral("debugManager"), QStringLiteral("batteryOptimizer"), QStringLiteral("backgroundMonitor")}));
    // The region is dropped: pt-BR is stored as "pt".
    EXPECT_EQ(d->getString(QStringLiteral("appLanguage")), QStringLiteral("pt"));
    EXPECT_EQ(d->getString(QStringLiteral("appVisual")), QStringLiteral("premium"));
    EXPECT_EQ(d->getBool(QStringLiteral("disableGlassEffect")), true);
    EXPECT_EQ(d->getBool(QStringLiteral("machineOptimized_v1")), true);

    // A second start keeps whatever language is stored, even one that names none.
    d->setString(QStringLiteral("appLanguage"), QStringLiteral("xx"));
    scene.initialize();
    EXPECT_EQ(d->getString(QStringLiteral("appLanguage")), QStringLiteral("xx"));
}

// An empty optional means the key was not written at all, which is different from false. A row can
// be marked with nothing written: the 2018 MacBookAir8,1 needs no change but is done with. Without
// a usable year ("--" or an empty one) no mark is left, so a later start can try again.
TEST(Scene, VisualTuningTable)
{
    struct Case {
        const char* model;
        const char* year;
        std::optional<bool> transitions;
        std::optional<bool> glass;
        bool marked;
    } cases[] = {
        {"MacBookAir8,1", "2018", std::nullopt, std::nullopt, true},
        {"MacBookPro11,1", "2013", false, true, true},
        {"MacBook10,1", "2017", false, std::nullopt, true},
        {"Macmini7,1", "2014", false, true, true},
        {"iMac16,2", "2015", false, std::nullopt, true},
        {"Mac14,2", "2021+", std::nullopt, std::nullopt, true},
        {"MacBookAir10,1", "--", std::nullopt, std::nullopt, false},
        {"ThinkPad X1", "", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        // Fresh defaults for each row, or a key or mark left by one model would be read as the
        // next one's.
        sz::test::ScopedDefaults d;
        SorvanaZirezuvApp::runVisualTuning(*d, QLatin1String(c.model), QLatin1String(c.year));
        EXPECT_EQ(d->getBool(QStringLiteral("enableTransitions")), c.transitions) << c.model;
        EXPECT_EQ(d->getBool(QStringLiteral("disableGlassEffect")), c.glass) << c.model;
        EXPECT_EQ(d->contains(QStringLiteral("machineOptimized_v1")), c.marked) << c.model;
    }
}

// Fault: the program's year hook answered "--" for every model, so an older Mac's one-time tuning
// never ran and was tried again at every start. The hook answers the machine information's year;
// a machine its tables do not know still waits.
TEST(Scene, TheProgramsYearHookTunesAnOlderMacOnce)
{
    const SorvanaZirezuvApp::Hooks program = makeSceneHooks();
    ASSERT_TRUE(program.productionYear);
    // Glass is true even for the PC that is left unmarked, because the whole of initialize() runs
    // here and another of its steps writes that key. VisualTuningTable calls the tuning alone and
    // finds it unset.
    struct Case {
        const char* model;
        std::optional<bool> transitions;
        std::optional<bool> glass;
        bool marked;
    } cases[] = {
        {"MacBookPro11,1", false, true, true},
        {"MacBookAir8,1", std::nullopt, true, true},
        {"Standard PC (Q35 + ICH9, 2009)", std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        sz::test::ScopedDefaults d;
        Recorder r;
        SorvanaZirezuvApp::Hooks h = r.hooks();
        h.modelIdentifier = [&] { return QString::fromLatin1(c.model); };
        // Only the year comes from the program's hooks; the rest stay the Recorder's, so no real
        // service is started.
        h.productionYear = program.productionYear;
        SorvanaZirezuvApp scene(*d, h);
        scene.initialize();
        EXPECT_EQ(d->getBool(QStringLiteral("enableTransitions")), c.transitions) << c.model;
        EXPECT_EQ(d->getBool(QStringLiteral("disableGlassEffect")), c.glass) << c.model;
        EXPECT_EQ(d->contains(QStringLiteral("machineOptimized_v1")), c.marked) << c.model;
    }
}

TEST(Scene, AppearTasksWithoutConsentStopBeforeAnythingLeavesTheMachine)
{
    sz::test::ScopedDefaults d;
    Recorder r;
    SorvanaZirezuvApp scene(*d, r.hooks());
    scene.mainWindowDidAppear(nullptr);
    scene.mainWindowDidAppear(nullptr);
    // Only the welcome notice and the catalogue: no polling before the answer.
    EXPECT_EQ(
        r.calls, (QStringList{QStringLiteral("welcome"), QStringLiteral("catalog"), QStringLiteral("welcome"), QStringLiteral("catalog")}));
    // The overlay is scheduled once per run, 0.15 s later.
    ASSERT_EQ(r.delays, QList<int>{150});
    EXPECT_FALSE(scene.showingPrivacyConsent());
    // Stands for the 150 ms having passed.
    r.scheduled.first()();
    EXPECT_TRUE(scene.showingPrivacyConsent());

    // Answering with ranking off stores the choices and starts what waited for them, the server
    // sync ending in the notices polling.
    r.calls.clear();
    // The argument answers for the ranking alone: with false, telemetry is still switched on and
    // the consent still counts as accepted.
    scene.handlePrivacyConsentChoice(false);
    EXPECT_FALSE(scene.showingPrivacyConsent());
    EXPECT_EQ(d->getBool(QStringLiteral("metrics_participateGlobalRanking")), false);
    EXPECT_EQ(d->getBool(QStringLiteral("zirezuvAnonymousTelemetryEnabled")), true);
    EXPECT_EQ(d->getString(QStringLiteral("appStoreTelemetryConsent")), QStringLiteral("accepted"));
    EXPECT_EQ(d->getString(QStringLiteral("velkoraPrivacyConsentVersion")), QStringLiteral("2026-08-13-choices-v1"));
    EXPECT_TRUE(d->getDate(QStringLiteral("velkoraPrivacyConsentDate")));
    EXPECT_EQ(r.calls,
        (QStringList{QStringLiteral("welcome"), QStringLiteral("consentChanged"), QStringLiteral("update"), QStringLiteral("sync"),
            QStringLiteral("noticesPolling")}));
}

TEST(Scene, WithConsentTheAppearTasksEndInTheServerSync)
{
    sz::test::ScopedDefaults d;
    d->setString(QStringLiteral("velkoraPrivacyConsentVersion"), QStringLiteral("2026-08-13-choices-v1"));
    // 1.5 GB is counted in binary units: 1.5 × 1024³ = 1610612736 bytes, the total expected in the
    // snapshot below.
    d->setDouble(QStringLiteral("metrics_totalGBCleaned"), 1.5);
    d->setInt(QStringLiteral("metrics_optimizationsCount"), 9);
    d->setInt(QStringLiteral("metrics_destroyedFilesCount"), 12);
    Recorder r;
    SorvanaZirezuvApp scene(*d, r.hooks());
    scene.mainWindowDidAppear(nullptr);
    EXPECT_EQ(scene.appearSteps(),
        (QStringList{QStringLiteral("configureWindow"), QStringLiteral("privacyConsent"), QStringLiteral("welcomeNotice"),
            QStringLiteral("macModelsCatalog"), QStringLiteral("updateManager"), QStringLiteral("serverSync")}));
    // The polling starts when the sync has run, and only then.
    EXPECT_EQ(r.calls,
        (QStringList{QStringLiteral("welcome"), QStringLiteral("catalog"), QStringLiteral("update"), QStringLiteral("sync"),
            QStringLiteral("noticesPolling")}));
    // A stored answer of the current version means the consent overlay is not even scheduled.
    EXPECT_TRUE(r.delays.isEmpty());
    ASSERT_TRUE(r.synced);
    EXPECT_EQ(r.synced->totalSpaceFreedBytes, 1610612736);
    EXPECT_EQ(r.synced->optimizationsCount, 9);
    // The 4 comes from the acceptedSuggestionCount hook, not from the defaults.
    EXPECT_EQ(r.synced->contributionsCount, 4);
    // Every snapshot carries the shredded files, the launch's too.
    EXPECT_EQ(r.synced->filesDestroyedCount, 12);
}

TEST(Scene, ATotalNoByteCountHoldsSendsNoSnapshotButStillSyncs)
{
    // 1e12 GB is about 1.07e21 bytes, beyond the 9.22e18 a signed 64-bit count can hold; infinity
    // and NaN have no integer value at all.
    for (double gb : {1e12, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        sz::test::ScopedDefaults d;
        d->setString(QStringLiteral("velkoraPrivacyConsentVersion"), QStringLiteral("2026-08-13-choices-v1"));
        d->setDouble(QStringLiteral("metrics_totalGBCleaned"), gb);
        Recorder r;
        SorvanaZirezuvApp scene(*d, r.hooks());
        scene.mainWindowDidAppear(nullptr);
        EXPECT_TRUE(r.syncRan) << gb;
        EXPECT_FALSE(r.synced.has_value()) << gb;
    }
}

TEST(Scene, TheWindowContentIsTheWindowViewWhereItIsLinkedIn)
{
    sz::test::ScopedDefaults d;
    Recorder r;
    SorvanaZirezuvApp scene(*d, r.hooks());
    const QUrl content = scene.windowViewUrl();
    // The window view where it is linked in; nothing (and the main window shows its placeholder)
    // where it is not.
    const bool windowLinked = QFile::exists(QStringLiteral(":/Sorvana/Window/ZirezuvWindowView.qml"));
    EXPECT_EQ(content.isEmpty(), !windowLinked);
    if (windowLinked) {
        EXPECT_TRUE(content.path().endsWith(QLatin1String("ZirezuvWindowView.qml"))) << content.toString().toStdString();
    }
    EXPECT_EQ(scene.privacyConsentViewUrl().isEmpty(), !QFile::exists(QStringLiteral(":/Sorvana/Settings/PrivacyConsentView.qml")));
}

TEST(Scene, DeclineIsAnAnswerThatAllowsNothingIdentifyingAndStillStartsTheUpdater)
{
    sz::test::ScopedDefaults d;
    Recorder r;
    SorvanaZirezuvApp scene(*d, r.hooks());
    scene.mainWindowDidAppear(nullptr);
    ASSERT_EQ(r.scheduled.size(), 1);
    r.scheduled.first()();
    ASSERT_TRUE(scene.showingPrivacyConsent());
    r.calls.clear();
    scene.handlePrivacyConsentDecline();
    EXPECT_FALSE(scene.showingPrivacyConsent());
    EXPECT_EQ(d->getBool(QStringLiteral("zirezuvAnonymousTelemetryEnabled")), false);
    EXPECT_EQ(d->getBool(QStringLiteral("metrics_participateGlobalRanking")), false);
    EXPECT_EQ(d->getString(QStringLiteral("appStoreTelemetryConsent")), QStringLiteral("declined"));
    // Declining stores the same version as accepting, so the version says only that the question
    // was answered. Whether consent was given has to be asked of PrivacyConsent, as below.
    EXPECT_EQ(d->getString(QStringLiteral("velkoraPrivacyConsentVersion")), QStringLiteral("2026-08-13-choices-v1"));
    EXPECT_TRUE(d->getDate(QStringLiteral("velkoraPrivacyConsentDate")));
    // Unlike an accepted answer, this list ends at the updater: no sync, and so no notices
    // polling, which follows the sync.
    EXPECT_EQ(r.calls, (QStringList{QStringLiteral("welcome"), QStringLiteral("consentChanged"), QStringLiteral("update")}));
    EXPECT_FALSE(sz::PrivacyConsent::shared().hasCurrentPrivacyConsent());

    // The next launch: the card stays away, the updater starts, nothing is synchronised.
    Recorder next;
    // Shares the defaults with the first scene but has its own Recorder, so only the stored answer
    // carries over.
    SorvanaZirezuvApp again(*d, next.hooks());
    again.mainWindowDidAppear(nullptr);
    EXPECT_TRUE(next.delays.isEmpty());
    EXPECT_EQ(again.appearSteps().last(), QStringLiteral("updateManager"));
    EXPECT_FALSE(next.syncRan);
}

TEST(Scene, ACleanupThatCouldNotAskAnyoneSaysWhyOverTheWindow)
{
    sz::test::ScopedDefaults d;
    d->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    Recorder r;
    // authorizeCleanup() is not handed the scene, yet its refusal shows up as the scene's notice,
    // so the scene has to exist before the call.
    SorvanaZirezuvApp scene(*d, r.hooks());
    d->setBool(QStringLiteral("requireTouchIDForCleanup"), true);
    sz::test::FakeAuthenticator auth(sz::test::FakeAuthenticator::Answer::Unavailable);
    // Stays empty until the callback runs, so the wait can tell "no answer yet" from a refusal.
    std::optional<bool> allowed;
    sz::authorizeCleanup(*d, auth, QStringLiteral("r"), [&](bool ok) { allowed = ok; });
    ASSERT_TRUE(sz::test::waitUntil([&] { return allowed.has_value(); }));
    EXPECT_FALSE(*allowed);
    EXPECT_TRUE(scene.windowNotice().startsWith(QStringLiteral("Nothing was removed")));
    scene.dismissWindowNotice();
    EXPECT_TRUE(scene.windowNotice().isEmpty());
}
