/*
 * Draws the author statistics as a pie and a bar chart in a scripted run and checks the pixels of
 * both frames. The charts depend on global state: Tally, CurrentRange and CollectionKind are set
 * before DrawStatisticsCharts runs, by Draw from a list of counts or by hand where a test needs
 * another range. Each chart waits for Esc, so a script needs two of them and yields the pie as
 * frame 0 and the bars as frame 1. Texts are checked against the same text drawn alone, shapes by
 * sampled points or the box of a colour.
 */
#include "statistics/statistics_charts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/collection_file.h"
#include "graphics/graphics.h"
#include "hosts/script/script_host.h"
#include "machine/graphics_frame.h"
#include "statistics/author_tally.h"
#include "statistics/statistics_range.h"
#include "support/fixtures.h"
#include "support/frames.h"

namespace {

using namespace graphics;
using hosts::RunScript;
using hosts::Script;
using hosts::ScriptResult;
using machine::GraphicsFrame;
using testing_support::Drawn;
using testing_support::InkBox;
using testing_support::PixelBox;
using testing_support::WorkDir;

// Centre of the pie. With its rim 209 pixels out it spans x 210 to 628 and y 61 to 479, which
// leaves the columns left of 210 to the legend.
constexpr int kCx = 419, kCy = 270;

struct Charts {
  GraphicsFrame pie;
  GraphicsFrame bars;
  ScriptResult result;
};

// The stroked font where the program finds it.
void InstallFont(const WorkDir& dir) { dir.Write("SYSTEM/ROWMANT.JHF", testing_support::TriplexFontBytes()); }

// A run's table of counts over the range 1..sum of counts of the paperbacks (no joint novels).
Charts Draw(const std::vector<int>& counts, std::vector<std::string> names = {}, bool withFont = true) {
  WorkDir dir;
  if (withFont) InstallFont(dir);
  collections::CollectionKind = collections::Kind::SeriesAPaperbacks;
  statistics::Tally.clear();
  int total = 0;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    std::string name = i < names.size() ? names[i] : "Autor " + std::to_string(i + 1);
    statistics::Tally.push_back({name, counts[i]});
    total += counts[i];
  }
  // An empty list gives the range 1 to 0, which the empty-chart tests expect in the caption.
  statistics::CurrentRange = {1, total};
  Charts charts;
  charts.result = RunScript(Script().Key("Esc").Key("Esc"), statistics::DrawStatisticsCharts);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
  // function that returns Charts. With another number of frames, pie and bars stay as constructed.
  EXPECT_EQ(charts.result.frames.size(), 2u);
  if (charts.result.frames.size() == 2) {
    charts.pie = charts.result.frames[0];
    charts.bars = charts.result.frames[1];
  }
  return charts;
}

// The colour of the pie at an angle, well inside the rim and away from the radii.
int PieColourAt(const GraphicsFrame& frame, double degrees, double distance = 150) {
  // Angles run counter-clockwise from three o'clock, and y is subtracted because screen rows grow
  // downwards: 0 degrees samples (569, 270), 90 degrees (419, 120).
  double radians = degrees * std::numbers::pi / 180.0;
  return frame.At(kCx + static_cast<int>(std::lround(distance * std::cos(radians))),
                  kCy - static_cast<int>(std::lround(distance * std::sin(radians))));
}

// A text in the bitmap font, size 1, with the box its cells take for the justification.
struct Label {
  int x, y, alongX, alongY;
  std::string text;
  int colour;
};

// Right and bottom justification include the anchor pixel: 14 letters right-justified at 639 take
// x 528 to 639. Centred on y 110, a text takes rows 106 to 113.
PixelBox CellBox(const Label& l) {
  int width = 8 * static_cast<int>(l.text.size());
  int left = l.alongX == kCentreText ? l.x - width / 2 : l.alongX == kLeftText ? l.x : l.x - width + 1;
  int top = l.alongY == kCentreText ? l.y - 4 : l.alongY == kTopText ? l.y : l.y - 7;
  return {left, top, left + width - 1, top + 7};
}

