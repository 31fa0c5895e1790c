#include "LipoFixture.h"

#include "core/Strings.h"
#include "tools/thinning/LipoScreen.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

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
        view.setSource(QUrl(QStringLiteral("qrc:/Sorvana/Tools/Thinning/LipoView.qml")));
        ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
        view.resize(1100, 760);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        controller = view.rootObject()->property("controller").value<LipoScreenController*>();
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(sz::test::waitUntil([&] { return controller->contentState() == QLatin1String("list"); }));
    }

    // By object name among the visual children (delegates have no object parent to search).
    static QQuickItem* find(QQuickItem* in, const QString& name)
    {
        if (!in)
            return nullptr;
        for (QQuickItem* c : in->childItems()) {
            if (c->objectName() == name)
                return c;
            if (QQuickItem* f = find(c, name))
                return f;
        }
        return nullptr;
    }
    QQuickItem* item(const QString& name, QQuickItem* in = nullptr) { return find(in ? in : view.rootObject(), name); }
    // The list's row of an application, made by the list if it was not yet.
    QQuickItem* row(const QString& appName)
    {
        QQuickItem* list = item(QStringLiteral("appList"));
        for (int i = 0; list && i < controller->listedApps().size(); ++i) {
            if (controller->listedApps().at(i).name != appName)
                continue;
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, i), Q_ARG(int, 0));
            QQuickItem* r = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, r), Q_ARG(int, i));
            return r;
        }
        return nullptr;
    }
    void click(QQuickItem* i)
    {
        ASSERT_NE(i, nullptr);
        const QPoint p = i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint();
        QTest::mouseMove(&view, p);
        QTest::mousePress(&view, Qt::LeftButton, {}, p);
        QTest::qWait(30);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, p);
        QTest::qWait(30);
    }

    sz::test::ScopedDefaults defaults;
    std::unique_ptr<LipoManager> manager;
    QString plainExe;
    QQuickView view;
    LipoScreenController* controller = nullptr;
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
    EXPECT_FALSE(list->isVisible());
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
