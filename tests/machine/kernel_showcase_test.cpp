// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Draws every primitive and every text size onto one screen and keeps it as
// kernel_showcase.png in the test's working folder, to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include "picture/picture.h"
#include "support/machine/kernel_fixture.h"

namespace kv::test {
namespace {

void DrawShowcase(Platform& p) {
  SetColor(p, 15);
  Rectangle(p, 0, 0, GetMaxX(p), GetMaxY(p));
  SetFillStyle(p, kSolidFill, 2);
  Bar(p, 10, 10, 60, 40);
  SetColor(p, 14);
  Line(p, 70, 10, 130, 40);
  Line(p, 70, 40, 130, 10);
  SetColor(p, 15);
  SetFillStyle(p, kSolidFill, 9);
  FillEllipse(p, 170, 25, 28, 15);
  SetColor(p, 12);
  Ellipse(p, 240, 25, 0, 180, 25, 12);
  Ellipse(p, 240, 28, 190, 350, 22, 10);
  SetColor(p, 3);
  Ellipse(p, 300, 25, 0, 360, 20, 14);
  int y = 50;
  for (int size = 1; size <= 21; ++size) {
    SetColor(p, static_cast<uint8_t>(size % 2 ? 15 : 11));
    SetTextStyle(p, kSmallFont, 0, size);
    const std::string text =
        std::to_string(size) + " Quadrieren (x-5)=x-10x+25 \x84\x94\x81\x8E\x99\x9A";
    if (y + TextHeight(p, text) > GetMaxY(p)) break;
    OutTextXY(p, 10, y, text);
    y += TextHeight(p, text) + 1;
  }
}

TEST(KernelShowcase, EveryPrimitiveAndTextSize) {
  for (Adapter adapter : {Adapter::Vga, Adapter::Cga}) {
    OpenKernel k(adapter);
    DrawShowcase(k.platform);
    const std::string name =
        adapter == Adapter::Vga ? "kernel_showcase.png" : "kernel_showcase_cga.png";
    ASSERT_TRUE(WritePng(name, RenderPicture(k.platform, true)));
    EXPECT_GT(std::filesystem::file_size(name), 1000u);
    EXPECT_GT(k.Count(15), 1000);
  }
}

}  // namespace
}  // namespace kv::test
