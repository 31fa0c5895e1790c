#pragma once

#include "storage/BenchmarkResult.h"
#include "storage/StorageVolume.h"

#include <QList>
#include <QString>

#include <optional>

namespace sz::storage::screen {

// The rules that decide what the storage screen shows. Plain functions of their inputs, so each
// can be tested without a window.

struct FilterSettings {
    bool removableOnly = false;
    qint64 minimumGB = 0;
    bool showUnknown = false;
    bool showAuxiliary = false;
};
QList<StorageVolume> filteredVolumes(const QList<StorageVolume>& volumes, const FilterSettings& settings);
// The selected volume when it is listed, else the first listed one.
std::optional<StorageVolume> displayedVolume(const QList<StorageVolume>& filtered, const std::optional<QString>& selectedID);

struct IntroInputs {
    bool forceIntro = false;
    bool hasPreferredMountPoint = false;
    bool skipIntro = false;
    bool sessionKeyPassed = false;
    bool dismissedThisSession = false;
    bool passedThisLaunch = false;
    bool hasScanResult = false;
};
bool shouldShowIntro(const IntroInputs& in);

// The result sheet after a verification or an automatic analysis.
struct ResultSheet {
    bool success = false;
    bool decided = true;  // false: the check gave no verdict either way (nothing could be checked)
    bool analysed = true; // false: nothing was verified (no volume at the requested mount point)
    QString message;
};
// `verifiedThisRun` false: the analysis found no volume to verify, so earlier verdicts and output
// are not shown as its result.
ResultSheet resultSheet(const std::optional<bool>& lastOperationSuccess, const std::optional<bool>& scanResult,
                        const QString& commandOutput, bool verifiedThisRun);

enum class Tone { Green, Orange, Red, Secondary };
QString toneName(Tone tone); // "green", "orange", "red", "secondary"

struct SmartBadge {
    QString text;
    QString symbol;
    Tone tone = Tone::Orange;
    QString tooltip;
};
SmartBadge smartBadge(const QString& status, const std::optional<QString>& reason);

std::optional<QString> longevityText(const StorageVolume& v);
bool isNearlyFull(const StorageVolume& v);

struct CapacitySegment {
    QString kind; // "data", "purgeable", "free"
    double fraction = 0;
    QString tooltip;
};
QList<CapacitySegment> capacitySegments(const StorageVolume& v);

Tone healthTone(int healthRemaining);
Tone spareTone(int availableSpare);
Tone unsafeShutdownTone(int count);

struct TelemetryCell {
    QString symbol;
    QString titleKey;
    QString value;
    Tone tone = Tone::Green;
    QString tooltip;
};
QList<TelemetryCell> telemetryCells(const StorageVolume& v);
bool showsTelemetry(const StorageVolume& v);

bool showsBottleneckWarning(const StorageBenchmarkResult& r);
// "—" without a speed; the speed, and the operations per second when known.
QString randomTileText(const std::optional<double>& speed, const std::optional<double>& iops);
// The band's symbol of the suitability verdict.
QString suitabilitySymbol(const StorageBenchmarkResult& r);

// Whether the benchmark button may start a run on the volume: not while another action or run is
// going on, not on an auxiliary volume while those are blocked, never on an unmounted volume.
bool benchmarkEnabled(const StorageVolume& v, bool isWorking, bool isBenchmarking, bool blockAuxiliaryActions);
// The chip of the volume picker: its symbol and whether it is the accent (selected) one.
QString chipSymbol(const StorageVolume& v);

} // namespace sz::storage::screen
