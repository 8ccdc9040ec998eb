// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "store/history_reader.h"

#include "store/history_file.h"
#include "store/sqlite_handle.h"

namespace kv {
namespace {

// The exercises in the order they were recorded, and beside them every line
// through the index on its exercise, the same order: two walks side by side,
// no sort of anything.
constexpr std::string_view kExercises =
    "SELECT id, pupil, started, seconds, area, middle_term_second, sound, tempo_level, "
    "lines_attempted, lines_accepted, share_percent, ended FROM exercise";
constexpr std::string_view kExerciseOrder = " ORDER BY id";
constexpr std::string_view kLines =
    "SELECT exercise_id, sheet, line, task, answer, verdict, seconds, tempo_level, mistake "
    "FROM attempt INDEXED BY attempt_by_exercise ORDER BY exercise_id, id";
constexpr int kFirstLineColumn = 0;

void ReadExercise(const Statement& row, StoredExercise& e) {
  e.pupil = row.Text(1);
  e.started = row.Text(2);
  e.tally.seconds = static_cast<int>(row.Integer(3));
  e.area = static_cast<int>(row.Integer(4));
  e.middleTermSecond = row.Integer(5) != 0;
  e.soundOn = row.Integer(6) != 0;
  e.tally.tempoLevel = static_cast<int>(row.Integer(7));
  e.tally.linesAttempted = static_cast<int>(row.Integer(8));
  e.tally.linesAccepted = static_cast<int>(row.Integer(9));
  e.tally.sharePercent = static_cast<int>(row.Integer(10));
  e.ending = row.IsNull(11) ? std::nullopt : EndingFromCode(row.Text(11));
}

void ReadAttempt(const Statement& row, std::string& code, StoredAttempt& a) {
  constexpr int c = kFirstLineColumn;
  a.sheet = static_cast<int>(row.Integer(c + 1));
  a.line = static_cast<int>(row.Integer(c + 2));
  row.TextInto(c + 3, a.task);
  row.TextInto(c + 4, a.answer);
  row.TextInto(c + 5, code);
  a.verdict = VerdictFromCode(code).value_or(LineVerdict::NotAccepted);
  a.seconds = row.Real(c + 6);
  a.tempoLevel = static_cast<int>(row.Integer(c + 7));
  a.mistake = Mistake::None;
  if (!row.IsNull(c + 8)) {
    row.TextInto(c + 8, code);
    a.mistake = MistakeFromCode(code).value_or(Mistake::Other);
  }
}

std::string Unreadable(const std::filesystem::path& path, sqlite3* db) {
  return path.string() + ": Verlauf nicht lesbar (" + sqlite3_errmsg(db) +
         ") / history cannot be read";
}

}  // namespace

std::optional<std::string> StreamHistory(const std::filesystem::path& path,
                                         const std::optional<std::string>& pupil,
                                         const ExerciseSink& sink) {
  OpenedHistory history = OpenHistoryForReading(path);
  if (!history.problem.empty()) return std::move(history.problem);
  sqlite3* db = history.db.get();
  int64_t tables = 0;
  if (!QueryInteger(db, "SELECT count(*) FROM sqlite_master WHERE name = 'exercise'", tables)) {
    return Unreadable(path, db);
  }
  if (tables == 0) return std::nullopt;  // a history not yet begun

  Statement exercises(db, std::string(kExercises) + (pupil ? " WHERE pupil = ?1" : "") +
                              std::string(kExerciseOrder));
  if (pupil) exercises.Bind(1, *pupil);
  Statement lines(db, kLines);
  // One exercise read after the other into the same record, so that the room
  // of its lines' strings serves again.
  StoredExercise exercise;
  std::vector<StoredAttempt>& attempts = exercise.attempts;
  std::string code;
  int line = lines.Step();
  int result = exercises.Step();
  for (; result == SQLITE_ROW; result = exercises.Step()) {
    ReadExercise(exercises, exercise);
    const int64_t id = exercises.Integer(0);
    // Lines of exercises left out (another pupil's) or of none are passed by.
    while (line == SQLITE_ROW && lines.Integer(0) < id) line = lines.Step();
    std::size_t count = 0;
    for (; line == SQLITE_ROW && lines.Integer(0) == id; line = lines.Step(), ++count) {
      if (count == attempts.size()) attempts.emplace_back();
      ReadAttempt(lines, code, attempts[count]);
    }
    if (line != SQLITE_ROW && line != SQLITE_DONE) return Unreadable(path, db);
    attempts.resize(count);
    sink(exercise);
  }
  if (result != SQLITE_DONE) return Unreadable(path, db);
  return std::nullopt;
}

HistoryContents ReadHistory(const std::filesystem::path& path,
                            const std::optional<std::string>& pupil) {
  HistoryContents contents;
  const std::optional<std::string> problem =
      StreamHistory(path, pupil, [&](const StoredExercise& e) { contents.exercises.push_back(e); });
  if (problem) {
    contents.exercises.clear();
    contents.problem = *problem;
  }
  return contents;
}

}  // namespace kv
