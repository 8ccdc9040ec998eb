// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The tests' own term notation: carets and superscripts into exponent codes and back.
#include "support/core/term_notation.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

TEST(TermNotation, CaretsAndSuperscriptsAreExponentCodesAndComeBack) {
  const TermText expected = MakeTermText(
      "9a\xF4"
      "b\xF2");
  EXPECT_EQ(Term("9a^4b^2"), expected);
  EXPECT_EQ(Term("9a⁴b²"), expected);
  EXPECT_EQ(Notation(expected), "9a^4b^2");
  EXPECT_EQ(Shown(expected), "9a4b2");
  EXPECT_EQ(KeysFor(expected), " \"9a\" F4 \"b\" F2");
  EXPECT_EQ(Term("(-3a²+b)²"), Term("(-3a^2+b)^2"));
  EXPECT_EQ(Term("x^"), MakeTermText("x^")) << "a caret without a digit is itself";
  EXPECT_EQ(Length(TypedLine("a^2")), 22);
}

}  // namespace
}  // namespace kv::test
