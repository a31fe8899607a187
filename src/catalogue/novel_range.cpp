/*
 * Turns a cycle into novel numbers, reading RecordCount at each call.
 */
#include "catalogue/novel_range.h"

#include "catalogue/collection_file.h"

namespace collections {

NovelRange CycleRange(const cycles::CycleInfo& cycle) {
  return {cycle.first, cycle.open ? RecordCount : cycle.last};
}

}  // namespace collections
