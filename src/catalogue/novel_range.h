// A run of novels of the open collection.
#pragma once

#include <cstdint>

#include "cycles/cycle_tables.h"

namespace collections {

// Novel numbers, both included; last below first holds none.
struct NovelRange {
  std::int32_t first = 1;
  std::int32_t last = 0;
  bool operator==(const NovelRange&) const = default;
};

// The novels of a cycle; the running cycle ends with the last novel of the file, RecordCount.
NovelRange CycleRange(const cycles::CycleInfo& cycle);

}  // namespace collections
