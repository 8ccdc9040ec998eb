// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The trainer in the browser: the page's address parameters as its command line,
// the program on the browser backend, the history in the browser's local storage.
#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/entry.h"
#include "app/page_arguments.h"
#include "browser/store_recorder.h"
#include "local_storage.h"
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

namespace {

kv::HistoryHooks HistoryInTheBrowser(kv::LocalStorage& storage) {
  kv::HistoryHooks hooks;
  hooks.openRecorder = [&storage](const kv::HistoryRequest& request) {
    return kv::OpenStoreRecorder(storage, request.pupil.value_or(""), std::cerr);
  };
  return hooks;
}

}  // namespace

int main() {
  char* query = kv_page_query();
  const kv::PageArguments page = kv::ParsePageQuery(query);
  std::free(query);

  kv::WebOptions options;
  options.traceToConsole = page.trace;
  kv::BackendFactories backends;
  backends.window = [options](const kv::WindowOptions&) { return kv::MakeWebBackend(options); };
  kv::LocalStorage storage;
  kv::BuildExtras extras;
  extras.history = HistoryInTheBrowser(storage);
  const int code = kv::RunKvadrum(page.args, backends, extras);
  kv_page_exit(code);
  return code;
}
