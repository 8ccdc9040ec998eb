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

StoredHistory ReadStoredHistory(const KeyValueStore& store) {
  StoredHistory history;
  for (const std::string& key : store.Keys(kExerciseKeyPrefix)) {
    const std::optional<std::string> text = store.Get(key);
    std::optional<StoredExercise> exercise = text ? ExerciseFromText(*text) : std::nullopt;
    if (exercise) {
      history.exercises.push_back(std::move(*exercise));
    } else {
      ++history.unreadable;
    }
  }
  std::stable_sort(
      history.exercises.begin(), history.exercises.end(),
      [](const StoredExercise& a, const StoredExercise& b) { return a.started < b.started; });
  return history;
}

std::string StoredHistoryReport(const KeyValueStore& store, std::time_t now,
                                const NameCollation& collation) {
  ReportBuilder builder;
  int unreadable = 0;
  for (const std::string& key : store.Keys(kExerciseKeyPrefix)) {
    const std::optional<std::string> text = store.Get(key);
    const std::optional<StoredExercise> exercise = text ? ExerciseFromText(*text) : std::nullopt;
    if (exercise) {
      builder.Add(*exercise);
    } else {
      ++unreadable;
    }
  }
  const ClassSummary summary = std::move(builder).Finish(collation);
  ReportPage page;
  page.summary = &summary;
  page.sources.emplace_back("dem Speicher dieses Browsers");
  if (unreadable > 0) {
    page.problems.push_back(std::to_string(unreadable) +
                            " Einträge im Speicher des Browsers, die kein Verlauf dieser Fassung "
                            "sind");
  }
  page.generated = GermanLocalTime(now);
  if (const auto today = DayNumber(LocalIsoTime(now))) page.today = static_cast<int64_t>(*today);
  std::ostringstream out;
  WriteHtmlReport(out, page);
  return out.str();
}

void ClearStoredHistory(KeyValueStore& store) {
  for (const std::string& key : store.Keys(kExerciseKeyPrefix)) store.Remove(key);
}

}  // namespace kv
