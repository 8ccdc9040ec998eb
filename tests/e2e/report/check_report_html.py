#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
"""Checks a report page: well-formed HTML (every element closed in order), no
script, nothing fetched from elsewhere, and every inline SVG well-formed XML.
Prints what is wrong and exits 1, or exits 0."""
import sys
import xml.etree.ElementTree as ET
from html.parser import HTMLParser

VOID = {"meta", "br", "hr", "img", "link", "input", "wbr", "col", "area", "base", "source"}
SVG_VOID_OK = {"line", "circle", "polyline", "rect", "path"}


class Checker(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.problems = []
        self.svg_count = 0

    def handle_starttag(self, tag, attrs):
        if tag == "script":
            self.problems.append("a script element")
        for name, value in attrs:
            if name.startswith("on"):
                self.problems.append(f"an event attribute {name}")
            if name in ("src", "href") and value and not value.startswith("#"):
                self.problems.append(f"{name}={value} points elsewhere")
        if tag == "svg":
            self.svg_count += 1
        if tag not in VOID:
            self.stack.append((tag, self.getpos()))

    def handle_startendtag(self, tag, attrs):
        if tag not in VOID and tag not in SVG_VOID_OK:
            self.problems.append(f"<{tag}/> at {self.getpos()}")

    def handle_endtag(self, tag):
        if not self.stack or self.stack[-1][0] != tag:
            self.problems.append(f"</{tag}> at {self.getpos()} closes {self.stack[-1:]}")
            return
        self.stack.pop()


def main():
    text = open(sys.argv[1], encoding="utf-8").read()
    checker = Checker()
    checker.feed(text)
    checker.close()
    problems = checker.problems
    if checker.stack:
        problems.append(f"left open: {checker.stack}")
    if not text.startswith("<!DOCTYPE html>"):
        problems.append("no doctype")
    start = 0
    svgs = 0
    while (begin := text.find("<svg", start)) >= 0:
        end = text.index("</svg>", begin) + len("</svg>")
        try:
            ET.fromstring(text[begin:end])
        except ET.ParseError as error:
            problems.append(f"SVG at {begin}: {error}")
        svgs += 1
        start = end
    expected = int(sys.argv[2]) if len(sys.argv) > 2 else None
    if expected is not None and svgs != expected:
        problems.append(f"{svgs} charts, expected {expected}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
