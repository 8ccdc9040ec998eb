// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "page_input.h"

#include <emscripten.h>

#include <cstdlib>
#include <string_view>

// clang-format off
// The next input the page queued ("key NAME" or "text TEXT"), or null; the
// caller frees it.
EM_JS(char*, kv_take_page_input, (), {
  const queue = Module['kvPageInput'];
  if (!queue || queue.length === 0) return 0;
  const item = queue.shift();
  const length = lengthBytesUTF8(item) + 1;
  const text = _malloc(length);
  stringToUTF8(item, text, length);
  return text;
});
// clang-format on

namespace kv {

void TakePageInput(Platform& p, DomKeysHeld& held) {
  constexpr std::string_view kKey = "key ";
  constexpr std::string_view kText = "text ";
  while (char* item = kv_take_page_input()) {
    const std::string_view input(item);
    if (input.starts_with(kKey)) {
      PressNamedKey(p, held, input.substr(kKey.size()));
    } else if (input.starts_with(kText)) {
      TypeDomText(p, held, input.substr(kText.size()));
    }
    std::free(item);
  }
}

}  // namespace kv
