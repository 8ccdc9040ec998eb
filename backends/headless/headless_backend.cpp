// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "headless_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "output/lost_output.h"
#include "output/printable_text.h"
#include "output/whole_file.h"
#include "picture/picture.h"
#include "run/platform.h"
#include "run/signals.h"
#include "text/bilingual.h"

namespace kv {
namespace {

constexpr std::size_t kReadChunk = std::size_t{64} << 10;
const Bilingual kSoundOutputName{"Tondatei", "sound file"};
const Bilingual kShotOutputName{"Bildschirmfoto", "screenshot"};

std::string Shown(const std::string& path) {
  return PrintableText(path, 200);
}

// "<german> PATH <germanEnd> / <english> PATH: reason"
std::string CannotMessage(std::string_view german, std::string_view germanEnd,
                          std::string_view english, const std::string& path, int error) {
  const std::string shown = Shown(path);
  return Joined({std::string(german) + " " + shown + " " + std::string(germanEnd),
                 std::string(english) + " " + shown}) +
         ": " + std::strerror(error);
}

// A file that holds `samples` samples is full.
std::string WavLimitReason(int64_t samples, int sampleRate) {
  const int64_t minutes = samples / sampleRate / 60;
  const std::string length =
      std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
  return Joined({"voll, eine WAV-Datei fasst " + length + " Ton",
                 "full, a WAV file holds " + length + " of sound"});
}

}  // namespace

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : options_(std::move(options)) {}

HeadlessBackend::~HeadlessBackend() {
  CloseWav(wav_);
}

bool HeadlessBackend::Start(Platform& p, std::string& error) {
  if (options_.keysPath == "-") {
    streaming_ = true;
  } else if (!options_.keysPath.empty() && !ReadScriptFile(error)) {
    return false;
  }
  if (!OpenOutputs(p, error)) return false;
  // Keys typed ahead before anything else are in the buffer when the program starts.
  while (!streaming_ && NextTokenKnown() && next_->ahead && next_->waitBefore == 0 &&
         next_->kind != ScriptToken::Kind::Shot && next_->kind != ScriptToken::Kind::Close) {
    const ScriptToken token = std::move(*next_);
    next_.reset();
    Type(p, token);
  }
  return true;
}

// The whole file is read and checked before the program starts; a malformed line
// refuses it. A signal meanwhile ends the reading, with no message.
bool HeadlessBackend::ReadScriptFile(std::string& error) {
  const std::string& path = options_.keysPath;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    const int reason = fd < 0 ? errno : EISDIR;
    if (fd >= 0) close(fd);
    error = CannotMessage("kann das Tastenskript", "nicht lesen", "cannot read the key script",
                          path, reason);
    return false;
  }
  // A file past the bound is only cut into lines until the bound names its line.
  const bool tooBig =
      S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) > kMaxScriptBytes;
  std::string chunk(kReadChunk, '\0');
  KeyScriptError scriptError;
  bool ok = true;
  for (;;) {
    if (SignalArrived()) {
      close(fd);
      error.clear();
      return false;
    }
    const ssize_t n = read(fd, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = CannotMessage("kann das Tastenskript", "nicht lesen", "cannot read the key script",
                            path, errno);
      close(fd);
      return false;
    }
    if (n == 0) break;
    // Checked as it comes, so that a signal is not kept waiting by a big script.
    ok = script_.Feed(std::string_view(chunk.data(), static_cast<std::size_t>(n)), scriptError) &&
         (tooBig || script_.CheckArrived(scriptError));
    if (!ok) break;
  }
  close(fd);
  script_.EndInput();
  if (ok) ok = script_.CheckAll(scriptError);
  if (!ok) {
    error = Shown(path) + ":" + std::to_string(scriptError.line) + ": " + scriptError.message;
  }
  return ok;
}

