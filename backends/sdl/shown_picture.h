// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// What the window shows, kept small: the kind and size of the screen, and for the
// text screen its cells, cursor and blink phase. A graphics picture that changed is
// shown as the kernel's damage; a text screen as the cells that differ.

#include <array>
#include <cstdint>

#include "console/text_console.h"
#include "graphics/graphics_kernel.h"
#include "picture/picture.h"
#include "picture/scaling.h"

namespace kv {

struct Platform;

struct ShownPicture {
  bool valid = false;
  bool graphics = false;
  int width = 0;
  int height = 0;
  int colours = 0;
  std::array<ConsoleCell, kConsoleColumns * kConsoleRows> cells{};
  int column = 0;
  int row = 0;
  uint8_t cursorStart = 0;
  uint8_t cursorEnd = 0;
  bool blinkVisible = true;
};

void RememberShown(ShownPicture& shown, const Platform& p, bool blinkVisible);

// The window shows the screen that is open now (graphics of the framebuffer's
// mode, or the text screen), so that a change can be shown as a region of it.
bool ShowsSameScreen(const ShownPicture& shown, const Platform& p);
// The cells of the text screen that look different now: changed characters or
// attributes, the cursor's cells when it moved, changed shape or blinked, and the
// blinking cells when the phase changed. Empty (right < left) when none does.
CellRange ChangedCells(const ShownPicture& shown, const Platform& p, bool blinkVisible);
// The pixels of a block of cells, and of a damage rectangle of the kernel.
PictureRect PixelsOf(const CellRange& cells);
PictureRect PixelsOf(const PixelRect& damage);

}  // namespace kv
