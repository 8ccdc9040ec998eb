// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Random key scripts for the headless backend: every key the program knows, waits
// mostly short and now and then minutes long, and the two figures of a script that
// bound how long a run of it may take in virtual time.

#include <cstdint>
#include <random>
#include <string>

namespace kv::test {

struct RandomKeyScript {
  std::string text;       // the script, one token a line
  int64_t waitSumMs = 0;  // all its waits added up
  int typedTokens = 0;    // tokens typed (each character of a text counts as one)
};

// Most scripts first take the way into an exercise (title, area, confirmation),
// with noise between; the rest are noise from the start.
RandomKeyScript MakeRandomKeyScript(std::mt19937_64& rng);

}  // namespace kv::test
