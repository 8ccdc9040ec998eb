// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "dom_keys.h"
#include "page_input.h"
#include "picture/picture.h"
#include "run/clock.h"
#include "run/platform.h"
#include "screen_reader.h"
#include "web_audio.h"
#include "web_canvas.h"

// clang-format off
EM_JS(void, kv_page_fullscreen, (), {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else if (document.documentElement.requestFullscreen) {
    document.documentElement.requestFullscreen().catch(() => {});
  }
});

// The program waits for a key in a blocking read, its picture shown.
EM_JS(void, kv_page_waiting, (), {
  if (Module['onWaiting']) Module['onWaiting']();
});

// Sleeps until ms have passed or kv_wake is called (a key, a resized page),
// giving the browser its turn meanwhile.
EM_JS(void, kv_sleep_until_event, (double ms), {
  return Asyncify.handleSleep((wakeUp) => {
    let woken = false;
    const wake = () => {
      if (woken) return;
      woken = true;
      clearTimeout(timer);
      Module['kvWake'] = null;
      wakeUp();
    };
    const timer = setTimeout(wake, ms);
    Module['kvWake'] = wake;
  });
});

// The lock keys' states, which the keyboard events handed to C++ do not carry:
// noted by a listener that runs before them (1 Caps, 2 Num, 4 Scroll Lock).
EM_JS(void, kv_watch_locks, (), {
  const note = (event) => {
    if (!event.getModifierState) return;
    Module['kvLocks'] = (event.getModifierState('CapsLock') ? 1 : 0) |
                        (event.getModifierState('NumLock') ? 2 : 0) |
                        (event.getModifierState('ScrollLock') ? 4 : 0);
  };
  window.addEventListener('keydown', note, true);
  window.addEventListener('keyup', note, true);
});

EM_JS(int, kv_lock_state, (), {
  return Module['kvLocks'] || 0;
});

// From inside an event handler: the sleeping program goes on once the handler is done.
EM_JS(void, kv_wake, (), {
  const wake = Module['kvWake'];
  if (wake) Promise.resolve().then(wake);
});

EM_JS(void, kv_page_ended, (const char* text), {
  if (Module['onEnded']) Module['onEnded'](UTF8ToString(text));
});
// clang-format on

namespace kv {
namespace {

// A key test that finds nothing sleeps this long when the program tests again
// straight after the last one (a loop that polls the keyboard), unless a key
// comes first; a single test, as a flush of the keyboard makes, passes at once.
constexpr double kKeyTestPacingMs = 50;
// A key test for a caller that shows nothing new before a given time sleeps until
// then, but never longer than this.
constexpr double kLongestIdleKeyTestMs = 60000;
// The longest sleep in one piece. A key and a resized page wake the program at
// once; this only bounds how long a wait goes without looking round.
constexpr double kLongestSleepMs = 1000;
// Blinking text and the cursor change every 250 ms: about 2 Hz.
constexpr double kBlinkHalfPeriodMs = 250;

enum class WaitKind : uint8_t { Delay, KeyTest, KeyRead };

class WebBackend final : public Backend {
 public:
  explicit WebBackend(const WebOptions& options)
      : options_(options), startMs_(emscripten_get_now()) {}
  ~WebBackend() override { RemoveListeners(); }
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  bool Start(Platform& p, std::string& error) override;
  void Finish(Platform& p) override;

  int64_t NowMs() override { return static_cast<int64_t>(emscripten_get_now() - startMs_); }
  TimeOfDay ClockTime() override { return LocalTimeOfDay(); }

  void Delay(Platform& p, int ms) override { Wait(p, emscripten_get_now() + ms, WaitKind::Delay); }
  void IdleKeyTest(Platform& p) override {
    const double now = emscripten_get_now();
    const bool polling = now - lastKeyTestMs_ < kKeyTestPacingMs;
    Wait(p, polling ? now + kKeyTestPacingMs : now, WaitKind::KeyTest);
    lastKeyTestMs_ = emscripten_get_now();
  }
  void IdleKeyTestUntil(Platform& p, const TimeOfDay& until) override {
    const auto ms = static_cast<double>(MillisecondsUntil(LocalMillisecondsOfDay(), until));
    Wait(p, emscripten_get_now() + std::min(ms, kLongestIdleKeyTestMs), WaitKind::KeyTest);
  }
  void IdleKeyTestUntilInput(Platform& p) override { Wait(p, -1, WaitKind::KeyTest); }
  void WaitForInput(Platform& p) override { Wait(p, -1, WaitKind::KeyRead); }
  void SpeakerChanged(Platform& p) override {
    SetWebTone(audio_, emscripten_get_now(), p.speaker.sounding, p.speaker.frequency);
  }

