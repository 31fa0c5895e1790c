#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sz {

// Where the user's and the system's data lives. The tools describe places in the desktop's
// classic form ("~/Library/Caches", "~/Library/Application Support/<app>", "~/.Trash",
// "/private/var/log", …); this service is the one map from those forms to the folders that hold
// the same data here (the XDG base directories, the freedesktop Trash, /var/cache and /var/log,
// the flatpak and snap forms of an application's folders). A form with no counterpart here maps
// to nothing: it is looked for and not found, never faked.
//
// The base folders are the virtual part, so a test can put every one of them, the system ones
// included, under a temporary folder. Everything else is derived from them and is the same for
// every implementation. Reads no file except where a function says so; safe from any thread.
class Locations {
public:
    virtual ~Locations() = default;

    // ---- Base folders (absolute, no trailing "/") ----
    virtual QString home() const = 0;
    virtual QString cacheHome() const = 0;      // $XDG_CACHE_HOME or ~/.cache
    virtual QString configHome() const = 0;     // $XDG_CONFIG_HOME or ~/.config
    virtual QString dataHome() const = 0;       // $XDG_DATA_HOME or ~/.local/share
    virtual QString stateHome() const = 0;      // $XDG_STATE_HOME or ~/.local/state
    virtual QString tempDir() const = 0;        // $TMPDIR or /tmp
    virtual QString systemCacheDir() const = 0; // /var/cache
    virtual QString systemLogDir() const = 0;   // /var/log
    // The user's Downloads and Desktop folders (user-dirs.dirs, else ~/Downloads, ~/Desktop).
    virtual QString downloadsDir() const = 0;
    virtual QString desktopDir() const = 0;
    // The user's Documents, Pictures, Videos and Music folders (user-dirs.dirs, else the folder
    // of that name in the home folder). Videos is where the classic "Movies" folder's data lives.
    virtual QString documentsDir() const { return home() + QStringLiteral("/Documents"); }
    virtual QString picturesDir() const { return home() + QStringLiteral("/Pictures"); }
    virtual QString videosDir() const { return home() + QStringLiteral("/Videos"); }
    virtual QString musicDir() const { return home() + QStringLiteral("/Music"); }
    // The user's own folders, which only the tools of the user's files clean in: Documents,
    // Pictures, Downloads, Desktop, Music and Videos, as the getters above place them.
    virtual QStringList userFolders() const
    {
        return {documentsDir(), picturesDir(), downloadsDir(), desktopDir(), musicDir(), videosDir()};
    }
    // The same folders, each as placed and where it really lies (a folder that does not exist
    // yet by its path alone), each once.
    QStringList userFolderForms() const;
    // The user folder that `path` is or lies in, judged on the path as written and on where its
    // folders really lie (the entry's own name kept, so a link is judged where it is); empty when
    // it lies in none. The guarded removal refuses clutter there by this rule, so no tool of
    // clutter lists anything there either.
    QString userFolderHolding(const QString& path) const;
    // A variable of the process environment (PNPM_HOME, CARGO_HOME, …); nothing when unset.
    virtual std::optional<QString> environment(const QString& name) const = 0;
    // The machine-wide application bundles folder ("/Applications"); few machines here have one.
    virtual QString systemApplicationsDir() const { return QStringLiteral("/Applications"); }
    // The machine-wide folder of self-contained application folders ("/opt").
    virtual QString systemOptDir() const { return QStringLiteral("/opt"); }
    // The system's data folders, most important first ($XDG_DATA_DIRS, else /usr/local/share and
    // /usr/share).
    virtual QStringList systemDataDirs() const { return {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")}; }
    // The package manager's lists of the files each installed package owns ("/var/lib/dpkg/info").
    virtual QString packageFileListsDir() const { return QStringLiteral("/var/lib/dpkg/info"); }
    // The machine-wide flatpak installation ("/var/lib/flatpak").
    virtual QString systemFlatpakDir() const { return QStringLiteral("/var/lib/flatpak"); }
    // Where snaps are mounted ("/snap") and where snapd keeps their desktop entries.
    virtual QString snapMountDir() const { return QStringLiteral("/snap"); }
    virtual QString snapDesktopEntriesDir() const { return QStringLiteral("/var/lib/snapd/desktop/applications"); }

    // ---- Derived folders ----
    QString trashDir() const { return dataHome() + QStringLiteral("/Trash"); } // freedesktop home Trash
    QString thumbnailCacheDir() const { return cacheHome() + QStringLiteral("/thumbnails"); }
    QString flatpakAppDir(const QString& appId) const { return home() + QStringLiteral("/.var/app/") + appId; }
    QString snapDir(const QString& snapName) const { return home() + QStringLiteral("/snap/") + snapName; }
    // The folders that hold application bundles, machine-wide first: "/Applications" and
    // "~/Applications" as this map places them.
    QStringList applicationFolders() const { return {systemApplicationsDir(), home() + QStringLiteral("/Applications")}; }
    // The folders whose direct subfolders are self-contained applications that no package
    // manager installed: "/opt", "~/Applications" and "~/.local/opt".
    QStringList applicationFolderRoots() const
    {
        return {systemOptDir(), home() + QStringLiteral("/Applications"), home() + QStringLiteral("/.local/opt")};
    }
    // The user's flatpak installation.
    QString userFlatpakDir() const { return dataHome() + QStringLiteral("/flatpak"); }
    // The folders of desktop entries, the user's first: <data>/applications, each system data
    // folder's, both flatpak installations' exported entries and snapd's.
    QStringList desktopEntryFolders() const;
    // The per-application log folders of the user, as patterns in which `*` stands for one path
    // component (an application's folder): <state>/*/log, <state>/*/logs, <config>/*/logs,
    // <data>/*/logs, and the flatpak applications' own state and config log folders.
    QStringList userLogFolderPatterns() const;

    // ---- The map ----
    // The places here that hold what the classic-form path `classicPath` names. The path is
    // either home-relative ("~/…" or the home folder followed by "/…") or absolute. `*` in a
    // component is kept as it is. Rows, in the order the list gives them:
    //   ~/Library/Caches[/x]               → <cache>[/x]
    //   ~/Library/Logs                     → the per-application log folder patterns
    //   ~/Library/Logs/x                   → <state>/x
    //   ~/Library/Application Support[/x]  → <config>[/x], <data>[/x]
    //   ~/Library/Preferences[/x]          → <config>[/x]
    //   ~/.Trash                           → the freedesktop Trash
    //   ~/Downloads, ~/Desktop             → the user's folders of that kind
    //   ~/Library/… (anything else)        → nothing (no counterpart)
    //   ~/… (dot folders, go/, …)          → the same path (tools keep them alike on both)
    //   /Library/Caches[/x]                → <system cache>[/x]
    //   /Library/Logs[/x], /private/var/log[/x], /var/log[/x] → <system log>[/x]
    //   /private/tmp, /tmp                 → <temp>
    //   /Applications[/x]                  → <system applications>[/x]
    //   /Library/…, /System/…, /private/…  → nothing
    //   any other absolute path            → itself
    QStringList resolve(const QString& classicPath) const;

    // A base folder that is not used. A variable's value is not used where it names "/", the home
    // folder, a folder above it or one that holds a user folder, where every clean-up of caches,
    // logs or the Trash below it would take the user's own files; where it is, holds or lies
    // inside another user's home folder, or belongs to another user (otherUsersFolder), where a
    // clean-up would offer that user's files as this one's; or where it is, holds or lies
    // inside another base folder of the user (the config, data, state or cache folder, set or by
    // default) or ~/.local, where a clean-up of one kind of data would take another kind (a cache
    // folder at ~/.config offers the settings of every application as caches). Its default stands
    // in. A default is not used where a link leads it to such a place itself (a ~/.cache that is a
    // link to the home folder): nothing can stand in for it, its getter still names it (every
    // other program finds it there) and no clean-up lists anything below it.
    struct IgnoredBaseFolder {
        QString variable;       // "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "TMPDIR"
        QString value;          // the folder not used: the value as set, or the default (usedInstead empty)
        QString usedInstead;    // the default now in its place; empty where the default is what is not used
        QString overlaps = {};  // the other base folder (or ~/.local) it is, holds or lies inside; empty: it holds the user's own files
        QString leadsTo = {};   // where the folder really lies, when a link on its way leads elsewhere
        QString otherUser = {}; // the other user's folder it is, holds or lies inside; empty: none
        bool operator==(const IgnoredBaseFolder&) const = default;
    };
    virtual QList<IgnoredBaseFolder> ignoredBaseFolders() const { return {}; }
    // The base folders below which no clean-up lists anything: the defaults not used, which
    // nothing stands in for (as their getters name them).
    QStringList closedBaseFolders() const;
    // Whether `path` is or lies below one of the closed base folders, as written.
    bool insideClosedBaseFolder(const QString& path) const;

    // The system locations the user's rights never clean (the system log root and the system
    // cache root, as this map places them), for the deletion-safety rules.
    QStringList systemRoots() const { return {systemLogDir(), systemCacheDir()}; }
};

// Whether a base folder would hold the user's own files: it is "/", the home folder or a folder
// above it, or a user folder or a folder above one. Judged on the paths as given and on where
// they really lie (a link to the home counts as the home).
bool holdsUserFiles(const QString& folder, const QString& home, const QStringList& userFolders);

// The home folders of the machine's other people, from the account records: root's and the
// ordinary accounts' (UID_MIN to UID_MAX of login.defs), this user's left out, and so is any that
// is "/" or holds this user's home `home` (such a folder holds every account alike).
QStringList otherUsersHomes(const QString& home);
// The folder of another user that `folder` is, holds or lies inside: one of `otherHomes`, or the
// folder itself where it belongs to another user (not root, whose folders are the machine's shared
// places such as /var/tmp); empty when none. Judged on the paths as given and where they really lie.
QString otherUsersFolder(const QString& folder, const QStringList& otherHomes);

// The current user's locations, from the process environment and the home folder.
class XdgLocations final : public Locations {
public:
    // Reads the environment once. `homeOverride` replaces the home folder (Defaults::homeDirectory()),
    // `otherHomes` the other users' homes of the account records (otherUsersHomes()).
    // A base folder variable that is not an absolute path is ignored (the base directory rules),
    // and so is one that is not used (IgnoredBaseFolder); its default stands in for it.
    explicit XdgLocations(const QString& homeOverride = {}, const std::optional<QStringList>& otherHomes = std::nullopt);

    QString home() const override { return m_home; }
    QString cacheHome() const override { return m_cache; }
    QString configHome() const override { return m_config; }
    QString dataHome() const override { return m_data; }
    QString stateHome() const override { return m_state; }
    QString tempDir() const override { return m_temp; }
    QString systemCacheDir() const override { return QStringLiteral("/var/cache"); }
    QString systemLogDir() const override { return QStringLiteral("/var/log"); }
    QString downloadsDir() const override;
    QString desktopDir() const override;
    QString documentsDir() const override;
    QString picturesDir() const override;
    QString videosDir() const override;
    QString musicDir() const override;
    QStringList userFolders() const override;
    QList<IgnoredBaseFolder> ignoredBaseFolders() const override { return m_ignored; }
    std::optional<QString> environment(const QString& name) const override;
    QStringList systemDataDirs() const override;

    static Locations& shared();
    static void setShared(Locations* locations); // nullptr restores the current user's

private:
    QString userDir(const char* key, const QString& fallbackName) const;
    QString m_home, m_cache, m_config, m_data, m_state, m_temp;
    QList<IgnoredBaseFolder> m_ignored;
};

// The process-wide instance (the current user's, or one a test installed).
inline Locations& locations() { return XdgLocations::shared(); }

} // namespace sz
