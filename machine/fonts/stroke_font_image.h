// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Layout of a stroke font image, shared by the build-time converter that writes
// it and the run-time parser that reads it. All multi-byte fields are little-endian.
//
// Header (kStrokeHeaderSize bytes):
//   0  magic "KVSF"
//   4  format version (kStrokeFormatVersion)
//   5  font name, 4 characters
//   9  u16 number of defined glyphs
//  11  u32 length of the data section that follows the header
//  15  u32 CRC-32 of the data section
// Data section:
//   0  i8 cell top, i8 cell bottom (font units, y downwards)
//   2  u8 scale divisor: a font unit is size / divisor pixels
//   3  u8 reserved, 0
//   4  u16 number of points
//   6  256 glyph entries of kStrokeGlyphEntrySize bytes, one per code page 437 byte:
//        u8 defined (0 or 1), i8 left extent, i8 right extent,
//        u16 first point, u16 point count
//   .. the points, 2 bytes each: i8 x, i8 y. A point with x = kStrokePenUp lifts
//      the pen; the points between two lifts form one polyline.

#include <cstddef>
#include <cstdint>
#include <span>

namespace kv {

inline constexpr uint8_t kStrokeMagic[4] = {'K', 'V', 'S', 'F'};
inline constexpr uint8_t kStrokeFormatVersion = 1;
inline constexpr size_t kStrokeHeaderSize = 19;
inline constexpr size_t kStrokeNameOffset = 5;
inline constexpr size_t kStrokeGlyphCountOffset = 9;
inline constexpr size_t kStrokeDataLengthOffset = 11;
inline constexpr size_t kStrokeChecksumOffset = 15;
inline constexpr size_t kStrokeMetricsSize = 6;
inline constexpr size_t kStrokeGlyphEntrySize = 7;
inline constexpr size_t kStrokeGlyphTableSize = 256 * kStrokeGlyphEntrySize;
inline constexpr int8_t kStrokePenUp = -128;

// CRC-32 (the polynomial of zip and PNG), bit by bit: images are a few kilobytes.
inline uint32_t StrokeImageChecksum(std::span<const uint8_t> bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t b : bytes) {
    crc ^= b;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

}  // namespace kv
