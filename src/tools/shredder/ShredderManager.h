#pragma once

#include "platform/FileChooser.h"
#include "core/Achievements.h"
#include "core/InterruptibleWork.h"
#include "core/RemovedPaths.h"
#include "tools/shredder/ShredEngine.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace sz {
class Authenticator;
class Clock;
class Defaults;
class NotificationCenter;
} // namespace sz

namespace sz::shredder {

// The chosen items as rows: id, name, path, sizeBytes, sizeText, isDirectory, storageLimits.
class ShredItemModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, PathRole, SizeBytesRole, SizeTextRole, IsDirectoryRole, StorageLimitsRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_items.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_items.size()); }

    const QList<ShredItem>& items() const { return m_items; }
    void append(const QList<ShredItem>& items);
    void removeId(const QUuid& id);
    void replace(const QList<ShredItem>& items);

signals:
    void countChanged();

private:
    QList<ShredItem> m_items;
};

// The shredder's state for its screen: the chosen items (kept across launches), the warnings of
// the last add, the run's progress and the report of the last run. Everything published lives on
// the main thread; checking, measuring and shredding run on one worker thread owned here, one job
// after another, and post their results back in order.
class ShredderManager : public QObject, public InterruptibleWork, public RemovalListener {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application scene owns the shredder manager")
    Q_PROPERTY(QAbstractListModel* items READ itemModel CONSTANT)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY itemsChanged)
    Q_PROPERTY(qint64 totalBytes READ totalBytes NOTIFY itemsChanged)
    // What a run shreds: the chosen bytes less those of files kept for their other names.
    Q_PROPERTY(qint64 bytesToShred READ bytesToShred NOTIFY itemsChanged)
    Q_PROPERTY(bool storageLimited READ storageLimited NOTIFY itemsChanged)
    // The confirmation's note on the chosen items that hold files with other names (hard links),
    // which the run leaves as they are; empty when there are none.
    Q_PROPERTY(QString hardLinkNote READ hardLinkNote NOTIFY itemsChanged)
    Q_PROPERTY(QStringList warnings READ warnings WRITE setWarnings NOTIFY warningsChanged)
    Q_PROPERTY(bool isShredding READ isShredding NOTIFY runStateChanged)
    Q_PROPERTY(bool isAuthorizing READ isAuthorizing NOTIFY runStateChanged)
    Q_PROPERTY(int selectedPasses READ selectedPasses NOTIFY runStateChanged)
    Q_PROPERTY(int currentPass READ currentPass NOTIFY runStateChanged)
    Q_PROPERTY(QString currentShreddingFile READ currentShreddingFile NOTIFY runStateChanged)
    Q_PROPERTY(int totalFilesToShred READ totalFilesToShred NOTIFY runStateChanged)
    Q_PROPERTY(int processedFiles READ processedFiles NOTIFY runStateChanged)
    Q_PROPERTY(double shredProgress READ shredProgress NOTIFY progressChanged)
    Q_PROPERTY(double estimatedTotalSeconds READ estimatedTotalSeconds NOTIFY progressChanged)
    Q_PROPERTY(QVariant lastReport READ lastReportValue NOTIFY lastReportChanged)
    // Where the file panel opens: the user's home folder.
    Q_PROPERTY(QUrl homeFolder READ homeFolder CONSTANT)

