/*
 * Runs the program inside a browser page, where input can arrive only while the program gives up
 * control. Delays, key tests and blocking reads all go through Wait, which shows the picture,
 * sleeps a short while and looks again. During the sleep the browser calls the static listeners,
 * which pass key events on to the machine behind platform_ or ask for a repaint. Start registers
 * the listeners and Finish removes them, then hands the page the final screen as text.
 */
#include "platform/backends/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/backends/web/dom_keys.h"
#include "platform/backends/web/web_audio.h"
#include "platform/backends/web/web_canvas.h"
#include "platform/clock.h"
#include "platform/picture.h"
#include "platform/platform.h"

// clang-format off
EM_JS(void, kv_page_fullscreen, (), {
  if (document.fullscreenElement) {
    // Browsers grant fullscreen only in response to a user's action, so this is called straight
    // from the keydown listener.
    document.exitFullscreen();
  } else if (document.documentElement.requestFullscreen) {
    // A refused request rejects its promise; the empty handler keeps that from surfacing as an
    // unhandled rejection.
    document.documentElement.requestFullscreen().catch(() => {});
  }
});

// The program waits for a key in a blocking read, its picture shown.
EM_JS(void, kv_page_waiting, (), {
  if (Module['onWaiting']) Module['onWaiting']();
});

// UTF8ToString makes a JavaScript string during the call, so the caller's buffer need not outlive
// it.
EM_JS(void, kv_page_ended, (const char* text), {
  if (Module['onEnded']) Module['onEnded'](UTF8ToString(text));
});
// clang-format on

namespace kv {
namespace {

// A key test that finds nothing sleeps this long: a key is taken within it.
constexpr double kKeyTestPacingMs = 10;
// The longest sleep in one piece, so that a resized page is redrawn soon.
constexpr double kLongestSleepMs = 50;
// Blinking text and the cursor change every 250 ms: about 2 Hz.
constexpr double kBlinkHalfPeriodMs = 250;

// Delay runs to its deadline whatever is typed, KeyTest ends at its deadline or at input, and
// KeyRead has no deadline and ends at input alone.
enum class WaitKind : uint8_t { Delay, KeyTest, KeyRead };

class WebBackend final : public Backend {
 public:
  explicit WebBackend(const WebOptions& options)
      : options_(options), startMs_(emscripten_get_now()) {}
  ~WebBackend() override { RemoveListeners(); }
  // The listeners are registered with this object's address, so a copy could not stand in for it.
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  bool Start(Platform& p, std::string& error) override;
  void Finish(Platform& p) override;

  int64_t NowMs() override { return static_cast<int64_t>(emscripten_get_now() - startMs_); }
  TimeOfDay ClockTime() override { return LocalTimeOfDay(); }

