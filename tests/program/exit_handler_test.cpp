// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The exit handler and the chain it sits in, run in-process.
#include <gtest/gtest.h>

#include "app/program_run.h"
#include "picture/picture.h"
#include "services/services.h"
#include "state/program.h"
#include "support/program/session.h"

namespace kv {
namespace {

// The program in-process on the headless backend.
struct Machine : test::Session {
  explicit Machine(const std::string& keys) : Session(keys) { EXPECT_TRUE(started) << startError; }

  // The platform's own handler below the program's counts how often the chain reaches it.
  int Run() {
    platform.machine.exitProc = [this] { ++chainEnds; };
    return Session::Run();
  }

  int chainEnds = 0;
};

TEST(ExitHandler, RestoresColourCursorAndPrintScreenOnEveryEnd) {
  // Every end the pupil can choose, and the window closed in every screen.
  for (const char* keys : {
           "",                                                       // script used up at once
           "wait 50 Esc",                                            // title
           "wait 50 Enter wait 50 Esc wait 50 \"j\"",                // menu
           "wait 50 Enter wait 50 \"4\" wait 50 Esc wait 50 \"j\"",  // choice confirmation
           "wait 50 Enter wait 50 \"4\" wait 50 \"j\" wait 50 Esc \"j\" wait 50 Esc",  // results
           "wait 50 close",                                                            // title
           "wait 50 F1 wait 50 close",                                                 // info page
           "wait 50 Enter wait 50 close",                                              // menu
           "wait 50 Enter wait 50 \"4\" wait 50 close",                          // confirmation
           "wait 50 Enter wait 50 \"4\" wait 50 \"j\" wait 50 \"a\" close",      // exercise
           "wait 50 Enter wait 50 \"4\" wait 50 \"j\" wait 50 Esc close",        // abort question
           "wait 50 Enter wait 50 \"4\" wait 50 \"j\" wait 50 Esc \"j\" close",  // results
       }) {
    SCOPED_TRACE(keys);
    Machine m(keys);
    m.platform.machine.cursorStart = 11;  // a shape of the user's own before the start
    m.platform.machine.cursorEnd = 12;
    const InterruptVector bios = m.platform.machine.printScreenVector;
    EXPECT_EQ(m.Run(), 0);
    EXPECT_EQ(m.chainEnds, 1);
    EXPECT_TRUE(m.state.saved.savedExitHandler)
        << "the program's handler was installed above the platform's";
    // The start-up attribute 0x07 in its bright form.
    EXPECT_EQ(TextAttr(m.platform), 0x0F);
    EXPECT_EQ(m.platform.machine.printScreenVector, bios);
    EXPECT_FALSE(m.platform.graphics.open);
    EXPECT_TRUE(m.state.flow.quitRequested);
    // Only the title's graphics screen resets the shape (to the text mode's own).
    const bool titleClosed = std::string(keys).size() > 0;
    EXPECT_EQ(m.platform.machine.cursorStart, titleClosed ? 6 : 11);
    EXPECT_EQ(m.platform.machine.cursorEnd, titleClosed ? 7 : 12);
    EXPECT_EQ(VisibleRowText(m.platform.console, 2), "Besuch mich bald wieder,   Servus !");
    EXPECT_EQ(CellAt(m.platform.console, 1, 2).attribute, 0x0E);
    EXPECT_EQ(m.platform.console.row, 4) << "the farewell and an empty line";
  }
}

TEST(ExitHandler, TheFarewellAsThePupilSeesIt) {
  Machine m("wait 50 Enter wait 50 \"5\" wait 50 Esc wait 50 Esc");
  EXPECT_EQ(m.Run(), 0);
  // Kept as farewell.png in the test's folder, to be looked at.
  ASSERT_TRUE(WritePng("farewell.png", RenderPicture(m.platform, true)));
  const RgbImage image = RenderPicture(m.platform, true);
  int yellow = 0;
  for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
    yellow += image.rgb[i] == 0xFF && image.rgb[i + 1] == 0xFF && image.rgb[i + 2] == 0x55;
  }
  EXPECT_GT(yellow, 200);
}

TEST(ExitHandler, PrintScreenWorksAgainAfterTheEnd) {
  Machine m("wait 50 Esc");
  m.Run();
  RaisePrintScreen(m.platform);  // the BIOS handler runs again: it is the vector's handler
  EXPECT_EQ(m.platform.machine.printScreenVector.handler, &BiosPrintScreen);
}

TEST(ExitHandler, RunsOnceWhenAnEndIsTriggeredInsideTheChain) {
  Machine m("");
  Program program{m.platform, m.state, m.metrics, {}};
  int programHandlerRuns = 0;
  int platformHandlerRuns = 0;
  // The platform's own handler below the program's, and a late handler above it
  // that ends the program again from inside the chain.
  m.platform.machine.exitProc = [&] { ++platformHandlerRuns; };
  m.state.saved.savedExitHandler = m.platform.machine.exitProc;
  m.platform.machine.exitProc = [&] {
    ++programHandlerRuns;
    exitHandler(program);
  };
  ExitHandler programHandler = m.platform.machine.exitProc;
  m.platform.machine.exitProc = [&, programHandler] {
    m.platform.machine.exitProc = programHandler;
    Halt(ExitCode::BadUsage);
  };
  EXPECT_EQ(RunExitChain(m.platform, ExitCode::Success), ExitCode::BadUsage);
  EXPECT_EQ(programHandlerRuns, 1);
  EXPECT_EQ(platformHandlerRuns, 1);
}

TEST(ExitHandler, ClosesAnOpenGraphicsScreenFirst) {
  Machine m("");
  Program program{m.platform, m.state, m.metrics, {}};
  RegisterGraphicsDrivers(program);
  OpenGraphics(program);
  ASSERT_TRUE(m.platform.graphics.open);
  m.platform.machine.exitProc = [&] { exitHandler(program); };
  EXPECT_EQ(RunExitChain(m.platform, ExitCode::Success), ExitCode::Success);
  EXPECT_FALSE(m.platform.graphics.open);
  EXPECT_FALSE(m.state.flow.graphicsOpen);
}

}  // namespace
}  // namespace kv
