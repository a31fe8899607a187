// The novels a statistics run counts.
#pragma once

#include "catalogue/novel_range.h"

namespace statistics {

using collections::NovelRange;

// The range of the current run.
extern NovelRange CurrentRange;

bool RangeHoldsNovel(int novel);

// The range with its end no further than the last record; no record beyond it exists.
NovelRange CutAtRecordCount(NovelRange range, int recordCount);

// The number of novels in the range, 0 for an empty one.
int NovelsInRange(const NovelRange& range);

}  // namespace statistics
