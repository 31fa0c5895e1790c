#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUuid>

#include <array>
#include <optional>

namespace sz {

// The kind of an uninstalled item; the case names are the stored values.
enum class MetricsCategory : int { apps, orphans, plugins, packages, panes, misc };

// The channel that delivered an application update.
enum class ManagerUpdateSource : int { selfUpdate, homebrew, appStore, macOS, developmentTools };

namespace metrics {
const std::array<MetricsCategory, 6>& allCategories();
QString categoryValue(MetricsCategory category);
std::optional<MetricsCategory> categoryFromValue(const QString& value);

const std::array<ManagerUpdateSource, 5>& allSources();
// selfUpdate is stored as "appcast", the update feed through which the application updates
// itself; the others as their case names.
QString sourceValue(ManagerUpdateSource source);
std::optional<ManagerUpdateSource> sourceFromValue(const QString& value);
// Earlier than any event: counts everything when passed as "since".
QDateTime distantPast();
} // namespace metrics

struct UninstallEvent {
    Q_GADGET
    Q_PROPERTY(QString category READ categoryValue CONSTANT)
    Q_PROPERTY(qint64 size MEMBER size CONSTANT)
    Q_PROPERTY(QDateTime date MEMBER date CONSTANT)
public:
    QUuid id;
    MetricsCategory category = MetricsCategory::apps;
    qint64 size = 0;
    QDateTime date;
    QString categoryValue() const { return metrics::categoryValue(category); }
};

struct CleanupEvent {
    Q_GADGET
    Q_PROPERTY(QString module MEMBER module CONSTANT)
    Q_PROPERTY(qint64 size MEMBER size CONSTANT)
    Q_PROPERTY(QDateTime date MEMBER date CONSTANT)
public:
    QUuid id;
    QString module; // a tool's display title, "BulkClean" or "AIModels"
    qint64 size = 0;
    QDateTime date;
};

struct ManagerUpdateEvent {
    Q_GADGET
    Q_PROPERTY(QString source READ sourceValue CONSTANT)
    Q_PROPERTY(QDateTime date MEMBER date CONSTANT)
public:
    QUuid id;
    ManagerUpdateSource source = ManagerUpdateSource::selfUpdate;
    QDateTime date;
    QString sourceValue() const { return metrics::sourceValue(source); }
};

// Each log is stored as one compact JSON array of objects keyed by the field names, every key
// required; a list is read all or nothing.
namespace metrics {
std::optional<QByteArray> encode(const QList<UninstallEvent>& events);
std::optional<QByteArray> encode(const QList<CleanupEvent>& events);
std::optional<QByteArray> encode(const QList<ManagerUpdateEvent>& events);
std::optional<QList<UninstallEvent>> decodeUninstallEvents(const QByteArray& json);
std::optional<QList<CleanupEvent>> decodeCleanupEvents(const QByteArray& json);
std::optional<QList<ManagerUpdateEvent>> decodeManagerUpdateEvents(const QByteArray& json);
} // namespace metrics

} // namespace sz

Q_DECLARE_METATYPE(sz::UninstallEvent)
Q_DECLARE_METATYPE(sz::CleanupEvent)
Q_DECLARE_METATYPE(sz::ManagerUpdateEvent)
