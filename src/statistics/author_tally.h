// The table a statistics run builds: authors with the number of novels credited to each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cp437/cp437.h"

namespace statistics {

struct AuthorTally {
  std::string name;  // CP437, as the author field or the joint-novel table holds it
  int count = 0;
  double share = 0.0;  // count / TallyTotal, set by the pie chart
  double angle = 0.0;  // share of the full circle in degrees
  bool rest = false;   // "übrige Autoren", the authors beyond the table's room
};

// Room for the legend down to the row above "<Esc> - Weiter".
inline constexpr int kMaxTallyEntries = 34;
inline constexpr std::string_view kOtherAuthors = "übrige Autoren"_cp;

// The run's table; its entry 1 is Tally[0].
extern std::vector<AuthorTally> Tally;

// Orders the table by count, largest first, with the partition sort whose order of equal
// counts the charts show; the rest of the authors stays last, whatever it holds.
void SortTally();

}  // namespace statistics
