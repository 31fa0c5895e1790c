/*
 * Finds a processor temperature among SMC sensors addressed by four-character keys.
 * readTemperature gathers candidate keys, reads each over a connection, decodes the bytes by their
 * type code and returns the hottest plausible value. A shorter list of package keys is tried only
 * when the first pass gives nothing. Keys that are missing or fail to read are skipped, so the
 * caller sees an empty result only when both passes find no value.
 */
#include "monitor/SmcReader.h"

#include "monitor/MonitorRules.h"

#include <QSet>

#include <algorithm>
#include <cstring>

namespace sz::monitor::smc {

quint32 fourCharacterCode(const QString& key)
{
    const QByteArray b = key.toUtf8();
    quint32 code = 0;
    // The first character ends up in the highest byte: "TC0F" gives 0x54433046. A fifth byte would
    // push the first one out, so readTemperatures checks the length beforehand.
    for (char c : b)
        code = (code << 8) | static_cast<quint8>(c);
    return code;
}

QString dataTypeText(quint32 type)
{
    QString out;
    // Goes from the highest byte down, undoing fourCharacterCode.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const quint8 c = static_cast<quint8>(type >> shift);
        // Mac OS Roman matches ASCII below 0x80; the type codes are ASCII.
        if (c >= 0x80)
            return {};
        out.append(QChar(c));
    }
    return out;
}

std::optional<double> decodeValue(const QByteArray& bytes, quint32 dataType)
{
    const QString type = dataTypeText(dataType);
    auto u8 = [&](int i) { return static_cast<quint8>(bytes.at(i)); };
    if (type == QLatin1String("flt ")) {
        if (bytes.size() < 4)
            return std::nullopt;
        const quint32 raw = (quint32(u8(0)) << 24) | (quint32(u8(1)) << 16) | (quint32(u8(2)) << 8) | quint32(u8(3));
        float f;
        std::memcpy(&f, &raw, sizeof f);
        return static_cast<double>(f);
    }
    if (bytes.size() < 2)
        return std::nullopt;
    const quint16 raw = static_cast<quint16>((u8(0) << 8) | u8(1));
    // Two fraction bits: a raw value of 200 is 50.
    if (type == QLatin1String("fpe2"))
        return raw * 0.25;
    // Every type not handled above is read as signed with eight fraction bits: 0x3A80 is 14976,
    // and 14976 / 256 is 58.5.
    return static_cast<qint16>(raw) / 256.0;
}

QStringList intelCoreTemperatureKeys()
{
    QStringList keys;
    for (int n = 0; n <= 9; ++n) {
        keys.append(QStringLiteral("TC%1c").arg(n));
        keys.append(QStringLiteral("TC%1C").arg(n));
    }
    return keys;
}

// The match is case-sensitive, so the brand must already be in lower case. One that contains none
// of the three names gets the last list.
QStringList keysForProcessorBrand(const QString& brand)
{
    if (brand.contains(QLatin1String("m4")))
        return {"Te05", "Te0S", "Te06", "Te0T", "Tp01", "Tp05", "Tp09", "Tp0D", "Tp0Y", "Tp0b", "Tp0e", "Tp0H"};
    if (brand.contains(QLatin1String("m3")))
        return {"Te05", "Te0L", "Te0P", "Te0S", "Te09", "Te0H", "Tp01", "Tp05", "Tp09", "Tp0D"};
    if (brand.contains(QLatin1String("m2")))
        return {"Tp05", "Tp0D", "Tp0j", "Tp0r", "Tp01", "Tp09", "Tp0f", "Tp0n"};
    return {"Tp09", "Tp0T", "Tp01", "Tp05", "Tp0D", "Tp0H", "Tp0L", "Tp0P", "Tp0X", "Tp0b"};
}

QStringList genericAppleSiliconKeys()
{
    return {"Tp09", "Tp0T", "Tp01", "Tp05", "Tp0D", "Tp0H", "Tp0L", "Tp0P", "Tp0X", "Tp0b", "Tp1h", "Tp1t", "Tp1p", "Tp1l",
        "Tp0f", "Tp0j", "Te05", "Te0L", "Te0P", "Te0S", "Te09", "Te0H", "Tf04", "Tf09", "Tf0A", "Tf0B", "Tf0D", "Tf0E",
        "Tf44", "Tf49", "Tf4A", "Tf4B", "Tf4D", "Tf4E", "Tp0V", "Tp0Y", "Tp0e", "Tp00", "Tp04", "Tp08", "Tp0C", "Tp0G",
        "Tp0K", "Tp0O", "Tp0R", "Tp0U", "Tp0a", "Tp0d", "Tp0g", "Tp0m", "Tp0p", "Tp0u", "Tp0y"};
}

QStringList intelPackageKeys() { return {"TC0F", "TC0D", "TC0E", "TC0P", "TCAD", "TC0H", "TCXC", "TCSA", "TCMX", "TCAC"}; }

QStringList removingDuplicateKeys(const QStringList& keys)
{
    QStringList out;
    QSet<QString> seen;
    // The first occurrence stays in place, so a key that is in both the brand and the generic list
    // is read once.
    for (const QString& k : keys)
        if (!seen.contains(k)) {
            seen.insert(k);
            out.append(k);
        }
    return out;
}

QList<double> readTemperatures(Connection& c, const QStringList& keys)
{
    QList<double> out;
    for (const QString& key : keys) {
        // Counted in UTF-8 bytes, because those are what the code is packed from.
        if (key.toUtf8().size() != 4)
            continue;
        const quint32 code = fourCharacterCode(key);
        const auto info = c.keyInfo(code);
        if (!info)
            continue;
        const auto read = c.readBytes(code, *info);
        if (!read)
            continue;
        // Copies 32 bytes whatever the value's real size, so the buffer must hold at least that
        // many.
        const QByteArray bytes(reinterpret_cast<const char*>(read->first.data()), 32);
        const auto v = decodeValue(bytes, read->second);
        // Results are reduced to their maximum, so one absurd reading would otherwise hide all the
        // real ones.
        if (v && isPlausibleTemperature(*v))
            out.append(*v);
    }
    return out;
}

std::optional<double> readTemperature(ConnectionFactory& factory, const QString& processorBrand)
{
    const QStringList primary = intelCoreTemperatureKeys()
        + removingDuplicateKeys(keysForProcessorBrand(processorBrand.toLower()) + genericAppleSiliconKeys());
    if (auto c = factory.open()) {
        const QList<double> r = readTemperatures(*c, primary);
        if (!r.isEmpty())
            return *std::max_element(r.begin(), r.end());
    }
    // The first connection has gone out of scope by now, so this pass opens its own.
    if (auto c = factory.open()) {
        const QList<double> r = readTemperatures(*c, intelPackageKeys());
        if (!r.isEmpty())
            return *std::max_element(r.begin(), r.end());
    }
    return std::nullopt;
}

} // namespace sz::monitor::smc
