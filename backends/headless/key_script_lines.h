// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// A key script's bytes cut into lines, checked as they come: well-formed UTF-8,
// a line at most 1 MiB, the script at most 64 MiB.

#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

// The longest line (without its line end) and the longest script.
inline constexpr std::size_t kMaxScriptLineBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;

struct KeyScriptError {
  int line = 0;
  std::string message;  // German and English, one line
};

// The error of a line, its message said in German and in English.
KeyScriptError ScriptError(int line, std::string_view german, std::string_view english);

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

}  // namespace kv
