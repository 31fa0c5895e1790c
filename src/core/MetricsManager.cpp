/*
 * Holds the usage logs as in-memory lists that the constructor fills from the defaults, and writes
 * a changed list back whole. Changes are made on the thread the object lives in: clean-up records
 * and resets are queued to it, while registering an identifier waits there for its answer. A log
 * or identifier list that cannot be read leaves its own list empty without touching the others. In
 * this code the uninstall and update lists are filled by loading alone. The two functions at the
 * end turn the gigabyte counter into a text and a byte count.
 */
#include "core/MetricsManager.h"
#include "platform/SettingsKeys.h"

#include <cmath>

#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <QCoreApplication>
#include <QThread>

namespace sz {

namespace {

template <typename T>
QVariantList toVariantList(const QList<T>& list)
{
    // The whole list is copied on each call, so a QML binding that reads one of these properties
    // pays for the full length every time.
    QVariantList out;
    out.reserve(list.size());
    for (const T& e : list)
        out.append(QVariant::fromValue(e));
    return out;
}

} // namespace

MetricsManager::MetricsManager(Defaults& defaults, Clock& clock, QObject* parent) : QObject(parent), m_defaults(defaults), m_clock(clock)
{
    // Qt cannot move an object that has a parent, so only a parentless one goes to the
    // application's thread. Without an application object it stays in the thread that created it,
    // and that thread then receives the queued calls.
    if (auto* app = QCoreApplication::instance(); app && !parent && thread() != app->thread())
        moveToThread(app->thread());
    loadAll();
}

MetricsManager& MetricsManager::shared()
{
    // Created on first use, which C++ guards against two threads arriving together, and never
    // deleted, so no destructor touches the defaults while the program exits.
    static MetricsManager* instance = new MetricsManager(Defaults::standard(), Clock::system());
    return *instance;
}

MetricsManager* MetricsManager::create(QQmlEngine*, QJSEngine*)
{
    MetricsManager* m = &shared();
    // QML would otherwise own the object returned from create and delete it with the engine, while
    // C++ callers still hold the reference from shared().
    QJSEngine::setObjectOwnership(m, QJSEngine::CppOwnership);
    return m;
}

std::optional<QStringList> MetricsManager::readIds(const char* key) const
{
    const auto array = m_defaults.getArray(QString::fromLatin1(key));
    if (!array)
        return std::nullopt;
    QStringList ids;
    ids.reserve(array->size());
    for (const QVariant& v : *array) {
        if (v.metaType().id() != QMetaType::QString)
            return std::nullopt; // a list with anything but texts counts as absent
        ids.append(v.toString());
    }
    return ids;
}

void MetricsManager::loadAll()
{
    // A log that does not decode stays empty; the stored value is kept until the next save.
    if (const auto data = sz::prefs::read(m_defaults, sz::prefs::UninstallerMetricsEvents))
        if (auto events = metrics::decodeUninstallEvents(*data))
            m_uninstallEvents = std::move(*events);
    if (const auto data = sz::prefs::read(m_defaults, sz::prefs::ZirezuvMetricsEvents))
        if (auto events = metrics::decodeCleanupEvents(*data))
            m_cleanupEvents = std::move(*events);
    if (const auto data = sz::prefs::read(m_defaults, sz::prefs::ManagerUpdateMetricsEvents))
        if (auto events = metrics::decodeManagerUpdateEvents(*data))
            m_managerUpdateEvents = std::move(*events);
    if (auto ids = readIds(sz::prefs::ManagerAcceptedContributionIds.name))
        m_acceptedContributionIds = std::move(*ids);
    if (auto ids = readIds(sz::prefs::ZirezuvAcceptedSuggestionIDs.name))
        m_zirezuvAcceptedSuggestionIds = std::move(*ids);
}

void MetricsManager::recordCleanup(const QString& module, qint64 size)
{
    // The lambda copies the module and size because the caller returns before it runs. With this
    // as the context object, Qt drops the call if the manager is destroyed first.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, module, size] { appendCleanupEvent(module, size); }, Qt::QueuedConnection);
        return;
    }
    appendCleanupEvent(module, size);
}

void MetricsManager::appendCleanupEvent(const QString& module, qint64 size)
{
    m_cleanupEvents.append(CleanupEvent{QUuid::createUuid(), module, size, m_clock.now()});
    // Listeners hear of the event before it is stored; registerIn does it the other way round and
    // saves first.
    emit cleanupEventsChanged();
    saveCleanupEvents();
}

