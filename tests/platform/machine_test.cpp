/*
 * Reads the clock without a host in a child process that must die.
 */
#include "platform/machine.h"

#include <gtest/gtest.h>

#include "platform/host.h"

namespace {

TEST(MachineDeathTest, ACallWithoutAHostEndsWithANote) {
  EXPECT_DEATH(
      {
        platform::InstallHost(nullptr);
        platform::ReadClock();
      },
      "ohne Host");
}

}  // namespace