// Every output is opened before the program starts; one that cannot be is refused.
bool HeadlessBackend::OpenOutputs(Platform& p, std::string& error) {
  if (!options_.shotsDir.empty()) {
    std::error_code failed;
    std::filesystem::create_directories(options_.shotsDir, failed);
    if (!failed && !std::filesystem::is_directory(options_.shotsDir, failed))
      failed = std::make_error_code(std::errc::not_a_directory);
    if (failed) {
      error =
          CannotMessage("kann den Ordner für Bildschirmfotos", "nicht anlegen",
                        "cannot create the screenshot folder", options_.shotsDir, failed.value());
      return false;
    }
    // A folder that is there but may not be written would fail at the first shot.
    if (access(options_.shotsDir.c_str(), W_OK | X_OK) != 0) {
      error = CannotMessage("kann in den Ordner für Bildschirmfotos", "nicht schreiben",
                            "cannot write into the screenshot folder", options_.shotsDir, errno);
      return false;
    }
  }
  if (!options_.tracePath.empty()) {
    p.trace.path = options_.tracePath;
    p.trace.file = options_.tracePath == "-" ? stdout : std::fopen(options_.tracePath.c_str(), "w");
    p.trace.ownsFile = options_.tracePath != "-";
    if (!p.trace.file) {
      error = CannotMessage("kann das Ereignisprotokoll", "nicht schreiben",
                            "cannot write the trace", options_.tracePath, errno);
      return false;
    }
  }
  if (!options_.wavPath.empty() && !OpenWav(wav_, options_.wavPath, synth_.sampleRate)) {
    error = CannotMessage("kann die Tondatei", "nicht schreiben", "cannot write the sound file",
                          options_.wavPath, errno);
    return false;
  }
  return true;
}

void HeadlessBackend::Finish(Platform& p) {
  RenderSoundUntilNow(p);
  if (WavOpen(wav_) && !CloseWav(wav_))
    ReportLostOutput(p, kSoundOutputName, options_.wavPath, wav_.error);
}

TimeOfDay HeadlessBackend::ClockTime() {
  return AddMilliseconds(options_.clock, nowMs_);
}

// Every wait first looks at what ends the run from outside: a signal, a lost output.
void HeadlessBackend::EndIfAsked(Platform& p) {
  EndOnPendingSignal();
  EndOnLostOutput(p);
}

// Every move of the clock first writes the snaps it passes: nothing is drawn while
// the program waits, so the picture now is the picture at their times.
void HeadlessBackend::Delay(Platform& p, int ms) {
  EndIfAsked(p);
  const int64_t until = nowMs_ + ms;
  WriteSnapsBefore(p, until);
  nowMs_ = until;
}

void HeadlessBackend::IdleKeyTest(Platform& p) {
  EndIfAsked(p);
  const int64_t until = nowMs_ + 10;
  WriteSnapsBefore(p, until);
  nowMs_ = until;
  const bool more = NextTokenKnown();
  WriteSnapsBefore(p, nowMs_);  // a streamed snap whose time has already passed
  if (!more) CloseWindow();
  TypeDueTokens(p);
}

// As many key tests in a row as pass before the next token is due or the clock
// reads `until`, in one move: in between, each would only move the clock. With the
// next token still to be read (or none to come) it is one test as always.
void HeadlessBackend::IdleKeyTestUntil(Platform& p, const TimeOfDay& until) {
  if (!next_) {
    IdleKeyTest(p);
    return;
  }
  const int64_t clockMs = MillisecondsOfDay(options_.clock) + nowMs_;
  IdleKeyTestsUntil(p, nowMs_ + MillisecondsUntil(clockMs % kMsPerDay, until));
}

// Only the next token brings input: the tests up to it, in one move.
void HeadlessBackend::IdleKeyTestUntilInput(Platform& p) {
  if (!next_) {
    IdleKeyTest(p);
    return;
  }
  IdleKeyTestsUntil(p, lastTypedMs_ + next_->waitBefore);
}