// True when the frame shows exactly this text in the cells it takes.
::testing::AssertionResult Shows(const GraphicsFrame& frame, const Label& l) {
  // No text style is set, so this rests on a new frame starting with the 8 by 8 font that CellBox
  // assumes. Background pixels count too: a stray dot inside the cells fails, while anything
  // outside them goes unseen.
  GraphicsFrame alone = Drawn([&] {
    SetColor(l.colour);
    SetTextJustify(l.alongX, l.alongY);
    OutTextXY(l.x, l.y, l.text);
  });
  PixelBox box = CellBox(l);
  for (int y = box.top; y <= box.bottom; ++y)
    for (int x = box.left; x <= box.right; ++x)
      if (frame.At(x, y) != alone.At(x, y))
        return ::testing::AssertionFailure() << "\"" << l.text << "\" differs at " << x << "," << y;
  return ::testing::AssertionSuccess();
}

// The box of one colour's pixels within a part of the frame.
PixelBox ColourBox(const GraphicsFrame& frame, int colour, PixelBox within) {
  // Starts inside out, so the first pixel found sets all four edges. If right is still -1 the
  // colour is absent, which callers test for with PixelBox{}.
  PixelBox box{640, 480, -1, -1};
  for (int y = within.top; y <= within.bottom; ++y)
    for (int x = within.left; x <= within.right; ++x)
      if (frame.At(x, y) == colour)
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
  return box.right < 0 ? PixelBox{} : box;
}

// Six characters take x 150 to 197, and a step of 10 leaves two blank rows between the 8-pixel
// cells.
Label Legend(int row, std::string text, int colour) {
  return {150, 110 + 10 * row, kLeftText, kCentreText, text, colour};
}
Label PieCaption(std::string text) { return {319, 45, kCentreText, kTopText, text, 15}; }

TEST(StatisticsCharts, PieChartOneAuthorIsAWholeCircleInColourOne) {
  Charts c = Draw({49});
  for (int degrees = 0; degrees < 360; degrees += 15) EXPECT_EQ(PieColourAt(c.pie, degrees), 1) << degrees;
  EXPECT_EQ(c.pie.At(kCx + 209, kCy), 15) << "outlined in white";
  EXPECT_EQ(InkBox(c.pie).right, kCx + 209);
  EXPECT_TRUE(Shows(c.pie, Legend(0, "100.00%", 1)));
  EXPECT_TRUE(Shows(c.pie, {5, 110, kLeftText, kCentreText, "Autor 1", 1}));
  EXPECT_TRUE(Shows(c.pie, PieCaption("Romane Nr. 1 bis 49 (49 Romane)")));
  EXPECT_TRUE(Shows(c.pie, {5, 450, kLeftText, kCentreText, "<Esc> - Weiter", 15}));
}

TEST(StatisticsCharts, PieChartSixteenEqualAuthorsRoundToTwentyTwoDegreesAndTheSixteenthTakesColourOneAgain) {
  Charts c = Draw(std::vector<int>(16, 1));
  for (int k = 0; k < 15; ++k) {
    // Slices start at the sum of the rounded angles before them, so slice k + 1 begins at 22 * k
    // and is sampled in its middle. 15 * 22 = 330 leaves the sixteenth 30 degrees.
    EXPECT_EQ(PieColourAt(c.pie, 22 * k + 11), k + 1) << "slice " << k + 1 << " from " << 22 * k;
    EXPECT_TRUE(Shows(c.pie, Legend(k, " 6.25%", k + 1)));
  }
  EXPECT_EQ(PieColourAt(c.pie, 21), 1);
  // Halves go to the even neighbour in the expected values: 22.5 to 22 here, 67.5 to 68 for a
  // bar's height.
  EXPECT_EQ(PieColourAt(c.pie, 23), 2) << "22.5 degrees round to 22";
  EXPECT_EQ(PieColourAt(c.pie, 329), 15);
  EXPECT_EQ(PieColourAt(c.pie, 331), 1) << "the last slice runs from 330 to 360";
  EXPECT_EQ(PieColourAt(c.pie, 359), 1);
  EXPECT_TRUE(Shows(c.pie, Legend(15, " 6.25%", 1)));
}

