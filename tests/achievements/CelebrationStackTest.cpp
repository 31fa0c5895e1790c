// The window's celebration toasts as drawn: the stack at the window's trailing edge, as the main
// window lays it out, with transitions on.
#include "achievements/AchievementsManager.h"
#include "core/Achievements.h"
#include "core/Localized.h"
#include "core/Strings.h"
#include "support/QuickItems.h"
#include "support/TestEnvironment.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace sz::test {
namespace {

QRectF sceneRect(const QQuickItem* i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); }

// Waits until what `place` reads has not changed for a second: the motion under way has ended.
bool settled(const std::function<QRectF()>& place)
{
    QRectF last = place();
    int still = 0;
    return waitUntil(
        [&] {
            QTest::qWait(100);
            const QRectF now = place();
            still = now == last ? still + 1 : 0;
            last = now;
            return still >= 10;
        },
        20000);
}

// Fault: closing the wider of two toasts moved the other 61 px to the right, its end and its close
// button out past the window's edge: the stack narrowed to the toast left while that toast kept
// the place the move-up transition had given it. The toast left ends where the toasts end.
TEST(CelebrationStack, TheToastLeftByAClosedWiderOneStaysAtTheTrailingEdge)
{
    ScopedDefaults defaults;
    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    defaults->setBool(QStringLiteral("enableTransitions"), true);
    defaults->setBool(QStringLiteral("enableAchievements"), true);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    installLocalization(&engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Sorvana.Achievements\n"
                      "Item { width: 1300; height: 720\n"
                      "  Column { objectName: \"column\"; anchors.top: parent.top; anchors.topMargin: 22; anchors.right: parent.right;"
                      " anchors.rightMargin: 28; AchievementCelebrationStack {} } }\n",
        QUrl(QStringLiteral("qrc:/celebration-test/Window.qml")));
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    QQuickWindow window;
    window.resize(1300, 720);
    root->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The longest and the shortest of the toasts' texts.
    AchievementsManager& m = AchievementsManager::shared();
    const auto length = [](const AchievementDefinition& d) {
        return std::max(localized(achievements::titleKey(d.id)).size(), localized(achievements::descriptionKey(d.id)).size());
    };
    const auto& all = achievements::allDefinitions();
    const AchievementDefinition wide = *std::max_element(all.begin(), all.end(), [&](const auto& a, const auto& b) { return length(a) < length(b); });
    const AchievementDefinition narrow = *std::min_element(all.begin(), all.end(), [&](const auto& a, const auto& b) { return length(a) < length(b); });
    // The wider one first: closing it moves the other up into its place.
    m.presentCelebration(wide);
    m.presentCelebration(narrow);
    // The narrow one stays while the case looks at it: shown again, its five seconds start over.
    QTimer keep;
    QObject::connect(&keep, &QTimer::timeout, [&] { m.presentCelebration(narrow); });
    keep.start(1000);

    const auto toasts = [&] {
        QList<QQuickItem*> out;
        for (QQuickItem* i : visualDescendants(root.get()))
            if (i->objectName() == QLatin1String("celebrationToast") && i->isVisible() && i->parentItem()
                && i->parentItem()->isVisible())
                out << i;
        return out;
    };
    ASSERT_TRUE(waitUntil([&] { return toasts().size() == 2; }));
    ASSERT_TRUE(settled([&] {
        QRectF r;
        for (QQuickItem* t : toasts())
            r |= sceneRect(t);
        return r;
    })) << "the toasts never came to rest";
    QList<QQuickItem*> two = toasts();
    ASSERT_EQ(two.size(), 2);
    const QQuickItem* wider = sceneRect(two[0]).width() > sceneRect(two[1]).width() ? two[0] : two[1];
    const QQuickItem* other = wider == two[0] ? two[1] : two[0];
    ASSERT_GT(sceneRect(wider).width(), sceneRect(other).width() + 20) << "no wider toast to close";
    const qreal edge = window.width() - 28;
    EXPECT_NEAR(sceneRect(wider).right(), edge, 1);
    EXPECT_NEAR(sceneRect(other).right(), edge, 1);

    m.dismissCelebration(wide.id);
    ASSERT_TRUE(waitUntil([&] { return toasts().size() == 1; }));
    ASSERT_TRUE(settled([&] { return toasts().size() == 1 ? sceneRect(toasts().first()) : QRectF(); })) << "the toast left never came to rest";
    const QList<QQuickItem*> left = toasts();
    ASSERT_EQ(left.size(), 1);
    EXPECT_NEAR(sceneRect(left[0]).right(), edge, 1) << "the toast left moved off the trailing edge";
    EXPECT_LE(sceneRect(left[0]).right(), window.width());
    keep.stop();
    m.dismissCelebration(narrow.id);
}

} // namespace
} // namespace sz::test
