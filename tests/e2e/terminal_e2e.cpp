// The terminal host for real: colours, a mouse click, Esc and F10, and the terminal given back
// on every way out.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "e2e/screen_texts.h"
#include "e2e/terminal_checks.h"
#include "pty_terminal.h"
#include "support/fixtures.h"
#include "support/novel_files.h"

namespace {

using e2e::kExitQuestion;
using e2e::kHelpTitle;
using e2e::kMenuTitle;
using e2e::PtyTerminal;
using testing_support::ScopedEnv;
using testing_support::WorkDir;

// ANSI colour numbers of the VGA colours the screens use.
constexpr int kBlue = 4, kLightCyan = 14, kLightRed = 9, kLightMagenta = 13, kLightGreen = 10, kCyan = 6,
              kWhite = 15;

// Starts no program itself: each test starts the program in the folder and terminal it needs.
class TerminalTest : public ::testing::Test {
 protected:
  // The program with its help and credits, as most tests start it.
  static void WriteHelpFolder(const WorkDir& d) {
    d.WriteProgram("FV.EXE");
    d.Write("DATEN/HILFE.TXT", "Erste Hilfezeile\r\nZweite Hilfezeile\r\n");
    d.Write("DATEN/CREDITS.TXT", "Dank\r\n");
  }

  // One novel in the series A file, to be printed.
  static void WritePrintFolder(const WorkDir& d) {
    d.WriteProgram("FV.EXE");
    d.Write(testing_support::kFileOfKind[1], novel_files::Record("Der Schattengänger", "Ilse Brandauer"));
  }

  static void StartToMenu(PtyTerminal& term) { ASSERT_TRUE(term.WaitForText(2, kMenuTitle)) << term.Row(1); }

