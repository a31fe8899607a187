// What the terminal shows: the VGA's colours, a cursor that can be seen, the pointer after a
// driver reset, charts whose texts can be read without pictures, and the picture viewer's
// pictures on black, drawn again after a resize and ended by Ctrl-C.
#include <gtest/gtest.h>
#include <signal.h>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/screen_texts.h"
#include "e2e/terminal_checks.h"
#include "pty_terminal.h"
#include "support/fixtures.h"

namespace {

using e2e::kMenuTitle;
using e2e::PtyOptions;
using e2e::PtyTerminal;
using testing_support::WorkDir;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

void WriteStartFiles(const WorkDir& dir) {
  dir.WriteProgram("FV.EXE");
  dir.Write("DATEN/HILFE.TXT", "Hilfe\r\n");
  dir.Write("DATEN/CREDITS.TXT", "Dank\r\n");
}

// A terminfo entry of the test's own: an xterm that says it takes direct colour (Tc).
PtyOptions WithTcTerminfo(const WorkDir& dir) {
  dir.Write("tc.src", "xterm-tc|an xterm that says Tc,\n\tTc,\n\tuse=xterm-256color,\n");
  std::string compile = "tic -x -o '" + dir.Path() + "/terminfo' '" + dir.Path() + "/tc.src' 2>/dev/null";
  EXPECT_EQ(std::system(compile.c_str()), 0);
  PtyOptions options = e2e::WithTerm("xterm-tc");
  options.environment = {"TERMINFO=" + dir.Path() + "/terminfo"};
  return options;
}

TEST(TerminalColours, TheVgaValuesWhereTheTerminalTakesDirectColour) {
  constexpr int kRgb = -2;  // a colour given as RGB, not by its number
  struct Case {
    const char* what;
    std::vector<std::string> environment;
    bool tc;
    int foreground, background;  // of the title frame: colour 11 on 1
  } cases[] = {
      {"COLORTERM=truecolor", {"COLORTERM=truecolor"}, false, kRgb, kRgb},
      {"COLORTERM=24bit", {"COLORTERM=24bit"}, false, kRgb, kRgb},
      {"terminfo's Tc", {}, true, kRgb, kRgb},
      {"the palette elsewhere", {}, false, 14, 4},
  };
  for (const Case& c : cases) {
    WorkDir dir;
    WriteStartFiles(dir);
    PtyOptions options = c.tc ? WithTcTerminfo(dir) : e2e::WithEnvironment(c.environment);
    PtyTerminal term(VESKAR_BINARY, dir.Path(), options);
    ASSERT_TRUE(term.WaitForText(2, kMenuTitle)) << c.what;
    e2e::CellView frame = term.Cell(1, 1);
    EXPECT_EQ(frame.foreground, c.foreground) << c.what;
    EXPECT_EQ(frame.background, c.background) << c.what;
    if (c.foreground == kRgb) {
      EXPECT_EQ(frame.foregroundRgb, 0x55FFFF) << c.what;
      EXPECT_EQ(frame.backgroundRgb, 0x0000AA) << c.what;
      EXPECT_EQ(term.Cell(50, 10).backgroundRgb, 0) << "black is the VGA's black";
    }
    term.Send("\003");
    EXPECT_EQ(term.WaitForExit(), 255);
  }
}

// Set light grey once the program has the terminal, and the terminal's own again on every way out.
TEST(TerminalCursor, LightGreyWhileTheProgramRunsAndGivenBackOnEveryWayOut) {
  for (int sig : {SIGINT, SIGTERM, SIGSEGV}) {
    WorkDir dir;
    WriteStartFiles(dir);
    PtyTerminal term(VESKAR_BINARY, dir.Path());
    ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
    std::size_t on = term.output.rfind("\033]12;#aaaaaa\007");
    ASSERT_NE(on, std::string::npos);
    EXPECT_EQ(term.output.find("\033]112\007", on), std::string::npos);
    if (sig == SIGINT)
      term.Send("\003");
    else
      term.Signal(sig);
    term.WaitForExit();
    EXPECT_NE(term.output.find("\033]112\007", on), std::string::npos) << sigabbrev_np(sig);
  }
}

TEST(TerminalCursor, TheLinuxConsoleIsNotAskedToColourIt) {
  WorkDir dir;
  WriteStartFiles(dir);
  PtyTerminal term(VESKAR_BINARY, dir.Path(), e2e::WithTerm("linux"));
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
  term.Send("\003");
  term.WaitForExit();
  EXPECT_FALSE(Contains(term.output, "\033]12")) << "the console would print it";
}

// The main menu shows the pointer where the driver's reset put it: x 320, y 100.
TEST(TerminalPointer, InTheMiddleAfterTheResetUntilTheMouseMoves) {
  WorkDir dir;
  WriteStartFiles(dir);
  PtyTerminal term(VESKAR_BINARY, dir.Path());
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
  term.Settle(std::chrono::milliseconds(200));
  e2e::CellView pointed = term.Cell(41, 13), corner = term.Cell(1, 1);
  term.Send("\033[<35;10;20M");  // the mouse moves, no button down
  ASSERT_TRUE(term.WaitFor([&] { return term.Cell(41, 13).foreground != pointed.foreground; }));
  e2e::CellView plain = term.Cell(41, 13);
  EXPECT_EQ(pointed.foreground, plain.foreground ^ 7) << "shown with its attribute inverted";
  EXPECT_EQ(pointed.background, plain.background ^ 7);
  EXPECT_EQ(term.Cell(1, 1).foreground, corner.foreground) << "never over the frame's corner";
}

// Records of invented novels, author i (from 0) writing 35 - i of them.
std::string Records(int authors, std::vector<std::string>& names) {
  std::string bytes;
  for (int i = 0; i < authors; ++i) {
    names.push_back("Verfasser " + std::string(1, static_cast<char>('A' + i % 26)) +
                    std::string(1, static_cast<char>('a' + i / 26)));
    for (int n = 0; n < 35 - i; ++n) {
      std::string title = "Roman";
      bytes += static_cast<char>(title.size()) + title + std::string(50 - title.size(), ' ');
      bytes +=
          static_cast<char>(names.back().size()) + names.back() + std::string(30 - names.back().size(), ' ');
    }
  }
  return bytes;
}

// The statistics of the whole series A novels, up to the pie chart, in a terminal of the size.
class ChartTexts : public ::testing::Test {
 protected:
  void Start(int rows, const PtyOptions& options = {}) {
    rows_ = rows;
    WriteStartFiles(dir);
    dir.Write("DATEN/KV-HEFTE.DAT", Records(34, names));
    term = std::make_unique<PtyTerminal>(VESKAR_BINARY, dir.Path(), options);
    if (rows != 25) term->Resize(80, rows);
    ASSERT_TRUE(term->WaitForText(2, kMenuTitle));
    term->Send("k");
    ASSERT_TRUE(term->WaitForText(2, "K a d e n"));
    term->Send("h");
    ASSERT_TRUE(term->WaitFor([&] { return Contains(term->output, "Autorenstatistik"); }));
    term->Send("s");
    ASSERT_TRUE(term->WaitForText(6, "omplett"));
    term->Send("k");
    // The line to go on is drawn after the legend: until it shows, a frame may be half drawn.
    ASSERT_TRUE(term->WaitFor([&] { return RowOf(names.back()) > 0 && RowOf("<Esc> - Weiter") > 0; }))
        << Screen();
  }

