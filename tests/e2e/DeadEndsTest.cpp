// Where a user must never be left stuck: Escape that closes a popover and nothing more, a tool
// the custom scan offers from the first start, an intro that gives way to a scan, a permission
// whose Authorize shows what happened, a reveal with no file manager that says so, and the
// prompts and warnings that a click or a key answers.
#include "Expect.h"
#include "Program.h"

#include "app/Application.h"
#include "app/SorvanaZirezuvApp.h"
#include "app/ToolManagers.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "dashboard/DashboardScreenState.h"
#include "platform/AppUpdateManager.h"
#include "platform/Defaults.h"
#include "settings/ZirezuvUpdateManager.h"
#include "support/FakeWorkspace.h"
#include "support/QuickItems.h"
#include "tools/caches/CachesManager.h"
#include "tools/duplicates/DuplicateFilesManager.h"
#include "tools/files/LargeFilesManager.h"
#include "tools/privacy/PrivacyManager.h"
#include "tools/trash/TrashDownloadsManager.h"
#include "ui/ToolIntro.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QProcess>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;

namespace {

QPoint centreOf(QQuickItem* i) { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint(); }

// A click that is no second half of a double click with the one before.
void clickAt(QQuickWindow* w, QPoint at)
{
    pause(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
}

// The popup object named `name` below `at` (popups are objects, not items).
QObject* popupNamed(QObject* at, const QString& name)
{
    for (QObject* c : at->findChildren<QObject*>(name))
        if (c->metaObject()->indexOfProperty("opened") >= 0)
            return c;
    return nullptr;
}

// ---- Escape ----

// A popover, or an open list, of a screen: how to open it, and whether it stands open.
struct EscapeCase {
    const char* name;
    Item screen;
    // Opens it; what tells whether it is open (empty when it could not be opened).
    std::function<std::function<bool()>(Program&, QQuickItem* screen)> open;
};

class EscapeClosesOnlyThePopover : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeClosesOnlyThePopover, TheScreenStays)
{
    const EscapeCase c = GetParam();
    Program p([](Defaults& d) {
        for (const char* key : {"skipIntro_privacy", "skipIntro_maintenance", "skipIntro_largefiles"})
            d.setBool(QString::fromLatin1(key), true);
    });
    QQuickItem* screen = p.routeTo(c.screen);
    ASSERT_NE(screen, nullptr);
    pause(600); // the screen has come to rest
    const std::function<bool()> isOpen = c.open(p, screen);
    ASSERT_TRUE(isOpen) << "it was not found";
    ASSERT_TRUE(waitFor(isOpen)) << "it did not open";
    QTest::keyClick(p.quickWindow(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !isOpen(); })) << "Escape keeps it open";
    pause(300);
    EXPECT_EQ(p.window().selection(), c.screen) << "Escape left the screen as well as closing what was open";
    // A second Escape, with nothing open, does nothing: the screen stays.
    QTest::keyClick(p.quickWindow(), Qt::Key_Escape);
    pause(500);
    EXPECT_EQ(p.window().selection(), c.screen) << "Escape with nothing open left the screen";
}

// Escape with nothing open on a screen, focused where a user leaves it, does nothing: it sent the
// window to Home from Trash & Downloads.
TEST(EscapeWithNothingOpen, LeavesTheScreenWhereItIs)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_trashdownloads"), true); });
    QQuickItem* screen = p.routeTo(Item::trashDownloads);
    ASSERT_NE(screen, nullptr);
    auto* m = p.tools().madeTrashDownloads();
    ASSERT_TRUE(waitFor([&] { return m && m->hasScanned() && !m->isScanning(); }));
    pause(600);
    p.quickWindow()->requestActivate();
    for (QQuickItem* focused : {static_cast<QQuickItem*>(nullptr), shownItem(screen, QStringLiteral("settingsButton"))}) {
        if (focused)
            focused->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(p.quickWindow(), Qt::Key_Escape);
        pause(400);
        EXPECT_EQ(p.window().selection(), Item::trashDownloads) << "Escape left Trash & Downloads";
        EXPECT_EQ(p.screen(), screen);
    }
}

// Clicks the screen's settings button once its header has slid into place, and moves the pointer
// off it so its tool tip does not stand over the window; the button, or none when it never showed.
QQuickItem* clickSettingsButton(Program& p, QQuickItem* screen)
{
    QQuickItem* gear = nullptr;
    if (!waitFor([&] { return (gear = shownItem(screen, QStringLiteral("settingsButton"))) != nullptr; }))
        return nullptr;
    pause(800);
    clickAt(p.quickWindow(), centreOf(gear));
    QTest::mouseMove(p.quickWindow(), centreOf(screen));
    return gear;
}

// The popup's open state, for as long as it lives.
std::function<bool()> openState(QObject* popup)
{
    if (!popup)
        return {};
    QPointer<QObject> guard(popup);
    return [guard] { return guard && guard->property("visible").toBool(); };
}

