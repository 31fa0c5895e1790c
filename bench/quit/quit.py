#!/usr/bin/env python3
"""How long a desktop program takes to end once asked to, as a user asks.

    bench/quit/quit.py [--runs 5] [--idle 3] [--how key|close|term] [--click X,Y[,WAIT]] [--title TITLE] [--home DIR]
                       [--] PROGRAM [ARG ...]

Each run starts PROGRAM on a private X server (Xvfb) with a fresh home (or a copy of --home),
waits for its window and IDLE seconds more, clicks at each --click position of the screen in turn
(waiting WAIT seconds after it, 1 by default: so the end can come while the work a click started
is under way), then asks it to end and reports:
  quit_s    seconds from the request to the end of the process
  rc        its exit status
The request is, by --how:
  key       Ctrl+Q typed into the window (the Quit command of its menu)
  close     the window manager's close request (WM_DELETE_WINDOW), as the title bar's close button
  term      SIGTERM
With SZ_STARTUP_TRACE=1 in the environment the program's own "quit …" steps are printed too.
Without PROGRAM it times the Release build of this project (build/release/bin/sorvana-dazovur).
Needs Xvfb, xwininfo (x11-utils) and, for "key", xdotool.
"""
import argparse, ctypes, ctypes.util, os, re, shutil, signal, statistics, subprocess, sys, tempfile, time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "common"))
from xdisplay import start_xvfb, viewable_window, wait_for_display  # noqa: E402


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def send_close(display, window):
    """The close request a window manager sends when the title bar's button is pressed."""
    x = ctypes.CDLL(ctypes.util.find_library("X11"))
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    d = x.XOpenDisplay(display.encode())
    if not d:
        raise RuntimeError("cannot open " + display)
    ev = XEvent()
    ev.xclient.type = 33  # ClientMessage
    ev.xclient.window = window
    ev.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
    ev.xclient.format = 32
    ev.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
    ev.xclient.data[1] = 0  # CurrentTime
    x.XSendEvent(d, window, 0, 0, ctypes.byref(ev))
    x.XFlush(d)
    x.XCloseDisplay(d)


def one_run(cmd, title, idle, how, template=None, clicks=()):
    n, display, xvfb = start_xvfb()
    home = tempfile.mkdtemp(prefix="quit-home-")
    proc = None
    try:
        if template:
            # cp keeps sparse files sparse (a home of large sparse files would fill the disk).
            subprocess.run(["cp", "-a", "--sparse=always", template + "/.", home], check=True)
        wait_for_display(n)
        runtime = os.path.join(home, "run")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "QT_", "WAYLAND"))}
        env.update(DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=runtime)
        trace = os.environ.get("SZ_STARTUP_TRACE")
        proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=None if trace else subprocess.DEVNULL,
                                start_new_session=True)
        start = time.monotonic()
        window = None
        while time.monotonic() - start < 60 and proc.poll() is None:
            window = viewable_window(display, title)
            if window:
                break
            time.sleep(0.01)
        if not window:
            raise RuntimeError(f"no window named like {title!r} appeared")
        time.sleep(idle)
        for x, y, wait in clicks:
            xenv = dict(os.environ, DISPLAY=display)
            subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], env=xenv, check=True)
            time.sleep(wait)
        if how == "key":
            xenv = dict(os.environ, DISPLAY=display)
            subprocess.run(["xdotool", "windowfocus", "--sync", str(window)], env=xenv, check=True)
            asked = time.monotonic()
            subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+q"], env=xenv, check=True)
        elif how == "close":
            asked = time.monotonic()
            send_close(display, window)
        else:
            asked = time.monotonic()
            os.kill(proc.pid, signal.SIGTERM)
        try:
            rc = proc.wait(30)
        except subprocess.TimeoutExpired:
            rc = None
        ended = time.monotonic()
        if trace:  # on the clock of the program's own steps (since it was started)
            print(f"asked at {(asked - start) * 1e3:.1f} ms, ended at {(ended - start) * 1e3:.1f} ms", flush=True)
        return {"quit_s": ended - asked, "rc": rc}
    finally:
        try:
            if proc and proc.poll() is None:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait(5)
        except Exception:
            pass
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(home, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--idle", type=float, default=3)
    ap.add_argument("--how", choices=["key", "close", "term"], action="append")
    ap.add_argument("--title", default="Sorvana Dazovur")
    ap.add_argument("--home", help="folder copied into every fresh home")
    ap.add_argument("--click", action="append", default=[], metavar="X,Y[,WAIT]",
                    help="a click at this screen position before the request, then WAIT seconds")
    ap.add_argument("cmd", nargs=argparse.REMAINDER)
    a = ap.parse_args()
    cmd = [c for c in a.cmd if c != "--"] or [os.path.join(ROOT, "build/release/bin/sorvana-dazovur")]
    hows = a.how or ["key", "close"]
    clicks = []
    for c in a.click:
        parts = [float(v) for v in c.split(",")]
        clicks.append((int(parts[0]), int(parts[1]), parts[2] if len(parts) > 2 else 1.0))
    for tool in ["Xvfb", "xwininfo"] + (["xdotool"] if "key" in hows or clicks else []):
        if not shutil.which(tool):
            raise SystemExit(f"{tool} is needed")
    results = {h: [] for h in hows}
    for i in range(a.runs):
        for how in hows:
            r = one_run(cmd, a.title, a.idle, how, a.home, clicks)
            results[how].append(r)
            print(f"run {i + 1} {how}: quit_s {r['quit_s']:.3f}  rc {r['rc']}", flush=True)
    print("median of %d runs" % a.runs)
    print("| request | quit_s | slowest |")
    print("|---|---|---|")
    for how, rs in results.items():
        times = [r["quit_s"] for r in rs]
        print(f"| {how} | {statistics.median(times):.3f} | {max(times):.3f} |")


if __name__ == "__main__":
    main()