  void Delay(Platform& p, int ms) override { Wait(p, emscripten_get_now() + ms, WaitKind::Delay); }
  void IdleKeyTest(Platform& p) override {
    Wait(p, emscripten_get_now() + kKeyTestPacingMs, WaitKind::KeyTest);
  }
  // A negative deadline means none.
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
  // Zero point of both NowMs and the blink phase.
  double startMs_;
  // Null before Start and after RemoveListeners; the key and blur listeners then do nothing.
  Platform* platform_ = nullptr;  // for the key events, while the program runs
  DomKeysHeld held_;
  WebCanvas canvas_;
  WebAudio audio_;
  // Forces the next Present to draw even if the machine's picture is unchanged. It starts true so
  // that the first call draws.
  bool repaint_ = true;
  uint64_t presentedGeneration_ = ~uint64_t{0};
  bool presentedBlinkVisible_ = true;
  bool listening_ = false;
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
  return event;
}

EM_BOOL WebBackend::OnKeyDown(int /*type*/, const EmscriptenKeyboardEvent* event, void* self) {
  auto& backend = *static_cast<WebBackend*>(self);
  if (!backend.platform_) return EM_FALSE;
  // Returning EM_TRUE makes Emscripten prevent the browser's default action for the key; Browser
  // leaves the key to the page.
  switch (HandleDomKeyDown(*backend.platform_, backend.held_, ToDomKeyEvent(*event))) {
    case DomKeyAction::ToggleFullscreen:
      kv_page_fullscreen();
      return EM_TRUE;
    case DomKeyAction::Taken:
      return EM_TRUE;
    case DomKeyAction::Browser:
      break;
  }
  return EM_FALSE;
}

EM_BOOL WebBackend::OnKeyUp(int /*type*/, const EmscriptenKeyboardEvent* event, void* self) {
  auto& backend = *static_cast<WebBackend*>(self);
  if (!backend.platform_) return EM_FALSE;
  return HandleDomKeyUp(*backend.platform_, backend.held_, ToDomKeyEvent(*event)) ==
                 DomKeyAction::Browser
             ? EM_FALSE
             : EM_TRUE;
}

EM_BOOL WebBackend::OnResize(int /*type*/, const EmscriptenUiEvent* /*event*/, void* self) {
  // Only notes the resize. The drawing is left to the next Present, which a running Wait reaches
  // after its current sleep.
  static_cast<WebBackend*>(self)->repaint_ = true;
  return EM_FALSE;
}

EM_BOOL WebBackend::OnBlur(int /*type*/, const EmscriptenFocusEvent* /*event*/, void* self) {
  auto& backend = *static_cast<WebBackend*>(self);
  // A key let go while the window lacks focus sends no keyup here, so it would otherwise stay
  // held.
  if (backend.platform_) ReleaseDomKeys(*backend.platform_, backend.held_);
  return EM_FALSE;
}

bool WebBackend::Start(Platform& p, std::string& error) {
  (void)error;
  platform_ = &p;
  if (options_.traceToConsole) {
    p.trace.file = stdout;
    // Standard output is not the trace's to close: CloseTrace then flushes it and leaves it open.
    p.trace.ownsFile = false;
  }
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, this, EM_TRUE, &WebBackend::OnKeyDown);
  emscripten_set_keyup_callback(window, this, EM_TRUE, &WebBackend::OnKeyUp);
  emscripten_set_resize_callback(window, this, EM_FALSE, &WebBackend::OnResize);
  emscripten_set_blur_callback(window, this, EM_FALSE, &WebBackend::OnBlur);
  listening_ = true;
  StartWebAudio(audio_);
  // The machine's screen as it is at power-on.
  Present(p, emscripten_get_now());
  return true;
}

void WebBackend::Finish(Platform& p) {
  // Shows what the program drew after its last wait, since no later call will.
  Present(p, emscripten_get_now());
  RemoveListeners();
  StopWebAudio();
  std::string text;
  int last = 0;
  for (int row = 1; row <= kConsoleRows; ++row) {
    // Finds the last row with text, so blank rows at the bottom are dropped but those between are
    // kept: text in rows 1 and 3 gives three lines, the second empty.
    if (!VisibleRowText(p.console, row).empty()) last = row;
  }
  for (int row = 1; row <= last; ++row) text += VisibleRowText(p.console, row) + '\n';
  std::fflush(stdout);
  kv_page_ended(text.c_str());
}

void WebBackend::RemoveListeners() {
  // Cleared before the early return, so it holds even if nothing was registered. Finish and the
  // destructor both come here; listening_ makes the second call harmless.
  platform_ = nullptr;
  if (!listening_) return;
  listening_ = false;
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  // A null callback unregisters the listener for that target and event.
  emscripten_set_keydown_callback(window, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(window, nullptr, EM_TRUE, nullptr);
  emscripten_set_resize_callback(window, nullptr, EM_FALSE, nullptr);
  emscripten_set_blur_callback(window, nullptr, EM_FALSE, nullptr);
}

void WebBackend::Wait(Platform& p, double deadlineMs, WaitKind kind) {
  // The shift state at entry is the reference: pressing or releasing a shift key puts nothing in
  // the buffer, yet must end a key wait.
  const uint8_t shift1 = BiosByte(p, kBiosShiftState1);
  const uint8_t shift2 = BiosByte(p, kBiosShiftState2);
  bool told = false;
  for (;;) {
    // Tested before any sleep, so a key already in the buffer returns at once, without drawing.
    if (kind != WaitKind::Delay && (!BufferEmpty(p) || BiosByte(p, kBiosShiftState1) != shift1 ||
                                    BiosByte(p, kBiosShiftState2) != shift2)) {
      return;
    }
    double now = emscripten_get_now();
    const double nextPicture = Present(p, now);
    // Told once per wait, and after Present, so that the page hears of it with the current picture
    // already drawn.
    if (kind == WaitKind::KeyRead && !told) {
      told = true;
      kv_page_waiting();
    }
    // Read again because drawing takes time, which counts towards the deadline.
    now = emscripten_get_now();
    if (deadlineMs >= 0 && now >= deadlineMs) return;
    // Wakes for the next blink change, the longest sleep or the deadline, whichever is first. With
    // no blinking, a delay of 120 ms sleeps about 50, 50 and 20 ms.
    double wake = std::min(nextPicture, now + kLongestSleepMs);
    if (deadlineMs >= 0) wake = std::min(wake, deadlineMs);
    // The wake time may have passed while drawing, hence the floor of zero before the conversion
    // to unsigned. Adding 0.5 rounds to the nearest millisecond: 3.7 sleeps 4.
    emscripten_sleep(static_cast<unsigned>(std::max(0.0, wake - now) + 0.5));
  }
}

double WebBackend::Present(Platform& p, double nowMs) {
  if (FitCanvasToPage(canvas_)) repaint_ = true;
  double next = nowMs + kLongestSleepMs;
  bool blinkVisible = true;
  if (!p.graphics.open && ConsoleBlinks(p)) {
    // The phase follows from the time since the start, not from a count of calls, so uneven sleeps
    // do not make it drift. At 620 ms two half periods have passed: even, so visible, and the next
    // change is due at 750 ms.
    const auto halfPeriods = static_cast<int64_t>((nowMs - startMs_) / kBlinkHalfPeriodMs);
    blinkVisible = halfPeriods % 2 == 0;
    next = startMs_ + static_cast<double>(halfPeriods + 1) * kBlinkHalfPeriodMs;
  }
  const uint64_t generation = PictureGeneration(p);
  // The blink phase is compared beside the generation, because blinking changes what is drawn
  // without the program writing anything.
  if (!repaint_ && generation == presentedGeneration_ && blinkVisible == presentedBlinkVisible_) {
    return next;
  }
  ShowOnCanvas(canvas_, RenderPicture(p, blinkVisible), repaint_);
  repaint_ = false;
  presentedGeneration_ = generation;
  presentedBlinkVisible_ = blinkVisible;
  return next;
}

}  // namespace

std::unique_ptr<Backend> MakeWebBackend(const WebOptions& options) {
  return std::make_unique<WebBackend>(options);
}

}  // namespace kv
