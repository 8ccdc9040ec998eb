// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// A pupil's name is data: any UTF-8 text of 1 to 64 characters without control
// characters.

#include <string_view>

namespace kv {

inline constexpr std::size_t kMaxPupilNameCharacters = 64;

bool IsValidPupilName(std::string_view name);

}  // namespace kv
