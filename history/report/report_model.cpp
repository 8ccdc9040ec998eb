// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "report/report_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "exercise/worksheet.h"

namespace kv {
namespace {

// Counts of mistakes with their latest example, kept while the lines pass by in
// the order of time.
class MistakeTally {
 public:
  // Each mistake of a line counts, the second of two as well as the first.
  void Add(const StoredAttempt& attempt) {
    if (attempt.verdict != LineVerdict::NotAccepted) return;
    for (const Mistake mistake : {attempt.mistake, attempt.secondMistake}) {
      if (mistake != Mistake::None) AddOne(mistake, attempt);
    }
  }
  void Add(const std::vector<MistakeCount>& others) {
    for (const MistakeCount& other : others) {
      MistakeCount& entry = counts_[other.mistake];
      entry.mistake = other.mistake;
      entry.count += other.count;
      entry.exampleTask = other.exampleTask;
      entry.exampleAnswer = other.exampleAnswer;
    }
  }
  // Most frequent first; ties in the order of the mistakes.
  std::vector<MistakeCount> Ranked() const {
    std::vector<MistakeCount> ranked;
    for (const auto& [mistake, count] : counts_) ranked.push_back(count);
    std::stable_sort(
        ranked.begin(), ranked.end(),
        [](const MistakeCount& a, const MistakeCount& b) { return a.count > b.count; });
    return ranked;
  }

 private:
  void AddOne(Mistake mistake, const StoredAttempt& attempt) {
    MistakeCount& entry = counts_[mistake];
    entry.mistake = mistake;
    ++entry.count;
    entry.exampleTask = attempt.task;
    entry.exampleAnswer = attempt.answer;
  }

  std::map<Mistake, MistakeCount> counts_;
};

// A count as it adds up: one not known adds nothing.
int Known(int count) {
  return count == kUnknownNumber ? 0 : count;
}

std::optional<double> Median(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  const std::size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle),
                   values.end());
  const double upper = values[middle];
  if (values.size() % 2 == 1) return upper;
  const double lower =
      *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
  return (lower + upper) / 2.0;
}

std::vector<TaskCount> MostOftenWrong(const std::map<std::string, TaskCount>& tasks) {
  std::vector<TaskCount> wrong;
  for (const auto& [task, count] : tasks) {
    if (count.wrong > 0) wrong.push_back(count);
  }
  std::stable_sort(wrong.begin(), wrong.end(),
                   [](const TaskCount& a, const TaskCount& b) { return a.wrong > b.wrong; });
  if (wrong.size() > kWrongTasksShown) wrong.resize(kWrongTasksShown);
  return wrong;
}

PupilSummary SummarisePupil(std::string name, std::vector<const StoredExercise*> exercises) {
  PupilSummary pupil;
  pupil.name = std::move(name);
  std::map<int, AreaSummary> areas;
  std::map<std::string, TaskCount> tasks;
  MistakeTally mistakes;
  std::vector<double> seconds;
  for (const StoredExercise* e : exercises) {
    AreaSummary& area = areas[e->area];
    area.area = e->area;
    ++area.exercises;
    const int attempted = Known(e->tally.linesAttempted);
    const int accepted = Known(e->tally.linesAccepted);
    area.linesAttempted += attempted;
    area.linesAccepted += accepted;
    area.bestTempo = std::max(area.bestTempo, e->tally.tempoLevel);
    pupil.linesAttempted += attempted;
    pupil.linesAccepted += accepted;
    pupil.bestTempo = std::max(pupil.bestTempo, e->tally.tempoLevel);
    for (const StoredAttempt& a : e->attempts) {
      mistakes.Add(a);
      TaskCount& task = tasks[a.task];
      task.task = a.task;
      ++task.attempts;
      if (a.verdict == LineVerdict::NotAccepted) ++task.wrong;
      if (a.verdict != LineVerdict::SolutionShown && std::isfinite(a.seconds))
        seconds.push_back(a.seconds);
    }
  }
  for (const auto& [number, area] : areas) pupil.areas.push_back(area);
  pupil.exercises = std::move(exercises);
  pupil.medianSeconds = Median(std::move(seconds));
  pupil.mistakes = mistakes.Ranked();
  pupil.wrongTasks = MostOftenWrong(tasks);
  return pupil;
}

bool ReadNumber(const std::string& text, std::size_t at, std::size_t width, int& out) {
  if (at + width > text.size()) return false;
  const char* begin = text.data() + at;
  const auto [end, ec] = std::from_chars(begin, begin + width, out);
  return ec == std::errc() && end == begin + width;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

std::string AreaLabel(int area) {
  if (area == kUnknownNumber) return "Gebiet ?";
  if (area < 1 || area > 7) return "Gebiet " + std::to_string(area);
  return std::string(AreaName(area));
}

int SharePercent(int accepted, int attempted) {
  if (attempted <= 0) return 0;
  return std::clamp(static_cast<int>(std::nearbyint(accepted * 100.0 / attempted)), 0, 100);
}

std::optional<double> DayNumber(const std::string& isoTime) {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  if (!ReadNumber(isoTime, 0, 4, year) || !ReadNumber(isoTime, 5, 2, month) ||
      !ReadNumber(isoTime, 8, 2, day) || !ReadNumber(isoTime, 11, 2, hour) ||
      !ReadNumber(isoTime, 14, 2, minute) || !ReadNumber(isoTime, 17, 2, second)) {
    return std::nullopt;
  }
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  return static_cast<double>(DaysFromCivil(year, month, day)) +
         (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

namespace {

// Names in the order of a class list: "lea" beside "Lea", not after "Zoë".
unsigned char Folded(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

struct ClassListOrder {
  bool operator()(const std::string& a, const std::string& b) const {
    const auto folded = [](char x, char y) { return Folded(x) < Folded(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded)) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded)) return false;
    return a < b;
  }
};

}  // namespace

ClassSummary Summarise(const std::vector<StoredExercise>& exercises) {
  std::map<std::string, std::vector<const StoredExercise*>, ClassListOrder> byPupil;
  for (const StoredExercise& e : exercises) byPupil[e.pupil].push_back(&e);
  ClassSummary summary;
  MistakeTally mistakes;
  for (auto& [name, own] : byPupil) {
    std::stable_sort(own.begin(), own.end(), [](const StoredExercise* a, const StoredExercise* b) {
      return a->started < b->started;
    });
    PupilSummary pupil = SummarisePupil(name, std::move(own));
    summary.exercises += static_cast<int>(pupil.exercises.size());
    summary.linesAttempted += pupil.linesAttempted;
    summary.linesAccepted += pupil.linesAccepted;
    mistakes.Add(pupil.mistakes);
    summary.pupils.push_back(std::move(pupil));
  }
  summary.mistakes = mistakes.Ranked();
  return summary;
}

}  // namespace kv
