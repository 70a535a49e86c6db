#!/usr/bin/env bash
# Measures the speed of Lcc's checker beside compilers, in the same run, best
# of several rounds (a benchmark, not part of the test command):
#   1. tests/bench/lcc-speed/Notes.c, a 350-line Windows program that includes
#      <windows.h>, <commctrl.h> and five C runtime headers: lcc (the checker
#      built for Linux without sanitizers, build/bench/lcc) beside
#      i686-w64-mingw32-gcc -fsyntax-only, which reads the same headers.
#      The goal: lcc takes at most a third of gcc's time. Lcc.exe under Wine
#      is timed too when a Windows tree has it (Wine's start included).
#   2. About 10 MB of real C that Debian packages install (gnulib's sources
#      and tests, the corpus of scripts/measure-lcc.py), each file that all
#      three tools accept: lcc beside tcc -c and gcc -fsyntax-only (Linux
#      headers for those two). The goal: lcc at least as fast as tcc.
# Usage: scripts/measure-lcc-speed.sh [--rounds N] [--megabytes M]
# Builds build/bench/lcc first when it is missing (scripts/build.sh bench).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
rounds=5
megabytes=10
while [ $# -gt 0 ]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --megabytes) megabytes=$2; shift 2 ;;
    *) sed -n '2,17p' "$0" >&2; exit 2 ;;
  esac
done

lcc=$here/build/bench/lcc
if [ ! -x "$lcc" ]; then
  bash "$here/scripts/build.sh" bench -j2 --target lcc lcc_headers >/dev/null
fi
for tool in i686-w64-mingw32-gcc gcc tcc python3; do
  command -v $tool >/dev/null || { echo "$tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done
if [ ! -d /usr/share/gnulib/lib ]; then
  echo "installing gnulib for the corpus"
  apt-get install -y -qq --no-install-recommends gnulib >/dev/null
fi

work=$here/build/measure-lcc-speed
mkdir -p "$work"

python3 - "$here" "$lcc" "$work" "$rounds" "$megabytes" <<'EOF'
import glob, os, resource, subprocess, sys, time

here, lcc, work, rounds, megabytes = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), float(sys.argv[5])
DEVNULL = subprocess.DEVNULL


