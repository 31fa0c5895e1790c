#include "support/QuickItems.h"
#include "LipoFixture.h"

#include "support/FakeRunningApps.h"
#include "core/Localized.h"
#include "core/Strings.h"
#include "core/TextFormat.h"
#include "core/ToolScanQueueManager.h"
#include "platform/RunningApps.h"
#include "tools/thinning/LipoScreen.h"
#include "ui/ToolIntro.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace sz::thinning::test {

// The screen itself, over a manager with one optimized, one erred and one plain application.
class ViewTest : public LipoTest {
protected:
    void SetUp() override
    {
        LipoTest::SetUp();
        sz::test::setHomeDir(locations->home());
        defaults->setBool(QStringLiteral("skipIntro_lipo"), true);
        makeBundle(userApps(), QStringLiteral("Done"), universal(1000, 2 << 20));
        const QString erred = makeBundle(userApps(), QStringLiteral("Erred"), universal(1000, 3 << 20));
        ::chmod(QFile::encodeName(erred + QStringLiteral("/Contents/MacOS/Erred")).constData(), 0555); // the permission warning
        plainExe = makeBundle(userApps(), QStringLiteral("Plain"), universal(1000, 4 << 20)) + QStringLiteral("/Contents/MacOS/Plain");
        addBundles();
        LipoManagerServices ms;
        ms.engine = services;
        ms.defaults = &*defaults;
        ms.recordOptimizedApps = [](int) {};
        ms.startDelayMs = 0;
        manager = std::make_unique<LipoManager>(ms);
        manager->scanApps(ScanDepth::safe);
        ASSERT_TRUE(sz::test::waitUntil([&] { return manager->hasScanned(); }));
        LipoAppModel done;
        for (const LipoAppModel& a : manager->apps())
            if (a.name == QLatin1String("Done"))
                done = a;
        auto f = manager->optimize(done, {LipoOptimizationMode::safe}, false);
        ASSERT_TRUE(sz::test::waitUntil([&] { return f.isFinished(); }));

        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.setInitialProperties({{QStringLiteral("manager"), QVariant::fromValue<QObject*>(manager.get())},
            {QStringLiteral("queue"), QVariant::fromValue<QObject*>(nullptr)}});
        // The screen takes the window's size, as the window's detail pane gives it its own: a
        // root left at 0 x 0 clips the list's rows away from every click.
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.setSource(QUrl(QStringLiteral("qrc:/Sorvana/Tools/Thinning/LipoView.qml")));
        ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
        view.resize(1100, 760);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        controller = view.rootObject()->property("controller").value<LipoScreenState*>();
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(sz::test::waitUntil([&] { return controller->contentState() == QLatin1String("list"); }));
    }

    virtual void addBundles() {}

    QQuickItem* item(const QString& name, QQuickItem* in = nullptr) { return sz::test::findItem(in ? in : view.rootObject(), name); }
    // The list's row of an application, made by the list if it was not yet.
    QQuickItem* row(const QString& appName)
    {
        QQuickItem* list = item(QStringLiteral("appList"));
        for (int i = 0; list && i < controller->listedApps().size(); ++i) {
            if (controller->listedApps().at(i).name != appName)
                continue;
            QQuickItem* r = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, r), Q_ARG(int, i));
            if (r)
                return r;
            // Scrolled in as a user would (ListView.Contain): placing a row at the top of a list
            // shorter than the view leaves the list out of its bounds, where a press only stops it.
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, i), Q_ARG(int, 4));
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, r), Q_ARG(int, i));
            return r;
        }
        return nullptr;
    }
    // The option row of a dropdown's list.
    static QQuickItem* withOption(QQuickItem* in, const QString& option)
    {
        if (!in)
            return nullptr;
        for (QQuickItem* c : in->childItems()) {
            if (c->property("option").toString() == option)
                return c;
            if (QQuickItem* f = withOption(c, option))
                return f;
        }
        return nullptr;
    }
    // Popups (sheets, popovers) live in the window's overlay, not below the root item.
    QQuickItem* overlayItem(const QString& name) { return sz::test::findItem(view.contentItem(), name); }
    // A press and release at the item's centre, in window coordinates, once the window has
    // laid out what it last changed (a row the list just placed has its place only then).
    void click(QQuickItem* i)
    {
        ASSERT_NE(i, nullptr);
        ASSERT_TRUE(QQuickTest::qWaitForPolish(&view));
        ASSERT_TRUE(i->isVisible()) << i->objectName().toStdString();
        ASSERT_TRUE(sz::test::waitUntilGrown(i)) << i->objectName().toStdString();
        const QPoint p = i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint();
        ASSERT_TRUE(view.contentItem()->contains(p)) << "outside the window: " << p.x() << "," << p.y();
        QTest::mouseMove(&view, p);
        QTest::mouseClick(&view, Qt::LeftButton, {}, p);
        QCoreApplication::processEvents();
    }
    QString idOf(const QString& appName) const
    {
        for (const LipoAppModel& a : manager->apps())
            if (a.name == appName)
                return a.id();
        return {};
    }

    sz::test::ScopedDefaults defaults;
    std::unique_ptr<LipoManager> manager;
    QString plainExe;
    QQuickView view;
    LipoScreenState* controller = nullptr;
};

