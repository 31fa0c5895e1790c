// The storage screen itself over a manager of fake volumes: the leaderboard modal and the
// S.M.A.R.T. badge follow what is on screen.
#include "support/QtWarnings.h"
#include "support/QuickItems.h"
#include "core/Localized.h"
#include "../StorageFixture.h"

#include "storage/BenchmarkResult.h"
#include "storage/leaderboard/LeaderboardModel.h"
#include "storage/screen/StorageScreenRules.h"
#include "storage/screen/StorageScreenState.h"
#include "ui/ToolIntro.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTest>

#include <atomic>

using namespace sz;
using namespace sz::storage;
using namespace sz::test;

namespace {

class StorageView : public StorageFixture {
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        // The screen reads the shared settings.
        standard->setBool(QStringLiteral("skipIntro_storage"), true);
        standard->setBool(QStringLiteral("enableTransitions"), false);
        QVariantMap root = volumeInfo(QStringLiteral("vda"), QStringLiteral("System"), QStringLiteral("/"), true);
        root.insert(QStringLiteral("SMARTStatus"), QStringLiteral("Verified"));
        disk.addVolume(root);
        QVariantMap stick = volumeInfo(
            QStringLiteral("sdb1"), QStringLiteral("Stick"), media + QStringLiteral("Stick"), false, QStringLiteral("exfat"));
        // A stick reports no S.M.A.R.T. status at all.
        disk.addVolume(stick);
        QDir().mkpath(media + QStringLiteral("Stick"));
        manager = makeManager();
        ASSERT_TRUE(runAndWait(*manager, &StorageManager::refreshFinished, [&] { manager->refreshVolumes({}, false); }));
        ASSERT_EQ(manager->volumes().size(), 2);

        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.setInitialProperties({{QStringLiteral("manager"), QVariant::fromValue<QObject*>(manager.get())}});
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.setSource(QUrl(QStringLiteral("qrc:/Sorvana/Storage/StorageView.qml")));
        ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
        view.resize(1100, 800);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

        popup = view.rootObject()->findChild<QObject*>(QStringLiteral("storageLeaderboard"));
        ASSERT_NE(popup, nullptr);
        board = qobject_cast<LeaderboardModel*>(popup->property("contentItem").value<QQuickItem*>()->property("model").value<QObject*>());
        ASSERT_NE(board, nullptr);
        SSDBenchmarkLeaderboardEntry e;
        e.modelIdentifier = QStringLiteral("ThinkPad X1");
        e.marketingName = QStringLiteral("ThinkPad X1 Carbon");
        e.avgReadSpeed = 3000;
        e.avgWriteSpeed = 2000;
        e.testCount = 4;
        board->setService(
            [this, e](const std::optional<QString>& type) {
                ++fetches;
                lastType = type.value_or(QString());
                return QList<SSDBenchmarkLeaderboardEntry>{e};
            },
            [] {}, [](const QString&, const QString&, const QString&, const std::optional<QString>&) { return true; });
    }
    void TearDown() override
    {
        view.setSource({});
        StorageFixture::TearDown();
    }

    QQuickItem* item(const QString& name) { return sz::test::findItem(view.contentItem(), name); }
    // A click in the middle of the named item, as the pointer makes it.
    bool click(const QString& name)
    {
        QQuickItem* i = item(name);
        if (!i || !i->isVisible())
            return false;
        const QPointF p = i->mapToScene(QPointF(i->width() / 2, i->height() / 2));
        QTest::mouseClick(&view, Qt::LeftButton, {}, p.toPoint());
        return true;
    }
    bool shown(const QString& name)
    {
        QQuickItem* i = item(name);
        return i && i->isVisible() && i->opacity() > 0;
    }
    StorageScreenState* screen() { return qobject_cast<StorageScreenState*>(view.rootObject()->property("screen").value<QObject*>()); }

    QString badgeText()
    {
        QQuickItem* t = sz::test::findItem(view.rootObject(), QStringLiteral("smartBadgeText"));
        return t ? t->property("text").toString() : QStringLiteral("(no badge)");
    }

    ScopedDefaults standard;
    std::unique_ptr<StorageManager> manager;
    QQuickView view;
    QObject* popup = nullptr;
    LeaderboardModel* board = nullptr;
    std::atomic<int> fetches{0};
    QString lastType;
};

