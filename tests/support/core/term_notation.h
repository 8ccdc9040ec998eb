// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Terms in tests are written with "^n" or a superscript digit for the exponent
// code of n, so that "9a^2b^4" and "9a²b⁴" are both the text 9, a, 0xF2, b, 0xF4.
// The same term can be turned back into that notation, into the digits the trace
// shows for it, and into the key-script tokens that type it.

#include <string>
#include <string_view>

#include "exercise/term_text.h"

namespace kv::test {

TermText Term(std::string_view notation);
// The typed line as the editor leaves it: padded with blanks to 22 characters.
TermText TypedLine(std::string_view notation);
// The term in the "^n" notation.
std::string Notation(const TermText& term);
// The term as the trace shows its drawing: exponent codes as their plain digits.
std::string Shown(const TermText& term);
// Key-script tokens that type a term: characters in quotes, exponent codes as F2..F9.
std::string KeysFor(const TermText& term);

}  // namespace kv::test

// The judge's and the normaliser's tests name them from here.
namespace kv::testing {
using kv::test::Term;
using kv::test::TypedLine;
}  // namespace kv::testing
