#include "settings/SettingsRules.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "platform/Defaults.h"
#include "strings/AppLanguage.h"

namespace sz::settings {

const QList<StoredSetting>& storedSettings()
{
    static const QList<StoredSetting> list = [] {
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
        switch (s.defaultValue.typeId()) {
        case QMetaType::Bool:
            return stored.typeId() == QMetaType::Bool ? stored : s.defaultValue;
        case QMetaType::LongLong:
            return stored.typeId() == QMetaType::LongLong ? stored : s.defaultValue;
        default:
            return stored.typeId() == QMetaType::QString ? stored : s.defaultValue;
        }
    }
    return {};
}

const QList<SidebarToolRow>& sidebarToolRows()
{
    static const QList<SidebarToolRow> rows = {
        {QStringLiteral("caches"), QStringLiteral("caches_title"), QStringLiteral("square.stack.3d.up.fill"), sz::prefs::name(sz::prefs::showTool_caches)},
        {QStringLiteral("trashDownloads"), QStringLiteral("trash_downloads_title"), QStringLiteral("trash"), sz::prefs::name(sz::prefs::showTool_trashDownloads)},
        {QStringLiteral("largeFiles"), QStringLiteral("large_files_title"), QStringLiteral("scalemass"), sz::prefs::name(sz::prefs::showTool_largeFiles)},
        {QStringLiteral("duplicateFiles"), QStringLiteral("duplicate_files_title"), QStringLiteral("square.on.square"), sz::prefs::name(sz::prefs::showTool_duplicateFiles)},
        {QStringLiteral("oldFiles"), QStringLiteral("old_files_title"), QStringLiteral("clock.arrow.circlepath"), sz::prefs::name(sz::prefs::showTool_oldFiles)},
        {QStringLiteral("privacySweep"), QStringLiteral("privacy_title"), QStringLiteral("lock.shield"), sz::prefs::name(sz::prefs::showToolPrivacy)},
        {QStringLiteral("appThinning"), QStringLiteral("lipo_sidebar_title"), QStringLiteral("scissors"), sz::prefs::name(sz::prefs::showTool_lipo)},
        {QStringLiteral("loginItems"), QStringLiteral("login_items_title"), QStringLiteral("paperplane.fill"), sz::prefs::name(sz::prefs::showTool_loginItems)},
        {QStringLiteral("scheduledTasks"), QStringLiteral("scheduled_tasks_title"), QStringLiteral("clock.arrow.circlepath"), sz::prefs::name(sz::prefs::showTool_scheduledTasks)},
        {QStringLiteral("ramOptimizer"), QStringLiteral("ram_optimizer_title"), QStringLiteral("memorychip"), sz::prefs::name(sz::prefs::showTool_ram)},
        {QStringLiteral("storage"), QStringLiteral("storage_title"), QStringLiteral("externaldrive.badge.checkmark"), sz::prefs::name(sz::prefs::showTool_storage)},
        {QStringLiteral("monitor"), QStringLiteral("system_monitor_title"), QStringLiteral("gauge"), sz::prefs::name(sz::prefs::showTool_monitor)},
        {QStringLiteral("shredder"), QStringLiteral("shredder_title"), QStringLiteral("trash.slash"), sz::prefs::name(sz::prefs::showTool_shredder)},
        {QStringLiteral("cloudOptimizer"), QStringLiteral("cloud_optimizer_title"), QStringLiteral("cloud"), sz::prefs::name(sz::prefs::showTool_cloudOptimizer)},
        {QStringLiteral("networkScanner"), QStringLiteral("network_scanner_title"), QStringLiteral("network"), sz::prefs::name(sz::prefs::showTool_networkScanner)},
        // Here the AI model files tool runs on every processor and has its own sidebar row: an
        // ordinary switch that shows or hides it.
        {QStringLiteral("aiModels"), QStringLiteral("ai_models_title"), QStringLiteral("sparkles"), sz::prefs::name(sz::prefs::showToolAI)},
        {QStringLiteral("batteryOptimizer"), QStringLiteral("battery_optimizer_title"), QStringLiteral("battery.100.bolt"), sz::prefs::name(sz::prefs::showToolBattery), true},
        {QStringLiteral("metrics"), QStringLiteral("metrics_title"), QStringLiteral("chart.bar.fill"), sz::prefs::name(sz::prefs::showTool_metrics)},
        {QStringLiteral("machine"), QStringLiteral("myMachine"), QStringLiteral("desktopcomputer"), sz::prefs::name(sz::prefs::showTool_machine)},
    };
    return rows;
}

QStringList languageOptions()
{
    QStringList out;
    for (AppLanguage l : language::allCases())
        out << language::code(l);
    return out;
}

QString languageLabel(const QString& code)
{
    const std::optional<AppLanguage> l = language::fromCode(code);
    return l ? language::displayName(*l) : code;
}

QString authenticationSwitchNotice(const Authenticator::Verdict& verdict, bool wanted)
{
    using U = Authenticator::Unavailability;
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
