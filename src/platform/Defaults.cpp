#include "platform/Defaults.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <cmath>

namespace sz {

namespace {

std::atomic<Defaults*> g_standard{nullptr};
std::once_flag g_standardOnce;
Defaults* g_ownedStandard = nullptr;

quint64 nextInstanceId()
{
    static std::atomic<quint64> next{1};
    return next.fetch_add(1);
}

QString isoDate(const QDateTime& d) { return d.toUTC().toString(Qt::ISODateWithMs); }

} // namespace

Defaults::Defaults(QString filePath, QObject* parent)
    : QObject(parent), m_path(std::move(filePath)), m_instanceId(nextInstanceId())
{
    if (!m_path.isEmpty()) {
        load();
        m_writer = std::jthread([this](std::stop_token st) { writerLoop(st); });
    }
}

Defaults::~Defaults()
{
    if (m_writer.joinable()) {
        m_writer.request_stop();
        m_writeCv.notify_all();
        m_writer.join();
    }
}

QString Defaults::standardFilePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QLatin1Char('/') + QLatin1String(kDomain) + QStringLiteral(".json");
}

Defaults& Defaults::standard()
{
    if (Defaults* d = g_standard.load(std::memory_order_acquire))
        return *d;
    std::call_once(g_standardOnce, [] {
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
    g_standard.store(instance, std::memory_order_release);
}

// ---------------------------------------------------------------------------------------------
// Tagged JSON form of a value: {"bool": true}, {"int": "42"}, {"double": 1.5}, {"string": "x"},
// {"data": "<base64>"}, {"date": "<ISO 8601 UTC>"}, {"array": [...]}, {"dict": {...}}.
// Integers are written as text so 64-bit values survive exactly.

QJsonValue Defaults::encode(const QVariant& v, bool* ok)
{
    bool good = true;
    QJsonObject o;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        o.insert(QStringLiteral("bool"), v.toBool());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        o.insert(QStringLiteral("int"), QString::number(v.toLongLong()));
        break;
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        if (u > qulonglong(std::numeric_limits<qint64>::max())) {
            good = false;
            break;
        }
        o.insert(QStringLiteral("int"), QString::number(qint64(u)));
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isnan(d))
            o.insert(QStringLiteral("double"), QStringLiteral("nan"));
        else if (std::isinf(d))
            o.insert(QStringLiteral("double"), d > 0 ? QStringLiteral("inf") : QStringLiteral("-inf"));
        else
            o.insert(QStringLiteral("double"), d);
        break;
    }
    case QMetaType::QString:
        o.insert(QStringLiteral("string"), v.toString());
        break;
    case QMetaType::QByteArray:
        o.insert(QStringLiteral("data"), QString::fromLatin1(v.toByteArray().toBase64()));
        break;
    case QMetaType::QDateTime:
        o.insert(QStringLiteral("date"), isoDate(v.toDateTime()));
        break;
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        QJsonArray a;
        for (const QVariant& e : v.toList()) {
            bool eok = true;
            a.append(encode(e, &eok));
            good = good && eok;
        }
        o.insert(QStringLiteral("array"), a);
        break;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        QJsonObject m;
        const QVariantMap map = v.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            bool eok = true;
            m.insert(it.key(), encode(it.value(), &eok));
            good = good && eok;
        }
        o.insert(QStringLiteral("dict"), m);
        break;
    }
    default:
        good = false;
    }
    if (ok)
        *ok = good;
    return good ? QJsonValue(o) : QJsonValue();
}

