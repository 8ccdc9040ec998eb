// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// An expander for the tests, written apart from the generators: it reads a task
// text, squares it by multiplying out, and compares the result with the
// summands of an expected text. Both texts are read strictly by the grammar of
// generated terms (no leading zeros, no coefficient 1 before letters, letters
// strictly increasing within a product, exponent codes 2 to 9 after letters only).

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "exercise/term_text.h"

namespace kvtest {

// A product with its signed coefficient and the exponent of every letter "a"
// to "z" (0 where the letter is absent).
struct Summand {
  long long coefficient = 1;
  std::array<int, 26> exponents{};

  friend bool operator==(const Summand&, const Summand&) = default;
  friend auto operator<=>(const Summand&, const Summand&) = default;

  int Exponent(char letter) const { return exponents[static_cast<std::size_t>(letter - 'a')]; }
  int& Exponent(char letter) { return exponents[static_cast<std::size_t>(letter - 'a')]; }
  int LetterCount() const {
    return static_cast<int>(
        std::count_if(exponents.begin(), exponents.end(), [](int e) { return e != 0; }));
  }
  char FirstLetter() const {
    for (char c = 'a'; c <= 'z'; ++c)
      if (Exponent(c) != 0) return c;
    return '\0';
  }
};

inline std::string Show(const Summand& s) {
  std::ostringstream out;
  out << s.coefficient;
  for (char c = 'a'; c <= 'z'; ++c)
    if (s.Exponent(c) != 0) out << c << '^' << s.Exponent(c);
  return out.str();
}

inline std::string Show(const std::vector<Summand>& summands) {
  std::string out = "[";
  for (std::size_t i = 0; i < summands.size(); ++i) out += (i ? " " : "") + Show(summands[i]);
  return out + "]";
}

class TermReader {
 public:
  explicit TermReader(const kv::TermText& text) : bytes_(text.chars) {}

  bool AtEnd() const { return pos_ >= bytes_.size(); }
  uint8_t Peek() const { return AtEnd() ? 0 : static_cast<uint8_t>(bytes_[pos_]); }
  bool Take(uint8_t c) {
    if (Peek() != c || AtEnd()) return false;
    ++pos_;
    return true;
  }
  const std::string& Error() const { return error_; }
  bool Fail(const std::string& why) {
    if (error_.empty()) error_ = why + " at byte " + std::to_string(pos_ + 1);
    return false;
  }

  // product := [digits] {letter [exponent]}, not empty.
  bool ReadProduct(Summand& out) {
    out = Summand{};
    std::string digits;
    while (Peek() >= '0' && Peek() <= '9' && !AtEnd()) digits += static_cast<char>(bytes_[pos_++]);
    if (digits.size() > 1 && digits[0] == '0') return Fail("leading zero");
    if (digits.size() > 6) return Fail("absurdly long number");
    if (!digits.empty()) out.coefficient = std::stoll(digits);
    char last = '\0';
    while (Peek() >= 'a' && Peek() <= 'z' && !AtEnd()) {
      const char letter = static_cast<char>(bytes_[pos_++]);
      if (letter <= last) return Fail("letters not strictly increasing");
      last = letter;
      int exponent = 1;
      if (Peek() >= 0xF0 && Peek() <= 0xF9) {
        exponent = Peek() - 0xF0;
        if (exponent < 2) return Fail("exponent code 0 or 1");
        ++pos_;
      }
      out.Exponent(letter) = exponent;
    }
    if (digits.empty() && last == '\0') return Fail("empty product");
    if (digits == "1" && last != '\0') return Fail("coefficient 1 before letters");
    return true;
  }

