#pragma once

// Duplicate groups among the candidates of a share scan: equal size, then an equal fingerprint
// of the first and last 64 KiB, optionally the same two last folder names and extension, and,
// in precise comparison, an equal SHA-256 of the whole file. Blocking; call off the main thread.

#include "tools/shares/NetworkTypes.h"

#include <QHash>

#include <optional>
#include <stop_token>

namespace sz::shares {

inline constexpr qint64 kFingerprintBlock = 65536;

// SHA-256 of the first min(size, 64 KiB) bytes followed by the last ones (the same bytes again
// for a file of at most 64 KiB), placed by the recorded size; none when the file cannot be
// opened (a link is never followed) or read.
std::optional<QString> networkFastHash(const QString& path, qint64 recordedSize);

// SHA-256 of the whole file, or "unreadable".
QString networkPreciseHash(const QString& path);

// "photos/2020|jpg": the parent's last two components and the extension, lower-cased.
QString networkDuplicateLocationKey(const QString& path);

// Newer modification first (none counts as the distant past), then path, case-insensitive.
bool networkDuplicateKeepOrder(const NetworkFileItem& a, const NetworkFileItem& b);

struct DuplicateStageOptions {
    bool separateByPathAndExtension = false;
    NetworkScannerPreferences::DuplicateComparison comparison = NetworkScannerPreferences::DuplicateComparison::fast;
    int threads = 0; // file reads at once; 0: a few
};

// The duplicate items of every group, each group in keep order with its own new id and its
// first member as the recommended keep. A size met once is never read. A stop request ends the
// stage with what it has (the caller publishes nothing then).
QList<NetworkFileItem> findNetworkDuplicates(
    const QHash<qint64, QList<NetworkFileItem>>& buckets, const DuplicateStageOptions& options, std::stop_token stop = {});

// Largest first, stable.
void sortForPublication(QList<NetworkFileItem>& items);

} // namespace sz::shares
