#pragma once

#include <QColor>
#include <QHash>
#include <QHashFunctions>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace sz {

// The 24 achievements, in declaration order. The raw value (stored, encoded and used in keys)
// is the case name.
enum class AchievementID : int {
    first_flight,
    ssd_pilot,
    heavy_clean,
    century_zirezuv,
    titan_zirezuv,
    terabyte_legend,
    app_surgeon,
    lipo_master,
    trash_zero,
    time_capsule,
    startup_optimizer,
    ram_refresher,
    maintenance_mechanic,
    file_incinerator,
    heavyweight,
    duplicate_hunter,
    network_inspector,
    filevault_safe,
    battery_master,
    privacy_sweep,
    ai_tamer,
    menu_sentinel,
    easter_egg,
    community_hero,
};
inline constexpr int kAchievementCount = 24;

enum class AchievementCategory : int {
    cleaning,
    storage,
    uninstaller,
    optimization,
    security,
    network,
    privacy,
    ai,
    monitoring,
    secret,
    community,
};
inline constexpr int kAchievementCategoryCount = 11;

// The constant description of one achievement. Two definitions are equal when their ids are.
struct AchievementDefinition {
    AchievementID id;
    QString icon; // an emoji when isEmoji (all are), else a symbol name
    bool isEmoji;
    QColor color; // sRGB accent colour, opacity 1
    AchievementCategory category;
    bool isProgressive; // counts towards targetValue
    double targetValue; // GB freed, apps thinned or files; 1 for a one-event achievement
    bool isSecret;      // hidden while locked

    friend bool operator==(const AchievementDefinition& a, const AchievementDefinition& b) { return a.id == b.id; }
};

namespace achievements {

const std::array<AchievementID, kAchievementCount>& allIDs();
QString rawValue(AchievementID id);
std::optional<AchievementID> idFromRawValue(const QString& raw);

const std::array<AchievementCategory, kAchievementCategoryCount>& allCategories();
QString rawValue(AchievementCategory category);
std::optional<AchievementCategory> categoryFromRawValue(const QString& raw);

// The catalogue in display order (not the declaration order of AchievementID).
const std::vector<AchievementDefinition>& allDefinitions();
// The first row whose id matches; nothing when none does.
std::optional<AchievementDefinition> definition(AchievementID id);

// The share of users who unlocked each achievement, used while the service supplied none.
const QHash<AchievementID, double>& fallbackGlobalPercentages();
// The service's statistic when present, else the built-in one, else 25.0.
double globalPercentage(AchievementID id, const QHash<AchievementID, double>& globalStats);

// "achievement_unlocked_<id>" (a Bool) and "achievement_unlocked_date_<id>" (a date).
QString unlockedKey(AchievementID id);
QString unlockedDateKey(AchievementID id);
// "achievement_<id>_title" and "achievement_<id>_desc".
QString titleKey(AchievementID id);
QString descriptionKey(AchievementID id);

} // namespace achievements

inline size_t qHash(AchievementID id, size_t seed = 0) noexcept { return qHash(achievements::rawValue(id), seed); }

} // namespace sz
