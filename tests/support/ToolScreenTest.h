#pragma once

#include "support/TestEnvironment.h"

#include "core/Strings.h"
#include "core/ToolScanQueueManager.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace sz::test {

// One tool's screen in a shown window, given its manager and the scan queue as the window gives
// them: the screen's own settings (skipIntro, requireTouchIDForCleanup) are written to `look`.
class ToolScreenTest : public ::testing::Test {
protected:
    ScopedDefaults look;
    ToolScanQueueManager queue;
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> view;
    std::unique_ptr<QQuickWindow> window;

    void TearDown() override
    {
        view.reset();
        window.reset();
    }
    // `module` is the QML module the screen `type` comes from.
    void build(const char* module, const char* type, QObject* manager)
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        installLocalization(&engine);
        QQmlComponent component(&engine);
        component.setData(QByteArray("import QtQuick\nimport ") + module + "\n" + type + " { width: 1100; height: 760 }\n",
            QUrl(QStringLiteral("qrc:/tool-screen-test/View.qml")));
        QObject* root = component.createWithInitialProperties(
            {{"manager", QVariant::fromValue(manager)}, {"queue", QVariant::fromValue<QObject*>(&queue)}});
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        view.reset(qobject_cast<QQuickItem*>(root));
        window = std::make_unique<QQuickWindow>();
        window->resize(1100, 760);
        view->setParentItem(window->contentItem());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    static QQuickItem* findShown(QQuickItem* at, const QString& name)
    {
        if (!at || !at->isVisible())
            return nullptr;
        if (at->objectName() == name)
            return at;
        for (QQuickItem* child : at->childItems())
            if (QQuickItem* found = findShown(child, name))
                return found;
        return nullptr;
    }
    QQuickItem* shown(const char* name) const { return findShown(view.get(), QString::fromLatin1(name)); }
    void click(QQuickItem* i)
    {
        ASSERT_NE(i, nullptr);
        const QPointF centre = i->mapToScene(QPointF(i->width() / 2, i->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    }
    QString state() const { return view->property("contentState").toString(); }
};

} // namespace sz::test
