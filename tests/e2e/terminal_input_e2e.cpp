// Keys and the mouse on a real terminal: terminal forms become the PC keys they stand for, and
// the mouse is the driver's state, under xterm and tmux.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "e2e/screen_texts.h"
#include "pty_terminal.h"
#include "support/fixtures.h"

namespace {

using e2e::kExitQuestion;
using e2e::kHelpTitle;
using e2e::kMenuTitle;

using e2e::PtyTerminal;
using testing_support::WorkDir;

std::string LongHelp() {
  std::string text;
  for (int line = 1; line <= 40; ++line) text += "Hilfezeile " + std::to_string(line) + "\r\n";
  return text;
}

// ncurses takes the mouse encoding from terminfo: SGR under xterm, X10 under tmux.
class TerminalInputTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ASSERT_TRUE(term.WaitForText(2, kMenuTitle)) << term.Row(1); }

  bool Sgr() const { return std::string(GetParam()) == "xterm-256color"; }

  std::string Report(int code, int column, int row, bool release = false) const {
    if (Sgr())
      return "\033[<" + std::to_string(code) + ";" + std::to_string(column) + ";" + std::to_string(row) +
             (release ? "m" : "M");
    return std::string("\033[M") + static_cast<char>(32 + (release ? 3 : code)) +
           static_cast<char>(32 + column) + static_cast<char>(32 + row);
  }

  void Click(int column, int row) { term.Send(Report(0, column, row) + Report(0, column, row, true)); }
  void Move(int column, int row) { term.Send(Report(35, column, row)); }

  // The help opens from the main menu: the program took the keys before as it should.
  void ExpectMainMenuTakesH() {
    term.Send("h");
    EXPECT_TRUE(term.WaitForText(1, kHelpTitle)) << term.Row(1) << " / " << term.Row(25);
  }

  WorkDir dir{[](const WorkDir& d) {
    d.WriteProgram("FV.EXE");
    d.Write("DATEN/HILFE.TXT", LongHelp());
    d.Write("DATEN/CREDITS.TXT", "Dank\r\n");
  }};
  PtyTerminal term{VESKAR_BINARY, dir.Path(), e2e::WithTerm(GetParam())};
};

TEST_P(TerminalInputTest, AClickInAKeyboardScreenIsNoClickForTheNextMenu) {
  term.Send("h");
  ASSERT_TRUE(term.WaitForText(1, kHelpTitle));
  Click(40, 17);  // where the Ende box stands in the main menu
  term.Send("\033[21~");
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
  ExpectMainMenuTakesH();
}

TEST_P(TerminalInputTest, AClickDuringTheExitQuestionIsNoClickAfterIt) {
  term.Send("e");
  ASSERT_TRUE(term.WaitForText(25, kExitQuestion));
  Click(20, 12);  // the Hilfe box
  term.Send("n");
  term.Send("e");  // the question again: the help did not open
  ASSERT_TRUE(term.WaitForText(25, kExitQuestion)) << term.Row(1);
  term.Send("n");
  ExpectMainMenuTakesH();
}

TEST_P(TerminalInputTest, AClickInTheMenuOpensItsEntry) {
  Click(20, 12);
  EXPECT_TRUE(term.WaitForText(1, kHelpTitle));
}

// VGA and ANSI colour numbers differ in red and blue (bits 2 and 0); the swap goes both ways.
int OtherOrder(int colour) { return (colour & 0x0A) | (colour & 1) << 2 | (colour & 4) >> 2; }

// As a text-mode mouse driver draws it: the cell's attribute XOR 77h, so the foreground keeps its
// brightness and the background its blink.
TEST_P(TerminalInputTest, ThePointerCellIsInvertedWhereTheMouseStands) {
  auto before = term.Cell(20, 12);
  auto beside = term.Cell(30, 20);
  ASSERT_EQ(before.foreground, 9) << "the Hilfe box's line, light red: a bright colour stays bright";
  Move(20, 12);
  ASSERT_TRUE(term.WaitFor([&] { return term.Cell(20, 12).background != before.background; }));
  EXPECT_EQ(term.Cell(20, 12).text, before.text);
  EXPECT_EQ(term.Cell(20, 12).foreground, OtherOrder(OtherOrder(before.foreground) ^ 7));
  EXPECT_EQ(term.Cell(20, 12).background, OtherOrder(OtherOrder(std::max(before.background, 0)) ^ 7));
  Move(30, 20);
  ASSERT_TRUE(term.WaitFor([&] { return term.Cell(20, 12).background == before.background; }));
  EXPECT_EQ(term.Cell(20, 12).foreground, before.foreground);
  EXPECT_NE(term.Cell(30, 20).background, beside.background);
}