 private:
  const std::string& bytes_;
  std::size_t pos_ = 0;
  std::string error_;
};

inline Summand Multiply(const Summand& a, const Summand& b) {
  Summand p;
  p.coefficient = a.coefficient * b.coefficient;
  for (std::size_t i = 0; i < p.exponents.size(); ++i) {
    p.exponents[i] = a.exponents[i] + b.exponents[i];
  }
  return p;
}

// The signed terms of a task: "(" ["-"] product [sign product] ")" ², or a bare
// digit followed by ².
inline std::optional<std::vector<Summand>> ReadTask(const kv::TermText& task, std::string& error) {
  TermReader r(task);
  std::vector<Summand> terms;
  const uint8_t square = kv::ExponentCode(2);
  if (r.Peek() >= '0' && r.Peek() <= '9') {
    Summand number;
    if (!r.ReadProduct(number) || number.coefficient > 9 || number.LetterCount() != 0 ||
        !r.Take(square) || !r.AtEnd()) {
      error = "bad bare number task";
      return std::nullopt;
    }
    return std::vector<Summand>{number};
  }
  bool ok = r.Take('(');
  if (!ok) r.Fail("missing \"(\"");
  while (ok && r.Peek() != ')') {
    int sign = +1;
    if (r.Take('-')) {
      sign = -1;
    } else if (r.Take('+')) {
      if (terms.empty()) ok = r.Fail("first term with \"+\"");
    } else if (!terms.empty()) {
      ok = r.Fail("second term without sign");
    }
    Summand term;
    ok = ok && r.ReadProduct(term);
    term.coefficient *= sign;
    terms.push_back(term);
    if (terms.size() > 2) ok = r.Fail("more than two terms");
  }
  ok = ok && r.Take(')') && r.Take(square) && r.AtEnd();
  if (!ok || terms.empty()) {
    error = "bad task: " + (r.Error().empty() ? std::string("bad ending") : r.Error());
    return std::nullopt;
  }
  return terms;
}

// The summands of an expected text: an unsigned product, then signed products.
inline std::optional<std::vector<Summand>> ReadExpected(const kv::TermText& expected,
                                                        std::string& error) {
  TermReader r(expected);
  std::vector<Summand> summands;
  bool ok = true;
  while (ok && !r.AtEnd()) {
    int sign = +1;
    if (!summands.empty()) {
      if (r.Take('-')) {
        sign = -1;
      } else if (!r.Take('+')) {
        ok = r.Fail("missing sign between summands");
      }
    }
    Summand s;
    ok = ok && r.ReadProduct(s);
    s.coefficient *= sign;
    summands.push_back(s);
  }
  if (!ok || summands.empty()) {
    error = "bad expected result: " + (r.Error().empty() ? std::string("empty") : r.Error());
    return std::nullopt;
  }
  return summands;
}

// The square of the terms in the stored order: t1², then for a binomial 2·t1·t2
// and t2².
inline std::vector<Summand> SquareInOrder(const std::vector<Summand>& terms) {
  std::vector<Summand> out{Multiply(terms[0], terms[0])};
  if (terms.size() == 2) {
    Summand middle = Multiply(terms[0], terms[1]);
    middle.coefficient *= 2;
    out.push_back(middle);
    out.push_back(Multiply(terms[1], terms[1]));
  }
  return out;
}

// The square multiplied out in full, like terms combined, zero summands dropped.
inline std::vector<Summand> ExpandSquare(const std::vector<Summand>& terms) {
  std::vector<Summand> out;
  for (const Summand& a : terms)
    for (const Summand& b : terms) {
      const Summand p = Multiply(a, b);
      const auto like = std::find_if(out.begin(), out.end(),
                                     [&](const Summand& s) { return s.exponents == p.exponents; });
      if (like == out.end()) {
        out.push_back(p);
      } else {
        like->coefficient += p.coefficient;
      }
    }
  std::erase_if(out, [](const Summand& s) { return s.coefficient == 0; });
  std::sort(out.begin(), out.end());
  return out;
}

// Empty when the expected text is exactly the square of the task, summand by
// summand (as multisets) and in the stored order; else what is wrong.
inline std::string CheckSquare(const kv::TermText& task, const kv::TermText& expected) {
  std::string error;
  const auto terms = ReadTask(task, error);
  if (!terms) return error + " in " + kv::DebugText(task);
  const auto summands = ReadExpected(expected, error);
  if (!summands) return error + " in " + kv::DebugText(expected);
  std::vector<Summand> sorted = *summands;
  std::sort(sorted.begin(), sorted.end());
  const std::vector<Summand> expansion = ExpandSquare(*terms);
  const auto what = [&] { return kv::DebugText(task) + " = " + kv::DebugText(expected); };
  if (sorted != expansion) {
    return what() + ": summands " + Show(sorted) + ", expansion " + Show(expansion);
  }
  if (*summands != SquareInOrder(*terms)) return what() + ": summands not in the stored order";
  return "";
}

}  // namespace kvtest
