#!/usr/bin/env python3
"""CPU of the running program while nobody uses it, beside btop at a 1 s refresh.

Two modes, both on a private X server (Xvfb) under a window manager (openbox, unless --wm none),
with a fresh home and btop started in the same run on a pseudo-terminal:

    bench/monitor/idle-bench.py [--seconds 30] [--settle 8] [--window closed|open|monitor]
                                [--popover] [--monitor-off] [--wm openbox|none] [PROGRAM]

The menu-bar monitor sampling every second: the settings switch it on at a refresh rate of 1 s,
and once the main window is up it is closed as a user closes it (the window manager's
WM_DELETE_WINDOW request), left open, or (monitor) left open on the system monitor screen. With
--popover the status item's popover is opened once by a click on the tray icon and closed by a
second click. Then it waits SETTLE seconds and reads the CPU ticks of /proc/<pid>/stat over
SECONDS, and btop's over the same period, each with its children. Prints one JSON line: both CPU
times, the CPU share of each and their ratio.

    bench/monitor/idle-bench.py --screen NAME [--screen NAME ...] [--seconds 10] [--settle 3]
                                [--wm openbox|none] [--program LABEL=PATH ...] [PROGRAM]

A screen at rest: for each screen (and each program, in turn, so that they share the machine's
load) a fresh home and a fresh start of the program, the screen opened as a user opens it
(clicks in the window), what it started left to finish (until the program's CPU is quiet), then
SETTLE seconds and SECONDS of measure, the program's and btop's. The screens:
    consent         the first start's consent card (nothing answered)
    home            Home's start face, after the consent was answered
    home-results    Home after its automatic scan (over a home with a little to find)
    intro:ROW       a tool's introduction (the row's intro shown)
    results:ROW     a tool's screen after its scan (its intro skipped, so it scans on arrival)
    metrics, about  the Metrics and About screens
    minimised       Home's start face, the window minimised
    tray            the window closed to the tray (the program kept in the background by the
                    menu-bar monitor's status item, which samples at its default rate)
    tray-after-use  the same after Home's automatic scan and a visit of every tool row
    all             every one of them, every tool row's intro and results
    scanned:NAME    NAME (home, results:ROW, metrics, about or minimised) in a session that has
                    run Home's automatic scan: one start of the program (every intro skipped),
                    the scan, then each such screen in the order given, as a user goes from one
                    to the next (tray-after-use is the same closed to the tray)
    scanned         every one of those: Home's results face first, every tool row, Metrics,
                    About, then the window minimised
ROW is one of the sidebar rows of ROWS below (English, the window at its default size; the
positions are the rows' on this machine, where the battery row is not shown). Prints a JSON line
per measure and a table at the end, in CPU seconds per 10 s: the program's with its children (the
tools it starts and waits for, and those still running), its own beside it, and btop's.
--program LABEL=PATH (repeated) measures several builds side by side in the same run.

Needs Xvfb, xdotool, xwininfo (x11-utils), openbox and btop (Debian packages of those names);
none of them is needed to build or test the program, so scripts/packages.txt does not list them.
"""
import argparse, json, os, pty, shutil, subprocess, sys, tempfile, time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HZ = os.sysconf("SC_CLK_TCK")


def stat_fields(pid):
    with open(f"/proc/{pid}/stat") as f:
        return f.read().rsplit(")", 1)[1].split()  # fields from the state (3rd) on


def ticks(pid):
    """The process's own CPU ticks (utime + stime), its children's left out."""
    fields = stat_fields(pid)
    return int(fields[11]) + int(fields[12])


