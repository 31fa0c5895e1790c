#include "core/MetricsEvents.h"

#include "core/JsonForm.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sz::metrics {

namespace {

constexpr const char* kCategories[] = {"apps", "orphans", "plugins", "packages", "panes", "misc"};
constexpr const char* kSources[] = {"appcast", "homebrew", "appStore", "macOS", "developmentTools"};

template <typename E, size_t N>
std::optional<E> fromValue(const char* const (&values)[N], const QString& value)
{
    for (size_t i = 0; i < N; ++i)
        if (value == QLatin1String(values[i]))
            return E(int(i));
    return std::nullopt;
}

// The members every event has.
bool writeCommon(json::Writer& w, const QUuid& id, const QDateTime& date)
{
    w.key("id");
    w.uuid(id);
    if (!date.isValid())
        return false;
    w.key("date");
    return w.number(json::secondsSinceReferenceDate(date));
}

template <typename T, typename WriteFields>
std::optional<QByteArray> encodeList(const QList<T>& events, WriteFields fields)
{
    QByteArray out;
    out.reserve(events.size() * 120 + 2);
    json::Writer w(out);
    w.beginArray();
    for (const T& e : events) {
        w.element();
        w.beginObject();
        if (!writeCommon(w, e.id, e.date))
            return std::nullopt;
        fields(w, e);
        w.endObject();
    }
    w.endArray();
    return out;
}

bool readCommon(const QJsonObject& o, QUuid& id, QDateTime& date)
{
    const auto idText = json::stringMember(o, QLatin1String("id"));
    const auto seconds = json::numberMember(o, QLatin1String("date"));
    if (!idText || !seconds)
        return false;
    const auto uuid = json::parseUuid(*idText);
    const auto d = json::dateFromReferenceSeconds(*seconds);
    if (!uuid || !d)
        return false;
    id = *uuid;
    date = *d;
    return true;
}

template <typename T, typename ReadFields>
std::optional<QList<T>> decodeList(const QByteArray& json, ReadFields fields)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    QList<T> out;
    const QJsonArray array = doc.array();
    out.reserve(array.size());
    for (const QJsonValue& v : array) {
        if (!v.isObject())
            return std::nullopt;
        const QJsonObject o = v.toObject();
        T e;
        if (!readCommon(o, e.id, e.date) || !fields(o, e))
            return std::nullopt;
        out.append(std::move(e));
    }
    return out;
}

} // namespace

const std::array<MetricsCategory, 6>& allCategories()
{
    static const std::array<MetricsCategory, 6> all{MetricsCategory::apps, MetricsCategory::orphans, MetricsCategory::plugins,
        MetricsCategory::packages, MetricsCategory::panes, MetricsCategory::misc};
    return all;
}

QString categoryValue(MetricsCategory category) { return QString::fromLatin1(kCategories[int(category)]); }
std::optional<MetricsCategory> categoryFromValue(const QString& value) { return fromValue<MetricsCategory>(kCategories, value); }

const std::array<ManagerUpdateSource, 5>& allSources()
{
    static const std::array<ManagerUpdateSource, 5> all{ManagerUpdateSource::selfUpdate, ManagerUpdateSource::homebrew,
        ManagerUpdateSource::appStore, ManagerUpdateSource::macOS, ManagerUpdateSource::developmentTools};
    return all;
}

QString sourceValue(ManagerUpdateSource source) { return QString::fromLatin1(kSources[int(source)]); }
std::optional<ManagerUpdateSource> sourceFromValue(const QString& value) { return fromValue<ManagerUpdateSource>(kSources, value); }

QDateTime distantPast() { return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC); }

std::optional<QByteArray> encode(const QList<UninstallEvent>& events)
{
    return encodeList(events, [](json::Writer& w, const UninstallEvent& e) {
        w.key("category");
        w.string(categoryValue(e.category));
        w.key("size");
        w.integer(e.size);
    });
}

std::optional<QByteArray> encode(const QList<CleanupEvent>& events)
{
    return encodeList(events, [](json::Writer& w, const CleanupEvent& e) {
        w.key("module");
        w.string(e.module);
        w.key("size");
        w.integer(e.size);
    });
}

std::optional<QByteArray> encode(const QList<ManagerUpdateEvent>& events)
{
    return encodeList(events, [](json::Writer& w, const ManagerUpdateEvent& e) {
        w.key("source");
        w.string(sourceValue(e.source));
    });
}

std::optional<QList<UninstallEvent>> decodeUninstallEvents(const QByteArray& json)
{
    return decodeList<UninstallEvent>(json, [](const QJsonObject& o, UninstallEvent& e) {
        const auto category = json::stringMember(o, QLatin1String("category"));
        const auto size = json::integerMember(o, QLatin1String("size"));
        const auto c = category ? categoryFromValue(*category) : std::nullopt;
        if (!c || !size)
            return false;
        e.category = *c;
        e.size = *size;
        return true;
    });
}

std::optional<QList<CleanupEvent>> decodeCleanupEvents(const QByteArray& json)
{
    return decodeList<CleanupEvent>(json, [](const QJsonObject& o, CleanupEvent& e) {
        const auto module = json::stringMember(o, QLatin1String("module"));
        const auto size = json::integerMember(o, QLatin1String("size"));
        if (!module || !size)
            return false;
        e.module = *module;
        e.size = *size;
        return true;
    });
}

std::optional<QList<ManagerUpdateEvent>> decodeManagerUpdateEvents(const QByteArray& json)
{
    return decodeList<ManagerUpdateEvent>(json, [](const QJsonObject& o, ManagerUpdateEvent& e) {
        const auto source = json::stringMember(o, QLatin1String("source"));
        const auto s = source ? sourceFromValue(*source) : std::nullopt;
        if (!s)
            return false;
        e.source = *s;
        return true;
    });
}

} // namespace sz::metrics
