// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The charts of a pupil's exercises, as inline SVG: the share of right lines and
// the tempo level reached. Every exercise is a point of its own, in the order of
// their starts, so that exercises minutes apart stand apart as those weeks apart
// do; the labels below name the time of day when all lie on one day, the date
// where it changes otherwise.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_model.h"

namespace kv {

enum class ChartValue : uint8_t { Share, Tempo };

// The colour of a training area in every chart and legend; each at least 3:1
// against the white page.
std::string_view AreaColour(int area);

// The point's text: date, time, area, share and tempo level.
std::string PointTitle(const ExercisePoint& exercise);
// 14:07 from a recorded start; empty when it cannot be read.
std::string ClockTime(const std::string& isoTime);

void WriteProgressChart(std::ostream& out, const std::vector<ExercisePoint>& exercises,
                        ChartValue value);

}  // namespace kv
