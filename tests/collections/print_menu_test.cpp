/*
 * Drives the print menu with scripted key presses and compares screens, printer lines, exit codes
 * and the printer file with what is expected. The usual case writes a collection of numbered
 * novels, runs the menu on it through the fixture and lets a last Esc leave it. Two tests start
 * the whole program instead and reach the menu from the browser, and one calls the cycle range
 * function directly. The open collection file and the record count are globals that outlast a
 * test, so they are closed or reset after use.
 */
#include "collections/print_menu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue/collection_file.h"
#include "collections/browser.h"
#include "cp437/cp437.h"
#include "dos/printer.h"
#include "hosts/script/script_host.h"
#include "machine/program_end.h"
#include "shell/main_program.h"
#include "support/fixtures.h"
#include "support/novel_files.h"
#include "support/tmpfs.h"

namespace {

using hosts::RunScript;
using hosts::Script;
using hosts::ScriptResult;
using hosts::Snapshot;
using testing_support::ScopedEnv;
using testing_support::Trimmed;
using testing_support::WorkDir;

using novel_files::Numbered;
using novel_files::Record;
using testing_support::kFileOfKind;

// The line printed for novel n of Numbered.
std::string LineOf(int n) {
  // The number is right-aligned in 5 columns, two blanks follow, and the title is padded to 49, so
  // the author starts in column 57. "Titel 12" has 8 characters and gets 41 blanks. A title longer
  // than 49 would make the unsigned difference wrap.
  std::string number = std::to_string(n), title = "Titel " + number;
  return std::string(5 - number.size(), ' ') + number + "  " + title + std::string(49 - title.size(), ' ') +
         "Autor " + number;
}

// Both ends are included; a first above last gives no lines.
std::vector<std::string> LinesOf(int first, int last) {
  std::vector<std::string> lines;
  for (int n = first; n <= last; ++n) lines.push_back(LineOf(n));
  return lines;
}

class PrintMenuTest : public ::testing::Test {
 protected:
  void WriteCollection(int kind, const std::string& bytes) { dir.Write(kFileOfKind[kind], bytes); }

  // The print menu as the browser calls it, on the novel with that index.
  static ScriptResult Run(int kind, std::int32_t currentIndex, const Script& script) {
    // The index counts from 0, so 6 means novel 7. The printer is opened inside the run, after the
    // test has set VESKAR_PRINTER, so that a test's own value takes effect.
    ScriptResult r = novel_files::RunOpen(kind, script, [=] {
      dos::OpenPrinter();
      collections::CurrentIndex = currentIndex;
      collections::PrintMenu();
    });
    // An error end leaves it open.
    if (collections::CollectionFile.IsOpen()) collections::CollectionFile.Close();
    return r;
  }

  // Each key name; digits of a number are typed one by one.
  static Script Keys(const std::vector<std::string>& keys) {
    Script script;
    for (const std::string& key : keys) script.Key(key);
    return script;
  }

  WorkDir dir;
  // Tests that leave this setting alone find their output in LPT1.TXT in the work folder. A test
  // that needs another printer declares its own ScopedEnv, which is destroyed before this member.
  ScopedEnv setting{"VESKAR_PRINTER", nullptr};
};

TEST_F(PrintMenuTest, MenuRowsAndColoursWithTheCycleEntry) {
  WriteCollection(1, Numbered(3));
  ScriptResult r = Run(1, 0, Keys({"Esc"}));
  const Snapshot& s = r.screens.front();
  EXPECT_EQ(s.Text(18, 2, 5), "K a d") << "the collection's header";
  for (int row : {4, 5, 10, 12}) EXPECT_EQ(Trimmed(s, row), "") << row;
  EXPECT_EQ(Trimmed(s, 6), " Alle Romane drucken");
  EXPECT_EQ(Trimmed(s, 7), " Alle Romane eines Zyklus drucken");
  EXPECT_EQ(Trimmed(s, 8), " Aktuellen Roman drucken");
  EXPECT_EQ(Trimmed(s, 9), " Selektive Romane drucken");
  EXPECT_EQ(Trimmed(s, 11), " <Esc> - Ende");
  // The attribute 0x0D marks the key that picks an entry, and it need not be the first letter. In
  // row 7 the Z of "Zyklus" is in column 20 and the y in 21, so only 21 is marked; in row 8 it is
  // the k of "Aktuellen" in column 3.
  struct Colour {
    int column, row;
    std::uint8_t attr;
  } colours[] = {{1, 6, 0x0D},  {2, 6, 0x0D},  {3, 6, 0x07},  {20, 7, 0x07}, {21, 7, 0x0D}, {22, 7, 0x07},
                 {2, 8, 0x07},  {3, 8, 0x0D},  {4, 8, 0x07},  {1, 9, 0x0D},  {2, 9, 0x0D},  {3, 9, 0x07},
                 {2, 11, 0x07}, {3, 11, 0x0D}, {5, 11, 0x0D}, {6, 11, 0x07}};
  for (const Colour& c : colours) EXPECT_EQ(s.Attr(c.column, c.row), c.attr) << c.column << "/" << c.row;
  EXPECT_EQ(s.Text(2, 25, 5), "09:05");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.printerLines.empty());
}

