// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "sdl_backend.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "lost_display.h"
#include "picture/picture.h"
#include "run/clock.h"
#include "run/platform.h"
#include "run/signals.h"
#include "sdl_audio.h"
#include "sdl_keys.h"
#include "sdl_signal_wake.h"
#include "sdl_window.h"
#include "shown_picture.h"
#include "text/bilingual.h"

namespace kv {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A key test that finds nothing sleeps this long when the program tests again
// straight after the last one (a loop that polls the keyboard), unless an event
// comes first; a single test, as a flush of the keyboard makes, passes at once.
constexpr milliseconds kKeyTestPacing{50};
// A key test for a caller that shows nothing new before a given time sleeps until
// then, but never longer than this.
constexpr milliseconds kLongestIdleKeyTest{60000};
// Blinking text and the cursor change every 250 ms: about 2 Hz.
constexpr milliseconds kBlinkHalfPeriod{250};
// The longest sleep in one piece. A signal wakes the wait through the event queue;
// where it cannot, the wait looks at the signal this often. A lost display is
// seen at the end of a piece (nothing may wake the wait through the dead display).
constexpr milliseconds kLongestSleep{1000};
constexpr milliseconds kLongestSleepWithoutSignalWake{250};
// Allocations from this size on get pages of their own (the allocator's default).
constexpr int kOwnPagesFrom = 128 * 1024;
// After this much silence the sound device is closed until the next tone: SDL's
// sound thread wakes for every buffer, paused or not, as long as the device is
// open. The notes of a tune follow one another without a gap and a tune's rests
// are shorter, so a tune keeps its device; opening it again for the next tone
// takes about a millisecond.
constexpr milliseconds kSoundRest{1000};

const Bilingual kNoDisplay{"kein Bildschirm: DISPLAY setzen oder --headless verwenden",
                           "no display: set DISPLAY or use --headless"};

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

// The picture generation and blink phase last presented.
struct PresentedFrame {
  uint64_t generation = ~uint64_t{0};
  bool blinkVisible = true;
};

// Whether the text on screen blinks, as found for one generation of the picture.
struct BlinkCheck {
  uint64_t generation = ~uint64_t{0};
  bool blinks = false;
};

// "kvadrum2: WHAT MICROSECONDS" on standard error, in wall-clock time.
void ReportMoment(const char* what) {
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  std::fprintf(stderr, "kvadrum2: %s %lld\n", what, static_cast<long long>(us));
}

PaletteFrame FrameOf(const GraphicsKernel& g) {
  return PaletteFrame{g.pixels.data(), g.width, g.height, g.colours <= 2};
}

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
    const Clock::time_point now = Clock::now();
    Wait(p, now - lastKeyTest_ < kKeyTestPacing ? now + kKeyTestPacing : now, WaitKind::KeyTest);
    lastKeyTest_ = Clock::now();
  }
  void IdleKeyTestUntil(Platform& p, const TimeOfDay& until) override {
    const milliseconds ms{MillisecondsUntil(LocalMillisecondsOfDay(), until)};
    Wait(p, Clock::now() + std::min(ms, kLongestIdleKeyTest), WaitKind::KeyTest);
  }
  void IdleKeyTestUntilInput(Platform& p) override {
    Wait(p, Clock::time_point::max(), WaitKind::KeyTest);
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
  Clock::time_point RestAudioWhenSilent(Clock::time_point now);
  Clock::time_point Present(Platform& p, Clock::time_point now);
  void PresentPicture(Platform& p, bool blinkVisible);
  void PresentChange(Platform& p, bool blinkVisible);
  void Shown(Platform& p, bool presented, bool blinkVisible);
  void Presented();
  void Close();

  WindowOptions options_;
  Clock::time_point start_;
  bool sdlStarted_ = false;
  SdlWindow window_;
  SdlAudio audio_;
  KeyInput keys_;
  SdlSignalWake signalWake_;
  bool closeRequested_ = false;
  std::atomic<bool> displayLost_{false};  // nothing more goes to the display then
  // Destroyed by another client: an end as a closed window. Static, since Xlib
  // may still report the window's errors while SDL closes the display.
  static inline std::atomic<bool> windowDestroyed_{false};
  Clock::time_point silentSince_ = Clock::time_point::max();
  Clock::time_point lastKeyTest_{};  // when the last plain key test ended

  bool repaint_ = true;  // the window needs its picture whatever the picture is
  PresentedFrame presented_;
  BlinkCheck blink_;
  ShownPicture shown_;
  RgbImage shownConsole_;  // the text screen as the window shows it, before scaling
  Clock::time_point nextPresentAllowed_{};
  bool reportFirstFrame_ = false;
  bool reportFrames_ = false;  // and the keys, to measure from a key to its frame
};

