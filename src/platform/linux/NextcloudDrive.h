#pragma once

// The Nextcloud desktop client's virtual files (and ownCloud's client, which keeps the same
// layout under its own names) as a CloudDrive.
//
// What the client keeps, as its Debian 3.7 build writes it:
// - "<config home>/Nextcloud/nextcloud.cfg", an INI file: under [Accounts], "<n>\url",
//   "<n>\dav_user" (and the login under "webflow_user", "http_user"), and per synced folder
//   "<n>\<group>\<alias>\localPath", "…\targetPath", "…\journalPath", "…\paused" and
//   "…\virtualFilesMode" ("off", "suffix", "wincfapi", "xattr"; older files say
//   "usePlaceholders=true" for "suffix"), where <group> is "Folders", "Multifolders" or
//   "FoldersWithPlaceholders".
// - In each folder its sync journal, a SQLite file ".sync_<12 hex>.db" (older ones "._sync_…"),
//   held open by the running client in WAL mode with an exclusive lock. Its "metadata" table
//   has one row per item synced: "path" (below the folder), "inode", "modtime" (seconds),
//   "type" (0 file, 1 link, 2 folder, 4 online-only placeholder, 5 placeholder being
//   downloaded), "md5" (the server's ETag) and "filesize"; "flags" holds the pin states
//   ("path", "pinState": 1 always local, 2 online only, 3 unspecified; none or 0 inherits);
//   "uploadinfo" the uploads in progress.
// - An online-only file is a placeholder "<name>.nextcloud" (one space); the journal lists it
//   under that name with type 4.
// - "$XDG_RUNTIME_DIR/Nextcloud/socket": the line protocol of the file-manager integrations.
//   The client greets each connection with "REGISTER_PATH:<folder>" for every folder it syncs;
//   "MAKE_ONLINE_ONLY:<path>[\x1e<path>…]" marks files online-only and starts a sync that
//   replaces each by its placeholder. It sends no answer to that request.

#include "platform/CloudDrive.h"

#include <QByteArray>
#include <QHash>

#include <chrono>

namespace sz {

class Locations;

// One client that keeps this layout.
struct SyncClientKind {
    QString name;              // "Nextcloud": the client's own name, its configuration and socket folder
    QString configFile;        // "nextcloud.cfg", in <config home>/<name>/
    QString placeholderSuffix; // ".nextcloud"
    static SyncClientKind nextcloud();
    static SyncClientKind ownCloud();
};

// One synced folder of a configuration file.
struct SyncFolderConfig {
    QString localPath;        // absolute, no trailing "/"
    QString journalPath;      // as configured, relative to localPath; may be empty
    QString targetPath;       // the folder on the server, with a leading "/"
    QString virtualFilesMode; // "off", "suffix", …
    bool paused = false;
    QString accountUrl;       // as stored
    QStringList accountUsers; // the account's logins as stored, the DAV user first
    QString accountName;      // "<user>@<host>", for the provider's name
};

// Every folder of every account in a configuration file, in account and folder order, once per
// local path; none when the file cannot be read.
QList<SyncFolderConfig> readSyncFolders(const QString& configFile);

struct NextcloudDriveOptions {
    QString configHome; // $XDG_CONFIG_HOME
    QString runtimeDir; // $XDG_RUNTIME_DIR
    QString tempDir;    // where a journal held locked is copied to
    QList<SyncClientKind> clients = {SyncClientKind::nextcloud(), SyncClientKind::ownCloud()};
    std::chrono::milliseconds greetingWait{3000}; // for the client to name the folders it syncs
    std::chrono::milliseconds freeWait{90000};    // for the placeholders to appear
    std::chrono::milliseconds pollInterval{200};
    // The current user's folders, from the locations ($XDG_RUNTIME_DIR, else Qt's fallback).
    static NextcloudDriveOptions of(const Locations& locations);
};

class NextcloudDrive final : public CloudDrive {
public:
    explicit NextcloudDrive(NextcloudDriveOptions options);

    // Whether a configuration file of one of the clients exists.
    bool configured() const;
    // The configuration files looked for, absolute.
    QStringList configFiles() const;

    // The folders with virtual files in the suffix form, one per local path, named after the
    // account; a folder that is a link, or whose journal cannot be found, is left out.
    QList<CloudRoot> roots() const override;
    // The files whose content is on this machine, as the journal knows them: placeholders, files
    // the journal does not know, files pinned to stay local, links and anything below a link or
    // on another file system are not listed. A journal that cannot be read is skipped, with the
    // reason in the log.
    QList<CloudLocalCopy> localCopies(std::stop_token stop = {}) const override;
    CloudEvictResult evict(const QString& path) override;
    // One request per client for all its files, then waits until each is a placeholder. Nothing
    // is ever removed here: the client replaces the file once it has checked it against the
    // server.
    QList<CloudEvictResult> evictAll(const QStringList& paths, std::stop_token stop = {}) override;
    CloudClientSearch clientSearch() const override;

private:
    struct Folder {
        SyncFolderConfig config;
        const SyncClientKind* client = nullptr;
        QString journal; // absolute
    };
    QList<Folder> folders() const;
    QString configFileOf(const SyncClientKind& client) const;
    QString socketOf(const SyncClientKind& client) const;

    NextcloudDriveOptions m_o;
};

} // namespace sz
