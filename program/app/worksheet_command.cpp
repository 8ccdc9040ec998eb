#include "app/worksheet_command.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <ostream>

#include "app/command_line.h"
#include "exercise/random.h"
#include "exercise/worksheet.h"

namespace kv {

int RunWorksheetCommand(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
  RandomGenerator random;
  if (commandLine.seed) {
    random.Seed(*commandLine.seed);
  } else {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    random.Seed(SeedFromTimeOfDay(local.tm_hour, local.tm_min, local.tm_sec,
                                  static_cast<int>(now.tv_nsec / 10000000)));
  }
  errno = 0;
  WriteWorksheet(out, *commandLine.worksheetArea,
                 commandLine.worksheetCount.value_or(kDefaultWorksheetCount), random);
  out.flush();
  if (out) return 0;
  const int error = errno != 0 ? errno : EIO;
  err << "kvadrum2: Arbeitsblatt nicht geschrieben / worksheet not written: "
      << std::strerror(error) << '\n';
  return 1;
}

}  // namespace kv
