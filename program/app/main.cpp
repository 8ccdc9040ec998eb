#include <string>
#include <vector>

#include "app/entry.h"

#ifdef KVADRUM_HAVE_SDL
#include "platform/backends/sdl/sdl_backend.h"
#endif
#ifdef KVADRUM_HAVE_PRINT
#include "pdf/worksheet_pdf.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  kv::WindowBackendFactory makeWindow;
#ifdef KVADRUM_HAVE_SDL
  makeWindow = &kv::MakeSdlBackend;
#endif
  kv::WorksheetTypesetter typesetPdf;
#ifdef KVADRUM_HAVE_PRINT
  typesetPdf = &kv::TypesetWorksheetPdf;
#endif
  return kv::RunKvadrum(args, makeWindow, typesetPdf);
}
