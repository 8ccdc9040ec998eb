// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "command_line/command_line.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "command_line/combination_rules.h"
#include "command_line/help_text.h"
#include "command_line/option_table.h"
#include "text/bilingual.h"

namespace kv {
namespace {

// Turns the argument words into a CommandLine in one pass, then checks the options against each
// other. ParseCommandLine sends each option through ApplyArgument, which finds it in the option
// table, checks that a value stands just where one is expected and lets the option's apply
// function store it. What an option needs beside it is judged after the pass, so "--count=5
// --worksheet=3" is as good as the reverse order. The first refusal ends the parse and leaves the
// CommandLine partly filled.
std::string UnknownOption(std::string_view name) {
  return OptionRefusal(name, Joined({"unbekannte Option (--help zeigt alle)",
                                     "unknown option (--help lists them)"})) +
         "\n" + UsageLine();
}

// Applies one "--name" or "--name=value"; returns the one-line message when it is refused.
std::string ApplyArgument(const std::string& arg, CommandLine& out, const Option*& used) {
  // Only the first "=" separates name and value, so "--trace=a=b" has the value "a=b". Without
  // one, eq is npos and substr takes the whole word as the name.
  const std::size_t eq = arg.find('=');
  const std::string name = arg.substr(0, eq);
  const bool hasValue = eq != std::string::npos;
  const std::string value = hasValue ? arg.substr(eq + 1) : std::string();
  used = FindOption(name);
  if (used == nullptr) return UnknownOption(name);
  if (used->valueName.empty() && hasValue) {
    return OptionRefusal(name, Joined({"erwartet keinen Wert", "takes no value"}));
  }
  // A missing value and an empty one are treated alike: "--pupil" and "--pupil=" are both refused.
  if (!used->valueName.empty() && value.empty()) {
    return OptionRefusal(name, Joined({"braucht einen Wert (" + name + "=...)",
                                       "needs a value (" + name + "=...)"}));
  }
  const std::string problem = used->apply(value, out);
  return problem.empty() ? problem : OptionRefusal(name, problem);
}

// The size test keeps the subtraction below from wrapping round. Only the path is folded, so the
// ending must be passed in lower case: "Sheet.PDF" matches ".pdf".
bool EndsWithFolded(const std::optional<std::string>& path, std::string_view ending) {
  if (!path || path->size() < ending.size()) return false;
  std::string end = path->substr(path->size() - ending.size());
  std::transform(end.begin(), end.end(), end.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return end == ending;
}

}  // namespace

bool OutputIsPdf(const CommandLine& line) {
  return EndsWithFolded(line.output, ".pdf");
}

bool ExportIsWorkbook(const CommandLine& line) {
  return EndsWithFolded(line.exportPath, ".xlsx");
}

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  // The last option given that needs another one, for each kind of need.
  std::array<const Option*, kNeedsKinds> needing{};
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    // The empty word and a lone "-" are too short to be options and count as parameters, as does
    // everything after "--", even "--help".
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      out.parameters.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // A short option is looked up as a whole word, so "-hV" is unknown rather than two options in
    // one.
    const bool isShort = arg[1] != '-';
    if (isShort && LongName(arg).empty()) {
      error = UnknownOption(arg);
      return false;
    }
    const Option* used = nullptr;
    std::string refusal = ApplyArgument(isShort ? LongName(arg) : arg, out, used);
    if (!refusal.empty()) {
      error = std::move(refusal);
      return false;
    }
    needing[static_cast<std::size_t>(used->needs)] = used;
  }
  for (const Option* option : needing) {
    if (option == nullptr) continue;
    if (std::string refusal = NeedRefusal(*option, out); !refusal.empty()) {
      error = std::move(refusal);
      return false;
    }
  }
  if (std::string refusal = CombinationRefusal(out); !refusal.empty()) {
    error = std::move(refusal);
    return false;
  }
  return true;
}

}  // namespace kv
