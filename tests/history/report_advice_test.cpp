// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// What the report advises and how it draws: the next training area, the trend,
// who needs help, the class list's order, the period, and the charts of one
// exercise, one day and a school year.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <sstream>

#include "command/german_collation.h"
#include "report/html_report.h"
#include "report/next_step.h"
#include "report/progress_chart.h"
#include "report/report_model.h"

namespace kv {
namespace {

// An exercise of `area` with `lines` judged lines, `share` per cent of them right.
ExercisePoint Point(int area, int share, int tempo, int lines = 10,
                    const std::string& started = "2026-03-02T08:00:00+01:00") {
  // The accepted lines are cut down to a whole number while sharePercent keeps the share as given.
  // Point(3, 85, 4) has 8 of 10 lines right, which is 80 per cent, but sharePercent says 85.
  // Expectations that add up lines and those that read the share can therefore differ by a few per
  // cent.
  ExercisePoint e;
  e.started = started;
  e.area = area;
  e.tally.tempoLevel = tempo;
  e.tally.linesAttempted = lines;
  e.tally.linesAccepted = lines * share / 100;
  e.tally.sharePercent = share;
  e.ending = ExerciseEnding::Aborted;
  return e;
}

// The last element is the latest exercise, and its area is the one the advice starts from. The
// cases sit on both sides of the limits: 80 per cent at tempo 4 meets the goal, 79 per cent or
// tempo 3 does not.
TEST(NextStep, TheAreaToPractiseNext) {
  struct Case {
    const char* what;
    std::vector<ExercisePoint> exercises;
    AreaMove move;
    int area;
  };
  // In the case with another area in between, the exercises of areas 5, 4 and 5 lead to area 6, so
  // the weak one of area 4 neither breaks the pair nor counts against it. In the last case four
  // perfect lines do not complete a pair, and the advice stays at area 2.
  const std::vector<Case> cases = {
      {"one good exercise is not yet enough", {Point(3, 90, 5)}, AreaMove::Stay, 3},
      {"the goal met twice in a row", {Point(3, 80, 4), Point(3, 85, 4)}, AreaMove::Up, 4},
      {"the share met, the tempo not", {Point(3, 80, 4), Point(3, 90, 3)}, AreaMove::Stay, 3},
      {"the tempo met, the share not", {Point(3, 79, 6), Point(3, 90, 5)}, AreaMove::Stay, 3},
      {"met twice in the last area", {Point(7, 90, 5), Point(7, 100, 6)}, AreaMove::Top, 7},
      {"twice under half: one area back", {Point(4, 40, 2), Point(4, 30, 1)}, AreaMove::Back, 3},
      {"no area before the first", {Point(1, 20, 1), Point(1, 10, 1)}, AreaMove::Stay, 1},
      {"another area in between does not count",
       {Point(5, 90, 4), Point(4, 10, 1), Point(5, 95, 5)},
       AreaMove::Up,
       6},
      {"an exercise of four lines says too little",
       {Point(2, 100, 5), Point(2, 100, 5, 4)},
       AreaMove::Stay,
       2},
  };
  for (const Case& c : cases) {
    const AreaAdvice advice = NextArea(c.exercises);
    EXPECT_EQ(advice.move, c.move) << c.what;
    EXPECT_EQ(advice.area, c.area) << c.what;
  }
}

TEST(NextStep, TrendMistakesAndWhoNeedsHelp) {
  std::vector<ExercisePoint> exercises(5, Point(4, 80, 3));
  EXPECT_FALSE(TrendOf(exercises)) << "five exercises have nothing before them";
  // Older exercises go in at the front because the end of the vector is the present. The latest
  // five at 80 per cent are now compared with the two before them at 50, which gives the change of
  // 30.
  exercises.insert(exercises.begin(), 2, Point(4, 50, 3));
  ASSERT_TRUE(TrendOf(exercises));
  EXPECT_EQ(TrendOf(exercises)->earlierExercises, 2);
  EXPECT_EQ(TrendOf(exercises)->Change(), 30);
  // Of the twelve exercises now held, the two oldest fall out of view. The earlier half of the ten
  // is then three exercises at 0 and two at 50 per cent, so 10 right lines of 50 give 20 per cent.
  exercises.insert(exercises.begin(), 5, Point(4, 0, 1));  // older than the ten looked at
  EXPECT_EQ(TrendOf(exercises)->earlierExercises, 5);
  EXPECT_EQ(TrendOf(exercises)->earlierShare, 20);  // (0 + 0 + 0 + 5 + 5) of 50 lines

  // The list goes in already ranked by count, 3, 3 and 2. Two entries come back: cutting after the
  // first would hide an equally frequent mistake, and the one counted twice stays out.
  std::vector<MistakeCount> ranked(3);
  const std::pair<Mistake, int> counts[] = {{Mistake::MissingDoubleProduct, 3},
                                            {Mistake::ExponentAdded, 3},
                                            {Mistake::SummandMissing, 2}};
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    ranked[i].mistake = counts[i].first;
    ranked[i].count = counts[i].second;
  }
  EXPECT_EQ(MistakesToWorkOn(ranked).size(), 2U) << "a tie is shown as a tie";
  EXPECT_TRUE(MistakesToWorkOn({}).empty());

