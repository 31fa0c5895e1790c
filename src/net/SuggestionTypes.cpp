/*
 * Two switches turn a suggestion tool into the text the service receives and into the key of its
 * localised title. The way back has no table of its own: it goes through the list of tools and
 * compares their service texts, so the list and the switches have to stay in step. Report targets
 * for the suggestion sheet are also filled in here.
 */
#include "net/SuggestionTypes.h"

#include "core/Localized.h"

namespace sz::suggestion {

const std::array<ZirezuvSuggestionTool, 8>& allTools()
{
    using T = ZirezuvSuggestionTool;
    // A tool left out here can't be found by toolFromRawValue. With fewer than eight entries the
    // rest of the array would be zero-initialised, which repeats accumulations.
    static const std::array<T, 8> all{T::accumulations, T::loginItems, T::scheduledTasks, T::privacyTraces, T::networkScanner,
        T::largeFiles, T::duplicateFiles, T::oldFiles};
    return all;
}

QString rawValue(ZirezuvSuggestionTool tool)
{
    using T = ZirezuvSuggestionTool;
    switch (tool) {
    case T::accumulations: return QStringLiteral("accumulations");
    case T::loginItems: return QStringLiteral("login_items");
    case T::scheduledTasks: return QStringLiteral("scheduled_tasks");
    case T::privacyTraces: return QStringLiteral("privacy_traces");
    case T::networkScanner: return QStringLiteral("network_scanner");
    case T::largeFiles: return QStringLiteral("large_files");
    case T::duplicateFiles: return QStringLiteral("duplicate_files");
    case T::oldFiles: return QStringLiteral("old_files");
    }
    // Reached only for a value that is none of the enumerators, such as one made by a cast.
    return {};
}

// "login_items" fails against accumulations and then gives loginItems; "Login_Items" matches
// nothing.
std::optional<ZirezuvSuggestionTool> toolFromRawValue(const QString& raw)
{
    for (ZirezuvSuggestionTool t : allTools())
        if (rawValue(t) == raw)
            return t;
    return std::nullopt;
}

// The keys can't be derived from rawValue: privacyTraces is "privacy_traces" there but ends in
// "privacy" here, and the last four tools use keys of another form.
QString titleKey(ZirezuvSuggestionTool tool)
{
    using T = ZirezuvSuggestionTool;
    switch (tool) {
    case T::accumulations: return QStringLiteral("community_suggestion_tool_accumulations");
    case T::loginItems: return QStringLiteral("community_suggestion_tool_login_items");
    case T::scheduledTasks: return QStringLiteral("community_suggestion_tool_scheduled_tasks");
    case T::privacyTraces: return QStringLiteral("community_suggestion_tool_privacy");
    case T::networkScanner: return QStringLiteral("network_scanner_title");
    case T::largeFiles: return QStringLiteral("large_files_title");
    case T::duplicateFiles: return QStringLiteral("duplicate_files_title");
    case T::oldFiles: return QStringLiteral("old_files_title");
    }
    return {};
}

QString title(ZirezuvSuggestionTool tool) { return localized(titleKey(tool)); }

} // namespace sz::suggestion

namespace sz {

ZirezuvReportTarget ZirezuvReportTarget::report(ZirezuvSuggestionTool tool, const QString& appName, const QString& path)
{
    ZirezuvReportTarget t;
    t.tool = tool;
    t.mode = ZirezuvSuggestionMode::reportIssue;
    t.appName = appName;
    t.path = path;
    t.caution = QStringLiteral("caution");
    return t;
}

} // namespace sz
