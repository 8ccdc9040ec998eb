// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "page_arguments.h"

#include <optional>

namespace kv {
namespace {

// The result is an optional so that the digit 0, which still tests as true, differs from no digit
// at all.
std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// Form encoding: '+' a blank, %XX a byte; a '%' without two hex digits stands for itself.
std::string Decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) && HexDigit(text[i + 2])) {
      // Two digits give 0 to 255, one raw byte: %C3 is 12 * 16 + 3 = 195. A UTF-8 letter arrives
      // as several such bytes in turn.
      out += static_cast<char>(*HexDigit(text[i + 1]) * 16 + *HexDigit(text[i + 2]));
      // Steps past both digits, so decoded text is not decoded again: %2541 becomes %41, not A.
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

PageArguments ParsePageQuery(std::string_view query) {
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  PageArguments page;
  std::vector<std::string> words;
  bool monochrome = false;
  while (!query.empty()) {
    const std::size_t end = query.find('&');
    // The cut at '&' and '=' comes before decoding, so %26 or %3D inside a value cannot split it.
    // Without a further '&', end is npos and substr takes the rest.
    const std::string_view pair = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
    const std::size_t equals = pair.find('=');
    const std::string name = Decode(pair.substr(0, equals));
    const std::string value =
        equals == std::string_view::npos ? std::string{} : Decode(pair.substr(equals + 1));
    if (name == "seed") {
      page.args.push_back("--seed=" + value);
    } else if (name == "adapter") {
      page.args.push_back("--adapter=" + value);
    } else if (name == "pupil") {
      page.args.push_back("--pupil=" + value);
    } else if (name == "hinweise") {
      if (value.empty() || value == "1") page.args.emplace_back("--hinweise");
    } else if (name == "sw") {
      // The last sw wins: sw&sw=0 leaves it off, whereas a later hinweise=0 does not take back an
      // earlier hinweise.
      monochrome = value.empty() || value == "1";
    } else if (name == "trace") {
      page.trace = value.empty() || value == "1";
    }
  }
  // The monochrome word is the first parameter that is not an option.
  if (monochrome) page.args.emplace_back("SW");
  return page;
}

}  // namespace kv
