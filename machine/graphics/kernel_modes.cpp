// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The kernel's registration of the built-in driver and font images, opening and
// closing graphics, and its result codes with their messages.
#include <cstddef>
#include <string>
#include <vector>

#include "graphics/graphics_kernel.h"
#include "graphics/kernel_damage.h"
#include "run/platform.h"

namespace kv {
namespace {

// The image as registration reads it: a copy, corrupted first when a test asked
// for that (corrupt is reset).
std::vector<uint8_t> ImageToRegister(std::span<const uint8_t> image, bool& corrupt) {
  std::vector<uint8_t> copy(image.begin(), image.end());
  if (corrupt && !copy.empty()) {
    corrupt = false;
    copy[copy.size() / 2] ^= 0x5A;
  }
  return copy;
}

// What opening graphics leaves: the adapter's mode, a black screen, the default
// drawing state in the brightest colour, no clip.
void OpenMode(GraphicsKernel& g, const AdapterMode& mode) {
  g.open = true;
  g.width = mode.width;
  g.height = mode.height;
  g.colours = mode.colours;
  g.pixels.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height), 0);
  g.colour = static_cast<uint8_t>(g.colours - 1);
  g.backgroundColour = 0;
  g.fillPattern = kSolidFill;
  g.fillColour = g.colour;
  g.font = kDefaultFont;
  g.direction = 0;
  g.charSize = 1;
  g.currentX = 0;
  g.currentY = 0;
  g.clip = kernel::WholeScreen(g);
  g.result = grOk;
  kernel::TouchWholeScreen(g);
}

}  // namespace

int RegisterDriverImage(Platform& p, std::span<const uint8_t> image) {
  auto& g = p.graphics;
  const auto id = ParseDriverImage(ImageToRegister(image, g.corruptNextDriverImage));
  if (!id) {
    g.result = grInvalidDriver;
    return grInvalidDriver;
  }
  g.driverRegistered[static_cast<std::size_t>(*id)] = true;
  return DriverNumber(*id);
}

int RegisterFontImage(Platform& p, std::span<const uint8_t> image) {
  auto& g = p.graphics;
  if (!ParseStrokeFontImage(ImageToRegister(image, g.corruptNextFontImage), g.smallFont)) {
    g.result = grInvalidFont;
    return grInvalidFont;
  }
  g.smallFontRegistered = true;
  g.glyphPixels.Clear();
  return kSmallFont;
}

void InitGraph(Platform& p, int& driver, int& mode, std::string_view path) {
  (void)path;  // drivers are built in; no file is ever read
  auto& g = p.graphics;
  const auto adapterMode = ModeOf(g.adapter);
  if (!adapterMode || (driver != 0 && driver != adapterMode->driverNumber)) {
    g.result = grNotDetected;
    driver = grNotDetected;
    return;
  }
  if (!g.driverRegistered[static_cast<std::size_t>(adapterMode->driver)]) {
    g.lastDriverFile = std::string(DriverFileName(adapterMode->driver));
    g.result = grFileNotFound;
    driver = grFileNotFound;
    return;
  }
  driver = adapterMode->driverNumber;
  mode = adapterMode->modeNumber;
  OpenMode(g, *adapterMode);
  ForgetDrawnTexts(p);
  ++g.generation;
  TraceEvent(p, "graphics", std::to_string(g.width) + "x" + std::to_string(g.height));
}

void CloseGraph(Platform& p) {
  auto& g = p.graphics;
  if (!g.open) return;
  g.open = false;
  g.pixels.clear();
  g.width = 0;
  g.height = 0;
  g.clip = PixelRect{};
  kernel::TouchWholeScreen(g);
  ForgetDrawnTexts(p);
  ++g.generation;
  TraceEvent(p, "graphics", "text");
  // Setting the text mode again clears the screen, homes the cursor and gives it
  // the mode's own shape.
  for (auto& cell : p.console.cells) cell = ConsoleCell{' ', 0x07};
  p.console.column = 1;
  p.console.row = 1;
  p.machine.cursorStart = 6;
  p.machine.cursorEnd = 7;
  ++p.console.generation;
  TraceEvent(p, "clear");
}

int GraphResult(Platform& p) {
  const int code = p.graphics.result;
  p.graphics.result = grOk;
  return code;
}

std::string GraphErrorMsg(int code) {
  switch (code) {
    case grOk:
      return "No error";
    case grNoInitGraph:
      return "(BGI) graphics not installed";
    case grNotDetected:
      return "Graphics hardware not detected";
    case grNoLoadMem:
      return "Not enough memory to load driver";
    case grNoScanMem:
      return "Out of memory in scan fill";
    case grNoFloodMem:
      return "Out of memory in flood fill";
    case grNoFontMem:
      return "Not enough memory to load font";
    case grInvalidMode:
      return "Invalid graphics mode for selected driver";
    case grError:
      return "Graphics error";
    case grIOerror:
      return "Graphics I/O error";
    case grInvalidFontNum:
      return "Invalid font number";
    case grInvalidVersion:
      return "Invalid version";
    default:
      return "Graphics error (" + std::to_string(code) + ")";
  }
}

std::string GraphErrorMsg(const Platform& p, int code) {
  switch (code) {
    case grFileNotFound:
      return "Device driver file not found (" + p.graphics.lastDriverFile + ")";
    case grInvalidDriver:
      return "Invalid device driver file (" + p.graphics.lastDriverFile + ")";
    case grFontNotFound:
      return "Font file not found (" + p.graphics.lastFontFile + ")";
    case grInvalidFont:
      return "Invalid font file (" + p.graphics.lastFontFile + ")";
    default:
      return GraphErrorMsg(code);
  }
}

}  // namespace kv
