#pragma once

#include "core/BrowserProfiles.h"
#include "platform/SettingsKeys.h"
#include "tools/privacy/PrivacyModel.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sz {
class Defaults;
class Locations;
} // namespace sz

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
    QString removalRoot;                           // the folder removals of this trace stay inside
    TraceAction action = TraceAction::removeFiles; // how the trace's file is cleaned
    // When set, the trace is these entries of its folder and nothing else: they are its
    // children, their bytes its size, and the folder itself is never removed.
    QStringList entries;
    bool keepsOwnPath = false;
    QString profileLock; // the browser's profile lock (see PrivacyItem)
    QString profileName; // the browser profile the trace belongs to (see PrivacyItem)
    // More of the same trace kept elsewhere in the profile (a history's session files): each an
    // entry of its own under the trace, removed whole.
    QStringList companions;
};

// Which families the scan includes; each key read as a Boolean, anything else counting as on.
struct CatalogueSettings {
    bool safari = true;
    bool chromium = true;
    bool firefox = true;
    bool messengers = true;
    static CatalogueSettings read(const Defaults& defaults);
};

// The Firefox profile folders that profiles.ini under `profilesRoot` lists, in file order. A
// relative path that leaves the root is dropped; an absolute one is taken as it is.
QStringList firefoxProfiles(const QString& profilesRoot);

// What a browser keeps of the visited addresses beside its history database, below the profile:
// Firefox's session store and its backups; Chromium's session and tab files and its top sites.
const QStringList& firefoxHistoryCompanions();
const QStringList& chromiumHistoryCompanions();

// The WebKit browsers this machine has (GNOME Web, as Debian or flatpak installs it, or as its
// data shows it was used): the names the WebKit switch of the settings gives. Empty when none is.
QStringList webkitBrowsers(const Locations& locations);

// The catalogue, in scan order: the previews, the user's folders, the WebKit browsers (GNOME Web's
// cache; Safari's places are looked for and not found here), each Chromium-family
// browser (each of its install forms in turn), Firefox (each profile: its cache, its history,
// its cookies, then its website data), the messengers. Every target of a browser profile, its
// caches included, carries that profile's lock. Locations with no form here are looked
// for through the location map and not found, and nothing lies inside a base folder that is not
// used (Locations::insideClosedBaseFolder), the user's chosen folders included. No entry ever
// takes a browser's saved passwords, keys, certificates, bookmarks, settings or extensions.
QList<PrivacyScanTarget> buildCatalogue(const Locations& locations, const CatalogueSettings& settings, const QStringList& selectedFolders);

} // namespace sz::privacy
