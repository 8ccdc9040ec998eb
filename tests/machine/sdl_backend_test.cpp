// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The window backend's waits and picture on SDL's dummy video and sound drivers:
// delays keep time, a key test sleeps its pacing interval or takes a key at once,
// closing the window ends any wait promptly as the pupil's choice, and the window
// shows the graphics framebuffer and blinking text.
#include "sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "fonts/stroke_font.h"
#include "picture/picture.h"
#include "picture/scaling.h"
#include "run/platform.h"
#include "run/signals.h"
#include "support/machine/program_end.h"

namespace kv::test {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Window {
  explicit Window(WindowOptions options = WindowOptions{false, 640, 480},
                  Adapter adapter = Adapter::Vga) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend = MakeSdlBackend(options);
    InitPlatform(p, *backend, adapter);
    std::string error;
    started = backend->Start(p, error);
    EXPECT_TRUE(started) << error;
  }
  ~Window() {
    if (started) backend->Finish(p);
  }
  bool OpensGraphics();
  std::unique_ptr<Backend> backend;
  Platform p;
  bool started = false;
};

// Puts an event into SDL's queue from another thread, as the desktop would.
struct LaterEvent {
  LaterEvent(int ms, SDL_Event event)
      : thread([this, ms, event]() mutable {
          std::this_thread::sleep_for(std::chrono::milliseconds(ms));
          sentAt = Clock::now();
          SDL_PushEvent(&event);
        }) {}
  ~LaterEvent() { thread.join(); }
  Clock::time_point sentAt;
  std::thread thread;
};

SDL_Event Quit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  return event;
}

SDL_Event KeyDown(SDL_Scancode scancode, SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = key;
  return event;
}

SDL_Event Text(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  return event;
}

SDL_Window* TheWindow() {
  for (Uint32 id = 1; id < 16; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

uint32_t SurfaceRgb(const SDL_Surface* surface, int x, int y) {
  const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  uint32_t pixel = 0;
  std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, 4);
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  SDL_GetRGB(pixel, surface->format, &r, &g, &b);
  return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
}

uint32_t ShownPixel(int x, int y) {
  SDL_Window* window = TheWindow();
  if (!window) {
    ADD_FAILURE() << "no window";
    return 0;
  }
  return SurfaceRgb(SDL_GetWindowSurface(window), x, y);
}

// Every pixel of the window as 0x00RRGGBB, and the pixels the whole picture
// scaled anew gives.
std::vector<uint32_t> ShownArea(int& width, int& height) {
  SDL_Surface* surface = SDL_GetWindowSurface(TheWindow());
  width = surface->w;
  height = surface->h;
  std::vector<uint32_t> area;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) area.push_back(SurfaceRgb(surface, x, y));
  }
  return area;
}

