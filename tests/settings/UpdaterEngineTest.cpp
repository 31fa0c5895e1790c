// Our updater end to end over a table of HTTPS answers: the feed, the download into our cache
// folder, the three checks, and what reaches the privileged helper.

#include "settings/UpdaterEngine.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "settings/UpdateCardRules.h"
#include "strings/AppLanguage.h"
#include "settings/ZirezuvUpdateManager.h"
#include "support/FakeAdminShell.h"
#include "support/FakeLocalNotifications.h"
#include "support/FakeLocations.h"
#include "support/FileModes.h"
#include "support/LoopbackHttpServer.h"
#include "support/PeakMemory.h"
#include "support/TestEnvironment.h"
#include "UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <future>

namespace sz::settings {
namespace {

const QString kFeedUrl = QStringLiteral("https://updates.example.com/zirezuv/appcast.xml");
const QString kPackageUrl = QStringLiteral("https://updates.example.com/files/sorvana-dazovur_1.4.0_amd64.deb");

// Writes each report down as one line of text, so a test can compare the kind, the order and the
// number of reports in one go.
struct Recorder final : UpdaterDelegate {
    QString feed = kFeedUrl;
    QStringList events;
    // The address is asked for again when needed, so a test can swap feed between the start and a
    // check.
    QString feedURLString() override { return feed; }
    void didFindValidUpdate(const FoundUpdate& u) override { events << "found " + u.displayVersion + " " + u.buildVersion; }
    void didDownloadUpdate(const FoundUpdate& u) override { events << "downloaded " + u.displayVersion; }
    void didNotFindUpdate() override { events << "none"; }
    void didNotFindUpdateWithError(const QString& d) override { events << "none: " + d; }
    void didAbortWithError(const QString& d) override { events << "abort: " + d; }
    void didInstallUpdate(const FoundUpdate& u) override { events << "installed " + u.displayVersion; }
};

class UpdaterEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        package = QByteArray("!<arch>\ndebian-binary   fake package body ") + QByteArray(4096, 'p');
        // Signs the package bytes, so they must be in place by now. The feed served next is in
        // turn made from this release.
        release = test::signedRelease(key, package, "1.4.0", "140", kPackageUrl);
        http.serve(kFeedUrl, test::feedDocument({release}));
        http.serve(kPackageUrl, package);
        make();
    }
    // Builds a new updater, not yet started, over the same fakes. Whatever is served, recorded or
    // on disk stays, so a test can change one condition and run again.
    void make(std::optional<updatesig::PublicKey> publicKey = std::nullopt, bool useKey = true, HttpClient* client = nullptr)
    {
        ZirezuvUpdater::Services s;
        s.http = client ? client : &http;
        s.admin = &admin;
        s.paths = updaterPaths(locations);
        // make() takes the key that signed the release, make(otherKey) one that doesn't fit, and
        // make(std::nullopt, false) none at all.
        s.publicKey = useKey ? std::optional(publicKey.value_or(key.publicKey())) : std::nullopt;
        s.currentVersion = QStringLiteral("1.0.0");
        s.currentBuild = QStringLiteral("100");
        // Asked at each use, so a test can change installation after the updater is built.
        s.installation = [this] { return installation; };
        s.presentSession = [this](UpdateSession* session) { shown = session; };
        updater = std::make_unique<ZirezuvUpdater>(s);
        updater->setDelegate(&delegate);
    }
    // Runs the main loop until the delegate heard `n` events (or the session reached a phase).
    bool waitEvents(int n)
    {
        return test::waitUntil([&] {
            // Answers arrive on other threads and are handled in the main loop, so the loop has to
            // turn between two looks at the condition.
            QCoreApplication::processEvents();
            return delegate.events.size() >= n;
        });
    }
    bool waitPhase(UpdateSession::Phase phase)
    {
        return test::waitUntil([&] {
            QCoreApplication::processEvents();
            // shown becomes null by itself when the session is deleted, so it must be tested
            // before each use.
            return shown && shown->phase() == phase;
        });
    }
    QStringList downloads() const
    {
        // Hidden files count too, so a leftover whose name begins with a dot is not missed.
        return QDir(updaterPaths(locations).downloadFolder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    void corruptServedPackage()
    {
        QByteArray tampered = package;
        // Flips the lowest bit of one byte, turning a 'p' of the filler into a 'q'. The length
        // stays the same, so the package gets past the length check and fails at the digest.
        tampered[100] = char(tampered[100] ^ 1);
        http.serve(kPackageUrl, tampered);
    }

    QTemporaryDir dir;
    test::FakeLocations locations{dir.path()};
    test::TableHttpClient http;
    test::FakeAdminShell admin;
    test::TestKeyPair key;
    QByteArray package;
    UpdateRelease release;
    Installation installation{Installation::Kind::Package, QStringLiteral("/usr/bin/sorvana-dazovur"), {}, {}};
    Recorder delegate;
    QPointer<UpdateSession> shown;
    // Declared last and so destroyed first, before the fakes and the delegate it was given.
    std::unique_ptr<ZirezuvUpdater> updater;
};

TEST_F(UpdaterEngineTest, SilentProbeFindsTheNewestRelease)
{
    EXPECT_FALSE(updater->canCheckForUpdates()) << "not started";
    // An empty result means the start succeeded, so ASSERT_FALSE here asks for success. A failed
    // start returns its reason.
    ASSERT_FALSE(updater->startUpdater());
    EXPECT_TRUE(updater->canCheckForUpdates());
    updater->checkForUpdateInformation();
    EXPECT_FALSE(updater->canCheckForUpdates()) << "one check at a time";
    EXPECT_TRUE(delegate.events.isEmpty()) << "never inside the call";
    ASSERT_TRUE(waitEvents(1));
    EXPECT_EQ(delegate.events, QStringList{"found 1.4.0 140"});
    EXPECT_TRUE(downloads().isEmpty()) << "a probe downloads nothing";
    // The silent probe reports to the delegate only. A session is presented by checkForUpdates().
    EXPECT_FALSE(shown);
}

TEST_F(UpdaterEngineTest, FeedOutcomes)
{
    struct Case {
        const char* name;
        QString feedUrl;
        QByteArray body;
        int status;
        QString event;
    };
    UpdateRelease unsignedRelease = release;
    // Digest, length and version stay valid, so the missing signature is the only ground for
    // refusal.
    unsignedRelease.signature.clear();
    UpdateRelease older = test::signedRelease(key, package, "0.9.0", "90", kPackageUrl);
    const Case cases[] = {
        {"an http feed is refused", QStringLiteral("http://updates.example.com/zirezuv/appcast.xml"), {}, 200,
            "abort: The update feed must be an https address."},
        {"a feed that is not ours", kFeedUrl, "<rss/>", 200, "abort: " + feedParseErrorText()},
        {"an error page", kFeedUrl, "<html>", 500, "abort: The update feed answered with HTTP 500."},
        {"only an older release", kFeedUrl, test::feedDocument({older}), 200, "none"},
        {"a newer release without a signature", kFeedUrl, test::feedDocument({unsignedRelease}), 200, "none: The update is not signed."},
    };
    for (const Case& c : cases) {
        delegate.events.clear();
        // The updater is started on a good address and the row's own is put in afterwards.
        // startUpdater() would itself turn down the http address, and the check would never be
        // reached.
        delegate.feed = kFeedUrl;
        http.serve(kFeedUrl, c.body, c.status);
        make();
        ASSERT_FALSE(updater->startUpdater());
        delegate.feed = c.feedUrl;
        updater->checkForUpdateInformation();
        ASSERT_TRUE(waitEvents(1)) << c.name;
        EXPECT_EQ(delegate.events, QStringList{c.event}) << c.name;
        // Every outcome has to end the check. If one left it open, no later check could start.
        EXPECT_TRUE(updater->canCheckForUpdates()) << c.name;
    }
}

TEST_F(UpdaterEngineTest, StartNeedsAnHttpsFeed)
{
    // No address and a wrong address are different reasons, and each has its own text. After
    // either one the updater still counts as not started.
    delegate.feed.clear();
    EXPECT_EQ(updater->startUpdater(), QStringLiteral("Updates haven't been configured yet."));
    delegate.feed = QStringLiteral("http://updates.example.com/zirezuv/appcast.xml");
    EXPECT_EQ(updater->startUpdater(), QStringLiteral("The update feed must be an https address."));
    EXPECT_FALSE(updater->canCheckForUpdates());
}

// Fault: the message was a fixed English text although its key is translated.
TEST_F(UpdaterEngineTest, TheNotConfiguredMessageFollowsTheLanguage)
{
    sz::test::ScopedDefaults defaults;
    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
    delegate.feed.clear();
    EXPECT_EQ(updater->startUpdater(), QStringLiteral("Updates wurden noch nicht eingerichtet."));
}

// Fault: the updater's own reasons stayed English on a Japanese or Korean screen. Each reason it
// gives, at the start, at a check and at a download, is worded in the interface language.
TEST_F(UpdaterEngineTest, ItsReasonsFollowTheLanguage)
{
    sz::test::ScopedDefaults defaults;
    for (const char* code : {"ja", "ko"}) {
        defaults->setString(QStringLiteral("appLanguage"), QString::fromLatin1(code));
        const sz::AppLanguage language = *sz::language::fromCode(QString::fromLatin1(code));
        // Looked up with the language passed in, while the updater finds its language from the
        // stored setting. The two agree only if it follows that setting.
        const QString notHttps = sz::localized("updater_feed_not_https", language);
        // An untranslated key would give the English text on both sides, and the comparisons below
        // would then prove nothing.
        ASSERT_NE(notHttps, sz::localized("updater_feed_not_https", sz::AppLanguage::English)) << code;

        make();
        delegate.feed = QStringLiteral("http://updates.example.com/zirezuv/appcast.xml");
        EXPECT_EQ(updater->startUpdater(), notHttps) << code;

        delegate.events.clear();
        delegate.feed = kFeedUrl;
        http.serve(kFeedUrl, "<html>", 500);
        // A new updater, since the last one was refused its start. This one starts on the https
        // address and meets the error only at the check.
        make();
        ASSERT_FALSE(updater->startUpdater());
        updater->checkForUpdateInformation();
        ASSERT_TRUE(waitEvents(1)) << code;
        EXPECT_EQ(delegate.events, QStringList{"abort: " + sz::format(sz::localized("updater_feed_http_format", language), 500)}) << code;
    }
}

TEST_F(UpdaterEngineTest, SignedPackageReachesTheHelper)
{
    ASSERT_FALSE(updater->startUpdater());
    updater->checkForUpdates();
    // The session is presented within the call, before the feed has been read, so there is no need
    // to wait for it here.
    ASSERT_TRUE(shown);
    ASSERT_TRUE(waitPhase(UpdateSession::Phase::Found));
    EXPECT_EQ(shown->version(), "1.4.0 (140)");
    shown->install();
    ASSERT_TRUE(waitPhase(UpdateSession::Phase::Installed));
    EXPECT_TRUE(shown->verified());
    ASSERT_EQ(admin.calls().size(), 1);
    const auto call = admin.calls().first();
    EXPECT_EQ(call.verb, AdminShell::Verb::InstallUpdate);
    const QString path = updaterPaths(locations).downloadFolder + QStringLiteral("/sorvana-dazovur_1.4.0_amd64.deb");
    // The helper is given the path of the downloaded file and the signature just as the feed
    // states it, in this order.
    EXPECT_EQ(call.arguments, (QStringList{path, release.signature}));
    EXPECT_TRUE(delegate.events.contains("downloaded 1.4.0"));
    // The manager hears of the install (the settings screen then offers to quit).
    EXPECT_EQ(delegate.events.last(), QStringLiteral("installed 1.4.0"));
}

// After an update was installed, the update card still offered "Download and Install" for the
// version installed and the updater's window still said "Version 1.4.0 available". The card, the
// window and the next check follow the installed version.
TEST_F(UpdaterEngineTest, OnceInstalledTheUpdateIsNoLongerOffered)
{
    test::ScopedDefaults defaults;
    test::FakeLocalNotifications notifications;
    ZirezuvUpdateManager::Services s;
    s.defaults = &*defaults;
    s.notifications = &notifications;
    // The manager takes the place of the recorder here and becomes the updater's delegate, so the
    // reports go to it and the recorder's events are of no use in this test.
    s.updater = updater.get();
    s.paths = updaterPaths(locations);
    s.serviceBase = [] { return std::optional(QUrl(QStringLiteral("https://updates.example.com"))); };
    s.runningShortVersion = QStringLiteral("1.0.0");
    ZirezuvUpdateManager manager(zirezuvConfiguration(), s);
    manager.start();
    // Turns the loop before it reads the flag, so the start of a check that is still queued is run
    // first and not taken for a finished check.
    const auto settled = [&] {
        return test::waitUntil([&] {
            QCoreApplication::processEvents();
            return !manager.isChecking();
        });
    };

    // The card's check finds 1.4.0 and offers it.
    manager.checkNow();
    ASSERT_TRUE(settled());
    // The card state is worked out from the manager at the time of the call and doesn't follow
    // later changes, so it is fetched again after each step.
    UpdateCardState card = updateCardState(&manager);
    ASSERT_TRUE(card.showsDownload);
    EXPECT_EQ(card.titleArgument, QStringLiteral("1.4.0 (140)"));

    // "Download and Install": the updater's window finds it, installs it.
    manager.checkForUpdates();
    ASSERT_TRUE(waitPhase(UpdateSession::Phase::Found));
    EXPECT_EQ(shown->titleKey(), QStringLiteral("updates_available_title"));
    shown->install();
    ASSERT_TRUE(waitPhase(UpdateSession::Phase::Installed));
    EXPECT_EQ(shown->titleKey(), QStringLiteral("update_window_installed_title"));
    EXPECT_EQ(shown->version(), QStringLiteral("1.4.0 (140)"));

    card = updateCardState(&manager);
    EXPECT_FALSE(card.showsDownload) << "the installed version is not offered again";
    EXPECT_EQ(card.titleKey, QStringLiteral("updates_ready_title"));
    // Names the version alone, without the build that the window shows in brackets.
    EXPECT_EQ(manager.statusMessage(), sz::format(localized("settings_restart_update_message_format"), QStringLiteral("1.4.0")));
    EXPECT_EQ(manager.installedVersion(), QStringLiteral("1.4.0"));

    // The window closes; the next check of the same feed finds nothing newer than what is installed.
    shown->cancel();
    QCoreApplication::processEvents();
    // The feed still lists 1.4.0 and the running program is still 1.0.0. That nothing is offered
    // now rests on the installed version being remembered.
    manager.checkNow();
    ASSERT_TRUE(settled());
    card = updateCardState(&manager);
    EXPECT_FALSE(card.showsDownload);
    EXPECT_EQ(manager.statusMessage(), localized("updates_none_available"));
    EXPECT_EQ(admin.calls().size(), 1) << "installed once";
}

TEST_F(UpdaterEngineTest, RefusedPackagesNeverReachTheHelperAndAreDeleted)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString failure;
    };
    // A valid key that did not sign the package, so the signature check runs in full and says no.
    test::TestKeyPair otherKey;
    // Each expected text also fixes the order of the checks. The tampered byte breaks the
    // signature too, yet the digest is named. The longer file breaks all three, and the length is
    // named.
    const Case cases[] = {
        {"a tampered byte", [&] { corruptServedPackage(); }, packageCheckText(PackageCheck::WrongDigest)},
        {"signed by another key", [&] { make(otherKey.publicKey()); }, packageCheckText(PackageCheck::BadSignature)},
        {"no key in this build", [&] { make(std::nullopt, false); }, packageCheckText(PackageCheck::NoKey)},
        {"a longer file than the feed says", [&] { http.serve(kPackageUrl, package + "extra"); }, packageCheckText(PackageCheck::WrongLength)},
    };
    for (const Case& c : cases) {
        // Puts back the good package and a good updater first, because a row changes only one
        // thing. arrange() has to come after this, and before the start, as it may replace the
        // updater.
        http.serve(kPackageUrl, package);
        make();
        c.arrange();
        delegate.events.clear();
        ASSERT_FALSE(updater->startUpdater());
        updater->checkForUpdates();
        // Each of these updates is still offered. The refusal comes only after install(), once
        // there is a file to check.
        ASSERT_TRUE(waitPhase(UpdateSession::Phase::Found)) << c.name;
        shown->install();
        ASSERT_TRUE(waitPhase(UpdateSession::Phase::Failed)) << c.name;
        EXPECT_EQ(shown->message(), c.failure) << c.name;
        EXPECT_FALSE(shown->verified()) << c.name;
        // Deleting runs in the background, so the folder can be judged only when that work is
        // done.
        updater->waitForFileWork();
        EXPECT_TRUE(downloads().isEmpty()) << c.name << ": " << downloads().join(",").toStdString();
        EXPECT_FALSE(delegate.events.contains("downloaded 1.4.0")) << c.name;
        EXPECT_FALSE(delegate.events.contains("installed 1.4.0")) << c.name;
        shown->cancel();
        QCoreApplication::processEvents();
    }
    // Looked at after the loop, so it covers all rows: not one of them called the helper.
    EXPECT_TRUE(admin.calls().isEmpty());
}

