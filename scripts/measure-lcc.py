#!/usr/bin/env python3
"""Measures the checker of Lcc.exe on real C against gcc: false alarms, faults
reported, where the first error stands, crashes and hangs.

The corpus is C that Debian packages install (gnulib's sources and tests,
libcurl's example programs, nettle's examples), kept out of the repository:
every source that i686-w64-mingw32-gcc -fsyntax-only accepts, since Lcc reads
its headers as a compiler for 32-bit Windows does. From each, one-fault copies
are made with a fixed seed: a deleted ';', '}' or ')', a use of an identifier
renamed, a stray token, a dropped '*/', an unbalanced #if. A copy counts only
when gcc rejects it. A tool "reports" a copy when it gives an error, or warns
of an implicit declaration of the renamed function (gcc 12 and Lcc both only
warn there). Not part of the test command: it takes minutes.

Usage: scripts/measure-lcc.py [--lcc build/native/lcc] [--seed 1] [--jobs 2]
                              [--limit N] [--keep DIR]
Build the checker first: scripts/build.sh native -j2 (the lcc program, under
AddressSanitizer, so a memory fault shows as a crash).
"""
import argparse
import concurrent.futures
import glob
import hashlib
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PACKAGES = ["gnulib", "libcurl4-doc", "libcurl4-openssl-dev", "nettle-dev", "gcc-mingw-w64-i686-posix"]
GCC = "i686-w64-mingw32-gcc"
# A check that uses more processor time than this hangs; the wall-clock limit
# is generous, since a busy machine stretches every run.
CPU_LIMIT = 30
TIMEOUT = 600
KINDS = ["semicolon", "brace", "paren", "rename", "stray", "comment", "if"]


def corpus_sets(work):
    """(name, sources, include folders) of each part of the corpus."""
    config = os.path.join(work, "config")  # gnulib's sources include <config.h>; an empty one
    os.makedirs(config, exist_ok=True)
    open(os.path.join(config, "config.h"), "w").close()
    headers = os.path.join(work, "headers")  # the libraries' own headers, alone
    os.makedirs(headers, exist_ok=True)
    for name, folder in (("curl", "/usr/include/x86_64-linux-gnu/curl"), ("nettle", "/usr/include/nettle")):
        link = os.path.join(headers, name)
        if os.path.isdir(folder) and not os.path.exists(link):
            os.symlink(folder, link)
    gnulib = "/usr/share/gnulib"
    return [
        ("gnulib lib", sorted(glob.glob(gnulib + "/lib/*.c")), [config, gnulib + "/lib"]),
        ("gnulib tests", sorted(glob.glob(gnulib + "/tests/*.c")), [config, gnulib + "/tests", gnulib + "/lib"]),
        ("curl examples", sorted(glob.glob("/usr/share/doc/libcurl4/examples/*.c")), [headers]),
        ("nettle examples", sorted(glob.glob("/usr/share/doc/nettle-dev/examples/*.c")), [headers]),
    ]


# ---- running the two tools ----

def run(command, cwd=None):
    try:
        done = subprocess.run(command, cwd=cwd, capture_output=True, timeout=TIMEOUT)
        return done.returncode, done.stdout.decode("latin-1"), done.stderr.decode("latin-1")
    except subprocess.TimeoutExpired:
        return None, "", ""


GCC_CACHE = {}  # (file bytes' digest, includes, renamed) -> verdict; kept with --keep, so reruns only run Lcc


def gcc_first(path, includes, renamed=None):
    """gcc's verdict on a file: (accepted, line of its first report in that file or None)."""
    key = hashlib.sha1(open(path, "rb").read()).hexdigest() + "|" + "|".join(includes) + "|" + str(renamed)
    if key not in GCC_CACHE:
        GCC_CACHE[key] = gcc_verdict(path, includes, renamed)
    return GCC_CACHE[key]


