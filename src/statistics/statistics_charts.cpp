#include "statistics/statistics_charts.h"

#include <algorithm>
#include <string>

#include "console/colors.h"
#include "console/keyboard.h"
#include "graphics/graphics.h"
#include "statistics/author_counting.h"
#include "statistics/author_tally.h"
#include "statistics/chart_texts.h"
#include "statistics/statistics_range.h"

namespace statistics {
namespace {

using namespace graphics;

constexpr std::string_view kTitle = "Autorenstatistik:";
constexpr std::string_view kContinue = "<Esc> - Weiter";

void DrawTitles(int centre) {
  SetTextStyle(kTriplexFont, kHorizontal, 4);
  SetTextJustify(kCentreText, kTopText);
  OutTextXY(centre, 1, kTitle);
  SetTextStyle(kBitmapFont, kHorizontal, 1);
  SetTextJustify(kCentreText, kTopText);
  OutTextXY(centre, 45, ChartCaption(CurrentRange));
}

void WaitForEsc() {
  while (console::ReadMenuKey() != console::kEsc) {
  }
}

void SetShares() {
  const double total = TallyTotal();
  for (AuthorTally& entry : Tally) {
    entry.share = entry.count / total;
    entry.angle = entry.share * 360.0;
  }
}

// The labels are placed from the next bar's left edge, this many gaps to its left. A bar is five
// gaps wide and one gap follows it, so 3.5 gaps bring the name under the bar's middle; the rest
// makes up for the count 10 pixels to its right, which is a larger share of a gap the narrower
// the gaps grow with more authors.
double LabelShiftInGaps(std::size_t authors) {
  if (authors <= 8) return 3.725;
  if (authors < 20) return 4.1;
  return 4.5;
}

void DrawBars() {
  const double slot = GetMaxX() / static_cast<double>(Tally.size());
  const double barWidth = slot * 5.0 / 6.0;
  const double gap = slot / 6.0;
  const double scale = 1.0 / Tally.front().share;
  const int shift = Rounded(gap * LabelShiftInGaps(Tally.size()));
  double x = gap / 2.0;
  int left = Rounded(x);
  int colour = 0;
  for (const AuthorTally& entry : Tally) {
    colour = NextChartColour(colour);
    SetFillStyle(kSolidFill, colour);
    SetColor(colour);
    const int height = Rounded(scale * 270.0 * entry.share);
    Bar(left, 330 - height, left + Rounded(barWidth), 330);
    x += slot;
    left = Rounded(x);
    SetTextStyle(kBitmapFont, kVertical, 1);
    SetTextJustify(kCentreText, kTopText);
    OutTextXY(left - shift, 336, ChartName(entry.name));
    OutTextXY(left - shift + 10, 336, NovelCountText(entry.count));
    SetColor(console::kWhite);
  }
}

}  // namespace

void DrawStatisticsCharts() {
  InitGraph(GraphicsDriver, GraphicsMode, "SYSTEM\\");
  SetColor(console::kWhite);
  DrawPieChart();
  DrawBarChart();
  CloseGraph();
}

void DrawPieChart() {
  ClearDevice();
  SetShares();
  const int cx = GetMaxX() / 2;
  const int cy = GetMaxY() / 2;
  int start = 0;
  int end = 0;
  int colour = 0;
  DrawTitles(cx);
  SetTextJustify(kLeftText, kCentreText);
  int y = 110;
  for (std::size_t i = 0; i < Tally.size(); ++i) {
    const AuthorTally& entry = Tally[i];
    start = end;
    colour = NextChartColour(colour);
    end = std::min(start + Rounded(entry.angle), 360);
    if (i + 1 == Tally.size()) end = 360;
    if (start == end) --start;
    SetFillStyle(kSolidFill, colour);
    PieSlice(cx + 100, cy + 31, start, end, 209);
    SetColor(colour);
    OutTextXY(5, y, ChartName(entry.name));
    OutTextXY(150, y, PercentText(entry.share));
    y += 10;
    SetColor(console::kWhite);
  }
  OutTextXY(5, 450, kContinue);
  WaitForEsc();
}

void DrawBarChart() {
  ClearDevice();
  DrawTitles(GetMaxX() / 2);
  SetTextJustify(kRightText, kTopText);
  OutTextXY(GetMaxX(), 0, kContinue);
  if (!Tally.empty()) DrawBars();
  WaitForEsc();
}

}  // namespace statistics
