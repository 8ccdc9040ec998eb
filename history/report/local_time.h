// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The local time as the history records it and as the report names it.

#include <ctime>
#include <string>

namespace kv {

// Local time, ISO 8601 with the offset: 2026-03-05T14:07:00+01:00.
std::string LocalIsoTime(std::time_t time);
// 23.12.2026, 20:01 Uhr
std::string GermanLocalTime(std::time_t time);

}  // namespace kv
