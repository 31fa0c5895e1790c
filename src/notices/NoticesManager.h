#pragma once

#include "core/ToolStatus.h"
#include "core/AppNotice.h"
#include "net/ServiceRecords.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace sz {

class Clock;
class Defaults;
class NoticesRemote;
class RepeatingTimer;
class TimerSource;
class NoticesManager;

// The listed notices for the screens, one row per notice in the manager's order. A change of
// the list moves, inserts and removes rows instead of rebuilding them; a change of read marks
// or of the language refreshes the rows' values.
class NoticesListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,       // the stored title
        DescriptionRole, // the stored description, empty when absent
        HasDescriptionRole,
        TypeRole,      // the type's text value
        IsWelcomeRole, // shown with the current language's welcome texts
        CreatedAtRole, // the date, or nothing
        TimeTextRole,  // the card's time label, empty without a date
        IsReadRole,
    };

    explicit NoticesListModel(NoticesManager* manager);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }

    // The whole list, as the manager published it.
    void apply(const QList<AppNotice>& notices);
    // The read marks, the language or the day changed.
    void refreshValues();

signals:
    void countChanged();

private:
    NoticesManager* m_manager;
    QList<AppNotice> m_rows;
};

// The single store of in-app notices: the notices of the last answer of the maker's service
// merged with the local ones (the welcome notice, accepted suggestions), without the deleted
// ones, newest first; the read and deleted marks and the local notices in the user defaults;
// the unread count; the fetch and its polling. Main thread only; the service's requests run on
// its executor and their results come back here.
class NoticesManager : public QObject, public StatusSource {
    Q_OBJECT
    Q_PROPERTY(QObject* noticesModel READ noticesModel CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY noticesChanged)
    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY unreadCountChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString readNoticeIdsKey READ readNoticeIdsKey CONSTANT)
public:
    ToolStatus status(ZirezuvSidebarItem item) const override;
    static constexpr const char* kWelcomeNoticeId = "welcome_notice";
    static constexpr const char* kAcceptedSuggestionPrefix = "accepted_sugg_";
    // Where local notices that no longer decode are kept, so a later save never loses them.

    struct Services {
        Defaults* defaults = nullptr;    // nullptr: Defaults::standard(), read at each call
        const Clock* clock = nullptr;    // nullptr: the system clock
        TimerSource* timers = nullptr;   // nullptr: TimerSource::system()
        NoticesRemote* remote = nullptr; // nullptr: the shared service client; else it outlives the work
        // Main thread: hands the tool availability of a fetch to its owner (nothing: no answer).
        std::function<void(const std::optional<ToolAvailabilityMap>&)> applyToolAvailability;
    };

    NoticesManager(QObject* parent = nullptr);
    explicit NoticesManager(Services services, QObject* parent = nullptr);
    ~NoticesManager() override;

    static NoticesManager& shared();

    const QList<AppNotice>& notices() const { return m_notices; }
    const QList<AppNotice>& remoteNotices() const { return m_remoteNotices; }
    int count() const { return int(m_notices.size()); }
    int unreadCount() const { return m_unreadCount; }
    bool isLoading() const { return m_isLoading; }
    QString readNoticeIdsKey() const;
    QObject* noticesModel() { return m_model; }
    NoticesListModel& model() { return *m_model; }

    Q_INVOKABLE bool isRead(const QString& id) const;
    Q_INVOKABLE void markAsRead(const QString& id);
    Q_INVOKABLE void markAsUnread(const QString& id);
    Q_INVOKABLE void toggleRead(const QString& id);
    Q_INVOKABLE void markAllAsRead();
    Q_INVOKABLE void deleteNotice(const QString& id);
    Q_INVOKABLE bool hasDescription(const QString& id) const;
    // A tap on a card: marks an unread notice read (a tap never makes one unread) and answers
    // whether the card's expansion toggles, which it does only when there is a body to show.
    Q_INVOKABLE bool tapNotice(const QString& id);
    // The two lines the screen writes when it opens, with the counts before its fetch.
    Q_INVOKABLE void logScreenOpened(const QString& appTarget) const;

    void addWelcomeNoticeIfNeeded();
    void addAcceptedSuggestionNotice(const QString& suggestionId, const QString& title, const std::optional<QString>& description,
        const std::optional<QDateTime>& acceptedAt);

    void mergeNotices();
    void updateUnreadCount();
    QList<AppNotice> loadLocalNotices() const;
    void saveLocalNotices(const QList<AppNotice>& notices);

    // Asks the service for the notices of an edition ("zirezuv" first refreshes the tool
    // availability; "zirezuv" and "manager" check their accepted suggestions) and merges the
    // answer. Returns at once; `done` runs on the main thread when the list is up to date.
    Q_INVOKABLE void fetchRemoteNotices(const QString& appTarget);
    void fetchRemoteNotices(const QString& appTarget, std::function<void()> done);
    // A fetch now and then every `intervalSeconds` (positive and finite); a later call replaces
    // the timer.
    void startPolling(const QString& appTarget, double intervalSeconds);
    bool isPolling() const { return m_pollingTimer != nullptr; }

    // The time the card shows for a date (exposed for the list and its tests).
    QDateTime now() const;

signals:
    void noticesChanged();
    void unreadCountChanged();
    void isLoadingChanged();
    void fetchFinished(const QString& appTarget);

private:
    Defaults& defaults() const;
    QStringList readSet() const;
    QStringList deletedSet() const;
    void storeSet(const char* key, const QStringList& ids);
    void setLoading(bool loading);
    void insertLocalNotice(const AppNotice& notice);
    void finishFetch(
        quint64 serial, const QString& appTarget, const std::optional<QList<AppNotice>>& answer, const std::function<void()>& done);
    static void log(const QString& text);

    Services m_s;
    // Work on the executor holds the remote too, so the manager's own one outlives it.
    std::shared_ptr<NoticesRemote> m_remote;
    QList<AppNotice> m_notices;
    QList<AppNotice> m_remoteNotices;
    int m_unreadCount = 0;
    bool m_isLoading = false;
    int m_fetchesRunning = 0;
    quint64 m_fetchesStarted = 0;
    quint64 m_answerApplied = 0; // the serial of the fetch whose answer `m_remoteNotices` holds
    std::unique_ptr<RepeatingTimer> m_pollingTimer;
    NoticesListModel* m_model;
};

} // namespace sz
