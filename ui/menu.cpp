#include "ui/menu.h"

#include "app/program.h"
#include "app/time_budget.h"
#include "platform/services.h"

namespace kv {

// Until the menu is built: a one-line prompt that takes a training area 1 to 7
// (with the difficulty that belongs to it) or Esc, which ends the program.
void RunMenuLoop(Program& program) {
  Platform& p = program.platform;
  ProgramState& s = program.state;
  ClrScr(p);
  GotoXY(p, 1, 1);
  Write(p, "Lernbereich 1 bis 7, ESC = Ende");
  for (;;) {
    const uint8_t key = ReadKey(p);
    if (key == 0) {
      ReadKey(p);
      continue;
    }
    if (key == 27) FarewellExit(program);
    if (key >= '1' && key <= '7') {
      static constexpr char kDifficulty[] = {'1', '2', '1', '2', '3', '4', '5'};
      s.level = static_cast<char>(key);
      s.difficulty = kDifficulty[key - '1'];
      break;
    }
  }
  PrepareTimeBudget(program);
  s.exerciseStart = TimeOfDaySeconds(p);
}

}  // namespace kv