  const int64_t today = *DateDayNumber("2026-03-20");
  PupilSummary pupil;
  // Five exercises at 90 per cent followed by five at 60 give the fall of 30. Their order matters,
  // since the same ten the other way round would be a rise.
  for (int i = 0; i < 10; ++i) pupil.exercises.push_back(Point(4, i < 5 ? 90 : 60, 3));
  pupil.exercises.back().started = "2026-03-07T10:00:00+01:00";
  // Three different endings count as unfinished here, among them an exercise with no recorded
  // ending at all. The other seven keep the Aborted ending that Point sets, and that one is not
  // counted.
  pupil.exercises[7].ending = ExerciseEnding::CutShort;
  pupil.exercises[8].ending = ExerciseEnding::WindowClosed;
  pupil.exercises[9].ending = std::nullopt;
  HelpNeed need = NeedsHelp(pupil, today);
  ASSERT_TRUE(need.falling);
  EXPECT_EQ(need.falling->Change(), -30);
  EXPECT_EQ(need.unfinished, 3);
  EXPECT_EQ(need.consideredLast, 10);
  EXPECT_FALSE(need.daysAway) << "07.03. to 20.03.: not yet two weeks";
  // One day later the gap from 7 to 21 March is 14 days, so the limit of two weeks is inclusive.
  EXPECT_EQ(NeedsHelp(pupil, today + 1).daysAway, 14);

