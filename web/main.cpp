// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The trainer in the browser: the page's address parameters as its command line,
// the program on the browser backend, the history in the browser's local storage
// and, when the page runs in a learning platform, in the platform too.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/entry.h"
#include "browser/store_recorder.h"
#include "local_storage.h"
#include "page_announcement.h"
#include "page_arguments.h"
#include "record/both_recorders.h"
#include "record/spoken_verdicts.h"
#include "scorm_page.h"
#include "web_backend.h"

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

// The local history, and beside it the learning platform's when there is one.
kv::HistoryHooks HistoryInTheBrowser(kv::LocalStorage& storage,
                                     std::shared_ptr<kv::ExerciseRecorder> platform) {
  kv::HistoryHooks hooks;
  hooks.openRecorder = [&storage, platform](const kv::HistoryRequest& request) {
    std::shared_ptr<kv::ExerciseRecorder> local =
        kv::OpenStoreRecorder(storage, request.pupil.value_or(""), std::cerr);
    std::shared_ptr<kv::ExerciseRecorder> recorder =
        platform ? std::make_shared<kv::BothRecorders>(std::move(local), platform) : local;
    // Each verdict is also said on the page, for a screen reader.
    return std::make_shared<kv::SpokenVerdicts>(std::move(recorder), kv::AnnounceOnPage);
  };
  return hooks;
}

// The platform's name of the pupil, unless the address gives one.
void NamePupil(std::vector<std::string>& args, const std::optional<std::string>& pupil) {
  const bool named = std::any_of(args.begin(), args.end(), [](const std::string& arg) {
    return arg.rfind("--pupil=", 0) == 0;
  });
  if (pupil && !named) args.push_back("--pupil=" + *pupil);
}

}  // namespace

int main() {
  char* query = kv_page_query();
  kv::PageArguments page = kv::ParsePageQuery(query);
  std::free(query);
  kv::PageLaunch launch(std::cerr);
  NamePupil(page.args, launch.Pupil());

  kv::WebOptions options;
  options.traceToConsole = page.trace;
  kv::BackendFactories backends;
  backends.window = [options](const kv::WindowOptions&) { return kv::MakeWebBackend(options); };
  kv::LocalStorage storage;
  kv::BuildExtras extras;
  extras.history = HistoryInTheBrowser(storage, launch.Recorder());
  const int code = kv::ExitStatus(kv::RunKvadrum(page.args, backends, extras));
  launch.Farewell();
  kv_page_exit(code);
  return code;
}
