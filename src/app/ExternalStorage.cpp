/*
 * Decides whether a mounted volume should raise a prompt, and which one. decide works from cheap
 * checks to the costly one: what is on screen, the mute deadline, the preference and the path come
 * first, then a single call to describe, whose map shows internal drives and disk images. It can
 * write to the defaults and to the caller's hash of recent prompts, so asking is not free of side
 * effects.
 */
#include "app/ExternalStorage.h"
#include "platform/SettingsKeys.h"

#include "platform/Defaults.h"
#include "platform/VolumeMonitor.h"
#include "ui/Look.h"

#include <QDir>
#include <QFileInfo>

namespace sz::storage_prompt {

bool plistBool(const QVariant& value)
{
    if (!value.isValid())
        return false;
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double: return value.toDouble() != 0.0;
    case QMetaType::QString: {
        const QString s = value.toString().toLower();
        return s == QLatin1String("yes") || s == QLatin1String("true") || s == QLatin1String("1");
    }
    default: return false;
    }
}

bool isDiskImage(const QVariantMap& info)
{
    if (plistBool(info.value(QStringLiteral("Virtual"))) || plistBool(info.value(QStringLiteral("DiskImage"))))
        return true;
    // With neither flag set, the text values are searched together, so "Disk Image" in any letter
    // case under one of these keys is enough.
    QStringList texts;
    for (const char* key : {"Protocol", "BusProtocol", "DeviceProtocol", "VirtualOrPhysical", "DeviceTreePath", "MediaName"}) {
        const QVariant v = info.value(QLatin1String(key));
        if (v.typeId() == QMetaType::QString)
            texts << v.toString();
    }
    return texts.join(QLatin1Char(' ')).toLower().contains(QLatin1String("disk image"));
}

bool isExternalVolume(const QString& mountPoint, const Describe& describe)
{
    if (!Volumes::isUnderVolumesRoot(mountPoint) || !describe)
        return false;
    const std::optional<QVariantMap> info = describe(mountPoint);
    if (!info)
        return false;
    // A missing "Internal", or one that is not a Boolean, leaves the volume counted as external.
    const QVariant internal = info->value(QStringLiteral("Internal"));
    if (internal.typeId() == QMetaType::Bool && internal.toBool())
        return false;
    return !isDiskImage(*info);
}

Decision decide(const QString& mountPoint, const Context& c)
{
    Defaults& d = *c.defaults;
    if (!c.menuMonitorActive && !c.mainWindowVisible)
        return {};
    // The deadline is in seconds since the epoch and the clock in milliseconds, hence the
    // division; a deadline equal to now no longer mutes.
    const double until = sz::prefs::read(d, sz::prefs::suppressExternalStoragePromptUntil);
    if (until > double(c.now.toMSecsSinceEpoch()) / 1000.0)
        return {};
    if (!d.contains(sz::prefs::name(sz::prefs::monitorExternalStorage)))
        sz::prefs::write(d, sz::prefs::monitorExternalStorage, true);
    // The preference counts only while the main window is hidden; a visible window gets the prompt
    // even with it off.
    if (!c.mainWindowVisible && !sz::prefs::read(d, sz::prefs::monitorExternalStorage))
        return {};
    // Cleaning drops a trailing slash, so one mount keeps one hash key and fileName() below is not
    // empty.
    const QString path = QDir::cleanPath(mountPoint);
    // The cheap test first; the description is read once per mount.
    if (path.isEmpty() || !Volumes::isUnderVolumesRoot(path) || !c.describe)
        return {};
    const std::optional<QVariantMap> info = c.describe(path);
    if (!info)
        return {};
    const QVariant internal = info->value(QStringLiteral("Internal"));
    if ((internal.typeId() == QMetaType::Bool && internal.toBool()) || isDiskImage(*info))
        return {};

    QString name = info->value(QStringLiteral("VolumeName")).toString();
    if (name.isEmpty())
        name = QFileInfo(path).fileName();

    if (c.recentlyPrompted) {
        // A prompt at 12:00:00 blocks the path up to 12:00:29.999. A negative gap, after the clock
        // is set back, does not block, and a blocked repeat leaves the stored time alone.
        const auto it = c.recentlyPrompted->constFind(path);
        if (it != c.recentlyPrompted->constEnd() && it->msecsTo(c.now) >= 0 && it->msecsTo(c.now) < kRepeatSeconds * 1000)
            return {};
        c.recentlyPrompted->insert(path, c.now);
    }
    // The prompt takes the window's look, by the rule the window reads it with.
    const bool premium = ui::isPremium(ui::appVisual(d));
    return {premium ? Prompt::Premium : Prompt::Alert, name, path};
}

} // namespace sz::storage_prompt
