// Printing lists of novels of the open collection: all, one cycle, the novel shown, a range.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/novel_range.h"
#include "cycles/cycle_tables.h"

namespace collections {

// The novels of the cycle picked by the key on the page; the running cycle ends with
// RecordCount.
std::optional<NovelRange> PrintCycleRange(cycles::CyclePage page, unsigned char key);

// The number right-aligned in 5, two blanks, the title, the author from column 57 on; after a
// title of 49 or 50 characters one blank keeps it apart.
std::string PrintedLine(std::int32_t number, std::string_view title, std::string_view author);

// Prints the records with indexes first to last as one print run; none past the end of the
// file is read.
void PrintRange(std::int32_t first, std::int32_t last);

// The print menu of the browser, until Esc.
void PrintMenu();

}  // namespace collections
