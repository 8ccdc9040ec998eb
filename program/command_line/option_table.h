// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The options of the command line, one row each: name, value, the option it
// needs beside it, its help text and how its value is taken.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "command_line/command_line.h"

namespace kv {

// The one-line message that refuses an option: its name, then the problem.
std::string OptionRefusal(std::string_view option, const std::string& problem);

// Applies an option's value (empty for a flag) to the command line; returns the
// problem with the value, or an empty string when it was taken.
using Apply = std::string (*)(std::string_view value, CommandLine& out);

// The option without which an option means nothing.
enum class Needs : uint8_t { Nothing, Headless, Worksheet, Output, History, CsvExport };
inline constexpr std::size_t kNeedsKinds = 6;

struct Option {
  std::string_view name;
  std::string_view valueName;  // shown in the help as name=VALUE; empty: a flag, no value
  Needs needs;
  // The help text in German and in English (empty when the German says it all);
  // further lines after '\n'.
  std::string_view germanHelp;
  std::string_view englishHelp;
  Apply apply;
};

// The help shows "--name=VALUE" in a field this wide, then the option's text.
inline constexpr std::size_t kHelpLabelWidth = 24;

// Every option, in the order of the help text.
std::span<const Option> CommandLineOptions();
// The option of that name ("--seed"), or null.
const Option* FindOption(std::string_view name);
// The long option a single-letter one ("-h") stands for, empty when it is none.
std::string LongName(std::string_view arg);

}  // namespace kv
