// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// A message in German and in English. The program's messages on a terminal, in
// a report and on the page show both, German first: "Schreibfehler / write error".

#include <ostream>
#include <string>

namespace kv {

struct Bilingual {
  std::string german;
  std::string english;
};

// The message as it is shown: the German, " / ", the English.
std::string Joined(const Bilingual& message);
std::ostream& operator<<(std::ostream& out, const Bilingual& message);

}  // namespace kv
