// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kv {
namespace {

// A row with length 0 is a refusal; its code is then only a filler that no test reads.
struct DecodeCase {
  std::string_view name;
  std::string_view bytes;
  char32_t code;       // what the first character decodes to (when length > 0)
  std::size_t length;  // 0: no well-formed character starts there
};

// The rows sit on both sides of each limit: the smallest and largest character of a length, then
// overlong forms, surrogates, values past U+10FFFF and cut sequences. The NUL row gives its length
// explicitly, because a string_view made from a plain literal would end at the NUL and be empty.
constexpr DecodeCase kDecodeCases[] = {
    {"ASCII", "a", U'a', 1},
    {"NUL", std::string_view("\0", 1), 0, 1},
    {"DEL, the last byte of one", "\x7F", 0x7F, 1},
    {"smallest of two bytes", "\xC2\x80", 0x80, 2},
    {"umlaut", "\xC3\xBC", U'\u00FC', 2},
    {"largest of two bytes", "\xDF\xBF", 0x7FF, 2},
    {"smallest of three bytes", "\xE0\xA0\x80", 0x800, 3},
    {"superscript four", "\xE2\x81\xB4", U'\u2074', 3},
    {"just below the surrogates", "\xED\x9F\xBF", 0xD7FF, 3},
    {"just above the surrogates", "\xEE\x80\x80", 0xE000, 3},
    {"largest of three bytes", "\xEF\xBF\xBF", 0xFFFF, 3},
    {"smallest of four bytes", "\xF0\x90\x80\x80", 0x10000, 4},
    {"largest code point", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
    {"only the first character", "\xC3\xA4x", U'\u00E4', 2},
    {"nothing", "", 0, 0},
    {"stray continuation byte", "\x80", 0, 0},
    {"last continuation byte", "\xBF", 0, 0},
    {"overlong NUL", "\xC0\x80", 0, 0},
    {"overlong slash", "\xC1\xAF", 0, 0},
    {"overlong in three bytes", "\xE0\x9F\xBF", 0, 0},
    {"overlong in four bytes", "\xF0\x8F\xBF\xBF", 0, 0},
    {"first surrogate", "\xED\xA0\x80", 0, 0},
    {"last surrogate", "\xED\xBF\xBF", 0, 0},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
    {"lead byte of five", "\xF8\x88\x80\x80\x80", 0, 0},
    {"FF", "\xFF", 0, 0},
    {"truncated two", "\xC3", 0, 0},
    {"truncated three", "\xE2\x81", 0, 0},
    {"truncated four", "\xF0\x90\x80", 0, 0},
    {"continuation missing", "\xC3x", 0, 0},
    {"continuation missing in four", "\xF0\x90x\x80", 0, 0},
};

TEST(Utf8, DecodesTheFirstCharacterOrRefusesIt) {
  for (const DecodeCase& c : kDecodeCases) {
    const Utf8Character character = DecodeUtf8(c.bytes);
    EXPECT_EQ(character.length, c.length) << c.name;
    // For a refused sequence only the length is checked, so the code returned with it is left
    // open.
    if (c.length > 0) {
      EXPECT_EQ(character.code, c.code) << c.name;
    }
  }
}

// Refused rows have no character to encode. The substr drops bytes after the first character:
// "\xC3\xA4x" is compared as its first two bytes.
TEST(Utf8, EncodesWhatItDecodes) {
  for (const DecodeCase& c : kDecodeCases) {
    if (c.length == 0) continue;
    EXPECT_EQ(EncodeUtf8(c.code), c.bytes.substr(0, c.length)) << c.name;
  }
}

// Surrogates and values above U+10FFFF have no UTF-8 form and come out as U+FFFD, the bytes EF BF
// BD.
TEST(Utf8, EncodesWhatUtf8CannotCarryAsTheReplacementCharacter) {
  for (const char32_t code :
       {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}}) {
    EXPECT_EQ(EncodeUtf8(code), "\xEF\xBF\xBD") << static_cast<unsigned>(code);
  }
  // Appending must keep what is already there: 1 byte, then 2 for U+00DF and 4 for U+1F600, 7 in
  // all.
  std::string out = "a";
  AppendUtf8(out, U'\u00DF');
  AppendUtf8(out, U'\U0001F600');
  EXPECT_EQ(out, "a\xC3\x9F\xF0\x9F\x98\x80");
}

TEST(Utf8, WellFormedTextHasNoMalformedByteAnywhere) {
  EXPECT_TRUE(IsWellFormedUtf8(""));
  // The literal is split before the "e" because a hex escape takes in all hex digits that follow;
  // unsplit, \x9Fe would be read as one escape.
  EXPECT_TRUE(
      IsWellFormedUtf8("(-3a\xC2\xB2+b)\xC2\xB2 Gr\xC3\xBC\xC3\x9F"
                       "e"));
  EXPECT_FALSE(IsWellFormedUtf8("Gr\xC3\xBC\xC3"));  // cut in the last character
  EXPECT_FALSE(IsWellFormedUtf8("a\xED\xA0\x80z"));  // a surrogate inside
}

TEST(Utf8, CountsAndCutsCharactersNotBytes) {
  EXPECT_EQ(Utf8CharacterCount(""), 0u);
  // Ten bytes, of lengths 2, 3, 1 and 4, count as four characters.
  EXPECT_EQ(Utf8CharacterCount("\xC3\xBC\xE2\x81\xB4x\xF0\x9F\x98\x80"), 4u);
  EXPECT_EQ(FirstUtf8Characters("\xC3\xBC\xE2\x81\xB4x", 2), "\xC3\xBC\xE2\x81\xB4");
  EXPECT_EQ(FirstUtf8Characters("\xC3\xBC", 0), "");
  // Asking for more characters than there are returns the whole text.
  EXPECT_EQ(FirstUtf8Characters("ab", 5), "ab");
}

TEST(Utf8, ControlCharactersAreC0C1AndDel) {
  for (const char32_t code : {char32_t{0}, char32_t{0x1B}, char32_t{0x1F}, char32_t{0x7F},
                              char32_t{0x80}, char32_t{0x9B}, char32_t{0x9F}}) {
    EXPECT_TRUE(IsControlCharacter(code)) << static_cast<unsigned>(code);
  }
  // The neighbours of the control ranges: space follows 0x1F, "~" precedes 0x7F and 0xA0 follows
  // 0x9F.
  for (const char32_t code : {char32_t{' '}, char32_t{'~'}, char32_t{0xA0}, U'\u00FC'}) {
    EXPECT_FALSE(IsControlCharacter(code)) << static_cast<unsigned>(code);
  }
}

}  // namespace
}  // namespace kv
