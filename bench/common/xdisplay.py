"""What the desktop benchmarks share: a private X display and the wait for a program's window."""

import os, re, subprocess, time


def free_display():
    for n in range(90, 200):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return n
    raise SystemExit("no free X display number")


def viewable_window(display, title):
    env = dict(os.environ, DISPLAY=display)
    tree = subprocess.run(["xwininfo", "-root", "-tree"], env=env, capture_output=True, text=True).stdout
    for line in tree.splitlines():
        m = re.match(r'\s*(0x[0-9a-f]+) "([^"]*)"', line)
        if m and title in m.group(2):
            info = subprocess.run(["xwininfo", "-id", m.group(1)], env=env, capture_output=True, text=True).stdout
            if "IsViewable" in info:
                return int(m.group(1), 16)
    return None


def start_xvfb():
    """A private X server on a free display; gives its number, its name and the process."""
    n = free_display()
    display = f":{n}"
    proc = subprocess.Popen(["Xvfb", display, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return n, display, proc


def wait_for_display(n):
    """Waits (up to two seconds) until display n takes connections."""
    for _ in range(200):
        if os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return
        time.sleep(0.01)