def run(command, cwd=None):
    """Runs a command; returns (exit code, wall seconds, processor seconds of the child)."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    code = subprocess.run(command, cwd=cwd, stdout=DEVNULL, stderr=DEVNULL).returncode
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return code, wall, cpu


def best_of(tools, jobs):
    """Runs every tool's jobs once per round, the tools in turn inside a round
    (so a busy machine slows all alike); the best round's wall and processor
    seconds of each tool."""
    best = {name: [float("inf"), float("inf")] for name in tools}
    for _ in range(rounds):
        for name, make in tools.items():
            wall = cpu = 0.0
            for job in jobs:
                command, cwd = make(job)
                code, w, c = run(command, cwd)
                if code != 0:
                    sys.exit(f"{name} failed on {job}: {' '.join(command)}")
                wall += w
                cpu += c
            best[name][0] = min(best[name][0], wall)
            best[name][1] = min(best[name][1], cpu)
    return best


def show(best, reference, size=None):
    for name, (wall, cpu) in best.items():
        rate = f", {size / 1e6 / wall:5.2f} MB/s" if size else ""
        ratio = "" if name == reference else f"  = {wall / best[reference][0]:.2f} x {reference}"
        print(f"  {name:34} {wall * 1000:8.0f} ms wall {cpu * 1000:8.0f} ms processor{rate}{ratio}")


# ---- 1. a Windows program ----
source = os.path.join(here, "tests/bench/lcc-speed/Notes.c")
folder = os.path.dirname(source)
lines = sum(1 for _ in open(source))
tools = {
    "lcc (build/bench)": lambda _: ([lcc, "-c", "-o", "-unused", "-check", "Notes.c"], folder),
    "i686-w64-mingw32-gcc -fsyntax-only": lambda _: (["i686-w64-mingw32-gcc", "-std=gnu99", "-fsyntax-only", "Notes.c"], folder),
}
print(f"1. {os.path.relpath(source, here)} ({lines} lines, <windows.h> and the C runtime), best of {rounds}:")
best = best_of(tools, [source])
show(best, "i686-w64-mingw32-gcc -fsyntax-only")
share = best["lcc (build/bench)"][0] / best["i686-w64-mingw32-gcc -fsyntax-only"][0]
print(f"  goal: lcc at most 1/3 of gcc's time: {'met' if share <= 1 / 3 else 'missed'} ({share:.2f})")
for tree in ("win32", "win64"):
    exe = os.path.join(here, "build", tree, "Lcc.exe")
    if os.path.exists(exe) and os.path.isdir(os.path.join(here, "build", tree, "include")):
        wine = {f"Lcc.exe under Wine ({tree})": lambda _: (["bash", os.path.join(here, "scripts/wine-run.sh"), exe,
                                                          "-c", "-o", "-unused", "-check", "Notes.c"], folder)}
        run(wine[f"Lcc.exe under Wine ({tree})"](None)[0], folder)  # the first start of the prefix is no measure
        show(best_of(wine, [source]) | {"i686-w64-mingw32-gcc -fsyntax-only": best["i686-w64-mingw32-gcc -fsyntax-only"]},
             "i686-w64-mingw32-gcc -fsyntax-only")
        break
else:
    print("  (Lcc.exe under Wine: no build/win32 or build/win64 tree with Lcc.exe)")

# ---- 2. real C ----
config = os.path.join(work, "config")
os.makedirs(config, exist_ok=True)
open(os.path.join(config, "config.h"), "a").close()
gnulib = "/usr/share/gnulib"
candidates = [(p, [config, gnulib + "/lib"]) for p in sorted(glob.glob(gnulib + "/lib/*.c"))]
candidates += [(p, [config, gnulib + "/tests", gnulib + "/lib"]) for p in sorted(glob.glob(gnulib + "/tests/*.c"))]
listing = os.path.join(work, "corpus.txt")  # the files all three accept, found once
accepted = {}
if os.path.exists(listing):
    accepted = {line.rstrip("\n") for line in open(listing)}
else:
    print("finding the files lcc, tcc and gcc all accept (once; kept in build/measure-lcc-speed/corpus.txt)")
    found = []
    for path, includes in candidates:
        flags = ["-I" + i for i in includes]
        if (run(["gcc", "-std=gnu11", "-fsyntax-only"] + flags + [path])[0] == 0 and
                run(["tcc", "-c", "-o", "/dev/null"] + flags + [path])[0] == 0 and
                run([lcc, "-c"] + flags + [path])[0] == 0):
            found.append(path)
    with open(listing, "w") as f:
        f.writelines(p + "\n" for p in found)
    accepted = set(found)
jobs, size = [], 0
for path, includes in candidates:
    if path in accepted and size < megabytes * 1e6:
        jobs.append((path, includes))
        size += os.path.getsize(path)
flags = lambda includes: ["-I" + i for i in includes]
tools = {
    "lcc (build/bench)": lambda j: ([lcc, "-c"] + flags(j[1]) + [j[0]], None),
    "tcc -c": lambda j: (["tcc", "-c", "-o", "/dev/null"] + flags(j[1]) + [j[0]], None),
    "gcc -fsyntax-only": lambda j: (["gcc", "-std=gnu11", "-fsyntax-only"] + flags(j[1]) + [j[0]], None),
}
print(f"2. {len(jobs)} C files of gnulib ({size / 1e6:.1f} MB) that all three accept, one run a file, best of {rounds}:")
best = best_of(tools, jobs)
show(best, "tcc -c", size)
print(f"  goal: lcc at least as fast as tcc: {'met' if best['lcc (build/bench)'][0] <= best['tcc -c'][0] else 'missed'}")
EOF
