// The cycles of both series: constant tables, built into the program.
#pragma once

#include <span>
#include <string_view>

namespace cycles {

enum class CycleSeries { A, B };
enum class CyclePage { A1 = 1, A2 = 2, B = 3 };

struct CycleInfo {
  int number;               // within its series
  char key;                 // unique within its page
  std::string_view name;    // CP437, at most 37 characters
  std::string_view period;  // exactly 13 characters
  int first;
  int last;
  bool open;  // the running cycle: a selection of it ends with the last record of the file
};

extern const CycleInfo SeriesACycles[26];
extern const CycleInfo SeriesBCycles[9];

// The rows drawn on a page.
std::span<const CycleInfo> CyclesOnPage(CyclePage page);

}  // namespace cycles
