#include "platform/backends/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/backends/sdl/lost_display.h"
#include "platform/backends/sdl/sdl_audio.h"
#include "platform/backends/sdl/sdl_keys.h"
#include "platform/backends/sdl/sdl_window.h"
#include "platform/backends/sdl/shown_picture.h"
#include "platform/clock.h"
#include "platform/picture.h"
#include "platform/platform.h"
#include "platform/signals.h"

namespace kv {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A key test that finds nothing sleeps this long, unless an event comes first: a
// key is taken at once, and a polling program wakes only this often.
constexpr milliseconds kKeyTestPacing{50};
// Blinking text and the cursor change every 250 ms: about 2 Hz.
constexpr milliseconds kBlinkHalfPeriod{250};
// The longest sleep in one piece, so that a signal is noticed soon even where it
// does not interrupt the wait.
constexpr milliseconds kLongestSleep{250};
// After this much silence the sound device is closed until the next tone.
constexpr std::chrono::seconds kSoundRest{10};

constexpr const char* kNoDisplay =
    "kein Bildschirm: DISPLAY setzen oder --headless verwenden / "
    "no display: set DISPLAY or use --headless";

bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// The desktop the window goes on. Unless SDL_VIDEODRIVER names one, only a desktop
// that the environment names is tried: SDL would otherwise fall back to drawing
// off screen or on the console's graphics devices. Empty when there is none.
std::string DesktopDrivers() {
  if (EnvironmentSet("SDL_VIDEODRIVER")) return std::getenv("SDL_VIDEODRIVER");
  std::string drivers;
  if (EnvironmentSet("DISPLAY")) drivers = "x11";
  if (EnvironmentSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

enum class WaitKind : uint8_t { Delay, KeyTest, KeyRead };

// The picture the window shows, as rendered, so that a change can be presented
// as a region of it.
struct ShownImage {
  RgbImage image;
  bool valid = false;
  uint64_t generation = 0;  // of the picture shown, also when it was redrawn the same
  bool blinkVisible = true;

  // It shows the picture of generation in the other blink phase.
  bool OtherPhaseOf(uint64_t g, bool visible) const {
    return valid && generation == g && blinkVisible != visible;
  }
};

// Whether the text on screen blinks, as found for one generation of the picture.
struct BlinkCheck {
  uint64_t generation = ~uint64_t{0};
  bool blinks = false;
};

// The picture generation and blink phase last presented.
struct PresentedFrame {
  uint64_t generation = ~uint64_t{0};
  bool blinkVisible = true;
};

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(const WindowOptions& options) : options_(options), start_(Clock::now()) {}
  ~SdlBackend() override { Close(); }
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool Start(Platform& p, std::string& error) override;
  void Finish(Platform& p) override {
    (void)p;
    Close();
  }

  int64_t NowMs() override {
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start_).count();
  }
  TimeOfDay ClockTime() override;

  void Delay(Platform& p, int ms) override {
    Wait(p, Clock::now() + milliseconds(ms), WaitKind::Delay);
  }
  void IdleKeyTest(Platform& p) override {
    Wait(p, Clock::now() + kKeyTestPacing, WaitKind::KeyTest);
  }
  void WaitForInput(Platform& p) override { Wait(p, Clock::time_point::max(), WaitKind::KeyRead); }
  void SpeakerChanged(Platform& p) override {
    SetAudioTone(audio_, p.speaker.sounding, p.speaker.frequency);
    silentSince_ = p.speaker.sounding ? Clock::time_point::max() : Clock::now();
  }

 private:
  void Wait(Platform& p, Clock::time_point deadline, WaitKind kind);
  void Handle(Platform& p, const SDL_Event& event);
  void AfterClose(Platform& p, WaitKind kind);
  void AfterLostDisplay(Platform& p, WaitKind kind);
  Clock::time_point Present(Platform& p, Clock::time_point now);
  void PresentPicture(Platform& p, uint64_t generation, bool blinkVisible);
  void PresentGraphicsChange(Platform& p, uint64_t generation);
  void Presented();
  void Close();

  WindowOptions options_;
  Clock::time_point start_;
  bool sdlStarted_ = false;
  SdlWindow window_;
  SdlAudio audio_;
  KeyInput keys_;
  bool closeRequested_ = false;
  bool displayLost_ = false;  // nothing more goes to the display then
  Clock::time_point silentSince_ = Clock::time_point::max();

  bool repaint_ = true;  // the window needs its picture whatever the picture is
  PresentedFrame presented_;
  BlinkCheck blink_;
  ShownPicture shown_;
  ShownImage shownImage_;
  std::optional<RgbImage> otherPhase_;  // of shownImage_, kept for the next blink
  Clock::time_point nextPresentAllowed_{};
  bool reportFirstFrame_ = false;
};

bool SdlBackend::Start(Platform& p, std::string& error) {
  const std::string drivers = DesktopDrivers();
  if (drivers.empty()) {
    error = kNoDisplay;
    return false;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  // Our own signal handlers end the program with 128 + n; SDL's would turn them into a close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window surface without a GPU texture behind it: no OpenGL stack is loaded.
  // SDL_FRAMEBUFFER_ACCELERATION=1 in the environment still asks for one.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, kWindowTitle);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string(kNoDisplay) + " (" + SDL_GetError() + ")";
    return false;
  }
  sdlStarted_ = true;
  if (!OpenWindow(window_, options_, error)) {
    Close();
    return false;
  }
  WatchForLostDisplay(window_.window, &displayLost_);
  SDL_StartTextInput();
  reportFirstFrame_ = EnvironmentSet("KVADRUM_REPORT_FIRST_FRAME");
  // The machine's screen as it is at power-on, before the sound device takes its time.
  Present(p, Clock::now());
  SetWindowIcon(window_);
  StartAudio(audio_);
  UpdateShiftState(p, static_cast<uint16_t>(SDL_GetModState()), keys_.held.data());
  return true;
}

TimeOfDay SdlBackend::ClockTime() {
  return LocalTimeOfDay();
}

void SdlBackend::Wait(Platform& p, Clock::time_point deadline, WaitKind kind) {
  const uint8_t shift1 = BiosByte(p, kBiosShiftState1);
  const uint8_t shift2 = BiosByte(p, kBiosShiftState2);
  SDL_Event event;
  for (;;) {
    EndOnPendingSignal();
    while (!displayLost_ && SDL_PollEvent(&event)) Handle(p, event);
    if (displayLost_) {
      AfterLostDisplay(p, kind);
      return;
    }
    if (closeRequested_) {
      AfterClose(p, kind);
      return;
    }
    if (kind != WaitKind::Delay && (!BufferEmpty(p) || BiosByte(p, kBiosShiftState1) != shift1 ||
                                    BiosByte(p, kBiosShiftState2) != shift2)) {
      return;
    }
    const Clock::time_point nextPicture = Present(p, Clock::now());
    const Clock::time_point now = Clock::now();
    if (silentSince_ != Clock::time_point::max() && now - silentSince_ > kSoundRest) {
      RestAudio(audio_);
      silentSince_ = Clock::time_point::max();
    }
    if (now >= deadline) return;
    const Clock::time_point wake = std::min({deadline, nextPicture, now + kLongestSleep});
    const auto timeout = std::max<int64_t>(0, std::chrono::ceil<milliseconds>(wake - now).count());
    if (SDL_WaitEventTimeout(&event, static_cast<int>(timeout))) Handle(p, event);
  }
}

// The pupil closed the window: the program ends as its own choice. While the exit
// handlers then run, the window is gone: delays and key tests pass at once, and a
// read for a key (which could never come) ends the run with the code it has.
void SdlBackend::AfterClose(Platform& p, WaitKind kind) {
  HideWindow(window_);
  if (!p.machine.exiting) Halt(0, EndKind::WindowClosed);
  if (kind == WaitKind::KeyRead) Halt(p.machine.exitCode, EndKind::WindowClosed);
}

// The display went away: the run ends as after a closed window, with a code and
// a message of its own; then the program waits for nothing.
void SdlBackend::AfterLostDisplay(Platform& p, WaitKind kind) {
  if (!p.machine.exiting) {
    std::fprintf(stderr,
                 "kvadrum2: die Verbindung zum Bildschirm ist verloren / the display was lost\n");
    Halt(kLostDisplayExitCode, EndKind::DisplayLost);
  }
  if (kind == WaitKind::KeyRead) Halt(p.machine.exitCode, EndKind::DisplayLost);
}

void SdlBackend::Handle(Platform& p, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closeRequested_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          repaint_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          UpdateShiftState(p, static_cast<uint16_t>(SDL_GetModState()), keys_.held.data());
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      if (HandleKeyDown(p, keys_, event.key) == KeyAction::ToggleFullscreen) {
        ToggleFullscreen(window_);
        repaint_ = true;
      }
      break;
    case SDL_KEYUP:
      HandleKeyUp(p, keys_, event.key);
      break;
    case SDL_TEXTINPUT:
      HandleTextInput(p, keys_, event.text.text);
      break;
    default:
      break;
  }
}

