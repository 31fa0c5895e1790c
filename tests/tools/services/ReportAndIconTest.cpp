// What a row hands to the community report sheet, and which picture a row shows.
#include "ServicesFixture.h"

#include "core/Localized.h"
#include "tools/services/ServiceIcons.h"
#include "tools/services/ServicesScreenRules.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <set>

using namespace sz;
using namespace sz::services;
using namespace sz::test;

namespace {

// Sets just the fields that the report cases vary; everything else in the model keeps its default
// value.
BackgroundServiceModel item(ServiceType type, const QString& name, const QString& owner, const QString& label, const QString& path)
{
    BackgroundServiceModel m;
    m.type = type;
    m.name = name;
    m.ownerAppName = owner;
    m.label = label;
    m.path = path;
    return m;
}

// Answers icon lookups from two sets in memory, so the result depends neither on the installed
// themes nor on files on disk. Whatever is not in a set does not exist for the code under test.
// Both sets start out empty, so a test fills them before it asks for an icon.
class FakeIcons final : public IconLookup {
public:
    std::set<QString> theme;
    std::set<QString> images;
    bool hasThemeIcon(const QString& name) const override { return theme.count(name) > 0; }
    bool isImageFile(const QString& path) const override { return images.count(path) > 0; }
};

} // namespace

// The service's own name is taken unless it is empty or the unknown-owner text in whatever letter
// case; the owner's name is then tried by the same rule. So "unknown APP" owned by "Dropbox" is
// reported as "Dropbox". An empty path is replaced by the label: the Zoom row has no path and
// sends "us.zoom".
TEST(ServiceReport, EachKindReportsToItsScreensToolWithTheFirstUsableName)
{
    ScopedDefaults sd;
    const auto L = ServiceType::loginItem;
    struct Case {
        ServiceType type;
        const char* name;
        const char* owner;
        const char* label;
        const char* path;
        ZirezuvSuggestionTool tool;
        const char* appName;
        const char* sentPath;
    };
    // The kind decides the tool: the three login kinds go to loginItems, while scheduled and
    // on-demand services both go to scheduledTasks.
    const Case cases[] = {
        {L, "Syncthing", "Unknown App", "syncthing", "/u/syncthing.service", ZirezuvSuggestionTool::loginItems, "Syncthing",
            "/u/syncthing.service"},
        {ServiceType::userLoginItem, "unknown APP", "Dropbox", "dropbox", "/a/dropbox.desktop", ZirezuvSuggestionTool::loginItems,
            "Dropbox", "/a/dropbox.desktop"},
        {ServiceType::applicationLoginItem, "", "Zoom", "us.zoom", "", ZirezuvSuggestionTool::loginItems, "Zoom", "us.zoom"},
        {ServiceType::scheduledTask, "Backup", "Unknown App", "backup", "/u/backup.timer", ZirezuvSuggestionTool::scheduledTasks, "Backup",
            "/u/backup.timer"},
        {ServiceType::onDemand, "Helper", "", "helper", "/u/helper.service", ZirezuvSuggestionTool::scheduledTasks, "Helper",
            "/u/helper.service"},
        // Neither qualifies: the name as it is, else the label.
        {L, "Unknown App", "unknown app", "x.agent", "/p", ZirezuvSuggestionTool::loginItems, "Unknown App", "/p"},
        {L, "", "Unknown App", "x.agent", "", ZirezuvSuggestionTool::loginItems, "x.agent", "x.agent"},
        {L, "", "", "only.label", "", ZirezuvSuggestionTool::loginItems, "only.label", "only.label"},
    };
    for (const Case& c : cases) {
        const ZirezuvReportTarget t = screen::reportTarget(
            item(c.type, QString::fromUtf8(c.name), QString::fromUtf8(c.owner), QString::fromUtf8(c.label), QString::fromUtf8(c.path)));
        SCOPED_TRACE(c.name);
        EXPECT_EQ(t.tool, c.tool);
        EXPECT_EQ(t.appName, QString::fromUtf8(c.appName));
        EXPECT_EQ(t.path, QString::fromUtf8(c.sentPath));
        EXPECT_EQ(t.mode, ZirezuvSuggestionMode::reportIssue);
        // These values are the same for each kind of service. The description is left empty.
        EXPECT_EQ(t.caution, QStringLiteral("caution"));
        EXPECT_TRUE(t.description.isEmpty());
    }
    // Two targets made from one unchanged service must still differ in id; with equal ids the
    // second request could not be told from the first.
    const auto s = item(L, QStringLiteral("A"), QString(), QStringLiteral("a"), QStringLiteral("/a"));
    EXPECT_NE(screen::reportTarget(s).id, screen::reportTarget(s).id); // the same row twice opens the sheet twice
}