// The key tests in a row that pass before the next token is due or wakeMs, the
// clock moved by whole steps as they would move it.
void HeadlessBackend::IdleKeyTestsUntil(Platform& p, int64_t wakeMs) {
  EndIfAsked(p);
  const int64_t due = lastTypedMs_ + next_->waitBefore;
  const int64_t target = AfterKeyTestSteps(nowMs_, std::min(due, wakeMs));
  WriteSnapsBefore(p, target);
  nowMs_ = target;
  TypeDueTokens(p);
}

void HeadlessBackend::WaitForInput(Platform& p) {
  EndIfAsked(p);
  const bool more = NextTokenKnown();
  // On to the time the next token is due; without one the window closes now.
  const int64_t until = more ? std::max(nowMs_, lastTypedMs_ + next_->waitBefore) : nowMs_;
  WriteSnapsBefore(p, until);
  if (!more) CloseWindow();
  nowMs_ = until;
  TypeDueTokens(p);
}

void HeadlessBackend::SpeakerChanged(Platform& p) {
  RenderSoundUntilNow(p);
  SetTone(synth_, p.speaker.sounding, p.speaker.frequency);
}

// Reads the next token to type; a streamed script blocks until standard input
// brings a line or ends, while signals still end the program.
bool HeadlessBackend::NextTokenKnown() {
  if (next_) return true;
  for (;;) {
    ScriptToken token;
    KeyScriptError error;
    switch (script_.NextTyped(token, error)) {
      case KeyScript::Next::Token:
        next_ = std::move(token);
        return true;
      case KeyScript::Next::End:
        return false;
      case KeyScript::Next::Error:
        RefuseScript(error);
      case KeyScript::Next::NeedMore:
        if (!streaming_) return false;
        ReadStandardInput();
        break;
    }
  }
}

// The next token without waiting for more of a streamed script: one of the line
// being read, so a later line is read (and checked) only when it is needed.
bool HeadlessBackend::NextTokenAtHand() {
  if (!streaming_) return NextTokenKnown();
  if (next_) return true;
  ScriptToken token;
  KeyScriptError error;
  const KeyScript::Next got = script_.NextTyped(token, error, false);
  if (got == KeyScript::Next::Error) RefuseScript(error);
  if (got != KeyScript::Next::Token) return false;
  next_ = std::move(token);
  return true;
}

// A malformed streamed line ends the program as a malformed script file does at the start.
void HeadlessBackend::RefuseScript(const KeyScriptError& error) {
  const std::string where =
      Joined({"Tastenskript Zeile", "key script line " + std::to_string(error.line)});
  std::fprintf(stderr, "kvadrum2: %s: %s\n", where.c_str(), error.message.c_str());
  Halt(ExitCode::BadUsage, EndKind::ScriptError);
}

// Waits up to 100 ms for standard input and feeds what came; an error or the end
// of the input ends the script.
void HeadlessBackend::ReadStandardInput() {
  pollfd pfd{STDIN_FILENO, POLLIN, 0};
  const int ready = poll(&pfd, 1, 100);
  EndOnPendingSignal();
  if (ready < 0 && errno != EINTR) {
    script_.EndInput();
    return;
  }
  if (ready <= 0) return;
  char buffer[4096];
  const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
  if (n < 0 && errno == EINTR) return;
  if (n <= 0) {
    script_.EndInput();
    return;
  }
  KeyScriptError error;
  if (!script_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), error))
    RefuseScript(error);
}

// Writes the pending snaps whose time is before untilMs, each traced at its own
// time, or now when that has already passed.
void HeadlessBackend::WriteSnapsBefore(Platform& p, int64_t untilMs) {
  for (auto at = script_.NextSnapTime(); at && *at < untilMs; at = script_.NextSnapTime()) {
    const std::string name = script_.TakeSnap();
    nowMs_ = std::max(nowMs_, *at);
    WriteShot(p, name);
  }
}

