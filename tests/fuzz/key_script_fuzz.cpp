// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Fuzz entry for the key script's reader. The input bytes are read as
//   byte 0   how the script arrives: in pieces of 1 + byte bytes
//   rest     the script
// The script is read as a stream, piece by piece, taking the tokens as they come,
// and once more as a whole; both readings must agree, and every token and every
// refusal must keep the reader's promises. A broken promise aborts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "key_script.h"

namespace {

void Require(bool promise, const char* what) {
  if (promise) return;
  std::fprintf(stderr, "key script: %s\n", what);
  std::abort();
}

bool SameToken(const kv::ScriptToken& a, const kv::ScriptToken& b) {
  return a.kind == b.kind && a.character == b.character && a.scanCode == b.scanCode &&
         a.name == b.name && a.waitBefore == b.waitBefore && a.ahead == b.ahead && a.line == b.line;
}

void CheckToken(const kv::ScriptToken& t) {
  Require(t.line >= 1, "a token's line counts from 1");
  Require(t.waitBefore >= 0, "a wait is never negative");
  const bool named = t.kind == kv::ScriptToken::Kind::Shot || t.kind == kv::ScriptToken::Kind::Snap;
  Require(named == !t.name.empty(), "shots and snaps have a name, other tokens none");
  Require(t.name.size() <= 100 && t.name.find('/') == std::string::npos &&
              (t.name.empty() || t.name[0] != '.'),
          "a shot's name stays a plain file name in its folder");
  if (t.kind == kv::ScriptToken::Kind::Key)
    Require(t.character != 0 || t.scanCode != 0, "a key has a character or a scan code");
}

void CheckRefusal(const kv::KeyScriptError& error, std::size_t lines) {
  Require(error.line >= 1 && static_cast<std::size_t>(error.line) <= lines + 1,
          "a refusal names a line of the script");
  // Twice (German, English) at most 60 characters of a token, each at most \xNN four times.
  Require(!error.message.empty() && error.message.size() < 2048, "a refusal says what, briefly");
  for (const char c : error.message)
    Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "a refusal is one clean line");
}

// Takes the typed tokens as far as the script has come; false when it was refused.
bool Drain(kv::KeyScript& script, std::vector<kv::ScriptToken>& typed, kv::KeyScriptError& error,
           bool& ended) {
  for (;;) {
    kv::ScriptToken token;
    switch (script.NextTyped(token, error)) {
      case kv::KeyScript::Next::Token:
        CheckToken(token);
        Require(token.kind != kv::ScriptToken::Kind::Snap, "a snap is never typed");
        typed.push_back(std::move(token));
        break;
      case kv::KeyScript::Next::NeedMore:
        return true;
      case kv::KeyScript::Next::End:
        ended = true;
        return true;
      case kv::KeyScript::Next::Error:
        return false;
    }
  }
}

std::size_t TakeSnaps(kv::KeyScript& script) {
  std::size_t count = 0;
  int64_t last = -1;
  while (const auto at = script.NextSnapTime()) {
    Require(*at >= last, "snaps come in the order of their times");
    last = *at;
    Require(!script.TakeSnap().empty(), "a snap has its name");
    ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t piece = 1 + data[0];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::size_t lines = 1;
  for (const char c : text) lines += c == '\n' ? 1 : 0;

  std::vector<kv::ScriptToken> whole;
  kv::KeyScriptError wholeError;
  const bool wholeRead = kv::ParseKeyScript(text, whole, wholeError);
  for (const auto& t : whole) CheckToken(t);
  if (!wholeRead) CheckRefusal(wholeError, lines);

  kv::KeyScript streamed;
  std::vector<kv::ScriptToken> typed;
  kv::KeyScriptError streamError;
  bool ended = false;
  bool streamRead = true;
  for (std::size_t at = 0; streamRead && at < text.size(); at += piece) {
    streamRead = streamed.Feed(text.substr(at, piece), streamError) &&
                 Drain(streamed, typed, streamError, ended);
    Require(!ended, "a script does not end before its input does");
  }
  if (streamRead) {
    streamed.EndInput();
    streamRead = Drain(streamed, typed, streamError, ended);
    Require(!streamRead || ended, "a script whose input ended ends");
  }
  Require(streamRead == wholeRead, "a script read as it arrives reads as the whole script");
  if (!wholeRead) {
    Require(streamError.line == wholeError.line && streamError.message == wholeError.message,
            "the same refusal either way");
    return 0;
  }

  std::vector<kv::ScriptToken> wholeTyped;
  std::size_t wholeSnaps = 0;
  for (auto& t : whole) {
    if (t.kind == kv::ScriptToken::Kind::Snap) {
      ++wholeSnaps;
    } else {
      wholeTyped.push_back(std::move(t));
    }
  }
  Require(typed.size() == wholeTyped.size(), "the same typed tokens either way");
  for (std::size_t i = 0; i < typed.size(); ++i)
    Require(SameToken(typed[i], wholeTyped[i]), "the same typed tokens either way");
  Require(TakeSnaps(streamed) == wholeSnaps, "every snap is taken once");

  // A script file: checked at once, then typed from its start.
  kv::KeyScript file;
  kv::KeyScriptError fileError;
  Require(file.Feed(text, fileError), "a script the size of a fuzz input fits");
  file.EndInput();
  Require(file.CheckAll(fileError), "a script read whole is accepted when checked whole");
  Require(TakeSnaps(file) == wholeSnaps, "checking takes every snap");
  std::vector<kv::ScriptToken> fileTyped;
  ended = false;
  Require(Drain(file, fileTyped, fileError, ended) && ended, "a checked script reads to its end");
  Require(fileTyped.size() == wholeTyped.size(), "a checked script types the same tokens");
  return 0;
}