TEST_F(ViewTest, OptimizedRowsAreGoneAndErredRowsComeLastWithoutAMark)
{
    EXPECT_EQ(row(QStringLiteral("Done")), nullptr);
    ASSERT_EQ(controller->listedApps().size(), 2);
    EXPECT_EQ(controller->listedApps().last().name, QStringLiteral("Erred"));
    QQuickItem* erred = row(QStringLiteral("Erred"));
    ASSERT_NE(erred, nullptr);
    EXPECT_TRUE(item(QStringLiteral("warningButton"), erred)->isVisible());
    EXPECT_FALSE(item(QStringLiteral("optimizeButton"), erred)->isVisible());
}

// The depth buttons keep their size in every language; a longer caption shrinks inside the border.
TEST_F(ViewTest, EveryDepthCaptionFitsInsideItsButton)
{
    installLocalization(view.engine());
    for (const char* language : {"en", "de", "ru", "pl"}) {
        SCOPED_TRACE(language);
        defaults->setString(QStringLiteral("appLanguage"), QString::fromLatin1(language));
        view.engine()->retranslate();
        QCoreApplication::processEvents();
        for (const char* depth : {"safe", "complete", "deep"}) {
            SCOPED_TRACE(depth);
            QQuickItem* button = item(QStringLiteral("depth_") + QLatin1String(depth));
            ASSERT_NE(button, nullptr);
            QQuickItem* caption = nullptr; // the button's text
            for (QQuickItem* child : button->childItems())
                if (child->property("contentWidth").isValid())
                    caption = child;
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->property("text").toString(), localized(QStringLiteral("scan_") + QLatin1String(depth)));
            EXPECT_EQ(button->width(), 66);
            EXPECT_LE(caption->property("contentWidth").toReal(), button->width() - 2 * 1.5);
        }
    }
    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
}

// Fault: after a scan that ended on screen, the depth buttons' tool tips still named the depth
// of the scan before it ("Run complete scan" after a Complete scan). They follow the last scan.
TEST_F(ViewTest, TheDepthToolTipsFollowAScanThatEndsOnScreen)
{
    const auto tip = [&](const char* depth) { return item(QStringLiteral("depth_") + QLatin1String(depth))->property("tip").toString(); };
    const QString run = localized("lipo_run_scan_depth_format");
    ASSERT_EQ(manager->lastScanDepth(), ScanDepth::safe);
    EXPECT_EQ(tip("safe"), localized("scan_safe_tooltip"));
    EXPECT_EQ(tip("complete"), format(run, localized("scan_complete").toLower()));
    click(item(QStringLiteral("depth_complete")));
    ASSERT_TRUE(sz::test::waitUntil([&] { return manager->lastScanDepth() == ScanDepth::complete && !manager->isScanning(); }));
    ASSERT_TRUE(sz::test::waitUntil([&] { return controller->contentState() == QLatin1String("list"); }));
    EXPECT_EQ(tip("safe"), localized("scan_safe_tooltip"));
    EXPECT_EQ(tip("complete"), localized("scan_complete_tooltip"));
    EXPECT_EQ(tip("deep"), format(run, localized("scan_deep").toLower()));
}

TEST_F(ViewTest, TheFilterMenuStaysOpenWhileFiltersAreChosen)
{
    QQuickItem* list = item(QStringLiteral("filterList"));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isVisible());
    click(item(QStringLiteral("filterButton")));
    EXPECT_TRUE(list->isVisible());
    click(item(QStringLiteral("filter_intel")));
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(controller->isFilterSelected(QStringLiteral("intel")));
    click(item(QStringLiteral("filterButton")));
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(sz::test::waitUntil([&] { return !list->isVisible(); })); // once it has faded out
}

