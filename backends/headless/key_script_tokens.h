// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The tokens of a key script's line: keys by name, "text" typed character by
// character, 'wait', 'ahead', 'shot', 'snap' and 'close'; '#' to the end of the
// line is a comment.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "key_script_lines.h"

namespace kv {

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

}  // namespace kv