def gcc_verdict(path, includes, renamed):
    command = [GCC, "-std=gnu11", "-fsyntax-only", "-fmax-errors=5"] + ["-I" + i for i in includes] + [path]
    code, _, err = run(command)
    if code is None:
        return False, None
    base = os.path.basename(path)
    first = None
    for line in err.splitlines():
        m = re.match(r"(.*?):(\d+):(?:\d+:)? (error|warning): (.*)", line)
        if not m:
            continue
        reported = m.group(3) == "error" or (renamed and "implicit declaration of function" in m.group(4)
                                             and renamed in m.group(4))
        if reported:
            if os.path.basename(m.group(1)) == base:
                return False, int(m.group(2))
            if first is None:
                first = -1  # in a header
    return code == 0 and first is None, first


def lcc_result(lcc, path, includes, renamed=None):
    """Lcc's verdict: (status, first reported line in the file or None, error count).
    status: "ok", "crash", "hang" or "silent" (failed without a message)."""
    folder, name = os.path.split(path)
    command = ["prlimit", f"--cpu={CPU_LIMIT}", lcc, "-c"] + ["-I" + i for i in includes] + [name]
    code, out, err = run(command, cwd=folder)
    if code is None or code in (-24, -9, 128 + 24):  # SIGXCPU: the processor-time limit
        return "hang", None, 0
    if code not in (0, 1) or "Sanitizer" in err or "runtime error" in err:
        return "crash", None, 0
    first, errors = None, 0
    for line in out.splitlines():
        m = re.match(r"(Error|Warning) (.*?): (\d+) (.*)", line)
        if not m:
            continue
        reported = m.group(1) == "Error" or (renamed and "implicit declaration" in m.group(4) and renamed in m.group(4))
        if m.group(1) == "Error":
            errors += 1
        if reported and first is None:
            first = int(m.group(3)) if m.group(2) == name.lower() else -1
    if code == 1 and not out.strip():
        return "silent", None, 0
    return "ok", first, errors


# ---- one-fault copies ----

TOKEN = re.compile(r"""
    (?P<comment>/\*.*?\*/|//[^\n]*)
  | (?P<string>"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')
  | (?P<ident>[A-Za-z_]\w*)
  | (?P<number>\.?\d[\w.]*)
  | (?P<punct>->|\+\+|--|<<=|>>=|<<|>>|<=|>=|==|!=|&&|\|\||[-+*/%&|^!~<>=?:;,.()\[\]{}#])
  | (?P<other>\S)
""", re.S | re.X)

KEYWORDS = set("""auto break case char const continue default do double else enum extern float for goto if inline
int long register restrict return short signed sizeof static struct switch typedef union unsigned void volatile while
_Bool _Complex _Static_assert _Noreturn _Alignas _Alignof _Atomic _Generic _Thread_local __attribute__ __extension__
__asm__ asm __inline__ __typeof__ typeof defined""".split())

USE_BEFORE = {"(", "=", "return", "+", "-", "/", "%", "<", ">", "==", "!=", "&&", "||", "!", "?", "[", "+=", "-=",
              "<=", ">=", "|", "^", "~", "<<", ">>"}


