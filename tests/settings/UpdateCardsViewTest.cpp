// The settings screen's update card over the states of its service, and the uninstall card with
// its confirmation: Escape, Cancel and the backdrop close it without starting anything; Uninstall
// closes it and starts the uninstaller once; a dismissed authentication removes nothing, keeps
// the program running and says so on the card.

#include "support/QuickItems.h"
#include "settings/PermissionSetupManager.h"
#include "settings/SelfUninstaller.h"
#include "settings/SettingsManager.h"
#include "settings/UpdaterEngine.h"

#include "core/Localized.h"
#include "core/Strings.h"
#include "core/TextFormat.h"
#include "platform/AppUpdateManager.h"
#include "platform/Defaults.h"
#include "support/FakeAdminShell.h"
#include "support/FakeAuthenticator.h"
#include "support/FakeLocations.h"
#include "support/FakeSecretStore.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQuickTest/quicktest.h>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace sz::settings {
namespace {

// An update service whose state the test sets.
class ScriptedUpdates final : public AppUpdateManager {
public:
    // Starts as true so that a press on the download button gets through unless a test turns it
    // off. The two counters keep the buttons apart: probes rises with the card's own check,
    // userChecks with the updater started from the download button.
    bool can = true;
    int probes = 0;
    int userChecks = 0;
    void start() override {}
    void checkForUpdateInformation() override { ++probes; }
    bool canCheckForUpdates() const override { return can; }
    void checkForUpdates() override { ++userChecks; }
    // Sets all four values each time, so nothing from the previous table row lingers in the next
    // one.
    void publish(bool checking, bool available, const QString& version, const QString& message)
    {
        setChecking(checking);
        setUpdateAvailable(available);
        setAvailableVersion(version);
        setStatusMessage(message);
    }
};

// Grants every permission without asking the system, so the screen does not depend on the machine
// the test runs on.
class NoProbes final : public PermissionProbes {
public:
    PermissionStatus check(const QString&) override { return PermissionStatus::granted; }
    QString request(const QString&) override { return {}; }
};

class UpdateCardsViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settingsFile = loc.configHome() + QStringLiteral("/com.velkora.SorvanaZirezuv.json");
        ownSettings = std::make_unique<Defaults>(settingsFile);
        ownSettings->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
        // The file must really be on disk before a test starts: its existence afterwards is the
        // proof that nothing was removed.
        ASSERT_TRUE(ownSettings->flush());
        // The manager gets a function that builds its services and another to call for quitting.
        // Here quitting only raises a counter, so the test process survives and can check whether
        // the program would have ended.
        uninstaller = std::make_unique<SelfUninstallManager>(
            [this] {
                SelfUninstaller::Services s;
                s.locations = &loc;
                s.admin = &admin;
                s.secrets = &secrets;
                s.settings = ownSettings.get();
                // Reporting a package leads the uninstaller to the administrator shell, where the
                // fake records the RemovePackage call, and makes removesForEveryUser() true, which
                // the end of the setup waits for.
                s.installation = [] {
                    return Installation{Installation::Kind::Package, QStringLiteral("/usr/bin/sorvana-dazovur"), {}, {}};
                };
                return s;
            },
            [this] { ++quits; });
        // Must come before the view loads its source, because the uninstall card asks this
        // instance about the installation as soon as it is made.
        SelfUninstallManager::setQmlInstance(uninstaller.get());

