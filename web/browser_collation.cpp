// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "browser_collation.h"

#include <emscripten.h>

#include <string>

// clang-format off
EM_JS(int, kv_page_collate, (const char* a, const char* b), {
  if (!Module.kvGermanCollator) Module.kvGermanCollator = new Intl.Collator("de");
  return Module.kvGermanCollator.compare(UTF8ToString(a), UTF8ToString(b));
});
// clang-format on

namespace kv {

int BrowserCollation::Compare(std::string_view a, std::string_view b) const {
  const std::string first(a);
  const std::string second(b);
  return kv_page_collate(first.c_str(), second.c_str());
}

}  // namespace kv
