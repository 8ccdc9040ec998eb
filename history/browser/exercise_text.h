// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// One exercise with its judged lines as one text, the way the browser's local
// storage keeps it: a first line naming the format, then one line per field, its
// name and values separated by tabs, with tabs, line ends and backslashes inside a
// value escaped (\t \n \r \\). Seconds per line in whole milliseconds, so that
// no decimal point depends on a locale. The fields, in this order:
//
//   kvadrum2-exercise 1
//   pupil    NAME
//   started  2026-03-05T14:07:00+01:00
//   area     1..7
//   order    1 when the middle term comes second, else 0
//   sound    1 or 0
//   tally    SECONDS TEMPO ATTEMPTED ACCEPTED SHARE
//   ended    ENDING (missing while the exercise runs)
//   line     SHEET LINE TASK ANSWER VERDICT MILLISECONDS TEMPO MISTAKE   (one per line judged)
//
// MISTAKE is empty for a line without one. A field of an unknown name is passed
// over, so a later version may add some.

#include <optional>
#include <string>
#include <string_view>

#include "report/stored_records.h"

namespace kv {

std::string ExerciseText(const StoredExercise& exercise);
// None when the text is not such a record (another format, a field unreadable).
std::optional<StoredExercise> ExerciseFromText(std::string_view text);

}  // namespace kv
