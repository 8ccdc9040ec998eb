// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The tests' own reader of a trace line into its parts.
#include <gtest/gtest.h>

#include "support/machine/trace.h"

namespace kv::test {
namespace {

// Checks the helpers that other tests use to read a trace: ParseTraceLine splits one line into
// time, event, fields and text, and ParseTrace does so for a list that JoinedText, FindLine and
// EventsNamed then search. The body is the line without its time, with the quoted string still
// escaped, whereas the text has its escapes resolved.
TEST(TraceReader, SplitsTimeEventFieldsAndTheUnquotedString) {
  struct Case {
    std::string line;
    int64_t ms;
    std::string event;
    std::vector<std::string> fields;
    std::string text;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"0 graphics 640x480", 0, "graphics", {"640x480"}, "", "graphics 640x480"},
      {"790 cursor 6 7", 790, "cursor", {"6", "7"}, "", "cursor 6 7"},
      {"12 clear", 12, "clear", {}, "", "clear"},
      {"640 text 259 48 8 15 \"j\"",
       640,
       "text",
       {"259", "48", "8", "15"},
       "j",
       "text 259 48 8 15 \"j\""},
      // Escapes: bytes as \xNN, a quote and a backslash, blanks kept.
      {"50 write 1 13 0x8F \"W\\x84hle \\\"a\\\\b\\\" \"",
       50,
       "write",
       {"1", "13", "0x8F"},
       "W\x84hle \"a\\b\" ",
       "write 1 13 0x8F \"W\\x84hle \\\"a\\\\b\\\" \""},
      {"3 text 1 2 8 15 \"\"", 3, "text", {"1", "2", "8", "15"}, "", "text 1 2 8 15 \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The 7 is an arbitrary position that must come back as the index.
    const TraceLine t = ParseTraceLine(c.line, 7);
    EXPECT_EQ(t.ms, c.ms);
    EXPECT_EQ(t.event, c.event);
    EXPECT_EQ(t.fields, c.fields);
    EXPECT_EQ(t.text, c.text);
    EXPECT_EQ(t.body, c.body);
    EXPECT_EQ(t.line, c.line);
    EXPECT_EQ(t.index, 7u);
  }
  const TraceLine write = ParseTraceLine("50 write 31 22 0x0E \"x\"");
  EXPECT_EQ(write.Column(), 31);
  EXPECT_EQ(write.Row(), 22);
  EXPECT_EQ(write.Attribute(), 0x0E);
  // The numbers are read by position, and their meaning depends on the event: column, row and
  // attribute for write, but x, y, size and colour for text.
  const TraceLine text = ParseTraceLine("640 text 265 48 5 12 \"2\"");
  EXPECT_EQ(text.X(), 265);
  EXPECT_EQ(text.Y(), 48);
  EXPECT_EQ(text.Size(), 5);
  EXPECT_EQ(text.Colour(), 12);
}

TEST(TraceReader, JoinsTextsOfOneHeightAndColourWithinARange) {
  const std::vector<TraceLine> trace = ParseTrace({
      "0 text 10 48 8 15 \"a\"",
      "0 text 20 48 8 12 \"b\"",
      "0 key 13",
      "0 text 30 48 8 15 \"c\"",
      "0 text 30 129 8 15 \"d\"",
  });
  // The b differs in colour and the d in height, so both stay out.
  EXPECT_EQ(JoinedText(trace, 48, 15), "ac");
  EXPECT_EQ(JoinedText(trace, 48, 15, 1), "c");
  // The range ends before index 3, where the c stands.
  EXPECT_EQ(JoinedText(trace, 48, 15, 0, 3), "a");
  EXPECT_EQ(FindLine(trace, "key 13"), 2u);
  // A search without a match returns the size of the trace.
  EXPECT_EQ(FindLine(trace, "key 13", 3), trace.size());
  EXPECT_EQ(EventsNamed(trace, "text").size(), 4u);
}

}  // namespace
}  // namespace kv::test
