// The monitor's alert toast as the program opens it: its own window, its texts, its close button.
#include "monitor/MenuBarAlertToast.h"
#include "support/QuickItems.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace sz;

namespace {
QQuickWindow* toastWindow()
{
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (auto* q = qobject_cast<QQuickWindow*>(w);
            q && q->isVisible() && sz::test::findItem(q->contentItem(), QStringLiteral("toastClose")))
            return q;
    return nullptr;
}

bool shows(QQuickWindow* window, const QString& text)
{
    for (QQuickItem* i : sz::test::visualDescendants(window->contentItem()))
        if (i->isVisible() && i->property("text").toString() == text)
            return true;
    return false;
}
} // namespace

// Opened, it shows what it was given where it was put; opened again it shows the new texts; its
// close button reaches the program, and a close hides it.
TEST(AlertToast, ShowsItsTextsAndItsCloseButtonReachesTheProgram)
{
    monitor::QmlToastWindow toast;
    int closes = 0;
    toast.onCloseClicked = [&] { ++closes; };
    toast.open(QStringLiteral("Battery low"), QStringLiteral("18% left"), QStringLiteral("battery.25"), QPoint(40, 50));
    QQuickWindow* window = nullptr;
    ASSERT_TRUE(sz::test::waitUntil([&] { return (window = toastWindow()) != nullptr; })) << "the toast did not show";
    EXPECT_EQ(window->position(), QPoint(40, 50));
    EXPECT_TRUE(shows(window, QStringLiteral("Battery low")));
    EXPECT_TRUE(shows(window, QStringLiteral("18% left")));

    toast.open(QStringLiteral("Memory"), QStringLiteral("91% used"), QStringLiteral("memorychip"), std::nullopt);
    ASSERT_TRUE(sz::test::waitUntil([&] { return shows(window, QStringLiteral("91% used")); }));

    QQuickItem* close = sz::test::findItem(window->contentItem(), QStringLiteral("toastClose"));
    ASSERT_NE(close, nullptr);
    sz::test::waitUntil([] { return false; }, 300); // the fade-in ends
    QTest::mouseClick(window, Qt::LeftButton, {}, close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
    EXPECT_TRUE(sz::test::waitUntil([&] { return closes == 1; })) << "the close button did not reach the program";

    toast.close();
    EXPECT_TRUE(sz::test::waitUntil([&] { return !window->isVisible(); })) << "closed, the toast still shows";
}
