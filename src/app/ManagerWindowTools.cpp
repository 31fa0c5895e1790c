#include "app/ManagerWindowTools.h"

#include "app/ToolManagers.h"
#include "settings/PermissionSetupManager.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QTimer>

namespace sz {

using window::ToolAction;
using window::ToolStates;

void ToolChangeRelay::poke()
{
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        if (changed)
            changed();
    });
}

namespace {

bool flag(const QObject* o, const char* name) { return o && o->property(name).toBool(); }
qint64 number(const QObject* o, const char* name) { return o ? o->property(name).toLongLong() : 0; }
QString text(const QObject* o, const char* name) { return o ? o->property(name).toString() : QString(); }

bool present(const QVariant& v) { return v.isValid() && !v.isNull(); }

std::optional<QString> optionalText(const QObject* o, const char* name)
{
    const QVariant v = o ? o->property(name) : QVariant();
    if (!present(v))
        return std::nullopt;
    return v.toString();
}

std::optional<double> optionalNumber(const QObject* o, const char* name)
{
    const QVariant v = o ? o->property(name) : QVariant();
    bool ok = false;
    const double d = present(v) ? v.toDouble(&ok) : 0;
    return ok ? std::optional<double>(d) : std::nullopt;
}

std::optional<bool> optionalFlag(const QObject* o, const char* name)
{
    const QVariant v = o ? o->property(name) : QVariant();
    return present(v) ? std::optional<bool>(v.toBool()) : std::nullopt;
}

// Items of a published list (a list of maps or of objects) whose field `field` is one of `values`
// and whose `isLoaded`-style field `also` (when given) is true.
int countWhere(const QObject* o, const char* list, const char* field, const QStringList& values, const char* also = nullptr)
{
    if (!o)
        return 0;
    int n = 0;
    for (const QVariant& entry : o->property(list).toList()) {
        QVariant value, extra;
        if (QObject* obj = entry.value<QObject*>()) {
            value = obj->property(field);
            extra = also ? obj->property(also) : QVariant(true);
        } else {
            const QVariantMap m = entry.toMap();
            value = m.value(QLatin1String(field));
            extra = also ? m.value(QLatin1String(also)) : QVariant(true);
        }
        n += values.contains(value.toString()) && extra.toBool();
    }
    return n;
}

void call(QObject* o, const char* method)
{
    if (o && o->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(QByteArray(QByteArray(method) + "()").constData())) >= 0)
        QMetaObject::invokeMethod(o, method);
}

// Sets a published Boolean to `value` where the manager lets it be written.
void setFlag(QObject* o, const char* name, bool value)
{
    if (!o)
        return;
    const int i = o->metaObject()->indexOfProperty(name);
    if (i >= 0 && o->metaObject()->property(i).isWritable())
        o->setProperty(name, value);
}

ToolStates::Finder finder(const QObject* o, const char* bytes)
{
    ToolStates::Finder f;
    if (!o)
        return f;
    f.isScanning = flag(o, "isScanning");
    f.hasScanned = flag(o, "hasScanned");
    f.bytes = number(o, bytes);
    const QVariant categories = o->property("categoryCount");
    f.hasCategories = present(categories) ? categories.toInt() > 0 : !o->property("categories").toList().isEmpty();
    f.scanProgressFraction = optionalNumber(o, "scanProgressFraction");
    f.scanProgress = text(o, "scanProgress");
    return f;
}

} // namespace

ManagerWindowTools::ManagerWindowTools(ToolManagers& managers)
    : ManagerWindowTools(
          [m = QPointer<ToolManagers>(&managers)] { return m ? m->existing() : QList<QObject*>(); },
          [m = QPointer<ToolManagers>(&managers)](QObject* context, std::function<void(QObject*)> made) {
              if (m)
                  QObject::connect(m, &ToolManagers::managerCreated, context, std::move(made));
          })
{
}

ManagerWindowTools::ManagerWindowTools(std::function<QList<QObject*>()> existing, Subscribe subscribe)
    : m_existing(std::move(existing)), m_subscribe(std::move(subscribe))
{
}

ManagerWindowTools::~ManagerWindowTools() = default;

