// Property lists made to break the reader: crafted binary and XML lists that crash or exhaust
// libplist when it parses them unchecked, and a fuzz run over mutations of small valid lists.
// None of them may end the process; each reads as nothing, and what does read holds no NUL.
#include "platform/Log.h"
#include "platform/PlistReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <plist/plist.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

// Writes binary lists object by object (references and offsets 4 bytes wide), so a test can
// make any table it likes, sound or not.
class Bplist {
public:
    int add(const QByteArray& encoded)
    {
        m_objects << encoded;
        return int(m_objects.size() - 1);
    }
    int count() const { return int(m_objects.size()); }

    static QByteArray withLength(int type, quint64 n)
    {
        QByteArray out;
        if (n < 15) {
            out += char((type << 4) | int(n));
        } else {
            out += char((type << 4) | 0xF);
            out += char(0x13);
            out += be(n, 8);
        }
        return out;
    }
    static QByteArray ascii(const QByteArray& s) { return withLength(0x5, quint64(s.size())) + s; }
    static QByteArray utf16(const QList<quint16>& units)
    {
        QByteArray out = withLength(0x6, quint64(units.size()));
        for (quint16 u : units)
            out += be(u, 2);
        return out;
    }
    static QByteArray utf16(const QString& s)
    {
        QList<quint16> units;
        for (QChar c : s)
            units << c.unicode();
        return utf16(units);
    }
    static QByteArray integer(qint64 v) { return char(0x13) + be(quint64(v), 8); }
    static QByteArray array(const QList<int>& refs)
    {
        QByteArray out = withLength(0xA, quint64(refs.size()));
        for (int r : refs)
            out += be(quint64(r), 4);
        return out;
    }
    static QByteArray dict(const QList<int>& keys, const QList<int>& values)
    {
        QByteArray out = withLength(0xD, quint64(keys.size()));
        for (int r : keys)
            out += be(quint64(r), 4);
        for (int r : values)
            out += be(quint64(r), 4);
        return out;
    }

    struct Trailer {
        int offsetSize = 4;
        int refSize = 4;
        std::optional<quint64> objects; // the real count when unset
        std::optional<quint64> tableStart;
        std::optional<quint64> firstOffset;
    };
    QByteArray build(int top, const Trailer& t) const
    {
        QByteArray out("bplist00");
        QList<quint64> offsets;
        for (const QByteArray& o : m_objects) {
            offsets << quint64(out.size());
            out += o;
        }
        if (t.firstOffset && !offsets.isEmpty())
            offsets[0] = *t.firstOffset;
        const quint64 table = quint64(out.size());
        for (quint64 off : offsets)
            out += be(off, 4);
        out += QByteArray(6, '\0');
        out += char(t.offsetSize);
        out += char(t.refSize);
        out += be(t.objects.value_or(quint64(m_objects.size())), 8);
        out += be(quint64(top), 8);
        out += be(t.tableStart.value_or(table), 8);
        return out;
    }
    QByteArray build(int top) const { return build(top, Trailer{}); }

    static QByteArray be(quint64 v, int bytes)
    {
        QByteArray out(bytes, '\0');
        for (int i = bytes - 1; i >= 0; --i, v >>= 8)
            out[i] = char(v & 0xFF);
        return out;
    }

private:
    QList<QByteArray> m_objects;
};

// The bytes of a literal that holds NUL characters, without its final one.
template <qsizetype N>
QByteArray bytes(const char (&s)[N])
{
    return QByteArray(s, N - 1);
}

// A dictionary of one key and one string value.
QByteArray keyValue(const QByteArray& keyObject, const QByteArray& valueObject)
{
    Bplist b;
    const int k = b.add(keyObject);
    const int v = b.add(valueObject);
    const int d = b.add(Bplist::dict({k}, {v}));
    return b.build(d);
}

bool holdsNul(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString().contains(QChar(0));
    case QMetaType::QVariantList:
        for (const QVariant& item : v.toList())
            if (holdsNul(item))
                return true;
        return false;
    case QMetaType::QVariantMap: {
        const QVariantMap m = v.toMap();
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            if (it.key().contains(QChar(0)) || holdsNul(it.value()))
                return true;
        return false;
    }
    default: return false;
    }
}

// Keeps the reader's log lines out of the test's output, counting them.
class QuietLog {
public:
    QuietLog()
    {
        sz::Log::setEntrySink([this](const sz::Log::Entry& e) { entries << e.message; });
    }
    ~QuietLog() { sz::Log::setEntrySink({}); }
    QStringList entries;
};

