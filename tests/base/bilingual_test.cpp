// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "text/bilingual.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kv {
namespace {

TEST(Bilingual, JoinsGermanFirstWithASlash) {
  const Bilingual message{"Schreibfehler", "write error"};
  EXPECT_EQ(Joined(message), "Schreibfehler / write error");
  std::ostringstream out;
  out << "kvadrum2: " << message << '\n';
  EXPECT_EQ(out.str(), "kvadrum2: Schreibfehler / write error\n");
}

TEST(Bilingual, KeepsEachLanguageWhole) {
  // A slash inside either part is part of it, not a second message.
  const Bilingual message{"Ein-/Ausgabefehler", "input/output error"};
  EXPECT_EQ(Joined(message), "Ein-/Ausgabefehler / input/output error");
}

}  // namespace
}  // namespace kv
