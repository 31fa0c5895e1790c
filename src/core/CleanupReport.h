#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUuid>
#include <QVariant>

#include "core/SidebarItem.h"

#include <optional>

namespace sz {

class Defaults;
class NotificationCenter;
namespace json {
class Writer;
}

// The outcome for one path of a clean-up. The case names are the stored values.
enum class CleanupItemStatus : int { removed, skipped, failed, timedOut, notAnalyzed, unavailable };

namespace cleanup {
// "removed", "skipped", "failed", "timedOut", "notAnalyzed", "unavailable".
QString statusValue(CleanupItemStatus status);
// Exact, case-sensitive match of a stored value; nothing for any other text.
std::optional<CleanupItemStatus> statusFromValue(const QString& value);
} // namespace cleanup

// The outcome for one path. Only the id may change after construction.
class CleanupItemResult {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString path READ path CONSTANT)
    Q_PROPERTY(QString status READ statusText CONSTANT)
    Q_PROPERTY(QVariant detail READ detailValue CONSTANT)
public:
    CleanupItemResult(QString path, CleanupItemStatus status, std::optional<QString> detail);
    CleanupItemResult(QUuid id, QString path, CleanupItemStatus status, std::optional<QString> detail);

    QUuid id() const { return m_id; }
    void setId(const QUuid& id) { m_id = id; }
    const QString& path() const { return m_path; }
    CleanupItemStatus status() const { return m_status; }
    const std::optional<QString>& detail() const { return m_detail; }

    QString idText() const;
    QString statusText() const { return cleanup::statusValue(m_status); }
    QVariant detailValue() const { return m_detail ? QVariant(*m_detail) : QVariant(); }

private:
    QUuid m_id;
    QString m_path;
    CleanupItemStatus m_status;
    std::optional<QString> m_detail;
};

// The fields of a report that may be left out when it is built, with their defaults.
struct CleanupReportOptions {
    std::optional<QUuid> id{};                // absent: a new random UUID
    std::optional<ZirezuvSidebarItem> tool{}; // which tool cleaned; absent in reports stored before it was kept
    std::optional<qint64> estimatedBytes{};   // what the scan estimated for the selection
    QList<CleanupItemResult> itemResults{};   // per-path outcomes, in the tool's order
    bool playSound = true;                    // the main window plays the completion sound
    bool showSheet = true;                    // the main window opens the report screen
    bool postSystemNotification = false;      // a local notification and attention request follow
    // The files went to the user's Trash: their bytes stay taken until the Trash is emptied, so
    // they are shown as moved, never as space freed, and no total of freed space counts them.
    bool movedToTrash = false;
};

// The record of one finished clean-up of one tool. A plain value: copies share nothing.
//
//     CleanupReport report(title, removed, freed, std::nullopt, clock.now(),
//                          {.estimatedBytes = selected, .itemResults = results});
class CleanupReport {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString toolName READ toolName CONSTANT)
    Q_PROPERTY(QString tool READ toolText CONSTANT)
    Q_PROPERTY(qint64 itemsRemoved READ itemsRemoved CONSTANT)
    Q_PROPERTY(qint64 bytesFreed READ bytesFreed CONSTANT)
    Q_PROPERTY(QVariant detail READ detailValue CONSTANT)
    Q_PROPERTY(QDateTime date READ date CONSTANT)
    Q_PROPERTY(QVariant estimatedBytes READ estimatedBytesValue CONSTANT)
    Q_PROPERTY(QVariantList itemResults READ itemResultsValue CONSTANT)
    Q_PROPERTY(bool playSound READ playSound CONSTANT)
    Q_PROPERTY(bool showSheet READ showSheet CONSTANT)
    Q_PROPERTY(bool postSystemNotification READ postSystemNotification CONSTANT)
    Q_PROPERTY(bool movedToTrash READ movedToTrash CONSTANT)
    Q_PROPERTY(int skippedCount READ skippedCount CONSTANT)
    Q_PROPERTY(int failedCount READ failedCount CONSTANT)
    Q_PROPERTY(int timedOutCount READ timedOutCount CONSTANT)
    Q_PROPERTY(int notAnalyzedCount READ notAnalyzedCount CONSTANT)
    Q_PROPERTY(int unavailableCount READ unavailableCount CONSTANT)
    Q_PROPERTY(QVariant recoveredPercent READ recoveredPercentValue CONSTANT)
