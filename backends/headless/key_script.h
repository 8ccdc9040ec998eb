// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The headless backend's key script: tokens separated by white space, '#' to the
// end of the line is a comment. A script is read as its bytes arrive, one line at
// a time, and its tokens are taken one at a time, so that what a script costs is
// its bytes and little more.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The longest line (without its line end) and the longest script.
inline constexpr std::size_t kMaxScriptLineBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;

struct ScriptToken {
  // A Snap is not typed in turn: it waits for the virtual clock to reach atMs.
  enum class Kind : uint8_t { Key, Shift, CapsLock, PrintScreen, Shot, Close, Snap };
  Kind kind = Kind::Key;
  uint8_t character = 0;   // Key: the character, 0 for an extended key
  uint8_t scanCode = 0;    // Key: the scan code of an extended key
  std::string name;        // Shot, Snap: the file name without extension
  int64_t waitBefore = 0;  // ms after the token before it was typed (never for a Snap)
  int64_t atMs = 0;        // Snap: ms of virtual time since the start of the run
  bool ahead = false;      // typed at once, into a buffer that may hold keys
  int line = 0;
};

struct KeyScriptError {
  int line = 0;
  std::string message;  // German and English, one line
};

// The bytes of a script cut into lines. A line is handed out once its line end
// has come (or the input has ended), checked: well-formed UTF-8, a byte-order mark
// at the start of the script left out, a carriage return before the line end too.
class KeyScriptLines {
 public:
  // Appends bytes as they arrive; false when the script grows past its bounds.
  bool Feed(std::string_view bytes, KeyScriptError& error);
  // No more bytes come: what is left is the last line.
  void EndInput() { ended_ = true; }
  bool InputEnded() const { return ended_; }

  enum class Next : uint8_t { Line, NeedMore, End, Error };
  // The next line: its offset and length in Text(), and its number from 1.
  Next NextLine(std::size_t& offset, std::size_t& length, int& number, KeyScriptError& error);
  // Reading begins again at the first line (the bytes are kept).
  void Rewind();
  std::string_view Text(std::size_t offset, std::size_t length) const {
    return std::string_view(bytes_).substr(offset, length);
  }

 private:
  bool LineTooLong(KeyScriptError& error) const;

  std::string bytes_;
  std::size_t scanned_ = 0;         // bytes already searched for line ends
  std::size_t receivingStart_ = 0;  // where the line that is still coming begins
  int linesReceived_ = 0;           // complete lines so far
  std::size_t readAt_ = 0;
  int linesRead_ = 0;
  bool ended_ = false;
};

// The tokens of one line, one at a time. The line's text is passed to every call,
// so the bytes under it may move between calls.
class KeyScriptLine {
 public:
  // Where the reading stands between two tokens.
  struct State {
    std::size_t at = 0;
    bool ahead = false;   // 'ahead' was read: the next token takes it
    bool inText = false;  // inside a "text", between its characters
    bool textAhead = false;
  };

  explicit KeyScriptLine(int number) : number_(number) {}

  enum class Next : uint8_t { Token, End, Error };
  // pendingWait adds up the waits before a token; a typed token takes it as its
  // waitBefore, a snap leaves it to the token after it.
  Next NextToken(std::string_view text, ScriptToken& out, int64_t& pendingWait,
                 KeyScriptError& error);

 private:
  int number_;
  State state_;
};

// A whole script for the backend: its typed tokens in order and its snaps by time.
// Every line is checked when it is first read, and its snaps are taken then.
class KeyScript {
 public:
  bool Feed(std::string_view bytes, KeyScriptError& error) { return lines_.Feed(bytes, error); }
  void EndInput() { lines_.EndInput(); }
  // Reads and checks every line that has come and takes its snaps, so that a script
  // file is refused before anything runs; can be called as the bytes arrive.
  bool CheckArrived(KeyScriptError& error);
  // The typed tokens begin again at the start of the script.
  void RestartTyping();
  // CheckArrived, then RestartTyping.
  bool CheckAll(KeyScriptError& error);

  enum class Next : uint8_t { Token, NeedMore, End, Error };
  // The next typed token; with nextLine false only one of the line being read
  // (NeedMore at its end).
  Next NextTyped(ScriptToken& out, KeyScriptError& error, bool nextLine = true);

  // The time of the earliest pending snap, if any.
  std::optional<int64_t> NextSnapTime() const;
  // Takes the earliest pending snap (ties in script order): its name.
  std::string TakeSnap();

 private:
  struct PendingSnap {
    int64_t atMs;
    uint32_t order;       // ties go in script order
    uint32_t nameOffset;  // in snapNames_
    uint8_t nameLength;
    bool operator>(const PendingSnap& other) const {
      return atMs != other.atMs ? atMs > other.atMs : order > other.order;
    }
  };
  bool CheckLine(std::string_view text, int number, KeyScriptError& error);

  KeyScriptLines lines_;
  int checkedLines_ = 0;
  std::optional<KeyScriptLine> line_;
  std::size_t lineOffset_ = 0;
  std::size_t lineLength_ = 0;
  int64_t pendingWait_ = 0;
  std::priority_queue<PendingSnap, std::vector<PendingSnap>, std::greater<>> snaps_;
  std::string snapNames_;
  uint32_t snapCount_ = 0;
};

// A whole script at once, with the snaps among the tokens in their place (for
// tests and the fuzz entry).
bool ParseKeyScript(std::string_view text, std::vector<ScriptToken>& out, KeyScriptError& error);

}  // namespace kv
