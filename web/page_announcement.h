// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// A sentence for the page's screen-reader region (a verdict, the balance).

#include <string>

namespace kv {

void AnnounceOnPage(const std::string& text);

}  // namespace kv
