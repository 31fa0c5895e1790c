#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sz {

// The joined network of a wireless interface, as `iw dev <if> link` prints it.
struct WirelessLink {
    std::optional<QString> ssid;
    std::optional<qint64> signalDbm;
};

// The network NetworkManager's Wi-Fi device has joined: its name and its signal strength in
// percent, as NetworkManager gives them (no level in dBm).
struct ManagedWirelessLink {
    QString interface;
    std::optional<QString> ssid;
    std::optional<qint64> strengthPercent;
};

namespace wireless {

// The interfaces that have a "wireless" folder in <sysRoot>/class/net/<if>, by name.
QStringList interfaces(const QString& sysRoot = QStringLiteral("/sys"));
// "Connected to …" then indented "SSID: name" and "signal: -55 dBm" lines; "Not connected."
// gives neither.
WirelessLink parseIwLink(const QString& text);
// The noise level of the interface in /proc/net/wireless ("wlan0: 0000   54.  -56.  -256 …":
// status, link, level, noise); nothing when the line is missing or the driver gives none
// (-256 or 0).
std::optional<qint64> parseNoise(const QString& procNetWireless, const QString& interface);

// The joined networks of NetworkManager's Wi-Fi devices (device type 2) with an active access
// point, in its device order, over the system bus (or the bus at `busAddress`). D-Bus calls with
// a time-out each: never on the main thread. Empty when NetworkManager does not answer.
QList<ManagedWirelessLink> networkManagerLinks(const QString& busAddress, int timeoutMs);

} // namespace wireless

} // namespace sz
