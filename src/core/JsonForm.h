#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUuid>

#include <optional>

namespace sz::json {

// Dates in the stored records are seconds (with fraction) since 2001-01-01 00:00:00 UTC.
// Points in time are kept to the millisecond, so a written date reads back to the same value.
double secondsSinceReferenceDate(const QDateTime& date);
// Nothing for a number that names no representable point in time.
std::optional<QDateTime> dateFromReferenceSeconds(double seconds);

// The canonical form of a UUID: 36 characters, upper-case hex digits in groups 8-4-4-4-12.
QString uuidText(const QUuid& id);
// Accepts exactly the 36-character hyphenated form (hex digits of either case); no braces.
std::optional<QUuid> parseUuid(const QString& text);

// A compact JSON writer that appends straight to one byte buffer: no document tree, no
// indentation, keys in the order written. The caller writes the separators' structure through
// the helpers below; strings are escaped as JSON requires and written as UTF-8.
class Writer {
public:
    explicit Writer(QByteArray& out) : m_out(out) {}

    void beginObject()
    {
        m_out.append('{');
        m_first = true;
    }
    void endObject()
    {
        m_out.append('}');
        m_first = false;
    }
    void beginArray()
    {
        m_out.append('[');
        m_first = true;
    }
    void endArray()
    {
        m_out.append(']');
        m_first = false;
    }
    // Starts the next array element (writes the comma when needed).
    void element()
    {
        if (!m_first)
            m_out.append(',');
        m_first = false;
    }
    void key(const char* latin1Key);

    void string(const QString& s);
    void integer(qint64 v);
    // Shortest text that reads back as the same double; false (nothing written) for NaN or
    // infinity, which JSON cannot hold.
    bool number(double v);
    void boolean(bool v) { m_out.append(v ? "true" : "false"); }
    void uuid(const QUuid& id);
    // The raw bytes of a value already in JSON form.
    void raw(const QByteArray& json) { m_out.append(json); }

private:
    QByteArray& m_out;
    bool m_first = true;
};

// Strict readers of one member: nothing when the key is missing, null, or of another type.
std::optional<QString> stringMember(const QJsonObject& o, QLatin1String key);
// A JSON number with an integral value that fits 64 bits.
std::optional<qint64> integerMember(const QJsonObject& o, QLatin1String key);
std::optional<double> numberMember(const QJsonObject& o, QLatin1String key);
std::optional<bool> boolMember(const QJsonObject& o, QLatin1String key);
// True when the key is missing or holds null.
bool isAbsent(const QJsonObject& o, QLatin1String key);

} // namespace sz::json
