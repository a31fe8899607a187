/*
 * Holds the table of a statistics run and sorts it in place by recursive partitioning.
 */
#include "statistics/author_tally.h"

#include <utility>

namespace statistics {

std::vector<AuthorTally> Tally;

namespace {

int CountAt(int entry) { return Tally[static_cast<std::size_t>(entry - 1)].count; }

// Bounds are entry numbers from 1.
void SortBounds(int l, int r) {
  int i = l;
  int j = r;
  // Taking the pivot from the range itself stops both scans inside the bounds without an index
  // check.
  const int x = CountAt(r);
  do {
    while (CountAt(i) > x) ++i;
    while (CountAt(j) < x) --j;
    // Equal counts are swapped too: two entries with 2 novels each change places.
    if (i <= j) {
      std::swap(Tally[static_cast<std::size_t>(i - 1)], Tally[static_cast<std::size_t>(j - 1)]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (l < j) SortBounds(l, j);
  if (i < r) SortBounds(i, r);
}

}  // namespace

void SortTally() {
  int sorted = static_cast<int>(Tally.size());
  if (sorted > 0 && Tally.back().rest) --sorted;
  if (sorted > 0) SortBounds(1, sorted);
}

}  // namespace statistics
