#include "ui/title_screen.h"

#include "app/program.h"
#include "platform/services.h"
#include "screen/exercise_screen.h"

namespace kv {

// Until the title's drawing is built this shows an empty graphics screen that
// keeps the title's keys: Enter goes on, Esc ends the program.
void TitleScreen(Program& program) {
  Platform& p = program.platform;
  ProgramState& s = program.state;
  FlushKeyboard(program);
  s.foreColour = 15;
  s.level = '1';
  OpenExerciseScreen(program);
  uint8_t key = 0;
  for (;;) {
    key = ReadKey(p);
    if (key == 0) {
      ReadKey(p);
      continue;
    }
    if (key == 13 || key == 27) break;
  }
  CloseGraphics(program);
  ClrScr(p);
  if (key == 27) FarewellExit(program);
  s.foreColour = 15;
}

}  // namespace kv
