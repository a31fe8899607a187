/*
 * Walks through the cycle menu with scripted keys and checks the path of pages and summaries it
 * shows. The fixture writes one summary file per cycle, each with a text of its own, and Run
 * starts the menu for one series. Road then turns the recorded screens into short names through
 * Shown, so a test can compare the whole walk with one list. The last test takes the same walk
 * from the main program, to see that both series menus lead here and are returned to.
 */
#include "cycles/cycle_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp437/cp437.h"
#include "hosts/script/script_host.h"
#include "shell/main_program.h"
#include "support/fixtures.h"
#include "support/run_screen.h"

namespace {

using cycles::CycleSeries;
using hosts::RunScript;
using hosts::Script;
using hosts::ScriptResult;
using hosts::Snapshot;
using testing_support::Trimmed;
using testing_support::WorkDir;

constexpr const char* kCaption = "VESKAR V1.0 - Zyklenzusammenfassung";

// What a recorded screen shows: "1", "2" or "B" for a cycle page, the summary's first line for
// the viewer, "" for anything else.
std::string Shown(const Snapshot& s) {
  // The summary's text is returned as read, which tells a test which file was opened and not just
  // that the viewer came up.
  if (s.Text(23, 1, 35) == kCaption) return Trimmed(s, 2);
  // The position of the first entry tells the pages apart: series A lists its cycles from row 8,
  // series B from row 9. Moving a table in the page drawing therefore breaks this function too.
  if (s.Text(2, 8, 3) == "<A>") return "1";
  if (s.Text(2, 8, 3) == "<N>") return "2";
  if (s.Text(2, 9, 3) == "<A>") return "B";
  return "";
}

// Keeps one entry per recorded screen, in order. An ignored key records no new screen, so it
// leaves no trace in the road and has to be checked through keysLeft.
std::vector<std::string> Road(const ScriptResult& r) {
  std::vector<std::string> road;
  for (const Snapshot& s : r.screens) road.push_back(Shown(s));
  return road;
}

class CycleMenuTest : public ::testing::Test {
 protected:
  // Googletest builds a new fixture for each test, so the files are written afresh every time.
  // Series A gets 26 files numbered with two digits, ZYKLUS01 to ZYKLUS26; series B gets nine with
  // letters, where n = 3 gives 'A' + 2 = 'C'.
  CycleMenuTest() {
    for (int n = 1; n <= 26; ++n) {
      std::string digits = (n < 10 ? "0" : "") + std::to_string(n);
      dir.Write("DATEN/ZYKLEN/ZYKLUS" + digits + ".TXT", "Zusammenfassung A" + std::to_string(n) + "\r\n");
    }
    for (int n = 1; n <= 9; ++n)
      dir.Write("DATEN/ZYKLEN/ZYKLUS_" + std::string(1, static_cast<char>('A' + n - 1)) + ".TXT",
                "Zusammenfassung B" + std::to_string(n) + "\r\n");
  }

  // Returns once the menu ends, so scripts finish with Esc, which leaves the menu from any page.
  static ScriptResult Run(CycleSeries series, const Script& script) {
    return testing_support::RunScreen(script, [series] { cycles::CycleMenu(series); });
  }

  WorkDir dir;
};

TEST_F(CycleMenuTest, SummaryFilesAreNumberedForSeriesAAndLetteredForSeriesB) {
  EXPECT_EQ(cycles::CycleSummaryFile(CycleSeries::A, 1), "DATEN\\ZYKLEN\\ZYKLUS01.TXT");
  EXPECT_EQ(cycles::CycleSummaryFile(CycleSeries::A, 9), "DATEN\\ZYKLEN\\ZYKLUS09.TXT");
  EXPECT_EQ(cycles::CycleSummaryFile(CycleSeries::A, 26), "DATEN\\ZYKLEN\\ZYKLUS26.TXT");
  EXPECT_EQ(cycles::CycleSummaryFile(CycleSeries::B, 1), "DATEN\\ZYKLEN\\ZYKLUS_A.TXT");
  EXPECT_EQ(cycles::CycleSummaryFile(CycleSeries::B, 9), "DATEN\\ZYKLEN\\ZYKLUS_I.TXT");
}

TEST_F(CycleMenuTest, KeyOneOnPageTwoOpensTheRunningCycleAndF10ShowsThePageAgain) {
  // W turns to page two, 1 opens cycle 26, F10 closes the summary and Esc ends the menu. That
  // makes four screens, the last one equal to the second.
  ScriptResult r = Run(CycleSeries::A, Script().Key("W").Key("1").Key("F10").Key("Esc"));
  EXPECT_EQ(Road(r), (std::vector<std::string>{"1", "2", "Zusammenfassung A26", "2"}));
  const Snapshot& summary = r.screens[2];
  EXPECT_EQ(summary.Attr(23, 1), 0x1F);
  EXPECT_EQ(r.screens[3], r.screens[1]) << "the same page, drawn anew";
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.keysLeft, 0);
}

TEST_F(CycleMenuTest, PageKeysTurnBothWaysInEitherCase) {
  ScriptResult r = Run(CycleSeries::A, Script().Key("W").Key("Z").Key("w").Key("z").Key("Esc"));
  EXPECT_EQ(Road(r), (std::vector<std::string>{"1", "2", "1", "2", "1"}));
  EXPECT_EQ(r.exitCode, 0);
}

