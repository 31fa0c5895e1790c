// The background writer: the state written out in the background, newest last, side files
// before the settings file that names them, and flush() waiting for it.
#include "platform/Defaults.h"
#include "platform/DefaultsFiles.h"
#include "platform/DefaultsSideFiles.h"
#include "platform/PathStat.h"
#include "platform/PrivateFiles.h"

#include "platform/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cerrno>
#include <vector>

namespace sz {

using namespace defaultsfiles;

void Defaults::scheduleWrite()
{
    if (m_path.isEmpty())
        return;
    bool due = false;
    {
        std::lock_guard g(m_writeMutex);
        std::shared_lock r(m_lock);
        m_requested = m_generation.load();
        due = m_holds == 0;
    }
    // While writes are held the writer has nothing to do: it is not woken for each change.
    if (due)
        m_writeCv.notify_all();
}

void Defaults::holdWrites()
{
    std::lock_guard g(m_writeMutex);
    ++m_holds;
}

void Defaults::resumeWrites()
{
    {
        std::lock_guard g(m_writeMutex);
        if (m_holds == 0)
            return;
        --m_holds;
    }
    m_writeCv.notify_all();
}

void Defaults::writerLoop(std::stop_token stop)
{
    std::unique_lock lk(m_writeMutex);
    // Held changes still go out when the instance ends.
    const auto due = [this, &stop] { return m_requested > m_written && (m_holds == 0 || m_forced > m_written || stop.stop_requested()); };
    for (;;) {
        m_writeCv.wait(lk, stop, due);
        if (!due()) {
            if (stop.stop_requested())
                return;
            continue;
        }
        if (m_keepFileAsItIs) {
            // Changes live in memory only; flush() reports that they are not on disk.
            m_written = m_requested;
            m_lastWriteOk = false;
            m_flushedCv.notify_all();
            continue;
        }
        lk.unlock();
        quint64 generation;
        {
            std::shared_lock r(m_lock);
            generation = m_generation.load();
        }
        QString error;
        const bool ok = writeState(error);
        if (!ok && error != m_lastWriteError)
            Log::diagnostic(QStringLiteral("Defaults"), QStringLiteral("could not write %1: %2").arg(m_path, error));
        m_lastWriteError = ok ? QString() : error;
        lk.lock();
        m_written = std::max(m_written, generation);
        m_lastWriteOk = ok;
        m_flushedCv.notify_all();
    }
}

bool Defaults::writeState(QString& error)
{
    struct Item {
        QString key;
        quint64 version;
        QVariant value;
        std::optional<SideFile> kept; // a side value not read (or not readable): stays as it is
    };
    std::vector<Item> items;
    {
        std::shared_lock r(m_lock);
        items.reserve(size_t(m_values.size() + m_unread.size() + m_unavailable.size()));
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
            items.push_back({it.key(), m_versions.value(it.key(), 0), it.value(), std::nullopt});
        for (const auto* side : {&m_unread, &m_unavailable})
            for (auto it = side->cbegin(); it != side->cend(); ++it)
                items.push_back({it.key(), 0, QVariant(), it.value()});
    }

    const QString folder = sideFolder();
    QHash<QString, Persisted> next;
    next.reserve(qsizetype(items.size()));
    QStringList written; // side files new in this round
    QJsonObject values;
    bool ok = true;
    // Another instance of the program on the same settings may have replaced a side file this
    // one still names: a value held in memory is then written again, one not read is let go.
    auto onDisk = [&folder](const SideFile& side) {
        int why = 0;
        return pathstat::target(folder + QLatin1Char('/') + side.name, &why) || why != ENOENT;
    };
    for (const Item& item : items) {
        const auto old = m_persisted.constFind(item.key);
        if (item.kept) {
            if (!onDisk(*item.kept))
                continue;
            next.insert(item.key, Persisted{0, QJsonValue(), item.kept});
        } else if (old != m_persisted.cend() && old->version == item.version && (!old->side || onDisk(*old->side))) {
            next.insert(item.key, *old); // unchanged since it was last written: not encoded again
        } else {
            const bool large = item.value.metaType().id() == QMetaType::QByteArray || item.value.metaType().id() == QMetaType::QString;
            const QJsonValue encoded = large ? QJsonValue() : encode(item.value);
            std::optional<SidePayload> payload = largePayload(item.value, encoded);
            if (!payload) {
                next.insert(item.key, Persisted{item.version, large ? encode(item.value) : encoded, std::nullopt});
            } else {
                const SideFile side{sideFileName(item.key), payload->type, payload->bytes.size()};
                privatefiles::makeOwnFolder(folder);
                if (!writeFileAtomically(folder + QLatin1Char('/') + side.name, payload->bytes, error, m_path)) {
                    ok = false;
                    break;
                }
                written << side.name;
                next.insert(item.key, Persisted{item.version, QJsonValue(), side});
            }
        }
        const Persisted& p = next[item.key];
        values.insert(item.key, p.side ? QJsonValue(sideReference(p.side->name, p.side->type, p.side->size)) : p.inlineValue);
    }
    // Side files of earlier versions that the new settings file no longer names.
    QSet<QString> named;
    for (const Persisted& p : std::as_const(next))
        if (p.side)
            named.insert(p.side->name);
    QStringList superseded;
    for (const Persisted& p : std::as_const(m_persisted))
        if (p.side && !named.contains(p.side->name))
            superseded << p.side->name;
    if (ok) {
        QJsonObject root;
        root.insert(QStringLiteral("domain"), QLatin1String(kDomain));
        root.insert(QStringLiteral("values"), values);
        // The settings file's folder is the user's configuration folder: only made when missing.
        makeMissingFolders(QFileInfo(m_path).absolutePath());
        // Each side file's folder was synced after its rename, so the settings file never names
        // one that a crash could lose. The settings file's own folder is synced where a side file
        // is removed next: the earlier settings file, which names it, must not come back.
        ok = writeFileAtomically(m_path, QJsonDocument(root).toJson(QJsonDocument::Indented), error, {}, !superseded.isEmpty());
    }
    if (!ok) {
        // The settings file on disk still names the earlier side files.
        for (const QString& name : std::as_const(written))
            QFile::remove(folder + QLatin1Char('/') + name);
        return false;
    }
    for (const QString& name : std::as_const(superseded))
        QFile::remove(folder + QLatin1Char('/') + name);
    m_persisted = std::move(next);
    if (!m_sideFolderSwept) {
        m_sideFolderSwept = true;
        sweepSideFolder(m_persisted);
    }
    return true;
}

bool Defaults::flush()
{
    if (m_path.isEmpty())
        return true;
    quint64 target;
    {
        std::shared_lock r(m_lock);
        target = m_generation.load();
    }
    std::unique_lock lk(m_writeMutex);
    if (m_keepFileAsItIs)
        return target == 0; // nothing changed since the start, so nothing is missing on disk
    m_requested = std::max(m_requested, target);
    m_forced = std::max(m_forced, target);
    m_writeCv.notify_all();
    m_flushedCv.wait(lk, [&] { return m_written >= target; });
    return m_lastWriteOk;
}

} // namespace sz