INSTANTIATE_TEST_SUITE_P(Popovers, EscapeClosesOnlyThePopover,
    ::testing::Values(EscapeCase{"MetricsOptions", Item::metrics,
                          [](Program& p, QQuickItem* s) -> std::function<bool()> {
                              QQuickItem* b = nullptr;
                              if (!waitFor([&] { return (b = shownItem(s, QStringLiteral("metricsOptionsButton"))) != nullptr; }))
                                  return {};
                              clickAt(p.quickWindow(), centreOf(b));
                              // The pointer leaves the button, so its tooltip does not stand over the window.
                              QTest::mouseMove(p.quickWindow(), centreOf(s));
                              return openState(popupNamed(s, QStringLiteral("metricsOptions")));
                          }},
        EscapeCase{"SettingsHelp", Item::settings,
            [](Program&, QQuickItem* s) -> std::function<bool()> {
                // The first help button of the screen; a click on it does exactly this.
                QQuickItem* help = nullptr;
                if (!waitFor([&] { return (help = sz::test::findItem(s, QStringLiteral("settingsHelpButton"))) != nullptr; }))
                    return {};
                help->setProperty("isShowingPopover", true);
                return openState(popupNamed(help, QStringLiteral("helpPopover")));
            }},
        EscapeCase{"PrivacySettings", Item::privacySweep,
            [](Program& p, QQuickItem* s) -> std::function<bool()> {
                QQuickItem* gear = clickSettingsButton(p, s);
                if (!gear)
                    return {};
                for (QObject* c : gear->findChildren<QObject*>())
                    if (c->metaObject()->indexOfProperty("opened") >= 0)
                        return openState(c);
                return {};
            }},
        EscapeCase{"MaintenanceReason", Item::maintenance,
            [](Program&, QQuickItem* s) -> std::function<bool()> {
                // A task this system does not have: its question mark tells why.
                const std::function<QQuickItem*(QQuickItem*)> rowWithReason = [&](QQuickItem* in) -> QQuickItem* {
                    for (QQuickItem* c : in->childItems()) {
                        if (c->property("showsReasonButton").toBool())
                            return c;
                        if (QQuickItem* f = rowWithReason(c))
                            return f;
                    }
                    return nullptr;
                };
                QQuickItem* row = nullptr;
                if (!waitFor([&] { return (row = rowWithReason(s)) != nullptr; }))
                    return {};
                row->setProperty("showingUnavailableReason", true);
                return openState(popupNamed(row, QStringLiteral("reasonPopover")));
            }},
        // Fault: the finders' settings popover took no Escape, so one press closed it and left
        // the tool as well.
        EscapeCase{"LargeFilesSettings", Item::largeFiles,
            [](Program& p, QQuickItem* s) -> std::function<bool()> {
                if (!clickSettingsButton(p, s))
                    return {};
                QPointer<QQuickItem> guard(s);
                return [guard] { return guard && guard->property("showingSettings").toBool(); };
            }},
        // Fault: the duplicates' settings panel took no Escape, which sent the window to Home.
        EscapeCase{"DuplicatesSettings", Item::duplicateFiles,
            [](Program& p, QQuickItem* s) -> std::function<bool()> {
                if (!clickSettingsButton(p, s))
                    return {};
                QPointer<QQuickItem> guard(s);
                return [guard] { return guard && guard->property("showingSettings").toBool(); };
            }},
        EscapeCase{"TrashSettings", Item::trashDownloads,
            [](Program& p, QQuickItem* s) -> std::function<bool()> {
                if (!clickSettingsButton(p, s))
                    return {};
                QPointer<QQuickItem> guard(s);
                return [guard] { return guard && guard->property("showingToolSettings").toBool(); };
            }},
        EscapeCase{"SettingsLanguageList", Item::settings,
            [](Program&, QQuickItem* s) -> std::function<bool()> {
                QQuickItem* picker = nullptr;
                if (!waitFor([&] { return (picker = sz::test::findItem(s, QStringLiteral("languagePicker"))) != nullptr; }))
                    return {};
                QMetaObject::invokeMethod(picker, "toggle");
                QPointer<QQuickItem> guard(picker);
                return [guard] { return guard && guard->property("isOpen").toBool(); };
            }},
        // The question before a scan over shown results: the header's symbol brings the intro
        // back, and its start asks first. Escape answers it as Cancel and leaves the tool shown.
        EscapeCase{"DuplicatesRedoQuestion", Item::duplicateFiles,
            [](Program& p, QQuickItem* s) -> std::function<bool()> {
                auto* m = p.tools().madeDuplicateFiles();
                if (!m || !QMetaObject::invokeMethod(s, "startQueued") || !waitFor([&] { return m->hasScanned() && !m->isScanning(); }))
                    return {};
                s->setProperty("forceIntro", true);
                QList<ui::ToolIntroController*> intros;
                if (!waitFor([&] { return !(intros = p.shownIntros(s)).isEmpty(); }))
                    return {};
                QPointer<ui::ToolIntroController> intro = intros.constFirst();
                pause(600); // the intro has come in
                intro->pressAction();
                return [intro] { return intro && (intro->premiumQuestionShown() || intro->systemQuestionShown()); };
            }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A tool offered from the first start ----

// The custom scan lists Traces & Privacy (and counts it in) on the first start, before the tool
// was ever opened: its access to the browsers' profiles is known without it.
TEST(DeadEnds, TheCustomScanOffersTracesAndPrivacyAtAFreshStart)
{
    Program p;
    ASSERT_EQ(p.tools().madePrivacy(), nullptr) << "the privacy tool was made at start";
    dashboard::DashboardScreenState* home = p.tools().dashboardState();
    home->setIsCustomScanOpen(true);
    QStringList keys;
    for (const QVariant& row : home->customScanRows())
        keys << row.toMap().value(QStringLiteral("key")).toString();
    EXPECT_TRUE(keys.contains(QStringLiteral("privacysweep"))) << keys.join(' ').toStdString();
    EXPECT_TRUE(home->selectedCustomScanModules().contains(QStringLiteral("privacysweep")));
}

// ---- The duplicates' intro ----

// Ticking "do not show again" on the intro leaves for the tool, which scans: the fixture's copies
// are found, never an "All Clean!" of a scan that did not run.
TEST(DeadEnds, TheDuplicatesIntrosDoNotShowAgainScansAndFindsTheCopies)
{
    Program p;
    QQuickItem* screen = p.routeTo(Item::duplicateFiles);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitFor([&] { return !p.shownIntros(screen).isEmpty(); })) << "the intro does not show";
    QQuickItem* skip = nullptr;
    ASSERT_TRUE(waitFor([&] { return (skip = shownItem(screen, QStringLiteral("skipToggle"))) != nullptr; }));
    pause(1200); // the intro has come in
    clickAt(p.quickWindow(), centreOf(skip));
    ASSERT_TRUE(waitFor([&] { return p.defaults().boolOr(QStringLiteral("skipIntro_duplicatefiles"), false); })) << "the toggle did not tick";
    duplicates::DuplicateFilesManager* m = p.tools().madeDuplicateFiles();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(waitFor([&] { return m->hasScanned() && !m->isScanning(); })) << "no scan ran after the intro gave way";
    EXPECT_GT(m->groupCount(), 0) << "the screen says all is clean while the fixture has copies";
    EXPECT_TRUE(p.shownIntros(screen).isEmpty());
}

// ---- The one-click cleanup's warning ----

// The window as a picture under SZ_E2E_SHOT_DIR, once what came in has settled.
// The complete and advanced cleanups are preceded by the card: the icon, the title and subtitle,
// one row behind a green check for each line of the warning, Cancel and the primary button side
// by side. Escape and the backdrop cancel; Return confirms.
TEST(DeadEnds, TheWiderOneClickCleanupsWarnWithTheCardAndReturnConfirms)
{
    Program p([](Defaults& d) { d.setString(QStringLiteral("automaticScanDepth"), QStringLiteral("complete")); });
    scanFromHome(p);
    QQuickWindow* w = p.quickWindow();

    p.window().handleBulkCleanRequest(dashboard::BulkCleanMode::complete);
    ASSERT_TRUE(p.window().bulkCleanOverlayPresented());
    QQuickItem* card = nullptr;
    ASSERT_TRUE(waitFor([&] { return (card = shownItem(p.root(), QStringLiteral("bulkCleanCard"))) != nullptr; })) << "no card";
    EXPECT_EQ(card->width(), 540);
    QQuickItem* icon = shownItem(card, QStringLiteral("bulkCleanIcon"));
    EXPECT_TRUE(icon || shownItem(card, QStringLiteral("bulkCleanShield"))) << "the card has no icon";
    if (icon) {
        EXPECT_EQ(icon->width(), 82);
    }
    QQuickItem* subtitle = shownItem(card, QStringLiteral("bulkCleanSubtitle"));
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(subtitle->property("text").toString(), localized("bulk_clean_warning_subtitle"));
    int rows = 0;
    const std::function<void(QQuickItem*)> count = [&](QQuickItem* in) {
        for (QQuickItem* c : in->childItems()) {
            if (c->objectName() == QLatin1String("bulkCleanRow") && c->isVisible()) {
                ++rows;
                QQuickItem* check = sz::test::findItem(c, QStringLiteral("bulkCleanRowCheck"));
                EXPECT_TRUE(check && check->property("symbol").toString() == QLatin1String("checkmark.circle.fill"));
            }
            count(c);
        }
    };
    count(card);
    EXPECT_EQ(rows, p.window().bulkCleanWarningRowsValue().size());
    EXPECT_GT(rows, 0);
    QQuickItem* cancel = shownItem(card, QStringLiteral("bulkCleanCancel"));
    QQuickItem* confirm = shownItem(card, QStringLiteral("bulkCleanConfirm"));
    ASSERT_TRUE(cancel && confirm);
    EXPECT_EQ(cancel->width(), confirm->width()) << "the two buttons do not share the row";
    writeShot(p, QStringLiteral("bulk-clean-warning-complete.png"));

    // Escape cancels; the summary stays and nothing runs.
    QTest::keyClick(w, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !p.window().showingBulkCleanWarning(); })) << "Escape keeps the warning";
    EXPECT_FALSE(p.window().isBulkCleaning());
    EXPECT_TRUE(p.window().isGlobalScanComplete());
    EXPECT_FALSE(p.window().pendingBulkCleanMode().has_value());

    // The backdrop cancels too.
    p.window().handleBulkCleanRequest(dashboard::BulkCleanMode::complete);
    QQuickItem* backdrop = nullptr;
    ASSERT_TRUE(waitFor([&] { return (backdrop = shownItem(p.root(), QStringLiteral("bulkCleanBackdrop"))) != nullptr; }));
    pause(400);
    clickAt(w, backdrop->mapToScene(QPointF(20, 20)).toPoint());
    ASSERT_TRUE(waitFor([&] { return !p.window().showingBulkCleanWarning(); })) << "a click on the backdrop keeps the warning";
    EXPECT_FALSE(p.window().isBulkCleaning());

    // The advanced cleanup, confirmed with Return.
    p.window().handleBulkCleanRequest(dashboard::BulkCleanMode::advanced);
    ASSERT_TRUE(waitFor([&] { return shownItem(p.root(), QStringLiteral("bulkCleanCard")) != nullptr; }));
    writeShot(p, QStringLiteral("bulk-clean-warning-advanced.png"));
    QTest::keyClick(w, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !p.window().showingBulkCleanWarning(); })) << "Return does not confirm";
    ASSERT_TRUE(waitFor([&] { return !p.window().isBulkCleaning() && p.window().activeBatchCleanupReport().isValid(); }))
        << "the confirmed cleanup did not run to its report";
}

