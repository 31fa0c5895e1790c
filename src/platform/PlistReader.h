#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

namespace sz {

// Property lists, XML and binary. A value comes back as a QVariant: a dictionary as QVariantMap,
// an array as QVariantList, a string as QString, an integer as qlonglong (a value above the
// signed range wraps, as the format's reader keeps no sign), a UID as qulonglong, a real as double, a Boolean as bool, data as QByteArray and a
// date as a UTC QDateTime. Anything that is not a whole, well-formed property list reads as
// nothing. Safe from any thread.
class PlistReader {
public:
    virtual ~PlistReader() = default;
    virtual std::optional<QVariant> read(const QByteArray& data) const = 0;

    // Reads the file (at most `maxBytes`; a larger file reads as nothing).
    std::optional<QVariant> readFile(const QString& path, qint64 maxBytes = 16 * 1024 * 1024) const;
    // The top level as a dictionary; nothing when the file is no property list or its top level
    // is something else.
    std::optional<QVariantMap> readDictionary(const QString& path) const;
    // The text under `key` of a dictionary; nothing when absent or not a text.
    static std::optional<QString> text(const QVariantMap& dict, const QString& key);

    static PlistReader& shared();
    static void setShared(PlistReader* reader); // nullptr restores libplist's

protected:
    // What readFile reads with: `source` names the file for the log.
    virtual std::optional<QVariant> readFrom(const QByteArray& data, const QString& source) const
    {
        (void)source;
        return read(data);
    }
};

// libplist, behind checks of our own: a list that could crash it or make it expand without end
// (a key or string holding U+0000, a cycle, objects shared many times over, nesting deeper than
// any list written by a program, a trailer or offset that points outside the file) reads as
// nothing and leaves one log line.
class LibPlistReader final : public PlistReader {
public:
    std::optional<QVariant> read(const QByteArray& data) const override;

protected:
    std::optional<QVariant> readFrom(const QByteArray& data, const QString& source) const override;
};

} // namespace sz
