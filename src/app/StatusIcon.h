#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace sz::status_icon {

inline constexpr int kSize = 18;

// The badge's text: the count below 100, "99+" from 100 on; empty for no badge (0 or less).
QString badgeText(int unreadCount);

// The status item's icon: `base` scaled into 18 × 18 points, with, for a positive count, a red
// badge of 10 × 10 points at the lower right that overhangs both edges by 2 points, and its
// text in bold 7-point white. Drawn at `devicePixelRatio` (the image reports it). A null base
// gives a null image (the caller falls back to a symbol).
QImage render(int unreadCount, const QImage& base, qreal devicePixelRatio = 2.0);

// The application's own icon, from the resources.
QImage appIcon(int pixelSize);

// The application's icon as its windows hand it to the window manager and the panel
// (_NET_WM_ICON): drawn at each size they pick from, since one picture scaled by each of them
// looks blurred, and a scalable icon alone leaves the choice of sizes to the toolkit.
QIcon windowIcon();

} // namespace sz::status_icon
