#!/usr/bin/env bash
# Measures the speed of Lcc's checker beside compilers, in the same run, best
# of several rounds (a benchmark, not part of the test command):
#   1. tests/bench/lcc-speed/Notes.c, a 350-line Windows program that includes
#      <windows.h>, <commctrl.h> and five C runtime headers: lcc (the checker
#      built for Linux without sanitizers, build/bench/lcc) beside
#      i686-w64-mingw32-gcc -fsyntax-only, which reads the same headers.
#      The goal: lcc takes at most a third of gcc's time. Lcc.exe under Wine
#      is timed too when the win64 tree has it (Wine's start included).
#   2. About 10 MB of real C that Debian packages install (gnulib's sources
#      and tests, the corpus of scripts/measure-lcc.py), each file that all
#      three tools accept: lcc beside tcc -c and gcc -fsyntax-only (Linux
#      headers for those two). The goal: lcc at least as fast as tcc.
#   lcc runs twice over: from the start (LCC_SAVED_STATES=off), and checking
#   each source a second time in a row, which starts from the state the
#   first check saved (most often at the source's first line of code) when
#   its headers were large enough to save one; only the second check is
#   timed.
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
    *) sed -n '2,20p' "$0" >&2; exit 2 ;;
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
import glob, os, resource, shutil, subprocess, sys, time

here, lcc, work, rounds, megabytes = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), float(sys.argv[5])
DEVNULL = subprocess.DEVNULL


