#pragma once

#include "strings/AppLanguage.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <type_traits>
#include <vector>

namespace sz {

// One conversion (placeholder) of a printf-style format.
struct FormatSpec {
    int position = 0; // the 1-based argument it consumes
    QChar type;       // '@' text/object, 'd' integer, 'f' floating point, 'c' character
    QString text;     // the conversion as written, e.g. "%1$@" or "%.1f"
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
// decimalMark replaces the "." of floating-point conversions.
QString formatText(const QString& format, const QVariantList& args, QChar decimalMark = u'.');

// formatText for a text shown to the user: floating-point conversions take the decimal mark of
// the interface language ("%.1f GB" of 1.25 reads "1,2 GB" in German).
QString formatShownText(const QString& format, const QVariantList& args);

namespace detail {
inline QVariant formatArg(const QString& v) { return v; }
inline QVariant formatArg(const char* v) { return QString::fromUtf8(v); }
inline QVariant formatArg(bool v) { return qlonglong(v); }
template <typename T>
requires std::is_integral_v<T> QVariant formatArg(T v) { return qlonglong(v); }
template <typename T>
requires std::is_floating_point_v<T> QVariant formatArg(T v) { return double(v); }
} // namespace detail

// formatText with the arguments given directly: sz::format(text, count, name).
template <typename... Args>
QString format(const QString& fmt, const Args&... args)
{
    return formatText(fmt, QVariantList{detail::formatArg(args)...});
}

// The same for a text shown to the user.
template <typename... Args>
QString formatShown(const QString& fmt, const Args&... args)
{
    return formatShownText(fmt, QVariantList{detail::formatArg(args)...});
}

// The locale of an interface language, and its decimal mark.
QLocale interfaceLocale(AppLanguage language);
QChar decimalMark(AppLanguage language);

// The date styles the screens use. Short is the locale's numeric date ("18.12.26", "12/18/26");
// medium has the abbreviated month where the language writes one ("Dec 18, 2026", "18.12.2026",
// "2026/12/18"). The short time is the locale's hours and minutes.
enum class DateStyle { None, Short, Medium };
enum class TimeStyle { None, Short };

// The pattern of the medium date of a language.
QString mediumDatePattern(AppLanguage language);

// A date as shown: in local time, in the language's words and order (the current interface
// language unless one is given). Every date on screen goes through here, never through the
// process locale, which need not be the language the user chose.
QString formatDate(const QDateTime& when, DateStyle date, TimeStyle time, AppLanguage language);
QString formatDate(const QDateTime& when, DateStyle date, TimeStyle time = TimeStyle::None);

// A number with a fixed count of decimals and the language's decimal mark, no grouping.
QString formatDecimal(double value, int decimals, AppLanguage language);
QString formatDecimal(double value, int decimals);

// How every count chooses its text. A table holds two forms of a counted phrase: the singular
// twin for a count of exactly one and the other text for every other count, 0 included. Languages
// whose plural has more forms (Russian, Polish) write that other text so that it reads for 2-4
// and for 5 and more alike: the noun before a colon and the number after it ("Objektów: %d").
bool takesSingular(qint64 count);

// The key of a count's text: `singularKey` for one, `otherKey` for every other count.
QString countKey(qint64 count, const QString& singularKey, const QString& otherKey);
// The same for a key whose singular twin is the key with "_singular" appended.
QString countKey(const QString& key, qint64 count);
inline QString countKey(const char* key, qint64 count) { return countKey(QString::fromUtf8(key), count); }

// A count's text formatted with `args` (which hold the count wherever the text shows it).
template <typename... Args>
QString countText(const QString& key, qint64 count, const Args&... args);

// A duration of whole seconds in the interface language's units ("21s", "21秒", "1 мин 5 с"): the
// tables' seconds and minutes-and-seconds texts. Negative and non-finite durations read as 0.
QString formatShownDuration(double seconds);

// "%d items" and "%d items • %@" of the string tables, with their singular forms for one.
QString itemsCountText(qint64 count);
QString itemsCountSizeText(qint64 count, const QString& sizeText);

// What a scan says in place of a verdict when it could not read a place: "Could not read %@"
// with the first of `places` ("<path>: <reason>"), and how many more there are; empty when it
// read everything.
QString unreadPlacesText(const QStringList& places);

// A byte count in the file style: decimal units (1 KB = 1000 bytes), "Zero KB" for zero, in the
// words and with the decimal mark of the interface language ("Null KB", "1,5 Mo").
// A count under 1 KB is written in bytes ("14 bytes") whatever bytesAllowed says: the flag named
// the KB…TB range of the screens, which a few bytes rounded up to "1 KB" misstated.
QString formatByteCount(qint64 bytes, bool bytesAllowed = true);
// The same in megabytes and gigabytes only, for the screens whose sizes are of that order (the
// shredder's, a thinned application's savings): 800 KB reads "0.8 MB", a few kilobytes "0 MB"
// (a size shown to one decimal of a megabyte), 1,532,000,000 bytes "1.53 GB" and a terabyte and
// more stay in gigabytes ("2500 GB"); zero reads "Zero KB" as everywhere.
QString formatMegabytesAndGigabytes(qint64 bytes);

// A figure already counted in a unit, with a fixed count of decimals, written as every byte count
// is: the decimal mark and the unit's word of the interface language ("0,5 ГБ", "270,55 GB",
// "50 Mo"). For the figures whose unit and decimals a screen fixes (a total in gigabytes, a
// chosen size in megabytes); a count of bytes goes through formatByteCount.
enum class ByteUnit { kilobytes, megabytes, gigabytes, terabytes };
QString formatInByteUnit(double value, ByteUnit unit, int decimals);
// The unit's word in the interface language ("MB", "МБ", "Mo").
QString byteUnitName(ByteUnit unit);

QString localizedText(const QString& key); // the lookup, for the template below

template <typename... Args>
QString countText(const QString& key, qint64 count, const Args&... args)
{
    return formatShown(localizedText(countKey(key, count)), args...);
}

template <typename... Args>
QString countText(const char* key, qint64 count, const Args&... args)
{
    return countText(QString::fromUtf8(key), count, args...);
}

} // namespace sz
