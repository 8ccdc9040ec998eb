// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "browser/store_history.h"

#include <algorithm>
#include <sstream>

#include "browser/exercise_text.h"
#include "browser/store_recorder.h"
#include "report/html_report.h"
#include "report/local_time.h"
#include "report/report_model.h"

namespace kv {

// Reads each entry under the exercise prefix. One bad entry is counted and passed over, so it does
// not hide the others.
StoredHistory ReadStoredHistory(const KeyValueStore& store) {
  StoredHistory history;
  for (const std::string& key : store.Keys(kExerciseKeyPrefix)) {
    const std::optional<std::string> text = store.Get(key);
    std::optional<StoredExercise> exercise = text ? ExerciseFromText(*text) : std::nullopt;
    if (exercise) {
      history.exercises.push_back(std::move(*exercise));
    } else if (text) {
      // A key whose text could not be had is not counted here; a refusal shows through Refused
      // instead.
      ++history.unreadable;
    }
  }
  // Asked after the loop, so that it covers the listing of the keys and each Get.
  history.refused = store.Refused();
  // The keys come in no order. Starts are compared as text, year first, and equal starts keep the
  // order in which they were read.
  std::stable_sort(
      history.exercises.begin(), history.exercises.end(),
      [](const StoredExercise& a, const StoredExercise& b) { return a.started < b.started; });
  return history;
}

std::string StoredHistoryReport(const KeyValueStore& store, std::time_t now,
                                const NameCollation& collation) {
  const StoredHistory history = ReadStoredHistory(store);
  const ClassSummary summary = Summarise(history.exercises, collation);
  ReportPage page;
  // The page holds a pointer, so the summary must live until the report is written.
  page.summary = &summary;
  page.sources.emplace_back("dem Speicher dieses Browsers");
  if (history.refused) {
    page.problems.emplace_back(
        "Der Speicher des Browsers verweigert das Lesen: der Verlauf ist vielleicht nicht "
        "vollständig");
  }
  if (history.unreadable == 1) {
    page.problems.emplace_back(
        "1 Eintrag im Speicher des Browsers, der kein Verlauf dieser Fassung ist");
  } else if (history.unreadable > 1) {
    page.problems.push_back(std::to_string(history.unreadable) +
                            " Einträge im Speicher des Browsers, die kein Verlauf dieser Fassung "
                            "sind");
  }
  page.generated = GermanLocalTime(now);
  // Without a day number, page.today keeps its default.
  if (const auto today = DayNumber(LocalIsoTime(now))) page.today = static_cast<int64_t>(*today);
  std::ostringstream out;
  WriteHtmlReport(out, page);
  return out.str();
}

bool ClearStoredHistory(KeyValueStore& store) {
  bool removed = true;
  // Remove stands before the &&, so a refusal does not keep the remaining entries from being
  // tried.
  for (const std::string& key : store.Keys(kExerciseKeyPrefix))
    removed = store.Remove(key) && removed;
  // A refused listing can give no keys at all, and the loop alone would then report success. A
  // refusal from before this call also makes the result false.
  return removed && !store.Refused();
}

}  // namespace kv
