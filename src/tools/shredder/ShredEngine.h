#pragma once

#include "tools/shredder/ShredStorage.h"
#include "platform/SettingsKeys.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariantList>

#include <functional>
#include <optional>
#include <cstddef>
#include <stop_token>

namespace sz {
class Defaults;
}

namespace sz::shredder {

// ---- Settings and stored choice ----

// The six safety switches. Each is on unless its stored value is a Boolean false.
struct ShredderSettings {
    bool riskPreanalysis = true;
    bool blockSystemVolumes = true;
    bool finalReport = true;
    bool removeMetadata = true;
    bool detectSnapshotsBackups = true;
    bool postSimulationVerification = true;

    static ShredderSettings current(const Defaults& defaults);
};

// One chosen file or folder. Equal exactly when the ids are.
struct ShredItem {
    QUuid id;
    QString path;                            // absolute, as the user gave it
    QString name;                            // last component when chosen
    qint64 sizeBytes = 0;                    // regular files' bytes (of everything inside, for a folder)
    qint64 keptBytes = 0;                    // of those, the bytes of files with other names: a run leaves them
    bool isDirectory = false;                // a real folder, not a link to one
    unsigned storageLimits = NoStorageLimit; // StorageLimit bits

    friend bool operator==(const ShredItem& a, const ShredItem& b) { return a.id == b.id; }
};

// The summary of a finished run.
struct ShredderFinalReport {
    int itemCount = 0;           // files the run set out to destroy, at least 1
    int destroyedCount = 0;      // of them, the files destroyed: what the card and the sheet count
    qint64 bytesDestroyed = 0;   // bytes overwritten and removed
    int failedVerifications = 0; // files not destroyed (counted while verification is on)
    QStringList failedItems;     // "path: why" (or the path alone), in order
    QDateTime date;
    QStringList keptLinked; // files left as they were because they have other names
};

// ---- Adding ----

// What the add-time checks read besides the settings.
struct AddEnvironment {
    QString home;       // the user's home folder
    StorageProbe probe; // the storage under a chosen entry
};

// One path looked at for adding: its standardized form (duplicates are told by it), the warning
// it earned and, when it may be added, the new item.
struct Examined {
    QString standardizedPath;
    std::optional<QString> warning;
    // With the risk pre-analysis: the item holds a file with other names, which is not shredded.
    std::optional<QString> linkWarning;
    std::optional<ShredItem> item;
};

// The checks of one path in order: reachable, system location, snapshot or backup, user data;
// then measured. Reads the file system; call off the main thread.
Examined examine(const QString& path, const ShredderSettings& settings, const AddEnvironment& env);

// The outcome of one add call over the items already chosen: duplicates of chosen items or of
// earlier paths of the same call are skipped silently (their warnings too).
struct AddOutcome {
    QList<ShredItem> added;
    QStringList warnings;
};
AddOutcome merge(const QList<ShredItem>& existing, const QList<Examined>& examined);

// The text that a file with other names was left as it is ("<path>: Not shredded: …").
QString keptLinkedEntry(const QString& path);

// The size of an entry by the program's one folder measure (platform/FolderSize.h), whether a
// file in it has other names, without following a link or entering another mount.
struct Measurement {
    qint64 bytes = 0;
    bool hasHardLinks = false;
    qint64 linkedBytes = 0; // the bytes of the files with other names (each once), counted in `bytes` too
};
Measurement measure(const QString& path, bool isDirectory);

// The stored form of the choice: one data value per item holding its path.
QVariantList bookmarkData(const QList<ShredItem>& items);
// The paths of a stored value; nothing unless it is a list made only of data values.
std::optional<QStringList> bookmarkPaths(const QVariant& stored);
// Rebuilds an item from a stored path (a new id, measured now); nothing when it is gone.
std::optional<ShredItem> restoreItem(const QString& path, const StorageProbe& probe);

// ---- Running ----

// The writes of a run, replaceable for tests. Each member left empty uses the system call.
struct ShredIo {
    // pwrite(2): bytes written or -1 with errno set.
    std::function<qint64(int fd, const void* data, std::size_t size, qint64 offset)> pwrite;
    // fdatasync(2): 0 or -1 with errno set.
    std::function<int(int fd)> sync;
    // Fills the buffer with random bytes (getrandom(2)).
    std::function<void(unsigned char* data, std::size_t size)> random;
    // Called after each pass has been written and synchronised, with the open descriptor.
    std::function<void(int fd, const QString& path, int pass, unsigned char byte)> afterPass;
};

// The write size of a pass.
inline constexpr qint64 kChunkBytes = 4 * 1024 * 1024;

// The byte of pass `pass` (from 1): 0x00, 0xFF, then one random byte, over and over.
unsigned char passByte(int pass, const std::function<void(unsigned char*, std::size_t)>& random);

// What a run tells while it works (on its own thread).
class RunObserver {
public:
    virtual ~RunObserver() = default;
    virtual void counted(int total) {}
    // A file starts: the item's name for a chosen file, the full path inside a chosen folder.
    virtual void fileStarted(const QString& display) {}
    virtual void passStarted(int pass) {}
    // Bytes written for the current file so far, of all its passes' bytes.
    virtual void fileProgress(qint64 written, qint64 total) {}
    virtual void fileFinished(int processed) {}
};

// The outcome of one file.
struct ShredFileOutcome {
    bool verified = false; // overwritten (when it had content of its own), renamed, removed, gone
    std::optional<QString> failure;
    qint64 bytes = 0; // the bytes destroyed
    // The file has other names (hard links): overwriting it would change those files, which were
    // not chosen, and removing this name would leave the content readable under them. It is
    // left as it is and counts as not shredded; this is its path then.
    std::optional<QString> keptLinked;
};

struct RunResult {
    int total = 1;     // itemCount
    int destroyed = 0; // files destroyed (an all-empty run that removed everything: 1)
    qint64 bytesDestroyed = 0;
    int failedVerifications = 0;
    QStringList failedItems;  // failure texts in order
    QList<QUuid> keptItemIds; // items that stay chosen: a failure of their own, or still there
    QStringList keptLinked;   // the files left as they were because they have other names
    bool interrupted = false; // stopped before the end (the application quit)
};

// Destroys the items one by one, one file at a time, `passes` passes each (at least 1).
// Blocking; call off the main thread. `stop` is only for the end of the application.
RunResult runShred(const QList<ShredItem>& items, int passes, const ShredderSettings& settings, const ShredIo& io, RunObserver& observer,
    std::stop_token stop = {});

} // namespace sz::shredder