TEST_F(ViewTest, EscapeClosesTheModeSheetAndRunsNothing)
{
    controller->optimizeSingleApp(controller->listedApps().first().id());
    ASSERT_TRUE(controller->optimizationSheetOpen());
    QObject* sheet = view.rootObject()->findChild<QObject*>(QStringLiteral("optimizationSheet"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sz::test::waitUntil([&] { return sheet->property("visible").toBool(); }));
    QTest::keyClick(&view, Qt::Key_Escape);
    ASSERT_TRUE(sz::test::waitUntil([&] { return !controller->optimizationSheetOpen(); }));
    sz::test::waitUntil([] { return false; }, 200);
    EXPECT_FALSE(manager->isOptimizing());
    EXPECT_FALSE(controller->isRunning());
    EXPECT_EQ(readAll(plainExe), universal(1000, 4 << 20));
}

} // namespace sz::thinning::test

namespace sz::thinning::test {

// The left part of a row (mark, icon, name) selects and deselects it; the left part of an erred
// row does nothing, and its warning button opens and closes the explanation.
TEST_F(ViewTest, ClicksOnTheLeftOfARowSelectOnlyAnApplicationThatCanBeOptimized)
{
    struct Case {
        const char* app;
        bool selects;
    } cases[] = {{"Plain", true}, {"Erred", false}};
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.app);
        click(item(QStringLiteral("rowLeft"), row(name)));
        EXPECT_EQ(controller->selectedAppIDs().contains(idOf(name)), c.selects) << c.app;
        EXPECT_EQ(item(QStringLiteral("selectionFooter"))->isVisible(), c.selects) << c.app;
        click(item(QStringLiteral("rowLeft"), row(name)));
        EXPECT_TRUE(controller->selectedAppIDs().isEmpty()) << c.app;
    }
}

// An application the system holds (here an AppImage) is listed with its reason under its name
// and takes no selection.
class LockedAppViewTest : public ViewTest {
protected:
    void addBundles() override { writeFile(userApps() + QStringLiteral("/Thing.AppImage"), elfProgram()); }
};

TEST_F(LockedAppViewTest, ALockedRowShowsItsReasonAndTakesNoSelection)
{
    QQuickItem* locked = row(QStringLiteral("Thing"));
    ASSERT_NE(locked, nullptr);
    QQuickItem* reason = item(QStringLiteral("lockReasonLine"), locked);
    ASSERT_NE(reason, nullptr);
    EXPECT_TRUE(reason->isVisible());
    EXPECT_EQ(reason->property("text").toString(), localized("lipo_locked_appimage"));
    EXPECT_FALSE(item(QStringLiteral("lockReasonLine"), row(QStringLiteral("Plain")))->isVisible());
    click(item(QStringLiteral("rowLeft"), locked));
    EXPECT_TRUE(controller->selectedAppIDs().isEmpty());
}

TEST_F(ViewTest, TheWarningButtonOfAnErredRowOpensAndClosesItsExplanation)
{
    QQuickItem* button = item(QStringLiteral("warningButton"), row(QStringLiteral("Erred")));
    ASSERT_NE(button, nullptr);
    QObject* popover = button->findChild<QObject*>(QStringLiteral("warningPopover"));
    ASSERT_NE(popover, nullptr);
    click(button);
    ASSERT_TRUE(sz::test::waitUntil([&] { return popover->property("opened").toBool(); }));
    // A second press on the button closes it (and does not open it again at once).
    click(button);
    ASSERT_TRUE(sz::test::waitUntil([&] { return !popover->property("visible").toBool(); }));
    sz::test::waitUntil([] { return false; }, 200);
    EXPECT_FALSE(popover->property("visible").toBool());
    EXPECT_TRUE(controller->selectedAppIDs().isEmpty());
}

