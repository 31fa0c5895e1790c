#pragma once

#include <QRegularExpression>

#include "tools/caches/CacheModel.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace sz {
class Defaults;
class Locations;
} // namespace sz

namespace sz::caches {

// One row of the built-in catalogue, as stored.
struct CatalogueRow {
    CacheCategoryType type;
    const char* classicPath; // a suffix after the home folder, or absolute
    bool absolute;
    bool isProtected;
    bool scanChildren;
    const char* displayName; // nullptr: the entry's own name
    std::optional<CacheSubcategory> subcategory;
    std::optional<CleanupRisk> overrideRisk;
    // Where this application keeps the same data here ({home}, {cache}, {config}, {data} and
    // {state} stand for those folders); empty: placed through Locations.
    std::vector<const char*> linuxPaths;
};

const std::vector<CatalogueRow>& coreCatalogueRows(); // 148 rows
const std::vector<CatalogueRow>& appCatalogueRows();  // 256 rows

// One catalogue place.
struct ScanTarget {
    CacheCategoryType type = CacheCategoryType::userCaches;
    // The place in the classic form (home + suffix, or absolute); the classification rules read it.
    QString classicPath;
    // Where the place is here, possibly with `*` components; empty when it has no counterpart.
    QStringList paths;
    bool isProtected = false;
    bool scanChildren = false;
    std::optional<QString> displayName;
    std::optional<CacheSubcategory> subcategory;
    std::optional<CleanupRisk> overrideRisk;
    // Folders here that are whole units: each entry listed inside them is removed whole or not at
    // all (toolchain versions, virtual environments, archives, emulator images).
    bool childrenAreWholeUnits = false;
};

// One concrete place after the wildcards were expanded.
struct ConcreteTarget {
    const ScanTarget* source = nullptr;
    QString path;        // here
    QString classicPath; // the classic form of the same place
    QString displayName; // empty: name entries by their own name
};

std::vector<ScanTarget> coreScanTargets(const Locations& locations);
std::vector<ScanTarget> appScanTargets(const Locations& locations);
// Reads the environment (through Locations) and the editors' ".obsolete" files.
std::vector<ScanTarget> developerToolScanTargets(const Locations& locations);

// The targets a depth visits, with "cachesIgnoreDeveloper" and "cachesStrictSystemProtection".
std::vector<ScanTarget> scanTargets(ScanDepth depth, const Locations& locations, const Defaults& defaults);

// A catalogue place here that belongs to a named application ("Firefox", "Google Chrome").
struct NamedPlace {
    QStringList components; // the place's path, split; `*` components as in the patterns
    QString name;
    // For each component with a `*`, its compiled form (built once; a scan asks for every row).
    QList<QRegularExpression> wildcards;
};
struct NamedPlaces {
    std::vector<NamedPlace> places;
    // The base folders (home, the XDG folders, the flatpak and snap folders): they and the
    // folders above them hold everyone's places, so they belong to no one.
    QStringList roots;
    // The names of the places that `path` is, lies in, or holds (a folder above a place: a
    // generic listing of ~/.cache names its child "mozilla", which holds Firefox's cache).
    // Each name once.
    QStringList namesFor(const QString& path) const;
};
// Every named place of the catalogue, whatever the depth and settings.
NamedPlaces namedPlaces(const Locations& locations);

// The paths a pattern expands to: `*` matches any run of characters inside one component,
// without regard to case; the first component is literal. Entries are listed in name order.
QStringList expandPathPattern(const QString& pattern);

// Every concrete place of a target, in order: each of its paths, expanded.
std::vector<ConcreteTarget> expandTarget(const ScanTarget& target);

} // namespace sz::caches
