// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// A backend that plays a diligent pupil on a virtual clock: it looks at the
// screen and at the program's state whenever the program waits for a key, and
// types what a pupil would: Enter on the title, an area and "j" in the menu, the
// expected line of the sheet (now and then a wrong one on purpose) in the
// exercise, Enter on the results, and Esc there once enough lines are answered.

#include <cstdint>
#include <deque>
#include <string>

#include "exit/exit_code.h"
#include "run/backend.h"
#include "run/clock.h"

namespace kv {

struct ProgramState;

// The exit code of a session the pupil gave up (PupilTally::fault says why).
inline constexpr auto kGaveUpExitCode = static_cast<ExitCode>(3);

struct PupilPlan {
  int lines = 1000;     // answered lines, then the session ends
  int wrongEvery = 10;  // every n-th answered line is typed wrong on purpose
  int keyMs = 150;      // between two keys of a line
  int lineEndMs = 300;  // from the last key of a line to its Enter
  int screenMs = 600;   // before a key on the title, the menu and the results
  TimeOfDay clock{10, 0, 0, 0};
};

struct PupilTally {
  int linesAnswered = 0;  // Enter on a typed line
  int linesWrongOnPurpose = 0;
  int rightLinesRejected = 0;  // the expected line typed, not accepted
  int linesAccepted = 0;       // as the results count them
  int exercises = 0;
  int exercisesAtTopTempo = 0;
  int64_t longestStretchMs = 0;  // virtual time between two waits for a key
  std::string fault;             // why the pupil gave up, if it did
};

class PupilBackend final : public Backend {
 public:
  PupilBackend(const ProgramState& state, PupilPlan plan) : state_(state), plan_(plan) {}

  int64_t NowMs() override { return nowMs_; }
  TimeOfDay ClockTime() override { return AddMilliseconds(plan_.clock, nowMs_); }
  void Delay(Platform& p, int ms) override;
  void IdleKeyTest(Platform& p) override;
  void IdleKeyTestUntil(Platform& p, const TimeOfDay& until) override;
  void WaitForInput(Platform& p) override;
  bool KeysArrivingDuringATestCount() const override { return false; }

  const PupilTally& Tally() const { return tally_; }

 private:
  enum class Phase { Title, AwaitMenu, AwaitExercise, Exercise, Done };
  // What the key's push completes: nothing, or a line typed right, wrong on
  // purpose, or taken from the solution help.
  enum class LineEnd { None, Right, Wrong, Help };

  struct Key {
    uint8_t character = 0;
    uint8_t scanCode = 0;
    int64_t dueMs = 0;
    LineEnd ends = LineEnd::None;
  };

  // The attempt at a line that typed keys belong to; keys of an attempt that is
  // over are dropped.
  struct Attempt {
    int exercise = 0;
    int attempted = 0;
    int line = 0;
    friend bool operator==(const Attempt&, const Attempt&) = default;
  };

  void NoteStretch();
  void Act(Platform& p, bool blocking);
  void Plan(Platform& p);
  void PlanAttempt();
  void PlanResults();
  void Queue(uint8_t character, uint8_t scanCode, int afterMs, LineEnd ends = LineEnd::None);
  bool InEditor(const Platform& p) const;
  Attempt CurrentAttempt() const;
  [[noreturn]] void GiveUp(const std::string& why);

  const ProgramState& state_;
  PupilPlan plan_;
  PupilTally tally_;
  int64_t nowMs_ = 0;
  int64_t lastWaitEndMs_ = 0;
  int64_t lastKeyMs_ = 0;
  int64_t keyDueMs_ = 0;
  Phase phase_ = Phase::Title;
  std::deque<Key> keys_;
  bool keysForAttempt_ = false;
  Attempt planned_{-1, -1, -1};
  bool lastLineWrong_ = false;
  int linesThisExercise_ = 0;
  int exerciseLength_ = 0;
  int menuVisits_ = 0;
};

}  // namespace kv
