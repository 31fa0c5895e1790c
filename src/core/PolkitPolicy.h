#pragma once

#include "platform/AdminShell.h"
#include "strings/AppLanguage.h"

#include <QByteArray>
#include <QString>

namespace sz::polkit_policy {

// What a privileged step is for, as its password prompt says it: each purpose has its own
// description and message in every language of the interface.
enum class Purpose {
    authenticate,        // the user confirms a protected clean-up (their own password)
    authenticateSetting, // the user confirms a change of the setting that protects clean-ups
    driveHealth,         // smart-read: the one step the active session takes without a password
    cleanup,             // protected caches, logs and model files; the DNS cache
    diskCheck,           // checking and repairing a file system
    maintenance,         // freeing memory, the maintenance tasks
    services,            // switching or removing a system service
    update,              // installing an update of the program
    removeProgram,       // removing the program
};

Purpose purposeOf(AdminShell::Verb verb);

// The name of the action of a helper verb: "<id>.helper.<verb>".
QString actionId(const QString& idPrefix, AdminShell::Verb verb);

// The locale polkit matches an interface language's texts with (xml:lang): polkit tries the
// agent's locale, then it without its encoding and country, so "pt" serves every Portuguese
// locale and "zh_CN" and "zh_TW" keep the two Chinese scripts apart. Empty for English, the
// untranslated text.
QString xmlLang(AppLanguage language);

// The polkit policy of an install: its actions named after `idPrefix`
// ("com.velkora.sorvanacleaner", or with the install's prefix), the helper at `helperPath`.
// One action a helper verb, each matched by the helper's path and the verb as its first
// argument (exec.argv1): pkexec takes the first action whose exec.path matches and whose
// exec.argv1, where it has one, matches too, in an order of polkit's own, so an action without
// exec.argv1 would stand for any verb. No action names the helper without naming its verb.
// Every description and message comes in the 14 languages of the interface.
QByteArray document(const QString& idPrefix, const QString& helperPath);

} // namespace sz::polkit_policy
