// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// What the history keeps of an exercise and of every judged line, as the program
// hands it over; the stored names of the verdicts and of the ways an exercise ends.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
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

// The stored code (history file, browser store) and the German name (report) of
// each value of an enum, and the value a stored code stands for.
template <typename Enum>
class StoredNames {
 public:
  struct Row {
    Enum value;
    std::string_view code;
    std::string_view name;
  };

  constexpr explicit StoredNames(std::span<const Row> rows) : rows_(rows) {}

  [[nodiscard]] std::string_view Code(Enum value) const { return RowOf(value).code; }
  [[nodiscard]] std::string_view Name(Enum value) const { return RowOf(value).name; }
  [[nodiscard]] std::optional<Enum> FromCode(std::string_view code) const {
    const auto found = std::find_if(rows_.begin(), rows_.end(),
                                    [code](const Row& row) { return row.code == code; });
    if (found == rows_.end()) return std::nullopt;
    return found->value;
  }

 private:
  // Every value of Enum has its row.
  [[nodiscard]] const Row& RowOf(Enum value) const {
    return *std::find_if(rows_.begin(), rows_.end(),
                         [value](const Row& row) { return row.value == value; });
  }

  std::span<const Row> rows_;
};

const StoredNames<LineVerdict>& Verdicts();
const StoredNames<ExerciseEnding>& Endings();

}  // namespace kv
