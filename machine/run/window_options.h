// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once

namespace kv {

// How the window backend opens its window.
struct WindowOptions {
  bool fullscreen = false;
  int width = 0;  // 0: as large as fits the desktop
  int height = 0;
};

}  // namespace kv
