// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The report as one self-contained HTML page: no script, no link to elsewhere, the
// charts inline SVG, every text German.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_model.h"

namespace kv {

// The report's file name where none is given (and of the browser's download).
inline constexpr std::string_view kDefaultReportFile = "kvadrum2-bericht.html";

struct ReportPage {
  const ClassSummary* summary = nullptr;
  std::vector<std::string> sources;   // the history files read
  std::vector<std::string> problems;  // files that could not be read, and why
  std::string generated;              // when the report was made
  ReportPeriod period;                // the days shown
  // The day the advice looks back from (days since 1970-01-01): today, or the
  // period's last day when that lies before.
  int64_t today = 0;
};

void WriteHtmlReport(std::ostream& out, const ReportPage& page);

// 2 h 05 min, 12 min, 45 s
std::string PracticeTime(int64_t seconds);

}  // namespace kv
