/*
 * Turns the bytes of a property list, binary or XML, into a tree of QVariants. readFrom() checks
 * the size, tells the format by its first bytes, has plistcheck look for faults and only then lets
 * libplist parse; convert() walks the resulting nodes recursively. The outcome is all or nothing:
 * one node that cannot be converted makes the whole read yield nullopt.
 */
#include "platform/PlistReader.h"

#include "platform/Log.h"
#include "PlistValidation.h"

#include <QDateTime>
#include <QTimeZone>

#include <plist/plist.h>

#include <cstdlib>
#include <limits>

namespace sz {

namespace {

constexpr int kMaxDepth = plistcheck::kMaxDepth;

// Copies a node and everything below it into Qt values, so the result does not depend on the
// libplist tree. The root has depth 0 and each array or dictionary adds one; a node deeper than
// kMaxDepth fails the whole conversion, which bounds the recursion.
std::optional<QVariant> convert(plist_t node, int depth)
{
    if (!node || depth > kMaxDepth)
        return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return QVariant(b != 0);
    }
    case PLIST_UINT: {
        // This libplist keeps every integer as 64 bits without a sign; a negative value written
        // as such comes back as its two's complement.
        uint64_t u = 0;
        plist_get_uint_val(node, &u);
        // The cast brings the sign back: 0xFFFFFFFFFFFFFFFF becomes -1.
        return QVariant(static_cast<qlonglong>(u));
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return QVariant(d);
    }
    case PLIST_STRING: {
        char* s = nullptr;
        plist_get_string_val(node, &s);
        QString text = s ? QString::fromUtf8(s) : QString();
        // libplist hands out a copy of the text that the caller must free; `text` has its own by
        // now.
        std::free(s);
        return QVariant(text);
    }
    case PLIST_KEY: {
        char* s = nullptr;
        plist_get_key_val(node, &s);
        QString text = s ? QString::fromUtf8(s) : QString();
        std::free(s);
        return QVariant(text);
    }
    case PLIST_DATA: {
        char* d = nullptr;
        uint64_t len = 0;
        plist_get_data_val(node, &d, &len);
        QByteArray bytes(d, static_cast<qsizetype>(len));
        std::free(d);
        return QVariant(bytes);
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        // Seconds since 2001-01-01 00:00:00 UTC.
        const QDateTime epoch(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
        // QDateTime keeps milliseconds, so finer parts are cut off: 1 s and 500900 µs add 1500 ms.
        return QVariant(epoch.addMSecs(qint64(sec) * 1000 + usec / 1000));
    }
    case PLIST_UID: {
        uint64_t u = 0;
        plist_get_uid_val(node, &u);
        // Stays unsigned, so the variant's type tells a UID from an integer, which is a signed
        // qlonglong.
        return QVariant(static_cast<qulonglong>(u));
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t n = plist_array_get_size(node);
        list.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            std::optional<QVariant> v = convert(plist_array_get_item(node, i), depth + 1);
            if (!v)
                return std::nullopt;
            list << *v;
        }
        return QVariant(list);
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        if (!it)
            return QVariant(map);
        bool ok = true;
        while (true) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, it, &key, &value);
            // A null value is how libplist marks the end of the dictionary.
            if (!value) {
                std::free(key);
                break;
            }
            std::optional<QVariant> v = convert(value, depth + 1);
            if (!v || !key) {
                std::free(key);
                // Leaves the loop instead of returning, so that the iterator is freed below on
                // this path too.
                ok = false;
                break;
            }
            // QVariantMap sorts by key, so the order of the entries in the list is not kept.
            map.insert(QString::fromUtf8(key), *v);
            std::free(key);
        }
        std::free(it);
        if (!ok)
            return std::nullopt;
        return QVariant(map);
    }
    default: return std::nullopt;
    }
}

} // namespace

std::optional<QVariant> LibPlistReader::read(const QByteArray& data) const { return readFrom(data, {}); }

std::optional<QVariant> LibPlistReader::readFrom(const QByteArray& data, const QString& source) const
{
    // libplist takes the length as 32 bits; a larger size would be cut short by the cast below.
    if (data.isEmpty() || data.size() > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    // libplist takes a list as binary exactly when it begins so.
    const bool binary = data.startsWith("bplist00");
    if (const std::optional<QString> why = binary ? plistcheck::binaryFault(data) : plistcheck::xmlFault(data)) {
        Log::entry(QStringLiteral("PlistReader"), Log::Level::Error,
            QStringLiteral("Skipped a property list (%1): %2").arg(source.isEmpty() ? QStringLiteral("in memory") : source, *why));
        return std::nullopt;
    }
    plist_t root = nullptr;
    const auto len = static_cast<uint32_t>(data.size());
    if (binary)
        plist_from_bin(data.constData(), len, &root);
    else
        plist_from_xml(data.constData(), len, &root);
    if (!root)
        return std::nullopt;
    // The converted values are copies, so the tree can be freed before they are returned.
    std::optional<QVariant> out = convert(root, 0);
    plist_free(root);
    return out;
}

} // namespace sz
