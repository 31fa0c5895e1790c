/*
 * Holds the rules of the settings screen that need no state of their own: the default and type of
 * each stored setting, the sidebar tool rows, the language choices and the notices for a failed
 * authentication. The default table takes its tool keys from the row table, so a tool added there
 * gets a default of shown as well. settingValue() is where a stored value meets its default, and
 * the reads of SettingsManager go through it.
 */
#include "settings/SettingsRules.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "core/SidebarItemFacts.h"
#include "platform/Defaults.h"
#include "strings/AppLanguage.h"

namespace sz::settings {

const QList<StoredSetting>& storedSettings()
{
    // Built on the first call and kept for the run, so the returned reference stays valid. The
    // builder calls sidebarToolRows(), which must therefore never call back into this function.
    static const QList<StoredSetting> list = [] {
        // The type of a default is also the type a stored value must have. Numbers need qint64: a
        // plain 50 would be an int, and settingValue() would then expect a string for that key.
        QList<StoredSetting> l = {
            {sz::prefs::name(sz::prefs::appLanguage), QStringLiteral("en")},
            {sz::prefs::name(sz::prefs::appTheme), QStringLiteral("auto")},
            {sz::prefs::name(sz::prefs::appVisual), QStringLiteral("premium")},
            {sz::prefs::name(sz::prefs::compactList), true},
            {sz::prefs::name(sz::prefs::enableTransitions), true},
            {sz::prefs::name(sz::prefs::enableTouchBar), true},
            {sz::prefs::name(sz::prefs::enableVisualEffects), true},
            {sz::prefs::name(sz::prefs::cleanupCompletionSoundEnabled), true},
            {sz::prefs::name(sz::prefs::cleanupCompletionNotificationEnabled), true},
            {sz::prefs::name(sz::prefs::cleanupCompletionDockBounceEnabled), true},
            {sz::prefs::name(sz::prefs::requireTouchIDForCleanup), false},
            {sz::prefs::name(sz::prefs::oldFilesThresholdMB), qint64(50)},
            {sz::prefs::name(sz::prefs::oldFilesMonths), qint64(6)},
            {sz::prefs::name(sz::prefs::veryOldFilesMonths), qint64(12)},
            {sz::prefs::name(sz::prefs::launchAtLogin), true},
        };
        for (const SidebarToolRow& row : sidebarToolRows())
            l.append({row.key, true});
        return l;
    }();
    return list;
}

QVariant settingValue(const Defaults& defaults, const QString& key)
{
    for (const StoredSetting& s : storedSettings()) {
        if (s.key != key)
            continue;
        const QVariant stored = defaults.value(key);
        if (!stored.isValid())
            return s.defaultValue;
        // A stored value of another type counts as absent: text under a key whose default is true
        // gives true, with no conversion tried.
        switch (s.defaultValue.typeId()) {
        case QMetaType::Bool: return stored.typeId() == QMetaType::Bool ? stored : s.defaultValue;
        case QMetaType::LongLong: return stored.typeId() == QMetaType::LongLong ? stored : s.defaultValue;
        default: return stored.typeId() == QMetaType::QString ? stored : s.defaultValue;
        }
    }
    // A key missing from the table gives an invalid QVariant even when Defaults holds a value for
    // it; toBool() on it reads false.
    return {};
}

const QList<SidebarToolRow>& sidebarToolRows()
{
    using I = ZirezuvSidebarItem;
    static const QList<SidebarToolRow> rows = [] {
        // Here the AI model files tool runs on every processor and has its own sidebar row: an
        // ordinary switch that shows or hides it.
        QList<SidebarToolRow> out;
        // The order here is the order of the switches on the screen.
        for (I item : {I::caches, I::trashDownloads, I::largeFiles, I::duplicateFiles, I::oldFiles, I::privacySweep, I::appThinning,
                 I::loginItems, I::scheduledTasks, I::ramOptimizer, I::storage, I::monitor, I::shredder, I::cloudOptimizer,
                 I::networkScanner, I::aiModels, I::batteryOptimizer, I::metrics, I::machine}) {
            const sidebar::ItemFacts& f = sidebar::facts(item);
            // `visibility` is dereferenced unchecked, so an item may be listed only if its facts
            // name a visibility setting. The last field, needsBattery, is true for the battery
            // optimizer alone.
            out.append({QString::fromLatin1(f.raw), QString::fromLatin1(f.titleKey), QString::fromLatin1(f.icon),
                prefs::name(*f.visibility), item == I::batteryOptimizer});
        }
        return out;
    }();
    return rows;
}

QStringList languageOptions()
{
    QStringList out;
    for (AppLanguage l : language::allCases())
        out << language::code(l);
    return out;
}

// An unknown code is shown as it is, so the label is not left blank for it.
QString languageLabel(const QString& code)
{
    const std::optional<AppLanguage> l = language::fromCode(code);
    return l ? language::displayName(*l) : code;
}

QString authenticationSwitchNotice(const Authenticator::Verdict& verdict, bool wanted)
{
    using U = Authenticator::Unavailability;
    // `wanted` matters only when no one could be asked: switching off then succeeds and needs no
    // notice, while switching on is explained by the reason.
    switch (verdict.outcome) {
    case Authenticator::Outcome::Authenticated: return {};
    case Authenticator::Outcome::Refused: return localized("settings_auth_switch_declined");
    case Authenticator::Outcome::Unavailable:
        if (!wanted)
            return {}; // the gate can always be left: it is turned off
        switch (verdict.why) {
        case U::noPolkit: return localized("settings_auth_switch_no_polkit");
        case U::noAgent: return localized("settings_auth_switch_no_agent");
        case U::actionNotInstalled: return localized("settings_auth_switch_not_installed");
        case U::none:
        case U::unknown: break;
        }
        return localized("settings_auth_switch_unavailable");
    }
    return {};
}

// Unlike the switch notice, this has no empty result: a reason without its own text falls through
// to the general one.
QString cleanupGateNoticeText(Authenticator::Unavailability why)
{
    using U = Authenticator::Unavailability;
    switch (why) {
    case U::noPolkit: return localized("cleanup_auth_unavailable_no_polkit");
    case U::noAgent: return localized("cleanup_auth_unavailable_no_agent");
    case U::actionNotInstalled: return localized("cleanup_auth_unavailable_not_installed");
    case U::none:
    case U::unknown: break;
    }
    return localized("cleanup_auth_unavailable");
}

} // namespace sz::settings
