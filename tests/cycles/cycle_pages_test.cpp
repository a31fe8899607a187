/*
 * Draws the title and the three cycle pages and compares them with the expected layout column by
 * column, then checks which keys open a cycle or turn a page. Most expected rows are built from
 * the same cycle tables the program uses, so a few are also written out in full to catch a wrong
 * table entry. Pages are drawn from the cursor's row downwards: after the title that is row 6, on
 * a cleared screen row 1. The key tests at the end need no screen.
 */
#include "cycles/cycle_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "console/keyboard.h"
#include "console/screen.h"
#include "cp437/cp437.h"
#include "hosts/script/script_host.h"
#include "support/fixtures.h"
#include "support/run_screen.h"

namespace {

using cycles::CyclePage;
using cycles::CycleSeries;
using hosts::Script;
using hosts::Snapshot;
using testing_support::Trimmed;

// The order matters: clearing puts the cursor at the top, the title leaves it on row 6, and the
// page starts from there. Without the title everything would sit five rows higher.
Snapshot Drawn(CycleSeries series, CyclePage page) {
  return testing_support::RunScreen(Script(),
                                    [=] {
                                      console::ClearScreen();
                                      cycles::DrawCycleTitle(series);
                                      cycles::DrawCyclePage(page);
                                    })
      .finalScreen;
}

// Also cuts text longer than width. It counts bytes, which equal columns only for code page text,
// so names with umlauts must not be passed in as UTF-8.
std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  padded.resize(width, ' ');
  return padded;
}

// Columns 1-80 of a cycle row as the table lays it out.
std::string CycleRow(const cycles::CycleInfo& c, std::string_view novels) {
  // The number is right-aligned in three columns, so 1 becomes "  1" and 13 becomes " 13". With
  // the key before it and the label after it, the name starts in column 19, and its 37 columns put
  // the period in column 56.
  std::string number = std::to_string(c.number);
  return Padded(" <" + std::string(1, c.key) + ">" + std::string(3 - number.size(), ' ') + number +
                    ". Zyklus:  " + Padded(c.name, 37) + std::string(c.period) + std::string(novels),
                80);
}

// The attribute of every column of a cycle row.
void ExpectCycleRowColours(const Snapshot& s, int row, const cycles::CycleInfo& c, int lastNovelColumn) {
  for (int col = 1; col <= 80; ++col) {
    // Whatever no branch below claims stays normal, such as the brackets around the key and the
    // padding behind a short name. The period is coloured over all its 13 columns, blanks
    // included.
    int expected = 0x07;
    if (col == 3)
      expected = 0x05;
    else if (col >= 5 && col <= 18)
      expected = 0x0A;
    else if (col >= 19 && col < 19 + static_cast<int>(c.name.size()))
      expected = 0x0E;
    else if (col >= 56 && col <= 68)
      expected = 0x0C;
    else if (col >= 69 && col <= lastNovelColumn)
      expected = 0x0D;
    // A failed ASSERT leaves only this helper, so a wrong row is reported once, at its first bad
    // column, and the test goes on to the next row.
    ASSERT_EQ(s.Attr(col, row), expected) << "row " << row << " column " << col;
  }
}

// "Name:" starts in column 19 above the names, "Zeitraum:" ends in column 64 and "Romane:" in
// column 77. The attribute is sampled at those edges, and column 18 shows that the colour does not
// start early.
void ExpectHeads(const Snapshot& s, int row) {
  EXPECT_EQ(Trimmed(s, row), std::string(18, ' ') + "Name:" + std::string(32, ' ') +
                                 "Zeitraum:" + std::string(6, ' ') + "Romane:");
  EXPECT_EQ(s.Attr(19, row), 0x06);
  EXPECT_EQ(s.Attr(64, row), 0x06);
  EXPECT_EQ(s.Attr(77, row), 0x06);
  EXPECT_EQ(s.Attr(18, row), 0x07);
}

// 78 bars and the two corners make up the 80 columns of a frame row.
std::string Bar() {
  std::string bar;
  for (int i = 0; i < 78; ++i) bar += "═"_cp;
  return bar;
}

