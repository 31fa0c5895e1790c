#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace sz {

// The joined network of a wireless interface, as `iw dev <if> link` prints it.
struct WirelessLink {
    std::optional<QString> ssid;
    std::optional<qint64> signalDbm;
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

} // namespace wireless

} // namespace sz