bool SdlBackend::Start(Platform& p, std::string& error) {
  // Pictures of a screen (the framebuffer, its RGB rendering) are hundreds of
  // kilobytes and change with every screen: with a fixed threshold they always get
  // pages of their own, which go back to the system when the screen goes, where
  // the allocator's moving threshold would keep them in the heap.
  mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
  const std::string drivers = DesktopDrivers();
  if (drivers.empty()) {
    error = Joined(kNoDisplay);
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
  HandleWindowErrors();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = Joined(kNoDisplay) + " (" + SDL_GetError() + ")";
    return false;
  }
  sdlStarted_ = true;
  if (!OpenWindow(window_, options_, error)) {
    Close();
    return false;
  }
  WatchForLostDisplay(window_.window, &displayLost_);
  WatchForDestroyedWindow(window_.window, &windowDestroyed_);
  SDL_StartTextInput();
  signalWake_.Start();
  reportFirstFrame_ = EnvironmentSet("KVADRUM_REPORT_FIRST_FRAME");
  reportFrames_ = EnvironmentSet("KVADRUM_REPORT_FRAMES");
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
    if (closeRequested_ || windowDestroyed_) {
      AfterClose(p, kind);
      return;
    }
    if (kind != WaitKind::Delay && (!BufferEmpty(p) || BiosByte(p, kBiosShiftState1) != shift1 ||
                                    BiosByte(p, kBiosShiftState2) != shift2)) {
      return;
    }
    const Clock::time_point nextPicture = Present(p, Clock::now());
    const Clock::time_point now = Clock::now();
    const Clock::time_point soundRest = RestAudioWhenSilent(now);
    if (now >= deadline) return;
    const milliseconds longest =
        signalWake_.Running() ? kLongestSleep : kLongestSleepWithoutSignalWake;
    const Clock::time_point wake = std::min({deadline, nextPicture, soundRest, now + longest});
    const auto timeout = std::max<int64_t>(0, std::chrono::ceil<milliseconds>(wake - now).count());
    if (SDL_WaitEventTimeout(&event, static_cast<int>(timeout))) Handle(p, event);
  }
}

// Closes the sound device after a rest of silence; returns when it next needs looking at.
Clock::time_point SdlBackend::RestAudioWhenSilent(Clock::time_point now) {
  if (silentSince_ == Clock::time_point::max()) return silentSince_;
  if (now - silentSince_ > kSoundRest) {
    RestAudio(audio_);
    silentSince_ = Clock::time_point::max();
    return silentSince_;
  }
  return silentSince_ + kSoundRest + milliseconds(1);
}

// The pupil closed the window: the program ends as its own choice. While the exit
// handlers then run, the window is gone: delays and key tests pass at once, and a
// read for a key (which could never come) ends the run with the code it has.
void SdlBackend::AfterClose(Platform& p, WaitKind kind) {
  HideWindow(window_);
  if (!p.machine.exiting) Halt(ExitCode::Success, EndKind::WindowClosed);
  if (kind == WaitKind::KeyRead) Halt(p.machine.exitCode, EndKind::WindowClosed);
}

