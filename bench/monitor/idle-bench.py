#!/usr/bin/env python3
"""CPU of the running program with the menu-bar monitor sampling every second, beside btop.

    bench/monitor/idle-bench.py [--seconds 30] [--settle 8] [--window closed|open|monitor]
                                [--popover] [--monitor-off] [PROGRAM]

Starts PROGRAM (default build/rel/bin/sorvana-dazovur) on a private X server that has a bare
system tray (xembed-tray.py), with a fresh home whose settings switch the menu-bar monitor on at
a refresh rate of 1 s. Once the main window is up it is closed as a user closes it (the window
manager's WM_DELETE_WINDOW request), left open, or (monitor) left open on the system monitor
screen. With --popover the status item's popover is opened once by a click on the tray icon and
closed by a second click. Then it waits SETTLE seconds and reads the CPU ticks of
/proc/<pid>/stat over SECONDS. In the same run it starts btop with an update interval of
1000 ms on a pseudo-terminal and reads its ticks over the same period. Prints one JSON line:
both CPU times, the CPU share of each and their ratio.
"""
import argparse, json, os, pty, shutil, subprocess, sys, tempfile, time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HZ = os.sysconf("SC_CLK_TCK")


def ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def thread_ticks(pid):
    out = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/stat") as f:
                head, rest = f.read().rsplit(")", 1)
            fields = rest.split()
            out[tid] = (head.split("(", 1)[1], int(fields[11]) + int(fields[12]))
        except OSError:
            pass
    return out


def free_display():
    for n in range(120, 250):
        if not os.path.exists(f"/tmp/.X{n}-lock"):
            return n
    raise SystemExit("no free X display")


def xdotool(display, *args):
    out = subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=f":{display}"), capture_output=True, text=True, timeout=30)
    return out.stdout.split()


def main_window(display, pid, deadline=60):
    """The program's largest mapped window, once one is mapped."""
    end = time.monotonic() + deadline
    while time.monotonic() < end:
        best = None
        for w in xdotool(display, "search", "--onlyvisible", "--pid", str(pid), "--name", ""):
            if xdotool(display, "getwindowpid", w) != [str(pid)]:
                continue  # the root window answers a search too
            g = xdotool(display, "getwindowgeometry", "--shell", w)
            vals = dict(kv.split("=", 1) for kv in g if "=" in kv)
            area = int(vals.get("WIDTH", 0)) * int(vals.get("HEIGHT", 0))
            if area > 640 * 480 and (not best or area > best[1]):
                best = (int(w), area, int(vals.get("X", 0)), int(vals.get("Y", 0)))
        if best:
            return best
        time.sleep(0.5)
    return None


def close_window(display, window):
    """What a window manager sends when the user closes a window: WM_DELETE_WINDOW."""
    import ctypes, ctypes.util
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    c_ulong, c_long, c_int, c_void_p = ctypes.c_ulong, ctypes.c_long, ctypes.c_int, ctypes.c_void_p

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int), ("display", c_void_p),
                    ("window", c_ulong), ("message_type", c_ulong), ("format", c_int), ("data", c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("type", c_int), ("xclient", ClientMessage), ("pad", c_long * 24)]

    x11.XOpenDisplay.restype = c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = c_ulong
    x11.XInternAtom.argtypes = [c_void_p, ctypes.c_char_p, c_int]
    x11.XSendEvent.argtypes = [c_void_p, c_ulong, c_int, c_long, ctypes.POINTER(Event)]
    x11.XFlush.argtypes = [c_void_p]
    x11.XCloseDisplay.argtypes = [c_void_p]
    dpy = x11.XOpenDisplay(f":{display}".encode())
    ev = Event()
    ev.xclient.type = 33
    ev.xclient.window = window
    ev.xclient.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
    ev.xclient.format = 32
    ev.xclient.data[:] = [x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0), 0, 0, 0, 0]
    x11.XSendEvent(dpy, window, 0, 0, ctypes.byref(ev))
    x11.XFlush(dpy)
    x11.XCloseDisplay(dpy)


