#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace sz::privacy {

// What the privacy cleaner may take from a browser profile, and the two traces it cleans by
// editing a file instead of removing it. A profile also holds the user's saved passwords and
// keys, certificates, bookmarks, settings and extensions: none of those is ever offered.

// The website data of a Firefox profile, the entries that exist, in a fixed order: web storage
// (webappsstore.sqlite, storage/ls-archive.sqlite), the per-site folders of storage/ (web sites
// only: an extension's or the browser's own storage stays), form history, site permissions,
// and the caches kept inside the profile. (The session store is history: it goes with the
// history's trace.)
QStringList firefoxWebsiteData(const QString& profile);

// What an entry of that list is, by its place in the profile: nothing for any other path.
enum class WebsiteDataKind { webStorage, sitePermissions, formHistory, caches };
std::optional<WebsiteDataKind> firefoxWebsiteDataKind(const QString& profile, const QString& entry);

// The outcome of editing a browser database.
struct DataEdit {
    bool ok = false;
    QString error;         // why it failed
    int removed = 0;       // records taken out
    qint64 freedBytes = 0; // how much smaller the file (with its journal) became
};

// The visits recorded in a Firefox history database (places.sqlite); nothing when it is not one.
std::optional<int> firefoxVisitCount(const QString& places);
// Deletes the browsing history from places.sqlite, never the file: every visit, the typed
// input, the page metadata, and the places that no bookmark or keyword holds (with their
// annotations and their sites); the bookmarked places stay, without visits. One transaction,
// freed pages overwritten, then compacted. Fails, changing nothing, while the browser holds the
// database (it is never waited for).
DataEdit deleteFirefoxHistory(const QString& places);

// The site-permission entries of a Chromium-family Preferences file: the sites listed under the
// permission kinds of profile.content_settings.exceptions; nothing when the file is no such JSON.
std::optional<int> chromiumSitePermissionCount(const QString& preferences);
// Empties those lists and writes the file again atomically, everything else unchanged.
DataEdit deleteChromiumSitePermissions(const QString& preferences);
// The permission kinds taken, in Chromium's own names.
const QStringList& chromiumPermissionKinds();

} // namespace sz::privacy