TEST(LibPlistReader, CraftedBinaryListsReadAsNothing)
{
    QuietLog quiet;
    struct Case {
        const char* name;
        QByteArray data;
    };
    QList<Case> cases;
    cases.append({"a key holding NUL", keyValue(Bplist::ascii(bytes("a\0b")), Bplist::ascii("x"))});
    cases.append({"a UTF-16 key holding NUL", keyValue(Bplist::utf16(QList<quint16>{0x00E9, 0x0000}), Bplist::ascii("x"))});
    cases.append({"a value holding NUL", keyValue(Bplist::ascii("k"), Bplist::ascii(bytes("v\0")))});
    cases.append({"a UTF-16 value holding NUL", keyValue(Bplist::ascii("k"), Bplist::utf16(QList<quint16>{0x0041, 0x0000, 0x0042}))});
    cases.append({"a lone surrogate", keyValue(Bplist::ascii("k"), Bplist::utf16(QList<quint16>{0xD800, 0x0041}))});
    cases.append({"a key that is no string", keyValue(Bplist::integer(7), Bplist::ascii("x"))});
    {
        Bplist b;
        b.add(Bplist::array({0}));
        cases.append({"an array that contains itself", b.build(0)});
    }
    {
        Bplist b;
        const int k = b.add(Bplist::ascii("k"));
        b.add(Bplist::dict({k}, {3})); // 1 -> 3
        b.add(Bplist::ascii("unused"));
        b.add(Bplist::array({1})); // 3 -> 1
        cases.append({"a cycle through a dictionary and an array", b.build(1)});
    }
    {
        // Each array holds the one before it twice: 2^60 values once expanded.
        Bplist b;
        int prev = b.add(Bplist::ascii("x"));
        for (int i = 0; i < 60; ++i)
            prev = b.add(Bplist::array({prev, prev}));
        cases.append({"objects shared many times over", b.build(prev)});
    }
    {
        Bplist b;
        const int depth = 100000;
        for (int i = 0; i < depth - 1; ++i)
            b.add(Bplist::array({i + 1}));
        b.add(Bplist::ascii("leaf"));
        cases.append({"nested a hundred thousand deep", b.build(0)});
    }
    {
        Bplist b;
        b.add(Bplist::array({99}));
        cases.append({"a reference to a missing object", b.build(0)});
    }
    {
        Bplist b;
        b.add(Bplist::withLength(0x5, quint64(1) << 40) + "short");
        cases.append({"a string longer than the file", b.build(0)});
    }
    {
        Bplist b;
        b.add(QByteArray("\x70", 1));
        cases.append({"an object of no known type", b.build(0)});
    }
    Bplist plain;
    const int s = plain.add(Bplist::ascii("fine"));
    const int a = plain.add(Bplist::array({s}));
    Bplist::Trailer t;
    t.objects = quint64(1) << 62;
    cases.append({"more objects than bytes", plain.build(a, t)});
    t = {};
    t.tableStart = quint64(1) << 40;
    cases.append({"an offset table past the end", plain.build(a, t)});
    t = {};
    t.tableStart = 2;
    cases.append({"an offset table in the header", plain.build(a, t)});
    t = {};
    t.offsetSize = 3;
    cases.append({"offsets three bytes wide", plain.build(a, t)});
    t = {};
    t.refSize = 0;
    cases.append({"references of no width", plain.build(a, t)});
    t = {};
    t.firstOffset = 0;
    cases.append({"an object offset into the header", plain.build(a, t)});
    cases.append({"the top object past the table", plain.build(5)});

    const sz::LibPlistReader reader;
    for (const Case& c : cases)
        EXPECT_FALSE(reader.read(c.data).has_value()) << c.name;
    EXPECT_EQ(quiet.entries.size(), cases.size()) << "each refusal is logged";

    // The same writer makes lists that read: shared values, UTF-16 with a surrogate pair,
    // nesting well within what programs write.
    Bplist good;
    const int key1 = good.add(Bplist::ascii("name"));
    const int key2 = good.add(Bplist::utf16(QStringLiteral("clé 🎉")));
    const int shared = good.add(Bplist::ascii("same"));
    int nested = good.add(Bplist::integer(-3));
    for (int i = 0; i < 100; ++i)
        nested = good.add(Bplist::array({nested}));
    const int key3 = good.add(Bplist::ascii("deep"));
    const int top = good.add(Bplist::dict({key1, key2, key3}, {shared, shared, nested}));
    const std::optional<QVariant> v = reader.read(good.build(top));
    ASSERT_TRUE(v.has_value());
    const QVariantMap m = v->toMap();
    EXPECT_EQ(m.value(QStringLiteral("name")).toString(), QStringLiteral("same"));
    EXPECT_EQ(m.value(QStringLiteral("clé 🎉")).toString(), QStringLiteral("same"));
    QVariant inner = m.value(QStringLiteral("deep"));
    for (int i = 0; i < 100; ++i)
        inner = inner.toList().value(0);
    EXPECT_EQ(inner.toLongLong(), -3);
}

