// A 5x7 block font for the lettering the maker draws, upper case, digits and a few signs.
#pragma once

#include <string_view>

namespace picture_maker {

inline constexpr int kGlyphColumns = 5;
inline constexpr int kGlyphRows = 7;

// Whether the cell (0-4, 0-6) of the character is set; unknown characters are blank.
bool GlyphCell(char character, int column, int row);

// Width in pixels of a text drawn with the given cell size and one blank cell between letters.
int TextWidth(std::string_view text, int cellSize);

}  // namespace picture_maker
