// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The history kept in the browser's local storage, here in a store in memory:
// every judged line kept at once, an exercise left open marked at the next start,
// the record text, a store that refuses (full, switched off), and the report of
// what the store holds.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "browser/exercise_text.h"
#include "browser/store_history.h"
#include "browser/store_recorder.h"
#include "command/german_collation.h"
#include "report/local_time.h"
#include "support/core/judged_lines.h"
#include "support/history/exercise_head.h"

namespace kv {
namespace {

// The browser's local storage in memory; refuses every Set from the
// `acceptedSets`-th on when that is set, as a full storage does, and the reads
// or the removals named, as a storage switched off does.
class MemoryStore final : public KeyValueStore {
 public:
  // A missing key and a refused read both give nullopt; only the refusal sets the flag behind
  // Refused(), which is how a caller tells them apart.
  std::optional<std::string> Get(const std::string& key) const override {
    if (refuseGet) {
      refused = true;
      return std::nullopt;
    }
    const auto found = entries.find(key);
    if (found == entries.end()) return std::nullopt;
    return found->second;
  }
  // Counts refused calls too, so a test can see how often writing was tried. With acceptedSets at
  // 2 the third call raises the count to 3 and fails. Such a failure shows in the return value
  // alone, not in Refused().
  bool Set(const std::string& key, const std::string& value) override {
    ++sets;
    if (acceptedSets && sets > *acceptedSets) return false;
    entries[key] = value;
    return true;
  }
  // False means either a refusal or a key that was not there; again Refused() tells which.
  bool Remove(const std::string& key) override {
    if (refuseRemove) {
      refused = true;
      return false;
    }
    return entries.erase(key) > 0;
  }
  [[nodiscard]] bool Refused() const override { return refused; }
  // The map is ordered, so the keys come sorted as strings, "10" before "9". A refusal looks like
  // an empty store unless Refused() is asked.
  std::vector<std::string> Keys(std::string_view prefix) const override {
    if (refuseKeys) {
      refused = true;
      return {};
    }
    std::vector<std::string> keys;
    for (const auto& [key, value] : entries) {
      if (key.starts_with(prefix)) keys.push_back(key);
    }
    return keys;
  }

