// What moves on a screen nobody touches. Every frame of the software renderer is painted by the
// processor, so a motion that no one can see costs as much as one that is seen: the rising dots
// and the breathing mark of Home's start face under the first start's consent card, or in a
// window minimised or hidden, and a pulse that swings only a glow the software renderer does not
// draw. None of them may run; the ambient motion that can be seen runs on.
#include "Program.h"

#include "app/Application.h"
#include "app/SorvanaZirezuvApp.h"
#include "core/SidebarItem.h"
#include "platform/Defaults.h"
#include "support/QuickItems.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QTest>

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;

namespace {

// Every item of the window, its popups' overlay included, and the objects each one holds (the
// animations declared in it are objects of the item, not items).
QList<QObject*> windowObjects(QQuickWindow* window)
{
    QList<QObject*> out;
    for (QQuickItem* item : sz::test::visualDescendants(window->contentItem())) {
        out << item;
        for (QObject* child : item->children())
            if (!qobject_cast<QQuickItem*>(child))
                out << child;
    }
    return out;
}

QString describe(QObject* o)
{
    QString where;
    for (QObject* up = o; up && where.isEmpty(); up = up->parent())
        if (const QQmlContext* c = qmlContext(up))
            where = c->baseUrl().fileName();
    return QString::fromLatin1(o->metaObject()->className()) + QLatin1String(" in ") + where;
}

// What moves now for ever: the animations that run with no end, and the ambient clocks that tick.
QStringList endlessMotion(QQuickWindow* window)
{
    QStringList out;
    for (QObject* o : windowObjects(window)) {
        if (o->inherits("QQuickAbstractAnimation")) {
            if (o->property("running").toBool() && o->property("loops").toInt() < 0)
                out << describe(o);
        } else if (o->property("ticking").toBool()
            && QString::fromLatin1(o->metaObject()->className()).startsWith(QLatin1String("AmbientClock"))) {
            out << describe(o);
        }
    }
    return out;
}

QVariant evaluate(Program& p, const QString& expression)
{
    QQmlExpression e(qmlContext(p.root()), p.root(), expression);
    return e.evaluate();
}

// The application as the user's focus makes it: active, so that the motion meant for an active
// window may run.
void makeActive(Program& p)
{
    p.quickWindow()->requestActivate();
    evaluate(p, QStringLiteral("Look.setApplicationActive(true)"));
}

QQuickItem* homeParticles(Program& p)
{
    QQuickItem* start = sz::test::findItem(p.quickWindow()->contentItem(), QStringLiteral("automaticScanButton"));
    return start ? sz::test::findItem(p.quickWindow()->contentItem(), QStringLiteral("floatingParticles")) : nullptr;
}

// A few turns of the event loop, for what a change starts or stops.
void settle()
{
    waitFor([] { return false; }, 300);
}

} // namespace

// The first start's card lies over Home's start face: the dots behind it and the breathing "?"
// of its health card stand still until the card is answered, and move once it is.
TEST(AmbientMotion, NothingMovesUnderTheFirstStartsConsentCardAndHomesDotsRiseOnceItIsAnswered)
{
    Program p([](Defaults& d) { d.remove(QStringLiteral("velkoraPrivacyConsentVersion")); });
    ASSERT_TRUE(waitFor([&] { return p.composition().scene().showingPrivacyConsent(); }));
    QQuickItem* particles = nullptr;
    ASSERT_TRUE(waitFor([&] { return (particles = homeParticles(p)) != nullptr; })) << "Home's start face is not under the card";
    makeActive(p);
    settle();
    EXPECT_EQ(endlessMotion(p.quickWindow()), QStringList()) << "something moves under the consent card";

    QQuickItem* decline = sz::test::findItem(p.quickWindow()->contentItem(), QStringLiteral("consentDecline"));
    ASSERT_NE(decline, nullptr);
    QTest::mouseClick(
        p.quickWindow(), Qt::LeftButton, {}, decline->mapToScene(QPointF(decline->width() / 2, decline->height() / 2)).toPoint());
    ASSERT_TRUE(waitFor([&] { return !p.composition().scene().showingPrivacyConsent(); }));
    ASSERT_TRUE(waitFor([&] { return (particles = homeParticles(p)) != nullptr; }));
    EXPECT_TRUE(waitFor([&] { return particles->property("animating").toBool(); })) << "Home's dots do not rise after Don't Share";
    EXPECT_TRUE(waitFor([&] {
        QQuickItem* breath = sz::test::findItem(p.quickWindow()->contentItem(), QStringLiteral("healthQuestionBreath"));
        return breath && breath->property("ticking").toBool();
    })) << "the health card's \"?\" does not breathe after Don't Share";
}

// A minimised or hidden window shows nothing: Home's dots stand still there, and rise again as
// the window comes back.
TEST(AmbientMotion, NothingMovesInAWindowMinimisedOrHidden)
{
    Program p;
    QQuickItem* particles = nullptr;
    ASSERT_TRUE(waitFor([&] { return (particles = homeParticles(p)) != nullptr; }));
    makeActive(p);
    ASSERT_TRUE(waitFor([&] { return particles->property("animating").toBool(); })) << "Home's dots do not rise in the window shown";
    QQuickWindow* window = p.quickWindow();

    window->showMinimized();
    ASSERT_TRUE(waitFor([&] { return window->visibility() == QWindow::Minimized; }));
    settle();
    EXPECT_EQ(endlessMotion(window), QStringList()) << "something moves in the minimised window";

    window->showNormal();
    makeActive(p);
    EXPECT_TRUE(waitFor([&] { return particles->property("animating").toBool(); })) << "Home's dots stay still once the window is back";

    window->hide();
    ASSERT_TRUE(waitFor([&] { return window->visibility() == QWindow::Hidden; }));
    settle();
    EXPECT_EQ(endlessMotion(window), QStringList()) << "something moves in the hidden window";
}

class RestingScreen : public ::testing::TestWithParam<Item> {};

// Each sidebar row's first screen (its introduction, where it has one), its work done, in an
// active window drawn by the software renderer (as the offscreen platform is): nothing runs for
// ever but the ambient motion of the clocks, which is seen. The introduction's pulse and the RAM
// screen's swing only a glow this renderer does not draw.
TEST_P(RestingScreen, RunsNoEndlessAnimation)
{
    const Item item = GetParam();
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_ram"), true); });
    makeActive(p);
    QQuickItem* screen = p.routeTo(item);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitFor([&] { return p.busyTools().isEmpty(); })) << p.busyTools().join(QLatin1String(", ")).toStdString();
    settle();
    QStringList endless;
    for (const QString& motion : endlessMotion(p.quickWindow()))
        if (!motion.startsWith(QLatin1String("AmbientClock")))
            endless << motion;
    EXPECT_EQ(endless, QStringList()) << "on " << sidebar::rawValue(item).toStdString();
}

INSTANTIATE_TEST_SUITE_P(AmbientMotion, RestingScreen,
    ::testing::Values(Item::caches, Item::largeFiles, Item::storage, Item::ramOptimizer, Item::about, Item::metrics),
    [](const ::testing::TestParamInfo<Item>& info) { return sidebar::rawValue(info.param).toStdString(); });
