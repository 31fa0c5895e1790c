#include "core/CleanupReport.h"

#include "core/JsonForm.h"
#include "core/Localized.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <limits>

namespace sz {

namespace {

constexpr const char* kStatusValues[] = {"removed", "skipped", "failed", "timedOut", "notAnalyzed", "unavailable"};

QJsonDocument parse(const QByteArray& json)
{
    QJsonParseError err{};
    QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError)
        return {};
    return doc;
}

// An optional text member: missing or null is absent, a string is present, anything else fails.
bool optionalString(const QJsonObject& o, QLatin1String key, std::optional<QString>& out)
{
    if (json::isAbsent(o, key)) {
        out.reset();
        return true;
    }
    out = json::stringMember(o, key);
    return out.has_value();
}

} // namespace

namespace cleanup {

QString statusValue(CleanupItemStatus status)
{
    const int i = int(status);
    if (i < 0 || i >= int(std::size(kStatusValues)))
        return {};
    return QString::fromLatin1(kStatusValues[i]);
}

std::optional<CleanupItemStatus> statusFromValue(const QString& value)
{
    for (int i = 0; i < int(std::size(kStatusValues)); ++i)
        if (value == QLatin1String(kStatusValues[i]))
            return CleanupItemStatus(i);
    return std::nullopt;
}

} // namespace cleanup

// ---------------------------------------------------------------------------------------------

CleanupItemResult::CleanupItemResult(QString path, CleanupItemStatus status, std::optional<QString> detail)
    : CleanupItemResult(QUuid::createUuid(), std::move(path), status, std::move(detail))
{
}

CleanupItemResult::CleanupItemResult(QUuid id, QString path, CleanupItemStatus status, std::optional<QString> detail)
    : m_id(id),
      m_path(std::move(path)),
      m_status(status),
      m_detail(std::move(detail))
{
}

QString CleanupItemResult::idText() const { return json::uuidText(m_id); }

CleanupReport::CleanupReport(
    QString toolName, qint64 itemsRemoved, qint64 bytesFreed, std::optional<QString> detail, QDateTime date, CleanupReportOptions options)
    : m_id(options.id.value_or(QUuid::createUuid())),
      m_toolName(std::move(toolName)),
      m_tool(options.tool),
      m_itemsRemoved(itemsRemoved),
      m_bytesFreed(bytesFreed),
      m_detail(std::move(detail)),
      m_date(std::move(date)),
      m_estimatedBytes(options.estimatedBytes),
      m_itemResults(std::move(options.itemResults)),
      m_playSound(options.playSound),
      m_showSheet(options.showSheet),
      m_postSystemNotification(options.postSystemNotification),
      m_movedToTrash(options.movedToTrash)
{
}

bool CleanupReport::freesMemory() const
{
    if (m_tool)
        return *m_tool == ZirezuvSidebarItem::ramOptimizer;
    // A report stored by an earlier version carries no identity: the memory tool's names.
    return m_toolName.contains(QLatin1String("RAM"), Qt::CaseInsensitive) || m_toolName.contains(QStringLiteral("内存"))
        || m_toolName == localized("ram_optimizer_title");
}

qint64 CleanupReport::spaceFreedBytes() const { return m_movedToTrash || freesMemory() ? 0 : std::max<qint64>(0, m_bytesFreed); }

int CleanupReport::countOf(CleanupItemStatus status) const
{
    int n = 0;
    for (const CleanupItemResult& r : m_itemResults)
        if (r.status() == status)
            ++n;
    return n;
}

std::optional<qint64> CleanupReport::recoveredPercent() const
{
    if (!m_estimatedBytes || *m_estimatedBytes <= 0)
        return std::nullopt;
    const double percent = std::round(double(m_bytesFreed) / double(*m_estimatedBytes) * 100.0);
    // Only a nonsensical pair of sizes leaves the 64-bit range; saturate rather than overflow.
    constexpr double kMax = 9.2e18;
    if (percent >= kMax)
        return std::numeric_limits<qint64>::max();
    if (percent <= -kMax)
        return std::numeric_limits<qint64>::min();
    return qint64(percent);
}