TEST_F(PrintMenuTest, PaperbacksOfferNoCycleAndIgnoreY) {
  WriteCollection(2, Numbered(3));
  ScriptResult r = Run(2, 0, Keys({"Y", "y", "Z", "F1", "Esc"}));
  // Five keys give a single snapshot, so an ignored key adds none. The check that no keys are left
  // shows that the ignored ones were still read.
  ASSERT_EQ(r.screens.size(), 1u) << "no key but Esc did anything";
  const Snapshot& s = r.screens.front();
  EXPECT_EQ(Trimmed(s, 6), " Alle Romane drucken");
  EXPECT_EQ(Trimmed(s, 7), " Aktuellen Roman drucken");
  EXPECT_EQ(Trimmed(s, 8), " Selektive Romane drucken");
  EXPECT_EQ(Trimmed(s, 10), " <Esc> - Ende");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.keysLeft, 0);
  EXPECT_TRUE(r.printerLines.empty());
}

TEST_F(PrintMenuTest, AllPrintsOneLinePerRecordThenTheMenuAgain) {
  WriteCollection(3, Numbered(4));
  // The current index 2 must not matter here: printing starts at novel 1 all the same.
  ScriptResult r = Run(3, 2, Keys({"a", "Esc"}));
  EXPECT_EQ(r.printerLines, LinesOf(1, 4));
  ASSERT_EQ(r.screens.size(), 3u) << "the menu, the notice while printing, the same menu again";
  EXPECT_EQ(Trimmed(r.screens[1], 6), " Drucke, bitte warten...");
  EXPECT_EQ(r.screens[2].screen, r.screens[0].screen);
  EXPECT_EQ(r.exitCode, 0);
  std::string expected;
  // The file holds CR LF after each line, while printerLines holds the lines without it.
  for (const std::string& line : LinesOf(1, 4)) expected += line + "\r\n";
  EXPECT_EQ(dir.Read("LPT1.TXT"), expected);
}

TEST_F(PrintMenuTest, CurrentPrintsTheNovelShown) {
  WriteCollection(1, Numbered(9));
  ScriptResult r = Run(1, 6, Keys({"K", "k", "Esc"}));
  EXPECT_EQ(r.printerLines, (std::vector<std::string>{LineOf(7), LineOf(7)}));
}

TEST_F(PrintMenuTest, NovelSevenWithATenCharacterTitle) {
  // Six numbered records go first so that this one becomes novel 7. Its title has 10 characters,
  // hence 39 blanks up to column 57.
  std::string bytes = Numbered(6) + Record("Zehn Zeich", "Mara Lindqvist");
  WriteCollection(1, bytes);
  Run(1, 6, Keys({"K", "Esc"}));
  EXPECT_EQ(dir.Read("LPT1.TXT"), "    7  Zehn Zeich" + std::string(39, ' ') + "Mara Lindqvist\r\n");
}

