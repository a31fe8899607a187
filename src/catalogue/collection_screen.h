// What the screens of the open collection share: the framed title, a notice, a key line.
#pragma once

#include <string_view>

namespace collections {

// Clears the screen, draws the status line and the framed title of the kind; the cursor ends
// in column 1 of row 4.
void DrawCollectionHeader();
// Under the header: one line in 12 on 0 and a request for a key, then waits for any key.
void ShowCollectionNotice(std::string_view line);

// A line of the print and statistics menus: its key in 13 on 0, the rest in the normal colours.
void WriteKeyLine(std::string_view before, std::string_view key, std::string_view after);

}  // namespace collections
