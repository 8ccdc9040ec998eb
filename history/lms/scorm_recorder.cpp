// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "lms/scorm_recorder.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "lms/cmi_values.h"
#include "report/report_model.h"

namespace kv {
namespace {

// The next launch of the same pupil resumes the platform's attempt, with its
// interactions and the summary kept.
constexpr std::string_view kExit = "suspend";

// Whatever is neither passed nor failed, such as "completed", reads as finished.
std::string_view StatusName(std::string_view status) {
  if (status == "passed") return "bestanden";
  if (status == "failed") return "nicht bestanden";
  return "abgeschlossen";
}

}  // namespace

ScormClock LaunchClock() {
  // Captured by value, so the returned clock carries its own starting point. A steady clock keeps
  // the session time right when the system time is changed.
  const auto begin = std::chrono::steady_clock::now();
  return {[begin] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
          },
          [] {
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            // tm_sec can be 60 in a leap second. Capped at 59, the result stays at most 86399, the
            // largest value CmiTime writes.
            return local.tm_hour * 3600 + local.tm_min * 60 + std::min(local.tm_sec, 59);
          }};
}

// Interactions are numbered from 0, so the platform's count is the next free index. It is read
// only here, which is why the session has to be started before the recorder is made.
ScormRecorder::ScormRecorder(ScormSession& session, ScormClock clock)
    : session_(session),
      clock_(std::move(clock)),
      nextInteraction_(session.Started().interactions) {}

// Adds to a copy and leaves both parts untouched, so it can be called any number of times without
// counting the earlier launches twice.
LaunchSummary ScormRecorder::SoFar() const {
  LaunchSummary sum = session_.Started().earlier.value_or(LaunchSummary{});
  sum.Add(launch_);
  return sum;
}

void ScormRecorder::BeginExercise(const ExerciseSettings& /*settings*/) {
  // Without an active session the exercise is neither opened nor counted, and RecordAttempt and
  // EndExercise then do nothing.
  open_ = session_.Active();
  if (open_) ++launch_.exercises;
}

void ScormRecorder::SendInteraction(const LineAttempt& attempt) {
  // The number runs on from earlier launches: after 3 kept exercises the first of this launch is
  // 4. That keeps the interaction names apart across launches, although tries_ starts empty each
  // time.
  const int exercise = SoFar().exercises;
  const int tryNumber = ++tries_[{exercise, attempt.sheet, attempt.line}];
  // The index is used up even if the platform refuses some of the values. Refusals are reported by
  // the session and do not hold back the remaining values.
  const std::string prefix = "cmi.interactions." + std::to_string(nextInteraction_++) + ".";
  session_.Set(prefix + "id", InteractionId(exercise, attempt.sheet, attempt.line, tryNumber));
  session_.Set(prefix + "type", "fill-in");
  session_.Set(prefix + "time", CmiTime(clock_.secondOfDay()));
  session_.Set(prefix + "student_response", attempt.answer);
  session_.Set(prefix + "correct_responses.0.pattern", attempt.solution);
  session_.Set(prefix + "result", std::string(InteractionResult(attempt.verdict)));
  session_.Set(prefix + "latency", CmiTimespan(attempt.seconds));
  session_.Commit();
}

void ScormRecorder::RecordAttempt(const LineAttempt& attempt, const ExerciseTally& /*tally*/) {
  if (!open_ || !session_.Active()) return;
  ++launch_.lines;
  if (attempt.verdict == LineVerdict::Accepted) ++launch_.accepted;
  // Each mistake of a line counts, the second of two as well.
  for (const Mistake mistake : {attempt.mistake, attempt.secondMistake}) {
    if (mistake != Mistake::None) ++launch_.mistakes[mistake];
  }
  // Marks the line as missing from the score until the next SendBalance, even though its
  // interaction goes out at once.
  unsent_ = true;
  SendInteraction(attempt);
}

void ScormRecorder::SendBalance() {
  unsent_ = false;
  // Without a judged line there is nothing to grade: what the platform has stays.
  if (launch_.lines == 0 || !session_.Active()) return;
  // The score covers this launch alone, while the suspend data below holds the sum with the
  // earlier launches.
  const int score = SharePercent(launch_.accepted, launch_.lines);
  session_.Set("cmi.core.score.raw", std::to_string(score));
  session_.Set("cmi.core.score.min", "0");
  session_.Set("cmi.core.score.max", "100");
  session_.Set("cmi.core.lesson_status",
               std::string(LessonStatus(score, session_.Started().masteryScore)));
  session_.Set("cmi.suspend_data", SummaryText(SoFar()));
  session_.Commit();
}

void ScormRecorder::EndExercise(const ExerciseTally& /*tally*/, ExerciseEnding ending) {
  if (!open_) return;
  open_ = false;
  // Any other ending leaves unsent_ as it is, so FinishLaunch still sends the score of those
  // lines.
  if (ending == ExerciseEnding::TopTempo || ending == ExerciseEnding::Aborted) SendBalance();
}

void ScormRecorder::FinishLaunch() {
  if (!session_.Active()) return;
  // The balance has to go first, because after Finish the session accepts no more values. A second
  // call already returns at the test above.
  if (unsent_) SendBalance();
  session_.Finish(clock_.elapsedSeconds(), kExit);
}

std::string ScormRecorder::FarewellText() const {
  const LaunchSummary sum = SoFar();
  // Works after FinishLaunch as well, since it reads only counts and start values held in memory.
  // If only earlier launches had lines, the sentence about the transmitted score is left out and
  // the summary line stands alone.
  if (sum.lines == 0) return {};
  std::string text;
  if (launch_.lines > 0) {
    const int score = SharePercent(launch_.accepted, launch_.lines);
    const std::optional<int> mastery = session_.Started().masteryScore;
    text = "An die Lernplattform übermittelt: " + std::to_string(score) + " % richtige Zeilen, " +
           std::string(StatusName(LessonStatus(score, mastery)));
    if (mastery) text += " (nötig: " + std::to_string(*mastery) + " %)";
    text += ".\n";
  }
  return text + SummaryLine(sum);
}

}  // namespace kv
