#!/usr/bin/env python3
"""The walk and the precise duplicate search at three tree sizes, beside gdu and jdupes.

    bench/scale/scale-bench.py [--runs 5] [--sizes small,medium,large] [--engines walk,duplicates]
                               [--cold] [--make] [--sz-bench PATH] TREES

TREES holds the trees of ../shared/bench/make-tree.sh, one folder per size (TREES/small,
TREES/medium, TREES/large) with its manifest beside it (TREES/small.manifest.json, ...); --make
builds the missing ones (large needs about 9 GB; the generator refuses to leave less than 30 GB
free). For each size and each run, in turn:

  walk        sz-bench walk TREE                  beside  gdu -n -s -p TREE
  duplicates  sz-bench duplicates TREE precise    beside  jdupes -r TREE

and for every command its wall seconds, peak resident memory (MB) and CPU seconds (user + system),
as the kernel accounts them for the finished child. Each figure is the median over the runs; a
ratio is the median of the run-by-run ratios (ours / peer), so that a machine whose speed drifts
between runs still compares like with like. "walk in scan" is the duplicate search's own walk
(its "walkMs": the files walked into its listing) over the time of a plain walk ("ms") run just
before it, both measured inside the program.

Every run's answer is checked against the manifest: the walk's files, folders and bytes, and the
duplicate groups, files and reclaimable bytes (each inode once). A mismatch stops the script.

Warm runs (the default) run each command once before the timed runs, so that the tree's metadata
and contents are in memory. --cold drops the page cache before every timed run (root only:
echo 3 > /proc/sys/vm/drop_caches), so that every command reads the device. Other programs on
the machine change the figures; the load average at the start and the end is printed with them.
Not run by the tests or CI. Without --sz-bench it uses the Release build of this project
(build/release/bin/sz-bench, built with -DSZ_BUILD_BENCH=ON).
"""
import argparse, json, os, shutil, statistics, subprocess, time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MAKE_TREE = os.path.join(os.path.dirname(ROOT), "shared", "bench", "make-tree.sh")


def drop_caches():
    subprocess.run(["sync"], check=True)
    with open("/proc/sys/vm/drop_caches", "w") as f:
        f.write("3\n")


def measure(argv, keep_output):
    """Runs argv to its end: (wall s, peak MB, cpu s, what it printed when keep_output)."""
    start = time.monotonic()
    child = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             stdout=subprocess.PIPE if keep_output else subprocess.DEVNULL)
    text = child.stdout.read().decode() if keep_output else ""
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        raise SystemExit(f"{' '.join(argv)} ended with {code}")
    return wall, usage.ru_maxrss / 1024.0, usage.ru_utime + usage.ru_stime, text


def check_walk(size, manifest, answer):
    got = json.loads(answer)
    want = {"files": manifest["regular_files"] + manifest["hard_links_extra_names"],
            "folders": manifest["dirs"], "bytes": manifest["bytes_total_names"]}
    for key, value in want.items():
        if got[key] != value:
            raise SystemExit(f"{size}: walk {key} {got[key]}, manifest {value}")
    return got