TEST_F(PrintMenuTest, LongTitlesKeepOneBlankBeforeTheAuthor) {
  // The title starts in column 8 and takes 49 columns or its length plus one, whichever is more.
  // Length 48 still gives 8 + 49 = 57, length 49 gives 8 + 50 = 58. Titles are all T and authors
  // all A, so the first A in a line is where the author starts.
  struct Case {
    std::size_t titleLength;
    int authorColumn;
  } cases[] = {{0, 57}, {1, 57}, {48, 57}, {49, 58}, {50, 59}};
  std::string bytes;
  for (const Case& c : cases) bytes += Record(std::string(c.titleLength, 'T'), std::string(30, 'A'));
  WriteCollection(1, bytes + Record("Grüße aus Übersee"_cp, "Jörg Weiß"_cp));
  ScriptResult r = Run(1, 0, Keys({"A", "Esc"}));
  ASSERT_EQ(r.printerLines.size(), 6u);
  for (std::size_t i = 0; i < 5; ++i) {
    const std::string& line = r.printerLines[i];
    EXPECT_EQ(line.find('A'), static_cast<std::size_t>(cases[i].authorColumn - 1)) << cases[i].titleLength;
    EXPECT_EQ(line.size(), static_cast<std::size_t>(cases[i].authorColumn - 1 + 30));
    EXPECT_EQ(line.substr(0, 7), "    " + std::to_string(i + 1) + "  ");
  }
  // In code page 437 an umlaut is one byte, so this title counts 17 and gets 32 blanks.
  EXPECT_EQ(r.printerLines[5],
            std::string("    6  Grüße aus Übersee"_cp) + std::string(32, ' ') + std::string("Jörg Weiß"_cp));
  EXPECT_EQ(r.printerLines[1].size(), 86u);
  EXPECT_EQ(r.printerLines[4].size(), 88u);
}

TEST_F(PrintMenuTest, SelectedRangesAreKeptWithinTheFile) {
  WriteCollection(1, Numbered(8));
  // A start of 0 or an empty entry becomes 1, a start past the end becomes the last novel, and an
  // end is raised to the start or lowered to the last novel: 5 to 3 prints 5 alone, 9 to 1 prints
  // 8 alone. In the row with six digits no Return follows, because the sixth digit closes the
  // entry; 123456 is then cut to 8.
  struct Case {
    std::vector<std::string> keys;  // "S", the numbers, "Esc"
    int first, last;
  } cases[] = {
      {{"S", "0", "Return", "0", "Return"}, 1, 1}, {{"S", "Return", "Return"}, 1, 1},
      {{"S", "5", "Return", "3", "Return"}, 5, 5}, {{"S", "2", "Return", "9", "9", "Return"}, 2, 8},
      {{"S", "9", "Return", "1", "Return"}, 8, 8}, {{"S", "3", "Return", "1", "2", "3", "4", "5", "6"}, 3, 8},
      {{"S", "4", "Return", "6", "Return"}, 4, 6},
  };
  for (Case& c : cases) {
    c.keys.push_back("Esc");
    ScriptResult r = Run(1, 0, Keys(c.keys));
    EXPECT_EQ(r.printerLines, LinesOf(c.first, c.last)) << ::testing::PrintToString(c.keys);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.keysLeft, 0);
  }
}

TEST_F(PrintMenuTest, SelectionPromptsStandBelowTheMenu) {
  WriteCollection(1, Numbered(8));
  ScriptResult r = Run(1, 0, Keys({"S", "5", "Return", "3", "Return", "Esc"}));
  ASSERT_GE(r.screens.size(), 3u);
  const Snapshot& first = r.screens[1];
  EXPECT_EQ(Trimmed(first, 11), " <Esc> - Ende");
  EXPECT_EQ(Trimmed(first, 13), "");
  EXPECT_EQ(Trimmed(first, 14), " Drucken  ab Roman Nr.");
  // The prompt ends in column 22 and one blank follows, so the number is typed from column 24.
  EXPECT_EQ(first.cursorColumn, 24);
  EXPECT_TRUE(first.cursorVisible);
  EXPECT_EQ(first.Attr(2, 14), 0x07);
  // Counted from the end, where the order is fixed: the finished prompts, the notice, the menu.
  // The prompt still shows the 3 as typed, although only novel 5 is printed.
  const Snapshot& second = r.screens[r.screens.size() - 3];
  EXPECT_EQ(Trimmed(r.screens[r.screens.size() - 2], 6), " Drucke, bitte warten...");
  EXPECT_EQ(Trimmed(second, 14), " Drucken  ab Roman Nr. 5");
  EXPECT_EQ(Trimmed(second, 15), "         bis Roman Nr. 3");
  EXPECT_EQ(r.screens.back().screen, r.screens.front().screen) << "the menu again after the print";

  WriteCollection(2, Numbered(8));
  ScriptResult paperbacks = Run(2, 0, Keys({"S", "Return", "Return", "Esc"}));
  ASSERT_GE(paperbacks.screens.size(), 2u);
  EXPECT_EQ(Trimmed(paperbacks.screens[1], 13), " Drucken  ab Roman Nr.")
      << "one row higher without the cycle entry";
}

