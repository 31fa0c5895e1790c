#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace sz::monitor::smc {

// The reader of a system-management controller's temperature keys: four-character keys, each
// answered with a data type and up to 32 value bytes. The connection is an interface so the
// key lists and decoders work over any controller (and a fake in tests).
struct KeyInfo {
    quint32 dataSize = 0;
    quint32 dataType = 0;
    quint8 dataAttributes = 0;
};

class Connection {
public:
    virtual ~Connection() = default;
    virtual std::optional<KeyInfo> keyInfo(quint32 key) = 0;
    // The value bytes and the type the read reply carries.
    virtual std::optional<std::pair<std::array<quint8, 32>, quint32>> readBytes(quint32 key, const KeyInfo& info) = 0;
};

// Opens a connection per pass; nothing when the controller is not there.
class ConnectionFactory {
public:
    virtual ~ConnectionFactory() = default;
    virtual std::unique_ptr<Connection> open() = 0;
};

quint32 fourCharacterCode(const QString& key);
QString dataTypeText(quint32 type);
// "sp78" signed 8.8, "fpe2" unsigned 14.2, "flt " IEEE single, any other type as "sp78";
// nothing when fewer bytes are given than the type needs.
std::optional<double> decodeValue(const QByteArray& bytes, quint32 dataType);

QStringList intelCoreTemperatureKeys();
QStringList keysForProcessorBrand(const QString& lowerCaseBrand);
QStringList genericAppleSiliconKeys();
QStringList intelPackageKeys();
QStringList removingDuplicateKeys(const QStringList& keys);

// One plausible reading (15 < v < 120) per key that answered, in key order.
QList<double> readTemperatures(Connection& connection, const QStringList& keys);
// The highest plausible reading of the primary list, else of the Intel package list.
std::optional<double> readTemperature(ConnectionFactory& factory, const QString& processorBrand);

} // namespace sz::monitor::smc
