// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "graphics/adapters.h"

#include <array>

namespace kv {
namespace {

// Holds the fixed data of the graphics adapters and of the drivers they need, and answers lookups
// by adapter, option name or driver. ModeOf and AdapterFromName search kModes, while the driver
// lookups index kDrivers and kImages directly by DriverId, so those two tables have to keep the
// order of that enum. MakeImage builds the driver images at compile time and ParseDriverImage
// checks the same layout at run time, so a change of layout has to be made in both.
constexpr std::array<AdapterMode, 7> kModes = {{
    {Adapter::Vga, "vga", 640, 480, 16, DriverId::EgaVga, 9, 2},
    {Adapter::Ega, "ega", 640, 350, 16, DriverId::EgaVga, 3, 1},
    {Adapter::Cga, "cga", 640, 200, 2, DriverId::Cga, 1, 4},
    {Adapter::Herc, "herc", 720, 348, 2, DriverId::Herc, 7, 0},
    {Adapter::Att, "att", 640, 400, 2, DriverId::Att, 8, 5},
    {Adapter::Pc3270, "pc3270", 720, 350, 2, DriverId::Pc3270, 10, 0},
    {Adapter::Ibm8514, "ibm8514", 1024, 768, 16, DriverId::Ibm8514, 6, 1},
}};

struct Driver {
  std::string_view name;      // in the image
  std::string_view fileName;  // in the messages
  int number;                 // what registering it returns
};

// In the order of DriverId.
constexpr std::array<Driver, kDriverCount> kDrivers = {{
    {"HERC", "HERC.BGI", 7},
    {"ATT", "ATT.BGI", 8},
    {"CGA", "CGA.BGI", 1},
    {"EGAVGA", "EGAVGA.BGI", 9},
    {"IBM8514", "IBM8514.BGI", 6},
    {"PC3270", "PC3270.BGI", 10},
}};

// Image layout: "KVDRV" 0x1A, version major, minor, 8-byte blank-padded name,
// driver number, then a 16-bit little-endian sum of all bytes before it.
constexpr std::size_t kImageSize = 5 + 1 + 2 + 8 + 1 + 2;
using DriverImage = std::array<uint8_t, kImageSize>;

constexpr DriverImage MakeImage(DriverId id) {
  DriverImage image{};
  const char magic[] = "KVDRV";
  std::size_t at = 0;
  for (int i = 0; i < 5; ++i) image[at++] = static_cast<uint8_t>(magic[i]);
  image[at++] = 0x1A;
  image[at++] = 2;
  image[at++] = 0;
  const std::string_view name = kDrivers[static_cast<std::size_t>(id)].name;
  for (std::size_t i = 0; i < 8; ++i) {
    image[at++] = static_cast<uint8_t>(i < name.size() ? name[i] : ' ');
  }
  // The byte at offset 16 is the DriverId itself, not Driver::number: EgaVga writes 3 here
  // although its number is 9. ParseDriverImage uses it as an index into kDrivers.
  image[at++] = static_cast<uint8_t>(id);
  unsigned sum = 0;
  for (std::size_t i = 0; i < at; ++i) sum += image[i];
  // The 17 bytes before it add up to at most 17 * 255 = 4335, so the sum fits these two bytes, low
  // byte first.
  image[at++] = static_cast<uint8_t>(sum & 0xFF);
  image[at++] = static_cast<uint8_t>((sum >> 8) & 0xFF);
  return image;
}

constexpr std::array<DriverImage, kDriverCount> kImages = {
    MakeImage(DriverId::Herc),   MakeImage(DriverId::Att),     MakeImage(DriverId::Cga),
    MakeImage(DriverId::EgaVga), MakeImage(DriverId::Ibm8514), MakeImage(DriverId::Pc3270)};

}  // namespace

std::optional<AdapterMode> ModeOf(Adapter adapter) {
  for (const auto& mode : kModes) {
    if (mode.adapter == adapter) return mode;
  }
  return std::nullopt;
}

std::optional<Adapter> AdapterFromName(std::string_view name) {
  // None has no row in kModes, so its name is matched before the search.
  if (name == "none") return Adapter::None;
  for (const auto& mode : kModes) {
    if (mode.optionName == name) return mode.adapter;
  }
  return std::nullopt;
}

std::string_view DriverFileName(DriverId driver) {
  return kDrivers[static_cast<std::size_t>(driver)].fileName;
}

int DriverNumber(DriverId driver) {
  return kDrivers[static_cast<std::size_t>(driver)].number;
}

std::span<const uint8_t> BuiltInDriverImage(DriverId driver) {
  return kImages[static_cast<std::size_t>(driver)];
}

std::optional<DriverId> ParseDriverImage(std::span<const uint8_t> image) {
  // The exact size is tested first because the fixed offsets below are read without a bounds check
  // of their own.
  if (image.size() != kImageSize) return std::nullopt;
  const std::string_view magic = "KVDRV";
  for (std::size_t i = 0; i < magic.size(); ++i) {
    if (image[i] != static_cast<uint8_t>(magic[i])) return std::nullopt;
  }
  if (image[5] != 0x1A || image[6] != 2 || image[7] != 0) return std::nullopt;
  unsigned sum = 0;
  for (std::size_t i = 0; i < kImageSize - 2; ++i) sum += image[i];
  const unsigned stored = image[kImageSize - 2] | (image[kImageSize - 1] << 8);
  if ((sum & 0xFFFF) != stored) return std::nullopt;
  const uint8_t id = image[16];
  if (id >= kDriverCount) return std::nullopt;
  // The id is below kDriverCount by now, so the index is in range. The name must belong to that
  // id, padding blanks included; a matching sum alone is not enough.
  const std::string_view name = kDrivers[id].name;
  for (std::size_t i = 0; i < 8; ++i) {
    const char expected = i < name.size() ? name[i] : ' ';
    if (image[8 + i] != static_cast<uint8_t>(expected)) return std::nullopt;
  }
  return static_cast<DriverId>(id);
}

}  // namespace kv
