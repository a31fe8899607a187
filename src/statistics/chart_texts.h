// The texts and numbers both charts share.
#pragma once

#include <string>
#include <string_view>

#include "statistics/statistics_range.h"

namespace statistics {

// "Romane Nr. 1 bis 49 (49 Romane)"
std::string ChartCaption(const NovelRange& range);
// "12.50%", " 5.00%": a blank before a share under ten percent.
std::string PercentText(double share);
// An author's name as both charts show it: the 18 letters that end before the legend's
// percentage and fit under a bar, cut at the end.
std::string ChartName(std::string_view name);
// "3 Romane", "1 Roman", and nothing for no novel.
std::string NovelCountText(int count);

// 1, 2, ..., 15, then 1 again: never black.
int NextChartColour(int colour);

// To the nearest whole number, an exact half to the even one.
int Rounded(double value);

}  // namespace statistics
