// The framed title of rows 1-3: double-line box characters in 11 on 1.
#pragma once

#include <string>
#include <string_view>

namespace console {

// Three 80-character rows from the cursor (column 1), the title starting in titleColumn.
// The cursor ends in column 1 of the row below the frame.
void WriteTitleFrame(int titleColumn, std::string_view title);

// n copies of one CP437 character.
std::string Repeat(std::string_view ch, int count);

}  // namespace console
