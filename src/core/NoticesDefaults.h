#pragma once

#include "core/Color.h"
#include "platform/SettingsKeys.h"

#include <QColor>

namespace sz::notices {

// User-defaults keys of the notices store.

// The shared visual settings that the notices views read, with their defaults.
inline constexpr const char* kAppVisualDefault = "premium";
inline constexpr bool kEnableTransitionsDefault = true;

// Accent colours of the notices views.
inline QColor defaultAccent() { return srgbColor(0.12, 0.65, 0.25); }
inline QColor orangeAccent() { return srgbColor(0.98, 0.48, 0.08); }
// The notices list's accent in the second edition.
inline QColor managerAccent() { return srgbColor(0.12, 0.55, 0.68); }

} // namespace sz::notices