// An optimized application is never listed, but its row, when shown, carries the success line and
// takes no selection: the list is given rows that hold it beside a plain one.
TEST_F(ViewTest, AnOptimizedRowShowsItsSuccessAndIgnoresClicks)
{
    LipoAppRowsModel rows;
    QList<LipoAppModel> apps;
    for (const LipoAppModel& a : manager->apps())
        if (a.name == QLatin1String("Done") || a.name == QLatin1String("Plain"))
            apps << a;
    ASSERT_EQ(apps.size(), 2);
    rows.set(apps, {});
    item(QStringLiteral("appList"))->setProperty("model", QVariant::fromValue<QObject*>(&rows));
    auto rowIn = [&](const QString& name) -> QQuickItem* {
        QQuickItem* list = item(QStringLiteral("appList"));
        for (int i = 0; i < apps.size(); ++i)
            if (apps.at(i).name == name) {
                QQuickItem* r = nullptr;
                QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, r), Q_ARG(int, i));
                return r;
            }
        return nullptr;
    };
    ASSERT_TRUE(sz::test::waitUntil([&] { return rowIn(QStringLiteral("Done")) && rowIn(QStringLiteral("Plain")); }));
    QQuickItem* done = rowIn(QStringLiteral("Done"));
    EXPECT_FALSE(item(QStringLiteral("optimizeButton"), done)->isVisible());
    EXPECT_FALSE(item(QStringLiteral("warningButton"), done)->isVisible());
    EXPECT_TRUE(item(QStringLiteral("successLine"), done)->isVisible());
    click(item(QStringLiteral("rowLeft"), done));
    EXPECT_TRUE(controller->selectedAppIDs().isEmpty());
    click(item(QStringLiteral("rowLeft"), rowIn(QStringLiteral("Plain")))); // the same click selects a plain row
    EXPECT_EQ(controller->selectedAppIDs(), QSet<QString>{idOf(QStringLiteral("Plain"))});
}

// The intro shown again over results asks before it scans again; its answer starts the scan.
TEST_F(ViewTest, TheIntroAsksBeforeItScansAgainAndItsAnswerScans)
{
    int scans = 0;
    QObject::connect(manager.get(), &LipoManager::scanFinished, [&] { ++scans; });
    click(item(QStringLiteral("headerIcon")));
    ASSERT_TRUE(controller->showIntro());
    QQuickItem* action = nullptr;
    ASSERT_TRUE(sz::test::waitUntil([&] { return (action = item(QStringLiteral("actionButton"))) && action->isVisible(); }));
    click(action);
    QQuickItem* question = nullptr;
    ASSERT_TRUE(sz::test::waitUntil([&] { return (question = item(QStringLiteral("redoOverlay"))) && question->opacity() > 0.99; }));
    EXPECT_TRUE(controller->showIntro());
    EXPECT_EQ(scans, 0);
    click(item(QStringLiteral("confirmButton"), question));
    ASSERT_TRUE(sz::test::waitUntil([&] { return !controller->showIntro() && scans == 1; }));
    EXPECT_EQ(controller->contentState(), QStringLiteral("list"));
}

// The settings popover opens and closes by its button; of its two dropdowns one is open at a
// time, and choosing an option stores it and closes the list.
TEST_F(ViewTest, TheSettingsHaveOneOpenDropdownAtATime)
{
    click(item(QStringLiteral("settingsButton")));
    QObject* popover = view.rootObject()->findChild<QObject*>(QStringLiteral("settingsPopover"));
    ASSERT_NE(popover, nullptr);
    ASSERT_TRUE(sz::test::waitUntil([&] { return popover->property("opened").toBool(); }));
    auto picker = [&](const QString& id) { return overlayItem(QStringLiteral("picker_") + id); };
    QQuickItem* depth = picker(QStringLiteral("lipo_default_mode"));
    QQuickItem* retention = picker(QStringLiteral("lipo_backup_retention"));
    ASSERT_NE(depth, nullptr);
    ASSERT_NE(retention, nullptr);
    auto trigger = [](QQuickItem* p) { return p->property("trigger").value<QQuickItem*>(); };
    auto open = [](QQuickItem* p) { return p->property("isOpen").toBool(); };

    click(trigger(depth));
    EXPECT_TRUE(open(depth));
    // Each open list covers the other row's trigger, so the other is opened through the screen's
    // one dropdown state, as its trigger does.
    QMetaObject::invokeMethod(depth->property("host").value<QObject*>(), "toggle", Q_ARG(QString, QStringLiteral("lipo_backup_retention")));
    EXPECT_TRUE(open(retention));
    EXPECT_FALSE(open(depth));
    click(trigger(retention));
    EXPECT_FALSE(open(retention));
    click(trigger(retention));
    EXPECT_TRUE(open(retention));
    QQuickItem* week = withOption(retention->property("list").value<QQuickItem*>(), QStringLiteral("7d"));
    ASSERT_TRUE(sz::test::waitUntil([&] { return week && week->isVisible() && week->opacity() > 0.99; }));
    click(week);
    EXPECT_EQ(controller->backupRetention(), QStringLiteral("7d"));
    EXPECT_FALSE(open(retention));
    EXPECT_FALSE(open(depth));
    EXPECT_TRUE(popover->property("visible").toBool());

    click(item(QStringLiteral("settingsButton")));
    ASSERT_TRUE(sz::test::waitUntil([&] { return !popover->property("visible").toBool(); }));
    sz::test::waitUntil([] { return false; }, 200);
    EXPECT_FALSE(popover->property("visible").toBool());
    EXPECT_FALSE(controller->settingsOpen());
}