  std::map<std::string, std::string> entries;
  // Unset means no limit, while 0 would refuse even the first write.
  std::optional<int> acceptedSets;
  int sets = 0;
  bool refuseGet = false;
  bool refuseKeys = false;
  bool refuseRemove = false;
  // Mutable because the const reads set it too. Nothing in the class clears it, so one refusal
  // stays visible for the life of the store.
  mutable bool refused = false;
};

LineAttempt Attempt(int line, LineVerdict verdict, Mistake mistake = Mistake::None) {
  return test::JudgedLine(2, line, verdict, mistake);
}

// The first argument makes the time follow from the number of lines: Tally(2, 1) stands for 42
// seconds with 1 of 2 lines accepted, which is the "42 s" and "50 %" expected in the first test.
ExerciseTally Tally(int attempted, int accepted) {
  return test::TallyAfter(40 + attempted, attempted, accepted);
}

// The level is a character, '3' for area 3. The two flags are what the head text shows as "middle
// term last, sound on".
ExerciseSettings Settings(char level) {
  return ExerciseSettings{level, false, true};
}

// A fixed clock for the recorder. The expected start is computed from it with LocalIsoTime, so the
// test does not depend on the machine's time zone.
constexpr std::time_t kSomeTime = 1'782'000'000;

TEST(BrowserHistory, EveryJudgedLineIsKeptAtOnceAndAnOpenExerciseIsCutShortAtTheNextStart) {
  MemoryStore store;
  std::ostringstream messages;
  {
    auto recorder = OpenStoreRecorder(store, "Lea", messages, [] { return kSomeTime; });
    recorder->BeginExercise(Settings('3'));
    recorder->RecordAttempt(Attempt(1, LineVerdict::Accepted), Tally(1, 1));
    recorder->RecordAttempt(Attempt(2, LineVerdict::NotAccepted, Mistake::MissingDoubleProduct),
                            Tally(2, 1));
    EXPECT_TRUE(recorder->ExerciseOpen());
    // The tab is closed here: nothing more reaches the store.
  }
  // The recorder is destroyed by now without EndExercise, and the ending must still be none: going
  // away does not count as an end. The time and share come from the second tally, so each attempt
  // brings the stored totals up to date.
  StoredHistory kept = ReadStoredHistory(store);
  ASSERT_EQ(kept.exercises.size(), 1u);
  const StoredExercise& e = kept.exercises.front();
  EXPECT_EQ(
      test::ExerciseHead(e),
      "Lea, area 3, middle term last, sound on; 42 s, tempo 2, 1 of 2 lines, 50 %; ending none");
  EXPECT_EQ(e.started, LocalIsoTime(kSomeTime));
  ASSERT_EQ(e.attempts.size(), 2u);
  EXPECT_EQ(e.attempts[1].sheet, 2);
  EXPECT_EQ(e.attempts[1].line, 2);
  EXPECT_EQ(e.attempts[1].answer, "9a²+4b²");
  EXPECT_EQ(e.attempts[1].verdict, LineVerdict::NotAccepted);
  EXPECT_DOUBLE_EQ(e.attempts[1].seconds, 5.25);
  EXPECT_EQ(e.attempts[1].mistake, Mistake::MissingDoubleProduct);
  EXPECT_EQ(e.attempts[0].mistake, Mistake::None);

  // The next page: the open exercise is cut short, a finished one keeps its end.
  auto next = OpenStoreRecorder(store, "", messages, [] { return kSomeTime + 60; });
  next->BeginExercise(Settings('7'));
  next->EndExercise(Tally(0, 0), ExerciseEnding::Aborted);
  // A third start finds one exercise that was left open and one that was ended. It must keep both,
  // with the first cut short and the second still aborted.
  OpenStoreRecorder(store, "", messages);
  kept = ReadStoredHistory(store);
  ASSERT_EQ(kept.exercises.size(), 2u);
  EXPECT_EQ(kept.exercises[0].ending, ExerciseEnding::CutShort);
  EXPECT_EQ(kept.exercises[0].attempts.size(), 2u);
  EXPECT_EQ(kept.exercises[1].ending, ExerciseEnding::Aborted);
  // The empty name given to the second recorder is stored as the default pupil.
  EXPECT_EQ(kept.exercises[1].pupil, kDefaultPupil);
  EXPECT_EQ(kept.exercises[1].area, 7);
  EXPECT_EQ(messages.str(), "");
}

TEST(BrowserHistory, TwoPagesAtOnceKeepTheirExercisesApart) {
  MemoryStore store;
  std::ostringstream messages;
  // Both recorders are opened before either begins, and nothing makes their start times differ, so
  // their entries must not share a key. Otherwise one exercise would overwrite the other.
  auto first = OpenStoreRecorder(store, "Lea", messages);
  auto second = OpenStoreRecorder(store, "Max", messages);
  first->BeginExercise(Settings('1'));
  second->BeginExercise(Settings('2'));
  first->RecordAttempt(Attempt(1, LineVerdict::Accepted), Tally(1, 1));
  second->RecordAttempt(Attempt(1, LineVerdict::SolutionShown), Tally(1, 0));
  const StoredHistory kept = ReadStoredHistory(store);
  ASSERT_EQ(kept.exercises.size(), 2u);
  for (const StoredExercise& e : kept.exercises) {
    EXPECT_EQ(e.attempts.size(), 1u) << e.pupil;
    // The area is looked up by pupil, so the test does not rely on the order in which the two
    // exercises are read back.
    EXPECT_EQ(e.area, e.pupil == "Lea" ? 1 : 2);
  }
}

TEST(BrowserHistory, ARefusingStoreIsSaidOnceAndKeepsWhatWasWritten) {
  MemoryStore store;
  store.acceptedSets = 2;  // the exercise and its first line, then full
  std::ostringstream messages;
  auto recorder = OpenStoreRecorder(store, "Lea", messages);
  recorder->BeginExercise(Settings('3'));
  for (int line = 1; line <= 4; ++line) {
    recorder->RecordAttempt(Attempt(line, LineVerdict::Accepted), Tally(line, line));
  }
  recorder->EndExercise(Tally(4, 4), ExerciseEnding::Aborted);
  recorder->BeginExercise(Settings('4'));
  recorder->RecordAttempt(Attempt(1, LineVerdict::Accepted), Tally(1, 1));
  // The second exercise was begun after the refusal, yet none is open: the recorder has given up
  // for good.
  EXPECT_FALSE(recorder->ExerciseOpen());
  EXPECT_EQ(store.sets, 3) << "nothing more is tried after the refusal";
  const std::string said = messages.str();
  EXPECT_NE(said.find("Speicher des Browsers"), std::string::npos) << said;
  // The first line feed must also be the last character. An empty text would pass this too, since
  // size() - 1 then equals npos, so the search above has to come first.
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one message: " << said;
  const StoredHistory kept = ReadStoredHistory(store);
  ASSERT_EQ(kept.exercises.size(), 1u);
  EXPECT_EQ(kept.exercises[0].attempts.size(), 1u);
}

TEST(BrowserHistory, ARecordTextGivesEveryValueBackExactly) {
  StoredExercise e;
  // The tab separates fields in the record text, and the backslash before a plain n could be
  // mistaken for an escaped line feed. Both must survive the round trip.
  e.pupil = "<script>\tZoë\\n";
  e.started = "2026-12-23T20:01:00+01:00";
  e.area = 5;
  e.tally = ExerciseTally{123, 6, 30, 29, 97};
  e.ending = ExerciseEnding::TopTempo;
  e.attempts.push_back(StoredAttempt{1, 5, "(x³-y)²", "x⁶-2x³y+y²\n\\t", LineVerdict::NotOrdered,
                                     0.004, 6, Mistake::None});
  e.attempts.push_back(StoredAttempt{3, 1, "(-2a)²", "-4a²", LineVerdict::NotAccepted, 12.5, 5,
                                     Mistake::NegativeSquare});
  // The only attempt with a second mistake. The one before leaves it out and must come back with
  // None, so both forms of a line are covered.
  e.attempts.push_back(StoredAttempt{3, 2, "(a-b)²", "a²-b²", LineVerdict::NotAccepted, 2.5, 5,
                                     Mistake::MissingDoubleProduct, Mistake::NegativeSquare});
  const std::optional<StoredExercise> back = ExerciseFromText(ExerciseText(e));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pupil, e.pupil);
  EXPECT_EQ(back->started, e.started);
  EXPECT_EQ(back->area, 5);
  EXPECT_EQ(back->tally.sharePercent, 97);
  EXPECT_EQ(back->ending, ExerciseEnding::TopTempo);
  ASSERT_EQ(back->attempts.size(), 3u);
  EXPECT_EQ(back->attempts[0].answer, e.attempts[0].answer);
  EXPECT_EQ(back->attempts[0].verdict, LineVerdict::NotOrdered);
  EXPECT_DOUBLE_EQ(back->attempts[0].seconds, 0.004);
  EXPECT_EQ(back->attempts[1].mistake, Mistake::NegativeSquare);
  EXPECT_EQ(back->attempts[1].tempoLevel, 5);
  EXPECT_EQ(back->attempts[1].secondMistake, Mistake::None);
  EXPECT_EQ(back->attempts[2].mistake, Mistake::MissingDoubleProduct);
  EXPECT_EQ(back->attempts[2].secondMistake, Mistake::NegativeSquare);
}

TEST(BrowserHistory, TextsThatAreNoRecordAreRefused) {
  // Sets just the pupil and the start and leaves the rest at its defaults. Since this text is
  // accepted, a refusal of the same text with one line added is due to that line.
  StoredExercise least;
  least.pupil = "Lea";
  least.started = "2026-12-23T20:01:00+01:00";
  const std::string good = ExerciseText(least);
  ASSERT_TRUE(ExerciseFromText(good));
  EXPECT_TRUE(ExerciseFromText(good + "later\tfield\n")) << "a field of a later version is passed";
  // The first three are empty, of another format, or headed with version 2. Those built on the
  // good text add one bad value each, such as an unknown verdict, a time of 1.5 where whole
  // numbers stand, or a tally of three numbers. The last two have a backslash with nothing to
  // escape and no pupil.
  const std::vector<std::string> bad = {
      "",
      "{\"pupil\":\"Lea\"}",
      "kvadrum2-exercise 2\npupil\tLea\nstarted\tx\n",
      good + "line\t1\t1\ta\tb\tmaybe\t100\t1\t\n",
      good + "line\t1\t1\ta\tb\taccepted\t1.5\t1\t\n",
      good + "tally\t1\t2\t3\n",
      good + "area\tdrei\n",
      good + "order\t2\n",
      good + "ended\tlater\n",
      "kvadrum2-exercise 1\npupil\tLea\\\nstarted\tx\n",
      "kvadrum2-exercise 1\nstarted\t2026-12-23T20:01:00+01:00\n",
  };
  for (const std::string& text : bad) EXPECT_FALSE(ExerciseFromText(text)) << text;
}

TEST(BrowserHistory, TheReportShowsWhatTheStoreHoldsAndClearingLeavesOtherEntries) {
  MemoryStore store;
  std::ostringstream messages;
  auto recorder = OpenStoreRecorder(store, "<b>Lea</b>", messages);
  recorder->BeginExercise(Settings('6'));
  recorder->RecordAttempt(Attempt(1, LineVerdict::NotAccepted, Mistake::MissingDoubleProduct),
                          Tally(1, 0));
  recorder->EndExercise(Tally(1, 0), ExerciseEnding::Aborted);
  // Written past the recorder: one key outside the history's prefix, and one inside it whose text
  // is no record. The report must count just the second as damaged, hence "1 Eintrag" below.
  store.entries["other.page"] = "kept";
  store.entries[std::string(kExerciseKeyPrefix) + "99"] = "damaged";

  const std::string html = StoredHistoryReport(store, kSomeTime, *MakeGermanCollation());
  EXPECT_NE(html.find("&lt;b&gt;Lea&lt;/b&gt;"), std::string::npos);
  EXPECT_EQ(html.find("<b>Lea</b>"), std::string::npos);
  EXPECT_NE(html.find("(3a+2b)² = <b>9a²+4b²</b>"), std::string::npos) << "the example line";
  EXPECT_NE(html.find("dem Speicher dieses Browsers"), std::string::npos);
  EXPECT_NE(html.find("1 Eintrag im Speicher des Browsers, der kein Verlauf"), std::string::npos)
      << "the damaged entry";

  EXPECT_TRUE(ClearStoredHistory(store));
  // Clearing goes by the prefix, so the damaged entry disappears along with the readable exercise.
  EXPECT_EQ(store.entries, (std::map<std::string, std::string>{{"other.page", "kept"}}));
  EXPECT_NE(
      StoredHistoryReport(store, kSomeTime, *MakeGermanCollation()).find("Noch keine Übungen"),
      std::string::npos);
}

// A storage that refuses to be read or cleared: one message, nothing written
// over what it may hold, and the report and the clearing say so.
TEST(BrowserHistory, AStoreThatRefusesReadsIsSaidOnceAndNotWrittenBlindly) {
  for (const char* refusal : {"getItem", "key", "removeItem"}) {
    SCOPED_TRACE(refusal);
    MemoryStore store;
    store.entries[std::string(kExerciseKeyPrefix) + "1"] = "kept";
    // The names are those of the browser's storage functions, and each round switches on one
    // refusal. The string_view makes this a comparison of text; two plain char pointers would
    // compare addresses.
    store.refuseGet = std::string_view(refusal) == "getItem";
    store.refuseKeys = std::string_view(refusal) == "key";
    store.refuseRemove = std::string_view(refusal) == "removeItem";
    std::ostringstream messages;
    auto recorder = OpenStoreRecorder(store, "Lea", messages);
    // Two exercises, so that a message repeated at each beginning would be noticed.
    for (int exercise = 0; exercise < 2; ++exercise) {
      recorder->BeginExercise(Settings('3'));
      recorder->RecordAttempt(Attempt(1, LineVerdict::Accepted), Tally(1, 1));
      recorder->EndExercise(Tally(1, 1), ExerciseEnding::Aborted);
    }
    const std::string said = messages.str();
    // Recording does not depend on removal, so nothing is said here and writing goes on: the entry
    // put in beforehand plus one for each of the two exercises makes 3.
    if (store.refuseRemove) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(store.entries.size(), 3U);
    } else {
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      EXPECT_NE(said.find("der Speicher des Browsers verweigert sich"), std::string::npos) << said;
      EXPECT_EQ(store.entries.size(), 1U) << "nothing written into a store that cannot be read";
      EXPECT_NE(StoredHistoryReport(store, kSomeTime, *MakeGermanCollation())
                    .find("verweigert das Lesen"),
                std::string::npos);
    }
    // Clearing has to report failure in all three rounds, also when it is the reading or the
    // listing that is refused.
    EXPECT_FALSE(ClearStoredHistory(store));
  }
}

}  // namespace
}  // namespace kv
