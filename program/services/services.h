// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The thin layer between the program and the machine: graphics on and off, the
// hidden cursor, the keyboard flush, the quiet Print Screen key, registration of
// the built-in graphics resources, and the program's own ways of ending.

#include <string_view>

namespace kv {

struct Program;
struct Platform;
struct SavedMachineState;

inline constexpr std::string_view kFarewellLine = "Besuch mich bald wieder,   Servus !";

void OpenGraphics(Program& program);
void CloseGraphics(Program& program);
// Keeps the cursor's shape in `saved` and hides it; RestoreCursor gives it back.
void HideCursor(Platform& platform, SavedMachineState& saved);
void RestoreCursor(Platform& platform, const SavedMachineState& saved);
void FlushKeyboard(Platform& platform);
void RegisterGraphicsDrivers(Program& program);
void PrintScreenGuard(Platform& platform);

[[noreturn]] void FarewellExit(Program& program);
[[noreturn]] void GraphicsFailureExit(Program& program, int resultCode);
[[noreturn]] void DriverRegistrationExit(Program& program);
[[noreturn]] void FontRegistrationExit(Program& program);

}  // namespace kv
