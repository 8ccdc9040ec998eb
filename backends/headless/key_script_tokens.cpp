// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "key_script_tokens.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

#include "keys/keyboard.h"
#include "keys/typed_keys.h"
#include "output/printable_text.h"
#include "text/utf8.h"

namespace kv {
namespace {

// Turns the text of one line into tokens, one for each call of KeyScriptLine::NextToken. That call
// runs NextTokenStep until a step yields a token, the end or an error; the step decides what the
// next piece means and lets TokenReader cut and check the characters. Both helpers are built anew
// for each step, so what must last is kept outside them: the position and the flags in
// KeyScriptLine::State, the waits in the caller's pendingWait. Names are looked up in a fixed
// table, and text characters go through TypedKey.
struct NamedKey {
  std::string_view name;
  uint8_t character;
  uint8_t scanCode;
};

constexpr std::array<NamedKey, 13> kNamedKeys = {{
    {"Enter", kKeyEnter, kScanEnter},
    {"Esc", kKeyEsc, kScanEsc},
    {"Backspace", kKeyBackspace, kScanBackspace},
    {"Tab", kKeyTab, kScanTab},
    {"Space", kKeySpace, kScanSpace},
    {"Left", 0, kScanLeft},
    {"Right", 0, kScanRight},
    {"Up", 0, kScanUp},
    {"Down", 0, kScanDown},
    {"Home", 0, kScanHome},
    {"End", 0, kScanEnd},
    {"Ins", 0, kScanIns},
    {"Del", 0, kScanDel},
}};

// The product is 31,536,000,000, too large for 32 bits, so it is computed as long long from its
// first factor.
constexpr int64_t kYearMs = 1000LL * 3600 * 24 * 365;
// KeyScript stores a snap's name length in a uint8_t, so this must stay at 255 or below.
constexpr std::size_t kMaxShotName = 100;

// The digits must fill the rest of the word and give 1 to 10 without a leading zero: with prefix
// 'F', 'F10' gives 10, while 'F', 'F01', 'F11' and 'F1x' give nothing.
std::optional<int> FunctionKeyNumber(std::string_view word, std::string_view prefix) {
  if (word.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view digits = word.substr(prefix.size());
  int n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
      digits[0] == '0') {
    return std::nullopt;
  }
  if (n < 1 || n > 10) return std::nullopt;
  return n;
}

// A keyed token named by word, if it names one.
std::optional<ScriptToken> KeyToken(std::string_view word) {
  ScriptToken t;
  // The comparison is exact, so 'enter' is not a key name.
  for (const auto& key : kNamedKeys) {
    if (word == key.name) {
      t.character = key.character;
      t.scanCode = key.scanCode;
      return t;
    }
  }
  if (auto n = FunctionKeyNumber(word, "Alt+F")) {
    // Counts on the scan codes of F1 to F10 being consecutive: 'Alt+F3' is kScanAltF1 + 2.
    t.scanCode = static_cast<uint8_t>(kScanAltF1 + *n - 1);
    return t;
  }
  if (auto n = FunctionKeyNumber(word, "F")) {
    t.scanCode = static_cast<uint8_t>(kScanF1 + *n - 1);
    return t;
  }
  if (word == "Shift")
    t.kind = ScriptToken::Kind::Shift;
  else if (word == "CapsLock")
    t.kind = ScriptToken::Kind::CapsLock;
  else if (word == "PrintScreen")
    t.kind = ScriptToken::Kind::PrintScreen;
  else if (word == "close")
    t.kind = ScriptToken::Kind::Close;
  else
    return std::nullopt;
  return t;
}

// The key that types one character of a "text", if there is one.
std::optional<ScriptToken> TypedCharacter(char32_t code) {
  const std::optional<KeyCode> key = TypedKey(code, 0);
  if (!key) return std::nullopt;
  ScriptToken t;
  t.character = key->character;
  t.scanCode = key->scanCode;
  return t;
}

// Without a slash or a leading dot a name cannot point to another directory: 'a/b' and '..' are
// both refused.
bool SafeShotName(std::string_view name) {
  if (name.empty() || name.size() > kMaxShotName || name[0] == '.') return false;
  for (char c : name) {
    // The cast matters: isalnum is undefined for a negative char, which a byte above 127 can be.
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
      return false;
  }
  return true;
}

bool IsBlank(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string Quoted(std::string_view word) {
  return "'" + PrintableText(word) + "'";
}

// Reads the tokens of one line from a position on; the state between two tokens
// stays in the KeyScriptLine.
class TokenReader {
 public:
  TokenReader(std::string_view text, int number, std::size_t& at, KeyScriptError& error)
      : text_(text), number_(number), at_(at), error_(error) {}

  void SkipBlanks() {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
  }
  bool AtEnd() const { return at_ >= text_.size() || text_[at_] == '#'; }
  // Needs a position inside the text, so AtEnd is asked first.
  bool AtQuote() const { return text_[at_] == '"'; }
  void SkipQuote() { ++at_; }

  // Ends at a blank or '#', but not at a quote: 'Enter#x' gives 'Enter', while 'a"b' is one word.
  // The result is empty when nothing is left before the end or a comment.
  std::string_view Word() {
    const std::size_t start = at_;
    while (at_ < text_.size() && !IsBlank(text_[at_]) && text_[at_] != '#') ++at_;
    return text_.substr(start, at_ - start);
  }

  // The whole, non-negative number of milliseconds after 'wait' or 'snap', at most a year.
  bool Milliseconds(std::string_view token, int64_t& ms) {
    SkipBlanks();
    const std::string_view number = Word();
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), ms);
    // Comparing end refuses a number with something after it, such as '12x' or '1.5'; ec catches a
    // missing number and one too large for 64 bits.
    if (number.empty() || ec != std::errc() || end != number.data() + number.size() || ms < 0) {
      return Fail("'" + std::string(token) + "' braucht eine Zahl von Millisekunden",
                  "'" + std::string(token) + "' needs a number of milliseconds");
    }
    if (ms > kYearMs) {
      return Fail("'" + std::string(token) + "' länger als ein Jahr",
                  "'" + std::string(token) + "' longer than a year");
    }
    return true;
  }

