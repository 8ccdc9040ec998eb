// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "shown_picture.h"

#include <algorithm>

#include "run/platform.h"

namespace kv {
namespace {

// Keeps a snapshot of the screen last shown and works out which part looks different now.
// RememberShown fills the snapshot, ShowsSameScreen tells whether it still describes the open
// screen, and ChangedCells compares it cell by cell with the console, growing one bounding range
// through Include. PixelsOf turns such a range, or a damage rectangle, into picture pixels. Cell
// ranges count from 1 and include both ends. ChangedCells checks neither validity nor screen kind,
// so ShowsSameScreen has to be asked first.
void Include(CellRange& range, int column, int row) {
  if (range.right < range.left) {
    range = CellRange{column, row, column, row};
    return;
  }
  range = CellRange{std::min(range.left, column), std::min(range.top, row),
                    std::max(range.right, column), std::max(range.bottom, row)};
}

// The cursor is drawn in the visible phase of the blink, unless its shape hides it.
bool CursorDrawn(uint8_t cursorStart, bool blinkVisible) {
  return blinkVisible && (cursorStart & 0x20) == 0;
}

bool OnScreen(int column, int row) {
  return column >= 1 && column <= kConsoleColumns && row >= 1 && row <= kConsoleRows;
}

}  // namespace

void RememberShown(ShownPicture& shown, const Platform& p, bool blinkVisible) {
  shown.valid = true;
  shown.graphics = p.graphics.open;
  if (p.graphics.open) {
    shown.width = p.graphics.width;
    shown.height = p.graphics.height;
    shown.colours = p.graphics.colours;
    // The text fields keep their older values here; shown.graphics marks them as not current.
    return;
  }
  shown.cells = p.console.cells;
  shown.column = p.console.column;
  shown.row = p.console.row;
  shown.cursorStart = p.machine.cursorStart;
  shown.cursorEnd = p.machine.cursorEnd;
  shown.blinkVisible = blinkVisible;
}

bool ShowsSameScreen(const ShownPicture& shown, const Platform& p) {
  if (!shown.valid || shown.graphics != p.graphics.open) return false;
  return !p.graphics.open ||
         (shown.width == p.graphics.width && shown.height == p.graphics.height &&
          shown.colours == p.graphics.colours);
}

CellRange ChangedCells(const ShownPicture& shown, const Platform& p, bool blinkVisible) {
  const TextConsole& c = p.console;
  const bool phaseChanged = shown.blinkVisible != blinkVisible;
  // Empty on purpose, with right less than left, so that the first Include replaces it instead of
  // stretching it from cell 1, 1.
  CellRange range{1, 1, 0, 0};
  for (int row = 1; row <= kConsoleRows; ++row) {
    for (int column = 1; column <= kConsoleColumns; ++column) {
      const auto at = static_cast<std::size_t>((row - 1) * kConsoleColumns + (column - 1));
      const ConsoleCell& now = c.cells[at];
      const ConsoleCell& before = shown.cells[at];
      // The present attribute is enough: if the blink bit itself changed, the attributes already
      // differ.
      const bool blinking = (now.attribute & 0x80) != 0;
      if (now.character != before.character || now.attribute != before.attribute ||
          (phaseChanged && blinking)) {
        Include(range, column, row);
      }
    }
  }
  const bool cursorChanged = shown.column != c.column || shown.row != c.row ||
                             shown.cursorStart != p.machine.cursorStart ||
                             shown.cursorEnd != p.machine.cursorEnd ||
                             CursorDrawn(shown.cursorStart, shown.blinkVisible) !=
                                 CursorDrawn(p.machine.cursorStart, blinkVisible);
  if (cursorChanged) {
    // The old cell is included to erase the cursor there, the new one to draw it; a position off
    // the screen has no pixels to update.
    if (OnScreen(shown.column, shown.row)) Include(range, shown.column, shown.row);
    if (OnScreen(c.column, c.row)) Include(range, c.column, c.row);
  }
  return range;
}

PictureRect PixelsOf(const CellRange& cells) {
  if (cells.right < cells.left || cells.bottom < cells.top) return {};
  // Columns 3 to 5 start two cell widths in and are three wide.
  return PictureRect{(cells.left - 1) * kTextCellWidth, (cells.top - 1) * kTextCellHeight,
                     (cells.right - cells.left + 1) * kTextCellWidth,
                     (cells.bottom - cells.top + 1) * kTextCellHeight};
}

PictureRect PixelsOf(const PixelRect& damage) {
  if (Empty(damage)) return {};
  // Both edges belong to the damage: left 10 and right 19 make a width of 10.
  return PictureRect{damage.left, damage.top, damage.right - damage.left + 1,
                     damage.bottom - damage.top + 1};
}

}  // namespace kv