// ---- About and the metrics options ----

// Takes the addresses the program asks the desktop to open, instead of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    }
    ~UrlCatcher() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

// With the maker's web site set, About links its home page (the logo) and its support page; the
// repository and package buttons show only once their own settings hold an address.
TEST(DeadEnds, AboutLinksTheMakersSiteFromTheWebSiteSetting)
{
    UrlCatcher urls;
    Program p([](Defaults& d) { d.setString(QStringLiteral("velkoraWebsiteBaseURL"), QStringLiteral("https://www.velkora.example")); });
    QQuickItem* screen = p.routeTo(Item::about);
    ASSERT_NE(screen, nullptr);
    QQuickItem* support = nullptr;
    ASSERT_TRUE(waitFor([&] { return (support = shownItem(screen, QStringLiteral("link_support"))) != nullptr; })) << "no support button";
    EXPECT_EQ(shownItem(screen, QStringLiteral("link_repository")), nullptr);
    EXPECT_EQ(shownItem(screen, QStringLiteral("link_cask")), nullptr);
    writeShot(p, QStringLiteral("about-website.png"));
    pause(800);
    clickAt(p.quickWindow(), centreOf(support));
    QQuickItem* logo = shownItem(screen, QStringLiteral("makerLogo"));
    ASSERT_NE(logo, nullptr);
    // Its tool tip names the address the setting holds.
    EXPECT_EQ(logo->property("tooltipText").toString(), QStringLiteral("Open www.velkora.example"))
        << logo->property("tooltipText").toString().toStdString();
    clickAt(p.quickWindow(), centreOf(logo));
    ASSERT_TRUE(waitFor([&] { return urls.opened.size() == 2; }, 5000)) << urls.opened.join(' ').toStdString();
    EXPECT_EQ(urls.opened, (QStringList{"https://www.velkora.example/support.html", "https://www.velkora.example/"}));
}

