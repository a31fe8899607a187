/*
 * Drives the author statistics menu with scripted keys and checks the recorded screens, the chart
 * frames and the range chosen for the run. Menu() writes a collection into a fresh folder, plays
 * the script and returns the recording with a copy of the global statistics::CurrentRange. Typed()
 * and AfterY() turn short key strings into scripts for the two parameterised suites, one for typed
 * numbers and one for cycle letters. Scripts have to match the keys the program takes: a run needs
 * one Esc for the pie and one for the bars, and the menu one more.
 */
#include "statistics/statistics_menu.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "catalogue/collection_file.h"
#include "cp437/cp437.h"
#include "hosts/script/script_host.h"
#include "shell/collection_menu.h"
#include "statistics/author_tally.h"
#include "statistics/collection_fixture.h"
#include "statistics/statistics_range.h"
#include "support/case_names.h"
#include "support/fixtures.h"

namespace {

using hosts::RunScript;
using hosts::Script;
using hosts::ScriptResult;
using hosts::Snapshot;
using statistics_testing::Repeated;
using statistics_testing::WriteCollection;
using testing_support::OpenAsCollectionMenuDoes;
using testing_support::ScreenWith;
using testing_support::Trimmed;
using testing_support::WorkDir;

struct MenuRun {
  ScriptResult result;
  collections::NovelRange range;  // of the last run; {-1, -1} when none ran
};

// The statistics menu of a collection of that many novels, driven by the script.
MenuRun Menu(int kind, int records, const Script& script) {
  // Must come before WriteCollection and outlive RunScript, because the collection is opened by a
  // path relative to the current directory.
  WorkDir dir;
  WriteCollection(dir, kind, Repeated("Lena Marquardt", records));
  // This global keeps its value from one test to the next, so it is set to a pair that no run
  // gives. {1, 0} would not do, as that is the range of an empty collection.
  statistics::CurrentRange = {-1, -1};
  MenuRun run;
  run.result = RunScript(script, [kind] {
    OpenAsCollectionMenuDoes(kind);
    statistics::StatisticsMenu();
    collections::CollectionFile.Close();
  });
  run.range = statistics::CurrentRange;
  return run;
}

// The text screen as the pie chart was put up over it.
const Snapshot* UnderThePie(const ScriptResult& r) {
  // Screens are recorded in order, so the first one in graphics mode belongs to the pie. The
  // pointer goes into r, which must outlive it.
  for (const Snapshot& s : r.screens)
    if (s.graphicsMode) return &s;
  return nullptr;
}

const Snapshot& FirstScreen(const ScriptResult& r) { return r.screens.front(); }

std::string Frame(std::string_view left, std::string_view middle, std::string_view right) {
  std::string row(left);
  // One corner, 78 middles and one corner make 80 columns, provided each piece is a single byte.
  // In UTF-8 a line-drawing character would take three.
  for (int i = 0; i < 78; ++i) row += middle;
  return row + std::string(right);
}

TEST(StatisticsMenu, RowsTextsAndColoursWithTheCycleChoice) {
  for (int kind : {1, 3}) {
    MenuRun run = Menu(kind, 10, Script().Key("Esc"));
    const Snapshot& s = FirstScreen(run.result);
    EXPECT_EQ(s.Row(1), Frame("╔"_cp, "═"_cp, "╗"_cp));
    EXPECT_EQ(s.Row(2), std::string("║"_cp) + std::string(23, ' ') + "A u t o r e n s t a t i s t i k" +
                            std::string(24, ' ') + std::string("║"_cp));
    EXPECT_EQ(s.Row(3), Frame("╚"_cp, "═"_cp, "╝"_cp));
    for (int col = 1; col <= 80; ++col) ASSERT_EQ(s.Attr(col, 2), 0x1B);
    EXPECT_EQ(Trimmed(s, 4), "");
    EXPECT_EQ(Trimmed(s, 5), "");
    EXPECT_EQ(Trimmed(s, 6), " Autorenstatistik: komplett");
    EXPECT_EQ(Trimmed(s, 7), "                   zyklenweise");
    EXPECT_EQ(Trimmed(s, 8), "                   selektiv");
    EXPECT_EQ(Trimmed(s, 9), "");
    EXPECT_EQ(Trimmed(s, 10), " <Esc> - Ende");
    for (int row = 11; row <= 24; ++row) EXPECT_EQ(Trimmed(s, row), "") << row;
    // The highlighted letters are the keys to press: column 20 holds the k of komplett and the s
    // of selektiv, but in zyklenweise it is the second letter, the y in column 21.
    EXPECT_EQ(s.Attr(20, 6), 0x0D);
    EXPECT_EQ(s.Attr(21, 7), 0x0D);
    EXPECT_EQ(s.Attr(20, 8), 0x0D);
    for (int col : {3, 4, 5}) EXPECT_EQ(s.Attr(col, 10), 0x0D);
    for (auto [col, row] : {std::pair{2, 6}, {21, 6}, {20, 7}, {22, 7}, {21, 8}, {2, 10}, {6, 10}})
      EXPECT_EQ(s.Attr(col, row), 0x07) << col << "," << row;
    EXPECT_EQ(s.Text(2, 25, 20), "09:05 Mo, 03.07.2000");
    EXPECT_FALSE(s.cursorVisible);
    EXPECT_EQ(s.cursorRow, 11);
    EXPECT_EQ(s.cursorColumn, 1);
    EXPECT_EQ(run.result.exitCode, 0) << "Esc returns";
  }
}

TEST(StatisticsMenu, ThePaperbacksHaveNoCycleChoiceAndIgnoreY) {
  // Without the cycle row everything below it moves up by one, the cursor included. The range must
  // still hold the -1 that Menu() put there.
  MenuRun run = Menu(2, 10, Script().Text("Yy").Key("Esc"));
  const Snapshot& s = FirstScreen(run.result);
  EXPECT_EQ(Trimmed(s, 6), " Autorenstatistik: komplett");
  EXPECT_EQ(Trimmed(s, 7), "                   selektiv");
  EXPECT_EQ(Trimmed(s, 8), "");
  EXPECT_EQ(Trimmed(s, 9), " <Esc> - Ende");
  EXPECT_EQ(s.cursorRow, 10);
  EXPECT_EQ(run.result.screens.size(), 1u) << "Y draws nothing";
  EXPECT_EQ(run.result.keysLeft, 0);
  EXPECT_EQ(run.range.first, -1);
}

TEST(StatisticsMenu, OtherKeysAreIgnoredAndLowerCaseCounts) {
  // The keys before k must have no effect. Then k runs over the whole file, two Esc close the pie
  // and the bars, and the third leaves the menu.
  MenuRun run =
      Menu(1, 1500, Script().Text("xq1").Key("F1").Key("Return").Text("k").Key("Esc").Key("Esc").Key("Esc"));
  EXPECT_EQ(run.result.exitCode, 0);
  EXPECT_EQ(run.result.keysLeft, 0);
  EXPECT_EQ(run.result.frames.size(), 2u) << "one run: pie and bars";
  EXPECT_EQ(run.range.first, 1);
  EXPECT_EQ(run.range.last, 1500);
  const Snapshot* pie = UnderThePie(run.result);
  ASSERT_NE(pie, nullptr);
  EXPECT_EQ(Trimmed(*pie, 13), " Bitte warten...");
  EXPECT_FALSE(run.result.finalScreen.graphicsMode);
  EXPECT_EQ(Trimmed(run.result.finalScreen, 6), " Autorenstatistik: komplett")
      << "the menu again after the run";
}

// First above last is how an empty range is written, here 1 to 0. Both charts are still put up, so
// the script needs their two Esc all the same.
TEST(StatisticsMenu, TheWholeFileOfAnEmptyCollectionIsAnEmptyRange) {
  MenuRun run = Menu(3, 0, Script().Text("K").Key("Esc").Key("Esc").Key("Esc"));
  EXPECT_EQ(run.result.frames.size(), 2u);
  EXPECT_EQ(run.range.first, 1);
  EXPECT_EQ(run.range.last, 0);
}

// The screen of a typed range, as the run starts.
struct TypedCase {
  const char* what;
  int records;
  std::string keys;  // '\r' Return, '\b' Backspace
  // The digits left on the screen, which can differ from the numbers used: 99999 stays visible
  // with 1500 records, while the range starts at 1500.
  std::string firstShown, lastShown;
  int first, last;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of
// TypedCase.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.what; }

Script Typed(const std::string& keys) {
  Script script;
  script.Text("s");
  for (char c : keys) {
    if (c == '\r')
      script.Key("Return");
    else if (c == '\b')
      script.Key("Backspace");
    else
      script.Key(std::string(1, c));
  }
  return script.Key("Esc").Key("Esc").Key("Esc");
}

class StatisticsMenuTypedRanges : public ::testing::TestWithParam<TypedCase> {};

TEST_P(StatisticsMenuTypedRanges, ShowAndGive) {
  const TypedCase& c = GetParam();
  MenuRun run = Menu(1, c.records, Typed(c.keys));
  const Snapshot* s = UnderThePie(run.result);
  ASSERT_NE(s, nullptr) << c.what;
  EXPECT_EQ(Trimmed(*s, 13),
            std::string(" Datei enthält "_cp) + std::to_string(c.records) + std::string(" Datensätze."_cp));
  EXPECT_EQ(Trimmed(*s, 14), "");
  // Comparing the whole trimmed row also catches digits left over to the right when a longer entry
  // is replaced by a shorter number.
  EXPECT_EQ(Trimmed(*s, 15), " Autorenstatistik   ab Nr. " + c.firstShown);
  EXPECT_EQ(Trimmed(*s, 16), "                   bis Nr. " + c.lastShown);
  EXPECT_EQ(Trimmed(*s, 17), "");
  EXPECT_EQ(Trimmed(*s, 18), "");
  EXPECT_EQ(Trimmed(*s, 19), " Bitte warten...");
  EXPECT_EQ(run.range.first, c.first);
  EXPECT_EQ(run.range.last, c.last);
  EXPECT_EQ(run.result.keysLeft, 0);
  EXPECT_EQ(run.result.exitCode, 0);
}

// In 1234567 the sixth digit closes the first number, which is cut to 1500; the 7 then begins the
// second number, is below 1500 and is replaced by it. In 900 followed by 00000012 the leading
// zeros do not use up the six digits, so eight characters stand there and all must be gone once
// 900 is shown. Descriptions must stay distinct after NamedByWhat has turned spaces and
// punctuation into underscores.
INSTANTIATE_TEST_SUITE_P(
    Entries, StatisticsMenuTypedRanges,
    ::testing::Values(
        TypedCase{"nothing typed shows 1", 1500, "\r\r", "1", "1", 1, 1},
        TypedCase{"a typed 0 shows 01", 1500, "0\r\r", "01", "1", 1, 1},
        TypedCase{"a range inside the file", 1500, "12\r20\r", "12", "20", 12, 20},
        TypedCase{"beyond the file keeps the digits and gives the last", 1500, "99999\r2000\r", "99999",
                  "2000", 1500, 1500},
        TypedCase{"the sixth digit ends the entry by itself", 1500, "1234567\r", "123456", "1500", 1500,
                  1500},
        TypedCase{"leading zeros do not count toward six digits", 1500, "0000012\r13\r", "0000012", "13", 12,
                  13},
        TypedCase{"an empty second entry shows the first", 1500, "100\r\r", "100", "100", 100, 100},
        TypedCase{"a smaller second entry shows the first in its place", 1500, "100\r50\r", "100", "100", 100,
                  100},
        TypedCase{"a longer smaller entry is blanked whole", 1500, "900\r00000012\r", "900", "900", 900, 900},
        TypedCase{"backspace takes the last digit back", 1500, "12\b\r3\r", "1", "3", 1, 3},
        TypedCase{"backspace on nothing does nothing", 1500, "5\b\b\r\r", "1", "1", 1, 1},
        TypedCase{"backspace after zeros only does nothing", 1500, "00\b\r7\r", "001", "7", 1, 7},
        TypedCase{"other keys are not echoed", 1500, "a1-2 x\r\r", "12", "12", 12, 12},
        TypedCase{"an empty collection gives an empty range", 0, "5\r\r", "51", "1", 1, 0}),
    testing_support::NamedByWhat());

TEST(StatisticsMenu, TypedNumbersStartInColumn28) {
  MenuRun run =
      Menu(2, 30, Script().Text("s4").Key("Return").Text("9").Key("Return").Key("Esc").Key("Esc").Key("Esc"));
  // The menu hides the cursor, so the screens with a visible one are the key waits of the two
  // number fields. Both prompts fill 27 columns, so digits start in column 28 and one digit moves
  // the cursor to 29.
  std::vector<std::pair<int, int>> waits;
  for (const Snapshot& s : run.result.screens)
    if (s.cursorVisible) waits.emplace_back(s.cursorColumn, s.cursorRow);
  ASSERT_GE(waits.size(), 4u);
  EXPECT_EQ(waits[0], (std::pair{28, 14})) << "the paperbacks' rows are one higher";
  EXPECT_EQ(waits[1], (std::pair{29, 14}));
  EXPECT_EQ(waits[2], (std::pair{28, 15}));
  EXPECT_EQ(waits[3], (std::pair{29, 15}));
  EXPECT_EQ(run.range.first, 4);
  EXPECT_EQ(run.range.last, 9);
}

}  // namespace

namespace {

struct CycleCase {
  const char* what;
  int kind, records;
  std::string keys;  // after "Y"; '\x1b' Esc
  // A range with first above last still counts as a run; it is the -1 that marks a case without
  // one.
  int first, last;   // {-1, -1}: no run
};

void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.what; }

Script AfterY(const std::string& keys) {
  // Unlike Typed(), this adds no closing Esc, since their number depends on whether the keys lead
  // to a run.
  Script script;
  script.Text("Y");
  for (char c : keys) {
    if (c == '\x1b')
      script.Key("Esc");
    else
      script.Key(std::string(1, c));
  }
  return script;
}

class StatisticsMenuCycleChoices : public ::testing::TestWithParam<CycleCase> {};

TEST_P(StatisticsMenuCycleChoices, GiveTheRangeOfTheChosenCycle) {
  const CycleCase& c = GetParam();
  const bool runs = c.first >= 0;
  Script script = AfterY(c.keys);
  // These two close the pie and the bars. In a case without a run the Esc in c.keys has already
  // left the cycle page, so just the one for the menu remains.
  if (runs) script.Key("Esc").Key("Esc");
  MenuRun run = Menu(c.kind, c.records, script.Key("Esc"));
  EXPECT_EQ(run.result.exitCode, 0);
  EXPECT_EQ(run.result.keysLeft, 0);
  EXPECT_EQ(run.result.frames.size(), runs ? 2u : 0u);
  EXPECT_EQ(run.range.first, c.first);
  EXPECT_EQ(run.range.last, c.last);
}

// For kind 1, c gives the 50 novels 100 to 149, but a gives only 49, from 1 to 49, as there is no
// number 0. Key 1 on the second page begins at 1750 and has no fixed end: 1800 records give 51
// novels, and 1740 give the empty range 1750 to 1740, which still runs. In WaZb the a is ignored
// on page 2, Z goes back and b then gives 50 to 99.
INSTANTIATE_TEST_SUITE_P(
    Cycles, StatisticsMenuCycleChoices,
    ::testing::Values(CycleCase{"a letter of page 1", 1, 1500, "c", 100, 149},
                      CycleCase{"Z and 1 do nothing on page 1", 1, 1500, "Z1a", 1, 49},
                      CycleCase{"a letter of page 2", 1, 1500, "Ws", 1300, 1349},
                      CycleCase{"the letters of page 1 do nothing on page 2", 1, 1500, "WaZb", 50, 99},
                      CycleCase{"the running cycle ends with the last record", 1, 1800, "w1", 1750, 1800},
                      CycleCase{"the running cycle not yet begun is empty", 1, 1740, "w1", 1750, 1740},
                      CycleCase{"a cycle the file holds in part is cut", 1, 1720, "Wy", 1700, 1720},
                      CycleCase{"Esc on page 1", 1, 1500, "\x1b", -1, -1},
                      CycleCase{"Esc on page 2", 1, 1500, "W\x1b", -1, -1},
                      CycleCase{"series B", 3, 850, "JKi", 675, 850},
                      CycleCase{"series B cut at the last record", 3, 800, "I", 675, 800},
                      CycleCase{"Esc on the series B page", 3, 850, "\x1b", -1, -1}),
    testing_support::NamedByWhat());

TEST(StatisticsMenu, CyclePagesStandUnderTheStatisticsTitleAndStayWhileTheRunCounts) {
  MenuRun a = Menu(1, 1500, AfterY("W").Key("Esc").Key("Esc"));
  // Screen 0 is the menu, 1 the page that Y opens and 2 the page after W; the assertion guards the
  // indexing below.
  ASSERT_GE(a.result.screens.size(), 3u);
  const Snapshot& page1 = a.result.screens[1];
  const Snapshot& page2 = a.result.screens[2];
  for (const Snapshot* s : {&page1, &page2}) {
    EXPECT_EQ(s->Row(2), FirstScreen(a.result).Row(2));
    EXPECT_EQ(Trimmed(*s, 6).substr(18, 5), "Name:");
    EXPECT_FALSE(s->cursorVisible);
  }
  EXPECT_EQ(page1.Text(1, 8, 4), " <A>");
  EXPECT_EQ(Trimmed(page1, 22), std::string(23, ' ') + "<W> - Weiter        <Esc> - Ende");
  EXPECT_EQ(page2.Text(1, 8, 4), " <N>");
  EXPECT_EQ(Trimmed(page2, 22), std::string(23, ' ') + std::string("<Z> - Zurück        <Esc> - Ende"_cp));
  EXPECT_EQ(Trimmed(a.result.finalScreen, 6), " Autorenstatistik: komplett") << "Esc: the menu again";

  MenuRun b = Menu(3, 850, AfterY("a").Key("Esc").Key("Esc").Key("Esc"));
  const Snapshot* pie = UnderThePie(b.result);
  ASSERT_NE(pie, nullptr);
  EXPECT_EQ(pie->Row(2), FirstScreen(b.result).Row(2));
  EXPECT_EQ(pie->Text(1, 9, 4), " <A>");
  EXPECT_EQ(Trimmed(*pie, 20), std::string(34, ' ') + "<Esc> - Ende");
  for (int row = 21; row <= 24; ++row) EXPECT_EQ(Trimmed(*pie, row), "") << "no notice under a cycle page";
}

TEST(StatisticsMenu, SInTheCollectionMenuLeadsHereAndEscBack) {
  WorkDir dir;
  WriteCollection(dir, 3, Repeated("Olaf Steen", 20));
  ScriptResult r = RunScript(Script().Text("s").Key("Esc").Key("Esc"), [] {
    // Only the kind is set here: CollectionMenu opens the file and takes the count itself, which
    // Menu() gets from OpenAsCollectionMenuDoes().
    collections::CollectionKind = collections::Kind::SeriesBNovels;
    shell::CollectionMenu();
  });
  EXPECT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.screens.size(), 3u);
  EXPECT_EQ(Trimmed(r.screens[1], 6), " Autorenstatistik: komplett");
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(r.screens[2].Row(row), r.screens[0].Row(row)) << "the collection menu again";
  EXPECT_EQ(r.screens[2].cursorRow, r.screens[0].cursorRow);
}

}  // namespace
