#include "tools/shredder/ShredderText.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sz::shredder {
namespace text {

QString byteText(qint64 bytes)
{
    // The screen's sizes are megabytes and gigabytes: the list, the destroy button and the
    // report card of the screen read alike.
    return formatMegabytesAndGigabytes(bytes);
}

QString levelName(int passes)
{
    if (passes == 1)
        return localized("shredder_level_fast");
    if (passes == 3)
        return localized("shredder_level_dod");
    return localized("shredder_level_gutmann");
}

QString estimatedTimeText(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0)
        return localized("calculating_size");
    const double rounded = std::round(seconds); // halves away from zero
    if (rounded > double(std::numeric_limits<qint64>::max() / 2))
        return localized("calculating_size");
    const qint64 n = qint64(rounded);
    if (n <= 59)
        return format(localized("seconds_format"), n);
    return format(localized("minutes_seconds_format"), n / 60, n % 60);
}

QString percentText(double progress)
{
    const double p = progress * 100;
    const qint64 whole = std::isfinite(p) && std::fabs(p) < 1e15 ? qint64(p) : 0;
    return QString::number(whole) + QLatin1Char('%');
}

double ringFraction(double progress)
{
    if (!std::isfinite(progress))
        return 0;
    return std::clamp(progress, 0.0, 1.0);
}

QString reportSummary(int itemCount, qint64 bytesDestroyed)
{
    return countText("shredder_report_summary_format", itemCount, itemCount, byteText(bytesDestroyed));
}

QString reportFailureHeadline(int failures) { return countText("shredder_report_failed_verification_format", failures, failures); }

QString reportHardLinksLine(int count)
{
    if (count < 1)
        return {};
    return count == 1 ? localized("shredder_report_hard_links_singular") : format(localized("shredder_report_hard_links_plural"), count);
}

QStringList listedFailures(const QStringList& failures) { return failures.mid(0, 5); }

} // namespace text

QString ShredderText::destroyLabel(qint64 totalBytes) const
{
    return format(localized("shredder_destroy_format"), text::byteText(totalBytes));
}

QString ShredderText::passLine(int selectedPasses, int currentPass) const
{
    return format(localized("shredder_progress_pass_format"), text::levelName(selectedPasses), currentPass);
}

QString ShredderText::queueLine(int processed, int total) const
{
    return countText("shredder_progress_queue_format", total, processed, total);
}

QString ShredderText::estimateLine(double seconds) const
{
    return format(localized("shredder_progress_estimate_format"), text::estimatedTimeText(seconds));
}

} // namespace sz::shredder
