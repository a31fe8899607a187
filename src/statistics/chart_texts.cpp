/*
 * Formats the captions, percentages, names and counts for the charts, and supplies their colour
 * cycle and rounding.
 */
#include "statistics/chart_texts.h"

#include <cmath>
#include <cstdio>

namespace statistics {

std::string ChartCaption(const NovelRange& range) {
  const int novels = NovelsInRange(range);
  return "Romane Nr. " + std::to_string(range.first) + " bis " + std::to_string(range.last) + " (" +
         std::to_string(novels) + (novels == 1 ? " Roman)" : " Romane)");
}

std::string PercentText(double share) {
  const double percent = share * 100.0;
  char digits[32];
  std::snprintf(digits, sizeof digits, "%2.2f", percent);
  // The format's width of 2 never pads, since "5.00" already has four characters; the blank that
  // aligns it with "12.50" is added here.
  std::string text(percent < 10.0 ? " " : "");
  text += digits;
  return text + "%";
}

std::string ChartName(std::string_view name) {
  constexpr std::size_t kLetters = 18;
  return std::string(name.substr(0, kLetters));
}

std::string NovelCountText(int count) {
  if (count < 1) return "";
  return std::to_string(count) + (count == 1 ? " Roman" : " Romane");
}

int NextChartColour(int colour) { return colour >= 15 ? 1 : colour + 1; }

// nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5 gives
// 4.
int Rounded(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace statistics
