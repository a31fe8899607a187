/*
 * Runs a small program under the script host to see when a scripted clock change reaches it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "console/keyboard.h"
#include "hosts/script/script_host.h"
#include "machine/machine.h"

namespace {

using machine::ClockReading;

TEST(ScriptClock, AChangeInTheScriptHoldsFromTheNextWaitOn) {
  const ClockReading later{2001, 2, 4, 0, 23, 59};
  std::vector<int> minutes;
  auto program = [&minutes] {
    minutes.push_back(machine::ReadClock().minute);
    console::ReadMenuKey();
    minutes.push_back(machine::ReadClock().minute);
    console::ReadMenuKey();
    minutes.push_back(machine::ReadClock().minute);
  };
  hosts::ScriptResult r = hosts::RunScript(hosts::Script().Key("a").ClockChange(later).Key("b"), program);
  EXPECT_EQ(r.exitCode, 0);
  // The change stands between the keys, so the wait that takes "a" leaves it unseen; only the wait
  // for "b" passes it.
  EXPECT_EQ(minutes, (std::vector<int>{5, 5, 59}));
  EXPECT_EQ(r.keysLeft, 0);
}

}  // namespace
