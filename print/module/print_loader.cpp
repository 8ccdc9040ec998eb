// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "module/print_loader.h"

#include <dlfcn.h>

#include <array>
#include <filesystem>
#include <system_error>

#include "module/print_module.h"
#include "text/bilingual.h"

namespace kv {
namespace {

// Where the module may be: beside the executable (a build folder), then in the
// library folder of the prefix the executable was installed into.
std::array<std::filesystem::path, 2> ModulePlaces() {
  std::error_code failed;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) return {};
  const std::filesystem::path folder = executable.parent_path();
  return {folder / kPrintModuleFile, folder / KVADRUM_PRINT_MODULE_FROM_BIN / kPrintModuleFile};
}

PrintModuleEntry LoadEntry(std::string& error) {
  std::string reasons;
  for (const std::filesystem::path& place : ModulePlaces()) {
    if (place.empty()) continue;
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      const char* reason = dlerror();
      reasons += std::string(reasons.empty() ? "" : "; ") + (reason ? reason : place.string());
      continue;
    }
    // The module stays loaded for the rest of the run.
    if (void* entry = dlsym(module, kPrintModuleEntry)) {
      return reinterpret_cast<PrintModuleEntry>(entry);  // NOLINT: dlsym gives a void*
    }
    reasons += std::string(reasons.empty() ? "" : "; ") + place.string() + ": no entry";
    dlclose(module);
  }
  error = Joined({"PDF-Druck nicht verfügbar", "PDF printing not available"}) + ": " + reasons;
  return nullptr;
}

}  // namespace

bool TypesetWithPrintModule(const Worksheet& sheet, Paper paper, std::string& pdf,
                            std::string& error) {
  static std::string loadError;
  static const PrintModuleEntry entry = LoadEntry(loadError);
  if (entry == nullptr) {
    error = loadError;
    return false;
  }
  return entry(sheet, paper, pdf, error);
}

}  // namespace kv
