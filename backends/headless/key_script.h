// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The headless backend's key script: tokens separated by white space, '#' to the
// end of the line is a comment. A script is read as its bytes arrive, one line at
// a time (key_script_lines.h), and its tokens are taken one at a time
// (key_script_tokens.h), so that what a script costs is its bytes and little more.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "key_script_lines.h"
#include "key_script_tokens.h"

namespace kv {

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
