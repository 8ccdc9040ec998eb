// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "graphics/drawn_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "console/cp437.h"
#include "console/text_console.h"
#include "run/platform.h"
#include "text/utf8.h"

namespace kv {
namespace {

// The log lets go of the texts gone once it holds this many, and then each time
// it has doubled, so that a screen drawn over and over keeps it small.
constexpr std::size_t kFirstPrune = 512;
// Bold text is the same text drawn again one and two pixels to the right.
constexpr int kBoldShift = 2;

int Area(const PixelRect& r) {
  return Empty(r) ? 0 : (r.right - r.left + 1) * (r.bottom - r.top + 1);
}

PixelRect Overlap(const PixelRect& a, const PixelRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

std::vector<uint32_t> PixelsOfColour(const GraphicsKernel& g, const PixelRect& box,
                                     uint8_t colour) {
  std::vector<uint32_t> at;
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      const auto offset = static_cast<uint32_t>(y * g.width + x);
      if (g.pixels[offset] == colour) at.push_back(offset);
    }
  }
  return at;
}

bool Blank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// Two thirds of its strokes are still in its colour and none of a newer text's
// (claimed: the pixels of the newer texts kept).
bool StillShown(const GraphicsKernel& g, const std::vector<uint8_t>& claimed, const DrawnText& t) {
  if (t.colour == g.backgroundColour || t.pixels.empty() || Blank(t.text)) return false;
  const auto same =
      std::count_if(t.pixels.begin(), t.pixels.end(), [&g, &claimed, &t](uint32_t offset) {
        return offset < g.pixels.size() && g.pixels[offset] == t.colour && claimed[offset] == 0;
      });
  return 3 * static_cast<std::size_t>(same) >= 2 * t.pixels.size();
}

// Not the next character where the text is narrower than the shift (dots).
bool BoldCopy(const DrawnText& a, const DrawnText& b) {
  const int shift = std::min(kBoldShift, std::min(a.advance, b.advance) - 1);
  return a.text == b.text && a.y == b.y && a.size == b.size && std::abs(a.x - b.x) <= shift;
}

// A text more than half of whose place newer texts took (a message over an
// answer, the answer drawn anew a little to the side) is not read any more.
bool Kept(const std::vector<DrawnText>& shown, const DrawnText& t) {
  int covered = 0;
  for (const DrawnText& newer : shown) {
    if (BoldCopy(t, newer)) return false;
    covered += Area(Overlap(t.box, newer.box));
  }
  return 2 * covered <= Area(t.box);
}

// A hyphen before a letter, a digit or a bracket is a minus sign; one in an
// arrow (<--) or between words stays. The status line's hints write a product
// as 2*a*b, since the screen's fonts have no dot: a reader says the dot.
std::string WithMathSigns(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    const unsigned char before = i > 0 ? static_cast<unsigned char>(text[i - 1]) : 0;
    const bool operand_follows = std::isalnum(next) != 0 || next == '(';
    if (text[i] == '-' && operand_follows) {
      out += EncodeUtf8(U'\u2212');
    } else if (text[i] == '*' && operand_follows && (std::isalnum(before) != 0 || before == ')')) {
      out += EncodeUtf8(U'\u00B7');
    } else {
      out += text[i];
    }
  }
  const std::size_t end = out.find_last_not_of(' ');
  out.resize(end == std::string::npos ? 0 : end + 1);
  return out;
}

// One line of the graphics screen: texts whose middles lie within its first
// (tallest) text's rows.
struct TextLine {
  PixelRect rows;
  int size = 0;
  std::vector<const DrawnText*> texts;
};

bool OnLine(const TextLine& line, const DrawnText& t) {
  const int middle = (t.box.top + t.box.bottom) / 2;
  return middle >= line.rows.top && middle <= line.rows.bottom;
}