QString CleanupReport::idText() const { return json::uuidText(m_id); }

QVariantList CleanupReport::itemResultsValue() const
{
    QVariantList list;
    list.reserve(m_itemResults.size());
    for (const CleanupItemResult& r : m_itemResults)
        list.append(QVariant::fromValue(r));
    return list;
}

QVariant CleanupReport::recoveredPercentValue() const
{
    const auto p = recoveredPercent();
    return p ? QVariant(qlonglong(*p)) : QVariant();
}

// ---------------------------------------------------------------------------------------------

namespace cleanup {

void write(json::Writer& w, const CleanupItemResult& r)
{
    w.beginObject();
    w.key("id");
    w.uuid(r.id());
    w.key("path");
    w.string(r.path());
    w.key("status");
    w.string(statusValue(r.status()));
    if (r.detail()) {
        w.key("detail");
        w.string(*r.detail());
    }
    w.endObject();
}

bool write(json::Writer& w, const CleanupReport& r)
{
    if (!r.date().isValid())
        return false;
    w.beginObject();
    w.key("id");
    w.uuid(r.id());
    w.key("toolName");
    w.string(r.toolName());
    if (r.tool()) {
        w.key("tool");
        w.string(sidebar::rawValue(*r.tool()));
    }
    w.key("itemsRemoved");
    w.integer(r.itemsRemoved());
    w.key("bytesFreed");
    w.integer(r.bytesFreed());
    if (r.detail()) {
        w.key("detail");
        w.string(*r.detail());
    }
    w.key("date");
    if (!w.number(json::secondsSinceReferenceDate(r.date())))
        return false;
    if (r.estimatedBytes()) {
        w.key("estimatedBytes");
        w.integer(*r.estimatedBytes());
    }
    w.key("itemResults");
    w.beginArray();
    for (const CleanupItemResult& item : r.itemResults()) {
        w.element();
        write(w, item);
    }
    w.endArray();
    w.key("playSound");
    w.boolean(r.playSound());
    w.key("showSheet");
    w.boolean(r.showSheet());
    w.key("postSystemNotification");
    w.boolean(r.postSystemNotification());
    if (r.movedToTrash()) {
        w.key("movedToTrash");
        w.boolean(true);
    }
    w.endObject();
    return true;
}

std::optional<QByteArray> encode(const CleanupReport& report)
{
    QByteArray out;
    out.reserve(256 + report.itemResults().size() * 128);
    json::Writer w(out);
    if (!write(w, report))
        return std::nullopt;
    return out;
}

std::optional<QByteArray> encode(const QList<CleanupReport>& reports)
{
    QByteArray out;
    json::Writer w(out);
    w.beginArray();
    for (const CleanupReport& r : reports) {
        w.element();
        if (!write(w, r))
            return std::nullopt;
    }
    w.endArray();
    return out;
}

std::optional<CleanupItemResult> decodeItemResult(const QJsonObject& o)
{
    const auto idText = json::stringMember(o, QLatin1String("id"));
    const auto path = json::stringMember(o, QLatin1String("path"));
    const auto statusText = json::stringMember(o, QLatin1String("status"));
    if (!idText || !path || !statusText)
        return std::nullopt;
    const auto id = json::parseUuid(*idText);
    const auto status = statusFromValue(*statusText);
    std::optional<QString> detail;
    if (!id || !status || !optionalString(o, QLatin1String("detail"), detail))
        return std::nullopt;
    return CleanupItemResult(*id, *path, *status, detail);
}

std::optional<CleanupReport> decodeReport(const QJsonObject& o)
{
    const auto idText = json::stringMember(o, QLatin1String("id"));
    const auto toolName = json::stringMember(o, QLatin1String("toolName"));
    const auto itemsRemoved = json::integerMember(o, QLatin1String("itemsRemoved"));
    const auto bytesFreed = json::integerMember(o, QLatin1String("bytesFreed"));
    const auto seconds = json::numberMember(o, QLatin1String("date"));
    const auto playSound = json::boolMember(o, QLatin1String("playSound"));
    const auto showSheet = json::boolMember(o, QLatin1String("showSheet"));
    const auto postNotification = json::boolMember(o, QLatin1String("postSystemNotification"));
    const QJsonValue items = o.value(QLatin1String("itemResults"));
    if (!idText || !toolName || !itemsRemoved || !bytesFreed || !seconds || !playSound || !showSheet || !postNotification || !items.isArray())
        return std::nullopt;
    const auto id = json::parseUuid(*idText);
    const auto date = json::dateFromReferenceSeconds(*seconds);
    if (!id || !date)
        return std::nullopt;
    std::optional<QString> detail;
    if (!optionalString(o, QLatin1String("detail"), detail))
        return std::nullopt;
    // A tool this version does not know is read as unknown, not as a broken report.
    std::optional<ZirezuvSidebarItem> tool;
    std::optional<QString> toolText;
    if (!optionalString(o, QLatin1String("tool"), toolText))
        return std::nullopt;
    if (toolText)
        tool = sidebar::fromRawValue(*toolText);
    // Absent in reports stored before it was kept, and in every report whose files were deleted.
    bool movedToTrash = false;
    if (!json::isAbsent(o, QLatin1String("movedToTrash"))) {
        const auto v = json::boolMember(o, QLatin1String("movedToTrash"));
        if (!v)
            return std::nullopt;
        movedToTrash = *v;
    }
    std::optional<qint64> estimated;
    if (!json::isAbsent(o, QLatin1String("estimatedBytes"))) {
        estimated = json::integerMember(o, QLatin1String("estimatedBytes"));
        if (!estimated)
            return std::nullopt;
    }
    const QJsonArray array = items.toArray();
    QList<CleanupItemResult> results;
    results.reserve(array.size());
    for (const QJsonValue& v : array) {
        if (!v.isObject())
            return std::nullopt;
        auto item = decodeItemResult(v.toObject());
        if (!item)
            return std::nullopt;
        results.append(std::move(*item));
    }
    return CleanupReport(*toolName, *itemsRemoved, *bytesFreed, detail, *date,
        {.id = *id,
            .tool = tool,
            .estimatedBytes = estimated,
            .itemResults = std::move(results),
            .playSound = *playSound,
            .showSheet = *showSheet,
            .postSystemNotification = *postNotification,
            .movedToTrash = movedToTrash});
}

std::optional<CleanupReport> decodeReport(const QByteArray& json)
{
    const QJsonDocument doc = parse(json);
    if (!doc.isObject())
        return std::nullopt;
    return decodeReport(doc.object());
}

std::optional<QList<CleanupReport>> decodeReports(const QByteArray& json)
{
    const QJsonDocument doc = parse(json);
    if (!doc.isArray())
        return std::nullopt;
    const QJsonArray array = doc.array();
    QList<CleanupReport> reports;
    reports.reserve(array.size());
    for (const QJsonValue& v : array) {
        if (!v.isObject())
            return std::nullopt;
        auto r = decodeReport(v.toObject());
        if (!r)
            return std::nullopt;
        reports.append(std::move(*r));
    }
    return reports;
}

void postDidFinish(NotificationCenter& center, const CleanupReport& report)
{
    center.post(NoticeName::cleanupDidFinish, QVariant::fromValue(report));
}

bool finalReportAllowed(const Defaults& defaults, const QString& key)
{
    const QVariant gate = defaults.value(key);
    return gate.typeId() != QMetaType::Bool || gate.toBool();
}

std::optional<CleanupReport> reportOf(const QVariant& notificationObject)
{
    if (notificationObject.metaType() != QMetaType::fromType<CleanupReport>())
        return std::nullopt;
    return *static_cast<const CleanupReport*>(notificationObject.constData());
}

} // namespace cleanup
} // namespace sz