        SettingsServices s;
        s.defaults = &*defaults;
        s.authenticator = &auth;
        // The autostart entry belongs in the temporary directory, away from the real one of the
        // user running the tests.
        s.launchAtLogin = LaunchAtLogin(
            dir.path() + QStringLiteral("/autostart"), QStringLiteral("sorvana-dazovur"), QStringLiteral("/usr/bin/sorvana-dazovur"));
        // Runs the work and its completion in place, so the result is there when the call returns
        // and no thread has to be waited for.
        s.background = [](std::function<void()> work, std::function<void()> done) {
            work();
            done();
        };
        s.permissionManager = &permissions;
        s.updateManager = &updates;
        manager = std::make_unique<SettingsManager>(std::move(s));

        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        installLocalization(view.engine());
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        // Initial properties, like the import path and the localization, must be set before
        // setSource(), which creates the root object with them.
        view.setInitialProperties({{QStringLiteral("manager"), QVariant::fromValue<QObject*>(manager.get())}});
        view.setSource(QUrl(QStringLiteral("qrc:/Sorvana/Settings/ZirezuvSettingsView.qml")));
        // value(0) gives an empty error when the list is empty, so building the failure text
        // cannot run out of range.
        ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
        view.resize(1300, 980);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        ASSERT_TRUE(test::waitUntil([&] { return item("updateCard") && item("uninstallCard") && item("uninstallConfirmation"); }));
        // The card reads how the program was installed as it is made (the package: for every
        // user), before anything is pressed; the confirmation's layout depends on it.
        ASSERT_TRUE(test::waitUntil([&] { return uninstaller->removesForEveryUser(); }));
    }
    void TearDown() override
    {
        // A run may still be using loc, admin and secrets through the pointers handed to it, so it
        // has to end before the members are destroyed.
        uninstaller->waitForRun();
        SelfUninstallManager::setQmlInstance(nullptr);
    }

    QQuickItem* item(const char* name) { return sz::test::findItem(view.rootObject(), QString::fromLatin1(name)); }
    QString text(const char* name)
    {
        QQuickItem* i = item(name);
        // A missing item gives a text that no expectation uses, so the comparison fails readably
        // instead of following a null pointer.
        return i ? i->property("text").toString() : QStringLiteral("<missing>");
    }
    // Whether the item and every item above it are visible.
    bool shown(const char* name)
    {
        QQuickItem* i = item(name);
        return i && i->isVisible() && i->opacity() > 0;
    }
    void click(QQuickItem* i)
    {
        // A failed assertion leaves only this helper; the calling test goes on with its next line.
        ASSERT_NE(i, nullptr);
        // The cards rise into place as the screen opens, and a change just published may move
        // the rows (the download button makes the status line taller): on a loaded machine the
        // button can still be on its way, and a press and release on the place it was miss it.
        // The click waits until the button stands still.
        ASSERT_TRUE(QQuickTest::qWaitForPolish(&view));
        const QPointF centre(i->width() / 2, i->height() / 2);
        QPointF at = i->mapToScene(centre);
        // Two equal positions 30 ms apart count as standing still. The limit of 300 rounds is
        // about nine seconds, after which the click goes to the last position seen.
        for (int tries = 0; tries < 300; ++tries) {
            QTest::qWait(30);
            const QPointF now = i->mapToScene(centre);
            if (now == at)
                break;
            at = now;
        }
        const QPoint p = at.toPoint();
        QTest::mouseMove(&view, p);
        QTest::mousePress(&view, Qt::LeftButton, {}, p);
        QTest::qWait(20);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, p);
        QTest::qWait(20);
    }
    // Clicks a fixed point without waiting for anything to settle, for places that are not
    // buttons, such as the panel's surface and the backdrop.
    void clickAt(QPoint p)
    {
        QTest::mousePress(&view, Qt::LeftButton, {}, p);
        QTest::qWait(20);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, p);
        QTest::qWait(20);
    }
    // Reads the screen's own flag, which says whether the confirmation is meant to be open.
    // Whether it can be seen yet is a separate question, so openPopup() waits for shown() as well.
    bool popupShown() { return view.rootObject()->property("showingUninstallPopup").toBool(); }
    void openPopup()
    {
        click(item("uninstallButton"));
        ASSERT_TRUE(popupShown());
        ASSERT_TRUE(test::waitUntil([&] { return shown("uninstallConfirmation"); }));
        // The card comes in with its motion, and its line on who is concerned arrives once the
        // install is told: a click goes to the confirm button only where it has come to rest.
        QRectF last;
        int still = 0;
        ASSERT_TRUE(test::waitUntil([&] {
            QQuickItem* confirm = item("uninstallConfirmButton");
            if (!confirm)
                return false;
            const QRectF now = confirm->mapRectToScene(QRectF(0, 0, confirm->width(), confirm->height()));
            // Counts equal rectangles in a row, and any movement starts again from zero. Five of
            // them, 20 ms apart, make about a tenth of a second at rest, so one short pause in the
            // motion is not taken for its end.
            still = now == last ? still + 1 : 0;
            last = now;
            // The wait also runs the event loop, without which the motion would not advance
            // between two measurements.
            QTest::qWait(20);
            return still >= 5;
        }));
    }

    QTemporaryDir dir;
    test::FakeLocations loc{dir.path()};
    test::ScopedDefaults defaults;
    test::FakeAuthenticator auth;
    // Built so that it stays quiet: no check at the start, no log output, and background jobs run
    // in place.
    PermissionSetupManager permissions{[] {
        PermissionSetupManager::Services s;
        s.probes = std::make_shared<NoProbes>();
        s.checkAtStart = false;
        s.log = [](const QString&) {};
        s.background = [](std::function<void()> job) { job(); };
        return s;
    }()};
    ScriptedUpdates updates;
    QString settingsFile;
    std::unique_ptr<Defaults> ownSettings;
    test::FakeAdminShell admin;
    test::FakeSecretStore secrets;
    int quits = 0;
    std::unique_ptr<SelfUninstallManager> uninstaller;
    std::unique_ptr<SettingsManager> manager;
    // Declared last so that it is destroyed first, while the managers and services its items refer
    // to still exist.
    QQuickView view;
};

