#include "platform/PlistReader.h"

#include <QFile>

#include <atomic>

namespace sz {

std::optional<QVariant> PlistReader::readFile(const QString& path, qint64 maxBytes) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (file.size() > maxBytes)
        return std::nullopt;
    const QByteArray data = file.read(maxBytes + 1);
    if (data.size() > maxBytes)
        return std::nullopt;
    return readFrom(data, path);
}

std::optional<QVariantMap> PlistReader::readDictionary(const QString& path) const
{
    const std::optional<QVariant> v = readFile(path);
    if (!v || v->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return v->toMap();
}

std::optional<QString> PlistReader::text(const QVariantMap& dict, const QString& key)
{
    const auto it = dict.find(key);
    if (it == dict.end() || it->typeId() != QMetaType::QString)
        return std::nullopt;
    return it->toString();
}

namespace {
std::atomic<PlistReader*> g_reader{nullptr};
}

PlistReader& PlistReader::shared()
{
    if (PlistReader* r = g_reader.load(std::memory_order_acquire))
        return *r;
    static LibPlistReader machine;
    return machine;
}

void PlistReader::setShared(PlistReader* reader) { g_reader.store(reader, std::memory_order_release); }

} // namespace sz