void HeadlessBackend::TypeDueTokens(Platform& p) {
  bool typedOne = false;
  while (NextTokenAtHand()) {
    if (lastTypedMs_ + next_->waitBefore > nowMs_) break;
    // One token at a time, into an empty buffer; a token typed ahead goes in at once.
    if (!next_->ahead && (typedOne || !BufferEmpty(p))) break;
    const ScriptToken current = std::move(*next_);
    next_.reset();
    lastTypedMs_ = nowMs_;
    typedOne = true;
    Type(p, current);
  }
}

void HeadlessBackend::Type(Platform& p, const ScriptToken& token) {
  switch (token.kind) {
    case ScriptToken::Kind::Key:
      PushKey(p, token.character, token.scanCode);
      break;
    case ScriptToken::Kind::Shift:
      SetBiosByte(p, kBiosShiftState1, BiosByte(p, kBiosShiftState1) ^ kLeftShiftDown);
      break;
    case ScriptToken::Kind::CapsLock:
      SetBiosByte(p, kBiosShiftState1, BiosByte(p, kBiosShiftState1) ^ kCapsLockOn);
      break;
    case ScriptToken::Kind::PrintScreen:
      RaisePrintScreen(p);
      break;
    case ScriptToken::Kind::Shot:
      WriteShot(p, token.name);
      break;
    case ScriptToken::Kind::Close:
      CloseWindow();
    case ScriptToken::Kind::Snap:
      break;  // never typed: a snap waits among the pending ones
  }
}

void HeadlessBackend::CloseWindow() {
  Halt(ExitCode::Success, EndKind::WindowClosed);
}

// Sound stops where a signal came, and where the file would pass what a WAV file
// can hold: the run then ends as with any lost output.
void HeadlessBackend::RenderSoundUntilNow(Platform& p) {
  if (!WavOpen(wav_) || wav_.error != 0 || soundFull_) return;
  const int64_t target = nowMs_ * synth_.sampleRate / 1000;
  const auto limit = static_cast<int64_t>(std::min(options_.wavMaxSamples, kMaxWavSamples));
  int16_t buffer[4096];
  while (samplesRendered_ < target && !SignalArrived()) {
    if (samplesRendered_ >= limit) {
      soundFull_ = true;
      ReportLostOutput(p, kSoundOutputName, options_.wavPath,
                       WavLimitReason(limit, synth_.sampleRate));
      return;
    }
    const auto n = static_cast<std::size_t>(
        std::min<int64_t>({target - samplesRendered_, limit - samplesRendered_, 4096}));
    RenderSamples(synth_, buffer, n);
    if (!AppendWav(wav_, buffer, n)) {
      ReportLostOutput(p, kSoundOutputName, options_.wavPath, wav_.error);
      return;
    }
    samplesRendered_ += static_cast<int64_t>(n);
  }
}

void HeadlessBackend::WriteShot(Platform& p, const std::string& name) {
  TraceEvent(p, "shot", name);
  if (options_.shotsDir.empty()) return;
  const std::string base = options_.shotsDir + "/" + name;
  const RgbImage picture = RenderPicture(p, true);
  WholeFileError error;
  if (!WriteWholeFile(
          base + ".png", [&picture](std::FILE* f) { return WritePng(f, picture); }, error)) {
    ReportLostOutput(p, kShotOutputName, base + ".png", error.number);
    return;
  }
  if (p.graphics.open) return;
  const auto writeRows = [&p](std::FILE* f) {
    for (int row = 1; row <= kConsoleRows; ++row) {
      const std::string text = VisibleRowText(p.console, row) + '\n';
      if (std::fwrite(text.data(), 1, text.size(), f) != text.size()) return false;
    }
    return true;
  };
  if (!WriteWholeFile(base + ".txt", writeRows, error))
    ReportLostOutput(p, kShotOutputName, base + ".txt", error.number);
}

std::unique_ptr<Backend> MakeHeadlessBackend(const HeadlessOptions& options) {
  return std::make_unique<HeadlessBackend>(options);
}

}  // namespace kv
