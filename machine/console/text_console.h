// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The 80 x 25 colour text console: cells of a code page 437 byte and an
// attribute (foreground, background, blink), a 1-based cursor, wrap and scroll.

#include <array>
#include <cstdint>
#include <string_view>

namespace kv {

struct Platform;

inline constexpr int kConsoleColumns = 80;
inline constexpr int kConsoleRows = 25;

struct ConsoleCell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
};

struct TextConsole {
  std::array<ConsoleCell, kConsoleColumns * kConsoleRows> cells{};
  int column = 1;  // 1..80
  int row = 1;     // 1..25
  uint8_t attribute = 0x07;
  uint8_t startupAttribute = 0x07;
  uint64_t generation = 0;  // changes whenever the picture changes
};

inline ConsoleCell& CellAt(TextConsole& c, int column, int row) {
  return c.cells[static_cast<std::size_t>((row - 1) * kConsoleColumns + (column - 1))];
}
inline const ConsoleCell& CellAt(const TextConsole& c, int column, int row) {
  return c.cells[static_cast<std::size_t>((row - 1) * kConsoleColumns + (column - 1))];
}

void ClrScr(Platform& p);
// Positions outside the screen are ignored, as the console's own routine does.
void GotoXY(Platform& p, int column, int row);
int WhereX(const Platform& p);
int WhereY(const Platform& p);
void Write(Platform& p, std::string_view text);
void WriteLn(Platform& p, std::string_view text = {});
// Below 16: that foreground; 16 or more: colour mod 16, blinking.
void TextColor(Platform& p, int colour);
// Background colour mod 8.
void TextBackground(Platform& p, int colour);
void HighVideo(Platform& p);
// Back to the attribute found at start.
void NormVideo(Platform& p);
uint8_t TextAttr(const Platform& p);
void SetTextAttr(Platform& p, uint8_t attribute);

// The text as a person sees it: UTF-8, trailing blanks trimmed, a cell whose
// foreground equals its background shown as a blank.
std::string VisibleRowText(const TextConsole& c, int row);

}  // namespace kv
