// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// What a screen reader is told the screen shows: the texts the program drew and
// can still be seen, line by line, on the kernel and on the real program's screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/drawn_text.h"
#include "support/machine/kernel_fixture.h"
#include "support/program/session.h"

namespace kv::test {
namespace {

using Lines = std::vector<std::string>;

// The log of drawn texts has to be switched on before the first text is drawn, so the constructor
// does it. Tests that want the log off use OpenKernel directly.
struct Kernel : OpenKernel {
  Kernel() { platform.drawnTexts.keep = true; }
  // Sets style and colour on every call, so no text depends on the one before. Both stay in force
  // afterwards, which matters to a later TextWidth.
  void Text(int x, int y, const std::string& text, uint8_t colour, int size = 6) {
    SetTextStyle(platform, kSmallFont, 0, size);
    SetColor(platform, colour);
    OutTextXY(platform, x, y, text);
  }
  Lines Shown() { return ScreenTextLines(platform); }
};

// Each step changes the screen and asks again what can be read. Three copies one pixel apart, the
// way bold text is made, have to come out as one line.
TEST(ScreenText, OnlyWhatIsStillToBeSeen) {
  Kernel k;
  k.Text(100, 100, "nicht akzeptiert", 12);
  k.Text(101, 100, "nicht akzeptiert", 12);
  k.Text(102, 100, "nicht akzeptiert", 12);
  k.Text(100, 200, "Servus", 15);
  EXPECT_EQ(k.Shown(), (Lines{"nicht akzeptiert", "Servus"})) << "bold text once, top to bottom";

  SetColor(k.platform, 0);
  SetFillStyle(k.platform, kSolidFill, 0);
  // The bar spans y 90 to 140, so it covers the text at 100 and leaves the one at 200 alone.
  Bar(k.platform, 90, 90, 400, 140);
  EXPECT_EQ(k.Shown(), Lines{"Servus"}) << "a text cleared is gone";

  k.Text(100, 200, "Servus", 0);
  EXPECT_TRUE(k.Shown().empty())
      << "a text drawn over in black is gone, the black one shows nothing";

  k.Text(100, 300, "alt", 14);
  k.Text(100, 300, "neu", 15);
  EXPECT_EQ(k.Shown(), Lines{"neu"}) << "a text drawn over by another";

  ClearDevice(k.platform);
  EXPECT_TRUE(k.Shown().empty());
  // Clearing the screen has to empty the log itself and not merely hide its entries.
  EXPECT_TRUE(k.platform.drawnTexts.texts.empty());
}

// The characters come singly, so the reader's line has to be put together from place and size. A
// smaller digit right after a larger character turns into a raised one: the 4 after "a" and the 2
// after ")". A hyphen becomes a minus sign in a term but stays in the arrow "<-", and a star
// becomes a product dot between factors but stays when it stands alone.
TEST(ScreenText, ExponentsMinusSignsProductsAndWordsOfOneLine) {
  Kernel k;
  // As the program draws terms: character by character, the exponents smaller.
  int x = 50;
  for (const auto& [text, size] : std::vector<std::pair<std::string, int>>{{"(", 7},
                                                                           {"-", 7},
                                                                           {"3", 7},
                                                                           {"a", 7},
                                                                           {"4", 5},
                                                                           {"+", 7},
                                                                           {"b", 7},
                                                                           {")", 7},
                                                                           {"2", 5},
                                                                           {"=", 7}}) {
    k.Text(x, 60, text, 15, size);
    SetTextStyle(k.platform, kSmallFont, 0, size);
    // The width is measured in the style in force, so a small exponent moves x by less than a
    // normal character does.
    x += TextWidth(k.platform, text);
  }
  k.Text(x + 40, 60, "7", 15, 5);  // far to the right: a number of its own, no exponent
  k.Text(50, 150, "<-- und <- = Korrektur", 15, 5);
  k.Text(50, 250, "2*j*(-w) = -2jw, nicht * oder 3*", 15, 5);
  EXPECT_EQ(k.Shown(), (Lines{"(\u22123a\u2074+b)\u00B2= 7", "<-- und <- = Korrektur",
                              "2\u00B7j\u00B7(\u2212w) = \u22122jw, nicht * oder 3*"}));
}

// Forty is even, so white always falls on the even offsets and black on the odd ones. The last
// draw, i = 19999, is black at x = 139, yet the white text beside it still has to be reported, and
// once. The log has to drop covered entries as it goes, or it would hold 20000.
TEST(ScreenText, TheLogStaysSmallWhileTheScreenIsDrawnOver) {
  Kernel k;
  for (int i = 0; i < 20000; ++i)
    k.Text(100 + i % 40, 100, "S  u  p  e  r   !", i % 2 == 0 ? 15 : 0);
  EXPECT_LT(k.platform.drawnTexts.texts.size(), 1100u);
  EXPECT_EQ(k.Shown(), Lines{"S  u  p  e  r   !"});
}

TEST(ScreenText, NothingIsKeptUnlessAskedFor) {
  OpenKernel k;
  SetTextStyle(k.platform, kSmallFont, 0, 6);
  OutTextXY(k.platform, 10, 10, "Text");
  EXPECT_TRUE(k.platform.drawnTexts.texts.empty());
}

// Seed 5, area 3: the first task is (j-w)², expected j²-2jw+w².
const std::string kStart = "wait 100 Enter wait 100 \"3\" wait 50 \"j\" wait 300 ";

// Every different screen text the program showed while it waited, for a key or a pause.
std::vector<Lines> ScreensOf(const std::string& keys, Adapter adapter) {
  // Runs the program with a log of drawn texts and notes the screen before each wait and at each
  // delay. The delays matter because a message may stand there for a moment without a key being
  // awaited.
  SessionOptions options;
  options.adapter = adapter;
  Session session(keys, options);
  EXPECT_TRUE(session.started);
  session.platform.drawnTexts.keep = true;
  std::vector<Lines> screens;
  const auto note = [&screens](Platform& p) {
    Lines lines = ScreenTextLines(p);
    // Compares with the last screen noted only, so a screen that comes back after another one is
    // listed again.
    if (screens.empty() || screens.back() != lines) screens.push_back(std::move(lines));
  };
  session.backend.beforeWait = note;
  // The callback holds a reference to note, and note one to screens; both are locals, so neither
  // may be called after this function has returned.
  session.backend.onDelay = [&note](Platform& p, int /*ms*/) { note(p); };
  EXPECT_EQ(session.Run({.seed = 5}), 0);
  return screens;
}

// Whether one screen showed every line wanted; the blanks between the texts,
// which depend on the screen's size, are not compared.
bool Shows(const std::vector<Lines>& screens, const Lines& wanted) {
  // Blanks are taken out of the wanted line and the shown one alike. What is left has to match as
  // a whole line, while order and further lines on the screen do not matter.
  const auto packed = [](std::string line) {
    std::erase(line, ' ');
    return line;
  };
  return std::any_of(screens.begin(), screens.end(), [&](const Lines& screen) {
    return std::all_of(wanted.begin(), wanted.end(), [&](const std::string& line) {
      return std::any_of(screen.begin(), screen.end(),
                         [&](const std::string& shown) { return packed(shown) == packed(line); });
    });
  });
}

// F2 raises a 2, so the script enters j²-2jw+w², which is right, then j²+2jw+w² for (f-k)², which
// is wrong, then f²-2kf+k², which is out of order, and at last f²-2fk+k². Two of four entries
// accepted make the 50 % of the balance.
TEST(ScreenText, TheProgramsScreensOnEveryKindOfAdapter) {
  const std::string status =
      "ESC=Ende F1=Hilfe F2..F9=hoch <-- und <- = Korrektur ENTER nach jeder Eingabe";
  for (const Adapter adapter : {Adapter::Vga, Adapter::Herc, Adapter::Cga, Adapter::Ibm8514}) {
    SCOPED_TRACE(static_cast<int>(adapter));
    const std::vector<Lines> screens = ScreensOf(
        kStart + "\"j\" F2 \"-2jw+w\" F2 Enter wait 1500 \"j\" F2 \"+2jw+w\" F2 Enter wait 4000 " +
            "\"f\" F2 \"-2kf+k\" F2 Enter wait 4000 \"f\" F2 \"-2fk+k\" F2 Enter wait 1500 " +
            "Esc wait 100 \"j\" wait 100 Esc",
        adapter);
    EXPECT_TRUE(Shows(screens, {"K V A D R U M 2", "<ESC> = ENDE <F1> = INFO <ENTER> = START"}));
    EXPECT_TRUE(Shows(screens, {"Binome / sehr leicht ............. 3", "Wähle aus (1 bis 7) !"}));
    EXPECT_TRUE(Shows(screens, {"(j\u2212w)\u00B2=", "(f\u2212k)\u00B2=", "(p+r)\u00B2=", status}));
    EXPECT_TRUE(Shows(screens, {"(j\u2212w)\u00B2=j\u00B2\u22122jw", status}))
        << "the line being typed";
    EXPECT_TRUE(Shows(screens, {"(j\u2212w)\u00B2=j\u00B2\u22122jw+w\u00B2", "(f\u2212k)\u00B2="}));
    EXPECT_TRUE(Shows(screens, {"(f\u2212k)\u00B2=j\u00B2+2jw+w\u00B2"})) << "a wrong answer";
    EXPECT_TRUE(Shows(screens, {"(f\u2212k)\u00B2=nicht akzeptiert"}));
    EXPECT_TRUE(Shows(screens, {"(f\u2212k)\u00B2=nicht geordnet"}));
    // The question is looked for at the start of the last line, as that line may go on after the
    // colon.
    EXPECT_TRUE(std::any_of(screens.begin(), screens.end(), [](const Lines& screen) {
      return !screen.empty() && screen.back().starts_with("Bitte Abbruch bestätigen (j/n):");
    })) << "the abort question in place of the status line";
    EXPECT_TRUE(Shows(screens, {"Erfolgsbilanz", "Richtige Eingaben:     50 %"}));
    // The message has to take the place of the wrong answer and not be added behind it.
    EXPECT_FALSE(Shows(screens, {"(f\u2212k)\u00B2=j\u00B2+2jw+w\u00B2nicht akzeptiert"}));
  }
}

}  // namespace
}  // namespace kv::test
