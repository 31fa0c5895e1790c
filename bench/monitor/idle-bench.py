#!/usr/bin/env python3
"""CPU of the running program with the menu-bar monitor sampling every second, beside btop.

    bench/monitor/idle-bench.py [--seconds 30] [--settle 8] [PROGRAM]

Starts PROGRAM (default build/dev/bin/sorvana-dazovur) on a private X server with a fresh home
whose settings switch the menu-bar monitor on at a refresh rate of 1 s, waits SETTLE seconds for
start-up, then reads the CPU ticks of /proc/<pid>/stat over SECONDS. In the same run it starts
btop with an update interval of 1000 ms on a pseudo-terminal and reads its ticks over the same
period. Prints one JSON line: both CPU times, the CPU share of each and their ratio.
"""
import argparse, json, os, pty, shutil, subprocess, sys, tempfile, time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HZ = os.sysconf("SC_CLK_TCK")


def ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def free_display():
    for n in range(120, 250):
        if not os.path.exists(f"/tmp/.X{n}-lock"):
            return n
    raise SystemExit("no free X display")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seconds", type=float, default=30)
    ap.add_argument("--settle", type=float, default=8)
    ap.add_argument("--monitor-off", action="store_true", help="the same run with the menu-bar monitor off")
    ap.add_argument("program", nargs="?", default=os.path.join(ROOT, "build/dev/bin/sorvana-dazovur"))
    a = ap.parse_args()
    home = tempfile.mkdtemp(prefix="sz-idle-")
    conf = os.path.join(home, ".config")
    os.makedirs(conf)
    # The settings file in the program's tagged form: the menu-bar monitor on, every second.
    with open(os.path.join(conf, "com.velkora.SorvanaZirezuv.json"), "w") as f:
        json.dump({"values": {"enableMenuMonitor": {"bool": not a.monitor_off}, "keepInBackground": {"bool": True},
                              "menuMonitorRefreshRate": {"string": "1"}}}, f)
    n = free_display()
    xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    env = dict(os.environ, DISPLAY=f":{n}", HOME=home, XDG_CONFIG_HOME=conf,
               XDG_DATA_HOME=os.path.join(home, ".local/share"), XDG_CACHE_HOME=os.path.join(home, ".cache"))
    env.pop("QT_QPA_PLATFORM", None)
    app = subprocess.Popen([a.program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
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
        time.sleep(a.settle)
        a0, b0, t0 = ticks(app.pid), ticks(btop.pid), time.monotonic()
        end = t0 + a.seconds
        while time.monotonic() < end:
            os.read(master, 65536) if select_ready(master) else time.sleep(0.05)
        a1, b1, t1 = ticks(app.pid), ticks(btop.pid), time.monotonic()
        wall = t1 - t0
        app_s, btop_s = (a1 - a0) / HZ, (b1 - b0) / HZ
        print(json.dumps({"app_running": app.poll() is None, "btop_running": btop.poll() is None, "seconds": round(wall, 2), "app_cpu_s": app_s, "btop_cpu_s": btop_s,
                          "app_share": round(app_s / wall, 4), "btop_share": round(btop_s / wall, 4),
                          "ratio": round(app_s / btop_s, 3) if btop_s > 0 else None}))
    finally:
        for p in (app, btop, xvfb):
            p.terminate()
        for p in (app, btop, xvfb):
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