TEST_F(PrintMenuTest, CycleKeysPrintTheirRanges) {
  WriteCollection(1, Numbered(1760));
  WriteCollection(3, Numbered(700));
  struct Case {
    int kind;
    std::vector<std::string> keys;  // after "Y"
    int first, last;
  } cases[] = {
      {1, {"c"}, 100, 149},           {1, {"A"}, 1, 49},
      {1, {"W", "W"}, 1600, 1649},    {1, {"w", "1"}, 1750, 1760},
      {1, {"W", "Z", "M"}, 800, 867}, {1, {"N", "1", "Z", "W", "y"}, 1700, 1749},
      {3, {"I"}, 675, 700},           {3, {"W", "J", "1", "a"}, 1, 99},
  };
  for (Case& c : cases) {
    c.keys.insert(c.keys.begin(), "Y");
    c.keys.push_back("Esc");
    ScriptResult r = Run(c.kind, 0, Keys(c.keys));
    EXPECT_EQ(r.printerLines, LinesOf(c.first, c.last)) << ::testing::PrintToString(c.keys);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.keysLeft, 0) << ::testing::PrintToString(c.keys);
  }
}

TEST_F(PrintMenuTest, CyclePagesStandUnderTheCollectionHeader) {
  WriteCollection(1, Numbered(20));
  ScriptResult r = Run(1, 0, Keys({"Y", "W", "Esc", "Esc"}));
  ASSERT_EQ(r.screens.size(), 4u);
  const Snapshot& page1 = r.screens[1];
  EXPECT_EQ(page1.Text(18, 2, 5), "K a d");
  EXPECT_EQ(Trimmed(page1, 6).substr(18, 5), "Name:");
  EXPECT_EQ(page1.Text(2, 8, 3), "<A>");
  EXPECT_EQ(page1.Text(24, 22, 3), "<W>");
  EXPECT_EQ(r.screens[2].Text(2, 8, 3), "<N>");
  EXPECT_EQ(r.screens[2].Text(24, 22, 3), "<Z>");
  // Four screens in all: menu, page 1, page 2, menu. Esc does not stop at page 1 on the way back.
  EXPECT_EQ(r.screens[3], r.screens[0]) << "Esc on page 2 goes back to the print menu";
  EXPECT_TRUE(r.printerLines.empty());
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.keysLeft, 0) << "the second Esc left the print menu";

  WriteCollection(3, Numbered(20));
  ScriptResult b = Run(3, 0, Keys({"Y", "Esc", "Esc"}));
  EXPECT_EQ(b.screens[1].Text(2, 9, 3), "<A>");
  EXPECT_EQ(b.screens[1].Text(35, 20, 5), "<Esc>");
  EXPECT_EQ(b.screens[2], b.screens[0]);
  EXPECT_TRUE(b.printerLines.empty());
}

