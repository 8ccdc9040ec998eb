// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "page_announcement.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, kv_page_announce, (const char* text), {
  if (Module['onAnnouncement']) Module['onAnnouncement'](UTF8ToString(text));
});
// clang-format on

namespace kv {

void AnnounceOnPage(const std::string& text) {
  kv_page_announce(text.c_str());
}

}  // namespace kv
