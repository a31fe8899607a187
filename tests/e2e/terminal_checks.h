// Checks the pseudo-terminal tests share.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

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

// The process's state letter in /proc (T when stopped), '?' when it cannot be read.
inline char ProcessState(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::size_t name_end = stat.rfind(')');
  return name_end == std::string::npos || name_end + 2 >= stat.size() ? '?' : stat[name_end + 2];
}

}  // namespace e2e