// The decisions on cycles that the file does not fully hold: nothing past its end is read.
TEST_F(PrintMenuTest, CyclesBeyondTheEndOfTheFile) {
  // A range that starts inside the file is cut at its end, and one that starts behind it prints
  // nothing and is no error. The running cycle starts at 1750, so 1749 records give no line and
  // 1750 give one.
  struct Case {
    int records;
    std::vector<std::string> keys;
    std::vector<std::string> lines;
  } cases[] = {
      {1620, {"Y", "W", "W", "Esc"}, LinesOf(1600, 1620)},
      {1000, {"Y", "W", "1", "Esc"}, {}},
      {1749, {"Y", "W", "1", "Esc"}, {}},
      {1750, {"Y", "W", "1", "Esc"}, LinesOf(1750, 1750)},
      {30, {"Y", "B", "Esc"}, {}},
  };
  for (const Case& c : cases) {
    WriteCollection(1, Numbered(c.records));
    ScriptResult r = Run(1, 0, Keys(c.keys));
    EXPECT_EQ(r.printerLines, c.lines) << c.records;
    EXPECT_EQ(r.exitCode, 0) << c.records << " " << r.report;
  }
}

TEST_F(PrintMenuTest, CycleRangesFromTheTablesAndTheRunningCycle) {
  collections::RecordCount = 1234;
  using collections::NovelRange;
  using cycles::CyclePage;
  EXPECT_EQ(collections::PrintCycleRange(CyclePage::A1, 'a'), (NovelRange{1, 49}));
  EXPECT_EQ(collections::PrintCycleRange(CyclePage::A1, 'H'), (NovelRange{500, 569}));
  EXPECT_EQ(collections::PrintCycleRange(CyclePage::A2, 'W'), (NovelRange{1600, 1649}));
  // The running cycle ends at the record count, so with 1234 records its first novel lies above
  // its last. Such a range is empty and the caller has to cope with it. Ranges from the table are
  // not cut either: W gives 1600 to 1649 here.
  EXPECT_EQ(collections::PrintCycleRange(CyclePage::A2, '1'), (NovelRange{1750, 1234}));
  EXPECT_EQ(collections::PrintCycleRange(CyclePage::B, 'H'), (NovelRange{600, 674}));
  EXPECT_EQ(collections::PrintCycleRange(CyclePage::B, 'I'), (NovelRange{675, 850}));
  // W and Z turn the page on these two pages and so have no range.
  EXPECT_FALSE(collections::PrintCycleRange(CyclePage::A1, 'W'));
  EXPECT_FALSE(collections::PrintCycleRange(CyclePage::A2, 'Z'));
  EXPECT_FALSE(collections::PrintCycleRange(CyclePage::B, 'J'));
  collections::RecordCount = 1900;
  EXPECT_EQ(collections::PrintCycleRange(CyclePage::A2, '1'), (NovelRange{1750, 1900}));
  // Later tests must not inherit the count set by hand.
  collections::RecordCount = 0;
}

TEST_F(PrintMenuTest, AFailingSpoolerEndsWith160AndTheFileStaysAsItWas) {
  std::string bytes = Numbered(5);
  WriteCollection(1, bytes);
  // The program reads all its input before it exits with 1, so the error comes from its exit
  // status and not from a write to a closed pipe.
  dir.WriteProgram("kaputt", "#!/bin/sh\ncat >/dev/null\nexit 1\n");
  ScopedEnv spooler("VESKAR_PRINTER", "|./kaputt");
  ScriptResult r = Run(1, 0, Keys({"A", "Esc"}));
  EXPECT_EQ(r.exitCode, machine::kDeviceWriteFault);
  EXPECT_EQ(r.report, machine::ErrorReport(160, "|./kaputt"));
  EXPECT_EQ(Trimmed(r.finalScreen, 6), " Drucke, bitte warten...");
  // The Esc is never read, because the run ends before the menu returns.
  EXPECT_EQ(r.keysLeft, 1);
  EXPECT_EQ(dir.Read(kFileOfKind[1]), bytes);
}

TEST_F(PrintMenuTest, AFailingPrinterFileEndsWith160) {
  std::string bytes = Numbered(5);
  WriteCollection(1, bytes);
  // On Linux /dev/full can be opened, but writing to it fails as on a full disk.
  ScopedEnv full("VESKAR_PRINTER", "/dev/full");
  ScriptResult r = Run(1, 2, Keys({"K", "Esc"}));
  EXPECT_EQ(r.exitCode, machine::kDeviceWriteFault);
  EXPECT_TRUE(r.printerLines.empty());
  EXPECT_EQ(dir.Read(kFileOfKind[1]), bytes);
}

