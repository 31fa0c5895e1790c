#pragma once

#include "tools/privacy/PrivacyModel.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sz {
class Defaults;
class Locations;
}

namespace sz::privacy {

// One location the scan looks at.
struct PrivacyScanTarget {
    QString source;
    QString path;
    PrivacyItemCategory category = PrivacyItemCategory::tracker;
    bool isSafe = false;
    QString detail;    // localized when the catalogue was built
    QString detailKey; // its key, so the list words it in the language shown
    ScanDepth minimumDepth = ScanDepth::safe;
    bool isSelected = true; // also: an unreadable target with true is skipped
    bool isUserFolder = false;
    QString removalRoot; // the folder removals of this trace stay inside
    TraceAction action = TraceAction::removeFiles; // how the trace's file is cleaned
    // When set, the trace is these entries of its folder and nothing else: they are its
    // children, their bytes its size, and the folder itself is never removed.
    QStringList entries;
    bool keepsOwnPath = false;
    QString profileLock; // the browser's profile lock (see PrivacyItem)
};

// Which families the scan includes; each key read as a Boolean, anything else counting as on.
struct CatalogueSettings {
    bool safari = true;
    bool chromium = true;
    bool firefox = true;
    bool messengers = true;
    static CatalogueSettings read(const Defaults& defaults);
};

inline constexpr const char* kIncludeSafariKey = "privacyIncludeSafari";
inline constexpr const char* kIncludeChromiumKey = "privacyIncludeChromium";
inline constexpr const char* kIncludeFirefoxKey = "privacyIncludeFirefox";
inline constexpr const char* kIncludeMessengersKey = "privacyIncludeMessengers";

// The install forms of an application here: its own folders under the XDG base folders, its
// flatpak folder (~/.var/app/<id>/) and its snap folder (~/snap/<name>/).
struct ChromiumBrowser {
    const char* name;          // the source shown
    const char* folder;        // below the config and cache base folders; nullptr: no form here
    const char* flatpakId;     // nullptr: none
    const char* snapName;      // nullptr: none
    // Below the snap folder: the browser's own folder and its cache (nullptr: the config and
    // cache forms below "current/.config" and "common/.cache").
    const char* snapConfig = nullptr;
    const char* snapCache = nullptr;
};
const QList<ChromiumBrowser>& chromiumBrowsers();

// The Firefox profile folders that profiles.ini under `profilesRoot` lists, in file order. A
// relative path that leaves the root is dropped; an absolute one is taken as it is.
QStringList firefoxProfiles(const QString& profilesRoot);

// The WebKit browsers this machine has (GNOME Web, as Debian or flatpak installs it, or as its
// data shows it was used): the names the WebKit switch of the settings gives. Empty when none is.
QStringList webkitBrowsers(const Locations& locations);

// The catalogue, in scan order: the previews, the user's folders, the WebKit browsers (GNOME Web's
// cache; Safari's places are looked for and not found here), each Chromium-family
// browser (each of its install forms in turn), Firefox (each profile: its cache, its history,
// its cookies, then its website data), the messengers. Locations with no form here are looked
// for through the location map and not found. No entry ever takes a browser's saved passwords,
// keys, certificates, bookmarks, settings or extensions.
QList<PrivacyScanTarget> buildCatalogue(const Locations& locations, const CatalogueSettings& settings,
    const QStringList& selectedFolders);

} // namespace sz::privacy
