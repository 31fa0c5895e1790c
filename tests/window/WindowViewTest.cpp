// The window's Qt Quick content over a window state with fake services: the sidebar draws its rows
// with the shared row, coloured by the service's tool switches, and the launch campaign opens as a
// sheet that counts each appearance.
#include "WindowFakes.h"

#include "core/Strings.h"
#include "platform/NotificationCenter.h"
#include "support/TestEnvironment.h"
#include "core/TextFormat.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

using namespace sz;
using namespace sz::window;
using namespace sz::window::test;
using Item = ZirezuvSidebarItem;

namespace {

struct ViewFixture {
    sz::test::ScopedDefaults defaults;
    sz::test::FakeClock clock;
    NotificationCenter center;
    std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>();
    std::shared_ptr<FakeScheduler> scheduler = std::make_shared<FakeScheduler>();
    std::shared_ptr<FakeTools> tools = std::make_shared<FakeTools>();
    std::unique_ptr<ZirezuvWindowState> state;
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> view;
    QString errors;

    explicit ViewFixture(std::function<void(Defaults&)> before = {}, bool awaitFirstFrame = false)
    {
        if (before)
            before(*defaults);
        ZirezuvWindowState::Dependencies deps;
        deps.defaults = &*defaults;
        deps.center = &center;
        deps.services = services;
        deps.tools = tools;
        deps.work = std::make_shared<ScriptedWork>();
        deps.scheduler = scheduler;
        deps.clock = &clock;
        state = std::make_unique<ZirezuvWindowState>(std::move(deps));
        QQmlEngine::setObjectOwnership(state.get(), QQmlEngine::CppOwnership);
        if (awaitFirstFrame)
            state->awaitFirstFrame();

        engine.addImportPath(QStringLiteral("qrc:/"));
        installLocalization(&engine);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Sorvana.Window\nZirezuvWindowView { width: 1300; height: 720 }\n",
            QUrl(QStringLiteral("qrc:/window-test/View.qml")));
        QObject* root = component.createWithInitialProperties({{"windowState", QVariant::fromValue<QObject*>(state.get())}});
        view.reset(qobject_cast<QQuickItem*>(root));
        if (!view)
            errors = component.errorString();
    }
    ~ViewFixture()
    {
        view.reset();
        state.reset();
    }

    // Every item below the view whose QML type is `type`, in drawing order.
    QList<QQuickItem*> itemsOfType(const char* type) const
    {
        QList<QQuickItem*> out;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String(type)))
                out << item;
            for (QQuickItem* child : item->childItems())
                walk(child);
        };
        walk(view.get());
        return out;
    }
    QQuickItem* row(const QString& title) const
    {
        for (QQuickItem* r : itemsOfType("PremiumSidebarRow"))
            if (r->property("title").toString() == title)
                return r;
        return nullptr;
    }
    QQuickItem* named(const QString& name) const { return view->findChild<QQuickItem*>(name); }
};

} // namespace

TEST(WindowView, EverySidebarRowIsTheSharedRowWithTheWindowsInputs)
{
    ViewFixture f([](Defaults& d) { d.setDouble("metrics_totalGBCleaned", 12.34); });
    ASSERT_TRUE(f.view) << f.errors.toStdString();
    int expected = 0;
    for (const SidebarSection& s : f.state->sidebar())
        expected += s.rows.size();
    EXPECT_EQ(f.itemsOfType("PremiumSidebarRow").size(), expected);

    QQuickItem* caches = f.row(QStringLiteral("Accumulations"));
    ASSERT_TRUE(caches);
    EXPECT_EQ(caches->property("icon").toString(), "square.stack.3d.up.fill");
    // Nothing to show: no accessory at all (an empty text would have made an empty badge).
    EXPECT_FALSE(caches->property("badgeString").isValid());
    EXPECT_EQ(caches->property("accessory").toInt(), 0);
    QQuickItem* metrics = f.row(QStringLiteral("Metrics"));
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->property("badgeString").toString(), QStringLiteral("12.3 GB"));
    EXPECT_EQ(metrics->property("badgeColorOverride").value<QColor>(), appGreen());
    EXPECT_EQ(f.row(QStringLiteral("Traces & Privacy"))->property("iconScale").toDouble(), 1.25);

    QMetaObject::invokeMethod(caches, "tapped");
    EXPECT_EQ(f.state->selection(), Item::caches);
    EXPECT_TRUE(f.row(QStringLiteral("Accumulations"))->property("isSelected").toBool());
}

