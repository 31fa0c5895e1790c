/*
 * Feeds desktop entry text and small folder trees to the entry parser, the Exec splitter, the
 * program search and the folder listing, and compares the answers with literal values. The parsing
 * tests work on strings with a made-up path, so the entry itself is not on disk; the search and
 * listing tests build real files in a temporary folder through one shared fixture writer. GNOME is
 * the current desktop wherever a test asks whether an entry applies.
 */
#include "platform/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sz;

namespace {

// Makes the parent folders, writes the bytes and sets the mode once the file is closed. The ASSERT
// leaves only this helper: the calling test is marked as failed but runs on. The default mode has
// no execute bit, which the program search test builds on.
void writeEntryFixture(const QString& path, const QByteArray& text, QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner)
{
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(text);
    f.close();
    f.setPermissions(mode);
}

} // namespace

// One table of entries, each read once, and everything the tools ask of it.
TEST(DesktopEntry, ReadsWhatTheToolsAskOfAnEntry)
{
    QTemporaryDir tmp;
    const QString iconFile = tmp.path() + QStringLiteral("/icon.png");
    writeEntryFixture(iconFile, "png");
    struct Case {
        QByteArray text;
        QStringList exec; // the arguments of Exec
        QString program;  // the program it starts
        QString nameDe;   // Name for de_DE.UTF-8
        QString nameFr;   // Name for fr_FR
        bool hidden;
        bool onGnome; // shown on GNOME
        QString icon;
    };
    // The third Exec is escaped twice: its text holds two backslashes before each inner quote, the
    // value's own escaping takes one away and the quoting the other, which leaves --title=100%
    // "done". The second row skips env and its assignments to reach player. In the fourth,
    // Hidden=True with a capital does not count as true, while gnome matches GNOME. In the fifth,
    // neither the action's Name[de] nor the Hidden of a repeated group counts.
    const Case cases[] = {
        {"[Desktop Entry]\nType=Application\nName=Editor\nName[de]=Bearbeiter\nExec=\"/opt/My Editor/run\" --new %U\nIcon=editor.svg\n",
            {"/opt/My Editor/run", "--new"}, "/opt/My Editor/run", "Bearbeiter", "Editor", false, true, "editor"},
        {"# a comment\n[Desktop Entry]\nName = Player\nName[de_DE] = Spieler (DE)\nName[de]=Spieler\nExec = env LANG=C GDK_BACKEND=x11 player %f\n"
         "Hidden = true\nIcon="
                + iconFile.toUtf8() + "\n",
            {"env", "LANG=C", "GDK_BACKEND=x11", "player"}, "player", "Spieler (DE)", "Player", true, true, iconFile},
        {"[Desktop Entry]\nName=Panel\\sApplet\nName[de@euro]=Euro\nExec=applet \"--title=100%% \\\\\"done\\\\\"\" %i\nOnlyShowIn=KDE;XFCE;\n"
         "Icon=sub/dir/icon\n",
            {"applet", "--title=100% \"done\""}, "applet", "Panel Applet", "Panel Applet", false, false, QString()},
        {"[Desktop Entry]\nName=Tray\nExec=tray\nOnlyShowIn=KDE;gnome;\nNotShowIn=XFCE;\nHidden=True\nIcon=/missing/icon.png\n", {"tray"},
            "tray", "Tray", "Tray", false, true, QString()},
        {"[Desktop Entry]\nName=Mail\nExec=mail\nNotShowIn=GNOME;\n[Desktop Action compose]\nName[de]=Neu\nExec=mail --compose\n"
         "[Desktop Entry]\nHidden=true\n",
            {"mail"}, "mail", "Mail", "Mail", false, false, QString()},
    };
    for (const Case& c : cases) {
        const auto e = parseDesktopEntry(QString::fromUtf8(c.text), QStringLiteral("/x/a.desktop"));
        ASSERT_TRUE(e) << c.text.constData();
        EXPECT_EQ(e->id, QStringLiteral("a"));
        EXPECT_EQ(splitDesktopExec(e->value(QStringLiteral("Exec"))), c.exec) << c.text.constData();
        EXPECT_EQ(desktopExecProgram(e->value(QStringLiteral("Exec"))), c.program) << c.text.constData();
        EXPECT_EQ(e->localizedString(QStringLiteral("Name"), QStringLiteral("de_DE.UTF-8")), c.nameDe) << c.text.constData();
        EXPECT_EQ(e->localizedString(QStringLiteral("Name"), QStringLiteral("fr_FR")), c.nameFr) << c.text.constData();
        EXPECT_EQ(e->hidden(), c.hidden) << c.text.constData();
        EXPECT_EQ(e->shownIn({QStringLiteral("GNOME")}), c.onGnome) << c.text.constData();
        EXPECT_EQ(e->icon(), c.icon) << c.text.constData();
    }
    // The modifier is matched before the language alone; the encoding never.
    const auto e = parseDesktopEntry(QStringLiteral("[Desktop Entry]\nName=N\nName[sr]=Cyr\nName[sr@latin]=Lat\nName[sr_RS]=RS\n"), {});
    ASSERT_TRUE(e);
    // There is no Name[sr_RS@latin], so language with country comes next and gives RS before
    // sr@latin is tried.
    EXPECT_EQ(e->localizedString(QStringLiteral("Name"), QStringLiteral("sr_RS.UTF-8@latin")), QStringLiteral("RS"));
    // Without an sr_ME spelling the modifier decides: sr@latin is taken before plain sr.
    EXPECT_EQ(e->localizedString(QStringLiteral("Name"), QStringLiteral("sr_ME@latin")), QStringLiteral("Lat"));
    EXPECT_EQ(e->localizedString(QStringLiteral("Name"), QStringLiteral("sr_ME")), QStringLiteral("Cyr"));
    EXPECT_EQ(e->localizedString(QStringLiteral("Name"), QStringLiteral("C")), QStringLiteral("N"));
    // The escaped semicolon stays inside the first item, and the empty item at the end is dropped.
    EXPECT_EQ(parseDesktopEntry(QStringLiteral("[Desktop Entry]\nKeywords=a\\;b;c;;\n"), {})->list(QStringLiteral("Keywords")),
        (QStringList{QStringLiteral("a;b"), QStringLiteral("c")}));
}

