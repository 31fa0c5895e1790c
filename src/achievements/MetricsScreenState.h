#pragma once

#include "core/MetricsManager.h"

#include "net/ServiceRecords.h"
#include "platform/NotificationCenter.h"

#include <QObject>
#include <QQmlEngine>
#include <QThreadPool>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace sz {

class AchievementsManager;
class CleanupHistoryManager;
class Clock;
class Defaults;

// What the metrics screen asks of the maker's service. Blocking: called on the screen's worker.
class RankingBackend {
public:
    virtual ~RankingBackend() = default;
    virtual void submitRanking(const ZirezuvRankingSnapshot& snapshot) = 0;
    virtual std::optional<ZirezuvRankingPositions> fetchPositions() = 0;
    virtual void deleteRanking() = 0;
    virtual void submitTelemetry(qint64 totalSpaceFreedBytes) = 0;
    virtual std::optional<ZirezuvRankingPositions> cachedPositions() = 0;
    virtual QString installationID() = 0;
};

// What the metrics screen needs of two neighbours, with stand-ins until the application installs
// the machine's: whether the machine has a battery (true) and the upload of the best saved
// storage benchmark (nothing).
struct MetricsNeighbours {
    std::function<bool()> hasBattery;
    std::function<void()> syncSavedInternalBenchmark; // blocking, on a worker
};
void setMetricsNeighbours(MetricsNeighbours neighbours);
const MetricsNeighbours& metricsNeighbours();

// The state and the decisions of the metrics screen: the ranking card (positions, the refresh,
// participation), the options (history and achievements switches, the history limit, the two
// resets) and the history rows. Main thread.
//
// Ranking refreshes never overlap: one asked for while another runs waits for it (several such
// asks make one more refresh), and the loading flag stays on until the last one has ended.
class MetricsScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoadingRanking READ isLoadingRanking NOTIFY rankingChanged)
    Q_PROPERTY(bool hasPositions READ hasPositions NOTIFY rankingChanged)
    Q_PROPERTY(QVariantList rankingTiles READ rankingTiles NOTIFY rankingChanged)
    Q_PROPERTY(QVariantList historyRows READ historyRows NOTIFY historyChanged)
    Q_PROPERTY(int historyCount READ historyCount NOTIFY historyChanged)
    Q_PROPERTY(QString historyCountText READ historyCountText NOTIFY historyChanged)
public:
    struct Services {
        Defaults* defaults = nullptr;
        const Clock* clock = nullptr;
        RankingBackend* backend = nullptr;
        AchievementsManager* achievements = nullptr;
        CleanupHistoryManager* history = nullptr;
        NotificationCenter* center = nullptr;
        std::function<void()> resetCleanupEvents;
        std::function<qint64()> acceptedSuggestionCount;
        std::function<bool()> hasBattery;
        std::function<void()> syncSavedInternalBenchmark;
    };

    explicit MetricsScreenState(QObject* parent = nullptr); // the application's services
    MetricsScreenState(Services services, QObject* parent = nullptr);
    ~MetricsScreenState() override;

    bool isLoadingRanking() const { return m_loading; }
    bool hasPositions() const { return m_positions.has_value(); }
    const std::optional<ZirezuvRankingPositions>& positions() const { return m_positions; }
    QVariantList rankingTiles() const;
    QVariantList historyRows() const;
    int historyCount() const;
    QString historyCountText() const;

    // The ranking card came on screen.
    Q_INVOKABLE void rankingCardAppeared();
    // "metrics_participateGlobalRanking" changed (whoever changed it).
    Q_INVOKABLE void participationChanged(bool participating);
    Q_INVOKABLE void setParticipation(bool participating);
    Q_INVOKABLE void refreshGlobalRanking();

    Q_INVOKABLE void setHistoryEnabled(bool on);
    Q_INVOKABLE void setAchievementsEnabled(bool on);

    // The history limit field: an edit stores the limit it gives and returns the text the field
    // shows; the commit on Return or when the field loses focus stores the limit, applies it to
    // the history and returns the text it shows.
    Q_INVOKABLE QString maxRecordsTextChanged(const QString& text);
    Q_INVOKABLE QString commitMaxRecords(const QString& text);
    // The stored limit as the field starts (0 or less is repaired to 50 first).
    Q_INVOKABLE QString maxRecordsTextOnAppear();
    // The first counter's text for the shown (animated) total in gigabytes: the freed space as
    // every report and the history word it, never a negative figure while the count moves.
    Q_INVOKABLE QString spaceFreedText(double gigabytes) const { return freedSpaceText(gigabytes); }

    // A reset button: "records" (the cleanup history and events) or "metrics" (the counters,
    // sent to the ranking as zeros), at once. Neither removes anything of the user's files, so
    // neither asks first.
    Q_INVOKABLE void reset(const QString& which);

    // The report of a history row, for the report sheet.
    Q_INVOKABLE QVariant historyReport(int row) const;

    // Waits for the screens' worker (tests). A screen that goes away never waits for it: what
    // its work brings back afterwards is dropped.
    static void waitForWorker();
    static QThreadPool& worker();

signals:
    void rankingChanged();
    void historyChanged();
    // The metrics were reset: the first tile drops to 0 at once.
    void metricsReset();

private:
    void startRefresh();
    void refreshFinished(std::optional<ZirezuvRankingPositions> positions);
    void resetRecords();
    void resetMetrics();
    bool participating() const;
    ZirezuvRankingSnapshot countersSnapshot() const;

    Services m_s;
    std::optional<ZirezuvRankingPositions> m_positions;
    bool m_loading = false;
    bool m_refreshRunning = false;
    bool m_refreshAgain = false;
    // The participation the screen last acted on.
    bool m_participationSeen = false;
    QMetaObject::Connection m_historyConnection;
};

} // namespace sz
