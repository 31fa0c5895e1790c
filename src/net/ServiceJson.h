#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// The JSON forms of the maker's service: bodies are written member by member in declaration
// order, an absent optional member is left out (never null), and a number that JSON cannot hold
// makes the whole body unwritable. Replies are read strictly: a missing required member, a null
// one or one of another JSON type rejects the whole reply.
namespace sz::servicejson {

// Writes one JSON object, compact, members in the order they are added.
class ObjectWriter {
public:
    ObjectWriter& text(const char* name, const QString& value);
    ObjectWriter& integer(const char* name, qint64 value);
    // Double precision; a NaN or an infinity makes the object unwritable.
    ObjectWriter& number(const char* name, double value);
    ObjectWriter& flag(const char* name, bool value);
    ObjectWriter& texts(const char* name, const QStringList& values);

    ObjectWriter& text(const char* name, const std::optional<QString>& value) { return value ? text(name, *value) : *this; }
    ObjectWriter& integer(const char* name, const std::optional<qint64>& value) { return value ? integer(name, *value) : *this; }

    // The object's bytes, or nothing when a member could not be written (`error` says why).
    std::optional<QByteArray> finish(QString* error = nullptr) const;

private:
    void name(const char* n);
    QByteArray m_out = "{";
    QString m_error;
};

// JSON text of one string, with the escapes JSON requires; UTF-8.
QByteArray quoted(const QString& s);
// The shortest text that reads back as the same double; empty for NaN and infinities.
QByteArray numberText(double v);

// Parses a whole reply; nothing (with `error` set) for text that is not one JSON value.
std::optional<QJsonValue> parse(const QByteArray& bytes, QString* error = nullptr);

// Reads the members of one object. The first failure is remembered and every later read is
// ignored, so a decoder reads all members and then checks ok() once.
class ObjectReader {
public:
    explicit ObjectReader(const QJsonObject& object) : m_object(object) {}
    // Fails (with a description) unless `value` is an object; use before reading members.
    static std::optional<ObjectReader> of(const QJsonValue& value, QString* error);

    QString requiredText(const char* name);
    std::optional<QString> optionalText(const char* name, bool required = false);
    qint64 requiredInteger(const char* name);
    std::optional<qint64> optionalInteger(const char* name, bool required = false);
    double requiredNumber(const char* name);
    std::optional<double> optionalNumber(const char* name, bool required = false);
    bool requiredFlag(const char* name);
    std::optional<bool> optionalFlag(const char* name, bool required = false);
    QUrl requiredUrl(const char* name);
    // The member's raw value when it is present and not null.
    std::optional<QJsonValue> optionalValue(const char* name);
    QJsonArray requiredArray(const char* name);

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    void fail(const QString& why)
    {
        if (m_error.isEmpty())
            m_error = why;
    }

private:
    // The member, or nothing when missing or null; `required` turns that into a failure.
    std::optional<QJsonValue> member(const char* name, bool required);
    QJsonObject m_object;
    QString m_error;
};

// A JSON number with an integral value inside the signed 64-bit range, read exactly.
std::optional<qint64> integerValue(const QJsonValue& v);

} // namespace sz::servicejson