// The modal's content is made once with the screen: each showing has to load the lists, and
// used to be left on its spinner, never asking for them.
TEST_F(StorageView, TheLeaderboardLoadsEachTimeItsModalOpens)
{
    manager->setShowBenchmarkModal(true);
    ASSERT_TRUE(waitFor([&] { return popup->property("opened").toBool(); }));
    ASSERT_TRUE(waitFor([&] { return !board->isLoading(); }));
    EXPECT_EQ(fetches.load(), 1);
    EXPECT_EQ(board->rows().size(), 1);

    QMetaObject::invokeMethod(popup, "close");
    ASSERT_TRUE(waitFor([&] { return !popup->property("visible").toBool(); }));
    EXPECT_FALSE(manager->showBenchmarkModal());

    // Shown again for the stick, whose board is the external one.
    manager->setSelectedVolumeID(QStringLiteral("sdb1"));
    manager->setShowBenchmarkModal(true);
    ASSERT_TRUE(waitFor([&] { return fetches.load() == 2 && !board->isLoading(); }));
    EXPECT_EQ(lastType, QStringLiteral("external"));
    EXPECT_TRUE(board->external());
}

// Fault: the modal opened again on the tab, the order and the correction form it was left
// with, the content being made once with the screen. Each showing starts as a new modal does: the
// overall tab, the score descending, no row hovered, the ranking and not the form.
TEST_F(StorageView, TheLeaderboardOpensAgainOnTheOverallTabWithoutTheForm)
{
    ASSERT_TRUE(waitFor([&] { return item(QStringLiteral("leaderboardButton")) && item(QStringLiteral("leaderboardButton"))->isEnabled(); }));
    ASSERT_TRUE(click(QStringLiteral("leaderboardButton")));
    ASSERT_TRUE(waitFor([&] { return popup->property("opened").toBool() && !board->isLoading(); }));
    ASSERT_TRUE(click(QStringLiteral("tab_read")));
    board->selectColumn(QStringLiteral("read")); // a second click on the column: ascending
    ASSERT_EQ(board->selectedTab(), QStringLiteral("read"));
    ASSERT_TRUE(board->sortAscending());
    board->hoverRow(QStringLiteral("ThinkPad X1"), true);
    ASSERT_TRUE(click(QStringLiteral("correctionButton")));
    ASSERT_TRUE(shown(QStringLiteral("correctionForm")));

    QMetaObject::invokeMethod(popup, "close"); // Escape, with the form over the ranking
    ASSERT_TRUE(waitFor([&] { return !popup->property("visible").toBool(); }));
    ASSERT_TRUE(click(QStringLiteral("leaderboardButton")));
    ASSERT_TRUE(waitFor([&] { return popup->property("opened").toBool() && !board->isLoading(); }));
    EXPECT_EQ(board->selectedTab(), QStringLiteral("overall"));
    EXPECT_EQ(board->sortColumn(), QStringLiteral("overall"));
    EXPECT_FALSE(board->sortAscending());
    EXPECT_EQ(board->hoveredRowID(), QString());
    EXPECT_FALSE(shown(QStringLiteral("correctionForm")));
}

TEST_F(StorageView, TheSmartBadgeFollowsTheShownVolume)
{
    ASSERT_TRUE(waitFor([&] { return badgeText() == QStringLiteral("S.M.A.R.T. Verified"); })) << badgeText().toStdString();
    manager->setSelectedVolumeID(QStringLiteral("sdb1"));
    ASSERT_TRUE(waitFor([&] { return badgeText() == QStringLiteral("S.M.A.R.T. Not Supported"); })) << badgeText().toStdString();
    manager->setSelectedVolumeID(QStringLiteral("vda"));
    EXPECT_TRUE(waitFor([&] { return badgeText() == QStringLiteral("S.M.A.R.T. Verified"); })) << badgeText().toStdString();
}

// Fault: the badge of a drive that reports no status kept the language the volumes were read in
// ("Nicht unterstützt" on the Japanese screen) until Storage was refreshed.
TEST_F(StorageView, TheSmartBadgeIsWordedInTheLanguageShown)
{
    standard->setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
    ASSERT_TRUE(runAndWait(*manager, &StorageManager::refreshFinished, [&] { manager->refreshVolumes({}, false); }));
    manager->setSelectedVolumeID(QStringLiteral("sdb1"));
    ASSERT_TRUE(waitFor([&] { return badgeText() == localized("storage_smart_status_not_supported", AppLanguage::German); }))
        << badgeText().toStdString();
    for (const auto& [code, language] : {std::pair{"ja", AppLanguage::Japanese}, std::pair{"ru", AppLanguage::Russian}}) {
        standard->setString(QStringLiteral("appLanguage"), QString::fromLatin1(code));
        EXPECT_TRUE(waitFor([&] { return badgeText() == localized("storage_smart_status_not_supported", language); }))
            << code << ": " << badgeText().toStdString();
    }
}