// Shows the picture when it changed (or blinks, or the window needs it), at most
// once a display refresh. Returns when it may next need showing.
Clock::time_point SdlBackend::Present(Platform& p, Clock::time_point now) {
  const uint64_t generation = PictureGeneration(p);
  if (generation != blink_.generation)
    blink_ = BlinkCheck{generation, !p.graphics.open && ConsoleBlinks(p)};
  Clock::time_point next = Clock::time_point::max();
  bool blinkVisible = true;
  if (blink_.blinks) {
    const auto halfPeriods = (now - start_) / kBlinkHalfPeriod;
    blinkVisible = halfPeriods % 2 == 0;
    next = start_ + (halfPeriods + 1) * kBlinkHalfPeriod;
  }
  const bool due =
      repaint_ || generation != presented_.generation || blinkVisible != presented_.blinkVisible;
  if (!due) return next;
  if (now < nextPresentAllowed_) return std::min(next, nextPresentAllowed_);
  presented_ = PresentedFrame{generation, blinkVisible};
  if (!repaint_ && shownImage_.valid && ShowsGraphicsLike(shown_, p)) {
    PresentGraphicsChange(p, generation);
  } else if (!repaint_ && SameAsShown(shown_, p, blinkVisible)) {
    // The same picture redrawn: what is kept of it stays good.
    shownImage_.generation = generation;
  } else {
    PresentPicture(p, generation, blinkVisible);
  }
  return next;
}