// The flow's sheets and alerts over a signed application and one whose helper is running.
class FlowViewTest : public ViewTest {
protected:
    void addBundles() override
    {
        signedExe = makeBundle(userApps(), QStringLiteral("Signed"), universal(1000, 5 << 20),
                        {{QStringLiteral("Contents/_CodeSignature/CodeResources"), "<plist/>"}})
            + QStringLiteral("/Contents/MacOS/Signed");
        const QString busy = makeBundle(userApps(), QStringLiteral("Busy"), universal(1000, 6 << 20));
        busyExe = busy + QStringLiteral("/Contents/MacOS/Busy");
        running.add(4242, QStringLiteral("busy-helper"), busy + QStringLiteral("/Contents/MacOS/busy-helper"));
        RunningApps::setShared(&running);
    }
    void TearDown() override { RunningApps::setShared(nullptr); }

    QObject* popup(const QString& name) { return view.rootObject()->findChild<QObject*>(name); }
    bool shown(const QString& name)
    {
        QObject* p = popup(name);
        return p && p->property("opened").toBool();
    }
    void escape(const QString& sheet)
    {
        ASSERT_TRUE(sz::test::waitUntil([&] { return shown(sheet); })) << sheet.toStdString();
        QTest::keyClick(&view, Qt::Key_Escape);
        ASSERT_TRUE(sz::test::waitUntil([&] { return !popup(sheet)->property("visible").toBool(); })) << sheet.toStdString();
        sz::test::waitUntil([] { return false; }, 200);
    }
    // The mode sheet of one application, confirmed with its button.
    void confirmModesFor(const QString& app)
    {
        controller->optimizeSingleApp(idOf(app));
        ASSERT_TRUE(sz::test::waitUntil([&] { return shown(QStringLiteral("optimizationSheet")); }));
        click(overlayItem(QStringLiteral("sheetConfirm")));
    }
    void runToTheEnd(const QString& app)
    {
        confirmModesFor(app);
        ASSERT_TRUE(sz::test::waitUntil([&] { return !controller->isRunning() && controller->validationReportOpen(); }, 10000));
    }

    sz::test::FakeRunningApps running;
    QString signedExe, busyExe;
};

TEST_F(FlowViewTest, EscapeOnTheRiskSheetCancelsTheRun)
{
    confirmModesFor(QStringLiteral("Signed"));
    escape(QStringLiteral("sensitiveSheet"));
    EXPECT_FALSE(controller->sensitiveSheetOpen());
    EXPECT_FALSE(controller->runningAlertOpen());
    EXPECT_FALSE(controller->isRunning());
    EXPECT_EQ(readAll(signedExe), universal(1000, 5 << 20));
}

TEST_F(FlowViewTest, EscapeOnTheRunningAlertCancelsTheRun)
{
    confirmModesFor(QStringLiteral("Busy"));
    escape(QStringLiteral("runningAlert"));
    EXPECT_FALSE(controller->runningAlertOpen());
    EXPECT_TRUE(controller->pendingRunningApps().isEmpty());
    EXPECT_FALSE(controller->isRunning());
    EXPECT_EQ(readAll(busyExe), universal(1000, 6 << 20));
    EXPECT_TRUE(running.terminationRequests.isEmpty());
}

// After a run: Escape closes the validation report and the backup sheet; a restore from the
// sheet closes it behind the result alert, which Escape closes.
TEST_F(FlowViewTest, EscapeClosesTheReportTheBackupsAndTheRestoreResult)
{
    runToTheEnd(QStringLiteral("Plain"));
    EXPECT_NE(readAll(plainExe), universal(1000, 4 << 20));
    escape(QStringLiteral("validationSheet"));
    EXPECT_FALSE(controller->validationReportOpen());

    controller->viewBackups();
    escape(QStringLiteral("backupSheet"));
    EXPECT_FALSE(controller->backupManagerOpen());

    controller->viewBackups();
    QQuickItem* restore = nullptr;
    ASSERT_TRUE(sz::test::waitUntil(
        [&] { return shown(QStringLiteral("backupSheet")) && (restore = overlayItem(QStringLiteral("restoreButton"))); }));
    click(restore);
    escape(QStringLiteral("backupResultAlert"));
    EXPECT_FALSE(controller->backupResultOpen());
    EXPECT_FALSE(controller->backupManagerOpen());
    EXPECT_EQ(readAll(plainExe), universal(1000, 4 << 20));
}

