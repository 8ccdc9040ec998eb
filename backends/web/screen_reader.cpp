// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "screen_reader.h"

#include <emscripten.h>

#include "graphics/drawn_text.h"
#include "run/platform.h"

// clang-format off
EM_JS(void, kv_page_screen_text, (const char* text), {
  if (Module['onScreenText']) Module['onScreenText'](UTF8ToString(text));
});
// clang-format on

namespace kv {
namespace {

// Typing changes the screen with every key: its text is read at most this often.
constexpr double kReadingPauseMs = 100;

}  // namespace

void StartScreenReaderText(Platform& p) {
  p.drawnTexts.keep = true;
}

void OfferScreenText(ScreenReaderText& reader, Platform& p, double nowMs) {
  const uint64_t generation = PictureGeneration(p);
  if (generation == reader.generation || nowMs < reader.nextMs) return;
  reader.generation = generation;
  reader.nextMs = nowMs + kReadingPauseMs;
  std::string text;
  for (const std::string& line : ScreenTextLines(p)) text += line + '\n';
  if (text == reader.offered) return;
  reader.offered = std::move(text);
  kv_page_screen_text(reader.offered.c_str());
}

}  // namespace kv
