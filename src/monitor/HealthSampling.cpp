#include "monitor/HealthSampling.h"
#include "platform/SettingsKeys.h"

#include "monitor/MonitorRules.h"
#include "platform/Defaults.h"
#include "platform/FolderSize.h"
#include "platform/Locations.h"

#include <QDir>
#include <QFileInfo>

namespace sz::monitor {

bool HealthSampling::allowed(const Defaults& d)
{
    return sz::prefs::read(d, sz::prefs::enableMenuMonitor) && isOnUnlessOff(d, sz::prefs::keepInBackground.name)
        && isOnUnlessOff(d, sz::prefs::autoHealthMonitoringEnabled.name) && isMonitorSettingEnabled(d, sz::prefs::showMonitorCPU.name)
        && isMonitorSettingEnabled(d, sz::prefs::showMonitorRAM.name) && isMonitorSettingEnabled(d, sz::prefs::showMonitorSSD.name)
        && isMonitorSettingEnabled(d, sz::prefs::showTool_monitor.name);
}

bool HealthSampling::shouldStart(const Defaults& d, double cpu, const QDateTime& now, std::optional<QDateTime> lastSample)
{
    if (!allowed(d) || cpu >= kIdleCPU) {
        m_idleSince.reset();
        return false;
    }
    if (!m_idleSince)
        m_idleSince = now;
    if (lastSample && lastSample->secsTo(now) < kMinSampleAge)
        return false;
    if (m_lastAttempt && m_lastAttempt->secsTo(now) < kMinAttemptGap)
        return false;
    if (m_idleSince->secsTo(now) < kIdleSeconds)
        return false;
    if (m_running)
        return false;
    m_lastAttempt = now;
    m_running = true;
    return true;
}

QStringList HealthSampling::folders(const Locations& l)
{
    QStringList out;
    out.append(l.cacheHome());
    for (const QString& pattern : l.userLogFolderPatterns()) {
        // One "*" component stands for each application's folder.
        const qsizetype star = pattern.indexOf(QLatin1Char('*'));
        if (star < 0) {
            out.append(pattern);
            continue;
        }
        const QString parent = pattern.left(star);
        const QString rest = pattern.mid(star + 1);
        for (const QString& app : QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            out.append(parent + app + rest);
    }
    out.append(l.trashDir());
    out.append(l.downloadsDir());
    // The six application caches where those applications keep them here (one has no
    // counterpart and is left out).
    out.append(l.cacheHome() + QStringLiteral("/google-chrome"));
    out.append(l.cacheHome() + QStringLiteral("/mozilla/firefox"));
    out.append(l.cacheHome() + QStringLiteral("/spotify"));
    out.append(l.configHome() + QStringLiteral("/Slack/Cache"));
    out.append(l.configHome() + QStringLiteral("/discord/Cache"));
    // A base folder that is not used (a ~/.cache that links to the home) holds the user's own
    // files, not anything a clean-up would take.
    out.removeIf([&](const QString& f) { return l.insideClosedBaseFolder(f); });
    return out;
}

qint64 HealthSampling::measureCleanableBytes(const QStringList& folders, std::chrono::steady_clock::time_point deadline, int maxItems)
{
    qint64 total = 0;
    int items = 0;
    QStringList measured;
    auto expired = [&] { return std::chrono::steady_clock::now() >= deadline || items >= maxItems; };
    // The one folder measure, with the sample's own limits: hidden entries are passed over with
    // what they hold, and every entry met spends one of the budget.
    foldersize::Rule rule;
    rule.filter = [&](const foldersize::Entry& e) {
        if (e.depth > 0 && e.name.front() == '.')
            return foldersize::Take::prune;
        if (items >= maxItems)
            return foldersize::Take::stop;
        ++items;
        return foldersize::Take::count;
    };
    for (const QString& folder : folders) {
        if (expired())
            break;
        const QString path = QDir::cleanPath(folder);
        bool inside = false;
        for (const QString& m : measured)
            if (path == m || path.startsWith(m + QLatin1Char('/')))
                inside = true;
        if (inside)
            continue;
        const QFileInfo info(path);
        if (!info.exists() || info.isSymLink())
            continue;
        measured.append(path);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        rule.deadline = QDateTime::currentDateTimeUtc().addMSecs(left.count());
        total += foldersize::measure(path, rule).bytes;
    }
    return total;
}

QString HealthSampling::noticeKey(const Defaults& d, qint64 bytes, int score, const QDateTime& now)
{
    if (!isOnUnlessOff(d, sz::prefs::autoHealthNotificationsEnabled.name))
        return {};
    if (bytes < kMuchClutter && score > kLowScore)
        return {};
    if (const auto last = sz::prefs::read(d, sz::prefs::lastAutoHealthNotificationDate); last && last->secsTo(now) < kNoticeGap)
        return {};
    return bytes >= kMuchClutter ? QStringLiteral("menu_health_notification_space") : QStringLiteral("menu_health_notification_attention");
}

} // namespace sz::monitor
