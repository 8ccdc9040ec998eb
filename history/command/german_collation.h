// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The German order of names from ICU's collator.

#include <memory>

#include "report/name_collation.h"

namespace kv {

// ICU's collator for German; when ICU has no data for it, its root order, which
// sorts German names alike.
std::unique_ptr<NameCollation> MakeGermanCollation();

}  // namespace kv
