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
#include <optional>
#include <string>
#include <string_view>

#include "bench/support/bench_options.h"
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
    const auto count = bench::OptionValue(arg, "count");
    const auto runs = bench::OptionValue(arg, "runs");
    std::optional<int> n;
    if (count && (n = bench::NumberIn(*count, 1, kMostWorksheetExercises))) {
      out.count = *n;
    } else if (runs && (n = bench::NumberIn(*runs, 1, 1000))) {
      out.runs = *n;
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
                kv::bench::Verdict(best <= kv::kTargetSeconds), kv::kTargetSeconds);
  }
  return 0;
}
