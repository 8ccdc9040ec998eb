#pragma once
// The headless backend's key script: tokens separated by white space, '#' to the
// end of the line is a comment.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

struct KeyScriptError {
  int line = 0;
  std::string message;
};

// Parses a script line by line, so a script can also arrive as it is typed.
struct KeyScriptParser {
  int line = 0;
  int64_t pendingWait = 0;
};

// Parses one line (without its line end). On a malformed line returns false and
// fills error; tokens parsed before the fault stay in out.
bool ParseKeyScriptLine(KeyScriptParser& parser, std::string_view line,
                        std::vector<ScriptToken>& out, KeyScriptError& error);
// A whole script.
bool ParseKeyScript(std::string_view text, std::vector<ScriptToken>& out, KeyScriptError& error);

}  // namespace kv
