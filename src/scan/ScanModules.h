#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "core/ScanDepth.h"

#include <functional>
#include <optional>

namespace sz::scan {

using sz::isDeeper;
using sz::ScanDepth;
using sz::ScanStatus;

inline QString depthText(ScanDepth depth) { return scanDepthRawValue(depth); }
inline std::optional<ScanDepth> depthFromText(const QString& text) { return scanDepthFromRawValue(text); }
// The depth a setting text asks for: anything that names no depth counts as safe.
inline ScanDepth requestedDepth(const QString& text) { return depthFromText(text).value_or(ScanDepth::safe); }
inline QString statusText(ScanStatus status) { return scanStatusRawValue(status); }

// Run keys: what a run is planned with. "bgservices" stands for the two status keys
// "loginitems" and "scheduledtasks"; every other run key is its own status key.
namespace key {
inline const QString lipo = QStringLiteral("lipo");
inline const QString caches = QStringLiteral("caches");
inline const QString trash = QStringLiteral("trashdownloads");
inline const QString largeFiles = QStringLiteral("largefiles");
inline const QString duplicates = QStringLiteral("duplicatefiles");
inline const QString oldFiles = QStringLiteral("oldfiles");
inline const QString privacy = QStringLiteral("privacysweep");
inline const QString bgServices = QStringLiteral("bgservices");
inline const QString storage = QStringLiteral("storage");
inline const QString cloud = QStringLiteral("cloudoptimizer");
inline const QString maintenance = QStringLiteral("maintenance");
inline const QString loginItems = QStringLiteral("loginitems");
inline const QString scheduledTasks = QStringLiteral("scheduledtasks");
} // namespace key

// The eleven run keys in display order (background services eighth).
const QStringList& displayOrder();
// The eleven run keys in the order a run takes them (background services second).
const QStringList& stepOrder();
// The user defaults key of a run or status key's visibility setting ("bgservices" has none).
QString visibilityKey(const QString& key);

// What deciding the modules reads. Visibility: a setting's value, on when absent.
struct ModuleInputs {
    std::function<bool(const QString& settingKey)> visible;
    // The maker's switches; a key is unavailable only when its entry is false.
    QHash<QString, bool> availability;
    bool privacyHasFullDiskAccess = false;
};

bool isAvailable(const QHash<QString, bool>& availability, const QString& key);

// The run keys that may be scanned now. `privacySkipped` is set when the privacy tool is shown
// but lacks access (whatever the maker's switch says), and left alone when the tool is hidden.
QSet<QString> enabledScanModules(const ModuleInputs& in, bool* privacySkipped = nullptr);
// The same eleven run keys at every depth.
QSet<QString> globalScanModules(ScanDepth depth);
// The status keys of "bgservices": "loginitems", then "scheduledtasks", each when shown.
QStringList backgroundServicesScanModules(const std::function<bool(const QString&)>& visible);
// The status keys of a run set in display order, each when its tool is shown; unknown keys dropped.
QStringList orderedScanModules(const QSet<QString>& modules, const std::function<bool(const QString&)>& visible);

} // namespace sz::scan
