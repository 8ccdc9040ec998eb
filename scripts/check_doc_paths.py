#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
"""The files and folders that README.md and docs/*.md name must exist, and their
links must lead somewhere: a page that names a file moved or removed is out of date.

A name in backticks is taken for a path of the tree when its first part is a
top-level folder or file of the tree (`machine/keys/keyboard.cpp`, `tests/golden/`;
`build/…` and install paths are not). A part in capitals (`NAME`, `VERSION`)
stands for any name, `{a,b}` for each of a and b. A bare file name of a source
kind (`line_editor.cpp`) must be the name of some file of the tree. A link
[text](target) must lead to a file, and its #anchor to a heading of that page.

scripts/check_doc_paths.py   lists what is missing and exits 1 when anything is
"""
import glob
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_ENDINGS = (".cpp", ".h", ".mjs", ".js", ".sh", ".py", ".cmake", ".css", ".in")
PLACEHOLDER = re.compile(r"^[A-Z][A-Z0-9_]*(\.[a-z0-9.]+)?$")


def tree_files():
    """What git knows and does not ignore, or, in a copy without git (a package
    build), every file outside the build folders."""
    if os.path.exists(os.path.join(ROOT, ".git")):
        out = subprocess.run(
            ["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
            cwd=ROOT, capture_output=True, check=True).stdout
        return [p for p in out.decode().split("\0") if p and os.path.exists(os.path.join(ROOT, p))]
    found = []
    for folder, subfolders, files in os.walk(ROOT):
        relative = os.path.relpath(folder, ROOT)
        subfolders[:] = [s for s in subfolders
                         if not (relative == "." and (s.startswith("build") or s.startswith(".")))]
        found.extend(os.path.normpath(os.path.join(relative, f)) for f in files)
    return found


def pages():
    names = ["README.md"] + sorted(
        os.path.join("docs", f) for f in os.listdir(os.path.join(ROOT, "docs")) if f.endswith(".md"))
    return [n for n in names if os.path.isfile(os.path.join(ROOT, n))]


def expand_braces(text):
    match = re.search(r"\{([^{}]*)\}", text)
    if not match:
        return [text]
    result = []
    for choice in match.group(1).split(","):
        result.extend(expand_braces(text[:match.start()] + choice + text[match.end():]))
    return result


def path_exists(path):
    parts = [("*" if PLACEHOLDER.match(part) else glob.escape(part)) for part in path.split("/")]
    pattern = os.path.join(ROOT, *[p for p in parts if p])
    return bool(glob.glob(pattern))


def slug(heading):
    heading = re.sub(r"[^\w\- ]", "", heading.strip().lower())
    return heading.replace(" ", "-")


def headings(page):
    with open(os.path.join(ROOT, page), encoding="utf-8") as f:
        return {slug(h) for h in re.findall(r"^#+ (.*)$", f.read(), re.M)}


def problems_of(page, top_level, base_names):
    with open(os.path.join(ROOT, page), encoding="utf-8") as f:
        text = f.read()
    found = []
    for code in re.findall(r"`([^`\n]+)`", text):
        word = code.split()[0] if code.split() else ""
        word = word.rstrip(".,;:)")
        if "/" in word:
            if word.split("/")[0] not in top_level:
                continue
            for path in expand_braces(word):
                if not path_exists(path):
                    found.append(f"{page}: `{path}` is not in the tree")
        elif word.endswith(SOURCE_ENDINGS) and re.fullmatch(r"[\w.+-]+", word):
            if word not in base_names and not PLACEHOLDER.match(word):
                found.append(f"{page}: no file of the tree is named `{word}`")
    for target in re.findall(r"\]\(([^)\s]+)\)", text):
        if re.match(r"^[a-z]+:", target):
            continue
        path, _, anchor = target.partition("#")
        linked = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
        if not os.path.exists(os.path.join(ROOT, linked)):
            found.append(f"{page}: the link to {target} leads nowhere")
        elif anchor and linked.endswith(".md") and anchor not in headings(linked):
            found.append(f"{page}: {linked} has no heading #{anchor}")
    return found


def main():
    files = tree_files()
    top_level = {f.split("/")[0] for f in files}
    base_names = {os.path.basename(f) for f in files}
    problems = []
    for page in pages():
        problems.extend(problems_of(page, top_level, base_names))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
