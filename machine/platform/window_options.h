#pragma once

namespace kv {

// How the window backend opens its window.
struct WindowOptions {
  bool fullscreen = false;
  int width = 0;  // 0: as large as fits the desktop
  int height = 0;
};

}  // namespace kv