// Deleting a backup in the manager takes its row away and leaves the sheet open on the others.
TEST_F(FlowViewTest, DeletingABackupTakesOnlyItsRowAndKeepsTheSheetOpen)
{
    for (const char* app : {"Plain", "Busy"})
        ASSERT_TRUE(manager->engine().createBackup(userApps() + QLatin1Char('/') + QLatin1String(app) + QStringLiteral(".app")));
    controller->viewBackups();
    ASSERT_TRUE(sz::test::waitUntil([&] {
        return shown(QStringLiteral("backupSheet")) && overlayItem(QStringLiteral("backup_Plain"))
            && overlayItem(QStringLiteral("backup_Busy"));
    }));
    click(item(QStringLiteral("deleteButton"), overlayItem(QStringLiteral("backup_Plain"))));
    ASSERT_TRUE(sz::test::waitUntil([&] { return !overlayItem(QStringLiteral("backup_Plain")); })) << "the deleted backup's row stayed";
    ASSERT_NE(overlayItem(QStringLiteral("backup_Busy")), nullptr);
    EXPECT_TRUE(overlayItem(QStringLiteral("backup_Busy"))->isVisible());
    EXPECT_TRUE(shown(QStringLiteral("backupSheet")));
    ASSERT_EQ(controller->backupItems().size(), 1);
    EXPECT_EQ(controller->backupItems().first().appName, QStringLiteral("Busy"));
}

// The backup sheet prunes by the retention and lists the backups again each time it comes on
// screen, after the settings' View Backups has done so before opening it.
TEST_F(FlowViewTest, TheBackupSheetPrunesAndListsAgainAsItOpens)
{
    ASSERT_TRUE(manager->engine().createBackup(userApps() + QStringLiteral("/Plain.app")));
    const QString pruned = QStringLiteral("[Lipo] pruneBackups starting with retention: 30d");
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        log.clear();
        controller->viewBackups();
        ASSERT_TRUE(sz::test::waitUntil([&] { return shown(QStringLiteral("backupSheet")) && overlayItem(QStringLiteral("backup_Plain")); }));
        ASSERT_TRUE(sz::test::waitUntil([&] { return log.lines().count(pruned) == 2; })) << log.lines().count(pruned);
        manager->waitForWorkers();
        QCoreApplication::processEvents();
        EXPECT_EQ(log.lines().count(pruned), 2);
        EXPECT_EQ(controller->backupItems().size(), 1);
        escape(QStringLiteral("backupSheet"));
    }
}

// The screen on its intro, over a manager that has not scanned, with the window's scan queue.
class IntroViewTest : public LipoTest {
protected:
    void SetUp() override
    {
        LipoTest::SetUp();
        sz::test::setHomeDir(locations->home());
        ui::toolIntroSessionKeys::clearForTesting();
        makeBundle(userApps(), QStringLiteral("Maps"), universal(1000, 2 << 20));
        LipoManagerServices ms;
        ms.engine = services;
        ms.defaults = &*defaults;
        ms.recordOptimizedApps = [](int) {};
        ms.startDelayMs = 0;
        manager = std::make_unique<LipoManager>(ms);
        QObject::connect(manager.get(), &LipoManager::scanFinished, [this] { ++scans; });
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.setInitialProperties({{QStringLiteral("manager"), QVariant::fromValue<QObject*>(manager.get())},
            {QStringLiteral("queue"), QVariant::fromValue<QObject*>(&queue)}});
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.setSource(QUrl(QStringLiteral("qrc:/Sorvana/Tools/Thinning/LipoView.qml")));
        ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
        view.resize(1100, 760);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        controller = view.rootObject()->property("controller").value<LipoScreenState*>();
        ASSERT_NE(controller, nullptr);
    }
    void TearDown() override { ui::toolIntroSessionKeys::clearForTesting(); }
    void click(QQuickItem* i)
    {
        ASSERT_NE(i, nullptr);
        ASSERT_TRUE(QQuickTest::qWaitForPolish(&view));
        ASSERT_TRUE(sz::test::waitUntilGrown(i)) << i->objectName().toStdString();
        const QPoint p = i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint();
        QTest::mouseClick(&view, Qt::LeftButton, {}, p);
        QCoreApplication::processEvents();
    }

