#pragma once

#include "core/Achievements.h"
#include "core/SidebarItem.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace sz {
class Defaults;
}

namespace sz::achievements {

// ---- The metric check ---------------------------------------------------------------------------

// What the stored counters and flags say, as the metric check reads them.
struct MetricInputs {
    qint64 totalAppsRemoved = 0;
    double totalGBCleaned = 0;
    qint64 totalFilesDeleted = 0;
    qint64 optimizationsCount = 0;
    qint64 lipoCount = 0;
    qint64 duplicatesCount = 0;
    qint64 destroyedFilesCount = 0;
    qint64 trashCleanedCount = 0;
    bool monitorAlertReceived = false;
    bool hasSSDBenchmarkResults = false; // a stored benchmark data value of at least one byte
    double lastSyncedSSDBenchmarkScore = 0;
    bool batteryOptimizerApplied = false;
    bool menuMonitorFlag = false; // any of the three menu-monitor flags
    bool easterEggFound = false;
    qint64 acceptedContributions = 0;
    qint64 acceptedSuggestions = 0;
};

// Reads the inputs from the store; the two counts come from the metrics store.
MetricInputs readMetricInputs(const Defaults& defaults, qint64 acceptedContributions, qint64 acceptedSuggestions);

// The achievements the inputs earn, in the order the check unlocks them (filevault_safe, which a
// probe decides, is never among them).
std::vector<AchievementID> earnedAchievements(const MetricInputs& in);

// Whether `lsblk -J -o NAME,TYPE,MOUNTPOINT` shows the root file system on an encrypted device:
// a device of type "crypt" in the chain of devices that leads to the one mounted at "/".
bool lsblkShowsEncryptedRoot(const QByteArray& json);

// ---- Progress ---------------------------------------------------------------------------------

struct Progress {
    double current = 0;
    double target = 1;
    QString formattedRemaining;
    friend bool operator==(const Progress&, const Progress&) = default;
};
// The progress of an achievement from the stored counters; texts in the current language.
Progress progress(AchievementID id, const Defaults& defaults, bool isUnlocked);

// ---- Global statistics ------------------------------------------------------------------------

// Sets the identifiers of `stats` in `into` (adding or replacing), ignoring every other key.
// True when anything changed.
bool mergeGlobalStats(QHash<AchievementID, double>& into, const QMap<QString, double>& stats);

// ---- Metrics screen numbers -------------------------------------------------------------------

struct CardCounts {
    int unlocked = 0;
    int total = 0;
    int percent = 0;   // integer part of unlocked / total * 100; 0 for an empty catalogue
    int remaining = 0; // never below 0
    friend bool operator==(const CardCounts&, const CardCounts&) = default;
};
CardCounts cardCounts(int unlocked, int total);
// The width of the achievements bar's fill in a track of `width`.
double progressFillWidth(int unlocked, int total, double width);

// The history limit field. Every edit stores the limit it gives; a commit (Return, or the field
// losing focus) stores it and applies it to the history. The history keeps the limit last applied
// until then, so the intermediate values of an edit ("1", "12" on the way to "120") never trim it.
struct LimitCommit {
    QString text;
    int limit = 50;
    friend bool operator==(const LimitCommit&, const LimitCommit&) = default;
};
LimitCommit commitMaxRecords(const QString& text);
// The text the field shows after an edit: above 500 becomes "500", anything else stays.
QString maxRecordsTextAfterEdit(const QString& text);
// The limit an edit gives: 500 above 500, else at least 5; nothing when the text holds no number.
std::optional<int> maxRecordsLimitAfterEdit(const QString& text);

// ---- Ranking texts ----------------------------------------------------------------------------

// The world line: the position when known, else "updating" while loading, else "waiting".
QString worldPositionText(std::optional<qint64> position, bool isLoading);
// Trimmed, and without one leading "#".
QString rankDisplayText(const QString& text);

struct RankingTile {
    QString titleKey;
    QString icon;
    QString note; // replaces the position lines when not empty
    QString worldLine;
    QString updatingLine; // empty when not shown
    QString countryLine;  // empty when not shown
};
struct RankingPositionsView {
    std::optional<qint64> world[6];
    std::optional<qint64> country[6];
};
// The six tiles in reading order.
std::vector<RankingTile> rankingTiles(const RankingPositionsView& positions, bool isLoading, bool hasBattery);

// The counters sent to the ranking: the gigabytes as bytes (truncated; clamped to the 64-bit
// range, 0 when not finite).
qint64 rankingBytes(double gigabytes);

// ---- History rows -----------------------------------------------------------------------------

// The symbol of a tool's row, by its identity.
QString historyIconForTool(ZirezuvSidebarItem tool);
// The keyword table, for stored reports that carry no identity: English and Portuguese names.
QString historyIconForName(const QString& toolName);
QString historyIcon(const std::optional<ZirezuvSidebarItem>& tool, const QString& toolName);

// `moved`: bytes that went to the Trash, which are kept there, not freed (no total counts them);
// `memory`: memory given back, no disk space (the total of freed space leaves it out too).
enum class HistoryPill { bytes, moved, memory, items, optimized };
struct HistoryBadge {
    QString countText; // the plain item count before the pill; empty when none
    HistoryPill pill = HistoryPill::optimized;
    QString pillText;
};
HistoryBadge historyBadge(qint64 itemsRemoved, qint64 bytesFreed, bool movedToTrash = false, bool freesMemory = false);

// "Today at 14:05", "Yesterday at 09:10", else the language's short date and time; `now` and
// `date` are compared in local time.
QString historyDateText(const QDateTime& date, const QDateTime& now);

// The share pill's text: one decimal, a point, a percent sign.
QString percentageText(double percentage);

// ---- About ------------------------------------------------------------------------------------

// The maker's web site as the About screen links it: an absolute HTTPS address of a host, with
// no user, query or fragment and no path beyond "/" (trailing slashes are dropped); nothing for
// any other text, an empty one included.
std::optional<QUrl> makerSiteAddress(const QString& text);
// The maker's support page: this path on the maker's site. The About screen's support button and
// the status item's "Contact Velkora" open it, and each is offered only where the site is set.
inline constexpr const char* kSupportPagePath = "/support.html";
std::optional<QUrl> supportPageAddress(const QString& siteText);

// The easter egg's own volume for a system volume of 0...100.
double easterEggVolume(int systemVolume);
// `wpctl get-volume` prints "Volume: 0.40" (and " [MUTED]" when muted): 40; 50 when unreadable.
int parseWpctlVolume(const QByteArray& output);

// The flag-tap game: the fifth tap fires unless the last firing was less than 10 s ago; either
// way the count starts again.
class FlagTapCounter {
public:
    // True when this tap fires the easter egg.
    bool tap(const QDateTime& now);
    int taps() const { return m_taps; }

private:
    int m_taps = 0;
    std::optional<QDateTime> m_lastFired;
};

} // namespace sz::achievements
