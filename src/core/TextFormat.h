#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <type_traits>
#include <vector>

namespace sz {

// One conversion (placeholder) of a printf-style format.
struct FormatSpec {
    int position = 0;  // the 1-based argument it consumes
    QChar type;        // '@' text/object, 'd' integer, 'f' floating point, 'c' character
    QString text;      // the conversion as written, e.g. "%1$@" or "%.1f"
    bool positional = false;
    friend bool operator==(const FormatSpec&, const FormatSpec&) = default;
};

// The conversions of a format in the order they stand ("%%" is none).
std::vector<FormatSpec> formatSpecs(const QString& format);

// Whether two formats take the same arguments: for every argument position, the same type,
// and the same number of arguments in all.
bool sameArguments(const QString& a, const QString& b);

// printf-style formatting with no locale ("." as decimal separator). Understands "%@", "%d",
// "%i", "%u", "%ld", "%lld", "%f" with precision, "%e", "%g", "%x", "%c", "%s", "%%", flags and
// width, and positional forms "%1$@". A conversion whose argument is missing stays in the
// text as written; extra arguments are ignored; an argument of another type is converted.
QString formatText(const QString& format, const QVariantList& args);

namespace detail {
inline QVariant formatArg(const QString& v) { return v; }
inline QVariant formatArg(const char* v) { return QString::fromUtf8(v); }
inline QVariant formatArg(bool v) { return qlonglong(v); }
template <typename T>
    requires std::is_integral_v<T>
QVariant formatArg(T v) { return qlonglong(v); }
template <typename T>
    requires std::is_floating_point_v<T>
QVariant formatArg(T v) { return double(v); }
} // namespace detail

// formatText with the arguments given directly: sz::format(text, count, name).
template <typename... Args>
QString format(const QString& fmt, const Args&... args)
{
    return formatText(fmt, QVariantList{detail::formatArg(args)...});
}

// A byte count in the file style: decimal units (1 KB = 1000 bytes), "Zero KB" for zero, in the
// words and with the decimal mark of the interface language ("Null KB", "1,5 Mo").
// With bytesAllowed false, the units are restricted to KB…TB.
QString formatByteCount(qint64 bytes, bool bytesAllowed = true);

} // namespace sz
