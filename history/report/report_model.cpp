// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "report/report_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "exercise/worksheet.h"

namespace kv {
namespace {

// Counts of mistakes with their latest example.
class MistakeTally {
 public:
  // Each mistake of a line counts, the second of two as well as the first.
  void Add(const StoredAttempt& attempt, const std::string& started) {
    if (attempt.verdict != LineVerdict::NotAccepted) return;
    for (const Mistake mistake : {attempt.mistake, attempt.secondMistake}) {
      if (mistake != Mistake::None) AddOne(mistake, attempt, started);
    }
  }
  // A pupil's mistakes into the class's: each pupil counted once per mistake.
  void Add(const std::vector<MistakeCount>& pupil) {
    // Counting a pupil once rests on the list holding each mistake once, as Ranked returns it;
    // passing the same pupil's list twice would count that pupil twice.
    for (const MistakeCount& other : pupil) {
      MistakeCount& entry = counts_[other.mistake];
      entry.mistake = other.mistake;
      entry.count += other.count;
      ++entry.pupils;
      // The later example wins across pupils; on equal starts the pupil added last does. A new
      // entry has an empty start, so its first example is taken.
      if (other.exampleStarted >= entry.exampleStarted) {
        entry.exampleStarted = other.exampleStarted;
        entry.exampleTask = other.exampleTask;
        entry.exampleAnswer = other.exampleAnswer;
      }
    }
  }
  // Most frequent first; ties in the order of the mistakes.
  std::vector<MistakeCount> Ranked() const {
    std::vector<MistakeCount> ranked;
    // The map gives the mistakes in their enum order, and the stable sort keeps that order among
    // equal counts.
    for (const auto& [mistake, count] : counts_) ranked.push_back(count);
    std::stable_sort(
        ranked.begin(), ranked.end(),
        [](const MistakeCount& a, const MistakeCount& b) { return a.count > b.count; });
    return ranked;
  }

 private:
  void AddOne(Mistake mistake, const StoredAttempt& attempt, const std::string& started) {
    MistakeCount& entry = counts_[mistake];
    entry.mistake = mistake;
    ++entry.count;
    // ISO starts are compared as text. Equality passes too, so within one exercise the last line
    // with this mistake becomes the example.
    if (started >= entry.exampleStarted) {
      entry.exampleStarted = started;
      entry.exampleTask = attempt.task;
      entry.exampleAnswer = attempt.answer;
    }
  }

  std::map<Mistake, MistakeCount> counts_;
};

// The seconds of the lines as the trainer's clock gives them, in hundredths:
// how many lines took each, so that the median needs no list of every line.
class SecondsCount {
 public:
  // A time not known (NaN, from a tampered file) is left out.
  void Add(double seconds) {
    if (std::isfinite(seconds)) ++counts_[static_cast<int64_t>(std::llround(seconds * 100.0))];
  }
  // Finds the median by running through the sorted counts until the middle places are covered;
  // none without a recorded time.
  std::optional<double> Median() const {
    std::vector<std::pair<int64_t, int64_t>> counts(counts_.begin(), counts_.end());
    std::sort(counts.begin(), counts.end());
    int64_t total = 0;
    for (const auto& [hundredths, count] : counts) total += count;
    if (total == 0) return std::nullopt;
    // The lines at places (total - 1) / 2 and total / 2, counted from 0.
    const int64_t lowerPlace = (total - 1) / 2;
    // An odd total makes both places the same. For 2.00, 2.00, 3.00 and 5.00 s the places are 1
    // and 2, the lines there took 200 and 300 hundredths, and the result is 500 / 200 = 2.5 s.
    const int64_t upperPlace = total / 2;
    std::optional<int64_t> lower;
    int64_t seen = 0;
    for (const auto& [hundredths, count] : counts) {
      seen += count;
      // Tested before the upper place, which is never the smaller one, so `lower` is set by the
      // time it is read below.
      if (!lower && seen > lowerPlace) lower = hundredths;
      if (seen > upperPlace) return (static_cast<double>(*lower) + hundredths) / 200.0;
    }
    return std::nullopt;
  }