std::string LineText(TextLine& line) {
  std::sort(line.texts.begin(), line.texts.end(),
            [](const DrawnText* a, const DrawnText* b) { return a->box.left < b->box.left; });
  // Texts drawn one after the other leave no room between them; the blanks
  // between words are drawn as texts that show nothing.
  const int slack = std::max(3, (line.rows.bottom - line.rows.top + 1) / 4);
  std::string out;
  const DrawnText* previous = nullptr;
  for (const DrawnText* t : line.texts) {
    const int gap = previous ? t->x - (previous->x + previous->advance) : 0;
    const bool exponent = previous && t->size < line.size && t->text.size() == 1 &&
                          t->text[0] >= '0' && t->text[0] <= '9' && gap <= slack;
    if (previous && !exponent && gap > slack) out += ' ';
    for (const char c : t->text) {
      if (exponent) {
        static constexpr std::u32string_view kSuperscripts =
            U"\u2070\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079";
        out += EncodeUtf8(kSuperscripts[static_cast<std::size_t>(c - '0')]);
      } else {
        out += EncodeUtf8(Cp437ToUnicode(static_cast<uint8_t>(c)));
      }
    }
    previous = t;
  }
  return WithMathSigns(out);
}

std::vector<std::string> GraphicsLines(const Platform& p) {
  std::vector<DrawnText> shown = VisibleDrawnTexts(p);
  // The largest texts make the lines, the smaller ones (exponents) join them.
  std::sort(shown.begin(), shown.end(), [](const DrawnText& a, const DrawnText& b) {
    return a.size != b.size ? a.size > b.size : a.box.top < b.box.top;
  });
  std::vector<TextLine> lines;
  for (const DrawnText& t : shown) {
    auto line =
        std::find_if(lines.begin(), lines.end(), [&t](const TextLine& l) { return OnLine(l, t); });
    if (line == lines.end()) {
      lines.push_back(TextLine{t.box, t.size, {}});
      line = lines.end() - 1;
    }
    line->texts.push_back(&t);
  }
  std::sort(lines.begin(), lines.end(),
            [](const TextLine& a, const TextLine& b) { return a.rows.top < b.rows.top; });
  std::vector<std::string> out;
  for (TextLine& line : lines) {
    std::string text = LineText(line);
    if (!text.empty()) out.push_back(std::move(text));
  }
  return out;
}

std::vector<std::string> ConsoleLines(const TextConsole& console) {
  std::vector<std::string> out;
  for (int row = 1; row <= kConsoleRows; ++row) {
    std::string text = VisibleRowText(console, row);
    const std::size_t start = text.find_first_not_of(' ');
    if (start != std::string::npos) out.push_back(text.substr(start));
  }
  return out;
}

}  // namespace

void NoteDrawnText(Platform& p, int x, int y, std::string_view text, const PixelRect& box) {
  DrawnTextLog& log = p.drawnTexts;
  const GraphicsKernel& g = p.graphics;
  if (!log.keep || !g.open) return;
  DrawnText t;
  t.x = x;
  t.y = y;
  t.size = g.charSize;
  t.advance = TextWidth(p, text);
  t.colour = g.colour;
  t.text = std::string(text);
  t.box = Overlap(box, g.clip);
  if (Empty(t.box)) return;
  t.pixels = PixelsOfColour(g, t.box, t.colour);
  log.texts.push_back(std::move(t));
  if (log.texts.size() < std::max(log.pruneAt, kFirstPrune)) return;
  std::vector<DrawnText> kept = VisibleDrawnTexts(p);
  std::reverse(kept.begin(), kept.end());
  log.texts = std::move(kept);
  log.pruneAt = 2 * log.texts.size();
}

void ForgetDrawnTexts(Platform& p) {
  p.drawnTexts.texts.clear();
  p.drawnTexts.pruneAt = 0;
}

std::vector<DrawnText> VisibleDrawnTexts(const Platform& p) {
  std::vector<DrawnText> shown;
  const std::vector<DrawnText>& texts = p.drawnTexts.texts;
  if (!p.graphics.open) return shown;
  std::vector<uint8_t> claimed(p.graphics.pixels.size(), 0);
  for (auto t = texts.rbegin(); t != texts.rend(); ++t) {
    if (!StillShown(p.graphics, claimed, *t) || !Kept(shown, *t)) continue;
    for (const uint32_t offset : t->pixels) claimed[offset] = 1;
    shown.push_back(*t);
  }
  return shown;
}

std::vector<std::string> ScreenTextLines(const Platform& p) {
  return p.graphics.open ? GraphicsLines(p) : ConsoleLines(p.console);
}

}  // namespace kv
