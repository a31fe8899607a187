#include "console/fast_write.h"

#include <algorithm>

#include "machine/machine.h"

namespace console {

// The retrace wait of a plain CGA has no meaning on the hosts we run on: cells are stored
// one after another.
void FastWrite(int column, int row, std::string_view text, std::uint8_t attribute) {
  int x = column - 1, y = row - 1;
  if (text.empty() || x < 0 || x >= machine::kColumns || y < 0 || y >= machine::kRows) return;
  std::size_t count = std::min<std::size_t>(text.size(), static_cast<std::size_t>(machine::kColumns - x));
  machine::Cell* cell = &machine::Screen()[y * machine::kColumns + x];
  for (std::size_t i = 0; i < count; ++i) cell[i] = {static_cast<std::uint8_t>(text[i]), attribute};
}

}  // namespace console
