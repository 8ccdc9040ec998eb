#pragma once
// A sentence for the page's screen-reader region (a verdict, the balance).

#include <string>

namespace kv {

void AnnounceOnPage(const std::string& text);

}  // namespace kv