TEST_F(UpdaterEngineTest, ProgramNotInstalledByItsPackageIsOnlyShownTheFile)
{
    // Set after the updater was built, and still in force because the updater asks for it when
    // needed.
    installation.kind = Installation::Kind::BuildTree;
    ASSERT_FALSE(updater->startUpdater());
    updater->checkForUpdates();
    ASSERT_TRUE(waitPhase(UpdateSession::Phase::Found));
    shown->install();
    ASSERT_TRUE(waitPhase(UpdateSession::Phase::ShownFile));
    EXPECT_TRUE(shown->verified());
    // The checked package stays on disk because the user is pointed to it, unlike a refused one,
    // which is deleted.
    EXPECT_TRUE(QFile::exists(shown->filePath()));
    EXPECT_EQ(shown->message(), runningFromDownloadLocationText());
    EXPECT_TRUE(admin.calls().isEmpty());
}

TEST_F(UpdaterEngineTest, DismissedPasswordLeavesTheUpdateToInstallAgain)
{
    // Answers as if the user had closed the password prompt.
    admin.handler = [](AdminShell::Verb, const QStringList&) {
        AdminShell::Outcome o;
        o.status = AdminShell::Outcome::Status::NotAuthorized;
        return o;
    };
    ASSERT_FALSE(updater->startUpdater());
    updater->checkForUpdates();
    ASSERT_TRUE(waitPhase(UpdateSession::Phase::Found));
    shown->install();
    ASSERT_TRUE(test::waitUntil([&] {
        QCoreApplication::processEvents();
        // The session is in the Found phase before install() as well, so the phase alone would be
        // met at once. The helper call shows that the install was tried and came back.
        return admin.calls().size() == 1 && shown->phase() == UpdateSession::Phase::Found;
    }));
}

