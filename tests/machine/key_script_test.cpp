// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "key_script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "keys/typed_keys.h"

namespace kv {
namespace {

// For scripts that must be valid: a refusal is recorded as a failure with its line and message,
// but the test goes on with whatever the vector holds. A caller that indexes the result should
// therefore check its size first.
std::vector<ScriptToken> Parse(const std::string& text) {
  std::vector<ScriptToken> tokens;
  KeyScriptError error;
  EXPECT_TRUE(ParseKeyScript(text, tokens, error)) << error.line << ": " << error.message;
  return tokens;
}

// A token as one line of text: its script line, the wait before it, "ahead", then
// what it is (a key by its character, or by its scan code when it has none).
std::string Described(const ScriptToken& t) {
  std::string text = "line " + std::to_string(t.line);
  // A zero wait leaves no trace in the text, so an expected line without "wait" also asserts that
  // the token has none.
  if (t.waitBefore != 0) text += " wait " + std::to_string(t.waitBefore);
  if (t.ahead) text += " ahead";
  switch (t.kind) {
    case ScriptToken::Kind::Key: {
      // The character wins over the scan code: Enter, 13 with scan code 0x1C, reads "key 13". A
      // wrong scan code on such a key goes unnoticed here, which is why the named keys have a test
      // of their own that compares both.
      if (t.character != 0) return text + " key " + std::to_string(t.character);
      char scan[8];
      std::snprintf(scan, sizeof scan, "%02X", t.scanCode);
      return text + " scan 0x" + scan;
    }
    case ScriptToken::Kind::Shift:
      return text + " Shift";
    case ScriptToken::Kind::CapsLock:
      return text + " CapsLock";
    case ScriptToken::Kind::PrintScreen:
      return text + " PrintScreen";
    case ScriptToken::Kind::Shot:
      return text + " shot " + t.name;
    case ScriptToken::Kind::Close:
      return text + " close";
    case ScriptToken::Kind::Snap:
      return text + " snap " + std::to_string(t.atMs) + " " + t.name;
  }
  // The switch has no default, so a compiler that checks enum switches can point out a kind added
  // later; one that slips through shows as "?" in the comparison.
  return text + " ?";
}

// Comparing whole lists of lines checks number and order of the tokens too, and a mismatch prints
// in readable form.
std::vector<std::string> ParsedAsText(const std::string& script) {
  std::vector<std::string> described;
  for (const ScriptToken& t : Parse(script)) described.push_back(Described(t));
  return described;
}

TEST(KeyScript, TokensWaitsAndComments) {
  const std::vector<std::string> expected = {
      "line 1 key 13",      "line 1 key 27",        "line 2 wait 250 key 97", "line 2 key 34",
      "line 2 key 92",
      "line 2 key 132",  // ä as its code page 437 byte
      "line 2 scan 0x3B",   "line 2 scan 0x44",     "line 2 scan 0x6A",       "line 2 scan 0x4B",
      "line 2 scan 0x53",   "line 3 wait 12 Shift", "line 3 CapsLock",        "line 3 PrintScreen",
      "line 3 ahead key 8", "line 3 shot menu-1",   "line 3 close",           "line 3 key 9",
      "line 3 key 32",
  };
  // Waits in a row add up: 5 and 7 give Shift its 12. The wait before a text goes to its first
  // character alone, so 97 carries the 250 and the quote after it, 34, carries none. Within a text
  // a backslash escapes a quote or another backslash, and a quote inside a comment opens nothing.
  EXPECT_EQ(ParsedAsText(
                "Enter Esc # comment \"ignored\"\n"
                "wait 250 \"a\\\"\\\\ä\" F1 F10 Alt+F3 Left Del\n"
                "  wait 5 wait 7 Shift CapsLock PrintScreen ahead Backspace shot menu-1 close Tab "
                "Space\n"),
            expected);
}

TEST(KeyScript, MalformedScriptsNameTheirLine) {
  struct Case {
    std::string script;
    int line;
  };
  const std::vector<Case> cases = {
      {"Enter\nFoo", 2},
      {"\"open", 1},
      {"Enter\n\nwait", 3},
      {"wait -5", 1},
      {"wait 12x", 1},
      {"F11", 1},
      {"F0", 1},
      {"Alt+F", 1},
      {"ahead", 1},
      {"ahead wait 5 Esc", 1},
      {"ahead ahead Esc", 1},
      {"Esc\nEnter ahead # a key must follow on its line\nEsc", 2},
      {"shot", 1},
      {"shot ../../etc/x", 1},
      {"shot a/b", 1},
      {"\"\\n\"", 1},
      {"\"€\"", 1},
      {"enter", 1},
      {"snap", 1},
      {"snap verdict", 1},
      {"Enter\nsnap 500", 2},
      {"snap 500 # the name is a comment", 1},
      {"snap -1 x", 1},
      {"snap 1.5 x", 1},
      {"snap 500ms x", 1},
      {"snap 99999999999999999999 x", 1},
      {"snap 31536000001 x", 1},  // more than a year
      {"snap 500 ../x", 1},
      {"snap 500 .hidden", 1},
      {"ahead snap 500 x Esc", 1},
      // Only well-formed UTF-8, in texts, words and comments alike.
      {"Esc\n\"\xC0\xAF\"", 2},     // an overlong '/'
      {"\"\xED\xA0\x80\"", 1},      // a surrogate
      {"\"\xF4\x90\x80\x80\"", 1},  // past U+10FFFF
      {"Esc # \xFF", 1},
      {"Esc\n\xEF\xBB\xBF Esc", 2},  // a byte-order mark only at the very start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Both are made anew for each case, so a line or message left by the case before cannot
    // satisfy the checks. What the token list holds after a refusal is not checked.
    std::vector<ScriptToken> tokens;
    KeyScriptError error;
    EXPECT_FALSE(ParseKeyScript(c.script, tokens, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_FALSE(error.message.empty());
  }
}

TEST(KeyScript, NamedKeysGiveTheirCharacterAndScanCode) {
  struct Case {
    const char* name;
    uint8_t character;
    uint8_t scanCode;
  };
  // Function keys count up from their first: Alt+F1 is 0x68, so Alt+F10 is 0x68 + 9 = 0x71. Keys
  // without a character have 0 there, and the scan code alone tells them apart.
  const Case cases[] = {
      {"Enter", 13, 0x1C}, {"Esc", 27, 0x01}, {"Backspace", 8, 0x0E}, {"Tab", 9, 0x0F},
      {"Space", 32, 0x39}, {"Home", 0, 0x47}, {"Up", 0, 0x48},        {"Left", 0, 0x4B},
      {"Right", 0, 0x4D},  {"End", 0, 0x4F},  {"Down", 0, 0x50},      {"Ins", 0, 0x52},
      {"Del", 0, 0x53},    {"F2", 0, 0x3C},   {"Alt+F1", 0, 0x68},    {"Alt+F10", 0, 0x71},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto tokens = Parse(c.name);
    // Must be an ASSERT: it leaves the test before tokens[0] is read from an empty list.
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].kind, ScriptToken::Kind::Key);
    EXPECT_EQ(tokens[0].character, c.character);
    EXPECT_EQ(tokens[0].scanCode, c.scanCode);
  }
}

TEST(KeyScript, TextTypesTheCaretAsItselfAndSuperscriptDigitsAsTheirOwnCodes) {
  const auto tokens = Parse("\"a\u00b2^2\u00b3\u2074\u2079\"");
  // Seven characters give seven keys: "^2" stays two keys and is not merged into the superscript
  // 2. The check also keeps the loop below within the seven expected entries.
  ASSERT_EQ(tokens.size(), 7u);
  // A superscript digit has character 0 and scan code 0xF0 plus the digit, so 9 gives 0xF9.
  // Ordinary characters from a text carry scan code 0.
  const KeyCode expected[] = {{'a', 0},  {0, 0xF2}, {'^', 0}, {'2', 0},
                              {0, 0xF3}, {0, 0xF4}, {0, 0xF9}};
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    EXPECT_EQ((KeyCode{tokens[i].character, tokens[i].scanCode}), expected[i]) << i;
  }
}

TEST(TypedKeys, SuperscriptDigitsAreCodesOfNoPcKeyOtherCharactersTheirCodePage437Byte) {
  struct Case {
    char32_t typed;
    std::optional<KeyCode> key;
  };
  // The scan code handed in comes back unchanged with an ordinary character, even where it does
  // not suit the key, as 0x29 with 'a'; for a superscript digit it is replaced. NUL gives no key,
  // as character 0 marks a key that has only a scan code.
  const Case cases[] = {
      {U'\u00b2', KeyCode{0, 0xF2}},
      {U'\u00b3', KeyCode{0, 0xF3}},
      {U'\u2074', KeyCode{0, 0xF4}},
      {U'\u2077', KeyCode{0, 0xF7}},
      {U'\u2079', KeyCode{0, 0xF9}},
      {U'^', KeyCode{'^', 0x29}},
      {U'a', KeyCode{'a', 0x29}},
      {U'\u00e4', KeyCode{0x84, 0x29}},
      // No exponent 0 or 1 is typed; these have no code page 437 byte either.
      {U'\u00b9', std::nullopt},
      {U'\u2070', std::nullopt},
      {U'\u20ac', std::nullopt},
      {U'\0', std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TypedKey(c.typed, 0x29), c.key) << static_cast<uint32_t>(c.typed);
  }
}

TEST(KeyScript, AheadAppliesToEveryCharacterOfAText) {
  EXPECT_EQ(
      ParsedAsText("ahead \"xy\" Esc"),
      (std::vector<std::string>{"line 1 ahead key 120", "line 1 ahead key 121", "line 1 key 27"}));
  // An empty text is valid and types nothing.
  EXPECT_EQ(Parse("\"\"").size(), 0u);
  // The prefix covers one text or token, not the rest of the line.
  EXPECT_EQ(Parse("ahead \"x\" \"y\"")[1].ahead, false);
  EXPECT_EQ(ParsedAsText("ahead shot menu Esc"),
            (std::vector<std::string>{"line 1 ahead shot menu", "line 1 key 27"}));
}

// A snap stays in the token list only to be taken out by the backend: it carries
// its time and name, and a wait before it belongs to the token after it.
TEST(KeyScript, SnapsCarryTheirTimeAndLeaveWaitsToTheNextToken) {
  // The snap keeps its place in the list while the wait passes over it to Enter. Both ends of the
  // range of times are accepted here: 0 and 31536000000, which is 365 days in milliseconds.
  EXPECT_EQ(ParsedAsText("wait 100 snap 2500 verdict-1 Enter\n"
                         "snap 0 a.b_c # a comment\n"
                         "snap 31536000000 late wait 7 Esc\n"),
            (std::vector<std::string>{
                "line 1 snap 2500 verdict-1",
                "line 1 wait 100 key 13",  // the wait before the snap
                "line 2 snap 0 a.b_c",
                "line 3 snap 31536000000 late",  // a year is the most
                "line 3 wait 7 key 27",
            }));
}

TEST(KeyScript, AByteOrderMarkAtTheStartIsLeftOut) {
  // The literal is split because a hex escape takes in every hex digit that follows, and the E of
  // Esc is one. The carriage return before the line end must not become part of the word Esc.
  EXPECT_EQ(ParsedAsText("\xEF\xBB\xBF"
                         "Esc\r\nEnter"),
            (std::vector<std::string>{"line 1 key 27", "line 2 key 13"}));
}

// A refusal quotes at most 60 characters of what it refuses, control bytes as \xNN.
TEST(KeyScript, RefusalsQuoteTokensShortAndClean) {
  std::vector<ScriptToken> tokens;
  KeyScriptError error;
  // The escape byte lies beyond the 60 characters quoted, so it tests the cut only; the control
  // byte in the next script falls within them and is written out.
  EXPECT_FALSE(ParseKeyScript("Esc " + std::string(5000, 'y') + "\x1B", tokens, error));
  EXPECT_EQ(error.message, "unbekanntes Wort '" + std::string(60, 'y') + "...' / unknown token '" +
                               std::string(60, 'y') + "...'");
  EXPECT_FALSE(
      ParseKeyScript("shot a\x07"
                     "b",
                     tokens, error));
  EXPECT_NE(error.message.find("'a\\x07b'"), std::string::npos) << error.message;
}

// Bytes arrive in pieces: a line is read once its line end has come, and a line or a
// script past its bound is refused as soon as it gets there, naming its line.
TEST(KeyScript, AStreamIsReadByTheLineWithinItsBounds) {
  KeyScript script;
  KeyScriptError error;
  ScriptToken token;
  // The piece breaks off inside a word: "En" must be held back, not refused as an unknown word.
  ASSERT_TRUE(script.Feed("wait 10 En", error));
  EXPECT_EQ(script.NextTyped(token, error), KeyScript::Next::NeedMore);
  ASSERT_TRUE(script.Feed("ter snap 5 s\nEsc", error));
  ASSERT_EQ(script.NextTyped(token, error), KeyScript::Next::Token);
  EXPECT_EQ(token.character, 13);
  EXPECT_EQ(token.waitBefore, 10);
  // The snap was never handed out by NextTyped; it waits in a queue of its own, so its time can be
  // asked for separately.
  EXPECT_EQ(script.NextSnapTime(), 5) << "taken when its line was read";
  EXPECT_EQ(script.NextTyped(token, error), KeyScript::Next::NeedMore) << "Esc has no line end yet";
  // Once the input has ended, the rest without a line end counts as a line; before that, more
  // letters could still follow Esc.
  script.EndInput();
  ASSERT_EQ(script.NextTyped(token, error), KeyScript::Next::Token);
  EXPECT_EQ(token.character, 27);
  EXPECT_EQ(script.NextTyped(token, error), KeyScript::Next::End);

  KeyScript longLine;
  ASSERT_TRUE(longLine.Feed("Esc\n", error));
  // The exact comparison below holds only while the line bound is a multiple of this piece's size.
  // A line of just the bound is accepted, and the next piece is refused by Feed itself, without
  // any token being asked for.
  const std::string piece(4096, 'x');
  std::size_t fed = 0;
  while (longLine.Feed(piece, error)) fed += piece.size();
  EXPECT_EQ(fed, kMaxScriptLineBytes) << "refused with the first byte past the bound";
  EXPECT_EQ(error.line, 2);

  KeyScript big;
  // Each line has ten bytes, so a piece has 40960. That does not divide 64 MiB: 1638 pieces fit,
  // 67092480 bytes, and the next would pass the bound, hence the two inequalities instead of an
  // equality.
  const std::string lines = [] {
    std::string text;
    for (int i = 0; i < 4096; ++i) text += "Esc Enter\n";
    return text;
  }();
  std::size_t total = 0;
  while (big.Feed(lines, error)) total += lines.size();
  EXPECT_LE(total, kMaxScriptBytes);
  EXPECT_GT(total + lines.size(), kMaxScriptBytes);
  // The line named is the first of the refused piece: after 67092480 accepted bytes, 6709248
  // lines, it is 6709249.
  EXPECT_EQ(static_cast<std::size_t>(error.line), total / 10 + 1);
  EXPECT_NE(error.message.find("longer than 64 MiB"), std::string::npos);
}

}  // namespace
}  // namespace kv
