// The privacy screen over a real manager on the fixture home: the clean button's confirmation
// follows what is selected.
#include "PrivacyFixture.h"

#include "core/Strings.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::privacy;
using test::PrivacyFixture;

namespace {

class PrivacyViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.chromiumProfile();
        fx.standard->setBool("skipIntro_privacy", true);
        fx.standard->setBool("enableTransitions", false);
        fx.standard->setString("privacyDefaultMode", "balanced");
        manager = std::make_unique<PrivacyManager>(fx.services());
        engine.addImportPath(QStringLiteral("qrc:/"));
        installLocalization(&engine);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Sorvana.Tools.Privacy\nPrivacySweepView { width: 1100; height: 760; scanQueue: null }\n",
            QUrl(QStringLiteral("qrc:/privacy-test/View.qml")));
        QObject* root = component.createWithInitialProperties({{"manager", QVariant::fromValue<QObject*>(manager.get())}});
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        view.reset(qobject_cast<QQuickItem*>(root));
        window = std::make_unique<QQuickWindow>();
        window->resize(1100, 760);
        view->setParentItem(window->contentItem());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Arriving with the intro skipped scans at the stored mode's depth.
        ASSERT_TRUE(PrivacyFixture::waitFor([&] { return manager->hasScanned(); }));
    }
    void TearDown() override
    {
        view.reset();
        window.reset();
        manager.reset();
    }
    // By object name through the visual tree (delegates of a Repeater are not QObject children).
    static QQuickItem* find(QQuickItem* from, const QString& name)
    {
        if (from->objectName() == name)
            return from;
        for (QQuickItem* c : from->childItems())
            if (QQuickItem* f = find(c, name))
                return f;
        return nullptr;
    }
    QQuickItem* item(const char* name) const { return find(view.get(), QLatin1String(name)); }
    // Whether any item of the visual tree shows exactly this text.
    static bool showsText(QQuickItem* from, const QString& text)
    {
        if (from->property("text").toString() == text)
            return true;
        for (QQuickItem* c : from->childItems())
            if (showsText(c, text))
                return true;
        return false;
    }
    bool overlayShown() const { return item("cleanupConfirmationOverlay")->isVisible(); }
    QString overlayTitle() const { return item("confirmationTitle")->property("text").toString(); }
    void tapClean() { QMetaObject::invokeMethod(view.get(), "cleanButtonTapped"); }
    QString idOf(const QString& name) const
    {
        for (const PrivacyItem& i : manager->items())
            if (i.name == name)
                return i.id.toString();
        return {};
    }

    PrivacyFixture fx;
    std::unique_ptr<PrivacyManager> manager;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> view;
};

} // namespace

// Fault: the safe mode showed the advanced warning for a history picked by hand. The safe mode
// cleans at once, whatever is selected; the other modes ask, the advanced warning while anything
// advanced is selected.
TEST_F(PrivacyViewTest, TheSafeModeNeverAsksTheOthersFollowTheSelection)
{
    EXPECT_EQ(manager->lastScanDepth(), ScanDepth::complete);
    EXPECT_EQ(view->property("selectedMode").toString(), "balanced");
    const QString history = fx.config() + "/google-chrome/Default/History";

    // Balanced with only safe traces selected: the plain question.
    manager->applySelectionMode(PrivacySelectionMode::safe);
    tapClean();
    ASSERT_TRUE(overlayShown());
    EXPECT_EQ(overlayTitle(), "Confirm Cleanup");
    QMetaObject::invokeMethod(view.get(), "dismissCleanupConfirmation");
    ASSERT_TRUE(PrivacyFixture::waitFor([&] { return !overlayShown(); }));

    // Balanced with a history picked by hand: the advanced warning; Cancel removes nothing.
    manager->toggleItem(idOf("Browsing History"));
    tapClean();
    ASSERT_TRUE(overlayShown());
    EXPECT_EQ(overlayTitle(), "Advanced Mode Warning");
    QQuickItem* cancel = item("cancelButton");
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, cancel->mapToScene(QPointF(cancel->width() / 2, cancel->height() / 2)).toPoint());
    ASSERT_TRUE(PrivacyFixture::waitFor([&] { return !overlayShown(); }));
    PrivacyFixture::waitFor([] { return false; }, 200);
    EXPECT_TRUE(PrivacyFixture::exists(history));
    EXPECT_TRUE(fx.remover->recorded().isEmpty());

    // The safe mode, the history still picked: no question; the clean-up runs at once and takes
    // the history too.
    view->setProperty("selectedMode", "safe");
    tapClean();
    EXPECT_FALSE(overlayShown());
    ASSERT_TRUE(PrivacyFixture::waitFor([&] { return !fx.remover->recorded().isEmpty() && !manager->isCleaning(); }));
    EXPECT_FALSE(PrivacyFixture::exists(history));
    EXPECT_FALSE(PrivacyFixture::exists(fx.cache() + "/google-chrome/Default/Cache/Cache_Data/data_0"));
}

// Fault: the section of the desktop's own traces showed the source's raw value "Sistema" in every
// language; it reads as the tables translate that key, and follows a language switch.
TEST_F(PrivacyViewTest, TheSystemSectionReadsInTheInterfaceLanguage)
{
    fx.standard->setString("appLanguage", "en");
    fx.file(fx.cache() + "/thumbnails/normal/0123.png", 800);
    PrivacyFixture::scanAndWait(*manager, ScanDepth::complete);
    EXPECT_TRUE(PrivacyFixture::waitFor([&] { return showsText(view.get(), "System"); }, 3000));
    EXPECT_FALSE(showsText(view.get(), "Sistema"));
    fx.standard->setString("appLanguage", "fr");
    engine.retranslate();
    EXPECT_TRUE(PrivacyFixture::waitFor([&] { return showsText(view.get(), QString::fromUtf8("Système")); }, 3000));
}

// Fault: every section's caption was looked up as a text key, so a folder the user granted, named
// like one ("rescan"), was captioned with that key's text ("Rescan"). Only the desktop's own
// section is named by the tables; a folder keeps its own name.
TEST_F(PrivacyViewTest, AGrantedFolderIsCaptionedWithItsOwnName)
{
    fx.standard->setString("appLanguage", "en");
    const QString folder = fx.folder("rescan");
    fx.file("rescan/notes.txt", 700);
    fx.file(fx.cache() + "/thumbnails/normal/0123.png", 800);
    manager->addFolders({folder});
    PrivacyFixture::scanAndWait(*manager, ScanDepth::complete);
    EXPECT_TRUE(PrivacyFixture::waitFor([&] { return showsText(view.get(), "System"); }, 3000));
    EXPECT_TRUE(showsText(view.get(), "rescan"));
    EXPECT_FALSE(showsText(view.get(), "Rescan"));
    // The confirmation's list of what goes names it so too.
    manager->toggleItem(idOf("rescan"));
    const QStringList summary = removalSummary(manager->items());
    EXPECT_TRUE(summary.contains("rescan: rescan")) << summary.join(" | ").toStdString();
}
