// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The one-line explanation of a wrong line, with the numbers of the task and of
// what the pupil typed: "Koeffizient im doppelten Produkt: 2·2·5 = 20, nicht 14".

#include <string>

#include "answer/mistake_search.h"

namespace kv {

// Longer explanations of two mistakes leave out what the pupil typed.
inline constexpr std::size_t kLongestExplanation = 80;

std::string Explained(const SquaredTerms& terms, const Finding& finding);
// For a line that is right in value (RightValueOtherForm) or that no known
// mistake explains (Other).
std::string ExplainedAlone(const SquaredTerms& terms, Mistake mistake);

}  // namespace kv