// The display went away: the run ends as after a closed window, with a code and
// a message of its own; then the program waits for nothing.
void SdlBackend::AfterLostDisplay(Platform& p, WaitKind kind) {
  if (!p.machine.exiting) {
    const std::string message =
        Joined({"die Verbindung zum Bildschirm ist verloren", "the display was lost"});
    std::fprintf(stderr, "kvadrum2: %s\n", message.c_str());
    Halt(ExitCode::Failure, EndKind::DisplayLost);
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
      if (reportFrames_) ReportMoment("key");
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
  if (!repaint_ && ShowsSameScreen(shown_, p)) {
    PresentChange(p, blinkVisible);
  } else {
    PresentPicture(p, blinkVisible);
  }
  return next;
}

// Shows the whole picture: a graphics screen scaled straight from its framebuffer,
// the text screen rendered first (and kept, so that changed cells can be rendered
// into it alone).
void SdlBackend::PresentPicture(Platform& p, bool blinkVisible) {
  repaint_ = false;
  bool shown = false;
  if (p.graphics.open) {
    TakeDamage(p);  // all of it is shown now
    shownConsole_ = RgbImage{};
    shown = PresentRegion(window_, FrameOf(p.graphics), nullptr);
  } else {
    shownConsole_ = RenderPicture(p, blinkVisible);
    shown = PresentRegion(window_, shownConsole_, nullptr);
  }
  if (!shown) {
    // No surface now: the next expose or resize asks again.
    shown_.valid = false;
    return;
  }
  RememberShown(shown_, p, blinkVisible);
  Presented();
  // A new screen: what the last one and the start-up freed goes back to the system.
  malloc_trim(0);
}

// The picture changes a little at a time (the gauge, a typed character, a blink):
// only what changed is scaled and sent to the display, as the kernel's damage on
// a graphics screen and as the cells that differ on the text screen.
void SdlBackend::PresentChange(Platform& p, bool blinkVisible) {
  if (p.graphics.open) {
    const PictureRect region = PixelsOf(TakeDamage(p));
    if (region.width <= 0 || region.height <= 0) return;
    Shown(p, PresentRegion(window_, FrameOf(p.graphics), &region), blinkVisible);
    return;
  }
  const CellRange cells = ChangedCells(shown_, p, blinkVisible);
  const PictureRect region = PixelsOf(cells);
  if (region.width <= 0 || region.height <= 0) {
    RememberShown(shown_, p, blinkVisible);
    return;
  }
  RenderConsoleCells(p.console, p.machine, blinkVisible, cells, shownConsole_);
  Shown(p, PresentRegion(window_, shownConsole_, &region), blinkVisible);
}

void SdlBackend::Shown(Platform& p, bool presented, bool blinkVisible) {
  if (!presented) {
    shown_.valid = false;
    return;
  }
  RememberShown(shown_, p, blinkVisible);
  Presented();
}

// A frame went to the display: the next waits for the display's refresh. For the
// window benchmark the wall-clock time of the first frame, or of every frame, is
// reported.
void SdlBackend::Presented() {
  nextPresentAllowed_ = Clock::now() + std::chrono::microseconds(1000000 / window_.refreshHz);
  if (reportFrames_) ReportMoment("frame");
  if (!reportFirstFrame_) return;
  reportFirstFrame_ = false;
  ReportMoment("first frame");
}

// After a lost display the window and the video subsystem are left as they are:
// their connection is dead, and the process ends soon.
void SdlBackend::Close() {
  signalWake_.Stop();
  StopAudio(audio_);
  if (displayLost_) {
    window_.regions.Abandon();
    return;
  }
  CloseWindow(window_);
  if (sdlStarted_) SDL_Quit();
  sdlStarted_ = false;
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const WindowOptions& options) {
  return std::make_unique<SdlBackend>(options);
}

}  // namespace kv
