// Coloured writes: they always return to the normal colours 7 on 0.
#pragma once

#include <string_view>

#include "console/colors.h"

namespace console {

void WriteColored(int foreground, int background, std::string_view text);
// The line break comes while the given colours are still set, so a scroll it causes fills the
// new bottom row with the given background.
void WriteLineColored(int foreground, int background, std::string_view text);

}  // namespace console
