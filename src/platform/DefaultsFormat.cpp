// The tagged JSON form of a value, as the settings file and its side files keep it.
#include "platform/Defaults.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace sz {

namespace {

// Turns a QVariant into a JSON object with a single member, whose key names the value's type, and
// turns such an object back into a QVariant. encode and decode call themselves for the elements of
// lists and maps, so nested values carry tags of their own, and one element that fails makes its
// whole container fail. Both report through the optional ok and return an empty result on failure.
// Types are folded on the way: a Float returns as a double, a QStringList as a QVariantList.
QString isoDate(const QDateTime& d) { return d.toUTC().toString(Qt::ISODateWithMs); }

} // namespace

// Tagged JSON form of a value: {"bool": true}, {"int": "42"}, {"double": 1.5}, {"string": "x"},
// {"data": "<base64>"}, {"date": "<ISO 8601 UTC>"}, {"array": [...]}, {"dict": {...}}.
// Integers are written as text so 64-bit values survive exactly.

QJsonValue Defaults::encode(const QVariant& v, bool* ok)
{
    bool good = true;
    QJsonObject o;
    switch (v.metaType().id()) {
    case QMetaType::Bool: o.insert(QStringLiteral("bool"), v.toBool()); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: o.insert(QStringLiteral("int"), QString::number(v.toLongLong())); break;
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        // decode reads the text back with toLongLong, so an unsigned value above
        // 9223372036854775807 could not be restored and is refused here.
        if (u > qulonglong(std::numeric_limits<qint64>::max())) {
            good = false;
            break;
        }
        o.insert(QStringLiteral("int"), QString::number(qint64(u)));
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // JSON numbers cannot express NaN or the infinities, so they travel as three fixed words
        // that decode matches exactly.
        if (std::isnan(d))
            o.insert(QStringLiteral("double"), QStringLiteral("nan"));
        else if (std::isinf(d))
            o.insert(QStringLiteral("double"), d > 0 ? QStringLiteral("inf") : QStringLiteral("-inf"));
        else
            o.insert(QStringLiteral("double"), d);
        break;
    }
    case QMetaType::QString: o.insert(QStringLiteral("string"), v.toString()); break;
    case QMetaType::QByteArray: o.insert(QStringLiteral("data"), QString::fromLatin1(v.toByteArray().toBase64())); break;
    case QMetaType::QDateTime: o.insert(QStringLiteral("date"), isoDate(v.toDateTime())); break;
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        QJsonArray a;
        for (const QVariant& e : v.toList()) {
            bool eok = true;
            // A failed element is appended as null, but that array never gets out: good stays
            // false and the final return discards it.
            a.append(encode(e, &eok));
            good = good && eok;
        }
        o.insert(QStringLiteral("array"), a);
        break;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        QJsonObject m;
        const QVariantMap map = v.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            bool eok = true;
            m.insert(it.key(), encode(it.value(), &eok));
            good = good && eok;
        }
        o.insert(QStringLiteral("dict"), m);
        break;
    }
    default: good = false;
    }
    if (ok)
        *ok = good;
    // Success yields an object, so a null result means failure even to a caller that passes no ok.
    return good ? QJsonValue(o) : QJsonValue();
}

QVariant Defaults::decode(const QJsonValue& jv, bool* ok)
{
    auto fail = [&] {
        if (ok)
            *ok = false;
        return QVariant();
    };
    if (ok)
        *ok = true;
    if (!jv.isObject())
        return fail();
    const QJsonObject o = jv.toObject();
    // Exactly one member is required, which also makes the begin() calls below valid: {} and
    // {"int": "1", "bool": true} both fail.
    if (o.size() != 1)
        return fail();
    const QString tag = o.begin().key();
    const QJsonValue x = o.begin().value();
    if (tag == QLatin1String("bool") && x.isBool())
        return QVariant(x.toBool());
    if (tag == QLatin1String("int") && x.isString()) {
        bool good = false;
        // Text that is no number or does not fit fails here, such as "9223372036854775808"; every
        // integer type comes back as qlonglong.
        const qlonglong n = x.toString().toLongLong(&good);
        return good ? QVariant(n) : fail();
    }
    if (tag == QLatin1String("double")) {
        if (x.isDouble())
            return QVariant(x.toDouble());
        const QString s = x.toString();
        if (s == QLatin1String("nan"))
            return QVariant(std::nan(""));
        if (s == QLatin1String("inf"))
            return QVariant(HUGE_VAL);
        if (s == QLatin1String("-inf"))
            return QVariant(-HUGE_VAL);
        return fail();
    }
    if (tag == QLatin1String("string") && x.isString())
        return QVariant(x.toString());
    if (tag == QLatin1String("data") && x.isString()) {
        // With this flag a malformed character rejects the value; by default it would be skipped
        // and altered bytes returned.
        auto r = QByteArray::fromBase64Encoding(x.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        return r ? QVariant(*r) : fail();
    }
    if (tag == QLatin1String("date") && x.isString()) {
        QDateTime d = QDateTime::fromString(x.toString(), Qt::ISODateWithMs);
        return d.isValid() ? QVariant(d) : fail();
    }
    if (tag == QLatin1String("array") && x.isArray()) {
        QVariantList list;
        for (const QJsonValue& e : x.toArray()) {
            bool eok = true;
            QVariant ev = decode(e, &eok);
            // The failure passes up through every level of nesting, so load drops the whole key
            // rather than keeping a shortened list.
            if (!eok)
                return fail();
            list.append(ev);
        }
        return QVariant(list);
    }
    if (tag == QLatin1String("dict") && x.isObject()) {
        QVariantMap map;
        const QJsonObject m = x.toObject();
        for (auto it = m.begin(); it != m.end(); ++it) {
            bool eok = true;
            QVariant ev = decode(it.value(), &eok);
            if (!eok)
                return fail();
            map.insert(it.key(), ev);
        }
        return QVariant(map);
    }
    // Reached by unknown tags and by known ones holding the wrong JSON kind, such as {"int": 42},
    // where the number is not text.
    return fail();
}

} // namespace sz