TEST(StatisticsCharts, PieChartOneOfEightIsFortyFiveDegreesAndOneOfTwentyHasALeadingBlank) {
  Charts eight = Draw({7, 1});
  // 7 of 8 novels take 315 degrees; the samples lie one degree to either side of that radius.
  EXPECT_EQ(PieColourAt(eight.pie, 314), 1);
  EXPECT_EQ(PieColourAt(eight.pie, 316), 2);
  EXPECT_TRUE(Shows(eight.pie, Legend(0, "87.50%", 1)));
  EXPECT_TRUE(Shows(eight.pie, Legend(1, "12.50%", 2)));
  Charts twenty = Draw({19, 1});
  EXPECT_TRUE(Shows(twenty.pie, Legend(0, "95.00%", 1)));
  EXPECT_TRUE(Shows(twenty.pie, Legend(1, " 5.00%", 2)));
  EXPECT_TRUE(Shows(twenty.pie, PieCaption("Romane Nr. 1 bis 20 (20 Romane)")));
}

// 18 letters end before the percentage at x 150 and fit between y 336 and the screen's bottom.
const std::vector<std::string> kLongNames = {
    "Friederike von Wei\xE1"
    "enhorst-Ahl",
    "Hartmut Quellenberg", "Ida Sonnenfeld-Bo", "Kai"};
// 18 letters of 8 pixels are 144: from x 5 they end at 148, from y 336 at row 479. The second name
// loses one letter; the third, with 17, stays whole.
const std::vector<std::string> kShownNames = {"Friederike von Wei", "Hartmut Quellenber", "Ida Sonnenfeld-Bo",
                                              "Kai"};

TEST(StatisticsCharts, PieChartLegendNamesAreCutBeforeTheirPercentage) {
  Charts c = Draw({5, 3, 1, 1}, kLongNames);
  const char* percents[] = {"50.00%", "30.00%", "10.00%", "10.00%"};
  for (int row = 0; row < 4; ++row) {
    const int colour = row + 1, y = 110 + 10 * row;
    EXPECT_TRUE(Shows(c.pie, {5, y, kLeftText, kCentreText, kShownNames[row], colour})) << row;
    EXPECT_TRUE(Shows(c.pie, Legend(row, percents[row], colour))) << row;
    EXPECT_EQ(ColourBox(c.pie, colour, {149, y - 4, 149, y + 3}), PixelBox{}) << "no letter ends on 149";
    // Columns 198 to 209 lie between the last percentage cell and the pie's left rim at 210.
    EXPECT_EQ(ColourBox(c.pie, colour, {198, y - 4, 209, y + 3}), PixelBox{})
        << "nothing between text and pie";
  }
}

TEST(StatisticsCharts, PieChartSliceThatRoundsToNothingIsStillOneDegreeWide) {
  // 800 of 802 novels take 359 degrees; the next author's 0.45 degrees become 358-359.
  Charts c = Draw({800, 1, 1});
  EXPECT_EQ(PieColourAt(c.pie, 300), 1);
  // At 200 pixels from the centre a degree is only about 3.5 pixels wide, so the points are given
  // as offsets: 5 rows below the centre is atan(5 / 200), 1.4 degrees before 360, and 2 rows below
  // is 0.6.
  EXPECT_EQ(c.pie.At(kCx + 200, kCy + 5), 2) << "358.5 degrees";
  EXPECT_EQ(c.pie.At(kCx + 200, kCy + 2), 3) << "359.4 degrees: the last slice";
  EXPECT_TRUE(Shows(c.pie, Legend(1, " 0.12%", 2)));
}

TEST(StatisticsCharts, PieChartSlicesPastTheFullCircleAreDrawnFrom359To360) {
  // 240 novels, 1.5 degrees each: 229 novels give 344 degrees, each single novel 2 more, so the
  // eighth single novel reaches 360 and the three after it are squeezed into the last degree.
  std::vector<int> counts = {229};
  for (int i = 0; i < 11; ++i) counts.push_back(1);
  Charts c = Draw(counts);
  // The first single novel covers 344 to 346. The seventh covers 356 to 358, so 357 shows author 8
  // in colour 8.
  EXPECT_EQ(PieColourAt(c.pie, 345), 2);
  EXPECT_EQ(PieColourAt(c.pie, 357), 8);
  EXPECT_EQ(c.pie.At(kCx + 200, kCy + 5), 9) << "358.6 degrees: the eighth single novel ends at 360";
  EXPECT_EQ(c.pie.At(kCx + 200, kCy + 2), 12) << "359.4 degrees: the last author is drawn last at 359-360";
}

