// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// What the key-value store holds of the history, read back: for the report that
// the browser page offers as a download, and for clearing it.

#include <ctime>
#include <string>
#include <vector>

#include "browser/key_value_store.h"
#include "report/name_collation.h"
#include "report/stored_records.h"

namespace kv {

struct StoredHistory {
  std::vector<StoredExercise> exercises;  // by start
  int unreadable = 0;                     // entries that are no exercise of this format
  bool refused = false;                   // the store refused to be read: it may hold more
};

StoredHistory ReadStoredHistory(const KeyValueStore& store);
// The same HTML report as kvadrum2 --report, of every pupil in the store.
std::string StoredHistoryReport(const KeyValueStore& store, std::time_t now,
                                const NameCollation& collation);
// Removes the history's entries and nothing else of the store; false when the
// store refused (to list them or to remove one).
bool ClearStoredHistory(KeyValueStore& store);

}  // namespace kv
