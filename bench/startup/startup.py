#!/usr/bin/env python3
"""Start-up time and memory of a desktop program, as a new user sees it.

    bench/startup/startup.py [--runs 5] [--idle 10] [--window 10] [--title TITLE] [--home DIR] [--threads] [--] PROGRAM [ARG ...]
    bench/startup/startup.py [--runs 5] [--idle 10] [--window 10] --program 'LABEL::TITLE::COMMAND[::HOME]' [--program ...]

Each run starts PROGRAM on a private X server (Xvfb) with a fresh, empty home, and reports:
  map_s     seconds from the start to the first viewable top-level window whose name holds TITLE
  cpu_s     CPU seconds (user + system) the program had spent by then
  cpu10_s   CPU seconds it had spent when WINDOW seconds had passed since its start (10: what the
            first ten seconds cost, the work after the first frame included, with no input)
  rss_mb    resident memory after IDLE seconds without input (VmRSS)
  pss_mb    proportional memory at the same moment (smaps_rollup)
  threads   threads at the same moment
and then the median of each over the runs. Needs Xvfb and xwininfo (x11-utils).
--home DIR copies DIR into every fresh home first (for instance a home whose settings hold a full
cleanup history, made by build/.../bench/startup-history-home). --threads lists the threads by name
at the idle moment. Several --program entries are started in turn within each run, so they share
the machine's load, and a table of the medians ends the output; a HOME after the command is that
program's own --home.
Without PROGRAM it times the Release build of this project (build/release/bin/sorvana-dazovur).
The windows to measure it against are built with the benchmarks (see bare_window.cpp), e.g.
    --program 'bare::Bare Window::env QT_QUICK_BACKEND=software build/test/bench/startup-bare'
    --program 'controls::Bare Window::env QT_QUICK_BACKEND=software build/test/bench/startup-bare --controls'
"""
import argparse, os, re, shlex, shutil, signal, statistics, subprocess, sys, tempfile, time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "common"))
from xdisplay import start_xvfb, viewable_window, wait_for_display  # noqa: E402


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    tick = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / tick  # utime, stime


def memory(pid):
    rss = threads = pss = 0.0
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1]) / 1024
            elif line.startswith("Threads:"):
                threads = int(line.split()[1])
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            if line.startswith("Pss:"):
                pss = int(line.split()[1]) / 1024
    return rss, pss, threads


def thread_names(pid):
    names = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
        except OSError:
            continue
        names[name] = names.get(name, 0) + 1
    return names


def one_run(cmd, title, idle, window, template=None, list_threads=False):
    n, display, xvfb = start_xvfb()
    home = tempfile.mkdtemp(prefix="startup-home-")
    proc = None
    try:
        if template:
            shutil.copytree(template, home, dirs_exist_ok=True, symlinks=True)
        wait_for_display(n)
        runtime = os.path.join(home, "run")
        os.makedirs(runtime, mode=0o700)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "QT_", "WAYLAND"))}
        env.update(DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=runtime)
        start = time.monotonic()
        proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                start_new_session=True)
        mapped = cpu = None
        while time.monotonic() - start < 60 and proc.poll() is None:
            if viewable_window(display, title):
                mapped = time.monotonic() - start
                cpu = cpu_seconds(proc.pid)
                break
            time.sleep(0.01)
        if mapped is None:
            raise RuntimeError(f"no window named like {title!r} appeared")
        # The CPU of the first WINDOW seconds, then the rest of the idle time before the memory.
        cpu_window = None
        idle_end = time.monotonic() + idle
        if window > 0:
            time.sleep(max(0.0, start + window - time.monotonic()))
            cpu_window = cpu_seconds(proc.pid)
        time.sleep(max(0.0, idle_end - time.monotonic()))
        rss, pss, threads = memory(proc.pid)
        if list_threads:
            print("threads: " + ", ".join(f"{n} x{c}" if c > 1 else n for n, c in sorted(thread_names(proc.pid).items())),
                  flush=True)
        r = {"map_s": mapped, "cpu_s": cpu}
        if cpu_window is not None:
            r[f"cpu{window:g}_s"] = cpu_window
        r.update(rss_mb=rss, pss_mb=pss, threads=threads)
        return r
    finally:
        try:
            if proc:
                os.killpg(proc.pid, signal.SIGTERM)
                proc.wait(5)
        except Exception:
            pass
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(home, ignore_errors=True)


def fmt(r):
    return "  ".join(f"{k} {v:.3f}" if isinstance(v, float) else f"{k} {v}" for k, v in r.items())


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--idle", type=float, default=10)
    ap.add_argument("--window", type=float, default=10, help="seconds from the start whose CPU is read (0: none)")
    ap.add_argument("--title", default="Sorvana Dazovur")
    ap.add_argument("--home", help="folder copied into every fresh home")
    ap.add_argument("--threads", action="store_true", help="list the threads by name after the idle time")
    ap.add_argument("--program", action="append", default=[], metavar="LABEL::TITLE::COMMAND[::HOME]",
                    help="a program to time in turn with the others (COMMAND split as a shell would)")
    ap.add_argument("cmd", nargs=argparse.REMAINDER)
    a = ap.parse_args()
    programs = []
    for entry in a.program:
        label, title, rest = entry.split("::", 2)
        command, _, home = rest.partition("::")
        programs.append((label, title, shlex.split(command), home or a.home))
    if not programs:
        cmd = [c for c in a.cmd if c != "--"] or [os.path.join(ROOT, "build/release/bin/sorvana-dazovur")]
        programs.append((os.path.basename(cmd[0]), a.title, cmd, a.home))
    for tool in ("Xvfb", "xwininfo"):
        if not shutil.which(tool):
            raise SystemExit(f"{tool} is needed")
    runs = {label: [] for label, _, _, _ in programs}
    print(f"load average at the start: {' '.join(f'{x:.1f}' for x in os.getloadavg())}", flush=True)
    for i in range(a.runs):
        for label, title, cmd, home in programs:
            r = one_run(cmd, title, a.idle, a.window, home, a.threads)
            runs[label].append(r)
            print(f"run {i + 1} {label}: {fmt(r)}", flush=True)
    print(f"load average at the end: {' '.join(f'{x:.1f}' for x in os.getloadavg())}")
    keys = list(next(iter(runs.values()))[0])
    print("median of %d runs" % a.runs)
    print("| program | " + " | ".join(keys) + " |")
    print("|---|" + "---|" * len(keys))
    for label, rs in runs.items():
        med = {k: statistics.median(r[k] for r in rs) for k in keys}
        print(f"| {label} | " + " | ".join(f"{med[k]:.2f}" if k != "threads" else f"{med[k]:.0f}" for k in keys) + " |")


if __name__ == "__main__":
    main()
