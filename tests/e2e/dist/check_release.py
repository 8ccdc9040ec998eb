#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
"""One version everywhere: the project's version and release date in --version,
the man page, the metainfo's newest release and the newest entry of
debian/changelog.

check_release.py VERSION DATE EXECUTABLE MAN_PAGE METAINFO CHANGELOG
"""
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree


def main():
    version, date, executable, man_page, metainfo, changelog = sys.argv[1:7]
    problems = []

    shown = subprocess.run([executable, "--version"], capture_output=True, text=True, check=False)
    lines = shown.stdout.splitlines()
    if shown.returncode != 0 or len(lines) < 3:
        problems.append(f"--version: exit {shown.returncode}, {shown.stdout!r}")
    else:
        if lines[0] != f"kvadrum2 (KVADRUM 2) {version}":
            problems.append(f"--version first line: {lines[0]!r}")
        if lines[1] != f"Copyright (C) {date[:4]} the KVADRUM 2 authors":
            problems.append(f"--version copyright line: {lines[1]!r}")
        if not lines[2].startswith("License GPL-2.0-or-later: "):
            problems.append(f"--version licence line: {lines[2]!r}")

    with open(man_page, encoding="utf-8") as page:
        heading = next(line for line in page if line.startswith(".TH "))
    expected = f'.TH KVADRUM2 6 "{date}" "KVADRUM 2 {version}" '
    if not heading.startswith(expected):
        problems.append(f"man page heading: {heading.strip()!r}, expected {expected!r}")

    releases = ElementTree.parse(metainfo).getroot().findall("./releases/release")
    if not releases:
        problems.append("metainfo: no release")
    else:
        newest = releases[0].attrib
        if newest.get("version") != version or newest.get("date") != date:
            problems.append(f"metainfo's newest release: {newest}")
        dates = [release.get("date", "") for release in releases]
        if dates != sorted(dates, reverse=True):
            problems.append(f"metainfo releases not newest first: {dates}")

    with open(changelog, encoding="utf-8") as log:
        first = log.readline()
    match = re.match(r"kvadrum2 \(([^)-]+)-[^)]+\) ", first)
    if not match or match.group(1) != version:
        problems.append(f"debian/changelog's newest entry: {first.strip()!r}")

    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
