#include "core/JsonForm.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace sz::json {

namespace {

constexpr qint64 kReferenceEpochMs = 978307200000LL; // 2001-01-01T00:00:00Z in Unix milliseconds

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

double secondsSinceReferenceDate(const QDateTime& date) { return double(date.toMSecsSinceEpoch() - kReferenceEpochMs) / 1000.0; }

std::optional<QDateTime> dateFromReferenceSeconds(double seconds)
{
    if (!std::isfinite(seconds))
        return std::nullopt;
    const double ms = std::round(seconds * 1000.0);
    // Stay well inside the range QDateTime represents.
    constexpr double kLimit = 8.0e15;
    if (ms > kLimit || ms < -kLimit)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(ms) + kReferenceEpochMs, Qt::UTC);
}

QString uuidText(const QUuid& id)
{
    QByteArray quoted;
    Writer w(quoted);
    w.uuid(id);
    return QString::fromLatin1(quoted.mid(1, 36));
}

std::optional<QUuid> parseUuid(const QString& text)
{
    if (text.size() != 36)
        return std::nullopt;
    for (int i = 0; i < 36; ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != QLatin1Char('-') : hexValue(text[i]) < 0)
            return std::nullopt;
    }
    const QUuid id = QUuid::fromString(text);
    if (id.isNull() && text != QLatin1String("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return id;
}

// ---------------------------------------------------------------------------------------------

void Writer::key(const char* latin1Key)
{
    if (!m_first)
        m_out.append(',');
    m_first = false;
    m_out.append('"');
    m_out.append(latin1Key);
    m_out.append("\":");
}

void Writer::string(const QString& s)
{
    static const char kHex[] = "0123456789abcdef";
    const QChar* in = s.constData();
    const qsizetype n = s.size();
    // Room for the worst case (an escape of six bytes per unit, quotes), trimmed afterwards.
    const qsizetype start = m_out.size();
    m_out.resize(start + 6 * n + 2);
    char* out = m_out.data() + start;
    *out++ = '"';
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = in[i].unicode();
        if (c < 0x80) {
            if (c >= 0x20 && c != '"' && c != '\\') {
                *out++ = char(c);
                continue;
            }
            *out++ = '\\';
            switch (c) {
            case '"': *out++ = '"'; break;
            case '\\': *out++ = '\\'; break;
            case '\n': *out++ = 'n'; break;
            case '\r': *out++ = 'r'; break;
            case '\t': *out++ = 't'; break;
            case '\b': *out++ = 'b'; break;
            case '\f': *out++ = 'f'; break;
            default:
                *out++ = 'u';
                *out++ = '0';
                *out++ = '0';
                *out++ = kHex[c >> 4];
                *out++ = kHex[c & 0xF];
            }
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && in[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), in[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(c)) {
            c = 0xFFFD; // a lone surrogate has no UTF-8 form
        }
        if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else {
            *out++ = char(0xF0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3F));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    *out++ = '"';
    m_out.resize(out - m_out.constData());
}

void Writer::integer(qint64 v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    m_out.append(buf, r.ptr - buf);
}

bool Writer::number(double v)
{
    if (!std::isfinite(v))
        return false;
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    m_out.append(buf, r.ptr - buf);
    return true;
}

void Writer::uuid(const QUuid& id)
{
    static const char kHex[] = "0123456789ABCDEF";
    uchar raw[16];
    for (int i = 0; i < 4; ++i)
        raw[i] = uchar(id.data1 >> (24 - 8 * i));
    raw[4] = uchar(id.data2 >> 8);
    raw[5] = uchar(id.data2);
    raw[6] = uchar(id.data3 >> 8);
    raw[7] = uchar(id.data3);
    for (int i = 0; i < 8; ++i)
        raw[8 + i] = id.data4[i];
    char buf[38];
    int o = 0;
    buf[o++] = '"';
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            buf[o++] = '-';
        buf[o++] = kHex[raw[i] >> 4];
        buf[o++] = kHex[raw[i] & 0xF];
    }
    buf[o++] = '"';
    m_out.append(buf, o);
}

// ---------------------------------------------------------------------------------------------

std::optional<QString> stringMember(const QJsonObject& o, QLatin1String key)
{
    const QJsonValue v = o.value(key);
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

std::optional<qint64> integerMember(const QJsonObject& o, QLatin1String key)
{
    const QJsonValue v = o.value(key);
    if (!v.isDouble())
        return std::nullopt;
    // toInteger gives its fallback for a fraction or a value out of range; two different
    // fallbacks tell that apart from a stored value equal to one of them.
    const qint64 a = v.toInteger(0);
    const qint64 b = v.toInteger(1);
    if (a != b)
        return std::nullopt;
    return a;
}

std::optional<double> numberMember(const QJsonObject& o, QLatin1String key)
{
    const QJsonValue v = o.value(key);
    if (!v.isDouble())
        return std::nullopt;
    return v.toDouble();
}

std::optional<bool> boolMember(const QJsonObject& o, QLatin1String key)
{
    const QJsonValue v = o.value(key);
    if (!v.isBool())
        return std::nullopt;
    return v.toBool();
}

bool isAbsent(const QJsonObject& o, QLatin1String key)
{
    const QJsonValue v = o.value(key);
    return v.isUndefined() || v.isNull();
}

} // namespace sz::json
