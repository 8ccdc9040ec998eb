// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Hints for the pupil (--hinweise): the explanation of a line not accepted in the
// status line for the verdict pause, then the key summary again; without the
// option the run is the same to the millisecond.
#include "app/mistake_hint.h"

#include <gtest/gtest.h>

#include <memory>

#include "record/both_recorders.h"
#include "record/spoken_verdicts.h"
#include "screen/exercise_screen.h"
#include "support/core/line_catcher.h"
#include "support/core/term_notation.h"
#include "support/machine/program_run.h"
#include "support/program/screen_fixture.h"

namespace kv {
namespace {

using test::ProgramRun;
using test::RunHeadless;
using test::ScreenFixture;
using test::Term;

TEST(MistakeHint, TheExplanationInTheStatusLinesCharacters) {
  EXPECT_EQ(HintText("Hochzahl: (x³)² = x⁶, x¹⁰").chars,
            "Hochzahl: (x\xF3)\xF2 = x\xF6, x\xF1\xFA");
  EXPECT_EQ(HintText("2·a·b, für Quadrate, groß").chars, "2*a*b, f\x81r Quadrate, gro\xE1");
  EXPECT_EQ(HintText("\xFF\xE2\x82\xAC").chars, "??");  // no UTF-8, and no such character
}

// A recorder that keeps the lines but, like a plain run, not their mistakes.
std::shared_ptr<ExerciseRecorder> WithoutMistakes() {
  return std::make_shared<test::LineCatcher>(false);
}

std::shared_ptr<ExerciseRecorder> KeepingMistakes() {
  return std::make_shared<test::LineCatcher>(true);
}

// The line is diagnosed only for the hints or for a recorder that keeps mistakes.
TEST(MistakeHint, ALineIsDiagnosedOnlyWhenTheHintsOrTheRecorderWantIt) {
  struct Case {
    const char* name;
    std::shared_ptr<ExerciseRecorder> recorder;
    bool hints;
    Mistake found;
  };
  const std::vector<Case> cases = {
      {"no history", std::make_shared<NoHistory>(), false, Mistake::None},
      {"no mistakes kept", WithoutMistakes(), false, Mistake::None},
      {"one of two recorders keeps them",
       std::make_shared<BothRecorders>(WithoutMistakes(), KeepingMistakes()), false,
       Mistake::MissingDoubleProduct},
      {"spoken, nothing kept",
       std::make_shared<SpokenVerdicts>(std::make_shared<NoHistory>(),
                                        [](const std::string& /*said*/) {}),
       false, Mistake::None},
      {"hints", std::make_shared<NoHistory>(), true, Mistake::MissingDoubleProduct},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture f;
    f.program.options.recorder = c.recorder;
    f.program.options.mistakeHints = c.hints;
    LineState& line = f.state.line;
    line.sheet.lines[0] = {Term("(j-w)^2"), Term("j^2-2jw+w^2")};
    line.inputLine = Term("j^2+w^2");
    line.judgeStatus = JudgeStatus::NotAccepted;
    line.lineCorrect = false;
    f.state.settings.level = '3';
    EXPECT_EQ(DiagnoseJudgedLine(f.program, 1).first, c.found);
  }
}

// The pixels outside the status area, which the hint must leave alone.
std::vector<uint8_t> OutsideStatusArea(const ScreenFixture& f) {
  std::vector<uint8_t> pixels;
  for (int y = 0; y <= f.metrics.bottomY; ++y) {
    for (int x = 0; x <= f.metrics.rightX; ++x) {
      const bool inside =
          x >= 2 && x <= f.metrics.rightX - 1 && y > f.metrics.gaugeBottom && y < f.metrics.bottomY;
      if (!inside) pixels.push_back(f.At(x, y));
    }
  }
  return pixels;
}

TEST(MistakeHint, DrawnInsideTheStatusAreaOnEveryScreenAndTakenAwayAgain) {
  Diagnosis d{Mistake::NegativeSquare, Mistake::None, ""};
  for (int i = 0; i < 12; ++i) d.explanation += "Ein Quadrat ist nie negativ: (-3a)² = 9a²; ";
  for (const Adapter adapter : {Adapter::Vga, Adapter::Cga, Adapter::Herc, Adapter::Ega}) {
    SCOPED_TRACE(static_cast<int>(adapter));
    ScreenFixture f(adapter);
    DrawStatusLine(f.program);
    const std::vector<uint8_t> before = f.kernel.platform.graphics.pixels;
    const std::vector<uint8_t> outside = OutsideStatusArea(f);
    SetColor(f.platform(), 9);
    SetFillStyle(f.platform(), kSolidFill, 4);

    EXPECT_FALSE(ShowMistakeHint(f.program, d)) << "hints are off unless asked for";
    EXPECT_EQ(f.kernel.platform.graphics.pixels, before);

    f.program.options.mistakeHints = true;
    EXPECT_FALSE(ShowMistakeHint(f.program, Diagnosis{})) << "a right line has no hint";
    EXPECT_EQ(f.kernel.platform.graphics.pixels, before);
    ASSERT_TRUE(ShowMistakeHint(f.program, d));
    EXPECT_NE(f.kernel.platform.graphics.pixels, before);
    EXPECT_EQ(OutsideStatusArea(f), outside) << "clipped to the status line";
    const GraphicsKernel& g = f.kernel.platform.graphics;
    EXPECT_EQ(g.colour, 9);
    EXPECT_EQ(g.fillPattern, kSolidFill);
    EXPECT_EQ(g.fillColour, 4);

    RestoreStatusLine(f.program);
    EXPECT_EQ(f.kernel.platform.graphics.pixels, before);
    EXPECT_EQ(g.colour, 9);
  }
}

// The first line of area 3 with --seed=5 is (j-w)²; it is typed as j²-w².
const char* const kWrongFirstLine =
    "wait 200 Enter wait 200 \"3\" wait 200 \"j\" wait 300 \"j^2-w^2\" Enter wait 4000 "
    "\"j^2-2jw+w^2\" Enter wait 2000 Esc wait 300 \"j\" wait 300 Esc";

bool InStatusLine(const test::TraceLine& line, int statusY) {
  return line.event == "text" && line.Y() <= statusY && line.Y() >= statusY - 3;
}

TEST(MistakeHint, AHeadlessRunShowsTheHintForTheVerdictPauseAndChangesNothingElse) {
  const ProgramRun plain = RunHeadless(kWrongFirstLine, {"--seed=5"});
  const ProgramRun hinted = RunHeadless(kWrongFirstLine, {"--seed=5", "--hinweise"});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  ASSERT_EQ(hinted.exitCode, 0) << hinted.err;
  constexpr int kStatusY = 453;  // 640 x 480

  // What the hinted run draws beyond the plain one: the hint when "nicht
  // akzeptiert" appears, the key summary again a second later.
  std::size_t first = 0;
  while (first < plain.trace.size() && plain.trace[first] == hinted.trace[first]) ++first;
  ASSERT_LT(first, hinted.events.size());
  const int64_t shown = hinted.events[first].ms;
  std::vector<std::string> rest;
  std::string hint;
  std::string restored;
  for (const test::TraceLine& line : hinted.events) {
    if (InStatusLine(line, kStatusY) && line.ms == shown) {
      hint += line.text;
    } else if (InStatusLine(line, kStatusY) && line.ms == shown + 1000) {
      restored += line.text;
    } else {
      rest.push_back(line.line);
    }
  }
  EXPECT_EQ(hint,
            "Doppeltes Produkt fehlt: 2*j*(-w) = -2jw; Ein Quadrat ist nie negativ: (-w)2 = w2");
  EXPECT_EQ(restored,
            "ESC=Ende F1=Hilfe F2..F9=hoch  <-- und <- = Korrektur  ENTER nach jeder Eingabe");
  EXPECT_EQ(rest, plain.trace) << "every other event, and its time, as without hints";
}

TEST(MistakeHint, TheOptionInTheHelp) {
  test::RunRequest request;
  request.args = {"--help"};
  request.headless = false;
  const ProgramRun help = test::RunProgram(request);
  EXPECT_NE(help.out.find("--hinweise"), std::string::npos) << help.out;
}

}  // namespace
}  // namespace kv
