#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <thread>

namespace sz {

// The application's user defaults: typed values under text keys, persisted as one JSON file.
//
// Each value keeps its type across restarts (a Boolean stays a Boolean, a 64-bit integer stays
// exact), and an absent key is told apart from a value of another type: every typed getter returns
// nothing for both, and `kind()` says which. Reads are safe from any thread. Writes change the
// in-memory state at once and are persisted by a background writer, atomically (write, fsync,
// rename), newest state last. A temporary that a run ending mid-write left is removed when the
// file is next opened.
//
// A settings file that was read but does not parse is moved aside (never deleted) and the store
// starts empty; a value in it that cannot be decoded is dropped alone. A file that cannot be read
// at all (permission denied, an I/O error) is left as it is: the store runs on defaults, never
// writes over it, and says so once.
//
// Large values (over kSideFileThreshold in their stored form, such as the cleanup history) live in
// side files of their own, in the folder "<file>.values" beside the settings file. A side file is
// written only when its value changes, and read when the value is first asked for, so neither
// opening the store nor changing a small setting touches it. The settings file names each side
// file and the type of its value; it is replaced only after the side files it names are on disk.
class Defaults : public QObject {
    Q_OBJECT
public:
    enum class Kind { Absent, Bool, Integer, Double, String, Data, Date, Array, Dictionary };
    Q_ENUM(Kind)

    // An empty path keeps everything in memory (tests).
    explicit Defaults(QString filePath = {}, QObject* parent = nullptr);
    ~Defaults() override;

    // The shared instance of the domain "com.velkora.SorvanaZirezuv" under the XDG config folder.
    static Defaults& standard();
    // Replaces the shared instance (tests); nullptr restores the default file-backed one lazily.
    static void setStandard(Defaults* instance);
    // The settings file: "<domain>.json" in configHome(). The one answer to where the settings
    // live, for the store and for whatever must sit beside the file.
    static QString standardFilePath();
    // The home folder: $HOME when that is an absolute path, else the account's home from the
    // user database.
    static QString homeDirectory();
    // The config and data folders as Locations chooses them (XdgLocations over the environment
    // as it is now): $XDG_CONFIG_HOME, else <home>/.config, and $XDG_DATA_HOME, else
    // <home>/.local/share, where a variable that is unset, not an absolute path or not used
    // (Locations::IgnoredBaseFolder) leaves its default.
    static QString configHome();
    static QString dataHome();
    static constexpr const char* kDomain = "com.velkora.SorvanaZirezuv";
    // Values larger than this many bytes in their stored form are kept in side files.
    static constexpr qsizetype kSideFileThreshold = 64 * 1024;

    bool contains(const QString& key) const;
    Kind kind(const QString& key) const;
    // The stored value as a QVariant (bool, qlonglong, double, QString, QByteArray, QDateTime,
    // QVariantList, QVariantMap); invalid when absent.
    QVariant value(const QString& key) const;

    std::optional<bool> getBool(const QString& key) const;
    // Integers only (a stored Boolean or double is a wrong type).
    std::optional<qint64> getInt(const QString& key) const;
    // Doubles, and integers read as doubles.
    std::optional<double> getDouble(const QString& key) const;
    std::optional<QString> getString(const QString& key) const;
    std::optional<QByteArray> getData(const QString& key) const;
    std::optional<QDateTime> getDate(const QString& key) const;
    std::optional<QVariantList> getArray(const QString& key) const;
    std::optional<QVariantMap> getDictionary(const QString& key) const;

    // Convenience: the typed value, or the fallback while absent or of another type.
    bool boolOr(const QString& key, bool fallback) const { return getBool(key).value_or(fallback); }
    qint64 intOr(const QString& key, qint64 fallback) const { return getInt(key).value_or(fallback); }
    double doubleOr(const QString& key, double fallback) const { return getDouble(key).value_or(fallback); }
    QString stringOr(const QString& key, const QString& fallback) const { return getString(key).value_or(fallback); }

