// The controller's temperature keys and their decoding, over a fake connection.
#include "monitor/SmcReader.h"

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

#include <cstring>

using namespace sz::monitor::smc;

namespace {

// Checks how controller keys are packed and decoded and how their readings become one temperature,
// with no hardware. A test connection holds values by key name and answers the two steps of a
// read, first the key's type and then its bytes. The factory hands connections out in order, so a
// test decides what the first pass sees and what the second one finds. A connection made with new
// belongs to whoever opens it, so a test must not touch it after the read.
class FakeConnection final : public Connection {
public:
    struct Value {
        QString type;
        QByteArray bytes;
    };
    QHash<QString, Value> values;
    QStringList asked;
    std::optional<KeyInfo> keyInfo(quint32 key) override
    {
        // The first character sits in the top byte. Starting from a QByteArray makes each + append
        // a character, where plain chars would be summed as integers.
        const QString name = QString::fromLatin1(QByteArray(1, char(key >> 24)) + char(key >> 16) + char(key >> 8) + char(key));
        asked.append(name);
        if (!values.contains(name))
            return std::nullopt;
        return KeyInfo{2, fourCharacterCode(values[name].type), 0};
    }
    std::optional<std::pair<std::array<quint8, 32>, quint32>> readBytes(quint32 key, const KeyInfo& info) override
    {
        const QString name = QString::fromLatin1(QByteArray(1, char(key >> 24)) + char(key >> 16) + char(key >> 8) + char(key));
        // The array starts zeroed and at most 32 bytes are copied, so a shorter value is followed
        // by zeros.
        std::array<quint8, 32> b{};
        const QByteArray& v = values[name].bytes;
        std::memcpy(b.data(), v.constData(), std::min<qsizetype>(v.size(), 32));
        return std::pair{b, info.dataType};
    }
};

class FakeFactory final : public ConnectionFactory {
public:
    QList<FakeConnection*> connections; // handed out in order; none left: the controller is absent
    std::unique_ptr<Connection> open() override
    {
        if (connections.isEmpty())
            return nullptr;
        // The pointer leaves the list as the unique_ptr takes it, so no later open can return the
        // same connection and delete it twice.
        return std::unique_ptr<Connection>(connections.takeFirst());
    }
};

} // namespace

TEST(Smc, CodesAndDecoding)
{
    EXPECT_EQ(fourCharacterCode(QStringLiteral("TC0P")), 0x54433050u);
    EXPECT_EQ(dataTypeText(fourCharacterCode(QStringLiteral("sp78"))), QStringLiteral("sp78"));
    struct Case {
        const char* type;
        QByteArray bytes;
        std::optional<double> value;
    };
    // Lengths are given because a zero byte would end a plain literal. Values are big-endian: sp78
    // is signed with 8 fraction bits, so 0x3A80 is 14976 / 256 = 58.5, and fpe2 has 2, so 0x00C8
    // is 200 / 4 = 50. Too few bytes for the type give no value.
    const Case cases[] = {
        {"sp78", QByteArray("\x3A\x80", 2), 58.5},
        {"sp78", QByteArray("\xFF\x00", 2), -1.0},
        {"fpe2", QByteArray("\x00\xC8", 2), 50.0},
        {"flt ", QByteArray("\x42\x48\x00\x00", 4), 50.0},
        {"ui8 ", QByteArray("\x32\x00", 2), 50.0},
        {"flt ", QByteArray("\x42\x48", 2), std::nullopt},
        {"sp78", QByteArray("\x3A", 1), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeValue(c.bytes, fourCharacterCode(QLatin1String(c.type))), c.value) << c.type;
}

TEST(Smc, KeyLists)
{
    EXPECT_EQ(intelCoreTemperatureKeys().size(), 20);
    EXPECT_EQ(intelCoreTemperatureKeys().mid(0, 3), (QStringList{"TC0c", "TC0C", "TC1c"}));
    EXPECT_EQ(keysForProcessorBrand(QStringLiteral("apple m3 pro")).first(), QStringLiteral("Te05"));
    // A brand without a list of its own gets the same keys as an unknown, empty brand.
    EXPECT_EQ(keysForProcessorBrand(QStringLiteral("apple m1 max")), keysForProcessorBrand(QString()));
    EXPECT_EQ(genericAppleSiliconKeys().size(), 53);
    const QStringList merged = removingDuplicateKeys(keysForProcessorBrand(QStringLiteral("apple m4")) + genericAppleSiliconKeys());
    EXPECT_EQ(merged.size(), QSet<QString>(merged.begin(), merged.end()).size());
    EXPECT_EQ(merged.first(), QStringLiteral("Te05"));
}

TEST(Smc, HighestPlausibleReadingAndTheSecondPass)
{
    auto* intel = new FakeConnection;
    intel->values.insert(QStringLiteral("TC0c"), {QStringLiteral("sp78"), QByteArray("\x37\x00", 2)}); // 55.0
    intel->values.insert(QStringLiteral("TC1c"), {QStringLiteral("sp78"), QByteArray("\x3D\x80", 2)}); // 61.5
    intel->values.insert(QStringLiteral("TC2c"), {QStringLiteral("sp78"), QByteArray("\x78\x00", 2)}); // 120: dropped
    FakeFactory f;
    f.connections = {intel};
    EXPECT_EQ(readTemperature(f, QStringLiteral("Intel(R) Core(TM) i7")), 61.5);

    auto* empty = new FakeConnection;
    auto* package = new FakeConnection;
    package->values.insert(QStringLiteral("TC0P"), {QStringLiteral("sp78"), QByteArray("\x30\x00", 2)}); // 48.0
    FakeFactory second;
    // The first connection knows no key, so 48.0 can come only from a second open.
    second.connections = {empty, package};
    EXPECT_EQ(readTemperature(second, QString()), 48.0);

    FakeFactory none;
    EXPECT_EQ(readTemperature(none, QString()), std::nullopt);
}
