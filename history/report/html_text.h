// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Text for HTML: every value from a history file goes through Escaped.

#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

// & < > " ' as character references; invalid UTF-8 bytes as U+FFFD.
std::string Escaped(std::string_view text);
// A number with `decimals` places after `point`, rounded half away from zero;
// no locale, no exponent; "?" for one that is not finite.
std::string FixedPoint(double value, int decimals, char point);
// A number in plain fixed notation with `decimals` places, whatever its size;
// "?" for one that is not finite.
std::string PlainDecimal(double value, int decimals);
// A whole number as it stands, "?" for kUnknownNumber.
std::string NumberText(int value);
// A number with a decimal comma and `decimals` places, as German readers expect;
// "?" for one that is not finite.
std::string GermanDecimal(double value, int decimals);
// "1 Übung", "3 Übungen": the count and the noun in its number.
std::string Counted(std::size_t count, std::string_view one, std::string_view many);

}  // namespace kv
