// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The machine the program believes it runs on: graphics kernel, text console,
// keyboard, speaker, clock and machine services, over one backend.

#include "console/text_console.h"
#include "graphics/drawn_text.h"
#include "graphics/graphics_kernel.h"
#include "keys/keyboard.h"
#include "output/lost_output.h"
#include "output/trace.h"
#include "run/backend.h"
#include "run/clock.h"
#include "run/machine.h"
#include "sound/speaker.h"

namespace kv {

struct Platform {
  Backend* backend = nullptr;  // not owned
  Trace trace;
  GraphicsKernel graphics;
  TextConsole console;
  Keyboard keyboard;
  Speaker speaker;
  Machine machine;
  LostOutput lostOutput;
  DrawnTextLog drawnTexts;  // kept only while a backend asks for them
};

// A machine as it is found at power-on: empty console with the attribute 0x07,
// cursor lines 6 to 7, empty keyboard buffer, the BIOS print-screen handler.
void InitPlatform(Platform& p, Backend& backend, Adapter adapter);

TimeOfDay GetTime(Platform& p);

// The picture the display shows: the graphics framebuffer while graphics are open,
// otherwise the text console. Its generation changes whenever it changes.
uint64_t PictureGeneration(const Platform& p);

}  // namespace kv
