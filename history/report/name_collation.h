// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The order of names in a class list, as the platform's collator for German
// gives it: "Ärger" beside "Arger", "anna" before "Ben".

#include <string_view>

namespace kv {

class NameCollation {
 public:
  virtual ~NameCollation() = default;
  // Below zero when `a` comes first, zero when the two sort alike, above zero
  // otherwise; both UTF-8.
  virtual int Compare(std::string_view a, std::string_view b) const = 0;
};

}  // namespace kv
