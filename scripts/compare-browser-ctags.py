#!/usr/bin/env python3
"""How many of the functions Universal Ctags finds does the Procedure Browser list?

Runs the browser's scan (the portable code, through tests/corpus/browser_list.cpp
built in the bench tree) and Universal Ctags over every C source under a folder
(by default gnulib's, /usr/share/gnulib/lib from Debian's gnulib package) and
prints the share of ctags' function definitions that the browser lists with the
same name at the same line. Not part of the test command.

The browser's list is the one the editor shows right after opening the file:
the load pass runs first (tabs become two blanks) and the list holds at most
300 entries, markers included.

Left out of the count: ctags' known false hits, file-level macro calls written
without a ';' (weak_alias (a, b), gl_lock_define_initialized (static, lock)),
which ctags reads as an old-style definition whose body is the next function's
(see is_macro_call_without_semicolon; --false-hits lists them).

Prints the share for sources (.c), headers (.h) and both, and the misses by a
rough cause.

Usage: scripts/compare-browser-ctags.py [--root DIR] [--missed] [--false-hits]
                                        [--no-build | --driver PATH]
"""
import argparse
import collections
import json
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILT_DRIVER = os.path.join(HERE, "build", "bench", "zelvora_browser_list")


def c_sources(root):
    """Every file the editor takes for a C source: .c and .h."""
    found = []
    for folder, _, names in os.walk(root):
        for name in names:
            if name.endswith((".c", ".h")):
                found.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(found)


def ctags_functions(root, files):
    """(path, line, name) of every function definition ctags reports."""
    result = subprocess.run(
        ["ctags", "--output-format=json", "--languages=C", "--langmap=C:+.h", "--kinds-C=f",
         "--fields=+n", "-o", "-", "-L", "-"],
        cwd=root, input="\n".join(files) + "\n", capture_output=True, text=True, check=True)
    tags = set()
    for line in result.stdout.splitlines():
        tag = json.loads(line)
        if tag.get("_type") == "tag":
            tags.add((os.path.normpath(tag["path"]), tag["line"], tag["name"]))
    return tags


def browser_functions(driver, root, files):
    """(path, line, name) of every function entry in the browser, and the files whose list is full."""
    entries, full = set(), set()
    chunk = 200
    for start in range(0, len(files), chunk):
        result = subprocess.run([driver] + files[start:start + chunk], cwd=root,
                                capture_output=True, text=True, errors="replace", check=True)
        for line in result.stdout.splitlines():
            fields = line.split("\t")
            if len(fields) == 3:
                entries.add((os.path.normpath(fields[0]), int(fields[1]), fields[2]))
            elif len(fields) == 2 and fields[1] == "full":
                full.add(os.path.normpath(fields[0]))
    return entries, full


