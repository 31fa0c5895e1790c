/*
 * Holds the cleanup history in memory on the main thread and mirrors it to the settings through a
 * queue of background jobs. Each change edits the reports and their parallel serials together,
 * emits a signal and hands a snapshot to a job, which joins cached JSON fragments into one array.
 * Until the first read has come back, changes are only noted in flags, and applyLoaded then merges
 * them with the stored list and saves if needed. Clearing removes the stored value under the same
 * queue key that saves use.
 */
#include "core/CleanupHistoryManager.h"
#include "platform/SettingsKeys.h"

#include "core/DefaultsReading.h"
#include "core/JsonForm.h"
#include "platform/Defaults.h"

#include <QCoreApplication>
#include <QHash>
#include <QThread>

namespace sz {

// The encoded form of every report the last save stored, by entry serial. Reports in the
// history never change, so a save encodes only the entries it has not seen.
struct CleanupHistoryManager::Cache {
    QHash<quint64, QByteArray> encoded;
};

namespace {

// Stores the list as one JSON array. The fragments of known entries are reused; a report that
// cannot be encoded leaves the stored value as it was.
void storeReports(Defaults& defaults, CleanupHistoryManager::Cache& cache, const QList<CleanupReport>& reports, const QList<quint64>& serials)
{
    // Fragments move from the old cache into this one, so those of trimmed reports are dropped
    // when it replaces the old cache at the end.
    QHash<quint64, QByteArray> next;
    next.reserve(reports.size());
    // Two brackets plus one byte per report for commas; three reports need only two commas, so
    // this reserves one byte more than is used.
    qsizetype total = 2 + reports.size();
    for (qsizetype i = 0; i < reports.size(); ++i) {
        QByteArray fragment = cache.encoded.take(serials[i]);
        if (fragment.isNull()) {
            auto encoded = cleanup::encode(reports[i]);
            if (!encoded) {
                // Keep what is known for the next attempt.
                for (auto it = next.begin(); it != next.end(); ++it)
                    cache.encoded.insert(it.key(), it.value());
                return;
            }
            fragment = std::move(*encoded);
        }
        total += fragment.size();
        next.insert(serials[i], std::move(fragment));
    }
    QByteArray out;
    out.reserve(total);
    out.append('[');
    for (qsizetype i = 0; i < reports.size(); ++i) {
        if (i)
            out.append(',');
        out.append(next.value(serials[i]));
    }
    out.append(']');
    cache.encoded = std::move(next);
    sz::prefs::write(defaults, sz::prefs::recentCleanupReports, out);
}

// The first use may come from a worker thread, while queued calls run on the thread the object
// belongs to. Without an application object nothing is moved.
void adoptMainThread(QObject* object)
{
    if (auto* app = QCoreApplication::instance(); app && object->thread() != app->thread())
        object->moveToThread(app->thread());
}

} // namespace

int CleanupHistoryManager::effectiveLimit(std::optional<qint64> limit)
{
    if (!limit || *limit == 0)
        return kDefaultLimit;
    // Clamped as 64-bit before narrowing, so a huge stored number gives 500 instead of wrapping; 3
    // and -1 both give 5.
    return int(std::clamp<qint64>(*limit, kMinimumLimit, kMaximumLimit));
}

CleanupHistoryManager::CleanupHistoryManager(Defaults& defaults, NotificationCenter& center, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_limit(effectiveLimit(defaults::integerReading(defaults, sz::prefs::name(sz::prefs::maxCleanupRecordsCount)))),
      m_cache(std::make_shared<Cache>())
{
    adoptMainThread(this);
    // The job only reads and decodes; the result goes back as a queued call because the lists may
    // be touched on the object's own thread only.
    m_persist.post([this, &defaults] {
        std::optional<QList<CleanupReport>> loaded;
        if (const auto data = sz::prefs::read(defaults, sz::prefs::recentCleanupReports))
            loaded = cleanup::decodeReports(*data); // undecodable data is an empty history
        else
            loaded = QList<CleanupReport>();
        QMetaObject::invokeMethod(
            this, [this, loaded = std::move(loaded)]() mutable { applyLoaded(std::move(loaded)); }, Qt::QueuedConnection);
    });
    m_resetObserver = ObserverHandle(center,
        center.addObserver(NoticeName::cleanupRecordsDidReset, [this](const NotificationCenter::Notification&) { clearHistory(); }));
}

CleanupHistoryManager::~CleanupHistoryManager()
{
    // Stop notices first, so no reset can schedule another job, then wait: the loading job uses
    // this object.
    m_resetObserver.reset();
    m_persist.waitUntilIdle();
}

CleanupHistoryManager& CleanupHistoryManager::shared()
{
    static CleanupHistoryManager* instance = new CleanupHistoryManager(Defaults::standard(), NotificationCenter::defaultCenter());
    return *instance;
}

CleanupHistoryManager* CleanupHistoryManager::create(QQmlEngine*, QJSEngine*)
{
    CleanupHistoryManager* m = &shared();
    // Otherwise the QML engine could delete the instance that shared() keeps handing out.
    QJSEngine::setObjectOwnership(m, QJSEngine::CppOwnership);
    return m;
}

QVariantList CleanupHistoryManager::reportsValue() const
{
    QVariantList list;
    list.reserve(m_reports.size());
    for (const CleanupReport& r : m_reports)
        list.append(QVariant::fromValue(r));
    return list;
}

void CleanupHistoryManager::addReport(const CleanupReport& report)
{
    // Read on the caller's thread: only a stored Boolean false switches the history off.
    if (sz::prefs::stored(m_defaults, sz::prefs::enableCleanupHistory) == false)
        return;
    if (QThread::currentThread() == thread()) {
        insertOnMainThread(report);
        return;
    }
    // The lambda holds its own copy, since the caller's report may be gone when the main thread
    // runs it.
    QMetaObject::invokeMethod(
        this, [this, report] { insertOnMainThread(report); }, Qt::QueuedConnection);
}

void CleanupHistoryManager::insertOnMainThread(const CleanupReport& report)
{
    m_reports.prepend(report);
    // Serials only grow and are not reused, so a cached fragment cannot be taken for another
    // report's.
    m_serials.prepend(m_nextSerial++);
    trimTo(m_limit);
    emit reportsChanged();
    // Saving before the first read is merged would replace the stored history with just the new
    // reports, so the save is left to applyLoaded.
    if (m_loaded)
        saveReports();
    else
        m_changedWhileLoading = true;
}

void CleanupHistoryManager::applyMaxRecordsLimit(int limit)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, limit] { applyLimitOnMainThread(limit); }, Qt::QueuedConnection);
        return;
    }
    applyLimitOnMainThread(limit);
}

