// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "text/bilingual.h"

namespace kv {

std::string Joined(const Bilingual& message) {
  return message.german + " / " + message.english;
}

std::ostream& operator<<(std::ostream& out, const Bilingual& message) {
  return out << Joined(message);
}

}  // namespace kv
