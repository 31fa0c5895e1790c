#pragma once

class QWindow;

namespace sz::panel {

// Keeps one of the program's secondary windows (the status item's popover, the drop target, the
// drop's confirmation cards) out of the panel's task list and the pager: they belong to the
// program, whose main window has the one entry. The window type says what they are (a popover
// or a small tool window); the panel reads the "skip taskbar" and "skip pager" states, which the
// toolkit sets for no window type, so they are set here, again at each showing (the window
// manager drops a window's states when it is hidden). On an X11 desktop only; elsewhere nothing.
void keepOffTaskbar(QWindow& window);

// Whether a window of the program can be partly transparent on this desktop: a compositing
// manager draws what lies under it. An X11 desktop without one (a bare window manager) shows the
// transparent parts black, so a floating card there is drawn square on its own colour. Asked
// again at each call (a compositor may start or stop); true away from X11 (Wayland composites).
bool windowsCanBeTranslucent();

} // namespace sz::panel
