/*
 * Turns stored counters and raw text into what the achievements, ranking and cleanup history show.
 * readMetricInputs takes a snapshot of the settings and earnedAchievements judges that snapshot
 * alone, while progress reads the settings itself and repeats the numeric goals, so a changed goal
 * has to change in both. The other functions mostly parse or format one value and keep no results
 * between calls; FlagTapCounter is the exception, as it remembers its taps. Unusable input gives a
 * default or nothing instead of an error.
 */
#include "achievements/AchievementRules.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "core/MetricsManager.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"
#include "strings/AppLanguage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace sz::achievements {

namespace {
qint64 intAt(const Defaults& d, const char* key) { return d.intOr(QString::fromLatin1(key), 0); }
bool flagAt(const Defaults& d, const char* key) { return d.boolOr(QString::fromLatin1(key), false); }

// The freed total in bytes, to the nearest byte: the counter keeps gibibytes, while every figure
// of the program (the sidebar's badge, the metrics card, a goal of 25 GB) is in gigabytes of a
// thousand million bytes, so a goal is compared and told in those.
qint64 freedBytes(double counter)
{
    if (!std::isfinite(counter) || counter <= 0)
        return 0;
    // Half a byte, written in gibibytes, is added so that the result lands on the nearest byte. If
    // the conversion gives no value, the largest qint64 stands in and the size goals all read as
    // reached.
    return freedBytesFromGigabytes(counter + 0.5 / 1073741824.0).value_or(std::numeric_limits<qint64>::max());
}

// The goal is decimal and the counter binary: 25 GB is 25,000,000,000 bytes, which a counter of
// about 23.29 already reaches.
bool freedAtLeast(double counter, double gigabytes) { return double(freedBytes(counter)) >= gigabytes * 1e9; }
} // namespace

// A key that was never set reads as 0 or false. The two accepted counts are passed through from
// the caller unchanged.
MetricInputs readMetricInputs(const Defaults& d, qint64 acceptedContributions, qint64 acceptedSuggestions)
{
    MetricInputs in;
    in.totalAppsRemoved = intAt(d, sz::prefs::metrics_totalAppsRemoved.name);
    in.totalGBCleaned = sz::prefs::read(d, sz::prefs::metrics_totalGBCleaned);
    in.totalFilesDeleted = intAt(d, sz::prefs::metrics_totalFilesDeleted.name);
    in.optimizationsCount = intAt(d, sz::prefs::metrics_optimizationsCount.name);
    in.lipoCount = intAt(d, sz::prefs::metrics_lipoOptimizedAppsCount.name);
    in.duplicatesCount = intAt(d, sz::prefs::metrics_duplicateFilesDeletedCount.name);
    in.destroyedFilesCount = intAt(d, sz::prefs::metrics_destroyedFilesCount.name);
    in.trashCleanedCount = intAt(d, sz::prefs::metrics_trashCleanedCount.name);
    in.monitorAlertReceived = flagAt(d, sz::prefs::systemMonitor_alert_received.name);
    // Only the presence of saved results counts: one byte is enough, and the content is not
    // parsed.
    in.hasSSDBenchmarkResults = sz::prefs::read(d, sz::prefs::UninstallerSSDBenchmarkResults).value_or(QByteArray()).size() >= 1;
    in.lastSyncedSSDBenchmarkScore = sz::prefs::read(d, sz::prefs::lastSyncedSSDBenchmarkScore);
    in.batteryOptimizerApplied = flagAt(d, sz::prefs::batteryOptimizer_applied.name);
    in.menuMonitorFlag = flagAt(d, sz::prefs::enableMenuMonitor.name) || flagAt(d, sz::prefs::menu_monitor_enabled.name)
        || flagAt(d, sz::prefs::menu_monitor_active.name);
    in.easterEggFound = flagAt(d, sz::prefs::easter_egg_found.name);
    in.acceptedContributions = acceptedContributions;
    in.acceptedSuggestions = acceptedSuggestions;
    return in;
}