TEST(DesktopEntry, ExecValuesLoseFieldCodesAndKeepQuotedWords)
{
    struct Case {
        const char* exec;
        QStringList words;
    };
    // A field code that stands alone takes its word with it, as %U does, while one inside a word
    // leaves the rest: --file=%f becomes --file=. An empty Exec gives no words, not one empty
    // word.
    const Case cases[] = {
        {"/usr/bin/app %U", {"/usr/bin/app"}},
        {"app --file=%f --literal=100%%", {"app", "--file=", "--literal=100%"}},
        {"\"/opt/My App/run\" \"arg with \\\"quote\\\" and \\$HOME\"", {"/opt/My App/run", "arg with \"quote\" and $HOME"}},
        {"tool\\sname -x", {"tool", "name", "-x"}},             // an escaped blank still separates
        {"\"/opt/100%% sure/run\" %u", {"/opt/100% sure/run"}}, // a percent sign is written twice in quotes too
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitDesktopExec(QString::fromUtf8(c.exec)), c.words) << c.exec;
}

TEST(DesktopEntry, AnAutostartEntryIsInEffectUnlessHiddenSwitchedOffOrForAnotherDesktop)
{
    struct Case {
        const char* text;
        bool tryExecFound;
        bool inEffect;
    };
    // Hidden=true in a foreign group, as in the last row, has no effect.
    const Case cases[] = {
        {"[Desktop Entry]\nExec=a\n", true, true},
        {"[Desktop Entry]\nExec=a\nHidden=true\n", true, false},
        {"[Desktop Entry]\nExec=a\nX-GNOME-Autostart-enabled=false\n", true, false},
        {"[Desktop Entry]\nExec=a\nOnlyShowIn=KDE;XFCE;\n", true, false},
        {"[Desktop Entry]\nExec=a\nOnlyShowIn=KDE;gnome;\n", true, true},
        {"[Desktop Entry]\nExec=a\nNotShowIn=GNOME;\n", true, false},
        {"[Desktop Entry]\nExec=a\nTryExec=missing\n", false, false},
        {"[Other Group]\nHidden=true\n[Desktop Entry]\nExec=a\n", true, true},
    };
    for (const Case& c : cases) {
        const auto e = parseDesktopEntry(QString::fromUtf8(c.text), QStringLiteral("/x/a.desktop"));
        ASSERT_TRUE(e) << c.text;
        EXPECT_EQ(e->inEffect({QStringLiteral("GNOME")}, c.tryExecFound ? QStringLiteral("/bin/a") : QString()), c.inEffect) << c.text;
    }
    // A key with no group header before it makes no entry, so the parse gives nothing.
    EXPECT_FALSE(parseDesktopEntry(QStringLiteral("Exec=a\n"), QStringLiteral("/x/a.desktop")));
}

