// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Judged lines and tallies as the trainer hands them to its recorder, for the
// tests of the histories that keep them.

#include "record/exercise_records.h"

namespace kv::test {

// Line `line` of sheet `sheet`, (3a+2b)², answered right unless not accepted
// (then without the double product), 3.25 + line seconds at tempo level 2.
inline LineAttempt JudgedLine(int sheet, int line, LineVerdict verdict,
                              Mistake mistake = Mistake::None) {
  LineAttempt a;
  a.sheet = sheet;
  a.line = line;
  a.task = "(3a+2b)²";
  a.answer = verdict == LineVerdict::NotAccepted ? "9a²+4b²" : "9a²+12ab+4b²";
  a.verdict = verdict;
  a.seconds = 3.25 + line;
  a.tempoLevel = 2;
  a.mistake = mistake;
  return a;
}

// The tally after `seconds` at tempo level 2 with `accepted` of `attempted` lines right.
inline ExerciseTally TallyAfter(int seconds, int attempted, int accepted) {
  return ExerciseTally{seconds, 2, attempted, accepted,
                       attempted == 0 ? 0 : accepted * 100 / attempted};
}

}  // namespace kv::test