public:
    CleanupReport(QString toolName, qint64 itemsRemoved, qint64 bytesFreed, std::optional<QString> detail, QDateTime date,
        CleanupReportOptions options = {});

    QUuid id() const { return m_id; }
    void setId(const QUuid& id) { m_id = id; }
    // Display title of the tool, as the tool passed it (not a key).
    const QString& toolName() const { return m_toolName; }
    // The tool that cleaned: what decisions about the report read, never the shown name.
    const std::optional<ZirezuvSidebarItem>& tool() const { return m_tool; }
    QString toolText() const { return m_tool ? sidebar::rawValue(*m_tool) : QString(); }
    qint64 itemsRemoved() const { return m_itemsRemoved; }
    qint64 bytesFreed() const { return m_bytesFreed; }
    const std::optional<QString>& detail() const { return m_detail; }
    const QDateTime& date() const { return m_date; }
    const std::optional<qint64>& estimatedBytes() const { return m_estimatedBytes; }
    void setEstimatedBytes(std::optional<qint64> v) { m_estimatedBytes = v; }
    const QList<CleanupItemResult>& itemResults() const { return m_itemResults; }
    void setItemResults(QList<CleanupItemResult> v) { m_itemResults = std::move(v); }
    bool playSound() const { return m_playSound; }
    void setPlaySound(bool v) { m_playSound = v; }
    bool showSheet() const { return m_showSheet; }
    void setShowSheet(bool v) { m_showSheet = v; }
    bool postSystemNotification() const { return m_postSystemNotification; }
    void setPostSystemNotification(bool v) { m_postSystemNotification = v; }
    bool movedToTrash() const { return m_movedToTrash; }
    // The memory optimiser's report: its bytes are memory given back, not disk space.
    bool freesMemory() const;
    // What this clean-up adds to a total of freed space: bytesFreed, not below 0, and nothing for
    // files that went to the Trash (emptying it later frees and counts them) nor for memory.
    qint64 spaceFreedBytes() const;

    // Derived on every read, never stored. There is deliberately no count of removed entries:
    // itemsRemoved is the tool's own count.
    int countOf(CleanupItemStatus status) const;
    int skippedCount() const { return countOf(CleanupItemStatus::skipped); }
    int failedCount() const { return countOf(CleanupItemStatus::failed); }
    int timedOutCount() const { return countOf(CleanupItemStatus::timedOut); }
    int notAnalyzedCount() const { return countOf(CleanupItemStatus::notAnalyzed); }
    int unavailableCount() const { return countOf(CleanupItemStatus::unavailable); }
    // bytesFreed / estimatedBytes * 100, rounded half away from zero, not clamped; nothing
    // while estimatedBytes is absent or not above 0.
    std::optional<qint64> recoveredPercent() const;

    QString idText() const;
    QVariant detailValue() const { return m_detail ? QVariant(*m_detail) : QVariant(); }
    QVariant estimatedBytesValue() const { return m_estimatedBytes ? QVariant(qlonglong(*m_estimatedBytes)) : QVariant(); }
    QVariantList itemResultsValue() const;
    QVariant recoveredPercentValue() const;

private:
    QUuid m_id;
    QString m_toolName;
    std::optional<ZirezuvSidebarItem> m_tool;
    qint64 m_itemsRemoved;
    qint64 m_bytesFreed;
    std::optional<QString> m_detail;
    QDateTime m_date;
    std::optional<qint64> m_estimatedBytes;
    QList<CleanupItemResult> m_itemResults;
    bool m_playSound;
    bool m_showSheet;
    bool m_postSystemNotification;
    bool m_movedToTrash;
};

// The stored JSON form: one object per record with the field names as keys, compact, optional
// fields left out while absent ("movedToTrash" only while true, so reports stored before it was
// kept read as false). Reading is strict and all or nothing.
namespace cleanup {

// Appends the object; false (with a partial object written) when the report cannot be
// encoded: an invalid date.
bool write(json::Writer& w, const CleanupReport& report);
void write(json::Writer& w, const CleanupItemResult& result);
std::optional<QByteArray> encode(const CleanupReport& report);
// The JSON array of the reports, in list order.
std::optional<QByteArray> encode(const QList<CleanupReport>& reports);

std::optional<CleanupItemResult> decodeItemResult(const QJsonObject& o);
std::optional<CleanupReport> decodeReport(const QJsonObject& o);
std::optional<CleanupReport> decodeReport(const QByteArray& json);
// A JSON array of report objects; nothing when any element fails.
std::optional<QList<CleanupReport>> decodeReports(const QByteArray& json);

} // namespace cleanup

namespace cleanup {
void postDidFinish(NotificationCenter& center, const CleanupReport& report);
// A tool's final-report setting ("showFinalReport_largeFiles", "duplicateFinalReport", …): only
// a stored false keeps the report back; an absent key or a value of another type lets it through.
bool finalReportAllowed(const Defaults& defaults, const QString& key);
// The report carried by a notification; nothing when its object is not a CleanupReport.
std::optional<CleanupReport> reportOf(const QVariant& notificationObject);
} // namespace cleanup

} // namespace sz

Q_DECLARE_METATYPE(sz::CleanupItemResult)
Q_DECLARE_METATYPE(sz::CleanupReport)
