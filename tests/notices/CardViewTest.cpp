// The notice card on screen: its expand control's tooltip names what a click does next.
#include "core/Strings.h"
#include "core/Localized.h"
#include "support/QuickItems.h"
#include "support/TestEnvironment.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace sz;

namespace {

// The texts of the tooltips on screen now, wherever their popup lives.
QStringList shownToolTips(const QObject* root, const QQmlEngine& engine)
{
    QStringList out;
    QList<QObject*> all = root->findChildren<QObject*>();
    all += engine.findChildren<QObject*>();
    for (QObject* o : all)
        if (o->inherits("QQuickToolTip") && o->property("visible").toBool() && o->property("opacity").toReal() > 0)
            out << o->property("text").toString();
    return out;
}

} // namespace

// The user hovers the chevron and clicks before its tooltip has come up: the tooltip that then
// shows says Collapse on the open card, and Expand once it is closed again.
TEST(NoticeCardView, TheExpandTooltipFollowsTheCardEvenWhenClickedBeforeItShows)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    installLocalization(&engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Sorvana.Notices\n"
                      "NoticeCardView { width: 700; title: \"Welcome\"; descriptionText: \"Body\"; hasDescription: true;"
                      " onCardTapped: isExpanded = !isExpanded; onToggleRead: isRead = !isRead }\n",
        QUrl(QStringLiteral("qrc:/notices-test/Card.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    auto* card = qobject_cast<QQuickItem*>(root.get());
    QQuickWindow window;
    window.resize(760, 400);
    card->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QQuickItem* control = sz::test::findItem(card, QStringLiteral("expandControl"));
    ASSERT_NE(control, nullptr);
    const QPoint at = control->mapToScene(QPointF(control->width() / 2, control->height() / 2)).toPoint();

    QTest::mouseMove(&window, at);
    QTest::mouseClick(&window, Qt::LeftButton, {}, at); // before the tooltip's delay has passed
    ASSERT_TRUE(card->property("isExpanded").toBool());
    ASSERT_TRUE(sz::test::waitUntil([&] { return !shownToolTips(root.get(), engine).isEmpty(); }, 3000));
    EXPECT_EQ(shownToolTips(root.get(), engine), QStringList{localized("notices_collapse")});

    QTest::mouseClick(&window, Qt::LeftButton, {}, at);
    ASSERT_FALSE(card->property("isExpanded").toBool());
    ASSERT_TRUE(sz::test::waitUntil([&] { return shownToolTips(root.get(), engine) == QStringList{localized("notices_expand")}; }, 3000))
        << shownToolTips(root.get(), engine).join(", ").toStdString();

    // The same for the read button, whose click turns its own tooltip around.
    QQuickItem* read = sz::test::findItem(card, QStringLiteral("readButton"));
    ASSERT_NE(read, nullptr);
    const QPoint readAt = read->mapToScene(QPointF(read->width() / 2, read->height() / 2)).toPoint();
    QTest::mouseMove(&window, readAt);
    QTest::mouseClick(&window, Qt::LeftButton, {}, readAt);
    ASSERT_TRUE(card->property("isRead").toBool());
    ASSERT_TRUE(sz::test::waitUntil([&] { return shownToolTips(root.get(), engine) == QStringList{localized("notices_mark_unread")}; }, 3000))
        << shownToolTips(root.get(), engine).join(", ").toStdString();
}
