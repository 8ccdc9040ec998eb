// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "store/lazy_recorder.h"

#include <utility>

namespace kv {

LazyHistoryRecorder::LazyHistoryRecorder(Opener open, WallClock now)
    : open_(std::move(open)), now_(std::move(now)) {}

// Before the history is open, only the settings and the time are noted. A second beginning without
// a judged line or an end in between replaces the first, which then leaves no trace.
void LazyHistoryRecorder::BeginExercise(const ExerciseSettings& settings) {
  if (history_) {
    history_->BeginExercise(settings);
    return;
  }
  begun_ = Begun{settings, now_()};
}

void LazyHistoryRecorder::RecordAttempt(const LineAttempt& attempt, const ExerciseTally& tally) {
  if (OpenForBegunExercise()) history_->RecordAttempt(attempt, tally);
}

void LazyHistoryRecorder::EndExercise(const ExerciseTally& tally, ExerciseEnding ending) {
  if (OpenForBegunExercise()) history_->EndExercise(tally, ending);
}

bool LazyHistoryRecorder::ExerciseOpen() const {
  return history_ ? history_->ExerciseOpen() : begun_.has_value();
}

// The exercise begun before the history was open is begun in it now, at the time
// it began.
bool LazyHistoryRecorder::OpenForBegunExercise() {
  if (history_) return true;
  if (!begun_) return false;
  const Begun begun = *begun_;
  begun_.reset();
  // The clock captures `this`, so the recorder must stay where it is as long as history_ may ask
  // for the time.
  history_ = open_([this] { return replayedStart_.value_or(now_()); });
  // NoHistory fills the place, so that history_ is never null from here on and opening isn't tried
  // again at every line.
  if (!history_) history_ = std::make_shared<NoHistory>();
  // Begun at 10:00 with the first line judged at 10:02, the exercise is still recorded as started
  // at 10:00; after the reset the clock runs normally again.
  replayedStart_ = begun.at;
  history_->BeginExercise(begun.settings);
  replayedStart_.reset();
  return true;
}

std::shared_ptr<ExerciseRecorder> OpenLazyHistoryRecorder(const std::filesystem::path& path,
                                                          const std::string& pupil,
                                                          std::ostream& messages) {
  std::shared_ptr<ExerciseRecorder> checked = OpenHistoryRecorder(path, pupil, messages);
  if (std::dynamic_pointer_cast<NoHistory>(checked)) return checked;
  checked.reset();
  // The stream is held by reference and has to outlive the recorder.
  auto open = [path, pupil, &messages](WallClock clock) {
    return OpenHistoryRecorder(path, pupil, messages, std::move(clock));
  };
  return std::make_shared<LazyHistoryRecorder>(std::move(open), [] { return std::time(nullptr); });
}

}  // namespace kv
