#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stop_token>

namespace sz {

// A folder that a cloud client keeps in sync and whose local copies it can free.
struct CloudRoot {
    QString path;     // absolute, no trailing "/"
    QString provider; // the client's name as shown
};

// One file of a cloud folder as its client knows it.
struct CloudLocalCopy {
    QString path;                          // absolute
    QString root;                          // the cloud folder it lies in
    qint64 sizeBytes = 0;                  // logical size
    QDateTime contentChangeDate;           // last change of the content
    std::optional<QDateTime> lastUsedDate; // last use, where the client or the file system keeps it
    QString downloadStatus;                // "current", "downloaded", "notDownloaded", or "unknown"
    bool isUploaded = false;               // the cloud holds the whole current content
};

struct CloudEvictResult {
    // Why a copy was not freed, for the words the user reads (the error below is for the log).
    enum class Reason {
        none,
        refused,          // the client answered no, or the file is not one it keeps
        clientNotRunning, // the client that keeps the folder is not running
        notSyncing,       // the client runs but does not sync that folder now (paused, offline)
        pending,          // asked and accepted, but the copy was not freed in the time waited
    };
    bool ok = true;
    QString error; // why not, when not ok (English, for the log)
    Reason reason = Reason::none;
    QString client; // the client's name where the reason names it ("Nextcloud")
};

// What a look for the machine's cloud clients found, so that a screen with nothing to free can
// say why: no client, or a client set up without online-only files, and where it looked.
struct CloudClientSearch {
    enum class Outcome {
        found,          // a client keeps at least one folder whose copies it can free
        noVirtualFiles, // a client is set up, but none of its folders keeps files online-only
        notFound,       // no such client is set up
    };
    Outcome outcome = Outcome::found;
    QString client;        // the client set up, for noVirtualFiles ("Nextcloud")
    QStringList lookedFor; // the configuration files looked for, absolute
};

// The cloud clients of this machine that can free the local copy of a file while keeping it in
// the cloud, each through its own interface. A plain synchronised folder (one whose client has
// no such request) is never one of them: deleting a file there deletes it in the cloud too.
// Blocking where it reads or asks the client: call off the main thread.
class CloudDrive {
public:
    virtual ~CloudDrive() = default;

    // The cloud folders of those clients, found from their configuration; they may not exist.
    virtual QList<CloudRoot> roots() const = 0;
    // Every regular file below the roots with its state (folders and links are not listed, and
    // none is followed).
    virtual QList<CloudLocalCopy> localCopies(std::stop_token stop = {}) const = 0;
    // Asks the file's client to free its local copy; the file stays in the cloud.
    virtual CloudEvictResult evict(const QString& path) = 0;
    // The same for several files, one result per path in their order; a client that frees them
    // in one request does so (the default asks one by one).
    virtual QList<CloudEvictResult> evictAll(const QStringList& paths, std::stop_token stop = {});
    // Which clients were found; the default is a client that was found.
    virtual CloudClientSearch clientSearch() const { return {}; }

    // The first cloud folder that exists and cannot be listed; empty when every one that exists
    // can be read (no roots, or roots that are absent, are nothing to be refused).
    QString unreadableRoot() const;

    // The machine's clients; an installation prepared for a check run names a fixture provider
    // through SORVANA_CLOUD_FIXTURE (the path of its states file).
    static CloudDrive& machine();
};

// A stand-in client over a folder and a JSON file of states, for tests and prepared runs:
//   {"provider": "…", "root": "<folder, absolute or beside the states file>",
//    "files": [{"path": "<below the root>", "status": "current", "uploaded": true,
//               "lastUsed": "<ISO 8601>", "evict": "fail"}]}
// Sizes and change dates come from the files themselves; a listed file that is missing, a
// folder or a link is left out. Freeing a copy marks it "notDownloaded" in the states file
// (the file's content is left alone); an entry with "evict": "fail" refuses.
class FixtureCloudDrive final : public CloudDrive {
public:
    explicit FixtureCloudDrive(QString statesFile);
    QList<CloudRoot> roots() const override;
    QList<CloudLocalCopy> localCopies(std::stop_token stop = {}) const override;
    CloudEvictResult evict(const QString& path) override;

private:
    QString m_states;
};

} // namespace sz