TEST(DeadEnds, AboutShowsEveryLinkWhoseAddressIsSet)
{
    Program p([](Defaults& d) {
        d.setString(QStringLiteral("velkoraWebsiteBaseURL"), QStringLiteral("https://www.velkora.example"));
        d.setString(QStringLiteral("aboutRepositoryURL"), QStringLiteral("https://code.example/velkora/sorvana-dazovur"));
        d.setString(QStringLiteral("aboutCaskURL"), QStringLiteral("https://packages.example/sorvana-dazovur"));
    });
    QQuickItem* screen = p.routeTo(Item::about);
    ASSERT_NE(screen, nullptr);
    for (const char* name : {"link_repository", "link_cask", "link_support"})
        EXPECT_TRUE(waitFor([&] { return shownItem(screen, QString::fromLatin1(name)) != nullptr; }, 5000)) << name;
    writeShot(p, QStringLiteral("about-all-links.png"));
}

// The resets of the metrics options run with the click and close the popover; the switches that
// are on are the app's green.
TEST(DeadEnds, TheMetricsResetsAskNothingAndTheSwitchesAreGreen)
{
    Program p([](Defaults& d) {
        d.setDouble(QStringLiteral("metrics_totalGBCleaned"), 3.5);
        d.setInt(QStringLiteral("metrics_totalFilesDeleted"), 120);
    });
    QQuickItem* screen = p.routeTo(Item::metrics);
    ASSERT_NE(screen, nullptr);
    QQuickItem* button = nullptr;
    ASSERT_TRUE(waitFor([&] { return (button = shownItem(screen, QStringLiteral("metricsOptionsButton"))) != nullptr; }));
    pause(800);
    clickAt(p.quickWindow(), centreOf(button));
    QPointer<QObject> options = popupNamed(screen, QStringLiteral("metricsOptions"));
    ASSERT_TRUE(options);
    ASSERT_TRUE(waitFor([&] { return options->property("opened").toBool(); }));
    auto* content = qvariant_cast<QQuickItem*>(options->property("contentItem"));
    ASSERT_NE(content, nullptr);
    int green = 0;
    const QColor appGreen = QColor::fromRgbF(0.12f, 0.65f, 0.25f);
    const std::function<void(QQuickItem*)> tracks = [&](QQuickItem* in) {
        for (QQuickItem* c : in->childItems()) {
            if (c->objectName() == QLatin1String("switchTrack")) {
                auto* sw = c->parentItem();
                const QColor colour = c->property("color").value<QColor>();
                if (sw && sw->property("checked").toBool()) {
                    EXPECT_EQ(colour.rgb(), appGreen.rgb()) << "an option that is on is not green";
                    ++green;
                }
            }
            tracks(c);
        }
    };
    tracks(content);
    EXPECT_GT(green, 0) << "no option switch is on";
    writeShot(p, QStringLiteral("metrics-options.png"));

    QQuickItem* reset = shownItem(content, QStringLiteral("resetMetricsButton"));
    ASSERT_NE(reset, nullptr);
    clickAt(p.quickWindow(), centreOf(reset));
    ASSERT_TRUE(waitFor([&] { return p.defaults().doubleOr(QStringLiteral("metrics_totalGBCleaned"), -1) == 0.0; }, 5000))
        << "the click did not reset the counters";
    EXPECT_EQ(p.defaults().intOr(QStringLiteral("metrics_totalFilesDeleted"), -1), 0);
    EXPECT_TRUE(waitFor([&] { return !options || !options->property("visible").toBool(); }, 5000)) << "the popover stays open";
}

