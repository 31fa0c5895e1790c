#include "PlistValidation.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace sz::plistcheck {

namespace {

using Fault = std::optional<QString>;

Fault fault(const char* why) { return QString::fromLatin1(why); }

// --- Binary ----------------------------------------------------------------------------------
//
// "bplist00", the objects, the offset table (one offset per object), and a 32-byte trailer:
// 6 unused bytes, the size of an offset, the size of an object reference, the number of
// objects, the top object and where the offset table starts (the last three 64-bit, big-endian).

constexpr qsizetype kHeader = 8;
constexpr qsizetype kTrailer = 32;

uint64_t bigEndian(const unsigned char* p, int n)
{
    uint64_t v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | p[i];
    return v;
}

bool isPowerOfTwoUpTo8(int n) { return n == 1 || n == 2 || n == 4 || n == 8; }

class BinaryCheck {
public:
    explicit BinaryCheck(const QByteArray& data)
        : m_bytes(reinterpret_cast<const unsigned char*>(data.constData())),
          m_size(uint64_t(data.size()))
    {
    }

    Fault run()
    {
        if (m_size < uint64_t(kHeader + kTrailer))
            return fault("too short for a binary property list");
        if (std::memcmp(m_bytes, "bplist00", 8) != 0)
            return fault("not a binary property list of version 00");
        const unsigned char* t = m_bytes + m_size - kTrailer;
        m_offsetSize = t[6];
        m_refSize = t[7];
        m_count = bigEndian(t + 8, 8);
        const uint64_t top = bigEndian(t + 16, 8);
        m_tableStart = bigEndian(t + 24, 8);
        if (!isPowerOfTwoUpTo8(m_offsetSize) || !isPowerOfTwoUpTo8(m_refSize))
            return fault("the trailer gives an offset or reference size other than 1, 2, 4 or 8 bytes");
        // Every object takes at least one byte: more objects than bytes cannot be.
        if (m_count == 0 || m_count > m_size)
            return fault("the trailer gives an impossible number of objects");
        if (top >= m_count)
            return fault("the top object is not in the object table");
        const uint64_t objectsEnd = m_size - kTrailer;
        if (m_tableStart < uint64_t(kHeader) || m_tableStart > objectsEnd || m_count * m_offsetSize > objectsEnd - m_tableStart)
            return fault("the offset table lies outside the file");
        m_offsets.resize(size_t(m_count));
        for (uint64_t i = 0; i < m_count; ++i) {
            const uint64_t off = bigEndian(m_bytes + m_tableStart + i * m_offsetSize, m_offsetSize);
            if (off < uint64_t(kHeader) || off >= m_tableStart)
                return fault("an object offset points outside the objects");
            m_offsets[size_t(i)] = off;
        }
        m_objects.assign(size_t(m_count), Object{});
        return walk(top);
    }

private:
    enum class Kind : uint8_t { Unread, Scalar, String, Container };
    struct Object {
        Kind kind = Kind::Unread;
        bool dictionary = false;
        uint64_t count = 0;   // children (a dictionary: key-value pairs)
        uint64_t refs = 0;    // where the child references start
        uint64_t payload = 0; // bytes of string or data
        bool onPath = false;  // on the walk's current path (a reference back to it is a cycle)
    };

