// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "command_line/help_text.h"

#include <string>

#include "command_line/command_line.h"
#include "command_line/option_table.h"

namespace kv {
namespace {

// The options of the headless backend stand indented under --headless.
constexpr std::size_t HelpIndent(const Option& option) {
  return option.needs == Needs::Headless ? 4 : 2;
}

std::string HelpLine(std::size_t indent, std::string_view label, std::string_view text) {
  std::string line(indent, ' ');
  line += label;
  line.resize(indent + kHelpLabelWidth, ' ');
  return line + std::string(text) + "\n";
}

std::string HelpLines(const Option& option) {
  std::string label(option.name);
  if (!option.valueName.empty()) label += "=" + std::string(option.valueName);
  const std::size_t indent = HelpIndent(option);
  std::string lines;
  std::string_view text = option.help;
  for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
    lines += HelpLine(indent, label, text.substr(0, end));
    label.clear();
    text.remove_prefix(end + 1);
  }
  return lines + HelpLine(indent, label, text);
}

}  // namespace

std::string UsageText() {
  std::string text = std::string(kUsageLine) + "\n\n";
  text += HelpLine(2, "SW", "Schwarzweiß-Farben / monochrome colours");
  for (const Option& option : CommandLineOptions()) text += HelpLines(option);
  text += "\nTasten in der Übung / keys in an exercise:\n";
  text += HelpLine(2, "F2..F9, ^2..^9", "hoch 2 bis 9 / exponent 2 to 9 (auch/also ² ³ ⁴…⁹)");
  text += HelpLine(2, "F1", "Lösung / solution (kostet Tempo / costs tempo)");
  text += HelpLine(2, "Alt+Enter, F11", "Vollbild / full screen");
  return text;
}

std::string VersionText() {
  return std::string("kvadrum2 (KVADRUM 2) ") + KVADRUM_BUILD_VERSION +
         "\n"
         "Copyright (C) " KVADRUM_RELEASE_YEAR
         " the KVADRUM 2 authors\n"
         "License GPL-2.0-or-later: GNU GPL version 2 or later "
         "<https://gnu.org/licenses/old-licenses/gpl-2.0.html>\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace kv
