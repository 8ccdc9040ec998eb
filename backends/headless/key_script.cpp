// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The whole script: its lines checked as they arrive, its typed tokens in turn
// and its snaps by time.
#include "key_script.h"

#include <utility>

namespace kv {

// Serves one script in two ways: typed tokens in script order and snaps by time. A line is walked
// twice, first by CheckLine, which queues its snaps and drops its other tokens, then by NextTyped,
// which hands out those others and passes over the snaps. CheckArrived and NextTyped share the
// read position in lines_, so typing after a check needs RestartTyping. checkedLines_ marks the
// lines whose snaps are already queued. ParseKeyScript stands apart and keeps the tokens in one
// list.
bool KeyScript::CheckLine(std::string_view text, int number, KeyScriptError& error) {
  KeyScriptLine line(number);
  ScriptToken token;
  int64_t wait = 0;
  for (;;) {
    switch (line.NextToken(text, token, wait, error)) {
      case KeyScriptLine::Next::Token:
        if (token.kind == ScriptToken::Kind::Snap) {
          // The offset is taken before the name is appended; the length fits a uint8_t because a
          // name has at most 100 bytes.
          snaps_.push(PendingSnap{token.atMs, snapCount_++,
                                  static_cast<uint32_t>(snapNames_.size()),
                                  static_cast<uint8_t>(token.name.size())});
          snapNames_ += token.name;
        }
        break;
      case KeyScriptLine::Next::End:
        checkedLines_ = number;
        return true;
      case KeyScriptLine::Next::Error:
        return false;
    }
  }
}

// Belongs before RestartTyping: it does not look at checkedLines_, so after a rewind it would
// queue the same snaps again.
bool KeyScript::CheckArrived(KeyScriptError& error) {
  for (;;) {
    std::size_t offset = 0;
    std::size_t length = 0;
    int number = 0;
    switch (lines_.NextLine(offset, length, number, error)) {
      case KeyScriptLines::Next::Line:
        if (!CheckLine(lines_.Text(offset, length), number, error)) return false;
        break;
      case KeyScriptLines::Next::Error:
        return false;
      case KeyScriptLines::Next::NeedMore:
      case KeyScriptLines::Next::End:
        return true;
    }
  }
}

void KeyScript::RestartTyping() {
  lines_.Rewind();
  line_.reset();
  // A wait left over from the earlier reading would otherwise be added to the script's first
  // token.
  pendingWait_ = 0;
}

bool KeyScript::CheckAll(KeyScriptError& error) {
  if (!CheckArrived(error)) return false;
  RestartTyping();
  return true;
}

KeyScript::Next KeyScript::NextTyped(ScriptToken& out, KeyScriptError& error, bool nextLine) {
  for (;;) {
    if (line_) {
      switch (line_->NextToken(lines_.Text(lineOffset_, lineLength_), out, pendingWait_, error)) {
        case KeyScriptLine::Next::Token:
          if (out.kind != ScriptToken::Kind::Snap) return Next::Token;
          continue;  // taken when its line was checked
        case KeyScriptLine::Next::End:
          line_.reset();
          break;
        case KeyScriptLine::Next::Error:
          return Next::Error;
      }
    }
    if (!nextLine) return Next::NeedMore;
    int number = 0;
    switch (lines_.NextLine(lineOffset_, lineLength_, number, error)) {
      case KeyScriptLines::Next::Line:
        // The whole line is checked before its first token goes out: in 'Enter foo' the unknown
        // word holds back Enter too. A line checked earlier is passed by, or its snaps would be
        // queued twice.
        if (number > checkedLines_ &&
            !CheckLine(lines_.Text(lineOffset_, lineLength_), number, error)) {
          return Next::Error;
        }
        line_.emplace(number);
        break;
      case KeyScriptLines::Next::NeedMore:
        return Next::NeedMore;
      case KeyScriptLines::Next::End:
        return Next::End;
      case KeyScriptLines::Next::Error:
        return Next::Error;
    }
  }
}

std::optional<int64_t> KeyScript::NextSnapTime() const {
  if (snaps_.empty()) return std::nullopt;
  return snaps_.top().atMs;
}

std::string KeyScript::TakeSnap() {
  // The queue must not be empty here; NextSnapTime tells. The name stays in snapNames_, since the
  // other snaps' offsets count from its start.
  const PendingSnap snap = snaps_.top();
  snaps_.pop();
  return snapNames_.substr(snap.nameOffset, snap.nameLength);
}

bool ParseKeyScript(std::string_view text, std::vector<ScriptToken>& out, KeyScriptError& error) {
  KeyScriptLines lines;
  if (!lines.Feed(text, error)) return false;
  lines.EndInput();
  // Kept across lines: 'wait 5' on one line and 'Enter' on the next give Enter a waitBefore of 5.
  int64_t wait = 0;
  for (;;) {
    std::size_t offset = 0;
    std::size_t length = 0;
    int number = 0;
    const KeyScriptLines::Next next = lines.NextLine(offset, length, number, error);
    if (next == KeyScriptLines::Next::Error) return false;
    if (next != KeyScriptLines::Next::Line) return true;
    KeyScriptLine line(number);
    ScriptToken token;
    for (;;) {
      const KeyScriptLine::Next got =
          line.NextToken(lines.Text(offset, length), token, wait, error);
      if (got == KeyScriptLine::Next::Error) return false;
      if (got == KeyScriptLine::Next::End) break;
      out.push_back(std::move(token));
    }
  }
}

}  // namespace kv
