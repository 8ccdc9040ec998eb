// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The browser's local storage of the page's origin as a key-value store. Where
// the browser has none or refuses it (switched off, full), reads find nothing,
// writes are refused and the store says it was refused; nothing throws.

#include "browser/key_value_store.h"

namespace kv {

class LocalStorage final : public KeyValueStore {
 public:
  [[nodiscard]] std::optional<std::string> Get(const std::string& key) const override;
  bool Set(const std::string& key, const std::string& value) override;
  bool Remove(const std::string& key) override;
  [[nodiscard]] std::vector<std::string> Keys(std::string_view prefix) const override;
  [[nodiscard]] bool Refused() const override { return refused_; }

 private:
  mutable bool refused_ = false;
};

}  // namespace kv
