// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "scorm_page.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off

// The API object of the run-time: in this window or one of up to 7 parents, then
// in the chain of the window that opened this one. A window of another origin
// cannot be looked into; the search goes on above it. The address part
// #kvadrum2-ohne-lernplattform (after Neu starten) skips the search.
EM_JS(int, kv_lms_find, (), {
  if (window.location.hash === "#kvadrum2-ohne-lernplattform") return 0;
  function inChain(start) {
    let win = start;
    for (let level = 0; win && level <= 7; ++level) {
      try {
        const api = win.API;
        if (api && typeof api.LMSInitialize === "function") return api;
      } catch (error) {
      }
      if (!win.parent || win.parent === win) return null;
      win = win.parent;
    }
    return null;
  }
  let api = inChain(window);
  if (!api) {
    try {
      if (window.opener) api = inChain(window.opener);
    } catch (error) {
    }
  }
  if (!api) return 0;
  Module.kvLms = { api: api, finished: false };
  return 1;
});

// One call of the API, its answer as a text; a call that throws answers false.
EM_JS(char*, kv_lms_call, (const char* name, const char* first, const char* second), {
  const lms = Module.kvLms;
  const call = UTF8ToString(name);
  let answer = call === "LMSGetValue" ? "" : "false";
  try {
    const value = lms.api[call](UTF8ToString(first), UTF8ToString(second));
    if (value !== undefined && value !== null) answer = String(value);
  } catch (error) {
    console.warn("kvadrum2: " + call + ": " + error);
  }
  if (call === "LMSFinish") lms.finished = true;
  const length = lengthBytesUTF8(answer) + 1;
  const text = _malloc(length);
  stringToUTF8(answer, text, length);
  return text;
});

// On pagehide the launch ends through kv_lms_page_hidden; when the program can no
// longer be called (it was stopped), the platform is told directly.
EM_JS(void, kv_lms_watch, (void* launch), {
  Module.kvLmsHidden = function () {
    try {
      Module._kv_lms_page_hidden(launch);
    } catch (error) {
      const lms = Module.kvLms;
      if (lms && !lms.finished) {
        lms.finished = true;
        try {
          lms.api.LMSSetValue("cmi.core.exit", "suspend");
          lms.api.LMSFinish("");
        } catch (ignored) {
        }
      }
    }
  };
  window.addEventListener("pagehide", Module.kvLmsHidden);
});

EM_JS(void, kv_lms_unwatch, (), {
  if (Module.kvLmsHidden) window.removeEventListener("pagehide", Module.kvLmsHidden);
  Module.kvLmsHidden = null;
});

// The farewell shows what the platform has; Neu starten reloads the page under an
// address that names the pupil and skips the platform, whose launch has ended.
EM_JS(void, kv_lms_farewell, (const char* text, const char* pupil), {
  const end = document.getElementById("end");
  let shown = document.getElementById("lms");
  if (!shown && end) {
    shown = document.createElement("p");
    shown.id = "lms";
    shown.style.whiteSpace = "pre-line";
    end.appendChild(shown);
  }
  if (shown) shown.textContent = UTF8ToString(text);
  const name = UTF8ToString(pupil);
  Module.kvRestart = function () {
    const url = new URL(window.location.href);
    if (name && !url.searchParams.has("pupil")) url.searchParams.set("pupil", name);
    url.hash = "kvadrum2-ohne-lernplattform";
    window.history.replaceState(null, "", url.href);
    window.location.reload();
  };
});
// clang-format on

namespace kv {
namespace {

class PageScormApi final : public ScormApi {
 public:
  std::string Call(ScormCall call, const std::string& first, const std::string& second) override {
    char* text =
        kv_lms_call(std::string(ScormCallName(call)).c_str(), first.c_str(), second.c_str());
    std::string answer(text);
    std::free(text);
    return answer;
  }
};

}  // namespace

PageLaunch::PageLaunch(std::ostream& messages) {
  if (kv_lms_find() == 0) return;
  api_ = std::make_unique<PageScormApi>();
  session_ = std::make_unique<ScormSession>(*api_, messages);
  if (!session_->Start()) return;
  recorder_ = std::make_shared<ScormRecorder>(*session_, LaunchClock());
  kv_lms_watch(this);
}

PageLaunch::~PageLaunch() {
  if (recorder_) kv_lms_unwatch();
}

std::optional<std::string> PageLaunch::Pupil() const {
  return recorder_ ? session_->Started().pupil : std::nullopt;
}

void PageLaunch::Farewell() {
  if (!recorder_) return;
  kv_lms_unwatch();
  recorder_->FinishLaunch();
  kv_lms_farewell(recorder_->FarewellText().c_str(), Pupil().value_or("").c_str());
}

void PageLaunch::PageHidden() {
  if (recorder_) recorder_->FinishLaunch();
}

}  // namespace kv

extern "C" EMSCRIPTEN_KEEPALIVE void kv_lms_page_hidden(kv::PageLaunch* launch) {
  launch->PageHidden();
}