QObject* ManagerWindowTools::find(const char* className) const
{
    const QByteArray wanted(className);
    for (QObject* m : m_existing()) {
        const QByteArray name(m->metaObject()->className());
        if (name == wanted || name.endsWith(QByteArray("::" + wanted)))
            return m;
    }
    return nullptr;
}

ToolStates ManagerWindowTools::states() const
{
    ToolStates t;
    if (const QObject* o = find("LipoManager")) {
        t.lipo.isScanning = flag(o, "isScanning");
        t.lipo.hasScanned = flag(o, "hasScanned");
        t.lipo.scannedCount = int(number(o, "scannedCount"));
        t.lipo.totalScanCount = int(number(o, "totalScanCount"));
        t.lipo.notOptimizedCount = int(number(o, "notOptimizedCount"));
    }
    if (const QObject* o = find("CachesManager")) {
        t.caches.isScanning = flag(o, "isScanning");
        t.caches.isCleaning = flag(o, "isCleaning");
        t.caches.hasScanned = flag(o, "hasScanned");
        t.caches.scanProgress = text(o, "scanProgress");
        t.caches.selectedSizeText = optionalText(o, "selectedSizeText");
    }
    t.trash = finder(find("TrashDownloadsManager"), "totalBytes");
    t.largeFiles = finder(find("LargeFilesManager"), "totalBytes");
    t.duplicates = finder(find("DuplicateFilesManager"), "reclaimableBytes");
    t.oldFiles = finder(find("OldFilesManager"), "totalBytes");
    if (const QObject* o = find("PrivacyManager")) {
        t.privacy.isScanning = flag(o, "isScanning");
        t.privacy.hasScanned = flag(o, "hasScanned");
        t.privacy.currentScanLocation = text(o, "currentScanLocation");
        t.privacy.formattedTotalSize = optionalText(o, "formattedTotalSize");
        t.privacy.wasSkippedDueToFDA = flag(o, "wasSkippedDueToFDA");
        t.privacy.hasFullDiskAccess = optionalFlag(o, "hasFullDiskAccess").value_or(true);
    }
    if (const QObject* o = find("BackgroundServicesManager")) {
        t.background.isLoading = flag(o, "isLoading");
        t.background.hasScanned = flag(o, "hasScanned");
        t.background.loadedLoginItems = countWhere(o, "services", "type",
            {QStringLiteral("loginItem"), QStringLiteral("applicationLoginItem"), QStringLiteral("userLoginItem")}, "isLoaded");
        t.background.loadedScheduledTasks = countWhere(o, "services", "type", {QStringLiteral("scheduledTask")}, "isLoaded");
    }
    if (const QObject* o = find("StorageManager")) {
        t.storage.isWorking = flag(o, "isWorking");
        t.storage.scanResult = optionalFlag(o, "scanResult");
    }
    for (auto [cls, sized] : {std::pair{"CloudOptimizerManager", &t.cloud}, std::pair{"NetworkScannerManager", &t.network}}) {
        if (const QObject* o = find(cls)) {
            sized->isScanning = flag(o, "isScanning");
            sized->hasScanned = flag(o, "hasScanned");
            sized->selectedSize = number(o, "selectedSize");
        }
    }
    if (const QObject* o = find("RAMOptimizerManager"))
        t.ram.isOptimizing = flag(o, "isOptimizing");
    if (const QObject* o = find("MaintenanceManager")) {
        t.maintenance.isScanning = flag(o, "isScanning");
        t.maintenance.isExecuting = flag(o, "isExecuting");
        t.maintenance.needsAttentionCount = countWhere(o, "tasks", "status", {QStringLiteral("needsAttention")});
    }
    if (const QObject* o = find("NoticesManager"))
        t.unreadNotices = int(number(o, "unreadCount"));
    if (const QObject* o = find("BatteryOptimizerManager")) {
        t.battery.hasBattery = flag(o, "hasBattery");
        t.battery.isExecuting = flag(o, "isExecuting");
    }
    // The sidebar marks the settings entry while a permission is missing.
    t.hasMissingPermissions = settings::PermissionSetupManager::shared().hasMissingPermissions();
    return t;
}