// Fault: the warning of a drive worn past 90 % read "S.M.A.R.T. needs attention: S.M.A.R.T. needs
// attention: 92%" (the finding was worded with the warning's own format, then wrapped in it
// again), and stayed in the language the volumes were read in after a language switch. The
// finding is wrapped once, in the language shown; media errors, which no finding names, are the
// badge's words alone.
TEST_F(StorageView, TheSmartWarningWrapsItsFindingOnceInTheLanguageShown)
{
    struct Case {
        const char* name;
        QVariantMap keys;
        std::function<QString(AppLanguage)> warning;
    };
    const auto wrapped = [](const QString& finding, AppLanguage l) {
        return sz::format(localized("storage_smart_suspicious_warning_format", l), finding);
    };
    const Case cases[] = {
        {"worn", {{QStringLiteral("PERCENTAGE_USED"), 92}}, [&](AppLanguage l) { return wrapped(QStringLiteral("92%"), l); }},
        {"hot", {{QStringLiteral("TEMPERATURE"), 340}},
            [&](AppLanguage l) { return wrapped(sz::format(localized("storage_smart_suspicious_temperature_format", l), 66.85), l); }},
        {"media errors", {{QStringLiteral("MEDIA_ERRORS_0"), 3}}, [](AppLanguage l) { return localized("storage_smart_suspicious", l); }},
    };
    const auto warningText = [&] {
        QQuickItem* w = item(QStringLiteral("smartWarning"));
        return w && w->isVisible() ? w->property("text").toString() : QStringLiteral("(no warning)");
    };
    int n = 0;
    for (const Case& c : cases) {
        standard->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
        const QString id = QStringLiteral("nvme%1n1p1").arg(++n), name = QStringLiteral("Work%1").arg(n);
        QVariantMap drive = volumeInfo(id, name, media + name, false);
        drive.insert(QStringLiteral("SMARTStatus"), QStringLiteral("Verified"));
        drive.insert(QStringLiteral("SMARTDeviceSpecificKeysMayVaryNotGuaranteed"), c.keys);
        disk.addVolume(drive);
        QDir().mkpath(media + name);
        ASSERT_TRUE(runAndWait(*manager, &StorageManager::refreshFinished, [&] { manager->refreshVolumes({}, false); })) << c.name;
        manager->setSelectedVolumeID(id);
        const QString english = c.warning(AppLanguage::English);
        ASSERT_TRUE(waitFor([&] { return warningText() == english; })) << c.name << ": " << warningText().toStdString();
        EXPECT_EQ(english.count(QStringLiteral("S.M.A.R.T.")), 1) << c.name << ": " << english.toStdString();
        for (const auto& [code, language] : {std::pair{"de", AppLanguage::German}, std::pair{"ja", AppLanguage::Japanese}}) {
            standard->setString(QStringLiteral("appLanguage"), QString::fromLatin1(code));
            EXPECT_TRUE(waitFor([&] { return warningText() == c.warning(language); })) << c.name << ", " << code << ": " << warningText().toStdString();
        }
    }
}

TEST_F(StorageView, TheSettingsSwitchesChangeWhichVolumesAreListed)
{
    ASSERT_TRUE(waitFor([&] { return item(QStringLiteral("settingsButton")) != nullptr; }));
    ASSERT_EQ(screen()->chips()->count(), 2);
    ASSERT_TRUE(click(QStringLiteral("settingsButton")));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("removableOnlyRow")); }));
    QQuickItem* row = item(QStringLiteral("removableOnlyRow"));
    QQuickItem* sw = sz::test::findItem(row, QStringLiteral("switch"));
    ASSERT_NE(sw, nullptr);
    const QPointF p = sw->mapToScene(QPointF(sw->width() / 2, sw->height() / 2));
    QTest::mouseClick(&view, Qt::LeftButton, {}, p.toPoint());
    EXPECT_TRUE(standard->boolOr(QStringLiteral("storageShowRemovableOnly"), false));
    EXPECT_EQ(screen()->chips()->count(), 1);
    EXPECT_EQ(screen()->displayedVolumeValue().value(QStringLiteral("id")).toString(), QStringLiteral("sdb1"));
}