std::vector<uint32_t> FreshlyScaled(const Platform& p, int width, int height,
                                    bool blinkVisible = true) {
  const RgbImage picture = RenderPicture(p, blinkVisible);
  std::vector<uint32_t> area(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  ScalePicture(MakeScalePlan(picture.width, picture.height, width, height), picture, area.data(),
               width);
  return area;
}

void OpenGraphics(Platform& p) {
  for (int id = 0; id < kDriverCount; ++id) {
    RegisterDriverImage(p, BuiltInDriverImage(static_cast<DriverId>(id)));
  }
  int driver = 0;
  int mode = 0;
  InitGraph(p, driver, mode, "");
}

// Started and in graphics mode, as the program is before it draws.
bool Window::OpensGraphics() {
  if (!started) return false;
  OpenGraphics(p);
  return p.graphics.open;
}

TEST(SdlBackend, DelaysKeepTimeAndKeyTestsPaceOrTakeAKeyAtOnce) {
  Window w;
  ASSERT_TRUE(w.started);
  auto start = Clock::now();
  Sound(w.p, 440);
  Delay(w.p, 120);
  NoSound(w.p);
  EXPECT_GE(MsSince(start), 120.0);
  EXPECT_LT(MsSince(start), 220.0);

  start = Clock::now();
  EXPECT_FALSE(KeyPressed(w.p));
  EXPECT_LT(MsSince(start), 25.0) << "a single empty key test, as a flush makes, passes at once";
  start = Clock::now();
  EXPECT_FALSE(KeyPressed(w.p));
  EXPECT_GE(MsSince(start), 45.0) << "a key test straight after another sleeps its pacing interval";
  EXPECT_LT(MsSince(start), 150.0);

  {
    LaterEvent key(10, Text("7"));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // The test that finds the buffer empty returns as soon as the key has come; the
    // next test sees it.
    start = Clock::now();
    while (!KeyPressed(w.p)) {
    }
    EXPECT_LT(MsSince(start), 25.0) << "a key is taken at once, not after the interval";
    EXPECT_EQ(ReadKey(w.p), '7');
  }
  {
    LaterEvent key(80, KeyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
    start = Clock::now();
    EXPECT_EQ(ReadKey(w.p), 27);
    EXPECT_GE(MsSince(start), 70.0) << "a key read sleeps until the key comes";
  }
}

TEST(SdlBackend, SixtyKeysTypedDuringATuneAllArriveInOrderAndAFlushLeavesNone) {
  Window w;
  ASSERT_TRUE(w.started);
  const auto typeSixty = [] {
    for (int i = 0; i < 60; ++i) {
      const char text[2] = {static_cast<char>('a' + i % 26), 0};
      SDL_Event event = Text(text);
      SDL_PushEvent(&event);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  };
  {
    std::thread pupil(typeSixty);
    Sound(w.p, 523);
    Delay(w.p, 400);
    NoSound(w.p);
    pupil.join();
  }
  Delay(w.p, 20);  // the last events taken from the queue
  for (int i = 0; i < 60; ++i) {
    ASSERT_TRUE(KeyPressed(w.p)) << i;
    ASSERT_EQ(ReadKey(w.p), 'a' + i % 26) << i;
  }
  EXPECT_FALSE(KeyPressed(w.p));

  {
    std::thread pupil(typeSixty);
    Delay(w.p, 400);
    pupil.join();
  }
  Delay(w.p, 20);
  int flushed = 0;
  while (KeyPressed(w.p)) {
    ReadKey(w.p);
    ++flushed;
  }
  EXPECT_EQ(flushed, 60);
  EXPECT_FALSE(KeyPressed(w.p));
}

TEST(SdlBackend, AKeyTestThatMayWaitSleepsUntilItsTimeAKeyOrASignal) {
  Window w;
  ASSERT_TRUE(w.started);
  auto start = Clock::now();
  EXPECT_FALSE(KeyPressedIdlingUntil(w.p, AddMilliseconds(GetTime(w.p), 400)));
  EXPECT_GE(MsSince(start), 385.0) << "it sleeps until the clock reads the time";
  EXPECT_LT(MsSince(start), 500.0);
  {
    LaterEvent key(60, Text("3"));
    start = Clock::now();
    while (!KeyPressedIdlingUntil(w.p, AddMilliseconds(GetTime(w.p), 5000))) {
    }
    EXPECT_LT(MsSince(key.sentAt), 25.0) << "a key is taken at once";
    EXPECT_EQ(ReadKey(w.p), '3');
  }
  InstallTerminationSignals();
  Clock::time_point sentAt;
  std::thread signal([&sentAt] {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    sentAt = Clock::now();
    kill(getpid(), SIGTERM);
  });
  try {
    KeyPressedIdlingUntil(w.p, AddMilliseconds(GetTime(w.p), 5000));
    ADD_FAILURE() << "the wait went on after the signal";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.code, ExitAfterSignal(SIGTERM));
    EXPECT_LT(MsSince(sentAt), 100.0) << "a signal wakes the wait";
  }
  signal.join();
  std::signal(SIGTERM, SIG_DFL);
}

TEST(SdlBackend, ClosingTheWindowEndsEveryWaitWithin100Ms) {
  const std::function<void(Platform&)> waits[] = {
      [](Platform& p) { Delay(p, 3000); },
      [](Platform& p) { ReadKey(p); },
      [](Platform& p) {
        while (!KeyPressed(p)) {
        }
      },
  };
  for (const auto& wait : waits) {
    Window w;
    ASSERT_TRUE(w.started);
    LaterEvent close(60, Quit());
    EXPECT_TRUE(ClosesTheWindow([&] { wait(w.p); })) << "the wait went on after the close";
    EXPECT_LT(MsSince(close.sentAt), 100.0);
  }
}

TEST(SdlBackend, AfterACloseTheExitHandlersRunWithoutTheWindow) {
  Window w;
  ASSERT_TRUE(w.started);
  { LaterEvent close(0, Quit()); }
  EXPECT_THROW(Delay(w.p, 10), ProgramEnd);
  // The exit handlers run: a pause passes at once, a key test finds nothing, and a
  // read for a key ends the handler with the code it has.
  w.p.machine.exiting = true;
  w.p.machine.exitCode = ExitAfterSignal(SIGTERM);
  const auto start = Clock::now();
  Delay(w.p, 3000);
  EXPECT_FALSE(KeyPressed(w.p));
  EXPECT_LT(MsSince(start), 50.0);
  try {
    ReadKey(w.p);
    ADD_FAILURE() << "a key read after the close returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.code, ExitAfterSignal(SIGTERM));
  }
}

TEST(SdlBackend, ShowsTheFramebufferAndBlinkingText) {
  Window w;
  ASSERT_TRUE(w.OpensGraphics());
  SetFillStyle(w.p, kSolidFill, 12);
  Bar(w.p, 100, 100, 199, 149);
  Delay(w.p, 30);
  EXPECT_EQ(ShownPixel(150, 120), 0xFF5555u);
  EXPECT_EQ(ShownPixel(99, 120), 0x000000u);
  CloseGraph(w.p);

  // A blinking full block in the top-left cell; 720 x 400 text fills 640 x 480 as
  // the graphics did, a cell 8 x 19 pixels.
  TextColor(w.p, 16 + 15);
  GotoXY(w.p, 1, 1);
  Write(w.p, "\xDB");
  SetCursorShape(w.p, 0x20, 0x00);
  bool seenLit = false;
  bool seenDark = false;
  for (int i = 0; i < 14; ++i) {
    Delay(w.p, 50);
    const uint32_t pixel = ShownPixel(3, 9);
    seenLit = seenLit || pixel == 0xFFFFFFu;
    seenDark = seenDark || pixel == 0x000000u;
  }
  EXPECT_TRUE(seenLit && seenDark) << "the block blinks about twice a second";
  EXPECT_EQ(ShownPixel(12, 9), 0u) << "beside the block";
}

TEST(SdlBackend, BlinkingTextShowsOneOfItsPhasesAsRenderedAnewAfterEveryChange) {
  // The other phase kept for the next blink must never outlive the text it was
  // rendered from: changed text, text redrawn the same, the cursor moved.
  Window w;
  ASSERT_TRUE(w.started);
  TextColor(w.p, 16 + 14);
  GotoXY(w.p, 1, 1);
  Write(w.p, "AB");
  bool seenVisible = false;
  bool seenHidden = false;
  for (int step = 0; step < 16; ++step) {
    SCOPED_TRACE(step);
    if (step % 4 == 1) {
      GotoXY(w.p, 3 + step / 4, 2);
      Write(w.p, std::string(1, static_cast<char>('a' + step)));
    } else if (step % 4 == 3) {
      GotoXY(w.p, 1, 1);
      Write(w.p, "AB");  // the same text again
    }
    Delay(w.p, 90);
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> shown = ShownArea(width, height);
    const bool visible = shown == FreshlyScaled(w.p, width, height, true);
    const bool hidden = shown == FreshlyScaled(w.p, width, height, false);
    ASSERT_TRUE(visible || hidden);
    seenVisible = seenVisible || visible;
    seenHidden = seenHidden || hidden;
  }
  EXPECT_TRUE(seenVisible && seenHidden);
}

TEST(SdlBackend, SmallGraphicsChangesShowAsTheWholePictureShownAnew) {
  // A gauge that fills and drains, a character typed and taken back: only the
  // changed rectangle is sent, and the window must end up as a full redraw would.
  for (const Adapter adapter : {Adapter::Vga, Adapter::Herc}) {
    SCOPED_TRACE(static_cast<int>(adapter));
    Window w(WindowOptions{false, 1000, 700}, adapter);
    ASSERT_TRUE(w.OpensGraphics());
    SetFillStyle(w.p, kSolidFill, 3);
    Bar(w.p, 20, 30, 300, 200);
    Delay(w.p, 40);
    for (int step = 0; step < 6; ++step) {
      SetFillStyle(w.p, kSolidFill, step % 2 ? 0 : 14);
      Bar(w.p, 250 + step, 60, 330, 90 + 9 * step);
      SetColor(w.p, 15);
      OutTextXY(w.p, 40 + 13 * step, 150, step % 2 ? " " : "x");
      Delay(w.p, 25);
      int width = 0;
      int height = 0;
      const std::vector<uint32_t> shown = ShownArea(width, height);
      ASSERT_TRUE(shown == FreshlyScaled(w.p, width, height)) << "step " << step;
    }
    CloseGraph(w.p);
  }
}

TEST(SdlBackend, F11AndAltEnterToggleFullScreenWithoutAKey) {
  Window w;
  ASSERT_TRUE(w.started);
  SDL_Window* window = TheWindow();
  ASSERT_NE(window, nullptr);
  auto fullscreen = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; };
  EXPECT_FALSE(fullscreen());
  SDL_Event f11 = KeyDown(SDL_SCANCODE_F11, SDLK_F11);
  SDL_PushEvent(&f11);
  Delay(w.p, 20);
  EXPECT_TRUE(fullscreen());
  SDL_Event altEnter = KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN);
  altEnter.key.keysym.mod = KMOD_LALT;
  SDL_PushEvent(&altEnter);
  Delay(w.p, 20);
  EXPECT_FALSE(fullscreen());
  EXPECT_TRUE(BufferEmpty(w.p));
}

TEST(SdlBackend, OpensFullScreenOrAtTheLargest4To3SizeThatFits) {
  {
    Window w(WindowOptions{true, 0, 0});
    ASSERT_TRUE(w.started);
    EXPECT_TRUE(SDL_GetWindowFlags(TheWindow()) & SDL_WINDOW_FULLSCREEN);
  }
  Window w(WindowOptions{});
  ASSERT_TRUE(w.started);
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(TheWindow(), &width, &height);
  // The largest 4:3 size inside 85 % of the desktop's usable area.
  const int room = std::min(usable.h * 85 / 100, usable.w * 85 / 100 * 3 / 4);
  EXPECT_EQ(height, room / 3 * 3) << usable.w << "x" << usable.h;
  EXPECT_EQ(width * 3, height * 4);
}

}  // namespace
}  // namespace kv::test
