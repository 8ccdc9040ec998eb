// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "local_storage.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(char*, kv_storage_get, (const char* key, int* refused), {
  let value = null;
  try {
    value = window.localStorage.getItem(UTF8ToString(key));
  } catch (error) {
    // The pointer is a byte address and HEAP32 is indexed in 4-byte ints, hence the shift by 2.
    // The flag is what tells a thrown error from a missing key, since both return 0.
    HEAP32[refused >> 2] = 1;
    return 0;
  }
  if (value === null) return 0;
  const length = lengthBytesUTF8(value) + 1;
  const text = _malloc(length);
  stringToUTF8(value, text, length);
  return text;
});

EM_JS(int, kv_storage_set, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (error) {
    return 0;
  }
});

EM_JS(int, kv_storage_remove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
    return 1;
  } catch (error) {
    return 0;
  }
});

// The keys with the prefix, each followed by a line end; none when refused.
EM_JS(char*, kv_storage_keys, (const char* prefix), {
  const start = UTF8ToString(prefix);
  let keys = "";
  try {
    const storage = window.localStorage;
    for (let i = 0; i < storage.length; ++i) {
      const key = storage.key(i);
      // A key that itself holds a line end is skipped, as the list could not be split back into
      // the right names.
      if (key !== null && key.startsWith(start) && key.indexOf("\n") < 0) keys += key + "\n";
    }
  } catch (error) {
    // A null result means refusal; a store with no matching key gives an empty text instead.
    return 0;
  }
  const length = lengthBytesUTF8(keys) + 1;
  const text = _malloc(length);
  stringToUTF8(keys, text, length);
  return text;
});
// clang-format on

namespace kv {
namespace {

// Takes a text the JavaScript side made with _malloc.
std::optional<std::string> Taken(char* text) {
  if (text == nullptr) return std::nullopt;
  // The copy must come before the free, since the buffer belongs to this function from here on.
  std::string value(text);
  std::free(text);
  return value;
}

}  // namespace

std::optional<std::string> LocalStorage::Get(const std::string& key) const {
  int refused = 0;
  std::optional<std::string> value = Taken(kv_storage_get(key.c_str(), &refused));
  // Only ever raised here, so a later successful read does not hide an earlier refusal.
  if (refused != 0) refused_ = true;
  return value;
}

// A failed write shows in the result alone; refused_ stays as it was, unlike in Remove.
bool LocalStorage::Set(const std::string& key, const std::string& value) {
  return kv_storage_set(key.c_str(), value.c_str()) != 0;
}

bool LocalStorage::Remove(const std::string& key) {
  if (kv_storage_remove(key.c_str()) != 0) return true;
  refused_ = true;
  return false;
}

std::vector<std::string> LocalStorage::Keys(std::string_view prefix) const {
  const std::optional<std::string> listed = Taken(kv_storage_keys(std::string(prefix).c_str()));
  if (!listed) refused_ = true;
  const std::string all = listed.value_or("");
  std::vector<std::string> keys;
  // Each key ends with a line end, so find always succeeds. For "a\nbc\n" the ends are 1 and 4,
  // giving "a" and "bc", and begin stops at 5, the size.
  for (std::size_t begin = 0; begin < all.size();) {
    const std::size_t end = all.find('\n', begin);
    keys.push_back(all.substr(begin, end - begin));
    begin = end + 1;
  }
  return keys;
}

}  // namespace kv
