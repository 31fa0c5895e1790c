/*
 * Turns printf-style formats, numbers, byte counts, dates, durations and counted phrases into
 * text. formatSpecs and formatText walk a format with the same parser, parseAt, and number
 * conversions without a position in the same way, so the positions one reports are the arguments
 * the other consumes. formatOne converts a single argument and takes the decimal mark from its
 * caller: a plain point by default, the mark of the interface language for shown text. The byte,
 * date and count functions pick a key, unit or pattern first and then format through these helpers
 * or QLocale. No text or language is cached here, so a string built before a language change must
 * be built again.
 */
#include "core/TextFormat.h"

#include "core/Localized.h"
#include "strings/AppLanguage.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

namespace sz {

namespace {

// One parsed conversion, with what formatting needs beyond FormatSpec.
struct Parsed {
    qsizetype begin = 0;
    qsizetype end = 0; // one past the conversion character
    // Set only for the "N$" form. It stays 0 otherwise, and the callers then number the conversion
    // from their own running counter.
    int position = 0;
    bool positional = false;
    QString flags;
    // -1 means that no width was written.
    int width = -1;
    // -1 means that no precision was written, which differs from 0: "%f" falls back to 6 decimals,
    // while "%.0f" and "%.f" ask for none.
    int precision = -1;
    QChar conversion;
};

// Length modifiers are skipped and not stored, because integers are handled as 64 bits whatever
// the format says. None of these letters is also a conversion character, so skipping them cannot
// swallow one.
bool isLengthChar(QChar c) { return c == u'h' || c == u'l' || c == u'q' || c == u'L' || c == u'z' || c == u'j' || c == u't'; }

bool isConversion(QChar c)
{
    static const QString kConversions = QStringLiteral("@diuoxXfFeEgGaAcCsSp");
    return kConversions.contains(c);
}

// Folds conversions into the four kinds of FormatSpec, so that "%d" and "%x", or "%s" and "%@",
// count as the same type when two formats are compared. The default covers "@", "s", "S" and "p".
QChar normalisedType(QChar conversion)
{
    switch (conversion.unicode()) {
    case u'd':
    case u'i':
    case u'u':
    case u'o':
    case u'x':
    case u'X': return u'd';
    case u'f':
    case u'F':
    case u'e':
    case u'E':
    case u'g':
    case u'G':
    case u'a':
    case u'A': return u'f';
    case u'c':
    case u'C': return u'c';
    default: return u'@';
    }
}

// Parses the conversion starting at format[i] == '%'. Returns false for "%%" or text that is
// not a complete conversion; `end` then says where plain text resumes.
bool parseAt(const QString& f, qsizetype i, Parsed& p)
{
    const qsizetype n = f.size();
    qsizetype j = i + 1;
    // Clears whatever an earlier conversion left, so callers may reuse one Parsed.
    p = Parsed{};
    p.begin = i;
    if (j < n && f[j] == u'%') {
        p.end = j + 1;
        return false;
    }
    // Positional "N$".
    qsizetype k = j;
    // Reads digits ahead with k and leaves j in place, since they are a position only if "$"
    // follows. In "%12$d" they give position 12; in "%12d" nothing is taken and the same digits
    // are read again below as the width.
    int num = 0;
    while (k < n && f[k].isDigit() && k - j < 3) {
        num = num * 10 + f[k].digitValue();
        ++k;
    }
    // A leading 0 is refused because it is the zero-padding flag, and position 0 because positions
    // count from 1.
    if (k > j && k < n && f[k] == u'$' && num > 0 && f[j] != u'0') {
        p.positional = true;
        p.position = num;
        j = k + 1;
    }
    while (j < n && QStringLiteral("-+ #0'").contains(f[j]))
        p.flags.append(f[j++]);
    // The bound keeps w from overflowing on a long run of digits: reading stops once w reaches
    // 10000, so it has five digits at most. A digit left over is no conversion character, and the
    // whole text then counts as plain.
    if (j < n && f[j].isDigit()) {
        int w = 0;
        while (j < n && f[j].isDigit() && w < 10000)
            w = w * 10 + f[j++].digitValue();
        p.width = w;
    }
    // A point with no digits after it gives precision 0, as in printf.
    if (j < n && f[j] == u'.') {
        ++j;
        int pr = 0;
        while (j < n && f[j].isDigit() && pr < 10000)
            pr = pr * 10 + f[j++].digitValue();
        p.precision = pr;
    }
    while (j < n && isLengthChar(f[j]))
        ++j;
    // Only the "%" itself is given up as plain text. Scanning resumes right after it, so a
    // complete conversion later in the same stretch is still found: in "%-%d" the first "%" is
    // text and "%d" is a conversion.
    if (j >= n || !isConversion(f[j])) {
        p.end = i + 1;
        return false;
    }
    p.conversion = f[j];
    p.end = j + 1;
    return true;
}

// Fills the body up to the width and never cuts it. `numeric` says whether the "0" flag may apply;
// callers pass false for words, for nan and inf, and for integers with a precision, which are
// filled with spaces.
QString pad(QString body, const Parsed& p, bool numeric)
{
    if (p.width < 0 || body.size() >= p.width)
        return body;
    const qsizetype fill = p.width - body.size();
    // Tested before "0", so "-" wins when both flags are given.
    if (p.flags.contains(u'-'))
        return body + QString(fill, u' ');
    if (numeric && p.flags.contains(u'0')) {
        // Zeros go between the sign and the digits: "%05d" of -42 has the body "-42" and a fill of
        // 2, which gives "-0042" and not "00-42".
        qsizetype signLen = (!body.isEmpty() && (body[0] == u'-' || body[0] == u'+' || body[0] == u' ')) ? 1 : 0;
        return body.left(signLen) + QString(fill, u'0') + body.mid(signLen);
    }
    return QString(fill, u' ') + body;
}

// Expects digits without a sign. "+" is tested before the space flag and so wins over it.
QString withSign(QString digits, bool negative, const Parsed& p)
{
    if (negative)
        return QLatin1Char('-') + digits;
    if (p.flags.contains(u'+'))
        return QLatin1Char('+') + digits;
    if (p.flags.contains(u' '))
        return QLatin1Char(' ') + digits;
    return digits;
}

// The types read directly as numbers, bool included. Other types go through their text in
// asInteger and asDouble, so a string "12" still fits "%d".
bool isNumberType(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

bool isFloatType(const QVariant& v) { return v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float; }

// The text of an argument where a format wants text, or where a number was wanted and the argument
// has none.
QString plainText(const QVariant& v)
{
    if (isFloatType(v)) {
        const double d = v.toDouble();
        // A whole floating-point value is written without a point or exponent: 3.0 reads "3". The
        // bound keeps the cast to qint64 exact and in range.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (v.metaType().id() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// An argument as an integer; false when it has no integer reading (e.g. a word).
bool asInteger(const QVariant& v, qint64& out)
{
    if (isFloatType(v)) {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return false;
        // Casting a double beyond the range of qint64 is undefined, so large values are clamped.
        // The limit sits a little below 2^63, about 9.223e18. Other values are cut toward zero:
        // 2.9 gives 2.
        if (d >= 9.2e18)
            out = std::numeric_limits<qint64>::max();
        else if (d <= -9.2e18)
            out = std::numeric_limits<qint64>::min();
        else
            out = qint64(d);
        return true;
    }
    if (isNumberType(v)) {
        out = v.toLongLong();
        return true;
    }
    bool ok = false;
    // The whole trimmed text must be an integer: " 12 " gives 12, while "1.5" and "abc" fail and
    // the caller then shows the text itself.
    out = plainText(v).trimmed().toLongLong(&ok);
    return ok;
}

bool asDouble(const QVariant& v, double& out)
{
    if (isNumberType(v)) {
        out = v.toDouble();
        return true;
    }
    bool ok = false;
    out = plainText(v).trimmed().toDouble(&ok);
    return ok;
}

// Formats one argument for one conversion. An argument with no reading of the wanted type is shown
// as its plain text, padded with spaces, so a mismatch between format and argument still yields
// readable output.
QString formatOne(const Parsed& p, const QVariant& arg, QChar decimalMark)
{
    const char16_t c = p.conversion.unicode();
    switch (c) {
    case u'd':
    case u'i':
    case u'u':
    case u'o':
    case u'x':
    case u'X': {
        qint64 n = 0;
        if (!asInteger(arg, n))
            return pad(plainText(arg), p, false);
        QString digits;
        bool negative = false;
        if (c == u'd' || c == u'i') {
            negative = n < 0;
            // The magnitude is negated as unsigned, because the smallest qint64 has no positive
            // twin: -9223372036854775808 comes out with all its digits.
            digits = QString::number(negative ? -(quint64(n)) : quint64(n));
        } else {
            const int base = c == u'o' ? 8 : (c == u'u' ? 10 : 16);
            // The unsigned conversions show the 64-bit pattern of a negative number: "%x" of -1
            // gives sixteen "f", whatever length modifier was written.
            digits = QString::number(quint64(n), base);
            if (c == u'X')
                digits = digits.toUpper();
        }
        // Precision is the least number of digits, filled with zeros before the sign is added:
        // "%.3d" of -7 gives "-007".
        if (p.precision >= 0 && digits.size() < p.precision)
            digits = QString(p.precision - digits.size(), u'0') + digits;
        // As in printf, a precision switches the "0" flag off.
        return pad(withSign(digits, negative, p), p, p.precision < 0);
    }
    case u'f':
    case u'F':
    case u'e':
    case u'E':
    case u'g':
    case u'G':
    case u'a':
    case u'A': {
        double d = 0;
        if (!asDouble(arg, d))
            return pad(plainText(arg), p, false);
        const int prec = p.precision >= 0 ? p.precision : 6;
        QString digits;
        // The sign is taken from the sign bit and the digits from the absolute value, so a small
        // negative that rounds to zero keeps its minus: "%.1f" of -0.04 gives "-0.0". A nan gets
        // no minus.
        const bool negative = std::signbit(d) && !std::isnan(d);
        const double m = std::fabs(d);
        if (std::isnan(d))
            digits = QStringLiteral("nan");
        else if (std::isinf(d))
            digits = QStringLiteral("inf");
        else {
            // to_chars rounds the exact binary value, as printf does ("%.1f" of 2.25 is "2.2"),
            // and never looks at the process locale.
            std::chars_format style = std::chars_format::fixed;
            if (c == u'e' || c == u'E' || c == u'a' || c == u'A')
                style = std::chars_format::scientific;
            else if (c == u'g' || c == u'G')
                style = std::chars_format::general;
            // Large enough for the longest fixed text: the greatest double has 309 digits before
            // the point, and the cap of 60 decimals below brings it to 370 characters. Raising the
            // cap means enlarging the buffer.
            char buf[400];
            const int usePrec = (style == std::chars_format::general && prec == 0) ? 1 : std::min(prec, 60);
            auto res = std::to_chars(buf, buf + sizeof buf, m, style, usePrec);
            digits = res.ec == std::errc() ? QString::fromLatin1(buf, res.ptr - buf) : QString::number(m, 'g', 17);
            if (c == u'E' || c == u'G' || c == u'A')
                digits = digits.toUpper();
            // Done after the conversion, when the digits hold a single point at most and no
            // grouping marks that could be confused with it.
            if (decimalMark != u'.')
                digits.replace(u'.', decimalMark);
        }
        if (std::isnan(d) || std::isinf(d)) {
            if (c == u'F' || c == u'E' || c == u'G' || c == u'A')
                digits = digits.toUpper();
            // Zero padding is off, so "%05f" of infinity gives "  inf" and not "00inf".
            return pad(withSign(digits, negative, p), p, false);
        }
        return pad(withSign(digits, negative, p), p, true);
    }
    case u'c':
    case u'C': {
        qint64 n = 0;
        // A number in the Unicode range is taken as a code point: 65 gives "A". Zero, negative and
        // larger numbers fall through to the first character of their text, as a string argument
        // does.
        if (isNumberType(arg) && asInteger(arg, n) && n > 0 && n <= 0x10FFFF) {
            const char32_t cp = char32_t(n);
            return pad(QString::fromUcs4(&cp, 1), p, false);
        }
        return pad(plainText(arg).left(1), p, false);
    }
    default: {
        QString s = plainText(arg);
        // Precision shortens "%s" only: "%.3s" of "abcdef" gives "abc", while "%@" ignores it.
        if (p.precision >= 0 && (c == u's' || c == u'S'))
            s.truncate(p.precision);
        return pad(s, p, false);
    }
    }
}

} // namespace

std::vector<FormatSpec> formatSpecs(const QString& format)
{
    std::vector<FormatSpec> out;
    int next = 1;
    for (qsizetype i = 0; i < format.size();) {
        if (format[i] != u'%') {
            ++i;
            continue;
        }
        Parsed p;
        if (!parseAt(format, i, p)) {
            i = p.end;
            continue;
        }
        FormatSpec s;
        s.positional = p.positional;
        // Only conversions without a position advance the counter, so in "%2$@ %d" the "%d" is
        // argument 1. formatText must count in the same way.
        s.position = p.positional ? p.position : next++;
        s.type = normalisedType(p.conversion);
        s.text = format.mid(p.begin, p.end - p.begin);
        out.push_back(s);
        i = p.end;
    }
    return out;
}

// Compares by position and not by order of appearance, so a translation may reorder its arguments:
// "%d of %@" agrees with "%2$@: %1$d", but not with "%@: %d".
bool sameArguments(const QString& a, const QString& b)
{
    auto signature = [](const QString& f) {
        std::map<int, QChar> byPosition;
        int count = 0;
        for (const FormatSpec& s : formatSpecs(f)) {
            ++count;
            auto [it, inserted] = byPosition.emplace(s.position, s.type);
            // One argument used with two different types is marked "?", which equals no normalised
            // type. Such a format matches only one with the same conflict.
            if (!inserted && it->second != s.type)
                byPosition[s.position] = u'?';
        }
        return std::pair(byPosition, count);
    };
    auto [ma, ca] = signature(a);
    auto [mb, cb] = signature(b);
    // The same positions with the same types; a text may use one argument twice only if the
    // other does too, so the total counts must agree as well.
    return ma == mb && ca == cb;
}

// Builds the result in one pass over the format. Inserted arguments go straight to the output and
// are not scanned again, so a "%" inside a file name or another argument stays as it is.
QString formatText(const QString& format, const QVariantList& args, QChar decimalMark)
{
    QString out;
    out.reserve(format.size() + 16);
    int next = 1;
    for (qsizetype i = 0; i < format.size();) {
        const qsizetype pct = format.indexOf(u'%', i);
        if (pct < 0) {
            out.append(QStringView(format).mid(i));
            break;
        }
        out.append(QStringView(format).mid(i, pct - i));
        Parsed p;
        if (!parseAt(format, pct, p)) {
            // parseAt returns false both for "%%" and for an incomplete conversion. The first
            // becomes a single "%"; for the second `end` is just past the "%", which is copied,
            // and the text after it is handled in the next round.
            if (p.end == pct + 2 && format[pct + 1] == u'%')
                out.append(u'%');
            else
                out.append(QStringView(format).mid(pct, p.end - pct));
            i = p.end;
            continue;
        }
        // The counter advances even when the argument turns out to be missing, so the conversions
        // after it keep their positions.
        const int position = p.positional ? p.position : next++;
        if (position >= 1 && position <= args.size())
            out.append(formatOne(p, args[position - 1], decimalMark));
        else
            out.append(QStringView(format).mid(p.begin, p.end - p.begin));
        i = p.end;
    }
    return out;
}

namespace {

// A count of the unit's decimal multiples (1 KB = 1000 bytes), rounded to the unit's decimals
// with the zeros after the decimal mark dropped, in the interface language's decimal mark.
QString unitDigits(double value, int decimals)
{
    QString digits = QString::number(value, 'f', decimals);
    // Zeros are dropped only behind a point, or "100" would shrink to "1". "1.50" becomes "1.5",
    // and "2.00" loses its point too and becomes "2". This has to come before the mark is
    // replaced, since it looks for ".".
    if (digits.contains(u'.')) {
        while (digits.endsWith(u'0'))
            digits.chop(1);
        if (digits.endsWith(u'.'))
            digits.chop(1);
    }
    return digits.replace(u'.', decimalMark(language::current()));
}

// Used to choose a unit by the value as it will be shown, not to produce the digits.
double roundedTo(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return std::round(v * f) / f;
}

} // namespace

QString formatByteCount(qint64 bytes, bool /*bytesAllowed*/)
{
    // The words and the decimal mark follow the interface language.
    if (bytes == 0)
        return localized("byte_count_zero");
    const bool negative = bytes < 0;
    // The magnitude is taken as a double, where even the smallest qint64 can be negated.
    const double m = negative ? -double(bytes) : double(bytes);
    QString body;
    // A count under 1 KB is always written in bytes: rounded up to "1 KB" it overstated a clean-up
    // that freed 14 bytes by seventy times.
    if (m < 1000) {
        // Negating the integer cannot overflow here, since the magnitude is under 1000.
        const qint64 n = negative ? -bytes : bytes;
        body = takesSingular(n) ? localized("byte_count_one_byte") : format(localized("byte_count_bytes_format"), n);
    } else {
        // The two tables run in parallel and share the index `unit`. The loop below stops at index
        // 3, so larger counts stay in terabytes.
        static const ByteUnit kUnits[] = {ByteUnit::kilobytes, ByteUnit::megabytes, ByteUnit::gigabytes, ByteUnit::terabytes};
        static const int kDecimals[] = {0, 1, 2, 2};
        int unit = 0;
        double value = m / 1000.0;
        // Round first, so 999,999 bytes reads "1 MB", not "1000 KB".
        while (unit < 3 && roundedTo(value, kDecimals[unit]) >= 1000.0) {
            // For 999,999 bytes the value is 999.999, which rounds to 1000 at no decimals, so it
            // moves on to 0.999999 MB. At one decimal that is "1.0", shown as "1 MB".
            // 1,532,000,000 bytes take two steps to 1.532 and read "1.53 GB".
            value /= 1000.0;
            ++unit;
        }
        body = unitDigits(value, kDecimals[unit]) + QLatin1Char(' ') + byteUnitName(kUnits[unit]);
    }
    return negative ? QLatin1Char('-') + body : body;
}

QString formatMegabytesAndGigabytes(qint64 bytes)
{
    if (bytes == 0)
        return localized("byte_count_zero");
    const bool negative = bytes < 0;
    const double m = negative ? -double(bytes) : double(bytes);
    double value = m / 1e6;
    ByteUnit unit = ByteUnit::megabytes;
    int decimals = 1;
    // Round first, so 999,960,000 bytes reads "1 GB", not "1000 MB".
    if (roundedTo(value, decimals) >= 1000.0) {
        // 999,960,000 bytes are 999.96 MB, which one decimal would show as 1000.0, so they become
        // 0.99996 GB and read "1 GB". 999,940,000 bytes round to 999.9 and stay in megabytes.
        value = m / 1e9;
        unit = ByteUnit::gigabytes;
        decimals = 2;
    }
    const QString body = unitDigits(value, decimals) + QLatin1Char(' ') + byteUnitName(unit);
    return negative ? QLatin1Char('-') + body : body;
}

QString byteUnitName(ByteUnit unit)
{
    switch (unit) {
    case ByteUnit::kilobytes: return localized("byte_unit_kb");
    case ByteUnit::megabytes: return localized("byte_unit_mb");
    case ByteUnit::gigabytes: return localized("byte_unit_gb");
    case ByteUnit::terabytes: return localized("byte_unit_tb");
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

// Unlike unitDigits this keeps trailing zeros, so a figure holds its number of decimals: 50 with
// two decimals reads "50.00" before the unit. A nan or infinite value is shown as zero.
QString formatInByteUnit(double value, ByteUnit unit, int decimals)
{
    if (!std::isfinite(value))
        value = 0;
    return formatDecimal(value, std::max(0, decimals)) + QLatin1Char(' ') + byteUnitName(unit);
}

QLocale interfaceLocale(AppLanguage language)
{
    // QLocale reads "zh_Hant" but not every form with a hyphen.
    return QLocale(language::code(language).replace(QLatin1Char('-'), QLatin1Char('_')));
}

QChar decimalMark(AppLanguage language)
{
    const QString mark = interfaceLocale(language).decimalPoint();
    // formatOne replaces the point with a single QChar, so a mark of any other length falls back
    // to ".".
    return mark.size() == 1 ? mark.front() : QChar(u'.');
}

// The patterns are in QLocale's date syntax. Words with letters in it stand in quotes: without
// them the "d" of "de" in the Portuguese pattern would be replaced by the day.
QString mediumDatePattern(AppLanguage language)
{
    // QLocale has short and long styles only; the medium one is the abbreviated month where the
    // language writes one and the full numeric date where it does not.
    switch (language) {
    case AppLanguage::English: return QStringLiteral("MMM d, yyyy");
    case AppLanguage::Portuguese: return QStringLiteral("d 'de' MMM 'de' yyyy");
    case AppLanguage::Spanish: return QStringLiteral("d MMM yyyy");
    case AppLanguage::German: return QStringLiteral("dd.MM.yyyy");
    case AppLanguage::Italian: return QStringLiteral("d MMM yyyy");
    case AppLanguage::French: return QStringLiteral("d MMM yyyy");
    case AppLanguage::Chinese: return QStringLiteral("yyyy年M月d日");
    case AppLanguage::ChineseTraditional: return QStringLiteral("yyyy年M月d日");
    case AppLanguage::Japanese: return QStringLiteral("yyyy/MM/dd");
    case AppLanguage::Korean: return QStringLiteral("yyyy. M. d.");
    case AppLanguage::Dutch: return QStringLiteral("d MMM yyyy");
    case AppLanguage::Polish: return QStringLiteral("d MMM yyyy");
    case AppLanguage::Russian: return QStringLiteral("d MMM yyyy 'г.'");
    case AppLanguage::Hindi: return QStringLiteral("d MMM yyyy");
    }
    return QStringLiteral("MMM d, yyyy");
}

// The locale's short time pattern. Taiwan's is "Bh:mm": "B", the flexible day period, is a letter
// QLocale does not know and writes as it stands ("B18:42"), so its morning and afternoon marker
// ("上午", "下午") stands in its place.
QString shortTimePattern(const QLocale& locale)
{
    const QString pattern = locale.timeFormat(QLocale::ShortFormat);
    QString out;
    bool quoted = false;
    for (const QChar c : pattern) {
        // A "B" inside quotes is literal text and must stay. A doubled quote flips the state twice
        // and so leaves it unchanged.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('B')) {
            // A run of several "B" yields one marker. With "AP" in the pattern QLocale also counts
            // "h" on the twelve-hour clock, so "Bh:mm" becomes "APh:mm" and 18:42 is written with
            // the afternoon marker and 6:42.
            if (!out.endsWith(QLatin1String("AP")))
                out += QLatin1String("AP");
            continue;
        }
        out += c;
    }
    return out;
}

QString formatDate(const QDateTime& when, DateStyle date, TimeStyle time, AppLanguage language)
{
    const QLocale locale = interfaceLocale(language);
    // Date and time are both taken from this one local value, so near midnight they belong to the
    // same day.
    const QDateTime local = when.toLocalTime();
    QString d;
    if (date == DateStyle::Short)
        d = locale.toString(local.date(), QLocale::ShortFormat);
    else if (date == DateStyle::Medium)
        d = locale.toString(local.date(), mediumDatePattern(language));
    const QString t = time == TimeStyle::Short ? locale.toString(local.time(), shortTimePattern(locale)) : QString();
    // With only one half present there is nothing to join, so no separator is added.
    if (d.isEmpty() || t.isEmpty())
        return d + t;
    // The joiner the languages put between a date and a time: a comma in the European ones.
    switch (language) {
    case AppLanguage::French:
    case AppLanguage::Chinese:
    case AppLanguage::ChineseTraditional:
    case AppLanguage::Japanese:
    case AppLanguage::Korean:
    case AppLanguage::Dutch: return d + QLatin1Char(' ') + t;
    default: return d + QStringLiteral(", ") + t;
    }
}

QString formatDate(const QDateTime& when, DateStyle date, TimeStyle time) { return formatDate(when, date, time, language::current()); }

// Goes through formatText and therefore rounds as "%.Nf" does: 2.25 with one decimal gives "2.2",
// or "2,2" in German. `decimals` must not be negative, because "%.-1f" does not parse and would
// appear as text.
QString formatDecimal(double value, int decimals, AppLanguage language)
{
    return formatText(QStringLiteral("%.") + QString::number(decimals) + QLatin1Char('f'), {value}, decimalMark(language));
}

QString formatDecimal(double value, int decimals) { return formatDecimal(value, decimals, language::current()); }

QString formatShownDuration(double seconds)
{
    // Rounding comes before the choice of text, so 59.6 seconds become 60 and read as 1 minute 0
    // seconds, never as 60 seconds. Hours are not split off: 3700 seconds give 61 minutes and 40
    // seconds.
    const qint64 whole = std::isfinite(seconds) && seconds > 0 ? qint64(std::llround(seconds)) : 0;
    if (whole < 60)
        return formatShown(localized("seconds_format"), whole);
    return formatShown(localized("minutes_seconds_format"), whole / 60, whole % 60);
}

// The single place that decides between the two forms. -1 is not singular, which is why
// formatByteCount passes the magnitude.
bool takesSingular(qint64 count) { return count == 1; }

QString countKey(qint64 count, const QString& singularKey, const QString& otherKey)
{
    return takesSingular(count) ? singularKey : otherKey;
}

QString countKey(const QString& key, qint64 count) { return takesSingular(count) ? key + QStringLiteral("_singular") : key; }

QString localizedText(const QString& key) { return localized(key); }

// The first count chooses the key and the second fills the placeholder.
QString itemsCountText(qint64 count) { return countText(QStringLiteral("items_count_format"), count, count); }

QString itemsCountSizeText(qint64 count, const QString& sizeText)
{
    return countText(QStringLiteral("items_count_size_format"), count, count, sizeText);
}

QString unreadPlacesText(const QStringList& places)
{
    if (places.isEmpty())
        return {};
    if (places.size() == 1)
        return format(localized("scan_unread_place_format"), places.first());
    // The count is of the places besides the first, so it also picks the singular form: two places
    // give 1 more, three give 2 more.
    const qint64 more = places.size() - 1;
    return countText(QStringLiteral("scan_unread_places_format"), more, places.first(), more);
}

QString formatShownText(const QString& format, const QVariantList& args)
{
    return formatText(format, args, decimalMark(language::current()));
}

} // namespace sz
