/*
 * Holds the current run's range and the arithmetic on novel ranges.
 */
#include "statistics/statistics_range.h"

#include <algorithm>

namespace statistics {

NovelRange CurrentRange;

bool RangeHoldsNovel(int novel) { return CurrentRange.first <= novel && novel <= CurrentRange.last; }

NovelRange CutAtRecordCount(NovelRange range, int recordCount) {
  range.last = std::min(range.last, static_cast<std::int32_t>(recordCount));
  return range;
}

// Both ends count: 5..9 holds 5 novels, 1..0 none.
int NovelsInRange(const NovelRange& range) { return std::max(0, range.last - range.first + 1); }

}  // namespace statistics