 private:
  std::unordered_map<int64_t, int64_t> counts_;
};

// A count as it adds up: one not known adds nothing.
int Known(int count) {
  return count == kUnknownNumber ? 0 : count;
}

std::vector<TaskCount> MostOftenWrong(const std::unordered_map<std::string, TaskCount>& tasks) {
  std::vector<TaskCount> wrong;
  for (const auto& [task, count] : tasks) {
    // A task wrong once may be a slip and is not listed; the same limit decides what
    // CountWrongTasks may drop.
    if (count.wrong >= 2) wrong.push_back(count);
  }
  // Ties by the task, so that the order does not depend on the hash.
  std::sort(wrong.begin(), wrong.end(), [](const TaskCount& a, const TaskCount& b) {
    return a.wrong != b.wrong ? a.wrong > b.wrong : a.task < b.task;
  });
  if (wrong.size() > kWrongTasksShown) wrong.resize(kWrongTasksShown);
  return wrong;
}

// Reads exactly `width` characters as a number. "5:" with width 2 fails because from_chars stops
// early, and `out` may then already hold the 5, so callers use it after success alone.
bool ReadNumber(const std::string& text, std::size_t at, std::size_t width, int& out) {
  if (at + width > text.size()) return false;
  const char* begin = text.data() + at;
  const auto [end, ec] = std::from_chars(begin, begin + width, out);
  return ec == std::errc() && end == begin + width;
}

using CivilDate = CalendarDate;

// Looks at the first ten characters, so a bare date and a full time both pass. The day is checked
// against 31 whatever the month; DateDayNumber adds the stricter check.
std::optional<CivilDate> ReadDate(const std::string& text) {
  CivilDate date;
  if (!ReadNumber(text, 0, 4, date.year) || text.size() < 10 || text[4] != '-' || text[7] != '-' ||
      !ReadNumber(text, 5, 2, date.month) || !ReadNumber(text, 8, 2, date.day)) {
    return std::nullopt;
  }
  if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) return std::nullopt;
  return date;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int year, int month, int day) {
  // The year is taken to begin in March, which puts the leap day at its end, where it shifts no
  // later month. January and February therefore belong to the year before.
  year -= month <= 2 ? 1 : 0;
  // Division truncates towards zero, so negative years are shifted first to round down.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  // For 1970-01-01 the era is 4 and the day of the era 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

constexpr std::size_t kMostWrongTasksKept = 4096;

// The running state of one pupil. Each stored exercise is reduced to a point and to counts as it
// arrives, so its attempts need not be kept until the end.
struct ReportBuilder::Pupil {
  std::string name;
  std::size_t source = 0;
  std::vector<ExercisePoint> exercises;
  std::map<int, AreaSummary> areas;
  std::unordered_map<std::string, TaskCount> tasks;
  MistakeTally mistakes;
  SecondsCount seconds;

  void Add(const StoredExercise& e) {
    AreaSummary& area = areas[e.area];
    area.area = e.area;
    ++area.exercises;
    area.linesAttempted += Known(e.tally.linesAttempted);
    area.linesAccepted += Known(e.tally.linesAccepted);
    area.bestTempo = std::max(area.bestTempo, e.tally.tempoLevel);
    exercises.push_back(ExercisePoint{e.started, e.area, e.tally, e.ending});
    for (const StoredAttempt& a : e.attempts) {
      mistakes.Add(a, e.started);
      // A line whose solution was shown adds nothing to the median of the seconds.
      if (a.verdict != LineVerdict::SolutionShown) seconds.Add(a.seconds);
    }
    CountWrongTasks(e);
  }

  // The tasks wrong in this exercise, with every line of them in it. Only tasks
  // ever wrong are kept; past kMostWrongTasksKept of them, those wrong only once
  // make room, so that a history of any size stays in bounded memory.
  void CountWrongTasks(const StoredExercise& e) {
    // Two passes, so that lines before the first mistake count as well: right, wrong, right on one
    // task gives wrong 1 and attempts 3. In a single pass the first line would be missed, as the
    // task would not be in the map yet.
    for (const StoredAttempt& a : e.attempts) {
      if (a.verdict != LineVerdict::NotAccepted) continue;
      TaskCount& task = tasks[a.task];
      if (task.task.empty()) task.task = a.task;
      ++task.wrong;
    }
    for (const StoredAttempt& a : e.attempts) {
      const auto found = tasks.find(a.task);
      if (found != tasks.end()) ++found->second.attempts;
    }
    if (tasks.size() > kMostWrongTasksKept) {
      // A task dropped here starts again from zero if it is wrong in a later exercise.
      std::erase_if(tasks, [](const auto& entry) { return entry.second.wrong < 2; });
    }
  }

  // Moves the name and the exercises out, hence callable on an rvalue; the object is not to be
  // used afterwards.
  PupilSummary Summary(std::string sourceName) && {
    PupilSummary pupil;
    pupil.name = std::move(name);
    pupil.source = std::move(sourceName);
    // Files may deliver exercises in any order, while the trend and the charts rely on order of
    // start. Equal starts keep the order in which they were added.
    std::stable_sort(
        exercises.begin(), exercises.end(),
        [](const ExercisePoint& a, const ExercisePoint& b) { return a.started < b.started; });
    // Has to run before `exercises` is moved into the summary below.
    for (const ExercisePoint& e : exercises) {
      pupil.linesAttempted += Known(e.tally.linesAttempted);
      pupil.linesAccepted += Known(e.tally.linesAccepted);
      pupil.bestTempo = std::max(pupil.bestTempo, e.tally.tempoLevel);
      pupil.totalSeconds += Known(e.tally.seconds);
    }
    for (const auto& [number, area] : areas) pupil.areas.push_back(area);
    pupil.exercises = std::move(exercises);
    pupil.medianSeconds = seconds.Median();
    pupil.mistakes = mistakes.Ranked();
    pupil.wrongTasks = MostOftenWrong(tasks);
    return pupil;
  }
};

bool ReportPeriod::Contains(const std::string& started) const {
  // Dates written YYYY-MM-DD sort as text in calendar order. Both ends belong to the period, and
  // an end that is not set does not limit it.
  const std::string_view date = std::string_view(started).substr(0, 10);
  if (since && date < *since) return false;
  if (until && date > *until) return false;
  return true;
}

ReportBuilder::ReportBuilder(ReportPeriod period) : period_(std::move(period)) {}
// Defaulted here because Pupil is complete at this point, as moving and destroying the stored
// pupils requires.
ReportBuilder::ReportBuilder(ReportBuilder&&) noexcept = default;
ReportBuilder& ReportBuilder::operator=(ReportBuilder&&) noexcept = default;
ReportBuilder::~ReportBuilder() = default;

bool ReportBuilder::Add(const StoredExercise& exercise, std::size_t source) {
  if (!period_.Contains(exercise.started)) return false;
  // The key joins source and name, so the same name in two files stays two pupils.
  Pupil& pupil = pupils_[{source, exercise.pupil}];
  // An empty list marks an entry just created, since Pupil::Add appends an exercise each time.
  if (pupil.exercises.empty()) {
    pupil.name = exercise.pupil;
    pupil.source = source;
  }
  pupil.Add(exercise);
  return true;
}

void ReportBuilder::NameSource(std::size_t source, std::string name) {
  sources_[source] = std::move(name);
}

ClassSummary ReportBuilder::Finish(const NameCollation& collation) && {
  ClassSummary summary;
  std::map<std::string, int> files;
  for (auto& [key, pupil] : pupils_) {
    // The name is counted before Summary moves it away.
    ++files[pupil.name];
    summary.pupils.push_back(std::move(pupil).Summary(sources_[key.first]));
  }
  pupils_.clear();
  // Needs its own loop: whether a name is shared is known once all pupils have been counted.
  for (PupilSummary& pupil : summary.pupils) pupil.sourceShown = files[pupil.name] > 1;
  for (const auto& [name, count] : files) {
    if (count > 1) summary.sharedNames.push_back(name);
  }
  // Pupils that sort alike keep the order of their files.
  std::stable_sort(summary.pupils.begin(), summary.pupils.end(),
                   [&](const PupilSummary& a, const PupilSummary& b) {
                     return collation.Compare(a.name, b.name) < 0;
                   });
  MistakeTally mistakes;
  for (const PupilSummary& pupil : summary.pupils) {
    summary.exercises += static_cast<int>(pupil.exercises.size());
    summary.linesAttempted += pupil.linesAttempted;
    summary.linesAccepted += pupil.linesAccepted;
    // Takes the overload for lists, which raises `pupils` by one for each mistake a pupil made.
    mistakes.Add(pupil.mistakes);
  }
  summary.mistakes = mistakes.Ranked();
  return summary;
}

ClassSummary Summarise(const std::vector<StoredExercise>& exercises,
                       const NameCollation& collation) {
  ReportBuilder builder;
  // No source is given, so exercises with the same name come together in one pupil.
  for (const StoredExercise& e : exercises) builder.Add(e);
  return std::move(builder).Finish(collation);
}

std::string AreaLabel(int area) {
  // Tested before the range check, which would otherwise print the marker as an area number.
  if (area == kUnknownNumber) return "Gebiet ?";
  if (area < 1 || area > 7) return "Gebiet " + std::to_string(area);
  return std::string(AreaName(area));
}

int SharePercent(int accepted, int attempted) {
  if (attempted <= 0) return 0;
  // Multiplying by 100.0 moves to double before int could overflow. Under the default rounding
  // mode halves go to the even number: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives 38.
  // The clamp covers more accepted than attempted lines.
  return std::clamp(static_cast<int>(std::nearbyint(accepted * 100.0 / attempted)), 0, 100);
}

// Days since 1970-01-01 with the time of day as fraction: 2026-03-05T12:00:00 gives 20517.5. The
// zone offset is not read, so the result follows the clock time as recorded.
std::optional<double> DayNumber(const std::string& isoTime) {
  const std::optional<CivilDate> date = ReadDate(isoTime);
  int hour = 0;
  int minute = 0;
  int second = 0;
  if (!date || !ReadNumber(isoTime, 11, 2, hour) || !ReadNumber(isoTime, 14, 2, minute) ||
      !ReadNumber(isoTime, 17, 2, second)) {
    return std::nullopt;
  }
  return static_cast<double>(DaysFromCivil(date->year, date->month, date->day)) +
         (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

std::optional<int64_t> DateDayNumber(const std::string& isoDate) {
  if (isoDate.size() != 10) return std::nullopt;
  const std::optional<CivilDate> date = ReadDate(isoDate);
  if (!date) return std::nullopt;
  // A day past the end of its month spills into the next one: 2026-02-31 becomes 3 March.
  // Comparing the day alone is enough, because the spill is at most three days and lands on 1 to
  // 3.
  const int64_t days = DaysFromCivil(date->year, date->month, date->day);
  // 2026-02-31 is no date: it comes back as another.
  if (CalendarDay(days).day != date->day) return std::nullopt;
  return days;
}

// The inverse of DaysFromCivil, with the same eras and years from March. For 20517, z is 739985,
// the era 5 and the day of the era 9500; that is year 26, day 4, hence 2026-03-05.
CalendarDate CalendarDay(int64_t days) {
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  // The leap days passed so far are taken out before dividing by 365; without that the last days
  // of a year would slip into the next.
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  const int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
  // `mp` counts months from March as 0, so 10 and 11 are January and February, for which the year
  // below goes up by one.
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

std::string GermanDate(const std::string& isoTime) {
  // Unreadable text comes back unchanged, so whoever writes it into HTML must escape it. A date
  // that passed has ten characters, which the substr calls rely on.
  if (!ReadDate(isoTime)) return isoTime;
  std::string date = isoTime.substr(8, 2) + '.' + isoTime.substr(5, 2) + '.';
  return date + isoTime.substr(0, 4);
}

}  // namespace kv
