// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The headless backend: a virtual clock that moves only when the program waits,
// keys from a script, and the trace, screenshots and sound as files.

#include <memory>
#include <optional>
#include <string>

#include "key_script.h"
#include "output/wav_writer.h"
#include "run/backend.h"
#include "run/clock.h"
#include "run/headless_options.h"
#include "sound/synthesiser.h"

namespace kv {

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(HeadlessOptions options);
  ~HeadlessBackend() override;

  // Reads the script and opens the output files. On failure returns false with a
  // message for the user.
  bool Start(Platform& p, std::string& error) override;
  // Renders the sound up to now and closes the sound file.
  void Finish(Platform& p) override;

  int64_t NowMs() override { return nowMs_; }
  TimeOfDay ClockTime() override;
  void Delay(Platform& p, int ms) override;
  void IdleKeyTest(Platform& p) override;
  void IdleKeyTestUntil(Platform& p, const TimeOfDay& until) override;
  void IdleKeyTestUntilInput(Platform& p) override;
  void WaitForInput(Platform& p) override;
  bool KeysArrivingDuringATestCount() const override { return false; }
  void SpeakerChanged(Platform& p) override;

 private:
  bool ReadScriptFile(std::string& error);
  bool OpenOutputs(Platform& p, std::string& error);
  void EndIfAsked(Platform& p);
  void IdleKeyTestsUntil(Platform& p, int64_t wakeMs);
  bool NextTokenKnown();
  bool NextTokenAtHand();
  [[noreturn]] void RefuseScript(const KeyScriptError& error);
  void ReadStandardInput();
  void WriteSnapsBefore(Platform& p, int64_t untilMs);
  void TypeDueTokens(Platform& p);
  void Type(Platform& p, const ScriptToken& token);
  [[noreturn]] void CloseWindow();
  void RenderSoundUntilNow(Platform& p);
  void WriteShot(Platform& p, const std::string& name);

  HeadlessOptions options_;
  int64_t nowMs_ = 0;
  KeyScript script_;
  std::optional<ScriptToken> next_;  // the next token to type, once read
  int64_t lastTypedMs_ = 0;
  bool streaming_ = false;
  Synthesiser synth_;
  WavWriter wav_;
  int64_t samplesRendered_ = 0;
  bool soundFull_ = false;  // the sound file holds what a WAV file can
};

std::unique_ptr<Backend> MakeHeadlessBackend(const HeadlessOptions& options);

}  // namespace kv