TEST(StatisticsCharts, PieChartOfAnEmptyRangeShowsOnlyTheTitlesAndTheWayOut) {
  Charts c = Draw({});
  EXPECT_TRUE(Shows(c.pie, PieCaption("Romane Nr. 1 bis 0 (0 Romane)")));
  EXPECT_TRUE(Shows(c.pie, {5, 450, kLeftText, kCentreText, "<Esc> - Weiter", 15}));
  // These rows lie between the caption and the way out, whose cells begin at 446. ASSERT stops at
  // the first wrong pixel instead of reporting each one.
  for (int y = 60; y < 440; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(c.pie.At(x, y), 0) << x << "," << y;
}

TEST(StatisticsCharts, OneNovelIsOneRoman) {
  statistics::Tally = {{"Autor 1", 1}};
  collections::CollectionKind = collections::Kind::SeriesANovels;
  statistics::CurrentRange = {100, 100};
  ScriptResult r = RunScript(Script().Key("Esc").Key("Esc"), statistics::DrawStatisticsCharts);
  ASSERT_EQ(r.frames.size(), 2u);
  EXPECT_TRUE(Shows(r.frames[0], PieCaption("Romane Nr. 100 bis 100 (1 Roman)")));
  EXPECT_TRUE(Shows(r.frames[1], PieCaption("Romane Nr. 100 bis 100 (1 Roman)")));
}

TEST(StatisticsCharts, ARangeTheFileDoesNotReachCountsNoNovelsRatherThanANegativeNumber) {
  statistics::Tally.clear();
  collections::CollectionKind = collections::Kind::SeriesANovels;
  // The end lies before the start: 1740 - 1750 + 1 would be -9, and the captions must show 0.
  statistics::CurrentRange = {1750, 1740};
  ScriptResult r = RunScript(Script().Key("Esc").Key("Esc"), statistics::DrawStatisticsCharts);
  ASSERT_EQ(r.frames.size(), 2u);
  EXPECT_TRUE(Shows(r.frames[0], PieCaption("Romane Nr. 1750 bis 1740 (0 Romane)")));
  EXPECT_TRUE(Shows(r.frames[1], PieCaption("Romane Nr. 1750 bis 1740 (0 Romane)")));
}

TEST(StatisticsCharts, OnlyEscLeadsOnAndTheTextScreenComesBack) {
  WorkDir dir;
  InstallFont(dir);
  statistics::Tally = {{"Autor 1", 2}};
  collections::CollectionKind = collections::Kind::SeriesAPaperbacks;
  statistics::CurrentRange = {1, 2};
  // Other keys stand before each Esc, so a chart that accepted one of them would end early and
  // leave keys over for the wait behind it. That last wait must find the script empty, which gives
  // the exit code checked below.
  ScriptResult r =
      RunScript(Script().Text("x ").Key("Return").Key("F10").Key("Esc").Text("q").Key("Esc"), [] {
        statistics::DrawStatisticsCharts();
        machine::BiosKeyWait();
      });
  ASSERT_EQ(r.frames.size(), 2u);
  EXPECT_EQ(r.keysLeft, 0);
  EXPECT_EQ(r.exitCode, hosts::kScriptExhausted) << "the wait after the charts is in text mode";
  EXPECT_FALSE(r.finalScreen.graphicsMode);
  EXPECT_TRUE(Shows(r.frames[1], {639, 0, kRightText, kTopText, "<Esc> - Weiter", 15}));
}

TEST(StatisticsCharts, TitlesInTheStrokedFontWhenItIsThereAndMagnifiedBitmapsOtherwise) {
  GraphicsFrame bitmapTitle = Drawn([] {
    SetTextStyle(kBitmapFont, kHorizontal, 3);  // one size below the triplex title
    SetTextJustify(kCentreText, kTopText);
    OutTextXY(319, 1, "Autorenstatistik:");
  });
  Charts missing = Draw({3}, {}, false);
  PixelBox title = InkBox(bitmapTitle);
  for (int y = title.top; y <= title.bottom; ++y)
    for (int x = title.left; x <= title.right; ++x)
      ASSERT_EQ(missing.pie.At(x, y), bitmapTitle.At(x, y)) << x << "," << y;
  EXPECT_EQ(missing.result.keysLeft, 0) << "both waits for Esc stay";

  Charts stroked = Draw({3});
  PixelBox ink = ColourBox(stroked.pie, 15, {0, 0, 639, 44});
  EXPECT_NE(ink, title) << "the stroked font draws other shapes";
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 319, 2) << "centred on the screen";
  EXPECT_GE(ink.top, 1);
  // The bar chart has its way out at the top right, also in white, so only the left edge can be
  // compared.
  EXPECT_EQ(ColourBox(stroked.bars, 15, {0, 0, 639, 44}).left, ink.left) << "the same title over the bars";
}

