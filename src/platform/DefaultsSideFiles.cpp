// Values kept in side files of their own: their stored form and names, finding them at start,
// reading them when first asked for, and sweeping what no settings file names.
#include "platform/Defaults.h"
#include "platform/DefaultsFiles.h"
#include "platform/DefaultsSideFiles.h"
#include "platform/PathStat.h"
#include "platform/PrivateFiles.h"

#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <utility>

namespace sz {

using namespace defaultsfiles;

namespace defaultsfiles {

std::optional<SidePayload> largePayload(const QVariant& v, const QJsonValue& encoded)
{
    switch (v.metaType().id()) {
    case QMetaType::QByteArray:
        if (v.toByteArray().size() > Defaults::kSideFileThreshold)
            return SidePayload{v.toByteArray(), QStringLiteral("data")};
        return std::nullopt;
    case QMetaType::QString: {
        if (v.toString().size() * 3 <= Defaults::kSideFileThreshold) // UTF-8 takes at most 3 bytes a unit
            return std::nullopt;
        QByteArray utf8 = v.toString().toUtf8();
        if (utf8.size() > Defaults::kSideFileThreshold)
            return SidePayload{std::move(utf8), QStringLiteral("string")};
        return std::nullopt;
    }
    default: break;
    }
    if (!encoded.isObject())
        return std::nullopt;
    const QJsonObject o = encoded.toObject();
    if (o.size() != 1 || !(o.begin().value().isArray() || o.begin().value().isObject()))
        return std::nullopt;
    QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Compact);
    if (json.size() <= Defaults::kSideFileThreshold)
        return std::nullopt;
    return SidePayload{std::move(json), o.begin().key()};
}

// The value a side file holds, from its bytes and tag.
std::optional<QVariant> sideValue(const QByteArray& bytes, const QString& type)
{
    if (type == QLatin1String("data"))
        return QVariant(bytes);
    if (type == QLatin1String("string"))
        return QVariant(QString::fromUtf8(bytes));
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject() || doc.object().size() != 1 || doc.object().begin().key() != type)
        return std::nullopt;
    bool ok = false;
    QVariant v = Defaults::decode(doc.object(), &ok);
    return ok ? std::optional<QVariant>(std::move(v)) : std::nullopt;
}

// Side file names: the key made safe for a file name, for whoever looks into the folder, and a
// random part, so a new version never replaces a file that the settings file on disk still names.
QString sideFileName(const QString& key)
{
    QString safe;
    for (const QChar c : key.left(48))
        safe += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') || c == QLatin1Char('_') ? c : QLatin1Char('_');
    return safe + QLatin1Char('.') + QString::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, QLatin1Char('0'))
        + QStringLiteral(".value");
}

bool isSideFileName(const QString& name)
{
    return name.endsWith(QLatin1String(".value")) && !name.contains(QLatin1Char('/')) && !name.startsWith(QLatin1Char('.'));
}

namespace {
// The value types a side file's reference names, and the kind each is read as.
constexpr std::pair<const char*, Defaults::Kind> kSideTypes[] = {{"bool", Defaults::Kind::Bool}, {"int", Defaults::Kind::Integer},
    {"double", Defaults::Kind::Double}, {"string", Defaults::Kind::String}, {"data", Defaults::Kind::Data}, {"date", Defaults::Kind::Date},
    {"array", Defaults::Kind::Array}, {"dict", Defaults::Kind::Dictionary}};
} // namespace

bool knownType(const QString& type) { return kindOfType(type) != Defaults::Kind::Absent; }

Defaults::Kind kindOfType(const QString& type)
{
    for (const auto& [name, kind] : kSideTypes)
        if (type == QLatin1String(name))
            return kind;
    return Defaults::Kind::Absent;
}

QJsonObject sideReference(const QString& name, const QString& type, qint64 size)
{
    QJsonObject side;
    side.insert(QStringLiteral("file"), name);
    side.insert(QStringLiteral("type"), type);
    side.insert(QStringLiteral("size"), double(size));
    QJsonObject o;
    o.insert(QStringLiteral("side"), side);
    return o;
}

} // namespace defaultsfiles