TEST_F(CycleMenuTest, EscOnPageTwoLeavesTheWholeMenu) {
  // The A after Esc is a probe: were the menu still running on page one, it would open cycle 1 and
  // no key would be left.
  ScriptResult r = Run(CycleSeries::A, Script().Key("W").Key("Esc").Key("A"));
  EXPECT_EQ(Road(r), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.keysLeft, 1) << "the menu returned on Esc";
  EXPECT_EQ(Shown(r.finalScreen), "2") << "the last page stays on the screen";
}

TEST_F(CycleMenuTest, EachPageOpensOnlyItsOwnCycles) {
  // W has two meanings: on page one it turns the page, on page two it opens cycle 23, so W, W, F10
  // visits both. Keys of the other page or of no cycle are swallowed without a new screen. Esc is
  // added to each case, so zero keys left proves that every key was read.
  struct Case {
    CycleSeries series;
    std::vector<std::string> keys;  // then Esc
    std::vector<std::string> road;
  } cases[] = {
      {CycleSeries::A, {"c", "F10"}, {"1", "Zusammenfassung A3", "1"}},
      {CycleSeries::A, {"M", "F10"}, {"1", "Zusammenfassung A13", "1"}},
      {CycleSeries::A, {"Z", "1", "N", "Y", "?"}, {"1"}},
      {CycleSeries::A, {"W", "W", "F10"}, {"1", "2", "Zusammenfassung A23", "2"}},
      {CycleSeries::A, {"W", "A", "M", "2", "n", "F10"}, {"1", "2", "Zusammenfassung A14", "2"}},
      {CycleSeries::A, {"W", "y", "F10"}, {"1", "2", "Zusammenfassung A25", "2"}},
      {CycleSeries::B, {"a", "F10"}, {"B", "Zusammenfassung B1", "B"}},
      {CycleSeries::B, {"J", "Z", "W", "1", "9"}, {"B"}},
      {CycleSeries::B, {"I", "F10"}, {"B", "Zusammenfassung B9", "B"}},
  };
  for (const Case& c : cases) {
    Script script;
    for (const std::string& key : c.keys) script.Key(key);
    ScriptResult r = Run(c.series, script.Key("Esc"));
    std::string typed = ::testing::PrintToString(c.keys);
    EXPECT_EQ(Road(r), c.road) << typed;
    EXPECT_EQ(r.exitCode, 0) << typed;
    EXPECT_EQ(r.keysLeft, 0) << typed;
  }
}

TEST_F(CycleMenuTest, ArrowAndFunctionKeysDoNothing) {
  for (CycleSeries series : {CycleSeries::A, CycleSeries::B}) {
    // F10 is among them because it closes a summary but must not close the menu itself. One
    // recorded screen means that none of these keys caused a redraw.
    ScriptResult r = Run(series, Script().Key("Up").Key("Down").Key("F1").Key("F10").Key("PgDn").Key("Esc"));
    EXPECT_EQ(r.screens.size(), 1u);
    EXPECT_EQ(r.exitCode, 0);
  }
}

TEST_F(CycleMenuTest, MenuStartsOnAClearedBlackScreen) {
  ScriptResult r = testing_support::RunScreen(Script().Key("Esc"), [] {
    // Dirties the whole screen first, so that the blank row 23 and its attribute 0x07 can only
    // come from the menu's own clearing.
    machine::Screen().fill({'x', 0x4E});
    cycles::CycleMenu(CycleSeries::B);
  });
  const Snapshot& s = r.screens.front();
  EXPECT_EQ(s.Text(15, 2, 3), "D i");
  EXPECT_EQ(Trimmed(s, 23), "");
  EXPECT_EQ(s.Attr(80, 23), 0x07);
}

}  // namespace

namespace {

TEST_F(CycleMenuTest, BothSeriesMenusLeadToTheirCycleGuide) {
  dir.WriteProgram("FV.EXE");
  // In both cases the first key picks the series, Y opens its guide and the rest are keys of the
  // guide. F10 then closes the summary and Esc leaves the guide.
  struct Case {
    std::vector<std::string> keys;  // from the main menu; then F10 and Esc
    const char* seriesTitle;
    std::vector<std::string> road;
  } cases[] = {
      {{"K", "Y", "W", "1"},
       "K a d e n   V o r l i x   D a t e n v e r w a l t u n g",
       {"1", "2", "Zusammenfassung A26", "2"}},
      {{"Z", "Y", "C"}, "Z e m i r   D a t e n v e r w a l t u n g", {"B", "Zusammenfassung B3", "B"}},
  };
  for (const Case& c : cases) {
    Script script;
    for (const std::string& key : c.keys) script.Key(key);
    ScriptResult r = RunScript(script.Key("F10").Key("Esc"), shell::VeskarMain);
    std::vector<std::string> road;
    for (const Snapshot& s : r.screens) {
      // Screens of the main and series menus have no name in Shown and are passed over, which
      // leaves the guide's own screens to compare.
      if (Shown(s).empty()) continue;
      road.push_back(Shown(s));
      EXPECT_FALSE(s.pointerShown) << "the guide is worked with the keyboard alone";
    }
    EXPECT_EQ(road, c.road) << c.keys.front();
    // No key follows Esc, so the final screen is the menu the guide returned to. The title is
    // searched for anywhere in row 2, so its column does not matter.
    EXPECT_NE(r.finalScreen.Row(2).find(c.seriesTitle), std::string::npos) << "back in the series menu";
  }
}

}  // namespace