TEST(WindowView, AChangeOfTheSidebarUpdatesTheRowsItChangedAndMakesNoneAnew)
{
    ViewFixture f;
    ASSERT_TRUE(f.view) << f.errors.toStdString();
    QList<QPointer<QQuickItem>> before;
    for (QQuickItem* r : f.itemsOfType("PremiumSidebarRow"))
        before << r;
    QPointer<QQuickItem> notices = f.row(QStringLiteral("Notices"));
    ASSERT_TRUE(notices);
    EXPECT_EQ(notices->property("badgeCount").toInt(), 0);

    // An unread notice arrives, and a row is selected: two rows change, the rest stay as they were.
    f.tools->current[ZirezuvSidebarItem::notices].badgeCount = 2;
    f.state->toolsChanged();
    f.state->selectItem(QStringLiteral("caches"));
    ASSERT_TRUE(notices);
    EXPECT_EQ(notices->property("badgeCount").toInt(), 2);
    EXPECT_TRUE(f.row(QStringLiteral("Accumulations"))->property("isSelected").toBool());
    const QList<QQuickItem*> after = f.itemsOfType("PremiumSidebarRow");
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_EQ(before.at(i).data(), after.at(i)) << "row " << i << " was made anew";

    // A tool switched off leaves the sidebar: its section's rows are made again, without it.
    f.defaults->setBool("showTool_lipo", false);
    EXPECT_FALSE(f.row(QStringLiteral("Lipo")));
    EXPECT_EQ(f.itemsOfType("PremiumSidebarRow").size(), before.size() - 1);
    ASSERT_TRUE(notices) << "a row of another section stays";
    EXPECT_EQ(notices->property("badgeCount").toInt(), 2);
}

TEST(WindowView, BeforeTheFirstFrameOnlyTheRowsItCanShowAreMade)
{
    ViewFixture f({}, true);
    ASSERT_TRUE(f.view) << f.errors.toStdString();
    QQuickItem* scroller = f.named(QStringLiteral("sidebarScroller"));
    ASSERT_TRUE(scroller);
    QQuickWindow window;
    f.view->setParentItem(window.contentItem());
    f.view->polish();
    window.contentItem()->setSize({1300, 720});
    QCoreApplication::processEvents(); // positions the list
    const qreal viewHeight = scroller->height();

    int expected = 0;
    for (const SidebarSection& s : f.state->sidebar())
        expected += s.rows.size();
    const QList<QQuickItem*> made = f.itemsOfType("PremiumSidebarRow");
    ASSERT_GT(made.size(), 5);
    ASSERT_LT(made.size(), expected) << "rows below the view wait";
    // Every row the view shows is there; the slots still empty all lie below it, and the list is
    // as long as it will be.
    const qreal before = scroller->property("contentHeight").toReal();
    for (QQuickItem* slot : f.itemsOfType("QQuickLoader")) {
        if (slot->objectName() != QStringLiteral("sidebarRowSlot"))
            continue;
        const qreal top = slot->mapToItem(scroller, QPointF(0, 0)).y();
        if (!slot->property("item").value<QObject*>())
            EXPECT_GE(top, scroller->height()) << "an empty slot within the view";
        else // (a title's line is reckoned a fraction of a pixel short, so never too low)
            EXPECT_LT(top, scroller->height() + 1) << "a row made below the view";
    }
    // The view had its height before anything was laid out: the footer below it is as tall as it
    // will be before its column is first laid out, which the window does only for its first frame.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(scroller->height(), viewHeight) << "the view's height changed as the window was first laid out";

    f.state->firstFrameDidShow();
    EXPECT_EQ(f.itemsOfType("PremiumSidebarRow").size(), expected);
    QCoreApplication::processEvents();
    EXPECT_NEAR(scroller->property("contentHeight").toReal(), before, 0.5);
}

TEST(WindowView, AToolTheServiceSwitchedOffIsDrawnAsUnderMaintenance)
{
    ViewFixture f;
    ASSERT_TRUE(f.view) << f.errors.toStdString();
    EXPECT_FALSE(f.row(QStringLiteral("Accumulations"))->property("isUnderMaintenance").toBool());
    f.services->setAvailability({{"caches", false}, {"lipo", true}});
    EXPECT_TRUE(f.row(QStringLiteral("Accumulations"))->property("isUnderMaintenance").toBool());
    EXPECT_FALSE(f.row(QStringLiteral("Lipo"))->property("isUnderMaintenance").toBool());
    EXPECT_FALSE(f.row(QStringLiteral("Home"))->property("isUnderMaintenance").toBool());
    f.services->setAvailability({});
    EXPECT_FALSE(f.row(QStringLiteral("Accumulations"))->property("isUnderMaintenance").toBool());
}

