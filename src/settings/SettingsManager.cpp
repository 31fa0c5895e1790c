/*
 * Backs the settings screen from the main thread. Stored settings are read through settingValue(),
 * which fills in defaults, and written to Defaults, whose changed signal comes back as
 * settingsChanged so that bound properties read again. Work on the login entry and the flush to
 * disk go through m_s.background, which takes a job and a follow-up for the main thread. Login
 * entry results carry a token, so a late answer cannot overwrite the switch after a newer request.
 * The Touch ID gate is written from the authentication callback, and the restart prompt is raised
 * for an installed update, at construction or on the update manager's signal.
 */
#include "settings/SettingsManager.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/AppUpdateManager.h"
#include "platform/Authenticator.h"
#include "platform/Defaults.h"
#include "settings/PermissionSetupManager.h"
#include "settings/SelfUninstaller.h"
#include "settings/SettingsRules.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QVariantMap>

#include <memory>

namespace sz::settings {

namespace {

// Queues `done` to the thread `context` lives on, so that thread needs a running event loop. When
// `context` is gone `done` is dropped, either by the check after the work or by Qt before
// delivery; `work` itself runs regardless.
void runInBackground(std::function<void()> work, std::function<void()> done, QObject* context)
{
    QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start([work = std::move(work), done = std::move(done), guard]() mutable {
        work();
        if (!guard)
            return;
        QMetaObject::invokeMethod(
            guard.data(), [done = std::move(done)] { done(); }, Qt::QueuedConnection);
    });
}

} // namespace

SettingsManager::SettingsManager(QObject* parent) : SettingsManager(SettingsServices{}, parent) {}

// m_entry is built from m_s, because `services` has already been moved from. This relies on m_s
// being declared before m_entry in the class.
SettingsManager::SettingsManager(SettingsServices services, QObject* parent)
    : QObject(parent),
      m_s(std::move(services)),
      m_entry(m_s.launchAtLogin ? *m_s.launchAtLogin : LaunchAtLogin::forThisProgram())
{
    if (!m_s.background)
        m_s.background = [this](std::function<void()> work, std::function<void()> done) {
            runInBackground(std::move(work), std::move(done), this);
        };
    // The changed key is ignored: a write to any setting makes every property tied to
    // settingsChanged read again. The plain setters below therefore emit nothing themselves.
    connect(&defaults(), &Defaults::changed, this, [this](const QString&) { emit settingsChanged(); });
    // Taken from the entry itself and not from the stored "launchAtLogin", whose default is true
    // even where no entry exists.
    m_launchAtLogin = m_entry.isEnabled();
    // A removal of the program removes its login entry too (it is one of the user's files of
    // it), and a partial one leaves the window open on this switch.
    if (m_s.uninstaller)
        connect(m_s.uninstaller, &SelfUninstallManager::finished, this, &SettingsManager::readBackLaunchAtLogin);
    // An update installed in this run: the version running now is the old one until the program
    // is opened again, which the restart prompt offers.
    if (auto* updates = qobject_cast<AppUpdateManager*>(m_s.updateManager)) {
        connect(updates, &AppUpdateManager::installedVersionChanged, this, &SettingsManager::updateInstalledChanged);
        // Called once directly, since an update installed before this object was made has already
        // sent its signal.
        updateInstalledChanged();
    }
}

void SettingsManager::updateInstalledChanged()
{
    auto* updates = qobject_cast<AppUpdateManager*>(m_s.updateManager);
    const QString version = updates ? updates->installedVersion() : QString();
    // One prompt for each version: with "2.1" installed the first call raises it, and a repeated
    // signal for "2.1" stops here even after the user closed it. A later "2.2" differs from the
    // remembered version and raises it again.
    if (version.isEmpty() || version == m_restartOfferedFor)
        return;
    m_restartOfferedFor = version;
    m_restartTitle = localized("settings_restart_update_title");
    m_restartMessage = format(localized("settings_restart_update_message_format"), version);
    m_restartButton = localized("settings_restart_quit_now");
    m_showRestartAlert = true;
    emit restartAlertChanged();
}

void SettingsManager::setShowRestartAlert(bool shown)
{
    // Only the program raises it; the user only closes it.
    if (shown || !m_showRestartAlert)
        return;
    m_showRestartAlert = false;
    emit restartAlertChanged();
}

void SettingsManager::quitForRestart()
{
    setShowRestartAlert(false);
    if (m_s.quit)
        m_s.quit();
    else
        QCoreApplication::quit();
}

SettingsManager::~SettingsManager() = default;

Defaults& SettingsManager::defaults() const { return m_s.defaults ? *m_s.defaults : Defaults::standard(); }

QString SettingsManager::language() const { return settingValue(defaults(), sz::prefs::name(sz::prefs::appLanguage)).toString(); }

void SettingsManager::setLanguage(const QString& code)
{
    // The comparison includes the default: with nothing stored language() gives "en", so choosing
    // "en" then writes nothing.
    if (code.isEmpty() || code == language())
        return;
    sz::prefs::write(defaults(), sz::prefs::appLanguage, code);
    // A new language closes the restart prompt: the screen shows its texts anew.
    setShowRestartAlert(false);
    // Put on disk at once; the flush waits for the writer, so it waits off the main thread.
    Defaults* d = &defaults();
    // The job holds the Defaults pointer and not this manager, so it may finish after the screen
    // is gone, but the Defaults object has to outlive it.
    m_s.background([d] { d->flush(); }, [] {});
}

QStringList SettingsManager::languageOptions() const { return settings::languageOptions(); }
QString SettingsManager::languageLabel(const QString& code) const { return settings::languageLabel(code); }

void SettingsManager::readBackLaunchAtLogin()
{
    // Each read or switch takes the next token, and only the latest may set the switch. If a read
    // takes 1 and the user then flips the switch, which takes 2, the read's answer finds 1 != 2
    // and is dropped instead of undoing the flip.
    const quint64 token = ++m_entryToken;
    auto enabled = std::make_shared<bool>(false);
    // The worker gets its own copy of the entry and a shared result, so it never touches the
    // manager's members.
    const LaunchAtLogin entry = m_entry;
    QPointer<SettingsManager> self(this);
    m_s.background([entry, enabled] { *enabled = entry.isEnabled(); },
        [self, token, enabled] {
            if (!self || token != self->m_entryToken)
                return;
            if (self->m_launchAtLogin != *enabled) {
                self->m_launchAtLogin = *enabled;
                emit self->launchAtLoginChanged();
            }
        });
}

void SettingsManager::setLaunchAtLogin(bool enabled)
{
    const quint64 token = ++m_entryToken;
    auto now = std::make_shared<bool>(false);
    const LaunchAtLogin entry = m_entry;
    QPointer<SettingsManager> self(this);
    // The switch follows the user at once; the entry then decides what it shows.
    if (m_launchAtLogin != enabled) {
        m_launchAtLogin = enabled;
        emit launchAtLoginChanged();
    }
    m_s.background(
        [entry, enabled, now] {
            entry.setEnabled(enabled);
            *now = entry.isEnabled();
        },
        [self, token, enabled, now] {
            if (!self)
                return;
            // Comes before the token check, so a run overtaken by a newer one still stores its
            // value and announces the entry. The stored value is what was asked for; the switch
            // below takes what the entry reads back as.
            sz::prefs::write(self->defaults(), sz::prefs::launchAtLogin, enabled);
            emit self->launchAtLoginEntryWritten();
            if (token != self->m_entryToken)
                return;
            if (self->m_launchAtLogin != *now) {
                self->m_launchAtLogin = *now;
                emit self->launchAtLoginChanged();
            }
        });
}

bool SettingsManager::cleanupCompletionSoundEnabled() const
{
    return settingValue(defaults(), sz::prefs::name(sz::prefs::cleanupCompletionSoundEnabled)).toBool();
}
void SettingsManager::setCleanupCompletionSoundEnabled(bool on) { setBoolSetting(sz::prefs::cleanupCompletionSoundEnabled.name, on); }
bool SettingsManager::cleanupCompletionNotificationEnabled() const
{
    return settingValue(defaults(), sz::prefs::name(sz::prefs::cleanupCompletionNotificationEnabled)).toBool();
}
void SettingsManager::setCleanupCompletionNotificationEnabled(bool on)
{
    setBoolSetting(sz::prefs::cleanupCompletionNotificationEnabled.name, on);
}
bool SettingsManager::enableTransitions() const { return settingValue(defaults(), sz::prefs::name(sz::prefs::enableTransitions)).toBool(); }
void SettingsManager::setEnableTransitions(bool on) { setBoolSetting(sz::prefs::enableTransitions.name, on); }

// `key` has to be Latin-1 text, as the names in SettingsKeys.h are used here.
void SettingsManager::setBoolSetting(const char* key, bool on) { defaults().setBool(QLatin1String(key), on); }

bool SettingsManager::requireTouchIDForCleanup() const
{
    return settingValue(defaults(), sz::prefs::name(sz::prefs::requireTouchIDForCleanup)).toBool();
}

void SettingsManager::setAuthNotice(const QString& text)
{
    if (m_authNotice == text)
        return;
    m_authNotice = text;
    emit authenticationChanged();
}

void SettingsManager::requestTouchIDChange(bool wanted)
{
    if (m_authenticating)
        return;
    // Set before evaluate(), whose callback clears it: an answer given during the call would
    // otherwise leave the flag up and block later requests.
    m_authenticating = true;
    setAuthNotice({});
    // Needed besides setAuthNotice(), which stays silent when the notice was already empty.
    emit authenticationChanged();
    Authenticator& auth = m_s.authenticator ? *m_s.authenticator : Authenticator::shared();
    QPointer<SettingsManager> self(this);
    auth.evaluate(Authenticator::Confirmation::gateChange, localized("touchid_auth_reason_toggle"),
        std::function<void(Authenticator::Verdict)>([self, wanted](Authenticator::Verdict verdict) {
            if (!self)
                return;
            self->m_authenticating = false;
            // Only two paths write. Authenticated stores `wanted`; Unavailable stores false when
            // switching off. Switching on while unavailable, or a refusal in either direction,
            // leaves the stored value alone and gets a notice.
            switch (verdict.outcome) {
            case Authenticator::Outcome::Authenticated:
                sz::prefs::write(self->defaults(), sz::prefs::requireTouchIDForCleanup, wanted);
                break;
            case Authenticator::Outcome::Refused: break;
            case Authenticator::Outcome::Unavailable:
                // No one can be asked: the gate could never be passed, so it may always be left.
                if (!wanted)
                    sz::prefs::write(self->defaults(), sz::prefs::requireTouchIDForCleanup, false);
                break;
            }
            // Why the switch did not move, when it did not.
            self->m_authNotice = authenticationSwitchNotice(verdict, wanted);
            // Reports the cleared flag and the new notice together, so it must follow both
            // assignments.
            emit self->authenticationChanged();
            // The switch shows the stored value again, changed or not.
            emit self->settingsChanged();
        }));
}

QVariantList SettingsManager::toolRows() const
{
    QVariantList out;
    const bool battery = hasBattery();
    for (const SidebarToolRow& row : sidebarToolRows()) {
        // A disabled row still reports its stored isOn: without a battery, the battery row comes
        // out as on by default, disabled and with a caption.
        const bool disabled = row.needsBattery && !battery;
        out << QVariantMap{
            {QStringLiteral("item"), row.item},
            {QStringLiteral("titleKey"), row.titleKey},
            {QStringLiteral("icon"), row.icon},
            {QStringLiteral("key"), row.key},
            {QStringLiteral("isOn"), settingValue(defaults(), row.key).toBool()},
            {QStringLiteral("isDisabled"), disabled},
            {QStringLiteral("caption"), disabled ? localized("no_battery_mac") : QString()},
        };
    }
    return out;
}

void SettingsManager::setToolShown(const QString& key, bool shown)
{
    // Only keys of the sidebar rows are accepted, so the screen cannot write another setting
    // through here. An unknown key, or the battery row without a battery, changes nothing.
    for (const SidebarToolRow& row : sidebarToolRows())
        if (row.key == key) {
            if (row.needsBattery && !hasBattery())
                return;
            defaults().setBool(key, shown);
            return;
        }
}

bool SettingsManager::hasBattery() const { return m_s.hasBattery && m_s.hasBattery(); }

QObject* SettingsManager::permissionManager() const
{
    return m_s.permissionManager ? m_s.permissionManager : &PermissionSetupManager::shared();
}

// The manager is not owned and must live as long as it is set here. Passing nullptr returns to the
// shared checklist.
void SettingsManager::setPermissionManager(QObject* manager)
{
    if (m_s.permissionManager == manager)
        return;
    m_s.permissionManager = manager;
    emit permissionManagerChanged();
}

void SettingsManager::appeared()
{
    m_shown = true;
    readBackLaunchAtLogin();
}

void SettingsManager::disappeared() { m_shown = false; }

// Called by name because the manager is held as a plain QObject: a replacement needs an invokable
// checkAllInBackground(), and renaming that method would fail only at run time.
void SettingsManager::refreshPermissions() { QMetaObject::invokeMethod(permissionManager(), "checkAllInBackground"); }

} // namespace sz::settings
