#include "net/ServiceJson.h"

#include "core/JsonForm.h"

#include <QJsonParseError>

#include <charconv>
#include <cmath>

namespace sz::servicejson {

QByteArray quoted(const QString& s)
{
    QByteArray out;
    json::Writer(out).string(s);
    return out;
}

QByteArray numberText(double v)
{
    QByteArray out;
    if (!json::Writer(out).number(v))
        return {};
    return out;
}

void ObjectWriter::name(const char* n)
{
    if (m_out.size() > 1)
        m_out.append(',');
    m_out.append(quoted(QString::fromUtf8(n)));
    m_out.append(':');
}

ObjectWriter& ObjectWriter::text(const char* n, const QString& value)
{
    name(n);
    m_out.append(quoted(value));
    return *this;
}

ObjectWriter& ObjectWriter::integer(const char* n, qint64 value)
{
    name(n);
    m_out.append(QByteArray::number(value));
    return *this;
}

ObjectWriter& ObjectWriter::number(const char* n, double value)
{
    name(n);
    const QByteArray t = numberText(value);
    if (t.isEmpty()) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("Unable to encode the value of \"%1\": %2 is not a valid JSON number.")
                          .arg(QString::fromUtf8(n), QString::number(value));
        m_out.append('0');
    } else {
        m_out.append(t);
    }
    return *this;
}

ObjectWriter& ObjectWriter::flag(const char* n, bool value)
{
    name(n);
    m_out.append(value ? "true" : "false");
    return *this;
}

ObjectWriter& ObjectWriter::texts(const char* n, const QStringList& values)
{
    name(n);
    m_out.append('[');
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i)
            m_out.append(',');
        m_out.append(quoted(values[i]));
    }
    m_out.append(']');
    return *this;
}

std::optional<QByteArray> ObjectWriter::finish(QString* error) const
{
    if (!m_error.isEmpty()) {
        if (error)
            *error = m_error;
        return std::nullopt;
    }
    return m_out + '}';
}

std::optional<QJsonValue> parse(const QByteArray& bytes, QString* error)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &pe);
    if (pe.error != QJsonParseError::NoError || doc.isNull()) {
        if (error)
            *error = QStringLiteral("The data couldn't be read because it isn't in the correct format (%1 at offset %2).")
                         .arg(pe.errorString())
                         .arg(pe.offset);
        return std::nullopt;
    }
    if (doc.isArray())
        return QJsonValue(doc.array());
    return QJsonValue(doc.object());
}

std::optional<qint64> integerValue(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::floor(d) != d)
        return std::nullopt;
    // toInteger gives the exact value for integers the parser kept as such, and converts an
    // integral double that fits; the fallback shows when neither applies.
    const qint64 a = v.toInteger(0);
    const qint64 b = v.toInteger(1);
    if (a != b)
        return std::nullopt;
    return a;
}

std::optional<ObjectReader> ObjectReader::of(const QJsonValue& value, QString* error)
{
    if (!value.isObject()) {
        if (error)
            *error = QStringLiteral("Expected to decode a dictionary but found something else instead.");
        return std::nullopt;
    }
    return ObjectReader(value.toObject());
}

std::optional<QJsonValue> ObjectReader::member(const char* n, bool required)
{
    if (!ok())
        return std::nullopt;
    const QString key = QString::fromUtf8(n);
    const auto it = m_object.constFind(key);
    if (it == m_object.constEnd() || it->isNull() || it->isUndefined()) {
        if (required)
            fail(QStringLiteral("No value associated with key \"%1\".").arg(key));
        return std::nullopt;
    }
    return *it;
}

namespace {
QString typeMismatch(const char* n, const char* expected)
{
    return QStringLiteral("Expected to decode %1 for key \"%2\" but found something else instead.")
        .arg(QLatin1String(expected), QString::fromUtf8(n));
}
} // namespace

QString ObjectReader::requiredText(const char* n) { return optionalText(n, true).value_or(QString()); }

std::optional<QString> ObjectReader::optionalText(const char* n, bool required)
{
    const auto v = member(n, required);
    if (!v)
        return std::nullopt;
    if (!v->isString()) {
        fail(typeMismatch(n, "String"));
        return std::nullopt;
    }
    return v->toString();
}

qint64 ObjectReader::requiredInteger(const char* n) { return optionalInteger(n, true).value_or(0); }

std::optional<qint64> ObjectReader::optionalInteger(const char* n, bool required)
{
    const auto v = member(n, required);
    if (!v)
        return std::nullopt;
    const auto i = integerValue(*v);
    if (!i) {
        fail(typeMismatch(n, "Int64"));
        return std::nullopt;
    }
    return i;
}

double ObjectReader::requiredNumber(const char* n) { return optionalNumber(n, true).value_or(0.0); }

std::optional<double> ObjectReader::optionalNumber(const char* n, bool required)
{
    const auto v = member(n, required);
    if (!v)
        return std::nullopt;
    if (!v->isDouble()) {
        fail(typeMismatch(n, "Double"));
        return std::nullopt;
    }
    return v->toDouble();
}

bool ObjectReader::requiredFlag(const char* n) { return optionalFlag(n, true).value_or(false); }

std::optional<bool> ObjectReader::optionalFlag(const char* n, bool required)
{
    const auto v = member(n, required);
    if (!v)
        return std::nullopt;
    if (!v->isBool()) {
        fail(typeMismatch(n, "Bool"));
        return std::nullopt;
    }
    return v->toBool();
}

QUrl ObjectReader::requiredUrl(const char* n)
{
    const auto t = optionalText(n, true);
    if (!t)
        return {};
    const QUrl url(*t, QUrl::StrictMode);
    if (t->isEmpty() || !url.isValid()) {
        fail(QStringLiteral("Invalid URL string for key \"%1\".").arg(QString::fromUtf8(n)));
        return {};
    }
    return url;
}

std::optional<QJsonValue> ObjectReader::optionalValue(const char* n) { return member(n, false); }

QJsonArray ObjectReader::requiredArray(const char* n)
{
    const auto v = member(n, true);
    if (!v)
        return {};
    if (!v->isArray()) {
        fail(typeMismatch(n, "Array"));
        return {};
    }
    return v->toArray();
}

} // namespace sz::servicejson