  // The way from the main menu to the print menu of series A.
  static void ToPrintMenu(PtyTerminal& term) {
    ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
    term.Send("k");
    term.Send("h");
    ASSERT_TRUE(term.WaitForText(9, "Daten ausgeben")) << term.Row(9);
    term.Send("a");
    term.Send("\r");
    ASSERT_TRUE(term.WaitForText(6, " Roman Nr. 1")) << term.Row(6);
    term.Send("d");
    ASSERT_TRUE(term.WaitForText(6, " Alle Romane drucken"));
  }
};

TEST_F(TerminalTest, MainMenuInItsColoursWithMouseReportsOn) {
  WorkDir dir{WriteHelpFolder};
  PtyTerminal term{VESKAR_BINARY, dir.Path()};
  StartToMenu(term);
  EXPECT_TRUE(term.altScreen);
  EXPECT_NE(term.mouseMode, 0);
  EXPECT_FALSE(term.cursorVisible);
  auto title = term.Cell(25, 2);
  EXPECT_EQ(title.text, "V");
  EXPECT_EQ(title.foreground, kLightCyan);
  EXPECT_EQ(title.background, kBlue);
  EXPECT_EQ(term.Cell(1, 1).text, "╔");
  EXPECT_EQ(term.Cell(17, 8).foreground, kLightRed);
  EXPECT_EQ(term.Cell(21, 8).foreground, kLightMagenta);
  EXPECT_EQ(term.Cell(22, 8).foreground, kLightGreen);
  EXPECT_EQ(term.Cell(50, 25).background, kBlue);
  EXPECT_NE(term.Row(25).find("Katalog für Sammler von Heftromanen"), std::string::npos);
}

TEST_F(TerminalTest, ClickOpensHelpAndF10ComesBack) {
  WorkDir dir{WriteHelpFolder};
  PtyTerminal term{VESKAR_BINARY, dir.Path()};
  std::string help = "Erste Hilfezeile\r\nZweite Hilfezeile\r\n";
  for (int line = 3; line <= 30; ++line) help += "Zeile " + std::to_string(line) + "\r\n";
  dir.Write("DATEN/HILFE.TXT", help);  // long enough to scroll
  StartToMenu(term);
  term.Send("\033");  // Esc alone does nothing in the main menu
  term.Click(17, 12);
  ASSERT_TRUE(term.WaitForText(1, kHelpTitle)) << term.Row(1);
  ASSERT_TRUE(term.WaitForText(2, "Erste Hilfezeile"));
  EXPECT_EQ(term.Cell(1, 2).foreground, kWhite);
  EXPECT_EQ(term.Cell(1, 2).background, kCyan);
  EXPECT_EQ(term.Cell(1, 25).background, kBlue);
  term.Send("\033");  // Esc does not leave the viewer: the key after it still scrolls
  term.Send("\033[B");
  ASSERT_TRUE(term.WaitForText(2, "Zweite Hilfezeile")) << term.Row(1);
  EXPECT_NE(term.Row(1).find(kHelpTitle), std::string::npos);
  term.Send("\033[21~");
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
}

TEST_F(TerminalTest, ExitThroughTheQuestionAndClosingScreenGivesTheTerminalBack) {
  WorkDir dir{WriteHelpFolder};
  PtyTerminal term{VESKAR_BINARY, dir.Path()};
  StartToMenu(term);
  term.Send("e");
  ASSERT_TRUE(term.WaitForText(25, kExitQuestion));
  EXPECT_EQ(term.Cell(2, 25).foreground, 11);  // yellow
  term.Send("j");
  ASSERT_TRUE(term.WaitForText(2, "VESKAR Version 1.0"));
  EXPECT_TRUE(term.Cell(5, 2).blink);
  term.Send(" ");
  EXPECT_EQ(term.WaitForExit(), 0);
  e2e::ExpectTerminalGivenBack(term);
}

TEST_F(TerminalTest, CtrlCEndsWith255AndLeavesTheCaretC) {
  WorkDir dir{WriteHelpFolder};
  PtyTerminal term{VESKAR_BINARY, dir.Path()};
  StartToMenu(term);
  term.Send("\003");
  EXPECT_EQ(term.WaitForExit(), 255);
  e2e::ExpectTerminalGivenBack(term);
  bool caret = false;
  for (int row = 1; row <= 25; ++row) caret |= term.Row(row) == "^C";
  EXPECT_TRUE(caret);
}

// The report goes over the row above the help line, so no row scrolls away in 80x25; in a
// taller window it stands below the screen.
TEST_F(TerminalTest, FinalScreenAnErrorEndLeavesTheWholeScreenInItsColoursAndTheReportReadable) {
  for (int rows : {25, 30}) {
    SCOPED_TRACE(rows);
    WorkDir dir;
    dir.WriteProgram("FV.EXE");
    dir.Write("DATEN/CREDITS.TXT", "Dank\r\n");
    PtyTerminal term(VESKAR_BINARY, dir.Path());
    term.Resize(80, rows);
    ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
    term.Send("h");
    EXPECT_EQ(term.WaitForExit(), 2);
    e2e::ExpectTerminalGivenBack(term);
    EXPECT_EQ(term.Row(1), std::string(30, ' ') + kHelpTitle);
    EXPECT_EQ(term.Cell(31, 1).foreground, kWhite);
    EXPECT_EQ(term.Cell(31, 1).background, kBlue);
    EXPECT_EQ(term.Cell(80, 1).background, kBlue);
    EXPECT_TRUE(term.Row(25).starts_with("hoch und runter mit")) << term.Row(25);
    EXPECT_EQ(term.Cell(1, 25).background, kBlue);
    EXPECT_EQ(term.Cell(1, 12).background, kBlue);
    int reportRow = rows == 25 ? 24 : 26;
    EXPECT_EQ(term.Row(reportRow), "Laufzeitfehler 2: Datei nicht gefunden (DATEN\\HILFE.TXT)");
    EXPECT_EQ(term.Cell(1, reportRow).background, -1);
  }
}

TEST_F(TerminalTest, SignalsTermHangUpAndACrashGiveTheTerminalBack) {
  for (int sig : {SIGTERM, SIGHUP, SIGSEGV}) {
    SCOPED_TRACE(sig);
    WorkDir dir;
    dir.WriteProgram("FV.EXE");
    dir.Write("DATEN/CREDITS.TXT", "Dank\r\n");
    PtyTerminal term(VESKAR_BINARY, dir.Path());
    ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
    ASSERT_TRUE(term.Raw());
    term.Signal(sig);
    EXPECT_EQ(term.WaitForExit(), 128 + sig);
    e2e::ExpectTerminalGivenBack(term);
  }
}

// A terminal without a mouse (vt100 has none) gets the message as the program wrote it: on a
// cleared screen, a blank line after it, and the shell goes on below.
TEST_F(TerminalTest, SignalsEverySignalThatEndsTheProgramGivesTheTerminalBack) {
  for (int sig : {SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGQUIT, SIGRTMIN + 2}) {
    SCOPED_TRACE(sig);
    WorkDir dir;
    dir.WriteProgram("FV.EXE");
    dir.Write("DATEN/CREDITS.TXT", "Dank\r\n");
    PtyTerminal term(VESKAR_BINARY, dir.Path());
    ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
    term.Signal(sig);
    EXPECT_EQ(term.WaitForExit(), 128 + sig);
    e2e::ExpectTerminalGivenBack(term);
  }
}

TEST_F(TerminalTest, ErrorsWithoutAMouseTheMessageStandsOnTopWithABlankLineAfterIt) {
  WorkDir dir;
  dir.WriteProgram("FV.EXE");
  dir.Write("DATEN/CREDITS.TXT", "Dank\r\n");
  PtyTerminal term(VESKAR_BINARY, dir.Path(), e2e::WithTerm("vt100"));
  EXPECT_EQ(term.WaitForExit(), 1);
  term.Settle(std::chrono::milliseconds(50));
  EXPECT_EQ(term.Row(1), "Fehler: Dieses Programm benötigt eine Maus.");
  EXPECT_EQ(term.RowsWith("Fehler"), 1);
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(term.Row(row), "") << row;
  EXPECT_EQ(term.CursorRow(), 3);
  e2e::ExpectTerminalGivenBack(term);
}

TEST_F(TerminalTest, ErrorsAMissingHelpFileEndsWith2AndNamesTheFile) {
  WorkDir dir;
  dir.WriteProgram("FV.EXE");
  dir.Write("DATEN/CREDITS.TXT", "Dank\r\n");
  PtyTerminal term(VESKAR_BINARY, dir.Path());
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
  term.Send("h");
  EXPECT_EQ(term.WaitForExit(), 2);
  EXPECT_FALSE(term.altScreen);
  bool named = false;
  for (int row = 1; row <= 25; ++row)
    named |= term.Row(row).find("Laufzeitfehler 2") != std::string::npos &&
             term.Row(row).find("DATEN\\HILFE.TXT") != std::string::npos;
  EXPECT_TRUE(named);
}

// The notice stands while a slow spooler takes its job, and the job is UTF-8.
TEST_F(TerminalTest, PrintingTheNoticeStandsWhileASlowSpoolerTakesItsJob) {
  WorkDir dir{WritePrintFolder};
  dir.WriteProgram("langsam", "#!/bin/sh\ncat > job.neu\nmv job.neu job\nsleep 2\n");
  ScopedEnv setting("VESKAR_PRINTER", "|./langsam");
  PtyTerminal term(VESKAR_BINARY, dir.Path());
  ToPrintMenu(term);
  term.Send("k");
  EXPECT_TRUE(term.WaitFor([&] {
    return std::filesystem::exists(dir.Path() + "/job") && term.Row(6) == " Drucke, bitte warten...";
  })) << term.Row(6);
  EXPECT_TRUE(term.WaitFor([&] { return term.Row(6) == " Alle Romane drucken"; }, std::chrono::seconds(10)));
  EXPECT_EQ(dir.Read("job"),
            std::string(5 - 1, ' ') + "1  Der Schattengänger" + std::string(31, ' ') + "Ilse Brandauer\r\n");
}

// A FIFO nobody reads neither holds the start nor the print: 160, and the terminal given back.
TEST_F(TerminalTest, PrintingAFifoWithoutAReaderEndsWith160) {
  WorkDir dir{WritePrintFolder};
  ASSERT_EQ(mkfifo((dir.Path() + "/drucker").c_str(), 0666), 0);
  ScopedEnv setting("VESKAR_PRINTER", "drucker");
  PtyTerminal term(VESKAR_BINARY, dir.Path());
  ToPrintMenu(term);
  term.Send("k");
  EXPECT_EQ(term.WaitForExit(), 160);
  EXPECT_FALSE(term.altScreen);
  EXPECT_EQ(term.mouseMode, 0);
  bool named = false;
  for (int row = 1; row <= 25; ++row)
    named |= term.Row(row).find("Laufzeitfehler 160") != std::string::npos &&
             term.Row(row).find("drucker") != std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