TEST(LibPlistReader, CraftedXmlListsReadAsNothing)
{
    QuietLog quiet;
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    const QByteArray tail = "</plist>\n";
    auto wrap = [&](const QByteArray& body) { return head + body + tail; };
    const QByteArray deep = QByteArray("<array>").repeated(100000) + QByteArray("</array>").repeated(100000);
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"a key holding NUL", wrap(bytes("<dict><key>a\0b</key><string>x</string></dict>"))},
        {"a value holding NUL", wrap(bytes("<dict><key>k</key><string>\0</string></dict>"))},
        {"a key naming NUL", wrap("<dict><key>a&#0;b</key><string>x</string></dict>")},
        {"a value naming NUL in hexadecimal", wrap("<dict><key>k</key><string>&#x0;</string></dict>")},
        {"a NUL spelt with leading zeros", wrap("<dict><key>&#x0000000;</key><string>x</string></dict>")},
        {"a surrogate named alone", wrap("<array><string>&#xD800;</string></array>")},
        {"a character past Unicode", wrap("<array><string>&#x110000;</string></array>")},
        {"an unknown entity", wrap("<array><string>&nul;</string></array>")},
        {"nested a hundred thousand deep", wrap(deep)},
        {"a document type that declares entities",
            "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"&#0;\">]><plist><string>&a;</string></plist>"},
    };
    const sz::LibPlistReader reader;
    for (const auto& c : cases)
        EXPECT_FALSE(reader.read(c.data).has_value()) << c.name;
    EXPECT_EQ(quiet.entries.size(), std::size(cases));

    // References, CDATA and comments of sound lists read as they should.
    const std::optional<QVariant> v = reader.read(wrap("<dict><!-- a note --><key>&#x41;&amp;&#233;</key><string><![CDATA[<b>&#0;]]></string>"
                                                       "<key>list</key><array><integer>1</integer></array></dict>"));
    ASSERT_TRUE(v.has_value());
    const QVariantMap m = v->toMap();
    EXPECT_EQ(m.value(QStringLiteral("A&é")).toString(), QStringLiteral("<b>&#0;"));
    EXPECT_EQ(m.value(QStringLiteral("list")).toList(), QVariantList{1});
}

TEST(PlistReader, ACraftedFileIsSkippedWithALogLineNamingIt)
{
    QuietLog quiet;
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Info.plist");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(keyValue(Bplist::ascii(bytes("CFBundle\0Name")), Bplist::ascii("x")));
    f.close();
    EXPECT_FALSE(sz::LibPlistReader().readDictionary(path).has_value());
    ASSERT_EQ(quiet.entries.size(), 1);
    EXPECT_TRUE(quiet.entries.first().contains(path)) << quiet.entries.first().toStdString();
    EXPECT_TRUE(quiet.entries.first().contains(QStringLiteral("NUL"))) << quiet.entries.first().toStdString();
}

// --- Fuzzing ---------------------------------------------------------------------------------

QByteArray libplistBinary(plist_t node)
{
    char* bin = nullptr;
    uint32_t len = 0;
    plist_to_bin(node, &bin, &len);
    QByteArray out(bin, qsizetype(len));
    std::free(bin);
    return out;
}

QByteArray libplistXml(plist_t node)
{
    char* xml = nullptr;
    uint32_t len = 0;
    plist_to_xml(node, &xml, &len);
    QByteArray out(xml, qsizetype(len));
    std::free(xml);
    return out;
}

// A small list with every type, UTF-16 text among them.
plist_t richList()
{
    plist_t d = plist_new_dict();
    plist_dict_set_item(d, "CFBundleIdentifier", plist_new_string("com.example.app"));
    plist_dict_set_item(d, "Name", plist_new_string("Café ☕ 🎉"));
    plist_dict_set_item(d, "Count", plist_new_uint(4294967296ULL));
    plist_dict_set_item(d, "Small", plist_new_uint(7));
    plist_dict_set_item(d, "Ratio", plist_new_real(0.25));
    plist_dict_set_item(d, "On", plist_new_bool(1));
    plist_dict_set_item(d, "Blob", plist_new_data("\x00\x01\x02\x03", 4));
    plist_dict_set_item(d, "When", plist_new_date(700000000, 0));
    plist_dict_set_item(d, "Ref", plist_new_uid(3));
    plist_t arr = plist_new_array();
    plist_array_append_item(arr, plist_new_string("a"));
    plist_array_append_item(arr, plist_new_string("a"));
    plist_t inner = plist_new_dict();
    plist_dict_set_item(inner, "k", plist_new_string("v"));
    plist_array_append_item(arr, inner);
    plist_dict_set_item(d, "List", arr);
    return d;
}