TEST(CyclePages, SpacedTitlesInTheFrameThenTheStatusLine) {
  // The blanks are written out because the odd one falls on different sides: 7 left and 6 right
  // for series A, 13 left and 14 right for series B. Each row adds up to 78 columns.
  struct Case {
    CycleSeries series;
    std::string row2;
  } cases[] = {
      {CycleSeries::A, std::string(7, ' ') +
                           "D i e   Z y k l e n   d e r   K a d e n   V o r l i x - S e r i e" +
                           std::string(6, ' ')},
      {CycleSeries::B,
       std::string(13, ' ') + "D i e   Z y k l e n   d e r   Z e m i r - S e r i e" + std::string(14, ' ')},
  };
  for (const Case& c : cases) {
    Snapshot s = testing_support::RunScreen(Script(), [&] {
                   console::ClearScreen();
                   cycles::DrawCycleTitle(c.series);
                   // Marks where the title left the cursor, which is the row a page drawn next
                   // would start on.
                   console::WriteText("#");
                 }).finalScreen;
    EXPECT_EQ(s.Row(1), std::string("╔"_cp) + Bar() + std::string("╗"_cp));
    EXPECT_EQ(s.Row(2), std::string("║"_cp) + c.row2 + std::string("║"_cp));
    EXPECT_EQ(s.Row(3), std::string("╚"_cp) + Bar() + std::string("╝"_cp));
    for (int row = 1; row <= 3; ++row)
      for (int col = 1; col <= 80; ++col) ASSERT_EQ(s.Attr(col, row), 0x1B) << row << "/" << col;
    EXPECT_EQ(s.Text(1, 6, 1), "#") << "the cursor waits in column 1 of row 6";
    EXPECT_EQ(Trimmed(s, 4), "");
    EXPECT_EQ(Trimmed(s, 5), "");
    // The script sets no clock, so this is the time RunScreen runs with by default.
    EXPECT_EQ(s.Text(2, 25, 20), "09:05 Mo, 03.07.2000");
    EXPECT_EQ(s.Attr(80, 25), 0x1B);
  }
}

TEST(CyclePages, FirstSeriesAPageRowByRow) {
  Snapshot s = Drawn(CycleSeries::A, CyclePage::A1);
  ExpectHeads(s, 6);
  for (int row : {4, 5, 7, 21, 23, 24}) EXPECT_EQ(Trimmed(s, row), "") << row;
  EXPECT_EQ(s.Row(8),
            Padded(" <A>  1. Zyklus:  Die Sternenpforte von Aldebar        1971-1984         1-  49", 80));
  EXPECT_EQ(s.Row(20),
            Padded(" <M> 13. Zyklus:  Das galaktische Konzil               3582-3586       800- 867", 80));
  // Thirteen cycles fill rows 8 to 20. The first novel is right-aligned in six columns and the
  // last in four, so 1 and 49 give "     1-  49". That is 11 columns from column 69, which ends in
  // column 79.
  for (int i = 0; i < 13; ++i) {
    const cycles::CycleInfo& c = cycles::SeriesACycles[i];
    std::string first = std::to_string(c.first), last = std::to_string(c.last);
    EXPECT_EQ(s.Row(8 + i), CycleRow(c, std::string(6 - first.size(), ' ') + first + "-" +
                                            std::string(4 - last.size(), ' ') + last));
    ExpectCycleRowColours(s, 8 + i, c, 79);
  }
  EXPECT_EQ(Trimmed(s, 22), std::string(23, ' ') + "<W> - Weiter        <Esc> - Ende");
  for (int col = 1; col <= 80; ++col) {
    // Only the key names are coloured: W in column 25 and Esc in columns 45 to 47. Their brackets
    // stay normal.
    bool key = col == 25 || (col >= 45 && col <= 47);
    ASSERT_EQ(s.Attr(col, 22), key ? 0x05 : 0x07) << col;
  }
  EXPECT_EQ(s.cursorColumn, 56);
  EXPECT_EQ(s.cursorRow, 22);
}

TEST(CyclePages, SecondSeriesAPageWithTheFullNameAndTheRunningCycle) {
  Snapshot s = Drawn(CycleSeries::A, CyclePage::A2);
  ExpectHeads(s, 6);
  EXPECT_EQ(s.Row(8),
            Padded(" <N> 14. Zyklus:  Die Dunkelwolke                      3585-3587       868- 899", 80));
  EXPECT_EQ(s.Row(10),
            Padded(" <P> 16. Zyklus:  Die Hüter des Lichts                  424 SKR       1000-1099"_cp, 80));
  // This name uses all 37 columns, so the period follows without a gap. Any longer name would push
  // the rest of the row to the right.
  EXPECT_EQ(s.Row(18), " <X> 24. Zyklus:  Die Brücken zu den fernen Sternhaufen1201-1216 SKR  1650-1699 "_cp);
  EXPECT_EQ(s.Row(20),
            Padded(" <1> 26. Zyklus:  Die Chronik der verlorenen Flotte    1218-     SKR  1750-1799", 80));
  // Page two continues the same table at index 13, so row 8 shows cycle 14 and row 20 shows cycle
  // 26.
  for (int i = 0; i < 13; ++i) ExpectCycleRowColours(s, 8 + i, cycles::SeriesACycles[13 + i], 79);
  EXPECT_EQ(Trimmed(s, 21), "");
  EXPECT_EQ(Trimmed(s, 22), std::string(23, ' ') + std::string("<Z> - Zurück        <Esc> - Ende"_cp));
  EXPECT_EQ(s.Attr(25, 22), 0x05);
  EXPECT_EQ(s.Attr(44, 22), 0x07);
  // "Zurück" is as long as "Weiter" in the code page, so Esc and the final cursor stand in the
  // same columns as on page one.
  EXPECT_EQ(s.Attr(45, 22), 0x05);
  EXPECT_EQ(s.cursorColumn, 56);
}

