// The interface's text in every language's script renders with the installed fonts: no
// character falls back to the missing-glyph box.
#include "strings/AppLanguage.h"
#include "core/Localized.h"
#include "ui/Fonts.h"
#include "ui/Theme.h"

#include "support/TestEnvironment.h"

#include <cstdlib>
#include <QFont>
#include <QGlyphRun>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace sz;

namespace {
// Glyph runs of the text laid out in the interface's family; returns the characters drawn as
// the missing glyph.
int missingGlyphs(const QString& text)
{
    QFont font(ui::textFontFamily());
    font.setPixelSize(16);
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {}
    layout.endLayout();
    int missing = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (quint32 g : run.glyphIndexes())
            missing += g == 0 ? 1 : 0;
    }
    return missing;
}
} // namespace

TEST(Scripts, EveryLanguageRendersWithTheInstalledFonts)
{
    // A sample of each script beside the language's own name and its texts of a few keys.
    const QString samples[] = {
        QStringLiteral("Ação à vista, Größe, Ñandú, Łódź zażółć"),
        QStringLiteral("Очистка кэша и журналов"),
        QStringLiteral("清理缓存和日志"),
        QStringLiteral("清理快取和記錄"),
        QStringLiteral("キャッシュとログを削除"),
        QStringLiteral("캐시 및 로그 정리"),
        QStringLiteral("कैश और लॉग साफ़ करें"),
    };
    for (const QString& s : samples)
        EXPECT_EQ(missingGlyphs(s), 0) << s.toStdString();
    for (AppLanguage l : language::allCases()) {
        const QString text = language::displayName(l) + QLatin1Char(' ') + localized("cancel", l) + QLatin1Char(' ')
            + localized("tool_intro_do_not_show_again", l) + QLatin1Char(' ') + localized("tool_queue_waiting_title", l);
        EXPECT_EQ(missingGlyphs(text), 0) << language::code(l).toStdString() << ": " << text.toStdString();
    }
}

namespace {
QStringList g_warnings;
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
}

// The warnings the font system gives while `text` is laid out in `families`.
QStringList warningsLayingOut(const QString& text, const QStringList& families)
{
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(15); // a size no other test has loaded, so nothing comes from the cache
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {}
    layout.endLayout();
    qInstallMessageHandler(previous);
    return g_warnings;
}
} // namespace

TEST(Scripts, DevanagariFallsBackToItsInstalledFace)
{
    ui::loadFonts();
    ui::preferInstalledScriptFaces();
    ui::preferInstalledScriptFaces();
    EXPECT_EQ(QFont::substitutes(ui::textFontFamily()).filter(QStringLiteral("Noto Sans Devanagari"), Qt::CaseInsensitive).size(), 1);

    struct Case {
        QString text;
        QStringList families;
    };
    const Case cases[] = {
        {QStringLiteral("English"), {ui::textFontFamily()}},
        {QStringLiteral("Português 10 GB"), {ui::textFontFamily()}},
        {QStringLiteral("日本語"), {ui::textFontFamily()}},
        {QStringLiteral("हिन्दी"), {QStringLiteral("Noto Sans Devanagari"), ui::textFontFamily()}},
        {QStringLiteral("10 GB कैश साफ़ करें"), {QStringLiteral("Noto Sans Devanagari"), ui::textFontFamily()}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::familiesForText(c.text), c.families) << c.text.toStdString();
        // Laid out in those families, the text draws every character without a shaping warning.
        EXPECT_EQ(warningsLayingOut(c.text, c.families), QStringList()) << c.text.toStdString();
    }
}

// Before its first frame the window lays out only its own texts: in an interface in another
// language they hold no Devanagari, and the text family lists its fallbacks only when a character
// needs them. A Hindi interface prefers the Devanagari face from the start.
TEST(Scripts, OnlyAHindiInterfacePrefersTheDevanagariFaceBeforeTheFirstFrame)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (AppLanguage l : {AppLanguage::English, AppLanguage::German, AppLanguage::Hindi}) {
        EXPECT_EXIT(
            {
                sz::test::ScopedDefaults d;
                d->setString(QStringLiteral("appLanguage"), language::code(l));
                ui::loadFonts();
                const bool preferred
                    = QFont::substitutes(ui::textFontFamily()).contains(QStringLiteral("Noto Sans Devanagari"), Qt::CaseInsensitive);
                // Ended at once: the fonts are still being read on a pooled thread, which an
                // ordinary exit would tear down under it.
                std::_Exit(preferred == (l == AppLanguage::Hindi) ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << language::code(l).toStdString();
    }
}