    void setBool(const QString& key, bool v);
    void setInt(const QString& key, qint64 v);
    void setDouble(const QString& key, double v);
    void setString(const QString& key, const QString& v);
    void setData(const QString& key, const QByteArray& v);
    void setDate(const QString& key, const QDateTime& v);
    void setArray(const QString& key, const QVariantList& v);
    void setDictionary(const QString& key, const QVariantMap& v);
    // Stores any QVariant of a supported type; an invalid or null variant removes the key.
    // Returns false (and stores nothing) for an unsupported type.
    bool setValue(const QString& key, const QVariant& v);
    void remove(const QString& key);
    QStringList keys() const;

    // Blocks until everything written so far is on disk. False when it could not be put there:
    // the last write failed (the log has one line with its cause), or the file could not be read
    // at start and is being left as it was.
    bool flush();

    // While writes are held, changes stay in memory and go out together once the last hold ends:
    // a burst of changes whose order on disk does not matter (the first values a new start writes)
    // costs one write instead of one each. flush() and the end of the instance still write at once.
    void holdWrites();
    void resumeWrites();

    QString filePath() const { return m_path; }
    // The folder of the side files ("<file>.values").
    QString sideFolder() const { return m_path.isEmpty() ? QString() : m_path + QStringLiteral(".values"); }

    // Grows with every change; equal generations mean equal contents (cheap change detection
    // for readers on hot paths).
    quint64 generation() const { return m_generation.load(std::memory_order_acquire); }
    // Unique for the life of the process, never reused by a later instance at the same address.
    quint64 instanceId() const { return m_instanceId; }

    // Encoding of one value to the file's tagged JSON form, and back (exposed for tests).
    static QJsonValue encode(const QVariant& v, bool* ok = nullptr);
    static QVariant decode(const QJsonValue& v, bool* ok = nullptr);

signals:
    // Emitted on the main thread after a key changed (or was removed).
    void changed(const QString& key);

private:
    // A value kept in a side file.
    struct SideFile {
        QString name; // the file's name in sideFolder()
        QString type; // the value's tag in the stored form: "data", "string", "array", "dict", ...
        qint64 size = 0;
        bool operator==(const SideFile&) const = default;
    };
    // How a key stands in the files on disk (writer thread, and load before it starts).
    struct Persisted {
        quint64 version = 0; // m_versions' value when it was written; 0: as loaded
        QJsonValue inlineValue;
        std::optional<SideFile> side;
    };

    void store(const QString& key, QVariant v);
    void load();
    void loadSideReference(const QString& key, const QJsonObject& reference, QStringList& dropped);
    QVariant readSideValue(const QString& key) const;
    bool writeState(QString& error);
    void sweepSideFolder(const QHash<QString, Persisted>& keep);
    void scheduleWrite();
    void writerLoop(std::stop_token stop);
    void emitChanged(const QString& key);

    QString m_path;
    mutable std::shared_mutex m_lock;
    // Under m_lock. A key is in at most one of the three maps; side values move from m_unread to
    // m_values (or m_unavailable) when first read.
    mutable QHash<QString, QVariant> m_values;
    mutable QHash<QString, SideFile> m_unread;      // in a side file, not read yet
    mutable QHash<QString, SideFile> m_unavailable; // a side file that could not be read: kept on disk, reads as absent
    QHash<QString, quint64> m_versions;             // the generation of each key's last change; none: as loaded
    QHash<QString, Persisted> m_persisted;          // writer thread only
    bool m_sideFolderSwept = false;                 // writer thread only
    mutable std::atomic<quint64> m_generation{0};   // mutable: a side value found bad when first read is dropped
    const quint64 m_instanceId;
    const qint64 m_openedAt; // seconds since the epoch

    std::mutex m_writeMutex;
    std::condition_variable_any m_writeCv;
    std::condition_variable m_flushedCv;
    quint64 m_written = 0;
    quint64 m_requested = 0;
    quint64 m_forced = 0; // flush() wants everything up to this generation, held or not
    int m_holds = 0;
    bool m_lastWriteOk = true;     // under m_writeMutex
    bool m_keepFileAsItIs = false; // the file could not be read: never write over it
    QString m_lastWriteError;      // writer thread only: the failure last logged
    std::jthread m_writer;
};

} // namespace sz
