#pragma once
// One exercise with its judged lines as one text, the way the browser's local
// storage keeps it: a first line naming the format, then one line per field,
// name and values separated by tabs; tabs, line ends and backslashes inside a
// value escaped. Seconds per line in whole milliseconds, so that no decimal
// point depends on a locale.
//
//   kvadrum2-exercise 1
//   pupil   Lea
//   started 2026-03-05T14:07:00+01:00
//   area 3 / order 1 / sound 1
//   tally   SECONDS TEMPO ATTEMPTED ACCEPTED SHARE
//   ended   aborted                      (missing while the exercise runs)
//   line    SHEET LINE TASK ANSWER VERDICT MILLISECONDS TEMPO MISTAKE
//
// (each field on a line of its own, separated by tabs.)

#include <optional>
#include <string>
#include <string_view>

#include "report/stored_records.h"

namespace kv {

std::string ExerciseText(const StoredExercise& exercise);
// None when the text is not such a record (another format, a field unreadable).
std::optional<StoredExercise> ExerciseFromText(std::string_view text);

}  // namespace kv
