#pragma once
// What the window shows, so that a picture redrawn with the same content (the
// program redraws parts of the screen while it polls the keyboard) is not scaled
// and presented again.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/scaling.h"
#include "platform/text_console.h"

namespace kv {

struct Platform;

struct ShownPicture {
  bool valid = false;
  bool graphics = false;
  int width = 0;
  int height = 0;
  int colours = 0;
  std::vector<uint8_t> pixels;
  std::array<ConsoleCell, kConsoleColumns * kConsoleRows> cells{};
  int column = 0;
  int row = 0;
  uint8_t cursorStart = 0;
  uint8_t cursorEnd = 0;
  bool blinkVisible = true;
};

bool SameAsShown(const ShownPicture& shown, const Platform& p, bool blinkVisible);
void RememberShown(ShownPicture& shown, const Platform& p, bool blinkVisible);

// The window shows a graphics picture of the framebuffer's size and colours, so
// that a change to it can be shown as a region.
bool ShowsGraphicsLike(const ShownPicture& shown, const Platform& p);
// The smallest rectangle of the framebuffer that differs from what is shown.
PictureRect ChangedGraphicsRegion(const ShownPicture& shown, const Platform& p);
// Takes the framebuffer's pixels inside region as shown.
void RememberShownRegion(ShownPicture& shown, const Platform& p, const PictureRect& region);

}  // namespace kv
