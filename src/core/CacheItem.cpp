/*
 * Turns the subcategory and risk enums into text and gives cache entries equality and a hash. A
 * subcategory's number indexes two string tables, one of raw names and one of label keys, and the
 * label key is what gets localized. Equality and hash both descend through the child entries, the
 * hash carrying one running value along.
 */
#include "core/CacheItem.h"

#include "core/Localized.h"

#include <QHash>

namespace sz {

namespace {

// Indexed by the enumerator's number, so the order here and in kSubLabel must follow
// CacheSubcategory: docker is 5 and picks "docker" and "cache_subcategory_docker".
const char* const kSubRaw[] = {
    "browsers", "messengers", "mail", "system", "developer", "docker", "backups", "installers", "homebrew", "nodeModules"};
const char* const kSubLabel[] = {"cache_subcategory_browsers", "cache_subcategory_messengers", "cache_subcategory_mail",
    "cache_subcategory_system", "cache_subcategory_developer", "cache_subcategory_docker", "cache_subcategory_backups",
    "cache_subcategory_installers", "cache_subcategory_homebrew", "cache_subcategory_node_modules"};

// The seed is shifted into each step, so the order of the fields counts. The leading :: reaches
// Qt's overloads, which sz::qHash would hide for plain types such as int.
template <typename T>
size_t mix(size_t seed, const T& v)
{
    return seed ^ (::qHash(v) + 0x9e3779b9 + (seed << 6) + (seed >> 2));
}

} // namespace

const QList<CacheSubcategory>& allSubcategories()
{
    static const QList<CacheSubcategory> all = {CacheSubcategory::browsers, CacheSubcategory::messengers, CacheSubcategory::mail,
        CacheSubcategory::system, CacheSubcategory::developer, CacheSubcategory::docker, CacheSubcategory::backups,
        CacheSubcategory::installers, CacheSubcategory::homebrew, CacheSubcategory::nodeModules};
    return all;
}
QString rawValue(CacheSubcategory s) { return QString::fromLatin1(kSubRaw[static_cast<int>(s)]); }
QString labelKey(CacheSubcategory s) { return QString::fromLatin1(kSubLabel[static_cast<int>(s)]); }
QString localizedName(CacheSubcategory s) { return localized(labelKey(s)); }
bool hasPlaceHere(CacheSubcategory s) { return s != CacheSubcategory::backups; }

QString rawValue(CleanupRisk r)
{
    switch (r) {
    case CleanupRisk::safe: return QStringLiteral("safe");
    case CleanupRisk::attention: return QStringLiteral("attention");
    case CleanupRisk::protectedRisk: return QStringLiteral("protected");
    }
    return {};
}

// The id counts too: two entries built separately for one path differ, as each gets a fresh UUID
// by default.
bool operator==(const CacheItem& a, const CacheItem& b)
{
    return a.id == b.id && a.path == b.path && a.name == b.name && a.sizeBytes == b.sizeBytes && a.isProtected == b.isProtected
        && a.subcategory == b.subcategory && a.risk == b.risk && a.minimumAgeDays == b.minimumAgeDays && a.runningAppName == b.runningAppName
        && a.isSelected == b.isSelected && a.referenceDate == b.referenceDate && a.isExpanded == b.isExpanded && a.children == b.children
        && a.isDirectory == b.isDirectory && a.itemsCount == b.itemsCount && a.level == b.level && a.isTimedOut == b.isTimedOut
        && a.runningAppProcesses == b.runningAppProcesses && a.isWholeUnit == b.isWholeUnit;
}

// runningAppProcesses and isWholeUnit are compared above but not hashed; equal entries still hash
// alike.
size_t qHash(const CacheItem& i, size_t seed)
{
    size_t h = mix(seed, i.id);
    h = mix(h, i.path);
    h = mix(h, i.name);
    h = mix(h, i.sizeBytes);
    h = mix(h, i.isProtected);
    h = mix(h, rawValue(i.subcategory));
    h = mix(h, rawValue(i.risk));
    // The flag keeps absent apart from zero: no age mixes in 0 alone, an age of 0 mixes in 1 and
    // then 0.
    h = mix(h, i.minimumAgeDays ? 1 : 0);
    if (i.minimumAgeDays)
        h = mix(h, *i.minimumAgeDays);
    h = mix(h, i.runningAppName ? 1 : 0);
    if (i.runningAppName)
        h = mix(h, *i.runningAppName);
    h = mix(h, i.isSelected);
    h = mix(h, i.referenceDate ? 1 : 0);
    // QDateTime treats one instant in two time zones as equal, so the instant is hashed.
    if (i.referenceDate)
        h = mix(h, i.referenceDate->toMSecsSinceEpoch());
    h = mix(h, i.isExpanded);
    h = mix(h, i.children ? 1 : 0);
    if (i.children) {
        h = mix(h, i.children->size());
        for (const CacheItem& c : *i.children)
            h = qHash(c, h);
    }
    h = mix(h, i.isDirectory);
    h = mix(h, i.itemsCount);
    h = mix(h, i.level);
    h = mix(h, i.isTimedOut);
    return h;
}

} // namespace sz