TEST_P(TerminalInputTest, MotionIsReportedOnlyWhileThePointerShows) {
  constexpr int kAnyMotion = 3;  // libvterm's VTERM_PROP_MOUSE_MOVE
  ASSERT_TRUE(term.WaitFor([&] { return term.mouseMode == kAnyMotion; }));
  term.Send("h");
  ASSERT_TRUE(term.WaitForText(1, kHelpTitle));
  EXPECT_TRUE(term.WaitFor([&] { return term.mouseMode != kAnyMotion && term.mouseMode != 0; }))
      << term.mouseMode;
  term.Send("\033[21~");
  EXPECT_TRUE(term.WaitFor([&] { return term.mouseMode == kAnyMotion; }));
}

TEST_P(TerminalInputTest, NulIsCtrlSpaceAndNoBreak) {
  term.Send(std::string(1, '\0'));
  ExpectMainMenuTakesH();
}

TEST_P(TerminalInputTest, KeypadKeysAreNoLettersForTheMenus) {
  term.Send("\033Ok\033OM\033Oj");  // keypad + Enter * in application mode
  term.Send("\033h\033k\033E");     // Alt+H, Alt+K, Alt+E
  ExpectMainMenuTakesH();
}

TEST_P(TerminalInputTest, AltLettersAreNoTextInAField) {
  std::filesystem::copy_file(std::filesystem::path(VESKAR_DATA_DIR) / "DATEN/KV-HEFTE.DAT",
                             std::filesystem::path(dir.Path()) / "DATEN/KV-HEFTE.DAT");
  term.Send("kh");
  ASSERT_TRUE(term.WaitForText(2, "H e f t r o m a n e")) << term.Row(2);
  term.Send("e");
  auto titleRow = [&] {
    for (int row = 1; row <= 25; ++row)
      if (term.Row(row).starts_with(" Titel:")) return term.Row(row);
    return std::string();
  };
  ASSERT_TRUE(term.WaitFor([&] { return !titleRow().empty(); })) << term.Row(8);
  term.Send("\033xa\033Lb");  // Alt+X, a, Alt+L, b
  EXPECT_TRUE(term.WaitFor([&] { return titleRow() == " Titel: ab"; })) << titleRow();
}

TEST_P(TerminalInputTest, KeypadStarIsNoAnswerToTheExitQuestion) {
  term.Send("e");
  ASSERT_TRUE(term.WaitForText(25, kExitQuestion));
  term.Send("\033Oj\033j");  // keypad *, Alt+J
  term.Send("n");
  ExpectMainMenuTakesH();
}

TEST_P(TerminalInputTest, KeypadDigitsScrollTheViewerAndEscStaysInIt) {
  term.Send("h");
  ASSERT_TRUE(term.WaitForText(2, "Hilfezeile 1"));
  term.Send("\033");    // Esc does not leave the viewer: the next key still scrolls it
  term.Send("\033Or");  // keypad 2
  ASSERT_TRUE(term.WaitForText(2, "Hilfezeile 2")) << term.Row(1) << " / " << term.Row(2);
  EXPECT_EQ(term.Row(1).find(kHelpTitle) != std::string::npos, true);
  term.Send("\033Or\033Or\033Ox");  // 2, 2, 8
  EXPECT_TRUE(term.WaitForText(2, "Hilfezeile 3")) << term.Row(2);
  term.Send("\033[B");
  EXPECT_TRUE(term.WaitForText(2, "Hilfezeile 4")) << term.Row(2);
}

TEST_P(TerminalInputTest, NothingIsSentWhileNothingChanges) {
  auto before = term.Cell(20, 12);
  Move(20, 12);
  ASSERT_TRUE(term.WaitFor([&] { return term.Cell(20, 12).background != before.background; }));
  term.Settle(std::chrono::milliseconds(300));
  std::size_t shown = term.output.size();
  Move(20, 12);  // the same cell: the pointer stays where it is
  term.Settle(std::chrono::milliseconds(500));
  EXPECT_EQ(term.output.size(), shown);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalInputTest, ::testing::Values("xterm-256color", "tmux-256color"),
                         [](const auto& info) { return std::string(info.param).substr(0, 4); });

}  // namespace
