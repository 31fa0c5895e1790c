// The About screen as drawn: the rising dots behind it only while transitions are on, a link
// button only for a link that has an address, the repository button's own mark, and the icon's
// shadow on the side away from the pointer.
#include "achievements/AboutScreenState.h"
#include "achievements/GitHubLogoShape.h"

#include "core/Strings.h"
#include "net/VelkoraAPIService.h"
#include "support/QuickItems.h"
#include "support/TestEnvironment.h"

#include <QPainterPath>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace sz::test {
namespace {

class AboutViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
        engine.addImportPath(QStringLiteral("qrc:/"));
        installLocalization(&engine);
    }
    void TearDown() override
    {
        view.reset();
        window.reset();
    }
    void show()
    {
        view.reset();
        window.reset();
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Sorvana.Achievements\nAboutView { width: 1000; height: 720 }\n",
            QUrl(QStringLiteral("qrc:/about-test/View.qml")));
        QObject* root = component.create();
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        view.reset(qobject_cast<QQuickItem*>(root));
        window = std::make_unique<QQuickWindow>();
        window->resize(1000, 720);
        view->setParentItem(window->contentItem());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QQuickItem* item(const char* name) const { return findItem(view.get(), QString::fromLatin1(name)); }
    // Shown: the item and every item above it are visible.
    bool shown(const char* name) const
    {
        QQuickItem* i = item(name);
        return i && i->isVisible();
    }

    ScopedDefaults defaults;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> view;
};

TEST_F(AboutViewTest, TheRisingDotsOnlyWhileTransitionsAreOn)
{
    show();
    EXPECT_TRUE(shown("floatingParticles"));
    defaults->setBool(QStringLiteral("enableTransitions"), false);
    show();
    EXPECT_EQ(item("floatingParticles"), nullptr);
}

TEST_F(AboutViewTest, ALinkWithoutAnAddressHasNoButton)
{
    // A fresh install: no address is set, so no button leads nowhere.
    show();
    for (const char* link : {"link_repository", "link_cask", "link_support"})
        EXPECT_FALSE(shown(link)) << link;

    // The service's address is the API's, not the maker's web site: still no support button.
    sz::prefs::write(*defaults, sz::prefs::velkoraServiceBaseURL, QStringLiteral("https://api.maker.example"));
    show();
    EXPECT_FALSE(shown("link_support"));

    sz::prefs::write(*defaults, sz::prefs::aboutRepositoryURL, QStringLiteral("https://code.example/sorvana"));
    sz::prefs::write(*defaults, sz::prefs::velkoraWebsiteBaseURL, QStringLiteral("https://maker.example"));
    show();
    EXPECT_TRUE(shown("link_repository"));
    EXPECT_FALSE(shown("link_cask"));
    EXPECT_TRUE(shown("link_support"));
    // The repository button shows its mark, drawn as a shape, in place of a symbol.
    QQuickItem* logo = findItem(item("link_repository"), QStringLiteral("repositoryLogo"));
    ASSERT_NE(logo, nullptr);
    EXPECT_TRUE(logo->isVisible());
    EXPECT_NE(qobject_cast<GitHubLogoShape*>(logo), nullptr);
    EXPECT_FALSE(findItem(item("link_support"), QStringLiteral("repositoryLogo"))->isVisible());
}

// Fault: with transitions off the header button under the pointer neither grew nor glowed.
// Hovered, it grows to 1.07 and glows in the premium look whatever the setting; the setting only
// decides whether the change is animated.
TEST_F(AboutViewTest, AHeaderButtonUnderThePointerGrowsAndGlowsWithTransitionsOff)
{
    defaults->setBool(QStringLiteral("enableTransitions"), false);
    sz::prefs::write(*defaults, sz::prefs::aboutRepositoryURL, QStringLiteral("https://code.example/sorvana"));
    show();
    QQuickItem* button = item("link_repository");
    ASSERT_TRUE(button && button->isVisible());
    QQuickItem* disc = findItem(button, QStringLiteral("headerButtonDisc"));
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(button->scale(), 1.0);
    EXPECT_FALSE(disc->property("layer").value<QObject*>()->property("enabled").toBool());
    QTest::mouseMove(window.get(), button->mapToScene(QPointF(17, 17)).toPoint());
    EXPECT_TRUE(waitUntil([&] { return button->scale() == 1.07; })) << button->scale();
    EXPECT_TRUE(waitUntil([&] { return disc->property("layer").value<QObject*>()->property("enabled").toBool(); }));
}

