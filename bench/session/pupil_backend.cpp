// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "bench/session/pupil_backend.h"

#include <algorithm>
#include <string_view>

#include "editor/line_editor.h"
#include "keys/keyboard.h"
#include "run/platform.h"
#include "state/program_state.h"

namespace kv {
namespace {

// A pupil who has typed nothing for this long is stuck: the program waits for
// something the pupil does not offer.
constexpr int64_t kStuckMs = 10 * 60 * 1000;

// Looks at each console row on its own, so a text that runs over two rows is not found.
bool ScreenShows(const Platform& p, std::string_view text) {
  for (int row = 1; row <= kConsoleRows; ++row) {
    if (VisibleRowText(p.console, row).find(text) != std::string::npos) return true;
  }
  return false;
}

bool MenuShowing(const Platform& p) {
  return !p.graphics.open && ScreenShows(p, "T R A I N I N G S G E B I E T:");
}

bool ResultsShowing(const Platform& p) {
  return !p.graphics.open && ScreenShows(p, "Erfolgsbilanz");
}

}  // namespace

// Only moves the clock and types nothing. The time counts towards the stretch between two waits,
// since lastWaitEndMs_ stays as it is.
void PupilBackend::Delay(Platform& p, int ms) {
  (void)p;
  nowMs_ += ms;
}

// Each test costs 10 ms of virtual time, so a program that polls for a key still sees the clock
// advance and the planned key come due.
void PupilBackend::IdleKeyTest(Platform& p) {
  NoteStretch();
  nowMs_ += 10;
  Act(p, false);
}

// With the next key planned, on to its time or to `until` in one move, as the
// key tests in between would only move the clock.
void PupilBackend::IdleKeyTestUntil(Platform& p, const TimeOfDay& until) {
  // Without a planned key there is no due time to jump to, so take one small step and let Act look
  // at the screen.
  if (keys_.empty()) {
    IdleKeyTest(p);
    return;
  }
  NoteStretch();
  // The time of day wraps at midnight while nowMs_ keeps growing: a start at 10:00 and 15 hours of
  // session give 01:00.
  const int64_t clockMs = (MillisecondsOfDay(plan_.clock) + nowMs_) % kMsPerDay;
  const int64_t wake = std::min(keys_.front().dueMs, nowMs_ + MillisecondsUntil(clockMs, until));
  nowMs_ = AfterKeyTestSteps(nowMs_, wake);
  Act(p, false);
}

void PupilBackend::WaitForInput(Platform& p) {
  NoteStretch();
  Act(p, true);
}

// Must run before a wait moves the clock, or the waiting itself would count as time without a key
// wait.
void PupilBackend::NoteStretch() {
  tally_.longestStretchMs = std::max(tally_.longestStretchMs, nowMs_ - lastWaitEndMs_);
}

// The shared end of all waits: drops keys that no longer fit, plans new ones if none are left, and
// pushes at most one key that is due.
void PupilBackend::Act(Platform& p, bool blocking) {
  // Once the editor is left or another attempt has begun, the rest of an old answer would land in
  // the wrong place. Keys for the title, menu and results are not tied to an attempt and stay.
  if (keysForAttempt_ && !keys_.empty() && !(InEditor(p) && CurrentAttempt() == planned_)) {
    keys_.clear();
  }
  if (keys_.empty()) Plan(p);
  if (keys_.empty()) {
    // A blocking wait returns only with a key; with none planned, the session could never go on.
    if (blocking) GiveUp("the program waits for a key the pupil does not know");
    if (nowMs_ - lastKeyMs_ > kStuckMs) GiveUp("nothing to type for ten minutes");
    lastWaitEndMs_ = nowMs_;
    return;
  }
  const Key key = keys_.front();
  // Jumps straight to the key's time; the maximum keeps the clock from running back when the key
  // is overdue.
  if (blocking) nowMs_ = std::max(nowMs_, key.dueMs);
  // While an earlier key is still unread the next one stays queued, and a later wait tries again.
  if (key.dueMs <= nowMs_ && BufferEmpty(p)) {
    keys_.pop_front();
    PushKey(p, key.character, key.scanCode);
    lastKeyMs_ = nowMs_;
    // A line counts when its last key is pushed, not when it is planned, so answers dropped
    // halfway are not counted.
    if (key.ends == LineEnd::Right || key.ends == LineEnd::Wrong || key.ends == LineEnd::Help) {
      ++tally_.linesAnswered;
      ++linesThisExercise_;
    }
    if (key.ends == LineEnd::Wrong) ++tally_.linesWrongOnPurpose;
  }
  lastWaitEndMs_ = nowMs_;
}

// Chooses the next keys from the phase and what the program shows. If the expected screen is not
// there yet it queues nothing, and a later wait asks again.
void PupilBackend::Plan(Platform& p) {
  keyDueMs_ = nowMs_;
  keysForAttempt_ = false;
  switch (phase_) {
    case Phase::Title:
      if (p.graphics.open && state_.flow.titleShowing) {
        Queue(kKeyEnter, kScanEnter, plan_.screenMs);
        phase_ = Phase::AwaitMenu;
      }
      return;
    case Phase::AwaitMenu:
      if (MenuShowing(p)) {
        ++menuVisits_;
        // Now and then the other order of a squared binomial, for the next exercises.
        if (menuVisits_ % 4 == 0) Queue('S', 0, plan_.screenMs);
        // Goes through the areas 1 to 7 in turn: no exercises so far gives '1', six give '7',
        // seven give '1' again.
        Queue(static_cast<uint8_t>('1' + tally_.exercises % 7), 0, plan_.screenMs);
        Queue('j', 0, plan_.screenMs);
        phase_ = Phase::AwaitExercise;
      }
      return;
    case Phase::AwaitExercise:
      if (!InEditor(p)) return;
      // Counted before the length is worked out, so the first exercise has 15 + 17 = 32 lines and
      // the third 15 + 51 % 46 = 20.
      ++tally_.exercises;
      linesThisExercise_ = 0;
      // Exercises of 15 to 60 lines, unless the top tempo ends one before.
      exerciseLength_ = 15 + tally_.exercises * 17 % 46;
      phase_ = Phase::Exercise;
      [[fallthrough]];
    case Phase::Exercise:
      if (ResultsShowing(p)) {
        PlanResults();
      } else if (InEditor(p)) {
        PlanAttempt();
      }
      return;
    case Phase::Done:
      return;
  }
}

void PupilBackend::PlanAttempt() {
  const Attempt attempt = CurrentAttempt();
  if (attempt == planned_) return;  // typed already; the verdict is still to come
  // The program has counted one more attempt but stayed on the same line: the last answer was not
  // accepted.
  const bool sameLineAgain = attempt.exercise == planned_.exercise &&
                             attempt.line == planned_.line &&
                             attempt.attempted == planned_.attempted + 1;
  // Saved before the reset below, since the retry depends on whether the last answer was wrong on
  // purpose.
  const bool lastWasWrong = lastLineWrong_;
  planned_ = attempt;
  keysForAttempt_ = true;
  lastLineWrong_ = false;

  if (linesThisExercise_ >= exerciseLength_ || tally_.linesAnswered >= plan_.lines) {
    Queue(kKeyEsc, kScanEsc, plan_.screenMs);
    Queue('j', 0, plan_.screenMs);
    return;
  }
  const TermText& expected = Line(state_.line.sheet, state_.line.currentLine).expected;
  if (sameLineAgain && !lastWasWrong) {
    // The expected line itself was not taken: note it, and go on with the solution.
    ++tally_.rightLinesRejected;
    Queue(0, kScanF1, plan_.lineEndMs, LineEnd::Help);
    return;
  }
  // With wrongEvery at 10 the 10th, 20th and so on are due. A retry is never spoilt, so after a
  // deliberate mistake the expected line follows.
  const bool wrong = !sameLineAgain && (tally_.linesAnswered + 1) % plan_.wrongEvery == 0;
  std::string typed = expected.chars;
  if (wrong) {
    // One digit more at the end, or one character less where the line is full.
    if (static_cast<int>(typed.size()) < kAnswerLength - 1) {
      typed.push_back('1');
    } else {
      typed.pop_back();
    }
  }
  for (const char c : typed) {
    const auto code = static_cast<uint8_t>(c);
    if (IsExponentCode(code)) {
      // The function keys have consecutive scan codes, so the exponent 2 (0xF2) becomes F2.
      Queue(0, static_cast<uint8_t>(kScanF1 + ExponentOf(code) - 1), plan_.keyMs);
    } else {
      Queue(code, 0, plan_.keyMs);
    }
  }
  Queue(kKeyEnter, kScanEnter, plan_.lineEndMs, wrong ? LineEnd::Wrong : LineEnd::Right);
  lastLineWrong_ = wrong;
}

// Runs once for each results screen, because both branches leave the Exercise phase; otherwise the
// accepted lines would be added again.
void PupilBackend::PlanResults() {
  tally_.linesAccepted += state_.tally.linesAccepted;
  if (state_.tempo.tempoLevel == 6) ++tally_.exercisesAtTopTempo;
  if (tally_.linesAnswered >= plan_.lines) {
    Queue(kKeyEsc, kScanEsc, plan_.screenMs);
    phase_ = Phase::Done;
  } else {
    Queue(kKeyEnter, kScanEnter, plan_.screenMs);
    phase_ = Phase::AwaitMenu;
  }
}

void PupilBackend::Queue(uint8_t character, uint8_t scanCode, int afterMs, LineEnd ends) {
  // Delays add up from the moment of planning: two keys at 150 ms and an Enter at 300 ms are due
  // after 150, 300 and 600 ms.
  keyDueMs_ += afterMs;
  keys_.push_back(Key{character, scanCode, keyDueMs_, ends});
}

// The line number must lie within the sheet, as PlanAttempt uses it to look up the expected
// answer.
bool PupilBackend::InEditor(const Platform& p) const {
  const ProgramState& s = state_;
  return p.graphics.open && !s.flow.titleShowing && !s.flow.sheetBuilding &&
         !s.flow.abortRequested && !s.flow.topTempoReached && s.line.currentLine >= 1 &&
         s.line.currentLine <= s.line.lineCount;
}

PupilBackend::Attempt PupilBackend::CurrentAttempt() const {
  return Attempt{tally_.exercises, state_.tally.linesAttempted, state_.line.currentLine};
}

void PupilBackend::GiveUp(const std::string& why) {
  // The reason is stored first because Halt does not come back here.
  tally_.fault = why + " (at " + std::to_string(nowMs_) + " ms virtual)";
  Halt(kGaveUpExitCode, EndKind::RuntimeFault);
}

}  // namespace kv
