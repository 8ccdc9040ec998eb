// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Printable worksheets for teachers: a run of different exercises of one training
// area, then the same tasks with their solutions. The text form is UTF-8; the
// printed form is typeset elsewhere from the same Worksheet.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "exercise/exercise_sheet.h"
#include "exercise/random.h"
#include "exercise/term_text.h"

namespace kv {

inline constexpr int kMostWorksheetExercises = 1000;

// How often a sheet draws again for one exercise when every draw gives one that
// is already on it: so often that an area with exercises left finds one all but
// surely (the rarest exercise of any area comes about once in 1,200 draws), so
// rarely that a used-up area ends the sheet at once.
inline constexpr int kDrawsPerWorksheetExercise = 20000;

struct Worksheet {
  int area = 1;       // training area 1..7
  int requested = 0;  // exercises asked for
  // Every task once, in the order drawn; fewer than requested when the area has
  // no more different ones.
  std::vector<SheetLine> exercises;
  // The seed the exercises were drawn with: the same number prints the same sheet.
  uint64_t sheetNumber = 0;
};

// The paper a printed worksheet is laid out for.
enum class Paper : uint8_t { A4, Letter };

// The name of training area 1..7, e.g. "Binome / mittel"; throws
// std::out_of_range for any other area.
std::string_view AreaName(int area);

// Draws `count` (1..1000) different exercises of training area `area` (1..7),
// line by line exactly as on screen; an exercise already on the sheet is drawn
// again, up to kDrawsPerWorksheetExercise times, and when none of those draws
// is new the sheet ends there. An area or count out of range throws
// std::out_of_range before anything is drawn.
Worksheet MakeWorksheet(int area, int count, RandomSource& random);

// The one line a sheet shows when the area had fewer different exercises than
// were asked for; empty when the sheet is complete.
std::string ShortageNote(const Worksheet& sheet);

// A term as UTF-8 text, exponent codes written as superscript digits (a² for
// the bytes 61 F2).
std::string SuperscriptText(const TermText& term);

// Writes the text worksheet: a heading with the area name, the numbered tasks,
// the shortage note if any, then "Lösungen" with every task and its expected
// result. The numbers are right-aligned in the width of the largest number, at
// least two characters (" 1." .. " 9.", "10.").
void WriteWorksheet(std::ostream& out, const Worksheet& sheet);
// The same for a sheet drawn with MakeWorksheet(area, count, random).
void WriteWorksheet(std::ostream& out, int area, int count, RandomSource& random);

}  // namespace kv
