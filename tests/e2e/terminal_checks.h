// Checks the pseudo-terminal tests share.
#pragma once

#include <gtest/gtest.h>

#include "e2e/pty_terminal.h"

namespace e2e {

// As the program must leave the terminal on every way out: normal screen, no mouse reports,
// the cursor on, and the line settings it found.
inline void ExpectTerminalGivenBack(const PtyTerminal& term) {
  EXPECT_FALSE(term.altScreen);
  EXPECT_EQ(term.mouseMode, 0);
  EXPECT_TRUE(term.cursorVisible);
  EXPECT_TRUE(term.SettingsAsOpened());
}

}  // namespace e2e
