#pragma once

#include "platform/Authenticator.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace sz {
class Defaults;
}

namespace sz::settings {

// A stored setting of the settings screen: its key and the value that stands while it is absent.
struct StoredSetting {
    QString key;
    QVariant defaultValue;
};
// Every stored setting that the screen holds, in declaration order (the tool switches after the
// general ones).
const QList<StoredSetting>& storedSettings();
// The stored value of `key`, or its default while absent or of another type; invalid for a key
// that is not one of the screen's.
QVariant settingValue(const Defaults& defaults, const QString& key);

// One row of the sidebar tools card.
struct SidebarToolRow {
    QString item; // the sidebar item's raw value
    QString titleKey;
    QString icon;
    QString key;               // its visibility setting, shown while true (also while absent)
    bool needsBattery = false; // disabled, with a caption, on a machine without a battery
};
// The rows in display order: every tool of the sidebar but the maintenance tool, whose
// visibility setting the window reads all the same ("showTool_maintenance", shown while absent).
const QList<SidebarToolRow>& sidebarToolRows();

// The language codes the picker offers, in declaration order, and the label of one (its own
// name; the code itself for a code that is no language).
QStringList languageOptions();
QString languageLabel(const QString& code);

// What the "Require Authentication for Cleanup" switch says after a request to change it that did
// not change it: the user declined, or why no one could be asked while it was to be turned on.
// Empty where there is nothing to say (authenticated, or turned off because no one can be asked).
QString authenticationSwitchNotice(const Authenticator::Verdict& verdict, bool wanted);
// What the window says when a gated clean-up removed nothing because no one could be asked.
QString cleanupGateNoticeText(Authenticator::Unavailability why);

} // namespace sz::settings
