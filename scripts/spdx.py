#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
"""The licence header of every source file: an SPDX-License-Identifier line and a
copyright line, in the file's own comment form, at its top (after a #! line, an
XML declaration or an HTML doctype).

scripts/spdx.py          adds the header where it is missing
scripts/spdx.py --check  lists the files without one and exits 1 when there is any
"""
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COPYRIGHT = "SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors"
PROGRAM_LICENCE = "GPL-2.0-or-later"
# Files under another licence than the program's.
LICENCES = {"dist/io.github.kvadrum2.metainfo.xml": "FSFAP"}

# How a file's comments look: (begin, end), chosen by its name's ending.
SLASHES = ("// ", "")
HASH = ("# ", "")
MARKUP = ("<!-- ", " -->")
ROFF = ('.\\" ', "")
STYLES = {
    ".cpp": SLASHES, ".h": SLASHES, ".c": SLASHES, ".mjs": SLASHES, ".js": SLASHES,
    ".sh": HASH, ".py": HASH, ".cmake": HASH, "CMakeLists.txt": HASH, ".desktop": HASH,
    ".html": MARKUP, ".svg": MARKUP, ".xml": MARKUP, ".6.in": ROFF,
}
# Source files whose names say nothing of their kind.
NAMED = {".ci/run": HASH, "debian/rules": HASH}
# Data, not source: fixtures, corpora, recorded runs and pictures.
SKIPPED_FOLDERS = ("tests/fixtures/", "tests/fuzz/corpus/", "tests/golden/", "docs/")


def style_of(path):
    if path in NAMED:
        return NAMED[path]
    if path.startswith(SKIPPED_FOLDERS) or path.startswith("debian/"):
        return None
    for ending, style in STYLES.items():
        if path.endswith(ending):
            return style
    return None


def listed_files():
    """The tree's files: what git knows and does not ignore, or, in a copy
    without git (a package build), every file outside the build folders."""
    if os.path.isdir(os.path.join(ROOT, ".git")) or os.path.isfile(os.path.join(ROOT, ".git")):
        out = subprocess.run(
            ["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
            cwd=ROOT, capture_output=True, check=True).stdout
        return sorted(p for p in out.decode().split("\0")
                      if p and os.path.isfile(os.path.join(ROOT, p)))
    found = []
    for folder, subfolders, files in os.walk(ROOT):
        relative = os.path.relpath(folder, ROOT)
        subfolders[:] = [s for s in subfolders
                         if not s.startswith((".", "build", "obj-"))
                         and not os.path.isfile(os.path.join(folder, s, "CMakeCache.txt"))
                         and not (relative == "debian")]
        for name in files:
            found.append(os.path.normpath(os.path.join(relative, name)))
    return sorted(found)


def header_lines(path, style):
    begin, end = style
    licence = LICENCES.get(path, PROGRAM_LICENCE)
    return [f"{begin}SPDX-License-Identifier: {licence}{end}\n", f"{begin}{COPYRIGHT}{end}\n"]


def has_header(text, path):
    head = "\n".join(text.splitlines()[:6])
    return f"SPDX-License-Identifier: {LICENCES.get(path, PROGRAM_LICENCE)}" in head \
        and "SPDX-FileCopyrightText: " in head


def with_header(text, path, style):
    lines = text.splitlines(keepends=True)
    # A first line that must stay first.
    keep = 1 if lines and (lines[0].startswith("#!") or lines[0].startswith("<?xml")
                           or lines[0].lower().startswith("<!doctype")) else 0
    return "".join(lines[:keep] + header_lines(path, style) + lines[keep:])


def main():
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] not in ([], ["--check"]):
        print(__doc__, file=sys.stderr)
        return 2
    missing = []
    for path in listed_files():
        style = style_of(path)
        if style is None:
            continue
        full = os.path.join(ROOT, path)
        with open(full, encoding="utf-8") as source:
            text = source.read()
        if has_header(text, path):
            continue
        missing.append(path)
        if not check:
            mode = os.stat(full).st_mode
            with open(full, "w", encoding="utf-8") as source:
                source.write(with_header(text, path, style))
            os.chmod(full, mode)
    if check:
        for path in missing:
            print(f"no SPDX header: {path}", file=sys.stderr)
        if missing:
            print(f"{len(missing)} files without a licence header: scripts/spdx.py adds them",
                  file=sys.stderr)
            return 1
        print("every source file carries its licence header")
        return 0
    for path in missing:
        print(f"added: {path}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
