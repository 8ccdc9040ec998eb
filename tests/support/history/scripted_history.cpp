// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "support/history/scripted_history.h"

#include <algorithm>
#include <ctime>
#include <sstream>

#include "answer/diagnosis.h"
#include "exercise/level_mix.h"
#include "exercise/random.h"
#include "exercise/worksheet.h"
#include "store/history_file.h"
#include "store/sqlite_recorder.h"
#include "support/core/term_notation.h"

namespace kv::test {
namespace {

// 2026-03-02 08:00 local time.
std::time_t FirstMorning() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  // Months count from 0, so 2 is March.
  t.tm_mon = 2;
  t.tm_mday = 2;
  t.tm_hour = 8;
  // A negative value leaves it to mktime to find out whether summer time applies.
  t.tm_isdst = -1;
  return std::mktime(&t);
}

}  // namespace

const std::vector<WrongLine>& ScriptedWrongLines() {
  constexpr ScriptedTask ab{"(3a+2b)^2", "9a^2+12ab+4b^2", '4'};
  constexpr ScriptedTask x5{"(x-5)^2", "x^2-10x+25", '5'};
  constexpr ScriptedTask cube{"(x^3-2)^2", "x^6-4x^3+4", '6'};
  constexpr ScriptedTask monomial{"(x^3)^2", "x^6", '1'};
  constexpr ScriptedTask product{"(-3a^2b)^2", "9a^4b^2", '2'};
  // In this order (the script draws them by place); x^2-25 makes two mistakes.
  static const std::vector<WrongLine> lines = {
      {ab, "9a^2+4b^2"},    {x5, "x^2-25"},         {ab, "9a^2+6ab+4b^2"},  {x5, "x^2+10x+25"},
      {x5, "x^2-10x-25"},   {ab, "3a^2+12ab+2b^2"}, {ab, "6a^2+12ab+4b^2"}, {cube, "x^5-4x^3+4"},
      {cube, "x^9-4x^3+4"}, {monomial, "x^3"},      {x5, "-10x+25"},        {x5, "x^2-10x+25+5"},
      {product, "9a^4bb"},  {product, "-9a^4b^2"},  {ab, "5a+b"},
  };
  return lines;
}

