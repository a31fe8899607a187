#include "terminal/terminal_input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <variant>

namespace {

using terminal::MillisecondsToSequenceEnd;
using terminal::PrependTerminalInput;
using terminal::TakeTerminalEvents;

// What the host read while it asked the terminal: whole replies leave nothing to wait for, and
// the key typed among them comes through; an unfinished Esc still waits for its rest.
TEST(TerminalInput, PrependedRepliesAreDecodedAtOnceAndOnlyARestWaits) {
  PrependTerminalInput("\033[?62;22ck\033[?62;22c");
  EXPECT_EQ(MillisecondsToSequenceEnd(), -1) << "complete replies held the next wait";
  std::vector<terminal::TerminalEvent> events = TakeTerminalEvents();
  ASSERT_EQ(events.size(), 1u);
  ASSERT_TRUE(std::holds_alternative<std::uint16_t>(events[0]));
  EXPECT_EQ(std::get<std::uint16_t>(events[0]) & 0xFF, 'k');

  PrependTerminalInput("\033[?62;22c\033");
  EXPECT_GT(MillisecondsToSequenceEnd(), 0);
  EXPECT_TRUE(TakeTerminalEvents().empty());
  std::this_thread::sleep_for(std::chrono::milliseconds(MillisecondsToSequenceEnd() + 5));
  events = TakeTerminalEvents();
  ASSERT_EQ(events.size(), 1u) << "the Esc key, once its time is up";
  EXPECT_EQ(std::get<std::uint16_t>(events[0]), 0x011B);
  EXPECT_EQ(MillisecondsToSequenceEnd(), -1);
}

}  // namespace