TEST_F(UpdaterEngineTest, StaleRemovalNeverRunsWhileAnInstallIsPending)
{
    // Holds the helper call open for as long as the test needs. Inside this test the name hides
    // the fixture's release.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    admin.handler = [released](AdminShell::Verb, const QStringList&) {
        // Blocks the thread the helper call runs on. That can't be the main thread, which has to
        // go on and fulfil the promise below.
        released.wait();
        AdminShell::Outcome o;
        o.status = AdminShell::Outcome::Status::NotAuthorized;
        return o;
    };
    ASSERT_FALSE(updater->startUpdater());
    updater->checkForUpdates();
    ASSERT_TRUE(waitPhase(UpdateSession::Phase::Found));
    shown->install();
    ASSERT_TRUE(test::waitUntil([&] { return admin.calls().size() == 1; }));
    const QString path = shown->filePath();
    // Asked for while the helper is still at work on the package, the moment at which deleting the
    // file would take it away from the install.
    updater->removeStaleDownloads();
    release.set_value();
    ASSERT_TRUE(waitPhase(UpdateSession::Phase::Found));
    // Lets any deletion that was queued finish first. Without this the file could still be there
    // only because nothing had run yet.
    updater->waitForFileWork();
    EXPECT_TRUE(QFile::exists(path)) << "the package being installed stays";
}

