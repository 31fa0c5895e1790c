#pragma once

#include "scan/ScanModules.h"

#include <QString>

#include <optional>

namespace sz::scan {

class ScanToolSet;

// A scan's duration as the dashboard shows it: "42s" below a minute, else "1m 15s".
QString formatScanDuration(double seconds);

// A memory figure in bytes as a whole number: not-a-number, infinities and negatives give 0,
// a figure beyond the 64-bit range gives the largest one.
qint64 wholeBytes(std::optional<double> bytes);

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
