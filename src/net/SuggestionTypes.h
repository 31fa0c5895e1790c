#pragma once

#include <QString>
#include <QUuid>

#include <array>
#include <optional>

namespace sz {

// The two modes of the community suggestion sheet. Never leaves the device.
enum class ZirezuvSuggestionMode { suggestion, reportIssue };

// The tool a suggestion or report concerns; the text value is what the service receives as
// `targetTool`.
enum class ZirezuvSuggestionTool {
    accumulations,
    loginItems,
    scheduledTasks,
    privacyTraces,
    networkScanner,
    largeFiles,
    duplicateFiles,
    oldFiles,
};

namespace suggestion {
// Declaration order.
const std::array<ZirezuvSuggestionTool, 8>& allTools();
QString rawValue(ZirezuvSuggestionTool tool);
// Exactly one of the eight values (case-sensitive); nothing otherwise.
std::optional<ZirezuvSuggestionTool> toolFromRawValue(const QString& raw);
QString titleKey(ZirezuvSuggestionTool tool);
// The localised title.
QString title(ZirezuvSuggestionTool tool);
} // namespace suggestion

// A listed item a tool screen reports: opens the sheet prefilled. Every target has a fresh id, so
// reporting the same item twice presents the sheet twice.
struct ZirezuvReportTarget {
    QUuid id = QUuid::createUuid();
    ZirezuvSuggestionTool tool = ZirezuvSuggestionTool::accumulations;
    ZirezuvSuggestionMode mode = ZirezuvSuggestionMode::reportIssue;
    QString appName;
    QString path;
    QString caution;
    QString description;

    // The report of one listed item: report mode, caution "caution", empty description.
    static ZirezuvReportTarget report(ZirezuvSuggestionTool tool, const QString& appName, const QString& path);
};

} // namespace sz