    sz::test::ScopedDefaults defaults;
    sz::test::CapturedDiagnostics diagnostics;
    ToolScanQueueManager queue;
    std::unique_ptr<LipoManager> manager;
    QQuickView view;
    LipoScreenState* controller = nullptr;
    int scans = 0;
};

// "Don't show this introduction again" lets the tool through at once, and the tool, coming on
// screen with nothing scanned, starts its scan as it does when the screen opens skipped: one
// scan, without a click on the intro's start.
TEST_F(IntroViewTest, TurningTheIntroOffOnItsCardStartsTheToolsScan)
{
    ASSERT_TRUE(controller->showIntro());
    QQuickItem* toggle = nullptr;
    ASSERT_TRUE(sz::test::waitUntil(
        [&] { return (toggle = sz::test::findItem(view.rootObject(), QStringLiteral("skipToggle"))) && toggle->isVisible(); }));
    click(toggle);
    ASSERT_TRUE(defaults->boolOr(QStringLiteral("skipIntro_lipo"), false));
    EXPECT_FALSE(controller->showIntro());
    ASSERT_TRUE(sz::test::waitUntil([&] { return scans == 1 && queue.activeTitle().isEmpty(); }));
    EXPECT_EQ(controller->contentState(), QStringLiteral("list"));
    EXPECT_EQ(
        diagnostics.withTag(QStringLiteral("LipoView")).filter(QStringLiteral("called from mainContent.onAppear (skipIntro)")).size(), 1);
    EXPECT_EQ(scans, 1);
}

// The intro shown again over a skipped intro: its start queues the scan, and the tool coming on
// screen asks as well while that scan has not begun; the queue runs one scan.
TEST_F(IntroViewTest, TheIntrosStartAndTheToolsArrivalRunOneScan)
{
    defaults->setBool(QStringLiteral("skipIntro_lipo"), true);
    controller->setForceIntro(true); // the header's symbol
    ASSERT_TRUE(controller->showIntro());
    QQuickItem* start = nullptr;
    ASSERT_TRUE(sz::test::waitUntil(
        [&] { return (start = sz::test::findItem(view.rootObject(), QStringLiteral("actionButton"))) && start->isVisible(); }));
    click(start);
    ASSERT_TRUE(sz::test::waitUntil([&] { return scans == 1 && queue.activeTitle().isEmpty() && queue.queue().isEmpty(); }));
    EXPECT_EQ(controller->contentState(), QStringLiteral("list"));
    EXPECT_EQ(scans, 1);
}

// The header's Scan Again scans again at the selected depth; while the tool's scan waits behind
// another tool's in the queue there is nothing to ask for, and the button is not shown.
TEST_F(IntroViewTest, TheHeadersScanAgainScansAtTheSelectedDepthUnlessTheScanWaits)
{
    controller->setDefaultScanDepth(QStringLiteral("complete")); // the settings panel's depth
    defaults->setBool(QStringLiteral("skipIntro_lipo"), true);
    ASSERT_TRUE(sz::test::waitUntil([&] { return scans == 1 && queue.activeTitle().isEmpty(); }));
    QQuickItem* rescan = nullptr;
    ASSERT_TRUE(sz::test::waitUntil(
        [&] { return (rescan = sz::test::findItem(view.rootObject(), QStringLiteral("rescanButton"))) && rescan->isVisible(); }));
    // Its help text, as the key or (with the tables installed by an earlier case) its text.
    EXPECT_TRUE(
        QStringList({QStringLiteral("lipo_rescan_help"), localized("lipo_rescan_help")}).contains(rescan->property("tip").toString()));
    click(rescan);
    ASSERT_TRUE(sz::test::waitUntil([&] { return scans == 2 && queue.activeTitle().isEmpty(); }));
    EXPECT_EQ(manager->lastScanDepth(), ScanDepth::complete);
    EXPECT_EQ(diagnostics.withTag(QStringLiteral("LipoView")).filter(QStringLiteral("called from Rescan button")).size(), 1);

    std::shared_ptr<ScanRun> other;
    queue.enqueue(ZirezuvSidebarItem::duplicateFiles, QStringLiteral("Duplicates"), QStringLiteral("doc"),
        [&](std::shared_ptr<ScanRun> r) { other = r; });
    click(rescan);
    ASSERT_TRUE(queue.isQueued(ZirezuvSidebarItem::appThinning));
    EXPECT_TRUE(sz::test::waitUntil([&] { return !rescan->isVisible(); }));
    other->finish();
    ASSERT_TRUE(sz::test::waitUntil([&] { return scans == 3 && queue.activeTitle().isEmpty(); }));
    EXPECT_TRUE(sz::test::waitUntil([&] { return rescan->isVisible(); }));
}

} // namespace sz::thinning::test

