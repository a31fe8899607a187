// The statistics menu of the open collection: the whole file, a cycle or a typed range.
#pragma once

#include <cstdint>

#include "statistics/statistics_range.h"

namespace statistics {

// Runs until Esc; reached from the collection menu's "S".
void StatisticsMenu();

// A novel number typed at the cursor, kept within 1..RecordCount (1 for an empty file).
void ReadRangeNumber(std::int32_t& value);

// Counts the range and shows the two charts until Esc on each.
void RunAuthorStatistics(const NovelRange& range);

}  // namespace statistics