bool MetricsManager::registerIn(QStringList& list, const QString& id, void (MetricsManager::*save)(), void (MetricsManager::*changed)())
{
    bool added = false;
    // Capturing by reference works because both branches below finish the work before registerIn
    // returns. With a plain queued call, list, id and added would dangle. A duplicate returns
    // early, so it neither saves nor signals.
    auto work = [&] {
        if (list.contains(id))
            return;
        list.append(id);
        (this->*save)();
        emit(this->*changed)();
        added = true;
    };
    // A blocking queued call to the current thread would wait for itself forever, so the work runs
    // directly there.
    if (QThread::currentThread() == thread())
        work();
    else
        QMetaObject::invokeMethod(this, work, Qt::BlockingQueuedConnection);
    return added;
}

bool MetricsManager::registerAcceptedContribution(const QString& id)
{
    return registerIn(
        m_acceptedContributionIds, id, &MetricsManager::saveAcceptedContributionIds, &MetricsManager::acceptedContributionIdsChanged);
}

bool MetricsManager::registerZirezuvAcceptedSuggestion(const QString& id)
{
    return registerIn(m_zirezuvAcceptedSuggestionIds, id, &MetricsManager::saveZirezuvAcceptedSuggestionIds,
        &MetricsManager::zirezuvAcceptedSuggestionIdsChanged);
}

void MetricsManager::resetCleanupEvents()
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this] { resetOnMainThread(); }, Qt::QueuedConnection);
        return;
    }
    resetOnMainThread();
}

void MetricsManager::resetOnMainThread()
{
    const bool had = !m_cleanupEvents.isEmpty();
    m_cleanupEvents.clear();
    // An already empty log sends no signal but is still saved, which replaces a stored value that
    // did not decode with an empty list.
    if (had)
        emit cleanupEventsChanged();
    saveCleanupEvents();
}

// The log is small next to the history (a few dozen bytes an event), so it is encoded in one
// pass right here; the defaults write the file in the background.
void MetricsManager::saveCleanupEvents()
{
    // When encoding gives nothing, the previously stored log stays as it was.
    if (const auto data = metrics::encode(m_cleanupEvents))
        sz::prefs::write(m_defaults, sz::prefs::ZirezuvMetricsEvents, *data);
}

void MetricsManager::saveAcceptedContributionIds()
{
    // The conversion makes a list of separate text values, the form readIds checks for when
    // loading.
    sz::prefs::write(m_defaults, sz::prefs::ManagerAcceptedContributionIds, QVariant(m_acceptedContributionIds).toList());
}

void MetricsManager::saveZirezuvAcceptedSuggestionIds()
{
    sz::prefs::write(m_defaults, sz::prefs::ZirezuvAcceptedSuggestionIDs, QVariant(m_zirezuvAcceptedSuggestionIds).toList());
}

MetricsManager::UninstallTotals MetricsManager::uninstallTotals(MetricsCategory category, const QDateTime& since) const
{
    UninstallTotals t;
    for (const UninstallEvent& e : m_uninstallEvents) {
        if (e.category == category && e.date >= since) {
            ++t.count;
            t.bytes += e.size;
        }
    }
    return t;
}

bool MetricsManager::managerUpdateEventMatches(
    const ManagerUpdateEvent& event, const QDateTime& since, std::optional<ManagerUpdateSource> source)
{
    if (event.date < since)
        return false;
    return !source || event.source == *source;
}

QVariantList MetricsManager::uninstallEventsValue() const { return toVariantList(m_uninstallEvents); }
QVariantList MetricsManager::cleanupEventsValue() const { return toVariantList(m_cleanupEvents); }
QVariantList MetricsManager::managerUpdateEventsValue() const { return toVariantList(m_managerUpdateEvents); }

QString freedSpaceText(double gigabytes)
{
    // A total no byte count holds (as the ranking reads it) shows as none.
    const bool counted = std::isfinite(gigabytes) && gigabytes > 0 && freedBytesFromGigabytes(gigabytes);
    // For example, 12.34 reads "12.3 GB", while -0.5, NaN and 1e10 (about 1.07e19 bytes, beyond
    // the 64-bit limit) all read "0.0 GB".
    return QString::asprintf("%.1f GB", counted ? gigabytes : 0.0);
}

std::optional<qint64> freedBytesFromGigabytes(double gigabytes)
{
    // For example, 0.1 gives 107374182.4, cut to 107374182.
    const double bytes = std::trunc(gigabytes * 1073741824.0);
    // 2^63 itself is out of range; every double below it converts exactly.
    constexpr double kLimit = 9223372036854775808.0;
    // The check must come before the cast, since converting a double that does not fit is
    // undefined in C++. The limits differ by one step: -2^63 is accepted, while 8589934592
    // gigabytes, exactly 2^63 bytes, gives nothing.
    if (!std::isfinite(bytes) || bytes >= kLimit || bytes < -kLimit)
        return std::nullopt;
    return qint64(bytes);
}

} // namespace sz
