// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// What the page's buttons do with the history in the browser's local storage:
// the report as a download, and clearing the history. The page calls these
// while the program waits or after it has ended, never in the middle of a step.
#include <emscripten.h>

#include <ctime>
#include <string>

#include "browser/store_history.h"
#include "browser_collation.h"
#include "local_storage.h"
#include "report/html_report.h"

// clang-format off
EM_JS(void, kv_page_download, (const char* text, const char* name, const char* type), {
  const blob = new Blob([UTF8ToString(text)], { type: UTF8ToString(type) });
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = UTF8ToString(name);
  link.style.display = "none";
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
});
// clang-format on

extern "C" {

// The same HTML report as kvadrum2 --report, of everything this browser keeps.
EMSCRIPTEN_KEEPALIVE void kv_history_download_report() {
  kv::LocalStorage storage;
  const kv::BrowserCollation collation;
  const std::string html = kv::StoredHistoryReport(storage, std::time(nullptr), collation);
  kv_page_download(html.c_str(), std::string(kv::kDefaultReportFile).c_str(),
                   "text/html;charset=utf-8");
}

// The number of exercises kept, for the page to show; -1 when the storage
// refuses to be read.
EMSCRIPTEN_KEEPALIVE int kv_history_exercises() {
  const kv::LocalStorage storage;
  const kv::StoredHistory history = kv::ReadStoredHistory(storage);
  return history.refused ? -1 : static_cast<int>(history.exercises.size());
}

// 1 when the history was cleared, 0 when the storage refused.
EMSCRIPTEN_KEEPALIVE int kv_history_clear() {
  kv::LocalStorage storage;
  return kv::ClearStoredHistory(storage) ? 1 : 0;
}
}
