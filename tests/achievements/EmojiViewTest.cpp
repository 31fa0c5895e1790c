// The achievements' emoji as drawn on the metrics screen's tiles and in the celebration toast.
// Fault: 11 of the 24 (⚡, 🔒, 🏎️, 🪐, 👁️, ⏳ …) drew as black one-colour glyphs: the program named
// no emoji face, and fontconfig gave those symbols a face that comes first for them (Noto Sans
// Symbols2, DejaVu Sans) over Noto Color Emoji.
#include "core/Achievements.h"
#include "support/QuickItems.h"
#include "support/TestEnvironment.h"
#include "ui/Theme.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>

namespace sz::test {
namespace {

// The faces that draw `text` in `font`, fallbacks included, as the text is laid out.
QStringList facesDrawing(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList out;
    for (const QGlyphRun& run : layout.glyphRuns())
        out << run.rawFont().familyName();
    out.removeDuplicates();
    return out;
}

class EmojiView : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFontDatabase::families().contains(ui::emojiFontFamily()))
            GTEST_SKIP() << ui::emojiFontFamily().toStdString() << " is not installed here";
        engine.addImportPath(QStringLiteral("qrc:/"));
        window.resize(600, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The item made of `document` with the achievement's icon, and its emoji text.
    std::unique_ptr<QQuickItem> make(const QByteArray& document, const AchievementDefinition& d)
    {
        QQmlComponent component(&engine);
        component.setData(document, QUrl(QStringLiteral("qrc:/emoji-test/View.qml")));
        const QVariantMap entry{{QStringLiteral("id"), achievements::rawValue(d.id)}, {QStringLiteral("icon"), d.icon},
            {QStringLiteral("isEmoji"), d.isEmoji}, {QStringLiteral("isUnlocked"), true}, {QStringLiteral("title"), QStringLiteral("T")},
            {QStringLiteral("description"), QStringLiteral("D")}};
        std::unique_ptr<QQuickItem> item(
            qobject_cast<QQuickItem*>(component.createWithInitialProperties({{QStringLiteral("entry"), entry}})));
        EXPECT_NE(item, nullptr) << component.errorString().toStdString();
        if (item)
            item->setParentItem(window.contentItem());
        return item;
    }
    ScopedDefaults defaults;
    QQmlEngine engine;
    QQuickWindow window;
};

TEST_F(EmojiView, EveryAchievementsEmojiIsDrawnInTheColourEmojiFace)
{
    const QByteArray tile("import QtQuick\nimport Sorvana.Achievements\nAchievementTileView { width: 500 }\n");
    const QByteArray toast("import QtQuick\nimport Sorvana.Achievements\n"
                           "AchievementCelebrationHUD { property var entry; achievement: entry }\n");
    int emoji = 0;
    for (const AchievementDefinition& d : achievements::allDefinitions()) {
        if (!d.isEmoji)
            continue;
        ++emoji;
        for (const auto& [document, name] : {std::pair{tile, "achievementEmoji"}, std::pair{toast, "celebrationEmoji"}}) {
            const std::unique_ptr<QQuickItem> view = make(document, d);
            ASSERT_NE(view, nullptr);
            QQuickItem* text = findItem(view.get(), QString::fromLatin1(name));
            ASSERT_NE(text, nullptr) << name;
            EXPECT_EQ(text->property("text").toString(), d.icon);
            // The picture itself: the emoji variation selector after some of them draws nothing,
            // in whichever face holds it.
            const QString picture = QString(d.icon).remove(QChar(0xFE0F));
            const QFont font = text->property("font").value<QFont>();
            EXPECT_EQ(facesDrawing(picture, font), QStringList{ui::emojiFontFamily()})
                << name << " " << achievements::rawValue(d.id).toStdString() << " " << d.icon.toStdString();
        }
    }
    EXPECT_EQ(emoji, kAchievementCount);
}

} // namespace
} // namespace sz::test
