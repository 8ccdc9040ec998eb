// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "report/progress_chart.h"

#include <algorithm>
#include <array>
#include <map>

#include "report/html_text.h"

namespace kv {
namespace {

// Writes a pupil's exercises as one inline SVG straight into a stream. The number of points fixes
// the horizontal layout and the chosen value the vertical axis; grid, time labels, lines and
// points take their coordinates from these two. Points are placed by their index, not by elapsed
// time, so the exercises must come in order of start. Each area gets its line and then its points,
// drawn after the grid and therefore over it.
constexpr double kWidth = 760;
constexpr double kHeight = 240;
constexpr double kLeft = 56;
constexpr double kRight = 16;
constexpr double kTop = 14;
constexpr double kBottom = 46;
constexpr double kInset = 10;
// Points closer than this would touch: the chart grows wider instead.
constexpr double kNarrowestStep = 10;
// Least distance between the middles of two neighbouring time labels.
constexpr double kLabelGap = 52;
constexpr double kPointRadius = 4;

constexpr std::array<std::string_view, 7> kAreaColours = {
    "#1f77b4", "#0b7a8a", "#2a8a2a", "#8a7300", "#c25700", "#c62828", "#7e4fb5",
};

std::string Number(double v) {
  return FixedPoint(v, 1, '.');
}

double ValueOf(const ExercisePoint& e, ChartValue value) {
  return value == ChartValue::Share ? e.tally.sharePercent : e.tally.tempoLevel;
}

// Where the points stand: one step apart from left to right.
struct Layout {
  // These defaults serve a chart of no or one exercise: a single point stands in the middle, at
  // 380.
  double width = kWidth;
  double step = 0;
  double first = kWidth / 2;
  double X(std::size_t i) const { return first + step * static_cast<double>(i); }
};

// Spreads the points over 760 - 56 - 16 - 20 = 668 units. 11 points stand 66.8 apart; 101 points
// would stand 6.68 apart, so the step becomes 10, the last point lies at 1066 and the chart grows
// to 1092. The early return for fewer than two also avoids a division by zero.
Layout LayoutFor(std::size_t count) {
  Layout layout;
  if (count < 2) return layout;
  const double room = kWidth - kLeft - kRight - 2 * kInset;
  layout.step = std::max(kNarrowestStep, room / static_cast<double>(count - 1));
  layout.first = kLeft + kInset;
  layout.width = std::max(kWidth, layout.X(count - 1) + kInset + kRight);
  return layout;
}

struct ValueAxis {
  double low;
  double high;
  double Y(double v) const {
    // SVG counts y downwards, so the value is subtracted from the baseline: on the share axis 0
    // lies at 194, 50 at 104 and 100 at 14. `high` must differ from `low`.
    return kHeight - kBottom - (v - low) * (kHeight - kBottom - kTop) / (high - low);
  }
};

void WriteGrid(std::ostream& out, const Layout& layout, const ValueAxis& y, ChartValue value) {
  // The first and last level must match the ends of the ValueAxis chosen in WriteProgressChart, or
  // grid lines would leave the plot.
  const std::vector<int> levels = value == ChartValue::Share ? std::vector<int>{0, 25, 50, 75, 100}
                                                             : std::vector<int>{1, 2, 3, 4, 5, 6};
  for (const int level : levels) {
    const std::string py = Number(y.Y(level));
    out << "<line class=\"grid\" x1=\"" << Number(kLeft) << "\" y1=\"" << py << "\" x2=\""
        << Number(layout.width - kRight) << "\" y2=\"" << py << "\"/><text x=\""
        << Number(kLeft - 6) << "\" y=\"" << Number(y.Y(level) + 4) << "\" text-anchor=\"end\">"
        << level << (value == ChartValue::Share ? " %" : "") << "</text>";
  }
}

// Labels under the points: the time of day on a chart of one day, else the date
// where it changes, with a faint line; a label too near the one before is left
// out (the table beside the chart names every exercise).
void WriteTimeLabels(std::ostream& out, const std::vector<ExercisePoint>& exercises,
                     const Layout& layout) {
  // Comparing the first and last date is enough because the exercises are in order of start.
  const bool oneDay =
      exercises.front().started.substr(0, 10) == exercises.back().started.substr(0, 10);
  // Starting one gap to the left of zero lets the first label through.
  double lastLabel = -kLabelGap;
  std::string lastDate;
  const std::string baseline = Number(kHeight - kBottom + 18);
  for (std::size_t i = 0; i < exercises.size(); ++i) {
    const std::string date = exercises[i].started.substr(0, 10);
    const bool newDay = date != lastDate;
    // Updated before the skips below, so a day whose label is left out does not get one at a later
    // exercise of the same day.
    lastDate = date;
    if (!oneDay && !newDay) continue;
    const double x = layout.X(i);
    if (!oneDay && i > 0) {
      // The line stands halfway between the last point of one day and the first of the next, and
      // is drawn even when the date label is left out.
      const std::string px = Number(x - layout.step / 2);
      out << "<line class=\"day\" x1=\"" << px << "\" y1=\"" << Number(kTop) << "\" x2=\"" << px
          << "\" y2=\"" << Number(kHeight - kBottom) << "\"/>";
    }
    if (x - lastLabel < kLabelGap) continue;
    lastLabel = x;
    // Six characters of the German date keep day and month: "05.03." from "05.03.2026".
    const std::string label =
        oneDay ? ClockTime(exercises[i].started) : GermanDate(exercises[i].started).substr(0, 6);
    out << "<text x=\"" << Number(x) << "\" y=\"" << baseline << "\" text-anchor=\"middle\">"
        << Escaped(label) << "</text>";
  }
  const std::string first = GermanDate(exercises.front().started);
  const std::string last = GermanDate(exercises.back().started);
  const std::string span = oneDay ? "am " + first : first + " bis " + last;
  out << "<text x=\"" << Number(kLeft) << "\" y=\"" << Number(kHeight - 6) << "\">" << Escaped(span)
      << "</text>";
}

std::string Caption(const std::vector<ExercisePoint>& exercises, ChartValue value) {
  std::string caption =
      value == ChartValue::Share ? "Richtige Zeilen je Übung" : "Erreichte Tempostufe je Übung";
  if (exercises.empty()) return caption + ": keine Übungen";
  caption += ", " + Counted(exercises.size(), "Übung", "Übungen");
  const std::string first = GermanDate(exercises.front().started);
  const std::string last = GermanDate(exercises.back().started);
  // The formatted dates are compared, so exercises at different times of one day read "am" and not
  // "vom ... bis".
  return caption + (first == last ? " am " + first : " vom " + first + " bis " + last);
}

}  // namespace

std::string_view AreaColour(int area) {
  // Grey for an area outside 1 to 7, which would otherwise index past the array.
  if (area < 1 || area > 7) return "#555555";
  return kAreaColours[static_cast<std::size_t>(area - 1)];
}

std::string ClockTime(const std::string& isoTime) {
  // DayNumber succeeds just when the digits up to the seconds can be read, so the text has at
  // least 19 characters and substr cannot throw.
  if (!DayNumber(isoTime)) return {};
  return isoTime.substr(11, 5);
}

std::string PointTitle(const ExercisePoint& e) {
  const std::string time = ClockTime(e.started);
  // With an unreadable start GermanDate hands back the recorded text and the time is left out; the
  // caller has to escape the result.
  return GermanDate(e.started) + (time.empty() ? "" : ", " + time + " Uhr") + " · " +
         AreaLabel(e.area) + " · " + NumberText(e.tally.sharePercent) + " % richtig · Tempostufe " +
         NumberText(e.tally.tempoLevel);
}

void WriteProgressChart(std::ostream& out, const std::vector<ExercisePoint>& exercises,
                        ChartValue value) {
  const Layout layout = LayoutFor(exercises.size());
  const ValueAxis y = value == ChartValue::Share ? ValueAxis{0, 100} : ValueAxis{1, 6};
  const std::string caption = Escaped(Caption(exercises, value));
  // A chart wider than the page keeps its size and scrolls.
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\""
      << (layout.width > kWidth ? "chart wide" : "chart") << "\" width=\"" << Number(layout.width)
      << "\" height=\"" << Number(kHeight) << "\" viewBox=\"0 0 " << Number(layout.width) << " "
      << Number(kHeight) << "\" role=\"img\" aria-label=\"" << caption << "\"><title>" << caption
      << "</title>";
  WriteGrid(out, layout, y, value);
  if (!exercises.empty()) WriteTimeLabels(out, exercises, layout);

  // Indices are grouped instead of copies, so each point keeps its place in the whole sequence and
  // the line of an area spans the exercises of other areas in between.
  std::map<int, std::vector<std::size_t>> byArea;
  for (std::size_t i = 0; i < exercises.size(); ++i) byArea[exercises[i].area].push_back(i);
  for (const auto& [area, indices] : byArea) {
    const std::string_view colour = AreaColour(area);
    if (indices.size() > 1) {
      out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\" points=\"";
      std::string points;
      for (const std::size_t i : indices) {
        // An unknown value is left out of the line, which then joins its neighbours directly.
        if (ValueOf(exercises[i], value) == kUnknownNumber) continue;
        points += Number(layout.X(i)) + ',' + Number(y.Y(ValueOf(exercises[i], value))) + ' ';
      }
      out << points << "\"/>";
    }
    // The points of an area in one group of its colour, each built in one string.
    out << "<g fill=\"" << colour << "\">";
    std::string point;
    for (const std::size_t i : indices) {
      // A value a tampered file held out of range has no place on the chart.
      if (ValueOf(exercises[i], value) == kUnknownNumber) continue;
      point = "<circle cx=\"" + Number(layout.X(i)) + "\" cy=\"" +
              Number(y.Y(ValueOf(exercises[i], value))) + "\" r=\"" + Number(kPointRadius) +
              "\"><title>" + Escaped(PointTitle(exercises[i])) + "</title></circle>";
      out << point;
    }
    out << "</g>";
  }
  out << "</svg>";
}

}  // namespace kv