def tokens(text):
    """Tokens of the code outside directives: (kind, text, start, end, line, depth, parens)."""
    out = []
    depth = parens = 0
    line_start = True
    in_directive = False
    pos = 0
    line = 1
    previous = ""
    for m in TOKEN.finditer(text):
        gap = text[pos:m.start()]
        if "\n" in gap:
            line += gap.count("\n")
            # a directive ends at a line end without a splice before it
            if not (in_directive and previous == "\\" and gap.lstrip(" \t\r").startswith("\n")):
                in_directive = False
                line_start = True
        pos = m.end()
        previous = m.group()
        kind = m.lastgroup
        value = m.group()
        if kind == "comment":
            out.append(("comment", value, m.start(), m.end(), line, depth, parens))
            line += value.count("\n")
            continue
        if line_start and value == "#":
            in_directive = True
        line_start = False
        if in_directive:
            out.append(("directive", value, m.start(), m.end(), line, depth, parens))
            line += value.count("\n")
            continue
        if value == "{":
            depth += 1
        if value == "}":
            depth = max(0, depth - 1)
        if value == "(":
            parens += 1
        if value == ")":
            parens = max(0, parens - 1)
        out.append((kind, value, m.start(), m.end(), line, depth, parens))
        line += value.count("\n")
    return out


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def mutate(text, kind, rng):
    """A copy of text with one fault of the kind: (copy, line of the fault, renamed name) or None."""
    toks = tokens(text)
    code = [t for t in toks if t[0] not in ("comment", "directive")]
    if kind in ("semicolon", "brace", "paren"):
        want = {"semicolon": ";", "brace": "}", "paren": ")"}[kind]
        places = [t for t in code if t[1] == want]
        if not places:
            return None
        t = rng.choice(places)
        return text[:t[2]] + text[t[3]:], t[4], None
    if kind == "rename":
        words = set(re.findall(r"[A-Za-z_]\w*", text))
        places = []
        for i in range(1, len(code) - 1):
            t = code[i]
            if t[0] != "ident" or t[1] in KEYWORDS or t[5] == 0 or code[i + 1][1] == ":":
                continue
            before = code[i - 1][1]
            if before in USE_BEFORE or (before == "," and t[6] > 0):
                places.append(t)
        if not places:
            return None
        t = rng.choice(places)
        name = t[1]
        new = name[:len(name) // 2] + name[len(name) // 2 + 1:] if len(name) > 3 else name + "x"
        if new in words or new in KEYWORDS or not new:
            new = name + "_x"
        return text[:t[2]] + new + text[t[3]:], t[4], new
    if kind == "stray":
        if len(code) < 2:
            return None
        t = rng.choice(code[1:])
        stray = rng.choice([")", "]", "}", ",", "=", ".", "@", "else", "int", "stray"])
        return text[:t[2]] + stray + " " + text[t[2]:], t[4], None
    if kind == "comment":
        places = [t for t in toks if t[0] == "comment" and t[1].startswith("/*")]
        if not places:
            return None
        t = rng.choice(places)
        end = t[3] - 2
        return text[:end] + text[t[3]:], line_of(text, end), None
    if kind == "if":
        places = [m for m in re.finditer(r"^[ \t]*#[ \t]*endif\b[^\n]*", text, re.M)]
        if not places:
            return None
        m = rng.choice(places)
        return text[:m.start()] + text[m.end():], line_of(text, m.start()), None
    return None


# ---- the measurement ----

def check_original(job):
    lcc, path, includes = job
    accepted, _ = gcc_first(path, includes)
    if not accepted:
        return path, False, None
    return path, True, lcc_result(lcc, path, includes)


def check_copy(job):
    lcc, copy, includes, fault, renamed, kind, source = job
    accepted, gcc_line = gcc_first(copy, includes, renamed)
    if accepted or gcc_line is None:
        return None  # gcc sees no fault: not a one-fault copy
    status, lcc_line, _ = lcc_result(lcc, copy, includes, renamed)
    return kind, source, fault, gcc_line, status, lcc_line


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--lcc", default=os.path.join(HERE, "build/native/lcc"))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--limit", type=int, default=0, help="at most this many sources (0: all)")
    parser.add_argument("--keep", help="keep the copies and the misses' list in this folder")
    parser.add_argument("--show", type=int, default=10, help="list this many misses")
    args = parser.parse_args()

    missing = [p for p in PACKAGES if subprocess.run(["dpkg-query", "-W", "-f=${Status}", p], capture_output=True,
                                                     text=True).stdout.find("install ok installed") < 0]
    if missing:
        print("installing the corpus packages:", " ".join(missing), flush=True)
        subprocess.run(["apt-get", "install", "-y", "-qq", "--no-install-recommends"] + missing, check=True)
    if not os.access(args.lcc, os.X_OK):
        sys.exit(args.lcc + " is missing: build it with scripts/build.sh native -j2")

    work = args.keep or tempfile.mkdtemp(prefix="measure-lcc-")
    os.makedirs(work, exist_ok=True)
    cache = os.path.join(work, "gcc-verdicts.json")
    if os.path.exists(cache):
        GCC_CACHE.update({k: tuple(v) for k, v in json.load(open(cache)).items()})
    sets = corpus_sets(work)
    jobs = []
    for _, sources, includes in sets:
        jobs += [(args.lcc, s, includes) for s in sources]
    if args.limit:
        jobs = random.Random(args.seed).sample(jobs, min(args.limit, len(jobs)))
        jobs.sort(key=lambda j: j[1])
    includes_of = {j[1]: j[2] for j in jobs}

    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        originals = list(pool.map(check_original, jobs))
    corpus = [p for p, accepted, _ in originals if accepted]
    false_alarms = [(p, r) for p, accepted, r in originals if accepted and (r[0] != "ok" or r[2] > 0)]
    size = sum(os.path.getsize(p) for p in corpus)
    print(f"corpus: {len(corpus)} sources gcc accepts ({size / 1e6:.1f} MB) of {len(jobs)} candidates")
    print(f"false alarms: {len(false_alarms)}")
    for p, r in false_alarms[:args.show]:
        print(f"  {p}: {r[0]}, first error line {r[1]}")

    copies = []
    copy_folder = os.path.join(work, "copies")
    os.makedirs(copy_folder, exist_ok=True)
    for n, path in enumerate(corpus):
        text = open(path, encoding="latin-1").read()
        for kind in KINDS:
            rng = random.Random(f"{args.seed}:{os.path.basename(path)}:{kind}")
            made = mutate(text, kind, rng)
            if not made:
                continue
            copy_text, fault, renamed = made
            # The copy stands in a folder of its own under the source's name, and
            # finds the source's neighbours through the source's own folder.
            folder = os.path.join(copy_folder, f"{n}-{kind}")
            os.makedirs(folder, exist_ok=True)
            copy = os.path.join(folder, os.path.basename(path))
            with open(copy, "w", encoding="latin-1") as f:
                f.write(copy_text)
            copies.append((args.lcc, copy, [os.path.dirname(path)] + includes_of[path], fault, renamed, kind, path))
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        results = [r for r in pool.map(check_copy, copies) if r]

    def near(r):
        _, _, fault, gcc_line, _, lcc_line = r
        if lcc_line is None or lcc_line < 0:
            return False
        if gcc_line < 0:
            return True  # gcc's first error is in a header: any line in the source is nearer
        return abs(lcc_line - gcc_line) <= 1 or abs(lcc_line - fault) < abs(gcc_line - fault)

    reported = [r for r in results if r[5] is not None]
    renames = [r for r in results if r[0] == "rename"]
    faults = [r for r in results if r[4] != "ok"]
    percent = lambda a, b: f"{100.0 * len(a) / len(b):.1f}% ({len(a)} of {len(b)})" if b else "-"
    print(f"one-fault copies gcc rejects: {len(results)} (of {len(copies)} made)")
    print(f"reported: {percent(reported, results)}")
    print(f"renamed identifiers reported: {percent([r for r in renames if r[5] is not None], renames)}")
    print(f"first error within one line of gcc's or nearer the fault: {percent([r for r in results if near(r)], results)}")
    for kind in KINDS:
        of_kind = [r for r in results if r[0] == kind]
        print(f"  {kind:9} reported {percent([r for r in of_kind if r[5] is not None], of_kind)}, "
              f"placed {percent([r for r in of_kind if near(r)], of_kind)}")
    print(f"crashes, hangs, exits without messages: {len(faults)}")
    for r in faults[:args.show]:
        print(f"  {r[4]}: {r[1]} ({r[0]})")
    misses = [r for r in results if not near(r)]
    if misses:
        print(f"misses (kind, source, fault line, gcc's line, lcc's line), first {args.show}:")
        for r in misses[:args.show]:
            print(f"  {r[0]:9} {r[1]}: fault {r[2]}, gcc {r[3]}, lcc {r[5]}")
    if args.keep:
        json.dump(GCC_CACHE, open(cache, "w"))
        with open(os.path.join(work, "misses.txt"), "w") as f:
            for r in misses:
                f.write(f"{r[0]} {r[1]} fault {r[2]} gcc {r[3]} lcc {r[5]}\n")
    else:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