// Returns whatever the inputs earn, unlocked before or not; telling the new ones apart is left to
// the caller. One counter can earn several: 300 GB freed gives first_flight, heavy_clean,
// century_zirezuv and titan_zirezuv.
std::vector<AchievementID> earnedAchievements(const MetricInputs& in)
{
    std::vector<AchievementID> out;
    auto add = [&out](bool earned, AchievementID id) {
        if (earned)
            out.push_back(id);
    };
    // In the check's own order; each counter earns what the catalogue says of it.
    add(in.totalGBCleaned > 0 || in.totalFilesDeleted > 0 || in.optimizationsCount > 0 || in.totalAppsRemoved > 0,
        AchievementID::first_flight);
    add(in.monitorAlertReceived, AchievementID::app_surgeon);
    add(freedAtLeast(in.totalGBCleaned, 25), AchievementID::heavy_clean);
    add(freedAtLeast(in.totalGBCleaned, 100), AchievementID::century_zirezuv);
    add(freedAtLeast(in.totalGBCleaned, 250), AchievementID::titan_zirezuv);
    add(freedAtLeast(in.totalGBCleaned, 1000), AchievementID::terabyte_legend);
    add(in.lipoCount >= 5, AchievementID::lipo_master);
    add(in.totalFilesDeleted > 0 || in.trashCleanedCount > 0, AchievementID::trash_zero);
    add(in.duplicatesCount >= 10, AchievementID::duplicate_hunter);
    add(in.hasSSDBenchmarkResults || in.lastSyncedSSDBenchmarkScore > 0, AchievementID::ssd_pilot);
    add(in.optimizationsCount > 0 || in.batteryOptimizerApplied, AchievementID::battery_master);
    add(in.menuMonitorFlag, AchievementID::menu_sentinel);
    add(in.acceptedContributions > 0 || in.acceptedSuggestions > 0, AchievementID::community_hero);
    add(in.easterEggFound, AchievementID::easter_egg);
    add(in.destroyedFilesCount >= 5, AchievementID::file_incinerator);
    return out;
}

namespace {

// True when `device` is mounted at "/" or holds (through its children) what is; `encrypted`
// becomes true when a "crypt" device lies on the way from it down to that mount.
bool chainToRoot(const QJsonObject& device, bool& encrypted)
{
    const bool isCrypt = device.value(QStringLiteral("type")).toString() == QLatin1String("crypt");
    const QJsonValue mount = device.value(QStringLiteral("mountpoint"));
    bool rootHere = mount.isString() && mount.toString() == QLatin1String("/");
    // lsblk 2.37 and later may list "mountpoints" instead.
    for (const QJsonValue m : device.value(QStringLiteral("mountpoints")).toArray())
        rootHere = rootHere || (m.isString() && m.toString() == QLatin1String("/"));
    if (rootHere) {
        encrypted = isCrypt;
        return true;
    }
    for (const QJsonValue child : device.value(QStringLiteral("children")).toArray()) {
        bool below = false;
        if (child.isObject() && chainToRoot(child.toObject(), below)) {
            // One crypt device on the path is enough. With a disk, a partition, a crypt device and
            // a volume mounted at "/", the volume reports false, the crypt device turns that to
            // true, and the partition and disk pass it on. Encrypted siblings off this path change
            // nothing.
            encrypted = below || isCrypt;
            return true;
        }
    }
    return false;
}

} // namespace

// The first top-level device whose tree holds "/" decides; later ones are not looked at.
// Unreadable JSON and a listing without a root mount also give false, so false does not prove that
// the root is unencrypted.
bool lsblkShowsEncryptedRoot(const QByteArray& json)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    for (const QJsonValue device : doc.object().value(QStringLiteral("blockdevices")).toArray()) {
        bool encrypted = false;
        if (device.isObject() && chainToRoot(device.toObject(), encrypted))
            return encrypted;
    }
    return false;
}

