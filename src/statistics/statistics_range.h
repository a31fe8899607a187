// The novels a statistics run counts.
#pragma once

#include <cstdint>

namespace statistics {

struct StatisticsRange {
  std::int32_t first = 1;
  std::int32_t last = 0;  // below first: nothing to count
};

// The range of the current run.
extern StatisticsRange CurrentRange;

bool RangeHoldsNovel(int novel);

// The range with its end no further than the last record; no record beyond it exists.
StatisticsRange CutAtRecordCount(StatisticsRange range, int recordCount);

// The number of novels in the range, 0 for an empty one.
int NovelsInRange(const StatisticsRange& range);

}  // namespace statistics
