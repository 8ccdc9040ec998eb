// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "browser/store_recorder.h"

#include <algorithm>
#include <charconv>

#include "browser/exercise_text.h"
#include "report/local_time.h"
#include "text/bilingual.h"

namespace kv {
namespace {

// The number after the prefix of an exercise's key; 0 for another key.
long long ExerciseNumber(std::string_view key) {
  key.remove_prefix(std::min(key.size(), kExerciseKeyPrefix.size()));
  long long number = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
  return error == std::errc() && end == key.data() + key.size() ? number : 0;
}

// A key no exercise has yet: one above the highest in the store. Two pages open
// at once find the other's entry as soon as it is written.
std::string NewExerciseKey(const KeyValueStore& store) {
  long long highest = 0;
  for (const std::string& key : store.Keys(kExerciseKeyPrefix)) {
    highest = std::max(highest, ExerciseNumber(key));
  }
  for (long long number = highest + 1;; ++number) {
    std::string key = std::string(kExerciseKeyPrefix) + std::to_string(number);
    if (!store.Get(key)) return key;
  }
}

}  // namespace

StoreRecorder::StoreRecorder(KeyValueStore& store, std::string pupil, StoreClock now,
                             std::ostream& messages)
    : store_(store), pupil_(std::move(pupil)), now_(std::move(now)), messages_(messages) {}

void StoreRecorder::Fail() {
  if (failed_) return;
  failed_ = true;
  open_.reset();
  messages_ << "kvadrum2: "
            << Bilingual{"Verlauf: der Speicher des Browsers verweigert sich (voll oder "
                         "abgeschaltet), es wird nichts mehr aufgezeichnet",
                         "history: the browser's storage refuses it (full or switched off), "
                         "nothing more is recorded"}
            << '\n';
  messages_.flush();
}

void StoreRecorder::Write() {
  if (!store_.Set(key_, ExerciseText(*open_))) Fail();
}

void StoreRecorder::BeginExercise(const ExerciseSettings& settings) {
  open_.reset();
  if (failed_) return;
  StoredExercise e;
  e.pupil = pupil_;
  e.started = LocalIsoTime(now_());
  e.area = settings.level - '0';
  e.middleTermSecond = settings.middleTermSecond;
  e.soundOn = settings.soundOn;
  key_ = NewExerciseKey(store_);
  // A store that does not say what it holds could have the key already.
  if (store_.Refused()) return Fail();
  open_ = std::move(e);
  Write();
}

void StoreRecorder::RecordAttempt(const LineAttempt& attempt, const ExerciseTally& tally) {
  if (!open_) return;
  open_->attempts.push_back(StoredAttempt{attempt.sheet, attempt.line, attempt.task, attempt.answer,
                                          attempt.verdict, attempt.seconds, attempt.tempoLevel,
                                          attempt.mistake});
  open_->tally = tally;
  Write();
}

void StoreRecorder::EndExercise(const ExerciseTally& tally, ExerciseEnding ending) {
  if (!open_) return;
  open_->tally = tally;
  open_->ending = ending;
  Write();
  open_.reset();
}

void MarkCutShortExercises(KeyValueStore& store) {
  for (const std::string& key : store.Keys(kExerciseKeyPrefix)) {
    const std::optional<std::string> text = store.Get(key);
    std::optional<StoredExercise> exercise = text ? ExerciseFromText(*text) : std::nullopt;
    if (!exercise || exercise->ending) continue;
    exercise->ending = ExerciseEnding::CutShort;
    // A refusal leaves it unfinished; the next start tries again.
    store.Set(key, ExerciseText(*exercise));
  }
}

std::shared_ptr<ExerciseRecorder> OpenStoreRecorder(KeyValueStore& store, const std::string& pupil,
                                                    std::ostream& messages, StoreClock now) {
  MarkCutShortExercises(store);
  return std::make_shared<StoreRecorder>(store, pupil.empty() ? std::string(kDefaultPupil) : pupil,
                                         std::move(now), messages);
}

}  // namespace kv
