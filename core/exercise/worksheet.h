#pragma once
// Printable worksheets for teachers: a run of exercises of one training area,
// then the same tasks with their solutions, as UTF-8 text.

#include <ostream>
#include <string>
#include <string_view>

#include "exercise/random.h"
#include "exercise/term_text.h"

namespace kv {

// The name of training area 1..7, e.g. "Binome / mittel"; throws
// std::out_of_range for any other area.
std::string_view AreaName(int area);

// A term as UTF-8 text, exponent codes written as superscript digits (a² for
// the bytes 61 F2).
std::string SuperscriptText(const TermText& term);

// Writes the worksheet of `count` exercises (1..1000) of training area `area`
// (1..7): a heading with the area name, the numbered tasks, then "Lösungen"
// with every task and its expected result. The numbers are right-aligned in
// the width of the largest number, at least two characters (" 1." .. " 9.",
// "10."). The exercises are drawn line by line exactly as on screen. An area
// or count out of range throws std::out_of_range before anything is drawn.
void WriteWorksheet(std::ostream& out, int area, int count, RandomSource& random);

}  // namespace kv
