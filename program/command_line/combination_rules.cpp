// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "command_line/combination_rules.h"

#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "text/bilingual.h"

namespace kv {
namespace {

std::string_view NeededOption(Needs needs, bool german) {
  switch (needs) {
    case Needs::Headless:
      return "--headless";
    case Needs::Worksheet:
      return "--worksheet";
    case Needs::Output:
      return german ? "--report oder --worksheet" : "--report or --worksheet";
    case Needs::History:
      return german ? "--report oder --export" : "--report or --export";
    case Needs::CsvExport:
      return german ? "--export=DATEI.csv" : "--export=FILE.csv";
    case Needs::Nothing:
      break;
  }
  return "";
}

bool Satisfied(Needs needs, const CommandLine& line) {
  switch (needs) {
    case Needs::Nothing:
      return true;
    case Needs::Headless:
      return line.headless;
    case Needs::Worksheet:
      return line.worksheetArea.has_value();
    case Needs::Output:
      return line.report || line.worksheetArea.has_value();
    case Needs::History:
      return line.report || line.exportPath.has_value();
    case Needs::CsvExport:
      return line.exportPath.has_value() && !ExportIsWorkbook(line);
  }
  return true;
}

// Whether two outputs name the same file (/dev/null takes anything).
bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code failed;
  const auto first = std::filesystem::weakly_canonical(a, failed);
  if (failed) return a == b;
  const auto second = std::filesystem::weakly_canonical(b, failed);
  if (failed) return a == b;
  return first == second && first != "/dev/null";
}

// The trace, the sound file and the screenshot folder each need a file of their own.
std::string OutputsApart(const CommandLine& line) {
  const HeadlessOptions& o = line.headlessOptions;
  const std::array<std::pair<std::string_view, const std::string*>, 3> outputs = {
      {{"--trace", &o.tracePath}, {"--wav", &o.wavPath}, {"--shots", &o.shotsDir}}};
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      if (SameFile(*outputs[i].second, *outputs[j].second)) {
        const std::string first(outputs[i].first);
        const std::string second(outputs[j].first);
        return OptionRefusal(second, Joined({"dieselbe Datei für " + first + " und " + second,
                                             "the same file for " + first + " and " + second}));
      }
    }
  }
  return {};
}

// The worksheet is printed at once and runs no program, headless or not.
std::string WorksheetAlone(const CommandLine& line) {
  if (!line.worksheetArea || !line.headless) return {};
  return OptionRefusal("--worksheet", Joined({"nicht mit --headless", "not with --headless"}));
}

// A history switched off cannot be given, and the trainer records into one file.
std::string HistoryRefusal(const CommandLine& line) {
  if (line.noHistory && !line.historyPaths.empty()) {
    return OptionRefusal("--no-history",
                         Joined({"nicht zusammen mit --history", "not with --history"}));
  }
  const bool readsHistories = line.report || line.exportPath.has_value();
  if (line.historyPaths.size() > 1 && !readsHistories) {
    return OptionRefusal("--history", Joined({"mehrere Dateien nur mit --report oder --export",
                                              "several files only with --report or --export"}));
  }
  return {};
}

// A period that ends before it begins holds nothing: surely a slip.
std::string PeriodRefusal(const CommandLine& line) {
  if (line.since && line.until && *line.until < *line.since) {
    return OptionRefusal("--until", Joined({"liegt vor --since", "lies before --since"}));
  }
  return {};
}

// An option that only a PDF output file gives a meaning.
std::string PdfOnlyRefusal(const CommandLine& line) {
  if (line.paper && !OutputIsPdf(line)) {
    return OptionRefusal("--paper",
                         Joined({"nur mit --output=DATEI.pdf", "only with --output=FILE.pdf"}));
  }
  return {};
}

// Options that are each fine but refused together.
using CombinationCheck = std::string (*)(const CommandLine& line);
constexpr std::array<CombinationCheck, 5> kCombinationChecks = {
    HistoryRefusal, PeriodRefusal, PdfOnlyRefusal, OutputsApart, WorksheetAlone};

}  // namespace

std::string NeedRefusal(const Option& option, const CommandLine& line) {
  if (Satisfied(option.needs, line)) return {};
  return OptionRefusal(option.name,
                       Joined({"nur mit " + std::string(NeededOption(option.needs, true)),
                               "only with " + std::string(NeededOption(option.needs, false))}));
}

std::string CombinationRefusal(const CommandLine& line) {
  for (const CombinationCheck check : kCombinationChecks) {
    if (std::string refusal = check(line); !refusal.empty()) return refusal;
  }
  return {};
}

}  // namespace kv
