/*
 * Runs a small program under the script host and checks when a clock change, queued between two
 * scripted keys, becomes visible to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "console/keyboard.h"
#include "platform/machine.h"
#include "platform/script_host.h"

namespace {

using platform::ClockReading;

TEST(ScriptClock, AChangeInTheScriptHoldsFromTheNextWaitOn) {
  const ClockReading later{2001, 2, 4, 0, 23, 59};
  std::vector<int> minutes;
  auto program = [&minutes] {
    minutes.push_back(platform::ReadClock().minute);
    console::ReadMenuKey();
    minutes.push_back(platform::ReadClock().minute);
    console::ReadMenuKey();
    minutes.push_back(platform::ReadClock().minute);
  };
  // The first wait takes "a" and stops short of the change, so the reading after it is still 5;
  // the second wait passes the change on its way to "b".
  platform::ScriptResult r =
      platform::RunScript(platform::Script().Key("a").ClockChange(later).Key("b"), program);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(minutes, (std::vector<int>{5, 5, 59}));
  EXPECT_EQ(r.keysLeft, 0);
}

}  // namespace
