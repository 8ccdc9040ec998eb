// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// A RandomSource that hands out a script of draws, each tagged as an integer
// draw below n or a real draw. A draw of the wrong kind, with the wrong n, or
// beyond the end of the script fails the test and aborts the generator with an
// exception; draws left unused fail the test when the source goes away.

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "exercise/random.h"

namespace kvtest {

struct ScriptedDraw {
  bool isReal = false;
  int n = 0;  // bound of an integer draw
  int value = 0;
  double real = 0.0;
};

inline ScriptedDraw Below(int n, int value) {
  return {false, n, value, 0.0};
}
inline ScriptedDraw Real(double r) {
  return {true, 0, 0, r};
}

using Script = std::vector<ScriptedDraw>;

// A script written as the draws are made, blank-separated: "v<n" an integer draw
// below n that gives v, a number with a decimal point a real draw. "0.5 3<9 12<23"
// is {Real(0.5), Below(9, 3), Below(23, 12)}. A word of neither form fails the test.
inline Script Draws(std::string_view text) {
  Script script;
  std::istringstream words{std::string(text)};
  for (std::string word; words >> word;) {
    const std::size_t below = word.find('<');
    if (below != std::string::npos) {
      script.push_back(Below(std::stoi(word.substr(below + 1)), std::stoi(word.substr(0, below))));
    } else if (word.find('.') != std::string::npos) {
      script.push_back(Real(std::stod(word)));
    } else {
      ADD_FAILURE() << "not a draw: " << word;
    }
  }
  return script;
}

inline Script Concat(std::initializer_list<Script> parts) {
  Script all;
  for (const Script& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline std::string Describe(const ScriptedDraw& d) {
  std::ostringstream s;
  if (d.isReal) {
    s << "DrawReal() -> " << d.real;
  } else {
    s << "DrawBelow(" << d.n << ") -> " << d.value;
  }
  return s.str();
}

struct ScriptViolation : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ScriptedRandom final : public kv::RandomSource {
 public:
  explicit ScriptedRandom(Script script) : script_(std::move(script)) {
    for (const ScriptedDraw& d : script_) {
      const bool valid =
          d.isReal ? (d.real >= 0.0 && d.real < 1.0) : (d.n >= 1 && d.value >= 0 && d.value < d.n);
      if (!valid) ADD_FAILURE() << "script holds an impossible draw: " << Describe(d);
    }
  }
  ScriptedRandom(const ScriptedRandom&) = delete;
  ScriptedRandom& operator=(const ScriptedRandom&) = delete;

  ~ScriptedRandom() override {
    if (!aborted_ && used_ != script_.size()) {
      ADD_FAILURE() << "only " << used_ << " of " << script_.size()
                    << " scripted draws were made; next unused: " << Describe(script_[used_]);
    }
  }

  int DrawBelow(int n) override {
    const ScriptedDraw& d = Next("DrawBelow(" + std::to_string(n) + ")");
    if (d.isReal || d.n != n) Violation("DrawBelow(" + std::to_string(n) + ")", d);
    return d.value;
  }

  double DrawReal() override {
    const ScriptedDraw& d = Next("DrawReal()");
    if (!d.isReal) Violation("DrawReal()", d);
    return d.real;
  }

  std::size_t Used() const { return used_; }

 private:
  const ScriptedDraw& Next(const std::string& call) {
    if (used_ >= script_.size()) {
      aborted_ = true;
      ADD_FAILURE() << "extra draw #" << used_ + 1 << ": " << call << " after the script ended";
      throw ScriptViolation("extra draw");
    }
    return script_[used_++];
  }

  [[noreturn]] void Violation(const std::string& call, const ScriptedDraw& d) {
    aborted_ = true;
    ADD_FAILURE() << "draw #" << used_ << ": the generator called " << call
                  << " where the script holds " << Describe(d);
    throw ScriptViolation("wrong draw");
  }

  Script script_;
  std::size_t used_ = 0;
  bool aborted_ = false;
};

}  // namespace kvtest