TEST_F(PrintMenuTest, DInTheBrowserOpensItAndEscShowsTheNovelAgain) {
  dir.WriteProgram("FV.EXE");
  dir.Write(kFileOfKind[1], Numbered(5));
  Script script;
  // The keys up to Return bring up novel 3, d opens the print menu, K prints, and one Esc each
  // leaves the menu and the browser.
  script.Key("K").Key("H").Key("A").Key("3").Key("Return").Key("d").Key("K").Key("Esc").Key("Esc");
  ScriptResult r = RunScript(script, shell::VeskarMain);
  EXPECT_EQ(r.printerLines, (std::vector<std::string>{LineOf(3)}));
  EXPECT_EQ(dir.Read("LPT1.TXT"), LineOf(3) + "\r\n");
  std::vector<std::string> shown;
  // Row 6 alone tells the print menu, the notice and the browser apart.
  for (const Snapshot& s : r.screens) shown.push_back(Trimmed(s, 6));
  auto printMenu = std::find(shown.begin(), shown.end(), " Alle Romane drucken");
  ASSERT_NE(printMenu, shown.end());
  EXPECT_EQ(*std::prev(printMenu), " Roman Nr. 3");
  // Guards the three steps beyond printMenu below.
  ASSERT_GE(std::distance(printMenu, shown.end()), 4);
  EXPECT_EQ(*std::next(printMenu), " Drucke, bitte warten...");
  EXPECT_EQ(*std::next(printMenu, 2), " Alle Romane drucken");
  EXPECT_EQ(*std::next(printMenu, 3), " Roman Nr. 3") << "Esc in the print menu returns to the browser";
  EXPECT_NE(Trimmed(r.screens.back(), 9).find("Daten ausgeben"), std::string::npos)
      << "the second Esc left the browser";
}

// A catalogue whose folder is read-only (its record files on a writable disk of their own) starts
// and shows its novels; only printing to the default file there fails.
TEST_F(PrintMenuTest, AReadOnlyFolderIsBrowsedAndPrintingThereEndsWith5) {
  testing_support::Tmpfs folder("RO", "64k");
  dir.WriteProgram("RO/FV.EXE");
  std::filesystem::create_directory("RO/DATEN");
  // Root is not bound by permission bits, so for root the folder is a mount made read-only, which
  // happens inside this condition. FV.EXE and DATEN must exist by then.
  if (geteuid() == 0 && !(folder.Mounted() && folder.MakeReadOnly()))
    GTEST_SKIP() << "root without mount rights";
  // Mounted over DATEN after the folder is locked, so the records can still be written. Being
  // declared later, it is also destroyed before the outer mount.
  testing_support::Tmpfs records("RO/DATEN", "64k");
  if (geteuid() == 0 && !records.Mounted()) GTEST_SKIP() << "root without mount rights";
  dir.Write(std::string("RO/") + kFileOfKind[1], Numbered(5));
  // Without root the permission bits do the job, and they are set only once the files are written.
  if (geteuid() != 0) chmod("RO", 0555);
  ASSERT_EQ(chdir("RO"), 0);
  Script script;
  script.Key("K").Key("H").Key("A").Key("3").Key("Return").Key("d").Key("K");
  ScriptResult r = RunScript(script, shell::VeskarMain);
  // Back to the work folder first, since the paths below are relative to it.
  ASSERT_EQ(chdir(dir.Path().c_str()), 0);
  // Without write permission the folder's entries could not be removed afterwards.
  chmod("RO", 0755);
  EXPECT_EQ(r.exitCode, machine::kAccessDenied);
  EXPECT_EQ(r.report, machine::ErrorReport(5, "LPT1.TXT"));
  EXPECT_NE(novel_files::FirstWith(r, " Roman Nr. 3"), nullptr);
  EXPECT_EQ(Trimmed(r.finalScreen, 6), " Drucke, bitte warten...");
  EXPECT_TRUE(r.printerLines.empty());
  EXPECT_FALSE(std::filesystem::exists("RO/LPT1.TXT"));
}

}  // namespace
