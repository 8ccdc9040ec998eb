// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "store/history_reader.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "output/printable_text.h"
#include "store/history_file.h"
#include "store/sqlite_handle.h"

namespace kv {
namespace {

// Numbers as a history may hold them: what lies outside any sensible range
// (a tampered file) is taken as unknown, counted, and the first one kept.
class RangedReader {
 public:
  int Whole(const Statement& row, int column, std::string_view name, int low, int high) {
    double value = 0;
    if (row.Number(column, value) && value >= low && value <= high && std::trunc(value) == value)
      return static_cast<int>(value);
    Note(row, column, name);
    return kUnknownNumber;
  }
  double Seconds(const Statement& row, int column, std::string_view name) {
    double value = 0;
    if (row.Number(column, value) && value >= 0 && value <= kSecondsOfADay) return value;
    Note(row, column, name);
    return std::numeric_limits<double>::quiet_NaN();
  }
  [[nodiscard]] std::string Notice(const std::filesystem::path& path) const {
    if (count_ == 0) return {};
    const std::string n = std::to_string(count_);
    return PrintableText(path.string(), 200) + ": " + n +
           " Wert(e) außerhalb jedes sinnvollen Bereichs, als ? gezeigt (zuerst " + first_ +
           ") / " + n + " value(s) out of any sensible range, shown as ? (the first: " + first_ +
           ")";
  }

 private:
  static constexpr double kSecondsOfADay = 86400;

  void Note(const Statement& row, int column, std::string_view name) {
    if (count_++ > 0) return;
    double value = 0;
    std::string shown;
    if (row.Number(column, value)) {
      std::array<char, 32> text{};
      std::snprintf(text.data(), text.size(), "%.6g", value);
      shown = text.data();
    } else {
      shown = row.IsNull(column) ? "NULL" : "'" + PrintableText(row.Text(column), 40) + "'";
    }
    first_ = std::string(name) + " = " + shown;
  }

  std::size_t count_ = 0;
  std::string first_;
};

constexpr int kMostLines = 10'000'000;

StoredExercise ExerciseFrom(const Statement& row, RangedReader& ranged) {
  StoredExercise e;
  e.pupil = row.Text(1);
  e.started = row.Text(2);
  e.tally.seconds = ranged.Whole(row, 3, "exercise.seconds", 0, 86400);
  e.area = ranged.Whole(row, 4, "exercise.area", 1, 7);
  e.middleTermSecond = row.Integer(5) != 0;
  e.soundOn = row.Integer(6) != 0;
  e.tally.tempoLevel = ranged.Whole(row, 7, "exercise.tempo_level", 1, 6);
  e.tally.linesAttempted = ranged.Whole(row, 8, "exercise.lines_attempted", 0, kMostLines);
  e.tally.linesAccepted = ranged.Whole(row, 9, "exercise.lines_accepted", 0, kMostLines);
  e.tally.sharePercent = ranged.Whole(row, 10, "exercise.share_percent", 0, 100);
  if (!row.IsNull(11)) e.ending = EndingFromCode(row.Text(11));
  return e;
}

StoredAttempt AttemptFrom(const Statement& row, RangedReader& ranged) {
  StoredAttempt a;
  a.sheet = ranged.Whole(row, 1, "attempt.sheet", 1, kMostLines);
  a.line = ranged.Whole(row, 2, "attempt.line", 1, 5);
  a.task = row.Text(3);
  a.answer = row.Text(4);
  a.verdict = VerdictFromCode(row.Text(5)).value_or(LineVerdict::NotAccepted);
  a.seconds = ranged.Seconds(row, 6, "attempt.seconds");
  a.tempoLevel = ranged.Whole(row, 7, "attempt.tempo_level", 1, 6);
  if (!row.IsNull(8)) std::tie(a.mistake, a.secondMistake) = MistakesFromCode(row.Text(8));
  return a;
}

std::string Unreadable(const std::filesystem::path& path, sqlite3* db) {
  return PrintableText(path.string(), 200) + ": Verlauf nicht lesbar (" + sqlite3_errmsg(db) +
         ") / history cannot be read";
}

}  // namespace

HistoryContents ReadHistory(const std::filesystem::path& path,
                            const std::optional<std::string>& pupil) {
  HistoryContents contents;
  OpenedHistory history = OpenHistoryForReading(path);
  if (!history.problem.empty()) {
    contents.problem = std::move(history.problem);
    return contents;
  }
  sqlite3* db = history.db.get();
  int64_t tables = 0;
  if (!QueryInteger(db, "SELECT count(*) FROM sqlite_master WHERE name = 'exercise'", tables)) {
    contents.problem = Unreadable(path, db);
    return contents;
  }
  if (tables == 0) return contents;  // a history not yet begun

  const std::string pupilFilter = pupil ? " WHERE pupil = ?1" : "";
  Statement exercises(db,
                      "SELECT id, pupil, started, seconds, area, middle_term_second, sound, "
                      "tempo_level, lines_attempted, lines_accepted, share_percent, ended "
                      "FROM exercise" +
                          pupilFilter + " ORDER BY started, id");
  if (pupil) exercises.Bind(1, *pupil);
  std::unordered_map<int64_t, std::size_t> byId;
  RangedReader ranged;
  int result = exercises.Step();
  for (; result == SQLITE_ROW; result = exercises.Step()) {
    byId.emplace(exercises.Integer(0), contents.exercises.size());
    contents.exercises.push_back(ExerciseFrom(exercises, ranged));
  }
  Statement attempts(db,
                     "SELECT exercise_id, sheet, line, task, answer, verdict, seconds, "
                     "tempo_level, mistake FROM attempt ORDER BY id");
  if (result == SQLITE_DONE) result = attempts.Step();
  for (; result == SQLITE_ROW; result = attempts.Step()) {
    const auto found = byId.find(attempts.Integer(0));
    if (found != byId.end())
      contents.exercises[found->second].attempts.push_back(AttemptFrom(attempts, ranged));
  }
  if (result != SQLITE_DONE) {
    contents.exercises.clear();
    contents.problem = Unreadable(path, db);
    return contents;
  }
  contents.notice = ranged.Notice(path);
  return contents;
}

}  // namespace kv
