// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "console/text_console.h"

#include <string>

#include "console/cp437.h"
#include "run/platform.h"
#include "text/utf8.h"

namespace kv {
namespace {

// Keeps the text screen in p.console: text passes byte by byte through PutCharacter, which fills
// cells, moves the cursor, wraps and scrolls. Each cell takes the attribute current at that
// moment, so a colour call affects later output only. Writing and clearing raise `generation`, by
// which a change of the picture can be noticed.
void Touch(Platform& p) {
  ++p.console.generation;
}

void ScrollUp(TextConsole& c) {
  for (int row = 1; row < kConsoleRows; ++row) {
    for (int column = 1; column <= kConsoleColumns; ++column) {
      // Going from the top down, each row is copied before it is overwritten itself.
      CellAt(c, column, row) = CellAt(c, column, row + 1);
    }
  }
  for (int column = 1; column <= kConsoleColumns; ++column) {
    // The new bottom row takes the current attribute, so it shows the background colour set last.
    CellAt(c, column, kConsoleRows) = ConsoleCell{' ', c.attribute};
  }
}

void LineFeed(TextConsole& c) {
  if (c.row < kConsoleRows) {
    ++c.row;
  } else {
    ScrollUp(c);
  }
}

void PutCharacter(TextConsole& c, uint8_t ch) {
  switch (ch) {
    case 7:  // bell: the console does not beep
      return;
    case 8:
      // Backspace only moves the cursor; the character stays, and column 1 is the limit.
      if (c.column > 1) --c.column;
      return;
    case 10:
      LineFeed(c);
      return;
    case 13:
      c.column = 1;
      return;
    default:
      break;
  }
  CellAt(c, c.column, c.row) = ConsoleCell{ch, c.attribute};
  // The wrap comes right after column 80, not before the next character, so writing at column 80
  // of row 25 scrolls at once.
  if (++c.column > kConsoleColumns) {
    c.column = 1;
    LineFeed(c);
  }
}

std::string AttributeField(uint8_t attribute) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string s = "0x";
  s += kHex[attribute >> 4];
  s += kHex[attribute & 15];
  return s;
}

}  // namespace

void ClrScr(Platform& p) {
  auto& c = p.console;
  for (auto& cell : c.cells) cell = ConsoleCell{' ', c.attribute};
  c.column = 1;
  c.row = 1;
  Touch(p);
  TraceEvent(p, "clear");
}

void GotoXY(Platform& p, int column, int row) {
  if (column < 1 || column > kConsoleColumns || row < 1 || row > kConsoleRows) return;
  p.console.column = column;
  p.console.row = row;
}

int WhereX(const Platform& p) {
  return p.console.column;
}
int WhereY(const Platform& p) {
  return p.console.row;
}

void Write(Platform& p, std::string_view text) {
  if (text.empty()) return;
  auto& c = p.console;
  // The trace is made before the characters are put, so it gives the position where the text
  // starts.
  if (TraceEnabled(p)) {
    TraceEvent(p, "write",
               std::to_string(c.column) + " " + std::to_string(c.row) + " " +
                   AttributeField(c.attribute) + " " + QuoteTraceText(text));
  }
  for (char ch : text) PutCharacter(c, static_cast<uint8_t>(ch));
  Touch(p);
}

void WriteLn(Platform& p, std::string_view text) {
  Write(p, text);
  // The line end bypasses Write and so is not traced. A text that ends in column 80 has already
  // wrapped, and this moves down one more row.
  PutCharacter(p.console, 13);
  PutCharacter(p.console, 10);
  Touch(p);
}

void TextColor(Platform& p, int colour) {
  auto& a = p.console.attribute;
  // The old blink bit is dropped and the background kept: colour 20 on 0x1F gives 0x14 here and
  // 0x94 with the blink bit below.
  a = static_cast<uint8_t>((a & 0x70) | (colour & 0x8F));
  if (colour > 0x0F) a |= 0x80;
}

void TextBackground(Platform& p, int colour) {
  auto& a = p.console.attribute;
  a = static_cast<uint8_t>((a & 0x8F) | ((colour & 0x07) << 4));
}

void HighVideo(Platform& p) {
  p.console.attribute |= 0x08;
}
void NormVideo(Platform& p) {
  p.console.attribute = p.console.startupAttribute;
}
uint8_t TextAttr(const Platform& p) {
  return p.console.attribute;
}
void SetTextAttr(Platform& p, uint8_t attribute) {
  p.console.attribute = attribute;
}

std::string VisibleRowText(const TextConsole& c, int row) {
  std::string out;
  std::size_t keep = 0;
  for (int column = 1; column <= kConsoleColumns; ++column) {
    const ConsoleCell& cell = CellAt(c, column, row);
    const int fg = cell.attribute & 0x0F;
    // The blink bit is masked out, so blinking text is compared by its background colour alone.
    const int bg = (cell.attribute >> 4) & 0x07;
    char32_t code = Cp437ToUnicode(cell.character);
    if (fg == bg || code == 0) code = U' ';
    AppendUtf8(out, code);
    // The length is kept in bytes, as one character may take several in UTF-8.
    if (code != U' ') keep = out.size();
  }
  out.resize(keep);
  return out;
}

}  // namespace kv
