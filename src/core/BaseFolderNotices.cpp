/*
 * Words the reason why a base folder is not used, in the interface language for the screens and in
 * English for the log. ignoredNotices and logIgnored walk the same list from Locations, and both
 * wordings read the same fields. An empty usedInstead means that the default itself is closed and
 * nothing stands in. otherUser goes before overlaps; with both empty, the folder holds the home
 * folder or a user folder.
 */
#include "core/BaseFolderNotices.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"
#include "platform/Locations.h"
#include "platform/Log.h"

namespace sz::baseFolders {

namespace {

using Ignored = Locations::IgnoredBaseFolder;

const QString kConfigVariable = QStringLiteral("XDG_CONFIG_HOME");

// Where a closed default really lies: where its link leads, else where it is.
QString whereItLies(const Ignored& i) { return i.leadsTo.isEmpty() ? i.value : i.leadsTo; }

// Chooses among six texts: three reasons, each with or without a folder used instead. The
// arguments differ in number and order from call to call (closed texts begin with the folder, the
// others with the variable), so a translation must fit its own call.
QString noticeOf(const Ignored& i)
{
    QString text;
    if (!i.otherUser.isEmpty())
        text = i.usedInstead.isEmpty()
            ? format(localized("base_folder_closed_other_user_format"), i.value, i.variable, whereItLies(i), i.otherUser)
            : format(localized("base_folder_other_user_format"), i.variable, i.value, i.otherUser, i.usedInstead);
    else if (i.usedInstead.isEmpty())
        text = i.overlaps.isEmpty()
            ? format(localized("base_folder_closed_format"), i.value, i.variable, whereItLies(i))
            : format(localized("base_folder_closed_overlap_format"), i.value, i.variable, whereItLies(i), i.overlaps);
    else
        text = i.overlaps.isEmpty() ? format(localized("base_folder_ignored_format"), i.variable, i.value, i.usedInstead)
                                    : format(localized("base_folder_overlap_format"), i.variable, i.value, i.overlaps, i.usedInstead);
    // The settings file lies in the config folder in use, whichever stands in.
    if (i.variable == kConfigVariable)
        text += QLatin1Char(' ') + format(localized("base_folder_settings_format"), Defaults::standardFilePath());
    return text;
}

QString logLineOf(const Ignored& i)
{
    QString line;
    if (i.usedInstead.isEmpty()) {
        const QString why = !i.otherUser.isEmpty()
            ? QStringLiteral("which is, holds or lies inside %1, another user's folder").arg(i.otherUser)
            : i.overlaps.isEmpty() ? QStringLiteral("which holds the home folder or a user folder")
                                   : QStringLiteral("which is, holds or lies inside %1").arg(i.overlaps);
        // One arg call with all four strings replaces them in a single pass, so a path that itself
        // contains "%1" is not taken for a placeholder.
        line = QStringLiteral("%1, the default of %2, is not used: it leads to %3, %4, so nothing takes its place and no "
                              "clean-up lists anything below it")
                   .arg(i.value, i.variable, whereItLies(i), why);
    } else {
        const QString why = !i.otherUser.isEmpty()
            ? QStringLiteral("it is, holds or lies inside %1, another user's folder, where a clean-up would offer that user's files")
                  .arg(i.otherUser)
            : i.overlaps.isEmpty()
            ? QStringLiteral("it holds the home folder or a user folder, where a clean-up would take the user's own files")
            : QStringLiteral("it is, holds or lies inside %1, another base folder, where a clean-up of one would take the "
                             "other's data")
                  .arg(i.overlaps);
        line = QStringLiteral("%1=%2 is not used: %3; %4 is used instead").arg(i.variable, i.value, why, i.usedInstead);
    }
    // Said in both branches, since the settings file has a place whether or not another folder
    // stands in.
    if (i.variable == kConfigVariable)
        line += QStringLiteral("; the settings file is %1").arg(Defaults::standardFilePath());
    return line;
}

} // namespace

QStringList ignoredNotices(const Locations& locations, const QStringList& variables)
{
    // Keeps the order of Locations. A name that was not ignored adds nothing, so the result may be
    // empty even when other variables were ignored.
    QStringList out;
    for (const Ignored& i : locations.ignoredBaseFolders())
        if (variables.isEmpty() || variables.contains(i.variable))
            out << noticeOf(i);
    return out;
}

void logIgnored(const Locations& locations)
{
    for (const Ignored& i : locations.ignoredBaseFolders()) {
        // Built once, so the diagnostic line and the log entry carry the same words.
        const QString line = logLineOf(i);
        Log::diagnostic(QStringLiteral("Locations"), line);
        Log::entry(QStringLiteral("Locations"), Log::Level::Error, line);
    }
}

} // namespace sz::baseFolders
