// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include <gtest/gtest.h>

#include <string>

#include "run/platform.h"
#include "support/machine/key_machine.h"

namespace kv {
namespace {

using Keys = test::KeyMachine;

// An extended key is pushed with character 0, and a reader needs two ReadKey calls for it: first
// 0, then the scan code. The second push expects 0x3C, which is kScanF1 + 1.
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
  EXPECT_EQ(k.backend.nowMs, 10) << "a key test that finds nothing costs 10 ms of the clock";
  // With no key left, the test backend ends the program instead of blocking, so a read too many
  // fails a test quickly rather than hanging it.
  EXPECT_THROW(ReadKey(k.p), ProgramEnd);
}

TEST(Keyboard, TheRingHoldsFifteenKeysAndEmptiesByItsPointers) {
  Keys k;
  // Each key takes a two-byte slot. Fifteen move the tail to the last slot, which must stay free,
  // because equal head and tail mean an empty ring.
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(PushKey(k.p, static_cast<uint8_t>('a' + i), 0));
  EXPECT_EQ(BiosWord(k.p, kBiosBufferHead), kBiosBufferStart);
  EXPECT_EQ(BiosWord(k.p, kBiosBufferTail), kBiosBufferEnd - 2) << "the ring is full";
  EXPECT_EQ(ReadKey(k.p), 'a');
  SetBiosWord(k.p, kBiosBufferHead, kBiosBufferStart);
  SetBiosWord(k.p, kBiosBufferTail, kBiosBufferStart);
  EXPECT_FALSE(BiosKeyWaiting(k.p));
  // The ring wraps at its end.
  for (int round = 0; round < 40; ++round) {
    // Round 0 pushes character 0 with scan code 1, which reads as an extended key, so a second
    // read below has to fetch its scan code.
    ASSERT_TRUE(PushKey(k.p, static_cast<uint8_t>(round), 1));
    ASSERT_EQ(ReadKey(k.p), static_cast<uint8_t>(round) == 0 ? 0 : round);
    if (round == 0) ReadKey(k.p);
  }
}

// 60 keys typed while the program is busy, some of them extended.
void TypeSixtyKeys(Platform& p) {
  for (int i = 0; i < 60; ++i) {
    // Keys 9, 19, up to 59 are extended, with scan codes from kScanF1 to kScanF1 + 5. The other 54
    // are letters.
    if (i % 10 == 9) {
      ASSERT_TRUE(PushKey(p, 0, static_cast<uint8_t>(kScanF1 + i / 10)));
    } else {
      ASSERT_TRUE(PushKey(p, static_cast<uint8_t>('a' + i % 26), 0));
    }
  }
}

TEST(Keyboard, KeysTypedWhileTheRingIsFullWaitInOrderBehindIt) {
  Keys k;
  TypeSixtyKeys(k.p);
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE("key " + std::to_string(i));
    ASSERT_TRUE(KeyPressed(k.p));
    if (i % 10 == 9) {
      ASSERT_EQ(ReadKey(k.p), 0);
      ASSERT_EQ(ReadKey(k.p), kScanF1 + i / 10);
    } else {
      ASSERT_EQ(ReadKey(k.p), 'a' + i % 26);
    }
    // Keys typed between reads go behind the ones that wait.
    if (i == 20) {
      // Here 21 keys have been read and 39 still wait, so '+' may only come out after key 59.
      ASSERT_TRUE(PushKey(k.p, '+', 0));
    }
  }
  EXPECT_EQ(ReadKey(k.p), '+');
  EXPECT_FALSE(KeyPressed(k.p));
}

TEST(Keyboard, AFlushDiscardsEveryKeyTypedBeforeIt) {
  {
    SCOPED_TRACE("reading until no key waits");
    Keys k;
    TypeSixtyKeys(k.p);
    int read = 0;
    while (KeyPressed(k.p)) {
      ReadKey(k.p);
      ++read;
    }
    EXPECT_EQ(read, 66) << "60 keys, six of them two codes";
    PushKey(k.p, 'x', 0);
    EXPECT_EQ(ReadKey(k.p), 'x');
  }
  {
    SCOPED_TRACE("setting the ring's pointers equal");
    Keys k;
    TypeSixtyKeys(k.p);
    // Fifteen of the 60 keys are in the ring and 45 wait behind it. Resetting the pointers must
    // drop those 45 as well, or the next key test would bring them back.
    SetBiosWord(k.p, kBiosBufferHead, kBiosBufferStart);
    SetBiosWord(k.p, kBiosBufferTail, kBiosBufferStart);
    EXPECT_FALSE(KeyPressed(k.p));
    PushKey(k.p, 'x', 0);
    EXPECT_EQ(ReadKey(k.p), 'x');
    EXPECT_FALSE(KeyPressed(k.p));
  }
  {
    SCOPED_TRACE("pointers set equal, then a key typed before the next read");
    Keys k;
    TypeSixtyKeys(k.p);
    // Nothing tests or reads the keyboard between this change and the push, yet the older keys
    // must still be gone when 'y' is read.
    SetBiosWord(k.p, kBiosBufferHead, BiosWord(k.p, kBiosBufferTail));
    PushKey(k.p, 'y', 0);
    EXPECT_EQ(ReadKey(k.p), 'y');
    EXPECT_FALSE(KeyPressed(k.p));
  }
}

TEST(Keyboard, OnlyAnImplausibleFloodOfKeysIsRefused) {
  Keys k;
  // The ring takes the first 15 keys and the queue behind it kTypedAheadLimit more. The next push
  // is refused and returns false.
  for (std::size_t i = 0; i < 15 + kTypedAheadLimit; ++i) ASSERT_TRUE(PushKey(k.p, 'a', 0));
  EXPECT_FALSE(PushKey(k.p, 'b', 0));
  ReadKey(k.p);
  EXPECT_TRUE(PushKey(k.p, 'c', 0)) << "a read makes room";
}

}  // namespace
}  // namespace kv
