/*
 * Decides which modules a scan covers and in what order, from the visibility settings, the
 * availability switches and disk access. Visibility is read through the caller's function, while
 * availability counts only when the enabled set is formed. That set holds run keys, with the two
 * background tools folded into one; ordering it for display unfolds that key into status keys
 * again.
 */
#include "scan/ScanModules.h"
#include "platform/SettingsKeys.h"

namespace sz::scan {

const QStringList& displayOrder()
{
    static const QStringList order{key::lipo, key::caches, key::trash, key::largeFiles, key::duplicates, key::oldFiles, key::privacy,
        key::bgServices, key::storage, key::cloud, key::maintenance};
    return order;
}

const QStringList& stepOrder()
{
    static const QStringList order{key::lipo, key::bgServices, key::caches, key::trash, key::largeFiles, key::duplicates, key::oldFiles,
        key::privacy, key::storage, key::cloud, key::maintenance};
    return order;
}

QString visibilityKey(const QString& k)
{
    static const QHash<QString, QString> keys{
        {key::lipo, sz::prefs::name(sz::prefs::showTool_lipo)},
        {key::caches, sz::prefs::name(sz::prefs::showTool_caches)},
        {key::trash, sz::prefs::name(sz::prefs::showTool_trashDownloads)},
        {key::largeFiles, sz::prefs::name(sz::prefs::showTool_largeFiles)},
        {key::duplicates, sz::prefs::name(sz::prefs::showTool_duplicateFiles)},
        {key::oldFiles, sz::prefs::name(sz::prefs::showTool_oldFiles)},
        {key::privacy, sz::prefs::name(sz::prefs::showToolPrivacy)},
        {key::loginItems, sz::prefs::name(sz::prefs::showTool_loginItems)},
        {key::scheduledTasks, sz::prefs::name(sz::prefs::showTool_scheduledTasks)},
        {key::storage, sz::prefs::name(sz::prefs::showTool_storage)},
        {key::cloud, sz::prefs::name(sz::prefs::showTool_cloudOptimizer)},
        {key::maintenance, sz::prefs::name(sz::prefs::showTool_maintenance)},
    };
    // An unlisted key, "bgservices" included, gives an empty string, which shown() takes as having
    // no setting to hide it.
    return keys.value(k);
}

bool isAvailable(const QHash<QString, bool>& availability, const QString& k)
{
    const auto it = availability.constFind(k);
    return it == availability.constEnd() || it.value();
}

namespace {
bool shown(const std::function<bool(const QString&)>& visible, const QString& k)
{
    const QString setting = visibilityKey(k);
    // The order matters: a key without a setting never reaches the caller's function, and an empty
    // function is never called but counts as everything shown.
    return setting.isEmpty() || !visible || visible(setting);
}
} // namespace

QSet<QString> enabledScanModules(const ModuleInputs& in, bool* privacySkipped)
{
    QSet<QString> out;
    auto plain = [&](const QString& k) {
        if (shown(in.visible, k) && isAvailable(in.availability, k))
            out.insert(k);
    };
    plain(key::lipo);
    for (const QString& k : {key::caches, key::trash, key::largeFiles, key::duplicates, key::oldFiles})
        plain(k);
    if (shown(in.visible, key::privacy)) {
        if (!in.privacyHasFullDiskAccess) {
            // The flag is only raised here, never cleared, so the caller must set it to false
            // beforehand.
            if (privacySkipped)
                *privacySkipped = true;
        } else if (isAvailable(in.availability, key::privacy)) {
            out.insert(key::privacy);
        }
    }
    // Each tool must pass both tests itself: login items shown but switched off, with scheduled
    // tasks available but hidden, leaves "bgservices" out.
    if ((shown(in.visible, key::loginItems) && isAvailable(in.availability, key::loginItems))
        || (shown(in.visible, key::scheduledTasks) && isAvailable(in.availability, key::scheduledTasks)))
        out.insert(key::bgServices);
    for (const QString& k : {key::storage, key::cloud, key::maintenance})
        plain(k);
    return out;
}

QSet<QString> globalScanModules(ScanDepth)
{
    const QStringList& all = displayOrder();
    return QSet<QString>(all.begin(), all.end());
}

QStringList backgroundServicesScanModules(const std::function<bool(const QString&)>& visible)
{
    QStringList out;
    for (const QString& k : {key::loginItems, key::scheduledTasks})
        if (shown(visible, k))
            out << k;
    return out;
}

QStringList orderedScanModules(const QSet<QString>& modules, const std::function<bool(const QString&)>& visible)
{
    QStringList out;
    // A QSet has no order, so the fixed list is walked instead: {trash, lipo} comes out as lipo,
    // trash.
    for (const QString& k : displayOrder()) {
        if (!modules.contains(k))
            continue;
        // Handled before shown(), which would let "bgservices" itself through as if it were a
        // status key.
        if (k == key::bgServices)
            out << backgroundServicesScanModules(visible);
        else if (shown(visible, k))
            out << k;
    }
    return out;
}

} // namespace sz::scan