  int RowOf(const std::string& text) const {
    for (int row = 1; row <= rows_; ++row)
      if (Contains(term->Row(row), text)) return row;
    return 0;
  }

  // The column where the text starts in the row, 0 where it does not.
  int ColumnOf(const std::string& text, int row) const {
    for (int column = 1; column <= 80; ++column) {
      std::string rest;
      for (int c = column; c <= 80; ++c) rest += term->Cell(c, row).text;
      if (rest.starts_with(text)) return column;
    }
    return 0;
  }

  std::string Screen() const {
    std::string screen;
    for (int row = 1; row <= rows_; ++row) screen += term->Row(row) + "\n";
    return screen;
  }

  // Each legend line: the name, blanks, and its percentage, as the graphics screen writes it.
  std::string LegendLine(int i) const {
    char percent[16];
    std::snprintf(percent, sizeof percent, "%5.2f%%", (35 - i) * 100.0 / 629);
    return names[i] + std::string(18 - names[i].size(), ' ') + percent;
  }

  // The column from the bottom up, as vertical texts read.
  std::string Upwards(int column) const {
    std::string text;
    for (int row = rows_; row >= 1; --row) text += term->Cell(column, row).text;
    return text;
  }

  WorkDir dir;
  std::vector<std::string> names;
  std::unique_ptr<PtyTerminal> term;
  int rows_ = 25;
};

// The ANSI number of a chart colour: the VGA's order with red and blue swapped.
int AnsiOf(int vga) { return (vga & 8) | (vga & 2) | (vga & 1) << 2 | (vga & 4) >> 2; }

TEST_F(ChartTexts, In80x25AllLegendLinesInTwoColumnsAndTheBarTextsUpwards) {
  Start(25);
  int title = RowOf("Autorenstatistik:");
  EXPECT_TRUE(title == 1 || title == 2) << Screen();
  EXPECT_TRUE(Contains(term->Row(3), "Romane Nr. 1 bis 629 (629 Romane)"));
  EXPECT_TRUE(term->Row(24).starts_with("<Esc> - Weiter"));
  int column = 1, row = 0;
  for (int i = 0; i < 34; ++i) {
    int at = RowOf(LegendLine(i));
    ASSERT_GT(at, 0) << LegendLine(i) << "\n" << Screen();
    EXPECT_EQ(term->RowsWith(names[i]), 1) << names[i];
    int startsAt = ColumnOf(LegendLine(i), at);
    EXPECT_EQ(term->Cell(startsAt, at).foreground, AnsiOf(1 + i % 15))
        << names[i] << " in its slice's colour";
    if (i == 0) {
      column = startsAt;
    } else if (startsAt != column) {
      EXPECT_GT(startsAt, column) << "a second column beside the first";
      column = startsAt;
    } else {
      EXPECT_EQ(at, row + 1) << names[i] << " below the line before";
    }
    row = at;
  }
  EXPECT_GT(column, 1);
  term->Send("\033");
  std::string columns;
  auto read = [&] {
    columns.clear();
    for (int c = 1; c <= 80; ++c) columns += Upwards(c) + "|";
    return term->Row(1).ends_with("<Esc> - Weiter") && Contains(columns, names.back());
  };
  ASSERT_TRUE(term->WaitFor(read)) << Screen();
  for (int i = 0; i < 34; ++i) {
    EXPECT_TRUE(Contains(columns, names[i])) << names[i];
    EXPECT_TRUE(Contains(columns, std::to_string(35 - i) + " Romane")) << 35 - i;
  }
}

TEST_F(ChartTexts, From48RowsEachLegendLineAtItsOwnPlace) {
  Start(48);
  for (int i = 0; i < 34; ++i) {
    EXPECT_TRUE(term->Row(12 + i).starts_with(LegendLine(i))) << i << ": " << term->Row(12 + i);
    EXPECT_EQ(term->Cell(1, 12 + i).foreground, AnsiOf(1 + i % 15)) << names[i];
  }
  EXPECT_TRUE(term->Row(46).starts_with("<Esc> - Weiter"));
}

// A German user's locale gives the characters, not the decimal comma.
TEST_F(ChartTexts, TheDecimalPointStaysInAGermanLocale) {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale here";
  std::setlocale(LC_ALL, "C");
  Start(25, e2e::WithEnvironment({"LC_ALL=de_DE.UTF-8"}));
  EXPECT_GT(RowOf(LegendLine(0)), 0) << Screen();
}

// An xterm VT340 of 6x13 pixel cells: the chart's sixels are smaller than the frame, so its
// texts stand in cells over them.
TEST_F(ChartTexts, SixelsSmallerThanTheFrameLeaveTheTextsToTheCells) {
  PtyOptions sixels;
  sixels.answers = e2e::Answers::kSixels;
  sixels.cellWidth = 6;
  sixels.cellHeight = 13;
  Start(25, sixels);
  EXPECT_TRUE(Contains(term->output, "\033P0;1;0q\"1;1;414;312"));
  // 69 columns over the frame's 640 pixels: the percentages stand closer to the names.
  for (int i = 0; i < 34; ++i) {
    std::string line = term->Row(RowOf(names[i]));
    std::string rest = line.substr(line.find(names[i]) + names[i].size());
    rest.erase(0, rest.find_first_not_of(' '));
    std::string percent = LegendLine(i).substr(LegendLine(i).find_first_not_of(' ', 18));
    EXPECT_TRUE(rest.starts_with(percent)) << line;
  }
  EXPECT_GT(RowOf("<Esc> - Weiter"), RowOf(names[17])) << Screen();
}

TEST(ViewerOutput, OnBlackAndDrawnAgainInTheNewShapeAfterAResize) {
  WorkDir dir;
  dir.CopySample("BILDER/VESKAR.GIF", "BILDER/VESKAR.GIF");
  PtyOptions options;
  options.arguments = {"BILDER\\VESKAR.GIF"};
  options.answers = e2e::Answers::kSilent;
  PtyTerminal term(FV_PROGRAM, dir.Path(), options);
  ASSERT_TRUE(term.WaitFor([&] { return term.Row(12).size() > 40; }));
  EXPECT_EQ(term.Cell(1, 25).backgroundRgb, 0) << "black, not the terminal's own background";
  std::size_t drawn = term.output.size();
  term.Resize(120, 40);
  ASSERT_TRUE(term.WaitFor(
      [&] { return term.Cell(120, 1).backgroundRgb == 0 && term.Cell(1, 40).backgroundRgb == 0; }));
  EXPECT_TRUE(Contains(term.output.substr(drawn), "\033[48;2;0;0;0m\033[H\033[2J"));
  // The picture fills the taller window: its rows reach further down than 25 rows allowed.
  EXPECT_TRUE(term.WaitFor([&] { return term.Row(35).size() > 40; }));
  term.Send(" ");
  EXPECT_EQ(term.WaitForExit(), 0);
}

TEST(ViewerOutput, CtrlCWhileTheOpeningPictureShowsEndsVeskarWithCaretCAnd255) {
  WorkDir dir;
  WriteStartFiles(dir);
  dir.CopySample("BILDER/VESKAR.GIF", "BILDER/VESKAR.GIF");
  std::ifstream viewer(FV_PROGRAM, std::ios::binary);
  std::stringstream bytes;
  bytes << viewer.rdbuf();
  dir.WriteProgram("FV.EXE", bytes.str());
  PtyOptions options;
  options.answers = e2e::Answers::kSilent;
  PtyTerminal term(VESKAR_BINARY, dir.Path(), options);
  ASSERT_TRUE(term.WaitFor([&] { return term.Row(12).size() > 40; }));
  term.Send("\003");
  EXPECT_EQ(term.WaitForExit(), 255);
  e2e::ExpectTerminalGivenBack(term);
  EXPECT_EQ(term.RowsWith("^C"), 1);
}

}  // namespace