 private:
  static EM_BOOL OnKeyDown(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnKeyUp(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnResize(int type, const EmscriptenUiEvent* event, void* self);
  static EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* event, void* self);

  void Wait(Platform& p, double deadlineMs, WaitKind kind);
  // Shows the picture when it changed; returns when it may next need showing.
  double Present(Platform& p, double nowMs);
  void RemoveListeners();

  WebOptions options_;
  double startMs_;
  Platform* platform_ = nullptr;  // for the key events, while the program runs
  DomKeysHeld held_;
  WebCanvas canvas_;
  WebAudio audio_;
  ScreenReaderText reader_;
  bool repaint_ = true;
  double lastKeyTestMs_ = -1e9;  // when the last plain key test ended
  uint64_t presentedGeneration_ = ~uint64_t{0};
  bool presentedBlinkVisible_ = true;
  bool listening_ = false;
  // The graphics framebuffer as last shown, to tell a redraw with the same pixels.
  bool shownGraphics_ = false;
  PictureRect shownSize_;
  int shownColours_ = 0;
  std::vector<uint8_t> shownPixels_;
};

DomKeyEvent ToDomKeyEvent(const EmscriptenKeyboardEvent& e) {
  DomKeyEvent event;
  event.key = e.key;
  event.code = e.code;
  event.shift = e.shiftKey != 0;
  event.ctrl = e.ctrlKey != 0;
  event.alt = e.altKey != 0;
  event.meta = e.metaKey != 0;
  event.repeat = e.repeat != 0;
  const int locks = kv_lock_state();
  event.capsLock = (locks & 1) != 0;
  event.numLock = (locks & 2) != 0;
  event.scrollLock = (locks & 4) != 0;
  return event;
}

EM_BOOL WebBackend::OnKeyDown(int /*type*/, const EmscriptenKeyboardEvent* event, void* self) {
  auto& backend = *static_cast<WebBackend*>(self);
  if (!backend.platform_) return EM_FALSE;
  switch (HandleDomKeyDown(*backend.platform_, backend.held_, ToDomKeyEvent(*event))) {
    case DomKeyAction::ToggleFullscreen:
      kv_page_fullscreen();
      return EM_TRUE;
    case DomKeyAction::Taken:
      kv_wake();
      return EM_TRUE;
    case DomKeyAction::Browser:
      break;
  }
  return EM_FALSE;
}

EM_BOOL WebBackend::OnKeyUp(int /*type*/, const EmscriptenKeyboardEvent* event, void* self) {
  auto& backend = *static_cast<WebBackend*>(self);
  if (!backend.platform_) return EM_FALSE;
  const bool taken = HandleDomKeyUp(*backend.platform_, backend.held_, ToDomKeyEvent(*event)) !=
                     DomKeyAction::Browser;
  if (taken) kv_wake();  // the shift-state bytes may have changed
  return taken ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebBackend::OnResize(int /*type*/, const EmscriptenUiEvent* /*event*/, void* self) {
  static_cast<WebBackend*>(self)->repaint_ = true;
  kv_wake();
  return EM_FALSE;
}

EM_BOOL WebBackend::OnBlur(int /*type*/, const EmscriptenFocusEvent* /*event*/, void* self) {
  auto& backend = *static_cast<WebBackend*>(self);
  if (backend.platform_) ReleaseDomKeys(*backend.platform_, backend.held_);
  return EM_FALSE;
}

bool WebBackend::Start(Platform& p, std::string& error) {
  (void)error;
  platform_ = &p;
  if (options_.traceToConsole) {
    p.trace.file = stdout;
    p.trace.ownsFile = false;
  }
  kv_watch_locks();  // before the key listeners, so that they see the states
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, this, EM_TRUE, &WebBackend::OnKeyDown);
  emscripten_set_keyup_callback(window, this, EM_TRUE, &WebBackend::OnKeyUp);
  emscripten_set_resize_callback(window, this, EM_FALSE, &WebBackend::OnResize);
  emscripten_set_blur_callback(window, this, EM_FALSE, &WebBackend::OnBlur);
  listening_ = true;
  StartScreenReaderText(p);
  StartWebAudio(audio_);
  // The machine's screen as it is at power-on.
  Present(p, emscripten_get_now());
  return true;
}

void WebBackend::Finish(Platform& p) {
  Present(p, emscripten_get_now());
  OfferScreenText(reader_, p, emscripten_get_now());
  RemoveListeners();
  StopWebAudio();
  std::string text;
  int last = 0;
  for (int row = 1; row <= kConsoleRows; ++row) {
    if (!VisibleRowText(p.console, row).empty()) last = row;
  }
  for (int row = 1; row <= last; ++row) text += VisibleRowText(p.console, row) + '\n';
  std::fflush(stdout);
  kv_page_ended(text.c_str());
}

void WebBackend::RemoveListeners() {
  platform_ = nullptr;
  if (!listening_) return;
  listening_ = false;
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(window, nullptr, EM_TRUE, nullptr);
  emscripten_set_resize_callback(window, nullptr, EM_FALSE, nullptr);
  emscripten_set_blur_callback(window, nullptr, EM_FALSE, nullptr);
}

void WebBackend::Wait(Platform& p, double deadlineMs, WaitKind kind) {
  const uint8_t shift1 = BiosByte(p, kBiosShiftState1);
  const uint8_t shift2 = BiosByte(p, kBiosShiftState2);
  bool told = false;
  for (;;) {
    TakePageInput(p, held_);
    if (kind != WaitKind::Delay && (!BufferEmpty(p) || BiosByte(p, kBiosShiftState1) != shift1 ||
                                    BiosByte(p, kBiosShiftState2) != shift2)) {
      return;
    }
    double now = emscripten_get_now();
    const double nextPicture = Present(p, now);
    OfferScreenText(reader_, p, now);
    if (kind == WaitKind::KeyRead && !told) {
      told = true;
      kv_page_waiting();
    }
    now = emscripten_get_now();
    if (deadlineMs >= 0 && now >= deadlineMs) return;
    double wake = std::min(nextPicture, now + kLongestSleepMs);
    if (deadlineMs >= 0) wake = std::min(wake, deadlineMs);
    kv_sleep_until_event(std::max(0.0, wake - now));
  }
}

double WebBackend::Present(Platform& p, double nowMs) {
  if (FitCanvasToPage(canvas_)) repaint_ = true;
  double next = nowMs + kLongestSleepMs;
  bool blinkVisible = true;
  if (!p.graphics.open && ConsoleBlinks(p)) {
    const auto halfPeriods = static_cast<int64_t>((nowMs - startMs_) / kBlinkHalfPeriodMs);
    blinkVisible = halfPeriods % 2 == 0;
    next = startMs_ + static_cast<double>(halfPeriods + 1) * kBlinkHalfPeriodMs;
  }
  const uint64_t generation = PictureGeneration(p);
  if (!repaint_ && generation == presentedGeneration_ && blinkVisible == presentedBlinkVisible_) {
    return next;
  }
  presentedGeneration_ = generation;
  presentedBlinkVisible_ = blinkVisible;
  // The program redraws parts of its graphics screen with the same pixels while it
  // polls the keyboard: nothing to render then.
  const bool graphicsAsShown =
      !repaint_ && p.graphics.open && shownGraphics_ &&
      shownSize_ == PictureRect{0, 0, p.graphics.width, p.graphics.height} &&
      shownColours_ == p.graphics.colours && shownPixels_ == p.graphics.pixels;
  if (graphicsAsShown) return next;
  ShowOnCanvas(canvas_, RenderPicture(p, blinkVisible), repaint_);
  repaint_ = false;
  shownGraphics_ = p.graphics.open;
  if (shownGraphics_) {
    shownSize_ = PictureRect{0, 0, p.graphics.width, p.graphics.height};
    shownColours_ = p.graphics.colours;
    shownPixels_ = p.graphics.pixels;
  }
  return next;
}

}  // namespace

std::unique_ptr<Backend> MakeWebBackend(const WebOptions& options) {
  return std::make_unique<WebBackend>(options);
}

}  // namespace kv
