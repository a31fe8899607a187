// The status line on row 25: clock and notice, light cyan on blue.
#pragma once

#include <string_view>

#include "cp437/cp437.h"

namespace console {

// Columns 44-79 of the status line.
inline constexpr std::string_view kStatusNotice = " Katalog für Sammler von Heftromanen"_cp;
static_assert(kStatusNotice.size() == 36);

// "hh:mm Wd, dd.mm.yyyy" at the cursor in the given colours; then the normal colours.
void WriteClock(int foreground, int background);

// Draws the status line and leaves the cursor where it was.
void ShowStatusLine();

}  // namespace console
