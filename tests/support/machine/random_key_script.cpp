// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "support/machine/random_key_script.h"

#include <array>
#include <string_view>

namespace kv::test {
namespace {

constexpr auto kNamedKeys = std::to_array<std::string_view>(
    {"Enter",       "Esc",    "Backspace", "Tab",     "Space",  "F1",        "F2",
     "F3",          "F4",     "F5",        "F6",      "F7",     "F8",        "F9",
     "F10",         "Alt+F1", "Alt+F2",    "Alt+F3",  "Alt+F4", "Alt+F5",    "Alt+F6",
     "Alt+F7",      "Alt+F8", "Alt+F9",    "Alt+F10", "Left",   "Right",     "Up",
     "Down",        "Home",   "End",       "Ins",     "Del",    "Shift",     "CapsLock",
     "PrintScreen", "Enter",  "Esc",       "F1",      "F2",     "Backspace", "Left"});

// The keys that steer the screens: start, areas, confirmations, settings, help.
constexpr auto kSteeringKeys = std::to_array<std::string_view>(
    {"Enter", "Enter", "Enter",  "Enter", "Esc",   "Esc",   "\"j\"", "\"j\"",
     "\"n\"", "\"J\"", "\"N\"",  "\"S\"", "\"T\"", "\"s\"", "\"t\"", "F1",
     "F1",    "F2",    "Alt+F3", "\"1\"", "\"4\"", "\"5\"", "\"7\"", "Backspace"});

// What an answer is made of: digits, small letters, signs, the letter o that the
// editor takes for a zero, and the exponent keys.
constexpr std::string_view kAnswerChars = "0123456789abcdefghijklmnopqrstuvwxyz+-+-oO";

struct ScriptWriter {
  std::mt19937_64& rng;
  RandomKeyScript script;

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }

  void Line(std::string_view token, int typed) {
    script.text.append(token);
    script.text.push_back('\n');
    script.typedTokens += typed;
  }

  // Mostly a quick hand, sometimes a pause to think, rarely minutes away.
  void MaybeWait() {
    if (!Chance(0.6)) return;
    const double kind = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
    int64_t ms = 0;
    if (kind < 0.86) {
      ms = Uniform(0, 300);
    } else if (kind < 0.986) {
      ms = Uniform(300, 8'000);
    } else if (kind < 0.9975) {
      ms = Uniform(8'000, 60'000);
    } else {
      ms = Uniform(120'000, 360'000);
    }
    script.waitSumMs += ms;
    Line("wait " + std::to_string(ms), 0);
  }

  static std::string Quoted(char c) {
    if (c == '"' || c == '\\') return std::string("\"\\") + c + '"';
    return std::string("\"") + c + '"';
  }

  void AnswerPiece() {
    const int length = Uniform(1, 10);
    for (int i = 0; i < length; ++i) {
      if (Chance(0.2)) {
        Line("F" + std::to_string(Uniform(2, 9)), 1);
      } else {
        Line(Quoted(kAnswerChars[static_cast<std::size_t>(
                 Uniform(0, static_cast<int>(kAnswerChars.size()) - 1))]),
             1);
      }
      if (Chance(0.3)) MaybeWait();
    }
    if (Chance(0.6)) Line("Enter", 1);
  }

  // A text of printable characters typed as one token, quotes and backslashes too.
  void PrintableText() {
    const int length = Uniform(1, 6);
    std::string text = "\"";
    for (int i = 0; i < length; ++i) {
      const char c = static_cast<char>(Uniform(0x20, 0x7E));
      if (c == '"' || c == '\\') text.push_back('\\');
      text.push_back(c);
    }
    text.push_back('"');
    Line(text, length);
  }

  std::string AnyKey() {
    if (Chance(0.5)) {
      return std::string(kNamedKeys[static_cast<std::size_t>(
          Uniform(0, static_cast<int>(kNamedKeys.size()) - 1))]);
    }
    const int c = Uniform(0, 61);
    if (c < 10) return Quoted(static_cast<char>('0' + c));
    if (c < 36) return Quoted(static_cast<char>('a' + c - 10));
    return Quoted(static_cast<char>('A' + c - 36));
  }

  void Step() {
    const int kind = Uniform(0, 99);
    if (kind < 28) {
      Line(kSteeringKeys[static_cast<std::size_t>(
               Uniform(0, static_cast<int>(kSteeringKeys.size()) - 1))],
           1);
    } else if (kind < 55) {
      AnswerPiece();
    } else if (kind < 78) {
      Line(AnyKey(), 1);
    } else if (kind < 84) {
      Line(Chance(0.5) ? "Shift" : (Chance(0.5) ? "CapsLock" : "PrintScreen"), 1);
    } else if (kind < 92) {
      // Typed ahead: into the buffer at once, where a flush may take it away.
      if (Chance(0.7)) {
        Line("ahead " + AnyKey(), 1);
      } else {
        Line("ahead \"" + std::string(1, "0123456789jn"[Uniform(0, 11)]) + "\"", 1);
      }
    } else if (kind < 98) {
      PrintableText();
    } else if (kind < 99) {
      Line("F1\nEnter", 2);  // the solution shown, then taken
    } else {
      Line("close", 1);
    }
  }

  // The way into an exercise: start, an area, its confirmation.
  void Prelude() {
    MaybeWait();
    Line("Enter", 1);
    if (Chance(0.2)) Step();
    MaybeWait();
    if (Chance(0.3)) Line(Chance(0.5) ? "\"S\"" : "\"T\"", 1);
    Line(Quoted(static_cast<char>('1' + Uniform(0, 6))), 1);
    MaybeWait();
    Line(Chance(0.8) ? "\"j\"" : "\"J\"", 1);
  }
};

}  // namespace

RandomKeyScript MakeRandomKeyScript(std::mt19937_64& rng) {
  ScriptWriter writer{rng, {}};
  if (writer.Chance(0.7)) writer.Prelude();
  const int steps = writer.Uniform(0, 60);
  for (int i = 0; i < steps; ++i) {
    writer.MaybeWait();
    writer.Step();
  }
  if (writer.Chance(0.3)) writer.MaybeWait();
  return writer.script;
}

}  // namespace kv::test