public:
    // What the manager works with. References outlive the manager.
    struct Services {
        Defaults& defaults;
        NotificationCenter& center;
        Authenticator& authenticator;
        Clock& clock;
        AddEnvironment environment;
        ShredIo io{};
        // Unlocks an achievement (the shared achievements service); empty: none is unlocked.
        std::function<void(AchievementID)> unlockAchievement{};
        // The chooser files and folders to destroy are picked in (FileChooser::shared()), opened
        // in the home folder; none: no chooser.
        FileChooser* chooser = nullptr;
    };

    // The machine's services.
    explicit ShredderManager(QObject* parent = nullptr);
    explicit ShredderManager(Services services, QObject* parent = nullptr);
    ~ShredderManager() override;

    // ---- Published state ----
    ShredItemModel* model() const { return m_model; }
    QAbstractListModel* itemModel() const { return m_model; }
    const QList<ShredItem>& items() const { return m_model->items(); }
    int itemCount() const { return m_model->count(); }
    qint64 totalBytes() const;
    qint64 bytesToShred() const;
    bool storageLimited() const;
    QString hardLinkNote() const;
    QStringList warnings() const { return m_warnings; }
    void setWarnings(const QStringList& warnings);
    bool isShredding() const { return m_isShredding; }
    bool isAuthorizing() const { return m_isAuthorizing; }
    int selectedPasses() const { return m_selectedPasses; }
    int currentPass() const { return m_currentPass; }
    QString currentShreddingFile() const { return m_currentShreddingFile; }
    int totalFilesToShred() const { return m_totalFilesToShred; }
    int processedFiles() const { return m_processedFiles; }
    double shredProgress() const { return m_shredProgress; }
    double estimatedTotalSeconds() const { return m_estimatedTotalSeconds; }
    const std::optional<ShredderFinalReport>& lastReport() const { return m_lastReport; }
    QVariant lastReportValue() const;

    // ---- The choice ----
    // Checks, measures and appends the entries (file URLs, or paths); one call's warnings replace
    // the previous ones. Asynchronous: `added` is emitted when the call's outcome is published.
    Q_INVOKABLE void addItems(const QList<QUrl>& urls);
    Q_INVOKABLE void addItem(const QUrl& url) { addItems({url}); }
    void addPaths(const QStringList& paths);
    // Opens the folder panel and adds the folder chosen there.
    // The chooser, for one folder or for files; what the user picks joins the list.
    Q_INVOKABLE void selectFolder();
    Q_INVOKABLE void selectFiles();
    QUrl homeFolder() const { return QUrl::fromLocalFile(m_services.environment.home); }
    // List edits of the screen; each is stored at once. Nothing on disk changes.
    Q_INVOKABLE void removeItem(const QString& id);
    Q_INVOKABLE void clearAllItems();
    Q_INVOKABLE void saveSelectedBookmarks();

    // ---- The run ----
    // Asks for authentication when "requireTouchIDForCleanup" is on, then destroys every chosen
    // item with `passes` passes (1, 3 or 7). Nothing happens while a run or its request is on.
    Q_INVOKABLE void shredSelected(int passes);
    // The end of the program: the run stops within the file in hand and reports what was
    // destroyed; nothing queued after it starts.
    void interruptWork() override;
    bool hasReportToCome() const override { return m_isShredding; }

    // Another tool removed or moved something: a chosen item it took leaves the choice, and a
    // chosen folder that held some of it is measured again. A run under way meets what is gone
    // as gone.
    void forgetRemoved(const RemovedPaths& removal) override;

signals:
    void itemsChanged();
    void warningsChanged();
    void runStateChanged();
    void progressChanged();
    void lastReportChanged();
    void added();
    void restored();
    void shredFinished();
    // What a run destroyed, before shredFinished.
    void pathsRemoved(const sz::RemovedPaths& removal);

private:
    // The program's chooser, in the home folder, for one folder or for files.
    void choose(bool folder);
    class Worker;
    class Observer;
    void restoreSelectedItems();
    void startRun(int passes);
    void finishRun(const QList<ShredItem>& runItems, const RunResult& result, const ShredderSettings& settings);
    void publishProgress(double fraction);

    Services m_services;
    ShredItemModel* m_model;
    std::unique_ptr<Worker> m_worker;

    QStringList m_warnings;
    bool m_isShredding = false;
    bool m_interrupted = false;
    bool m_isAuthorizing = false;
    int m_selectedPasses = 1;
    int m_currentPass = 0;
    QString m_currentShreddingFile;
    int m_totalFilesToShred = 0;
    int m_processedFiles = 0;
    double m_shredProgress = 0;
    double m_estimatedTotalSeconds = 0;
    std::optional<ShredderFinalReport> m_lastReport;
    QElapsedTimer m_runClock;
    quint64 m_runToken = 0;
};

} // namespace sz::shredder
