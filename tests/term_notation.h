#pragma once
// Terms in tests are written with "^n" for the exponent code of n, so that
// "9a^2b^4" is the text 9, a, 0xF2, b, 0xF4.

#include <string>
#include <string_view>

#include "exercise/term_text.h"

namespace kv::testing {

inline TermText Term(std::string_view notation) {
  std::string bytes;
  for (std::size_t i = 0; i < notation.size(); ++i) {
    if (notation[i] == '^' && i + 1 < notation.size()) {
      bytes += static_cast<char>(ExponentCode(notation[i + 1] - '0'));
      ++i;
    } else {
      bytes += notation[i];
    }
  }
  return MakeTermText(bytes);
}

// The typed line as the editor leaves it: padded with blanks to 22 characters.
inline TermText TypedLine(std::string_view notation) {
  TermText line = Term(notation);
  while (Length(line) < 22) Append(line, ' ');
  return line;
}

}  // namespace kv::testing