def run(command, cwd=None, env=None):
    """Runs a command; returns (exit code, wall seconds, processor seconds of the child)."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    code = subprocess.run(command, cwd=cwd, stdout=DEVNULL, stderr=DEVNULL,
                          env=None if env is None else os.environ | env).returncode
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return code, wall, cpu


# lcc keeps the state a check reaches between two of a source's declarations and
# starts the next check of that source from it. "from the start" switches
# that off; "again" checks each source once untimed (saving its state where
# it reads enough headers), then once timed: a source checked a second time.
states = os.path.join(work, "states")
shutil.rmtree(states, ignore_errors=True)
COLD = {"LCC_SAVED_STATES": "off"}
WARM = {"LCC_SAVED_STATES": states}


def timed_rounds(tools, jobs):
    """Runs every tool's jobs once per round, the tools in turn inside a round
    (so a busy machine slows all alike); for each tool, each round's (wall,
    processor) seconds of each job. A tool's job may name an environment and
    a run to make untimed just before."""
    times = {name: [] for name in tools}
    for _ in range(rounds):
        for name, make in tools.items():
            this_round = []
            for job in jobs:
                command, cwd, *rest = make(job)
                env = rest[0] if rest else None
                if env is WARM:
                    run(command, cwd, env)
                code, w, c = run(command, cwd, env)
                if code != 0:
                    sys.exit(f"{name} failed on {job}: {' '.join(command)}")
                this_round.append((w, c))
            times[name].append(this_round)
    return times


def best_round(times, picked=None):
    """The best round's wall and processor seconds of each tool, over the jobs
    whose index is in `picked` (all when None)."""
    best = {}
    for name, per_round in times.items():
        sums = [(sum(w for i, (w, _) in enumerate(r) if picked is None or i in picked),
                 sum(c for i, (_, c) in enumerate(r) if picked is None or i in picked)) for r in per_round]
        best[name] = [min(w for w, _ in sums), min(c for _, c in sums)]
    return best


def best_of(tools, jobs):
    return best_round(timed_rounds(tools, jobs))


def show(best, reference, size=None):
    for name, (wall, cpu) in best.items():
        rate = f", {size / 1e6 / wall:5.2f} MB/s" if size else ""
        ratio = "" if name == reference else f"  = {wall / best[reference][0]:.2f} x {reference}"
        print(f"  {name:34} {wall * 1000:8.0f} ms wall {cpu * 1000:8.0f} ms processor{rate}{ratio}")


# ---- 1. a Windows program ----
source = os.path.join(here, "tests/bench/lcc-speed/Notes.c")
folder = os.path.dirname(source)
lines = sum(1 for _ in open(source))
LCC, LCC_AGAIN = "lcc (build/bench), from the start", "lcc, the same source again"
tools = {
    LCC: lambda _: ([lcc, "-c", "-o", "-unused", "-check", "Notes.c"], folder, COLD),
    LCC_AGAIN: lambda _: ([lcc, "-c", "-o", "-unused", "-check", "Notes.c"], folder, WARM),
    "i686-w64-mingw32-gcc -fsyntax-only": lambda _: (["i686-w64-mingw32-gcc", "-std=gnu99", "-fsyntax-only", "Notes.c"], folder),
}
print(f"1. {os.path.relpath(source, here)} ({lines} lines, <windows.h> and the C runtime), best of {rounds}:")
best = best_of(tools, [source])
show(best, "i686-w64-mingw32-gcc -fsyntax-only")
share = best[LCC][0] / best["i686-w64-mingw32-gcc -fsyntax-only"][0]
print(f"  goal: lcc at most 1/3 of gcc's time: {'met' if share <= 1 / 3 else 'missed'} ({share:.2f} from the start)")
# Only the 64-bit tree's Lcc.exe runs here: a machine without 32-bit support
# starts no 32-bit program, and Wine then still ends with exit code 0. A
# source with a known error proves that the program ran (exit code 1).
exe = os.path.join(here, "build", "win64", "Lcc.exe")
wine_run = os.path.join(here, "scripts/wine-run.sh")
if os.path.exists(exe) and os.path.isdir(os.path.join(here, "build", "win64", "include")):
    with open(os.path.join(work, "faulty.c"), "w") as f:
        f.write("int main(void) { return missing; }\n")
    if run(["bash", wine_run, exe, "-c", "faulty.c"], work, COLD)[0] != 1:
        sys.exit("Lcc.exe under Wine did not run (no error reported for faulty.c)")
    wine_command = ["bash", wine_run, exe, "-c", "-o", "-unused", "-check", "Notes.c"]
    wine = {"Lcc.exe under Wine (win64), from the start": lambda _: (wine_command, folder, COLD),
            "Lcc.exe under Wine, the same source again": lambda _: (wine_command, folder, WARM)}
    show(best_of(wine, [source]) | {"i686-w64-mingw32-gcc -fsyntax-only": best["i686-w64-mingw32-gcc -fsyntax-only"]},
         "i686-w64-mingw32-gcc -fsyntax-only")
else:
    print("  (Lcc.exe under Wine: no build/win64 tree with Lcc.exe)")

# ---- 2. real C ----
config = os.path.join(work, "config")
os.makedirs(config, exist_ok=True)
open(os.path.join(config, "config.h"), "a").close()
gnulib = "/usr/share/gnulib"
candidates = [(p, [config, gnulib + "/lib"]) for p in sorted(glob.glob(gnulib + "/lib/*.c"))]
candidates += [(p, [config, gnulib + "/tests", gnulib + "/lib"]) for p in sorted(glob.glob(gnulib + "/tests/*.c"))]
listing = os.path.join(work, "corpus.txt")  # the files all three accept, found once
# tcc removes its output file before writing it: never name a device (as root
# it would replace /dev/null with a plain file).
tcc_output = os.path.join(work, "tcc-output.o")
accepted = {}
if os.path.exists(listing):
    accepted = {line.rstrip("\n") for line in open(listing)}
else:
    print("finding the files lcc, tcc and gcc all accept (once; kept in build/measure-lcc-speed/corpus.txt)")
    found = []
    for path, includes in candidates:
        flags = ["-I" + i for i in includes]
        if (run(["gcc", "-std=gnu11", "-fsyntax-only"] + flags + [path])[0] == 0 and
                run(["tcc", "-c", "-o", tcc_output] + flags + [path])[0] == 0 and
                run([lcc, "-c"] + flags + [path], None, COLD)[0] == 0):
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
    LCC: lambda j: ([lcc, "-c"] + flags(j[1]) + [j[0]], None, COLD),
    LCC_AGAIN: lambda j: ([lcc, "-c"] + flags(j[1]) + [j[0]], None, WARM),
    "tcc -c": lambda j: (["tcc", "-c", "-o", tcc_output] + flags(j[1]) + [j[0]], None),
    "gcc -fsyntax-only": lambda j: (["gcc", "-std=gnu11", "-fsyntax-only"] + flags(j[1]) + [j[0]], None),
}
print(f"2. {len(jobs)} C files of gnulib ({size / 1e6:.1f} MB) that all three accept, one run a file, best of {rounds}:")
times = timed_rounds(tools, jobs)
best = best_round(times)
show(best, "tcc -c", size)
for name in (LCC, LCC_AGAIN):
    verdict = "met" if best[name][0] <= best["tcc -c"][0] else "missed"
    print(f"  goal: lcc at least as fast as tcc: {verdict} for {name[name.index(',') + 2:]}")

# ---- 3. the same files, apart by <windows.h> ----
# Lcc reads the files as a compiler for Windows does (_WIN32 defined), so a
# file with a Windows branch reads <windows.h> (4.6 MB of headers) where tcc
# and gcc on Linux take the POSIX branch. The files that do, found once with
# the mingw-w64 compiler's list of headers read.
windows_listing = os.path.join(work, "windows-files.txt")
if not os.path.exists(windows_listing):
    found = []
    for path, includes in jobs:
        listed = subprocess.run(["i686-w64-mingw32-gcc", "-M", "-MG"] + flags(includes) + [path],
                                stdout=subprocess.PIPE, stderr=DEVNULL, text=True).stdout
        if "/windows.h" in listed:
            found.append(path)
    with open(windows_listing, "w") as f:
        f.writelines(p + "\n" for p in found)
windows_files = {line.rstrip("\n") for line in open(windows_listing)}
# From the same runs as 2., the best round of each part.
reading = {i for i, j in enumerate(jobs) if j[0] in windows_files}
for title, picked in (("that read <windows.h> under lcc", reading),
                      ("that do not", set(range(len(jobs))) - reading)):
    if not picked:
        continue
    subset_size = sum(os.path.getsize(jobs[i][0]) for i in picked)
    print(f"3. the {len(picked)} files {title} ({subset_size / 1e6:.1f} MB), best of {rounds}:")
    part = best_round({k: times[k] for k in (LCC, LCC_AGAIN, "tcc -c")}, picked)
    show(part, "tcc -c", subset_size)
EOF
