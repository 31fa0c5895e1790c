#pragma once

// The home folder the end-to-end cases run the program over: a user's folders laid out by hand
// after the freedesktop and XDG conventions (caches, a Trash, Downloads, documents, two browser
// profiles, autostart entries, model stores), small on disk (the large files are sparse), and the
// findings each tool is expected to make of it, in one place.

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace sz::e2e {

// What one path was when a snapshot was taken.
struct PathState {
    bool exists = false;
    bool isDir = false;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    QByteArray digest; // of a regular file's content (the allocated part of a sparse file)
    bool operator==(const PathState&) const = default;
};

// The states of every path the fixture made, by path relative to the home folder.
using Snapshot = QMap<QString, PathState>;

// What a snapshot comparison found: the fixture's paths that are gone, and those that are there
// but changed.
struct TreeChange {
    QStringList removed;
    QStringList changed;
};

class FixtureHome {
public:
    // Lays the fixture out in `home` (the process's temporary home), dated relative to now.
    explicit FixtureHome(QString home);

    QString home() const { return m_home; }
    QString path(const QString& relative) const { return m_home + QLatin1Char('/') + relative; }

    // Every path the fixture made, relative, folders included.
    QStringList paths() const { return m_paths; }
    Snapshot snapshot() const;
    TreeChange compare(const Snapshot& before) const;
    // The paths that went, reduced to the topmost: a folder that went stands for all below it.
    static QStringList topmost(QStringList removed);

    // Adds a file later (new junk appearing between two scans), recorded like the others.
    void addFile(const QString& relative, const QByteArray& content, std::optional<QDateTime> modified = std::nullopt);
    void addTrashEntry(const QString& name, const QByteArray& content, const QDateTime& deleted);

    // ---- The findings each tool is expected to make (relative paths) ----
    struct Expected {
        // Caches: the application caches under ~/.cache, old enough to be listed; those a safe
        // clean-up selects, and the browsers' (a complete one adds them).
        QStringList safeCaches;
        QStringList browserCaches;
        // The freedesktop Trash: entries deleted long ago (selected) and the fresh one (kept).
        QStringList oldTrash; // "files/<name>" below the Trash
        QStringList freshTrash;
        // Downloads: old enough to be listed (never selected at first), and too fresh to be.
        QStringList oldDownloads;
        QStringList freshDownloads;
        // Files at or above the large-files threshold, and the old files' (changed long ago).
        QStringList largeFiles;
        QStringList oldFiles;
        // One group of identical files: the copies, first the one a user keeps.
        QStringList duplicates;
        // The model stores.
        QStringList aiModels;
        // The Firefox profile and the Chrome one: what a privacy clean-up may remove, and what no
        // mode may ever touch (credentials, bookmarks, settings, extensions).
        QStringList firefoxTraces;
        QStringList firefoxWorkTraces; // of the second profile, "work"
        QStringList firefoxKeep;
        QStringList chromiumHistory; // Chromium's history and the session files beside it
        QStringList chromeTraces;
        QStringList chromeKeep;
        // Autostart entries of the user (ids) and the program the fixture's own entry starts.
        QStringList autostartIds;
        QString fixtureProgram;     // absolute path of a copy of `sleep` under the home
        QString fixtureEntryId;     // the autostart entry that starts it
        QStringList scheduledUnits; // the user's timers
        QString toShred;            // a document the user shreds
        // Nothing any tool may change.
        QStringList untouchable;
    };
    const Expected& expected() const { return m_expected; }

    // The sizes the way the tools count them (apparent sizes of the files below).
    qint64 apparentSize(const QString& relative) const;

private:
    void dir(const QString& relative, std::optional<QDateTime> modified = std::nullopt);
    void file(const QString& relative, const QByteArray& content, std::optional<QDateTime> modified = std::nullopt);
    void sparse(const QString& relative, qint64 size, const QDateTime& modified);
    void sqlite(const QString& relative, const QStringList& statements, std::optional<QDateTime> modified = std::nullopt);
    void touchTree(const QString& relative, const QDateTime& modified);
    void record(const QString& relative);

    void makeCaches();
    void makeTrash();
    void makeDownloads();
    void makeDocuments();
    void makeFirefox();
    void makeChromium();
    void makeChrome();
    void makeAutostart();
    void makeModels();

    QString m_home;
    QDateTime m_now;
    QStringList m_paths;
    Expected m_expected;
};

// A deterministic block of bytes (the same seed gives the same content).
QByteArray pseudoRandom(int size, quint32 seed);

} // namespace sz::e2e
