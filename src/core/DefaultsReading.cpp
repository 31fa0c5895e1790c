#include "core/DefaultsReading.h"

#include "platform/Defaults.h"

#include <cmath>

namespace sz::defaults {

bool booleanReading(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::LongLong: return value.toLongLong() != 0;
    case QMetaType::Double: {
        const double d = value.toDouble();
        return d != 0 && !std::isnan(d);
    }
    case QMetaType::QString: {
        const QString s = value.toString();
        qsizetype i = 0;
        while (i < s.size() && s[i].isSpace())
            ++i;
        if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            ++i;
        while (i < s.size() && s[i] == QLatin1Char('0'))
            ++i;
        if (i >= s.size())
            return false;
        const QChar c = s[i];
        return c == QLatin1Char('Y') || c == QLatin1Char('y') || c == QLatin1Char('T') || c == QLatin1Char('t')
            || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
    }
    default: return false;
    }
}

bool isSwitchedOn(const Defaults& defaults, const QString& key)
{
    const QVariant v = defaults.value(key);
    return !v.isValid() || booleanReading(v);
}

std::optional<qint64> integerReading(const Defaults& defaults, const QString& key)
{
    const QVariant v = defaults.value(key);
    if (v.metaType().id() == QMetaType::LongLong)
        return v.toLongLong();
    if (v.metaType().id() == QMetaType::Double) {
        const double d = std::trunc(v.toDouble());
        if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18)
            return std::nullopt;
        return qint64(d);
    }
    return std::nullopt;
}

} // namespace sz::defaults
