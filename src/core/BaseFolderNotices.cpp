#include "core/BaseFolderNotices.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Locations.h"
#include "platform/Log.h"

namespace sz::baseFolders {

QStringList ignoredNotices(const Locations& locations, const QStringList& variables)
{
    QStringList out;
    for (const Locations::IgnoredBaseFolder& i : locations.ignoredBaseFolders())
        if (variables.isEmpty() || variables.contains(i.variable))
            out << format(localized("base_folder_ignored_format"), i.variable, i.value, i.usedInstead);
    return out;
}

void logIgnored(const Locations& locations)
{
    for (const Locations::IgnoredBaseFolder& i : locations.ignoredBaseFolders()) {
        const QString line = QStringLiteral("%1=%2 is not used: it holds the home folder or a user folder, where a clean-up would "
                                            "take the user's own files; %3 is used instead")
                                 .arg(i.variable, i.value, i.usedInstead);
        Log::diagnostic(QStringLiteral("Locations"), line);
        Log::entry(QStringLiteral("Locations"), Log::Level::Error, line);
    }
}

} // namespace sz::baseFolders
