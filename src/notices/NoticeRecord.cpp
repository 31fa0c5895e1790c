/*
 * Turns a JSON array of notices into AppNotice records and writes such records back as JSON. The
 * list decoder reads the clock once and passes each element to the single-record decoder, which
 * refuses a record for a bad id, title or optional member but falls back to a default for an
 * unusable type. A refused record is logged, counted and skipped, while a body that is not a JSON
 * array gives nothing at all. The encoders write dates as seconds from the reference date, a form
 * the decoder accepts beside RFC 3339 text.
 */
#include "notices/NoticeRecord.h"

#include "core/JsonForm.h"
#include "platform/Clock.h"
#include "platform/Log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace sz::notices {

namespace {

// The RFC 3339 form; the first pattern needs the fraction, the second refuses it.
const QRegularExpression& withFraction()
{
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\.\\d+(Z|[+-]\\d{2}:\\d{2})$"));
    return re;
}

const QRegularExpression& withoutFraction()
{
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:\\d{2})$"));
    return re;
}

// The patterns come first because Qt's ISO parser also takes looser text, such as a time without a
// zone, which it reads as local time. A match proves only the shape: "2026-13-40T00:00:00Z"
// matches but is no valid date, so it gives nothing. Offsets are folded into UTC, so
// 09:15:00+02:00 becomes 07:15:00Z.
std::optional<QDateTime> parseInternetDate(const QString& text)
{
    for (const QRegularExpression* form : {&withFraction(), &withoutFraction()}) {
        if (!form->match(text).hasMatch())
            continue;
        const QDateTime d = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (d.isValid())
            return d.toUTC();
    }
    return std::nullopt;
}

bool isBlank(QChar c) { return c.isSpace() || c == QChar(0x2028) || c == QChar(0x2029) || c == QChar(0x85); }

// An optional member of one type: absent or null is fine, any other type is an error.
template <typename T, typename Read>
bool optionalMember(const QJsonObject& o, const char* key, std::optional<T>& out, Read read)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return true;
    std::optional<T> value = read(v);
    if (!value)
        return false;
    // Written only after a good read, so an absent, null or mistyped member leaves `out` as it
    // was.
    out = std::move(value);
    return true;
}

} // namespace

// A description of nothing but blanks counts as none, just like an empty one.
bool hasDescription(const AppNotice& notice)
{
    if (!notice.description)
        return false;
    for (QChar c : *notice.description)
        if (!isBlank(c))
            return true;
    return false;
}

// Text that is no valid date gives nothing, so the notice stays undated. An absent, null or
// otherwise typed value, or a number the conversion refuses, gives `now` instead.
std::optional<QDateTime> decodeCreatedAt(const QJsonValue& value, const QDateTime& now)
{
    if (value.isString())
        return parseInternetDate(value.toString());
    if (value.isDouble())
        if (auto d = json::dateFromReferenceSeconds(value.toDouble()))
            return d;
    return now;
}

std::optional<AppNotice> decodeNotice(const QJsonValue& value, const QDateTime& now, QString* why)
{
    // The reason is the name of the offending member, which decodeNoticeList puts into its log
    // line.
    auto fail = [why](const char* reason) -> std::optional<AppNotice> {
        if (why)
            *why = QString::fromLatin1(reason);
        return std::nullopt;
    };
    if (!value.isObject())
        return fail("not an object");
    const QJsonObject o = value.toObject();
    AppNotice n;
    const QJsonValue id = o.value(QLatin1String("id"));
    if (!id.isString())
        return fail("id");
    n.id = id.toString();
    const QJsonValue title = o.value(QLatin1String("title"));
    if (!title.isString())
        return fail("title");
    n.title = title.toString();
    auto text = [](const QJsonValue& v) { return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt; };
    if (!optionalMember(o, "description", n.description, text))
        return fail("description");
    if (!optionalMember(o, "priority", n.priority, text))
        return fail("priority");
    // One element that is not a string refuses the whole record. An empty array is kept as an
    // empty list, distinct from an absent member.
    const bool appsOk = optionalMember(o, "targetApps", n.targetApps, [](const QJsonValue& v) -> std::optional<QStringList> {
        if (!v.isArray())
            return std::nullopt;
        QStringList apps;
        for (const QJsonValue& e : v.toArray()) {
            if (!e.isString())
                return std::nullopt;
            apps << e.toString();
        }
        return apps;
    });
    if (!appsOk)
        return fail("targetApps");
    const QJsonValue type = o.value(QLatin1String("type"));
    // A missing, mistyped or unknown type does not cost the record; it becomes an announcement.
    n.type = (type.isString() ? typeFromValue(type.toString()) : std::nullopt).value_or(NoticeType::announcement);
    n.createdAt = decodeCreatedAt(o.value(QLatin1String("createdAt")), now);
    return n;
}

std::optional<QList<AppNotice>> decodeNoticeList(const QByteArray& json, const Clock& clock, int* skipped)
{
    // Reset before parsing, so a refused body also reports 0 skipped.
    if (skipped)
        *skipped = 0;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    // Read once, so all records that fall back to the current time share the same createdAt.
    const QDateTime now = clock.now();
    const QJsonArray array = doc.array();
    QList<AppNotice> out;
    out.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        QString why;
        if (std::optional<AppNotice> n = decodeNotice(array.at(i), now, &why)) {
            out.append(std::move(*n));
            continue;
        }
        if (skipped)
            ++*skipped;
        // Positions are logged from one: the element at index 0 is record 1.
        Log::diagnosticLine(QStringLiteral("🔔 [Sorvana Notices] Aviso ignorado: registro ") + QString::number(i + 1)
            + QStringLiteral(" inválido (campo '") + why + QStringLiteral("')."));
    }
    return out;
}

// Empty optionals are left out, not written as null. For createdAt this means that an undated
// notice, once encoded and decoded again, carries the time of that decoding.
QByteArray encodeNotice(const AppNotice& n)
{
    QByteArray out;
    json::Writer w(out);
    w.beginObject();
    w.key("id");
    w.string(n.id);
    w.key("title");
    w.string(n.title);
    if (n.description) {
        w.key("description");
        w.string(*n.description);
    }
    if (n.targetApps) {
        w.key("targetApps");
        QByteArray apps;
        json::Writer a(apps);
        a.beginArray();
        for (const QString& app : *n.targetApps) {
            a.element();
            a.string(app);
        }
        a.endArray();
        w.raw(apps);
    }
    if (n.priority) {
        w.key("priority");
        w.string(*n.priority);
    }
    if (n.createdAt) {
        w.key("createdAt");
        // A number, so decodeCreatedAt reads it back through its numeric branch, not the text
        // patterns.
        w.number(json::secondsSinceReferenceDate(*n.createdAt));
    }
    w.key("type");
    w.string(typeValue(n.type));
    w.endObject();
    return out;
}

QByteArray encodeNoticeList(const QList<AppNotice>& notices)
{
    QByteArray out = "[";
    for (qsizetype i = 0; i < notices.size(); ++i) {
        // The comma goes before every element but the first, so an empty list gives "[]".
        if (i)
            out += ',';
        out += encodeNotice(notices[i]);
    }
    out += ']';
    return out;
}

} // namespace sz::notices
