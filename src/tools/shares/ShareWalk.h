#pragma once

// The walk of one chosen folder on a share: every entry below it, classified as junk, metadata
// other systems leave behind, large files and duplicate candidates, with the share's trash
// folders totalled and sensitive folders left out. It never follows a symbolic link, never
// enters another mount, and stops before the next entry once its stop token is requested.
// Blocking; plain C++ on the one folder walk (platform/FolderSize.h), no assumption about the
// calling thread.

#include "tools/shares/NetworkTypes.h"

#include <optional>
#include <stop_token>

namespace sz::shares {

inline constexpr int kWalkFindingLimit = 50000;
inline constexpr int kWalkCandidateLimit = 100000;
inline constexpr qint64 kLargeFileSize = 100000000;        // more than this is large
inline constexpr qint64 kDuplicateCandidateSize = 1000000; // more than this is a candidate
inline constexpr qint64 kMetadataAgeSeconds = 604800;      // 7 days

struct WalkOptions {
    bool ignoreSensitiveFolders = true;
    bool detectCrossPlatformJunk = true;
    bool skipSymlinks = true;
    bool remoteVolume = false; // the folder's mount is reached over the network
    QString mountPoint;        // the folder's mount point (a trash folder may sit there)
};

// Sensitive folders: version control, backups, databases, containers, system folders...
bool isSensitiveFolder(const QString& path);

// compatibilityMetadata for "thumbs.db", "desktop.ini", ".directory" (and AppleDouble files on
// a remote volume) not modified for 7 days before `nowMs`; none otherwise.
std::optional<NetworkFileCategory> compatibilityMetadataCategory(
    const QString& name, std::optional<qint64> modifiedNs, bool isRemoteVolume, qint64 nowMs);

NetworkRootScanResult scanRoot(const QString& root, const WalkOptions& options, std::stop_token stop = {});

} // namespace sz::shares