void Defaults::loadSideReference(const QString& key, const QJsonObject& reference, QStringList& dropped)
{
    SideFile side{reference.value(QLatin1String("file")).toString(), reference.value(QLatin1String("type")).toString(),
        qint64(reference.value(QLatin1String("size")).toDouble(-1))};
    if (!isSideFileName(side.name) || !knownType(side.type) || side.size < 0) {
        dropped << key;
        return;
    }
    // Only the file's presence and size are checked now; it is read when first asked for.
    const QString path = sideFolder() + QLatin1Char('/') + side.name;
    int error = 0;
    const std::optional<pathstat::Info> st = pathstat::target(path, &error);
    const bool found = st.has_value();
    if (!found && error == ENOENT) {
        dropped << key;
        return;
    }
    if (!found || st->kind != pathstat::Kind::file) {
        const QString why = found ? errnoText(EISDIR) : errnoText(error);
        Log::diagnostic(QStringLiteral("Defaults"),
            QStringLiteral("could not read %1 (%2); the value of %3 is kept there but not used").arg(path, why, key));
        m_unavailable.insert(key, side);
    } else if (st->size != side.size) {
        const QString aside = path + asideStamp();
        if (QFile::rename(path, aside))
            privatefiles::narrowFile(aside);
        dropped << key;
        return;
    } else {
        m_unread.insert(key, side);
    }
    m_persisted.insert(key, Persisted{0, QJsonValue(), side});
}

QVariant Defaults::readSideValue(const QString& key) const
{
    for (;;) {
        SideFile side;
        {
            std::shared_lock r(m_lock);
            if (auto v = m_values.constFind(key); v != m_values.cend())
                return *v;
            const auto it = m_unread.constFind(key);
            if (it == m_unread.cend())
                return {};
            side = *it;
        }
        // Read without the lock: other keys stay available meanwhile.
        const QString path = sideFolder() + QLatin1Char('/') + side.name;
        QByteArray bytes;
        QString error;
        const ReadOutcome outcome = readWholeFile(path, bytes, error);
        std::optional<QVariant> value;
        if (outcome == ReadOutcome::Read && bytes.size() == side.size)
            value = sideValue(bytes, side.type);

        std::unique_lock w(m_lock);
        if (auto v = m_values.constFind(key); v != m_values.cend())
            return *v;
        const auto it = m_unread.find(key);
        if (it == m_unread.end() || !(*it == side))
            continue; // changed meanwhile: look again
        m_unread.erase(it);
        if (value) {
            m_values.insert(key, *value);
            return *value;
        }
        if (outcome == ReadOutcome::Failed) {
            // A read error says nothing about the value: it stays on disk for a later start.
            m_unavailable.insert(key, side);
            w.unlock();
            Log::diagnostic(QStringLiteral("Defaults"),
                QStringLiteral("could not read %1 (%2); the value of %3 is kept there but not used").arg(path, error, key));
            return {};
        }
        // Read, but not a value: dropped alone, as a bad value in the settings file would be.
        ++m_generation;
        w.unlock();
        Log::diagnostic(QStringLiteral("Defaults"), QStringLiteral("dropped the value of %1: %2 does not hold it").arg(key, path));
        return {};
    }
}

void Defaults::sweepSideFolder(const QHash<QString, Persisted>& keep)
{
    // Left by a run that ended between writing a side file and the settings file that names it:
    // side files no settings file names. (Temporaries went when the store was opened.)
    QSet<QString> named;
    for (const Persisted& p : keep)
        if (p.side)
            named.insert(p.side->name);
    // Only files from before this store was opened: a newer one may belong to another instance
    // of the program that is writing at the same time.
    auto leftOver = [this](const QString& file) {
        const std::optional<pathstat::Info> st = pathstat::entry(file);
        return st && st->kind == pathstat::Kind::file && st->modifiedNs / 1000000000 < m_openedAt;
    };
    const QDir folder(sideFolder());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        if (isSideFileName(name) && !named.contains(name) && leftOver(folder.filePath(name)))
            QFile::remove(folder.filePath(name));
}

} // namespace sz