// With every volume filtered out, the empty state sits in the middle of the volume area, as wide
// as the cards it stands for; it was pressed against the left edge.
TEST_F(StorageView, TheEmptyStateIsCentredAcrossTheVolumeArea)
{
    standard->setInt(QStringLiteral("storageMinimumVolumeSizeGB"), 1000);
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("storageEmpty")); }));
    QQuickItem* empty = item(QStringLiteral("storageEmpty"));
    QQuickItem* refresh = sz::test::findItem(empty, QStringLiteral("storageEmptyRefresh"));
    QQuickItem* area = item(QStringLiteral("storageScroll"));
    ASSERT_NE(refresh, nullptr);
    ASSERT_NE(area, nullptr);
    const auto centre = [](QQuickItem* i) { return i->mapToScene(QPointF(i->width() / 2, 0)).x(); };
    // The layout settles over a few frames.
    EXPECT_TRUE(waitFor([&] { return std::abs(centre(refresh) - centre(area)) < 1.0; }))
        << "button centred at " << centre(refresh) << ", area at " << centre(area);
    EXPECT_NEAR(centre(empty), centre(area), 1.0);
}

// The premium look asks in its own panel; any other look in the plain dialog. Cancelling runs nothing.
TEST_F(StorageView, TheBenchmarkConfirmationFollowsTheLook)
{
    manager->setSelectedVolumeID(QStringLiteral("sdb1"));
    ASSERT_TRUE(waitFor([&] { return item(QStringLiteral("benchmarkButton")) && item(QStringLiteral("benchmarkButton"))->isEnabled(); }));
    ASSERT_TRUE(click(QStringLiteral("benchmarkButton")));
    ASSERT_EQ(screen()->openConfirmation(), QStringLiteral("benchmark"));
    EXPECT_TRUE(shown(QStringLiteral("storageConfirmationPanel")));
    QObject* dialog = view.rootObject()->findChild<QObject*>(QStringLiteral("storageConfirmationDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->property("visible").toBool());
    ASSERT_TRUE(click(QStringLiteral("panelCancelButton")));
    EXPECT_EQ(screen()->openConfirmation(), QString());
    EXPECT_FALSE(manager->isBenchmarking());

    standard->setString(QStringLiteral("appVisual"), QStringLiteral("system"));
    ASSERT_TRUE(click(QStringLiteral("benchmarkButton")));
    EXPECT_FALSE(shown(QStringLiteral("storageConfirmationPanel")));
    ASSERT_TRUE(waitFor([&] { return dialog->property("opened").toBool(); }));
    EXPECT_EQ(dialog->property("title").toString(), localized("storage_benchmark_confirm_title_external"));
    QMetaObject::invokeMethod(dialog, "close"); // Escape: a cancel
    ASSERT_TRUE(waitFor([&] { return screen()->openConfirmation().isEmpty(); }));
    EXPECT_FALSE(manager->isBenchmarking());
}

// Fault: the benchmark panel's icon tile was drawn in the clean panel's green: the panel is
// made once with the screen, and its tile kept the gradient of the first confirmation it was made
// for. Each panel's tile is in its own accent, one after the other in the same screen.
TEST_F(StorageView, EachConfirmationPanelsTileIsInItsOwnAccent)
{
    ASSERT_TRUE(waitFor([&] { return item(QStringLiteral("benchmarkButton")) != nullptr; }));
    manager->setSelectedVolumeID(QStringLiteral("sdb1"));
    ASSERT_EQ(view.rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    // The tile's colour along its top edge, above its symbol: the gradient's first stop there.
    const auto tileColour = [&] {
        QQuickItem* tile = item(QStringLiteral("panelIconTile"));
        if (!tile)
            return QColor();
        const QImage shot = view.grabWindow();
        const QPointF p = tile->mapToScene(QPointF(tile->width() / 2, 8));
        return shot.pixelColor(p.toPoint());
    };
    for (const char* kind : {"benchmark", "clean", "benchmark"}) {
        screen()->requestConfirmation(QString::fromLatin1(kind));
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("storageConfirmationPanel")); })) << kind;
        QTest::qWait(50);
        const QColor c = tileColour();
        ASSERT_TRUE(c.isValid()) << kind;
        if (QLatin1String(kind) == QLatin1String("benchmark"))
            EXPECT_GT(c.blue(), c.green() + 40) << kind << ": " << c.name().toStdString();
        else
            EXPECT_GT(c.green(), c.blue() + 40) << kind << ": " << c.name().toStdString();
        screen()->cancelConfirmation();
        ASSERT_TRUE(waitFor([&] { return !shown(QStringLiteral("storageConfirmationPanel")); })) << kind;
    }
}

