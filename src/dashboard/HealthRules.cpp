/*
 * Reduces a score, the time of the last measurement and two strings to the map a QML card reads.
 * view() takes one reading of the clock and hands it to the freshness tests and the relative text,
 * so they agree on the age. Whether the measurement is fresh decides the title, word, state colour
 * and score; the clock text needs only a valid time.
 */
#include "dashboard/HealthRules.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "monitor/ModelCatalogue.h"
#include "platform/Clock.h"
#include "ui/Theme.h"

#include <QLocale>

namespace sz::dashboard {

namespace {
qint64 ageSeconds(const QDateTime& date, const QDateTime& now) { return date.secsTo(now); }
} // namespace

bool isHealthMeasured(const std::optional<QDateTime>& last, const QDateTime& now)
{
    // A time ahead of `now` has a negative age and counts as measured, but not as aging.
    return last && last->isValid() && ageSeconds(*last, now) < kHealthFreshSeconds;
}

bool isHealthAging(const std::optional<QDateTime>& last, const QDateTime& now)
{
    if (!last || !last->isValid())
        return false;
    const qint64 age = ageSeconds(*last, now);
    // Aging is a part of measured: at 90000 s both hold, at 259200 s neither does.
    return age >= kHealthAgingSeconds && age < kHealthFreshSeconds;
}

QString healthStateWord(bool measured, const QString& state)
{
    // Freshness comes before the state: an old "excellent" still reads "unknown".
    if (!measured)
        return QStringLiteral("unknown");
    if (state == QLatin1String("excellent"))
        return QStringLiteral("clean");
    if (state == QLatin1String("needsAttention") || state == QLatin1String("needsCleaning"))
        return QStringLiteral("dirty");
    return QStringLiteral("unknown");
}

QString healthTitleKey(const QString& state)
{
    if (state == QLatin1String("excellent"))
        return QStringLiteral("dashboard_health_excellent");
    if (state == QLatin1String("needsAttention"))
        return QStringLiteral("dashboard_health_needs_attention");
    if (state == QLatin1String("needsCleaning"))
        return QStringLiteral("dashboard_health_needs_cleaning");
    return QStringLiteral("dashboard_health_unknown");
}

QColor healthStateColor(const QString& state)
{
    if (state == QLatin1String("excellent"))
        return QColor::fromRgbF(0.20f, 0.78f, 0.35f);
    if (state == QLatin1String("needsAttention") || state == QLatin1String("needsCleaning"))
        return ui::palette::warningOrange();
    // Any unmatched state ends in this grey, the colour view() gets for a card that is not
    // measured.
    return QColor::fromRgbF(0.56f, 0.56f, 0.58f);
}

QString pictureFamily(const QString& family)
{
    if (family == QLatin1String("imac") || family == QLatin1String("macmini"))
        return family;
    return QStringLiteral("macbook");
}

QString relativeLastScanText(const QDateTime& date, const QDateTime& now)
{
    const QString time = QLocale().toString(date.toLocalTime().time(), QStringLiteral("HH:mm"));
    const qint64 secs = date.secsTo(now);
    if (secs <= 0)
        return localized("relative_just_now");
    // 100000 s gives 1 day, 3 hours and 46 minutes; the tests below run from the largest unit
    // down, so the first that fits wins.
    const qint64 days = secs / 86400;
    const qint64 hours = (secs % 86400) / 3600;
    const qint64 minutes = (secs % 3600) / 60;
    if (days >= 2)
        return sz::format(localized("relative_days_ago_format"), days, time);
    // Here "yesterday" means 24 to 48 hours ago: a scan at 23:00 seen at 08:00 is 9 hours old and
    // takes the "today" text.
    if (days == 1)
        return sz::format(localized("relative_yesterday_at_format"), time);
    if (hours >= 1)
        return sz::format(localized("relative_today_at_format"), time);
    if (minutes >= 1)
        return sz::format(localized("relative_minutes_ago_format"), minutes);
    return localized("relative_just_now");
}

QColor scoreColor(double value)
{
    const double p = value / 100.0;
    // The negated test catches NaN as well as zero and negative values.
    if (!(p > 0))
        return QColor::fromRgbF(1, 0, 0);
    if (p <= 0.5) {
        const double t = 2 * p;
        return QColor::fromRgbF(1, 0.584 * t, 0);
    }
    // Both ramps meet at (1, 0.584, 0) for 50. A value of 75 gives t = 0.5 and (0.56, 0.617,
    // 0.125); the cap holds anything above 100 at the last colour.
    const double t = std::min(1.0, 2 * (p - 0.5));
    return QColor::fromRgbF(1 - 0.88 * t, 0.584 + 0.066 * t, 0.25 * t);
}

HealthCard::HealthCard(QObject* parent) : QObject(parent) {}

QVariantMap HealthCard::view(int score, const QDateTime& lastActivity, const QString& state, const QString& family) const
{
    const QDateTime now = (m_clock ? *m_clock : Clock::system()).now();
    // An invalid date becomes an absent one, which leaves the card unmeasured with no clock text.
    const std::optional<QDateTime> last = lastActivity.isValid() ? std::optional(lastActivity) : std::nullopt;
    const bool measured = isHealthMeasured(last, now);
    const QString word = healthStateWord(measured, state);
    return {{QStringLiteral("measured"), measured}, {QStringLiteral("stateWord"), word}, {QStringLiteral("family"), pictureFamily(family)},
        {QStringLiteral("title"), measured ? localized(healthTitleKey(state)) : localized("dashboard_health_not_measured")},
        {QStringLiteral("stateColor"), healthStateColor(measured ? state : QString())},
        {QStringLiteral("clockText"), last ? relativeLastScanText(*last, now) : QString()},
        {QStringLiteral("aging"), isHealthAging(last, now)}, {QStringLiteral("score"), measured ? score : 0},
        {QStringLiteral("scoreColor"), scoreColor(score)}};
}

QString HealthCard::familyOf(const QString& modelIdentifier) const
{
    return monitor::ModelCatalogue::shared().deviceFamily(modelIdentifier);
}

} // namespace sz::dashboard