Progress progress(AchievementID id, const Defaults& d, bool isUnlocked)
{
    const QString active = localized("achievements_status_active");
    // isUnlocked changes only the text. The numbers still follow the counter, capped at the
    // target: 12 duplicates against a goal of 10 show as 10.
    auto counted = [&](double value, double target, const QString& remainingText) {
        Progress p;
        p.target = target;
        p.current = std::min(target, value);
        p.formattedRemaining = isUnlocked ? active : remainingText;
        return p;
    };
    auto gigabytes = [&](double target) {
        // Counted and told in the gigabytes the goal is named in; what is left is a byte count
        // of the program's one rule ("24.63 GB left" after 369.8 MB of a 25 GB goal).
        const qint64 freed = freedBytes(sz::prefs::read(d, sz::prefs::metrics_totalGBCleaned));
        const qint64 left = std::max<qint64>(qint64(target * 1e9) - freed, 0);
        return counted(double(freed) / 1e9, target, format(localized("achievements_remaining_size_format"), formatByteCount(left)));
    };
    // A count of 3 against a goal of 5 gives current 3, target 5 and a text for the 2 that remain.
    auto items = [&](const char* key, qint64 target, const char* textKey) {
        const qint64 value = d.intOr(QString::fromLatin1(key), 0);
        const qint64 left = std::max<qint64>(target - value, 0);
        return counted(double(value), double(target), countText(textKey, left, left));
    };
    switch (id) {
    case AchievementID::heavy_clean: return gigabytes(25);
    case AchievementID::century_zirezuv: return gigabytes(100);
    case AchievementID::titan_zirezuv: return gigabytes(250);
    case AchievementID::terabyte_legend: return gigabytes(1000);
    case AchievementID::lipo_master: return items(sz::prefs::metrics_lipoOptimizedAppsCount.name, 5, "achievements_remaining_apps");
    case AchievementID::file_incinerator: return items(sz::prefs::metrics_destroyedFilesCount.name, 5, "achievements_remaining_files");
    case AchievementID::duplicate_hunter:
        return items(sz::prefs::metrics_duplicateFilesDeletedCount.name, 10, "achievements_remaining_files");
    default: break;
    }
    // Achievements without a numeric goal are 0 or 1 of 1. For app_surgeon the alert setting is
    // enough, so it can show as done before isUnlocked says so.
    const bool done = isUnlocked || (id == AchievementID::app_surgeon && sz::prefs::read(d, sz::prefs::systemMonitor_alert_received));
    return Progress{done ? 1.0 : 0.0, 1.0, done ? active : localized("achievements_status_pending")};
}

// Nothing is removed: ids missing from stats keep their old value, and keys that match no
// achievement are skipped. The result is true once a value is new or differs from the one held.
bool mergeGlobalStats(QHash<AchievementID, double>& into, const QMap<QString, double>& stats)
{
    bool changed = false;
    for (auto it = stats.begin(); it != stats.end(); ++it) {
        const std::optional<AchievementID> id = idFromRawValue(it.key());
        if (!id)
            continue;
        const auto old = into.constFind(*id);
        if (old == into.constEnd() || *old != it.value()) {
            into.insert(*id, it.value());
            changed = true;
        }
    }
    return changed;
}

CardCounts cardCounts(int unlocked, int total)
{
    CardCounts c;
    c.unlocked = unlocked;
    c.total = total;
    // Cut off, not rounded: 14 of 15 is 93.33 and gives 93, so 100 is not shown while one is still
    // locked.
    c.percent = total == 0 ? 0 : int(double(unlocked) / double(total) * 100.0);
    c.remaining = std::max(total - unlocked, 0);
    return c;
}

double progressFillWidth(int unlocked, int total, double width)
{
    // Totals of 0 and 1 both divide by 1, which avoids a division by zero. 5 of 15 in a width of
    // 300 fills 100.
    const double divisor = total >= 2 ? double(total) : 1.0;
    const double w = double(unlocked) * width / divisor;
    return std::max(0.0, std::min(width, w));
}

