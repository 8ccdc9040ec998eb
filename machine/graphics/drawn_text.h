// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The texts the graphics kernel drew, kept while a backend asks for them (the
// browser's screen-reader text): each with where it landed and how many of its
// pixels it set, so that the texts still to be seen can be told from those that
// were cleared or drawn over since. Nothing is kept unless asked for.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/graphics_kernel.h"

namespace kv {

struct Platform;
struct TextConsole;

struct DrawnText {
  int x = 0;
  int y = 0;
  int size = 1;     // the character size it was drawn in
  int advance = 0;  // how far it moved the pen to the right
  uint8_t colour = 15;
  std::string text;  // code page 437, as drawn
  PixelRect box;     // the pixels it may have changed, within the screen
  // The pixels of its colour inside box right after it was drawn (its strokes),
  // as offsets into the framebuffer.
  std::vector<uint32_t> pixels;
};

struct DrawnTextLog {
  bool keep = false;
  std::vector<DrawnText> texts;  // in the order drawn
  std::size_t pruneAt = 0;       // the size at which the texts gone are let go
};

// After drawing text in the current colour and size at (x, y), reaching box.
void NoteDrawnText(Platform& p, int x, int y, std::string_view text, const PixelRect& box);
// The screen was opened, cleared or closed: every text is gone.
void ForgetDrawnTexts(Platform& p);

// The texts drawn that can still be seen, newest first: not drawn in the
// background colour, most of their pixels still in their colour, not drawn over
// by a newer text, the copies of bold text (the same text a pixel or two to the
// side) once.
std::vector<DrawnText> VisibleDrawnTexts(const Platform& p);

// What the screen shows as lines of UTF-8 text, top to bottom: the text
// console's rows, or on the graphics screen its visible texts, those side by
// side on one line, a digit drawn smaller than its line as a superscript digit
// (an exponent), a minus sign before a letter, digit or bracket as U+2212.
std::vector<std::string> ScreenTextLines(const Platform& p);

}  // namespace kv