def check_duplicates(size, manifest, answer):
    got = json.loads(answer)
    want = {"groups": manifest["dup_groups_distinct_inodes"], "files": manifest["dup_files_distinct_inodes"],
            "reclaimable": manifest["dup_bytes_redundant"]}
    for key, value in want.items():
        if got[key] != value:
            raise SystemExit(f"{size}: duplicates {key} {got[key]}, manifest {value}")
    return got


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("trees")
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--sizes", default="small,medium,large")
    p.add_argument("--engines", default="walk,duplicates")
    p.add_argument("--cold", action="store_true")
    p.add_argument("--make", action="store_true")
    p.add_argument("--sz-bench", default=os.path.join(ROOT, "build", "release", "bin", "sz-bench"))
    a = p.parse_args()
    for tool in ("gdu", "jdupes"):
        if not shutil.which(tool):
            raise SystemExit(f"{tool} is not installed")
    if not os.access(a.sz_bench, os.X_OK):
        raise SystemExit(f"{a.sz_bench} is missing: configure a Release build with -DSZ_BUILD_BENCH=ON and build sz-bench")
    if a.cold and os.geteuid() != 0:
        raise SystemExit("--cold drops the page cache, which needs root")
    sizes = [s for s in a.sizes.split(",") if s]
    print(f"load average at the start: {' '.join(f'{x:.1f}' for x in os.getloadavg())}; {os.cpu_count()} processors;"
          f" {'cold (page cache dropped before each run)' if a.cold else 'warm'}; {a.runs} runs")
    rows = []
    for size in sizes:
        tree = os.path.join(a.trees, size)
        manifest_path = tree + ".manifest.json"
        if not os.path.exists(manifest_path):
            if not a.make:
                raise SystemExit(f"{manifest_path} is missing (--make builds the tree)")
            subprocess.run([MAKE_TREE, "-s", size, tree], check=True, stdout=subprocess.DEVNULL)
        with open(manifest_path) as f:
            manifest = json.load(f)
        pairs = {
            "walk": ([a.sz_bench, "walk", tree], ["gdu", "-n", "-s", "-p", tree], "gdu -n"),
            "duplicates": ([a.sz_bench, "duplicates", tree, "precise"], ["jdupes", "-r", tree], "jdupes -r"),
        }
        engines = [e for e in a.engines.split(",") if e]
        pairs = {name: pairs[name] for name in pairs if name in engines}
        plain_walk = [a.sz_bench, "walk", tree]
        figures = {name: {"ours": [], "peer": []} for name in pairs}
        inner = {"walk": [], "scan": []}
        for name, (ours, peer, _) in pairs.items():
            if not a.cold:
                measure(ours, False)
                measure(peer, False)
            for _ in range(a.runs):
                for side, argv in (("ours", ours), ("peer", peer)):
                    if a.cold:
                        drop_caches()
                    if name == "duplicates" and side == "ours":
                        # The plain walk just before, for the walk inside the search.
                        plain = check_walk(size, manifest, measure(plain_walk, True)[3])
                        if a.cold:
                            drop_caches()
                    wall, peak, cpu, text = measure(argv, side == "ours")
                    figures[name][side].append((wall, peak, cpu))
                    if side == "ours" and name == "walk":
                        check_walk(size, manifest, text)
                    elif side == "ours":
                        inner["walk"].append(plain["ms"])
                        inner["scan"].append(check_duplicates(size, manifest, text)["walkMs"])
        for name, (_, _, peer_name) in pairs.items():
            o, q = figures[name]["ours"], figures[name]["peer"]
            med = lambda runs, i: statistics.median(r[i] for r in runs)
            ratio = lambda i: statistics.median(x[i] / y[i] for x, y in zip(o, q) if y[i] > 0)
            rows.append((size, name, "ours", med(o, 0), med(o, 1), med(o, 2)))
            rows.append((size, name, peer_name, med(q, 0), med(q, 1), med(q, 2)))
            rows.append((size, name, "ours / peer", ratio(0), ratio(1), ratio(2)))
        if inner["scan"]:
            in_scan = statistics.median(s / w for s, w in zip(inner["scan"], inner["walk"]) if w > 0)
            rows.append((size, "walk in scan", "scan's walk / plain walk", in_scan, None, None))
    print(f"load average at the end: {' '.join(f'{x:.1f}' for x in os.getloadavg())}")
    print()
    print("| tree | engine | run | wall s | peak MB | CPU s |")
    print("|---|---|---|---|---|---|")
    for size, name, who, wall, peak, cpu in rows:
        ratio = "/" in who
        fmt = (lambda v: "" if v is None else f"{v:.2f}") if ratio else (lambda v: "" if v is None else f"{v:.3g}" if v < 10 else f"{v:.1f}")
        print(f"| {size} | {name} | {who} | {fmt(wall)} | {fmt(peak)} | {fmt(cpu)} |")


if __name__ == "__main__":
    main()
