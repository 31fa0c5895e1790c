// Which desktop entry's icon stands for a running program, over fixture
// "applications" folders and a fixture search path.
#include "platform/ProcessIcons.h"
#include "support/TreeBuilder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUrl>

using namespace sz;
using namespace sz::test;

namespace {

QByteArray iconEntry(const QByteArray& exec, const QByteArray& icon, const QByteArray& extra = {})
{
    return "[Desktop Entry]\nType=Application\nName=X\nExec=" + exec + "\nIcon=" + icon + "\n" + extra;
}

void executableAt(const QString& path)
{
    writeFile(path, "#!/bin/true\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class ProcessIconsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString r = root.path();
        user = r + QStringLiteral("/home/share/applications");
        system = r + QStringLiteral("/usr/share/applications");
        bin = r + QStringLiteral("/usr/bin");
        executableAt(r + QStringLiteral("/opt/editor/editor-bin"));
        makeLink(r + QStringLiteral("/opt/editor/editor-bin"), bin + QStringLiteral("/editor"));
        executableAt(bin + QStringLiteral("/mailer"));
        executableAt(r + QStringLiteral("/opt/long/averyverylongprogramname"));
        writeFile(r + QStringLiteral("/icons/own.png"), "png");

        // Exec through a link on the search path; the process runs the link's target.
        writeFile(system + QStringLiteral("/editor.desktop"), iconEntry("editor %F", "accessories-text-editor"));
        // An absolute Exec, quoted, after env and its settings.
        writeFile(system + QStringLiteral("/mailer.desktop"),
            iconEntry("env LANG=C GDK_BACKEND=x11 \"" + bin.toUtf8() + "/mailer\" --new", "mail-client.png"));
        // A program that is not installed: its name still names it.
        writeFile(system + QStringLiteral("/viewer.desktop"), iconEntry("viewer %u", "image-viewer"));
        // Launchers and shells never stand for what they start.
        writeFile(system + QStringLiteral("/script.desktop"), iconEntry("sh -c \"viewer --daemon\"", "wrong-shell"));
        writeFile(system + QStringLiteral("/py.desktop"), iconEntry("python3.11 /usr/share/tool/tool.py", "wrong-python"));
        writeFile(system + QStringLiteral("/flat.desktop"), iconEntry("flatpak run org.example.Player", "wrong-flatpak"));
        // A hidden entry, another type, and an icon file that does not exist: left out.
        writeFile(system + QStringLiteral("/hidden.desktop"), iconEntry("player", "wrong-hidden", "Hidden=true\n"));
        writeFile(system + QStringLiteral("/link.desktop"), "[Desktop Entry]\nType=Link\nExec=player\nIcon=wrong-link\n");
        writeFile(system + QStringLiteral("/gone.desktop"), iconEntry("player", root.path().toUtf8() + "/icons/missing.png"));
        // An icon given as a file.
        writeFile(system + QStringLiteral("/own.desktop"), iconEntry("ownapp", root.path().toUtf8() + "/icons/own.png"));
        // Two entries for one program: the one shown in menus wins over the NoDisplay one,
        // whatever their ids.
        writeFile(
            system + QStringLiteral("/a-term-helper.desktop"), iconEntry("terminal-app --helper", "wrong-nodisplay", "NoDisplay=true\n"));
        writeFile(system + QStringLiteral("/z-term.desktop"), iconEntry("terminal-app", "utilities-terminal"));
        // The user's entry of the same id hides the system's; in a sub-folder the id has a dash.
        writeFile(system + QStringLiteral("/viewer2.desktop"), iconEntry("viewer2", "wrong-system"));
        writeFile(user + QStringLiteral("/viewer2.desktop"), iconEntry("viewer2", "user-viewer"));
        writeFile(user + QStringLiteral("/vendor/tool.desktop"), iconEntry("vendortool", "vendor-tool"));
        writeFile(system + QStringLiteral("/vendor-tool.desktop"), iconEntry("vendortool", "wrong-vendor"));
        // Debian's Firefox ESR: its program under /usr/lib, its icon the theme's "firefox-esr".
        executableAt(r + QStringLiteral("/usr/lib/firefox-esr/firefox-esr"));
        writeFile(system + QStringLiteral("/firefox-esr.desktop"),
            iconEntry(r.toUtf8() + "/usr/lib/firefox-esr/firefox-esr %u", "firefox-esr", "StartupWMClass=Firefox-esr\n"));
        // A program name longer than the kernel's command name.
        writeFile(
            system + QStringLiteral("/long.desktop"), iconEntry(root.path().toUtf8() + "/opt/long/averyverylongprogramname", "long-icon"));
    }

    QTemporaryDir root;
    QString user, system, bin;
};

TEST_F(ProcessIconsTest, TheEntryWhoseExecStartsTheProcessGivesItsIcon)
{
    ProcessIconIndex index({user, system}, {bin});
    const QString r = root.path();
    const QString ownIcon = QUrl::fromLocalFile(r + QStringLiteral("/icons/own.png")).toString();
    struct Case {
        const char* what;
        QString executable;
        QString comm;
        QString icon;
    };
    const Case cases[] = {
        {"the link's target on the search path", r + QStringLiteral("/opt/editor/editor-bin"), QStringLiteral("editor-bin"),
            QStringLiteral("accessories-text-editor")},
        {"an absolute Exec after env, the extension dropped", bin + QStringLiteral("/mailer"), QStringLiteral("mailer"),
            QStringLiteral("mail-client")},
        {"a replaced program file", bin + QStringLiteral("/mailer (deleted)"), QStringLiteral("mailer"), QStringLiteral("mail-client")},
        {"the same file name elsewhere", QStringLiteral("/usr/lib/viewer/viewer"), QStringLiteral("viewer"), QStringLiteral("image-viewer")},
        {"a script under its interpreter, by its command name", QStringLiteral("/usr/bin/python3.11"), QStringLiteral("viewer"),
            QStringLiteral("image-viewer")},
        {"an unreadable executable, by its command name", QString(), QStringLiteral("viewer"), QStringLiteral("image-viewer")},
        {"the shell itself", QStringLiteral("/usr/bin/sh"), QStringLiteral("sh"), QString()},
        {"the interpreter itself", QStringLiteral("/usr/bin/python3.11"), QStringLiteral("python3.11"), QString()},
        {"flatpak itself", QStringLiteral("/usr/bin/flatpak"), QStringLiteral("flatpak"), QString()},
        {"only hidden, other-type and broken-icon entries", QStringLiteral("/usr/bin/player"), QStringLiteral("player"), QString()},
        {"an icon file", QStringLiteral("/usr/bin/ownapp"), QStringLiteral("ownapp"), ownIcon},
        {"shown over NoDisplay", QStringLiteral("/usr/bin/terminal-app"), QStringLiteral("terminal-app"),
            QStringLiteral("utilities-terminal")},
        {"the user's entry over the system's", QStringLiteral("/usr/bin/viewer2"), QStringLiteral("viewer2"), QStringLiteral("user-viewer")},
        {"a sub-folder's id", QStringLiteral("/usr/bin/vendortool"), QStringLiteral("vendortool"), QStringLiteral("vendor-tool")},
        {"Firefox ESR, by its program under /usr/lib", r + QStringLiteral("/usr/lib/firefox-esr/firefox-esr"),
            QStringLiteral("firefox-esr"), QStringLiteral("firefox-esr")},
        {"a command name cut at 15 characters", QString(), QStringLiteral("averyverylongpr"), QStringLiteral("long-icon")},
        {"a shorter prefix is another program", QString(), QStringLiteral("averyvery"), QString()},
        {"a name only contained in an Exec", QStringLiteral("/usr/bin/edit"), QStringLiteral("edit"), QString()},
        {"nothing known", QString(), QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(index.iconFor(c.executable, c.comm), c.icon) << c.what;
}
