#include "tools/caches/DeveloperToolIcons.h"

#include "platform/DesktopEntry.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace sz::caches {

namespace {

QStringList list(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items)
        out << QString::fromUtf8(i);
    return out;
}

// The entry's icon, or nothing when the entry is hidden (it counts as not installed).
QString entryIcon(const QString& file)
{
    const std::optional<DesktopEntry> e = readDesktopEntry(file);
    if (!e || e->hidden())
        return {};
    const QString icon = e->icon();
    return icon.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(icon).toString() : icon;
}

} // namespace

const QList<DeveloperToolEntry>& developerToolTable()
{
    static const QList<DeveloperToolEntry> table = {
        {list({"visual studio code", "vs code", "vscode", "com.microsoft.vscode", "/code/"}), list({"Visual Studio Code"})},
        {list({"cursor"}), list({"Cursor"})},
        {list({"windsurf"}), list({"Windsurf"})},
        {list({"kiro"}), list({"Kiro"})},
        {list({"zed"}), list({"Zed"})},
        {list({"docker"}), list({"Docker"})},
        {list({"xcode", "deriveddata", "devicesupport", "coresimulator"}), list({"Xcode"})},
        {list({"android studio", "androidstudio"}), list({"Android Studio"})},
        {list({"jetbrains", "intellij"}), list({"IntelliJ IDEA", "PyCharm", "WebStorm", "CLion", "Rider", "GoLand"})},
        {list({"unity"}), list({"Unity Hub", "Unity"})},
        {list({"unreal"}), list({"Epic Games Launcher"})},
        {list({"blender"}), list({"Blender"})},
        {list({"godot"}), list({"Godot"})},
        {list({"gamemaker"}), list({"GameMaker"})},
        {list({"homebrew"}), list({"Terminal"})},
        {list({"npm", "pnpm", "yarn", "bun", "deno", "node"}), list({"Terminal"})},
        {list({"pip", "poetry", "uv", "pyinstaller", "python"}), list({"Python Launcher", "Terminal"})},
        {list({"go modules", "go build"}), list({"Terminal"})},
        {list({"cargo", "rust"}), list({"Terminal"})},
        {list({"github cli", " gh", "gh cache"}), list({"GitHub Desktop", "Terminal"})},
        {list({"clang", "clangd", "llvm"}), list({"Xcode", "Terminal"})},
    };
    return table;
}

QStringList desktopEntryIds(const QString& applicationName)
{
    static const QHash<QString, QStringList> ids = {
        {QStringLiteral("Visual Studio Code"), list({"code", "com.visualstudio.code", "code-oss", "visual-studio-code"})},
        {QStringLiteral("Cursor"), list({"cursor", "co.anysphere.cursor"})},
        {QStringLiteral("Windsurf"), list({"windsurf", "com.codeium.windsurf"})},
        {QStringLiteral("Kiro"), list({"kiro"})},
        {QStringLiteral("Zed"), list({"dev.zed.Zed", "zed"})},
        {QStringLiteral("Docker"), list({"docker-desktop"})},
        {QStringLiteral("Android Studio"), list({"android-studio", "jetbrains-studio", "com.google.AndroidStudio"})},
        {QStringLiteral("IntelliJ IDEA"),
            list({"jetbrains-idea", "jetbrains-idea-ce", "intellij-idea-community", "intellij-idea-ultimate",
                "com.jetbrains.IntelliJ-IDEA-Community", "com.jetbrains.IntelliJ-IDEA-Ultimate"})},
        {QStringLiteral("PyCharm"),
            list({"jetbrains-pycharm", "jetbrains-pycharm-ce", "pycharm-community", "pycharm-professional",
                "com.jetbrains.PyCharm-Community", "com.jetbrains.PyCharm-Professional"})},
        {QStringLiteral("WebStorm"), list({"jetbrains-webstorm", "com.jetbrains.WebStorm"})},
        {QStringLiteral("CLion"), list({"jetbrains-clion", "com.jetbrains.CLion"})},
        {QStringLiteral("Rider"), list({"jetbrains-rider", "com.jetbrains.Rider"})},
        {QStringLiteral("GoLand"), list({"jetbrains-goland", "com.jetbrains.GoLand"})},
        {QStringLiteral("Unity Hub"), list({"unityhub", "com.unity.UnityHub"})},
        {QStringLiteral("Unity"), list({"unity-editor"})},
        {QStringLiteral("Blender"), list({"blender", "org.blender.Blender"})},
        {QStringLiteral("Godot"), list({"godot", "godot4", "org.godotengine.Godot"})},
        {QStringLiteral("GameMaker"), list({"gamemaker"})},
        // The desktop's terminal, whichever it is.
        {QStringLiteral("Terminal"),
            list({"org.gnome.Terminal", "org.gnome.Console", "org.kde.konsole", "xfce4-terminal", "org.xfce.terminal", "mate-terminal",
                "lxterminal", "terminator", "debian-xterm", "xterm"})},
        {QStringLiteral("GitHub Desktop"), list({"github-desktop", "io.github.shiftey.Desktop"})},
    };
    return ids.value(applicationName);
}

InstalledApplications::InstalledApplications(QStringList folders) : m_folders(std::move(folders)) {}

QStringList InstalledApplications::sessionFolders()
{
    QStringList out = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QStringList exported{data + QStringLiteral("/flatpak/exports/share/applications"),
        QStringLiteral("/var/lib/flatpak/exports/share/applications"), QStringLiteral("/var/lib/snapd/desktop/applications")};
    for (const QString& f : exported)
        if (!out.contains(f))
            out << f;
    return out;
}

QString InstalledApplications::iconFor(const QString& applicationName) const
{
    if (auto it = m_known.constFind(applicationName); it != m_known.constEnd())
        return *it;
    QString icon;
    for (const QString& id : desktopEntryIds(applicationName)) {
        for (const QString& folder : m_folders) {
            const QString file = folder + QLatin1Char('/') + id + QStringLiteral(".desktop");
            if (!QFileInfo::exists(file))
                continue;
            icon = entryIcon(file);
            break; // the first folder that has the id decides for it
        }
        if (!icon.isEmpty())
            break;
    }
    m_known.insert(applicationName, icon);
    return icon;
}

QString developerToolIcon(const CacheItem& item, const InstalledApplications& installed)
{
    const QString text = (item.name + QLatin1Char(' ') + item.path).toLower();
    for (const DeveloperToolEntry& e : developerToolTable()) {
        const bool selected = std::any_of(e.keywords.begin(), e.keywords.end(), [&](const QString& k) { return text.contains(k); });
        if (!selected)
            continue;
        for (const QString& app : e.applications)
            if (const QString icon = installed.iconFor(app); !icon.isEmpty())
                return icon;
    }
    return {};
}

} // namespace sz::caches
