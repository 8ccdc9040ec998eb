/*
 * Turns the text of a key script into a list of ScriptToken records and stops at the first
 * malformed line. ParseKeyScript cuts the text at line feeds and hands the lines to
 * ParseKeyScriptLine, which runs a short-lived LineParser over each. The caller's KeyScriptParser
 * carries the line number and the unused wait from one line to the next, so the lines of a script
 * must go in order through the same one. A quoted text becomes one key token per character. 'wait'
 * and 'ahead' produce no token of their own but change the one that follows.
 */
#include "platform/backends/headless/key_script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>

#include "platform/keyboard.h"
#include "platform/typed_keys.h"

namespace kv {
namespace {

// A character of 0 marks an extended key, which is told apart by its scan code alone.
struct NamedKey {
  std::string_view name;
  uint8_t character;
  uint8_t scanCode;
};

// Names are compared whole and with case, so "enter" is not a key.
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

// The number after prefix, 1 to 10, when word is exactly prefix and number: "Alt+F10" with "Alt+F"
// gives 10, while "F", "F05", "F11" and "F1x" give nothing.
std::optional<int> FunctionKeyNumber(std::string_view word, std::string_view prefix) {
  if (word.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view digits = word.substr(prefix.size());
  int n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // from_chars stops at the first non-digit, so end must be the end of the word. The empty check
  // has to come before digits[0] is read.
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
  for (const auto& key : kNamedKeys) {
    if (word == key.name) {
      t.character = key.character;
      t.scanCode = key.scanCode;
      return t;
    }
  }
  if (auto n = FunctionKeyNumber(word, "Alt+F")) {
    // Function keys have consecutive codes and n counts from 1: Alt+F3 is kScanAltF1 + 2. The
    // character stays 0.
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

// Decodes one UTF-8 code point at s[i], advancing i; nullopt when malformed.
std::optional<char32_t> DecodeUtf8(std::string_view s, std::size_t& i) {
  // Needs i < s.size(). On failure i is left where it was; the lead byte's high bits give the
  // length and its low bits start the code.
  const auto c0 = static_cast<unsigned char>(s[i]);
  int length = 0;
  char32_t code = 0;
  if (c0 < 0x80) {
    ++i;
    return c0;
  }
  if ((c0 & 0xE0) == 0xC0) {
    length = 2;
    code = c0 & 0x1F;
  } else if ((c0 & 0xF0) == 0xE0) {
    length = 3;
    code = c0 & 0x0F;
  } else if ((c0 & 0xF8) == 0xF0) {
    length = 4;
    code = c0 & 0x07;
  } else {
    return std::nullopt;
  }
  // A sequence cut off by the end of the line is malformed; checking here keeps the loop below
  // inside s.
  if (i + static_cast<std::size_t>(length) > s.size()) return std::nullopt;
  for (int k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((c & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 * 64 + 0x29 gives 0xE9.
    code = (code << 6) | (c & 0x3F);
  }
  i += static_cast<std::size_t>(length);
  return code;
}

// The LL makes the product 64-bit: 31,536,000,000 does not fit in 32 bits.
constexpr int64_t kYearMs = 1000LL * 3600 * 24 * 365;

// Accepts 1 to 100 characters with no path separator and no leading dot, so the name stays a
// single path component and cannot be "." or "..".
bool SafeShotName(std::string_view name) {
  if (name.empty() || name.size() > 100 || name[0] == '.') return false;
  for (char c : name) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
      return false;
  }
  return true;
}

// Parses one line from left to right, with at_ as the only cursor. It keeps references to the
// caller's parser, out and error and a view of the line, so it must not outlive the call that made
// it.
class LineParser {
 public:
  LineParser(KeyScriptParser& parser, std::string_view line, std::vector<ScriptToken>& out,
             KeyScriptError& error)
      : parser_(parser), line_(line), out_(out), error_(error) {}

  bool Run() {
    bool ahead = false;
    for (;;) {
      SkipBlanks();
      // '#' starts a comment only between tokens or at the end of a word; Text reads its
      // characters itself, so a '#' inside quotes is typed.
      if (at_ >= line_.size() || line_[at_] == '#') break;
      if (!Token(ahead)) return false;
    }
    if (ahead) return Fail("'ahead' at the end of a line needs a token after it");
    return true;
  }

 private:
  // One token at at_. 'ahead' sets ahead for the token after it, which takes it.
  bool Token(bool& ahead) {
    // The flag is taken and cleared first, so it reaches just one token; only the word "ahead"
    // sets it again.
    const bool typedAhead = ahead;
    ahead = false;
    if (line_[at_] == '"') return Text(typedAhead);
    const std::string_view word = Word();
    if (word == "wait") {
      if (typedAhead) return Fail("'ahead' must be followed by a key, not 'wait'");
      return Wait();
    }
    if (word == "ahead") {
      if (typedAhead) return Fail("'ahead ahead'");
      ahead = true;
      return true;
    }
    if (word == "shot") return Shot(typedAhead);
    if (word == "snap") {
      if (typedAhead) return Fail("'ahead' must be followed by a key, not 'snap'");
      return Snap();
    }
    if (auto token = KeyToken(word)) {
      Emit(std::move(*token), typedAhead);
      return true;
    }
    return Fail("unknown token '" + std::string(word) + "'");
  }

  bool Shot(bool ahead) {
    ScriptToken t;
    t.kind = ScriptToken::Kind::Shot;
    if (!ShotName("shot", t.name)) return false;
    Emit(std::move(t), ahead);
    return true;
  }

  // A snap keeps no place among the typed tokens, so a 'wait' before it still
  // belongs to the token after it.
  bool Snap() {
    ScriptToken t;
    t.kind = ScriptToken::Kind::Snap;
    // Set here because a snap bypasses Emit, which fills in the line for the other tokens.
    t.line = parser_.line;
    if (!Milliseconds("snap", t.atMs) || !ShotName("snap", t.name)) return false;
    out_.push_back(std::move(t));
    return true;
  }

  // The file name after 'shot' or 'snap'.
  bool ShotName(std::string_view token, std::string& name) {
    SkipBlanks();
    const std::string_view word = Word();
    if (word.empty()) return Fail("'" + std::string(token) + "' needs a name");
    if (!SafeShotName(word)) {
      return Fail(std::string(token) + " name '" + std::string(word) +
                  "' must be letters, digits, '-', '_' or '.'");
    }
    name = std::string(word);
    return true;
  }

  // The whole, non-negative number of milliseconds after 'wait' or 'snap', at most a year.
  bool Milliseconds(std::string_view token, int64_t& ms) {
    SkipBlanks();
    const std::string_view number = Word();
    // A number too large for 64 bits fails through ec, trailing letters through end, and a minus
    // sign through ms < 0.
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), ms);
    if (number.empty() || ec != std::errc() || end != number.data() + number.size() || ms < 0) {
      return Fail("'" + std::string(token) + "' needs a number of milliseconds");
    }
    if (ms > kYearMs) return Fail("'" + std::string(token) + "' longer than a year");
    return true;
  }

  void SkipBlanks() {
    while (at_ < line_.size() && std::isspace(static_cast<unsigned char>(line_[at_]))) ++at_;
  }

  std::string_view Word() {
    const std::size_t start = at_;
    while (at_ < line_.size() && !std::isspace(static_cast<unsigned char>(line_[at_])) &&
           line_[at_] != '#')
      ++at_;
    return line_.substr(start, at_ - start);
  }

  bool Wait() {
    int64_t ms = 0;
    if (!Milliseconds("wait", ms)) return false;
    // Waits add up until Emit uses them: "wait 100 wait 50 Enter" gives Enter a waitBefore of 150,
    // also across lines.
    parser_.pendingWait += ms;
    return true;
  }

  // All characters of the text share ahead, but a pending wait goes to the first one only, as Emit
  // clears it. An empty text emits nothing and leaves the wait for the next token.
  bool Text(bool ahead) {
    ++at_;  // opening quote
    bool closed = false;
    while (at_ < line_.size()) {
      char32_t code = 0;
      if (line_[at_] == '"') {
        ++at_;
        closed = true;
        break;
      }
      if (line_[at_] == '\\') {
        // The bounds check comes first, so a backslash at the very end of the line fails instead
        // of reading past it.
        if (at_ + 1 >= line_.size() || (line_[at_ + 1] != '"' && line_[at_ + 1] != '\\')) {
          return Fail("only \\\" and \\\\ are escapes in a text");
        }
        code = static_cast<unsigned char>(line_[at_ + 1]);
        at_ += 2;
      } else {
        const auto decoded = DecodeUtf8(line_, at_);
        if (!decoded) return Fail("the text is not UTF-8");
        code = *decoded;
      }
      const std::optional<KeyCode> key = TypedKey(code, 0);
      if (!key) return Fail("a character of the text has no code page 437 key");
      ScriptToken t;
      t.character = key->character;
      t.scanCode = key->scanCode;
      Emit(std::move(t), ahead);
    }
    if (!closed) return Fail("the text has no closing quote");
    return true;
  }

  void Emit(ScriptToken t, bool ahead) {
    t.ahead = ahead;
    t.line = parser_.line;
    t.waitBefore = parser_.pendingWait;
    parser_.pendingWait = 0;
    out_.push_back(std::move(t));
  }

  // Always returns false, so a caller can report and give up in one return statement.
  bool Fail(std::string message) {
    error_.line = parser_.line;
    error_.message = std::move(message);
    return false;
  }

  KeyScriptParser& parser_;
  std::string_view line_;
  std::vector<ScriptToken>& out_;
  KeyScriptError& error_;
  std::size_t at_ = 0;
};

}  // namespace

bool ParseKeyScriptLine(KeyScriptParser& parser, std::string_view line,
                        std::vector<ScriptToken>& out, KeyScriptError& error) {
  // Counted before parsing, because tokens and errors take their line from here; the first line is
  // 1.
  ++parser.line;
  // A script with CRLF line ends is split at the line feed alone, which leaves the carriage return
  // here.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return LineParser(parser, line, out, error).Run();
}

bool ParseKeyScript(std::string_view text, std::vector<ScriptToken>& out, KeyScriptError& error) {
  KeyScriptParser parser;
  std::size_t start = 0;
  // The <= lets an empty text, or the empty rest after a final line feed, pass through as one
  // empty line.
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
    if (!ParseKeyScriptLine(parser, line, out, error)) return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

}  // namespace kv
