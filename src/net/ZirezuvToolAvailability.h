#pragma once

#include "core/SidebarItem.h"
#include "net/ServiceRecords.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

#include <optional>

namespace sz {

class VelkoraAPIService;

// The service's word on which tools are under maintenance: tool key to availability, false
// meaning switched off. It only ever switches tools off; every run starts with an empty map.
// Lives on the main thread; the fetch runs on the service's executor.
class ZirezuvToolAvailability : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantMap states READ statesValue NOTIFY statesChanged)
public:
    // Visibility settings declared once for the screens that bind them.

    explicit ZirezuvToolAvailability(QObject* parent = nullptr);

    static ZirezuvToolAvailability& shared();
    static ZirezuvToolAvailability* create(QQmlEngine*, QJSEngine*);

    const ToolAvailabilityMap& states() const { return m_states; }
    QVariantMap statesValue() const;

    // Starts a refresh and returns at once; `refreshFinished` follows on the main thread. The
    // service is the shared one unless given.
    Q_INVOKABLE void refresh();
    void refresh(VelkoraAPIService& service);

    // True when the service switched the tool of this key off.
    Q_INVOKABLE bool isUnderMaintenance(const QString& toolKey) const;
    bool isUnderMaintenance(ZirezuvSidebarItem item) const;
    // The tool key of a screen; nothing for the screens that have none (home, settings, about,
    // notices).
    static std::optional<QString> toolKey(ZirezuvSidebarItem item);
    Q_INVOKABLE QString toolKeyOf(const QString& sidebarItemRawValue) const;

    // A visibility setting whose absence means on.
    Q_INVOKABLE static bool isToolToggleEnabled(const QString& key);

    // Applies a fetch result (exposed for tests): a map replaces the states, nothing keeps them.
    void apply(const std::optional<ToolAvailabilityMap>& result);

signals:
    void statesChanged();
    void refreshFinished(bool updated);

private:
    ToolAvailabilityMap m_states;
};

} // namespace sz
