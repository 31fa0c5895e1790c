#include "battery/BatteryEfficiency.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <algorithm>
#include <cmath>

namespace sz::battery {

EfficiencyGrade grade(std::optional<double> health, std::optional<qint64> cycles, std::optional<double> communityAverage)
{
    double baseline = 100;
    if (communityAverage)
        baseline = *communityAverage;
    else if (cycles)
        baseline = std::max(100.0 - 0.02 * double(*cycles), 70.0);
    EfficiencyGrade g;
    g.difference = health.value_or(100.0) - baseline;
    if (g.difference >= 3)
        g.tier = BatteryEfficiencyTier::excellent;
    else if (g.difference <= -3)
        g.tier = BatteryEfficiencyTier::accelerated;
    else
        g.tier = BatteryEfficiencyTier::standard;
    return g;
}

QString tierTextKey(BatteryEfficiencyTier tier)
{
    switch (tier) {
    case BatteryEfficiencyTier::excellent: return QStringLiteral("battery_efficiency_tier_excellent");
    case BatteryEfficiencyTier::standard: return QStringLiteral("battery_efficiency_tier_standard");
    case BatteryEfficiencyTier::accelerated: return QStringLiteral("battery_efficiency_tier_accelerated");
    }
    return {};
}

QString tierSymbol(BatteryEfficiencyTier tier)
{
    switch (tier) {
    case BatteryEfficiencyTier::excellent: return QStringLiteral("trophy.fill");
    case BatteryEfficiencyTier::standard: return QStringLiteral("checkmark.shield.fill");
    case BatteryEfficiencyTier::accelerated: return QStringLiteral("exclamationmark.triangle.fill");
    }
    return {};
}

QString tierTipKey(BatteryEfficiencyTier tier)
{
    switch (tier) {
    case BatteryEfficiencyTier::excellent: return QStringLiteral("battery_efficiency_tip_excellent");
    case BatteryEfficiencyTier::standard: return QStringLiteral("battery_efficiency_tip_standard");
    case BatteryEfficiencyTier::accelerated: return QStringLiteral("battery_efficiency_tip_accelerated");
    }
    return {};
}

QString differenceText(double d)
{
    if (std::fabs(d) < 0.2)
        return localized("battery_efficiency_diff_equal");
    if (d > 0)
        return sz::formatShown(localized("battery_efficiency_diff_higher_format"), d);
    return sz::formatShown(localized("battery_efficiency_diff_lower_format"), std::fabs(d));
}

} // namespace sz::battery
