#include "platform/backends/headless/headless_backend.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/picture.h"
#include "platform/platform.h"
#include "platform/signals.h"

namespace kv {
namespace {

// Takes the first complete line out of pending (without its line end), or what is
// left once the input has ended.
std::optional<std::string> TakeLine(std::string& pending, bool ended) {
  const std::size_t lineEnd = pending.find('\n');
  if (lineEnd == std::string::npos && (!ended || pending.empty())) return std::nullopt;
  const std::size_t length = lineEnd == std::string::npos ? pending.size() : lineEnd;
  std::string line = pending.substr(0, length);
  pending.erase(0, lineEnd == std::string::npos ? length : length + 1);
  return line;
}

}  // namespace

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : options_(std::move(options)) {}

HeadlessBackend::~HeadlessBackend() {
  CloseWav(wav_);
}

bool HeadlessBackend::Start(Platform& p, std::string& error) {
  if (options_.keysPath == "-") {
    streaming_ = true;
  } else if (!options_.keysPath.empty()) {
    std::ifstream in(options_.keysPath, std::ios::binary);
    if (!in) {
      error = "cannot read the key script " + options_.keysPath;
      return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    KeyScriptError scriptError;
    if (!ParseKeyScript(text.str(), tokens_, scriptError)) {
      error =
          options_.keysPath + ":" + std::to_string(scriptError.line) + ": " + scriptError.message;
      return false;
    }
  }
  if (!options_.tracePath.empty()) {
    p.trace.file = options_.tracePath == "-" ? stdout : std::fopen(options_.tracePath.c_str(), "w");
    p.trace.ownsFile = options_.tracePath != "-";
    if (!p.trace.file) {
      error = "cannot write the trace " + options_.tracePath;
      return false;
    }
  }
  if (!options_.wavPath.empty() && !OpenWav(wav_, options_.wavPath, synth_.sampleRate)) {
    error = "cannot write the sound file " + options_.wavPath;
    return false;
  }
  // Keys typed ahead before anything else are in the buffer when the program starts.
  while (next_ < tokens_.size() && tokens_[next_].ahead && tokens_[next_].waitBefore == 0 &&
         tokens_[next_].kind != ScriptToken::Kind::Shot &&
         tokens_[next_].kind != ScriptToken::Kind::Close) {
    Type(p, tokens_[next_++]);
  }
  return true;
}

void HeadlessBackend::Finish(Platform& p) {
  (void)p;
  RenderSoundUntilNow();
  CloseWav(wav_);
}

TimeOfDay HeadlessBackend::ClockTime() {
  return AddMilliseconds(options_.clock, nowMs_);
}

void HeadlessBackend::Delay(Platform& p, int ms) {
  (void)p;
  EndOnPendingSignal();
  nowMs_ += ms;
}

void HeadlessBackend::IdleKeyTest(Platform& p) {
  EndOnPendingSignal();
  nowMs_ += 10;
  if (!NextTokenKnown()) CloseWindow();
  TypeDueTokens(p);
}

void HeadlessBackend::WaitForInput(Platform& p) {
  EndOnPendingSignal();
  if (!NextTokenKnown()) CloseWindow();
  const int64_t due = lastTypedMs_ + tokens_[next_].waitBefore;
  if (due > nowMs_) nowMs_ = due;
  TypeDueTokens(p);
}

void HeadlessBackend::SpeakerChanged(Platform& p) {
  RenderSoundUntilNow();
  SetTone(synth_, p.speaker.sounding, p.speaker.frequency);
}

bool HeadlessBackend::NextTokenKnown() {
  while (next_ >= tokens_.size()) {
    if (!streaming_ || streamEnded_) return false;
    if (!ReadMoreScript()) return false;
  }
  return true;
}

// Blocks until standard input brings at least one complete line or ends; signals
// still end the program meanwhile.
bool HeadlessBackend::ReadMoreScript() {
  for (;;) {
    if (const std::optional<std::string> line = TakeLine(streamPending_, streamEnded_)) {
      ParseStreamedLine(*line);
      if (next_ < tokens_.size()) return true;
      continue;
    }
    if (streamEnded_) return false;
    ReadStandardInput();
  }
}

// A malformed line ends the program as a malformed script file does at the start.
void HeadlessBackend::ParseStreamedLine(const std::string& line) {
  KeyScriptError error;
  if (!ParseKeyScriptLine(streamParser_, line, tokens_, error)) {
    std::fprintf(stderr, "kvadrum2: key script line %d: %s\n", error.line, error.message.c_str());
    Halt(2, EndKind::ScriptError);
  }
}

// Waits up to 100 ms for standard input and appends what came; an error or the
// end of the input ends the stream.
void HeadlessBackend::ReadStandardInput() {
  pollfd pfd{STDIN_FILENO, POLLIN, 0};
  const int ready = poll(&pfd, 1, 100);
  EndOnPendingSignal();
  if (ready < 0 && errno != EINTR) {
    streamEnded_ = true;
    return;
  }
  if (ready <= 0) return;
  char buffer[4096];
  const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
  if (n < 0 && errno == EINTR) return;
  if (n <= 0) {
    streamEnded_ = true;
    return;
  }
  streamPending_.append(buffer, static_cast<std::size_t>(n));
}

void HeadlessBackend::TypeDueTokens(Platform& p) {
  bool typedOne = false;
  while (next_ < tokens_.size()) {
    const ScriptToken& token = tokens_[next_];
    if (lastTypedMs_ + token.waitBefore > nowMs_) break;
    // One token at a time, into an empty buffer; a token typed ahead goes in at once.
    if (!token.ahead && (typedOne || !BufferEmpty(p))) break;
    const ScriptToken current = token;
    ++next_;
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
  }
}

void HeadlessBackend::CloseWindow() {
  Halt(0, EndKind::WindowClosed);
}

void HeadlessBackend::RenderSoundUntilNow() {
  if (!wav_.file) return;
  const int64_t target = nowMs_ * synth_.sampleRate / 1000;
  int16_t buffer[1024];
  while (samplesRendered_ < target) {
    const auto n = static_cast<std::size_t>(std::min<int64_t>(target - samplesRendered_, 1024));
    RenderSamples(synth_, buffer, n);
    AppendWav(wav_, buffer, n);
    samplesRendered_ += static_cast<int64_t>(n);
  }
}

void HeadlessBackend::WriteShot(Platform& p, const std::string& name) {
  TraceEvent(p, "shot", name);
  if (options_.shotsDir.empty()) return;
  const std::string base = options_.shotsDir + "/" + name;
  if (!WritePng(base + ".png", RenderPicture(p, true))) {
    std::fprintf(stderr, "kvadrum2: cannot write %s.png\n", base.c_str());
  }
  if (p.graphics.open) return;
  std::ofstream text(base + ".txt", std::ios::binary);
  for (int row = 1; row <= kConsoleRows; ++row) text << VisibleRowText(p.console, row) << '\n';
  if (!text) std::fprintf(stderr, "kvadrum2: cannot write %s.txt\n", base.c_str());
}

}  // namespace kv
