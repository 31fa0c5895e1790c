/*
 * Answers reads from maps in memory and takes changes through one narrow path: the setters hand
 * over to store() or remove(), which alter the maps under m_lock, then ask for a write and
 * announce the key. A value still in its side file is read when first asked for, outside that
 * lock. The typed getters all build on value() and check the type before they convert. The shared
 * instance is made on first use, unless setStandard() has put one there before.
 */
#include "platform/Defaults.h"
#include "platform/DefaultsSideFiles.h"
#include "platform/Locations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <ctime>

namespace sz {

using defaultsfiles::kindOfType;

namespace {

std::atomic<Defaults*> g_standard{nullptr};
std::once_flag g_standardOnce;
Defaults* g_ownedStandard = nullptr;

quint64 nextInstanceId()
{
    // Ids start at 1, so 0 is never the id of an instance.
    static std::atomic<quint64> next{1};
    return next.fetch_add(1);
}

} // namespace

Defaults::Defaults(QString filePath, QObject* parent)
    : QObject(parent),
      m_path(std::move(filePath)),
      m_instanceId(nextInstanceId()),
      m_openedAt(qint64(::time(nullptr)))
{
    if (!m_path.isEmpty()) {
        // load() has to finish before the thread starts, because it touches state that belongs to
        // the writer afterwards and takes no part in its locking. With an empty path neither runs.
        load();
        m_writer = std::jthread([this](std::stop_token st) { writerLoop(st); });
    }
}

Defaults::~Defaults()
{
    // A store kept in memory has no thread to stop. Otherwise the join keeps the members that
    // writerLoop() uses alive until it has returned.
    if (m_writer.joinable()) {
        m_writer.request_stop();
        m_writeCv.notify_all();
        m_writer.join();
    }
}

// The config and data folders are the ones the rest of the program uses (XdgLocations), read from
// the environment at each call: the settings file lies in the config folder that the notice of
// an unused XDG_CONFIG_HOME names.
QString Defaults::configHome() { return XdgLocations(homeDirectory()).configHome(); }
QString Defaults::dataHome() { return XdgLocations(homeDirectory()).dataHome(); }

QString Defaults::standardFilePath() { return configHome() + QLatin1Char('/') + QLatin1String(kDomain) + QStringLiteral(".json"); }

Defaults& Defaults::standard()
{
    // The usual case takes no lock. The acquire pairs with the release stores below, so a thread
    // that sees the pointer also sees the finished object behind it.
    if (Defaults* d = g_standard.load(std::memory_order_acquire))
        return *d;
    std::call_once(g_standardOnce, [] {
        // An instance set before the first use stays, and no file-backed one is made.
        if (g_standard.load())
            return;
        g_ownedStandard = new Defaults(standardFilePath());
        g_standard.store(g_ownedStandard, std::memory_order_release);
        // The shared instance lives to the end of the run; what it still has to write goes out
        // before the process ends.
        std::atexit([] { g_ownedStandard->flush(); });
    });
    return *g_standard.load(std::memory_order_acquire);
}

void Defaults::setStandard(Defaults* instance)
{
    if (!instance) {
        if (!g_ownedStandard)
            g_ownedStandard = new Defaults(standardFilePath());
        instance = g_ownedStandard;
    }
    // The instance replaced here is not deleted; it remains its owner's to destroy.
    g_standard.store(instance, std::memory_order_release);
}

// ---------------------------------------------------------------------------------------------
// Reading and changing values. The tagged JSON form is in DefaultsFormat.cpp, opening the file
// in DefaultsLoad.cpp, the background writer in DefaultsWriter.cpp, side files in
// DefaultsSideFiles.cpp.

bool Defaults::contains(const QString& key) const
{
    std::shared_lock r(m_lock);
    // A key in m_unavailable is left out on purpose: it reads as absent everywhere.
    return m_values.contains(key) || m_unread.contains(key);
}

QVariant Defaults::value(const QString& key) const
{
    {
        std::shared_lock r(m_lock);
        if (auto it = m_values.constFind(key); it != m_values.cend())
            return *it;
        if (!m_unread.contains(key))
            return {};
    }
    // The shared lock has ended with the block above. Moving a side value to another map needs
    // m_lock exclusively, which a thread still holding it shared could not get.
    return readSideValue(key);
}

QStringList Defaults::keys() const
{
    std::shared_lock r(m_lock);
    QStringList k = m_values.keys();
    k += m_unread.keys();
    // A key is in one map at most, so the list has no duplicates. QHash keeps no order, and the
    // sort gives callers a stable one.
    k.sort();
    return k;
}

Defaults::Kind Defaults::kind(const QString& key) const
{
    QVariant v;
    {
        std::shared_lock r(m_lock);
        if (auto it = m_unread.constFind(key); it != m_unread.cend())
            return kindOfType(it->type); // known without reading the side file
        v = m_values.value(key);
    }
    switch (v.metaType().id()) {
    // The invalid QVariant that m_values.value() gives for a missing key ends here.
    case QMetaType::UnknownType: return Kind::Absent;
    case QMetaType::Bool: return Kind::Bool;
    case QMetaType::LongLong: return Kind::Integer;
    case QMetaType::Double: return Kind::Double;
    case QMetaType::QString: return Kind::String;
    case QMetaType::QByteArray: return Kind::Data;
    case QMetaType::QDateTime: return Kind::Date;
    case QMetaType::QVariantList: return Kind::Array;
    case QMetaType::QVariantMap: return Kind::Dictionary;
    default: return Kind::Absent;
    }
}

std::optional<bool> Defaults::getBool(const QString& key) const
{
    const QVariant v = value(key);
    // The type is tested first because QVariant converts freely: toBool() on a stored integer 1
    // would give true, where the caller must learn that the type is wrong.
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    return std::nullopt;
}

std::optional<qint64> Defaults::getInt(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::LongLong)
        return v.toLongLong();
    return std::nullopt;
}

