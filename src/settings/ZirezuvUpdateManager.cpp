#include "settings/ZirezuvUpdateManager.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "core/VersionLabel.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/LocalNotifications.h"
#include "strings/AppLanguage.h"

#include <QPointer>
#include <QTimer>

namespace sz::settings {

namespace {
// How long "Check Now" shows that it checks before it says that no check can run here.
constexpr int kCannotCheckPauseMs = 600;
} // namespace

ZirezuvUpdateManager::ZirezuvUpdateManager(AppUpdateConfiguration configuration, Services services, QObject* parent)
    : AppUpdateManager(parent),
      m_config(std::move(configuration)),
      m_s(std::move(services))
{
    m_frequency = initialFrequency(defaults().value(m_config.frequencyDefaultsKey), m_config);
    m_logQueue.setMaxThreadCount(1);
    // The lookup reads the language from the shared settings, so that is where a switch shows.
    connect(&Defaults::standard(), &Defaults::changed, this, [this](const QString& key) {
        if (key == sz::prefs::name(sz::prefs::appLanguage) && m_statusWords)
            setStatusMessage(m_statusWords());
    });
}

void ZirezuvUpdateManager::showStatus(std::function<QString()> words)
{
    m_statusWords = std::move(words);
    setStatusMessage(m_statusWords ? m_statusWords() : QString());
}

ZirezuvUpdateManager::~ZirezuvUpdateManager()
{
    if (m_started)
        notifications().setResponseHandler({});
    m_logQueue.waitForDone();
}

Defaults& ZirezuvUpdateManager::defaults() const { return m_s.defaults ? *m_s.defaults : Defaults::standard(); }
QDateTime ZirezuvUpdateManager::now() const { return (m_s.clock ? *m_s.clock : Clock::system()).now(); }
LocalNotifications& ZirezuvUpdateManager::notifications() const
{
    return m_s.notifications ? *m_s.notifications : LocalNotifications::shared();
}

void ZirezuvUpdateManager::start()
{
    // Once per process: later calls (every showing of the main window) change nothing.
    if (m_started)
        return;
    m_started = true;
    QPointer<ZirezuvUpdateManager> self(this);
    notifications().setResponseHandler([self](const LocalNotifications::Response& r) {
        if (self)
            self->handleNotificationResponse(r);
    });
    registerNotificationCategory();
    m_s.updater->setDelegate(this);
    applyFrequency();
    m_s.updater->removeStaleDownloads();
    if (const auto failure = m_s.updater->startUpdater()) {
        // Without a feed the status says so in the language shown; any other refusal is the
        // updater's own account.
        if (feedURLString().isEmpty())
            m_startFailure = [] { return localized("updates_not_configured"); };
        else
            m_startFailure = [text = *failure] { return text; };
        showStatus(m_startFailure);
        // No check can run: what a check would say is not known, and the status says why.
        setCheckFailed(true);
        return;
    }
    performScheduledCheckIfDue();
}

bool ZirezuvUpdateManager::canCheckForUpdates() const { return m_s.updater->canCheckForUpdates(); }

void ZirezuvUpdateManager::checkForUpdateInformation()
{
    if (!m_s.updater->canCheckForUpdates())
        return;
    QMetaObject::invokeMethod(
        this, [this] { markProbeStarted(); }, Qt::QueuedConnection);
    m_s.updater->checkForUpdateInformation();
}

void ZirezuvUpdateManager::checkForUpdates()
{
    if (m_s.updater->canCheckForUpdates())
        m_s.updater->checkForUpdates();
}

void ZirezuvUpdateManager::checkNow()
{
    if (isChecking())
        return; // the one under way shows
    if (m_s.updater->canCheckForUpdates()) {
        // The card shows the check at once, before the updater's first answer (which may come
        // within this call).
        markProbeStarted();
        m_s.updater->checkForUpdateInformation();
        return;
    }
    if (!m_startFailure)
        return; // the updater's own window or work is under way and shows itself
    // No check can run in this process: the card shows that it tried, then why it cannot, as
    // a check that failed (a click that changed nothing looked like a control that is broken).
    markProbeStarted();
    QTimer::singleShot(kCannotCheckPauseMs, this, &ZirezuvUpdateManager::finishCheckThatCannotRun);
}

void ZirezuvUpdateManager::finishCheckThatCannotRun()
{
    showStatus(m_startFailure);
    setCheckFailed(true);
    setChecking(false);
    emit probeFinished();
}

void ZirezuvUpdateManager::markProbeStarted()
{
    setUpdateAvailable(false);
    setAvailableVersion(QString());
    showStatus([] { return localized("updates_checking"); });
    setCheckFailed(false);
    setChecking(true);
}

void ZirezuvUpdateManager::markScheduledCheckStarted()
{
    setCheckFailed(false);
    setChecking(true);
    showStatus([] { return localized("updates_checking"); });
}

void ZirezuvUpdateManager::setFrequency(AppUpdateCheckFrequency frequency)
{
    const bool changed = frequency != m_frequency;
    m_frequency = frequency;
    saveFrequency();
    if (changed)
        emit frequencyChanged();
}

void ZirezuvUpdateManager::setFrequencyText(const QString& text)
{
    setFrequency(frequencyFromRaw(text).value_or(AppUpdateCheckFrequency::Daily));
}

void ZirezuvUpdateManager::saveFrequency()
{
    defaults().setString(m_config.frequencyDefaultsKey, rawValue(m_frequency));
    applyFrequency();
}

void ZirezuvUpdateManager::applyFrequency()
{
    m_s.updater->setAutomaticallyChecksForUpdates(m_frequency != AppUpdateCheckFrequency::Off);
    if (m_frequency != AppUpdateCheckFrequency::Off)
        m_s.updater->setUpdateCheckInterval(interval(m_frequency));
}

void ZirezuvUpdateManager::performScheduledCheckIfDue()
{
    if (!isCheckDue(m_frequency, defaults().value(m_config.lastCheckDefaultsKey), now()))
        return;
    QMetaObject::invokeMethod(
        this, [this] { markScheduledCheckStarted(); }, Qt::QueuedConnection);
    m_s.updater->checkForUpdateInformation();
}

QString ZirezuvUpdateManager::feedURLString()
{
    const std::optional<QUrl> base = m_s.serviceBase ? m_s.serviceBase() : std::nullopt;
    if (!base)
        return {};
    return base->resolved(QUrl(m_config.feedPath)).toString();
}

void ZirezuvUpdateManager::didFindValidUpdate(const FoundUpdate& update)
{
    const QString v = formatVersionWithBuild(update.displayVersion, update.buildVersion);
    defaults().setDate(m_config.lastCheckDefaultsKey, now());
    setCheckFailed(false); // the feed answered
    setChecking(false);
    setUpdateAvailable(true);
    setAvailableVersion(v);
    showStatus([v] { return sz::format(localized("updates_available_status"), v); });
    emit probeFinished();
    notifyUpdateAvailable(v);
}

void ZirezuvUpdateManager::didDownloadUpdate(const FoundUpdate& update)
{
    const QString previous = m_s.runningShortVersion.value_or(QStringLiteral("unknown"));
    if (m_s.reportDownloaded)
        m_s.reportDownloaded(m_config.productName, previous, formatVersionWithBuild(update.displayVersion, update.buildVersion));
}

void ZirezuvUpdateManager::didInstallUpdate(const FoundUpdate& update)
{
    // What was on offer is installed: the card no longer offers it, and says that the new
    // version starts when the program is opened again.
    setUpdateAvailable(false);
    setAvailableVersion(QString());
    const QString v = update.displayVersion;
    showStatus([v] { return sz::format(localized("settings_restart_update_message_format"), v); });
    setInstalledVersion(update.displayVersion);
}

void ZirezuvUpdateManager::didNotFindUpdate()
{
    defaults().setDate(m_config.lastCheckDefaultsKey, now());
    setCheckFailed(false); // the feed answered
    setChecking(false);
    setUpdateAvailable(false);
    setAvailableVersion(QString());
    showStatus([] { return localized("updates_none_available"); });
    emit probeFinished();
}

void ZirezuvUpdateManager::didNotFindUpdateWithError(const QString& description)
{
    logUpdaterError(description, QLatin1String(kNoUpdateContext));
    setCheckFailed(false); // the feed answered
    setChecking(false);
    setUpdateAvailable(false);
    setAvailableVersion(QString());
    showStatus([] { return localized("updates_none_available"); });
    emit probeFinished();
}

void ZirezuvUpdateManager::didAbortWithError(const QString& description)
{
    logUpdaterError(description, QLatin1String(kAbortContext));
    showStatus([description] { return description; });
    // Stored before the checking flag drops, so whoever follows it sees the outcome.
    setCheckFailed(true);
    setChecking(false);
    emit probeFinished();
}

void ZirezuvUpdateManager::logUpdaterError(const QString& description, const QString& context)
{
    const QString file = m_s.paths.logFile;
    const QByteArray line = updaterLogLine(now(), m_config.productName, context, description);
    m_logQueue.start([file, line] { appendUpdaterLog(file, line); });
}

void ZirezuvUpdateManager::registerNotificationCategory()
{
    LocalNotifications::Category category;
    category.identifier = QLatin1String(kCategory);
    category.actions << LocalNotifications::Action{QLatin1String(kInstallAction), localized("updates_install")};
    notifications().setCategories({category});
}

void ZirezuvUpdateManager::notifyUpdateAvailable(const QString& version)
{
    const bool menuMonitor = sz::prefs::read(defaults(), sz::prefs::enableMenuMonitor);
    const bool keep = sz::prefs::read(defaults(), sz::prefs::keepInBackground);
    if (!menuMonitor || !keep)
        return;
    QPointer<ZirezuvUpdateManager> self(this);
    notifications().requestAuthorization([self, version](bool granted) {
        if (!granted)
            return;
        QMetaObject::invokeMethod(
            self,
            [self, version] {
                if (self)
                    self->postUpdateNotification(version);
            },
            Qt::QueuedConnection);
    });
}

void ZirezuvUpdateManager::postUpdateNotification(const QString& version)
{
    LocalNotifications::Request r;
    r.identifier = QLatin1String(kRequestPrefix) + m_config.productName;
    r.title = sz::format(localized("updates_notification_title"), m_config.productName);
    r.body = sz::format(localized("updates_notification_body"), version);
    r.categoryIdentifier = QLatin1String(kCategory);
    r.defaultSound = true;
    notifications().add(r);
}

void ZirezuvUpdateManager::handleNotificationResponse(const LocalNotifications::Response& response)
{
    const bool concernsUpdate = response.categoryIdentifier == QLatin1String(kCategory)
        || response.requestIdentifier.startsWith(QLatin1String(kRequestPrefix))
        || response.actionIdentifier == QLatin1String(kInstallAction);
    if (!concernsUpdate)
        return;
    if (response.actionIdentifier != QLatin1String(kInstallAction)
        && response.actionIdentifier != QLatin1String(LocalNotifications::kDefaultActionIdentifier))
        return;
    if (m_s.presentUpdateInstaller)
        m_s.presentUpdateInstaller();
    else
        checkForUpdates();
}

} // namespace sz::settings
