#pragma once

#include "platform/LocalNotifications.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace sz::settings {

// The state of one permission. The text form is the case name.
enum class PermissionStatus { unknown, granted, denied, notDetermined };
QString statusName(PermissionStatus status);

struct PermissionItem {
    QString id;
    QString titleKey;
    QString descriptionKey;
    QString icon;
    PermissionStatus status = PermissionStatus::unknown;
    bool canRequestProgrammatically = true;
    // Why a request made here left it as it was (a text key, and the text that fills its
    // placeholder, such as a folder's path); empty otherwise.
    QString noteKey;
    QString noteArgument;
    bool operator==(const PermissionItem&) const = default;
};

// The checklist in its order, every status unknown.
QList<PermissionItem> permissionChecklist();
// Entries that are checked but never shown or counted: the Photos library, and the two that have
// no counterpart on this desktop (automation of System Events, Full Disk Access).
const QSet<QString>& hiddenPermissionIds();

// The derived values of a checklist.
QList<PermissionItem> visiblePermissions(const QList<PermissionItem>& all);
int grantedCount(const QList<PermissionItem>& all);
// Some visible entry other than notifications is not granted.
bool hasMissingPermissions(const QList<PermissionItem>& all);
// Every visible entry is granted or denied (an empty list too).
bool allHandled(const QList<PermissionItem>& all);

// The control of a row: "spinner" (unknown), "granted", "authorize" (undecided and requestable
// here) or "openSettings" (denied, or undecided and granted only in the desktop's settings).
QString statusControl(PermissionStatus status, bool canRequestProgrammatically);

// The note of an entry after a request made here ended with `status`: notifications that are
// still not granted have no notification service on this desktop to show them (asking starts
// the desktop's own where the bus can start one, and nothing else can be asked). Empty when
// there is nothing to say.
QString requestNoteKey(const QString& id, PermissionStatus status);

// What a row says after a request: a text key and its placeholder's text.
struct PermissionNote {
    QString key;
    QString argument;
    bool operator==(const PermissionNote&) const = default;
};

// The note of a folder entry that a request left ungranted: the folder is not there (the home
// never had it, or it was removed), or it is there and cannot be read (or is not a folder).
PermissionNote folderRequestNote(const QString& folder, bool exists);

// The platform's numeric states.
PermissionStatus photosStatus(int platformValue);
PermissionStatus notificationStatus(int platformValue);
PermissionStatus notificationStatus(LocalNotifications::AuthorizationStatus status);

// One way to open the desktop's settings: a program found on PATH and its arguments.
struct SettingsLaunch {
    QString program; // its full path
    QStringList arguments;
    QString text; // the command as the diagnostic lines name it ("gnome-control-center privacy")
    bool operator==(const SettingsLaunch&) const = default;
};
// Where a permission is granted in the desktop's own settings: the launches that open the very
// pane, tried in order, then the settings application without a pane, tried in order should none
// of them start. Only programs that are installed are listed.
struct SettingsPane {
    QString anchor; // the pane's name in the diagnostic lines
    QList<SettingsLaunch> panes;
    QList<SettingsLaunch> fallbacks;
};
// The pane of `id` (notifications open the notifications panel, every other id the privacy
// panel) in the settings of `desktop`, the value of XDG_CURRENT_DESKTOP ("ubuntu:GNOME", "KDE",
// "XFCE"): GNOME's control centre, KDE's system settings (or the module shell for one module),
// Xfce's settings manager. On a desktop that is none of these, or not named, the first of these
// settings applications that is installed opens without a pane. `find` looks a program up on PATH.
SettingsPane settingsPaneFor(const QString& id, const QString& desktop, const std::function<QString(const QString&)>& find);

} // namespace sz::settings
