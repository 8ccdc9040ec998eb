// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "command/german_collation.h"

#include <unicode/ucol.h>

#include <limits>

namespace kv {
namespace {

// Compares names through an ICU collator opened once and held for the object's life, which is why
// copying is deleted: two owners would close it twice. Without a collator, or when a single
// comparison fails, Compare falls back to byte order, so callers get an order in either case.
class IcuCollation final : public NameCollation {
 public:
  IcuCollation() {
    UErrorCode status = U_ZERO_ERROR;
    collator_ = ucol_open("de", &status);
    if (U_FAILURE(status)) collator_ = nullptr;
  }
  IcuCollation(const IcuCollation&) = delete;
  IcuCollation& operator=(const IcuCollation&) = delete;
  ~IcuCollation() override {
    if (collator_ != nullptr) ucol_close(collator_);
  }

  int Compare(std::string_view a, std::string_view b) const override {
    if (collator_ == nullptr) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        ucol_strcollUTF8(collator_, a.data(), Length(a), b.data(), Length(b), &status);
    if (U_FAILURE(status)) return a.compare(b);
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
  }

 private:
  // ICU takes lengths as int32_t and reads a negative one as "up to the NUL", which a string_view
  // need not have; clamping keeps a huge size from turning negative.
  static int32_t Length(std::string_view text) {
    return static_cast<int32_t>(
        std::min<std::size_t>(text.size(), std::numeric_limits<int32_t>::max()));
  }
  UCollator* collator_ = nullptr;
};

}  // namespace

std::unique_ptr<NameCollation> MakeGermanCollation() {
  return std::make_unique<IcuCollation>();
}

}  // namespace kv
