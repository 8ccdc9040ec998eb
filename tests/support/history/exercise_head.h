// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// A stored exercise's settings, tally and end in one line, so that a test states
// what it expects of them at a glance and a failure shows every field at once.

#include <string>

#include "record/exercise_records.h"
#include "report/stored_records.h"

namespace kv::test {

inline std::string ExerciseHead(const StoredExercise& e) {
  const ExerciseTally& t = e.tally;
  return e.pupil + ", area " + std::to_string(e.area) + ", middle term " +
         (e.middleTermSecond ? "second" : "last") + ", sound " + (e.soundOn ? "on" : "off") + "; " +
         std::to_string(t.seconds) + " s, tempo " + std::to_string(t.tempoLevel) + ", " +
         std::to_string(t.linesAccepted) + " of " + std::to_string(t.linesAttempted) + " lines, " +
         std::to_string(t.sharePercent) + " %; ending " +
         (e.ending ? std::string(Endings().Code(*e.ending)) : std::string("none"));
}

}  // namespace kv::test
