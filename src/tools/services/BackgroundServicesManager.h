#pragma once

#include <algorithm>

#include "core/Achievements.h"
#include "core/InterruptibleWork.h"
#include "core/Tool.h"
#include "tools/services/ServicesEngine.h"

#include <QObject>
#include <QSet>
#include <QQmlEngine>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace sz {
class Defaults;
class Workspace;
} // namespace sz

namespace sz::services {

// What the manager adds to the engine's environment; tests hand in their own.
struct ManagerOptions {
    int scanDelayMs = 1000;       // from a scan's start to its discovery
    int refreshIntervalMs = 5000; // between runtime refreshes after a scan
    std::function<void(AchievementID)> unlock;
    std::function<bool(const QUrl&)> openUrl;
    // The file manager, which shows an entry selected in its folder.
    Workspace* workspace = nullptr;
    // The settings whose interface language the listed descriptions are worded in; none: they
    // keep the language of their scan.
    Defaults* defaults = nullptr;
    static ManagerOptions machine();
};

// The login items, background services and scheduled tasks of the session, behind both
// services screens. Published state changes on the main thread only; discovery, child
// processes and privileged calls run on the manager's own threads.
//
// One scan runs at a time: a request while one runs joins it, except that a complete scan
// asked for during a safe one, and the rescan after a removal, run once after it.
//
// The runtime figures of the listed services are asked for again every refreshIntervalMs; after a
// refresh (or a scan) in which a tool did not answer within its time-out, the interval doubles at
// each further silence, up to kLongestRefreshIntervalMs, and that the tool does not answer is said
// once; the first answer brings the interval back. The tools of a manager being taken down, or of
// the program ending, are ended at once rather than waited for.
class BackgroundServicesManager : public QObject, public InterruptibleWork, public Tool {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool hasScanned READ hasScanned NOTIFY stateChanged)
    Q_PROPERTY(bool lastScanIncludedModernLoginItems READ lastScanIncludedModernLoginItems NOTIFY stateChanged)
    Q_PROPERTY(int serviceCount READ serviceCount NOTIFY servicesChanged)
    // How many of the listed jobs are loaded now.
    Q_PROPERTY(int loadedServiceCount READ loadedServiceCount NOTIFY servicesChanged)
    // After a login item was switched off while processes it started still run: the row's id and
    // how many of them there are, until the user answers (empty and 0 otherwise).
    Q_PROPERTY(QString stopOfferId READ stopOfferId NOTIFY stopOfferChanged)
    Q_PROPERTY(int stopOfferCount READ stopOfferCount NOTIFY stopOfferChanged)
    // The service managers the last scan asked that did not answer in time, by their tools' names
    // ("systemctl --user", "systemctl"): what they would have told is missing from the list.
    Q_PROPERTY(QStringList unansweredTools READ unansweredTools NOTIFY stateChanged)
    // The last scan found units of the user's own service manager and no such manager answered.
    Q_PROPERTY(bool userManagerUnreachable READ userManagerUnreachable NOTIFY stateChanged)
    // The same of the system's service manager and the system's units.
    Q_PROPERTY(bool systemManagerUnreachable READ systemManagerUnreachable NOTIFY stateChanged)
    // Why the last switch of a unit did not happen, in the interface's language (worded again when
    // it changes); empty after a switch that happened and at a new scan.
    Q_PROPERTY(QString switchNotice READ switchNotice NOTIFY switchNoticeChanged)
public:
    // The longest pause between two refreshes while a tool does not answer.
    static constexpr int kLongestRefreshIntervalMs = 5 * 60 * 1000;

    explicit BackgroundServicesManager(QObject* parent = nullptr);
    BackgroundServicesManager(ServicesEnvironment environment, ManagerOptions options, QObject* parent = nullptr);
    ~BackgroundServicesManager() override;

    const QList<BackgroundServiceModel>& services() const { return m_services; }
    const BackgroundServiceModel* find(const QUuid& id) const;
    bool isLoading() const { return m_isLoading; }
    bool hasScanned() const override { return m_hasScanned; }
    // The window's reset of the global scan: the results stay, only the markers that say a scan
    // ran (and at which depth) go, so the next run does not take them for its own.
    void clearScanMarkers() override
    {
        m_hasScanned = false;
        emit stateChanged();
    }
    bool lastScanIncludedModernLoginItems() const { return m_lastScanIncluded; }
    int serviceCount() const { return int(m_services.size()); }
    int loadedServiceCount() const
    {
        return int(std::count_if(m_services.cbegin(), m_services.cend(), [](const BackgroundServiceModel& s) { return s.isLoaded; }));
    }
    // How many of the listed services run now (an entry that is on but was not started is not);
    // a service listed on both screens (its timer's task and its login item) runs once.
    int runningServiceCount() const
    {
        QSet<QString> running;
        for (const BackgroundServiceModel& s : m_services)
            if (s.isRunning)
                running.insert(s.path + QLatin1Char('\n') + s.label);
        return int(running.size());
    }
    bool isScanRunning() const { return m_scanRunning; }
    QString stopOfferId() const { return m_stopOffer ? m_stopOffer->id.toString() : QString(); }
    int stopOfferCount() const { return m_stopOffer ? int(m_stopOffer->started.processes.size()) : 0; }
    QStringList unansweredTools() const { return m_unansweredTools; }
    bool userManagerUnreachable() const { return m_userManagerUnreachable; }
    bool systemManagerUnreachable() const { return m_systemManagerUnreachable; }
    QString switchNotice() const;
    // The notice where the screen of `screenType` lists the row it is about; empty elsewhere.
    QString switchNoticeFor(ServiceType screenType) const;
    const ServicesEngine& engine() const { return *m_engine; }
    // The pause before the next refresh of the figures, as the last answers set it.
    int refreshDelayMs() const { return m_refreshDelayMs; }

