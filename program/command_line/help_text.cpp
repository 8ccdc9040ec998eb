// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "command_line/help_text.h"

#include <string>

#include "command_line/command_line.h"
#include "command_line/option_table.h"
#include "text/bilingual.h"

namespace kv {
namespace {

// The options of the headless backend stand indented under --headless.
constexpr std::size_t HelpIndent(const Option& option) {
  return option.needs == Needs::Headless ? 4 : 2;
}

// A line of the help ends at its last word: a text that breaks after the slash
// between its languages leaves no blank there.
std::string HelpLine(std::size_t indent, std::string_view label, std::string_view text) {
  std::string line(indent, ' ');
  line += label;
  // Pads with blanks up to the column where the help texts begin. A label longer than
  // kHelpLabelWidth would be cut here, so this must follow the label and precede the text.
  line.resize(indent + kHelpLabelWidth, ' ');
  line += text;
  // For a line of nothing but blanks the search gives npos, and npos + 1 wraps to 0, so the whole
  // line is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line + "\n";
}

// An option without an English text, such as --version, shows its German text alone.
std::string HelpText(const Option& option) {
  if (option.englishHelp.empty()) return std::string(option.germanHelp);
  return Joined({std::string(option.germanHelp), std::string(option.englishHelp)});
}

std::string HelpLines(const Option& option) {
  std::string label(option.name);
  if (!option.valueName.empty()) label += "=" + std::string(option.valueName);
  const std::size_t indent = HelpIndent(option);
  std::string lines;
  const std::string help = HelpText(option);
  // A view into help, which therefore has to stay a named local: a view of the temporary returned
  // by HelpText would dangle.
  std::string_view text = help;
  for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
    lines += HelpLine(indent, label, text.substr(0, end));
    // Only the first line carries the label; the following ones are padded from an empty label, so
    // their text lines up under the first.
    label.clear();
    // The + 1 drops the line break as well. Without it the next search would find the same break
    // at position 0 and the loop would never end.
    text.remove_prefix(end + 1);
  }
  // What follows the last break, or the whole text when it has none.
  return lines + HelpLine(indent, label, text);
}

}  // namespace

std::string UsageLine() {
  return Joined({"Aufruf", "usage: kvadrum2 [Optionen/options] [SW]"});
}

std::string UsageText() {
  std::string text = UsageLine() + "\n\n";
  text += HelpLine(2, "SW", Joined({"Schwarzweiß-Farben", "monochrome colours"}));
  for (const Option& option : CommandLineOptions()) text += HelpLines(option);
  text += "\n" + Joined({"Tasten in der Übung", "keys in an exercise"}) + ":\n";
  text += HelpLine(2, "F2..F9, ^2..^9",
                   Joined({"hoch 2 bis 9", "exponent 2 to 9 (auch/also ² ³ ⁴…⁹)"}));
  text += HelpLine(
      2, "F1", Joined({"Lösung", "solution (" + Joined({"kostet Tempo", "costs tempo"}) + ")"}));
  text += HelpLine(2, "Alt+Enter, F11", Joined({"Vollbild", "full screen"}));
  return text;
}

std::string VersionText() {
  // KVADRUM_RELEASE_YEAR must expand to a string literal, because it is joined to its neighbours
  // merely by standing between them.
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