TEST(WindowView, TheLaunchCampaignOpensAsASheetThatCountsItsAppearance)
{
    ViewFixture f;
    ASSERT_TRUE(f.view) << f.errors.toStdString();
    f.services->campaignToOffer = {{"id", "c1"}, {"title", "Spring"}, {"htmlURL", QUrl("https://service.invalid/spring")}};
    // The view's appearance started the wait.
    EXPECT_EQ(f.scheduler->pendingCount(), 1u);
    EXPECT_TRUE(f.itemsOfType("CampaignPopupView").isEmpty());
    f.scheduler->advance(60000);
    ASSERT_EQ(f.itemsOfType("CampaignPopupView").size(), 1);
    EXPECT_EQ(f.named("campaignTitle")->property("text").toString(), "Spring");
    EXPECT_EQ(f.services->calls.filter("display:").size(), 1);

    QQuickItem* close = f.named("campaignCloseButton");
    ASSERT_TRUE(close);
    QMetaObject::invokeMethod(close, "clicked");
    EXPECT_TRUE(f.state->activeCampaign().isEmpty());
    ASSERT_TRUE(sz::test::waitUntil([&] { return f.itemsOfType("CampaignPopupView").isEmpty(); }));
    EXPECT_EQ(f.services->calls.filter("display:").size(), 1); // closing records nothing
}

namespace {

// Stands in for the shell's debug manager: its state, the action the banner calls and the log it
// offers for the user's answer.
class FakeDebugManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isDebugModeActive READ isDebugModeActive NOTIFY isDebugModeActiveChanged)
    Q_PROPERTY(bool logUploadOffered READ logUploadOffered NOTIFY logUploadOfferChanged)
    Q_PROPERTY(QStringList offeredLogLines READ offeredLogLines NOTIFY logUploadOfferChanged)
public:
    bool logUploadOffered() const { return !m_lines.isEmpty(); }
    QStringList offeredLogLines() const { return m_lines; }
    void offer(QStringList lines)
    {
        m_lines = std::move(lines);
        emit logUploadOfferChanged();
    }
    Q_INVOKABLE void sendOfferedLog()
    {
        ++sent;
        offer({});
    }
    Q_INVOKABLE void keepOfferedLog()
    {
        ++kept;
        offer({});
    }
    int sent = 0;
    int kept = 0;

    bool isDebugModeActive() const { return m_active; }
    void setActive(bool on)
    {
        m_active = on;
        emit isDebugModeActiveChanged();
    }
    Q_INVOKABLE void deactivateByUser()
    {
        ++deactivations;
        setActive(false);
    }
    int deactivations = 0;

signals:
    void isDebugModeActiveChanged();
    void logUploadOfferChanged();

private:
    bool m_active = false;
    QStringList m_lines;
};

} // namespace

