// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
/* The smallest SDL2 window program, to compare the window's start-up time,
 * memory and idle load with: a window (640 x 480, or WxH as its argument), one
 * black frame through its window surface, then it sleeps in SDL_WaitEvent until
 * a key or the close button. With KVADRUM_REPORT_FIRST_FRAME set it reports the
 * wall-clock time of its first frame on standard error, as kvadrum2 does. */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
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
  if (argc == 2 && sscanf(argv[1], "%dx%d", &width, &height) != 2) {
    fprintf(stderr, "usage: minimal_sdl_window [WxH]\n");
    return 2;
  }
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
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT || event.type == SDL_KEYDOWN) break;
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
