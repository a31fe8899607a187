/*
 * Checks the menus of the two series: their layout row by row, the entries reached by hot key or
 * click, and the return to the menu afterwards. The fixture supplies every collection file and
 * text list the entries open. A menu function runs under the script host until "e" ends it or the
 * script is used up. The collection kind and file are shared with the rest of the program, so the
 * tests also look at their state after a run.
 */
#include "shell/series_menus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalogue/collection_file.h"
#include "console/mouse.h"
#include "console/title_frame.h"
#include "cp437/cp437.h"
#include "hosts/script/script_host.h"
#include "support/collection_files.h"
#include "support/fixtures.h"
#include "support/run_screen.h"

namespace {

using hosts::Script;
using hosts::ScriptResult;
using hosts::Snapshot;
using testing_support::ScreenWith;
using testing_support::Trimmed;
using testing_support::WorkDir;

class SeriesMenusTest : public ::testing::Test {
 protected:
  // Empty collection files are enough, as these tests only need their screens to open. Each text
  // list names itself in its one line.
  SeriesMenusTest() {
    for (int kind = 1; kind <= 3; ++kind) dir.Write(testing_support::kFileOfKind[kind], "");
    for (const char* name : {"KV-HARD", "VK", "MUTANTEN", "KV-RISS", "KVR", "ZE-ZEIT", "ZE-HARD", "ZE-RISS"})
      dir.Write(std::string("DATEN/") + name + ".TXT", std::string("Liste ") + name + "\r\n");
  }

