#pragma once

#include "scan/ScanModules.h"

#include <QHash>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace sz::scan {

class ScanToolSet;

// A scan's duration as the dashboard shows it: "42s" below a minute, else "1m 15s".
QString formatScanDuration(double seconds);

// A memory figure in bytes as a whole number: not-a-number, infinities and negatives give 0,
// a figure beyond the 64-bit range gives the largest one.
qint64 wholeBytes(std::optional<double> bytes);

// The six amounts a finished scan adds up, in this order, each 0 when its tool is switched off
// by the maker or absent: caches (at the requested depth), trash and downloads, large files,
// duplicates, old files, privacy.
struct ScanTotals {
    std::vector<std::pair<QString, qint64>> terms; // run key to bytes
    qint64 total = 0;                              // never negative, never overflows
};
ScanTotals scanTotals(ScanToolSet& tools, ScanDepth depth, const QHash<QString, bool>& availability);

// What the health score is computed from after a scan.
struct HealthInputs {
    qint64 cacheBytes = 0;
    qint64 inactiveMemory = 0;
    qint64 trashBytes = 0;
    bool maintenancePending = false;
    bool duplicatesFound = false;
};
// The cache and trash amounts here do not follow the maker's switches.
HealthInputs healthInputs(ScanToolSet& tools, ScanDepth depth);

} // namespace sz::scan