  pupil.exercises.assign(10, Point(4, 80, 3));
  pupil.exercises[0].ending = ExerciseEnding::CutShort;
  pupil.exercises[1].ending = ExerciseEnding::Signal;
  // TopTempo is a regular ending, so only the two exercises before it are unfinished.
  pupil.exercises[2].ending = ExerciseEnding::TopTempo;
  need = NeedsHelp(pupil, *DateDayNumber("2026-03-05"));
  EXPECT_FALSE(need.Any()) << "two unfinished of ten, steady, practised three days ago";
}

TEST(ReportModel, ClassListOrderTwoFilesOfOneNameAndThePeriod) {
  ReportBuilder builder(ReportPeriod{"2026-03-02", "2026-03-04"});
  StoredExercise e;
  e.started = "2026-03-03T09:00:00+01:00";
  // The names go in unsorted, and pairs such as Arger and Ärger or lea and Lea differ only in an
  // accent or in case. The builder has to keep them as separate pupils.
  for (const char* name : {"Zoë", "Ben", "Ärger", "anna", "Arger", "Lea", "lea", "Émile"}) {
    e.pupil = name;
    EXPECT_TRUE(builder.Add(e, 0));
  }
  // The same name from source 1 makes a second pupil instead of adding to the first. Two children
  // called Ben in two history files must not share their figures.
  e.pupil = "Ben";
  EXPECT_TRUE(builder.Add(e, 1));
  for (const char* outside : {"2026-03-01T23:59:59+01:00", "2026-03-05T00:00:00+01:00"}) {
    e.started = outside;
    EXPECT_FALSE(builder.Add(e, 0)) << outside;
  }
  // The pupil is still Ben, so this becomes the second exercise of the Ben from source 1, who is
  // checked below at index 4.
  e.started = "2026-03-04T23:59:59+01:00";
  EXPECT_TRUE(builder.Add(e, 1)) << "the last day is inside";
  builder.NameSource(0, "a.sqlite3");
  builder.NameSource(1, "b.sqlite3");
  // Finish is called on an rvalue and uses the builder up, so the additions and the source names
  // have to come before it.
  const ClassSummary summary = std::move(builder).Finish(*MakeGermanCollation());
  std::vector<std::string> names;
  for (const PupilSummary& p : summary.pupils)
    names.push_back(p.name + (p.sourceShown ? "@" + p.source : ""));
  // Base letters decide first, whatever their case, so anna stands before Arger. Only between
  // otherwise equal names does the accent or the case count: Arger before Ärger, lea before Lea.
  // The source is shown for the shared name alone.
  EXPECT_EQ(names, (std::vector<std::string>{"anna", "Arger", "Ärger", "Ben@a.sqlite3",
                                             "Ben@b.sqlite3", "Émile", "lea", "Lea", "Zoë"}));
  EXPECT_EQ(summary.sharedNames, std::vector<std::string>{"Ben"});
  EXPECT_EQ(summary.pupils[4].exercises.size(), 2U);
  EXPECT_FALSE(DateDayNumber("2026-02-29"));
  EXPECT_TRUE(DateDayNumber("2028-02-29"));
}

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. The text must have the
// form #rrggbb, because the three pairs of digits are read from positions 1, 3 and 5.
double Luminance(const std::string& hex) {
  double sum = 0;
  const double weights[] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    const double c = std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0;
    sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return sum;
}

TEST(ProgressChart, AreaColoursStandOutFromThePage) {
  std::set<std::string_view> colours;
  for (int area = 0; area <= 8; ++area) {
    const std::string colour(AreaColour(area));
    // 1.05 is the luminance of a white page plus 0.05. A contrast of at least 3 therefore allows a
    // colour a luminance of 0.30 at most.
    EXPECT_GE(1.05 / (Luminance(colour) + 0.05), 3.0) << "area " << area << " " << colour;
    // The set holds views, not copies. A view of the local string would dangle after this pass, so
    // AreaColour is asked again.
    colours.insert(AreaColour(area));
  }
  // The nine numbers from 0 to 8 give eight colours because 0 and 8 lie outside the areas and
  // share the one for an unknown area.
  EXPECT_EQ(colours.size(), 8U) << "seven areas and the unknown one, each its own colour";
}

// What the tests read back from a drawn chart. The entries of xs and titles belong together by
// index; width stays 0 if the drawing states none.
struct DrawnChart {
  std::vector<double> xs;
  std::vector<std::string> titles;
  std::vector<std::string> labels;
  double width = 0;
};

DrawnChart Draw(const std::vector<ExercisePoint>& exercises) {
  std::ostringstream out;
  WriteProgressChart(out, exercises, ChartValue::Share);
  // The regex iterators and the match point into this string, so it needs a name and must live
  // until the end of the function.
  const std::string svg = out.str();
  DrawnChart chart;
  const std::regex circle("<circle cx=\"([0-9.]+)\"[^>]*><title>([^<]*)</title>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), circle); it != std::sregex_iterator();
       ++it) {
    chart.xs.push_back(std::stod((*it)[1]));
    chart.titles.push_back((*it)[2]);
  }
  // The labels of the time axis are told from other text by their height of 212.0 and their
  // centring. A change to the chart's layout has to be followed here, or the list comes back
  // empty.
  const std::regex label("<text x=\"[0-9.]+\" y=\"212.0\" text-anchor=\"middle\">([^<]*)</text>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), label); it != std::sregex_iterator();
       ++it) {
    chart.labels.push_back((*it)[1]);
  }
  std::smatch width;
  if (std::regex_search(svg, width, std::regex("width=\"([0-9.]+)\"")))
    chart.width = std::stod(width[1]);
  return chart;
}

std::string Start(int day, int hour, int minute) {
  char text[32];
  std::snprintf(text, sizeof text, "2026-03-%02dT%02d:%02d:00+01:00", day, hour, minute);
  return text;
}

TEST(ProgressChart, EveryExerciseIsAPointOfItsOwnWithItsTitle) {
  const DrawnChart one = Draw({Point(5, 80, 4, 10, Start(5, 14, 7))});
  ASSERT_EQ(one.xs.size(), 1U);
  EXPECT_EQ(one.titles[0], "05.03.2026, 14:07 Uhr · Binome / mittel · 80 % richtig · Tempostufe 4");
  EXPECT_EQ(one.labels, std::vector<std::string>{"14:07"});

  // Three exercises ten minutes apart, as one lesson gives them.
  const DrawnChart lesson =
      Draw({Point(3, 60, 2, 10, Start(5, 9, 0)), Point(3, 70, 3, 10, Start(5, 9, 10)),
            Point(4, 80, 3, 10, Start(5, 9, 20))});
  ASSERT_EQ(lesson.xs.size(), 3U);
  EXPECT_EQ(lesson.labels, (std::vector<std::string>{"09:00", "09:10", "09:20"}));

  // A week: the date labels where the day changes.
  std::vector<ExercisePoint> week;
  // Fifteen exercises on five days give five labels: with several days the date is written once
  // per day, not once per point.
  for (int day = 2; day <= 6; ++day) {
    for (int i = 0; i < 3; ++i) week.push_back(Point(4, 70, 3, 10, Start(day, 8 + i, 0)));
  }
  EXPECT_EQ(Draw(week).labels,
            (std::vector<std::string>{"02.03.", "03.03.", "04.03.", "05.03.", "06.03."}));

  // A school year: the chart grows wider instead of putting points on each other.
  std::vector<ExercisePoint> year;
  // Twenty exercises a day, a minute apart, on 30 days. The starts are all different and rising,
  // while area, share and tempo run through their ranges.
  for (int i = 0; i < 600; ++i)
    year.push_back(Point(1 + i % 7, i % 101, 1 + i % 6, 10, Start(1 + i / 20, 8, i % 20)));
  for (const DrawnChart& chart : {lesson, Draw(week), Draw(year)}) {
    std::vector<double> xs = chart.xs;
    std::sort(xs.begin(), xs.end());
    // Neighbouring points keep at least 10 units between them; the tiny allowance covers the
    // rounding of the printed coordinates.
    for (std::size_t i = 1; i < xs.size(); ++i) ASSERT_GE(xs[i] - xs[i - 1], 10.0 - 1e-9);
    for (const std::string& title : chart.titles)
      EXPECT_NE(title.find(" % richtig · Tempostufe "), std::string::npos);
  }
  EXPECT_EQ(Draw(year).xs.size(), 600U);
  // 600 points have 599 gaps of at least 10 units, which alone take up 5990.
  EXPECT_GT(Draw(year).width, 5990.0);
}

TEST(HtmlReport, TheTableBesideTheChartsHasARowPerExerciseOrBeyondAThousandPerDay) {
  for (const int count : {1000, 1001}) {
    ReportBuilder builder;
    StoredExercise e;
    e.pupil = "Lea";
    e.tally = {60, 4, 10, 8, 80};
    e.ending = ExerciseEnding::Aborted;
    for (int i = 0; i < count; ++i) {
      // The index is spread over three days, with hours from 8 to 17. From 600 on the times
      // repeat, so equal starts occur and must still be counted one by one.
      e.started = Start(2 + i % 3, 8 + i / 60 % 10, i % 60);
      builder.Add(e);
    }
    const ClassSummary summary = std::move(builder).Finish(*MakeGermanCollation());
    ReportPage page;
    // The page only points to the summary, which has to outlive the writing.
    page.summary = &summary;
    std::ostringstream out;
    WriteHtmlReport(out, page);
    const std::string html = out.str();
    const std::size_t table = html.find("<caption>Die Übungen der Diagramme");
    ASSERT_NE(table, std::string::npos);
    // Cut down to this one table, so that rows of other tables on the page are not counted.
    const std::string rows = html.substr(table, html.find("</table>", table) - table);
    std::size_t count_rows = 0;
    for (std::size_t at = rows.find("<tr><td>"); at != std::string::npos;
         at = rows.find("<tr><td>", at + 1))
      ++count_rows;
    EXPECT_EQ(count_rows, count == 1000 ? 1000U : 3U) << count;
    // The first day: every third exercise, 334 of them, 10 lines each.
    const std::string firstDay =
        "<tr><td>334</td><td>02.03.2026</td><td>08:00</td><td>1</td><td>3340</td><td>80 %</td>"
        "<td>4</td><td>0</td></tr>";
    if (count > 1000) {
      EXPECT_NE(rows.find(firstDay), std::string::npos) << rows.substr(0, 600);
    }
  }
}

}  // namespace
}  // namespace kv
