// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The texts of every kind of mistake: its code in the history, its German name
// and explanation for the report, and the head of its explanation of one line.

#include <string_view>

#include "answer/diagnosis.h"

namespace kv {

struct MistakeText {
  Mistake mistake;
  std::string_view code;
  std::string_view name;
  std::string_view explanation;
  std::string_view head;  // "Faktor 2 fehlt", before the line's own numbers
};

const MistakeText& TextOf(Mistake mistake);
// The kind of a code, none for an unknown one.
const MistakeText* TextOfCode(std::string_view code);

}  // namespace kv
