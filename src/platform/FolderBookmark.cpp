#include "platform/FolderBookmark.h"

#include "platform/Defaults.h"
#include "platform/PathStat.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace sz {

namespace {

constexpr const char* kKind = "sz-folder-bookmark";

std::optional<pathstat::Info> folderAt(const QString& path)
{
    std::optional<pathstat::Info> st = pathstat::entry(path);
    if (!st || st->kind != pathstat::Kind::folder)
        return std::nullopt;
    return st;
}

} // namespace

std::optional<QByteArray> FolderBookmark::create(const QString& path)
{
    if (!QDir::isAbsolutePath(path))
        return std::nullopt;
    const QString clean = QDir::cleanPath(path);
    const auto st = folderAt(clean);
    if (!st)
        return std::nullopt;
    QJsonObject o;
    o.insert(QStringLiteral("kind"), QLatin1String(kKind));
    o.insert(QStringLiteral("version"), kVersion);
    o.insert(QStringLiteral("path"), clean);
    // Decimal text: a device or inode number need not fit a JSON double.
    o.insert(QStringLiteral("device"), QString::number(st->device));
    o.insert(QStringLiteral("inode"), QString::number(st->inode));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<FolderBookmark::Resolved> FolderBookmark::resolve(const QByteArray& data)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    if (o.value(QStringLiteral("kind")).toString() != QLatin1String(kKind) || o.value(QStringLiteral("version")).toInt(-1) != kVersion)
        return std::nullopt;
    const QString path = o.value(QStringLiteral("path")).toString();
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return std::nullopt;
    bool devOk = false, inoOk = false;
    const quint64 dev = o.value(QStringLiteral("device")).toString().toULongLong(&devOk);
    const quint64 ino = o.value(QStringLiteral("inode")).toString().toULongLong(&inoOk);
    if (!devOk || !inoOk)
        return std::nullopt;
    const QString clean = QDir::cleanPath(path);
    const auto st = folderAt(clean);
    if (!st)
        return std::nullopt;
    return Resolved{clean, st->device != dev || st->inode != ino};
}

QStringList resolveFolderBookmarks(Defaults& defaults, const QString& key)
{
    const auto list = defaults.getArray(key);
    if (!list)
        return {};
    // One element of another kind discards the whole list.
    for (const QVariant& v : *list)
        if (v.typeId() != QMetaType::QByteArray)
            return {};
    QStringList folders;
    for (const QVariant& v : *list)
        if (const auto r = FolderBookmark::resolve(v.toByteArray()))
            folders.append(r->path);
    return folders;
}

QStringList resolveFolderBookmarks(const QString& key) { return resolveFolderBookmarks(Defaults::standard(), key); }

} // namespace sz