// From just below the caption to the foot of the bars at 330. The labels start at 336 in the same
// colours as the bars and have to stay out of the box.
constexpr PixelBox kBarArea{0, 53, 639, 330};

TEST(StatisticsCharts, BarChartFirstBarRises270AboveTheLineAndTheOthersInProportion) {
  // Heights scale with the first count: 20 of 40 gives 135. Left edges are 17.75 + 213 * i,
  // rounded. The width 177.5 is rounded by itself to 178; rounding the sum 195.25 would end the
  // first bar at 195, not 196.
  Charts c = Draw({40, 20, 10});
  // 639/3 = 213 per slot, 177.5 wide, a gap of 35.5: the first bar starts at 17.75, rounded 18.
  EXPECT_EQ(ColourBox(c.bars, 1, kBarArea), (PixelBox{18, 330 - 270, 18 + 178, 330}));
  EXPECT_EQ(ColourBox(c.bars, 2, kBarArea), (PixelBox{231, 330 - 135, 231 + 178, 330}));
  EXPECT_EQ(ColourBox(c.bars, 3, kBarArea), (PixelBox{444, 330 - 68, 444 + 178, 330})) << "67.5 rounds to 68";
  EXPECT_TRUE(Shows(c.bars, PieCaption("Romane Nr. 1 bis 70 (70 Romane)")));
}

TEST(StatisticsCharts, BarChartSixteenAuthorsTakeColourOneAgain) {
  Charts c = Draw(std::vector<int>(16, 2));
  const double slot = 639.0 / 16;
  // The first bar has colour 1 too, so the search begins at the last slot, x 599. Equal counts
  // give the last bar the full height of 270.
  PixelBox last = ColourBox(c.bars, 1, {static_cast<int>(15 * slot), 53, 639, 330});
  EXPECT_EQ(last.top, 60);
  EXPECT_EQ(last.bottom, 330);
}

// The labels of the first bar hang from y 336 left of the second bar's left edge.
struct LabelShift {
  // nameX is the next bar's edge less the shift: 87 - 50 = 37 for 8 authors, 77 - 49 = 28 for 9,
  // 35 - 24 = 11 for 20. Measured in gaps, the shift grows from 3.725 to 4.1 to 4.5.
  int authors;
  int nameX;  // the centre of the vertical name column
};

