#pragma once

#include "platform/DiskTool.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <mutex>

namespace sz::test {

// Answers from tables a test fills: info dictionaries by target (a device identifier, a node or a
// mount point), a listing, connections and capacities; records every call.
class FakeDiskTool final : public DiskTool {
public:
    QVariantMap listingValue{{QStringLiteral("AllDisksAndPartitions"), QVariantList{}}};
    std::optional<Failure> listingFailure;
    QHash<QString, QVariantMap> infos;    // by device identifier or mount point
    QHash<QString, Failure> infoFailures; // targets whose lookup fails
    QHash<QString, Connection> connections;
    QHash<QString, Capacity> capacities;
    std::function<ActionResult(const QString& verb, const QString& device)> action; // mount, unmount, eject
    std::function<ActionResult(const QString& device, CheckMode mode)> check;

    // A volume: its info under its identifier and, when mounted, under its mount point.
    void addVolume(const QVariantMap& info)
    {
        const QString id = info.value(QStringLiteral("DeviceIdentifier")).toString();
        infos.insert(id, info);
        const QString mount = info.value(QStringLiteral("MountPoint")).toString();
        if (!mount.isEmpty())
            infos.insert(mount, info);
        QVariantList all = listingValue.value(QStringLiteral("AllDisksAndPartitions")).toList();
        if (info.value(QStringLiteral("ParentWholeDisk")).toString() != id || mount != QStringLiteral("/"))
            all << QVariantMap{{QStringLiteral("DeviceIdentifier"), id}, {QStringLiteral("Content"), QStringLiteral("Linux")}};
        listingValue.insert(QStringLiteral("AllDisksAndPartitions"), all);
    }

    Answer<QVariantMap> listing() override
    {
        std::lock_guard g(m_mutex);
        ++m_listings;
        if (listingFailure)
            return {std::nullopt, *listingFailure};
        return {listingValue, {}};
    }
    Answer<QVariantMap> info(const QString& target) override
    {
        std::lock_guard g(m_mutex);
        m_infoCalls << target;
        const QString key = target.startsWith(QLatin1String("/dev/")) ? target.mid(5) : target;
        if (infoFailures.contains(key))
            return {std::nullopt, infoFailures.value(key)};
        if (!infos.contains(key))
            return {std::nullopt, {1, QStringLiteral("no such device")}};
        return {infos.value(key), {}};
    }
    Connection connection(const QString& kernelName) override
    {
        std::lock_guard g(m_mutex);
        return connections.value(kernelName);
    }
    std::optional<Capacity> capacity(const QString& mountPoint) override
    {
        std::lock_guard g(m_mutex);
        if (!capacities.contains(mountPoint))
            return std::nullopt;
        return capacities.value(mountPoint);
    }
    ActionResult mount(const QString& device) override { return act(QStringLiteral("mount"), device); }
    ActionResult unmount(const QString& device) override { return act(QStringLiteral("unmount"), device); }
    ActionResult eject(const QString& device, const QString&) override { return act(QStringLiteral("eject"), device); }
    ActionResult checkFileSystem(const QString& device, CheckMode mode) override
    {
        {
            std::lock_guard g(m_mutex);
            m_actions << (mode == CheckMode::Verify ? QStringLiteral("verify ") : QStringLiteral("repair ")) + device;
        }
        if (check)
            return check(device, mode);
        return {true, 0, QStringLiteral("clean"), false};
    }

    int listings() const
    {
        std::lock_guard g(m_mutex);
        return m_listings;
    }
    // Every target info() was asked for, in order.
    QStringList infoCalls() const
    {
        std::lock_guard g(m_mutex);
        return m_infoCalls;
    }
    void clearInfoCalls()
    {
        std::lock_guard g(m_mutex);
        m_infoCalls.clear();
    }
    QStringList actions() const
    {
        std::lock_guard g(m_mutex);
        return m_actions;
    }

private:
    ActionResult act(const QString& verb, const QString& device)
    {
        {
            std::lock_guard g(m_mutex);
            m_actions << verb + QLatin1Char(' ') + device;
        }
        if (action)
            return action(verb, device);
        return {true, 0, verb + QStringLiteral(" done"), false};
    }

    mutable std::mutex m_mutex;
    int m_listings = 0;
    QStringList m_infoCalls;
    QStringList m_actions;
};

} // namespace sz::test