TEST_F(UpdaterEngineTest, StaleRemovalWaitsForNothingPendingAndStaysInOurFolder)
{
    const UpdaterPaths p = updaterPaths(locations);
    QDir().mkpath(p.downloadFolder);
    QFile old(p.downloadFolder + QStringLiteral("/sorvana-dazovur_0.9.0_amd64.deb"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    QDir().mkpath(locations.tempDir());
    // Lies in the shared temporary folder under a similar name, and must survive because the
    // clean-up covers the updater's own folder only.
    QFile shared(locations.tempDir() + QStringLiteral("/Sorvana-other.deb"));
    ASSERT_TRUE(shared.open(QIODevice::WriteOnly));
    shared.close();
    // Works without startUpdater(), and with no install pending the old package goes at once.
    updater->removeStaleDownloads();
    updater->waitForFileWork();
    EXPECT_TRUE(downloads().isEmpty());
    EXPECT_TRUE(QFile::exists(shared.fileName()));
}

// The real client against a loopback server. The updater takes https addresses only; this client
// of the test's own serves them in plain http from 127.0.0.1, everything else as it is.
class LoopbackAsHttps final : public HttpClient {
public:
    void start(HttpRequest r, Completion done) override { m_http.start(plain(std::move(r)), std::move(done)); }
    // Streamed requests come in here and not through start(), so the address has to be changed in
    // both.
    void startStreaming(HttpRequest r, BodySink sink, Completion done) override
    {
        m_http.startStreaming(plain(std::move(r)), std::move(sink), std::move(done));
    }

private:
    static HttpRequest plain(HttpRequest r)
    {
        // Only the scheme changes. The port is written out in the address and stays, and any other
        // host keeps https.
        if (r.url.scheme() == QLatin1String("https") && r.url.host() == QLatin1String("127.0.0.1"))
            r.url.setScheme(QStringLiteral("http"));
        return r;
    }
    QtHttpClient m_http;
};

class UpdaterOverLoopback : public UpdaterEngineTest {
protected:
    // Leaves out the table client and the fixed package. These tests set up their release, their
    // replies and the updater in serve(), once they know the server's port.
    void SetUp() override {}
    QString at(const char* path) const { return QStringLiteral("https://127.0.0.1:%1%2").arg(server.port()).arg(QLatin1String(path)); }
    // Serves the feed of `r` and the package as the server's reply `package`, then starts.
    void serve(const UpdateRelease& r, const test::CannedReply& package)
    {
        // Kept in the fixture so that a test can compare the helper's arguments with the signature
        // that was served.
        release = r;
        auto feed = test::CannedReply::ok(test::feedDocument({r}));
        feed.contentType = "application/xml";
        server.on("GET", QStringLiteral("/zirezuv/appcast.xml"), feed);
        server.on("GET", QStringLiteral("/files/sorvana-dazovur_1.4.0_amd64.deb"), package);
        delegate.feed = at("/zirezuv/appcast.xml");
        make(std::nullopt, true, &client);
        // A failed ASSERT ends only this helper and not the test that called it. The test then
        // goes on to its own wait, which fails in turn.
        ASSERT_FALSE(updater->startUpdater());
        updater->checkForUpdates();
        ASSERT_TRUE(waitPhase(UpdateSession::Phase::Found));
        shown->install();
    }

    test::LoopbackHttpServer server;
    LoopbackAsHttps client;
};

TEST_F(UpdaterOverLoopback, ASignedPackageIsWrittenAsItArrivesAndReachesTheHelper)
{
    // With no bits masked, files get exactly the modes the updater asks for, so the result doesn't
    // lean on the umask of whoever runs the tests.
    const test::ScopedUmask open(000);
    QByteArray bytes;
    // Rebuilds the bytes the server generates, so they can be signed here. Whole periods are added
    // until there are enough, then the rest is cut off. The 17 extra bytes make the body end in
    // the middle of a period.
    while (bytes.size() < 3 * test::kGeneratedPeriod + 17)
        bytes += test::generatedPeriod();
    bytes.truncate(3 * test::kGeneratedPeriod + 17);
    serve(test::signedRelease(key, bytes, "1.4.0", "140", at("/files/sorvana-dazovur_1.4.0_amd64.deb")),
        test::CannedReply::generated(bytes.size(), false));
    ASSERT_TRUE(waitPhase(UpdateSession::Phase::Installed)) << shown->message().toStdString();
    ASSERT_EQ(admin.calls().size(), 1);
    const QString path = updaterPaths(locations).downloadFolder + QStringLiteral("/sorvana-dazovur_1.4.0_amd64.deb");
    EXPECT_EQ(admin.calls().first().arguments, (QStringList{path, release.signature}));
}

// A feed that names a long package, and a server that sends more than that: the download is cut
// off at the feed's length, refused, and never held in memory on its way.
TEST_F(UpdaterOverLoopback, ALongDownloadIsNeverHeldWholeAndIsCutOffAtTheFeedsLength)
{
    UpdateRelease r;
    r.version = QStringLiteral("1.4.0");
    r.build = QStringLiteral("140");
    r.url = QUrl(at("/files/sorvana-dazovur_1.4.0_amd64.deb"));
    // Under the sanitizer memory is not measured, and a shorter package keeps the run short.
    r.length = test::kPeakMemoryMeaningful ? kMaxPackageBytes : 32LL << 20;
    // Digest and signature have the right form, 64 hex digits and 64 bytes, but fit no package.
    // They are not expected to matter, since the length is checked first.
    r.sha256 = QString(64, QLatin1Char('a'));
    r.signature = QString::fromLatin1(QByteArray(64, 's').toBase64());
    test::PeakMemory peak;
    // The mark is set before anything is served, so the growth measured later is that of the
    // download.
    const bool measured = peak.mark() && test::kPeakMemoryMeaningful;
    // The server has 88 MiB more to send than the feed names. With the short package that is 120
    // MiB against 32.
    serve(r, test::CannedReply::generated(r.length + (88LL << 20), false)); // 600 MiB past the cap
    // Written out because this download needs a time limit of its own, which waitPhase() can't be
    // given.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            QCoreApplication::processEvents();
            return shown && shown->phase() == UpdateSession::Phase::Failed;
        },
        120000));
    EXPECT_EQ(shown->message(), packageCheckText(PackageCheck::WrongLength));
    // The part already written is deleted in the background, so this must finish before the folder
    // is looked at.
    updater->waitForFileWork();
    EXPECT_TRUE(downloads().isEmpty()) << downloads().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(admin.calls().isEmpty());
    if (measured) {
        // The limit is 64 MiB. Holding just the 88 MiB surplus in memory would already break it.
        EXPECT_LE(peak.growthBytes(), 64LL << 20) << "peak grew by " << (peak.growthBytes() >> 20) << " MiB";
    }
}

} // namespace
} // namespace sz::settings