TEST(DesktopEntry, AProgramIsFoundWhereThisUserMayRunIt)
{
    QTemporaryDir tmp;
    const QString first = tmp.path() + QStringLiteral("/first"), second = tmp.path() + QStringLiteral("/second");
    const auto exec = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    writeEntryFixture(first + QStringLiteral("/tool"), "not executable");
    // This makes first/dir a folder, which carries execute bits of its own; a search that looked
    // at the permission alone would return it for dir.
    writeEntryFixture(first + QStringLiteral("/dir/x"), "");
    writeEntryFixture(second + QStringLiteral("/tool"), "#!/bin/sh\n", exec);
    writeEntryFixture(second + QStringLiteral("/dir/x"), "", exec);
    const QStringList path{first, second};
    // first/tool comes earlier in the path but is not executable, so the search goes on to second.
    EXPECT_EQ(findDesktopProgram(QStringLiteral("tool"), path), second + QStringLiteral("/tool"));
    EXPECT_EQ(findDesktopProgram(QStringLiteral("dir"), path), QString()); // a folder is no program
    EXPECT_EQ(findDesktopProgram(QStringLiteral("missing"), path), QString());
    EXPECT_EQ(findDesktopProgram(QStringLiteral("dir/x"), path), QString()); // a relative path is looked up nowhere
    // An absolute name is tidied as text and the search path is not consulted; the expected value
    // is the same whether or not that program is installed.
    EXPECT_EQ(findDesktopProgram(QStringLiteral("/usr//bin/../bin/app"), path), QStringLiteral("/usr/bin/app"));
    EXPECT_EQ(findDesktopProgram(QString(), path), QString());
}

TEST(DesktopEntry, FilesAreListedByIdAndAnEarlierFolderHidesTheSameId)
{
    QTemporaryDir tmp;
    const QString user = tmp.path() + QStringLiteral("/user"), sys = tmp.path() + QStringLiteral("/sys");
    writeEntryFixture(user + QStringLiteral("/b.desktop"), "[Desktop Entry]\n");
    writeEntryFixture(sys + QStringLiteral("/b.desktop"), "[Desktop Entry]\n");
    writeEntryFixture(sys + QStringLiteral("/kde/konsole.desktop"), "[Desktop Entry]\n");
    writeEntryFixture(sys + QStringLiteral("/a.desktop"), "[Desktop Entry]\n");
    writeEntryFixture(sys + QStringLiteral("/notes.txt"), "");
    const QList<DesktopEntryFile> files = desktopEntryFiles({user, sys});
    // Five files give three entries: the second b.desktop is hidden by the user's and notes.txt is
    // no entry. The list is indexed below, so a wrong size ends the test.
    ASSERT_EQ(files.size(), 3);
    // Folders come in the order given and ids are sorted within a folder, so the user's b stands
    // before the system's a.
    EXPECT_EQ(files[0].id, QStringLiteral("b"));
    EXPECT_EQ(files[0].path, user + QStringLiteral("/b.desktop"));
    EXPECT_EQ(files[0].folder, 0);
    EXPECT_EQ(files[1].id, QStringLiteral("a"));
    EXPECT_EQ(files[2].id, QStringLiteral("kde-konsole"));
    EXPECT_EQ(files[2].folder, 1);
}
