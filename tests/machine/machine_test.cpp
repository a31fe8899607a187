/*
 * Checks that reading the clock with no host installed ends the process with a note.
 */
#include "machine/machine.h"

#include <gtest/gtest.h>

#include "machine/host.h"

namespace {

TEST(MachineDeathTest, ACallWithoutAHostEndsWithANote) {
  EXPECT_DEATH(
      {
        machine::InstallHost(nullptr);
        machine::ReadClock();
      },
      "ohne Host");
}

}  // namespace