// ---- The caches' open applications ----

// An application of the fixture's own, open in the graphical session (a copy of sleep under the
// home, with a display and no terminal), whose cache folder the caches scan finds.
class OpenApplication {
public:
    // Each case names its own application: the cases run side by side as processes of one user,
    // and the forced quit of one case ends every open application of that name, as it should.
    OpenApplication(FixtureHome& f, const QString& name)
    {
        const QString sleep = QFile::exists(QStringLiteral("/usr/bin/sleep")) ? QStringLiteral("/usr/bin/sleep")
                                                                              : QStringLiteral("/bin/sleep");
        QDir().mkpath(f.path(QStringLiteral(".local/opt/") + name));
        program = f.path(QStringLiteral(".local/opt/%1/%1").arg(name));
        QFile::copy(sleep, program);
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        f.addFile(
            QStringLiteral(".cache/%1/page-cache.bin").arg(name), QByteArray(64 * 1024, 'q'), QDateTime::currentDateTime().addDays(-30));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":77"));
        process.setProcessEnvironment(env);
        process.setProgram(QStringLiteral("setsid")); // no controlling terminal: not a tool run from one
        process.setArguments({program, QStringLiteral("600")});
        process.start();
        process.waitForStarted();
        // setsid execs the program a moment later: until then the process is setsid's, and a scan
        // on a loaded machine would find no open application.
        const QString exe = QStringLiteral("/proc/%1/exe").arg(process.processId());
        waitFor([&] { return QFileInfo(exe).symLinkTarget() == QFileInfo(program).canonicalFilePath(); }, 10000);
    }
    ~OpenApplication()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    bool running() const { return process.state() == QProcess::Running; }
    QString program;
    QProcess process;
};

// The caches screen after its scan; the caches manager.
caches::CachesManager* scanCaches(Program& p)
{
    if (!p.routeTo(Item::caches))
        return nullptr;
    caches::CachesManager* m = nullptr;
    waitFor([&] { return (m = p.tools().madeCaches()) && m->hasScanned() && !m->isScanning(); });
    return m;
}

