// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The German order of names from the browser's own collator (Intl.Collator),
// as ICU's gives it on the desktop.

#include "report/name_collation.h"

namespace kv {

class BrowserCollation final : public NameCollation {
 public:
  int Compare(std::string_view a, std::string_view b) const override;
};

}  // namespace kv