    // Reads and checks one object's own bytes (once; it may be referenced from many places).
    Fault read(uint64_t index)
    {
        Object& o = m_objects[size_t(index)];
        if (o.kind != Kind::Unread)
            return std::nullopt;
        uint64_t pos = m_offsets[size_t(index)];
        const uint64_t end = m_tableStart; // objects never reach into the offset table
        const unsigned char marker = m_bytes[pos++];
        const int type = marker >> 4;
        const int info = marker & 0x0F;
        auto fits = [&](uint64_t n) { return n <= end - pos; };
        switch (type) {
        case 0x0:
            if (info != 0x8 && info != 0x9)
                return fault("an object of an unknown type");
            o.kind = Kind::Scalar;
            return std::nullopt;
        case 0x1:
            if (info > 4 || !fits(uint64_t(1) << info))
                return fault("a malformed integer");
            o.kind = Kind::Scalar;
            return std::nullopt;
        case 0x2:
            if ((info != 2 && info != 3) || !fits(uint64_t(1) << info))
                return fault("a malformed real number");
            o.kind = Kind::Scalar;
            return std::nullopt;
        case 0x3:
            if (info != 3 || !fits(8))
                return fault("a malformed date");
            o.kind = Kind::Scalar;
            return std::nullopt;
        case 0x8:
            if (info > 7 || !fits(uint64_t(info) + 1))
                return fault("a malformed UID");
            o.kind = Kind::Scalar;
            return std::nullopt;
        case 0x4:
        case 0x5:
        case 0x6:
        case 0xA:
        case 0xC:
        case 0xD: break;
        default: return fault("an object of an unknown type");
        }
        // The types with a length: in the marker, or in an integer after it.
        uint64_t count = uint64_t(info);
        if (info == 0xF) {
            if (pos >= end)
                return fault("a length past the objects");
            const unsigned char lm = m_bytes[pos++];
            const int bytes = 1 << (lm & 0x0F);
            if ((lm >> 4) != 0x1 || bytes > 8 || !fits(uint64_t(bytes)))
                return fault("a malformed length");
            count = bigEndian(m_bytes + pos, bytes);
            pos += uint64_t(bytes);
        }
        if (count > m_size)
            return fault("a length longer than the file");
        const uint64_t unit = type == 0x6 ? 2 : type == 0xA || type == 0xC ? m_refSize : type == 0xD ? 2 * m_refSize : 1;
        if (!fits(count * unit))
            return fault("an object runs past the objects");
        if (type == 0x4) {
            o.kind = Kind::Scalar;
            o.payload = count;
        } else if (type == 0x5) {
            if (std::memchr(m_bytes + pos, 0, size_t(count)))
                return fault("a string holds a NUL character");
            o.kind = Kind::String;
            o.payload = count;
        } else if (type == 0x6) {
            if (Fault f = checkUtf16(m_bytes + pos, count))
                return f;
            o.kind = Kind::String;
            o.payload = count * 3; // its UTF-8 form at most
        } else {
            o.kind = Kind::Container;
            o.dictionary = type == 0xD;
            o.count = count;
            o.refs = pos;
        }
        return std::nullopt;
    }

    static Fault checkUtf16(const unsigned char* p, uint64_t units)
    {
        bool wantTrail = false;
        for (uint64_t i = 0; i < units; ++i) {
            const unsigned u = (unsigned(p[2 * i]) << 8) | p[2 * i + 1];
            const bool lead = u >= 0xD800 && u <= 0xDBFF;
            const bool trail = u >= 0xDC00 && u <= 0xDFFF;
            if (u == 0)
                return fault("a string holds a NUL character");
            if (wantTrail != trail)
                return fault("a string holds a lone surrogate");
            wantTrail = lead;
        }
        if (wantTrail)
            return fault("a string holds a lone surrogate");
        return std::nullopt;
    }

    uint64_t reference(const Object& o, uint64_t i) const { return bigEndian(m_bytes + o.refs + i * m_refSize, m_refSize); }

    // Depth first over the tree as libplist builds it: a shared object counts every time it is
    // used, so a list whose objects refer to each other many times over cannot expand unseen.
    Fault walk(uint64_t top)
    {
        struct Frame {
            uint64_t index;
            uint64_t next = 0; // the next child reference to follow
        };
        std::vector<Frame> path;
        auto enter = [&](uint64_t index, bool asKey) -> Fault {
            if (index >= m_count)
                return fault("a reference to an object that does not exist");
            if (Fault f = read(index))
                return f;
            Object& o = m_objects[size_t(index)];
            if (asKey && o.kind != Kind::String)
                return fault("a dictionary key that is not a string");
            if (++m_nodes > kMaxNodes)
                return fault("more values than any property list holds");
            m_payload += o.payload;
            if (m_payload > uint64_t(kMaxPayloadBytes))
                return fault("more text and data than any property list holds");
            if (o.kind != Kind::Container)
                return std::nullopt;
            if (o.onPath)
                return fault("an object that contains itself");
            if (path.size() >= size_t(kMaxDepth))
                return fault("nested too deeply");
            o.onPath = true;
            path.push_back(Frame{index});
            return std::nullopt;
        };
        if (Fault f = enter(top, false))
            return f;
        while (!path.empty()) {
            Frame& f = path.back();
            Object& o = m_objects[size_t(f.index)];
            const uint64_t children = o.dictionary ? 2 * o.count : o.count;
            if (f.next == children) {
                o.onPath = false;
                path.pop_back();
                continue;
            }
            const uint64_t i = f.next++;
            // A dictionary lists its keys first, then its values.
            const bool key = o.dictionary && i < o.count;
            if (Fault bad = enter(reference(o, i), key))
                return bad;
        }
        return std::nullopt;
    }

    const unsigned char* m_bytes;
    uint64_t m_size;
    int m_offsetSize = 0;
    int m_refSize = 0;
    uint64_t m_count = 0;
    uint64_t m_tableStart = 0;
    std::vector<uint64_t> m_offsets;
    std::vector<Object> m_objects;
    uint64_t m_nodes = 0;
    uint64_t m_payload = 0;
};

// --- XML -------------------------------------------------------------------------------------

class XmlCheck {
public:
    explicit XmlCheck(const QByteArray& data) : m_p(data.constData()), m_end(data.constData() + data.size()) {}

