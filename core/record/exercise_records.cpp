// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "record/exercise_records.h"

#include <algorithm>
#include <array>

namespace kv {
namespace {

struct VerdictText {
  LineVerdict verdict;
  std::string_view code;
  std::string_view name;
};

constexpr std::array kVerdictTexts = {
    VerdictText{LineVerdict::Accepted, "accepted", "akzeptiert"},
    VerdictText{LineVerdict::NotOrdered, "not_ordered", "nicht geordnet"},
    VerdictText{LineVerdict::NotAccepted, "not_accepted", "nicht akzeptiert"},
    VerdictText{LineVerdict::SolutionShown, "solution_shown", "Lösung gezeigt"},
};

struct EndingText {
  ExerciseEnding ending;
  std::string_view code;
  std::string_view name;
};

constexpr std::array kEndingTexts = {
    EndingText{ExerciseEnding::TopTempo, "top_tempo", "Tempostufe 6 erreicht"},
    EndingText{ExerciseEnding::Aborted, "aborted", "abgebrochen"},
    EndingText{ExerciseEnding::WindowClosed, "window_closed", "Fenster geschlossen"},
    EndingText{ExerciseEnding::Signal, "signal", "durch Signal beendet"},
    EndingText{ExerciseEnding::Fault, "fault", "durch Fehler beendet"},
    EndingText{ExerciseEnding::CutShort, "cut_short", "unterbrochen"},
};

template <typename Table, typename Key>
auto FindBy(const Table& table, Key key, auto member) {
  const auto found =
      std::find_if(table.begin(), table.end(), [&](const auto& row) { return row.*member == key; });
  return found == table.end() ? nullptr : &*found;
}

}  // namespace

std::string_view VerdictCode(LineVerdict verdict) {
  return FindBy(kVerdictTexts, verdict, &VerdictText::verdict)->code;
}

std::optional<LineVerdict> VerdictFromCode(std::string_view code) {
  const auto* text = FindBy(kVerdictTexts, code, &VerdictText::code);
  if (text == nullptr) return std::nullopt;
  return text->verdict;
}

std::string_view VerdictName(LineVerdict verdict) {
  return FindBy(kVerdictTexts, verdict, &VerdictText::verdict)->name;
}

std::string_view EndingCode(ExerciseEnding ending) {
  return FindBy(kEndingTexts, ending, &EndingText::ending)->code;
}

std::optional<ExerciseEnding> EndingFromCode(std::string_view code) {
  const auto* text = FindBy(kEndingTexts, code, &EndingText::code);
  if (text == nullptr) return std::nullopt;
  return text->ending;
}

std::string_view EndingName(ExerciseEnding ending) {
  return FindBy(kEndingTexts, ending, &EndingText::ending)->name;
}

}  // namespace kv