// Renders the picture (or takes the other blink phase kept of it) and shows it,
// as the region that differs from what the window shows where it can.
void SdlBackend::PresentPicture(Platform& p, uint64_t generation, bool blinkVisible) {
  const bool blinked = shownImage_.OtherPhaseOf(generation, blinkVisible);
  RgbImage image =
      blinked && otherPhase_ ? std::move(*otherPhase_) : RenderPicture(p, blinkVisible);
  otherPhase_.reset();
  const bool whole = repaint_ || !shownImage_.valid;
  repaint_ = false;
  if (!PresentImage(window_, image, whole ? nullptr : &shownImage_.image)) {
    // No surface now: the next expose or resize asks again.
    shown_.valid = false;
    shownImage_.valid = false;
    return;
  }
  if (blinked) otherPhase_ = std::move(shownImage_.image);
  shownImage_ = ShownImage{std::move(image), true, generation, blinkVisible};
  RememberShown(shown_, p, blinkVisible);
  Presented();
}

// The graphics picture changes a little at a time (the gauge, a typed character):
// only the rectangle that changed is rendered, scaled and sent to the display.
void SdlBackend::PresentGraphicsChange(Platform& p, uint64_t generation) {
  const PictureRect changed = ChangedGraphicsRegion(shown_, p);
  shownImage_.generation = generation;
  otherPhase_.reset();
  if (changed.width <= 0 || changed.height <= 0) return;
  RenderGraphicsRegion(p.graphics, changed.x, changed.y, changed.width, changed.height,
                       shownImage_.image);
  if (!PresentRegion(window_, shownImage_.image, &changed)) {
    shown_.valid = false;
    shownImage_.valid = false;
    return;
  }
  RememberShownRegion(shown_, p, changed);
  Presented();
}

// A frame went to the display: the next waits for the display's refresh. For the
// start-up benchmark the wall-clock time of the first frame is reported.
void SdlBackend::Presented() {
  nextPresentAllowed_ = Clock::now() + std::chrono::microseconds(1000000 / window_.refreshHz);
  if (!reportFirstFrame_) return;
  reportFirstFrame_ = false;
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  std::fprintf(stderr, "kvadrum2: first frame %lld\n", static_cast<long long>(us));
}

// After a lost display the window and the video subsystem are left as they are:
// their connection is dead, and the process ends soon.
void SdlBackend::Close() {
  StopAudio(audio_);
  if (displayLost_) return;
  CloseWindow(window_);
  if (sdlStarted_) SDL_Quit();
  sdlStarted_ = false;
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const WindowOptions& options) {
  return std::make_unique<SdlBackend>(options);
}

}  // namespace kv
