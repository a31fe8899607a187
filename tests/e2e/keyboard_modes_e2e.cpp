// The keyboard modes a terminal is put in: in xterm the application keypad with its NumLock mode
// off and meta-sends-escape on while the program runs, each given back on every way out and
// after Ctrl-Z; elsewhere the keypad is left as it is.
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <string>

#include "e2e/screen_texts.h"
#include "e2e/terminal_checks.h"
#include "pty_terminal.h"
#include "support/fixtures.h"

namespace {

using e2e::kMenuTitle;
using e2e::PtyOptions;
using e2e::PtyTerminal;
using testing_support::WorkDir;

struct Mode {
  const char* name;
  std::string on, off;
};

const Mode kModes[] = {
    {"application keypad", "\033[?1h\033=", "\033[?1l\033>"},
    {"NumLock mode off", "\033[?1035l", "\033[?1035h"},
    {"meta sends escape", "\033[?1036h", "\033[?1036l"},
};

// Whether the mode stands switched on after what the program wrote.
bool On(const std::string& output, const Mode& mode) {
  std::size_t on = output.rfind(mode.on), off = output.rfind(mode.off);
  return on != std::string::npos && (off == std::string::npos || on > off);
}

PtyOptions Xterm() {
  PtyOptions options;
  options.answers = e2e::Answers::kXterm;
  return options;
}

class KeyboardModesTest : public ::testing::Test {
 protected:
  KeyboardModesTest() {
    dir.WriteProgram("FV.EXE");
    dir.Write("DATEN/HILFE.TXT", "Hilfe\r\n");
    dir.Write("DATEN/CREDITS.TXT", "Dank\r\n");
  }
  // The program in xterm, at its main menu with every mode on.
  void StartInXterm() {
    xterm = std::make_unique<PtyTerminal>(VESKAR_BINARY, dir.Path(), Xterm());
    ASSERT_TRUE(xterm->WaitForText(2, kMenuTitle));
    for (const Mode& mode : kModes) EXPECT_TRUE(On(xterm->output, mode)) << mode.name;
  }
  void ExpectAllBack() {
    for (const Mode& mode : kModes) EXPECT_FALSE(On(xterm->output, mode)) << mode.name;
    e2e::ExpectTerminalGivenBack(*xterm);
  }
  WorkDir dir;
  std::unique_ptr<PtyTerminal> xterm;
};

TEST_F(KeyboardModesTest, GivenBackAtCtrlC) {
  StartInXterm();
  xterm->Send("\003");
  EXPECT_EQ(xterm->WaitForExit(), 255);
  ExpectAllBack();
}

TEST_F(KeyboardModesTest, GivenBackByTheCrashHandler) {
  StartInXterm();
  xterm->Signal(SIGSEGV);
  EXPECT_EQ(xterm->WaitForExit(), 128 + SIGSEGV);
  ExpectAllBack();
}

// A shell with job control, as the user's: Ctrl-Z stops the program, fg goes on with it.
TEST_F(KeyboardModesTest, GivenBackAtCtrlZAndSetAgainAfterFg) {
  PtyOptions options = Xterm();
  options.arguments = {"-c", "set -m; \"$0\" \"$1\"; fg", VESKAR_BINARY, dir.Path()};
  PtyTerminal term("/bin/bash", dir.Path(), options);
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle)) << term.Row(1) << term.Row(2);
  std::size_t before = term.output.size();
  term.Send("\032");
  auto offThenOn = [&](const Mode& mode) {
    std::size_t off = term.output.find(mode.off, before);
    return off != std::string::npos && term.output.find(mode.on, off) != std::string::npos;
  };
  term.WaitFor([&] { return offThenOn(kModes[0]) && offThenOn(kModes[1]) && offThenOn(kModes[2]); });
  for (const Mode& mode : kModes)
    EXPECT_TRUE(offThenOn(mode)) << mode.name << ": given back at Ctrl-Z, set after fg";
  term.Send("h");
  EXPECT_TRUE(term.WaitForText(1, e2e::kHelpTitle)) << "the program goes on";
}

TEST_F(KeyboardModesTest, ATerminalThatCannotTellNumLockGetsNoApplicationKeypad) {
  PtyTerminal term(VESKAR_BINARY, dir.Path());
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
  for (const Mode& mode : kModes) EXPECT_EQ(term.output.find(mode.on), std::string::npos) << mode.name;
  term.Send("\003");
  EXPECT_EQ(term.WaitForExit(), 255);
}

}  // namespace
