#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// The walk the machine's query runs; some callers of the query use it directly.
#include "platform/TreeWalk.h"

#include <functional>
#include <memory>
#include <optional>

namespace sz {

// One file that a metadata query found.
struct MetadataItem {
    QString path; // absolute
    QString name; // the last path component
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
        QString scope;                          // absolute folder searched
        qint64 minSizeBytes = 0;                // size at or above
        std::optional<QDateTime> changedBefore; // content changed strictly before
        QStringList skipFolders;                // absolute folders not entered
        QStringList skipFolderNames;            // folders of these names are not entered anywhere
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
// The machine's query: the parallel walk of the file system (TreeWalk.h) on a thread of its own.
std::unique_ptr<MetadataQuery> makeMetadataQuery(QObject* parent = nullptr);

} // namespace sz
