/*
 * Runs the browser on numbered test files with scripted keys and checks the screens it leaves,
 * down to the colour of single columns. Most tests write a file, pass a script to Browse, which
 * starts at the prompt for the first novel, and then look at the snapshots; the rest go through
 * RunMenu, so the way back to the menu is tested too. A script therefore begins with the answer to
 * the prompt, a number with Return or Return alone, and ends with Esc to leave the browser.
 * NovelRows condenses a run to the sequence of novels shown, which is how paging, jumps and
 * ignored keys are checked.
 */
#include "collections/browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/collection_file.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "console/title_frame.h"
#include "support/fixtures.h"
#include "support/novel_files.h"
#include "support/run_screen.h"

namespace {

using hosts::Script;
using hosts::ScriptResult;
using hosts::Snapshot;
using novel_files::Browse;
using novel_files::FileBytes;
using novel_files::NovelRows;
using novel_files::Numbered;
using novel_files::Record;
using novel_files::RunMenu;
using testing_support::kFileOfKind;
using testing_support::ScreenWith;
using testing_support::Trimmed;
using testing_support::WorkDir;

// Both ends count, and columns start at 1, so a text of 14 characters from the left edge covers 1
// to 14.
void ExpectAttrs(const Snapshot& s, int row, int from, int to, std::uint8_t attr) {
  for (int c = from; c <= to; ++c) EXPECT_EQ(s.Attr(c, row), attr) << "row " << row << " column " << c;
}

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(BrowserTest, SeriesANovelRowByRow) {
  WorkDir dir;
  dir.Write(kFileOfKind[1], Numbered(800));
  ScriptResult r = Browse(1, Script().Text("752").Key("Return").Key("Esc"));
  EXPECT_EQ(r.exitCode, 0);
  const Snapshot& s = r.screens.back();
  // In the code page the frame character is one byte, so the first 22 bytes of the row are the
  // frame, 16 blanks and the five letters.
  EXPECT_EQ(s.Row(2).substr(0, 1 + 16 + 5), std::string("║"_cp) + Blanks(16) + "K a d");
  for (int row : {4, 5, 7, 10, 13, 14, 19, 20, 21, 22, 24}) EXPECT_EQ(Trimmed(s, row), "") << row;
  EXPECT_EQ(Trimmed(s, 6), " Roman Nr. 752");
  ExpectAttrs(s, 6, 1, 14, 0x0C);
  EXPECT_EQ(Trimmed(s, 8), " Titel: Titel 752");
  ExpectAttrs(s, 8, 1, 8, 0x09);
  ExpectAttrs(s, 8, 9, 17, 0x0F);
  EXPECT_EQ(Trimmed(s, 9), " Autor: Autor 752");
  ExpectAttrs(s, 9, 1, 8, 0x0E);
  ExpectAttrs(s, 9, 9, 17, 0x0F);
  EXPECT_EQ(Trimmed(s, 11), " Erscheinungsdatum: 19.01.1976");
  ExpectAttrs(s, 11, 1, 30, 0x0B);
  EXPECT_EQ(Trimmed(s, 12), " Kaden Vorlix-Report Nr. 1");
  ExpectAttrs(s, 12, 1, 26, 0x0B);
  EXPECT_EQ(Trimmed(s, 15),
            std::string(" <Space>      nächster Roman            <D>       Roman(e) drucken"_cp));
  EXPECT_EQ(Trimmed(s, 16), " <Backspace>  letzter Roman             <G>       Gehe zu Roman Nr. X");
  EXPECT_EQ(Trimmed(s, 17),
            std::string(" <Return>     Roman suchen              <L>       letzten Roman löschen"_cp));
  EXPECT_EQ(Trimmed(s, 18), std::string(" <A>          Roman ändern              <Escape>  Ende"_cp));
  EXPECT_EQ(s.Text(40, 16, 4), " <G>") << "the second column begins in column 40";
  // A key's name has its own colour between the angle brackets: the brackets of <Backspace> stand
  // in columns 2 and 12 and the name in 3 to 11. The second column of the help repeats this from
  // column 40, where the brackets of <G> are in 41 and 43.
  ExpectAttrs(s, 16, 1, 2, 0x0A);
  ExpectAttrs(s, 16, 3, 11, 0x0D);
  ExpectAttrs(s, 16, 12, 12, 0x0A);
  ExpectAttrs(s, 16, 13, 39, 0x07);
  ExpectAttrs(s, 16, 40, 41, 0x0A);
  ExpectAttrs(s, 16, 42, 42, 0x0D);
  ExpectAttrs(s, 16, 43, 43, 0x0A);
  ExpectAttrs(s, 18, 42, 47, 0x0D);
  // 752 of 800: 94 % and 62 of 66 cells.
  EXPECT_EQ(s.Row(23),
            " 1 " + console::Repeat("▓"_cp, 62) + console::Repeat("░"_cp, 4) + " 800  94%" + Blanks(2));
  ExpectAttrs(s, 23, 2, 2, 0x0E);
  ExpectAttrs(s, 23, 4, 69, 0x0E);
  ExpectAttrs(s, 23, 71, 78, 0x0E);
  EXPECT_EQ(s.Text(2, 25, 5), "09:05");
  EXPECT_FALSE(s.cursorVisible);
}

// The l after the start number is the probe: it opens the delete question in the paperbacks and
// does nothing in series B.
TEST(BrowserTest, PaperbacksAndSeriesBShowNoDateAndSeriesBHasNoL) {
  for (int kind : {2, 3}) {
    WorkDir dir;
    dir.Write(kFileOfKind[kind], Numbered(800));
    ScriptResult r = Browse(kind, Script().Text("752").Key("Return").Key("l").Key("Esc"));
    const Snapshot& s = *ScreenWith(r, "Erscheinungsdatum");
    EXPECT_EQ(Trimmed(s, 11), " Erscheinungsdatum: ?") << kind;
    ExpectAttrs(s, 11, 1, 21, 0x0B);
    EXPECT_EQ(Trimmed(s, 12), "") << kind;
    if (kind == 2) {
      EXPECT_NE(ScreenWith(r, "Roman wirklich"), nullptr) << "L deletes in the paperbacks";
      // The paperback run has gone on to the delete question, so the checks of the shorter help
      // and of the exit code below are for series B.
      continue;
    }
    EXPECT_EQ(ScreenWith(r, "Roman wirklich"), nullptr) << "no L in series B";
    // Without the L entry, <Escape> moves up beside <Return>, and <A> is left alone on row 18,
    // padded to column 39.
    EXPECT_EQ(Trimmed(s, 17), " <Return>     Roman suchen              <Escape>  Ende");
    EXPECT_EQ(Trimmed(s, 18), std::string(" <A>          Roman ändern"_cp));
    EXPECT_EQ(s.Text(1, 18, 39), std::string(" <A>          Roman ändern             "_cp));
    EXPECT_EQ(s.Attr(40, 18), 0x07);
    EXPECT_EQ(Trimmed(s, 19), "");
    EXPECT_EQ(r.exitCode, 0);
  }
}

// Reports come with every fourth novel from 752 on, so 1296 gives (1296 - 752) / 4 + 1 = 137.
// Novel 1300 has none although it is in step, and the numbers after it are one lower than the
// formula: 1304 would give 139 but shows 138, and 1752 shows 250 instead of 251. Novel 751 lies
// before the first report and 1750 between two.
TEST(BrowserTest, ReportLinesAndDates) {
  WorkDir dir;
  dir.Write(kFileOfKind[1], Numbered(1800));
  struct Case {
    const char* novel;
    const char* report;  // "" when row 12 stays empty
  } cases[] = {
      {"751", ""},
      {"752", " Kaden Vorlix-Report Nr. 1"},
      {"1296", " Kaden Vorlix-Report Nr. 137"},
      {"1300", ""},
      {"1304", " Kaden Vorlix-Report Nr. 138"},
      {"1750", ""},
      {"1752", " Kaden Vorlix-Report Nr. 250"},
  };
  for (const Case& c : cases) {
    ScriptResult r = Browse(1, Script().Text(c.novel).Key("Return").Key("Esc"));
    EXPECT_EQ(Trimmed(r.screens.back(), 12), c.report) << c.novel;
  }
  // The dates move on by one week per novel: from 19 to 1000 are 981 weeks, from 01.01.1962 to
  // 20.10.1980.
  for (auto [novel, date] : {std::pair{"19", "01.01.1962"}, {"1000", "20.10.1980"}, {"1300", "21.07.1986"}}) {
    ScriptResult r = Browse(1, Script().Text(novel).Key("Return").Key("Esc"));
    EXPECT_EQ(Trimmed(r.screens.back(), 11), std::string(" Erscheinungsdatum: ") + date) << novel;
  }
}

TEST(BrowserTest, PagingStopsAtBothEndsAndOnlyTheLastNovelSaysDateiende) {
  WorkDir dir;
  dir.Write(kFileOfKind[1], Numbered(3));
  ScriptResult r = Browse(1, Script()
                                 .Key("Return")
                                 .Key("Backspace")
                                 .Key("Space")
                                 .Key("Space")
                                 .Key("Space")
                                 .Key("Backspace")
                                 .Key("Esc"));
  EXPECT_EQ(r.exitCode, 0);
  // No key may be left over: Backspace on the first novel and Space on the last are read and
  // dropped, not left waiting.
  EXPECT_EQ(r.keysLeft, 0);
  std::vector<std::string> expected = {" Roman Nr. 1", " Roman Nr. 2", " Roman Nr. 3 - Dateiende",
                                       " Roman Nr. 2"};
  EXPECT_EQ(NovelRows(r), expected) << "Backspace on 1 and Space on 3 leave the screen as it is";
  const Snapshot* last = ScreenWith(r, " - Dateiende");
  ASSERT_NE(last, nullptr);
  // The number takes columns 1 to 12, and the end mark behind it has the plain colour. With more
  // digits this border moves to the right.
  ExpectAttrs(*last, 6, 1, 12, 0x0C);
  ExpectAttrs(*last, 6, 13, 24, 0x07);
}

// An empty answer and 0 both start at the first novel, and a number above the count starts at the
// last, so 9 in a file of five shows novel 5.
TEST(BrowserTest, StartPromptAndItsClamping) {
  WorkDir dir;
  dir.Write(kFileOfKind[3], Numbered(5));
  ScriptResult r = Browse(3, Script().Key("Esc"));
  ASSERT_FALSE(r.screens.empty());
  const Snapshot& prompt = r.screens.front();
  EXPECT_EQ(Trimmed(prompt, 6), " Datei enthält 5 Romane."_cp);
  EXPECT_EQ(Trimmed(prompt, 7), " Datenausgabe ab Roman Nr.");
  ExpectAttrs(prompt, 6, 1, 30, 0x07);
  // The prompt is 26 characters long and one blank follows, so typing begins in column 28.
  EXPECT_EQ(prompt.cursorColumn, 28);
  EXPECT_EQ(prompt.cursorRow, 7);
  EXPECT_TRUE(prompt.cursorVisible);
  EXPECT_EQ(Trimmed(prompt, 2).substr(0, 25), std::string("║"_cp) + Blanks(23) + "Z");

  struct Case {
    Script keys;
    const char* shows;
  } cases[] = {
      {Script().Key("Return"), " Roman Nr. 1"},
      {Script().Text("0").Key("Return"), " Roman Nr. 1"},
      {Script().Text("4").Key("Return"), " Roman Nr. 4"},
      {Script().Text("5").Key("Return"), " Roman Nr. 5 - Dateiende"},
      {Script().Text("9").Key("Return"), " Roman Nr. 5 - Dateiende"},
      {Script().Text("123456"), " Roman Nr. 5 - Dateiende"},
  };
  for (Case& c : cases) {
    ScriptResult run = Browse(3, c.keys.Key("Esc"));
    EXPECT_EQ(NovelRows(run), std::vector<std::string>{c.shows}) << c.shows;
    // The case 123456 has no Return, because the sixth digit already ends the number. If the
    // browser waited for one, the Esc would not get through to close it.
    EXPECT_EQ(run.exitCode, 0) << c.shows << ": the Esc after six digits leaves the browser";
  }
}

// Both g and G ask for a number. Return without digits goes to novel 1, as at the start prompt,
// and does not stay on 7.
TEST(BrowserTest, GJumpsToANumberAgain) {
  WorkDir dir;
  dir.Write(kFileOfKind[1], Numbered(9));
  ScriptResult r = Browse(
      1, Script().Text("3").Key("Return").Key("g").Text("7").Key("Return").Key("G").Key("Return").Key("Esc"));
  EXPECT_EQ(NovelRows(r), (std::vector<std::string>{" Roman Nr. 3", " Roman Nr. 7", " Roman Nr. 1"}));
  EXPECT_EQ(r.exitCode, 0);
}

// The digit 1 is among the ignored keys: numbers count at a prompt, not while a novel is shown.
TEST(BrowserTest, OtherKeysAreIgnored) {
  WorkDir dir;
  dir.Write(kFileOfKind[1], Numbered(3));
  ScriptResult r =
      Browse(1, Script().Key("Return").Key("x").Key("F1").Key("Right").Key("Tab").Key("1").Key("Esc"));
  EXPECT_EQ(NovelRows(r), std::vector<std::string>{" Roman Nr. 1"});
  EXPECT_EQ(r.exitCode, 0);
}

// The bar has 66 cells, of which 66 * novel / count are dark, and the percentage is rounded
// separately in the same way. Novel 3 of 132 gives 1.5 cells, so 2, and 2.27 %, so 2. Novel 1 of
// 132 gives 0.5 cells, where rounding halves up would wrongly darken one cell.
TEST(BrowserTest, PositionBarRoundsHalfToEven) {
  struct Case {
    int count;
    const char* start;
    int dark;
    const char* figures;
  } cases[] = {
      {133, "1", 0, "133  1%"},  // 66/133 is below a half
      {132, "1", 0, "132  1%"},  // 0.5 cells: to the even 0
      {132, "3", 2, "132  2%"},  // 1.5 cells: to the even 2
      {200, "1", 0, "200  0%"},  // 0.5 %: to 0
      {200, "3", 1, "200  2%"},  // 1.5 %: to 2
      {8, "5", 41, "8  62%"},    // 62.5 %: to 62
      {8, "7", 58, "8  88%"},    // 87.5 %: to 88
      {1, "1", 66, "1  100%"},  {133, "133", 66, "133  100%"},
  };
  for (const Case& c : cases) {
    WorkDir dir;
    dir.Write(kFileOfKind[1], Numbered(c.count));
    ScriptResult r = Browse(1, Script().Text(c.start).Key("Return").Key("Esc"));
    const Snapshot& s = r.screens.back();
    std::string what = std::to_string(c.count) + "/" + c.start;
    EXPECT_EQ(s.Text(1, 23, 3), " 1 ") << what;
    EXPECT_EQ(s.Text(4, 23, 66), console::Repeat("▓"_cp, c.dark) + console::Repeat("░"_cp, 66 - c.dark))
        << what;
    // The figures take columns 70 to 80: a blank, then the text filled up to ten characters, so
    // nothing of a longer earlier text could hide behind it.
    EXPECT_EQ(s.Text(70, 23, 11),
              " " + std::string(c.figures) + Blanks(10 - static_cast<int>(std::string(c.figures).size())))
        << what;
  }
}

// A count of 10000 with 100% is 11 characters long and fills columns 70 to 80, so the usual blank
// in front is gone. Row 24 must stay empty, because one character more would run over the right
// edge.
TEST(BrowserTest, FiveDigitCountAtTheEndStaysOnItsRow) {
  WorkDir dir;
  dir.Write(kFileOfKind[1], Numbered(10000));
  ScriptResult r = Browse(1, Script().Text("10000").Key("Return").Key("Esc"));
  const Snapshot& s = r.screens.back();
  EXPECT_EQ(s.Text(70, 23, 11), "10000  100%");
  EXPECT_EQ(Trimmed(s, 24), "");
}

// The length bytes at 0 and 51 claim 60 and 200 characters, more than the fields of 50 and 30
// hold. Used as they are, the title would run on into the author and the author past the end of
// the record.
TEST(BrowserTest, ClampedLengthsAreShownAsFiftyAndThirty) {
  WorkDir dir;
  std::string record = Record(std::string(50, 't'), std::string(30, 'a'));
  record[0] = 60;
  record[51] = static_cast<char>(200);
  dir.Write(kFileOfKind[3], record);
  ScriptResult r = Browse(3, Script().Key("Return").Key("Esc"));
  const Snapshot& s = r.screens.back();
  EXPECT_EQ(Trimmed(s, 8), " Titel: " + std::string(50, 't'));
  EXPECT_EQ(Trimmed(s, 9), " Autor: " + std::string(30, 'a'));
  EXPECT_EQ(r.exitCode, 0);
}

// The script opens the browser with a, closes the notice with x and leaves the menu with Esc. A
// start prompt in between would take one of these keys.
TEST(BrowserTest, AnEmptyFileGivesANoticeAndLeadsBackToTheMenu) {
  WorkDir dir;
  dir.Write(kFileOfKind[1], "");
  ScriptResult r = RunMenu(1, Script().Key("a").Key("x").Key("Esc"));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.keysLeft, 0);
  const Snapshot* notice = ScreenWith(r, "keine Romane");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(Trimmed(*notice, 6), " Die Datei enthält keine Romane."_cp);
  ExpectAttrs(*notice, 6, 1, 32, 0x0C);
  EXPECT_EQ(Trimmed(*notice, 7), "");
  EXPECT_EQ(Trimmed(*notice, 8), " Bitte eine Taste drücken..."_cp);
  ExpectAttrs(*notice, 8, 1, 28, 0x0E);
  EXPECT_EQ(ScreenWith(r, "Datenausgabe ab"), nullptr) << "no start prompt";
  EXPECT_EQ(Trimmed(r.screens.back(), 8), "  <E>   -  Daten eingeben") << "back in the menu";
}

// The first Esc leaves the browser and the second the menu, so the file is compared after the
// whole path through both.
TEST(BrowserTest, BrowsingWritesNothing) {
  WorkDir dir;
  dir.Write(kFileOfKind[1], Numbered(4));
  ScriptResult r = RunMenu(1, Script().Key("a").Text("2").Key("Return").Key("Esc").Key("Esc"));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(FileBytes(kFileOfKind[1]), Numbered(4));
}

}  // namespace