namespace {

// One line of an exercise on `day`: the generated line answered right, or one of
// the wrong lines, more often on the first days.
LineAttempt ScriptedAttempt(const SheetLine& line, int day, const ScriptedHistory& script,
                            RandomSource& random) {
  LineAttempt attempt;
  // The drawn part lies between 4.00 and 12.99 seconds. The extra part shrinks from 8 seconds on
  // day 0; in a script of five days it is 1.6 on day 4.
  attempt.seconds = 4.0 + random.DrawBelow(900) / 100.0 + 8.0 * (script.days - day) / script.days;
  // Wrong lines in ten: five days give 6, 5, 4, 3 and 1. The inner max avoids a division by zero
  // in a script of one day, the outer one keeps some mistakes to the end.
  const int wrongInTen = std::max(1, 6 - 5 * day / std::max(1, script.days - 1));
  if (random.DrawBelow(10) >= wrongInTen) {
    attempt.task = SuperscriptText(line.task);
    attempt.answer = SuperscriptText(line.expected);
    attempt.verdict = LineVerdict::Accepted;
    return attempt;
  }
  const auto& lines = ScriptedWrongLines();
  const WrongLine& wrong =
      lines[static_cast<std::size_t>(random.DrawBelow(static_cast<int>(lines.size())))];
  attempt.task = SuperscriptText(Term(wrong.task.task));
  attempt.answer = SuperscriptText(Term(wrong.typed));
  attempt.verdict = LineVerdict::NotAccepted;
  // The diagnosis gets the typed text padded as the editor leaves it, while the attempt stores the
  // unpadded text.
  const Diagnosis diagnosis = Diagnose(Term(wrong.task.task), Term(wrong.task.expected),
                                       TypedLine(wrong.typed), wrong.task.level);
  attempt.mistake = diagnosis.first;
  attempt.secondMistake = diagnosis.second;
  return attempt;
}

// Records one exercise in the order begin, attempts, end. The tally is brought up to date before
// each attempt is recorded, so it already counts that line. All draws come from the caller's
// generator, so one draw more or less here changes every later exercise of the same seed.
int WriteExercise(ExerciseRecorder& recorder, char level, int day, const ScriptedHistory& script,
                  RandomSource& random) {
  recorder.BeginExercise({level, true, day % 2 == 0});
  // Pupils get faster from day to day.
  ExerciseTally tally;
  // Five days give the levels 1, 2, 3, 4 and 6. Level 6 is reached on the last day alone, which
  // decides the ending below; a script of one day stays at level 1.
  tally.tempoLevel = std::min(6, 1 + day * 5 / std::max(1, script.days - 1));
  ExerciseSheet sheet;
  for (int k = 0; k < script.linesPerExercise; ++k) {
    // A new sheet is made whenever the lines of the previous one are used up; the last sheet may
    // stay partly unused.
    if (k % kSheetLines == 0) MakeSheet(level, kSheetLines, random, sheet);
    LineAttempt attempt = ScriptedAttempt(sheet.lines[static_cast<std::size_t>(k % kSheetLines)],
                                          day, script, random);
    attempt.sheet = k / kSheetLines + 1;
    attempt.line = k % kSheetLines + 1;
    attempt.tempoLevel = tally.tempoLevel;
    if (attempt.verdict == LineVerdict::Accepted) ++tally.linesAccepted;
    ++tally.linesAttempted;
    // Fractions are cut off line by line, so 9.8 seconds add 9.
    tally.seconds += static_cast<int>(attempt.seconds);
    // Rounded down: 2 of 3 lines give 66. The count of attempts was raised above, so the divisor
    // is at least 1.
    tally.sharePercent = tally.linesAccepted * 100 / tally.linesAttempted;
    recorder.RecordAttempt(attempt, tally);
  }
  recorder.EndExercise(tally,
                       tally.tempoLevel == 6 ? ExerciseEnding::TopTempo : ExerciseEnding::Aborted);
  return script.linesPerExercise;
}

}  // namespace

int WriteScriptedHistory(const std::filesystem::path& file, const ScriptedHistory& script) {
  const std::time_t first = FirstMorning();
  std::time_t now = first;
  RandomGenerator random;
  random.Seed(script.seed);
  std::ostringstream messages;
  int written = 0;
  for (const std::string& pupil : script.pupils) {
    OpenedHistory history = OpenHistoryForWriting(file);
    if (!history.problem.empty()) return -1;
    // SQLite keeps this setting per connection, so it is repeated for each pupil's newly opened
    // file.
    if (!script.synchronous) Execute(history.db.get(), "PRAGMA synchronous = OFF");
    SqliteRecorder recorder(
        std::move(history.db), pupil, [&now] { return now; }, messages);
    for (int day = 0; day < script.days; ++day) {
      for (int n = 0; n < script.exercisesPerDay; ++n) {
        // The recorder's clock reads this variable by reference, so it must be set before the
        // exercise begins. Exercises start 25 minutes apart, and each pupil starts again from the
        // first morning.
        now = first + static_cast<std::time_t>(day) * 86400 + static_cast<std::time_t>(n) * 1500;
        // Levels run from '1' to '7' and start over: day 4 with n = 1 gives '6', day 6 with n = 1
        // gives '1'.
        const char level = static_cast<char>('1' + (day + n) % 7);
        written += WriteExercise(recorder, level, day, script, random);
      }
    }
  }
  // Any text in the message stream makes the result -1, even if lines were written.
  return messages.str().empty() ? written : -1;
}

}  // namespace kv::test
