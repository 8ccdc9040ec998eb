// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "command/line_export.h"
#include "text/bilingual.h"

namespace kv {
namespace {

// Hands each exercise to the CSV writer over the caller's stream as it comes, leaving the source
// name and the summary unused. Finish flushes before it looks at the stream, since buffered bytes
// may fail only then; a failure in an earlier row still shows there.
class CsvLineExport final : public LineExport {
 public:
  CsvLineExport(std::ostream& out, CsvDialect dialect) : out_(out), csv_(out, dialect) {}
  void Add(const StoredExercise& exercise, const std::string&) override { csv_.Add(exercise); }
  bool Finish(const ClassSummary&, std::string& error) override {
    out_.flush();
    if (!out_) error = Joined({"Schreibfehler", "write error"});
    return static_cast<bool>(out_);
  }

 private:
  std::ostream& out_;
  CsvExport csv_;
};

}  // namespace

std::unique_ptr<LineExport> MakeCsvExport(std::ostream& out, CsvDialect dialect) {
  return std::make_unique<CsvLineExport>(out, dialect);
}

}  // namespace kv