namespace sz::thinning::test {

// Fault: Lipo's Safe scan said "Everything Is Optimized!" while a Deep scan found 11.4 MB in the
// same application: its language packs, which only the Deep scan looks at. The empty list's
// verdict names the depth it looked at; only the Deep scan's says everything is optimized.
class DepthVerdictViewTest : public LipoTest {
protected:
    void SetUp() override
    {
        LipoTest::SetUp();
        sz::test::setHomeDir(locations->home());
        defaults->setBool(QStringLiteral("skipIntro_lipo"), true);
        makeElectronApp(localOpt(), QStringLiteral("Chatter"),
            {QStringLiteral("en-US"), QStringLiteral("fr"), QStringLiteral("de"), QStringLiteral("ja")}, 3 << 20);
        LipoManagerServices ms;
        ms.engine = services;
        ms.defaults = &*defaults;
        ms.recordOptimizedApps = [](int) {};
        ms.startDelayMs = 0;
        manager = std::make_unique<LipoManager>(ms);
        // The texts as the program shows them: the screen's keys looked up in the tables.
        sz::installLocalization(view.engine());
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.setInitialProperties({{QStringLiteral("manager"), QVariant::fromValue<QObject*>(manager.get())},
            {QStringLiteral("queue"), QVariant::fromValue<QObject*>(nullptr)}});
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.setSource(QUrl(QStringLiteral("qrc:/Sorvana/Tools/Thinning/LipoView.qml")));
        ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
        view.resize(1100, 760);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        controller = view.rootObject()->property("controller").value<LipoScreenState*>();
        ASSERT_NE(controller, nullptr);
    }
    void scan(ScanDepth depth)
    {
        manager->scanApps(depth);
        ASSERT_TRUE(
            sz::test::waitUntil([&] { return !manager->isScanning() && manager->hasScanned() && manager->lastScanDepth() == depth; }));
    }
    QString shownText(const char* name)
    {
        QQuickItem* t = sz::test::findItem(view.rootObject(), QString::fromLatin1(name));
        return t && t->isVisible() ? t->property("text").toString() : QString();
    }

    sz::test::ScopedDefaults defaults;
    std::unique_ptr<LipoManager> manager;
    QQuickView view;
    LipoScreenState* controller = nullptr;
};

TEST_F(DepthVerdictViewTest, TheEmptyListNamesTheDepthItLookedAt)
{
    struct Case {
        ScanDepth depth;
        const char* title;
        const char* message;
    };
    for (const Case& c : {Case{ScanDepth::safe, "lipo_verdict_title_safe", "lipo_verdict_safe"},
             Case{ScanDepth::complete, "lipo_verdict_title_complete", "lipo_verdict_complete"}}) {
        scan(c.depth);
        ASSERT_TRUE(sz::test::waitUntil([&] { return controller->contentState() == QLatin1String("empty"); }))
            << scanDepthRawValue(c.depth).toStdString() << " lists " << controller->contentState().toStdString();
        EXPECT_TRUE(sz::test::waitUntil([&] { return shownText("emptyTitle") == localized(c.title); }))
            << scanDepthRawValue(c.depth).toStdString() << ": " << shownText("emptyTitle").toStdString();
        EXPECT_NE(shownText("emptyTitle"), localized("lipo_all_optimized"));
        EXPECT_EQ(shownText("emptyMessage"), localized(c.message));
    }
    // The Deep scan finds the language packs in the same application.
    scan(ScanDepth::deep);
    ASSERT_TRUE(sz::test::waitUntil([&] { return controller->contentState() == QLatin1String("list"); }));
    ASSERT_EQ(manager->apps().size(), 1);
    EXPECT_GT(manager->apps().first().translationSavings, 0);
    // Only where a Deep scan found nothing is everything optimized.
    EXPECT_EQ(screen::emptyVerdict(ScanDepth::deep).titleKey, QStringLiteral("lipo_all_optimized"));
    EXPECT_EQ(screen::emptyVerdict(ScanDepth::deep).messageKey, QStringLiteral("lipo_verdict_deep"));
}

} // namespace sz::thinning::test