TEST_F(StorageView, VerifyShowsTheAnalysingPanelThenTheSheet)
{
    ASSERT_TRUE(waitFor([&] { return item(QStringLiteral("verifyButton")) != nullptr; }));
    manager->setSelectedVolumeID(QStringLiteral("sdb1"));
    ASSERT_TRUE(click(QStringLiteral("verifyButton")));
    EXPECT_TRUE(shown(QStringLiteral("storageAnalysis")));
    QObject* sheet = view.rootObject()->findChild<QObject*>(QStringLiteral("storageResultSheet"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitFor([&] { return sheet->property("opened").toBool(); }));
    EXPECT_FALSE(shown(QStringLiteral("storageAnalysis")));
    EXPECT_TRUE(disk.actions().contains(QStringLiteral("verify /dev/sdb1")));
}

TEST_F(StorageView, TheCorrectionButtonOpensTheFormWithTheCataloguesName)
{
    manager->setShowBenchmarkModal(true);
    ASSERT_TRUE(waitFor([&] { return popup->property("opened").toBool() && !board->isLoading(); }));
    board->setCommercialName(QStringLiteral("left over"));
    ASSERT_TRUE(click(QStringLiteral("correctionButton")));
    EXPECT_TRUE(shown(QStringLiteral("correctionForm")));
    EXPECT_EQ(board->commercialName(), QStringLiteral("Marketing ThinkPad X1"));
    EXPECT_TRUE(board->canSend());
}

// Fault: right after a volume's first benchmark, the "Benchmark on … at …" line of the speed
// section was drawn at the start of its header, over the chevron and the title: it had arrived
// hidden, and the header never made room for it.
TEST_F(StorageView, TheFirstBenchmarksDateStandsRightOfTheSpeedSectionsTitle)
{
    ASSERT_TRUE(waitFor([&] { return item(QStringLiteral("benchmarkButton")) != nullptr; }));
    QQuickItem* section = item(QStringLiteral("speedSection"));
    ASSERT_NE(section, nullptr);
    ASSERT_FALSE(section->isVisible()) << "no benchmark yet";
    const auto key = manager->selectedVolume() ? manager->selectedVolume()->benchmarkKey() : std::nullopt;
    ASSERT_TRUE(key.has_value());
    manager->saveBenchmarkResult(
        StorageBenchmarkResult::make(*key, QStringLiteral("System"), 1800, 2100, 40.0, 55.0, 9000.0, 12000.0, QDateTime::currentDateTime()));
    manager->loadSavedBenchmarkResults();
    ASSERT_TRUE(waitFor([&] { return section->isVisible(); }));
    QQuickItem* title = sz::test::findItem(section, QStringLiteral("sectionTitle"));
    QQuickItem* date = sz::test::findItem(section, QStringLiteral("sectionTrailing"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(date, nullptr);
    ASSERT_FALSE(date->property("text").toString().isEmpty());
    const auto left = [](QQuickItem* i) { return i->mapToScene(QPointF(0, 0)).x(); };
    const auto right = [&](QQuickItem* i) { return left(i) + i->width(); };
    EXPECT_TRUE(waitFor([&] { return date->isVisible() && left(date) >= right(title); }))
        << "the date starts at " << left(date) << ", the title ends at " << right(title);
    EXPECT_TRUE(waitFor([&] { return right(date) <= right(section); }))
        << "the date ends at " << right(date) << ", the section at " << right(section) << " (" << section->width() << " wide)";
}

// The speed section stands on the volume card beside the telemetry, whose Total Written cell
// points down into the drive and Total Read up out of it: the write tile points down and the
// read tile up, as those cells do.
TEST_F(StorageView, TheSpeedTilesPointAsTheCardsWrittenAndReadCells)
{
    ASSERT_TRUE(waitFor([&] { return item(QStringLiteral("benchmarkButton")) != nullptr; }));
    const auto key = manager->selectedVolume() ? manager->selectedVolume()->benchmarkKey() : std::nullopt;
    ASSERT_TRUE(key.has_value());
    manager->saveBenchmarkResult(
        StorageBenchmarkResult::make(*key, QStringLiteral("System"), 1800, 2100, 40.0, 55.0, 9000.0, 12000.0, QDateTime::currentDateTime()));
    manager->loadSavedBenchmarkResults();
    ASSERT_TRUE(waitFor([&] { return item(QStringLiteral("speedSection")) && item(QStringLiteral("speedSection"))->isVisible(); }));
    QQuickItem* write = item(QStringLiteral("writeSpeedTile"));
    QQuickItem* read = item(QStringLiteral("readSpeedTile"));
    ASSERT_NE(write, nullptr);
    ASSERT_NE(read, nullptr);
    StorageVolume drive;
    drive.totalBytesWritten = 1000;
    drive.totalBytesRead = 1000;
    const auto cells = screen::telemetryCells(drive);
    ASSERT_EQ(cells.size(), 2);
    EXPECT_EQ(cells[0].symbol, QStringLiteral("square.and.arrow.down.fill"));
    EXPECT_EQ(cells[1].symbol, QStringLiteral("square.and.arrow.up.fill"));
    EXPECT_EQ(write->property("symbol").toString(), QStringLiteral("arrow.down.circle.fill"));
    EXPECT_EQ(read->property("symbol").toString(), QStringLiteral("arrow.up.circle.fill"));
}

// Fault: the Benchmark button's tool tip stayed over the confirmation panel the button opened:
// the button still counted as hovered under the panel.
TEST_F(StorageView, TheConfirmationPanelTakesTheHoverFromTheButtonUnderIt)
{
    manager->setSelectedVolumeID(QStringLiteral("sdb1"));
    ASSERT_TRUE(waitFor([&] { return item(QStringLiteral("benchmarkButton")) && item(QStringLiteral("benchmarkButton"))->isEnabled(); }));
    QQuickItem* button = item(QStringLiteral("benchmarkButton"));
    const QPoint at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QTest::mouseMove(&view, at);
    ASSERT_TRUE(waitFor([&] { return button->property("hovered").toBool(); }));
    QTest::mouseClick(&view, Qt::LeftButton, {}, at);
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("storageConfirmationPanel")); }));
    QTest::mouseMove(&view, at + QPoint(1, 0));
    EXPECT_TRUE(waitFor([&] { return !button->property("hovered").toBool(); })) << "the button under the panel still counts as hovered";
    ASSERT_TRUE(click(QStringLiteral("panelCancelButton")));
}