  // The file name after 'shot' or 'snap'.
  bool ShotName(std::string_view token, std::string& name) {
    SkipBlanks();
    const std::string_view word = Word();
    if (word.empty()) {
      return Fail("'" + std::string(token) + "' braucht einen Namen",
                  "'" + std::string(token) + "' needs a name");
    }
    if (!SafeShotName(word)) {
      return Fail(std::string(token) + "-Name " + Quoted(word) +
                      ": nur Buchstaben, Ziffern, '-', '_' und '.'",
                  std::string(token) + " name " + Quoted(word) +
                      " must be letters, digits, '-', '_' or '.'");
    }
    name = std::string(word);
    return true;
  }

  // The next character of a text, or the closing quote (closed is set then).
  bool TextCharacter(ScriptToken& out, bool& closed) {
    if (at_ >= text_.size()) {
      return Fail("der Text hat kein schließendes \"", "the text has no closing quote");
    }
    // Read as unsigned, so that a byte above 127 does not become a huge code. It serves to find
    // quotes and backslashes; other characters are decoded below.
    char32_t code = static_cast<unsigned char>(text_[at_]);
    if (code == '"') {
      ++at_;
      closed = true;
      return true;
    }
    if (code == '\\') {
      // The length is tested first, so a backslash that ends the line is an error and not a read
      // past the text.
      if (at_ + 1 >= text_.size() || (text_[at_ + 1] != '"' && text_[at_ + 1] != '\\')) {
        return Fail("in einem Text sind nur \\\" und \\\\ Escapes",
                    "only \\\" and \\\\ are escapes in a text");
      }
      code = static_cast<unsigned char>(text_[at_ + 1]);
      at_ += 2;
    } else {
      const Utf8Character character = DecodeUtf8(text_.substr(at_));  // the line is well-formed
      code = character.code;
      at_ += character.length;
    }
    auto typed = TypedCharacter(code);
    if (!typed) {
      return Fail("ein Zeichen des Textes hat keine Taste der Codepage 437",
                  "a character of the text has no code page 437 key");
    }
    out = std::move(*typed);
    return true;
  }

  bool Fail(std::string_view german, std::string_view english) {
    error_ = ScriptError(number_, german, english);
    return false;
  }

 private:
  std::string_view text_;
  int number_;
  std::size_t& at_;
  KeyScriptError& error_;
};

// One call of KeyScriptLine::NextToken: what comes next in the line, a step at a time.
class NextTokenStep {
 public:
  enum class Step : uint8_t { Token, End, Error, Again };

  NextTokenStep(std::string_view text, int number, KeyScriptLine::State& state, ScriptToken& out,
                int64_t& pendingWait, KeyScriptError& error)
      : reader_(text, number, state.at, error),
        number_(number),
        state_(state),
        out_(out),
        pendingWait_(pendingWait) {}

