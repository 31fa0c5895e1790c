/*
 * Frees local copies one path after another, finds the first cloud folder that exists but cannot
 * be listed, and plays a cloud client from a JSON file. The fixture holds only that file's path:
 * each call parses it afresh, so an edit between two calls shows in the second. Listing joins the
 * file's entries with what the disk says of them, while freeing a copy changes the JSON alone,
 * which is how the next listing learns of it.
 */
#include "platform/CloudDrive.h"

#include "platform/PathStat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace sz {

// The stop is looked at before each path, so an eviction under way runs to its end and the rest
// are answered "cancelled". With three paths and a stop during the second, the result still has
// three entries.
QList<CloudEvictResult> CloudDrive::evictAll(const QStringList& paths, std::stop_token stop)
{
    QList<CloudEvictResult> out;
    for (const QString& p : paths)
        out << (stop.stop_requested() ? CloudEvictResult{false, QStringLiteral("cancelled"), CloudEvictResult::Reason::refused, {}}
                                      : evict(p));
    return out;
}

QString CloudDrive::unreadableRoot() const
{
    for (const CloudRoot& r : roots()) {
        const std::optional<pathstat::Info> st = pathstat::entry(r.path);
        if (!st)
            continue; // absent: nothing to read
        // Listing a folder takes both read and search permission. Something other than a folder at
        // the root's path counts as unreadable too.
        if (st->kind != pathstat::Kind::folder || !pathstat::mayAccess(r.path, pathstat::readable | pathstat::executable))
            return r.path;
    }
    return {};
}

namespace {

struct FixtureState {
    QString provider;
    QString root;
    QJsonArray files;
    // Kept whole so that evict() writes back the keys it does not use.
    QJsonObject whole;
};

std::optional<FixtureState> readStates(const QString& statesFile)
{
    QFile f(statesFile);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    if (!doc.isObject())
        return std::nullopt;
    FixtureState s;
    s.whole = doc.object();
    s.provider = s.whole.value(QLatin1String("provider")).toString(QStringLiteral("Fixture"));
    const QString root = s.whole.value(QLatin1String("root")).toString();
    if (root.isEmpty())
        return std::nullopt;
    // A relative root starts from the states file's folder: "x/../drive" in /tmp/run/states.json
    // gives /tmp/run/drive. Cleaning also drops a trailing "/", which the prefix test in
    // localCopies() relies on.
    s.root = QDir::cleanPath(QDir::isAbsolutePath(root) ? root : QFileInfo(statesFile).absolutePath() + QLatin1Char('/') + root);
    s.files = s.whole.value(QLatin1String("files")).toArray();
    return s;
}

QString absoluteIn(const FixtureState& s, const QJsonObject& entry)
{
    return QDir::cleanPath(s.root + QLatin1Char('/') + entry.value(QLatin1String("path")).toString());
}

} // namespace

FixtureCloudDrive::FixtureCloudDrive(QString statesFile) : m_states(std::move(statesFile)) {}

QList<CloudRoot> FixtureCloudDrive::roots() const
{
    const auto s = readStates(m_states);
    if (!s)
        return {};
    return {CloudRoot{s->root, s->provider}};
}

QList<CloudLocalCopy> FixtureCloudDrive::localCopies(std::stop_token stop) const
{
    const auto s = readStates(m_states);
    if (!s)
        return {};
    QList<CloudLocalCopy> out;
    for (const QJsonValue& v : s->files) {
        if (stop.stop_requested())
            break;
        const QJsonObject e = v.toObject();
        const QString path = absoluteIn(*s, e);
        // The "/" in the prefix matters: with the root /a/cloud, the entry "../cloud2/f" cleans to
        // /a/cloud2/f, which begins with /a/cloud but not with /a/cloud/.
        if (!path.startsWith(s->root + QLatin1Char('/')))
            continue; // a listed path that leaves the root
        const std::optional<pathstat::Info> st = pathstat::entry(path);
        if (!st || st->kind != pathstat::Kind::file)
            continue;
        CloudLocalCopy c;
        c.path = path;
        c.root = s->root;
        c.sizeBytes = st->size;
        c.contentChangeDate = QDateTime::fromMSecsSinceEpoch(st->modifiedNs / 1000000);
        const QString lastUsed = e.value(QLatin1String("lastUsed")).toString();
        if (!lastUsed.isEmpty()) {
            const QDateTime d = QDateTime::fromString(lastUsed, Qt::ISODate);
            if (d.isValid())
                c.lastUsedDate = d;
        }
        c.downloadStatus = e.value(QLatin1String("status")).toString(QStringLiteral("unknown"));
        c.isUploaded = e.value(QLatin1String("uploaded")).toBool(false);
        out << c;
    }
    return out;
}

CloudEvictResult FixtureCloudDrive::evict(const QString& path)
{
    auto s = readStates(m_states);
    if (!s)
        return {false, QStringLiteral("the states file cannot be read"), CloudEvictResult::Reason::refused, {}};
    const QString wanted = QDir::cleanPath(path);
    QJsonArray files = s->files;
    bool found = false;
    for (int i = 0; i < files.size(); ++i) {
        QJsonObject e = files[i].toObject();
        if (absoluteIn(*s, e) != wanted)
            continue;
        // The loop goes on after a match, so duplicate entries for one path are all marked; one
        // that says "fail" returns before anything is written.
        found = true;
        if (e.value(QLatin1String("evict")).toString() == QLatin1String("fail"))
            return {false, QStringLiteral("the client refused to free the local copy"), CloudEvictResult::Reason::refused, {}};
        e.insert(QStringLiteral("status"), QStringLiteral("notDownloaded"));
        files[i] = e;
    }
    if (!found)
        return {false, QStringLiteral("the file is not in a cloud folder"), CloudEvictResult::Reason::refused, {}};
    QJsonObject whole = s->whole;
    whole.insert(QStringLiteral("files"), files);
    // QSaveFile replaces the states file only at commit(), so a failed write leaves the old states
    // whole.
    QSaveFile out(m_states);
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(whole).toJson()) < 0 || !out.commit())
        return {false, QStringLiteral("the states file cannot be written"), CloudEvictResult::Reason::refused, {}};
    return {};
}

} // namespace sz
