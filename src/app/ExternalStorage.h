#pragma once

#include <QDateTime>
#include "platform/SettingsKeys.h"
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace sz {

class Defaults;

namespace storage_prompt {

inline constexpr int kRepeatSeconds = 30;

// A property-list value read as a Boolean: a Boolean as it is, a number by being non-zero,
// a text that reads "yes", "true" or "1" in any letter case; anything else is false.
bool plistBool(const QVariant& value);
// Whether a volume description names a disk image or a virtual device.
bool isDiskImage(const QVariantMap& info);

using Describe = std::function<std::optional<QVariantMap>(const QString& mountPoint)>;
// A physical external drive: inside the volumes folders, not internal, not a disk image.
bool isExternalVolume(const QString& mountPoint, const Describe& describe);

enum class Prompt { None, Premium, Alert };

struct Decision {
    Prompt prompt = Prompt::None;
    QString volumeName;
    QString volumePath;
};

// The decision on one mounted volume, with the memory of recent prompts (path to when it was
// last shown; updated here when a prompt is decided).
struct Context {
    Defaults* defaults = nullptr;
    bool menuMonitorActive = false;
    bool mainWindowVisible = false;
    QDateTime now;
    Describe describe;
    QHash<QString, QDateTime>* recentlyPrompted = nullptr;
};
Decision decide(const QString& mountPoint, const Context& context);

} // namespace storage_prompt
} // namespace sz