// Fault: passing the intro of a screen with no volumes listed yet gave QML's "Binding loop
// detected for property showingIntro": the tool face, made while the intro gave way, asked for
// the volumes at once, and the listing it started changed the state the switch was being
// decided from. The face asks as the switch has been made, and the volumes come.
class StorageIntro : public StorageFixture {};

TEST_F(StorageIntro, PassingTheIntroBeforeAnyListingGivesNoBindingLoop)
{
    ScopedDefaults standard;
    standard->setBool(QStringLiteral("enableTransitions"), false);
    StorageScreenState::resetLaunchStateForTesting();
    ui::toolIntroSessionKeys::clearForTesting();
    disk.addVolume(volumeInfo(QStringLiteral("vda"), QStringLiteral("System"), QStringLiteral("/"), true));
    auto manager = makeManager();
    ASSERT_TRUE(manager->volumes().isEmpty());
    QtWarnings warnings;
    {
        QQuickView view;
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.setInitialProperties({{QStringLiteral("manager"), QVariant::fromValue<QObject*>(manager.get())}});
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.setSource(QUrl(QStringLiteral("qrc:/Sorvana/Storage/StorageView.qml")));
        ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
        view.resize(1100, 800);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        QQuickItem* start = nullptr;
        ASSERT_TRUE(waitFor([&] {
            start = sz::test::findItem(view.contentItem(), QStringLiteral("actionButton"));
            return start && start->isVisible();
        }));
        const QPointF p = start->mapToScene(QPointF(start->width() / 2, start->height() / 2));
        QTest::mouseClick(&view, Qt::LeftButton, {}, p.toPoint());
        ASSERT_TRUE(waitFor([&] { return sz::test::findItem(view.contentItem(), QStringLiteral("storageTool")) != nullptr; }));
        ASSERT_TRUE(waitFor([&] { return manager->volumes().size() == 1 && !manager->isLoading(); }, 8000));
        view.setSource({});
    }
    EXPECT_TRUE(warnings.containing(QStringLiteral("Binding loop")).isEmpty()) << warnings.containing(QStringLiteral("Binding loop")).join(QLatin1Char('\n')).toStdString();
}

} // namespace
