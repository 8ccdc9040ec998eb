// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// What the screen shows, as text for the page's screen-reader region: the
// lines of the screen (ScreenTextLines) handed to the page whenever they
// changed, at most every so often while the picture keeps changing.

#include <cstdint>
#include <string>

namespace kv {

struct Platform;

struct ScreenReaderText {
  uint64_t generation = ~uint64_t{0};  // of the picture last read
  double nextMs = 0;                   // the earliest moment to read it again
  std::string offered;                 // the text last handed to the page
};

// Starts keeping the texts the graphics kernel draws.
void StartScreenReaderText(Platform& p);
void OfferScreenText(ScreenReaderText& reader, Platform& p, double nowMs);

}  // namespace kv
