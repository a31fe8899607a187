/*
 * Checks the two constant cycle tables as data. One helper walks a table from novel 1 to its
 * expected last novel and holds each row to its column widths; the other tests tie numbers, keys
 * and the open flag to the row's position and check where the pages cut the tables. The rows must
 * therefore stand in novel order.
 */
#include "cycles/cycle_tables.h"

#include <gtest/gtest.h>

namespace {

using cycles::CycleInfo;

void ExpectContiguous(std::span<const CycleInfo> table, int last) {
  // The first novel the coming row must have; after the loop it is one past the table's last
  // novel.
  int next = 1;
  for (const CycleInfo& c : table) {
    EXPECT_EQ(c.first, next) << c.number;
    EXPECT_GE(c.last, c.first) << c.number;
    EXPECT_LE(c.name.size(), 37u) << c.number;
    EXPECT_EQ(c.period.size(), 13u) << c.number;
    next = c.last + 1;
  }
  EXPECT_EQ(next - 1, last);
}

TEST(CycleTables, RangesCoverBothSeriesWithoutGapOrOverlap) {
  ExpectContiguous(cycles::SeriesACycles, 1799);
  ExpectContiguous(cycles::SeriesBCycles, 850);
}

TEST(CycleTables, KeysFollowTheAlphabetAndOnlyTheLastSeriesACycleRuns) {
  for (int i = 0; i < 26; ++i) {
    const CycleInfo& c = cycles::SeriesACycles[i];
    EXPECT_EQ(c.number, i + 1);
    // Rows 0 to 24 take 'A' to 'Y'; row 25, cycle 26, takes '1' and is the open one.
    EXPECT_EQ(c.key, i < 25 ? 'A' + i : '1');
    EXPECT_EQ(c.open, i == 25);
  }
  for (int i = 0; i < 9; ++i) EXPECT_EQ(cycles::SeriesBCycles[i].key, 'A' + i);
  bool someNameFillsTheColumn = false;
  for (const CycleInfo& c : cycles::SeriesACycles) someNameFillsTheColumn |= c.name.size() == 37;
  EXPECT_TRUE(someNameFillsTheColumn);
}

TEST(CycleTables, PagesSplitSeriesAAtCycleThirteen) {
  EXPECT_EQ(cycles::CyclesOnPage(cycles::CyclePage::A1).size(), 13u);
  EXPECT_EQ(cycles::CyclesOnPage(cycles::CyclePage::A2).front().number, 14);
  EXPECT_EQ(cycles::CyclesOnPage(cycles::CyclePage::A2).back().key, '1');
  EXPECT_EQ(cycles::CyclesOnPage(cycles::CyclePage::B).size(), 9u);
}

}  // namespace
