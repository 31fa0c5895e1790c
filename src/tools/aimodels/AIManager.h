#pragma once

#include "core/Achievements.h"
#include "core/InterruptibleWork.h"
#include "core/RemovedPaths.h"
#include "core/Tool.h"
#include "tools/aimodels/AIModels.h"

#include <QAbstractListModel>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace sz {
class AdminShell;
class Authenticator;
class Defaults;
class NotificationCenter;
} // namespace sz

namespace sz::aimodels {

// The services the model finder takes; tests hand in their own.
struct AIManagerServices {
    AIModelStores stores;
    // Where the clean-up report goes, as every tool's does: the window records, counts and
    // announces it from there.
    NotificationCenter* center = nullptr;
    std::function<void(AchievementID)> unlock;
    std::function<void(const QString&)> logLine;
    Defaults* defaults = nullptr;           // "requireTouchIDForCleanup"
    Authenticator* authenticator = nullptr; // the owner check before a removal
    AdminShell* admin = nullptr;            // empties the system service's store
    int publishDelayMs = 1000;              // between the end of a scan's file work and its publication
    static AIManagerServices machine();
};

// The AI model files of the local tools, selectable and removable. Published state changes on
// the main thread; the file work runs on the manager's worker. Each scan carries a token, so a
// publication of a scan that a newer one replaced changes nothing.
class AIManager : public QAbstractListModel, public InterruptibleWork, public RemovalListener, public Tool {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isScanning READ isScanning WRITE setIsScanning NOTIFY stateChanged)
    Q_PROPERTY(bool hasScanned READ hasScanned NOTIFY stateChanged)
    Q_PROPERTY(qint64 selectedSize READ selectedSize NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(int modelCount READ modelCount NOTIFY modelsChanged)
public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, PathRole, SizeRole, ProviderRole, SelectedRole };

    explicit AIManager(AIManagerServices services, QObject* parent = nullptr);
    // Over the machine's stores (a prepared home's, for a check run of the screen).
    explicit AIManager(QObject* parent = nullptr);
    ~AIManager() override;
    // The process-wide instance, made on first use and kept for the whole run.
    static AIManager& shared();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<AIModelFile>& models() const { return m_models; }
    bool isScanning() const override { return m_isScanning; }
    // The main window's abort lowers it; a running scan still publishes.
    void setIsScanning(bool scanning);
    bool hasScanned() const override { return m_hasScanned; }
    qint64 selectedSize() const;
    qint64 selectedBytes() const override { return selectedSize(); }
    ToolStatus status(ZirezuvSidebarItem item) const override;
    int selectedCount() const;
    int modelCount() const { return int(m_models.size()); }

    Q_INVOKABLE void toggleSelection(const QString& id);
    Q_INVOKABLE void scanModels();
    void beginScan(ScanDepth depth, std::function<void()> done) override;
    // The window's abort: the screen stops showing a scan.
    void cancelScan() override { setIsScanning(false); }
    // Removes the selected models permanently, then rescans.
    Q_INVOKABLE void deleteSelected();
    // The end of the program: the removal in hand stops before the next model; what went is
    // counted. (The manager is the process's, so it takes later removals as before.)
    void interruptWork() override;
    bool hasReportToCome() const override { return m_isRemoving; }
    // The screen's removal (after its confirmation): with "requireTouchIDForCleanup" on, only
    // once the user proved they are the owner; a refused or unavailable check removes nothing.
    Q_INVOKABLE void authorizeAndDeleteSelected();
    // Hands the scan to the tool scan queue (a ToolScanQueueManager) under the item aiModels;
    // its run ends when the scan does. Without a queue the scan starts at once.
    Q_INVOKABLE void startQueuedScan(QObject* queue);
    // A tool removed something (this one's removal too): a model it took leaves the list at once;
    // one that held some of it is measured again on the worker. A scan that runs meanwhile leaves
    // them out when it publishes; one started later stands as it is.
    void forgetRemoved(const RemovedPaths& removal) override;

    // ---- The screen's rules ----
    // The state area: "waiting", "scanning", "list" or "empty".
    Q_INVOKABLE QString contentState(bool queued) const;
    // A size in megabytes or gigabytes only, in the file style.
    Q_INVOKABLE static QString sizeText(qint64 bytes);
    // The question before a removal: the number of selected models, their total, and that they
    // are deleted for good.
    Q_INVOKABLE QString cleanConfirmationMessage() const;
    Q_INVOKABLE void viewDiagnostic(const QString& message);

signals:
    void stateChanged();
    void modelsChanged();
    void selectionChanged();
    // The models a removal took, before the rescan that follows it.
    void pathsRemoved(const sz::RemovedPaths& removal);

private:
    // `unticked`: paths whose models come back unticked (what the user left out of a removal).
    void rescan(QSet<QString> unticked);
    void startScan(QSet<QString> unticked);
    void publish(quint64 token, QList<AIModelFile> models, const QSet<QString>& unticked);

    AIManagerServices m_s;
    QList<AIModelFile> m_models;
    bool m_isScanning = false, m_hasScanned = false;
    bool m_isRemoving = false;
    std::stop_source m_removalStop;
    quint64 m_token = 0;
    RemovalsDuringScan m_removedDuringScan;
    void reportRemoval(const QList<AIModelFile>& selected, const QList<AIModelFile>& removed, const QSet<QString>& left);
    QThreadPool m_pool;
};

} // namespace sz::aimodels