    // The end of the program: the tools under way end now and nothing new starts.
    void interruptWork() override;
    bool hasReportToCome() const override { return false; }

    Q_INVOKABLE void scanServices(bool includeModernLoginItems);
    // A tool's scan here is a reading of the services without the modern login items; stopping
    // it stops the loading. It removes nothing by selection.
    void beginScan(ScanDepth depth, std::function<void()> done) override;
    void cancelScan() override { stopLoading(); }
    bool isScanning() const override { return isLoading(); }
    qint64 selectedBytes() const override { return 0; }
    ToolStatus status(ZirezuvSidebarItem item) const override;
    // The screen's abort: the flags go down and NoticeName::abortScanRequested is posted; the running scan
    // goes on and publishes.
    Q_INVOKABLE void abortScan();
    // The main window's abort of every scan: while a scan loads, the flags go down and its result
    // is dropped when it comes; nothing is posted (the window's abort is the answer to one).
    void stopLoading();

    Q_INVOKABLE void toggleService(const QString& id);
    // The row's switch for a login item. Off: the user's entry is switched off (it stays off in
    // the next session) and nothing is ended; when processes that this entry started still run,
    // ending them is offered (stopOfferId). On: the entry is switched on again and its program
    // started, unless what it started still runs.
    Q_INVOKABLE void stopModernLoginItem(const QString& id);
    Q_INVOKABLE void startModernLoginItem(const QString& id);
    // The user's answer to the offer: end those processes, or leave them running.
    Q_INVOKABLE void acceptStopOffer();
    Q_INVOKABLE void declineStopOffer();
    Q_INVOKABLE void removeService(const QString& id);
    // Opens the folder holding the file, when the file still exists.
    Q_INVOKABLE void revealInFinder(const QString& path);
    // Opens the user's autostart folder.
    Q_INVOKABLE void openLoginItemsSettings();
    // Another part of the program wrote or removed an autostart entry (Settings' Open at Login):
    // a list already read is read again.
    void autostartChangedElsewhere();

signals:
    void stateChanged();
    // The list was replaced or edited.
    void servicesChanged();
    // A stop asked for by stopModernLoginItem has finished, whatever its outcome.
    void stopFinished(const QString& id);
    void stopOfferChanged();
    void switchNoticeChanged();

private:
    void startScan(bool complete);
    void finishScan(quint64 token, ServicesEngine::ScanResult result);
    void scheduleImpactUpdate();
    // Follows what the last scan or refresh answered: the pause before the next refresh, and the
    // log line, once, for a tool that stopped answering.
    void noteUnanswered(const QStringList& tools);
    void refreshImpactMetrics();
    void rescanAfterChange();
    // Rewords the listed entries (descriptions, vendors, schedules) in the interface's language,
    // from a discovery run off the main thread; the list stays as it is meanwhile.
    void reword();
    BackgroundServiceModel* findMutable(const QUuid& id);
    template <typename Work, typename Done>
    void runOffThread(Work work, Done done);

    // Declared before the engine, whose environment carries its token.
    std::stop_source m_stop;
    std::shared_ptr<const ServicesEngine> m_engine;
    ManagerOptions m_options;
    QList<BackgroundServiceModel> m_services;
    QStringList m_unansweredTools;
    bool m_userManagerUnreachable = false;
    bool m_systemManagerUnreachable = false;
    // What the notice says, kept apart from its words so a language switch words it again.
    struct SwitchNotice {
        enum class Kind { noUserManager, failed, leftOnDisk };
        Kind kind = Kind::failed;
        QString name;
        ServiceType rowType = ServiceType::loginItem;
        QStringList leftOnDisk;
        bool operator==(const SwitchNotice&) const = default;
    };
    std::optional<SwitchNotice> m_switchNotice;
    void setSwitchNotice(std::optional<SwitchNotice> notice);
    bool m_isLoading = false, m_hasScanned = false, m_lastScanIncluded = false;
    bool m_scanRunning = false, m_runningComplete = false;
    bool m_pendingScan = false, m_pendingComplete = false;
    bool m_refreshRunning = false;
    struct StopOffer {
        QUuid id;
        ServicesEngine::StartedProcesses started;
    };
    std::optional<StopOffer> m_stopOffer;
    quint64 m_token = 0;
    int m_refreshDelayMs = 0;
    QStringList m_silentTools; // the tools said not to answer, until they answer again
    QTimer m_refreshTimer;
    QThreadPool m_pool;
};

} // namespace sz::services