namespace {

// The value of the field's numeric characters; nothing when none remain or they do not parse.
std::optional<qint64> numericValue(const QString& text)
{
    QString digits;
    // Signs and separators are dropped, so "1.200" reads as 1200 and "-5" as 5. Digits of other
    // scripts are turned into 0 to 9.
    for (const QChar c : text)
        if (c.isDigit())
            digits.append(QChar(u'0' + c.digitValue()));
    // Eighteen digits always fit in a qint64, so the parse cannot overflow; a longer run counts as
    // no number.
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    bool ok = false;
    const qint64 v = digits.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

} // namespace

// Text and limit are returned together so that they agree: "3" becomes 5, "900" becomes 500, and
// text without a usable number becomes 50.
LimitCommit commitMaxRecords(const QString& text)
{
    const std::optional<qint64> v = numericValue(text);
    if (!v)
        return {QStringLiteral("50"), 50};
    const int limit = int(std::clamp<qint64>(*v, 5, 500));
    return {QString::number(limit), limit};
}

// Corrects only the upper bound. A value below 5 stays as typed, since the "1" of "120" would
// otherwise become 5 before the rest is entered.
QString maxRecordsTextAfterEdit(const QString& text)
{
    const std::optional<qint64> v = numericValue(text);
    return v && *v > 500 ? QStringLiteral("500") : text;
}

// Both bounds apply here, so "1" yields a limit of 5 while the field still reads "1". Without a
// usable number there is no limit, where commitMaxRecords would give 50.
std::optional<int> maxRecordsLimitAfterEdit(const QString& text)
{
    const std::optional<qint64> v = numericValue(text);
    if (!v)
        return std::nullopt;
    return int(std::clamp<qint64>(*v, 5, 500));
}

// A known position wins over isLoading, so an older figure stays visible during a refresh.
QString worldPositionText(std::optional<qint64> position, bool isLoading)
{
    if (position)
        return format(localized("metrics_ranking_world_position"), *position);
    return localized(isLoading ? "metrics_ranking_updating" : "metrics_ranking_waiting_server");
}

QString rankDisplayText(const QString& text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('#')))
        t = t.mid(1).trimmed();
    return t;
}

std::vector<RankingTile> rankingTiles(const RankingPositionsView& p, bool isLoading, bool hasBattery)
{
    struct Row {
        const char* title;
        const char* icon;
    };
    // The index ties each row to p.world and p.country, and the tests for 2 and 5 below rely on it
    // too, so the rows cannot be reordered alone.
    static const Row rows[6] = {
        {"metrics_ranking_space_freed", "externaldrive.fill"},
        {"metrics_ranking_apps_removed", "app.badge"},
        {"metrics_ranking_optimizations", "bolt.fill"},
        {"metrics_ranking_files_deleted", "trash.fill"},
        {"manager_metrics_ranking_contributions", "heart.fill"},
        {"metrics_ranking_ssd_speed", "speedometer"},
    };
    std::vector<RankingTile> out;
    for (int i = 0; i < 6; ++i) {
        RankingTile t;
        t.titleKey = QString::fromLatin1(rows[i].title);
        t.icon = QString::fromLatin1(rows[i].icon);
        // A note takes the place of the position lines. Without a battery the optimizations tile
        // has one whatever the ranking holds; the SSD tile has one only when loading is over and
        // no world position came.
        if (i == 2 && !hasBattery)
            t.note = localized("no_battery_mac");
        else if (i == 5 && !p.world[i] && !isLoading)
            t.note = localized("metrics_ranking_ssd_need_benchmark");
        if (t.note.isEmpty()) {
            t.worldLine = rankDisplayText(worldPositionText(p.world[i], isLoading));
            // While loading, an old position gets an updating line beside it; without a position
            // the world line already says so. The country line waits until loading ends.
            if (isLoading && p.world[i])
                t.updatingLine = localized("metrics_ranking_updating");
            if (!isLoading && p.country[i])
                t.countryLine = rankDisplayText(format(localized("metrics_ranking_country_position"), *p.country[i]));
        }
        out.push_back(t);
    }
    return out;
}