TEST_F(AboutViewTest, TheIconsShadowFallsAwayFromThePointer)
{
    show();
    QQuickItem* icon = item("appIcon");
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->isVisible()) << "the application icon is a resource of the program";
    QQuickItem* shadow = item("iconShadow");
    ASSERT_NE(shadow, nullptr);
    const auto offset = [&] { return QPointF(shadow->property("offsetX").toReal(), shadow->property("offsetY").toReal()); };
    // At rest: straight below the icon.
    EXPECT_EQ(offset(), QPointF(0, 5));

    // The pointer at one corner, then at the opposite one: the shadow goes to the other side,
    // a fifth of the pointer's distance from the centre.
    const struct {
        QPointF at;       // in the icon, from its top-left corner
        QPointF expected; // the shadow's offset once the pointer has stopped
    } cases[] = {
        {{0, 0}, {12.8, 17.8}},
        {{127, 127}, {-12.6, -7.6}},
        {{64, 0}, {0, 17.8}},
    };
    for (const auto& c : cases) {
        QTest::mouseMove(window.get(), icon->mapToScene(c.at).toPoint());
        const auto settled = [&] {
            const QPointF o = offset();
            return std::abs(o.x() - c.expected.x()) < 0.05 && std::abs(o.y() - c.expected.y()) < 0.05;
        };
        EXPECT_TRUE(waitUntil(settled)) << c.at.x() << "," << c.at.y() << " gives " << offset().x() << "," << offset().y();
    }
}

TEST(GitHubLogoShape, OneFilledFigureFromTheTopCentreThatScalesWithItsRectangle)
{
    const QPainterPath square = GitHubLogoShape::path(16, 16);
    int moves = 0, lines = 0, curves = 0;
    for (int i = 0; i < square.elementCount(); ++i) {
        const QPainterPath::Element e = square.elementAt(i);
        moves += e.isMoveTo() ? 1 : 0;
        lines += e.isLineTo() ? 1 : 0;
        curves += e.isCurveTo() ? 1 : 0;
    }
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(curves, 23);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(QPointF(square.elementAt(0)), QPointF(8, 0));
    EXPECT_EQ(square.currentPosition(), QPointF(8, 0)) << "closed back to the start";
    // Inside the grid, touching its sides and its top; the neck ends just above the bottom.
    const QRectF bounds = square.boundingRect();
    EXPECT_EQ(bounds.topLeft(), QPointF(0, 0));
    EXPECT_EQ(bounds.right(), 16);
    EXPECT_NEAR(bounds.bottom(), 15.7, 1e-9);
    // The grid's axes scale on their own: twice as wide, as high.
    const QPainterPath wide = GitHubLogoShape::path(32, 16);
    EXPECT_EQ(QPointF(wide.elementAt(0)), QPointF(16, 0));
    EXPECT_EQ(wide.boundingRect(), QRectF(bounds.x(), bounds.y(), bounds.width() * 2, bounds.height()));
    for (int i = 0; i < square.elementCount(); ++i)
        EXPECT_EQ(QPointF(wide.elementAt(i)), QPointF(square.elementAt(i).x * 2, square.elementAt(i).y)) << i;
    // The head is the figure's notch: the badge's centre is outside it, a point of the rim inside.
    EXPECT_FALSE(square.contains(QPointF(8, 9)));
    EXPECT_TRUE(square.contains(QPointF(8, 2)));
    EXPECT_TRUE(square.contains(QPointF(1.5, 8)));
}

} // namespace
} // namespace sz::test
