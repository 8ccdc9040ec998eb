// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The charts of a pupil's exercises over time, as inline SVG: the share of right
// lines and the tempo level reached, one line per training area.

#include <string>
#include <vector>

#include "report/stored_records.h"

namespace kv {

enum class ChartValue : uint8_t { Share, Tempo };

// The colour of a training area in every chart and legend.
std::string_view AreaColour(int area);

std::string ProgressChartSvg(const std::vector<const StoredExercise*>& exercises, ChartValue value);

}  // namespace kv
