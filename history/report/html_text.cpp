// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "report/html_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "report/stored_records.h"
#include "text/utf8.h"

namespace kv {

// Turns names and numbers into text for the report. Escaped copies valid multi-byte characters
// whole, replaces each undecodable byte and turns markup characters into entities, so a text
// passed twice would show those entities. For decimals, GermanDecimal calls FixedPoint with a
// comma, and FixedPoint leaves huge or non-finite values to PlainDecimal.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = DecodeUtf8(text.substr(i)).length;
    if (length == 0) {
      AppendUtf8(out, kReplacementCharacter);
      ++i;
      continue;
    }
    if (length > 1) {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    const char c = text[i++];
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        // Control characters have no place in a page.
        if (static_cast<uint8_t>(c) < 0x20 && c != '\n' && c != '\t') {
          AppendUtf8(out, kReplacementCharacter);
        } else {
          out += c;
        }
    }
  }
  return out;
}

// The first snprintf just measures the length; the second needs one place more for the closing
// zero byte, which the resize then drops.
std::string PlainDecimal(double value, int decimals) {
  if (!std::isfinite(value)) return "?";
  const int n = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  if (n <= 0) return "?";
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  text.resize(static_cast<std::size_t>(n));
  return text;
}

// Scales, rounds halves away from zero and writes digits: -3.456 with two places becomes 346, then
// "-3,46" with a comma.
std::string FixedPoint(double value, int decimals, char point) {
  int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // Beyond what the digits below can hold: the slow way, which holds any size.
  if (!std::isfinite(value) || std::fabs(value) * static_cast<double>(scale) > 1e15) {
    std::string text = PlainDecimal(value, decimals);
    std::replace(text.begin(), text.end(), '.', point);
    return text;
  }
  const auto rounded =
      static_cast<int64_t>(std::llround(std::fabs(value) * static_cast<double>(scale)));
  // Digits from the last: a chart writes hundreds of thousands of these.
  std::array<char, 32> text{};
  std::size_t at = text.size();
  int64_t scaled = rounded;
  // Runs through at least the places asked for and one before the point, so 0.05 gives "0.05" and
  // not ".5".
  for (int place = 0; place <= decimals || scaled > 0; ++place) {
    if (place == decimals && decimals > 0) text[--at] = point;
    text[--at] = static_cast<char>('0' + scaled % 10);
    scaled /= 10;
  }
  // A value that rounds to zero gets no minus: -0.001 with two places is "0.00".
  if (value < 0 && rounded != 0) text[--at] = '-';
  return {text.data() + at, text.size() - at};
}

std::string GermanDecimal(double value, int decimals) {
  return FixedPoint(value, decimals, ',');
}

std::string NumberText(int value) {
  return value == kUnknownNumber ? "?" : std::to_string(value);
}

// Zero takes the plural, as in "0 Zeilen".
std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace kv
