/*
 * Holds the fixed catalogue of achievements and the lookups over it. Two tables carry the data:
 * kIDs gives the stable text of each ID by its enum number, and kRows holds the remaining
 * properties in display order. The public lists and maps are built from them once, on first use,
 * and handed out by const reference. Settings and translation keys are formed from the ID text, so
 * that text ties an achievement to its stored state and its wording.
 */
#include "platform/SettingsKeys.h"
#include "core/Achievements.h"

#include "core/Color.h"

namespace sz::achievements {

namespace {

// Indexed by int(AchievementID), so the order must follow the enum, not the display order of
// kRows. A swapped pair would make rawValue return the wrong text and, through unlockedKey, reach
// another achievement's stored state. Changing a string likewise cuts the link to values saved
// under the old one.
constexpr const char* kIDs[kAchievementCount] = {
    "first_flight",
    "ssd_pilot",
    "heavy_clean",
    "century_zirezuv",
    "titan_zirezuv",
    "terabyte_legend",
    "app_surgeon",
    "lipo_master",
    "trash_zero",
    "time_capsule",
    "startup_optimizer",
    "ram_refresher",
    "maintenance_mechanic",
    "file_incinerator",
    "heavyweight",
    "duplicate_hunter",
    "network_inspector",
    "filevault_safe",
    "battery_master",
    "privacy_sweep",
    "ai_tamer",
    "menu_sentinel",
    "easter_egg",
    "community_hero",
};

// The categories' own names; they only tell categories apart and are neither shown nor stored.
constexpr const char* kCategories[kAchievementCategoryCount] = {
    "Limpeza",
    "Armazenamento",
    "Desinstalador",
    "Otimização",
    "Segurança",
    "Rede",
    "Privacidade",
    "Inteligência Artificial",
    "Monitoramento",
    "Segredo",
    "Comunidade",
};

// One line of the catalogue. Rows are found by their id and never by position, so they can be
// reordered to change the display without touching kIDs. The fallback percentage stays out of
// AchievementDefinition and is served by fallbackGlobalPercentages. Rows that are not progressive
// have a target of 1.
struct Row {
    AchievementID id;
    const char32_t* icon;
    double r, g, b;
    AchievementCategory category;
    bool progressive;
    double target;
    bool secret;
    double fallbackPercent;
};

using A = AchievementID;
using C = AchievementCategory;

// Display order. U+FE0F (the emoji variation selector) is part of the icons that carry it.
const Row kRows[kAchievementCount] = {
    {A::first_flight, U"\U0001F680", 0.2, 0.65, 0.95, C::cleaning, false, 1, false, 88.5},
    {A::ssd_pilot, U"\U0001F3CE\uFE0F", 0.98, 0.45, 0.15, C::storage, false, 1, false, 43.2},
    {A::heavy_clean, U"\U0001F9F9", 0.12, 0.75, 0.45, C::cleaning, true, 25, false, 26.4},
    {A::century_zirezuv, U"\U0001F48E", 0.2, 0.7, 0.95, C::cleaning, true, 100, false, 10.5},
    {A::titan_zirezuv, U"\U0001FA90", 0.85, 0.4, 0.9, C::cleaning, true, 250, false, 3.2},
    {A::terabyte_legend, U"\U0001F451", 0.95, 0.8, 0.2, C::cleaning, true, 1000, false, 0.9},
    {A::app_surgeon, U"\U0001F441\uFE0F", 0.2, 0.65, 0.95, C::monitoring, false, 1, false, 35.8},
    {A::lipo_master, U"\u26A1", 0.95, 0.75, 0.1, C::optimization, true, 5, false, 19.5},
    {A::trash_zero, U"\U0001F5D1\uFE0F", 0.85, 0.35, 0.35, C::cleaning, false, 1, false, 78.9},
    {A::network_inspector, U"\U0001F310", 0.15, 0.7, 0.85, C::network, false, 1, false, 31.0},
    {A::duplicate_hunter, U"\U0001F46F", 0.9, 0.5, 0.2, C::cleaning, true, 10, false, 22.3},
    {A::filevault_safe, U"\U0001F512", 0.35, 0.8, 0.4, C::security, false, 1, false, 54.1},
    {A::battery_master, U"\U0001F50B", 0.2, 0.8, 0.5, C::optimization, false, 1, false, 41.7},
    {A::privacy_sweep, U"\U0001F575\uFE0F", 0.5, 0.4, 0.8, C::privacy, false, 1, false, 48.6},
    {A::ai_tamer, U"\U0001F9E0", 0.95, 0.4, 0.65, C::ai, false, 1, false, 14.2},
    {A::time_capsule, U"\u23F3", 0.95, 0.55, 0.25, C::cleaning, false, 1, false, 28.4},
    {A::file_incinerator, U"\U0001F525", 0.95, 0.3, 0.2, C::cleaning, true, 5, false, 16.5},
    {A::startup_optimizer, U"\U0001F6EB", 0.2, 0.7, 0.85, C::optimization, false, 1, false, 34.7},
    {A::ram_refresher, U"\U0001F9CA", 0.15, 0.75, 0.95, C::optimization, false, 1, false, 52.1},
    {A::maintenance_mechanic, U"\U0001F6E0\uFE0F", 0.45, 0.75, 0.35, C::optimization, false, 1, false, 39.8},
    {A::heavyweight, U"\U0001F3CB\uFE0F", 0.85, 0.5, 0.2, C::cleaning, false, 1, false, 21.8},
    {A::menu_sentinel, U"\U0001F5A5\uFE0F", 0.3, 0.6, 0.9, C::monitoring, false, 1, false, 62.0},
    {A::easter_egg, U"\U0001F31F", 1.0, 0.8, 0.2, C::secret, false, 1, true, 4.1},
    {A::community_hero, U"\U0001F91D", 0.9, 0.3, 0.5, C::community, false, 1, false, 8.3},
};

// Needs a zero-terminated, non-null string. It counts code points, not UTF-16 units: U+1F3CE
// followed by U+FE0F counts as 2, and the resulting QString holds 3 units because the first
// becomes a surrogate pair.
QString ucs4(const char32_t* s)
{
    qsizetype n = 0;
    while (s[n])
        ++n;
    return QString::fromUcs4(s, n);
}

} // namespace

// Enum order, unlike allDefinitions, which follows the display order.
const std::array<AchievementID, kAchievementCount>& allIDs()
{
    static const auto ids = [] {
        std::array<AchievementID, kAchievementCount> a{};
        // Casting the index relies on the enum values running from 0 to kAchievementCount - 1
        // without gaps.
        for (int i = 0; i < kAchievementCount; ++i)
            a[size_t(i)] = AchievementID(i);
        return a;
    }();
    return ids;
}

QString rawValue(AchievementID id)
{
    const int i = int(id);
    // The range check guards the array against a number cast to the enum; such an ID gives an
    // empty string.
    return i >= 0 && i < kAchievementCount ? QString::fromLatin1(kIDs[i]) : QString();
}

// A linear, case-sensitive search. Unknown text gives nullopt, so a caller can tell it from a real
// ID.
std::optional<AchievementID> idFromRawValue(const QString& raw)
{
    for (int i = 0; i < kAchievementCount; ++i)
        if (raw == QLatin1String(kIDs[i]))
            return AchievementID(i);
    return std::nullopt;
}

const std::array<AchievementCategory, kAchievementCategoryCount>& allCategories()
{
    static const auto all = [] {
        std::array<AchievementCategory, kAchievementCategoryCount> a{};
        for (int i = 0; i < kAchievementCategoryCount; ++i)
            a[size_t(i)] = AchievementCategory(i);
        return a;
    }();
    return all;
}

QString rawValue(AchievementCategory category)
{
    const int i = int(category);
    // Some category names hold letters outside ASCII, such as "Otimização", so they are decoded as
    // UTF-8, whereas the plain ASCII IDs can use Latin-1. categoryFromRawValue must decode the
    // same way, or those names would not match.
    return i >= 0 && i < kAchievementCategoryCount ? QString::fromUtf8(kCategories[i]) : QString();
}

std::optional<AchievementCategory> categoryFromRawValue(const QString& raw)
{
    for (int i = 0; i < kAchievementCategoryCount; ++i)
        if (raw == QString::fromUtf8(kCategories[i]))
            return AchievementCategory(i);
    return std::nullopt;
}

// Built once and kept for the life of the program, so references into the vector stay valid.
const std::vector<AchievementDefinition>& allDefinitions()
{
    static const std::vector<AchievementDefinition> all = [] {
        std::vector<AchievementDefinition> v;
        v.reserve(kAchievementCount);
        // Each of the kAchievementCount slots in kRows needs a real row: one left out would be
        // zero-initialised, and ucs4 would then read through its null icon. The braces fill
        // AchievementDefinition by position, so the order here must match its fields.
        for (const Row& r : kRows)
            v.push_back({r.id, ucs4(r.icon), true, srgbColor(r.r, r.g, r.b), r.category, r.progressive, r.target, r.secret});
        return v;
    }();
    return all;
}

// Returns a copy of the entry, or nullopt when no row carries the ID.
std::optional<AchievementDefinition> definition(AchievementID id)
{
    for (const AchievementDefinition& d : allDefinitions())
        if (d.id == id)
            return d;
    return std::nullopt;
}

const QHash<AchievementID, double>& fallbackGlobalPercentages()
{
    static const QHash<AchievementID, double> map = [] {
        QHash<AchievementID, double> m;
        for (const Row& r : kRows)
            m.insert(r.id, r.fallbackPercent);
        return m;
    }();
    return map;
}

// A figure in globalStats wins whenever its key is present, even if it is 0. Otherwise the table's
// own figure is used: with empty statistics, first_flight gives 88.5.
double globalPercentage(AchievementID id, const QHash<AchievementID, double>& globalStats)
{
    if (auto it = globalStats.constFind(id); it != globalStats.constEnd())
        return *it;
    // The 25.0 is reached only by an ID without a row in kRows.
    return fallbackGlobalPercentages().value(id, 25.0);
}

QString unlockedKey(AchievementID id) { return sz::prefs::key(sz::prefs::achievementUnlocked, rawValue(id)); }
QString unlockedDateKey(AchievementID id) { return sz::prefs::key(sz::prefs::achievementUnlockedDate, rawValue(id)); }
// For first_flight this gives "achievement_first_flight_title", and descriptionKey differs only in
// its ending. A new ID therefore needs both texts under these names.
QString titleKey(AchievementID id) { return QStringLiteral("achievement_") + rawValue(id) + QStringLiteral("_title"); }
QString descriptionKey(AchievementID id) { return QStringLiteral("achievement_") + rawValue(id) + QStringLiteral("_desc"); }

} // namespace sz::achievements
