// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The report and the export: the figures of a small history by hand, the fields
// and numbers of the export.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "command/german_collation.h"
#include "command/report_command.h"
#include "report/csv_export.h"
#include "report/html_text.h"
#include "report/report_model.h"
#include "store/history_file.h"
#include "store/history_reader.h"
#include "store/sqlite_handle.h"

namespace kv {
namespace {

// Builds an attempt with its mistakes optional, so accepted lines and shown solutions carry
// Mistake::None unless told otherwise.
StoredAttempt Line(const std::string& task, const std::string& answer, LineVerdict verdict,
                   double seconds, Mistake mistake = Mistake::None,
                   Mistake secondMistake = Mistake::None) {
  return StoredAttempt{.task = task,
                       .answer = answer,
                       .verdict = verdict,
                       .seconds = seconds,
                       .mistake = mistake,
                       .secondMistake = secondMistake};
}

TEST(ReportModel, CountsMistakesWithTheirLatestExampleAndTheTasksMostOftenWrong) {
  std::vector<StoredExercise> exercises(3);
  exercises[0].pupil = "lea";
  exercises[0].started = "2026-03-03T09:00:00+01:00";
  exercises[0].area = 4;
  exercises[0].tally = {60, 3, 4, 1, 25};
  exercises[0].attempts = {
      Line("(a+b)²", "a²+b²", LineVerdict::NotAccepted, 4, Mistake::MissingDoubleProduct),
      Line("(a+b)²", "a²+ab+b²", LineVerdict::NotAccepted, 6, Mistake::MissingFactorTwo),
      Line("(a+b)²", "a²+2ab+b²", LineVerdict::Accepted, 2),
      Line("(x-1)²", "x²-2x+1", LineVerdict::SolutionShown, 100),
  };
  // The copy brings the pupil's name along; start, area, tally and attempts are then replaced. It
  // gives lea a second exercise that is read after the first but took place a day before it.
  exercises[1] = exercises[0];
  exercises[1].started = "2026-03-02T09:00:00+01:00";  // earlier, read later
  exercises[1].area = 5;
  exercises[1].tally = {30, 5, 2, 1, 50};
  exercises[1].attempts = {
      Line("(c-d)²", "c²+d²", LineVerdict::NotAccepted, 8, Mistake::MissingDoubleProduct),
      Line("(c-d)²", "c²-2cd+d²", LineVerdict::Accepted, 10),
  };
  // A name made of markup stays as it is in the model; escaping belongs to the writing of the
  // page. It sorts before lea because of its first character, so max is pupil 0 below.
  exercises[2].pupil = "<b>max</b>";
  exercises[2].started = "2026-03-02T10:00:00+01:00";
  exercises[2].tally = {10, 1, 1, 0, 0};
  exercises[2].attempts = {Line("(x³)²", "x⁵", LineVerdict::NotAccepted, 3, Mistake::ExponentAdded),
                           Line("(c-d)²", "c²-d²", LineVerdict::NotAccepted, 3,
                                Mistake::MissingDoubleProduct, Mistake::NegativeSquare)};

  const ClassSummary summary = Summarise(exercises, *MakeGermanCollation());
  ASSERT_EQ(summary.pupils.size(), 2U);
  EXPECT_EQ(summary.exercises, 3);
  const PupilSummary& lea = summary.pupils[1];
  EXPECT_EQ(lea.name, "lea");
  ASSERT_EQ(lea.exercises.size(), 2U);
  EXPECT_EQ(lea.exercises[0].area, 5);  // by start
  // The sums run over both exercises: 60 and 30 seconds, 4 and 2 lines, 1 and 1 accepted. The best
  // tempo is the higher of 3 and 5.
  EXPECT_EQ(lea.totalSeconds, 90);
  EXPECT_EQ(lea.linesAttempted, 6);
  EXPECT_EQ(lea.linesAccepted, 2);
  EXPECT_EQ(lea.bestTempo, 5);
  // 2, 4, 6, 8, 10 seconds; the shown solution does not count.
  ASSERT_TRUE(lea.medianSeconds);
  EXPECT_DOUBLE_EQ(*lea.medianSeconds, 6.0);
  ASSERT_EQ(lea.mistakes.size(), 2U);
  EXPECT_EQ(lea.mistakes[0].mistake, Mistake::MissingDoubleProduct);
  EXPECT_EQ(lea.mistakes[0].count, 2);
  // Latest means by start, not by reading order. The example from 3 March wins over c²+d² from 2
  // March although it was read first.
  EXPECT_EQ(lea.mistakes[0].exampleAnswer, "a²+b²");  // the latest
  // (c-d)² was wrong once: only tasks wrong twice or more are listed.
  ASSERT_EQ(lea.wrongTasks.size(), 1U);
  EXPECT_EQ(lea.wrongTasks[0].task, "(a+b)²");
  // Two wrong answers among three attempts; the accepted one counts as an attempt too.
  EXPECT_EQ(lea.wrongTasks[0].wrong, 2);
  EXPECT_EQ(lea.wrongTasks[0].attempts, 3);
  ASSERT_EQ(lea.areas.size(), 2U);
  EXPECT_EQ(lea.areas[0].area, 4);
  EXPECT_EQ(SharePercent(lea.areas[0].linesAccepted, lea.areas[0].linesAttempted), 25);
  // Both mistakes of a line count, each with that line as its example.
  ASSERT_EQ(summary.mistakes.size(), 4U);
  EXPECT_EQ(summary.mistakes[0].mistake, Mistake::MissingDoubleProduct);
  // Two from lea and one from max, whose line carries it as the first of two mistakes.
  EXPECT_EQ(summary.mistakes[0].count, 3);
  EXPECT_EQ(summary.mistakes[0].pupils, 2);
  const PupilSummary& max = summary.pupils[0];
  ASSERT_EQ(max.mistakes.size(), 3U);
  // The three mistakes of max occur once each, so their count cannot order them.
  EXPECT_EQ(max.mistakes[1].mistake, Mistake::NegativeSquare);  // ties in the order of the kinds
  EXPECT_EQ(max.mistakes[1].exampleAnswer, "c²-d²");

  ASSERT_TRUE(DayNumber("1970-01-02T12:00:00+00:00"));
  // Days are counted from 1 January 1970, and noon adds half a day.
  EXPECT_DOUBLE_EQ(*DayNumber("1970-01-02T12:00:00+00:00"), 1.5);
  EXPECT_FALSE(DayNumber("gestern"));
  EXPECT_EQ(Escaped("<script>\"x\" & 'y'</script>"),
            "&lt;script&gt;&quot;x&quot; &amp; &#39;y&#39;&lt;/script&gt;");
  // The byte 0xff cannot occur in UTF-8 and becomes the replacement character U+FFFD. The literal
  // is split because b is a hexadecimal digit and would otherwise be read as part of the escape.
  EXPECT_EQ(Escaped("a\xff"
                    "b"),
            "a\xEF\xBF\xBD"
            "b");
}

// Two steps in a fixed order: a field that begins with =, +, -, @ or an apostrophe first gets an
// apostrophe in front, then separators, quotes or line breaks cause quoting. The =HYPERLINK case
// needs both, and its apostrophe ends up inside the quotes.
TEST(CsvExport, FieldsAreQuotedAsRfc4180AndNeverTakenForAFormula) {
  const std::vector<std::pair<std::string, std::string>> fields = {
      {"9a²+12ab+4b²", "9a²+12ab+4b²"},
      {"-6ab+b²", "'-6ab+b²"},
      {"+b", "'+b"},
      {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"'quoted", "''quoted"},
      {"a,b", "\"a,b\""},
      {"line\nbreak", "\"line\nbreak\""},
      {"", ""},
  };
  for (const auto& [value, field] : fields) EXPECT_EQ(CsvField(value), field) << value;
  // For a German spreadsheet: the semicolon is the separator, the comma is not.
  EXPECT_EQ(CsvField("a;b", ';'), "\"a;b\"");
  EXPECT_EQ(CsvField("a,b", ';'), "a,b");
  // A plain negative number is treated no differently from a term that begins with a minus.
  EXPECT_EQ(CsvField("-1", ';'), "'-1");

  // Numbers of the export and the charts, without the locale.
  const std::vector<std::tuple<double, int, char, std::string>> numbers = {
      {3.125, 2, '.', "3.13"}, {17.2, 2, ',', "17,20"}, {0.04, 1, '.', "0.0"},
      {-0.04, 1, '.', "0.0"},  {-2.55, 1, '.', "-2.6"}, {1234.5, 0, '.', "1235"},
  };
  // Halves are rounded away from zero, so 1234.5 gives 1235 and not the even 1234. The double for
  // -2.55 lies slightly nearer to zero, yet -2.6 is wanted. A value that rounds to zero loses its
  // minus sign, as -0.04 does.
  for (const auto& [value, decimals, point, text] : numbers) {
    EXPECT_EQ(FixedPoint(value, decimals, point), text) << value;
  }
}

}  // namespace
}  // namespace kv
