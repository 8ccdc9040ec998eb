// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// What the history keeps of an exercise and of every judged line, as the program
// hands it over; the stored names of the verdicts and of the ways an exercise ends.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "answer/diagnosis.h"

namespace kv {

enum class LineVerdict : uint8_t { Accepted, NotOrdered, NotAccepted, SolutionShown };

enum class ExerciseEnding : uint8_t {
  TopTempo,      // tempo level 6, the celebration, then the results
  Aborted,       // Esc confirmed, then the results
  WindowClosed,  // the window closed during the exercise
  Signal,        // a signal ended the program during the exercise
  Fault,         // a run-time fault ended it
  CutShort,      // found unfinished at a later start (killed, power cut)
};

// From the confirmed menu choice.
struct ExerciseSettings {
  char level = '1';  // training area '1'..'7'
  bool middleTermSecond = true;
  bool soundOn = true;
};

struct LineAttempt {
  int sheet = 1;         // the sheets of an exercise counted from 1
  int line = 1;          // 1..5
  std::string task;      // UTF-8, exponents as superscript digits
  std::string answer;    // as judged, the same way
  std::string solution;  // as the help shows it, in the order the menu set
  LineVerdict verdict = LineVerdict::NotAccepted;
  double seconds = 0.0;  // from the line's start to Enter
  int tempoLevel = 1;
  Mistake mistake = Mistake::None;
  Mistake secondMistake = Mistake::None;  // a line may show two
};

// The exercise's figures so far, or at its end.
struct ExerciseTally {
  int seconds = 0;  // as the results screen computes it
  int tempoLevel = 1;
  int linesAttempted = 0;
  int linesAccepted = 0;
  int sharePercent = 0;  // as the results screen shows it
};

std::string_view VerdictCode(LineVerdict verdict);
std::optional<LineVerdict> VerdictFromCode(std::string_view code);
std::string_view VerdictName(LineVerdict verdict);  // German, for the report
std::string_view EndingCode(ExerciseEnding ending);
std::optional<ExerciseEnding> EndingFromCode(std::string_view code);
std::string_view EndingName(ExerciseEnding ending);  // German, for the report

}  // namespace kv
