// The metrics screen's counter card as drawn: a caption longer than its column (German and
// French ones are) is shown whole on more lines, not cut off.
#include "core/Strings.h"
#include "support/QuickItems.h"
#include "support/TestEnvironment.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace sz::test {
namespace {

TEST(MetricCardViewTest, ALongCaptionWrapsInsteadOfBeingCutOff)
{
    ScopedDefaults defaults;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    // The width of a card in the three-column row of the smallest window.
    component.setData("import QtQuick\nimport Sorvana.Achievements\n"
                      "MetricCard { width: 280; value: \"0,0 GB\"; icon: \"internaldrive.fill\";"
                      " title: \"Insgesamt freigegebener Speicherplatz\" }\n",
        QUrl(QStringLiteral("qrc:/metric-card-test/Card.qml")));
    std::unique_ptr<QQuickItem> card(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(card, nullptr) << component.errorString().toStdString();
    QQuickWindow window;
    window.resize(400, 200);
    card->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QQuickItem* caption = findItem(card.get(), QStringLiteral("metricCardTitle"));
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->property("truncated").toBool());
    EXPECT_GE(caption->property("lineCount").toInt(), 2);
    EXPECT_GE(card->height(), caption->height() + 24) << "the card grows with its caption";
}

} // namespace
} // namespace sz::test
