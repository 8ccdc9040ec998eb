// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "module/program_module.h"

#include <dlfcn.h>

#include <array>
#include <filesystem>
#include <system_error>

namespace kv {
namespace {

// Starts from the link to the running executable, so the current folder plays no part. The
// executable's own folder comes first and wins when both places have the module.
std::array<std::filesystem::path, 2> ModulePlaces(const char* file) {
  std::error_code failed;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failed);
  // Two empty paths, which LoadModuleEntry skips.
  if (failed) return {};
  const std::filesystem::path folder = executable.parent_path();
  return {folder / file, folder / KVADRUM_MODULES_FROM_BIN / file};
}

void AddReason(std::string& reasons, const std::string& reason) {
  reasons += (reasons.empty() ? "" : "; ") + reason;
}

}  // namespace

void* LoadModuleEntry(const char* file, const char* entry, std::string& error) {
  std::string reasons;
  for (const std::filesystem::path& place : ModulePlaces(file)) {
    if (place.empty()) continue;
    // RTLD_NOW resolves the module's undefined functions here, so a missing one becomes a reason
    // in the list instead of ending the program at a later call.
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      const char* reason = dlerror();
      AddReason(reasons, reason ? reason : place.string());
      continue;
    }
    // The handle is not closed on success, since the returned address is valid just as long as the
    // module stays loaded.
    if (void* found = dlsym(module, entry)) return found;
    AddReason(reasons, place.string() + ": no entry");
    dlclose(module);
  }
  error = reasons;
  return nullptr;
}

}  // namespace kv
