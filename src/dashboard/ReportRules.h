#pragma once

#include "core/CleanupReport.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// What the report sheet of one tool's clean-up shows, decided from the report alone.
namespace sz::dashboard {

// The detail lines worth showing: trimmed of horizontal space and of a bullet of their own (the
// screen draws one before each), empty ones and the bare "ignored:" headers left out, in their
// order.
QStringList visibleDetailLines(const std::optional<QString>& detail);
// A line about something that went wrong (drawn in orange).
bool isIssueLine(const QString& line);
// In a report: also a line that names an item of the report that was not removed.
bool isIssueLine(const QString& line, const CleanupReport& report);
// The tool's name is shown under the title unless it is empty or the logs cleaner's own name.
bool showsToolSubtitle(const QString& toolName);

struct DifferenceRow {
    enum class Kind { none, unavailable, difference, exact };
    Kind kind = Kind::none;
    QString text;        // the difference text (or the recovered text for exact)
    QString percentText; // difference only, when there is a percentage
};
DifferenceRow differenceRow(const CleanupReport& report);

struct StatusLabel {
    QString symbol;
    QString text;
};
QList<StatusLabel> statusSummary(const CleanupReport& report);

// The whole sheet as QML reads it.
QVariantMap cleanupReportView(const CleanupReport& report);

// The report rules for the screens: `ReportRules.view(report)` with the CleanupReport the window
// or the history gives.
class ReportRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QVariantMap view(const QVariant& report) const;
    // A report from its fields (toolName, itemsRemoved, bytesFreed, detail, estimatedBytes,
    // movedToTrash and statuses: a list of status values), for the render scenes.
    Q_INVOKABLE QVariant makeReport(const QVariantMap& fields) const;
};

} // namespace sz::dashboard