QVariant Defaults::decode(const QJsonValue& jv, bool* ok)
{
    auto fail = [&] {
        if (ok)
            *ok = false;
        return QVariant();
    };
    if (ok)
        *ok = true;
    if (!jv.isObject())
        return fail();
    const QJsonObject o = jv.toObject();
    if (o.size() != 1)
        return fail();
    const QString tag = o.begin().key();
    const QJsonValue x = o.begin().value();
    if (tag == QLatin1String("bool") && x.isBool())
        return QVariant(x.toBool());
    if (tag == QLatin1String("int") && x.isString()) {
        bool good = false;
        const qlonglong n = x.toString().toLongLong(&good);
        return good ? QVariant(n) : fail();
    }
    if (tag == QLatin1String("double")) {
        if (x.isDouble())
            return QVariant(x.toDouble());
        const QString s = x.toString();
        if (s == QLatin1String("nan"))
            return QVariant(std::nan(""));
        if (s == QLatin1String("inf"))
            return QVariant(HUGE_VAL);
        if (s == QLatin1String("-inf"))
            return QVariant(-HUGE_VAL);
        return fail();
    }
    if (tag == QLatin1String("string") && x.isString())
        return QVariant(x.toString());
    if (tag == QLatin1String("data") && x.isString()) {
        auto r = QByteArray::fromBase64Encoding(x.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        return r ? QVariant(*r) : fail();
    }
    if (tag == QLatin1String("date") && x.isString()) {
        QDateTime d = QDateTime::fromString(x.toString(), Qt::ISODateWithMs);
        return d.isValid() ? QVariant(d) : fail();
    }
    if (tag == QLatin1String("array") && x.isArray()) {
        QVariantList list;
        for (const QJsonValue& e : x.toArray()) {
            bool eok = true;
            QVariant ev = decode(e, &eok);
            if (!eok)
                return fail();
            list.append(ev);
        }
        return QVariant(list);
    }
    if (tag == QLatin1String("dict") && x.isObject()) {
        QVariantMap map;
        const QJsonObject m = x.toObject();
        for (auto it = m.begin(); it != m.end(); ++it) {
            bool eok = true;
            QVariant ev = decode(it.value(), &eok);
            if (!eok)
                return fail();
            map.insert(it.key(), ev);
        }
        return QVariant(map);
    }
    return fail();
}

// ---------------------------------------------------------------------------------------------

void Defaults::load()
{
    QFile f(m_path);
    if (!f.exists())
        return;
    QString problem;
    QHash<QString, QVariant> values;
    if (!f.open(QIODevice::ReadOnly)) {
        problem = f.errorString();
    } else {
        QJsonParseError err{};
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
        f.close();
        if (err.error != QJsonParseError::NoError || !doc.isObject()
            || !doc.object().value(QStringLiteral("values")).isObject()) {
            problem = err.error != QJsonParseError::NoError ? err.errorString() : QStringLiteral("unexpected layout");
        } else {
            const QJsonObject o = doc.object().value(QStringLiteral("values")).toObject();
            for (auto it = o.begin(); it != o.end(); ++it) {
                bool ok = true;
                QVariant v = decode(it.value(), &ok);
                if (!ok) {
                    problem = QStringLiteral("undecodable value for key ") + it.key();
                    break;
                }
                values.insert(it.key(), v);
            }
        }
    }
    if (problem.isEmpty()) {
        m_values = std::move(values);
        return;
    }
    // Keep the unreadable file for the user or for support; start from nothing.
    const QString aside = m_path + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const bool moved = QFile::rename(m_path, aside);
    Log::diagnostic(QStringLiteral("Defaults"),
        QStringLiteral("could not read %1 (%2); %3, starting empty")
            .arg(m_path, problem, moved ? QStringLiteral("kept it as ") + aside : QStringLiteral("left it in place")));
}

void Defaults::scheduleWrite()
{
    if (m_path.isEmpty())
        return;
    {
        std::lock_guard g(m_writeMutex);
        std::shared_lock r(m_lock);
        m_requested = m_generation.load();
    }
    m_writeCv.notify_all();
}

void Defaults::writerLoop(std::stop_token stop)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    std::unique_lock lk(m_writeMutex);
    for (;;) {
        m_writeCv.wait(lk, stop, [this] { return m_requested > m_written; });
        if (m_requested <= m_written) {
            if (stop.stop_requested())
                return;
            continue;
        }
        lk.unlock();
        QJsonObject values;
        quint64 generation;
        {
            std::shared_lock r(m_lock);
            generation = m_generation.load();
            for (auto it = m_values.begin(); it != m_values.end(); ++it)
                values.insert(it.key(), encode(it.value()));
        }
        QJsonObject root;
        root.insert(QStringLiteral("domain"), QLatin1String(kDomain));
        root.insert(QStringLiteral("values"), values);
        QSaveFile out(m_path);
        bool ok = out.open(QIODevice::WriteOnly);
        if (ok) {
            out.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
            ok = out.commit();
        }
        if (!ok)
            Log::diagnostic(QStringLiteral("Defaults"), QStringLiteral("could not write %1: %2").arg(m_path, out.errorString()));
        lk.lock();
        m_written = std::max(m_written, generation);
        m_flushedCv.notify_all();
    }
}

void Defaults::flush()
{
    if (m_path.isEmpty())
        return;
    quint64 target;
    {
        std::shared_lock r(m_lock);
        target = m_generation.load();
    }
    std::unique_lock lk(m_writeMutex);
    m_requested = std::max(m_requested, target);
    m_writeCv.notify_all();
    m_flushedCv.wait(lk, [&] { return m_written >= target; });
}

// ---------------------------------------------------------------------------------------------

bool Defaults::contains(const QString& key) const
{
    std::shared_lock r(m_lock);
    return m_values.contains(key);
}

QVariant Defaults::value(const QString& key) const
{
    std::shared_lock r(m_lock);
    return m_values.value(key);
}

QStringList Defaults::keys() const
{
    std::shared_lock r(m_lock);
    QStringList k = m_values.keys();
    k.sort();
    return k;
}

Defaults::Kind Defaults::kind(const QString& key) const
{
    const QVariant v = value(key);
    switch (v.metaType().id()) {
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
void Defaults::setInt(const QString& key, qint64 v) { store(key, QVariant(qlonglong(v))); }
void Defaults::setDouble(const QString& key, double v) { store(key, QVariant(v)); }
void Defaults::setString(const QString& key, const QString& v) { store(key, QVariant(v)); }
void Defaults::setData(const QString& key, const QByteArray& v) { store(key, QVariant(v)); }
void Defaults::setDate(const QString& key, const QDateTime& v) { store(key, QVariant(v)); }
void Defaults::setArray(const QString& key, const QVariantList& v) { setValue(key, QVariant(v)); }
void Defaults::setDictionary(const QString& key, const QVariantMap& v) { setValue(key, QVariant(v)); }

bool Defaults::setValue(const QString& key, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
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
        if (!m_values.remove(key))
            return;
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
        if (it != m_values.end() && it->metaType() == v.metaType() && *it == v)
            return;
        m_values.insert(key, std::move(v));
        ++m_generation;
    }
    scheduleWrite();
    emitChanged(key);
}

void Defaults::emitChanged(const QString& key)
{
    if (QThread::currentThread() == thread()) {
        emit changed(key);
    } else {
        QMetaObject::invokeMethod(this, [this, key] { emit changed(key); }, Qt::QueuedConnection);
    }
}

} // namespace sz
