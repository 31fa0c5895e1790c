#pragma once

#include "core/BrowserProfiles.h"
#include "core/CleanupReport.h"
#include "core/RunningApplications.h"
#include "platform/FileOps.h"
#include "tools/privacy/TraceCatalogue.h"

#include <functional>
#include <optional>
#include <stop_token>

namespace sz {
class PlistReader;
}

namespace sz::privacy {

// The running application that holds a trace of `source`: the lock of the browser profile the
// path lies in, where it lies in one, else the running programs, judged by the path below the
// home folder and the source's name. The same rule as the caches cleaner's.
std::optional<QString> runningHolder(const QString& path, const QString& home, const QString& source, const QList<RunningApplication>& apps,
    const ProfilesInUse& profiles = {});

struct ScanInput {
    QList<PrivacyScanTarget> catalogue;
    ScanDepth depth = ScanDepth::safe;
    bool hasFullDiskAccess = false;
    QString home;
    QList<RunningApplication> runningApps;
    ProfilesInUse profiles;
};

// Walks the catalogue in order: a target the depth does not cover, that does not exist (a link
// counts as nothing) or that cannot be read (unless the user granted it) is skipped; the others
// are measured and listed when they hold at least one byte. `location` hears "<source> - <name>"
// before each target is measured. A stop request ends the walk with nothing: a cancelled scan
// publishes no list.
std::optional<QList<PrivacyItem>> runScan(const ScanInput& input, const PlistReader& plist, std::stop_token stop,
    const std::function<void(const QString& location)>& location = {});

// A listed trace measured again as a scan measures it (a removal took a part of it, or something
// may have gone where it lies): its entries that are still there keep their id and selection, new
// ones take the trace's; nothing when it is gone or holds nothing a scan would list. A stop request
// ends it with nothing.
std::optional<PrivacyItem> measureAgain(const PrivacyItem& item, const PlistReader& plist, std::stop_token stop = {});

// The outcome of a removal run.
struct PrivacyCleanupResult {
    qint64 freedSpace = 0;
    QStringList removedPaths; // in removal order
    QStringList failures;     // "<path>: <why>"
    // Gone before their turn (an earlier step of a one-click cleanup took the folder they were in):
    // no longer listed, but neither freed here nor failed.
    QStringList vanishedPaths;
    // Every path attempted, with its outcome, in order: removed, failed, or skipped while an
    // application held it.
    QList<CleanupItemResult> results;
};

struct RemovalServices {
    // Removes one entry strictly inside `root` (FileOps::removeItem).
    std::function<FileOpResult(const QString& path, const QString& root)> remove;
    // The applications running now.
    std::function<QList<RunningApplication>()> runningApps;
    // The browser profiles in use now, given the applications running.
    std::function<ProfilesInUse(const QList<RunningApplication>&)> profiles;
    QString home;
    // Stops the removal after the path in hand; what went is reported.
    std::stop_token stop;
};

// Removes the selected children of each candidate (or the candidate itself when it has none),
// one after another. A granted folder itself is never removed, nor the folder of a trace made of
// chosen entries; a path inside granted folders is removed within the innermost; every other path
// within the trace's own removal root; a database goes with its journal files. An entry that is
// edited instead (Firefox's history, Chromium's site permissions) has its records taken out and
// counts the bytes that freed. A trace that a running application holds (a browser by its
// profile's lock, caches included) is left alone: each of its paths a failure line and a
// skipped result.
PrivacyCleanupResult removeCandidates(const QList<PrivacyItem>& candidates, const QStringList& roots, const RemovalServices& services);

} // namespace sz::privacy
