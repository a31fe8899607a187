// The VGA text mode's font: 8x16 glyphs for the 256 CP437 bytes, shown in cells 9 pixels wide.
#pragma once

#include <array>
#include <cstdint>

namespace hosts {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;
inline constexpr int kCellWidth = 9;

// Rows from the top; bit 7 is the left column.
using TextGlyph = std::array<std::uint8_t, kGlyphHeight>;
extern const std::array<TextGlyph, 256> kTextGlyphs;

// The ninth column repeats the eighth for the line-drawing characters C0h-DFh, so their lines
// join; for the others it is blank.
inline bool NinthColumnRepeats(std::uint8_t ch) { return ch >= 0xC0 && ch <= 0xDF; }

}  // namespace hosts
