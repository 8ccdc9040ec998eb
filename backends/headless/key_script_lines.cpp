// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "key_script_lines.h"

#include "text/bilingual.h"
#include "text/utf8.h"

namespace kv {
namespace {

// Keeps the whole script in one buffer and cuts it at line feeds. Feed counts the line ends and
// holds the limits, while NextLine follows behind it, strips each line and checks its encoding.
// Lines go out as offsets, because a later Feed may move the buffer.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

KeyScriptError ScriptError(int line, std::string_view german, std::string_view english) {
  return {line, Joined({std::string(german), std::string(english)})};
}

bool KeyScriptLines::Feed(std::string_view bytes, KeyScriptError& error) {
  // The subtraction cannot wrap, since bytes_ never grows past the limit, while a sum of the two
  // sizes could.
  if (bytes.size() > kMaxScriptBytes - bytes_.size()) {
    error = ScriptError(linesReceived_ + 1, "das Skript ist länger als 64 MiB",
                        "the script is longer than 64 MiB");
    return false;
  }
  bytes_.append(bytes);
  // The first search starts at scanned_, as the bytes before it are known to hold no end of the
  // unfinished line; a long line that comes in small pieces is so searched once.
  for (std::size_t end = bytes_.find('\n', scanned_); end != std::string::npos;
       end = bytes_.find('\n', receivingStart_)) {
    if (end - receivingStart_ > kMaxScriptLineBytes) return LineTooLong(error);
    ++linesReceived_;
    receivingStart_ = end + 1;
  }
  scanned_ = bytes_.size();
  if (bytes_.size() - receivingStart_ > kMaxScriptLineBytes) return LineTooLong(error);
  return true;
}

bool KeyScriptLines::LineTooLong(KeyScriptError& error) const {
  error = ScriptError(linesReceived_ + 1, "die Zeile ist länger als 1 MiB",
                      "the line is longer than 1 MiB");
  return false;
}

KeyScriptLines::Next KeyScriptLines::NextLine(std::size_t& offset, std::size_t& length, int& number,
                                              KeyScriptError& error) {
  const bool complete = linesRead_ < linesReceived_;
  if (!complete && !ended_) return Next::NeedMore;
  // A script that ends in a line feed has no empty line after it; otherwise the rest is its last
  // line.
  if (!complete && readAt_ >= bytes_.size()) return Next::End;
  const std::size_t lineEnd = complete ? bytes_.find('\n', readAt_) : bytes_.size();
  offset = readAt_;
  length = lineEnd - readAt_;
  number = ++linesRead_;
  readAt_ = complete ? lineEnd + 1 : bytes_.size();
  if (number == 1 && Text(offset, length).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    offset += kByteOrderMark.size();
    length -= kByteOrderMark.size();
  }
  if (length > 0 && bytes_[offset + length - 1] == '\r') --length;
  if (!IsWellFormedUtf8(Text(offset, length))) {
    error = ScriptError(number, "die Zeile ist kein UTF-8", "the line is not UTF-8");
    return Next::Error;
  }
  return Next::Line;
}

void KeyScriptLines::Rewind() {
  readAt_ = 0;
  linesRead_ = 0;
}

}  // namespace kv