TEST(ServiceReport, TheUnknownOwnerTextOfTheCurrentLanguageIsNoName)
{
    ScopedDefaults sd;
    sd->setString(QStringLiteral("appLanguage"), QStringLiteral("pt"));
    // Read while the language is Portuguese. The variable keeps that text after the switch to
    // English below, which is what the second half needs.
    const QString unknown = localized("unknown_app");
    // Guards the test itself: if the Portuguese text were missing and English came back, the next
    // check would pass without showing anything about the language.
    ASSERT_NE(unknown.toLower(), QStringLiteral("unknown app"));
    EXPECT_EQ(screen::reportAppName(item(ServiceType::loginItem, unknown, QStringLiteral("Steam"), QStringLiteral("steam"), {})),
        QStringLiteral("Steam"));
    // Under English the Portuguese text is an ordinary name.
    sd->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    // The name is compared with the unknown-owner text of the language set at the time of the
    // call, so the same service now reports its own name instead of "Steam".
    EXPECT_EQ(screen::reportAppName(item(ServiceType::loginItem, unknown, QStringLiteral("Steam"), QStringLiteral("steam"), {})), unknown);
}

// The service's icon is tried first, as an image file if it is an absolute path and as a theme
// name otherwise. Next come the file type icons in their order, and the gear symbol is the last
// resort.
TEST(ServiceIcons, TheOwnersIconThenTheProgramsFileTypeThenTheGear)
{
    FakeIcons icons;
    // "apps/chat" is in the theme on purpose. Without it, the relative path case would end at the
    // gear even if the path were wrongly looked up as a name.
    icons.theme = {
        QStringLiteral("chat"), QStringLiteral("text-x-script"), QStringLiteral("application-x-executable"), QStringLiteral("apps/chat")};
    icons.images = {QStringLiteral("/opt/notes/notes.png")};
    // Ordered by preference. The fake theme lacks the first name, so a script service has to fall
    // through to "text-x-script".
    const QStringList script{QStringLiteral("application-x-shellscript"), QStringLiteral("text-x-script")};
    const QStringList elf{QStringLiteral("application-x-executable")};
    using K = ServiceIcon::Kind;
    struct Case {
        const char* icon;
        QStringList fileIcons;
        ServiceIcon expected;
    };
    // The cases follow the order of the choice. For "not-in-theme" with the script list, the icon
    // name fails, "application-x-shellscript" fails, and "text-x-script" is found and returned as
    // a theme icon.
    const Case cases[] = {
        {"chat", script, {K::Theme, QStringLiteral("chat")}},
        {"/opt/notes/notes.png", elf, {K::File, QStringLiteral("/opt/notes/notes.png")}},
        // An absolute path that is no readable image is not asked of the theme either.
        {"/opt/notes/missing.png", elf, {K::Theme, QStringLiteral("application-x-executable")}},
        {"not-in-theme", script, {K::Theme, QStringLiteral("text-x-script")}},
        // A relative path is no icon name, whatever the theme holds.
        {"apps/chat", {}, {K::Symbol, QStringLiteral("gearshape.fill")}},
        {"", {}, {K::Symbol, QStringLiteral("gearshape.fill")}},
        {"not-in-theme", {QStringLiteral("application-x-unknown-kind")}, {K::Symbol, QStringLiteral("gearshape.fill")}},
    };
    for (const Case& c : cases) {
        BackgroundServiceModel s;
        s.iconName = QString::fromUtf8(c.icon);
        // With an empty list there is no file type to fall back on, so a failed icon name leads
        // straight to the gear.
        s.fileIconNames = c.fileIcons;
        EXPECT_EQ(chooseServiceIcon(s, icons), c.expected) << c.icon;
    }
}

