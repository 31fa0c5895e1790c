#include "ui/Symbols.h"

#include "ui/SidebarRow.h"

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <cstring>

using namespace sz::ui;

TEST(Symbols, TableIsSortedWithoutDuplicates)
{
    const auto table = symbolTable();
    ASSERT_FALSE(table.empty());
    for (size_t i = 1; i < table.size(); ++i)
        EXPECT_LT(std::strcmp(table[i - 1].name, table[i].name), 0) << table[i].name;
}

TEST(Symbols, EveryMappedGlyphExistsInTheInstalledFontAndThePlaceholderIsNoMappedGlyph)
{
    QRawFont font(iconFontPath(), 24);
    ASSERT_TRUE(font.isValid()) << "icon font missing: " << iconFontPath().toStdString();
    EXPECT_TRUE(font.supportsCharacter(kPlaceholderCodepoint));
    for (const SymbolEntry& e : symbolTable()) {
        EXPECT_TRUE(font.supportsCharacter(e.codepoint)) << e.name;
        EXPECT_NE(e.codepoint, kPlaceholderCodepoint) << e.name;
    }
}

// The installed icon font is taken as the system lists it; a file the system does not know (one
// named by SZ_ICON_FONT) is loaded into the application's fonts. Either way the family draws from
// that file. Each case runs in a process of its own: the family is settled once a process.
TEST(Symbols, TheIconFontIsTheInstalledFaceOrElseItsFileLoaded)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(QFile::exists(iconFontPath()));
    for (const bool installed : {true, false}) {
        EXPECT_EXIT(
            {
                QTemporaryDir dir;
                if (!installed) {
                    const QString copy = dir.filePath(QStringLiteral("Icons.ttf"));
                    QFile::copy(iconFontPath(), copy);
                    qputenv("SZ_ICON_FONT", QFile::encodeName(copy));
                }
                const QString family = iconFontFamily();
                const QStringList loaded = QFontDatabase::applicationFontFamilies(0);
                bool ok = family == QLatin1String("Material Icons") && QFontInfo(QFont(family)).family() == family;
                ok = ok && (installed ? loaded.isEmpty() : loaded == QStringList{family});
                std::exit(ok ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << (installed ? "installed" : "a file of its own");
    }
}

TEST(Symbols, LookupIsExactAndUnknownNamesShowThePlaceholder)
{
    EXPECT_TRUE(hasSymbol("chevron.down"));
    EXPECT_TRUE(hasSymbol("exclamationmark.triangle.fill"));
    EXPECT_FALSE(hasSymbol("Chevron.down"));
    EXPECT_FALSE(hasSymbol("chevron.down "));
    EXPECT_FALSE(hasSymbol(""));
    EXPECT_FALSE(hasSymbol(QStringLiteral("chevron.dow\u00f1")));
    const char32_t placeholder = kPlaceholderCodepoint;
    EXPECT_EQ(symbolGlyph("no.such.symbol"), QString::fromUcs4(&placeholder, 1));
    EXPECT_NE(symbolGlyph("checkmark"), symbolGlyph("no.such.symbol"));
}

// Seen: the tray popover's CPU and RAM rows, and the monitor's tiles of them, drew one chip for
// both. The readings shown side by side each have a glyph of their own.
TEST(Symbols, TheMonitorsReadingsEachDrawAGlyphOfTheirOwn)
{
    const QStringList readings{QStringLiteral("cpu"), QStringLiteral("memorychip"), QStringLiteral("internaldrive"),
        QStringLiteral("network"), QStringLiteral("battery.100")};
    QSet<QString> glyphs;
    for (const QString& name : readings) {
        ASSERT_TRUE(hasSymbol(name)) << name.toStdString();
        glyphs.insert(symbolGlyph(name));
    }
    EXPECT_EQ(glyphs.size(), readings.size());
}

TEST(Symbols, SidebarReplacementsAreMapped)
{
    for (const char* icon : {"square.stack.3d.up.fill", "scalemass", "paperplane.fill", "externaldrive.fill.badge.checkmark",
             "externaldrive.badge.checkmark", "network", "gauge", "no.such.symbol"})
        EXPECT_TRUE(hasSymbol(resolvedSidebarSymbol(icon))) << icon;
}

namespace {

// Symbol names as the QML sources give them: string literals assigned to a property whose name
// is `symbol` or ends in "icon"/"Icon"/"Symbol" (both branches of a conditional count), and the
// argument of Symbols.glyph(...).
QSet<QString> symbolNamesIn(const QString& source)
{
    static const QRegularExpression assignment(QStringLiteral(R"((?:^|[\s{;])(?:symbol|icon|\w+Icon|\w+Symbol)\s*:\s*([^\n;]*))"));
    static const QRegularExpression literal(QStringLiteral(R"re("([^"\\]*)"|'([^'\\]*)')re"));
    static const QRegularExpression glyphCall(QStringLiteral(R"re(Symbols\.(?:glyph|has)\(\s*["']([^"']+)["'])re"));
    QSet<QString> names;
    for (auto m = assignment.globalMatch(source); m.hasNext();) {
        const QString rest = m.next().captured(1);
        for (auto l = literal.globalMatch(rest); l.hasNext();) {
            const auto lm = l.next();
            const QString name = lm.captured(1).isNull() ? lm.captured(2) : lm.captured(1);
            if (!name.isEmpty())
                names.insert(name);
        }
    }
    for (auto m = glyphCall.globalMatch(source); m.hasNext();)
        names.insert(m.next().captured(1));
    return names;
}

} // namespace

TEST(Symbols, TheScannerFindsNamesInEveryForm)
{
    const QString qml = QStringLiteral("SymbolIcon { symbol: root.isOpen ? \"chevron.up\" : \"chevron.down\" }\n"
                                       "PremiumSidebarRow { icon: 'trash.fill'; statusIcon: \"checkmark\" }\n"
                                       "Text { text: Symbols.glyph(\"sparkles\") }\n"
                                       "Text { text: \"not.a.symbol\"; title: \"x.y\" }\n"
                                       "SettingRow { symbol: \"scalemass\"; title: qsTr(\"large_files_min_size\") }\n");
    const QSet<QString> names = symbolNamesIn(qml);
    EXPECT_EQ(names, (QSet<QString>{"chevron.up", "chevron.down", "trash.fill", "checkmark", "sparkles", "scalemass"}));
}

TEST(Symbols, EveryNameTheQmlSourcesUseIsMapped)
{
    const QString src = QStringLiteral(SZ_TEST_DATA_DIR "/../src");
    QDirIterator it(src, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    QStringList missing;
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QLatin1String("/devtools/")))
            continue; // the render tool's scenes show the placeholder on purpose
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        for (const QString& name : symbolNamesIn(QString::fromUtf8(f.readAll()))) {
            if (!hasSymbol(name))
                missing << name + QStringLiteral("  (") + QDir(src).relativeFilePath(path) + QLatin1Char(')');
        }
    }
    EXPECT_GT(files, 0);
    EXPECT_TRUE(missing.isEmpty()) << "symbol names without a glyph:\n" << missing.join('\n').toStdString();
}
