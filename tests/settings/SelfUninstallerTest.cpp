// The self-uninstaller in a temporary home: every own location goes, a file beside them stays,
// no link is followed, the program is removed the way it was installed, and the report goes
// after the removal, only with the consent, without serial number or path.

#include "settings/SelfUninstaller.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "helper/installer/UpdateInstallOps.h"
#include "net/PrivacyConsent.h"
#include "net/VelkoraAPIService.h"
#include "platform/Defaults.h"
#include "platform/HostInfo.h"
#include "platform/HttpClient.h"
#include "platform/SingleInstance.h"
#include "support/FakeAdminShell.h"
#include "support/FakeLocations.h"
#include "support/FakeSecretStore.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnvironment.h"
#include "support/FakeProcessRunner.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace sz::settings {
namespace {

// Tests switch given while the service already holds a pointer to this object. The manager consent
// stays false, so a report that is sent rests on the first consent alone.
class Consent final : public PrivacyConsent {
public:
    bool given = true;
    bool hasCurrentPrivacyConsent() const override { return given; }
    bool hasCurrentManagerPrivacyConsent() const override { return false; }
};

// QFile::open creates no folders, so the parents are made first. An existing file is overwritten,
// which lets SetUp run a second time in one test.
void writeFile(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// QFileInfo::exists follows links and says false for one whose target is gone. The second check
// still counts such a link as present, so a leftover dangling link is noticed.
bool exists(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

// SetUp lays out a home with the program's own files, similar files of others beside them, two
// secrets and a loopback server for the report. Tests change installation, consent, secrets or
// admin.handler, run the uninstaller on services(), and then check both groups of files. Some call
// SetUp again to lay the files out for a second run.
class SelfUninstallerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service address lives in serviceDefaults, apart from the settings file that the
        // uninstaller deletes, so the report can still find the server after the removal.
        sz::prefs::write(serviceDefaults, sz::prefs::velkoraServiceBaseURL, server.baseUrl().toString());
        server.on("POST", QStringLiteral("/v1/zirezuv/uninstall"), test::CannedReply::ok());
        VelkoraAPIService::Services s;
        s.http = &http;
        s.defaults = &serviceDefaults;
        s.consent = &consent;
        s.host = &host;
        api = std::make_unique<VelkoraAPIService>(s);

        const QString config = loc.configHome();
        settingsFile = config + QStringLiteral("/com.velkora.SorvanaZirezuv.json");
        settings = std::make_unique<Defaults>(settingsFile);
        settings->setString(QStringLiteral("appLanguage"), QStringLiteral("pt"));
        settings->setData(QStringLiteral("privacyPolicyHTML_en"), QByteArray(100 * 1024, 'h')); // a side file
        // The values have to be on disk before the test starts: the uninstaller is judged by the
        // files that disappear.
        ASSERT_TRUE(settings->flush());
        // A set-aside copy with a time in its name and a hidden temporary file belong to the
        // settings too. Removing just the exact file name would leave both behind.
        writeFile(config + QStringLiteral("/com.velkora.SorvanaZirezuv.json.unreadable-20261201-101010-000"));
        writeFile(config + QStringLiteral("/.com.velkora.SorvanaZirezuv.json.tmp-abc"));
        writeFile(loc.dataHome() + QStringLiteral("/Sorvana Dazovur/Debug/debug.log"));
        writeFile(loc.dataHome() + QStringLiteral("/SorvanaZirezuv/LipoBackups/app/manifest.json"));
        writeFile(loc.cacheHome() + QStringLiteral("/com.velkora.SorvanaZirezuv/Updates/sorvana-dazovur_1.4.0_amd64.deb"));
        writeFile(loc.stateHome() + QStringLiteral("/SorvanaZirezuv/SorvanaUpdater.log"));
        writeFile(config + QStringLiteral("/autostart/sorvana-dazovur.desktop"));
        // Beside them, and behind a link inside one of them: never ours.
        writeFile(config + QStringLiteral("/com.velkora.Other.json"));
        // This name starts with the same word as the program's own data folder, so a removal that
        // matched by that first word would take it as well.
        writeFile(loc.dataHome() + QStringLiteral("/Sorvana Other/keep.txt"));
        writeFile(config + QStringLiteral("/autostart/other.desktop"));
        writeFile(loc.home() + QStringLiteral("/Documents/precious.txt"));
        // The link sits inside a cache folder that is removed as a whole. The link itself must go,
        // but a recursive delete that entered it would reach precious.txt in Documents.
        ASSERT_TRUE(
            QFile::link(loc.home() + QStringLiteral("/Documents"), loc.cacheHome() + QStringLiteral("/com.velkora.SorvanaZirezuv/docs")));
        // One secret carries the program's application attribute and the other does not. After a
        // full run exactly one item must be left.
        secrets.items << QMap<QString, QString>{{"application", "com.velkora.SorvanaZirezuv"}, {"kind", "token"}}
                      << QMap<QString, QString>{{"application", "org.other"}};
    }
    // The pointers refer to fixture members, so the result must not outlive the test. The
    // installation is read when the lambda runs, so a test may change it at any point before the
    // uninstall.
    SelfUninstaller::Services services()
    {
        SelfUninstaller::Services s;
        s.locations = &loc;
        s.admin = &admin;
        s.secrets = &secrets;
        s.settings = settings.get();
        s.api = api.get();
        s.installation = [this] { return installation; };
        return s;
    }
    void expectOwnLocationsGone()
    {
        const QString config = loc.configHome();
        // Filtering by part of the name catches the settings file, its set-aside copy and
        // temporary file, and anything else written beside them under that name. QDir::Hidden is
        // needed for the one that starts with a dot.
        EXPECT_EQ(QDir(config).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(QStringLiteral("SorvanaZirezuv")),
            QStringList());
        for (const QString& p : {loc.dataHome() + QStringLiteral("/Sorvana Dazovur"), loc.dataHome() + QStringLiteral("/SorvanaZirezuv"),
                 loc.cacheHome() + QStringLiteral("/com.velkora.SorvanaZirezuv"), loc.stateHome() + QStringLiteral("/SorvanaZirezuv"),
                 config + QStringLiteral("/autostart/sorvana-dazovur.desktop")})
            EXPECT_FALSE(exists(p)) << p.toStdString();
    }
    // A removal that deleted too much would pass expectOwnLocationsGone, so the full runs check
    // this side as well. The last path is the one reachable through the planted link.
    void expectOthersKept()
    {
        for (const QString& p :
            {loc.configHome() + QStringLiteral("/com.velkora.Other.json"), loc.dataHome() + QStringLiteral("/Sorvana Other/keep.txt"),
                loc.configHome() + QStringLiteral("/autostart/other.desktop"), loc.home() + QStringLiteral("/Documents/precious.txt")})
            EXPECT_TRUE(exists(p)) << p.toStdString();
    }

    // The order matters: loc is built from dir.path(), so dir has to come first, and api is
    // declared after the client, defaults, consent and host it points to, so it is destroyed
    // before them.
    QTemporaryDir dir;
    test::FakeLocations loc{dir.path()};
    test::LoopbackHttpServer server;
    QtHttpClient http;
    Defaults serviceDefaults;
    Consent consent;
    // Fixed values with an easily recognised serial number, so that one turning up in a report
    // body would stand out.
    FixedHostInfo host{QStringLiteral("Debian"), QStringLiteral("x86_64"), QStringLiteral("SER-42"), QStringLiteral("ThinkPad")};
    std::unique_ptr<VelkoraAPIService> api;
    QString settingsFile;
    std::unique_ptr<Defaults> settings;
    test::FakeAdminShell admin;
    test::FakeSecretStore secrets;
    // Tests start as a package install unless they say otherwise, which is the case where the
    // helper is asked to remove the package.
    Installation installation{Installation::Kind::Package, QStringLiteral("/usr/bin/sorvana-dazovur"), {}, {}};
};

TEST_F(SelfUninstallerTest, PackageInstallRemovesEverythingOwnAndReportsWithoutSerialOrPath)
{
    const UninstallOutcome o = SelfUninstaller(services()).uninstall();
    EXPECT_EQ(o.status, UninstallOutcome::Status::Completed);
    EXPECT_TRUE(o.leftovers.isEmpty()) << SelfUninstallManager::leftoverLines(o).join("\n").toStdString();
    // One call to the helper means one authentication for the user. The verb alone says what to
    // do, and no path or package name is passed along.
    ASSERT_EQ(admin.calls().size(), 1);
    EXPECT_EQ(admin.calls().first().verb, AdminShell::Verb::RemovePackage);
    EXPECT_TRUE(admin.calls().first().arguments.isEmpty()) << "a fixed argument list";
    expectOwnLocationsGone();
    expectOthersKept();
    EXPECT_EQ(secrets.items.size(), 1) << "only our secret goes";

    // What the program's last steps write after the removal goes at exit.
    settings->setBool(QStringLiteral("cleanExit"), true);
    // Writing the settings again after the uninstall stands for a program that is still running
    // and saves on its way out, which would bring a deleted file back.
    settings->flush();
    writeFile(loc.dataHome() + QStringLiteral("/Sorvana Dazovur/Debug/debug.log"));
    SelfUninstaller::removeOwnFilesAgainAtExit(*settings, loc);
    expectOwnLocationsGone();
    expectOthersKept();

    EXPECT_TRUE(o.reportSent);
    ASSERT_EQ(server.requestsTo(QStringLiteral("/v1/zirezuv/uninstall")).size(), 1);
    // An exact comparison proves more than a search for single words: an empty object leaves no
    // room for the serial number, the model or a path.
    EXPECT_EQ(server.requestsTo(QStringLiteral("/v1/zirezuv/uninstall")).first().body, "{}");
}

// The run's lock stayed after a self-uninstall: it goes with the program's last files at exit.
TEST_F(SelfUninstallerTest, TheRunsLockGoesAtExit)
{
    auto instance = std::make_unique<SingleInstance>(settingsFile, dir.path() + QStringLiteral("/run"));
    // The lock belongs to the first instance, so without this role the rest of the test would look
    // at a file this run does not hold.
    ASSERT_EQ(instance->role(), SingleInstance::Role::First) << instance->problem().toStdString();
    const QString lock = instance->lockPath();
    ASSERT_TRUE(exists(lock));
    const UninstallOutcome o = SelfUninstaller(services()).uninstall();
    ASSERT_EQ(o.status, UninstallOutcome::Status::Completed);
    // The lock path is passed separately because it lies in the run folder, outside the locations
    // the other arguments describe. It is removed while the instance still exists, and destroying
    // the instance afterwards must not bring it back.
    SelfUninstaller::removeOwnFilesAgainAtExit(*settings, loc, lock);
    instance.reset();
    EXPECT_FALSE(exists(lock)) << lock.toStdString();
    expectOwnLocationsGone();
    expectOthersKept();
}

// apt-get removes only the program's package: what came with it and nothing else needs stays,
// and the report says how to remove it; before, the program quit without a word of it.
TEST_F(SelfUninstallerTest, PackagesAptNoLongerNeedsAreNamedWithHowToRemoveThem)
{
    // The names stand on indented lines, two on the first and one on the second, so all three must
    // be collected. The list ends at the unindented "Use" line: the program's own name is indented
    // as well, but it follows the REMOVED heading and must not be counted.
    const QString listed = QStringLiteral("Reading package lists...\nBuilding dependency tree...\nReading state information...\n"
                                          "The following packages were automatically installed and are no longer required:\n"
                                          "  libqt6webenginecore6 libqt6webenginequick6\n  qml6-module-qtwebengine\n"
                                          "Use 'apt autoremove' to remove them.\nThe following packages will be REMOVED:\n  sorvana-dazovur\n"
                                          "0 upgraded, 0 newly installed, 1 to remove and 0 not upgraded.\n"
                                          "Removing sorvana-dazovur (1.0.0) ...\n");
    struct Case {
        const char* name;
        QString output;
        bool said;
        QStringList names;
    };
    // Whether packages are left and which ones are separate answers. The counted form and the
    // cut-off output give true with no names, because the autoremove hint is enough. The last case
    // has an indented package name but no hint, so it gives false.
    const Case cases[] = {
        {"listed", listed, true, {"libqt6webenginecore6", "libqt6webenginequick6", "qml6-module-qtwebengine"}},
        {"one package",
            QStringLiteral("The following package was automatically installed and is no longer required:\n  libplist3\n"
                           "Use 'apt autoremove' to remove it.\nRemoving sorvana-dazovur (1.0.0) ...\n"),
            true, {"libplist3"}},
        {"counted, not listed",
            QStringLiteral("212 packages were automatically installed and are no longer required.\n"
                           "Use 'apt autoremove' to remove them.\n"),
            true, {}},
        {"the head cut off", QStringLiteral("Use 'apt autoremove' to remove them.\nRemoving sorvana-dazovur (1.0.0) ...\n"), true, {}},
        {"nothing left",
            QStringLiteral("The following packages will be REMOVED:\n  sorvana-dazovur\nRemoving sorvana-dazovur (1.0.0) ...\n"), false, {}},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, so names from an earlier one cannot make a later comparison
        // pass or fail.
        QStringList names;
        EXPECT_EQ(SelfUninstaller::aptLeftUnneededPackages(c.output, &names), c.said) << c.name;
        EXPECT_EQ(names, c.names) << c.name;
    }

    // The output is captured by value because the handler is stored and called later, during the
    // manager's run. The record is Ok and carries apt-get's whole output, which is where the hint
    // is found.
    admin.handler = [listed](AdminShell::Verb, const QStringList&) {
        AdminShell::Outcome o;
        o.status = AdminShell::Outcome::Status::Completed;
        o.records << AdminShell::Record{AdminShell::Record::Status::Ok, QStringLiteral("remove-package"), listed};
        return o;
    };
    int quits = 0;
    // The manager gets a function that makes the services and one that quits the program. Counting
    // the calls of the second shows whether the card stays open.
    SelfUninstallManager manager([this] { return services(); }, [&] { ++quits; });
    manager.uninstall();
    // uninstall() can return before the work is finished, so the outcome is read once running() is
    // false.
    ASSERT_TRUE(test::waitUntil([&] { return !manager.running(); }));
    ASSERT_TRUE(manager.lastOutcome().has_value());
    EXPECT_EQ(manager.lastOutcome()->status, UninstallOutcome::Status::Completed);
    // Unneeded packages are not leftovers: the removal counts as fully done, and the hint appears
    // only as advice. That advice alone is enough to keep the program from quitting.
    EXPECT_TRUE(manager.lastOutcome()->leftovers.isEmpty());
    EXPECT_EQ(manager.resultText(), localized("uninstall_done"));
    EXPECT_EQ(manager.advice(), QStringList{localized("self_uninstall_advice_autoremove")});
    EXPECT_TRUE(manager.advice().first().contains(QLatin1String("sudo apt autoremove")));
    EXPECT_EQ(quits, 0) << "the program stays to say so";
    expectOwnLocationsGone();
}

// The confirmation says that the program goes for every user where it is installed for the whole
// machine.
TEST_F(SelfUninstallerTest, TheConfirmationKnowsWhetherTheProgramGoesForEveryUser)
{
    // The two kinds that the helper removes as root affect the whole machine. A manifest install
    // lies in one user's home, and a build tree is not removed at all.
    const struct {
        Installation::Kind kind;
        bool everyone;
    } cases[] = {{Installation::Kind::Package, true}, {Installation::Kind::SystemInstall, true}, {Installation::Kind::Manifest, false},
        {Installation::Kind::BuildTree, false}};
    for (const auto& c : cases) {
        installation.kind = c.kind;
        SelfUninstallManager manager([this] { return services(); });
        // Before the confirmation is requested the answer is false even for a package, so the text
        // has to be chosen after the installation has been read.
        EXPECT_FALSE(manager.removesForEveryUser()) << "not read yet";
        test::CapturedDiagnostics lines;
        manager.confirmationRequested();
        // Waiting ends the background read, and processing events then lets its result reach the
        // manager on this thread. Both have to come before the value is checked.
        manager.waitForRun();
        QCoreApplication::processEvents();
        EXPECT_EQ(manager.removesForEveryUser(), c.everyone) << int(c.kind);
        EXPECT_EQ(lines.withTag(QStringLiteral("SelfUninstall")),
            QStringList{QStringLiteral("[SelfUninstall] Botão 'Desinstalar' clicado. Exibindo modal premium...")});
        EXPECT_TRUE(admin.calls().isEmpty()) << "asking removes nothing";
    }
    EXPECT_TRUE(exists(settingsFile));
}

// Closing the password dialog is the user's choice, so it counts as cancelled and not as failed.
// It comes before the first deletion, so the home is left as it was.
TEST_F(SelfUninstallerTest, DismissedAuthenticationRemovesNothingAndSendsNothing)
{
    admin.handler = [](AdminShell::Verb, const QStringList&) {
        AdminShell::Outcome o;
        o.status = AdminShell::Outcome::Status::NotAuthorized;
        return o;
    };
    const UninstallOutcome o = SelfUninstaller(services()).uninstall();
    EXPECT_EQ(o.status, UninstallOutcome::Status::Cancelled);
    EXPECT_TRUE(exists(settingsFile));
    EXPECT_TRUE(exists(loc.cacheHome() + QStringLiteral("/com.velkora.SorvanaZirezuv/Updates")));
    // The secret store was not even asked, which is stronger than finding its items still there.
    EXPECT_EQ(secrets.calls, 0);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(SelfUninstallerTest, FailedPackageRemovalTouchesNothingElse)
{
    admin.handler = [](AdminShell::Verb, const QStringList& args) {
        AdminShell::Outcome o;
        // Completed means that the helper ran to its end, not that it succeeded. The failure is in
        // the record, so the uninstaller has to read the records as well as the status.
        o.status = AdminShell::Outcome::Status::Completed;
        o.records << AdminShell::Record{
            AdminShell::Record::Status::Failed, QStringLiteral("remove-package"), QStringLiteral("dpkg was interrupted")};
        return o;
    };
    const UninstallOutcome o = SelfUninstaller(services()).uninstall();
    EXPECT_EQ(o.status, UninstallOutcome::Status::Failed);
    // A reason that is not one of the known answers reaches the user in the helper's own words.
    EXPECT_EQ(o.message, "dpkg was interrupted");
    EXPECT_TRUE(exists(settingsFile));
    EXPECT_EQ(server.requestCount(), 0);
}

// The helper refuses to remove the package where apt-get would take another package with it,
// and names it: the user is told which, in their language, and nothing of theirs goes either.
TEST_F(SelfUninstallerTest, APackageRefusedForWhatDependsOnItNamesThemAndTouchesNothingElse)
{
    admin.handler = [](AdminShell::Verb, const QStringList&) {
        AdminShell::Outcome o;
        o.status = AdminShell::Outcome::Status::Completed;
        o.records << AdminShell::Record{AdminShell::Record::Status::Failed, QStringLiteral("remove-package"),
            QStringLiteral("refused: removing it would also remove sorvana-dazovur-themes, office-addon:i386")};
        return o;
    };
    const UninstallOutcome o = SelfUninstaller(services()).uninstall();
    // The part after "would also remove" is taken over as it stands, including the comma and the
    // :i386 suffix, and put into the localized sentence. The English refusal around it is dropped.
    EXPECT_EQ(o.status, UninstallOutcome::Status::Failed);
    EXPECT_EQ(o.message,
        sz::format(localized("self_uninstall_package_dependents_format"), QStringLiteral("sorvana-dazovur-themes, office-addon:i386")));
    EXPECT_TRUE(o.message.contains(QStringLiteral("sorvana-dazovur-themes, office-addon:i386")));
    // The text is wrapped twice: the localized reason becomes the argument of the general failure
    // sentence.
    EXPECT_EQ(SelfUninstallManager::outcomeText(o), sz::format(localized("self_uninstall_failed"), o.message));
    EXPECT_TRUE(exists(settingsFile));
    EXPECT_EQ(secrets.calls, 0);
    EXPECT_EQ(server.requestCount(), 0);
}

// Another installation holding the package manager failed the removal with apt-get's English
// error on the card: the helper says the package manager is busy and the user reads that in
// their language, with nothing of theirs removed.
TEST_F(SelfUninstallerTest, AHeldPackageManagerIsToldInTheUsersLanguageAndTouchesNothing)
{
    admin.handler = [](AdminShell::Verb, const QStringList&) {
        AdminShell::Outcome o;
        o.status = AdminShell::Outcome::Status::Completed;
        // The test uses the helper's own constant instead of a copy of its text, so the recognised
        // answer and the sent one cannot drift apart.
        o.records << AdminShell::Record{
            AdminShell::Record::Status::Failed, QStringLiteral("remove-package"), QString::fromLatin1(updateinstall::kPackageManagerBusy)};
        return o;
    };
    const UninstallOutcome o = SelfUninstaller(services()).uninstall();
    EXPECT_EQ(o.status, UninstallOutcome::Status::Failed);
    EXPECT_EQ(o.message, localized("package_manager_busy"));
    // Without this check, a translation that merely repeated the helper's English text would pass
    // unnoticed.
    EXPECT_NE(o.message, QString::fromLatin1(updateinstall::kPackageManagerBusy));
    EXPECT_TRUE(exists(settingsFile));
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(SelfUninstallerTest, WithoutConsentNothingIsSent)
{
    // The service was built in SetUp but asks for the consent through its pointer, so a change
    // made now still applies to this run.
    consent.given = false;
    const UninstallOutcome o = SelfUninstaller(services()).uninstall();
    EXPECT_EQ(o.status, UninstallOutcome::Status::Completed);
    EXPECT_FALSE(o.reportSent);
    expectOwnLocationsGone();
    EXPECT_EQ(server.requestCount(), 0);
}

// The failure text names a home folder. The user sees it in full on the card, while the report
// says just which kind of thing stayed.
TEST_F(SelfUninstallerTest, SecretFailureIsShownAndReportedWithoutDetail)
{
    secrets.failure = QStringLiteral("1 secret(s) are in a locked keyring of /home/alice");
    const UninstallOutcome o = SelfUninstaller(services()).uninstall();
    // A secret that stays does not undo the removal of the program, so the run is completed with
    // one leftover and the card calls it partial.
    EXPECT_EQ(o.status, UninstallOutcome::Status::Completed);
    ASSERT_EQ(o.leftovers.size(), 1);
    EXPECT_EQ(o.leftovers.first().place, Leftover::Place::Secrets);
    EXPECT_EQ(SelfUninstallManager::outcomeText(o), localized("self_uninstall_partial"));
    EXPECT_EQ(SelfUninstallManager::leftoverLines(o),
        QStringList{localized("self_uninstall_keyring_item") + " — " + sz::format(localized("self_uninstall_stayed_error"), secrets.failure)});
    EXPECT_EQ(SelfUninstallManager::adviceLines(o), QStringList{localized("self_uninstall_advice_keyring")});
    // value(0) gives an empty request if none arrived, so a missing report fails the comparison
    // below instead of reading past the end of the list.
    const QByteArray body = server.requestsTo(QStringLiteral("/v1/zirezuv/uninstall")).value(0).body;
    EXPECT_EQ(body, R"({"errorLog":"not removed: secrets"})");
}

// A program run from its build folder has no installation to take away. The settings, caches and
// other files of the user still go, and programKept makes the result text say that the program
// itself remains.
TEST_F(SelfUninstallerTest, BuildTreeStaysAndSaysSo)
{
    installation.kind = Installation::Kind::BuildTree;
    const UninstallOutcome o = SelfUninstaller(services()).uninstall();
    EXPECT_EQ(o.status, UninstallOutcome::Status::Completed);
    EXPECT_TRUE(o.programKept);
    EXPECT_TRUE(admin.calls().isEmpty()) << "nothing runs as root";
    expectOwnLocationsGone();
    EXPECT_EQ(SelfUninstallManager::outcomeText(o), localized("self_uninstall_program_kept"));
}

TEST_F(SelfUninstallerTest, PerUserInstallRemovesTheFilesOfItsManifestInsideHome)
{
    const QString prefix = loc.home() + QStringLiteral("/.local");
    const QString exe = prefix + QStringLiteral("/bin/sorvana-dazovur");
    const QString sound = prefix + QStringLiteral("/share/sorvana-dazovur/sounds/done.wav");
    // The manifest's place follows from the executable's path, so the file written here is where
    // an install into this prefix would have it.
    const QString manifest = manifestPathFor(exe);
    writeFile(exe);
    writeFile(sound);
    writeFile(prefix + QStringLiteral("/bin/other-tool"));
    writeFile(manifest, (exe + "\n" + sound + "\n/etc/sorvana-outside\n").toUtf8());
    // The list has four entries: two files under home, one path under /etc and the manifest
    // itself. The files under home must go, and the manifest goes with them. other-tool shares the
    // bin folder but is not listed, so it stays.
    installation = Installation{Installation::Kind::Manifest, exe, manifest, {exe, sound, QStringLiteral("/etc/sorvana-outside"), manifest}};
    const UninstallOutcome o = SelfUninstaller(services()).uninstall();
    EXPECT_EQ(o.status, UninstallOutcome::Status::Completed);
    EXPECT_FALSE(exists(exe));
    EXPECT_FALSE(exists(sound));
    EXPECT_FALSE(exists(manifest));
    EXPECT_TRUE(exists(prefix + QStringLiteral("/bin/other-tool")));
    // Files in the user's own home need no root rights, so the helper is not asked.
    EXPECT_TRUE(admin.calls().isEmpty());
}

// A scripts/run install into a root-owned prefix: the helper removes what its manifest lists.
TEST_F(SelfUninstallerTest, SystemInstallIsRemovedByTheHelperBeforeTheUsersFiles)
{
    installation = Installation{Installation::Kind::SystemInstall, QStringLiteral("/opt/sorvana-dazovur/bin/sorvana-dazovur"),
        QStringLiteral("/opt/sorvana-dazovur/share/sorvana-dazovur/install-manifest.txt"), {}};
    // The handler sets this while the helper's step is running. Checking the file after the run
    // would tell nothing about the order, because it is gone by then in any case.
    bool ownFilesThereWhenAsked = false;
    admin.handler = [&](AdminShell::Verb, const QStringList&) {
        ownFilesThereWhenAsked = exists(settingsFile);
        AdminShell::Outcome o;
        o.status = AdminShell::Outcome::Status::Completed;
        // Here a record names a path and its result instead of the package step. Two Ok records
        // leave nothing to report, so the leftovers stay empty.
        o.records << AdminShell::Record{AdminShell::Record::Status::Ok, QStringLiteral("/opt/sorvana-dazovur/bin/sorvana-dazovur"),
            QStringLiteral("removed")}
                  << AdminShell::Record{AdminShell::Record::Status::Ok, QStringLiteral("/opt/sorvana-dazovur"), QStringLiteral("removed")};
        return o;
    };
    const UninstallOutcome o = SelfUninstaller(services()).uninstall();
    EXPECT_EQ(o.status, UninstallOutcome::Status::Completed);
    EXPECT_TRUE(o.leftovers.isEmpty());
    EXPECT_FALSE(o.programKept);
    ASSERT_EQ(admin.calls().size(), 1);
    EXPECT_EQ(admin.calls().first().verb, AdminShell::Verb::RemoveInstall);
    EXPECT_TRUE(admin.calls().first().arguments.isEmpty()) << "the helper reads its own manifest, nothing it is told";
    EXPECT_TRUE(ownFilesThereWhenAsked) << "the step that asks for a password comes first";
    expectOwnLocationsGone();
    expectOthersKept();
}

TEST_F(SelfUninstallerTest, WhatTheHelperLeftIsNamedOnceEachWithWhyAndWhatToDo)
{
    installation.kind = Installation::Kind::SystemInstall;
    const QString planted = QStringLiteral("/usr/share/polkit-1/actions/com.velkora.sorvanacleaner.opt-sorvana-dazovur.policy");
    // The answer holds fifteen records: ten equal refusals, four different failures and one
    // success. Five lines must come out, because repeats are merged and the Ok record is dropped.
    admin.handler = [&](AdminShell::Verb, const QStringList&) {
        AdminShell::Outcome o;
        o.status = AdminShell::Outcome::Status::Completed;
        // The same refusal for the same file more than once is still one line.
        for (int i = 0; i < 10; ++i)
            o.records << AdminShell::Record{AdminShell::Record::Status::Failed, QStringLiteral("/etc/passwd"), QStringLiteral("outside")};
        // The reason words are short codes that are turned into localized text. The last failure
        // starts with "error: ", and there the rest is kept as the detail, so the user reads
        // "Read-only file system" without the prefix.
        o.records << AdminShell::Record{AdminShell::Record::Status::Failed, planted, QStringLiteral("not-owned")}
                  << AdminShell::Record{AdminShell::Record::Status::Failed, QStringLiteral("/opt/sorvana-dazovur/lib/x"),
                         QStringLiteral("link-on-the-way")}
                  << AdminShell::Record{AdminShell::Record::Status::Failed, QStringLiteral("/opt/sorvana-dazovur/share"),
                         QStringLiteral("not-empty")}
                  << AdminShell::Record{AdminShell::Record::Status::Failed, QStringLiteral("/opt/sorvana-dazovur/bin/sorvana-dazovur"),
                         QStringLiteral("error: Read-only file system")}
                  << AdminShell::Record{
                         AdminShell::Record::Status::Ok, QStringLiteral("/opt/sorvana-dazovur/libexec"), QStringLiteral("removed")};
        return o;
    };
    const UninstallOutcome o = SelfUninstaller(services()).uninstall();
    EXPECT_EQ(o.status, UninstallOutcome::Status::Completed);
    const QString dash = QStringLiteral(" — ");
    // The lines keep the order in which the helper first named the paths, so the comparison covers
    // the order as well as the texts.
    EXPECT_EQ(SelfUninstallManager::leftoverLines(o),
        (QStringList{
            "/etc/passwd" + dash + localized("self_uninstall_stayed_outside"),
            planted + dash + localized("self_uninstall_stayed_not_owned"),
            "/opt/sorvana-dazovur/lib/x" + dash + localized("self_uninstall_stayed_not_file"),
            "/opt/sorvana-dazovur/share" + dash + localized("self_uninstall_stayed_not_empty"),
            "/opt/sorvana-dazovur/bin/sorvana-dazovur" + dash
                + sz::format(localized("self_uninstall_stayed_error"), QStringLiteral("Read-only file system")),
        }));
    // One piece of advice covers all five paths, since they share the same remedy.
    EXPECT_EQ(SelfUninstallManager::adviceLines(o), QStringList{localized("self_uninstall_advice_system")});
    EXPECT_EQ(SelfUninstallManager::outcomeText(o), localized("self_uninstall_partial"));
    expectOwnLocationsGone();
    // The report names the group "program" and not one of the five paths.
    EXPECT_EQ(server.requestsTo(QStringLiteral("/v1/zirezuv/uninstall")).value(0).body, R"({"errorLog":"not removed: program"})");

    // The card shows the same lines and stays open.
    int quits = 0;
    // The first run deleted the user's files, so they are laid out again for the manager's run.
    // SetUp does not touch admin, so the handler above still answers.
    SetUp();
    SelfUninstallManager manager([this] { return services(); }, [&] { ++quits; });
    manager.uninstall();
    ASSERT_TRUE(test::waitUntil([&] { return !manager.running(); }));
    EXPECT_EQ(manager.failures().size(), 5);
    EXPECT_EQ(manager.advice(), QStringList{localized("self_uninstall_advice_system")});
    EXPECT_EQ(quits, 0);
}

TEST_F(SelfUninstallerTest, SystemInstallThatCannotBeRemovedTouchesNothingElse)
{
    installation.kind = Installation::Kind::SystemInstall;
    struct Case {
        const char* name;
        AdminShell::Outcome answer;
        UninstallOutcome::Status status;
    };
    AdminShell::Outcome dismissed;
    dismissed.status = AdminShell::Outcome::Status::NotAuthorized;
    AdminShell::Outcome noManifest;
    noManifest.status = AdminShell::Outcome::Status::Completed;
    // This Completed answer must end as a failure, unlike the partial removal in the test before.
    // The reason starts with no-manifest: the helper did not accept the list of files, so nothing
    // of the program was removed and the user's files must stay too.
    noManifest.records << AdminShell::Record{AdminShell::Record::Status::Failed,
        QStringLiteral("/opt/sorvana-dazovur/share/sorvana-dazovur/install-manifest.txt"),
        QStringLiteral("no-manifest: /opt/sorvana-dazovur/share is not root's alone")};
    AdminShell::Outcome untrusted;
    untrusted.status = AdminShell::Outcome::Status::NotAvailable;
    untrusted.message = QStringLiteral("The helper is not root's");
    const Case cases[] = {
        {"dismissed", dismissed, UninstallOutcome::Status::Cancelled},
        {"the manifest refused", noManifest, UninstallOutcome::Status::Failed},
        {"no trusted helper", untrusted, UninstallOutcome::Status::Failed},
    };
    // The three cases can share one fixture because none of them may remove anything. If one did,
    // the file checks of the next would fail as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        admin.handler = [&](AdminShell::Verb, const QStringList&) { return c.answer; };
        const UninstallOutcome o = SelfUninstaller(services()).uninstall();
        EXPECT_EQ(o.status, c.status);
        EXPECT_TRUE(exists(settingsFile));
        EXPECT_TRUE(exists(loc.cacheHome() + QStringLiteral("/com.velkora.SorvanaZirezuv/Updates")));
        EXPECT_EQ(server.requestCount(), 0);
    }
}

TEST_F(SelfUninstallerTest, TheStepsAreReportedInTheirOwnWords)
{
    struct Case {
        const char* name;
        int status; // the service's answer
        QStringList report;
        QList<std::pair<Log::Level, QString>> entries;
    };
    const QString refused = QStringLiteral("The server did not accept the request (bad server response).");
    // The two cases differ in the service's answer. A 500 changes the report lines and the second
    // log entry to an error, but the run still completes, since a failed report must not hold up
    // the removal.
    const QList<Case> cases = {
        {"accepted", 200,
            {"[SelfUninstall] [Passo 1/3] Notificando API sobre desinstalação...", "[SelfUninstall] [Passo 1/3] Sucesso ao notificar API."},
            {{Log::Level::Info, "Starting self-uninstallation process..."},
                {Log::Level::Info, "Successfully notified backend about uninstallation."},
                {Log::Level::Info, "Self-uninstallation finished"}}},
        {"refused", 500,
            {"[SelfUninstall] [Passo 1/3] Notificando API sobre desinstalação...",
                "[SelfUninstall] [Passo 1/3] Falha na notificação à API (prosseguindo mesmo assim): " + refused},
            {{Log::Level::Info, "Starting self-uninstallation process..."},
                {Log::Level::Error, "Failed to notify backend about uninstallation: " + refused},
                {Log::Level::Info, "Self-uninstallation finished"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases.first())
            SetUp(); // the first run removed the fixture's files: lay them out again
        // This has to come after SetUp, which registers a plain success for the same address and
        // would replace the answer of the case.
        server.on("POST", QStringLiteral("/v1/zirezuv/uninstall"), test::CannedReply::json(c.status, "{}"));
        test::CapturedDiagnostics lines;
        QList<std::pair<Log::Level, QString>> entries;
        // The sink refers to the local list, so it is taken out right after the run, before
        // entries goes out of scope. Other categories are skipped, so unrelated log lines cannot
        // disturb the comparison.
        Log::setEntrySink([&](const Log::Entry& e) {
            if (e.category == QLatin1String("SelfUninstaller"))
                entries.append({e.level, e.message});
        });
        const UninstallOutcome o = SelfUninstaller(services()).uninstall();
        Log::setEntrySink({});
        EXPECT_EQ(o.status, UninstallOutcome::Status::Completed);
        const QStringList all = lines.withTag(QStringLiteral("SelfUninstall"));
        // Fewer than eight lines would make the slices below meaningless, so the test stops here.
        ASSERT_GE(all.size(), 8);
        EXPECT_EQ(all.mid(0, 8),
            (QStringList{"[SelfUninstall] ==========================================",
                "[SelfUninstall] Iniciando processo de auto-desinstalação...", "[SelfUninstall] [Passo 2/3] Configurando alvos de remoção:",
                "[SelfUninstall] • PID atual: " + QString::number(QCoreApplication::applicationPid()),
                "[SelfUninstall] • Bundle do app: /usr/bin/sorvana-dazovur",
                "[SelfUninstall] • Caches: " + loc.cacheHome() + "/com.velkora.SorvanaZirezuv",
                "[SelfUninstall] • Preferências: " + settingsFile,
                "[SelfUninstall] • App Support: " + loc.configHome() + "/Sorvana Dazovur"}));
        // The lines marked 1/3 come last although their number is the lowest: the report is sent
        // after the removal, so it can say what stayed.
        EXPECT_EQ(all.mid(all.size() - 2), c.report);
        EXPECT_EQ(entries, c.entries);
    }
}

TEST_F(SelfUninstallerTest, AFailedRunEndsWithItsExecutionError)
{
    admin.handler = [](AdminShell::Verb, const QStringList&) {
        AdminShell::Outcome o;
        o.status = AdminShell::Outcome::Status::Completed;
        o.records << AdminShell::Record{
            AdminShell::Record::Status::Failed, QStringLiteral("remove-package"), QStringLiteral("dpkg was interrupted")};
        return o;
    };
    int quits = 0;
    SelfUninstallManager manager([this] { return services(); }, [&] { ++quits; });
    test::CapturedDiagnostics lines;
    manager.uninstall();
    ASSERT_TRUE(test::waitUntil([&] { return !manager.running(); }));
    // The reason comes last in the diagnostics, so a reader finds it at the end of the run's
    // lines. The program does not quit, because the user still has to see the failure.
    EXPECT_EQ(lines.withTag(QStringLiteral("SelfUninstall")).last(), QStringLiteral("[SelfUninstall] Execution error: dpkg was interrupted"));
    EXPECT_EQ(quits, 0);
}

TEST(InstallationKind, DpkgAnswers)
{
    const QString exe = QStringLiteral("/usr/bin/sorvana-dazovur");
    EXPECT_TRUE(dpkgOwnsExecutable("sorvana-dazovur: /usr/bin/sorvana-dazovur\n", exe));
    // dpkg may put the architecture between the package name and the path. That form has to count
    // as the same package.
    EXPECT_TRUE(dpkgOwnsExecutable("sorvana-dazovur:amd64: /usr/bin/sorvana-dazovur\n", exe));
    EXPECT_FALSE(dpkgOwnsExecutable("other-package: /usr/bin/sorvana-dazovur\n", exe));
    // The path must match to its end. The helper's path begins with the whole path of the
    // executable, so a prefix comparison would wrongly accept it.
    EXPECT_FALSE(dpkgOwnsExecutable("sorvana-dazovur: /usr/bin/sorvana-dazovur-helper\n", exe));
    // An error line that mentions the path is no proof of ownership, even though it ends with
    // exactly that path.
    EXPECT_FALSE(dpkgOwnsExecutable("dpkg-query: no path found matching pattern /usr/bin/sorvana-dazovur\n", exe));
}

// Whether the running program is the package's decides whether its update and removal run as
// root through dpkg: a dpkg-query of the user's on PATH is never asked, only the machine's own.
TEST(InstallationKind, ADpkgQueryOnPathIsNeverRun)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString own = bin.filePath(QStringLiteral("dpkg-query"));
    {
        QFile f(own);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script claims the very executable that is asked about below, so running it would
        // turn the answer into a package install.
        f.write("#!/bin/sh\necho 'sorvana-dazovur: /opt/x/bin/sorvana-dazovur'\n");
    }
    // Without the execute right a search on PATH would pass the script over, and the test would
    // succeed without having tempted the code at all.
    QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The folder is put in front of the existing PATH, so a lookup by bare name would find this
    // script before the machine's own program.
    const test::ScopedEnv path("PATH", QFile::encodeName(bin.path()) + ':' + qgetenv("PATH"));
    test::FakeProcessRunner runner([](const QString&, const QStringList&) { return test::FakeProcessRunner::output({}, 1); });
    const Installation in = detectInstallation(QStringLiteral("/opt/x/bin/sorvana-dazovur"), runner);
    for (const auto& call : runner.calls())
        EXPECT_EQ(call.program, QString::fromLatin1(kSystemDpkgQuery));
    // The fake runner returns empty output to whatever is asked, so nothing legitimate here says
    // that the package owns the file. A package result could come only from the script.
    EXPECT_NE(in.kind, Installation::Kind::Package);
}

} // namespace
} // namespace sz::settings