TEST_F(UpdateCardsViewTest, TheUpdateCardFollowsEachStateOfTheService)
{
    struct Case {
        const char* name;
        bool checking;
        bool available;
        QString version;
        QString message;
        QString title;
        QString subtitle;
        bool download;
    };
    const QString ready = localized("updates_ready_title");
    // Serves as both the published message and the expected subtitle, because a text that matches
    // no rule is shown unchanged.
    const QString foundText = sz::format(localized("updates_available_status"), QStringLiteral("1.4.0"));
    const Case cases[] = {
        {"never checked", false, false, {}, {}, ready, localized("updates_ready_subtitle"), false},
        {"checking", true, false, {}, localized("updates_checking"), ready, localized("updates_checking"), false},
        {"found", false, true, QStringLiteral("1.4.0"), foundText,
            sz::format(localized("updates_available_title"), QStringLiteral("1.4.0")), foundText, true},
        {"none", false, false, {}, QStringLiteral(" You're Up to Date!\n"), ready, localized("updates_none_available"), false},
        {"from its download place", false, false, {}, runningFromDownloadLocationText(), ready, localized("updates_quarantine_error"), false},
        {"unreadable feed", false, false, {}, feedParseErrorText(), ready, localized("updates_feed_error"), false},
        {"other error", false, false, {}, QStringLiteral("Connection refused"), ready, QStringLiteral("Connection refused"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        updates.publish(c.checking, c.available, c.version, c.message);
        QCoreApplication::processEvents();
        EXPECT_EQ(text("updateTitle"), c.title);
        EXPECT_EQ(text("updateSubtitle"), c.subtitle);
        EXPECT_EQ(item("updateDownloadButton")->isVisible(), c.download);
        // publish() reports no failure, so the rows with an error text expect the check mark too;
        // only an available update changes the symbol here.
        EXPECT_EQ(item("updateStatusSymbol")->property("symbol").toString(),
            c.available ? QStringLiteral("arrow.down.circle.fill") : QStringLiteral("checkmark.seal.fill"));
        EXPECT_EQ(item("updateCheckSpinner")->isVisible(), c.checking);
        EXPECT_EQ(item("updateCheckArrow")->isVisible(), !c.checking);
    }
}

TEST_F(UpdateCardsViewTest, CheckIgnoresClicksWhileBusyAndDownloadWaitsForTheUpdater)
{
    updates.publish(true, false, {}, localized("updates_checking"));
    QCoreApplication::processEvents();
    click(item("updateCheckButton"));
    // The click reaches a button that is busy, so it must be dropped and not kept for later: the
    // count after the next click is 1, not 2.
    EXPECT_EQ(updates.probes, 0);
    updates.publish(false, true, QStringLiteral("1.4.0"), QStringLiteral("found"));
    QCoreApplication::processEvents();
    click(item("updateCheckButton"));
    EXPECT_EQ(updates.probes, 1);

    // Nothing is published after this change and the button stays visible, so the updater has to
    // be asked at the moment of the click.
    updates.can = false;
    click(item("updateDownloadButton"));
    EXPECT_EQ(updates.userChecks, 0) << "the updater cannot check now: nothing";
    updates.can = true;
    click(item("updateDownloadButton"));
    EXPECT_EQ(updates.userChecks, 1);
}

TEST_F(UpdateCardsViewTest, EscapeCancelAndTheBackdropCloseTheConfirmationWithoutUninstalling)
{
    EXPECT_FALSE(shown("uninstallConfirmation"));
    openPopup();
    EXPECT_EQ(text("uninstallWarningTitle"), localized("uninstall_warning_title"));
    // The key is sent to the window, not to an item, so the open confirmation has to receive it
    // without a click first.
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(popupShown());

    openPopup();
    click(item("uninstallCancelButton"));
    EXPECT_FALSE(popupShown());

    openPopup();
    // A click on the panel outside its buttons does nothing; one on the backdrop closes.
    QQuickItem* panel = item("uninstallPanel");
    // Twelve pixels below the panel's top edge, at half its width, lies clear of the buttons. The
    // point (10, 10) used next is in the window's corner, outside the panel.
    clickAt(panel->mapToScene(QPointF(panel->width() / 2, 12)).toPoint());
    EXPECT_TRUE(popupShown());
    clickAt(QPoint(10, 10));
    EXPECT_FALSE(popupShown());

    // Leaves time for an uninstall started by mistake to show itself; checking at once could miss
    // it.
    QTest::qWait(50);
    EXPECT_TRUE(admin.calls().isEmpty());
    EXPECT_FALSE(uninstaller->running());
    EXPECT_FALSE(uninstaller->lastOutcome().has_value());
    EXPECT_TRUE(QFileInfo::exists(settingsFile));
}

// The package is installed for every user of the machine: the confirmation says that it goes for
// all of them.
TEST_F(UpdateCardsViewTest, TheConfirmationOfThePackageSaysItGoesForEveryUser)
{
    openPopup();
    // This line appears only once the kind of installation is known, so it is waited for. The
    // general description stays beside it and is not replaced.
    ASSERT_TRUE(test::waitUntil([&] { return shown("uninstallForEveryUser"); }));
    EXPECT_EQ(text("uninstallForEveryUser"), localized("uninstall_warning_all_users"));
    EXPECT_EQ(text("uninstallWarningDescription"), localized("uninstall_warning_desc"));
}

TEST_F(UpdateCardsViewTest, ConfirmStartsOneUninstallAndADismissedAuthenticationIsNoUninstall)
{
    // Answers every request as if the password dialog had been dismissed. The outcome must then be
    // Cancelled, which is told apart from an uninstall that left something behind.
    admin.handler = [](AdminShell::Verb, const QStringList&) {
        AdminShell::Outcome o;
        o.status = AdminShell::Outcome::Status::NotAuthorized;
        return o;
    };
    openPopup();
    click(item("uninstallConfirmButton"));
    EXPECT_FALSE(popupShown()) << "the confirmation closes first";
    // The confirmation closes with the click, but the outcome arrives later, so it has to be
    // waited for before anything is read from it.
    ASSERT_TRUE(test::waitUntil([&] { return uninstaller->lastOutcome().has_value(); }));
    QCoreApplication::processEvents();

    // One click makes exactly one call. This is an assertion that ends the test, because first()
    // on the next line needs a list that is not empty.
    ASSERT_EQ(admin.calls().size(), 1);
    EXPECT_EQ(admin.calls().first().verb, AdminShell::Verb::RemovePackage);
    EXPECT_EQ(uninstaller->lastOutcome()->status, UninstallOutcome::Status::Cancelled);
    EXPECT_EQ(quits, 0) << "the program keeps running";
    EXPECT_TRUE(QFileInfo::exists(settingsFile)) << "nothing was removed";
    // Together with the settings file still being there, this shows the order: the package is
    // asked for first, and after a refusal neither the settings nor the secrets are touched.
    EXPECT_EQ(secrets.calls, 0);
    EXPECT_TRUE(shown("uninstallNotice"));
    EXPECT_EQ(text("uninstallNoticeText"), localized("self_uninstall_cancelled"));
}

TEST_F(UpdateCardsViewTest, WhatStayedIsListedOnTheCardWithWhatTheUserCanDo)
{
    // Only the secret store is made to fail; the administrator shell keeps its default answer. The
    // run therefore ends as partial rather than cancelled, and the program must not quit, or
    // nobody would read the notice.
    secrets.failure = QStringLiteral("the keyring is locked");
    openPopup();
    click(item("uninstallConfirmButton"));
    ASSERT_TRUE(test::waitUntil([&] { return uninstaller->lastOutcome().has_value(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(quits, 0) << "something stayed: the program stays and says so";
    EXPECT_EQ(text("uninstallNoticeText"), localized("self_uninstall_partial"));
    // The lines on the card have to come from the outcome of this very run, so they are compared
    // with leftoverLines() and not with fixed text.
    EXPECT_EQ(uninstaller->failures(), SelfUninstallManager::leftoverLines(*uninstaller->lastOutcome()));
    ASSERT_NE(item("uninstallAdvice"), nullptr);
    // The advice fits what stayed: a locked keyring gets the sentence about the keyring.
    EXPECT_EQ(text("uninstallAdvice"), localized("self_uninstall_advice_keyring"));
}

} // namespace
} // namespace sz::settings
