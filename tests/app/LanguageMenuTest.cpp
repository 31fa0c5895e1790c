/*
 * Checks a language menu built on a scratch defaults store: its rows, its check mark and the two
 * ways of choosing a language. The stored "appLanguage" string links them: a choice writes it, and
 * the rows are marked from what the store holds when they are read. A test may therefore write the
 * key directly and see the mark move without calling the menu.
 */
#include "app/LanguageMenu.h"

#include "platform/NotificationCenter.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace sz;

namespace {
// Gathers the codes of all checked rows instead of stopping at the first, so comparing with a
// one-element list also fails when two rows are checked.
QStringList checkedCodes(const LanguageMenu& m)
{
    QStringList out;
    for (const QVariant& e : m.entries())
        if (e.toMap().value(QStringLiteral("checked")).toBool())
            out << e.toMap().value(QStringLiteral("code")).toString();
    return out;
}
} // namespace

TEST(LanguageMenu, FourteenEntriesInMenuOrderWithOneCheckMark)
{
    sz::test::ScopedDefaults d;
    LanguageMenu menu(*d);
    const QVariantList entries = menu.entries();
    // This stops the test on a wrong size, because first(), at(7) and last() below need the rows
    // to exist.
    ASSERT_EQ(entries.size(), 14);
    EXPECT_EQ(entries.first().toMap().value(QStringLiteral("name")).toString(), QStringLiteral("English"));
    EXPECT_EQ(entries.at(7).toMap().value(QStringLiteral("code")).toString(), QStringLiteral("zh-Hant"));
    EXPECT_EQ(entries.last().toMap().value(QStringLiteral("name")).toString(), QStringLiteral("हिन्दी"));
    EXPECT_TRUE(checkedCodes(menu).isEmpty()); // absent: no row checked

    d->setString(QStringLiteral("appLanguage"), QStringLiteral("zh-Hant"));
    EXPECT_EQ(checkedCodes(menu), QStringList{QStringLiteral("zh-Hant")});
    // A stored code that matches no row is treated like an absent one: nothing is checked, and
    // English is not marked in its place.
    d->setString(QStringLiteral("appLanguage"), QStringLiteral("klingon"));
    EXPECT_TRUE(checkedCodes(menu).isEmpty());
}

TEST(LanguageMenu, TheSceneMenuOnlyWritesTheStatusMenuAlsoAnnounces)
{
    sz::test::ScopedDefaults d;
    LanguageMenu menu(*d);
    int announced = 0;
    ObserverHandle h(NotificationCenter::defaultCenter(),
        NotificationCenter::defaultCenter().addObserver(NoticeName::appLanguageDidChange, [&](const auto&) { ++announced; }));
    menu.selectLanguage(QStringLiteral("de"));
    EXPECT_EQ(d->getString(QStringLiteral("appLanguage")), QStringLiteral("de"));
    // Still zero after a plain selection, so the single notice counted below comes from
    // selectLanguageAndAnnounce alone.
    EXPECT_EQ(announced, 0);
    menu.selectLanguageAndAnnounce(QStringLiteral("ja"));
    EXPECT_EQ(d->getString(QStringLiteral("appLanguage")), QStringLiteral("ja"));
    EXPECT_EQ(announced, 1);
}

TEST(LanguageMenu, TheChoiceIsOneCurrentCodeOverAListThatNeverChanges)
{
    sz::test::ScopedDefaults d;
    LanguageMenu menu(*d);
    const QVariantList before = menu.languages();
    ASSERT_EQ(before.size(), 14);
    EXPECT_EQ(menu.currentCode(), QString());

    int changes = 0;
    // Connected after the first reads, so the count covers just the selection: one choice, one
    // signal.
    QObject::connect(&menu, &LanguageMenu::entriesChanged, [&] { ++changes; });
    menu.selectLanguage(QStringLiteral("pt"));
    EXPECT_EQ(menu.currentCode(), QStringLiteral("pt"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(menu.languages(), before); // the menu's items stay while the choice changes
    EXPECT_EQ(checkedCodes(menu), QStringList{QStringLiteral("pt")});

    // Each name is drawn in a face that shapes its script.
    EXPECT_EQ(before.first().toMap().value(QStringLiteral("fontFamily")).toString(), QStringLiteral("Noto Sans"));
    EXPECT_EQ(before.last().toMap().value(QStringLiteral("fontFamily")).toString(), QStringLiteral("Noto Sans Devanagari"));
}
