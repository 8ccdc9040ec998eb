#include "platform/backends/headless/headless_backend.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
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
    TakeSnaps(0);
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

// Every move of the clock first writes the snaps it passes: nothing is drawn while
// the program waits, so the picture now is the picture at their times.
void HeadlessBackend::Delay(Platform& p, int ms) {
  EndOnPendingSignal();
  const int64_t until = nowMs_ + ms;
  WriteSnapsBefore(p, until);
  nowMs_ = until;
}

void HeadlessBackend::IdleKeyTest(Platform& p) {
  EndOnPendingSignal();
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
  if (next_ >= tokens_.size()) {
    IdleKeyTest(p);
    return;
  }
  EndOnPendingSignal();
  const int64_t due = lastTypedMs_ + tokens_[next_].waitBefore;
  const int64_t clockMs = MillisecondsOfDay(options_.clock) + nowMs_;
  const int64_t wake = std::min(due, nowMs_ + MillisecondsUntil(clockMs % kMsPerDay, until));
  const int64_t target = AfterKeyTestSteps(nowMs_, wake);
  WriteSnapsBefore(p, target);
  nowMs_ = target;
  TypeDueTokens(p);
}

void HeadlessBackend::WaitForInput(Platform& p) {
  EndOnPendingSignal();
  const bool more = NextTokenKnown();
  // On to the time the next token is due; without one the window closes now.
  const int64_t until = more ? std::max(nowMs_, lastTypedMs_ + tokens_[next_].waitBefore) : nowMs_;
  WriteSnapsBefore(p, until);
  if (!more) CloseWindow();
  nowMs_ = until;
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
  const std::size_t from = tokens_.size();
  if (!ParseKeyScriptLine(streamParser_, line, tokens_, error)) {
    std::fprintf(stderr, "kvadrum2: key script line %d: %s\n", error.line, error.message.c_str());
    Halt(2, EndKind::ScriptError);
  }
  TakeSnaps(from);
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

// Moves the snaps among tokens_[from...] to the pending ones, in the order of their
// times; a snap keeps its place after the pending snaps of the same time.
void HeadlessBackend::TakeSnaps(std::size_t from) {
  const auto isTyped = [](const ScriptToken& t) { return t.kind != ScriptToken::Kind::Snap; };
  const auto first = tokens_.begin() + static_cast<std::ptrdiff_t>(from);
  const auto snaps = std::stable_partition(first, tokens_.end(), isTyped);
  for (auto it = snaps; it != tokens_.end(); ++it) {
    const auto place =
        std::upper_bound(snaps_.begin(), snaps_.end(), it->atMs,
                         [](int64_t ms, const ScriptToken& snap) { return ms < snap.atMs; });
    snaps_.insert(place, std::move(*it));
  }
  tokens_.erase(snaps, tokens_.end());
}

// Writes the pending snaps whose time is before untilMs, each traced at its own
// time, or now when that has already passed.
void HeadlessBackend::WriteSnapsBefore(Platform& p, int64_t untilMs) {
  while (!snaps_.empty() && snaps_.front().atMs < untilMs) {
    const ScriptToken snap = std::move(snaps_.front());
    snaps_.erase(snaps_.begin());
    nowMs_ = std::max(nowMs_, snap.atMs);
    WriteShot(p, snap.name);
  }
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
    case ScriptToken::Kind::Snap:
      break;  // never typed: a snap waits among the pending ones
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
