// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Build-time converter: reads a Hershey font in James Hurt's format (.jhf) and
// writes a C++ source file that holds the program's stroke font image.
//
//   hershey_to_font <font.jhf> <output.cpp>
//
// The glyphs of the file are ASCII 32..126 in order. The German letters the font
// lacks are composed from a base letter and two dots; ß is drawn here in the
// font's own style. The output is written only when the whole conversion succeeded.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "font_converter.h"
#include "fonts/stroke_font_image.h"

namespace {

using font_converter::ConversionError;

struct Point {
  int x = 0;
  int y = 0;
  bool penUp = false;
};

struct Glyph {
  bool defined = false;
  int left = 0;
  int right = 0;
  std::vector<Point> points;
};

constexpr int kFirstCode = 32;
constexpr int kAsciiGlyphs = 95;  // 32..126

int Coordinate(char c) {
  return static_cast<int>(c) - 'R';
}

[[noreturn]] void FailOnLine(int lineNumber, const std::string& what) {
  throw ConversionError{"line " + std::to_string(lineNumber) + ": " + what};
}

int NumberField(const std::string& line, size_t from, size_t count, int lineNumber) {
  std::string field = line.substr(from, count);
  size_t first = field.find_first_not_of(' ');
  if (first == std::string::npos) FailOnLine(lineNumber, "empty number field");
  int value = 0;
  for (size_t i = first; i < field.size(); ++i) {
    if (field[i] < '0' || field[i] > '9') FailOnLine(lineNumber, "bad number \"" + field + "\"");
    value = value * 10 + (field[i] - '0');
  }
  return value;
}

// The file's lines, counted from 1, without the carriage return of a DOS line end.
class LineReader {
 public:
  explicit LineReader(std::istream& in) : in_(in) {}

  bool Next() {
    if (!std::getline(in_, line_)) return false;
    ++number_;
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    return true;
  }
  const std::string& Line() const { return line_; }
  int Number() const { return number_; }

