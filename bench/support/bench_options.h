// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The benchmarks' command lines (--name=VALUE words) and their verdicts.

#include <charconv>
#include <optional>
#include <string_view>

namespace kv::bench {

// VALUE when `word` is --name=VALUE.
inline std::optional<std::string_view> OptionValue(std::string_view word, std::string_view name) {
  if (!word.starts_with("--") || !word.substr(2).starts_with(name)) return std::nullopt;
  const std::string_view rest = word.substr(2 + name.size());
  if (!rest.starts_with('=')) return std::nullopt;
  return rest.substr(1);
}

// `text` as a whole number from `least` to `most`, nothing when it is not one.
template <typename Number>
std::optional<Number> NumberIn(std::string_view text, Number least, Number most) {
  Number n{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc{} || end != text.data() + text.size() || n < least || n > most) {
    return std::nullopt;
  }
  return n;
}

// How a figure stands against its target.
inline const char* Verdict(bool met) {
  return met ? "PASS" : "MISS";
}

}  // namespace kv::bench
