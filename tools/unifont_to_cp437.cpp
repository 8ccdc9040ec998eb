// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Build-time converter: takes the 8 x 16 glyphs of the 256 code page 437 characters
// from a GNU Unifont .hex file and writes a C++ source file with the text console's
// font, 16 bytes per character, one byte per row, the high bit the leftmost pixel.
//
//   unifont_to_cp437 <unifont.hex> <output.cpp>
//
// The output is written only when every character was found as an 8-pixel-wide glyph.

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "font_converter.h"

namespace {

using font_converter::ConversionError;

// The Unicode character that each code page 437 byte shows on a PC screen. 0x00
// and 0xFF show as blanks there (0xFF is the no-break space); 0x01..0x1F and 0x7F
// are the PC's graphic characters.
constexpr std::array<char32_t, 256> kCodePage437 = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

using GlyphRows = std::array<uint8_t, 16>;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string CodePointName(char32_t cp) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
  return name;
}

// Reads the hex lines "XXXX:bitmap" of the wanted code points only.
std::map<char32_t, std::string> ReadWantedBitmaps(std::istream& in) {
  const std::set<char32_t> wanted(kCodePage437.begin(), kCodePage437.end());
  std::map<char32_t, std::string> found;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 8) {
      throw ConversionError{"line " + std::to_string(lineNumber) + ": no code point field"};
    }
    char32_t cp = 0;
    for (size_t i = 0; i < colon; ++i) {
      const int d = HexDigit(line[i]);
      if (d < 0) throw ConversionError{"line " + std::to_string(lineNumber) + ": bad code point"};
      cp = cp * 16 + static_cast<char32_t>(d);
    }
    if (wanted.count(cp) != 0) found[cp] = line.substr(colon + 1);
  }
  return found;
}

GlyphRows NarrowGlyph(char32_t cp, const std::string& bitmap) {
  if (bitmap.size() == 64) {
    throw ConversionError{CodePointName(cp) +
                          " is a double-width (16 x 16) glyph in this unifont; the text "
                          "console needs 8 x 16 glyphs for all of code page 437"};
  }
  if (bitmap.size() != 32) {
    throw ConversionError{CodePointName(cp) + " has a bitmap of " + std::to_string(bitmap.size()) +
                          " hex digits, not 32"};
  }
  GlyphRows rows{};
  for (size_t r = 0; r < rows.size(); ++r) {
    const int high = HexDigit(bitmap[2 * r]);
    const int low = HexDigit(bitmap[2 * r + 1]);
    if (high < 0 || low < 0) throw ConversionError{CodePointName(cp) + ": bad hex digit"};
    rows[r] = static_cast<uint8_t>(high * 16 + low);
  }
  return rows;
}

std::array<GlyphRows, 256> CodePageGlyphs(const std::map<char32_t, std::string>& bitmaps) {
  std::array<GlyphRows, 256> glyphs{};
  for (int code = 0; code < 256; ++code) {
    const char32_t cp = kCodePage437[code];
    const auto it = bitmaps.find(cp);
    if (it == bitmaps.end()) {
      throw ConversionError{"no glyph for " + CodePointName(cp) + " (code page 437 byte " +
                            std::to_string(code) + ")"};
    }
    glyphs[code] = NarrowGlyph(cp, it->second);
  }
  return glyphs;
}

std::string CppSource(const std::array<GlyphRows, 256>& glyphs, const std::string& inputName) {
  std::ostringstream out;
  out << "// Generated by unifont_to_cp437 from " << inputName << ". Do not edit.\n"
      << "// Glyphs of GNU Unifont (unifoundry.com), GNU GPL version 2 or later.\n"
      << "\n"
      << "#include \"console/console_font.h\"\n"
      << "\n"
      << "namespace kv {\n"
      << "namespace {\n"
      << "\n"
      << "constexpr uint8_t kConsoleGlyphs[256][16] = {\n";
  for (int code = 0; code < 256; ++code) {
    char line[160];
    int n = std::snprintf(line, sizeof line, "    {");
    for (size_t r = 0; r < 16; ++r) {
      n += std::snprintf(line + n, sizeof line - n, "0x%02X%s", glyphs[code][r],
                         r + 1 < 16 ? ", " : "");
    }
    std::snprintf(line + n, sizeof line - n, "},  // 0x%02X %s\n", code,
                  CodePointName(kCodePage437[code]).c_str());
    out << line;
  }
  out << "};\n"
      << "\n"
      << "}  // namespace\n"
      << "\n"
      << "const uint8_t* ConsoleGlyph(uint8_t code) { return kConsoleGlyphs[code]; }\n"
      << "\n"
      << "}  // namespace kv\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  return font_converter::Run(argc, argv, "unifont_to_cp437", "<unifont.hex> <output.cpp>",
                             [](std::istream& in, const std::string& inputName) {
                               return CppSource(CodePageGlyphs(ReadWantedBitmaps(in)), inputName);
                             });
}
