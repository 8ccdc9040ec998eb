#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
"""Reads an exported workbook back with openpyxl and compares it, field by
field and with its types, with the history files it was made of (read with
sqlite3). Prints what differs and exits 1, or exits 0.
   check_workbook.py WORKBOOK HISTORY..."""
import datetime
import sqlite3
import sys

from openpyxl import load_workbook

AREAS = ["Monome / sehr leicht", "Monome / leicht", "Binome / sehr leicht", "Binome / leicht",
         "Binome / mittel", "Binome / schwer", "Binome / Profis"]
problems = []


def expect(value, wanted, where):
    if type(value) is not type(wanted) and not (isinstance(wanted, float) and isinstance(value, int)):
        problems.append(f"{where}: {value!r} ({type(value).__name__}), wanted {wanted!r}")
    elif isinstance(wanted, float) and abs(value - wanted) > 1e-9:
        problems.append(f"{where}: {value!r}, wanted {wanted!r}")
    elif not isinstance(wanted, float) and value != wanted:
        problems.append(f"{where}: {value!r}, wanted {wanted!r}")


def started(text):
    return datetime.datetime.fromisoformat(text[:19])


def check_sheet_frame(sheet, columns):
    if sheet.freeze_panes != "A2":
        problems.append(f"{sheet.title}: header not frozen ({sheet.freeze_panes})")
    if not sheet.auto_filter.ref or not sheet.auto_filter.ref.startswith("A1:"):
        problems.append(f"{sheet.title}: no filter on the header ({sheet.auto_filter.ref})")
    for index in range(columns):
        letter = chr(ord("A") + index)
        width = sheet.column_dimensions[letter].width
        longest = max(len(f"{c.value:.2f}" if isinstance(c.value, float) else str(c.value or ""))
                      for c in sheet[letter][:2000])
        if not width or width < min(longest, 50):
            problems.append(f"{sheet.title}: column {letter} {width} narrower than {longest}")


def main():
    book = load_workbook(sys.argv[1])
    histories = sys.argv[2:]
    lines = book["Zeilen"]
    exercises = book["Übungen"]
    pupils = book["Schüler"]
    check_sheet_frame(lines, 12)
    check_sheet_frame(exercises, 11)
    check_sheet_frame(pupils, 12)
    line_rows = list(lines.iter_rows(min_row=2, values_only=True))
    exercise_rows = list(exercises.iter_rows(min_row=2, values_only=True))
    at_line = 0
    at_exercise = 0
    for history in histories:
        db = sqlite3.connect(history)
        for e in db.execute("SELECT id, pupil, started, seconds, area, tempo_level, lines_attempted, "
                            "lines_accepted, share_percent FROM exercise ORDER BY id"):
            row = exercise_rows[at_exercise]
            where = f"Übungen row {at_exercise + 2}"
            at_exercise += 1
            for got, wanted in zip(row, [e[1], history, started(e[2]), e[4], AREAS[e[4] - 1], e[3],
                                         e[5], e[6], e[7], e[8] / 100.0]):
                expect(got, wanted, where)
            for a in db.execute("SELECT sheet, line, task, answer, seconds, tempo_level FROM attempt "
                                "WHERE exercise_id = ? ORDER BY id", (e[0],)):
                row = line_rows[at_line]
                where = f"Zeilen row {at_line + 2}"
                at_line += 1
                for got, wanted in zip(row, [e[1], started(e[2]), AREAS[e[4] - 1], a[0], a[1], a[2],
                                             a[3]]):
                    expect(got, wanted, where)
                expect(row[8], a[4], where + " seconds")
                expect(row[9], a[5], where + " tempo")
    if at_line != len(line_rows) or at_exercise != len(exercise_rows):
        problems.append(f"rows: {len(line_rows)} lines, {len(exercise_rows)} exercises; "
                        f"the histories hold {at_line} and {at_exercise}")
    for row in pupils.iter_rows(min_row=2, values_only=True):
        db = sqlite3.connect(row[1])
        count, attempted, accepted, last, total = db.execute(
            "SELECT count(*), sum(lines_attempted), sum(lines_accepted), max(started), sum(seconds) "
            "FROM exercise WHERE pupil = ?", (row[0],)).fetchone()
        where = f"Schüler {row[0]}"
        for got, wanted in zip(row[2:6], [count, attempted, accepted, accepted / attempted]):
            expect(got, wanted, where)
        expect(row[8], datetime.datetime.fromisoformat(last[:10]), where + " last day")
        expect(row[9], total, where + " time")
    for cell in (c for sheet in book for r in sheet.iter_rows() for c in r):
        if cell.data_type == "f":
            problems.append(f"a formula at {cell.coordinate}: {cell.value}")
    for problem in problems[:20]:
        print(problem)
    return 1 if problems else 0


sys.exit(main())