std::optional<double> Defaults::getDouble(const QString& key) const
{
    const QVariant v = value(key);
    // A stored integer 3 reads as 3.0 here, while getInt() on a stored 3.0 returns nothing.
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::LongLong)
        return v.toDouble();
    return std::nullopt;
}

std::optional<QString> Defaults::getString(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::QString)
        return v.toString();
    return std::nullopt;
}

std::optional<QByteArray> Defaults::getData(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::QByteArray)
        return v.toByteArray();
    return std::nullopt;
}

std::optional<QDateTime> Defaults::getDate(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    return std::nullopt;
}

std::optional<QVariantList> Defaults::getArray(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::QVariantList)
        return v.toList();
    return std::nullopt;
}

std::optional<QVariantMap> Defaults::getDictionary(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::QVariantMap)
        return v.toMap();
    return std::nullopt;
}

void Defaults::setBool(const QString& key, bool v) { store(key, QVariant(v)); }
// The cast fixes the stored type as LongLong, the only integer type that kind() and getInt()
// recognise.
void Defaults::setInt(const QString& key, qint64 v) { store(key, QVariant(qlonglong(v))); }
void Defaults::setDouble(const QString& key, double v) { store(key, QVariant(v)); }
void Defaults::setString(const QString& key, const QString& v) { store(key, QVariant(v)); }
void Defaults::setData(const QString& key, const QByteArray& v) { store(key, QVariant(v)); }
void Defaults::setDate(const QString& key, const QDateTime& v) { store(key, QVariant(v)); }
// Containers go through setValue() because their elements can be of types that the file form
// changes; the scalars above already have their final type.
void Defaults::setArray(const QString& key, const QVariantList& v) { setValue(key, QVariant(v)); }
void Defaults::setDictionary(const QString& key, const QVariantMap& v) { setValue(key, QVariant(v)); }

bool Defaults::setValue(const QString& key, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        // A null string or byte array is still a value and goes on to be stored; any other null or
        // invalid variant removes the key, which counts as success even when the key was absent.
        if (v.metaType().id() != QMetaType::QString && v.metaType().id() != QMetaType::QByteArray) {
            remove(key);
            return true;
        }
    }
    // Normalise through the file form so what is read back now equals what a restart reads.
    bool ok = false;
    const QJsonValue j = encode(v, &ok);
    if (!ok)
        return false;
    store(key, decode(j));
    return true;
}

void Defaults::remove(const QString& key)
{
    {
        std::unique_lock w(m_lock);
        const bool had = m_values.remove(key);
        const bool hadSide = m_unread.remove(key);
        // m_unavailable.remove() stands first so that short-circuiting cannot skip it. Removing a
        // key that only this map holds is a change as well, and moves the generation on.
        if (!m_unavailable.remove(key) && !had && !hadSide)
            return;
        m_versions.remove(key);
        ++m_generation;
    }
    scheduleWrite();
    emitChanged(key);
}

void Defaults::store(const QString& key, QVariant v)
{
    if (v.metaType().id() == QMetaType::QDateTime) {
        // Dates are kept to the millisecond in UTC, as the file keeps them.
        v = QVariant(QDateTime::fromMSecsSinceEpoch(v.toDateTime().toMSecsSinceEpoch(), Qt::UTC));
    }
    {
        std::unique_lock w(m_lock);
        auto it = m_values.find(key);
        // Storing an equal value again costs no write and no signal. The types are compared too,
        // since QVariant can call values of different types equal, and replacing integer 1 with
        // double 1.0 is a change.
        if (it != m_values.end() && it->metaType() == v.metaType() && *it == v)
            return;
        m_unread.remove(key);
        m_unavailable.remove(key);
        m_values.insert(key, std::move(v));
        // The key's version and the store's generation advance together under the exclusive lock,
        // so after two changes to one key its version is that of the later one.
        m_versions.insert(key, ++m_generation);
    }
    // The lock is released by now. emitChanged() may run slots within this call, and a slot that
    // reads the store would otherwise deadlock on m_lock.
    scheduleWrite();
    emitChanged(key);
}

void Defaults::emitChanged(const QString& key)
{
    if (QThread::currentThread() == thread()) {
        emit changed(key);
    } else {
        // From another thread the signal waits for the event loop of this object's thread, and Qt
        // drops it if the object is gone by then. A slot may therefore find a newer value than the
        // one that caused the signal.
        QMetaObject::invokeMethod(
            this, [this, key] { emit changed(key); }, Qt::QueuedConnection);
    }
}

} // namespace sz