void CleanupHistoryManager::applyLimitOnMainThread(int limit)
{
    const int effective = effectiveLimit(limit);
    m_limit = effective;
    // Keeps the smallest limit seen while loading: 100, then 10, then 200 leaves 10 here and 200
    // in m_limit, so the stored list is cut as if it had been present all along.
    if (!m_loaded)
        m_limitWhileLoading = m_limitWhileLoading ? std::min(*m_limitWhileLoading, effective) : effective;
    if (!trimTo(effective))
        return;
    emit reportsChanged();
    if (m_loaded)
        saveReports();
    else
        m_changedWhileLoading = true;
}

void CleanupHistoryManager::clearHistory()
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this] { clearOnMainThread(); }, Qt::QueuedConnection);
        return;
    }
    clearOnMainThread();
}

void CleanupHistoryManager::clearOnMainThread()
{
    const bool hadReports = !m_reports.isEmpty();
    m_reports.clear();
    m_serials.clear();
    if (!m_loaded) {
        // What is still being read belongs to the cleared history.
        m_clearedWhileLoading = true;
        // Earlier changes concern the cleared history; a flag left set would make applyLoaded
        // write an empty array after the removal. A report added after this sets it again and is
        // saved.
        m_changedWhileLoading = false;
        m_limitWhileLoading.reset();
    }
    if (hadReports)
        emit reportsChanged();
    std::shared_ptr<Cache> cache = m_cache;
    Defaults* defaults = &m_defaults;
    // Scheduled even when the list in memory is empty, as stored reports may not have been merged
    // yet. The cache is emptied inside the job because only jobs touch it.
    m_persist.schedule(sz::prefs::name(sz::prefs::recentCleanupReports), [defaults, cache] {
        cache->encoded.clear();
        defaults->remove(sz::prefs::name(sz::prefs::recentCleanupReports));
    });
}

void CleanupHistoryManager::applyLoaded(std::optional<QList<CleanupReport>> loaded)
{
    if (!m_clearedWhileLoading && loaded && !loaded->isEmpty()) {
        // Reports added while reading are newer than everything stored.
        for (const CleanupReport& r : std::as_const(*loaded)) {
            m_reports.append(r);
            m_serials.append(m_nextSerial++);
        }
        // With a limit of 50, 50 stored reports and 2 new ones make 52, and the two oldest go.
        // Without a change while loading, a longer stored list stays whole until the next
        // insertion or limit call.
        if (m_changedWhileLoading)
            trimTo(m_limit);
        if (m_limitWhileLoading && trimTo(*m_limitWhileLoading))
            m_changedWhileLoading = true;
        emit reportsChanged();
    }
    // Read after the signal above, so a report added by one of its handlers is saved too.
    const bool save = m_changedWhileLoading;
    m_loaded = true;
    m_changedWhileLoading = false;
    m_clearedWhileLoading = false;
    m_limitWhileLoading.reset();
    if (save)
        saveReports();
    emit isLoadedChanged();
}

// Cuts from the end, where the oldest reports are, and cuts both lists alike so that each serial
// keeps matching its report. Returns whether anything was removed, which callers use to decide on
// a signal or a save.
bool CleanupHistoryManager::trimTo(int limit)
{
    if (m_reports.size() <= limit)
        return false;
    m_reports.remove(limit, m_reports.size() - limit);
    m_serials.remove(limit, m_serials.size() - limit);
    return true;
}

void CleanupHistoryManager::saveReports()
{
    std::shared_ptr<Cache> cache = m_cache;
    Defaults* defaults = &m_defaults;
    // The job gets copies of both lists; Qt shares their data until one side changes, so this is
    // cheap and later edits do not reach the job.
    m_persist.schedule(sz::prefs::name(sz::prefs::recentCleanupReports),
        [defaults, cache, reports = m_reports, serials = m_serials] { storeReports(*defaults, *cache, reports, serials); });
}

void CleanupHistoryManager::waitForPersistence()
{
    // Changes queued from other threads, and the end of the first read, reach the list through
    // the main thread's queue; run them first so their saves are part of "so far".
    const bool onOwnThread = QThread::currentThread() == thread();
    // The first round may end with the loading job posting its result; the second delivers that
    // and waits for the save it can schedule. Posted events may be sent only from the receiver's
    // own thread, hence the check.
    for (int round = 0; round < 2; ++round) {
        if (onOwnThread)
            QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        m_persist.waitUntilIdle();
    }
}

} // namespace sz
