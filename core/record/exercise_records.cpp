// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "record/exercise_records.h"

#include <array>

namespace kv {
namespace {

// Holds the fixed tables that tie each verdict and each ending to its stored code and German name.
// The lookup objects keep only a view of these arrays, which therefore have static lifetime and
// stand before them. Callers reach the tables through the two accessors, which return references
// that stay valid for the whole run.
constexpr std::array<StoredNames<LineVerdict>::Row, 4> kVerdictRows = {{
    {LineVerdict::Accepted, "accepted", "akzeptiert"},
    {LineVerdict::NotOrdered, "not_ordered", "nicht geordnet"},
    {LineVerdict::NotAccepted, "not_accepted", "nicht akzeptiert"},
    {LineVerdict::SolutionShown, "solution_shown", "Lösung gezeigt"},
}};

// A new ending needs a row here and a larger array size, because the lookup by value dereferences
// its result without checking for a missing row.
constexpr std::array<StoredNames<ExerciseEnding>::Row, 6> kEndingRows = {{
    {ExerciseEnding::TopTempo, "top_tempo", "Tempostufe 6 erreicht"},
    {ExerciseEnding::Aborted, "aborted", "abgebrochen"},
    {ExerciseEnding::WindowClosed, "window_closed", "Fenster geschlossen"},
    {ExerciseEnding::Signal, "signal", "durch Signal beendet"},
    {ExerciseEnding::Fault, "fault", "durch Fehler beendet"},
    {ExerciseEnding::CutShort, "cut_short", "unterbrochen"},
}};

constexpr StoredNames<LineVerdict> kVerdicts{kVerdictRows};
constexpr StoredNames<ExerciseEnding> kEndings{kEndingRows};

}  // namespace

const StoredNames<LineVerdict>& Verdicts() {
  return kVerdicts;
}

const StoredNames<ExerciseEnding>& Endings() {
  return kEndings;
}

}  // namespace kv