void ManagerWindowTools::perform(ToolAction action)
{
    switch (action) {
    case ToolAction::requestCachesCleanupCancel:
        if (QObject* o = find("CachesManager")) {
            setFlag(o, "cleanupCancelRequested", true);
            call(o, "requestCleanupCancel");
        }
        break;
    case ToolAction::cancelCachesScan: call(find("CachesManager"), "cancelScan"); break;
    case ToolAction::cancelLipoScan: call(find("LipoManager"), "cancelScan"); break;
    case ToolAction::stopBackgroundLoading:
        if (QObject* o = find("BackgroundServicesManager"); o && flag(o, "isLoading")) {
            call(o, "stopLoading");
            setFlag(o, "isLoading", false);
            setFlag(o, "hasScanned", false);
        }
        break;
    case ToolAction::cancelTrashScan: call(find("TrashDownloadsManager"), "cancelScan"); break;
    case ToolAction::cancelLargeFilesScan: call(find("LargeFilesManager"), "cancelScan"); break;
    case ToolAction::cancelDuplicatesScan: call(find("DuplicateFilesManager"), "cancelScan"); break;
    case ToolAction::cancelOldFilesScan: call(find("OldFilesManager"), "cancelScan"); break;
    case ToolAction::cancelPrivacyScan: call(find("PrivacyManager"), "cancelScan"); break;
    case ToolAction::stopCloudScan:
        if (QObject* o = find("CloudOptimizerManager"); o && flag(o, "isScanning")) {
            call(o, "stopScan");
            setFlag(o, "isScanning", false);
            setFlag(o, "hasScanned", false);
        }
        break;
    case ToolAction::stopNetworkScan:
        if (QObject* o = find("NetworkScannerManager"); o && flag(o, "isScanning")) {
            call(o, "cancelScan");
            setFlag(o, "isScanning", false);
            setFlag(o, "hasScanned", false);
        }
        break;
    case ToolAction::clearStorageWorking: setFlag(find("StorageManager"), "isWorking", false); break;
    case ToolAction::clearRamOptimizing: setFlag(find("RAMOptimizerManager"), "isOptimizing", false); break;
    case ToolAction::clearMaintenanceScanning: setFlag(find("MaintenanceManager"), "isScanning", false); break;
    case ToolAction::clearMaintenanceExecuting: setFlag(find("MaintenanceManager"), "isExecuting", false); break;
    case ToolAction::clearAiScanning: setFlag(find("AIManager"), "isScanning", false); break;
    case ToolAction::checkPrivacyFullDiskAccess: call(find("PrivacyManager"), "checkFullDiskAccess"); break;
    case ToolAction::checkDuplicatesFullDiskAccess: call(find("DuplicateFilesManager"), "checkFullDiskAccess"); break;
    case ToolAction::checkCloudFullDiskAccess: call(find("CloudOptimizerManager"), "checkFullDiskAccess"); break;
    }
}

void ManagerWindowTools::follow(QObject* manager)
{
    static const int poke = ToolChangeRelay::staticMetaObject.indexOfSlot("poke()");
    const QMetaMethod slot = ToolChangeRelay::staticMetaObject.method(poke);
    const QMetaObject* mo = manager->metaObject();
    QSet<int> connected;
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
        const QMetaMethod signal = mo->property(i).notifySignal();
        if (signal.isValid() && !connected.contains(signal.methodIndex())) {
            connected.insert(signal.methodIndex());
            QObject::connect(manager, signal, &m_relay, slot);
        }
    }
}

void ManagerWindowTools::observe(std::function<void()> changed)
{
    m_relay.changed = std::move(changed);
    for (QObject* m : m_existing())
        follow(m);
    QObject::connect(&settings::PermissionSetupManager::shared(), &settings::PermissionSetupManager::permissionsChanged, &m_relay,
        [this] { m_relay.poke(); });
    if (m_subscribe)
        m_subscribe(&m_relay, [this](QObject* m) {
            follow(m);
            m_relay.poke();
        });
}

void ManagerWindowTools::install()
{
    window::setWindowToolsFactory([](QObject* source) -> std::shared_ptr<window::WindowTools> {
        auto* managers = qobject_cast<ToolManagers*>(source);
        return managers ? std::make_shared<ManagerWindowTools>(*managers) : nullptr;
    });
}

} // namespace sz
