// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "editor/shown_solution.h"

#include "answer/normalise.h"

namespace kv {

// Returns the expected answer as it is, or joins its split summands anew in the order first,
// third, second.
TermText ShownSolution(const TermText& expected, char level, bool middleTermSecond,
                       bool& splitFailed) {
  if (middleTermSecond) return expected;
  const SummandSplit split = SplitSummands(expected, level, false);
  splitFailed = split.failed;
  const auto& [first, second, third] = split.summands;
  TermText solution = first;
  Append(solution, third);
  Append(solution, second);
  // A sign in front of the first summand would open the answer: "+a+c+b" becomes "a+c+b", while a
  // leading minus stays.
  if (CharAt(solution, 1) == '+') solution.chars.erase(0, 1);
  return solution;
}

}  // namespace kv
