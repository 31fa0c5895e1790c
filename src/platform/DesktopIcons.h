#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

#include <functional>

namespace sz::desktop_icons {

// The one place that turns a desktop icon name (a desktop entry's Icon=, a file type's icon) into
// a picture: the desktop's icon theme, then hicolor. Where the toolkit knows no theme of the
// desktop (a window manager without a desktop environment, where it falls back to hicolor alone,
// which has no "printer" or "dialog-information"), the theme the desktop's GTK settings name is
// taken, else the first installed of the themes GTK itself falls back to (Adwaita), so the
// names resolve as in the desktop's own programs. Main thread (the toolkit's icon loader).

// Sets the theme once for the run; later calls do nothing.
void useDesktopTheme();
// Whether the theme (or hicolor) has an icon of that name; an empty name has none.
bool has(const QString& name);
// The icon of that name (null where there is none).
QIcon icon(const QString& name);

// ---- the rules, for tests ----

// The icon themes the desktop's settings name, in the order they count: GTK 3 and 4's
// settings.ini under the user's config folder, then under the system's config folders, then the
// user's ~/.gtkrc-2.0.
QStringList configuredThemes(const QString& configHome, const QStringList& configDirs, const QString& home);
// The theme to use: the toolkit's own when it knows one besides hicolor, else the first
// configured one that is installed, else the first installed of the fallbacks; empty to leave
// the toolkit's.
QString chooseTheme(const QString& toolkitTheme, const QStringList& configured, const std::function<bool(const QString&)>& installed);

} // namespace sz::desktop_icons