// "Force Quit Blocking Apps" on: the open application is asked to quit (SIGTERM, which ends
// sleep) and the caches are scanned again; no prompt comes up.
TEST(DeadEnds, WithForceQuitOnTheCachesScanQuitsTheOpenApplicationWithoutThePrompt)
{
    Program p([](Defaults& d) {
        d.setBool(QStringLiteral("skipIntro_caches"), true);
        d.setBool(QStringLiteral("cachesForceQuitApps"), true);
    });
    OpenApplication app(p.fixture(), QStringLiteral("quillpad"));
    ASSERT_TRUE(app.running());
    caches::CachesManager* m = scanCaches(p);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(waitFor([&] { return !app.running(); }, 20000)) << "the open application was not asked to quit";
    EXPECT_EQ(app.process.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(app.process.exitCode(), SIGTERM) << "it was ended by another signal than the polite request";
    EXPECT_EQ(shownItem(p.root(), QStringLiteral("runningAppsPrompt")), nullptr) << "the prompt came up";
    // The scan after the quit lists the cache as no longer in use.
    ASSERT_TRUE(waitFor([&] { return m->hasScanned() && !m->isScanning() && m->runningAppNames().isEmpty(); }))
        << "the caches were not scanned again after the quit";
    EXPECT_EQ(shownItem(p.root(), QStringLiteral("runningAppsPrompt")), nullptr);
}

// Off (the default): the prompt names the application, its box clear, and nothing is quit.
TEST(DeadEnds, WithForceQuitOffTheCachesScanAsksWithTheBoxClear)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_caches"), true); });
    OpenApplication app(p.fixture(), QStringLiteral("inkwell"));
    ASSERT_TRUE(app.running());
    caches::CachesManager* m = scanCaches(p);
    ASSERT_NE(m, nullptr);
    QQuickItem* prompt = nullptr;
    ASSERT_TRUE(waitFor([&] { return (prompt = shownItem(p.root(), QStringLiteral("runningAppsPrompt"))) != nullptr; })) << "no prompt";
    EXPECT_FALSE(prompt->property("forceCloseAlways").toBool());
    EXPECT_TRUE(m->runningAppNames().join(' ').contains(QStringLiteral("inkwell"), Qt::CaseInsensitive))
        << m->runningAppNames().join(' ').toStdString();
    writeShot(p, QStringLiteral("caches-running-apps-prompt.png"));
    EXPECT_TRUE(app.running()) << "an application was quit without a click";
}

// ---- Things the desktop could not do ----

// A desktop without a file manager (no session bus to find one, no application named for
// folders): "Show in File Manager" says so over the window, with where the entry is, until
// another tool is chosen.
TEST(DeadEnds, ShowInFileManagerWithoutAFileManagerSaysWhereTheEntryIs)
{
    QTemporaryDir noApplications;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/sorvana-e2e-bus");
    qputenv("XDG_DATA_DIRS", noApplications.path().toUtf8());
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_largefiles"), true); });
    ASSERT_NE(p.routeTo(Item::largeFiles), nullptr);
    files::LargeFilesManager* m = nullptr;
    ASSERT_TRUE(waitFor([&] { return (m = p.tools().madeLargeFiles()) && m->hasScanned() && !m->isScanning(); }));
    ASSERT_FALSE(p.fixture().expected().largeFiles.isEmpty());
    const QString path = p.fixture().path(p.fixture().expected().largeFiles.first());
    m->revealInFileManager(path);
    SorvanaZirezuvApp& scene = p.composition().scene();
    ASSERT_TRUE(waitFor([&] { return !scene.windowNotice().isEmpty(); }, 15000)) << "the failed reveal said nothing";
    EXPECT_TRUE(scene.windowNotice().contains(path)) << scene.windowNotice().toStdString();
    EXPECT_NE(shownItem(p.root(), QStringLiteral("windowNotice")), nullptr) << "the notice is not on screen";
    writeShot(p, QStringLiteral("reveal-no-file-manager.png"));

    // It tells where an entry of this screen lies: another tool's screen has no such entry, and
    // the notice goes with the screen it was about.
    ASSERT_NE(p.routeTo(Item::oldFiles), nullptr);
    ASSERT_TRUE(waitFor([&] { return scene.windowNotice().isEmpty(); }, 5000)) << "the notice stayed over another tool";
    EXPECT_EQ(shownItem(p.root(), QStringLiteral("windowNotice")), nullptr);
}