def click(display, x, y):
    # A move first and a pause between press and release: Qt takes a bare synthetic click badly.
    xdotool(display, "mousemove", str(x), str(y))
    time.sleep(0.3)
    xdotool(display, "mousedown", "1")
    time.sleep(0.15)
    xdotool(display, "mouseup", "1")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seconds", type=float, default=30)
    ap.add_argument("--settle", type=float, default=8)
    ap.add_argument("--monitor-off", action="store_true", help="the same run with the menu-bar monitor off")
    ap.add_argument("--window", choices=["closed", "open", "monitor"], default="closed")
    ap.add_argument("--popover", action="store_true", help="open the status item's popover once and close it")
    ap.add_argument("--monitor-at", default="120,597", help="where the system monitor's sidebar row is, in the window (120,560 falls between Storage and the Tools heading)")
    ap.add_argument("--shot", help="a screenshot of the screen at the start of the measurement (PNG)")
    ap.add_argument("--popover-shot", help="a screenshot while the popover is open (PNG)")
    ap.add_argument("--no-tray", action="store_true", help="no system tray on the server (no status item)")
    ap.add_argument("--threads", action="store_true", help="also the program's busiest threads over the period")
    ap.add_argument("--log", help="where the program's standard error goes (else nowhere)")
    ap.add_argument("program", nargs="?", default=os.path.join(ROOT, "build/rel/bin/sorvana-dazovur"))
    a = ap.parse_args()
    home = tempfile.mkdtemp(prefix="sz-idle-")
    conf = os.path.join(home, ".config")
    os.makedirs(conf)
    # The settings file in the program's tagged form: the menu-bar monitor on, every second.
    with open(os.path.join(conf, "com.velkora.SorvanaZirezuv.json"), "w") as f:
        json.dump({"values": {"enableMenuMonitor": {"bool": not a.monitor_off}, "keepInBackground": {"bool": True},
                              "menuMonitorRefreshRate": {"string": "1"},
                              # A user past the first launch: consent answered, set-up done, no intro.
                              "velkoraPrivacyConsentVersion": {"string": "2026-08-13-choices-v1"},
                              "appStoreTelemetryConsent": {"string": "declined"},
                              "permissionSetupCompleted": {"bool": True},
                              "skipIntro_systemmonitor": {"bool": True}}}, f)
    n = free_display()
    xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    tray = subprocess.Popen([sys.executable, os.path.join(ROOT, "bench/monitor/xembed-tray.py")] if not a.no_tray else ["sleep", "3600"],
                            env=dict(os.environ, DISPLAY=f":{n}"), stdout=subprocess.PIPE, text=True)
    if not a.no_tray:
        tray.stdout.readline()  # "tray <window>": the selection is owned
    env = dict(os.environ, DISPLAY=f":{n}", HOME=home, XDG_CONFIG_HOME=conf,
               XDG_DATA_HOME=os.path.join(home, ".local/share"), XDG_CACHE_HOME=os.path.join(home, ".cache"))
    env.pop("QT_QPA_PLATFORM", None)
    log = open(a.log, "w") if a.log else subprocess.DEVNULL
    app = subprocess.Popen([a.program], env=env, stdout=subprocess.DEVNULL, stderr=log)
    master, slave = pty.openpty()
    import fcntl, struct, termios
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 160, 0, 0))  # btop needs a screen
    # This btop takes its update interval from its configuration file only.
    os.makedirs(os.path.join(conf, "btop"), exist_ok=True)
    with open(os.path.join(conf, "btop", "btop.conf"), "w") as f:
        f.write("update_ms = 1000\n")
    btop = subprocess.Popen(["btop"], stdin=slave, stdout=slave, stderr=slave, preexec_fn=os.setsid,
                            env=dict(os.environ, TERM="xterm-256color", HOME=home, XDG_CONFIG_HOME=conf), close_fds=True)
    try:
        win = main_window(n, app.pid)
        if not win:
            raise SystemExit("the main window did not appear")
        time.sleep(2)
        if a.window == "monitor":
            mx, my = (int(v) for v in a.monitor_at.split(","))
            click(n, win[2] + mx, win[3] + my)
        if a.popover:
            import select
            r, _, _ = select.select([tray.stdout], [], [], 10)
            docked = tray.stdout.readline().split() if r else []
            if len(docked) != 4:
                raise SystemExit("no status item docked in the tray")
            click(n, int(docked[2]), int(docked[3]))
            time.sleep(3)
            if a.popover_shot:
                subprocess.run(f"xwd -root -silent -display :{n} | xwdtopnm 2>/dev/null | pnmtopng > {a.popover_shot}", shell=True)
            click(n, int(docked[2]), int(docked[3]))
        if a.window == "closed":
            close_window(n, win[0])
        time.sleep(a.settle)
        if a.shot:
            subprocess.run(f"xwd -root -silent -display :{n} | xwdtopnm 2>/dev/null | pnmtopng > {a.shot}", shell=True)
        a0, b0, t0 = ticks(app.pid), ticks(btop.pid), time.monotonic()
        th0 = thread_ticks(app.pid)
        end = t0 + a.seconds
        while time.monotonic() < end:
            os.read(master, 65536) if select_ready(master) else time.sleep(0.05)
        a1, b1, t1 = ticks(app.pid), ticks(btop.pid), time.monotonic()
        th1 = thread_ticks(app.pid)
        wall = t1 - t0
        app_s, btop_s = (a1 - a0) / HZ, (b1 - b0) / HZ
        print(json.dumps({"window": a.window, "popover": a.popover, "monitor": not a.monitor_off,
                          "app_running": app.poll() is None, "btop_running": btop.poll() is None, "seconds": round(wall, 2), "app_cpu_s": app_s, "btop_cpu_s": btop_s,
                          "app_share": round(app_s / wall, 4), "btop_share": round(btop_s / wall, 4),
                          "ratio": round(app_s / btop_s, 3) if btop_s > 0 else None}))
        if a.threads:
            busy = {}
            for tid, (name, t) in th1.items():
                busy[name] = busy.get(name, 0) + t - th0.get(tid, (name, 0))[1]
            print(json.dumps({"threads_s": {k: v / HZ for k, v in sorted(busy.items(), key=lambda kv: -kv[1])[:8] if v}}))
    finally:
        for p in (app, btop, tray, xvfb):
            p.terminate()
        for p in (app, btop, tray, xvfb):
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
        shutil.rmtree(home, ignore_errors=True)


def select_ready(fd):
    import select
    r, _, _ = select.select([fd], [], [], 0.05)
    return bool(r)


if __name__ == "__main__":
    main()