// Truncates toward zero, unlike freedBytes, and lets negative values through: 1.5 gives
// 1,610,612,736.
qint64 rankingBytes(double gigabytes)
{
    if (!std::isfinite(gigabytes))
        return 0;
    const double bytes = std::trunc(gigabytes * 1073741824.0);
    // As a double this bound is 2^63, one more than a qint64 can hold. Equality must be caught as
    // well, because converting that value is undefined behaviour.
    if (bytes >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (bytes <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(bytes);
}

QString historyIconForTool(ZirezuvSidebarItem tool)
{
    switch (tool) {
    case ZirezuvSidebarItem::ramOptimizer: return QStringLiteral("memorychip");
    case ZirezuvSidebarItem::appThinning: return QStringLiteral("cpu");
    case ZirezuvSidebarItem::shredder: return QStringLiteral("flame.fill");
    case ZirezuvSidebarItem::privacySweep: return QStringLiteral("hand.raised.fill");
    case ZirezuvSidebarItem::duplicateFiles: return QStringLiteral("doc.on.doc.fill");
    case ZirezuvSidebarItem::largeFiles: return QStringLiteral("arrow.up.left.and.arrow.down.right");
    case ZirezuvSidebarItem::oldFiles: return QStringLiteral("calendar.badge.clock");
    case ZirezuvSidebarItem::trashDownloads: return QStringLiteral("trash.fill");
    case ZirezuvSidebarItem::caches: return QStringLiteral("sparkles");
    case ZirezuvSidebarItem::networkScanner: return QStringLiteral("network");
    case ZirezuvSidebarItem::cloudOptimizer: return QStringLiteral("icloud.fill");
    case ZirezuvSidebarItem::batteryOptimizer: return QStringLiteral("battery.100.bolt");
    case ZirezuvSidebarItem::loginItems:
    case ZirezuvSidebarItem::scheduledTasks: return QStringLiteral("speedometer");
    default: return QStringLiteral("wand.and.stars");
    }
}

QString historyIconForName(const QString& toolName)
{
    struct Rule {
        std::initializer_list<const char16_t*> words;
        const char* symbol;
    };
    // The first matching rule wins, so a name with both "cache" and "network" gets sparkles. The
    // words must be lower case, as the name is lowered before the search, and they also match
    // inside longer words.
    static const Rule rules[] = {
        {{u"ram", u"memória", u"memory"}, "memorychip"},
        {{u"lipo", u"arquitetura", u"architecture"}, "cpu"},
        {{u"triturador", u"shredder", u"destru"}, "flame.fill"},
        {{u"privacidade", u"privacy"}, "hand.raised.fill"},
        {{u"duplicad", u"duplicate", u"clone"}, "doc.on.doc.fill"},
        {{u"grande", u"large"}, "arrow.up.left.and.arrow.down.right"},
        {{u"antigo", u"old"}, "calendar.badge.clock"},
        {{u"lixo", u"trash", u"download"}, "trash.fill"},
        {{u"cache", u"log"}, "sparkles"},
        {{u"rede", u"network"}, "network"},
        {{u"nuvem", u"cloud"}, "icloud.fill"},
        {{u"bateria", u"battery"}, "battery.100.bolt"},
        {{u"início", u"startup", u"launch"}, "speedometer"},
    };
    const QString name = toolName.toLower();
    for (const Rule& r : rules)
        for (const char16_t* w : r.words)
            if (name.contains(QString::fromUtf16(w)))
                return QString::fromLatin1(r.symbol);
    return QStringLiteral("wand.and.stars");
}

QString historyIcon(const std::optional<ZirezuvSidebarItem>& tool, const QString& toolName)
{
    return tool ? historyIconForTool(*tool) : historyIconForName(toolName);
}

HistoryBadge historyBadge(qint64 itemsRemoved, qint64 bytesFreed, bool movedToTrash, bool freesMemory)
{
    HistoryBadge b;
    const QString items = countText("cleanup_history_items_badge", itemsRemoved, itemsRemoved);
    // A size takes the pill, with the count beside it. Without a size the count takes the pill,
    // and with neither the entry shows as optimized.
    if (bytesFreed > 0) {
        if (itemsRemoved > 0)
            b.countText = items;
        // Files moved to the Trash still take their space, and memory given back is no disk space:
        // each is shown as what it is, never as freed space, as the report and the total of freed
        // space have it.
        const QString size = formatByteCount(bytesFreed, false);
        // movedToTrash wins when both flags are set. The pill and its text are chosen by separate
        // chains, which must keep the same order to match.
        b.pill = movedToTrash ? HistoryPill::moved : freesMemory ? HistoryPill::memory : HistoryPill::bytes;
        b.pillText = movedToTrash ? format(localized("cleanup_history_moved_badge_format"), size)
            : freesMemory         ? format(localized("cleanup_history_memory_badge_format"), size)
                                  : size;
    } else if (itemsRemoved > 0) {
        b.pill = HistoryPill::items;
        b.pillText = items;
    } else {
        b.pill = HistoryPill::optimized;
        b.pillText = localized("cleanup_history_optimized_badge");
    }
    return b;
}

QString historyDateText(const QDateTime& date, const QDateTime& now)
{
    const QDateTime local = date.toLocalTime();
    // Counts calendar days in local time, not spans of 24 hours: an entry of 23:50 seen at 00:10
    // reads as yesterday. A later day gives a negative number and falls through to the full date.
    const qint64 days = local.date().daysTo(now.toLocalTime().date());
    const QString time = formatDate(date, DateStyle::None, TimeStyle::Short);
    if (days == 0)
        return format(localized("relative_today_at_format"), time);
    if (days == 1)
        return format(localized("relative_yesterday_at_format"), time);
    return formatDate(date, DateStyle::Short, TimeStyle::Short);
}

QString percentageText(double percentage) { return formatShown(QStringLiteral("%.1f%%"), percentage); }

// The louder the system, the softer the sound: 30 gives 0.75, 31 to 60 give 0.5, and 61 or more
// gives 0.25.
double easterEggVolume(int systemVolume)
{
    if (systemVolume >= 61)
        return 0.25;
    if (systemVolume >= 31)
        return 0.5;
    return 0.75;
}

std::optional<QUrl> makerSiteAddress(const QString& text)
{
    QString base = text.trimmed();
    // Trailing slashes go first because the path must be empty below: a host followed by "/"
    // passes, one followed by a page does not.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base.isEmpty())
        return std::nullopt;
    QUrl url(base, QUrl::StrictMode);
    // Only a bare HTTPS host passes, with or without a port. Callers set their own path on the
    // result, so a query or fragment let through would be carried into their links.
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || url.host().isEmpty() || !url.userInfo().isEmpty()
        || url.hasQuery() || url.hasFragment() || !url.path().isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QUrl> supportPageAddress(const QString& siteText)
{
    std::optional<QUrl> url = makerSiteAddress(siteText);
    if (url)
        url->setPath(QLatin1String(kSupportPagePath));
    return url;
}

int parseWpctlVolume(const QByteArray& output)
{
    // Only the start is anchored, so a "[MUTED]" after the number is ignored and a muted sink
    // still reports its level.
    static const QRegularExpression re(QStringLiteral("^\\s*Volume:\\s*([0-9]+(?:\\.[0-9]+)?)"));
    const QRegularExpressionMatch m = re.match(QString::fromUtf8(output));
    if (!m.hasMatch())
        return 50;
    bool ok = false;
    const double v = m.captured(1).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 50;
    // Rounded because 0.29 * 100 falls just below 29 as a double, and a plain cast would give 28.
    // Levels above 1.0 pass through: 1.20 gives 120.
    return int(std::lround(v * 100.0));
}

bool FlagTapCounter::tap(const QDateTime& now)
{
    if (++m_taps < 5)
        return false;
    // The count starts over even when the firing is refused, so five more taps are needed. A
    // refusal leaves m_lastFired alone: after a firing at 0 s, a fifth tap at 8 s is refused, and
    // the next fifth tap at 11 s is accepted.
    m_taps = 0;
    if (m_lastFired && m_lastFired->msecsTo(now) < 10000)
        return false;
    m_lastFired = now;
    return true;
}

} // namespace sz::achievements
