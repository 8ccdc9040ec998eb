// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// A store of texts under names, as the browser's local storage is: each Set is
// kept at once and whole, or refused (the store full or switched off).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "object/interface.h"

namespace kv {

class KeyValueStore : public Interface {
 public:
  [[nodiscard]] virtual std::optional<std::string> Get(const std::string& key) const = 0;
  // False when the store refused the text; the key then keeps what it had.
  virtual bool Set(const std::string& key, const std::string& value) = 0;
  // False when the store refused to remove it.
  virtual bool Remove(const std::string& key) = 0;
  // The keys that begin with prefix, in no particular order.
  [[nodiscard]] virtual std::vector<std::string> Keys(std::string_view prefix) const = 0;
  // Whether the store refused a read or a removal since it was made: what Get
  // and Keys gave then is not what it holds.
  [[nodiscard]] virtual bool Refused() const = 0;
};

}  // namespace kv
