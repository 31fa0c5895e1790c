/*
 * Turns the panel's typed text into stored settings and reads them back, keeping no copy: getters
 * ask Defaults on each call, so a change made elsewhere shows at once. The submit methods parse
 * the text, compare it with the current value and pass it to the setters. No setter emits
 * changed() itself; the constructor's link to Defaults::changed does that.
 */
#include "tools/trash/TrashDownloadsSettings.h"
#include "platform/SettingsKeys.h"

#include "platform/Defaults.h"
#include "tools/trash/TrashDownloadsEngine.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace sz::trash {

namespace {
QString key(const char* k) { return QString::fromLatin1(k); }
} // namespace

std::optional<int> parseAgeText(const QString& text)
{
    // At most four digits, so toInt() can't overflow; a sign, a separator or an empty text fails
    // the match. "007" gives 7.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,4}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    return t.toInt();
}

std::optional<double> parseLimitText(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    // The user's locale goes first and the C locale only when that fails. A number the locale does
    // read is final: where "." groups digits, "1.500" is 1500 and is refused below, not retried as
    // 1.5.
    double v = QLocale().toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    // The range is checked before rounding, so 0.06 is refused although it would round to 0.1.
    if (!ok || !std::isfinite(v) || v < 0.1 || v > 999)
        return std::nullopt;
    return std::round(v * 10) / 10; // one decimal, as the field shows it
}

QString limitText(double gigabytes)
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(gigabytes, 'f', 1);
}

TrashDownloadsSettings::TrashDownloadsSettings(Defaults& defaults, std::function<void()> refreshMonitors, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_refresh(std::move(refreshMonitors))
{
    static const QStringList keys = {key(sz::prefs::trashDownloadsMinimumTrashAgeDays.name),
        key(sz::prefs::trashDownloadsMinimumDownloadsAgeDays.name), key(sz::prefs::trashMonitorEnabled.name),
        key(sz::prefs::trashMonitorLimitGB.name), key(sz::prefs::showFinalReport_trash.name), key(sz::prefs::keepInBackground.name)};
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& k) {
        if (keys.contains(k))
            emit changed();
    });
}

int TrashDownloadsSettings::age(const char* k) const
{
    const auto v = m_defaults.getInt(key(k));
    if (!v)
        return 7;
    // Clamped while still 64-bit, so a huge stored number can't wrap in the cast: -3 reads as 0,
    // 20000 as 9999.
    return int(std::clamp<qint64>(*v, 0, 9999));
}

int TrashDownloadsSettings::minimumTrashAgeDays() const { return age(sz::prefs::trashDownloadsMinimumTrashAgeDays.name); }
int TrashDownloadsSettings::minimumDownloadsAgeDays() const { return age(sz::prefs::trashDownloadsMinimumDownloadsAgeDays.name); }

void TrashDownloadsSettings::setMinimumTrashAgeDays(int days)
{
    m_defaults.setInt(key(sz::prefs::trashDownloadsMinimumTrashAgeDays.name), std::max(days, 0));
}

void TrashDownloadsSettings::setMinimumDownloadsAgeDays(int days)
{
    m_defaults.setInt(key(sz::prefs::trashDownloadsMinimumDownloadsAgeDays.name), std::max(days, 0));
}

bool TrashDownloadsSettings::trashMonitorEnabled() const { return m_defaults.boolOr(key(sz::prefs::trashMonitorEnabled.name), false); }

void TrashDownloadsSettings::setTrashMonitorEnabled(bool on)
{
    // Stored before the refresh, so the callback runs with the new value in place.
    m_defaults.setBool(key(sz::prefs::trashMonitorEnabled.name), on);
    if (m_refresh)
        m_refresh();
}

double TrashDownloadsSettings::trashMonitorLimitGB() const { return m_defaults.doubleOr(key(sz::prefs::trashMonitorLimitGB.name), 5.0); }

void TrashDownloadsSettings::setTrashMonitorLimitGB(double gigabytes)
{
    m_defaults.setDouble(key(sz::prefs::trashMonitorLimitGB.name), std::max(gigabytes, 0.1));
    if (trashMonitorEnabled() && m_refresh)
        m_refresh();
}

bool TrashDownloadsSettings::finalReport() const { return m_defaults.boolOr(key(sz::prefs::showFinalReport_trash.name), true); }
void TrashDownloadsSettings::setFinalReport(bool on) { m_defaults.setBool(key(sz::prefs::showFinalReport_trash.name), on); }
bool TrashDownloadsSettings::keepInBackground() const { return m_defaults.boolOr(key(sz::prefs::keepInBackground.name), true); }

bool TrashDownloadsSettings::submitTrashAge(const QString& text)
{
    const auto v = parseAgeText(text);
    // An unchanged age is accepted without a write: "7" while nothing is stored returns true and
    // leaves the key unset.
    if (v && *v != minimumTrashAgeDays())
        setMinimumTrashAgeDays(*v);
    return v.has_value();
}

bool TrashDownloadsSettings::submitDownloadsAge(const QString& text)
{
    const auto v = parseAgeText(text);
    if (v && *v != minimumDownloadsAgeDays())
        setMinimumDownloadsAgeDays(*v);
    return v.has_value();
}

bool TrashDownloadsSettings::submitLimit(const QString& text)
{
    const auto v = parseLimitText(text);
    // Compared with the unrounded stored value: with 5.04 stored, submitting the displayed 5.0
    // writes 5.0.
    if (v && *v != trashMonitorLimitGB())
        setTrashMonitorLimitGB(*v);
    return v.has_value();
}

} // namespace sz::trash
