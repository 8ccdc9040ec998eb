// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "answer/normalise.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "answer/term_chars.h"

namespace kv {
namespace {

// One character of the working text of a summand. The mark for an unwritten
// exponent 1 is kept apart from real characters, so a summand that happens to
// contain the byte 0xEF keeps it; in the pair sort the mark compares as 0xEF.
struct WorkChar {
  uint8_t code = 0;
  bool implicitExponent = false;
};

uint8_t At(const std::string& s, std::size_t index) {
  return static_cast<uint8_t>(s[index]);
}

// Every letter is followed by exactly one non-letter: a mark is put behind a
// letter that is followed by another letter or that ends the summand.
std::vector<WorkChar> WithImplicitExponents(const std::string& s) {
  std::vector<WorkChar> w;
  w.reserve(2 * s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const uint8_t c = At(s, i);
    w.push_back({c, false});
    if (!IsLetterChar(c)) continue;
    const bool last = i + 1 == s.size();
    if (last || IsLetterChar(At(s, i + 1))) w.push_back({kImplicitExponentMark, true});
  }
  return w;
}

// Sorts the letter part as a sequence of two-character pairs by the first
// character of each pair. A last odd character takes part in no comparison.
void SortLetterPairs(std::span<WorkChar> part) {
  if (part.size() <= 1) return;
  const std::size_t comparisons = part.size() / 2 - 1;
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (std::size_t i = 0; i < comparisons; ++i) {
      WorkChar* pair = &part[2 * i];
      WorkChar* next = &part[2 * i + 2];
      if (pair[0].code > next[0].code) {
        std::swap(pair[0], next[0]);
        std::swap(pair[1], next[1]);
        swapped = true;
      }
    }
  }
}

// Appends line[from, to) to piece.
void AppendRange(TermText& piece, const std::string& line, std::size_t from, std::size_t to) {
  Append(piece, std::string_view(line).substr(from, to - from));
}

// The index of the first sign at or after from, or the end of the line.
std::size_t NextSign(const std::string& line, std::size_t from) {
  while (from < line.size() && !IsSignChar(At(line, from))) ++from;
  return from;
}

}  // namespace

void RemoveBlanks(TermText& text) {
  std::erase(text.chars, ' ');
}

void NormaliseSummand(TermText& summand, bool sortLetters) {
  if (summand.chars.empty()) return;
  std::vector<WorkChar> w = WithImplicitExponents(summand.chars);

  std::size_t numberLength = 0;
  while (numberLength < w.size() && IsNumberChar(w[numberLength].code)) ++numberLength;
  if (sortLetters) SortLetterPairs(std::span<WorkChar>(w).subspan(numberLength));

  TermText result;
  for (const WorkChar& c : w) {
    if (!c.implicitExponent) Append(result, static_cast<char>(c.code));
  }
  summand = std::move(result);
}

SummandSplit SplitSummands(const TermText& line, char level, bool sortLetters) {
  SummandSplit split;
  auto& [first, second, third] = split.summands;
  const std::string& text = line.chars;

  if (IsMonomialArea(level)) {
    first = line;
    NormaliseSummand(first, sortLetters);
    return split;
  }

  const auto signs = std::count_if(text.begin(), text.end(),
                                   [](char c) { return IsSignChar(static_cast<uint8_t>(c)); });
  if (signs == 1 || signs > 3) {
    split.failed = true;
    return split;
  }

  std::size_t pos = 0;
  if (!text.empty() && IsSignChar(At(text, 0))) {
    Append(first, text[0]);
    pos = 1;
  } else {
    Append(first, '+');
  }
  std::size_t end = NextSign(text, pos);
  AppendRange(first, text, pos, end);

  if (end < text.size()) {
    pos = end;
    end = NextSign(text, pos + 1);
    AppendRange(second, text, pos, end);
    // Whatever follows, further signs included, is the third summand.
    AppendRange(third, text, end, text.size());
  }

  NormaliseSummand(first, sortLetters);
  NormaliseSummand(second, sortLetters);
  NormaliseSummand(third, sortLetters);
  return split;
}

TermText MatchedPrefix(const TermText& typedLine, std::span<const TermText> candidates) {
  const std::string& typed = typedLine.chars;
  const bool typedSigned = !typed.empty() && IsSignChar(At(typed, 0));
  const std::string t = typedSigned ? typed : "+" + typed;

  std::size_t longest = 0;
  for (const TermText& candidate : candidates) {
    const std::string& c = candidate.chars;
    const std::size_t limit = std::min(t.size(), c.size());
    std::size_t common = 0;
    while (common < limit && t[common] == c[common]) ++common;
    longest = std::max(longest, common);
  }

  if (longest > 0 && !typedSigned) return MakeTermText(std::string_view(t).substr(1, longest - 1));
  return MakeTermText(std::string_view(t).substr(0, longest));
}

}  // namespace kv
