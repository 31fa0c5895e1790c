#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace sz {

class RemovalMatcher;

// What one clean-up took away from the disk, told to every tool that lists what lay there, so that
// no list and no figure keeps counting it. The paths are absolute and spelt as the file system
// spells them: a name that is not valid UTF-8 has no exact QString form, so it travels as bytes.
struct RemovedPaths {
    enum class Kind {
        entry,    // the entry went, with everything below it
        contents, // everything below the folder went; the folder itself stays
        touched,  // something at or below may have gone (a system tool cleaned there, a part of an
                  // entry was taken): what is listed there is looked at again
    };
    struct Path {
        QByteArray path;
        Kind kind = Kind::entry;
        friend bool operator==(const Path&, const Path&) = default;
    };

    QList<Path> paths;
    // Some of what went was moved to the Trash: the Trash holds it now.
    bool movedToTrash = false;
    // The matcher of these paths once prepareMatcher() made it: every tool told of the removal
    // matches through this one instead of making its own, so a removal of many entries costs the
    // main thread no matcher per tool. Dropped when a path is added.
    std::shared_ptr<const RemovalMatcher> prepared;

    // A path that is not absolute is left out: it names nothing on the disk (a container image).
    void add(const QByteArray& nativePath, Kind kind = Kind::entry);
    void add(const QString& path, Kind kind = Kind::entry);
    void append(const RemovedPaths& other);
    // Makes the matcher of the paths now (on the thread that made a large removal).
    void prepareMatcher();
    bool isEmpty() const { return paths.isEmpty(); }
    friend bool operator==(const RemovedPaths& a, const RemovedPaths& b) { return a.paths == b.paths && a.movedToTrash == b.movedToTrash; }
};

// How one listed entry stands after removals.
enum class RemovalEffect {
    untouched, // nothing of it went
    gone,      // it went, or lies below what went
    changed,   // it holds what went, or lies where something may have gone: measure it again
};

// The rule every tool applies to what it lists, over one or more removals. An entry is gone when
// it is a removed entry or lies below one (a folder takes everything below it: "/a/b" takes
// "/a/b/c", never "/a/bc"), or lies below a folder whose contents went. It has changed when a
// removed path lies below it, when it is a folder whose contents went, or when it lies at, above
// or below a touched path. Paths compare as bytes after repeated and trailing slashes and "."
// components are dropped. Read-only once made: safe to share between threads.
// Copies share what they match against.
class RemovalMatcher {
public:
    RemovalMatcher() = default;
    // The removal's prepared matcher when it has one, else one made now.
    explicit RemovalMatcher(const RemovedPaths& removal);
    explicit RemovalMatcher(const QList<RemovedPaths>& removals);

    bool isEmpty() const { return !m_index || m_index->below.empty(); }
    RemovalEffect effectOn(QByteArrayView nativePath) const;
    // A path as the tool shows it, spelt for the file system (QFile::encodeName).
    RemovalEffect effectOn(const QString& path) const;
    bool isGone(const QString& path) const { return effectOn(path) == RemovalEffect::gone; }

private:
    struct Index {
        QSet<QByteArray> entries;      // gone with everything below
        QSet<QByteArray> emptied;      // everything below gone
        QSet<QByteArray> touched;      // at and below changed
        std::vector<QByteArray> below; // every path, sorted as bytes: what lies below a listed entry
        void add(const RemovedPaths& removal);
        void seal();
    };
    std::shared_ptr<const Index> m_index;
};

// The absolute path in the clean form the matcher compares; nothing for a relative or empty one.
std::optional<QByteArray> cleanNativePath(QByteArrayView path);

// A tool that lists what lies on the disk. The composition tells it every other tool's removals,
// and it applies its own the same way; it drops what is gone and measures again what changed, on
// the main thread. Each tool that removes or moves something also has a signal
// `pathsRemoved(const RemovedPaths&)`, emitted on the main thread once its own list has been
// brought up to date.
class RemovalListener {
public:
    virtual void forgetRemoved(const RemovedPaths& removal) = 0;

protected:
    ~RemovalListener() = default;
};

// The removals told while a scan runs, for that scan's result: its walk may have listed what went
// before it went. A scan that starts later sees the disk as it is, so each start begins afresh.
class RemovalsDuringScan {
public:
    // A scan starts (a running one it replaces publishes nothing).
    void scanStarted()
    {
        m_pending = {};
        m_open = true;
    }
    // A removal was told: kept for the running scan, if one runs.
    void note(const RemovedPaths& removal)
    {
        if (m_open)
            m_pending.append(removal);
    }
    bool isOpen() const { return m_open; }
    // The scan published, or ended without a result: what its result must still leave out.
    RemovedPaths scanEnded()
    {
        m_open = false;
        RemovedPaths out = std::move(m_pending);
        m_pending = {};
        return out;
    }

private:
    RemovedPaths m_pending;
    bool m_open = false;
};

} // namespace sz

Q_DECLARE_METATYPE(sz::RemovedPaths)