// A folder Duplicates scans that cannot be read (a file where ~/Music should be, which reads so
// even for root): after the scan the restricted-access banner names it, its button shows it in
// the file manager, and once it is a folder again the next scan has access and the banner goes.
TEST(DeadEnds, AnUnreadableScanFolderIsNamedAndShownInTheFileManager)
{
    test::FakeWorkspace workspace;
    Workspace::setShared(&workspace);
    const auto restore = qScopeGuard([] { Workspace::setShared(nullptr); });
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_duplicatefiles"), true); });
    const QString music = p.fixture().path(QStringLiteral("Music"));
    QDir(music).removeRecursively();
    {
        QFile blocker(music);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    QQuickItem* screen = p.routeTo(Item::duplicateFiles);
    ASSERT_NE(screen, nullptr);
    duplicates::DuplicateFilesManager* m = nullptr;
    ASSERT_TRUE(waitFor([&] { return (m = p.tools().madeDuplicateFiles()) && m->hasScanned() && !m->isScanning(); }, 30000));
    EXPECT_FALSE(m->hasFullDiskAccess());
    EXPECT_EQ(m->unreadableFolder(), music);
    QQuickItem* banner = nullptr;
    ASSERT_TRUE(waitFor([&] { return (banner = shownItem(p.root(), QStringLiteral("accessBanner"))) != nullptr; }))
        << "no restricted-access banner";
    QQuickItem* line = shownItem(banner, QStringLiteral("folderLine"));
    ASSERT_NE(line, nullptr) << "the banner does not say which folder to make readable";
    EXPECT_EQ(line->property("text").toString(), formatShown(localized("fda_unreadable_folder_format"), music));
    QQuickItem* button = shownItem(banner, QStringLiteral("folderButton"));
    ASSERT_NE(button, nullptr) << "no button to show the folder";
    EXPECT_EQ(button->property("text").toString(), localized("fda_show_folder"));
    writeShot(p, QStringLiteral("duplicates-unreadable-folder.png"));

    // The screen's entrance moves the banner: the click once it stands still.
    QPoint at = centreOf(button);
    ASSERT_TRUE(waitFor([&] {
        pause(150);
        const QPoint now = centreOf(button);
        return std::exchange(at, now) == now;
    }));
    clickAt(p.quickWindow(), at);
    ASSERT_TRUE(waitFor([&] { return !workspace.revealed.isEmpty(); })) << "the button showed nothing";
    EXPECT_EQ(workspace.revealed, QStringList{music});
    EXPECT_TRUE(workspace.opened.isEmpty());

    QFile::remove(music);
    QDir().mkpath(music);
    m->startScan();
    ASSERT_TRUE(waitFor([&] { return m->hasScanned() && !m->isScanning(); }, 30000));
    EXPECT_TRUE(m->hasFullDiskAccess());
    EXPECT_EQ(m->unreadableFolder(), QString());
    EXPECT_TRUE(waitFor([&] { return shownItem(p.root(), QStringLiteral("accessBanner")) == nullptr; })) << "the banner stays";
}

// With no notification service, Authorize on the notifications row says why nothing changed.
TEST(DeadEnds, AuthorizeForNotificationsWithoutANotificationServiceSaysWhy)
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/sorvana-e2e-bus");
    Program p;
    QQuickItem* screen = p.routeTo(Item::settings);
    ASSERT_NE(screen, nullptr);
    QQuickItem* row = nullptr;
    ASSERT_TRUE(waitFor([&] { return (row = sz::test::findItem(screen, QStringLiteral("permissionRow_notifications"))) != nullptr; }));
    QQuickItem* authorize = nullptr;
    ASSERT_TRUE(waitFor([&] { return (authorize = shownItem(row, QStringLiteral("permissionAuthorize"))) != nullptr; }))
        << "no Authorize button";
    // The row into view, then the click.
    if (QQuickItem* scroller = sz::test::findItem(screen, QStringLiteral("settingsScroller"))) {
        const qreal y = row->mapToItem(scroller->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y();
        scroller->setProperty("contentY", std::max<qreal>(0, y - 200));
    }
    pause(600);
    clickAt(p.quickWindow(), centreOf(authorize));
    // The rows are made anew when the checklist changes: each look finds the row again.
    QString said;
    ASSERT_TRUE(waitFor(
        [&] {
            QQuickItem* now = sz::test::findItem(screen, QStringLiteral("permissionRow_notifications"));
            QQuickItem* note = now ? shownItem(now, QStringLiteral("rowNote")) : nullptr;
            said = note ? note->property("text").toString() : QString();
            return !said.isEmpty();
        },
        40000))
        << "Authorize said nothing";
    EXPECT_EQ(said, localized("perm_notifications_no_service"));
    if (QQuickItem* scroller = sz::test::findItem(screen, QStringLiteral("settingsScroller")))
        scroller->setProperty("contentY", std::max<qreal>(0, scroller->property("contentHeight").toReal() - scroller->height()));
    writeShot(p, QStringLiteral("settings-notifications-no-service.png"));
}

// In a home without ~/Desktop, Authorize on the Desktop row says that the folder does not exist.
TEST(DeadEnds, AuthorizeForADesktopFolderThatIsNotThereSaysSo)
{
    const QString desktop = sz::test::homeDir() + QStringLiteral("/Desktop");
    Program p([&](Defaults&) { ASSERT_TRUE(QDir(desktop).removeRecursively()); });
    ASSERT_FALSE(QFileInfo::exists(desktop));
    QQuickItem* screen = p.routeTo(Item::settings);
    ASSERT_NE(screen, nullptr);
    QQuickItem* row = nullptr;
    ASSERT_TRUE(waitFor([&] { return (row = sz::test::findItem(screen, QStringLiteral("permissionRow_desktop"))) != nullptr; }));
    QQuickItem* authorize = nullptr;
    ASSERT_TRUE(waitFor([&] { return (authorize = shownItem(row, QStringLiteral("permissionAuthorize"))) != nullptr; }))
        << "no Authorize button";
    if (QQuickItem* scroller = sz::test::findItem(screen, QStringLiteral("settingsScroller"))) {
        const qreal y = row->mapToItem(scroller->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y();
        scroller->setProperty("contentY", std::max<qreal>(0, y - 200));
    }
    pause(600);
    clickAt(p.quickWindow(), centreOf(authorize));
    QString said;
    ASSERT_TRUE(waitFor(
        [&] {
            QQuickItem* now = sz::test::findItem(screen, QStringLiteral("permissionRow_desktop"));
            QQuickItem* note = now ? shownItem(now, QStringLiteral("rowNote")) : nullptr;
            said = note ? note->property("text").toString() : QString();
            return !said.isEmpty();
        },
        20000))
        << "Authorize said nothing";
    EXPECT_EQ(said, formatShown(localized("perm_folder_missing_format"), desktop));
    EXPECT_FALSE(QFileInfo::exists(desktop)) << "asking made the folder";
    writeShot(p, QStringLiteral("settings-desktop-folder-missing.png"));
}

// Turning "Require Authentication for Cleanup" on where no agent can ask: the row says why,
// and not that nothing was removed.
TEST(DeadEnds, TheAuthenticationSwitchSaysWhyItStaysOff)
{
    Program p;
    p.authenticator().setAnswer(test::FakeAuthenticator::Answer::Unavailable);
    p.authenticator().setUnavailability(Authenticator::Unavailability::noAgent);
    QQuickItem* screen = p.routeTo(Item::settings);
    ASSERT_NE(screen, nullptr);
    QQuickItem* sw = nullptr;
    ASSERT_TRUE(waitFor([&] { return (sw = shownItem(screen, QStringLiteral("touchIdSwitch"))) != nullptr; }));
    pause(800);
    clickAt(p.quickWindow(), centreOf(sw));
    QQuickItem* row = sz::test::findItem(screen, QStringLiteral("touchIdRow"));
    ASSERT_NE(row, nullptr);
    QQuickItem* note = nullptr;
    ASSERT_TRUE(waitFor([&] { return (note = shownItem(row, QStringLiteral("rowNote"))) != nullptr; }, 10000)) << "the refusal said nothing";
    EXPECT_EQ(note->property("text").toString(), localized("settings_auth_switch_no_agent"));
    EXPECT_FALSE(p.defaults().boolOr(QStringLiteral("requireTouchIDForCleanup"), false));
    EXPECT_FALSE(sw->property("checked").toBool());
    writeShot(p, QStringLiteral("settings-auth-refused.png"));
}

// An update installed while the program runs: the settings screen offers to quit, over the
// window; a click on the backdrop closes it without quitting.
TEST(DeadEnds, TheSettingsScreenOffersARestartAfterAnUpdateWasInstalled)
{
    Program p;
    QQuickItem* screen = p.routeTo(Item::settings);
    ASSERT_NE(screen, nullptr);
    auto* updates = qobject_cast<settings::ZirezuvUpdateManager*>(&AppUpdateManager::zirezuv());
    ASSERT_NE(updates, nullptr) << "the program's update manager is not the updater's";
    settings::FoundUpdate installed;
    installed.displayVersion = QStringLiteral("1.4.0");
    updates->didInstallUpdate(installed); // what the updater tells it once the package is in
    QQuickItem* panel = nullptr;
    ASSERT_TRUE(waitFor([&] { return (panel = shownItem(p.root(), QStringLiteral("restartPanel"))) != nullptr; }, 10000))
        << "no restart prompt";
    QQuickItem* message = shownItem(panel, QStringLiteral("restartMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->property("text").toString().contains(QStringLiteral("1.4.0")));
    EXPECT_NE(shownItem(panel, QStringLiteral("restartQuit")), nullptr);
    // It lies over the sidebar too.
    QQuickItem* backdrop = shownItem(p.root(), QStringLiteral("restartBackdrop"));
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->width(), p.root()->width());
    writeShot(p, QStringLiteral("settings-restart-prompt.png"));
    clickAt(p.quickWindow(), QPoint(40, p.root()->height() - 40));
    ASSERT_TRUE(waitFor([&] { return !shownItem(p.root(), QStringLiteral("restartPanel")); }, 5000)) << "the backdrop keeps it";
    EXPECT_EQ(p.window().selection(), Item::settings);
}

} // namespace

#include "DeadEndsTest.moc"
