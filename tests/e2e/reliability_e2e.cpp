// Two windows on one collection, a document that is no file, and charts that cannot be kept:
// the built program in pseudo-terminals.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "e2e/screen_texts.h"
#include "pty_terminal.h"
#include "support/fixtures.h"
#include "support/novel_files.h"

namespace {

using e2e::kMenuTitle;
using e2e::PtyTerminal;
using novel_files::FileBytes;
using novel_files::Numbered;
using novel_files::Record;
using testing_support::kFileOfKind;
using testing_support::ScopedEnv;
using testing_support::WorkDir;

constexpr char kSeriesA[] = "K a d e n   V o r l i x   D a t e n v e r w a l t u n g";

// A failed ASSERT in a helper returns from the helper only; the calling test goes on and fails at
// its own next check.
void ToMainMenu(PtyTerminal& term) { ASSERT_TRUE(term.WaitForText(2, kMenuTitle)) << term.Row(2); }

// Waits for the series menu between the two keys, but not for what "h" brings up: each caller
// checks row 6 itself, for the count or for the notice.
void ToSeriesANovels(PtyTerminal& term) {
  term.Send("k");
  ASSERT_TRUE(term.WaitForText(2, kSeriesA)) << term.Row(2);
  term.Send("h");
}

TEST(Reliability, ASecondWindowLeavesTheFileAloneUntilTheFirstLetsGo) {
  WorkDir dir;
  dir.WriteProgram("FV.EXE");
  dir.Write(kFileOfKind[1], Numbered(3));
  PtyTerminal first(VESKAR_BINARY, dir.Path()), second(VESKAR_BINARY, dir.Path());
  ToMainMenu(first);
  ToMainMenu(second);
  ToSeriesANovels(first);
  ASSERT_TRUE(first.WaitForText(6, "Datei enthält 3 Heftromane.")) << first.Row(6);
  // The second window may ask only once the count stands in the first, which then holds the file;
  // asked earlier, either window could win.
  ToSeriesANovels(second);
  ASSERT_TRUE(second.WaitForText(6, " Die Datei wird gerade in einem anderen Fenster bearbeitet."))
      << second.Row(6);
  EXPECT_TRUE(second.WaitForText(8, "Bitte eine Taste drücken..."));
  second.Send("e");  // only closes the notice: no data entry behind the first one's back
  ASSERT_TRUE(second.WaitForText(2, kSeriesA)) << second.Row(2);

  // "e" opens the data entry, and each Return ends a field, title then author; the count going
  // from 3 to 4 shows the record was taken.
  first.Send("eNeu\rJemand\r");
  ASSERT_TRUE(first.WaitForText(6, "Datei enthält 4 Heftromane.")) << first.Row(6);
  second.Send("h");
  ASSERT_TRUE(second.WaitForText(6, " Die Datei wird gerade in einem anderen Fenster bearbeitet."));
  second.Send(" ");
  ASSERT_TRUE(second.WaitForText(2, kSeriesA));
  // Esc takes the first window out of the novels. Its series menu must be back before the second
  // tries again, or the file could still be held.
  first.Send("\033");
  ASSERT_TRUE(first.WaitForText(2, kSeriesA));
  second.Send("h");
  ASSERT_TRUE(second.WaitForText(6, "Datei enthält 4 Heftromane.")) << second.Row(6);
  EXPECT_EQ(FileBytes(kFileOfKind[1]), Numbered(3) + Record("Neu", "Jemand"));
}

TEST(Reliability, AFifoInPlaceOfTheHelpEndsWithFiveAtOnce) {
  WorkDir dir;
  dir.WriteProgram("FV.EXE");
  dir.Write("DATEN/CREDITS.TXT", "Dank\r\n");
  // mkfifo makes no folders, so DATEN has to exist from the write above.
  ASSERT_EQ(mkfifo("DATEN/HILFE.TXT", 0644), 0);
  PtyTerminal term(VESKAR_BINARY, dir.Path());
  ToMainMenu(term);
  term.Send("h");
  // A plain blocking open of a FIFO without a writer would hang, and the wait would then give -1
  // instead of 5.
  EXPECT_EQ(term.WaitForExit(), 5);
  EXPECT_EQ(term.RowsWith("Laufzeitfehler 5: Zugriff verweigert (DATEN\\HILFE.TXT)"), 1);
  EXPECT_FALSE(term.altScreen);
}

TEST(Reliability, ChartsNotKeptAreNamedInOneLineAfterTheEndWithFolderAndReason) {
  WorkDir dir;
  dir.WriteProgram("FV.EXE");
  dir.Write(kFileOfKind[1], Numbered(4));
  std::string folder = dir.Path() + "/fehlt\033]0;X\007";  // shown, never obeyed
  // Set before the terminal is constructed, because the program gets its environment when it
  // starts.
  ScopedEnv charts("VESKAR_CHARTS", folder.c_str());
  PtyTerminal term(VESKAR_BINARY, dir.Path());
  ToMainMenu(term);
  ToSeriesANovels(term);
  ASSERT_TRUE(term.WaitForText(6, "Datei enthält 4 Heftromane."));
  term.Send("s");
  ASSERT_TRUE(term.WaitForText(6, "Autorenstatistik: komplett"));
  term.Send("k");
  ASSERT_TRUE(term.WaitFor([&] { return term.Row(6).find("komplett") == std::string::npos; }));
  for (const char* key : {"\033", "\033"}) {  // the pie, then the bars
    // The condition is never true, so this reads output for the full 100 ms and keeps the two Esc
    // bytes apart.
    term.WaitFor([] { return false; }, std::chrono::milliseconds(100));
    term.Send(key);
  }
  ASSERT_TRUE(term.WaitForText(6, "Autorenstatistik: komplett"));
  term.Send("\003");
  EXPECT_EQ(term.WaitForExit(), 255);
  std::string line = "VESKAR: Die Diagramme wurden nicht in \"" + dir.Path() +
                     "/fehlt<U+001B>]0;X<U+0007>\" gespeichert: den Ordner "
                     "gibt es nicht.";
  // The line wraps at the terminal's edge, where a blank may fall: compare without blanks.
  std::string screen;
  for (int row = 1; row <= 25; ++row) screen += term.Row(row);
  std::erase(screen, ' ');
  std::erase(line, ' ');
  std::size_t at = screen.find(line);
  EXPECT_NE(at, std::string::npos) << screen;
  // Searching from at + 1 skips the match just found. If there was none, npos + 1 wraps to 0 and
  // the whole screen is searched.
  EXPECT_EQ(screen.find("VESKAR:DieDiagramme", at + 1), std::string::npos) << "once, for both charts";
}

}  // namespace
