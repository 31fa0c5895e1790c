#!/usr/bin/env python3
"""A bare system tray for a private X server, so a program there gets its status item.

    DISPLAY=:N bench/monitor/xembed-tray.py

Owns _NET_SYSTEM_TRAY_S0, announces itself, and docks every icon that asks: the icon window is
put into the tray's own window (24 x 24 at the top left of the screen, one after another) and
mapped. Prints "docked <window> <x> <y>" (the icon's centre on the screen) for each. No window
manager is needed. Only libX11 through ctypes.
"""
import ctypes
import ctypes.util
import sys

x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
c_ulong, c_long, c_int, c_void_p = ctypes.c_ulong, ctypes.c_long, ctypes.c_int, ctypes.c_void_p


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int), ("display", c_void_p),
                ("window", c_ulong), ("message_type", c_ulong), ("format", c_int), ("data", c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", c_int), ("xclient", XClientMessageEvent), ("pad", c_long * 24)]


x11.XOpenDisplay.restype = c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = c_ulong
x11.XDefaultRootWindow.argtypes = [c_void_p]
x11.XInternAtom.restype = c_ulong
x11.XInternAtom.argtypes = [c_void_p, ctypes.c_char_p, c_int]
x11.XCreateSimpleWindow.restype = c_ulong
x11.XCreateSimpleWindow.argtypes = [c_void_p, c_ulong, c_int, c_int, ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, c_ulong, c_ulong]
for name, args in {"XMapWindow": [c_void_p, c_ulong], "XSetSelectionOwner": [c_void_p, c_ulong, c_ulong, c_ulong],
                   "XReparentWindow": [c_void_p, c_ulong, c_ulong, c_int, c_int],
                   "XResizeWindow": [c_void_p, c_ulong, ctypes.c_uint, ctypes.c_uint],
                   "XSendEvent": [c_void_p, c_ulong, c_int, c_long, ctypes.POINTER(XEvent)],
                   "XNextEvent": [c_void_p, ctypes.POINTER(XEvent)], "XFlush": [c_void_p],
                   "XSelectInput": [c_void_p, c_ulong, c_long]}.items():
    getattr(x11, name).argtypes = args

CLIENT_MESSAGE = 33
STRUCTURE_NOTIFY_MASK = 1 << 17
SIZE = 24


def main():
    dpy = x11.XOpenDisplay(None)
    if not dpy:
        sys.exit("no display")
    root = x11.XDefaultRootWindow(dpy)
    tray = x11.XCreateSimpleWindow(dpy, root, 0, 0, SIZE * 8, SIZE, 0, 0, 0x202020)
    x11.XSelectInput(dpy, tray, STRUCTURE_NOTIFY_MASK)
    x11.XMapWindow(dpy, tray)
    selection = x11.XInternAtom(dpy, b"_NET_SYSTEM_TRAY_S0", 0)
    opcode = x11.XInternAtom(dpy, b"_NET_SYSTEM_TRAY_OPCODE", 0)
    manager = x11.XInternAtom(dpy, b"MANAGER", 0)
    x11.XSetSelectionOwner(dpy, selection, tray, 0)
    announce = XEvent()
    announce.xclient.type = CLIENT_MESSAGE
    announce.xclient.window = root
    announce.xclient.message_type = manager
    announce.xclient.format = 32
    announce.xclient.data[:] = [0, selection, tray, 0, 0]
    x11.XSendEvent(dpy, root, 0, STRUCTURE_NOTIFY_MASK, ctypes.byref(announce))
    x11.XFlush(dpy)
    print("tray", tray, flush=True)
    docked = 0
    ev = XEvent()
    while True:
        x11.XNextEvent(dpy, ctypes.byref(ev))
        if ev.type != CLIENT_MESSAGE or ev.xclient.message_type != opcode or ev.xclient.data[1] != 0:
            continue  # only SYSTEM_TRAY_REQUEST_DOCK
        icon = ev.xclient.data[2] & 0xFFFFFFFF
        x = docked * SIZE
        x11.XReparentWindow(dpy, icon, tray, x, 0)
        x11.XResizeWindow(dpy, icon, SIZE, SIZE)
        x11.XMapWindow(dpy, icon)
        x11.XFlush(dpy)
        docked += 1
        print("docked", icon, x + SIZE // 2, SIZE // 2, flush=True)


if __name__ == "__main__":
    main()
