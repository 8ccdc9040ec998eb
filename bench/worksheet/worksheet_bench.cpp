// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// kvadrum_worksheet_bench: the wall-clock time of a worksheet PDF of 1,000
// exercises, drawn and typeset as `kvadrum2 --worksheet=AREA --count=1000
// --output=FILE.pdf` makes it (without writing the file), for the easiest and
// the hardest training area, against the target of 1 s. The best of a few runs
// counts.
//
//   kvadrum_worksheet_bench [--count=N] [--runs=N]
//
// Exits 1 when a sheet could not be typeset (the target does not decide it).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exercise/random.h"
#include "exercise/worksheet.h"
#include "pdf/worksheet_pdf.h"

namespace kv {
namespace {

constexpr double kTargetSeconds = 1.0;

struct BenchOptions {
  int count = kMostWorksheetExercises;
  int runs = 3;
};

bool ParseOptions(int argc, char** argv, BenchOptions& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--count=")) {
      out.count = std::atoi(argv[i] + 8);
      if (out.count < 1 || out.count > kMostWorksheetExercises) return false;
    } else if (arg.starts_with("--runs=")) {
      out.runs = std::atoi(argv[i] + 7);
      if (out.runs < 1) return false;
    } else {
      return false;
    }
  }
  return true;
}

// One sheet from the seed to the PDF's bytes; false when typesetting failed.
bool MakePdf(int area, int count, std::string& pdf, double& seconds) {
  const auto start = std::chrono::steady_clock::now();
  RandomGenerator random;
  random.Seed(1234);
  Worksheet sheet = MakeWorksheet(area, count, random);
  sheet.sheetNumber = 1234;
  std::string error;
  const bool made = TypesetWorksheetPdf(sheet, Paper::A4, pdf, error);
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!made) std::fprintf(stderr, "worksheet_bench: %s\n", error.c_str());
  return made;
}

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  kv::BenchOptions options;
  if (!kv::ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: kvadrum_worksheet_bench [--count=N (1-1000)] [--runs=N]\n");
    return 2;
  }
  for (const int area : {1, 7}) {
    double best = 1e9;
    std::string pdf;
    for (int run = 0; run < options.runs; ++run) {
      double seconds = 0;
      if (!kv::MakePdf(area, options.count, pdf, seconds)) return 1;
      best = std::min(best, seconds);
    }
    std::printf("area %d, %d exercises: %.3f s (best of %d), %.0f KiB  %s (target %.1f s)\n", area,
                options.count, best, options.runs, static_cast<double>(pdf.size()) / 1024,
                best <= kv::kTargetSeconds ? "PASS" : "MISS", kv::kTargetSeconds);
  }
  return 0;
}