TEST(CyclePages, SeriesBPageStartsOneRowLower) {
  Snapshot s = Drawn(CycleSeries::B, CyclePage::B);
  EXPECT_EQ(Trimmed(s, 6), "");
  ExpectHeads(s, 7);
  EXPECT_EQ(Trimmed(s, 8), "");
  EXPECT_EQ(s.Row(9),
            Padded(" <A>  1. Zyklus:  Das Erwachen von Zemir                 ? - ?          1-  99", 80));
  EXPECT_EQ(s.Row(17),
            Padded(" <I>  9. Zyklus:  Das Ende der Zeitlinien                ? - ?        675- 850", 80));
  // Nine cycles fill rows 9 to 17. The novel range is one column narrower than in series A, so its
  // colour ends in column 78.
  for (int i = 0; i < 9; ++i) {
    const cycles::CycleInfo& c = cycles::SeriesBCycles[i];
    EXPECT_EQ(s.Text(56, 9 + i, 13), "  ? - ?      ");
    ExpectCycleRowColours(s, 9 + i, c, 78);
  }
  for (int row : {18, 19, 21, 22, 23, 24}) EXPECT_EQ(Trimmed(s, row), "") << row;
  EXPECT_EQ(Trimmed(s, 20), std::string(34, ' ') + "<Esc> - Ende");
  EXPECT_EQ(s.Attr(35, 20), 0x07);
  EXPECT_EQ(s.Attr(36, 20), 0x05);
  EXPECT_EQ(s.Attr(39, 20), 0x07);
  EXPECT_EQ(s.cursorColumn, 47);
  EXPECT_EQ(s.cursorRow, 20);
}

TEST(CyclePages, ColoursAreNormalAfterDrawing) {
  hosts::ScriptResult r = testing_support::RunScreen(Script(), [] {
    console::ClearScreen();
    // Drawn without a title, so the page starts on row 1. The footer is 16 rows below the heads,
    // on row 17 here and on row 22 under a title, and the x lands right behind it.
    cycles::DrawCyclePage(CyclePage::A1);
    console::WriteText("x");
  });
  EXPECT_EQ(r.finalScreen.Attr(56, 17), 0x07);
  EXPECT_EQ(r.finalScreen.Text(56, 17, 1), "x") << "heads on the start row 1, footer on row 17";
}

// Letters work in either case. Page two runs from N for 14 to Y for 25 and goes on with 1 for 26,
// because Z turns the page there. W opens cycle 23 on page two but is no cycle key on page one.
TEST(CyclePages, CycleForKeyKnowsTheKeysOfEachPage) {
  struct Case {
    CyclePage page;
    unsigned char key;
    int number;  // 0: none
  } cases[] = {
      {CyclePage::A1, 'A', 1},  {CyclePage::A1, 'c', 3},  {CyclePage::A1, 'M', 13}, {CyclePage::A1, 'm', 13},
      {CyclePage::A1, 'N', 0},  {CyclePage::A1, 'W', 0},  {CyclePage::A1, '1', 0},  {CyclePage::A1, 'Z', 0},
      {CyclePage::A1, '?', 0},  {CyclePage::A1, 27, 0},   {CyclePage::A2, 'N', 14}, {CyclePage::A2, 'w', 23},
      {CyclePage::A2, 'Y', 25}, {CyclePage::A2, '1', 26}, {CyclePage::A2, 'Z', 0},  {CyclePage::A2, 'A', 0},
      {CyclePage::A2, 'M', 0},  {CyclePage::A2, '2', 0},  {CyclePage::B, 'A', 1},   {CyclePage::B, 'i', 9},
      {CyclePage::B, 'J', 0},   {CyclePage::B, '1', 0},   {CyclePage::B, 'W', 0},   {CyclePage::B, 0xE4, 0},
  };
  for (const Case& c : cases) {
    const cycles::CycleInfo* found = cycles::CycleForKey(c.page, c.key);
    EXPECT_EQ(found ? found->number : 0, c.number) << static_cast<int>(c.page) << " " << c.key;
  }
  // Compares addresses: the result points into the cycle table itself and is not a copy.
  EXPECT_EQ(cycles::CycleForKey(CyclePage::B, 'C'), &cycles::SeriesBCycles[2]);
  EXPECT_EQ(cycles::CycleForKey(CyclePage::A2, 'X'), &cycles::SeriesACycles[23]);
}

// A result that tests false means that the page stays. W on page two must give that, since it
// opens a cycle there, and series B has a single page to show.
TEST(CyclePages, OnlyTheFooterKeysTurnPages) {
  EXPECT_EQ(cycles::TurnedPage(CyclePage::A1, 'W'), CyclePage::A2);
  EXPECT_EQ(cycles::TurnedPage(CyclePage::A1, 'w'), CyclePage::A2);
  EXPECT_EQ(cycles::TurnedPage(CyclePage::A2, 'z'), CyclePage::A1);
  EXPECT_FALSE(cycles::TurnedPage(CyclePage::A1, 'Z'));
  EXPECT_FALSE(cycles::TurnedPage(CyclePage::A2, 'W'));
  EXPECT_FALSE(cycles::TurnedPage(CyclePage::B, 'W'));
  EXPECT_FALSE(cycles::TurnedPage(CyclePage::B, 'Z'));
}

}  // namespace
