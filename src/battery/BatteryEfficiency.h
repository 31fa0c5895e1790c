#pragma once

#include <QString>

#include <optional>

namespace sz::battery {

// How worn the battery is against a baseline: the community average of the same model when the
// service gave one, else what the cycle count leads one to expect.
enum class BatteryEfficiencyTier : int { excellent = 0, standard = 1, accelerated = 2 };

struct EfficiencyGrade {
    BatteryEfficiencyTier tier = BatteryEfficiencyTier::standard;
    double difference = 0; // health − baseline, in percentage points
};

// Baseline: the community average; else max(100 − 0.02 × cycles, 70); else 100. Health absent
// counts as 100. Excellent from +3, accelerated from −3 (both inclusive).
EfficiencyGrade grade(std::optional<double> health, std::optional<qint64> cycles, std::optional<double> communityAverage);

QString tierTextKey(BatteryEfficiencyTier tier);
QString tierSymbol(BatteryEfficiencyTier tier);
QString tierTipKey(BatteryEfficiencyTier tier);

// The comparison text: equal below 0.2 points either way, else the higher or lower format with
// the distance (never negative).
QString differenceText(double difference);

} // namespace sz::battery
