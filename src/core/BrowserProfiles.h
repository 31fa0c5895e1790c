#pragma once

#include "core/RunningApplications.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sz {
class Locations;
}

namespace sz {

// The browser profiles of this home and which of them a running browser holds now. Both the
// caches cleaner and the privacy cleaner judge a browser's files by this one rule: what lies in a
// profile (or in that profile's cache folder), or holds one, is held exactly while the profile's
// own lock says its browser uses it; a second profile of the same browser stays free.

// The install forms of a Chromium-family browser here: its own folders under the XDG base
// folders, its flatpak folder (~/.var/app/<id>/) and its snap folder (~/snap/<name>/).
struct ChromiumBrowser {
    const char* name;      // the source the privacy cleaner shows
    const char* appName;   // the application's own name, as a running-app notice names it
    const char* folder;    // below the config and cache base folders; nullptr: no form here
    const char* flatpakId; // nullptr: none
    const char* snapName;  // nullptr: none
    // Below the snap folder: the browser's own folder and its cache (nullptr: the config and
    // cache forms below "current/.config" and "common/.cache").
    const char* snapConfig = nullptr;
    const char* snapCache = nullptr;
};
const QList<ChromiumBrowser>& chromiumBrowsers();

// One install form of a Chromium-family browser: its user-data folder (which holds the profiles
// and the one lock of them all) and the folder its caches live in.
struct ChromiumForm {
    QString userData;
    QString cache;
};
QList<ChromiumForm> chromiumForms(const Locations& locations, const ChromiumBrowser& browser);

// One install form of Firefox: the folder that holds profiles.ini, and the folder its profiles'
// caches live in (by the profile's path below the first).
struct FirefoxForm {
    QString profilesRoot;
    QString cacheRoot;
};
QList<FirefoxForm> firefoxForms(const Locations& locations);

// A profile that profiles.ini lists: its folder and its name (the folder's name when it has none).
struct FirefoxProfileEntry {
    QString folder;
    QString name;
};
// The profiles that profiles.ini under `profilesRoot` lists, in file order. A relative path that
// leaves the root is dropped; an absolute one is taken as it is.
QList<FirefoxProfileEntry> firefoxProfileEntries(const QString& profilesRoot);

// One profile of a browser as the browser keeps it.
struct BrowserProfile {
    QString appName;     // "Firefox", "Chromium", "Google Chrome", …
    QString name;        // the profile's own name (Firefox's profiles.ini); empty when it has none
    QString folder;      // a Firefox profile, or a Chromium user-data folder
    QString cacheFolder; // where its caches live apart from it; empty when none
    QString lock;        // Firefox's "lock" link, Chromium's "SingletonLock"
};
// Every profile folder of this home that exists: Firefox's listed ones (and any other folder of
// its profiles root that carries a lock), and the user-data folder of each Chromium-family form.
QList<BrowserProfile> browserProfiles(const Locations& locations);

// What a profile's lock says.
enum class LockState {
    free,  // no lock, or a lock nobody holds
    held,  // a live process of this machine holds it, or another machine does (a shared home)
    stale, // a lock of this machine whose process has ended: left behind by a crash, or written
           // in another process namespace (a flatpak sandbox), so it cannot tell either way
};
struct LockReading {
    LockState state = LockState::free;
    qint64 pid = 0; // the holder on this machine, when known
};
// Firefox: the record lock on ".parentlock", and the "lock" link ("<address>:+<pid>") beside it
// where the record lock cannot be read or the link names another machine; Chromium: the
// "SingletonLock" link ("<host>-<pid>").
LockReading readProfileLock(const QString& lockPath);

// The verdict on the profiles, read once for a scan or a clean-up.
class ProfilesInUse {
public:
    ProfilesInUse() = default;
    // `home`: the user's home folder (a path is matched against running programs below it).
    ProfilesInUse(QList<BrowserProfile> profiles, const QList<RunningApplication>& apps, const QString& home);
    static ProfilesInUse read(const Locations& locations, const QList<RunningApplication>& apps);

    struct Verdict {
        const BrowserProfile* inUse = nullptr; // the profile a running browser holds; none: free
        QList<RunningProcess> processes;       // that browser's processes, where they are known
    };
    // Nothing when `path` neither lies in nor holds a known profile or its cache folder (the
    // running-program rule decides then); otherwise the profile in use there, if any.
    std::optional<Verdict> verdictFor(const QString& path) const;
    const QList<BrowserProfile>& profiles() const { return m_profiles; }

private:
    QList<BrowserProfile> m_profiles;
    QList<bool> m_inUse;
    QList<QList<RunningProcess>> m_processes;
};

// Which running application holds `path`: the profile rule above where it speaks, otherwise the
// running-program rule (runningAppFor), matched on the path below `home` when one is given.
std::optional<RunningAppMatch> holdingApplication(const QString& path, const QString& name, const QList<RunningApplication>& apps,
    const ProfilesInUse& profiles, const QStringList& placeNames = {}, const QString& home = {});

} // namespace sz
