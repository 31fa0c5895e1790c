/*
 * Turns raw memory and swap readings into the levels, fractions and texts the RAM screen shows.
 * The functions keep no state: a free percentage becomes a pressure state, and that number in turn
 * selects badge, symbol and text key. Missing or zero input has a defined result throughout, so
 * callers need no checks of their own before dividing.
 */
#include "tools/ram/RamFigures.h"

#include "core/TextFormat.h"

#include <algorithm>
#include <cmath>

namespace sz::ram {

std::optional<RAMOptimizationMethod> methodFromRawValue(int raw)
{
    if (raw == 0)
        return RAMOptimizationMethod::standard;
    if (raw == 1)
        return RAMOptimizationMethod::deep;
    return std::nullopt;
}

int pressureState(std::optional<double> freePercent)
{
    if (!freePercent)
        return -1;
    // Tested from the top down, so each bound belongs to the better level: 30 gives 0, 29.9 gives
    // 1, 14.9 gives 2.
    if (*freePercent >= 30)
        return 0;
    if (*freePercent >= 15)
        return 1;
    return 2;
}

int swapPressure(double total, double used)
{
    if (!(used > 0))
        return 0;
    // With 4 of 8 used the ratio is exactly 0.5 and gives 2; use with an unknown total of 0 skips
    // the division and gives 1.
    if (total > 0 && used / total >= 0.5)
        return 2;
    return 1;
}

double estimateFreed(const MemorySnapshot& before, const MemorySnapshot& after)
{
    const double usedDrop = std::max(0.0, before.usedRAM - after.usedRAM);
    const double freeGain = std::max(0.0, after.freeRAM - before.freeRAM);
    if (usedDrop > 0 && freeGain > 0)
        return freeGain > usedDrop ? freeGain : usedDrop;
    if (usedDrop > 0)
        return usedDrop;
    if (freeGain > 0)
        return freeGain;
    // Reached when used memory did not fall and free memory did not rise. A fall of 200,000,000
    // inactive bytes is reported as 157,286,400, a growth as 0.
    return std::min(kInactiveFreedCap, std::max(0.0, before.inactiveRAM - after.inactiveRAM));
}

QString formatMemoryBytes(qint64 bytes)
{
    // The unit of every other byte figure of the program, so one machine's memory reads the same
    // on every screen.
    if (bytes < 0)
        return QLatin1Char('-') + formatByteCount(-bytes);
    return formatByteCount(bytes);
}

} // namespace sz::ram

namespace sz::ram {

PressureBadge pressureBadge(int state)
{
    switch (state) {
    case 0: return PressureBadge::normal;
    case 1: return PressureBadge::moderate;
    case 2: return PressureBadge::critical;
    default: return PressureBadge::unknown;
    }
}

QString pressureBadgeSymbol(int state)
{
    switch (pressureBadge(state)) {
    case PressureBadge::normal: return QStringLiteral("gauge");
    case PressureBadge::moderate:
    case PressureBadge::critical: return QStringLiteral("exclamationmark.triangle.fill");
    case PressureBadge::unknown: break;
    }
    // An unknown state still needs a symbol: -1 gets the gauge, a number such as 3 the triangle.
    return state < 1 ? QStringLiteral("gauge") : QStringLiteral("exclamationmark.triangle.fill");
}

QString pressureBadgeTextKey(int state)
{
    switch (pressureBadge(state)) {
    case PressureBadge::normal: return QStringLiteral("ram_pressure_normal");
    case PressureBadge::moderate: return QStringLiteral("ram_pressure_moderate");
    case PressureBadge::critical: return QStringLiteral("ram_pressure_critical");
    case PressureBadge::unknown: break;
    }
    return QStringLiteral("ram_pressure_unknown");
}

double ringStep(double fraction, std::optional<double> shown)
{
    // With 0.500 shown, 0.504 keeps 0.500, while 0.506 goes on to the rounding and becomes 0.505.
    // The first reading has nothing shown and is rounded at once.
    if (shown && std::abs(fraction - *shown) < kRingStep)
        return *shown;
    return std::round(fraction / kRingStep) * kRingStep;
}

double fractionOf(double part, double total, bool clamp)
{
    // Written as a negation so that a NaN total also ends here.
    if (!(total > 0))
        return 0;
    const double f = part / total;
    return clamp ? std::clamp(f, 0.0, 1.0) : f;
}

} // namespace sz::ram