// The machine's lookup finds the names of the desktop's icon theme, not hicolor's alone: a
// printer's or a notifier's entry shows its icon, not the gear.
TEST(ServiceIcons, TheMachinesThemeHasTheDesktopsCommonNames)
{
    // This test reads the icon themes of the machine it runs on, so it is skipped where the theme
    // expected to hold these names is absent.
    if (!QFileInfo(QStringLiteral("/usr/share/icons/Adwaita/index.theme")).isFile())
        GTEST_SKIP() << "the Adwaita icon theme is not installed";
    for (const char* name : {"printer", "dialog-information"}) {
        BackgroundServiceModel s;
        s.iconName = QString::fromUtf8(name);
        // No file type icons are set here, so a name that the lookup can't find would come back as
        // the gear symbol and fail the comparison.
        EXPECT_EQ(chooseServiceIcon(s, IconLookup::machine()), (ServiceIcon{ServiceIcon::Kind::Theme, s.iconName})) << name;
    }
}

// One existing program is used by both a desktop entry and a unit, and each has a counterpart
// whose program does not exist. This shows that the two ways of discovery treat the file type
// alike.
TEST(ServiceIcons, DiscoveryKeepsTheEntrysIconAndTheTypeOfAProgramThatExists)
{
    ServicesFixture fx;
    const QString chat = fx.program(QStringLiteral("chat"));
    fx.write(fx.userAutostart + QStringLiteral("/chat.desktop"),
        "[Desktop Entry]\nType=Application\nName=Chat\nIcon=chat-client\nExec=" + chat.toUtf8() + " --tray\n");
    fx.write(fx.userAutostart + QStringLiteral("/gone.desktop"), "[Desktop Entry]\nType=Application\nName=Gone\nExec=/nowhere/gone\n");
    fx.write(
        fx.userUnits + QStringLiteral("/sync.service"), "[Service]\nExecStart=" + chat.toUtf8() + "\n[Install]\nWantedBy=default.target\n");
    fx.write(fx.userUnits + QStringLiteral("/lost.service"), "[Service]\nExecStart=/nowhere/lost\n[Install]\nWantedBy=default.target\n");
    // The files are written before the engine is asked to load. Desktop entries come from
    // loadLoginItems and units from scanLaunchFolders, so each label is looked up in its own list.
    const ServicesEngine engine = fx.engine();
    const auto items = engine.loadLoginItems();
    const auto units = engine.scanLaunchFolders();

    const auto* entry = byLabel(items, QStringLiteral("chat"));
    // A label that isn't found gives a null pointer, so the test has to stop here before the
    // pointer is used.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->iconName, QStringLiteral("chat-client"));
    // The fixture's program is a shell script.
    EXPECT_EQ(entry->fileIconNames.value(0), QStringLiteral("application-x-shellscript"));
    ASSERT_NE(byLabel(items, QStringLiteral("gone")), nullptr);
    // A missing program does not drop the entry from the list; it only leaves it without a file
    // type icon, so the icon choice can fall back to the gear.
    EXPECT_TRUE(byLabel(items, QStringLiteral("gone"))->fileIconNames.isEmpty());

    ASSERT_NE(byLabel(units, QStringLiteral("sync")), nullptr);
    EXPECT_EQ(byLabel(units, QStringLiteral("sync"))->fileIconNames.value(0), QStringLiteral("application-x-shellscript"));
    ASSERT_NE(byLabel(units, QStringLiteral("lost")), nullptr);
    EXPECT_TRUE(byLabel(units, QStringLiteral("lost"))->fileIconNames.isEmpty());
}
