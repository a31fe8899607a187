// The charts as sixels are small: the frame's own colours, run by run.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "pictures/frame_cells.h"
#include "pictures/frame_png.h"
#include "pictures/frame_sixels.h"
#include "statistics/author_tally.h"
#include "statistics/statistics_charts.h"
#include "statistics/statistics_range.h"
#include "support/fixtures.h"
#include "support/frames.h"

namespace {

using machine::GraphicsFrame;

// 25 authors, counts 40, 38, ... 2 and five of one novel: slices of every width.
GraphicsFrame PieOf25Authors() {
  testing_support::WorkDir dir;
  dir.Write("SYSTEM/ROWMANT.JHF", testing_support::TriplexFontBytes());
  statistics::Tally.clear();
  int total = 0;
  for (int i = 0; i < 25; ++i) {
    int count = i < 20 ? 40 - 2 * i : 1;
    statistics::Tally.push_back({"Autorin Nummer " + std::to_string(i + 1), count});
    total += count;
  }
  statistics::CurrentRange = {1, total};
  return testing_support::Drawn(statistics::DrawPieChart);
}

std::size_t PngSize(const GraphicsFrame& frame) {
  std::FILE* file = std::tmpfile();
  EXPECT_TRUE(pictures::WriteFramePng(frame, file));
  auto size = static_cast<std::size_t>(std::ftell(file));
  std::fclose(file);
  return size;
}

TEST(ChartSixels, APieOf25AuthorsInAtMostTwiceItsPng) {
  GraphicsFrame frame = PieOf25Authors();
  std::size_t png = PngSize(frame);
  ASSERT_GT(png, 1000u);
  // The frame's own size, the largest sent.
  std::size_t sixels = pictures::FrameSixels(frame, 640, 480).size();
  EXPECT_LE(sixels, 2 * png);
  std::cout << "pie of 25 authors at 640x480: sixels " << sixels << " bytes, PNG " << png << " bytes\n";
  // An xterm VT340 of 80x25 cells of 6x13 pixels: 69x24 cells, the art alone, texts in cells.
  pictures::FrameCells cells = pictures::LayOutFrameCells(frame.Texts(), 69, 24);
  std::size_t art = pictures::ArtSixels(frame, 69 * 6, cells.rowTops, 13).size();
  EXPECT_LE(art, 2 * png);
  std::cout << "pie of 25 authors at 414x312, texts in cells: sixels " << art << " bytes\n";
}

}  // namespace