 private:
  std::istream& in_;
  std::string line_;
  int number_ = 0;
};

// One record per glyph: a 5-character glyph number, a 3-character vertex count and
// the vertex pairs; a long record continues on the following lines. Returns the
// record that starts on the current line as its vertex pairs, 2 characters each.
std::string RecordVertices(LineReader& lines) {
  const int recordLine = lines.Number();
  if (lines.Line().size() < 8) FailOnLine(recordLine, "record too short");
  NumberField(lines.Line(), 0, 5, recordLine);
  const int vertices = NumberField(lines.Line(), 5, 3, recordLine);
  if (vertices < 1) FailOnLine(recordLine, "glyph without extents");
  const size_t length = static_cast<size_t>(2 * vertices);
  std::string data = lines.Line().substr(8);
  while (data.size() < length) {
    if (!lines.Next()) FailOnLine(recordLine, "file ends inside the glyph's vertex data");
    data += lines.Line();
  }
  if (data.size() != length) FailOnLine(recordLine, "vertex data longer than its count");
  if (!std::all_of(data.begin(), data.end(), [](char c) { return c >= ' ' && c <= '~'; })) {
    FailOnLine(recordLine, "bad vertex character");
  }
  return data;
}

// The first pair holds the left and right extents, the others the points; " R"
// lifts the pen.
Glyph GlyphFromVertices(const std::string& data) {
  Glyph g;
  g.defined = true;
  g.left = Coordinate(data[0]);
  g.right = Coordinate(data[1]);
  for (size_t i = 2; i < data.size(); i += 2) {
    if (data[i] == ' ' && data[i + 1] == 'R') {
      g.points.push_back(Point{0, 0, true});
    } else {
      g.points.push_back(Point{Coordinate(data[i]), Coordinate(data[i + 1]), false});
    }
  }
  return g;
}

std::vector<Glyph> ReadHersheyGlyphs(std::istream& in) {
  std::vector<Glyph> glyphs;
  LineReader lines(in);
  while (lines.Next()) {
    if (lines.Line().find_first_not_of(' ') == std::string::npos) continue;
    glyphs.push_back(GlyphFromVertices(RecordVertices(lines)));
  }
  return glyphs;
}

int TopOfInk(const Glyph& g) {
  int top = 1000;
  for (const Point& p : g.points) {
    if (!p.penUp) top = std::min(top, p.y);
  }
  return top;
}

// v / 2 rounded towards minus infinity.
int FloorHalf(int v) {
  return v >= 0 ? v / 2 : -((1 - v) / 2);
}

// A dot in the shape of the font's own dot on the i: a small diamond.
void AddDot(Glyph& g, int cx, int cy) {
  if (!g.points.empty()) g.points.push_back(Point{0, 0, true});
  g.points.push_back(Point{cx - 1, cy, false});
  g.points.push_back(Point{cx, cy + 1, false});
  g.points.push_back(Point{cx + 1, cy, false});
  g.points.push_back(Point{cx, cy - 1, false});
  g.points.push_back(Point{cx - 1, cy, false});
}

// An umlaut: the base letter with two dots above it, spread about the middle of its ink.
Glyph WithUmlaut(const Glyph& base, int dotY, int halfSpread) {
  int minX = 1000;
  int maxX = -1000;
  for (const Point& p : base.points) {
    if (p.penUp) continue;
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  // In half units, so that an odd ink width spreads the dots evenly about its middle.
  const int middle2 = minX + maxX;
  const int leftX = FloorHalf(middle2 - 2 * halfSpread);
  const int rightX = -FloorHalf(-(middle2 + 2 * halfSpread));
  Glyph g = base;
  AddDot(g, leftX, dotY);
  AddDot(g, rightX, dotY);
  return g;
}

// ß in the manner of the font's b: a stem rising from the baseline into a small
// upper bowl, which runs into a larger lower bowl that closes at the baseline.
Glyph SharpS(const Glyph& b) {
  Glyph g;
  g.defined = true;
  g.left = b.left;
  g.right = b.right;
  const int stemX = -6;
  const int rawPoints[][2] = {{stemX, 9}, {stemX, -7}, {-5, -10}, {-3, -12}, {0, -12},
                              {2, -11},   {3, -9},     {3, -7},   {2, -5},   {-1, -4},
                              {2, -3},    {4, -2},     {6, 0},    {7, 2},    {7, 5},
                              {6, 7},     {4, 9},      {1, 9},    {-1, 8}};
  for (const auto& p : rawPoints) g.points.push_back(Point{p[0], p[1], false});
  return g;
}

void PutU16(std::vector<uint8_t>& out, size_t at, unsigned v) {
  out[at] = static_cast<uint8_t>(v & 0xFF);
  out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
}

uint8_t SignedByte(int v, const char* what) {
  if (v <= -128 || v > 127) throw ConversionError{std::string(what) + " out of range"};
  return static_cast<uint8_t>(static_cast<int8_t>(v));
}

struct FontMeasures {
  int cellTop = 1000;
  int cellBottom = -1000;
  int defined = 0;
  size_t pointCount = 0;
};

// Measures the cell that holds every glyph's ink, and widens each glyph's advance
// to enclose its own ink, so that text never overlaps its neighbour.
FontMeasures MeasureGlyphs(std::vector<Glyph>& glyphs) {
  FontMeasures font;
  for (Glyph& g : glyphs) {
    if (!g.defined) continue;
    ++font.defined;
    font.pointCount += g.points.size();
    for (const Point& p : g.points) {
      if (p.penUp) continue;
      g.left = std::min(g.left, p.x);
      g.right = std::max(g.right, p.x);
      font.cellTop = std::min(font.cellTop, p.y);
      font.cellBottom = std::max(font.cellBottom, p.y);
    }
  }
  if (font.cellTop > font.cellBottom) throw ConversionError{"the font has no strokes"};
  if (font.pointCount > 0xFFFF) throw ConversionError{"too many points for the image format"};
  return font;
}

void WriteHeader(std::vector<uint8_t>& image, const FontMeasures& font, size_t dataLength) {
  std::copy(std::begin(kv::kStrokeMagic), std::end(kv::kStrokeMagic), image.begin());
  image[4] = kv::kStrokeFormatVersion;
  const char name[4] = {'L', 'I', 'T', 'T'};
  std::copy(std::begin(name), std::end(name), image.begin() + kv::kStrokeNameOffset);
  PutU16(image, kv::kStrokeGlyphCountOffset, static_cast<unsigned>(font.defined));
  PutU32(image, kv::kStrokeDataLengthOffset, static_cast<uint32_t>(dataLength));
}

void WriteMetrics(std::vector<uint8_t>& image, const FontMeasures& font) {
  // Size 13 draws one font unit per pixel. This is the largest scale at which the
  // status line fits the narrow screens and the abort question ends before the
  // arrow trail that continues it on the 640 x 200 and 720 x 348 screens.
  constexpr int kScaleDivisor = 13;
  const size_t data = kv::kStrokeHeaderSize;
  image[data + 0] = SignedByte(font.cellTop, "cell top");
  image[data + 1] = SignedByte(font.cellBottom, "cell bottom");
  image[data + 2] = kScaleDivisor;
  PutU16(image, data + 4, static_cast<unsigned>(font.pointCount));
}

// The glyph table, one entry per code, and after it the points of the defined
// glyphs in the order of their codes.
void WriteGlyphs(std::vector<uint8_t>& image, const std::vector<Glyph>& glyphs) {
  const size_t table = kv::kStrokeHeaderSize + kv::kStrokeMetricsSize;
  size_t pointAt = table + kv::kStrokeGlyphTableSize;
  unsigned firstPoint = 0;
  for (int code = 0; code < 256; ++code) {
    const Glyph& g = glyphs[code];
    if (!g.defined) continue;
    const size_t entry = table + code * kv::kStrokeGlyphEntrySize;
    image[entry] = 1;
    image[entry + 1] = SignedByte(g.left, "left extent");
    image[entry + 2] = SignedByte(g.right, "right extent");
    PutU16(image, entry + 3, firstPoint);
    PutU16(image, entry + 5, static_cast<unsigned>(g.points.size()));
    for (const Point& p : g.points) {
      image[pointAt++] =
          p.penUp ? static_cast<uint8_t>(kv::kStrokePenUp) : SignedByte(p.x, "x coordinate");
      image[pointAt++] = p.penUp ? 0 : SignedByte(p.y, "y coordinate");
    }
    firstPoint += static_cast<unsigned>(g.points.size());
  }
}

std::vector<uint8_t> BuildImage(std::vector<Glyph> glyphs) {
  const FontMeasures font = MeasureGlyphs(glyphs);
  const size_t dataLength =
      kv::kStrokeMetricsSize + kv::kStrokeGlyphTableSize + 2 * font.pointCount;
  std::vector<uint8_t> image(kv::kStrokeHeaderSize + dataLength, 0);
  WriteHeader(image, font, dataLength);
  WriteMetrics(image, font);
  WriteGlyphs(image, glyphs);
  PutU32(image, kv::kStrokeChecksumOffset,
         kv::StrokeImageChecksum(std::span<const uint8_t>(image).subspan(kv::kStrokeHeaderSize)));
  return image;
}

std::string CppSource(const std::vector<uint8_t>& image, const std::string& inputName) {
  std::ostringstream out;
  out << "// Generated by hershey_to_font from " << inputName << ". Do not edit.\n"
      << "//\n"
      << "// The Hershey Fonts were originally created by Dr. A. V. Hershey while working\n"
      << "// at the U. S. National Bureau of Standards.\n"
      << "// The format of the Font data in this distribution was originally created by\n"
      << "// James Hurt, Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821.\n"
      << "\n"
      << "#include \"fonts/stroke_font.h\"\n"
      << "\n"
      << "namespace kv {\n"
      << "namespace {\n"
      << "\n"
      << "constexpr uint8_t kBuiltInFontImage[" << image.size() << "] = {";
  for (size_t i = 0; i < image.size(); ++i) {
    if (i % 16 == 0) out << "\n   ";
    char hex[8];
    std::snprintf(hex, sizeof hex, " 0x%02X,", image[i]);
    out << hex;
  }
  out << "\n};\n"
      << "\n"
      << "}  // namespace\n"
      << "\n"
      << "std::span<const uint8_t> BuiltInFontImage() { return kBuiltInFontImage; }\n"
      << "\n"
      << "}  // namespace kv\n";
  return out.str();
}

std::vector<Glyph> CodePageGlyphs(const std::vector<Glyph>& hershey) {
  if (hershey.size() < static_cast<size_t>(kAsciiGlyphs)) {
    throw ConversionError{"the font has " + std::to_string(hershey.size()) +
                          " glyphs, ASCII 32..126 needs " + std::to_string(kAsciiGlyphs)};
  }
  // A 96th glyph, where a file has one, stands for DEL; code page 437 shows a house
  // there, so it is left out.
  std::vector<Glyph> glyphs(256);
  for (int i = 0; i < kAsciiGlyphs; ++i) glyphs[kFirstCode + i] = hershey[i];

  // Umlaut dots sit at the height of the dot on the i above small letters, and five
  // units above the cap line over capitals: a clear gap at small sizes, a low cell.
  const int smallDotY = TopOfInk(glyphs['i']) + 1;
  const int capitalDotY = TopOfInk(glyphs['H']) - 5;
  const struct {
    uint8_t code;
    char base;
  } umlauts[] = {{0x84, 'a'}, {0x94, 'o'}, {0x81, 'u'}, {0x8E, 'A'}, {0x99, 'O'}, {0x9A, 'U'}};
  for (const auto& u : umlauts) {
    const bool capital = u.base >= 'A' && u.base <= 'Z';
    glyphs[u.code] = WithUmlaut(glyphs[static_cast<uint8_t>(u.base)],
                                capital ? capitalDotY : smallDotY, capital ? 4 : 3);
  }
  glyphs[0xE1] = SharpS(glyphs['b']);
  return glyphs;
}

}  // namespace

int main(int argc, char** argv) {
  return font_converter::Run(argc, argv, "hershey_to_font", "<font.jhf> <output.cpp>",
                             [](std::istream& in, const std::string& inputName) {
                               return CppSource(BuildImage(CodePageGlyphs(ReadHersheyGlyphs(in))),
                                                inputName);
                             });
}
