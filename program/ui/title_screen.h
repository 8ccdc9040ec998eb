// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once

namespace kv {

struct Program;

// The line of credits on the title screen, between the key hints and the version.
inline constexpr char kTitleCredits[] =
    "Freie Software nach der GNU GPL  -  Schriften: Hershey, GNU Unifont";

// The graphics title; returns on Enter, ends the program on Esc; F1 shows the
// info page and F2 draws the title anew.
void TitleScreen(Program& program);

}  // namespace kv
