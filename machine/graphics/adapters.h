// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The graphics adapters the machine can have, the mode each one opens, and the
// built-in driver images that the graphics kernel needs for them.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kv {

enum class Adapter : uint8_t { Vga, Ega, Cga, Herc, Att, Pc3270, Ibm8514, None };

// The six built-in drivers in the order the program registers them.
enum class DriverId : uint8_t { Herc, Att, Cga, EgaVga, Ibm8514, Pc3270 };
inline constexpr int kDriverCount = 6;

struct AdapterMode {
  Adapter adapter;
  std::string_view optionName;  // as given to --adapter
  int width;
  int height;
  int colours;
  DriverId driver;
  // The driver and mode numbers that opening graphics on it gives.
  int driverNumber;
  int modeNumber;
};

// nullopt for Adapter::None.
std::optional<AdapterMode> ModeOf(Adapter adapter);
std::optional<Adapter> AdapterFromName(std::string_view name);
std::string_view DriverFileName(DriverId driver);  // e.g. "EGAVGA.BGI"
// The number that registering the driver's image returns.
int DriverNumber(DriverId driver);

// The constant driver images built into the program.
std::span<const uint8_t> BuiltInDriverImage(DriverId driver);
// Checks an image: magic, version 2.00, a known driver name, checksum.
std::optional<DriverId> ParseDriverImage(std::span<const uint8_t> image);

}  // namespace kv