    Fault run()
    {
        if (std::memchr(m_p, 0, size_t(m_end - m_p)))
            return fault("a NUL character in the text");
        int depth = 0;
        qint64 elements = 0;
        while (m_p < m_end) {
            if (*m_p == '&') {
                if (Fault f = reference(m_p))
                    return f;
                continue;
            }
            if (*m_p != '<') {
                ++m_p;
                continue;
            }
            if (startsWith("<?")) {
                if (!skipPast("?>"))
                    return fault("an unterminated processing instruction");
            } else if (startsWith("<!--")) {
                if (!skipPast("-->"))
                    return fault("an unterminated comment");
            } else if (startsWith("<![CDATA[")) {
                if (!skipPast("]]>"))
                    return fault("an unterminated CDATA section");
            } else if (startsWith("<!")) {
                // The document type: a property list names its DTD and declares nothing itself.
                const char* close = tagEnd(m_p + 2);
                if (!close)
                    return fault("an unterminated declaration");
                if (std::memchr(m_p, '[', size_t(close - m_p)))
                    return fault("a document type with declarations of its own");
                m_p = close + 1;
            } else {
                const bool closing = m_p + 1 < m_end && m_p[1] == '/';
                const char* close = tagEnd(m_p + 1);
                if (!close)
                    return fault("an unterminated tag");
                // Character references in attribute values are checked like those in text.
                for (const char* q = m_p; q < close;) {
                    if (*q != '&') {
                        ++q;
                        continue;
                    }
                    if (Fault f = reference(q))
                        return f;
                }
                const bool empty = !closing && close[-1] == '/';
                if (closing) {
                    if (--depth < 0)
                        return fault("a closing tag without its opening one");
                } else {
                    if (++elements > kMaxNodes)
                        return fault("more values than any property list holds");
                    if (!empty && ++depth > kMaxDepth + 1) // the <plist> element around the value
                        return fault("nested too deeply");
                }
                m_p = close + 1;
            }
        }
        return std::nullopt;
    }

private:
    bool startsWith(const char* s) const
    {
        const size_t n = std::strlen(s);
        return size_t(m_end - m_p) >= n && std::memcmp(m_p, s, n) == 0;
    }

    bool skipPast(const char* s)
    {
        const size_t n = std::strlen(s);
        for (const char* q = m_p; size_t(m_end - q) >= n; ++q)
            if (std::memcmp(q, s, n) == 0) {
                m_p = q + n;
                return true;
            }
        return false;
    }

    // The '>' that ends the tag starting before `from`, past any quoted value; nullptr if none.
    const char* tagEnd(const char* from) const
    {
        char quote = 0;
        for (const char* q = from; q < m_end; ++q) {
            if (quote) {
                if (*q == quote)
                    quote = 0;
            } else if (*q == '"' || *q == '\'') {
                quote = *q;
            } else if (*q == '>') {
                return q;
            }
        }
        return nullptr;
    }

    // An entity or character reference at `p` ('&'): only the five of XML and characters other
    // than U+0000 and the surrogates; moves `p` past it.
    Fault reference(const char*& p) const
    {
        const char* semi = nullptr;
        for (const char* q = p + 1; q < m_end && q - p <= 12; ++q)
            if (*q == ';') {
                semi = q;
                break;
            }
        if (!semi)
            return fault("an unterminated reference");
        const QByteArray name(p + 1, semi - p - 1);
        p = semi + 1;
        if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos")
            return std::nullopt;
        if (!name.startsWith('#'))
            return fault("an unknown entity");
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        const QByteArray digits = name.mid(hex ? 2 : 1);
        if (digits.isEmpty() || digits.size() > 7)
            return fault("a malformed character reference");
        uint32_t v = 0;
        for (char c : digits) {
            int d = -1;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            if (d < 0)
                return fault("a malformed character reference");
            v = v * (hex ? 16 : 10) + uint32_t(d);
        }
        if (v == 0)
            return fault("a reference to the NUL character");
        if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
            return fault("a reference to no character");
        return std::nullopt;
    }

    const char* m_p;
    const char* m_end;
};

} // namespace

std::optional<QString> binaryFault(const QByteArray& data)
{
    if (data.size() > kMaxBytes)
        return fault("larger than any property list");
    return BinaryCheck(data).run();
}

std::optional<QString> xmlFault(const QByteArray& data)
{
    if (data.size() > kMaxBytes)
        return fault("larger than any property list");
    return XmlCheck(data).run();
}

} // namespace sz::plistcheck
