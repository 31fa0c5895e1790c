#pragma once

#include "net/ServiceRecords.h"
#include "platform/Authenticator.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

class QQuickWindow;

namespace sz {

class Defaults;
class LanguageMenu;
class ToolManagers;
namespace window {
class ZirezuvWindowState;
}
namespace scan {
class ScanTimer;
}

// The application scene: settles the language and visual defaults at every start, owns the
// long-lived tool managers, holds the main window's content (the window view, or a placeholder
// until it exists) and the language menu, and runs the start-up tasks each time the main window
// is shown.
class SorvanaZirezuvApp : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* languageMenu READ languageMenuObject CONSTANT)
    Q_PROPERTY(bool showingPrivacyConsent READ showingPrivacyConsent NOTIFY showingPrivacyConsentChanged)
    Q_PROPERTY(QUrl windowViewUrl READ windowViewUrl CONSTANT)
    Q_PROPERTY(QUrl privacyConsentViewUrl READ privacyConsentViewUrl CONSTANT)
    Q_PROPERTY(QObject* debugManager READ debugManagerObject CONSTANT)
    Q_PROPERTY(QObject* updateManager READ updateManagerObject CONSTANT)
    Q_PROPERTY(QObject* toolManagers READ toolManagersObject CONSTANT)
    // The main window's state over the managers; the window view is made with it.
    Q_PROPERTY(QObject* windowState READ windowStateObject CONSTANT)
    // What the window says over its content until closed: why a clean-up removed nothing, or that
    // no file manager could show an entry.
    Q_PROPERTY(QString windowNotice READ windowNotice NOTIFY windowNoticeChanged)
public:
    static constexpr const char* kCurrentPrivacyConsentVersion = "2026-08-13-choices-v1";

    // What the scene reaches of the services around it. Each may be left empty: a service that
    // does not exist yet does nothing.
    struct Hooks {
        std::function<void()> createDebugManager;
        std::function<void()> createBatteryOptimizer;
        std::function<void()> refreshBackgroundMonitors;
        std::function<QString()> modelIdentifier;              // "hw.model" or the firmware's
        std::function<QString(const QString&)> productionYear; // "--" when unknown
        std::function<void()> addWelcomeNotice;
        std::function<void()> startNoticesPolling;   // at the end of each server sync
        std::function<void()> fetchMacModelsCatalog; // asynchronous
        std::function<void()> startUpdateManager;
        std::function<qint64()> acceptedSuggestionCount;
        // Asynchronous. No snapshot when the stored total is beyond any 64-bit byte count. `done`
        // is called on the main thread once every step has run.
        std::function<void(const std::optional<ZirezuvRankingSnapshot>&, std::function<void()> done)> runServerSync;
        std::function<void(int delayMs, std::function<void()>)> schedule;
        std::function<void()> postConsentChanged;
        scan::ScanTimer* scanTimer = nullptr; // the global scan's; the steady timer when null
    };

    SorvanaZirezuvApp(Defaults& defaults, Hooks hooks, QObject* parent = nullptr);
    ~SorvanaZirezuvApp() override;

    // The initialiser's steps, in order.
    void initialize();
    QStringList initSteps() const { return m_initSteps; }

    // The one-time visual tuning for older machines; writes nothing when the year is unknown.
    static void runVisualTuning(Defaults& defaults, const QString& modelIdentifier, const QString& productionYear);

    // The content of the main window and the overlay shown over it.
    QUrl windowViewUrl() const;
    QUrl privacyConsentViewUrl() const;

    // ---- start-up tasks of the main window ----
    // The window setup (look, delegate, frame), then the appear tasks.
    void configureMainWindow(QQuickWindow* window);
    void mainWindowDidAppear(QQuickWindow* window);
    QStringList appearSteps() const { return m_appearSteps; }
    bool hasCurrentPrivacyConsent() const;
    void schedulePrivacyConsentIfNeeded();
    Q_INVOKABLE void handlePrivacyConsentChoice(bool rankingEnabled);
    // The refusal: this version counts as answered (the card stays away), with the diagnostics
    // and the ranking off, so the client's consent allows nothing that identifies the machine.
    Q_INVOKABLE void handlePrivacyConsentDecline();
    // Whether the notice in force was answered, either way.
    bool hasAnsweredPrivacyConsent() const;
    void syncMetricsAndServerState();
    static std::optional<ZirezuvRankingSnapshot> makeSnapshot(const Defaults& defaults, qint64 contributions);

    bool showingPrivacyConsent() const { return m_showingPrivacyConsent; }
    // The notice over the window; empty once closed.
    QString windowNotice() const { return m_windowNotice; }
    Q_INVOKABLE void dismissWindowNotice();
    // Why the last gated clean-up removed nothing: no authentication could be asked for.
    void showCleanupGateNotice(Authenticator::Unavailability why);
    // No file manager could show `path`: where it is, for the user to find it.
    void showRevealFailure(const QString& path);
    QObject* languageMenuObject() const;
    QObject* debugManagerObject() const;
    QObject* updateManagerObject() const;
    QObject* toolManagersObject() const;
    ToolManagers& toolManagers();
    QObject* windowStateObject() const;
    window::ZirezuvWindowState& windowState() { return *m_windowState; }

signals:
    void showingPrivacyConsentChanged();
    void windowNoticeChanged();

private:
    void setShowingPrivacyConsent(bool v);

    Defaults& m_defaults;
    Hooks m_hooks;
    LanguageMenu* m_languageMenu;
    ToolManagers* m_toolManagers;
    window::ZirezuvWindowState* m_windowState = nullptr;
    QStringList m_initSteps;
    QStringList m_appearSteps;
    bool m_showingPrivacyConsent = false;
    bool m_scheduledPrivacyConsent = false;
    QString m_windowNotice;
    // The notice says where an entry of the screen shown lies: it is that screen's, and goes with it.
    bool m_noticeOfScreen = false;
};

} // namespace sz
