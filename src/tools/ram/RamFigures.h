#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace sz::ram {

// The two ways of freeing memory; the raw values are the stored ones.
enum class RAMOptimizationMethod : int { standard = 0, deep = 1 };
std::optional<RAMOptimizationMethod> methodFromRawValue(int raw);

// One reading of the figures the screen shows.
struct MemorySnapshot {
    double freeRAM = 0;
    double inactiveRAM = 0;
    double compressedRAM = 0;
    double usedRAM = 0;
    std::optional<double> memoryPressureFreePercent;
};

// The record of one optimisation that ran.
struct MemoryProof {
    RAMOptimizationMethod method = RAMOptimizationMethod::deep;
    MemorySnapshot before;
    MemorySnapshot after;
    double freedRAM = 0;
    std::optional<double> pressureBefore;
    std::optional<double> pressureAfter;
    QDateTime date;
};

// The pressure level of a system-wide free percentage: 0 at 30 or more, 1 at 15 or more, 2 below,
// −1 when there is none.
int pressureState(std::optional<double> freePercent);
// 0 when nothing is used, 2 when at least half of a known total is used, else 1.
int swapPressure(double total, double used);
// The memory an optimisation freed: the larger of the fall in used memory and the rise in free
// memory; when neither is positive, the fall in inactive memory, at most 150 MiB.
double estimateFreed(const MemorySnapshot& before, const MemorySnapshot& after);
inline constexpr double kInactiveFreedCap = 157286400.0; // 150 MiB

// A memory figure in the program's byte style: decimal units, labelled as such ("536.9 MB",
// "8.59 GB"), "Zero KB" for nothing, a minus sign before a loss.
QString formatMemoryBytes(qint64 bytes);

} // namespace sz::ram

namespace sz::ram {

// How the screen's pressure badge looks for a pressure state.
enum class PressureBadge : int { normal = 0, moderate = 1, critical = 2, unknown = 3 };
PressureBadge pressureBadge(int state);
// "gauge" below 1 (the unknown −1 included), the warning triangle otherwise.
QString pressureBadgeSymbol(int state);
// The string key of the badge's text.
QString pressureBadgeTextKey(int state);
// part ÷ total, 0 when total is not above 0; `clamp` keeps it within 0…1.
double fractionOf(double part, double total, bool clamp);

// The share a gauge's ring shows of `fraction`: whole steps of half a percent (three points of
// the screen's ring, about three pixels of its arc). The figures are read every two seconds and
// on a machine at rest move by far less than a step, and a share that sits on the line between
// two steps crosses it back and forth: the ring keeps the step it shows (`shown`) until the
// figure is a whole step away from it, so each move it plays is one that can be seen.
inline constexpr double kRingStep = 0.005;
double ringStep(double fraction, std::optional<double> shown);

} // namespace sz::ram