TEST(WindowView, TheDebugBannerShowsWhileDebugModeIsOnAndEndsItWhenPressed)
{
    ViewFixture f;
    ASSERT_TRUE(f.view) << f.errors.toStdString();
    auto* banner = f.view->findChild<QQuickItem*>(QStringLiteral("debugModeBanner"));
    ASSERT_TRUE(banner);
    EXPECT_FALSE(banner->isVisible()); // no debug manager: a bare view

    FakeDebugManager debug;
    f.view->setProperty("debugManager", QVariant::fromValue<QObject*>(&debug));
    EXPECT_FALSE(banner->isVisible());
    debug.setActive(true);
    EXPECT_TRUE(banner->isVisible());
    // Bottom trailing corner.
    const QPointF corner = banner->mapToItem(f.view.get(), QPointF(banner->width(), banner->height()));
    EXPECT_NEAR(corner.x(), 1300 - 16, 0.5);
    EXPECT_NEAR(corner.y(), 720 - 16, 0.5);

    // Pressing it ends debug mode.
    QQuickWindow window;
    window.resize(1300, 720);
    f.view->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPointF centre = banner->mapToScene(QPointF(banner->width() / 2, banner->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
    EXPECT_EQ(debug.deactivations, 1);
    EXPECT_FALSE(banner->isVisible());
    f.view->setParentItem(nullptr);
}

// The log offered after debug mode is switched off: every line that would go is listed, and it
// goes only on Send; Don't Send and Escape keep it.
TEST(WindowView, TheDebugLogIsShownBeforeItGoesAndGoesOnlyOnSend)
{
    ViewFixture f;
    ASSERT_TRUE(f.view) << f.errors.toStdString();
    FakeDebugManager debug;
    f.view->setProperty("debugManager", QVariant::fromValue<QObject*>(&debug));
    QQuickWindow window;
    window.resize(1300, 720);
    f.view->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(f.named(QStringLiteral("debugLogUploadSheet")));

    const auto press = [&](const char* button) {
        QQuickItem* b = f.named(QString::fromLatin1(button));
        if (!b)
            return false;
        QTest::mouseClick(&window, Qt::LeftButton, {}, b->mapToScene(QPointF(b->width() / 2, b->height() / 2)).toPoint());
        return true;
    };
    debug.offer({QStringLiteral("[Maintenance] counted ~/.local/share/applications/mimeinfo.cache"), QStringLiteral("second line")});
    ASSERT_TRUE(sz::test::waitUntil([&] { return f.named(QStringLiteral("debugLogUploadSheet")) != nullptr; }));
    QQuickItem* lines = f.named(QStringLiteral("debugLogLines"));
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->property("count").toInt(), 2);
    ASSERT_TRUE(press("debugLogKeep"));
    EXPECT_EQ(debug.kept, 1);
    EXPECT_EQ(debug.sent, 0);
    EXPECT_TRUE(sz::test::waitUntil([&] { return f.named(QStringLiteral("debugLogUploadSheet")) == nullptr; }));

    debug.offer({QStringLiteral("again")});
    ASSERT_TRUE(sz::test::waitUntil([&] { return f.named(QStringLiteral("debugLogUploadSheet")) != nullptr; }));
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(debug.kept, 2) << "Escape keeps it";

    debug.offer({QStringLiteral("again")});
    ASSERT_TRUE(sz::test::waitUntil([&] { return f.named(QStringLiteral("debugLogUploadSheet")) != nullptr; }));
    ASSERT_TRUE(press("debugLogSend"));
    EXPECT_EQ(debug.sent, 1);
    EXPECT_EQ(debug.kept, 2);
    f.view->setParentItem(nullptr);
}

// The tests draw with Qt Quick's software renderer (the offscreen platform has no OpenGL), as
// the program does where the only OpenGL is a software rasteriser. There the rows' shadows and
// glows and the list's edge fade are left out, and nothing else may go with them: a layered item
// whose effect cannot be drawn vanished whole, and so did the sidebar's rows.
TEST(WindowView, UnderTheSoftwareRendererTheSidebarDrawsItsRowsAndItsWash)
{
    ViewFixture f;
    ASSERT_TRUE(f.view) << f.errors.toStdString();
    QQuickWindow window;
    window.resize(1300, 720);
    f.view->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    const QImage shot = window.grabWindow();
    ASSERT_FALSE(shot.isNull());

    // A drawn row has its green symbol and light title over the dark column; a row left out
    // leaves only the column's own dark colours.
    const auto brightPixels = [&](const QRectF& r) {
        int n = 0;
        const QRect area = r.toAlignedRect().intersected(shot.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                n += std::max({c.red(), c.green(), c.blue()}) > 140 ? 1 : 0;
            }
        return n;
    };
    int checked = 0;
    for (QQuickItem* r : f.itemsOfType("PremiumSidebarRow")) {
        const QRectF inWindow = r->mapRectToScene(QRectF(0, 0, r->width(), r->height()));
        if (!r->isVisible() || inWindow.bottom() > 600 || inWindow.top() < 40)
            continue; // below the fold of the list, or not shown
        EXPECT_GT(brightPixels(inWindow), 30) << r->property("title").toString().toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 8);

    // The diagonal wash of the accent: green towards the top-leading corner, darker towards the
    // bottom-trailing one.
    const QColor topLeading = shot.pixelColor(4, 20);
    const QColor bottomTrailing = shot.pixelColor(296, 712);
    EXPECT_GT(topLeading.green() - bottomTrailing.green(), 12)
        << topLeading.name().toStdString() << " " << bottomTrailing.name().toStdString();
    f.view->setParentItem(nullptr);
}

#include "WindowViewTest.moc"
