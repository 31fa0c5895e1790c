#pragma once

// The user's files that the program writes are the user's alone: the settings file holds the
// installation ID and keys the user set, the logs name what was cleaned, an autostart entry is a
// command the session runs. Files are owner read/write at most (0600), the folders the program
// makes owner-only (0700), whatever the umask: a file is created with its final mode (never made
// wider and narrowed afterwards, when another user could already have opened it).

#include <QByteArray>
#include <QString>

#include <functional>

namespace sz::privatefiles {

// The mode a file of the user's gets: owner read and write, or the mode it already has where
// that is stricter (a bit the user took away stays away).
constexpr unsigned fileMode(unsigned existing) { return existing & 0600; }
inline constexpr unsigned kNewFileMode = 0600;
inline constexpr unsigned kFolderMode = 0700;

// Narrows the open file, or the file at `path` (not followed when a link), to fileMode().
bool narrowFile(int fd);
bool narrowFile(const QString& path);

// Makes `folder` where it is missing, and every missing folder above it, owner-only (as the base
// directory rules ask of a folder made for a file); `folder` itself, one of the program's own, is
// narrowed to owner-only where it is wider. Folders above it that already exist are left alone.
bool makeOwnFolder(const QString& folder);

// Makes the missing folders of `folder` owner-only and leaves every folder that exists as it is
// (the user's ~/.config or ~/.config/autostart keep the mode the user gave them). True when
// `folder` is a folder afterwards.
bool makeFolder(const QString& folder);

// A file replaced whole or not at all: written beside its place under a temporary name
// (".<name>.tmp-<random>"), created owner-only, then synced and renamed over it. A file it
// replaces passes on its mode where that is stricter (or the mode of the file named by
// setModeFrom()). Nothing is left behind when it is not committed, unless the process ends
// meanwhile (a kill -9): the temporary is locked while it is written, so that
// removeAbandonedTemporaries() tells one left behind from one being written.
class SaveFile {
public:
    explicit SaveFile(QString path);
    ~SaveFile(); // discards what was not committed
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // The file whose mode the new one takes where stricter, in place of the one it replaces.
    void setModeFrom(const QString& path) { m_modeFrom = path; }
    // Creates the temporary file in the target's folder, which must exist.
    bool open();
    bool write(const char* data, qsizetype size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Syncs, closes and renames the file into place; `syncFolder` also syncs the folder, so the
    // rename itself is on disk.
    bool commit(bool syncFolder = true);
    void discard();

    QString path() const { return m_path; }
    // What failed and why, once something did.
    QString errorString() const { return m_error; }

private:
    bool fail(const QString& step);

    QString m_path;
    QString m_modeFrom;
    QByteArray m_temporary;
    int m_fd = -1;
    QString m_error;
};

// Removes, in `folder`, the temporaries SaveFile left behind for the files `isTarget` names (by
// their name in the folder): only entries named as SaveFile names them, that are regular files of
// this user (a link or anything else of that name stays), and that no writer holds, each removed
// as the entry that was examined. Returns how many went.
int removeAbandonedTemporaries(const QString& folder, const std::function<bool(const QString& target)>& isTarget);

// Replaces `path` with `bytes` as above; the folder must exist. `error` (when given) says why not.
bool writeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace sz::privatefiles
