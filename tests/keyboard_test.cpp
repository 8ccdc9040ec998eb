/*
 * Pushes keys into the emulated BIOS ring and reads them back. Reads take keys in the order
 * pushed, and a key without a character takes two reads, 0 and then its scan code. Head and tail
 * pointers alone decide what is waiting.
 */
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace kv {
namespace {

// Keys come only from what the test pushes; a read with nothing there ends the run.
struct Keys {
  Keys() { InitPlatform(p, backend, Adapter::Vga); }
  NullBackend backend;
  Platform p;
};

TEST(Keyboard, ExtendedKeysArriveAsZeroAndTheirScanCode) {
  Keys k;
  PushKey(k.p, 'a', 0x1E);
  PushKey(k.p, 0, kScanF1 + 1);
  PushKey(k.p, 0, kScanAltF1 + 2);
  EXPECT_TRUE(KeyPressed(k.p));
  EXPECT_EQ(ReadKey(k.p), 'a');
  EXPECT_EQ(ReadKey(k.p), 0);
  EXPECT_TRUE(KeyPressed(k.p)) << "the scan code is still waiting";
  EXPECT_EQ(ReadKey(k.p), 0x3C);
  EXPECT_EQ(ReadKey(k.p), 0);
  EXPECT_EQ(ReadKey(k.p), 'j') << "Alt+F3 has the scan code of the letter j";
  EXPECT_FALSE(KeyPressed(k.p));
  // Only the last KeyPressed adds to the clock; the two that found something cost nothing.
  EXPECT_EQ(k.backend.nowMs, 10) << "a key test that finds nothing costs 10 ms of the clock";
  EXPECT_THROW(ReadKey(k.p), ProgramEnd);
}

TEST(Keyboard, TheBiosBufferHoldsFifteenKeysAndEmptiesByItsPointers) {
  Keys k;
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(PushKey(k.p, static_cast<uint8_t>('a' + i), 0));
  EXPECT_FALSE(PushKey(k.p, 'z', 0)) << "a full buffer drops the key";
  EXPECT_EQ(BiosWord(k.p, kBiosBufferHead), kBiosBufferStart);
  EXPECT_EQ(ReadKey(k.p), 'a');
  // Equal pointers mean empty, so the 14 unread keys are gone without a read.
  SetBiosWord(k.p, kBiosBufferHead, kBiosBufferStart);
  SetBiosWord(k.p, kBiosBufferTail, kBiosBufferStart);
  EXPECT_FALSE(BiosKeyWaiting(k.p));
  // The ring wraps at its end.
  for (int round = 0; round < 40; ++round) {
    // Round 0 pushes character 0, so its scan code 1 needs a second read.
    ASSERT_TRUE(PushKey(k.p, static_cast<uint8_t>(round), 1));
    ASSERT_EQ(ReadKey(k.p), static_cast<uint8_t>(round) == 0 ? 0 : round);
    if (round == 0) ReadKey(k.p);
  }
}

}  // namespace
}  // namespace kv
