#pragma once
// The report as one self-contained HTML page: no script, no link to elsewhere, the
// charts inline SVG, every text German.

#include <ostream>
#include <string>
#include <vector>

#include "report/report_model.h"

namespace kv {

struct ReportPage {
  const ClassSummary* summary = nullptr;
  std::vector<std::string> sources;   // the history files read
  std::vector<std::string> problems;  // files that could not be read, and why
  std::string generated;              // when the report was made
};

void WriteHtmlReport(std::ostream& out, const ReportPage& page);

}  // namespace kv