# C text with comments, strings and character constants blanked out (line
# breaks kept), so that the false-hit test below reads code only.
CODE_NOISE = re.compile(r'/\*.*?\*/|//[^\n]*|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def code_only(text):
    return CODE_NOISE.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def without_directives(lines):
    """The lines with each preprocessor line (and its continuations) made a lone '#'."""
    out, continued = [], False
    for line in lines:
        directive = continued or line.lstrip().startswith("#")
        out.append("#" if directive else line)
        continued = directive and line.rstrip().endswith("\\")
    return out


# Words of C that can stand in a macro call's arguments (static, int) but never
# name a parameter.
C_KEYWORDS = set("""auto break case char const continue default do double else enum extern float for
goto if inline int long register restrict return short signed sizeof static struct switch typedef union
unsigned void volatile while _Bool""".split())


def is_macro_call_without_semicolon(code_lines, line, name):
    """Whether ctags' function `name` at `line` is a macro call written without a ';'.

    ctags takes the name's parenthesis group for a parameter list and what
    stands between it and the next '{' for old-style parameter declarations. It
    is a call when that text is code (not only preprocessor lines), not a second
    parameter list (a name made by a macro: CONCAT (x, _f) (int a) { ... }) nor
    an attribute, and either holds another function head with no ';' before the
    '{' (weak_alias (a, b) followed by char *f (void) {), or mentions none of the
    names in the group (weak_alias (a, b) followed by int x; ...). The same name
    again behind a directive is the other branch of an #if around the head.
    """
    text = "\n".join(code_lines[line - 1:line + 60])
    at = re.search(r"\b%s\s*\(" % re.escape(name), text)
    if not at:
        return False
    depth, i = 0, at.end() - 1
    while i < len(text):
        depth += {"(": 1, ")": -1}.get(text[i], 0)
        i += 1
        if depth == 0:
            break
    group = text[at.end():i - 1]
    brace = text.find("{", i)
    after = text[i:brace if brace >= 0 else len(text)]
    code = after.replace("#", " ").strip()
    if not code or code.startswith("(") or code.startswith("__attribute__"):
        return False
    head = re.search(r"([A-Za-z_]\w*)\s*\(", after)
    if head is not None and head.group(1) == name and "#" in after[:head.start()]:
        return False
    names = set(re.findall(r"[A-Za-z_]\w*", group)) - C_KEYWORDS
    mentions_a_name = any(re.search(r"\b%s\b" % re.escape(n), after) for n in names)
    return (head is not None and ";" not in after) or not mentions_a_name


def false_hits(root, tags):
    by_file = collections.defaultdict(list)
    for tag in tags:
        by_file[tag[0]].append(tag)
    hits = set()
    for path, file_tags in by_file.items():
        with open(os.path.join(root, path), encoding="latin-1") as f:
            code_lines = without_directives(code_only(f.read()).split("\n"))
        for _, line, name in file_tags:
            if is_macro_call_without_semicolon(code_lines, line, name):
                hits.add((path, line, name))
    return hits


def c_files(items):
    return [item for item in items if item[0].endswith(".c")]


def h_files(items):
    return [item for item in items if item[0].endswith(".h")]


def cause_of_miss(root, path, line, name, full):
    """A rough reason why the browser does not list ctags' function."""
    if path in full:
        return "the list is full (300 entries)"
    with open(os.path.join(root, path), encoding="latin-1") as f:
        lines = f.read().split("\n")
    if re.search(r'extern\s+"C"\s*\{', "\n".join(lines[:line - 1])):
        return 'inside the braces of extern "C" { ... }'
    if re.search(r"\b%s\s*\([^()]*\)\s*\(" % re.escape(name), lines[line - 1]):
        return "a name made by a macro call: NAME (x) (params)"
    return "other"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default="/usr/share/gnulib/lib")
    parser.add_argument("--missed", action="store_true", help="list every function the browser misses")
    parser.add_argument("--false-hits", action="store_true", help="list the ctags hits left out")
    parser.add_argument("--no-build", action="store_true", help="use the driver as it is built")
    parser.add_argument("--driver", help="another build of the driver, e.g. of an older commit (implies --no-build)")
    args = parser.parse_args()

    if not os.path.isdir(args.root):
        sys.exit(f"{args.root} is missing: install Debian's gnulib package (scripts/deps.sh)")
    if shutil.which("ctags") is None:
        sys.exit("ctags is missing: install Debian's universal-ctags package")
    driver = os.path.abspath(args.driver) if args.driver else BUILT_DRIVER
    if not args.driver and not args.no_build:
        subprocess.run([os.path.join(HERE, "scripts", "build.sh"), "bench", "--target", "zelvora_browser_list"],
                       check=True, stdout=subprocess.DEVNULL)

    files = c_sources(args.root)
    tags = ctags_functions(args.root, files)
    left_out = false_hits(args.root, tags)
    counted = tags - left_out
    listed, full = browser_functions(driver, args.root, files)
    missed = sorted(counted - listed)

    sources = sum(1 for f in files if f.endswith(".c"))
    print(f"{len(files)} files under {args.root}: {sources} .c, {len(files) - sources} .h")
    print(f"ctags functions: {len(tags)}; known false hits left out: {len(left_out)}")
    for label, pick in (("sources (.c)", c_files), ("headers (.h)", h_files), ("all", list)):
        total, found = len(pick(counted)), len(pick(counted & listed))
        print(f"{label}: browser lists {found} of {total} at the same line: {100.0 * found / total:.2f}%")
    if full:
        print(f"files whose list is full (300 entries): {len(full)}")
    causes = collections.Counter()
    notes = []
    for path, line, name in missed:
        cause = cause_of_miss(args.root, path, line, name, full)
        causes[cause] += 1
        notes.append(f"missed  {path}:{line}  {name}  ({cause})")
    print("missed, by rough cause:")
    for cause, count in causes.most_common():
        print(f"  {count:5d}  {cause}")
    if args.false_hits:
        for path, line, name in sorted(left_out):
            print(f"false hit  {path}:{line}  {name}")
    if args.missed:
        print("\n".join(notes))


if __name__ == "__main__":
    main()
