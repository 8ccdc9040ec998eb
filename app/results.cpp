#include "app/results.h"

#include "app/program.h"
#include "platform/services.h"

namespace kv {

// Until the results are built: a one-line prompt with the two keys.
void ShowResults(Program& program) {
  Platform& p = program.platform;
  FlushKeyboard(program);
  ClrScr(p);
  GotoXY(p, 1, 1);
  Write(p, "ENTER = weiter, ESC = Ende");
  for (;;) {
    const uint8_t key = ReadKey(p);
    if (key == 0) {
      ReadKey(p);
      continue;
    }
    if (key == 13) {
      program.state.quitRequested = false;
      return;
    }
    if (key == 27) {
      program.state.quitRequested = true;
      return;
    }
  }
}

}  // namespace kv