QByteArray mutate(QByteArray data, std::mt19937& rng, bool xml)
{
    static const char interesting[] = {'\x00', '\x0F', '\x10', '\x13', '\x1F', '\x33', '\x5F', '\x6F', '\x80', '\xAF', '\xD1', '\xDF',
        '\xFF', '<', '>', '&', '#', ';', '/', '!', '['};
    static const QByteArray tokens[] = {"&#0;", "&#x", "<array>", "</array>", "</dict>", "<dict>", "<key>", "</key>", "<![CDATA[", "]]>",
        "<!--", "&amp", "<string>", "<integer>-", "<data>", "<?", "\"", "&#xD800;"};
    auto pick = [&](qsizetype n) { return n <= 0 ? qsizetype(0) : qsizetype(rng() % quint64(n)); };
    const int steps = 1 + int(rng() % 4);
    for (int s = 0; s < steps && !data.isEmpty(); ++s) {
        switch (rng() % 8) {
        case 0: data[pick(data.size())] = char(rng()); break;
        case 1: data[pick(data.size())] = interesting[pick(sizeof interesting)]; break;
        case 2: data[pick(data.size())] ^= char(1 << (rng() % 8)); break;
        case 3: {
            const qsizetype at = pick(data.size() + 1);
            data.insert(at, xml ? tokens[pick(std::size(tokens))] : Bplist::be(rng(), 1 + int(rng() % 4)));
            break;
        }
        case 4: {
            const qsizetype at = pick(data.size());
            data.remove(at, 1 + pick(16));
            break;
        }
        case 5: {
            const qsizetype at = pick(data.size());
            const QByteArray slice = data.mid(at, 1 + pick(32));
            data.insert(pick(data.size() + 1), slice.repeated(1 + int(rng() % 3)));
            break;
        }
        case 6: data.truncate(pick(data.size() + 1)); break;
        case 7:
            // The trailer of a binary list: its sizes, count, top object and table offset.
            if (!xml && data.size() >= 32) {
                const qsizetype at = data.size() - 32 + 6 + pick(26);
                data[at] = rng() % 2 ? interesting[pick(sizeof interesting)] : char(rng());
            } else {
                data[pick(data.size())] = interesting[pick(sizeof interesting)];
            }
            break;
        }
    }
    return data;
}

TEST(LibPlistReader, SurvivesThousandsOfMutatedLists)
{
    QuietLog quiet;
    plist_t rich = richList();
    Bplist shared;
    const int leaf = shared.add(Bplist::utf16(QStringLiteral("ünïcödé")));
    const int k = shared.add(Bplist::ascii("k"));
    const int arr = shared.add(Bplist::array({leaf, leaf, leaf}));
    const int top = shared.add(Bplist::dict({k, leaf}, {arr, leaf}));
    const struct {
        QByteArray data;
        bool xml;
    } seeds[] = {
        {libplistBinary(rich), false},
        {shared.build(top), false},
        {libplistXml(rich), true},
        {"<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a&#233;</key><array><string>x</string>"
         "<real>1.5</real><date>2024-05-01T10:10:10Z</date><data>AAEC</data><true/></array></dict></plist>",
            true},
    };
    plist_free(rich);

    const sz::LibPlistReader reader;
    for (const auto& seed : seeds)
        ASSERT_TRUE(reader.read(seed.data).has_value()) << "every seed is a sound list";
    std::mt19937 rng(20240501);
    int read = 0, refused = 0;
    for (const auto& seed : seeds) {
        for (int i = 0; i < 2500; ++i) {
            const QByteArray m = mutate(seed.data, rng, seed.xml);
            const std::optional<QVariant> v = reader.read(m);
            if (!v) {
                ++refused;
                continue;
            }
            ++read;
            ASSERT_FALSE(holdsNul(*v)) << "a value with NUL came out of " << m.toHex().toStdString();
        }
    }
    // Both outcomes occur, so the mutations reach past the first check.
    EXPECT_GT(read, 100);
    EXPECT_GT(refused, 100);
}

} // namespace
