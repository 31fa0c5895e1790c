/*
 * Holds the permission checklist and the rules that turn it into what the settings screen shows.
 * The functions keep no changing state: they take a list, a status or an id and return a value.
 * The list questions all go through visiblePermissions, so hidden entries affect no count or
 * answer. Platform numbers are mapped to PermissionStatus here, and settingsPaneFor turns an id
 * and a desktop name into commands to try, without starting any of them.
 */
#include "settings/PermissionSetup.h"

namespace sz::settings {

QString statusName(PermissionStatus status)
{
    switch (status) {
    case PermissionStatus::unknown: return QStringLiteral("unknown");
    case PermissionStatus::granted: return QStringLiteral("granted");
    case PermissionStatus::denied: return QStringLiteral("denied");
    case PermissionStatus::notDetermined: return QStringLiteral("notDetermined");
    }
    return {};
}

// The last entry spells out its unknown status only because canRequestProgrammatically comes after
// it in the struct and has to be set to false; the other entries use the defaults of both.
QList<PermissionItem> permissionChecklist()
{
    return {
        {QStringLiteral("downloads"), QStringLiteral("perm_downloads_title"), QStringLiteral("perm_downloads_desc"),
            QStringLiteral("arrow.down.circle.fill")},
        {QStringLiteral("documents"), QStringLiteral("perm_documents_title"), QStringLiteral("perm_documents_desc"),
            QStringLiteral("doc.fill")},
        {QStringLiteral("desktop"), QStringLiteral("perm_desktop_title"), QStringLiteral("perm_desktop_desc"),
            QStringLiteral("desktopcomputer")},
        {QStringLiteral("photos"), QStringLiteral("perm_photos_title"), QStringLiteral("perm_photos_desc"),
            QStringLiteral("photo.on.rectangle")},
        {QStringLiteral("systemevents"), QStringLiteral("perm_sys_events_title"), QStringLiteral("perm_sys_events_desc"),
            QStringLiteral("applescript")},
        {QStringLiteral("notifications"), QStringLiteral("perm_notifications_title"), QStringLiteral("perm_notifications_desc"),
            QStringLiteral("bell.badge.fill")},
        {QStringLiteral("fda"), QStringLiteral("perm_fda_title"), QStringLiteral("perm_fda_desc"), QStringLiteral("lock.shield"),
            PermissionStatus::unknown, false},
    };
}

// These ids are matched against PermissionItem::id, so they must be spelled as in
// permissionChecklist. Of its seven entries, four remain visible.
const QSet<QString>& hiddenPermissionIds()
{
    static const QSet<QString> ids{QStringLiteral("photos"), QStringLiteral("systemevents"), QStringLiteral("fda")};
    return ids;
}

QList<PermissionItem> visiblePermissions(const QList<PermissionItem>& all)
{
    QList<PermissionItem> out;
    for (const PermissionItem& p : all)
        if (!hiddenPermissionIds().contains(p.id))
            out << p;
    return out;
}

int grantedCount(const QList<PermissionItem>& all)
{
    int n = 0;
    // The comparison adds 1 or 0. With downloads and photos granted and the rest denied the result
    // is 1, since photos is hidden.
    for (const PermissionItem& p : visiblePermissions(all))
        n += p.status == PermissionStatus::granted;
    return n;
}

// Denied, undecided and unknown all count as missing here. With the three folders granted and
// notifications denied the answer is false.
bool hasMissingPermissions(const QList<PermissionItem>& all)
{
    for (const PermissionItem& p : visiblePermissions(all))
        if (p.id != QLatin1String("notifications") && p.status != PermissionStatus::granted)
            return true;
    return false;
}

// A denial counts as an answer, so this can be true while hasMissingPermissions is true as well:
// downloads denied and the other visible entries granted gives true for both. One entry still
// unknown makes it false.
bool allHandled(const QList<PermissionItem>& all)
{
    for (const PermissionItem& p : visiblePermissions(all))
        if (p.status != PermissionStatus::granted && p.status != PermissionStatus::denied)
            return false;
    return true;
}

QString statusControl(PermissionStatus status, bool canRequestProgrammatically)
{
    switch (status) {
    case PermissionStatus::unknown: return QStringLiteral("spinner");
    case PermissionStatus::granted: return QStringLiteral("granted");
    // The flag matters only for an undecided permission; once denied, the desktop's settings are
    // offered even where a request could be made.
    case PermissionStatus::notDetermined: return canRequestProgrammatically ? QStringLiteral("authorize") : QStringLiteral("openSettings");
    case PermissionStatus::denied: return QStringLiteral("openSettings");
    }
    return QStringLiteral("spinner");
}

QString requestNoteKey(const QString& id, PermissionStatus status)
{
    if (id == QLatin1String("notifications") && status != PermissionStatus::granted)
        return QStringLiteral("perm_notifications_no_service");
    return {};
}

// The folder goes into the argument and not into the key, so the caller can fill the placeholder
// of the translated text.
PermissionNote folderRequestNote(const QString& folder, bool exists)
{
    return {exists ? QStringLiteral("fda_unreadable_folder_format") : QStringLiteral("perm_folder_missing_format"), folder};
}

// A number outside 0 to 4 counts as undecided, neither granted nor denied.
PermissionStatus photosStatus(int v)
{
    switch (v) {
    case 0: return PermissionStatus::notDetermined;
    case 1:
    case 2: return PermissionStatus::denied;
    case 3:
    case 4: return PermissionStatus::granted;
    default: return PermissionStatus::notDetermined;
    }
}

PermissionStatus notificationStatus(int v)
{
    switch (v) {
    case 0: return PermissionStatus::notDetermined;
    case 1: return PermissionStatus::denied;
    case 2:
    case 3:
    case 4: return PermissionStatus::granted;
    default: return PermissionStatus::notDetermined;
    }
}

// Goes through the numeric overload so that both forms share one table: Provisional becomes 3,
// which is granted.
PermissionStatus notificationStatus(LocalNotifications::AuthorizationStatus s)
{
    using S = LocalNotifications::AuthorizationStatus;
    switch (s) {
    case S::NotDetermined: return notificationStatus(0);
    case S::Denied: return notificationStatus(1);
    case S::Authorized: return notificationStatus(2);
    case S::Provisional: return notificationStatus(3);
    }
    return PermissionStatus::notDetermined;
}

SettingsPane settingsPaneFor(const QString& id, const QString& desktop, const std::function<QString(const QString&)>& find)
{
    SettingsPane pane;
    const bool notifications = id == QLatin1String("notifications");
    pane.anchor = notifications ? QStringLiteral("notifications") : QStringLiteral("privacy");

    const auto add = [&find](QList<SettingsLaunch>& to, const QString& name, const QStringList& arguments) {
        // An empty find is treated like a program that is not installed. The entry keeps the full
        // path for starting and the short name for its text.
        const QString program = find ? find(name) : QString();
        if (program.isEmpty())
            return;
        to.append({program, arguments, QStringList(QStringList{name} + arguments).join(QLatin1Char(' '))});
    };
    QStringList names;
    // "ubuntu:GNOME" becomes ubuntu and gnome, so the tests below ignore case and position.
    for (const QString& part : desktop.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        names << part.trimmed().toLower();
    const auto runs = [&names](const char* name) { return names.contains(QLatin1String(name)); };

    // The first matching branch wins whatever the order in the value: "KDE:GNOME" is handled as
    // GNOME.
    if (runs("gnome")) {
        add(pane.panes, QStringLiteral("gnome-control-center"), {pane.anchor});
        add(pane.fallbacks, QStringLiteral("gnome-control-center"), {});
    } else if (runs("kde")) {
        // Plasma has a notifications module and nothing that grants folder access.
        if (notifications)
            for (const QString& shell : {QStringLiteral("systemsettings"), QStringLiteral("kcmshell6"), QStringLiteral("kcmshell5")})
                add(pane.panes, shell, {QStringLiteral("kcm_notifications")});
        // For any id but notifications, panes stays empty on KDE and Xfce, and the caller has only
        // this fallback to try.
        add(pane.fallbacks, QStringLiteral("systemsettings"), {});
    } else if (runs("xfce")) {
        if (notifications)
            add(pane.panes, QStringLiteral("xfce4-notifyd-config"), {});
        add(pane.fallbacks, QStringLiteral("xfce4-settings-manager"), {});
    } else {
        // With no known desktop there is no pane to name, so every installed application of the
        // three becomes a fallback, in this order. If none is installed, both lists are empty.
        for (const QString& app :
            {QStringLiteral("gnome-control-center"), QStringLiteral("systemsettings"), QStringLiteral("xfce4-settings-manager")})
            add(pane.fallbacks, app, {});
    }
    return pane;
}

} // namespace sz::settings
