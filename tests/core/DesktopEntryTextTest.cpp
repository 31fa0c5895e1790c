/*
 * Checks how a desktop entry template gets its translated lines, how language codes become locale
 * names and how values are escaped. localized() takes the template as one text and expands each
 * translated key it holds into 14 lines, one per language, while other lines stay. Most expected
 * values are fetched from the same string table as the program's, so a reworded translation does
 * not break the tests. A prefix passed as second argument changes the Name lines.
 */
#include "core/DesktopEntryText.h"

#include "core/Localized.h"
#include "strings/AppLanguage.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

using namespace sz;

TEST(DesktopEntryText, EveryLanguageGetsItsNameGenericNameAndComment)
{
    // Name and GenericName are empty while Comment already has a value, so both filling in and
    // replacing are tried.
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=\nComment=old text\nExec=/opt/x/bin/prog\nGenericName=\n");
    const QStringList lines = desktop_entry::localized(entry).split(QLatin1Char('\n'));
    // Lines of other keys stay, in their place.
    EXPECT_EQ(lines.value(0), QStringLiteral("[Desktop Entry]"));
    EXPECT_EQ(lines.value(1), QStringLiteral("Type=Application"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=/opt/x/bin/prog")));
    // Guards against a line of another key being repeated along with the translated ones.
    EXPECT_EQ(lines.filter(QStringLiteral("Exec")).size(), 1);
    // The English value replaces what the template held.
    EXPECT_TRUE(lines.contains(QStringLiteral("Comment=") + localized(QStringLiteral("desktop_entry_comment"), AppLanguage::English)));
    EXPECT_FALSE(lines.contains(QStringLiteral("Comment=old text")));
    for (const char* key : {"Name", "GenericName", "Comment"}) {
        // The anchor keeps "Name" from matching "GenericName", and the bracket or equals sign
        // after the key accepts the translated lines as well as the plain one.
        const QStringList forKey = lines.filter(QRegularExpression(QStringLiteral("^%1(\\[|=)").arg(QLatin1String(key))));
        EXPECT_EQ(forKey.size(), 14) << key; // English and the 13 others
    }
    EXPECT_TRUE(
        lines.contains(QStringLiteral("GenericName[de]=") + localized(QStringLiteral("desktop_entry_generic_name"), AppLanguage::German)));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("Comment[zh_TW]=") + localized(QStringLiteral("desktop_entry_comment"), AppLanguage::ChineseTraditional)));
    EXPECT_TRUE(lines.contains(QStringLiteral("Comment[zh_CN]=") + localized(QStringLiteral("desktop_entry_comment"), AppLanguage::Chinese)));
    // Each language has a text of its own, not the English one.
    for (const AppLanguage l : language::allCases()) {
        // English would be compared with itself and fail.
        if (l == AppLanguage::English)
            continue;
        EXPECT_NE(localized(QStringLiteral("desktop_entry_comment"), l), localized(QStringLiteral("desktop_entry_comment"), AppLanguage::English))
            << language::code(l).toStdString();
    }
}

TEST(DesktopEntryText, LocalesAndEscapes)
{
    // English has no locale name, since its value goes on the line without brackets.
    EXPECT_EQ(desktop_entry::localeOf(QStringLiteral("en")), QString());
    EXPECT_EQ(desktop_entry::localeOf(QStringLiteral("zh")), QStringLiteral("zh_CN"));
    EXPECT_EQ(desktop_entry::localeOf(QStringLiteral("zh-Hant")), QStringLiteral("zh_TW"));
    EXPECT_EQ(desktop_entry::localeOf(QStringLiteral("pt")), QStringLiteral("pt"));
    // Backslash, line feed, tab and carriage return each become two characters: a backslash and a
    // backslash, n, t or r. Left raw, a line feed would split the value over two lines of the
    // entry.
    EXPECT_EQ(desktop_entry::escaped(QStringLiteral("a\\b\nc\td\re")), QStringLiteral("a\\\\b\\nc\\td\\re"));
    // A semicolon in plain text stays as it is.
    EXPECT_EQ(desktop_entry::escaped(QStringLiteral("Trouvez; gardez")), QStringLiteral("Trouvez; gardez"));
}

// Launchers find the program by its keywords in every language; an install outside /usr is named
// after its prefix, so the menu shows it beside the package's, each told apart.
TEST(DesktopEntryText, KeywordsInEveryLanguageAndAnInstallsNameSaysWhereItLies)
{
    const QString entry = QStringLiteral("[Desktop Entry]\nName=\nKeywords=\n");
    const QStringList package = desktop_entry::localized(entry).split(QLatin1Char('\n'));
    const QStringList keywords = package.filter(QRegularExpression(QStringLiteral("^Keywords(\\[|=)")));
    EXPECT_EQ(keywords.size(), 14);
    for (const QString& line : keywords) {
        EXPECT_TRUE(line.endsWith(QLatin1Char(';'))) << line.toStdString();
        // section() takes everything after the first equals sign. The closing semicolon would add
        // an empty last piece, which SkipEmptyParts drops, so only real keywords count towards the
        // five.
        EXPECT_GE(line.section(QLatin1Char('='), 1).split(QLatin1Char(';'), Qt::SkipEmptyParts).size(), 5) << line.toStdString();
    }
    EXPECT_TRUE(package.contains(QStringLiteral("Name=Sorvana Dazovur")));

    const QStringList installed = desktop_entry::localized(entry, QStringLiteral("/opt/sorvana-dazovur")).split(QLatin1Char('\n'));
    const QStringList names = installed.filter(QRegularExpression(QStringLiteral("^Name(\\[|=)")));
    EXPECT_EQ(names.size(), 14);
    for (const QString& line : names) {
        EXPECT_TRUE(line.contains(QLatin1String("Sorvana Dazovur"))) << line.toStdString();
        EXPECT_TRUE(line.contains(QLatin1String("/opt/sorvana-dazovur"))) << line.toStdString();
    }
    EXPECT_TRUE(installed.contains(QStringLiteral("Name=Sorvana Dazovur (/opt/sorvana-dazovur)")));
    // Compares whole lists, so the order of the languages must agree too.
    EXPECT_EQ(installed.filter(QStringLiteral("Keywords")), keywords) << "only the name differs";
}
