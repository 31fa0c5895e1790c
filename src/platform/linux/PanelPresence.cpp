/*
 * Tells whether X11 windows can be translucent, and keeps a window out of the taskbar and pager.
 * Both entry points take the xcb connection from the running QGuiApplication and fall back to a
 * fixed outcome when there is none: true for translucency, no action for the taskbar.
 * keepOffTaskbar looks up the atoms once, applies the states at once, and applies them again on
 * each visibility change through a connected handler. addStates then picks the route by whether
 * the window is shown.
 */
#include "platform/PanelPresence.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace sz::panel {

namespace {

struct Atoms {
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t skipTaskbar = XCB_ATOM_NONE;
    xcb_atom_t skipPager = XCB_ATOM_NONE;
    // XCB_ATOM_NONE is 0, so a single failed lookup makes the whole set invalid.
    bool valid() const { return state && skipTaskbar && skipPager; }
};

// Sends all three requests before waiting for a reply, so the lookups share about one round trip
// to the server. A failed reply leaves its atom at XCB_ATOM_NONE, which valid() reports.
Atoms internAtoms(xcb_connection_t* c)
{
    const std::array<const char*, 3> names{"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"};
    std::array<xcb_intern_atom_cookie_t, 3> cookies{};
    for (size_t i = 0; i < names.size(); ++i)
        cookies[i] = xcb_intern_atom(c, 0, uint16_t(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t, 3> atoms{};
    for (size_t i = 0; i < names.size(); ++i) {
        // xcb replies are allocated with malloc and owned by the caller, hence std::free as the
        // deleter.
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(c, cookies[i], nullptr), &std::free);
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    return {atoms[0], atoms[1], atoms[2]};
}

xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t window)
{
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
    return geometry ? geometry->root : xcb_window_t(XCB_WINDOW_NONE);
}

// A hidden window: the states are a property of the window, which the toolkit extends with its
// own when it shows it. A shown one: the window manager is asked to add them (EWMH's
// _NET_WM_STATE client message, from an application).
void addStates(xcb_connection_t* c, xcb_window_t window, bool shown, const Atoms& a)
{
    if (!shown) {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, a.state, XCB_ATOM_ATOM, 0, 1024), nullptr), &std::free);
        std::vector<xcb_atom_t> states;
        if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
            const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
            // The length is in bytes: 8 bytes give 8 / 4 = 2 atoms.
            states.assign(data, data + xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t)));
        }
        // States already present are kept and not added twice, as this can run repeatedly for one
        // window. With no readable property the list starts empty and ends up with just these two.
        for (const xcb_atom_t s : {a.skipTaskbar, a.skipPager})
            if (std::find(states.begin(), states.end(), s) == states.end())
                states.push_back(s);
        // Replace mode overwrites the whole list, which is why the existing states were read
        // first.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, a.state, XCB_ATOM_ATOM, 32, uint32_t(states.size()), states.data());
    } else {
        const xcb_window_t root = rootOf(c, window);
        if (root == XCB_WINDOW_NONE)
            return;
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = a.state;
        event.data.data32[0] = 1; // add
        event.data.data32[1] = a.skipTaskbar;
        event.data.data32[2] = a.skipPager;
        event.data.data32[3] = 1; // from an application
        // The event goes to the root window with the substructure masks because that is where a
        // window manager listens for such requests.
        xcb_send_event(
            c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, reinterpret_cast<const char*>(&event));
    }
    // xcb buffers requests, so without the flush they could wait until something else sends them.
    xcb_flush(c);
}

} // namespace

bool windowsCanBeTranslucent()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return true;
    xcb_connection_t* c = x11->connection();
    // A compositing manager owns the selection _NET_WM_CM_S<n> of the screen it composites (EWMH).
    const int screens = xcb_setup_roots_length(xcb_get_setup(c));
    // With two screens this asks for _NET_WM_CM_S0 and then _NET_WM_CM_S1; one owned selection is
    // enough for true.
    for (int n = 0; n < screens; ++n) {
        const std::string name = "_NET_WM_CM_S" + std::to_string(n);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.c_str()), nullptr), &std::free);
        if (!atom || atom->atom == XCB_ATOM_NONE)
            continue;
        std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr), &std::free);
        if (owner && owner->owner != XCB_WINDOW_NONE)
            return true;
    }
    return false;
}

void keepOffTaskbar(QWindow& window)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* c = x11->connection();
    const Atoms atoms = internAtoms(c);
    if (!atoms.valid())
        return;
    QWindow* w = &window;
    // The platform window exists from here on, so the states can go on it before it first shows.
    addStates(c, xcb_window_t(w->winId()), w->isVisible(), atoms);
    // Hiding also triggers this: a window manager may drop the states on withdrawal, so they are
    // written back before the next show. winId() is read anew each time rather than captured, and
    // w as context ends the connection with the window.
    QObject::connect(w, &QWindow::visibleChanged, w, [w, c, atoms](bool visible) { addStates(c, xcb_window_t(w->winId()), visible, atoms); });
}

} // namespace sz::panel
