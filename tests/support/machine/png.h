// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Reading the PNG pictures that `shot` and `snap` write, and what a person sees
// in them: the palette colours in a cell of a text screen or in a rectangle.

#include <set>
#include <string>

#include "picture/picture.h"

namespace kv::test {

bool ReadPng(const std::string& path, RgbImage& image);
// The picture a run's `shot NAME` wrote (empty when there is none).
RgbImage ReadShot(const std::string& shotsDir, const std::string& name);
// The palette colours (0 to 15) of the pixels inside the rectangle; -1 for a
// pixel of no palette colour.
std::set<int> ColoursIn(const RgbImage& image, int x1, int y1, int x2, int y2);
// The palette colours of text cells column..column+count-1 of one row (both from 1,
// as the console counts them) on a picture of the 80 x 25 text screen.
std::set<int> CellColours(const RgbImage& image, int column, int row, int count = 1);

}  // namespace kv::test
