#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace sz {

// One file that a metadata query found.
struct MetadataItem {
    QString path;                              // absolute
    QString name;                              // the last path component
    qint64 sizeBytes = 0;
    std::optional<QDateTime> contentChangeDate; // last change of the content (mtime)
};

// A search for the regular files below one folder that match a size and age predicate, in place
// of a desktop search index. `start()` returns at once; the gathering runs on threads of its own
// and ends with `didFinishGathering()`, emitted on the main thread on a later turn of its event
// loop (never from within `start()`). `stop()` ends the gathering at any moment: what was gathered
// up to then stays readable through `results()`, and no `didFinishGathering()` follows. Results
// are in path order (byte order of the paths), each file once.
//
// The search follows no symbolic link, enters no other mounted file system (bind mounts
// included) and does not enter the folders it is told to skip. Only regular files are found.
class MetadataQuery : public QObject {
    Q_OBJECT
public:
    struct Request {
        QString scope;                        // absolute folder searched
        qint64 minSizeBytes = 0;              // size at or above
        std::optional<QDateTime> changedBefore; // content changed strictly before
        QStringList skipFolders;              // absolute folders not entered
        QStringList skipFolderNames;          // folders of these names are not entered anywhere
    };

    using QObject::QObject;
    ~MetadataQuery() override = default;

    // False (and nothing emitted) when a gathering already runs.
    virtual bool start(const Request& request) = 0;
    virtual void stop() = 0;
    virtual bool isGathering() const = 0;
    // Everything gathered so far; complete after didFinishGathering().
    virtual QList<MetadataItem> results() const = 0;

signals:
    void didFinishGathering();
};

// Makes the query a finder uses for each scan.
using MetadataQueryFactory = std::function<std::unique_ptr<MetadataQuery>()>;
// The machine's query: a parallel walk of the file system (see treewalk below).
std::unique_ptr<MetadataQuery> makeMetadataQuery(QObject* parent = nullptr);

// The walk behind the machine's query, usable on its own (benchmarks, tools): directories are
// read with getdents64 and files measured with statx on several threads; every directory is
// opened relative to the root without following a link and without crossing a mount.
namespace treewalk {

struct Options {
    std::string root;                       // absolute folder
    int64_t minSize = 0;                    // regular files at or above this size
    std::optional<int64_t> changedBeforeNs; // content changed strictly before (ns since epoch)
    std::vector<std::string> skipDirs;      // absolute folders not entered
    std::vector<std::string> skipDirNames;  // folder names not entered
    std::vector<std::string> skipDirSuffixes; // folders whose names end so (ASCII case ignored) are not entered
    int threads = 0;                        // 0 picks from the processors
    bool collect = true;                    // false: count only (stats), keep no list
};

struct File {
    std::string path;
    int64_t size = 0;
    int64_t mtimeNs = 0;
    uint64_t device = 0;  // with `inode`, the file's identity: hard links share both
    uint64_t inode = 0;
    int64_t birthNs = 0;  // creation time; 0 when the file system keeps none
};

struct Stats {
    uint64_t directories = 0;   // read
    uint64_t files = 0;         // regular files seen
    uint64_t bytes = 0;         // their apparent sizes
    uint64_t matched = 0;       // files that matched the predicate
    uint64_t mountsSkipped = 0; // mount points met and not entered
    uint64_t unreadable = 0;    // directories that could not be opened or read
    bool stopped = false;       // the walk ended early; the list holds what was found by then
};

// Blocking. The found files in path order. A stop request ends the walk soon; what was found
// until then is returned.
std::vector<File> run(const Options& options, std::stop_token stop = {}, Stats* stats = nullptr);

} // namespace treewalk

} // namespace sz
