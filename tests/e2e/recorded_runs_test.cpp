// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Runs recorded with the executable: random key scripts on every adapter
// (midnight and the monochrome word among them), a scripted sheet answered
// with every verdict, the celebration's stacked faces on vga and cga, a
// tempo-down while the pupil thinks in pictures every 100 ms (snaps), thinking
// then an abort, and keys outside each screen's set. Played again, each run must
// leave the same trace, event for event, and the same screenshots, pixel for
// pixel. A fixture folder holds args.txt (one argument a line), keys.txt,
// trace.txt.gz and, for some, shots/ with the pictures the script's shots and
// snaps wrote.
//
// The first were recorded before the sources were split into layers. A change meant
// to alter what the program shows or plays records them anew:
//   KVADRUM_RECORD_RUNS=1 build/tests/e2e/kvadrum_e2e_tests --gtest_filter='RecordedRuns.*'
// and the diff of the fixtures shows what changed.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/machine/program_run.h"

namespace kv::test {
namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(KVADRUM_SOURCE_DIR) / "tests/fixtures/recorded_runs";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string ReadGzip(const std::filesystem::path& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return {};
  std::string text;
  char buffer[1 << 14];
  for (int n; (n = gzread(file, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  gzclose(file);
  return text;
}

bool WriteGzip(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  gzFile file = gzopen(path.c_str(), "wb9");
  if (file == nullptr) return false;
  bool written = true;
  for (const std::string& line : lines) {
    const std::string text = line + "\n";
    written = written && gzwrite(file, text.data(), static_cast<unsigned>(text.size())) ==
                             static_cast<int>(text.size());
  }
  return gzclose(file) == Z_OK && written;
}

// Records the run anew: its trace, and the shots the folder keeps.
void Record(const std::filesystem::path& folder, const ProgramRun& run) {
  ASSERT_TRUE(WriteGzip(folder / "trace.txt.gz", run.trace));
  if (!std::filesystem::exists(folder / "shots")) return;
  for (const auto& shot : std::filesystem::directory_iterator(folder / "shots")) {
    std::filesystem::copy_file(run.shotsDir + "/" + shot.path().filename().string(), shot.path(),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

std::vector<std::filesystem::path> FixtureFolders() {
  std::vector<std::filesystem::path> folders;
  for (const auto& entry : std::filesystem::directory_iterator(kFixtures)) {
    if (entry.is_directory()) folders.push_back(entry.path());
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

TEST(RecordedRuns, EveryRecordedRunLeavesTheSameTraceAndPictures) {
  const std::vector<std::filesystem::path> folders = FixtureFolders();
  ASSERT_GE(folders.size(), 10u);
  for (const std::filesystem::path& folder : folders) {
    SCOPED_TRACE(folder.filename().string());
    RunRequest request;
    request.keys = ReadFile((folder / "keys.txt").string());
    request.args = Lines(ReadFile((folder / "args.txt").string()));
    const ProgramRun run = RunProgram(request);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    if (std::getenv("KVADRUM_RECORD_RUNS") != nullptr) {
      Record(folder, run);
      continue;
    }

    const std::vector<std::string> recorded = Lines(ReadGzip(folder / "trace.txt.gz"));
    ASSERT_FALSE(recorded.empty());
    ASSERT_EQ(run.trace.size(), recorded.size());
    for (std::size_t i = 0; i < recorded.size(); ++i) {
      ASSERT_EQ(run.trace[i], recorded[i]) << "trace line " << i + 1;
    }

    if (!std::filesystem::exists(folder / "shots")) continue;
    for (const auto& shot : std::filesystem::directory_iterator(folder / "shots")) {
      const std::string name = shot.path().filename().string();
      EXPECT_EQ(ReadFile(run.shotsDir + "/" + name), ReadFile(shot.path().string()))
          << "shot " << name << " differs";
    }
  }
}

}  // namespace
}  // namespace kv::test
