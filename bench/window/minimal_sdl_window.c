// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
/* The smallest SDL2 window program, to compare the window's start-up time,
 * memory and idle load with: a window (640 x 480, or WxH as its argument), one
 * black frame through its window surface, then it sleeps in SDL_WaitEvent until
 * a key or the close button. With KVADRUM_REPORT_FIRST_FRAME set it reports the
 * wall-clock time of its first frame on standard error, as kvadrum2 does. With
 * "blink" after the size it turns a rectangle of 80 x 40 pixels on and off every
 * 250 ms, updating only that rectangle, as kvadrum2's blinking prompt does: the
 * floor for a blinking screen. */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>

static void ReportFirstFrame(void) {
  const char* report = getenv("KVADRUM_REPORT_FIRST_FRAME");
  struct timeval now;
  if (!report || !*report) return;
  gettimeofday(&now, NULL);
  fprintf(stderr, "minimal: first frame %lld\n",
          (long long)now.tv_sec * 1000000LL + (long long)now.tv_usec);
}

int main(int argc, char** argv) {
  SDL_Window* window;
  SDL_Surface* surface;
  SDL_Event event;
  int width = 640;
  int height = 480;
  int blink = 0;
  if (argc >= 2 && sscanf(argv[1], "%dx%d", &width, &height) != 2) {
    fprintf(stderr, "usage: minimal_sdl_window [WxH [blink]]\n");
    return 2;
  }
  if (argc == 3) blink = strcmp(argv[2], "blink") == 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "minimal: %s\n", SDL_GetError());
    return 1;
  }
  window = SDL_CreateWindow("minimal SDL2 window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            width, height, 0);
  if (!window) {
    fprintf(stderr, "minimal: %s\n", SDL_GetError());
    return 1;
  }
  surface = SDL_GetWindowSurface(window);
  if (surface) {
    SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window);
  }
  ReportFirstFrame();
  for (int on = 0;;) {
    const Uint32 next = SDL_GetTicks() + 250;
    if (blink ? SDL_WaitEventTimeout(&event, 250) : SDL_WaitEvent(&event)) {
      if (event.type == SDL_QUIT || event.type == SDL_KEYDOWN) break;
      if (!blink || SDL_GetTicks() < next) continue;
    }
    surface = SDL_GetWindowSurface(window);
    if (surface) {
      const SDL_Rect rect = {width / 2, height / 2, 80, 40};
      on = !on;
      SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, on ? 170 : 0, on ? 170 : 0, 0));
      SDL_UpdateWindowSurfaceRects(window, &rect, 1);
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
