#include "app/SorvanaZirezuvApp.h"
#include "platform/SettingsKeys.h"

#include "app/CleanToolAdapters.h"

#include "app/ManagerWindowTools.h"
#include "app/ScanToolAdapters.h"

#include "core/MetricsManager.h"

#include "app/DebugManager.h"
#include "app/LanguageMenu.h"
#include "app/ToolManagers.h"
#include "app/WindowFrame.h"
#include "window/ZirezuvWindowState.h"
#include "strings/AppLanguage.h"
#include "net/PrivacyConsent.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/AppUpdateManager.h"
#include "platform/Authenticator.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "platform/Workspace.h"
#include "settings/SettingsRules.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <limits>

namespace sz {

namespace {

const QString kWindowView = QStringLiteral(":/Sorvana/Window/ZirezuvWindowView.qml");
const QString kConsentView = QStringLiteral(":/Sorvana/Settings/PrivacyConsentView.qml");

} // namespace

SorvanaZirezuvApp::SorvanaZirezuvApp(Defaults& defaults, Hooks hooks, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_hooks(std::move(hooks)),
      m_languageMenu(new LanguageMenu(defaults, this)),
      m_toolManagers(new ToolManagers(this, m_hooks.scanTimer))
{
    // The main window's state over the scene's managers: it reads the tools through them, its
    // global and custom scans run the scene's scan driver, and its one-click cleanup cleans the
    // tools through the same managers.
    window::ZirezuvWindowState::Dependencies deps;
    deps.defaults = &defaults;
    deps.tools = std::make_shared<ManagerWindowTools>(*m_toolManagers);
    deps.work = std::shared_ptr<window::ScanWork>(window::makeDriverScanWork(*m_toolManagers->globalScan()));
    deps.bulk = std::shared_ptr<window::BulkCleanRunner>(makeBulkCleanRun(*m_toolManagers));
    m_windowState = new window::ZirezuvWindowState(std::move(deps), this);
    if (!m_hooks.schedule)
        m_hooks.schedule = [this](int ms, std::function<void()> fn) { QTimer::singleShot(ms, this, std::move(fn)); };
    if (!m_hooks.postConsentChanged)
        m_hooks.postConsentChanged = [] { NotificationCenter::defaultCenter().post(NoticeName::privacyConsentDidChange); };
    // A gated clean-up that could not ask anyone says so over the window.
    QPointer<SorvanaZirezuvApp> self(this);
    setCleanupGateNotice([self](Authenticator::Unavailability why) {
        if (self)
            self->showCleanupGateNotice(why);
    });
    // A reveal that found no file manager says where the entry is, while the screen of that entry
    // shows: another tool's screen lists none of it.
    Workspace::setFailureHandler([self](const QString& path) {
        if (self)
            self->showRevealFailure(path);
    });
    connect(m_windowState, &window::ZirezuvWindowState::selectionChanged, this, [this] {
        if (m_noticeOfScreen)
            dismissWindowNotice();
    });
}

SorvanaZirezuvApp::~SorvanaZirezuvApp() = default;

void SorvanaZirezuvApp::showCleanupGateNotice(Authenticator::Unavailability why)
{
    m_windowNotice = settings::cleanupGateNoticeText(why);
    m_noticeOfScreen = false;
    emit windowNoticeChanged();
}

void SorvanaZirezuvApp::showRevealFailure(const QString& path)
{
    m_windowNotice = format(localized("reveal_no_file_manager_format"), QDir::toNativeSeparators(path));
    m_noticeOfScreen = true;
    emit windowNoticeChanged();
}

void SorvanaZirezuvApp::dismissWindowNotice()
{
    if (m_windowNotice.isEmpty())
        return;
    m_windowNotice.clear();
    m_noticeOfScreen = false;
    emit windowNoticeChanged();
}

QObject* SorvanaZirezuvApp::languageMenuObject() const { return m_languageMenu; }
QObject* SorvanaZirezuvApp::debugManagerObject() const { return &DebugManager::shared(); }
QObject* SorvanaZirezuvApp::updateManagerObject() const { return &AppUpdateManager::zirezuv(); }
QObject* SorvanaZirezuvApp::toolManagersObject() const { return m_toolManagers; }
QObject* SorvanaZirezuvApp::windowStateObject() const { return m_windowState; }
ToolManagers& SorvanaZirezuvApp::toolManagers() { return *m_toolManagers; }

void SorvanaZirezuvApp::initialize()
{
    m_initSteps.clear();
    // 1. The debug manager (its creation starts the capture of the output streams).
    if (m_hooks.createDebugManager)
        m_hooks.createDebugManager();
    m_initSteps << QStringLiteral("debugManager");

    // 2. The language, from the system's when no text is stored (any stored text stays).
    if (!sz::prefs::stored(m_defaults, sz::prefs::appLanguage))
        sz::prefs::write(m_defaults, sz::prefs::appLanguage, language::code(language::systemPreferred()));
    m_initSteps << sz::prefs::name(sz::prefs::appLanguage);

    // 3. The visual defaults, at every start.
    sz::prefs::write(m_defaults, sz::prefs::disableGlassEffect, true);
    sz::prefs::write(m_defaults, sz::prefs::appVisual, QStringLiteral("premium"));
    m_initSteps << QStringLiteral("visualDefaults");

    // 4. The one-time visual tuning.
    if (!sz::prefs::read(m_defaults, sz::prefs::machineOptimized_v1)) {
        const QString model = m_hooks.modelIdentifier ? m_hooks.modelIdentifier() : QStringLiteral("--");
        const QString year = m_hooks.productionYear ? m_hooks.productionYear(model) : QStringLiteral("--");
        runVisualTuning(m_defaults, model, year);
    }
    m_initSteps << QStringLiteral("visualTuning");

    // 5. The battery optimizer, whose creation reads the power settings.
    if (m_hooks.createBatteryOptimizer)
        m_hooks.createBatteryOptimizer();
    m_initSteps << QStringLiteral("batteryOptimizer");

    // 6. The background monitor applies its settings.
    if (m_hooks.refreshBackgroundMonitors)
        m_hooks.refreshBackgroundMonitors();
    m_initSteps << QStringLiteral("backgroundMonitor");
}

void SorvanaZirezuvApp::runVisualTuning(Defaults& d, const QString& id, const QString& yearText)
{
    bool ok = false;
    const int year = yearText.left(4).toInt(&ok);
    if (yearText.size() < 4 || !ok || !yearText.left(4).at(0).isDigit())
        return; // unknown: the next start tries again
    bool transitionsOff = false;
    bool glassOff = false;
    const bool air = id.contains(QLatin1String("MacBookAir"));
    const bool pro = id.contains(QLatin1String("MacBookPro"));
    if (air) {
        transitionsOff |= year <= 2017;
        glassOff |= year <= 2015;
    }
    if (pro) {
        transitionsOff |= year <= 2015;
        glassOff |= year <= 2013;
    }
    if (id.startsWith(QLatin1String("MacBook")) && !air && !pro)
        transitionsOff = true;
    if (id.contains(QLatin1String("Macmini"))) {
        transitionsOff |= year <= 2014;
        glassOff |= year <= 2014;
    }
    if (id.contains(QLatin1String("iMac"))) {
        transitionsOff |= year <= 2015;
        glassOff |= year <= 2014;
    }
    if (transitionsOff)
        sz::prefs::write(d, sz::prefs::enableTransitions, false);
    if (glassOff)
        sz::prefs::write(d, sz::prefs::disableGlassEffect, true);
    sz::prefs::write(d, sz::prefs::machineOptimized_v1, true);
}

QUrl SorvanaZirezuvApp::windowViewUrl() const
{
    // Empty where the window's module is not linked in: the window then shows its placeholder.
    return QFile::exists(kWindowView) ? QUrl(QStringLiteral("qrc") + kWindowView) : QUrl();
}

QUrl SorvanaZirezuvApp::privacyConsentViewUrl() const
{
    return QFile::exists(kConsentView) ? QUrl(QStringLiteral("qrc") + kConsentView) : QUrl();
}

// ---------------------------------------------------------------------------------------------

void SorvanaZirezuvApp::configureMainWindow(QQuickWindow* window)
{
    if (!window)
        return;
    window->setColor(QColor::fromRgbF(20 / 255.0f, 30 / 255.0f, 25 / 255.0f, 1.0f));
    window->setMinimumSize(QSize(window_frame::kMinimumWidth, window_frame::kMinimumHeight));
    // The delegate comes first, then the frame.
    ZirezuvWindowDelegate::shared().attach(window);
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(window_frame::kMinimumWidth, window_frame::kMinimumHeight);
    window->setGeometry(window_frame::restoredFrame(m_defaults, screenSize));
}

void SorvanaZirezuvApp::mainWindowDidAppear(QQuickWindow* window)
{
    m_appearSteps.clear();
    // 1. The window setup, after the current update.
    QPointer<QQuickWindow> w(window);
    if (window)
        m_hooks.schedule(0, [this, w] {
            if (w)
                configureMainWindow(w);
        });
    m_appearSteps << QStringLiteral("configureWindow");
    // 2. The consent overlay, once per run.
    schedulePrivacyConsentIfNeeded();
    m_appearSteps << QStringLiteral("privacyConsent");
    // 3. The welcome notice.
    if (m_hooks.addWelcomeNotice)
        m_hooks.addWelcomeNotice();
    m_appearSteps << QStringLiteral("welcomeNotice");
    // 4. The model catalogue, whatever the consent.
    if (m_hooks.fetchMacModelsCatalog)
        m_hooks.fetchMacModelsCatalog();
    m_appearSteps << QStringLiteral("macModelsCatalog");
    // 5. Nothing else leaves the machine before the notice is answered. The update check carries
    // no identifier, so it runs after either answer; the server sync only with the consent.
    if (!hasAnsweredPrivacyConsent())
        return;
    if (m_hooks.startUpdateManager)
        m_hooks.startUpdateManager();
    m_appearSteps << QStringLiteral("updateManager");
    if (!PrivacyConsent::shared().hasCurrentPrivacyConsent())
        return;
    syncMetricsAndServerState();
    m_appearSteps << QStringLiteral("serverSync");
}

bool SorvanaZirezuvApp::hasAnsweredPrivacyConsent() const
{
    return sz::prefs::stored(m_defaults, sz::prefs::velkoraPrivacyConsentVersion) == QLatin1String(kCurrentPrivacyConsentVersion);
}

bool SorvanaZirezuvApp::hasCurrentPrivacyConsent() const
{
    return hasAnsweredPrivacyConsent()
        && sz::prefs::stored(m_defaults, sz::prefs::appStoreTelemetryConsent) != QLatin1String(DefaultsPrivacyConsent::kDeclinedAnswer);
}

void SorvanaZirezuvApp::schedulePrivacyConsentIfNeeded()
{
    if (hasAnsweredPrivacyConsent() || m_scheduledPrivacyConsent)
        return;
    m_scheduledPrivacyConsent = true;
    m_hooks.schedule(150, [this] { setShowingPrivacyConsent(true); });
}

void SorvanaZirezuvApp::handlePrivacyConsentChoice(bool rankingEnabled)
{
    sz::prefs::write(m_defaults, sz::prefs::zirezuvAnonymousTelemetryEnabled, true);
    sz::prefs::write(m_defaults, sz::prefs::metrics_participateGlobalRanking, rankingEnabled);
    sz::prefs::write(m_defaults, sz::prefs::appStoreTelemetryConsent, QStringLiteral("accepted"));
    sz::prefs::write(m_defaults, sz::prefs::velkoraPrivacyConsentVersion, QLatin1String(kCurrentPrivacyConsentVersion));
    sz::prefs::write(m_defaults, sz::prefs::velkoraPrivacyConsentDate, Clock::system().now());
    setShowingPrivacyConsent(false);
    if (m_hooks.addWelcomeNotice)
        m_hooks.addWelcomeNotice();
    m_hooks.postConsentChanged();
    if (m_hooks.startUpdateManager)
        m_hooks.startUpdateManager();
    syncMetricsAndServerState();
}

void SorvanaZirezuvApp::handlePrivacyConsentDecline()
{
    sz::prefs::write(m_defaults, sz::prefs::zirezuvAnonymousTelemetryEnabled, false);
    sz::prefs::write(m_defaults, sz::prefs::metrics_participateGlobalRanking, false);
    sz::prefs::write(m_defaults, sz::prefs::appStoreTelemetryConsent, QLatin1String(DefaultsPrivacyConsent::kDeclinedAnswer));
    sz::prefs::write(m_defaults, sz::prefs::velkoraPrivacyConsentVersion, QLatin1String(kCurrentPrivacyConsentVersion));
    sz::prefs::write(m_defaults, sz::prefs::velkoraPrivacyConsentDate, Clock::system().now());
    setShowingPrivacyConsent(false);
    if (m_hooks.addWelcomeNotice)
        m_hooks.addWelcomeNotice();
    m_hooks.postConsentChanged();
    if (m_hooks.startUpdateManager)
        m_hooks.startUpdateManager();
}

std::optional<ZirezuvRankingSnapshot> SorvanaZirezuvApp::makeSnapshot(const Defaults& d, qint64 contributions)
{
    ZirezuvRankingSnapshot s;
    const double gb = sz::prefs::read(d, sz::prefs::metrics_totalGBCleaned);
    // A total that no byte count holds is not sent at all: zero would overwrite the user's
    // standing, and the largest value would top the ranking.
    const std::optional<qint64> bytes = freedBytesFromGigabytes(gb);
    if (!bytes)
        return std::nullopt;
    s.totalSpaceFreedBytes = *bytes;
    s.appsRemovedCount = sz::prefs::read(d, sz::prefs::metrics_totalAppsRemoved);
    s.optimizationsCount = sz::prefs::read(d, sz::prefs::metrics_optimizationsCount);
    s.filesDeletedCount = sz::prefs::read(d, sz::prefs::metrics_totalFilesDeleted);
    s.contributionsCount = contributions;
    // The shredded files too: a zero here would undo, at every start, the total that each
    // shredding sent.
    s.filesDestroyedCount = sz::prefs::read(d, sz::prefs::metrics_destroyedFilesCount);
    return s;
}

void SorvanaZirezuvApp::syncMetricsAndServerState()
{
    if (!hasCurrentPrivacyConsent())
        return;
    const qint64 contributions = m_hooks.acceptedSuggestionCount ? m_hooks.acceptedSuggestionCount() : 0;
    const std::optional<ZirezuvRankingSnapshot> snapshot = makeSnapshot(m_defaults, contributions);
    // The notices polling starts once the sync has run, with a fetch at once; a later start
    // replaces the earlier timer.
    QPointer<SorvanaZirezuvApp> self(this);
    if (m_hooks.runServerSync)
        m_hooks.runServerSync(snapshot, [self] {
            if (self && self->m_hooks.startNoticesPolling)
                self->m_hooks.startNoticesPolling();
        });
}

void SorvanaZirezuvApp::setShowingPrivacyConsent(bool v)
{
    if (m_showingPrivacyConsent == v)
        return;
    m_showingPrivacyConsent = v;
    emit showingPrivacyConsentChanged();
}

} // namespace sz
