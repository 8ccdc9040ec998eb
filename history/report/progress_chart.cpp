// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "report/progress_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>

#include "report/html_text.h"
#include "report/report_model.h"

namespace kv {
namespace {

constexpr double kWidth = 760;
constexpr double kHeight = 230;
constexpr double kLeft = 56;
constexpr double kRight = 16;
constexpr double kTop = 14;
constexpr double kBottom = 36;
// Above this many exercises the points are left out and only the lines drawn.
constexpr std::size_t kMostPoints = 400;

constexpr std::array<std::string_view, 7> kAreaColours = {
    "#1f77b4", "#17becf", "#2ca02c", "#bcbd22", "#ff7f0e", "#d62728", "#9467bd",
};

struct Axis {
  double low;
  double high;
  double from;  // pixel of low
  double to;    // pixel of high
  double At(double v) const { return from + (v - low) * (to - from) / (high - low); }
};

std::string Number(double v) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.1f", v);
  return text.data();
}

double ValueOf(const StoredExercise& e, ChartValue value) {
  return value == ChartValue::Share ? e.tally.sharePercent : e.tally.tempoLevel;
}

// A day as 05.03.
std::string DayLabel(double day) {
  const auto z = static_cast<int64_t>(std::floor(day)) + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  const int64_t d = dayOfYear - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%02d.%02d.", static_cast<int>(d), static_cast<int>(m));
  return text.data();
}

// The x of each exercise: its day number, or its place when a start cannot be read.
std::vector<double> Times(const std::vector<const StoredExercise*>& exercises) {
  std::vector<double> times;
  bool readable = true;
  for (const StoredExercise* e : exercises) {
    const auto day = DayNumber(e->started);
    readable = readable && day.has_value();
    times.push_back(day.value_or(0.0));
  }
  if (!readable) {
    for (std::size_t i = 0; i < times.size(); ++i) times[i] = static_cast<double>(i);
  }
  return times;
}

void AppendGrid(std::string& svg, const Axis& x, const Axis& y, ChartValue value, bool days) {
  const std::vector<double> levels = value == ChartValue::Share
                                         ? std::vector<double>{0, 25, 50, 75, 100}
                                         : std::vector<double>{1, 2, 3, 4, 5, 6};
  for (const double level : levels) {
    const std::string py = Number(y.At(level));
    svg += "<line class=\"grid\" x1=\"" + Number(kLeft) + "\" y1=\"" + py + "\" x2=\"" +
           Number(kWidth - kRight) + "\" y2=\"" + py + "\"/>";
    const std::string label = value == ChartValue::Share
                                  ? std::to_string(static_cast<int>(level)) + " %"
                                  : std::to_string(static_cast<int>(level));
    svg += "<text x=\"" + Number(kLeft - 6) + "\" y=\"" + Number(y.At(level) + 4) +
           "\" text-anchor=\"end\">" + label + "</text>";
  }
  const int ticks = 6;
  std::string previous;
  for (int i = 0; i <= ticks; ++i) {
    const double v = x.low + (x.high - x.low) * i / ticks;
    const std::string label = days ? DayLabel(v) : std::to_string(static_cast<int>(v) + 1);
    // A short span gives several ticks on one day or place: each label once.
    if (label == previous) continue;
    previous = label;
    svg += "<text x=\"" + Number(x.At(v)) + "\" y=\"" + Number(kHeight - kBottom + 18) +
           "\" text-anchor=\"middle\">" + label + "</text>";
  }
}

}  // namespace

std::string_view AreaColour(int area) {
  if (area < 1 || area > 7) return "#555555";
  return kAreaColours[static_cast<std::size_t>(area - 1)];
}

std::string ProgressChartSvg(const std::vector<const StoredExercise*>& exercises,
                             ChartValue value) {
  const std::vector<double> times = Times(exercises);
  const bool days = exercises.empty() || DayNumber(exercises.front()->started).has_value();
  double low = times.empty() ? 0.0 : *std::min_element(times.begin(), times.end());
  double high = times.empty() ? 1.0 : *std::max_element(times.begin(), times.end());
  if (high - low < 1.0) {
    const double middle = (low + high) / 2.0;
    low = middle - 0.5;
    high = middle + 0.5;
  }
  const Axis x{low, high, kLeft + 8, kWidth - kRight - 8};
  const Axis y = value == ChartValue::Share ? Axis{0, 100, kHeight - kBottom, kTop}
                                            : Axis{1, 6, kHeight - kBottom, kTop};
  const std::string title =
      value == ChartValue::Share ? "Richtige Zeilen je Übung" : "Erreichte Tempostufe je Übung";
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" viewBox=\"0 0 " +
                    Number(kWidth) + " " + Number(kHeight) + "\" role=\"img\" aria-label=\"" +
                    title + "\"><title>" + title + "</title>";
  AppendGrid(svg, x, y, value, days);

  std::map<int, std::vector<std::size_t>> byArea;
  for (std::size_t i = 0; i < exercises.size(); ++i) byArea[exercises[i]->area].push_back(i);
  const bool points = exercises.size() <= kMostPoints;
  for (const auto& [area, indices] : byArea) {
    const std::string colour(AreaColour(area));
    std::string line;
    for (const std::size_t i : indices) {
      if (ValueOf(*exercises[i], value) == kUnknownNumber) continue;
      line += Number(x.At(times[i])) + "," + Number(y.At(ValueOf(*exercises[i], value))) + " ";
    }
    svg += "<polyline fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"2\" points=\"" + line +
           "\"/>";
    if (!points) continue;
    for (const std::size_t i : indices) {
      const StoredExercise& e = *exercises[i];
      if (ValueOf(e, value) == kUnknownNumber) continue;
      svg += "<circle cx=\"" + Number(x.At(times[i])) + "\" cy=\"" +
             Number(y.At(ValueOf(e, value))) + "\" r=\"3.5\" fill=\"" + colour + "\"><title>" +
             Escaped(e.started) + " · " + Escaped(AreaLabel(area)) + " · " +
             NumberText(e.tally.sharePercent) + " % · Tempostufe " +
             NumberText(e.tally.tempoLevel) + "</title></circle>";
    }
  }
  svg += "</svg>";
  return svg;
}

}  // namespace kv
