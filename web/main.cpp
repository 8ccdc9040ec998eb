// The trainer in the browser: the page's address parameters as its command line,
// the program on the browser backend.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "app/entry.h"
#include "app/page_arguments.h"
#include "platform/backends/web/web_backend.h"

// clang-format off
EM_JS(char*, kv_page_query, (), {
  const query = window.location.search || "";
  const length = lengthBytesUTF8(query) + 1;
  const text = _malloc(length);
  stringToUTF8(query, text, length);
  return text;
});

EM_JS(void, kv_page_exit, (int code), {
  if (Module['onExit']) Module['onExit'](code);
});
// clang-format on

int main() {
  char* query = kv_page_query();
  const kv::PageArguments page = kv::ParsePageQuery(query);
  std::free(query);

  kv::WebOptions options;
  options.traceToConsole = page.trace;
  kv::BackendFactories backends;
  backends.window = [options](const kv::WindowOptions&) { return kv::MakeWebBackend(options); };
  const int code = kv::RunKvadrum(page.args, backends);
  kv_page_exit(code);
  return code;
}
