// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The kernel's damage rectangle and watched rectangle: random runs of every
// drawing operation, each checked against the pixels it really changed.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/machine/kernel_fixture.h"

namespace kv::test {
namespace {

// All four edges belong to the rectangle, so one with left equal to right is still a pixel wide,
// and one with right below left holds nothing.
bool Holds(const PixelRect& r, int x, int y) {
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// One random drawing operation with coordinates that reach well off the screen.
class RandomDrawing {
 public:
  // A fixed seed repeats the same run in the same build. Another compiler or library may draw a
  // different one, since the order in which arguments are evaluated and the distribution's method
  // are left open by C++.
  explicit RandomDrawing(uint32_t seed) : random_(seed) {}

  // What it did, for the failure message.
  std::string Draw(Platform& p) {
    // Both ends are included: 0 to 11 have a case of their own and 12 falls to the default.
    const int op = Pick(0, 12);
    const int x = Coordinate(p.graphics.width);
    const int y = Coordinate(p.graphics.height);
    const int x2 = Coordinate(p.graphics.width);
    const int y2 = Coordinate(p.graphics.height);
    SetColor(p, static_cast<uint8_t>(Pick(0, 15)));
    SetFillStyle(p, Pick(0, 1), static_cast<uint8_t>(Pick(0, 15)));
    switch (op) {
      case 0:
        PutPixel(p, x, y, static_cast<uint8_t>(Pick(0, 15)));
        return "pixel";
      case 1:
        Bar(p, x, y, x2, y2);
        return "bar";
      case 2:
        Line(p, x, y, x2, y2);
        return "line";
      case 3:
        Line(p, x, y, x2, y);
        return "horizontal line";
      case 4:
        Rectangle(p, x, y, x2, y2);
        return "rectangle";
      case 5:
        // Angles go past a full turn either way and the start may exceed the end, so the kernel
        // has to cope with both.
        Ellipse(p, x, y, Pick(-400, 400), Pick(-400, 400), Pick(0, 300), Pick(0, 300));
        return "arc";
      case 6:
        FillEllipse(p, x, y, Pick(0, 300), Pick(0, 300));
        return "filled ellipse";
      case 7:
      case 8:
        SetTextStyle(p, op == 7 ? kSmallFont : kDefaultFont, Pick(0, 1), Pick(1, 12));
        OutTextXY(p, x, y, Text());
        return "text";
      case 9:
        MoveTo(p, x, y);
        SetTextStyle(p, kSmallFont, 0, Pick(1, 8));
        OutText(p, Text());
        return "text at the current position";
      case 10:
        // The clip stays for later steps until operation 11 lifts it, so most drawing after this
        // is cut by a random rectangle, possibly one with its corners reversed.
        SetClipRect(p, {x, y, x2, y2});
        return "clip";
      case 11:
        ResetClipRect(p);
        return "clip reset";
      default:
        // One in 13 operations lands here and one in ten of those clears, so 600 steps see about
        // four or five clears.
        if (Pick(0, 9) == 0) {
          SetBkColor(p, static_cast<uint8_t>(Pick(0, 15)));
          ClearDevice(p);
          return "clear";
        }
        return "nothing";
    }
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // Half a screen beyond each side: a width of 640 gives -320 to 960.
  int Coordinate(int size) { return Pick(-size / 2, size + size / 2); }
  std::string Text() {
    std::string text;
    for (int n = Pick(1, 12); n > 0; --n) text.push_back(static_cast<char>(Pick(32, 126)));
    return text;
  }

  std::mt19937 random_;
};

// What one drawing operation changed, measured against its damage and a watched
// rectangle.
struct Changes {
  int outsideDamage = 0;
  bool inWatched = false;
};

// Compares the screen pixel by pixel, row by row, with a copy taken before the drawing; the copy
// must come from the same mode, as both are indexed by y * width + x. A pixel painted again in its
// old colour counts as unchanged.
Changes ChangesOf(const std::vector<uint8_t>& before, const GraphicsKernel& g,
                  const PixelRect& damage, const PixelRect& watched) {
  Changes changes;
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      const auto at = static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) +
                      static_cast<std::size_t>(x);
      if (before[at] == g.pixels[at]) continue;
      changes.outsideDamage += Holds(damage, x, y) ? 0 : 1;
      changes.inWatched = changes.inWatched || Holds(watched, x, y);
    }
  }
  return changes;
}

TEST(GraphicsDamage, HoldsEveryChangedPixelOfRandomDrawing) {
  for (const Adapter adapter : {Adapter::Vga, Adapter::Cga, Adapter::Herc, Adapter::Ibm8514}) {
    OpenKernel k(adapter);
    Platform& p = k.platform;
    const GraphicsKernel& g = p.graphics;
    const PixelRect screen{0, 0, g.width - 1, g.height - 1};
    // The opening damage must be taken before the loop, or it would cover the first step's drawing
    // whatever the kernel reported for it.
    EXPECT_EQ(TakeDamage(p), screen) << "opening damages the whole screen";
    EXPECT_TRUE(Empty(TakeDamage(p))) << "taking the damage empties it";

    RandomDrawing drawing(static_cast<uint32_t>(adapter) * 7919U + 1U);
    for (int step = 0; step < 600; ++step) {
      // 61 by 41 pixels, moved each step. It may hang over the edge: at step 17 on a 640 by 480
      // screen it runs from x 629 to 689.
      const PixelRect watched{(step * 37) % g.width, (step * 53) % g.height,
                              (step * 37) % g.width + 60, (step * 53) % g.height + 40};
      WatchRect(p, watched);
      const std::vector<uint8_t> before = g.pixels;
      const std::string what = drawing.Draw(p);
      // Taken after every operation, so the rectangle speaks for this one alone and earlier damage
      // can't hide a miss.
      const PixelRect damage = TakeDamage(p);
      const Changes changes = ChangesOf(before, g, damage, watched);
      ASSERT_EQ(changes.outsideDamage, 0)
          << what << " at step " << step << " changed pixels outside the damage";
      if (!Empty(damage)) {
        ASSERT_TRUE(Holds(screen, damage.left, damage.top) &&
                    Holds(screen, damage.right, damage.bottom))
            << what << ": damage beyond the screen";
      }
      // Checked one way only: the watch may also report drawing that left every pixel as it was,
      // which costs a needless redraw but loses nothing.
      if (changes.inWatched) {
        ASSERT_TRUE(WatchedDrawnOn(p)) << what << " at step " << step;
      }
    }
  }
}

TEST(GraphicsDamage, IsTheExtentOfWhatWasDrawnWithinTheClip) {
  OpenKernel k;
  Platform& p = k.platform;
  TakeDamage(p);
  SetFillStyle(p, kSolidFill, 4);
  Bar(p, 10, 20, 30, 25);
  Line(p, 100, 5, 90, 8);
  // The bar spans x 10 to 30 and y 20 to 25, the line x 90 to 100 and y 5 to 8; one rectangle has
  // to hold both, with the untouched space between them.
  EXPECT_EQ(TakeDamage(p), (PixelRect{10, 5, 100, 25})) << "the union of a bar and a line";

  SetClipRect(p, {0, 0, 49, 49});
  Bar(p, 40, 40, 200, 200);
  Line(p, 300, 300, 400, 310);  // wholly outside the clip
  EXPECT_EQ(TakeDamage(p), (PixelRect{40, 40, 49, 49}));
  ResetClipRect(p);

  PutPixel(p, -1, 3, 15);
  EXPECT_TRUE(Empty(TakeDamage(p))) << "a pixel off the screen damages nothing";
  ClearDevice(p);
  EXPECT_EQ(TakeDamage(p), (PixelRect{0, 0, 639, 479}));
}

TEST(GraphicsDamage, AWatchedRectangleSeesOnlyWhatReachesIt) {
  OpenKernel k;
  Platform& p = k.platform;
  EXPECT_TRUE(WatchedDrawnOn(p)) << "nothing is known to be unchanged before watching";
  WatchRect(p, {500, 0, 639, 400});
  // Saved before the fill, font and clip change, and put back at the end when graphics are already
  // closed: the state can be restored without an open screen.
  const DrawingState state = GetDrawingState(p);
  SetFillStyle(p, kSolidFill, 2);
  // Ends at x 499, one column short of the watched rectangle.
  Bar(p, 0, 0, 499, 479);
  SetTextStyle(p, kSmallFont, 0, 4);
  OutTextXY(p, 20, 20, "a+b");
  EXPECT_FALSE(WatchedDrawnOn(p));
  Line(p, 0, 0, 639, 0);
  EXPECT_TRUE(WatchedDrawnOn(p)) << "a line across it";

  // Watching again forgets the earlier hit; without this the next check would still see the first
  // line.
  WatchRect(p, {500, 0, 639, 400});
  SetClipRect(p, {0, 0, 499, 479});
  Line(p, 0, 0, 639, 0);
  EXPECT_FALSE(WatchedDrawnOn(p)) << "the clip keeps the line out";
  ResetClipRect(p);
  ClearDevice(p);
  EXPECT_TRUE(WatchedDrawnOn(p)) << "clearing the screen";

  WatchRect(p, {500, 0, 639, 400});
  CloseGraph(p);
  EXPECT_TRUE(WatchedDrawnOn(p)) << "closing graphics";

  SetDrawingState(p, state);
  EXPECT_EQ(GetDrawingState(p), state);
}

}  // namespace
}  // namespace kv::test
