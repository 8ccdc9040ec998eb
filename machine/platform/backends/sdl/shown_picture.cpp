/*
 * Keeps a copy of the last picture put in the window and compares the machine's current picture
 * with it. SameAsShown tells whether showing can be skipped, and RememberShown replaces the whole
 * copy. For graphics there is a narrower path: once ShowsGraphicsLike holds, ChangedGraphicsRegion
 * finds the differing rectangle and RememberShownRegion copies just that part. Those two check no
 * sizes themselves, so they need that test first.
 */
#include "platform/backends/sdl/shown_picture.h"

#include <algorithm>

#include "platform/platform.h"

namespace kv {

bool SameAsShown(const ShownPicture& shown, const Platform& p, bool blinkVisible) {
  if (!shown.valid || shown.graphics != p.graphics.open) return false;
  if (p.graphics.open) {
    return shown.width == p.graphics.width && shown.height == p.graphics.height &&
           shown.colours == p.graphics.colours && shown.pixels == p.graphics.pixels;
  }
  const TextConsole& c = p.console;
  auto sameCell = [](const ConsoleCell& a, const ConsoleCell& b) {
    return a.character == b.character && a.attribute == b.attribute;
  };
  // The blink phase and cursor shape count too: either can change the picture while the cells stay
  // equal.
  return shown.blinkVisible == blinkVisible && shown.column == c.column && shown.row == c.row &&
         shown.cursorStart == p.machine.cursorStart && shown.cursorEnd == p.machine.cursorEnd &&
         std::equal(shown.cells.begin(), shown.cells.end(), c.cells.begin(), sameCell);
}

void RememberShown(ShownPicture& shown, const Platform& p, bool blinkVisible) {
  shown.valid = true;
  shown.graphics = p.graphics.open;
  if (p.graphics.open) {
    shown.width = p.graphics.width;
    shown.height = p.graphics.height;
    shown.colours = p.graphics.colours;
    shown.pixels = p.graphics.pixels;
    return;
  }
  // The cells need no such clearing in graphics mode, as the graphics flag keeps them from being
  // compared.
  shown.pixels.clear();
  shown.cells = p.console.cells;
  shown.column = p.console.column;
  shown.row = p.console.row;
  shown.cursorStart = p.machine.cursorStart;
  shown.cursorEnd = p.machine.cursorEnd;
  shown.blinkVisible = blinkVisible;
}

bool ShowsGraphicsLike(const ShownPicture& shown, const Platform& p) {
  return shown.valid && shown.graphics && p.graphics.open && shown.width == p.graphics.width &&
         shown.height == p.graphics.height && shown.colours == p.graphics.colours &&
         shown.pixels.size() == p.graphics.pixels.size();
}

PictureRect ChangedGraphicsRegion(const ShownPicture& shown, const Platform& p) {
  return ChangedRegion(shown.pixels.data(), p.graphics.pixels.data(), p.graphics.width,
                       p.graphics.height, 1);
}

void RememberShownRegion(ShownPicture& shown, const Platform& p, const PictureRect& region) {
  const auto width = static_cast<std::size_t>(p.graphics.width);
  for (int y = region.y; y < region.y + region.height; ++y) {
    // Pixels lie row by row: with width 640, x 8 and y 2 the copy starts at 2 * 640 + 8 = 1288.
    const std::size_t at = static_cast<std::size_t>(y) * width + static_cast<std::size_t>(region.x);
    std::copy_n(p.graphics.pixels.begin() + static_cast<std::ptrdiff_t>(at), region.width,
                shown.pixels.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

}  // namespace kv
