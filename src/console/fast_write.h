// A direct write into the screen cells: no cursor movement, no wrap, no scroll.
#pragma once

#include <cstdint>
#include <string_view>

namespace console {

void FastWrite(int column, int row, std::string_view text, std::uint8_t attribute);

}  // namespace console
