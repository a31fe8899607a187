// Where the charts' texts stand on a terminal without pictures: every text whole, none over
// another, each as near to its place in the frame as the cells allow.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "pictures/frame_cells.h"
#include "statistics/author_tally.h"
#include "statistics/statistics_charts.h"
#include "statistics/statistics_range.h"
#include "support/fixtures.h"
#include "support/frames.h"

namespace {

using machine::GraphicsFrame;
using pictures::CellText;
using pictures::FrameCells;

// n authors, author i (from 0) with n + 1 - i novels, names of 12 letters.
void FillTally(int authors) {
  statistics::Tally.clear();
  int total = 0;
  for (int i = 0; i < authors; ++i) {
    std::string name = "Verfasser " + std::string(1, static_cast<char>('A' + i % 26)) +
                       std::string(1, static_cast<char>('a' + i / 26));
    statistics::Tally.push_back({name, authors + 1 - i});
    total += authors + 1 - i;
  }
  statistics::CurrentRange = {1, total};
}

// The pie chart's frame and the bar chart's, with the triplex font at hand.
std::pair<GraphicsFrame, GraphicsFrame> Charts(int authors) {
  testing_support::WorkDir dir;
  dir.Write("SYSTEM/ROWMANT.JHF", testing_support::TriplexFontBytes());
  FillTally(authors);
  GraphicsFrame pie = testing_support::Drawn(statistics::DrawPieChart);
  GraphicsFrame bars = testing_support::Drawn(statistics::DrawBarChart);
  return {pie, bars};
}

// Every cell a text covers, checked inside the grid and covered once.
void ExpectWholeAndApart(const FrameCells& cells, int columns, int rows, const std::string& what) {
  std::set<std::pair<int, int>> covered;
  for (const CellText& text : cells.texts)
    for (int i = 0; i < static_cast<int>(text.text.size()); ++i) {
      int column = text.column + (text.vertical ? 0 : i), row = text.row + (text.vertical ? i : 0);
      EXPECT_TRUE(column >= 0 && column < columns && row >= 0 && row < rows) << what << ": " << text.text;
      EXPECT_TRUE(covered.insert({column, row}).second) << what << ": " << text.text << " over another";
    }
}

const CellText* Find(const FrameCells& cells, const std::string& text) {
  for (const CellText& cell : cells.texts)
    if (cell.text == text) return &cell;
  return nullptr;
}

// 80x25 and 80x48, and 69x24: the cells of a sixel picture in an xterm of 6x13 pixel cells.
TEST(ChartCells, EveryTextWholeAndApart) {
  for (int authors : {1, 8, 20, 34}) {
    auto [pie, bars] = Charts(authors);
    for (auto [columns, rows] : {std::pair{80, 25}, {80, 48}, {69, 24}}) {
      std::string what =
          std::to_string(authors) + " authors, " + std::to_string(columns) + "x" + std::to_string(rows);
      FrameCells pieCells = pictures::LayOutFrameCells(pie.Texts(), columns, rows);
      FrameCells barCells = pictures::LayOutFrameCells(bars.Texts(), columns, rows);
      ExpectWholeAndApart(pieCells, columns, rows, "pie, " + what);
      ExpectWholeAndApart(barCells, columns, rows, "bars, " + what);
      for (const auto& entry : statistics::Tally) {
        EXPECT_NE(Find(pieCells, entry.name), nullptr) << what;
        const CellText* name = Find(barCells, entry.name);
        ASSERT_NE(name, nullptr) << what;
        EXPECT_TRUE(name->vertical) << what;
      }
    }
  }
}

// However small the window, every text stays inside it: cut where it is wider, over another
// where there is no room.
TEST(ChartCells, EveryWindowSizeKeepsTheTextsInside) {
  auto [pie, bars] = Charts(34);
  for (int columns = 1; columns <= 90; columns += 7)
    for (int rows = 1; rows <= 50; rows += 3)
      for (const GraphicsFrame* frame : {&pie, &bars}) {
        FrameCells cells = pictures::LayOutFrameCells(frame->Texts(), columns, rows);
        ASSERT_EQ(cells.rowTops.size(), static_cast<std::size_t>(rows) + 1);
        for (const CellText& text : cells.texts) {
          int length = static_cast<int>(text.text.size());
          EXPECT_GE(text.column, 0);
          EXPECT_GE(text.row, 0);
          EXPECT_LE(text.column + (text.vertical ? 1 : length), columns) << columns << "x" << rows;
          EXPECT_LE(text.row + (text.vertical ? length : 1), rows) << columns << "x" << rows;
        }
      }
}

// In 48 rows the frame's 10 pixels of a legend step are one row: each line at its own place.
TEST(ChartCells, From48RowsTheLegendKeepsItsPlaces) {
  auto [pie, bars] = Charts(34);
  FrameCells cells = pictures::LayOutFrameCells(pie.Texts(), 80, 48);
  for (int i = 0; i < 34; ++i) {
    const CellText* name = Find(cells, statistics::Tally[static_cast<std::size_t>(i)].name);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->row, 11 + i);
    EXPECT_EQ(name->column, 0);
  }
  const CellText* weiter = Find(cells, "<Esc> - Weiter");
  ASSERT_NE(weiter, nullptr);
  EXPECT_EQ(weiter->row, 45);
}

// Vertical texts hang from their top in rows enough for the longest; the rows above share
// the rest of the frame evenly.
TEST(ChartCells, RowsBelowVerticalTextsAreAsManyAsTheLongestNeeds) {
  std::vector<machine::FrameText> texts = {
      {"Titel", 200, 0, 40, 8, false, 0, 15},
      {"Senkrecht", 300, 336, 8, 72, true, 1, 3},
  };
  FrameCells cells = pictures::LayOutFrameCells(texts, 80, 25);
  ASSERT_EQ(cells.rowTops.size(), 26u);
  EXPECT_EQ(cells.rowTops[16], 336) << "9 rows for 9 letters below 336";
  EXPECT_EQ(cells.rowTops[25], 480);
  EXPECT_EQ(cells.rowTops[8], 168);
  const CellText* vertical = Find(cells, "Senkrecht");
  ASSERT_NE(vertical, nullptr);
  EXPECT_EQ(vertical->row, 16);
  EXPECT_EQ(vertical->column, 38);
}

}  // namespace
