#include "tools/caches/SizeMeasurement.h"

#include "platform/Clock.h"
#include "platform/FolderSize.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <limits>
#include <string_view>

namespace sz::caches {

QDateTime ageCutoffDate(int days, const QDateTime& now)
{
    const QDateTime local = now.toLocalTime();
    const QDateTime cut = local.addDays(-days);
    return cut.isValid() ? cut : now;
}

namespace {

bool containsHomebrewCache(const QString& lower, const char* tail)
{
    return lower.contains(QLatin1String("/caches/homebrew/") + QLatin1String(tail))
        || lower.contains(QLatin1String("/.cache/homebrew/") + QLatin1String(tail));
}

bool isUnfinishedDownload(const QString& lowerPath)
{
    if (!containsHomebrewCache(lowerPath, "downloads/"))
        return false;
    const QString ext = QFileInfo(lowerPath).suffix();
    return ext == QLatin1String("incomplete") || ext == QLatin1String("download") || ext == QLatin1String("crdownload")
        || ext == QLatin1String("aria2") || ext == QLatin1String("tmp");
}

// Whether the entry at `path` (lowercased `lower`) is skipped with everything below it.
bool isHomebrewLock(const QString& lower, const char* name)
{
    if (containsHomebrewCache(lower, "locks") && (lower.endsWith(QLatin1String("/locks")) || lower.contains(QLatin1String("/locks/"))))
        return true;
    return std::strcmp(name, "locks") == 0 && lower.contains(QLatin1String("homebrew"));
}

// Whether `text` holds "homebrew", in any case.
bool mentionsHomebrew(std::string_view text)
{
    static constexpr std::string_view word = "homebrew";
    for (size_t i = 0; i + word.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < word.size() && char(std::tolower(static_cast<unsigned char>(text[i + k]))) == word[k])
            ++k;
        if (k == word.size())
            return true;
    }
    return false;
}

// The caches' rule, stated on the one folder measure: the apparent size of everything below,
// each file once however many names it has, no link followed, no other mount entered; under a
// minimum age only what has not changed since the cutoff; Homebrew's work state never.
struct CachesRule {
    CachesRule(const QString& path, const MeasureOptions& o, const Clock& clock, int threads)
    {
        const QDateTime now = clock.now();
        if (o.timeLimitSeconds)
            rule.deadline = now.addMSecs(static_cast<qint64>(*o.timeLimitSeconds * 1000.0));
        rule.clock = &clock;
        rule.otherMounts = o.otherMounts;
        rule.threads = threads;
        std::optional<qint64> cutoffSecs;
        if (o.minimumAgeDays)
            cutoffSecs = ageCutoffDate(*o.minimumAgeDays, now).toSecsSinceEpoch();
        const bool wholeUnit = o.wholeUnit;
        // A minimum age purges files one by one and leaves every folder in place, so its folders
        // are no items of the measure; a folder removed whole (no age, or a unit) counts as one.
        countsFolders = !cutoffSecs || wholeUnit;
        // Homebrew's rules hold below a path that names it: judged once for the measured path,
        // and once for each name, the folders that name it marking what they hold.
        const bool inHomebrew = QString(path).toLower().contains(QLatin1String("homebrew"));
        rule.filter = [cutoffSecs, wholeUnit, inHomebrew, recent = &recent](const foldersize::Entry& e) {
            if (e.depth > 0 && (inHomebrew || e.marked || mentionsHomebrew(e.name))) {
                const QString lower = QString::fromUtf8(e.path().c_str()).toLower();
                const QByteArray name(e.name.data(), qsizetype(e.name.size()));
                if (isHomebrewLock(lower, name.constData()) || isUnfinishedDownload(lower))
                    return foldersize::Take::prune;
                e.markBelow = true;
            }
            // Content changed within the age counts nothing: it is too young to go.
            if (cutoffSecs && e.modifiedNs / 1000000000 > *cutoffSecs) {
                // A unit is judged by its content: a folder's own time moves whenever an entry is added.
                if (wholeUnit && e.depth > 0 && e.kind != foldersize::Kind::folder) {
                    recent->store(true);
                    return foldersize::Take::stop;
                }
                return foldersize::Take::pass;
            }
            return foldersize::Take::count;
        };
    }

    Measurement measure(const QString& path, std::stop_token stop)
    {
        const foldersize::Result r = foldersize::measure(path, rule, std::move(stop));
        if (r.timedOut || r.stopped)
            return {0, 0, true, false};
        if (recent.load())
            return {0, 0, false, true};
        const qint64 count = r.entries() - (countsFolders ? 0 : r.folders);
        Measurement m{r.bytes, static_cast<int>(std::min<qint64>(count, std::numeric_limits<int>::max())), false, false, {}};
        if (r.bytes == 0 && r.unreadable > 0)
            m.unreadable = QFile::decodeName(QByteArray::fromStdString(r.firstUnreadable)) + QStringLiteral(": ")
                + qt_error_string(r.firstUnreadableError);
        return m;
    }

    foldersize::Rule rule;
    bool countsFolders = true;
    std::atomic<bool> recent{false};
};

} // namespace

Measurement measureSize(const QString& path, const MeasureOptions& options, const Clock& clock, std::stop_token stop)
{
    return CachesRule(path, options, clock, 1).measure(path, std::move(stop));
}

Measurement measureSizeParallel(const QString& path, const MeasureOptions& options, const Clock& clock, int threads, std::stop_token stop)
{
    return CachesRule(path, options, clock, std::max(1, threads)).measure(path, std::move(stop));
}

} // namespace sz::caches
