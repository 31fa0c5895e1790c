#pragma once

#include <QString>

#include <optional>

namespace sz {

// How far a scan reaches, ordered from the shallowest. One type for every tool, the global scan,
// the dashboard and the window, so a depth passes between them as it is.
enum class ScanDepth { safe, complete, deep };

// The stored text of a depth: "safe", "complete" or "deep".
QString scanDepthRawValue(ScanDepth depth);
// Exactly one of the three texts (case matters); nothing for any other.
std::optional<ScanDepth> scanDepthFromRawValue(const QString& raw);
inline bool isDeeper(ScanDepth a, ScanDepth b) { return int(a) > int(b); }

// Where one module of a multi-tool scan stands.
enum class ScanStatus { pending, running, complete };
// "pending", "running" or "complete".
QString scanStatusRawValue(ScanStatus status);

} // namespace sz
