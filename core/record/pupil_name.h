#pragma once
// A pupil's name is data: any UTF-8 text of 1 to 64 characters without control
// characters.

#include <string_view>

namespace kv {

inline constexpr std::size_t kMaxPupilNameCharacters = 64;

bool IsValidPupilName(std::string_view name);

}  // namespace kv