TEST(StatisticsCharts, BarChartLabelsMoveLeftByMoreGapsTheMoreAuthorsThereAre) {
  // n = 8: slot 79.875, gap 13.3125, next edge round(86.53) = 87, shift round(49.59) = 50.
  // n = 9: slot 71, gap 11.83, next edge round(76.92) = 77, shift round(48.52) = 49.
  // n = 20: slot 31.95, gap 5.325, next edge round(34.61) = 35, shift round(23.96) = 24.
  for (LabelShift s : {LabelShift{8, 37}, LabelShift{9, 28}, LabelShift{20, 11}}) {
    // The full block of code page 437 inks its whole 8 by 8 cell, so the name's ink box shows its
    // column to the pixel.
    std::vector<std::string> names(static_cast<std::size_t>(s.authors), "\xDB");
    Charts c = Draw(std::vector<int>(static_cast<std::size_t>(s.authors), 1), names);
    // The search stops at nameX + 5 because the count, in the same colour, begins at nameX + 6.
    EXPECT_EQ(ColourBox(c.bars, 1, {0, 336, s.nameX + 5, 479}),
              (PixelBox{s.nameX - 4, 336, s.nameX + 3, 343}))
        << s.authors << " authors";
    GraphicsFrame count = Drawn([&] {
      SetColor(1);
      SetTextStyle(kBitmapFont, kVertical, 1);
      SetTextJustify(kCentreText, kTopText);
      OutTextXY(s.nameX + 10, 336, "1 Roman");
    });
    PixelBox countBox = {s.nameX + 6, 336, s.nameX + 13, 336 + 7 * 8 - 1};
    for (int y = countBox.top; y <= countBox.bottom; ++y)
      for (int x = countBox.left; x <= countBox.right; ++x)
        ASSERT_EQ(c.bars.At(x, y), count.At(x, y)) << s.authors << " authors at " << x << "," << y;
  }
}

TEST(StatisticsCharts, BarChartCountTexts) {
  Charts c = Draw({3, 1}, {"A", "B"});
  // Slot 319.5, gap 53.25, factor 3.725: shift 198; next edges 346 and 666.
  auto column = [&](int x, const std::string& text, int colour) {
    GraphicsFrame alone = Drawn([&] {
      SetColor(colour);
      SetTextStyle(kBitmapFont, kVertical, 1);
      SetTextJustify(kCentreText, kTopText);
      OutTextXY(x, 336, text);
    });
    // Only the ink boxes are compared, not the letter shapes; the length tells "1 Roman" from "3
    // Romane", 56 rows of cells against 64.
    return ColourBox(alone, colour, {0, 336, 639, 479}) ==
           ColourBox(c.bars, colour, {x - 4, 336, x + 3, 479});
  };
  EXPECT_TRUE(column(346 - 198 + 10, "3 Romane", 1));
  EXPECT_TRUE(column(666 - 198 + 10, "1 Roman", 2));
}

TEST(StatisticsCharts, BarChartLabelsShowTheirFirst18LettersAndCountsStay) {
  Charts c = Draw({5, 3, 1, 1}, kLongNames);
  // Slot 159.75, gap 26.625, factor 3.725: shift 99; next edges 173, 333, 493, 652.
  const int edges[] = {173, 333, 493, 652};
  const char* counts[] = {"5 Romane", "3 Romane", "1 Roman", "1 Roman"};
  for (int i = 0; i < 4; ++i) {
    const int x = edges[i] - 99, colour = i + 1;
    GraphicsFrame alone = Drawn([&] {
      SetColor(colour);
      SetTextStyle(kBitmapFont, kVertical, 1);
      SetTextJustify(kCentreText, kTopText);
      OutTextXY(x, 336, kShownNames[static_cast<std::size_t>(i)]);
      OutTextXY(x + 10, 336, counts[i]);
    });
    // Covers the name at x - 4 to x + 3, the count at x + 6 to x + 13 and the two blank columns
    // between them, down to row 479, where an 18-letter name ends.
    for (int y = 336; y <= 479; ++y)
      for (int px = x - 4; px <= x + 13; ++px)
        ASSERT_EQ(c.bars.At(px, y), alone.At(px, y)) << "author " << i + 1 << " at " << px << "," << y;
  }
}

TEST(StatisticsCharts, BarChartOfAnEmptyTableShowsItsTitlesCaptionAndWayOutAlone) {
  Charts c = Draw({});
  EXPECT_TRUE(Shows(c.bars, PieCaption("Romane Nr. 1 bis 0 (0 Romane)")));
  EXPECT_TRUE(Shows(c.bars, {639, 0, kRightText, kTopText, "<Esc> - Weiter", 15}));
  // The caption's cells end at row 52, so no bar, label or line may appear without authors.
  EXPECT_LE(InkBox(c.bars).bottom, 52) << "nothing below the caption";
}

}  // namespace
