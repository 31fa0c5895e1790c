// The permission setup as the window lays it over its content: it takes the keyboard focus, so
// Return finishes it, and its progress line goes through our formatter, so a language may put
// the two numbers in its own order.
#include "settings/PermissionSetupManager.h"

#include "core/Localized.h"
#include "core/Strings.h"
#include "core/TextFormat.h"
#include "support/QuickItems.h"
#include "support/TestEnvironment.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace sz::settings {
namespace {

// Two folders granted, everything else still to be decided.
class TwoGranted final : public PermissionProbes {
public:
    PermissionStatus check(const QString& id) override
    {
        // Two ids are granted, which is the count SetUp waits for and the first number the
        // progress line must show. Other ids stay undecided, so the total can be larger than two.
        return id == QLatin1String("downloads") || id == QLatin1String("documents") ? PermissionStatus::granted
                                                                                    : PermissionStatus::notDetermined;
    }
    QString request(const QString&) override { return {}; }
};

// SetUp leaves a manager whose two grants are already counted. A test then calls show() to build
// the QML host and its window, sets the root's overlay property, and waits for setup() to be
// non-null before it touches the screen.
class PermissionSetupViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PermissionSetupManager::Services s;
        s.probes = std::make_shared<TwoGranted>();
        s.checkAtStart = false;
        s.log = [](const QString&) {};
        s.find = [](const QString&) { return QString(); };
        // The job runs inside the call, on the test's own thread, so the fixture starts no worker
        // that could outlive the manager.
        s.background = [](std::function<void()> job) { job(); };
        manager = std::make_unique<PermissionSetupManager>(s);
        manager->checkAllInBackground();
        ASSERT_TRUE(test::waitUntil([&] { return manager->grantedCount() == 2; }));
    }
    void TearDown() override
    {
        // The host item goes first, while its window and the manager its bindings use still exist.
        // A parent item is not an owner, so the window would not delete the host by itself.
        root.reset();
        window.reset();
    }

    // The screen inside two loaders, as the window's overlay holds it, over a field that has the
    // keyboard focus until the overlay opens.
    void show(const char* language)
    {
        defaults->setString(QStringLiteral("appLanguage"), QString::fromLatin1(language));
        engine.addImportPath(QStringLiteral("qrc:/"));
        installLocalization(&engine);
        QQmlComponent component(&engine);
        // The outer Loader stays inactive until overlay is true, so the text field holds the focus
        // first. The inner one hands the manager over as an initial property, then publishes the
        // loaded screen in root.setup, where C++ finds it. The screen's complete signal ends up in
        // root.completed, and a Return that reaches the field is counted in returnsElsewhere.
        component.setData(R"(
import QtQuick
Item {
    id: root
    width: 700; height: 900
    property QtObject setupManager
    property bool overlay: false
    property string completed: ""
    property int returnsElsewhere: 0
    property Item setup: null
    TextInput {
        objectName: "elsewhere"
        focus: true
        width: 100; height: 20
        Keys.onReturnPressed: root.returnsElsewhere++
    }
    Loader {
        anchors.fill: parent
        active: root.overlay
        sourceComponent: Item {
            Loader {
                id: panel
                anchors.centerIn: parent
                Component.onCompleted: setSource("qrc:/Sorvana/Settings/PermissionSetupView.qml", { manager: root.setupManager })
                onLoaded: root.setup = item
                Connections {
                    target: panel.item
                    function onComplete(scanType) { root.completed = scanType }
                }
            }
        }
    }
}
)",
            QUrl(QStringLiteral("qrc:/permission-setup-test/Host.qml")));
        QObject* made = component.createWithInitialProperties(
            {{QStringLiteral("setupManager"), QVariant::fromValue<QObject*>(manager.get())}});
        ASSERT_NE(made, nullptr) << component.errorString().toStdString();
        root.reset(qobject_cast<QQuickItem*>(made));
        window = std::make_unique<QQuickWindow>();
        window->resize(700, 900);
        root->setParentItem(window->contentItem());
        window->show();
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Null until the inner Loader has finished, which is why tests wait on it after opening the
    // overlay.
    QQuickItem* setup() const { return qvariant_cast<QQuickItem*>(root->property("setup")); }

    test::ScopedDefaults defaults;
    QQmlEngine engine;
    std::unique_ptr<PermissionSetupManager> manager;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> root;
};

TEST_F(PermissionSetupViewTest, ReturnFinishesTheSetupOnceItIsShown)
{
    show("en");
    QQuickItem* elsewhere = test::findItem(root.get(), QStringLiteral("elsewhere"));
    ASSERT_NE(elsewhere, nullptr);
    // The field must really hold the focus beforehand: otherwise a returnsElsewhere of 0 would not
    // show that the overlay took it away.
    ASSERT_TRUE(elsewhere->hasActiveFocus());

    root->setProperty("overlay", true);
    ASSERT_TRUE(test::waitUntil([&] { return setup() != nullptr; }));
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(root->property("completed").toString(), QStringLiteral("custom"));
    EXPECT_EQ(root->property("returnsElsewhere").toInt(), 0);
}

TEST_F(PermissionSetupViewTest, TheProgressLineKeepsEachLanguagesOrderOfTheNumbers)
{
    const int shown = manager->visibleCount();
    ASSERT_GT(shown, 2) << "the two numbers differ, so their order shows";
    for (const char* language : {"en", "hi", "zh-Hant"}) {
        SCOPED_TRACE(language);
        show(language);
        root->setProperty("overlay", true);
        ASSERT_TRUE(test::waitUntil([&] { return setup() != nullptr; }));
        QQuickItem* progress = test::findItem(setup(), QStringLiteral("permissionProgress"));
        ASSERT_NE(progress, nullptr);
        const QString text = progress->property("text").toString();
        // The expected text is built from the same key and numbers in the current language, so a
        // screen that joined the numbers by itself would differ wherever the order does.
        EXPECT_EQ(text, sz::format(localized("perm_setup_progress"), 2, shown));
        EXPECT_FALSE(text.contains(QLatin1Char('%')));
        root.reset();
        window.reset();
    }
    // The Hindi line names the total first.
    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("hi"));
    // With 2 granted of, say, 9 shown, the Hindi line must start with "9 ". The trailing space
    // keeps a longer number such as 90 from matching.
    EXPECT_TRUE(sz::format(localized("perm_setup_progress"), 2, shown).startsWith(QString::number(shown) + QLatin1Char(' ')));
}

} // namespace
} // namespace sz::settings