  Step Run() {
    // Comes before blanks are skipped and '#' is looked for, since inside a text both are
    // characters to type.
    if (state_.inText) return TextCharacter();
    reader_.SkipBlanks();
    if (reader_.AtEnd()) {
      // An 'ahead' does not reach over the line end to a token on the next line.
      if (!state_.ahead) return Step::End;
      return Fail("'ahead' am Zeilenende braucht eine Taste danach",
                  "'ahead' at the end of a line needs a token after it");
    }
    // Taken and cleared at once, so it holds for just the next word or text.
    const bool ahead = std::exchange(state_.ahead, false);
    if (reader_.AtQuote()) {
      reader_.SkipQuote();
      state_.inText = true;
      // Kept apart from ahead because it holds for every character: 'ahead "ab"' marks both a and
      // b.
      state_.textAhead = ahead;
      return Step::Again;
    }
    return Word(reader_.Word(), ahead);
  }

 private:
  Step TextCharacter() {
    ScriptToken character;
    bool closed = false;
    if (!reader_.TextCharacter(character, closed)) return Step::Error;
    // Each character is a token of its own, so after 'wait 100' the text "ab" gives a the wait of
    // 100 and b a wait of 0.
    if (!closed) return Typed(std::move(character), state_.textAhead);
    state_.inText = false;
    return Step::Again;
  }

  Step Word(std::string_view word, bool ahead) {
    if (word == "ahead") {
      if (ahead) return Fail("'ahead ahead'", "'ahead ahead'");
      state_.ahead = true;
      return Step::Again;
    }
    if (word == "wait" || word == "snap") {
      if (ahead) {
        return Fail("nach 'ahead' muss eine Taste stehen, nicht '" + std::string(word) + "'",
                    "'ahead' must be followed by a key, not '" + std::string(word) + "'");
      }
      return word == "wait" ? Wait() : Snap();
    }
    if (word == "shot") {
      ScriptToken shot;
      shot.kind = ScriptToken::Kind::Shot;
      if (!reader_.ShotName(word, shot.name)) return Step::Error;
      return Typed(std::move(shot), ahead);
    }
    if (auto token = KeyToken(word)) return Typed(std::move(*token), ahead);
    return Fail("unbekanntes Wort " + Quoted(word), "unknown token " + Quoted(word));
  }

  Step Wait() {
    int64_t ms = 0;
    if (!reader_.Milliseconds("wait", ms)) return Step::Error;
    // The sum stays far within 64 bits: a script of 64 MiB has room for about 4 million waits of a
    // year, together near 1.2e17 ms.
    pendingWait_ += ms;
    return Step::Again;
  }

  // A snap keeps no place among the typed tokens, so a wait before it still
  // belongs to the token after it.
  Step Snap() {
    // The caller may pass the same token again and again, so what the last one left in it is
    // cleared.
    out_ = ScriptToken{};
    out_.kind = ScriptToken::Kind::Snap;
    out_.line = number_;
    if (!reader_.Milliseconds("snap", out_.atMs)) return Step::Error;
    return reader_.ShotName("snap", out_.name) ? Step::Token : Step::Error;
  }

  // Takes all the waits gathered so far: 'wait 100 wait 50 Enter Tab' gives Enter a waitBefore of
  // 150 and Tab 0.
  Step Typed(ScriptToken token, bool ahead) {
    out_ = std::move(token);
    out_.ahead = ahead;
    out_.line = number_;
    out_.waitBefore = pendingWait_;
    pendingWait_ = 0;
    return Step::Token;
  }

  Step Fail(const std::string& german, const std::string& english) {
    reader_.Fail(german, english);
    return Step::Error;
  }

  TokenReader reader_;
  int number_;
  KeyScriptLine::State& state_;
  ScriptToken& out_;
  int64_t& pendingWait_;
};

}  // namespace

// The text must be the same line at every call, as the saved position is an offset into it.
KeyScriptLine::Next KeyScriptLine::NextToken(std::string_view text, ScriptToken& out,
                                             int64_t& pendingWait, KeyScriptError& error) {
  for (;;) {
    switch (NextTokenStep(text, number_, state_, out, pendingWait, error).Run()) {
      case NextTokenStep::Step::Token:
        return Next::Token;
      case NextTokenStep::Step::End:
        return Next::End;
      case NextTokenStep::Step::Error:
        return Next::Error;
      case NextTokenStep::Step::Again:
        // Such a step has moved the position on by at least one character, so the loop comes to an
        // end.
        break;
    }
  }
}

}  // namespace kv