  WorkDir dir;
};

ScriptResult RunMenu(const Script& script, void (*menu)()) {
  return testing_support::RunScreen(script, menu);
}

// The top line of a box, 20 columns wide with its corners. Calls can be joined for a row of boxes:
// Top(16) + Top(8) places them at columns 17 and 45.
std::string Top(int blanks) {
  return std::string(static_cast<std::size_t>(blanks), ' ') + std::string("┌"_cp) +
         console::Repeat("─"_cp, 18) + std::string("┐"_cp);
}

// The label row of two boxes from column 17 and 45, or one box.
std::string Labels(std::string_view left, std::string_view right) {
  // Nothing is added behind the last box, so the result can be compared with a trimmed row. An
  // empty right label gives a single box.
  std::string row = std::string(16, ' ') + std::string(left);
  if (!right.empty()) row += std::string(8, ' ') + std::string(right);
  return row;
}

TEST_F(SeriesMenusTest, SeriesARowByRow) {
  // Only "e" is pressed, so the first screen is the menu as drawn before any input.
  ScriptResult r = RunMenu(Script().Key("e"), shell::SeriesAMenu);
  EXPECT_EQ(r.exitCode, 0);
  const Snapshot& s = r.screens.front();
  // One frame line, 11 blanks and the 9 characters of the spaced name give the length 12 + 9.
  EXPECT_EQ(s.Row(2).substr(0, 12 + 9), std::string("║"_cp) + std::string(11, ' ') + "K a d e n");
  EXPECT_EQ(Trimmed(s, 2).find("D a t e n v e r w a l t u n g"), 38u) << "column 39";
  for (int row : {4, 8, 12, 16, 20, 24}) EXPECT_EQ(Trimmed(s, row), "") << row;
  // A box takes three rows and a blank row follows, so the tops are four rows apart.
  for (int row : {5, 9, 13, 17, 21}) EXPECT_EQ(Trimmed(s, row), Top(16) + Top(8)) << row;
  EXPECT_EQ(Trimmed(s, 6), Labels("│    Heftromane    │"_cp, "│   Taschenbücher  │"_cp));
  EXPECT_EQ(Trimmed(s, 10), Labels("│     Hardcover    │"_cp, "│      Zyklen      │"_cp));
  EXPECT_EQ(Trimmed(s, 14), Labels("│     VK-Träger    │"_cp, "│     Mutanten     │"_cp));
  EXPECT_EQ(Trimmed(s, 18), Labels("│      Autoren     │"_cp, "│  Rißzeichnungen  │"_cp));
  EXPECT_EQ(Trimmed(s, 22), Labels("│    KV-Reporte    │"_cp, "│       Ende       │"_cp));
  // A hot key need not be the first letter: "h" already opens Heftromane, so Hardcover lights up
  // its d. With the box line in column 17 and five blanks, the label starts in column 23 and the d
  // is in 26. The neighbours are checked to show that only this letter differs.
  EXPECT_EQ(s.Attr(26, 10), 0x0D) << "the d of Hardcover";
  EXPECT_EQ(s.Attr(25, 10), 0x0A);
  EXPECT_EQ(s.Attr(27, 10), 0x0A);
  EXPECT_EQ(s.Attr(53, 10), 0x0D) << "the y of Zyklen";
  EXPECT_EQ(s.Attr(52, 10), 0x0A);
  EXPECT_EQ(s.Attr(22, 6), 0x0D);
  EXPECT_EQ(s.Attr(49, 6), 0x0D);
  EXPECT_EQ(s.Attr(48, 18), 0x0D);
  EXPECT_EQ(s.Attr(17, 6), 0x0C);
  EXPECT_TRUE(s.pointerShown);
  EXPECT_EQ(s.Text(2, 25, 5), "09:05");
}

TEST_F(SeriesMenusTest, SeriesBRowByRow) {
  // The capital E ends the menu just as the small one does for the other series.
  ScriptResult r = RunMenu(Script().Key("E"), shell::SeriesBMenu);
  EXPECT_EQ(r.exitCode, 0);
  const Snapshot& s = r.screens.front();
  EXPECT_EQ(s.Row(2).substr(0, 19 + 9), std::string("║"_cp) + std::string(18, ' ') + "Z e m i r");
  for (int row : {4, 5, 9, 13, 17, 18, 22, 23, 24}) EXPECT_EQ(Trimmed(s, row), "") << row;
  EXPECT_EQ(Trimmed(s, 7), Labels("│    Heftromane    │"_cp, "│      Zyklen      │"_cp));
  EXPECT_EQ(Trimmed(s, 11), Labels("│   Zeitabenteuer  │"_cp, "│     Hardcover    │"_cp));
  EXPECT_EQ(Trimmed(s, 15), Labels("│      Autoren     │"_cp, "│  Rißzeichnungen  │"_cp));
  // With an odd number of entries the last box stands alone in the middle, from column 31.
  EXPECT_EQ(Trimmed(s, 19), std::string(30, ' ') + Top(0));
  EXPECT_EQ(Trimmed(s, 20), std::string(30, ' ') + std::string("│       Ende       │"_cp));
  EXPECT_EQ(s.Attr(54, 11), 0x0D) << "the d of Hardcover";
  EXPECT_EQ(s.Attr(53, 7), 0x0D) << "the y of Zyklen";
  EXPECT_EQ(s.Attr(21, 11), 0x0D);
  EXPECT_EQ(s.Attr(39, 20), 0x0D);
}

TEST_F(SeriesMenusTest, EveryEntryOpensItsScreenAndTheMenuComesBack) {
  // The second key closes the opened screen: F10 for the text viewer, Esc for the collection menus
  // and the author list. The clicks at 36,23 and 45,14 land on the frame of a box, which counts as
  // part of it.
  struct Case {
    void (*menu)();
    Script keys;
    const char* shows;
    int kind;  // CollectionKind afterwards, 0 when not set
  } cases[] = {
      {shell::SeriesAMenu, Script().Key("h").Key("Esc"), "K a d e n   V o r l i x   H e f t r o m a n e", 1},
      {shell::SeriesAMenu, Script().Key("T").Key("Esc"), "T a s c h e n b", 2},
      {shell::SeriesAMenu, Script().Key("d").Key("F10"), "VESKAR V1.0 - Hardcover", 0},
      {shell::SeriesAMenu, Script().Key("v").Key("F10"), "VESKAR V1.0 - Vitalkern-Träger", 0},
      {shell::SeriesAMenu, Script().Key("m").Key("F10"), "VESKAR V1.0 - Mutanten", 0},
      {shell::SeriesAMenu, Script().Key("r").Key("F10"), "VESKAR V1.0 - Rißzeichnungen", 0},
      {shell::SeriesAMenu, Script().Key("k").Key("F10"), "VESKAR V1.0 - KV-Reporte", 0},
      {shell::SeriesAMenu, Script().Key("a").Key("Esc"), "A u t o r e n", 0},
      {shell::SeriesAMenu, Script().Click(36, 23).Key("F10"), "VESKAR V1.0 - KV-Reporte", 0},
      {shell::SeriesBMenu, Script().Key("H").Key("Esc"), "Z e m i r   H e f t r o m a n e", 3},
      {shell::SeriesBMenu, Script().Key("z").Key("F10"), "VESKAR V1.0 - Zemir-Zeitabenteuer", 0},
      {shell::SeriesBMenu, Script().Key("d").Key("F10"), "VESKAR V1.0 - Zemir-Hardcover", 0},
      {shell::SeriesBMenu, Script().Click(20, 15).Key("Esc"), "A u t o r e n", 0},
      {shell::SeriesBMenu, Script().Key("r").Key("F10"), "VESKAR V1.0 - Zemir-Rißzeichnungen", 0},
      {shell::SeriesBMenu, Script().Click(45, 14).Key("F10"), "VESKAR V1.0 - Zemir-Rißzeichnungen", 0},
  };
  for (Case& c : cases) {
    // The kind is global and keeps its value after a run. Without this reset, a case that expects
    // 0 would see what an earlier case had set.
    collections::CollectionKind = collections::Kind::None;
    ScriptResult r = RunMenu(c.keys, c.menu);
    // The titles are written in UTF-8 here, but the screens hold code page bytes.
    std::string shows = cp437::FromUtf8IfUtf8(c.shows);
    EXPECT_NE(ScreenWith(r, shows), nullptr) << c.shows;
    EXPECT_EQ(static_cast<int>(collections::CollectionKind), c.kind) << c.shows;
    EXPECT_EQ(r.exitCode, hosts::kScriptExhausted) << c.shows << ": the menu waits again";
    // The last screen equals the first in full, so nothing of the opened screen may be left over.
    EXPECT_EQ(r.finalScreen, r.screens.front()) << c.shows << ": freshly drawn";
    EXPECT_FALSE(collections::CollectionFile.IsOpen()) << c.shows;
  }
}

TEST_F(SeriesMenusTest, GapsAndEscDoNothing) {
  // Row 8 is the gap between two boxes, and Esc and "x" belong to no entry. The click at 17,9 hits
  // the upper left corner of the Hardcover box and opens it; F10 closes it and "e" ends the menu.
  ScriptResult r =
      RunMenu(Script().Click(20, 8).Key("Esc").Key("x").Click(17, 9).Key("F10").Key("e"), shell::SeriesAMenu);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.keysLeft, 0);
  const Snapshot* viewer = ScreenWith(r, "VESKAR V1.0 - Hardcover");
  ASSERT_NE(viewer, nullptr) << "the click on the frame of the Hardcover box";
  int viewers = 0;
  // The menu has its title on row 2, so a caption on row 1 counts viewer screens only.
  for (const Snapshot& s : r.screens) viewers += s.Row(1).find("VESKAR V1.0") != std::string::npos;
  EXPECT_EQ(viewers, 1) << "the gap on row 8 opened nothing";
}

TEST_F(SeriesMenusTest, AMissingListEndsWithTwo) {
  // The fixture has written this list already; it is taken away again to make the entry fail.
  std::filesystem::remove("DATEN/MUTANTEN.TXT");
  ScriptResult r = RunMenu(Script().Key("m"), shell::SeriesAMenu);
  EXPECT_EQ(r.exitCode, 2);
}

}  // namespace