def tree_ticks(pid):
    """What the process costs with its children: the utime, stime, cutime and cstime of it and of
    every descendant still running (a child that ended and was waited for is in its parent's
    cutime and cstime; one still running is counted in its own)."""
    children, own = {}, {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            fields = stat_fields(name)
        except OSError:
            continue
        p = int(name)
        children.setdefault(int(fields[1]), []).append(p)
        own[p] = sum(int(x) for x in fields[11:15])  # utime stime cutime cstime
    total, todo = 0, [pid]
    while todo:
        p = todo.pop()
        total += own.get(p, 0)
        todo.extend(children.get(p, []))
    return total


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


def free_display(wanted=None):
    if wanted is not None:
        if os.path.exists(f"/tmp/.X{wanted}-lock"):
            raise SystemExit(f"display :{wanted} is taken")
        return wanted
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


# Where the sidebar rows are in the window (from its top-left corner; English, 1300 x 720): the
# rows shown at first, and those at the end of the list once it is scrolled down to it.
ROW_X = 110
ROWS_TOP = {"home": 93, "caches": 164, "trash": 196, "largefiles": 229, "duplicates": 260, "oldfiles": 292,
            "privacy": 324, "aimodels": 356, "lipo": 389, "loginitems": 459, "scheduledtasks": 491,
            "storage": 523, "monitor": 594}
ROWS_BOTTOM = {"ram": 236, "maintenance": 268, "shredder": 299, "cloud": 331, "servers": 363,
               "metrics": 498, "about": 563}
TOOL_ROWS = [r for r in list(ROWS_TOP) + list(ROWS_BOTTOM) if r not in ("home", "metrics", "about")]
# Each tool row's "skip the introduction" setting.
INTRO_KEYS = {"caches": "caches", "trash": "trashdownloads", "largefiles": "largefiles", "duplicates": "duplicatefiles",
              "oldfiles": "oldfiles", "privacy": "privacy", "aimodels": "aimodels", "lipo": "lipo",
              "loginitems": "loginitems", "scheduledtasks": "scheduledtasks", "storage": "storage",
              "monitor": "systemmonitor", "ram": "ram", "maintenance": "maintenance", "shredder": "shredder",
              "cloud": "cloudoptimizer", "servers": "networkscanner"}
DONT_SHARE = (678, 578)       # the consent card's "Don't Share"
AUTOMATIC_SCAN = (1081, 362)  # Home's "Automatic Scan"
SETUP_NEXT = (619, 649)       # "Next" of the permission set-up the first automatic scan shows
AWAY = (1590, 990)            # the pointer, outside the window


def screen_names():
    return (["consent", "home", "home-results"] + [f"intro:{r}" for r in TOOL_ROWS] + [f"results:{r}" for r in TOOL_ROWS]
            + ["metrics", "about", "minimised", "tray", "tray-after-use"])


def scanned_names():
    return (["scanned:home"] + [f"scanned:results:{r}" for r in TOOL_ROWS]
            + ["scanned:metrics", "scanned:about", "scanned:minimised"])


def window_origin(display, window):
    out = subprocess.run(["xwininfo", "-id", str(window)], env=dict(os.environ, DISPLAY=f":{display}"),
                         capture_output=True, text=True).stdout
    vals = dict(l.strip().split(":", 1) for l in out.splitlines() if l.strip().startswith("Absolute upper-left"))
    return int(vals["Absolute upper-left X"]), int(vals["Absolute upper-left Y"])


def seed_home(home):
    """A little for the scans to find: an old program's cache, an old entry in the Trash, a download."""
    old = time.time() - 120 * 86400
    cache = os.path.join(home, ".cache", "sz-bench-old-app")
    os.makedirs(cache)
    for i in range(3):
        path = os.path.join(cache, f"blob{i}.bin")
        with open(path, "wb") as f:
            f.write(os.urandom(256 * 1024))
        os.utime(path, (old, old))
    trash = os.path.join(home, ".local", "share", "Trash")
    os.makedirs(os.path.join(trash, "files"))
    os.makedirs(os.path.join(trash, "info"))
    with open(os.path.join(trash, "files", "old-notes.txt"), "w") as f:
        f.write("notes\n" * 1000)
    with open(os.path.join(trash, "info", "old-notes.txt.trashinfo"), "w") as f:
        f.write("[Trash Info]\nPath=%s/old-notes.txt\nDeletionDate=%s\n"
                % (home, time.strftime("%Y-%m-%dT%H:%M:%S", time.localtime(old))))
    os.makedirs(os.path.join(home, "Downloads"))
    path = os.path.join(home, "Downloads", "installer-old.tar.gz")
    with open(path, "wb") as f:
        f.write(os.urandom(512 * 1024))
    os.utime(path, (old, old))


def wait_quiet(pid, limit=120, share=0.15, seconds=2):
    """Until the program spent at most SHARE of a core in each of SECONDS seconds running (its scans done)."""
    end, calm, last = time.monotonic() + limit, 0, ticks(pid)
    while time.monotonic() < end:
        time.sleep(1)
        now = ticks(pid)
        calm = calm + 1 if now - last <= HZ * share else 0
        last = now
        if calm >= seconds:
            return True
    return False


class Bench:
    """The run's X server, window manager, tray and btop, shared by every measure."""

    def __init__(self, wm, display=None):
        self.n = free_display(display)
        self.procs = []
        self.root = tempfile.mkdtemp(prefix="sz-idle-")
        self.procs.append(subprocess.Popen(["Xvfb", f":{self.n}", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(1.0)
        env = dict(os.environ, DISPLAY=f":{self.n}", HOME=self.root)
        if wm != "none":
            self.procs.append(subprocess.Popen([wm], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            time.sleep(0.5)
        tray = subprocess.Popen([sys.executable, os.path.join(ROOT, "bench/monitor/xembed-tray.py")], env=env,
                                stdout=subprocess.PIPE, text=True)
        self.procs.append(tray)
        tray.stdout.readline()  # "tray <window>": the selection is owned
        conf = os.path.join(self.root, ".config")
        os.makedirs(os.path.join(conf, "btop"))
        with open(os.path.join(conf, "btop", "btop.conf"), "w") as f:
            f.write("update_ms = 1000\n")
        self.master, slave = pty.openpty()
        import fcntl, struct, termios
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 160, 0, 0))  # btop needs a screen
        self.btop = subprocess.Popen(["btop"], stdin=slave, stdout=slave, stderr=slave, preexec_fn=os.setsid,
                                     env=dict(os.environ, TERM="xterm-256color", HOME=self.root, XDG_CONFIG_HOME=conf),
                                     close_fds=True)
        self.procs.append(self.btop)

    def drain(self, seconds):
        """Waits, reading btop's screen so that it never blocks on a full terminal."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if select_ready(self.master):
                os.read(self.master, 65536)

    def close(self):
        for p in reversed(self.procs):
            p.terminate()
        for p in reversed(self.procs):
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
        shutil.rmtree(self.root, ignore_errors=True)


def measure_screen(bench, program, screen, seconds, settle, log=None):
    return measure_screens(bench, program, [screen], seconds, settle, log)[0]


def measure_screens(bench, program, screens, seconds, settle, log=None):
    """One start of the program in a fresh home: one screen at rest, or (scanned:NAME) Home's
    automatic scan and then each screen of SCREENS in turn."""
    n = bench.n
    scanned = screens[0].startswith("scanned:")
    screen = "results:" if scanned else screens[0]
    home = tempfile.mkdtemp(prefix="sz-idle-home-")
    conf = os.path.join(home, ".config")
    os.makedirs(conf)
    seed_home(home)
    values = {"keepInBackground": {"bool": True}}
    if screen != "consent":
        # A user past the first launch: consent answered, set-up done.
        values.update({"velkoraPrivacyConsentVersion": {"string": "2026-08-13-choices-v1"},
                       "appStoreTelemetryConsent": {"string": "declined"}, "permissionSetupCompleted": {"bool": True}})
    if screen.startswith("tray"):
        # The status item that the window is closed to: the menu-bar monitor's, at its own rate.
        values["enableMenuMonitor"] = {"bool": True}
    kind, _, row = screen.partition(":")
    for r, key in INTRO_KEYS.items():
        if kind == "results" or screen == "tray-after-use" or (kind != "intro" and r != row):
            values[f"skipIntro_{key}"] = {"bool": True}
    with open(os.path.join(conf, "com.velkora.SorvanaZirezuv.json"), "w") as f:
        json.dump({"values": values}, f)
    runtime = os.path.join(home, "run")
    os.makedirs(runtime, mode=0o700)
    env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "QT_", "WAYLAND"))}
    env.update(DISPLAY=f":{n}", HOME=home, XDG_RUNTIME_DIR=runtime)
    app = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=log or subprocess.DEVNULL)
    try:
        win = main_window(n, app.pid)
        if not win:
            raise SystemExit("the main window did not appear")
        ox, oy = window_origin(n, win[0])

        def at(x, y):
            click(n, ox + x, oy + y)
            xdotool(n, "mousemove", str(AWAY[0]), str(AWAY[1]))

        def open_row(r):
            if r in ROWS_TOP:
                at(ROW_X, ROWS_TOP[r])
            else:
                xdotool(n, "mousemove", str(ox + ROW_X), str(oy + 300))
                for _ in range(15):
                    xdotool(n, "click", "5")
                time.sleep(0.5)
                at(ROW_X, ROWS_BOTTOM[r])

        def automatic_scan():
            at(*AUTOMATIC_SCAN)
            time.sleep(3)
            at(*SETUP_NEXT)
            # Its steps wait for tools that answer slowly (a service manager's time-out) with
            # the processor at rest: quiet alone does not tell that it ended.
            time.sleep(40)

        wait_quiet(app.pid, limit=30)
        if scanned:
            automatic_scan()
            results = []
            for name in screens:
                what = name.split(":", 1)[1]
                if what.startswith("results:") or what in ("metrics", "about", "home"):
                    open_row(what.split(":", 1)[1] if what.startswith("results:") else what)
                xdotool(n, "mousemove", str(AWAY[0]), str(AWAY[1]))
                wait_quiet(app.pid, seconds=3)
                if what == "minimised":
                    xdotool(n, "windowminimize", str(win[0]))
                elif what == "tray":
                    close_window(n, win[0])
                bench.drain(settle)
                results.append(measure(bench, app, name, seconds))
                if what == "minimised":
                    xdotool(n, "windowactivate", str(win[0]))
                    time.sleep(1)
            return results
        if kind in ("intro", "results") or screen in ("metrics", "about"):
            open_row(row or screen)
        elif screen in ("home-results", "tray-after-use"):
            automatic_scan()
        xdotool(n, "mousemove", str(AWAY[0]), str(AWAY[1]))
        wait_quiet(app.pid, seconds=3)
        if screen == "tray-after-use":
            for r in TOOL_ROWS + ["metrics", "about", "home"]:
                open_row(r)
                wait_quiet(app.pid)
        if screen == "minimised":
            xdotool(n, "windowminimize", str(win[0]))
        elif screen.startswith("tray"):
            close_window(n, win[0])
        bench.drain(settle)
        return [measure(bench, app, screen, seconds)]
    finally:
        stop(app, wait=10)
        shutil.rmtree(home, ignore_errors=True)


def measure(bench, app, screen, seconds):
    """SECONDS of the program's CPU, with its children and alone, and btop's over the same period."""
    a0, s0, b0, t0 = tree_ticks(app.pid), ticks(app.pid), tree_ticks(bench.btop.pid), time.monotonic()
    bench.drain(seconds)
    a1, s1, b1, t1 = tree_ticks(app.pid), ticks(app.pid), tree_ticks(bench.btop.pid), time.monotonic()
    wall = t1 - t0
    return {"screen": screen, "app_running": app.poll() is None, "seconds": round(wall, 2),
            "app_cpu_s": (a1 - a0) / HZ, "app_self_cpu_s": (s1 - s0) / HZ, "btop_cpu_s": (b1 - b0) / HZ,
            "app_per_10s": round((a1 - a0) / HZ * 10 / wall, 3), "app_self_per_10s": round((s1 - s0) / HZ * 10 / wall, 3),
            "btop_per_10s": round((b1 - b0) / HZ * 10 / wall, 3)}


def screens_main(a):
    programs = [tuple(p.split("=", 1)) for p in a.program_as] or [(os.path.basename(a.program), a.program)]
    expand = {"all": screen_names(), "scanned": scanned_names()}
    listed = [s for name in a.screen for s in expand.get(name, [name])]
    # The screens of a start each, then those after the scan, in one session per program.
    screens = [[s] for s in listed if not s.startswith("scanned:")]
    after_scan = [s for s in listed if s.startswith("scanned:")]
    if after_scan:
        screens.append(after_scan)
    print(f"load average at the start: {' '.join(f'{x:.1f}' for x in os.getloadavg())}", flush=True)
    bench = Bench(a.wm, a.display)
    log = open(a.log, "a") if a.log else None
    table = {}
    try:
        bench.drain(3)
        for group in screens:
            for label, path in programs:
                for r in measure_screens(bench, path, group, a.seconds, a.settle, log):
                    r["program"] = label
                    r["load"] = round(os.getloadavg()[0], 1)
                    print(json.dumps(r), flush=True)
                    table.setdefault(r["screen"], {})[label] = r
    finally:
        bench.close()
    labels = [l for l, _ in programs]
    print(f"load average at the end: {' '.join(f'{x:.1f}' for x in os.getloadavg())}")
    print("CPU seconds per 10 s, with children [alone] (btop): " + "  ".join(labels))
    for screen, by in table.items():
        print(f"{screen:30s} " + "  ".join(f"{by[l]['app_per_10s']:6.3f} [{by[l]['app_self_per_10s']:.3f}] ({by[l]['btop_per_10s']:.3f})"
                                           for l in labels if l in by))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seconds", type=float, default=30)
    ap.add_argument("--settle", type=float, default=8)
    ap.add_argument("--monitor-off", action="store_true", help="the same run with the menu-bar monitor off")
    ap.add_argument("--window", choices=["closed", "open", "monitor"], default="closed")
    ap.add_argument("--popover", action="store_true", help="open the status item's popover once and close it")
    ap.add_argument("--monitor-at", default=f"{ROW_X},{ROWS_TOP['monitor']}", help="where the system monitor's sidebar row is, in the window")
    ap.add_argument("--shot", help="a screenshot of the screen at the start of the measurement (PNG)")
    ap.add_argument("--popover-shot", help="a screenshot while the popover is open (PNG)")
    ap.add_argument("--no-tray", action="store_true", help="no system tray on the server (no status item)")
    ap.add_argument("--threads", action="store_true", help="also the program's busiest threads over the period")
    ap.add_argument("--log", help="where the program's standard error goes (else nowhere)")
    ap.add_argument("--wm", default="openbox", help="the window manager on the server (openbox), or none")
    ap.add_argument("--display", type=int, help="the X display number to start the server on (else the first free from 120)")
    ap.add_argument("--screen", action="append", default=[], help="a screen at rest to measure (see above); repeated, or all")
    ap.add_argument("--program", dest="program_as", action="append", default=[], metavar="LABEL=PATH",
                    help="with --screen: a build to measure, in turn with the others")
    ap.add_argument("program", nargs="?", default=os.path.join(ROOT, "build/rel/bin/sorvana-dazovur"))
    a = ap.parse_args()
    if a.screen:
        if a.seconds == 30 and "--seconds" not in sys.argv:
            a.seconds = 10
        if a.settle == 8 and "--settle" not in sys.argv:
            a.settle = 3
        return screens_main(a)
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
    n = free_display(a.display)
    xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    wm = subprocess.Popen([a.wm], env=dict(os.environ, DISPLAY=f":{n}", HOME=home), stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL) if a.wm != "none" else subprocess.Popen(["sleep", "3600"])
    time.sleep(0.5)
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
            ox, oy = window_origin(n, win[0])
            click(n, ox + mx, oy + my)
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
        a0, b0, t0 = tree_ticks(app.pid), tree_ticks(btop.pid), time.monotonic()
        th0 = thread_ticks(app.pid)
        end = t0 + a.seconds
        while time.monotonic() < end:
            os.read(master, 65536) if select_ready(master) else time.sleep(0.05)
        a1, b1, t1 = tree_ticks(app.pid), tree_ticks(btop.pid), time.monotonic()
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
        stop(app, btop, tray, wm, xvfb, wait=5)
        shutil.rmtree(home, ignore_errors=True)


def stop(*procs, wait):
    """Asks each process to end, then kills the ones that have not within `wait` seconds."""
    for p in procs:
        p.terminate()
    for p in procs:
        try:
            p.wait(wait)
        except subprocess.TimeoutExpired:
            p.kill()


def select_ready(fd):
    import select
    r, _, _ = select.select([fd], [], [], 0.05)
    return bool(r)


if __name__ == "__main__":
    main()
